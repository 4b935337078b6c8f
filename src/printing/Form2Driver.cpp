/*
 * Prints a claim's Form 2: loads the claim, picks a template by format, era and server date, fills
 * a report for each page and shows it, then runs the follow-up prints that the era, settings and
 * site switches ask for. PrintClaimForm2 drives this and the helpers in form2 are its steps,
 * passing along the loaded ClaimForm2. A claim outside the case-rate era that needs several forms
 * goes to the frmForm2 dialog instead, and the driver stops there. Errors travel up as exceptions,
 * and PrintClaimForm2Reported turns them into a message box.
 */
#include "printing/Form2Driver.h"

#include <QApplication>

#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/mdlMembers_Dates.h"
#include "data/modBarcode.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Support.h"
#include "printing/engine/Report.h"
#include "printing/engine/ReportError.h"
#include "printing/frmForm2.h"
#include "printing/frmView.h"
#include "printing/frmViewForm2.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace printing {

namespace {

// Loading a claim and filling a blank form's hospital header or signatories go through this one
// shared component.
outside::ClaimRecord& form2ClaimRecord() {
    return state::ensure(outside::components().objClaimRecord);
}

frmView& firstViewer() {
    return ui::Instances::fresh<frmView>();
}

}  // namespace

// An unknown format gives an empty name, which PrintClaimForm2 reports as a missing format. Only
// formats 3 to 6 look at the era and server date: format 3 in the case-rate era gives
// NewClaimForm2ACR.rpt with newServer set, and NewClaimWithICD.rpt without it.
QString form2Template(int format, form2::Era era, bool newServer) {
    using form2::Era;
    const bool fromForms = era != Era::OldForms;
    // The older forms' era matches neither test, so it keeps the older name even with newServer
    // set.
    const auto standard = [&](const char* older) {
        if (newServer && era == Era::CaseRate) {
            return QStringLiteral("NewClaimForm2ACR.rpt");
        }
        if (newServer && era == Era::Form2) {
            return QStringLiteral("NewClaimForm2.rpt");
        }
        return QString::fromLatin1(older);
    };
    // Both newer eras share one preprinted template, so formats 4 and 6 then give the same file;
    // in the other cases each keeps its own older name.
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

// Goes through formats 3 and 4 so that a part follows the same era rules as the whole form.
QString form2PartTemplate(bool preprinted, form2::Era era, bool newServer) {
    return form2Template(preprinted ? 4 : 3, era, newServer);
}

namespace form2 {

// Blank text becomes an invalid date without reaching DateValue.
QDate admissionDate(const QString& idNum) {
    const QString text = mdlMembers::GetAdmDate(idNum.trimmed());
    return text.trimmed().isEmpty() ? QDate() : ui::DateValue(text);
}

// An empty result means there is no claim to print, and PrintClaimForm2 then ends without a
// message.
std::optional<claims::ClaimForm2> loadForm(const claims::Form2Options& options) {
    return claims::loadClaimForm2(data::connection(), form2ClaimRecord(), options,
                                  claims::form2SettingsOf(state::settings(), state::hospital()),
                                  state::site());
}

std::shared_ptr<engine::Report> openForm(const QString& file) {
    return engine::Application().OpenReport(QStringLiteral("\\Reports\\") + file);
}

// The text is built in Code 128 order: start character, data, check character, stop character. It
// is filled in whatever showTrackingNumber says; the formula written by setOptionsFormula carries
// that choice.
void putTrackingBarcode(engine::Report& report, const claims::ClaimForm2& form) {
    const QString& tracking = form.trackingNumber;
    put(report, 109,
        QString(QChar(0x0161)) + tracking + modBarcode::Code128CheckChar(tracking) + QChar(0x0153));
}

void setOptionsFormula(engine::Report& report, const claims::ClaimForm2& form, bool printedForm,
                       bool plainAlways) {
    const bool show = form.showTrackingNumber;
    // A template without the formula has no tracking number to show.
    engine::FormulaField* options = report.FormulaFields().find(QStringLiteral("{@Options}"));
    if (options == nullptr) {
        return;
    }
    options->setText(QStringLiteral("BooleanVar ShowTrackingNumber:= ") +
                     (show ? QStringLiteral("True") : QStringLiteral("False")) +
                     QStringLiteral(" as boolean"));
    // The plain text replaces the one above unless printedForm is set and plainAlways is not.
    // fillClaimPage passes plainAlways as false, so there options.printedForm alone decides.
    if (plainAlways || !printedForm) {
        options->setText(show ? QStringLiteral("BooleanVar ShowTrackingNumber:=true")
                              : QStringLiteral("BooleanVar ShowTrackingNumber:=false"));
    }
}

// Asks the user when the claim has no stored answer, and returns the answer so that Part V can
// carry the same one. The claim is const and does not keep it, so another call for the same claim
// asks again.
QString putHospitalClaim(engine::Report& report, const claims::ClaimForm2& form) {
    QString answer = form.hospitalClaim;
    if (answer.isEmpty()) {
        const bool yes =
            ui::MsgBox(QStringLiteral("Is it Hospital Claim?"), ui::vbYesNo) == ui::vbYes;
        answer = yes ? QStringLiteral("Y") : QStringLiteral("N");
    }
    // Anything but exactly "Y" prints as "N", while the caller gets the stored text unchanged.
    put(report, 85, answer == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    return answer;
}

// The report must be completely filled before it comes here, as the viewer takes it over and shows
// it at once.
void showClaimPage(std::shared_ptr<engine::Report> report, const QString& idNum,
                   const QString& index) {
    frmViewForm2& viewer = ui::Instances::fresh<frmViewForm2>();
    viewer.setWhatReport(1);
    viewer.setIdNum(idNum);
    viewer.setIndex(index);
    viewer.setForm2Type(0);
    viewer.setReport(std::move(report));
    // The normal pointer has to be back before the user works in the window. Qt takes one cursor
    // off its stack and does nothing when the stack is empty, so repeating this for each page, and
    // once more in PrintClaimForm2, does no harm.
    QApplication::restoreOverrideCursor();
    viewer.Show();
}

// The report variant comes from printedForm first, then from the last character of the number: one
// ending in a digit takes "2" without a question, while an empty number or one ending in a letter
// makes the user choose between "4" and "2".
void printPartV(const claims::ClaimForm2& form, bool printedForm, const QString& hospitalClaim,
                double feeTotal, bool withDeduction) {
    const QString& idNum = form.options.idNum;
    frmView& v = firstViewer();
    if (printedForm) {
        v.setDavreType(QStringLiteral("1"));
    } else if (!idNum.isEmpty() && idNum.back().isDigit()) {
        v.setDavreType(QStringLiteral("2"));
    } else {
        v.setDavreType(ui::MsgBox(QStringLiteral("Do you want Preprinted Part 5?"), ui::vbYesNo) ==
                               ui::vbYes
                           ? QStringLiteral("4")
                           : QStringLiteral("2"));
    }
    // The title property carries the hospital claim answer to this report kind, not a caption.
    v.setTitle(hospitalClaim);
    v.setIdNum(idNum);
    v.setTotalPF(QString::number(feeTotal));
    if (withDeduction) {
        v.setTotalDeduction(QString::number(patientClaimTotal(form)));
    }
    v.setWhatReport(37);
    v.Show(true);
}

// The limit itself still fits on the form: with 5 allowed, 5 diagnoses print no list and 6 do.
// Without allowPrintOutDiagnosis no number of diagnoses prints one.
void printDiagnosesList(const claims::ClaimForm2& form) {
    if (form.settings.allowPrintOutDiagnosis &&
        static_cast<int>(form.diagnoses.size()) > form.settings.allowedPrintOutDiagnosis) {
        frmView& v = firstViewer();
        v.setIdNum(form.options.idNum);
        v.setWhatReport(45);
        v.Show(true);
    }
}

// The two prints are independent, and a claim can get both, one or none. The caller works out
// seeAttached, and the site switch must agree with it.
void printDischargesAndAttachment(const claims::ClaimForm2& form, bool seeAttached) {
    if (form.outDischarges) {
        frmView& v = firstViewer();
        v.setIdNum(form.options.idNum);
        v.setStartDate(form.firstOutDischarge);
        v.setEndDate(form.lastOutDischarge);
        v.setWhatReport(48);
        v.Show(true);
    }
    if (form.site.form2LongServicesSeeAttached && seeAttached) {
        frmView& v = firstViewer();
        v.setIdNum(form.options.idNum);
        v.setWhatReport(56);
        v.Show(true);
    }
}

void fillFeeLines(engine::Report& report, const claims::ClaimForm2& form, int line) {
    FillClaimForm2PhysicianPF(report, form, line);
    FillClaimForm2SurgeonPF(report, form, line);
    FillClaimForm2AnesthesiologistPF(report, form, line);
}

// Fills one page and returns the hospital claim answer, or an empty string for the formats that do
// not ask, so the caller can tell "not asked" from "N".
QString fillClaimPage(engine::Report& report, const claims::ClaimForm2& form, int page) {
    const int format = form.options.format;
    fillFeeLines(report, form, 1);
    if (form.layout == Era::CaseRate) {
        FillClaimForm2ConfinementInfo(report, form);
    } else if (form.layout == Era::Form2) {
        FillClaimForm2OtherPF(report, form, 1);
        if (format == 5 || format == 6) {
            put(report, 108, true);
        }
        putTrackingBarcode(report, form);
        setOptionsFormula(report, form, form.options.printedForm, false);
    }
    // Formats 1, 2 and 9 to 12 fall outside this range and are filled as the other layout.
    const bool newLayout = (format >= 3 && format <= 8) || format == 13;
    FillClaimForm2Parameters(report, form, newLayout, form.options.hideDoctor);
    if (format == 5 || format == 6) {
        put(report, 84, QString());
    }
    QString answer;
    if (format == 3 || format == 4 || format == 13) {
        answer = putHospitalClaim(report, form);
    }
    if (form.site.form2NumbersItsPages) {
        put(report, 94, QStringLiteral("1"));
    }
    // Parameters 108 and 109 mean something else here than in the Form2 branch above, where 109
    // holds the barcode. The two layouts exclude each other, so neither overwrites the other's
    // values.
    if (form.site.form2OldFormsOnOwnLayout && form.layout == Era::OldForms) {
        put(report, 108, QStringLiteral("1"));
        put(report, 109, QStringLiteral("1"));
    }
    // Only the case-rate layout gets the running page number in this parameter: page 2 passes "2".
    if (form.layout == Era::CaseRate) {
        report.ParameterFields().Item(196).SetCurrentValue(QString::number(page));
    }
    return answer;
}

// True means the user has already been told, so the caller just returns.
bool refusedWithoutAdmission(const QDate& admission) {
    if (admission.isValid()) {
        return false;
    }
    ui::MsgBox(QStringLiteral("The claim has no admission date: Claim Form 2 cannot be printed."),
               ui::vbExclamation);
    return true;
}

// Opens the ICD template by name whatever the claim's format was. Parameter 109 gets "2" here,
// where an older-forms page filled by fillClaimPage can carry "1".
void printPruvDiagnosisPage(const claims::ClaimForm2& form, bool hideDoctor, const QString& mark,
                            const QString& lastIdNum, const QString& lastIndex) {
    std::shared_ptr<engine::Report> report = openForm(QStringLiteral("NewClaimWithICD.rpt"));
    fillFeeLines(*report, form, 1);
    FillClaimForm2Parameters(*report, form, true, hideDoctor);
    put(*report, 84, QString());
    // The answer is dropped because PrintClaimForm2 has already printed Part V by the time it
    // calls this.
    putHospitalClaim(*report, form);
    put(*report, 108, mark);
    put(*report, 109, QStringLiteral("2"));
    // The page goes to the viewer as the claim's last page (its number and part unchanged).
    showClaimPage(report, lastIdNum, lastIndex);
}

// The work tables must be created before the charges are computed into them, and both calls use
// the encoder's user code, which the viewer then gets too. A number ending in a digit takes the
// first compute procedure; an empty one or one ending otherwise takes the OP procedure.
void printPruvParts(const claims::ClaimForm2& form, bool countUp) {
    data::Db& db = data::connection();
    const QString id = form.options.idNum.trimmed();
    const QString user = form.encoderUserId.trimmed();
    db.call(QStringLiteral("Davrelon..Davre_CreateTempTable"), {id, user});
    db.call(!id.isEmpty() && id.back().isDigit()
                ? QStringLiteral("Davrelon..Davre_AutoComputeCharges")
                : QStringLiteral("Davrelon..Davre_AutoComputeChargesOP"),
            {id, user});
    // The mark is set before the viewer opens, so it stands however the user leaves the window; an
    // exception from the calls above leaves the claim unmarked.
    data::claimPrints::markPartsPrinted(db, id, countUp);
    frmView& v = firstViewer();
    v.setPatientName(form.fullName);
    // Both totals go empty here, unlike in printClaimParts, which passes the amounts it read from
    // the server.
    v.setTotalDeduction(QString());
    v.setTotalPF(QString());
    v.setUserID(user);
    v.setIdNum(form.options.idNum);
    if (form.packageId != 4) {
        v.setWhatReport(61);
    } else {
        // This is the kind that the New Format item prints through the first viewer, here with
        // variant 1 added.
        v.setWhatReport(2);
        v.setReportType(1);
    }
    v.Show(true);
}

}  // namespace form2

// Lets exceptions through, possibly with the wait cursor still set; PrintClaimForm2Reported is the
// entry that restores it.
void PrintClaimForm2(const claims::Form2Options& options) {
    using namespace form2;
    const std::optional<claims::ClaimForm2> loaded = loadForm(options);
    if (!loaded) {
        return;
    }
    const claims::ClaimForm2& form = *loaded;
    if (refusedWithoutAdmission(form.admission)) {
        return;
    }
    const QString file = form2Template(options.format, form.layout, form.newServerDate);
    if (file.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no Claim Form 2 of format %1.").arg(options.format),
                   ui::vbExclamation);
        return;
    }
    const Era era = form.layout;
    const claims::Form2Settings& g = form.settings;
    // The case-rate era counts as 0 forms, so it skips the dialog below and prints its extra
    // content as pages.
    const int forms = era == Era::CaseRate ? 0 : form.formCount();
    // From here the dialog has the claim, and none of the follow-up prints below run from this
    // call.
    if (forms > 1) {
        QApplication::restoreOverrideCursor();
        frmForm2& dialog = ui::Instances::fresh<frmForm2>();
        dialog.setClaim(form);
        dialog.setPreprinted(options.format == 6);
        dialog.setHideDoctor(options.hideDoctor);
        dialog.setFormCount(forms);
        dialog.Show();
        return;
    }
    // Starts with the stored answer and takes over what the user says on a page; with several
    // pages the last answer goes to Part V.
    QString hospitalClaim = form.hospitalClaim;
    for (int page = 1; page <= form.pages; ++page) {
        std::shared_ptr<engine::Report> report = openForm(file);
        const QString answer = fillClaimPage(*report, form, page);
        if (!answer.isEmpty()) {
            hospitalClaim = answer;
        }
        showClaimPage(report, options.idNum, QString::number(page));
    }
    if (g.part34OnEntry && era == Era::CaseRate) {
        // Form III and IV of the claim just printed.
        printACRFormat(options.idNum, form.fullName, 1);
    }
    if (era != Era::CaseRate && g.allowSeparatePart45) {
        PrintBlankForm(5);
    }
    if (era == Era::OldForms && g.allowPrintPartV && form.site.form2PrintsPartV) {
        printPartV(form, options.printedForm, hospitalClaim, insurerFeeParts(form, 1).total, true);
    }
    QApplication::restoreOverrideCursor();
    if (era != Era::CaseRate) {
        printDiagnosesList(form);
    }
    printDischargesAndAttachment(form, servicesSeeAttached(form, 1, era == Era::Form2));
    // Sites without this switch are finished here; the diagnosis page and the separate parts
    // belong to the others.
    if (!form.site.form2PrintsDiagnosisPageAndPartsApart) {
        return;
    }
    // Uses the same limit as printDiagnosesList but does not look at allowPrintOutDiagnosis, so a
    // claim over the limit can get both the list and this page.
    if (era == Era::OldForms &&
        static_cast<int>(form.diagnoses.size()) > g.allowedPrintOutDiagnosis) {
        printPruvDiagnosisPage(form, options.hideDoctor, QStringLiteral("1"), options.idNum,
                               QString::number(form.pages));
    }
    printPruvParts(form, true);
}

// Report and database errors carry a description of their own, so they are tried before the
// general what() text. The claim-parts menu items use this for their messages too.
QString form2ErrorText(const std::exception& error) {
    if (const auto* e = dynamic_cast<const engine::ReportError*>(&error)) {
        return e->description();
    }
    if (const auto* e = dynamic_cast<const data::DbError*>(&error)) {
        return e->description();
    }
    return QString::fromUtf8(error.what());
}

void PrintClaimForm2Reported(const claims::Form2Options& options) {
    try {
        PrintClaimForm2(options);
    } catch (const std::exception& e) {
        // The pointer is restored before the message box, which would otherwise open under the
        // wait cursor.
        QApplication::restoreOverrideCursor();
        ui::MsgBox(form2ErrorText(e), ui::vbExclamation);
    }
}

// The list order is the contract with the templates: parameter 1 is the accreditation number and
// parameter 8 the zip code, so inserting an entry shifts all that follow.
void SetReportHospitalHeader(engine::Report& report, const outside::HospitalHeader& h) {
    const QStringList header = {
        h.AccreditationNumber(), h.Category(), h.HospitalName(), h.Street(), h.Barangay(),
        h.Municipality(),        h.Province(), h.ZipCode()};
    for (int i = 0; i < header.size(); ++i) {
        form2::put(report, 1 + i, header[i]);
    }
}

// Parameters 1 and 2 hold the signatory here, not the hospital as in the full header, so a
// template must be filled by the function that matches it.
void SetReportHospitalHeaderShort(engine::Report& report, const QString& signatoryName,
                                  const QString& officialCapacity) {
    form2::put(report, 1, signatoryName);
    form2::put(report, 2, officialCapacity);
}

void PrintBlankForm(int code) {
    static const char* const files[] = {"BlankForm2.rpt", "NewClaimWithICDBlank.rpt",
                                        "BlankForm4.rpt", "Part4And5.rpt", "ClaimNewPart4.rpt"};
    // Must stand before the lookup, which uses code - 1 as its index: code 3 opens BlankForm4.rpt,
    // and code 0 would read before the array.
    if (code < 1 || code > 5) {
        ui::MsgBox(QStringLiteral("There is no blank form %1.").arg(code), ui::vbExclamation);
        return;
    }
    std::shared_ptr<engine::Report> report = form2::openForm(QString::fromLatin1(files[code - 1]));
    outside::ClaimRecord& record = form2ClaimRecord();
    // Codes 4 and 5 are the part templates with the two signatory fields; 1 to 3 take the eight
    // fields of the hospital header.
    if (code >= 4) {
        SetReportHospitalHeaderShort(*report, record.Signatories().SignatoryName(),
                                     record.Signatories().OfficialCapacity());
    } else {
        SetReportHospitalHeader(*report, record.HospitalHeader());
    }
    frmViewForm2& viewer = ui::Instances::fresh<frmViewForm2>();
    viewer.setWhatReport(2);
    viewer.setForm2Type(2);
    viewer.setReport(std::move(report));
    viewer.Show();
}

}  // namespace printing
