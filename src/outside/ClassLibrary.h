#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace outside {

class UserSession;

// The Claim Form 4 entry of one admission: who asks for it, for which admission, under which
// title; ShowEntry opens the entry window (without waiting when NonModal).
class CF4Entry {
  public:
    void setIdNum(const QString& idNum) { idNum_ = idNum; }
    const QString& IdNum() const { return idNum_; }
    void setStationID(const QString& station) { stationID_ = station; }
    const QString& StationID() const { return stationID_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& Title() const { return title_; }
    void setEmployeeCode(const QString& code) { employeeCode_ = code; }
    const QString& EmployeeCode() const { return employeeCode_; }
    void setNonModal(bool on) { nonModal_ = on; }
    bool NonModal() const { return nonModal_; }
    // Opens the entry window of IdNum. Database errors go to the caller.
    void ShowEntry();

    // Tests: what ShowEntry does instead of opening the window, while set.
    using Opener = std::function<void(const CF4Entry&)>;
    static void setOpenerForTest(Opener opener);

  private:
    QString idNum_;
    QString stationID_;
    QString title_;
    QString employeeCode_;
    bool nonModal_ = false;
};

// The maker's class library: Claim Form 4 entry and its report runner.
class ClassLibrary {
  public:
    virtual ~ClassLibrary() = default;
    void setUseClasses(bool on) { useClasses_ = on; }
    bool UseClasses() const { return useClasses_; }
    void InitWithDB() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    void setKorvanUser(std::shared_ptr<UserSession> session) { korvanUser_ = std::move(session); }
    UserSession* KorvanUser() const { return korvanUser_.get(); }
    void setEXEPath(const QString& path) { exePath_ = path; }
    const QString& EXEPath() const { return exePath_; }

    // ---- the report runner ----
    // The base name and type of the file the runner exports to ("" type: no export), whether
    // the template reads the session's database, whether the viewer offers its export button.
    void setExportFileName(const QString& name) { exportFileName_ = name; }
    const QString& ExportFileName() const { return exportFileName_; }
    void setExportFileType(const QString& type) { exportFileType_ = type; }
    const QString& ExportFileType() const { return exportFileType_; }
    void setUseDefaultDatabase(bool on) { useDefaultDatabase_ = on; }
    bool UseDefaultDatabase() const { return useDefaultDatabase_; }
    void setShowExportButton(bool on) { showExportButton_ = on; }
    bool ShowExportButton() const { return showExportButton_; }

    // Opens the template of the report folder, gives its parameter fields the arguments in
    // order (each as a text) and shows it; returns when the user has closed it. A template
    // that does not open is said in a message box.
    void OpenMainReport(const QString& reportFile, const QVariantList& arguments);

    // What opens and shows the report: installed once by the report layer, replaced by tests.
    using ReportRunner =
        std::function<void(const ClassLibrary&, const QString&, const QVariantList&)>;
    static bool setReportRunner(ReportRunner runner);
    static ReportRunner reportRunner();

    // What the library shows: the Claim Form 4 entry window (modal or not as the entry says)
    // and the message that no report runner is installed. Installed by the window's layer.
    struct Windows {
        std::function<void(const CF4Entry&)> cf4Entry;
        std::function<void()> noReportRunner;
    };
    static bool setWindows(Windows windows);

    // ---- Claim Form 4 ----
    CF4Entry& clsCF4() { return cf4_; }

  private:
    bool useClasses_ = false;
    bool initialized_ = false;
    std::shared_ptr<UserSession> korvanUser_;
    QString exePath_;
    QString exportFileName_;
    QString exportFileType_;
    bool useDefaultDatabase_ = false;
    bool showExportButton_ = true;
    CF4Entry cf4_;
};

}  // namespace outside
