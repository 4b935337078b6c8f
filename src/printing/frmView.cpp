/*
 * Adds to the shared viewer core what this viewer needs: properties that convert their values,
 * report kinds looked up by number, parameter binding, an automatic .xlsx export and audit rows
 * for some prints. Callers set WhatReport and the properties its kind reads before showing, since
 * runKind picks the kind by that number and hands it this viewer to read from. A claim kind can
 * load its data with claimParts and pass it to setReportParameter, which needs the report to be
 * open already.
 */
#include "printing/frmView.h"
#include "claims/Era.h"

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
#include "data/widgets/SaveFailure.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/ViewerWindow.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/ReportViewer.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Registry.h"

namespace printing {

namespace {

using Kinds = ViewerKinds<frmView>;

const QString openFailure =
    QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");

}  // namespace

frmView::frmView(QWidget* parent)
    : ViewerCore(QStringLiteral("frmView"), QStringLiteral("Report Viewer"), parent, true) {
    connect(CRViewer1(), &engine::ReportViewer::PrintButtonClicked, this,
            &frmView::CRViewer1_PrintButtonClicked);
    connect(imgPDF(), &QToolButton::clicked, this, &frmView::imgPDF_Click);
}

frmView::~frmView() = default;

// ---- properties with conversions ----

int frmView::ReportOption() const {
    // An option that was not set becomes the empty text, and converting that raises the error. A
    // set value of 3 is held as "3" and converts back to 3.
    return ui::CInt(reportOption_.value_or(QString()));
}

// A value that cannot be converted stores false instead of keeping the earlier one; exceptions of
// other types still reach the caller.
void frmView::setRefiled(const QVariant& value) {
    try {
        refiled_ = ui::CBool(value);
    } catch (const ui::ConversionError&) {
        refiled_ = false;
    }
}

// As in setRefiled, a refused text overwrites the old value: after "1", it makes isPBEF read back
// as "0".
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
    // DAVRELON_VIEW_KIND calls this during static initialization, so registering must not depend
    // on a window, the database connection or the loaded settings.
    return Kinds::add(whatReport, std::move(kind));
}

QList<int> frmView::registeredKinds() {
    return Kinds::numbers();
}

bool frmView::hasKind(int whatReport) {
    return Kinds::has(whatReport);
}

// ---- the load ----

void frmView::runKind() {
    Kinds::run(WhatReport_, *this);
}

QString frmView::openFailureText(const std::exception& error) const {
    return openFailure + data::errorDescription(error);
}

void frmView::automaticExport() {
    // The window title becomes the start of the file name, so a kind that wants its own name there
    // has to set the title before this step.
    if (automaticExportApplies()) {
        ExportReport(windowTitle());
    }
}

claims::ClaimPartsForm frmView::claimParts(const claims::ClaimPartsNeeds& needs) const {
    // The parts are returned by value and not kept in the viewer, so a kind that uses them several
    // times should hold on to the result.
    return claims::loadClaimPartsForm(data::connection(), IdNum_, needs,
                                      claims::eraSettingsOf(state::settings()));
}

