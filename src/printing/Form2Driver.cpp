#include "printing/Form2Driver.h"

#include <QApplication>
#include <QSettings>

#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/modBarcode.h"
#include "data/modTemp_Form2.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Support.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "printing/frmForm2.h"
#include "printing/frmView.h"
#include "printing/frmViewForm2.h"
#include "state/ClaimInWork.h"
#include "state/Handover.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace printing {

namespace {

outside::ClaimRecord& claim() {
    return state::ensure(outside::components().objClaimRecord);
}

using form2::newServerDate;

frmView& firstViewer() {
    return ui::Instances::get<frmView>();
}

// The larger of the doctor counts of the three roles.
int formCount() {
    outside::ClaimDoctors& d = claim().Doctors();
    return std::max({d.Physicians().Count(), d.Surgeons().Count(), d.Anesthesiologists().Count()});
}

}  // namespace

QString form2Template(int format, form2::Era era, bool newServer) {
    using form2::Era;
    const bool fromForms = era != Era::OldForms;
    const auto standard = [&](const char* older) {
        if (newServer && era == Era::CaseRate) {
            return QStringLiteral("NewClaimForm2ACR.rpt");
        }
        if (newServer && era == Era::Form2) {
            return QStringLiteral("NewClaimForm2.rpt");
        }
        return QString::fromLatin1(older);
    };
    const auto preprinted = [&](const char* older) {
        return newServer && fromForms ? QStringLiteral("NewClaimForm2_Preprinted.rpt")
                                      : QString::fromLatin1(older);
    };
    switch (format) {
        case 1:
            return QStringLiteral("NewClaim.rpt");
        case 2:
            return QStringLiteral("NewClaim_Old.rpt");
        case 3:
            return standard("NewClaimWithICD.rpt");
        case 4:
            return preprinted("NewClaimWithICD_PrePrinted.rpt");
        case 5:
            return standard("NewClaimMaternity.rpt");
        case 6:
            return preprinted("NewClaimMaternity_Preprinted.rpt");
        case 7:
            return QStringLiteral("NewClaimTBDots.rpt");
        case 8:
            return QStringLiteral("NewClaimTBDotsPreprinted.rpt");
        case 9:
            return QStringLiteral("NewClaimForm2_Preprinted_2.rpt");
        case 10:
            return QStringLiteral("NewClaimForm2_2.rpt");
        case 11:
            return QStringLiteral("NewClaimForm2_Preprinted_3.rpt");
        case 12:
            return QStringLiteral("NewClaimForm2_3.rpt");
        case 13:
            return QStringLiteral("NewClaimForm2ACR_2018Rev.rpt");
        default:
            return QString();
    }
}

QString form2PartTemplate(bool preprinted, form2::Era era, bool newServer) {
    return form2Template(preprinted ? 4 : 3, era, newServer);
}

