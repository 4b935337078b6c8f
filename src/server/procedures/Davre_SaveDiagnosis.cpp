#include "data/Db.h"
#include "data/DbError.h"
#include "data/Procedures.h"

// ('IdNum', 30 texts) -> nothing: the final diagnoses of diagnosis rows 6 to 20 with their
// ICD-10 codes. Values 2-11 are the texts of rows 6-15, 12-21 their codes, 22-26 the texts of
// rows 16-20, 27-31 their codes. Each row with a text or a code is stored under its number
// (DiagID "6" to "20") keeping its procedure columns; a row with neither loses its text and
// code, and is removed when it holds nothing else either.
DAVRELON_PROCEDURE(Davre_SaveDiagnosis) {
    if (args.size() != 31)
        throw data::DbError(
            QStringLiteral("Davre_SaveDiagnosis takes 31 values, not %1").arg(args.size()));
    const QString id = data::args::trimmed(args, 0);
    for (int row = 6; row <= 20; ++row) {
        const int textAt = row <= 15 ? row - 5 : row + 5;
        const int codeAt = row <= 15 ? row + 5 : row + 10;
        const QString text = data::args::value(args, textAt).toString();
        const QString code = data::args::value(args, codeAt).toString();
        const QString diagId = QString::number(row);
        if (text.isEmpty() && code.isEmpty()) {
            db.execute(QStringLiteral("UPDATE Davrelon.tbMedDiagnosis SET Diagnosis = '', "
                                      "ICDCode = '' WHERE IDNum = ? AND DiagID = ?"),
                       {id, diagId});
            db.execute(QStringLiteral(
                           "DELETE FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ? "
                           "AND COALESCE(RVSCode, '') = '' AND COALESCE(RelatedOperation, '') = '' "
                           "AND DateOfOperation IS NULL AND COALESCE(Laterality, '') = ''"),
                       {id, diagId});
            continue;
        }
        const int n = db.execute(QStringLiteral("UPDATE Davrelon.tbMedDiagnosis SET Diagnosis = ?, "
                                                "ICDCode = ? WHERE IDNum = ? AND DiagID = ?"),
                                 {text, code, id, diagId});
        if (n == 0)
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, "
                                      "Diagnosis, ICDCode) VALUES (?, ?, ?, ?)"),
                       {id, diagId, text, code});
    }
    return {};
}
