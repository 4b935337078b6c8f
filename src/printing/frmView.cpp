#include "printing/frmView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

#include "data/AuditLog.h"
#include "data/Db.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/modTemp_Counts.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "state/Globals.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Registry.h"

namespace printing {

namespace {

ui::Registry<int, frmView::Kind>& kinds() {
    static ui::Registry<int, frmView::Kind> k;
    return k;
}

const QString openFailure =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");

// The session's identity and log-on values; empty when nobody is logged in.
struct Session {
    QString serverName;
    QString serverPassword;
    QString userId;
    QString employeeCode;
    QString employeeName;
};

Session session() {
    Session s;
    if (const auto& u = outside::components().objUserSession) {
        s.serverName = u->ServerName();
        s.serverPassword = u->ServerPassword();
        s.userId = u->UserID();
        s.employeeCode = u->EmployeeCode();
        s.employeeName = u->EmployeeName();
    }
    return s;
}

QToolButton* imageButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    return b;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    l->setFont(f);
    return l;
}

}  // namespace

frmView::frmView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("frmView"));
    resize(900, 680);
    setSizeGripEnabled(true);

    viewer_ = new engine::ReportViewer(this);
    viewer_->setObjectName(QStringLiteral("CRViewer1"));
    connect(viewer_, &engine::ReportViewer::PrintButtonClicked, this,
            &frmView::CRViewer1_PrintButtonClicked);

    cmdPrint_ = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdMore_ = new QPushButton(QStringLiteral("&More"), this);
    cmdMore_->setObjectName(QStringLiteral("cmdMore"));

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
    imgPDF_ = imageButton(pctMore_, QStringLiteral("imgPDF"), QStyle::SP_DriveFDIcon);
    const struct {
        QToolButton* button;
        const char* label;
        const char* text;
    } rows[] = {
        {imgPrint_, "Label1", "Print report without closing the report window"},
        {imgExcel_, "Label2", "Export Report to Microsoft Excel Document"},
        {imgRTF_, "Label3", "Export Report to Rich Text Format"},
        {imgPDF_, "Label4", "Export Report to PDF Format"},
    };
    int y = 6;
    for (const auto& r : rows) {
        r.button->setGeometry(6, y, 40, 40);
        QLabel* l = caption(pctMore_, QString::fromLatin1(r.label), QString::fromLatin1(r.text));
        l->setGeometry(52, y + 4, 170, 34);
        y += 45;
    }
    pctMore_->resize(230, y + 2);
    pctMore_->hide();

    connect(cmdMore_, &QPushButton::clicked, this, &frmView::cmdMore_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmView::cmdPrint_Click);
    connect(imgPrint_, &QToolButton::clicked, this, &frmView::imgPrint_Click);
    connect(imgExcel_, &QToolButton::clicked, this, &frmView::imgExcel_Click);
    connect(imgRTF_, &QToolButton::clicked, this, &frmView::imgRTF_Click);
    connect(imgPDF_, &QToolButton::clicked, this, &frmView::imgPDF_Click);
    placeControls();
}

frmView::~frmView() = default;

// ---- properties with conversions ----

int frmView::ReportOption() const {
    return ui::CInt(reportOption_.value_or(QString()));
}

void frmView::setRefiled(const QVariant& value) {
    try {
        refiled_ = ui::CBool(value);
    } catch (const ui::ConversionError&) {
        refiled_ = false;
    }
}

void frmView::setisPBEF(const QString& value) {
    try {
        isPBEF_ = ui::CInt(value);
    } catch (const ui::ConversionError&) {
        isPBEF_ = 0;
    }
}

bool frmView::PaymentByAPV() const {
    return ui::CBool(paymentByAPV_.value_or(QString()));
}

// ---- kinds ----

bool frmView::addKind(int whatReport, Kind kind) {
    return kinds().add(whatReport, std::move(kind));
}

QList<int> frmView::registeredKinds() {
    return kinds().keys();
}

bool frmView::siteIs(std::initializer_list<const char*> sites) {
    const QString& site = state::globals().strSiteCode;
    for (const char* s : sites) {
        if (site == QLatin1String(s)) {
            return true;
        }
    }
    return false;
}

bool frmView::hasKind(int whatReport) {
    return kinds().contains(whatReport);
}

// ---- showing and closing ----

void frmView::Show(bool modal) {
    if (modal) {
        ui::Dialogs::exec(*this);
    } else {
        show();
        raise();
        activateWindow();
    }
}

