#pragma once

#include <QString>

#include "outside/Companies.h"

namespace data {
class Db;
}

namespace outside {

// The code and company search window. Its company list (object name "frmCompanySearch",
// controls of PickList) shows account number and name of the companies whose account starts
// with the search text or whose name contains it, searched again as the user types
// (Patient_Data.tbCompany).
class LookupSearch {
  public:
    // Listing kind of the companies.
    static constexpr int kCompanies = 3;

    virtual ~LookupSearch() = default;
    void setSearchMode(bool on) { searchMode_ = on; }
    bool SearchMode() const { return searchMode_; }
    void Initialize_Classes() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // Start-up hands the session's connection. The searches run on it through the session
    // (data::connection()), the one route to it, so nothing is kept here.
    void setConnection(data::Db&) {}
    void setConnection(data::Db*) {}

    // Kind 3 (companies): a text equal to an account number (trailing blanks ignored) is
    // found without a window; otherwise the company list is shown, filtered by the text. True
    // when a company was found or chosen; CompanyRecord then holds it. False (not chosen, or
    // another kind) leaves CompanyRecord as it was.
    bool SearchListing(const QString& searchText, int listingKind);

    const Company& CompanyRecord() const { return company_; }

  private:
    bool searchMode_ = false;
    bool initialized_ = false;
    Company company_;
};

}  // namespace outside