void frmView::setReportParameter(const claims::ClaimPartsForm& parts, bool strOldForm) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, including the exceptions that the date
    // conversion or a missing report can raise.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The binder works on the report already opened; a kind that calls it before opening one gets
    // this error.
    engine::Report* const open = report();
    if (open == nullptr) {
        throw engine::ReportError(QStringLiteral("Object variable or With block variable not set"));
    }
    const state::Hospital& hospital = state::hospital();
    open->setReportTitle(hospital.strHospitalName);
    open->setReportComments(hospital.strHospitalAddress);
    const state::Settings& g = state::settings();
    const state::SiteProfile& site = state::site();

    using Value = std::function<QVariant()>;
    // A rule's name must be in upper case, because field names are upper-cased before the
    // comparison. Its value is a function, called only when a field matches.
    struct Rule {
        bool applies;
        const char* name;
        Value value;
    };
    std::vector<Rule> rules;
    if (strOldForm) {
        bool newForms = false;
        // The admission text is converted only when the template has parameter fields. Without
        // any, the loop below has nothing to fill, so a text that is no date need not fail the
        // print.
        if (open->ParameterFields().Count() > 0) {
            const QDate adm = ui::CDate(parts.admissionText).date();
            newForms = claims::eraOf(adm, claims::eraSettingsOf(g)).onNewerForms;
        }
        // This helper copies the text into the function. The cash medicines rule refers to parts
        // instead, which works because the functions run before this method returns.
        auto text = [](const QString& t) { return Value([t] { return QVariant(t); }); };
        // The admission number is listed under both @STRIDNUM and IDNUM, so a template may use
        // either name. ACCOUNTNUM appears twice under different site switches; with both on, the
        // later company number wins, so the order of these rows matters.
        rules = {
            {true, "@STRIDNUM", text(IdNum_)},
            {true, "@STRUSERID", text(UserID_)},
            {true, "PATIENTNAME", text(PatientName_)},
            {true, "IDNUM", text(IdNum_)},
            {true, "TOTALDEDUCTION", text(TotalDeduction_)},
            {true, "TOTALPF", text(TotalPF_)},
            {site.partsShowHospitalNumberAndRoom, "HOSPNUMBER", text(HospNum_)},
            {site.partsShowHospitalNumberAndRoom, "ROOMID", text(RoomID_)},
            {site.partsAccountNumberIsConfinement, "ACCOUNTNUM", text(parts.confinement)},
            {site.partsAccountNumberIsCompany, "ACCOUNTNUM", text(parts.accountNumber)},
            {site.partsShowConfinement, "CONFINEMENT", text(parts.confinement)},
            {site.partsShowAdmissionAndDischargeDates, "ADMDATE", text(parts.admittedAt)},
            {site.partsShowAdmissionAndDischargeDates, "DCRDATE", text(parts.dischargedAt)},
            {site.printsNamePreparer, "USERNAME", text(employeeName())},
            {site.partsShowDrugAndOtherBenefits, "BENEFITDRUG",
             [this] { return QVariant(BenefitDrug_); }},
            {site.partsShowDrugAndOtherBenefits, "BENEFITOTHERS",
             [this] { return QVariant(BenefitOthers_); }},
            {newForms && g.blnAllowPart23Signatory, "SIGNATORY", text(parts.signatoryName)},
            {newForms && g.blnAllowPart23Signatory, "CAPACITY", text(parts.signatoryCapacity)},
            {newForms && site.claimFormsShowCashMedicines, "ISCASHMEDS",
             [&parts] { return QVariant(parts.cashMeds); }},
            {newForms && site.claimFormsShowCashMedicines, "TOTALCASHMEDS",
             text(parts.outsidePurchases)},
        };
    } else {
        auto text = [](const QString& t) { return Value([t] { return QVariant(t); }); };
        // Nothing is read from parts in this mode: the fields get the admission number and the
        // positions the caller set on the viewer.
        rules = {
            {true, "@IDNUM", text(IdNum_)},
            {true, "@PHYSICIANPOSITION", text(DocCount_)},
            {true, "@SURGEONPOSITION", text(SurCount_)},
            {true, "@ANESTHESIOLOGISTPOSITION", text(Anecount_)},
            {true, "@SURGEON2POSITION", text(Sur2Count_)},
        };
    }
    // Each field is compared with every group in order; a later match replaces the value.
    for (engine::ParameterField& field : open->ParameterFields()) {
        // A field named " idNum " is compared as "IDNUM". A field that no applicable rule names is
        // left untouched.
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
    // Each of the first three switches covers particular reports, such as kind 5 only with type 4.
    // The last one exports whatever kind is shown, so it is tested after them.
    const state::SiteProfile& site = state::site();
    if (site.viewerExportsReportFiveOfTypeFour && WhatReport_ == 5 && ReportType_ == 4) {
        return true;
    }
    if (site.viewerExportsPaymentRegisterByDate && WhatReport_ == 24 && PaymentRegisterByDate_) {
        return true;
    }
    if (site.viewerExportsReportsTwelveAndSeventeen && (WhatReport_ == 17 || WhatReport_ == 12)) {
        return true;
    }
    return site.viewerExportsEveryReport;
}

void frmView::ExportReport(const QString& baseName) {
    // With USERPROFILE set, the folder is "My Documents" below it; otherwise it is the documents
    // location Qt reports. The file name is the base name, a dot and the clock's time down to the
    // second, so exports of one title in different seconds get different names.
    const QString profile = qEnvironmentVariable("USERPROFILE");
    const QString folder = profile.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QDir(profile).filePath(QStringLiteral("My Documents"));
    const QString path = QDir(folder).filePath(
        baseName + QLatin1Char('.') +
        exportClock().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) + QStringLiteral(".xlsx"));
    if (!QFileInfo(folder).isDir()) {
        // Asked first, as for any export; the missing folder is the failure that follows.
        if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::vbYesNo,
                       QStringLiteral("Export Report to Disk")) != ui::vbYes) {
            return;
        }
        throw engine::ReportError(
            QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
    }
    offerExport(QDir::toNativeSeparators(path));
}

// ---- buttons ----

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
    // The flag parameter is unnamed and left as it came, so this slot does not hold back the
    // print. It only chooses the text of the audit row.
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
    // Other kinds, and kinds 86 and 87 with a type other than 1 or 2, have no remark and write no
    // row.
    if (remark.isEmpty()) {
        return;
    }
    // The remark's closing space parts it from the number: kind 86, type 1 and admission 123 give
    // "CF4 PAGE 1 - Print 123". A failed write is shown to the user and goes no further.
    try {
        // The row names the admission in its remark only.
        data::writeAuditRow(data::connection(), employeeCode(), remark + IdNum_, std::nullopt);
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbOKOnly, QStringLiteral("Message"));
    }
}

}  // namespace printing

DAVRELON_WINDOW(frmView) {
    return printing::viewerWindow<printing::frmView>();
}