void frmView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window system's own show and hide (a minimised window restored) neither load nor
    // release the report.
    if (!loaded_ && !event->spontaneous()) {
        loaded_ = true;
        Form_Load();
    }
}

void frmView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (loaded_ && !event->spontaneous()) {
        // Closing releases the report objects; the properties keep their values.
        loaded_ = false;
        Set_Nothing();
        pctMore_->hide();
    }
}

void frmView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

void frmView::placeControls() {
    viewer_->setGeometry(0, 0, width(), height());
    const int right = width() - 8;
    cmdMore_->setGeometry(right - 80, 4, 80, 26);
    cmdPrint_->setGeometry(right - 166, 4, 80, 26);
    pctMore_->move(right - pctMore_->width(), 34);
    cmdPrint_->raise();
    cmdMore_->raise();
    pctMore_->raise();
}

void frmView::Set_Nothing() {
    viewer_->clear();
    for (auto& h : holders_) {
        h.reset();
    }
    report_.reset();
    application_.reset();
}

// ---- the load step ----

void frmView::Form_Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        logOnDatabase_ = QStringLiteral("Davrelon");
        // A kind without an entry opens no report: the closing step then fails as the viewer
        // does for any report it could not open.
        if (const Kind* kind = kinds().find(WhatReport_)) {
            (*kind)(*this);
        }
        commonClosing();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox(openFailure + data::errorDescription(e), ui::vbInformation);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmView::commonClosing() {
    SubConditions(logOnDatabase_);
    viewer_->setReportSource(report_);
    viewer_->setDisplayToolbar(true);
    viewer_->setDisplayBorder(true);
    if (automaticExportApplies()) {
        ExportReport(windowTitle());
    }
    viewer_->ViewReport();
    if (Direct_) {
        viewer_->PrintOut();
    }
}

void frmView::SubConditions(const QString& strServer) {
    if (!report_) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    const Session s = session();
    auto logOn = [&](engine::Report& r, const QString& user) {
        for (engine::DatabaseTable& t : r.Database().Tables()) {
            const QString location = t.Location();
            const qsizetype dot = location.indexOf(QLatin1Char('.'));
            if (dot < 0) {
                throw engine::ReportError(
                    QStringLiteral("Unable to log on to the table %1 (location %2).")
                        .arg(t.Name(), location));
            }
            t.setLocation(strServer + location.mid(dot));
            t.SetLogOnInfo(s.serverName, strServer, user, s.serverPassword);
        }
    };
    logOn(*report_, QStringLiteral("sa"));
    for (const auto& h : holders_) {
        if (h) {
            logOn(*h, s.userId);
        }
    }
}

void frmView::standardOpening(const QString& caption, const QString& templateFile,
                              const Bindings& names) {
    setWindowTitle(caption);
    engine::Report& r = openReport(templateFile);
    r.setReportTitle(state::globals().strHospitalName);
    r.setReportComments(state::globals().strHospitalAddress);
    bindByName(r, names);
}

engine::Report& frmView::openReport(const QString& templateFile) {
    if (!application_) {
        application_ = std::make_unique<engine::Application>();
    }
    report_ = application_->OpenReport(templateFile);
    return *report_;
}

void frmView::bindByName(engine::Report& report, const Bindings& names) {
    for (engine::ParameterField& field : report.ParameterFields()) {
        const QString name = field.ParameterFieldName().trimmed().toUpper();
        for (const auto& [n, value] : names) {
            if (name == n) {
                field.AddCurrentValue(value);
                break;
            }
        }
    }
}

engine::Report& frmView::openSubreport(Holder holder, const QString& name) {
    if (!report_) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    holders_[holder] = report_->OpenSubreport(name);
    return *holders_[holder];
}

frmView::ClaimSupplement frmView::claimSupplement() const {
    ClaimSupplement s;
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..DavreRep_AddInfo_Part34"), {IdNum_.trimmed()});
    if (rs.recordCount() < 1) {
        return s;
    }
    auto dateTime = [&rs](const QString& column) {
        return ui::Format(rs.value(column), QStringLiteral("MM/dd/yyyy hh:mm am/pm"));
    };
    s.confinement = rs.text(QStringLiteral("Confinement"));
    s.accountNumber = rs.text(QStringLiteral("AccountNumber"));
    s.admDate = dateTime(QStringLiteral("AdmDate"));
    s.dcrDate = dateTime(QStringLiteral("DCRDate"));
    return s;
}

