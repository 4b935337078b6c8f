/*
 * Finds one company, first by account number and otherwise through a modal pick list that starts
 * with the same text. Both ways end by assigning company_; a refused kind or a closed list returns
 * before that.
 */
#include "outside/controls/LookupSearch.h"

#include "data/Db.h"
#include "data/Session.h"
#include "outside/Lookup.h"
#include "outside/controls/PickList.h"

namespace outside {

bool LookupSearch::SearchListing(const QString& searchText, int listingKind) {
    if (listingKind != kCompanies) {
        return false;
    }
    const Company exact = findCompany(data::connection(), searchText);
    // A miss of findCompany is recognised by its empty account number.
    if (!exact.AccountNumber().isEmpty()) {
        company_ = exact;
        return true;
    }
    PickQuery query;
    query.select = QStringLiteral("SELECT AccountNum, CompanyName FROM Patient_Data.tbCompany");
    query.codeColumns = {QStringLiteral("AccountNum")};
    query.nameColumns = {QStringLiteral("CompanyName")};
    query.orderBy = QStringLiteral("UPPER(CompanyName), AccountNum");
    const QVariantList row =
        PickList::choose(QStringLiteral("frmCompanySearch"), QStringLiteral("Companies"),
                         {QStringLiteral("Account No."), QStringLiteral("Company Name")},
                         PickList::fromQuery(query), searchText);
    if (row.isEmpty()) {
        return false;
    }
    // Columns 0 and 1 are account number and name, in the order of the select.
    company_ = Company(row.value(0).toString(), row.value(1).toString());
    return true;
}

}  // namespace outside
