#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <memory>

#include "claims/ClaimForm2.h"
#include "printing/Form2Fill.h"

namespace engine {
class Report;
}
namespace outside {
class HospitalHeader;
}
namespace ui {
class MainSelection;
}

namespace printing {

// The Claim Form 2 template of a format code (1 to 13) for a claim of that era, with the server
// date on or after the forms implementation date (newServerDate) or before it; "" for a code
// outside 1 to 13.
QString form2Template(int format, form2::Era era, bool newServerDate);
// The template of a part of the Form II printing dialog.
QString form2PartTemplate(bool preprinted, form2::Era era, bool newServerDate);

// Prints Claim Form 2 with the clerk's options: the claim's form is loaded once, then a page
// per four diagnoses in the case-rate era, or the Form II printing dialog when an older claim
// has several doctors of one role; then the reports that go with the form. Returns when the
// last window it showed is closed; nothing for an admission without a claim.
void PrintClaimForm2(const claims::Form2Options& options);

// PrintClaimForm2 for callers without error handling of their own: an error of the print
// (a template that does not open, a failed query) is said in a message box.
void PrintClaimForm2Reported(const claims::Form2Options& options);
// The text of an error of the print, as the message box says it.
QString form2ErrorText(const std::exception& error);

// Prints a blank form (1 old Claim Form 2, 2 new Claim Form 2, 3 Form IV, 4 Part 4 and 5,
// 5 the separate Part IV) with the hospital's heading, in the Claim Form 2 viewer.
void PrintBlankForm(int code);
// The hospital's heading in parameter fields 1 to 8; the signatory in fields 1 and 2.
void SetReportHospitalHeader(engine::Report& report, const outside::HospitalHeader& header);
void SetReportHospitalHeaderShort(engine::Report& report, const QString& signatoryName,
                                  const QString& officialCapacity);

// The doctor positions (physician, surgeon, anesthesiologist) of each copy of Form III and IV
// for a claim with that many physicians: one copy for 0 or 1.
QList<std::array<int, 3>> acrCopies(int physicianCount);
// Form III and IV of the claim in the case-rate format (report kind 73, variant 1 to 4), a
// copy per physician, for a computed claim; status, when given, shows the progress.
void printACRFormat(const QString& idNum, const QString& patientName, int reportType,
                    ui::MainSelection* status = nullptr);

namespace form2 {

// The steps that the driver and the Form II printing dialog share.
// The claim's form for the options under the program's settings and site (loaded into the
// program's claim record); none when the admission has no claim.
std::optional<claims::ClaimForm2> loadForm(const claims::Form2Options& options);
// Opens a Claim Form 2 template by its file name.
std::shared_ptr<engine::Report> openForm(const QString& file);
// Position 109: the claim's tracking number framed for the barcode font.
void putTrackingBarcode(engine::Report& report, const claims::ClaimForm2& form);
// The "{@Options}" formula: whether the tracking number shows; plainAlways sets the plain-paper
// text whatever the paper.
void setOptionsFormula(engine::Report& report, const claims::ClaimForm2& form, bool printedForm,
                       bool plainAlways);
// Position 85: the hospital-claim answer (asked while the claim has none); answers it.
QString putHospitalClaim(engine::Report& report, const claims::ClaimForm2& form);
// Shows a filled claim page in the Claim Form 2 viewer.
void showClaimPage(std::shared_ptr<engine::Report> report, const QString& idNum,
                   const QString& index);
// Part V of the claim (report kind 37) with the paper, the hospital-claim answer and the fee
// total of the print; the patient's claim total as the deduction when withDeduction.
void printPartV(const claims::ClaimForm2& form, bool printedForm, const QString& hospitalClaim,
                double feeTotal, bool withDeduction);
// The final diagnoses (kind 45), the out-patient discharges (48) and, where long services
// read "SEE ATTACHED" (seeAttached), the services attachment (56), each when its condition
// holds.
void printDiagnosesList(const claims::ClaimForm2& form);
void printDischargesAndAttachment(const claims::ClaimForm2& form, bool seeAttached);
// The physician's, surgeon's and anesthesiologist's fee lines of the line-th doctors.
void fillFeeLines(engine::Report& report, const claims::ClaimForm2& form, int line);
// Fills page `page` of the claim's form as the driver does: the fee lines of the first
// doctors, the confinement or cardiologist block, the main fill and the positions the driver
// writes itself, the hospital-claim answer of the formats that carry it (asked while the claim
// has none) among them. Answers that answer ("" for a format without it).
QString fillClaimPage(engine::Report& report, const claims::ClaimForm2& form, int page);
// Says that a claim without an admission date cannot be printed; true when it has none.
bool refusedWithoutAdmission(const QDate& admission);
// Where the diagnosis page prints apart: the older form's extra page of diagnosis lines 8 to 14
// (mark: position 108), shown as the claim's last page: the admission and page (or part) number
// of the page printed before it.
void printPruvDiagnosisPage(const claims::ClaimForm2& form, bool hideDoctor, const QString& mark,
                            const QString& lastIdNum, const QString& lastIndex);
// Where the parts print apart: the work tables of the claim's parts and the parts themselves (kinds
// 61 and 2); countUp adds one to the print count, else sets it to 1.
void printPruvParts(const claims::ClaimForm2& form, bool countUp);

}  // namespace form2

}  // namespace printing