namespace form2 {

std::shared_ptr<engine::Report> openForm(const QString& file) {
    return engine::Application().OpenReport(QStringLiteral("\\Reports\\") + file);
}

void putTrackingBarcode(engine::Report& report, const QString& idNum) {
    const QString tracking = mdlMembers::GetTrackingNumber(idNum);
    put(report, 109,
        QString(QChar(0x0161)) + tracking + modBarcode::Code128CheckChar(tracking) + QChar(0x0153));
}

void setOptionsFormula(engine::Report& report, bool plainAlways) {
    const bool show =
        ui::Val(
            QSettings().value(QStringLiteral("DAVRELON/printTrackingNumberForm2")).toString()) !=
        0.0;
    // A template without the formula has no tracking number to show.
    engine::FormulaField* options = report.FormulaFields().find(QStringLiteral("{@Options}"));
    if (options == nullptr) {
        return;
    }
    options->setText(QStringLiteral("BooleanVar ShowTrackingNumber:= ") +
                     (show ? QStringLiteral("True") : QStringLiteral("False")) +
                     QStringLiteral(" as boolean"));
    if (plainAlways || !form2State().blnPrintedForm) {
        options->setText(show ? QStringLiteral("BooleanVar ShowTrackingNumber:=true")
                              : QStringLiteral("BooleanVar ShowTrackingNumber:=false"));
    }
}

void putHospitalClaim(engine::Report& report, const QString& idNum) {
    state::Handover& g = state::handover();
    if (mdlMembers::IsPTBStatusBlank(idNum)) {
        const bool yes =
            ui::MsgBox(QStringLiteral("Is it Hospital Claim?"), ui::vbYesNo) == ui::vbYes;
        g.strPTBFlag = yes ? QStringLiteral("Y") : QStringLiteral("N");
        put(report, 85, g.strPTBFlag);
        return;
    }
    put(report, 85, g.strPTBFlag == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
}

void showClaimPage(std::shared_ptr<engine::Report> report, const QString& idNum,
                   const QString& index) {
    frmViewForm2& viewer = ui::Instances::get<frmViewForm2>();
    viewer.setWhatReport(1);
    viewer.setIdNum(idNum);
    viewer.setIndex(index);
    viewer.setForm2Type(0);
    viewer.setReport(std::move(report));
    QApplication::restoreOverrideCursor();
    viewer.Show();
}

void printPartV(const QString& idNum, bool withDeduction) {
    const state::Handover& g = state::handover();
    frmView& v = firstViewer();
    if (form2State().blnPrintedForm) {
        v.setDavreType(QStringLiteral("1"));
    } else if (!idNum.isEmpty() && idNum.back().isDigit()) {
        v.setDavreType(QStringLiteral("2"));
    } else {
        v.setDavreType(ui::MsgBox(QStringLiteral("Do you want Preprinted Part 5?"), ui::vbYesNo) ==
                               ui::vbYes
                           ? QStringLiteral("4")
                           : QStringLiteral("2"));
    }
    v.setTitle(g.strPTBFlag);
    v.setIdNum(idNum);
    v.setTotalPF(QString::number(g.dblTotalPHICPF));
    if (withDeduction) {
        v.setTotalDeduction(QString::number(form2State().dblTotalPHICCharges));
    }
    v.setWhatReport(37);
    v.Show(true);
}

void printDiagnosesList(const QString& idNum) {
    const state::Settings& g = state::settings();
    if (g.blnAllowPrintOutDiagnosis &&
        form2State().intDiagnosisCount > g.intAllowedPrintOutDiagnosis) {
        frmView& v = firstViewer();
        v.setIdNum(idNum);
        v.setWhatReport(45);
        v.Show(true);
    }
}

void printDischargesAndAttachment(const QString& idNum) {
    if (mdlMembers::HasOutDischargeRecords(idNum)) {
        frmView& v = firstViewer();
        v.setIdNum(idNum);
        v.setStartDate(mdlMembers::GetFirstOutDischargeDate(idNum));
        v.setEndDate(mdlMembers::GetLastOutDischargeDate(idNum));
        v.setWhatReport(48);
        v.Show(true);
    }
    if (state::site().form2LongServicesSeeAttached && form2State().blnPFSeeAttached) {
        frmView& v = firstViewer();
        v.setIdNum(idNum);
        v.setWhatReport(56);
        v.Show(true);
    }
}

void fillFeeLines(engine::Report& report, int line) {
    FillClaimForm2PhysicianPF(report, line);
    FillClaimForm2SurgeonPF(report, line);
    FillClaimForm2AnesthesiologistPF(report, line);
}

void fillClaimPage(engine::Report& report, const QString& idNum, int format, Era era, int page,
                   bool hideDoctor) {
    // The fee lines' look-ups read the claim in work: it is the claim printed.
    state::claimInWork().strCurrentIdNum = claim().IdNum();
    fillFeeLines(report, 1);
    if (era == Era::CaseRate) {
        FillClaimForm2ConfinementInfo(report, idNum);
    } else if (era == Era::Form2) {
        FillClaimForm2OtherPF(report, 1, idNum);
        if (format == 5 || format == 6) {
            put(report, 108, true);
        }
        putTrackingBarcode(report, idNum);
        setOptionsFormula(report, false);
    }
    const bool newLayout = (format >= 3 && format <= 8) || format == 13;
    FillClaimForm2Parameters(report, newLayout, hideDoctor);
    if (format == 5 || format == 6) {
        put(report, 84, QString());
    }
    if (format == 3 || format == 4 || format == 13) {
        putHospitalClaim(report, idNum);
    }
    if (state::site().form2NumbersItsPages) {
        put(report, 94, QStringLiteral("1"));
    }
    if (state::site().form2OldFormsOnOwnLayout && era == Era::OldForms) {
        put(report, 108, QStringLiteral("1"));
        put(report, 109, QStringLiteral("1"));
    }
    if (era == Era::CaseRate) {
        report.ParameterFields().Item(196).SetCurrentValue(QString::number(page));
    }
}

bool refusedWithoutAdmission(const QDate& admission) {
    if (admission.isValid()) {
        return false;
    }
    ui::MsgBox(QStringLiteral("The claim has no admission date: Claim Form 2 cannot be printed."),
               ui::vbExclamation);
    return true;
}

void printPruvDiagnosisPage(const QString& idNum, bool hideDoctor, const QString& mark) {
    std::shared_ptr<engine::Report> report = openForm(QStringLiteral("NewClaimWithICD.rpt"));
    fillFeeLines(*report, 1);
    FillClaimForm2Parameters(*report, true, hideDoctor);
    put(*report, 84, QString());
    putHospitalClaim(*report, idNum);
    put(*report, 108, mark);
    put(*report, 109, QStringLiteral("2"));
    // The page goes to the viewer as the claim's last page (its number and part unchanged).
    const frmViewForm2& viewer = ui::Instances::get<frmViewForm2>();
    showClaimPage(report, viewer.IdNum(), viewer.Index());
}

void printPruvParts(const QString& idNum, bool countUp) {
    data::Db& db = data::connection();
    const QString id = idNum.trimmed();
    const QString user = mdlMembers::GetEncoderUserID(idNum).trimmed();
    db.call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {id, user});
    db.call(!id.isEmpty() && id.back().isDigit()
                ? QStringLiteral("Davrelon..Davre_AutoComputeCharges")
                : QStringLiteral("Davrelon..Davre_AutoComputeChargesOP"),
            {id, user});
    data::claimPrints::markPartsPrinted(db, id, countUp);
    frmView& v = firstViewer();
    v.setPatientName(mdlMembers::GetFullName(idNum));
    v.setTotalDeduction(QString());
    v.setTotalPF(QString());
    v.setUserID(user);
    v.setIdNum(idNum);
    if (mdlMembers::GetPackageID(idNum) != 4) {
        v.setWhatReport(61);
    } else {
        v.setWhatReport(2);
        v.setReportType(1);
    }
    v.Show(true);
}

}  // namespace form2