void frmView::setReportParameter(const QString& strAdmDate, const QString& strTempConfinement,
                                 const QString& strTempAdm, const QString& strTempDcr,
                                 const QString& strTempCompany, bool strOldForm) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!report_) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    const state::Globals& g = state::globals();
    report_->setReportTitle(g.strHospitalName);
    report_->setReportComments(g.strHospitalAddress);
    const QString site = g.strSiteCode;

    using Value = std::function<QVariant()>;
    struct Rule {
        bool applies;
        const char* name;
        Value value;
    };
    std::vector<Rule> rules;
    if (strOldForm) {
        bool newForms = false;
        if (report_->ParameterFields().Count() > 0) {
            const QDate adm = ui::CDate(strAdmDate).date();
            newForms = adm >= g.datFormsImplementationDate.date();
        }
        const bool yv = site == QLatin1String("YV");
        const bool bqk = site == QLatin1String("BIZUL") || site == QLatin1String("QTB") ||
                         site == QLatin1String("KORVAN");
        const bool novu = site == QLatin1String("NOVU");
        auto text = [](const QString& t) { return Value([t] { return QVariant(t); }); };
        rules = {
            {true, "@STRIDNUM", text(IdNum_)},
            {true, "@STRUSERID", text(UserID_)},
            {true, "PATIENTNAME", text(PatientName_)},
            {true, "IDNUM", text(IdNum_)},
            {true, "TOTALDEDUCTION", text(TotalDeduction_)},
            {true, "TOTALPF", text(TotalPF_)},
            {yv, "HOSPNUMBER", text(HospNum_)},
            {yv, "ROOMID", text(RoomID_)},
            {yv, "ACCOUNTNUM", text(strTempConfinement)},
            {yv, "ADMDATE", text(strTempAdm)},
            {yv, "DCRDATE", text(strTempDcr)},
            {yv, "CONFINEMENT", text(strTempConfinement)},
            {bqk, "HOSPNUMBER", text(HospNum_)},
            {bqk, "ROOMID", text(RoomID_)},
            {bqk, "ACCOUNTNUM", text(strTempCompany)},
            {bqk, "CONFINEMENT", text(strTempConfinement)},
            {bqk, "ADMDATE", text(strTempAdm)},
            {bqk, "DCRDATE", text(strTempDcr)},
            {site == QLatin1String("GOXT"), "USERNAME", text(session().employeeName)},
            {site == QLatin1String("ZOPH"), "CONFINEMENT", text(strTempConfinement)},
            {novu, "HOSPNUMBER", text(HospNum_)},
            {novu, "ROOMID", text(RoomID_)},
            {novu, "ACCOUNTNUM", text(strTempCompany)},
            {novu, "CONFINEMENT", text(strTempConfinement)},
            {novu, "BENEFITDRUG", [this] { return QVariant(BenefitDrug_); }},
            {novu, "BENEFITOTHERS", [this] { return QVariant(BenefitOthers_); }},
            {newForms && g.blnAllowPart23Signatory, "SIGNATORY",
             [] { return QVariant(activeSignatory().first); }},
            {newForms && g.blnAllowPart23Signatory, "CAPACITY",
             [] { return QVariant(activeSignatory().second); }},
            {newForms && site == QLatin1String("XWF"), "ISCASHMEDS",
             [this] { return QVariant(mdlMembers::IsCashMeds(IdNum_)); }},
            {newForms && site == QLatin1String("XWF"), "TOTALCASHMEDS",
             [this] { return QVariant(modTemp::GetActualOutside(IdNum_)); }},
        };
    } else {
        auto text = [](const QString& t) { return Value([t] { return QVariant(t); }); };
        rules = {
            {true, "@IDNUM", text(IdNum_)},
            {true, "@PHYSICIANPOSITION", text(DocCount_)},
            {true, "@SURGEONPOSITION", text(SurCount_)},
            {true, "@ANESTHESIOLOGISTPOSITION", text(Anecount_)},
            {true, "@SURGEON2POSITION", text(Sur2Count_)},
        };
    }
    // Each field is compared with every group in order; a later match replaces the value.
    for (engine::ParameterField& field : report_->ParameterFields()) {
        const QString name = field.ParameterFieldName().trimmed().toUpper();
        for (const Rule& r : rules) {
            if (r.applies && name == QLatin1String(r.name)) {
                field.AddCurrentValue(r.value());
            }
        }
    }
}

// ---- automatic export ----

bool frmView::automaticExportApplies() const {
    const QString& site = state::globals().strSiteCode;
    if (site == QLatin1String("FEXOR")) {
        return WhatReport_ == 5 && ReportType_ == 4;
    }
    if (site == QLatin1String("KORVAN") || site == QLatin1String("QTB")) {
        return WhatReport_ == 24 && PaymentRegisterByDate_;
    }
    if (site == QLatin1String("KVW")) {
        return WhatReport_ == 17 || WhatReport_ == 12;
    }
    return site == QLatin1String("JYB");
}

