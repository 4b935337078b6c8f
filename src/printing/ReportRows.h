#pragma once

#include <memory>

namespace data {
class Db;
}

namespace printing {

// While a scope lives, the reports the viewers open read its rows (a private copy, made with
// data::ReportScratch) instead of the session's database. Scopes nest; the innermost counts.
class ReportRowsScope {
  public:
    explicit ReportRowsScope(std::shared_ptr<data::Db> rows);
    ~ReportRowsScope();
    ReportRowsScope(const ReportRowsScope&) = delete;
    ReportRowsScope& operator=(const ReportRowsScope&) = delete;

  private:
    std::shared_ptr<data::Db> outer_;
};

// The rows of the innermost scope; none outside every scope (the session's database).
const std::shared_ptr<data::Db>& reportRows();

}  // namespace printing
