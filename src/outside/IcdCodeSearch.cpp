/*
 * Checks a given ICD-10 code, or lets the user choose one when the code is blank. Both ways
 * consider active codes only and leave the stored code and description in icd_. On a false result
 * icd_ keeps its earlier values, so the result must be tested before icd_ is read.
 */
#include "outside/IcdCodeSearch.h"

#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

// Only active codes are found and listed.
QString activeStatus() {
    return QStringLiteral("1");
}

QStringList headings() {
    return {QStringLiteral("ICD-10 Code"), QStringLiteral("Description")};
}

data::RecordSet loadCodes(data::Db& db, const QString& text, int limit) {
    // The brackets around the OR are needed: AND binds tighter, so without them a match on the
    // description would also list inactive codes.
    const QString sql = QStringLiteral(
                            "SELECT Code, Description FROM Build_File.tbIcdDiagMain "
                            "WHERE RTRIM(Status) = ? AND (") +
                        upperLike(QStringLiteral("Code")) + QStringLiteral(" OR ") +
                        upperLike(QStringLiteral("Description")) +
                        QStringLiteral(") ORDER BY Code LIMIT ?");
    data::RecordSet found =
        db.open(sql, {activeStatus(), likeStartsWith(text), likeContains(text), limit});
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        rows.addRow({rtrimmed(found.text(QStringLiteral("Code"))),
                     rtrimmed(found.text(QStringLiteral("Description")))});
    }
    return rows;
}

}  // namespace

bool IcdCodeSearch::ValidateICDCode(const QString& code, const QString& kind,
                                    data::Db& connection) {
    Q_UNUSED(kind);
    const QString key = rtrimmed(code);
    if (!key.isEmpty()) {
        data::RecordSet rs =
            connection.open(QStringLiteral("SELECT Code, Description FROM Build_File.tbIcdDiagMain "
                                           "WHERE UPPER(RTRIM(Code)) = ? AND RTRIM(Status) = ?"),
                            {key.toUpper(), activeStatus()});
        if (rs.eof()) {
            return false;
        }
        // The table's spelling replaces the typed one: "a09 " is compared as "A09", and icd_
        // receives the code as stored.
        icd_.code_ = rtrimmed(rs.text(QStringLiteral("Code")));
        icd_.description_ = rtrimmed(rs.text(QStringLiteral("Description")));
        return true;
    }
    // The loader searches on the caller's connection, the same one the direct check above uses.
    const QVariantList row = PickList::choose(
        QStringLiteral("frmIcdCodeSearch"), QStringLiteral("ICD-10 Codes"), headings(),
        [&connection](const QString& text, int limit) {
            return loadCodes(connection, text, limit);
        },
        QStringLiteral(""));
    if (row.isEmpty()) {
        return false;
    }
    // Columns 0 and 1 are the code and description in the order loadCodes adds them, already
    // trimmed.
    icd_.code_ = row.value(0).toString();
    icd_.description_ = row.value(1).toString();
    return true;
}

}  // namespace outside