void frmView::ExportReport(const QString& baseName) {
    const QString profile = qEnvironmentVariable("USERPROFILE");
    const QString folder = profile.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QDir(profile).filePath(QStringLiteral("My Documents"));
    const QString path = QDir(folder).filePath(
        baseName + QLatin1Char('.') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) +
        QStringLiteral(".xlsx"));
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::vbYesNo,
                   QStringLiteral("Export Report to Disk")) != ui::vbYes) {
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        throw engine::ReportError(
            QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
    }
    report_->ExportOptions().FormatType = engine::crEFTExcel80;
    report_->ExportOptions().DestinationType = engine::crEDTDiskFile;
    report_->ExportOptions().DiskFileName = path;
    report_->Export(false);
    ui::MsgBox(
        QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path),
        ui::vbInformation, QStringLiteral("Information"));
}

// ---- buttons ----

void frmView::cmdMore_Click() {
    pctMore_->setVisible(pctMore_->isHidden());
    if (pctMore_->isVisible()) {
        pctMore_->raise();
    }
}

void frmView::cmdPrint_Click() {
    try {
        viewer_->PrintReport();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbExclamation);
    }
    close();
}

void frmView::imgPrint_Click() {
    try {
        viewer_->PrintReport();
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbExclamation);
    }
}

void frmView::exportWithDialog(int format, const QString& filter, const QString& extension) {
    if (!report_) {
        throw engine::ReportError(QStringLiteral("There is no report to export."));
    }
    QString file = ui::Dialogs::current().getSaveFileName(this, QString(), QString(), filter);
    if (file.isEmpty()) {
        return;
    }
    if (QFileInfo(file).suffix().isEmpty()) {
        file += extension;
    }
    report_->ExportOptions().DestinationType = engine::crEDTDiskFile;
    report_->ExportOptions().FormatType = format;
    report_->ExportOptions().DiskFileName = file;
    report_->ExportOptions().ExcelOption = format == engine::crEFTExcel80;
    report_->Export(false);
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + file, ui::vbInformation,
               QStringLiteral("Information"));
}

void frmView::imgExcel_Click() {
    // A failure ends the export without a message.
    try {
        exportWithDialog(engine::crEFTExcel80, QStringLiteral("Microsof Excel (*.xlsx)"),
                         QStringLiteral(".xlsx"));
    } catch (const std::exception&) {
    }
}

void frmView::imgRTF_Click() {
    try {
        exportWithDialog(engine::crEFTRichText, QStringLiteral("Rich Text Format (*.rtf)"),
                         QStringLiteral(".rtf"));
    } catch (const std::exception&) {
    }
}

void frmView::imgPDF_Click() {
    try {
        exportWithDialog(engine::crEFTPortableDocFormat,
                         QStringLiteral("Portable Document Format (*.pdf)"),
                         QStringLiteral(".pdf"));
    } catch (const std::exception& e) {
        ui::MsgBox(data::errorDescription(e), ui::vbExclamation, QStringLiteral("frmview.Load"));
    }
}

// ---- audit rows of the viewer's own print button ----

void frmView::CRViewer1_PrintButtonClicked(bool&) {
    QString remark;
    if (WhatReport_ == 86 && ReportType_ == 1) {
        remark = QStringLiteral("CF4 PAGE 1 - Print ");
    } else if (WhatReport_ == 86 && ReportType_ == 2) {
        remark = QStringLiteral("CF4 PAGE 2 - Print ");
    } else if (WhatReport_ == 87 && ReportType_ == 1) {
        remark = QStringLiteral("CF4 Course Ward ");
    } else if (WhatReport_ == 87 && ReportType_ == 2) {
        remark = QStringLiteral("CF4 Meds and Drugs - Print ");
    } else if (WhatReport_ == 89) {
        remark = QStringLiteral("PMRF - Print ");
    }
    if (remark.isEmpty()) {
        return;
    }
    try {
        // The row names the admission in its remark only.
        data::writeAuditRow(data::connection(), session().employeeCode, remark + IdNum_,
                            std::nullopt);
    } catch (const std::exception& e) {
        ui::MsgBox(QStringLiteral("ERROR : ") + data::errorDescription(e), ui::vbOKOnly,
                   QStringLiteral("Message"));
    }
}

}  // namespace printing