void PrintClaimForm2(const QString& idNum, int format, bool hideDoctor) {
    using namespace form2;
    state::Settings& g = state::settings();
    bool found = false;
    claim().Load(idNum, &found);
    if (!found) {
        return;
    }
    const QDate admission = admissionDate(idNum);
    if (refusedWithoutAdmission(admission)) {
        return;
    }
    const QString file = form2Template(format, eraOf(admission), newServerDate());
    if (file.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no Claim Form 2 of format %1.").arg(format),
                   ui::vbExclamation);
        return;
    }
    const Era era = eraOf(admission);
    const int forms = era == Era::CaseRate ? 0 : formCount();
    const int pages =
        era == Era::CaseRate ? std::max(1, modTemp::GetDiagnosisPageCode(idNum).toInt()) : 1;
    if (forms > 1) {
        QApplication::restoreOverrideCursor();
        frmForm2& dialog = ui::Instances::get<frmForm2>();
        dialog.setPreprinted(format == 6);
        dialog.setHideDoctor(hideDoctor);
        dialog.setFormCount(forms);
        dialog.Show();
        return;
    }
    for (int page = 1; page <= pages; ++page) {
        std::shared_ptr<engine::Report> report = openForm(file);
        fillClaimPage(*report, idNum, format, era, page, hideDoctor);
        showClaimPage(report, idNum, QString::number(page));
    }
    if (g.blnPart34OnEntry && era == Era::CaseRate) {
        // Form III and IV of the claim just printed.
        printACRFormat(idNum, mdlMembers::GetFullName(idNum), 1);
    }
    if (era != Era::CaseRate && g.blnAllowSeparatePart45) {
        PrintBlankForm(5);
    }
    if (era == Era::OldForms && g.blnAllowPrintPartV && state::site().form2PrintsPartV) {
        printPartV(idNum, true);
    }
    QApplication::restoreOverrideCursor();
    if (era != Era::CaseRate) {
        printDiagnosesList(idNum);
    }
    printDischargesAndAttachment(idNum);
    if (!state::site().form2PrintsDiagnosisPageAndPartsApart) {
        return;
    }
    if (era == Era::OldForms && form2State().intDiagnosisCount > g.intAllowedPrintOutDiagnosis) {
        printPruvDiagnosisPage(idNum, hideDoctor, QStringLiteral("1"));
    }
    printPruvParts(idNum, true);
}

QString form2ErrorText(const std::exception& error) {
    if (const auto* e = dynamic_cast<const engine::ReportError*>(&error)) {
        return e->description();
    }
    if (const auto* e = dynamic_cast<const data::DbError*>(&error)) {
        return e->description();
    }
    return QString::fromUtf8(error.what());
}

void PrintClaimForm2Reported(const QString& idNum, int format, bool hideDoctor) {
    try {
        PrintClaimForm2(idNum, format, hideDoctor);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

void SetReportHospitalHeader(engine::Report& report) {
    outside::HospitalHeader& h = claim().HospitalHeader();
    const QStringList header = {
        h.AccreditationNumber(), h.Category(), h.HospitalName(), h.Street(), h.Barangay(),
        h.Municipality(),        h.Province(), h.ZipCode()};
    for (int i = 0; i < header.size(); ++i) {
        form2::put(report, 1 + i, header[i]);
    }
}

void SetReportHospitalHeaderShort(engine::Report& report) {
    const outside::Signatories& s = claim().Signatories();
    form2::put(report, 1, s.SignatoryName());
    form2::put(report, 2, s.OfficialCapacity());
}

void PrintBlankForm(int code) {
    static const char* const files[] = {"BlankForm2.rpt", "NewClaimWithICDBlank.rpt",
                                        "BlankForm4.rpt", "Part4And5.rpt", "ClaimNewPart4.rpt"};
    if (code < 1 || code > 5) {
        ui::MsgBox(QStringLiteral("There is no blank form %1.").arg(code), ui::vbExclamation);
        return;
    }
    std::shared_ptr<engine::Report> report = form2::openForm(QString::fromLatin1(files[code - 1]));
    if (code >= 4) {
        SetReportHospitalHeaderShort(*report);
    } else {
        SetReportHospitalHeader(*report);
    }
    frmViewForm2& viewer = ui::Instances::get<frmViewForm2>();
    viewer.setWhatReport(2);
    viewer.setForm2Type(2);
    viewer.setReport(std::move(report));
    viewer.Show();
}

}  // namespace printing
