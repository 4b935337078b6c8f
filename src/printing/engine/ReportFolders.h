#pragma once

#include <QString>

namespace engine {

// Where report templates are found. The report folder is the program folder's "REPORTS", or
// the folder that the environment variable DAVRELON_REPORTS_DIR names (tests, a shared
// folder); the site folder is state::hospital().strSiteReportsPath when set, else the report
// folder's subfolder named after the site code. A template in the site folder replaces the
// one of the same name in the report folder.
class ReportFolders {
  public:
    static QString reportsFolder();
    static QString siteFolder();
    // The full path of a template by its file name: the site folder first, then the report
    // folder; names match whatever their letter case. An empty text when it is in neither.
    static QString locate(const QString& fileName);
    // The same, from the path a window builds (program folder, "\Reports\", file name).
    static QString locatePath(const QString& path);
};

}  // namespace engine
