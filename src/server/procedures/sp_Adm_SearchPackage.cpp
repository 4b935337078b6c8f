#include "data/Db.h"
#include "data/Procedures.h"

namespace {

QString likePrefix(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped.toUpper() + QLatin1Char('%');
}

}  // namespace

// ('code') -> Description, code: the admission packages whose code or description begins with
// the text (letter case ignored), the package whose code is exactly the text alone when there
// is one (inferred). Description comes first, as the code picker's list expects.
DAVRELON_PROCEDURE(sp_Adm_SearchPackage) {
    const QString text = data::args::text(args, 0);
    const data::RecordSet exact =
        db.open(QStringLiteral("SELECT Description, code FROM Patient_Data.tbAdmPackage "
                               "WHERE UPPER(code) = UPPER(?)"),
                {text});
    if (exact.recordCount() == 1) {
        return exact;
    }
    return db.open(QStringLiteral("SELECT Description, code FROM Patient_Data.tbAdmPackage "
                                  "WHERE UPPER(code) LIKE ? ESCAPE '\\' "
                                  "OR UPPER(Description) LIKE ? ESCAPE '\\' ORDER BY code"),
                   {likePrefix(text), likePrefix(text)});
}
