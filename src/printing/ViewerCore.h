#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <array>
#include <exception>
#include <functional>
#include <memory>

#include "printing/engine/Report.h"
#include "ui/values/Registry.h"

class QFrame;
class QPushButton;
class QToolButton;

namespace engine {
class ReportViewer;
}

namespace printing {

// A plain property of a viewer window: a value with a getter and a setter and no side effect.
#define DAVRELON_VIEW_PROPERTY(Type, Name) \
  public:                                  \
    const Type& Name() const {             \
        return Name##_;                    \
    }                                      \
    void set##Name(const Type& value) {    \
        Name##_ = value;                   \
    }                                      \
                                           \
  private:                                 \
    Type Name##_{};

// What every report viewer window does around its report kinds: the viewer control, the
// "&Print" and "&More" buttons with the panel of print and export pictures, the load (run the
// kind, log the report's tables on, hand the report to the viewer, the automatic export offer,
// preview and the direct print), the error message of a report that does not open, printing,
// export to a file the user names, and the release of the report objects when the window
// closes. Each viewer window derives from it, keeps its own properties and its own numbered
// kinds, and says through the virtual steps how it differs.
class ViewerCore : public QDialog {
    Q_OBJECT
  public:
    ~ViewerCore() override;

    using Bindings = QList<QPair<QString, QVariant>>;

    // Shows the viewer, modal (through ui::Dialogs) or modeless; the load runs as it opens.
    void Show(bool modal = true);

    // ---- the steps that report kinds use ----
    // Caption, template, the two header texts (hospital name and address), binding by name.
    void standardOpening(const QString& caption, const QString& templateFile,
                         const Bindings& names);
    // Opens a template as the viewer's open report (no header texts, no binding).
    engine::Report& openReport(const QString& templateFile);
    // Binding by name: each parameter field whose name, trimmed and upper-cased, equals one of
    // the names gets that name's value; the others keep the template's.
    static void bindByName(engine::Report& report, const Bindings& names);
    // Opens a sub-report of the open report into one of the sub-report slots.
    engine::Report& openSubreportSlot(int slot, const QString& name);
    // Logs the open report and every filled sub-report slot on to the database strServer: the
    // main report as "sa", the sub-reports as the session's database user.
    void SubConditions(const QString& strServer);
    // The database the load logs the tables on to ("Davrelon" unless a kind says otherwise).
    void setLogOnDatabase(const QString& name) { logOnDatabase_ = name; }
    // The caption of the agings of the insurer's receivables by year: of discharge, or of
    // transmittal.
    static QString agingCaption(bool byTransmittalYear);
    // The logged-in user's code and name as the session gives them; empty without a session.
    static QString employeeCode();
    static QString employeeName();

    // Releases every report object the viewer holds.
    void Set_Nothing();

    engine::Report* report() const { return report_.get(); }
    std::shared_ptr<engine::Report> sharedReport() const { return report_; }
    engine::Report* subreportSlot(int slot) const { return slots_[slot].get(); }
    engine::ReportViewer* CRViewer1() const { return viewer_; }

    static constexpr int SlotCount = 8;

  public slots:
    void Form_Load();
    void cmdMore_Click();
    void cmdPrint_Click();
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

  protected:
    // withPdf adds the picture that exports to PDF (the first viewer has it).
    ViewerCore(const QString& name, const QString& designCaption, QWidget* parent, bool withPdf);

    // Runs the kind that WhatReport names; does nothing for a number that is no kind, so that
    // the load then fails as for any report that did not open.
    virtual void runKind() = 0;
    // The message of a report that did not open.
    virtual QString openFailureText(const std::exception& error) const = 0;
    // The automatic export offer, between handing the report to the viewer and the preview.
    virtual void automaticExport() = 0;
    // Direct: print at once after the preview.
    virtual bool printsDirectly() const = 0;
    // Places the panel of print and export pictures under the viewer's toolbar, at its right
    // end (the buttons stand in the toolbar, beside the viewer's own; nothing covers the page).
    virtual void placeButtons();
    // Whether an export to a named file that fails says nothing (the first viewer's way).
    virtual bool exportFailsSilently() const { return false; }

    // Exports the open report to a file the user names; format and dialog filter as given, the
    // extension added when the name has none.
    void exportWithDialog(int format, const QString& filter, const QString& extension);
    // Asks "Do you wish to export the report?" and on Yes writes the open report as a
    // spreadsheet to path, then says where. Failures go to the caller.
    void offerExport(const QString& path);

    QToolButton* imgPDF() const { return imgPDF_; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void commonClosing();
    void print();

    // The caption of the window's design: what a load shows until its kind names its own.
    QString designCaption_;
    std::unique_ptr<engine::Application> application_;
    std::shared_ptr<engine::Report> report_;
    std::array<std::shared_ptr<engine::Report>, SlotCount> slots_;
    QString logOnDatabase_ = QStringLiteral("Davrelon");
    bool loaded_ = false;

    engine::ReportViewer* viewer_;
    QPushButton* cmdMore_;
    QPushButton* cmdPrint_;
    QFrame* pctMore_;
    QToolButton* imgPrint_;
    QToolButton* imgExcel_;
    QToolButton* imgRTF_;
    QToolButton* imgPDF_ = nullptr;
};

// The numbered kinds of one viewer window V: each registered once from the file of its topic.
template <class V>
class ViewerKinds {
  public:
    using Kind = std::function<void(V&)>;
    static bool add(int whatReport, Kind kind) { return all().add(whatReport, std::move(kind)); }
    static bool has(int whatReport) { return all().contains(whatReport); }
    static QList<int> numbers() { return all().keys(); }
    // Runs the kind when there is one; false when the number is no kind of V.
    static bool run(int whatReport, V& viewer) {
        if (const Kind* kind = all().find(whatReport)) {
            (*kind)(viewer);
            return true;
        }
        return false;
    }

  private:
    static ui::Registry<int, Kind>& all() {
        static ui::Registry<int, Kind> kinds;
        return kinds;
    }
};

}  // namespace printing

#define DAVRELON_VIEWER_KIND_CONCAT_INNER(a, b) a##b
#define DAVRELON_VIEWER_KIND_CONCAT(a, b) DAVRELON_VIEWER_KIND_CONCAT_INNER(a, b)
// Registers report kind n of the viewer window V; the body sees the viewer as `v`:
//   DAVRELON_VIEWER_KIND(frmView2, 13) { v.standardOpening(...); }
#define DAVRELON_VIEWER_KIND(V, n)                                                             \
    static void DAVRELON_VIEWER_KIND_CONCAT(V##Kind_, n)(printing::V & v);                     \
    [[maybe_unused]] static const bool DAVRELON_VIEWER_KIND_CONCAT(V##KindRegistered_, n) =    \
        printing::ViewerKinds<printing::V>::add(n, &DAVRELON_VIEWER_KIND_CONCAT(V##Kind_, n)); \
    static void DAVRELON_VIEWER_KIND_CONCAT(V##Kind_, n)(printing::V & v)
