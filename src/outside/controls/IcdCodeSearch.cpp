/*
 * Settles on one ICD-10 code, either by an exact look-up of the given code or, when the code is
 * blank, by the user's pick from a modal list. Both ways read active rows of the same table. The
 * result goes into icd_ on success alone, so after a false return clsICD still holds the earlier
 * code.
 */
#include "outside/controls/IcdCodeSearch.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"
#include "outside/controls/PickList.h"

namespace outside {

namespace {

// Only active codes are found and listed.
QString activeStatus() {
    return QStringLiteral("1");
}

}  // namespace

bool IcdCodeSearch::ValidateICDCode(const QString& code, const QString& kind, data::Db&) {
    Q_UNUSED(kind);
    data::Db& connection = data::connection();
    const QString key = rtrimmed(code);
    // A code of blanks trims to an empty key and opens the chooser, while an unknown code returns
    // false without one.
    if (!key.isEmpty()) {
        data::RecordSet rs =
            connection.open(QStringLiteral("SELECT Code, Description FROM Build_File.tbIcdDiagMain "
                                           "WHERE UPPER(RTRIM(Code)) = ? AND RTRIM(Status) = ?"),
                            {key.toUpper(), activeStatus()});
        if (rs.eof()) {
            return false;
        }
        icd_.code_ = rtrimmed(rs.text(QStringLiteral("Code")));
        icd_.description_ = rtrimmed(rs.text(QStringLiteral("Description")));
        return true;
    }
    PickQuery query;
    query.select = QStringLiteral("SELECT Code, Description FROM Build_File.tbIcdDiagMain");
    query.codeColumns = {QStringLiteral("Code")};
    query.nameColumns = {QStringLiteral("Description")};
    query.condition = QStringLiteral("RTRIM(Status) = ?");
    query.values = {activeStatus()};
    query.orderBy = QStringLiteral("Code");
    const QVariantList row =
        PickList::choose(QStringLiteral("frmIcdCodeSearch"), QStringLiteral("ICD-10 Codes"),
                         {QStringLiteral("ICD-10 Code"), QStringLiteral("Description")},
                         PickList::fromQuery(query), QStringLiteral(""));
    if (row.isEmpty()) {
        return false;
    }
    // The row follows the select's columns, code then description, already right-trimmed by the
    // list's loader.
    icd_.code_ = row.value(0).toString();
    icd_.description_ = row.value(1).toString();
    return true;
}

}  // namespace outside
