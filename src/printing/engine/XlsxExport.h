#pragma once

#include <QString>

namespace engine {

class Report;

// The report as a spreadsheet workbook (.xlsx): one sheet; the page heading once at the top,
// then every band of the report in print order (page footers left out). Each band becomes one
// row per line of its texts, each text goes to the column of its left edge; a text that is a
// single number field is written as a number with its format. Written as the rows are made,
// so memory does not grow with the report. Throws ReportError when it cannot be written.
void exportXlsx(Report& report, const QString& path);

}  // namespace engine
