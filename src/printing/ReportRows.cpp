/*
 * Keeps one static pointer to the report rows; a scope swaps its own in and restores the displaced
 * ones when destroyed, so scopes must end in reverse order.
 */
#include "printing/ReportRows.h"

#include <utility>

namespace printing {

namespace {

std::shared_ptr<data::Db>& currentReportRows() {
    static std::shared_ptr<data::Db> rows;
    return rows;
}

}  // namespace

ReportRowsScope::ReportRowsScope(std::shared_ptr<data::Db> rows)
    : outer_(std::exchange(currentReportRows(), std::move(rows))) {}

ReportRowsScope::~ReportRowsScope() {
    currentReportRows() = std::move(outer_);
}

const std::shared_ptr<data::Db>& reportRows() {
    return currentReportRows();
}

}  // namespace printing
