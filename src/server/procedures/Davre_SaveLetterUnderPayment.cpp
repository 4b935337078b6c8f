#include "data/Db.h"
#include "data/Procedures.h"

// ('IdNum', 'Document', 'UserID') -> the admission's one underpayment letter: the letter saved
// before is replaced. Inferred.
DAVRELON_PROCEDURE(Davre_SaveLetterUnderPayment) {
    const QString id = data::args::trimmed(args, 0);
    db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedLetterOfUnderpaid WHERE Idnum = ?"), {id});
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedLetterOfUnderpaid (Idnum, Document, "
                              "UserID, SavedDate) VALUES (?, ?, ?, ?)"),
               {id, data::args::text(args, 1), data::args::trimmed(args, 2), db.serverNow()});
    return {};
}
