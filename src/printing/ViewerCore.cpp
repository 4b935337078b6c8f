/*
 * Takes a report window through one cycle per opening. The first show event runs Form_Load(),
 * where the derived window's runKind() opens a template and may fill sub-report slots; the tables
 * are then logged on and the report goes to the viewer for preview. The hide event releases the
 * report objects, so the next opening loads afresh. These steps share report_, slots_ and
 * logOnDatabase_, while loaded_ tells whether an opening is under way. A failed load step throws,
 * and Form_Load() turns the exception into one message.
 */
#include "printing/ViewerCore.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include "data/RaisedError.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ReportRows.h"
#include "printing/engine/ProgramFonts.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "state/Hospital.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/ScreenFit.h"
#include "ui/StandardIcons.h"

namespace printing {

namespace {

QToolButton* imageButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ui::standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    return b;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    QFont f = engine::ProgramFonts::font(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    l->setFont(f);
    return l;
}

// Ends a load whose runKind() opened nothing: SubConditions() throws this and Form_Load() shows
// the derived window's failure text for it.
engine::ReportError noReport() {
    return engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
}

}  // namespace

ViewerCore::ViewerCore(const QString& name, const QString& designCaption, QWidget* parent,
                       bool withPdf)
    : QDialog(parent), designCaption_(designCaption) {
    setObjectName(name);
    setWindowTitle(designCaption);
    setSizeGripEnabled(true);

    // The widgets made here have Qt parents that delete them, so the raw pointer members must not
    // be deleted by hand.
    viewer_ = new engine::ReportViewer(this);
    viewer_->setObjectName(QStringLiteral("CRViewer1"));

    // "&Print" and "&More" stand at the right end of the viewer's toolbar, never over the page.
    cmdPrint_ = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdMore_ = new QPushButton(QStringLiteral("&More"), this);
    cmdMore_->setObjectName(QStringLiteral("cmdMore"));
    viewer_->addToolbarButton(cmdPrint_);
    viewer_->addToolbarButton(cmdMore_);

    pctMore_ = new QFrame(this);
    pctMore_->setObjectName(QStringLiteral("pctMore"));
    pctMore_->setFrameShape(QFrame::Box);
    pctMore_->setAutoFillBackground(true);
    QPalette white = pctMore_->palette();
    white.setColor(QPalette::Window, Qt::white);
    pctMore_->setPalette(white);
    imgPrint_ = imageButton(pctMore_, QStringLiteral("imgPrint"), QStyle::SP_DialogOkButton);
    imgExcel_ = imageButton(pctMore_, QStringLiteral("imgExcel"), QStyle::SP_FileDialogListView);
    imgRTF_ = imageButton(pctMore_, QStringLiteral("imgRTF"), QStyle::SP_FileIcon);
    struct Row {
        QToolButton* button;
        const char* label;
        const char* text;
    };
    QList<Row> rows = {
        {imgPrint_, "Label1", "Print report without closing the report window"},
        {imgExcel_, "Label2", "Export Report to Microsoft Excel Document"},
        {imgRTF_, "Label3", "Export Report to Rich Text Format"},
    };
    if (withPdf) {
        imgPDF_ = imageButton(pctMore_, QStringLiteral("imgPDF"), QStyle::SP_DriveFDIcon);
        rows.append({imgPDF_, "Label4", "Export Report to PDF Format"});
    }
    // Each row takes 45 pixels: three pictures stand at y = 6, 51 and 96 and leave y at 141, so
    // the panel is 143 high; a PDF row makes it 188. The labels end at 52 + 170 = 222, inside the
    // width of 230.
    int y = 6;
    for (const Row& r : rows) {
        r.button->setGeometry(6, y, 40, 40);
        QLabel* l = caption(pctMore_, QString::fromLatin1(r.label), QString::fromLatin1(r.text));
        l->setGeometry(52, y + 4, 170, 34);
        y += 45;
    }
    pctMore_->resize(230, y + 2);
    pctMore_->hide();

    connect(cmdMore_, &QPushButton::clicked, this, &ViewerCore::cmdMore_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &ViewerCore::cmdPrint_Click);
    connect(imgPrint_, &QToolButton::clicked, this, &ViewerCore::imgPrint_Click);
    connect(imgExcel_, &QToolButton::clicked, this, &ViewerCore::imgExcel_Click);
    connect(imgRTF_, &QToolButton::clicked, this, &ViewerCore::imgRTF_Click);
}

ViewerCore::~ViewerCore() = default;

QString ViewerCore::agingCaption(bool byTransmittalYear) {
    return byTransmittalYear ? QStringLiteral("Aging Report by Transmittal Year")
                             : QStringLiteral("Aging Report by Year");
}

QString ViewerCore::employeeCode() {
    const auto& u = outside::components().objUserSession;
    return u ? u->EmployeeCode() : QString();
}

QString ViewerCore::employeeName() {
    const auto& u = outside::components().objUserSession;
    return u ? u->EmployeeName() : QString();
}

// ---- showing and closing ----

void ViewerCore::Show(bool modal) {
    // Both ways load through showEvent(), so the caller sets the window's properties before this
    // call. A modeless window that is already open is only brought to the front: loaded_ is still
    // true and no second load runs.
    if (modal) {
        ui::Dialogs::exec(*this);
    } else {
        show();
        raise();
        activateWindow();
    }
}

void ViewerCore::showEvent(QShowEvent* event) {
    // Each opening shows the page at a readable size: the office's small screen, within the
    // screen the window opens on.
    if (!loaded_ && !event->spontaneous()) {
        ui::fitToScreen(*this, ui::SmallScreenArea);
    }
    QDialog::showEvent(event);
    // The window system's own show and hide (a minimised window restored) neither load nor
    // release the report.
    if (!loaded_ && !event->spontaneous()) {
        // Set before the load, so that a further show event while Form_Load() runs cannot start
        // another one. It stays true when the load fails, and closing the window then still
        // releases whatever was opened.
        loaded_ = true;
        Form_Load();
    }
}

void ViewerCore::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (loaded_ && !event->spontaneous()) {
        // Closing releases the report objects; the properties keep their values.
        loaded_ = false;
        Set_Nothing();
        pctMore_->hide();
    }
}

