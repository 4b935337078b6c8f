/*
 * Finds one company for a typed text and leaves its account number and name in company_.
 * SearchListing first asks for an exact account number and turns to the pick list only when that
 * finds nothing. The pick list calls loadCompanies back for its rows, whose columns stand in the
 * order of headings(). Both queries run on the connection that db() chooses.
 */
#include "outside/LookupSearch.h"

#include "app/Globals.h"
#include "data/Db.h"
#include "outside/Lookup.h"
#include "outside/PickList.h"

namespace outside {

namespace {

QStringList headings() {
    return {QStringLiteral("Account No."), QStringLiteral("Company Name")};
}

data::RecordSet loadCompanies(data::Db& db, const QString& text, int limit) {
    const QString sql = QStringLiteral(
                            "SELECT AccountNum, CompanyName FROM "
                            "Patient_Data.tbCompany WHERE ") +
                        upperLike(QStringLiteral("AccountNum")) + QStringLiteral(" OR ") +
                        upperLike(QStringLiteral("CompanyName")) +
                        QStringLiteral(" ORDER BY CompanyName, AccountNum LIMIT ?");
    // The values follow the placeholders: the account number must start with the text, the name
    // may contain it anywhere, and the limit comes last.
    data::RecordSet found = db.open(sql, {likeStartsWith(text), likeContains(text), limit});
    data::RecordSet rows(headings());
    for (; !found.eof(); found.moveNext()) {
        rows.addRow({rtrimmed(found.text(QStringLiteral("AccountNum"))),
                     rtrimmed(found.text(QStringLiteral("CompanyName")))});
    }
    return rows;
}

}  // namespace

data::Db& LookupSearch::db() const {
    return connection_ != nullptr ? *connection_ : app::sqlConnection();
}

bool LookupSearch::SearchListing(const QString& searchText, int listingKind) {
    if (listingKind != kCompanies) {
        return false;
    }
    data::Db& connection = db();
    const QString key = rtrimmed(searchText);
    // A blank text skips the exact look-up and goes straight to the pick list.
    if (!key.isEmpty()) {
        data::RecordSet rs =
            connection.open(QStringLiteral("SELECT AccountNum, CompanyName FROM "
                                           "Patient_Data.tbCompany WHERE RTRIM(AccountNum) = ?"),
                            {key});
        if (!rs.eof()) {
            company_.accountNumber_ = rtrimmed(rs.text(QStringLiteral("AccountNum")));
            company_.companyName_ = rtrimmed(rs.text(QStringLiteral("CompanyName")));
            return true;
        }
    }
    const QVariantList row = PickList::choose(
        QStringLiteral("frmCompanySearch"), QStringLiteral("Companies"), headings(),
        [&connection](const QString& text, int limit) {
            return loadCompanies(connection, text, limit);
        },
        searchText);
    // An empty row means that nothing was chosen; company_ then keeps its earlier values.
    if (row.isEmpty()) {
        return false;
    }
    company_.accountNumber_ = row.value(0).toString();
    company_.companyName_ = row.value(1).toString();
    return true;
}

}  // namespace outside