void ViewerCore::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The viewer fills the whole window and the panel lies over it as a sibling, so the panel is
    // placed afterwards and raised to stay on top.
    viewer_->setGeometry(0, 0, width(), height());
    placeButtons();
    pctMore_->raise();
}

void ViewerCore::placeButtons() {
    // The panel keeps 8 pixels from the right edge: in a window 800 wide, the 230 wide panel
    // starts at 800 - 8 - 230 = 562.
    pctMore_->move(width() - 8 - pctMore_->width(), viewer_->toolbarHeight() + 2);
}

void ViewerCore::Set_Nothing() {
    // Releases in order of use: the viewer lets go of the report first, then the sub-reports, the
    // report they were opened from and the application that opened it. A caller still holding
    // sharedReport() keeps that report alive.
    viewer_->clear();
    for (auto& s : slots_) {
        s.reset();
    }
    report_.reset();
    application_.reset();
}

// ---- the load ----

void ViewerCore::Form_Load() {
    // Override cursors stack, so each way out restores exactly once. The failure path does it
    // before the message box, which would otherwise show under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each kind names its own caption: none of the previous report's stays.
    setWindowTitle(designCaption_);
    try {
        // Reset before the kind runs, because a kind may name another database with
        // setLogOnDatabase() and that choice must not carry over to the next load.
        logOnDatabase_ = QStringLiteral("Davrelon");
        runKind();
        commonClosing();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox(openFailureText(e), ui::vbInformation);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void ViewerCore::commonClosing() {
    // Comes first because it relocates the tables before the viewer gets the report, and because
    // it throws when no report is open, so a null report never reaches the viewer. An exception
    // from any step here skips those after it, the direct print included.
    SubConditions(logOnDatabase_);
    viewer_->setReportSource(report_);
    viewer_->setDisplayToolbar(true);
    viewer_->setDisplayBorder(true);
    automaticExport();
    viewer_->ViewReport();
    if (printsDirectly()) {
        viewer_->PrintOut();
    }
}

void ViewerCore::SubConditions(const QString& strServer) {
    if (!report_) {
        throw noReport();
    }
    const auto& u = outside::components().objUserSession;
    const QString serverName = u ? u->ServerName() : QString();
    const QString password = u ? u->ServerPassword() : QString();
    auto logOn = [&](engine::Report& r, const QString& user) {
        for (engine::DatabaseTable& t : r.Database().Tables()) {
            // Only the part before the first dot is replaced. With strServer "Davrelon", a
            // location "Old.dbo.Claims" has its dot at 3, mid(3) keeps ".dbo.Claims" with the dot,
            // and the result is "Davrelon.dbo.Claims". A location without a dot has no database
            // part to replace and stops the load.
            const QString location = t.Location();
            const qsizetype dot = location.indexOf(QLatin1Char('.'));
            if (dot < 0) {
                throw engine::ReportError(
                    QStringLiteral("Unable to log on to the table %1 (location %2).")
                        .arg(t.Name(), location));
            }
            t.setLocation(strServer + location.mid(dot));
            t.SetLogOnInfo(serverName, strServer, user, password);
        }
    };
    logOn(*report_, QStringLiteral("sa"));
    const QString userId = u ? u->UserID() : QString();
    for (const auto& s : slots_) {
        if (s) {
            logOn(*s, userId);
        }
    }
}

void ViewerCore::standardOpening(const QString& caption, const QString& templateFile,
                                 const Bindings& names) {
    // The caption is set before the template opens, so a failed opening already shows the name of
    // the report that was asked for. Binding has to come last, since the parameter fields belong
    // to the opened report.
    setWindowTitle(caption);
    engine::Report& r = openReport(templateFile);
    r.setReportTitle(state::hospital().strHospitalName);
    r.setReportComments(state::hospital().strHospitalAddress);
    bindByName(r, names);
}

engine::Report& ViewerCore::openReport(const QString& templateFile) {
    if (!application_) {
        application_ = std::make_unique<engine::Application>();
    }
    report_ = application_->OpenReport(templateFile);
    // The scope is looked up once, at opening: one that begins later does not affect this report.
    // The report gets a bare pointer and no share in the rows, so the scope must last as long as
    // the report reads them.
    if (const std::shared_ptr<data::Db>& rows = reportRows()) {
        report_->setConnection(rows.get());
    }
    return *report_;
}

void ViewerCore::bindByName(engine::Report& report, const Bindings& names) {
    for (engine::ParameterField& field : report.ParameterFields()) {
        // Only the field's name is normalised, so the names passed in must already be trimmed and
        // upper case: a field " idNum " matches "IDNUM" but never "idNum". If a name is listed
        // twice, the first value is used.
        const QString name = field.ParameterFieldName().trimmed().toUpper();
        for (const auto& [n, value] : names) {
            if (name == n) {
                field.AddCurrentValue(value);
                break;
            }
        }
    }
}

engine::Report& ViewerCore::openSubreportSlot(int slot, const QString& name) {
    if (!report_) {
        throw noReport();
    }
    // The slot must be 0 to SlotCount - 1, as the index is not checked. Filling a slot again
    // replaces its sub-report; a kind does this during runKind(), so that SubConditions() finds
    // the slot filled and logs it on.
    slots_[slot] = report_->OpenSubreport(name);
    return *slots_[slot];
}

// ---- export ----

void ViewerCore::offerExport(const QString& path) {
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::vbYesNo,
                   QStringLiteral("Export Report to Disk")) != ui::vbYes) {
        return;
    }
    if (!report_) {
        throw noReport();
    }
    // An exception from here on passes to the caller. When automaticExport() lets it through, it
    // reaches Form_Load() and the preview does not open.
    report_->ExportOptions().DiskFileName = path;
    report_->ExportOptions().DestinationType = engine::crEDTDiskFile;
    report_->ExportOptions().FormatType = engine::crEFTExcel80;
    report_->Export(false);
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + path, ui::vbInformation,
               QStringLiteral("Information"));
}

void ViewerCore::exportWithDialog(int format, const QString& filter, const QString& extension) {
    if (!report_) {
        throw engine::ReportError(QStringLiteral("There is no report to export."));
    }
    QString file = ui::Dialogs::current().getSaveFileName(this, QString(), QString(), filter);
    // An empty name means the user cancelled, which ends the export without a message.
    if (file.isEmpty()) {
        return;
    }
    // Any suffix counts as an extension: "claims" becomes "claims.xlsx", while "claims.2024" is
    // kept as typed.
    if (QFileInfo(file).suffix().isEmpty()) {
        file += extension;
    }
    try {
        report_->ExportOptions().DestinationType = engine::crEDTDiskFile;
        report_->ExportOptions().FormatType = format;
        report_->ExportOptions().DiskFileName = file;
        // Assigned for both formats, so that the setting of an earlier Excel export does not stay
        // on for a rich text one.
        report_->ExportOptions().ExcelOption = format == engine::crEFTExcel80;
        report_->Export(false);
    } catch (const std::exception& e) {
        // Rethrown for the click handler to drop; other viewers get the message below and the
        // exception ends here.
        if (exportFailsSilently()) {
            throw;
        }
        ui::MsgBox(QStringLiteral("The report could not be exported to %1: %2")
                       .arg(file, data::errorDescription(e)),
                   ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + file, ui::vbInformation,
               QStringLiteral("Information"));
}

// ---- buttons ----

void ViewerCore::cmdMore_Click() {
    // isHidden() reads the panel's own hidden state, so each click flips it: shown if it was
    // hidden, hidden if it was shown.
    pctMore_->setVisible(pctMore_->isHidden());
    if (pctMore_->isVisible()) {
        pctMore_->raise();
    }
}

void ViewerCore::print() {
    try {
        viewer_->PrintReport();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbExclamation);
    }
}

void ViewerCore::cmdPrint_Click() {
    // print() reports its own errors and does not pass standard exceptions on, so the window
    // closes either way. Closing hides it, and hideEvent() then releases the report;
    // imgPrint_Click() leaves both in place.
    print();
    close();
}

void ViewerCore::imgPrint_Click() {
    print();
}

void ViewerCore::imgExcel_Click() {
    try {
        exportWithDialog(engine::crEFTExcel80, QStringLiteral("Microsof Excel (*.xlsx)"),
                         QStringLiteral(".xlsx"));
    } catch (const std::exception&) {
        // Only a viewer whose exports fail silently gets here.
    }
}

void ViewerCore::imgRTF_Click() {
    try {
        exportWithDialog(engine::crEFTRichText, QStringLiteral("Rich Text Format (*.rtf)"),
                         QStringLiteral(".rtf"));
    } catch (const std::exception&) {
        // Only a viewer whose exports fail silently gets here.
    }
}

}  // namespace printing
