/*
 * Judges the values of one claim and turns what it finds into a refusal text, where the empty text
 * means nothing is refused. claimValueRefusal sends a single data::FieldCheck through one check
 * per section of the claim, each adding its findings, and returns the check's message. refuseClaim
 * is the throwing form: it asks checkClaim first and reaches the value checks when that finds
 * nothing. The charge and doctor fee refusals stand outside the unnamed namespace, so one cell can
 * be judged by the same rule as the whole claim.
 */
#include <QStringList>

#include "claims/ClaimCheck.h"
#include "claims/ClaimMoments.h"
#include "data/FieldChecks.h"
#include "ui/values/Formats.h"

// The values of a claim no store keeps: control characters, texts longer than their boxes,
// dates that are no dates or out of order, amounts that are no amounts. Run by the saves of
// every era and of the direct filer before they write anything.
namespace claims {

namespace {

// The latest date any date of a claim may be.
const QDate claimLatestDate(2099, 12, 31);
// Texts without a limit of their own still end somewhere.
constexpr int claimFreeTextLength = 5000;
// Also the limit of the member's street and barangay and of the employer's name, not just of
// people's names.
constexpr int claimNameLength = 60;
constexpr int claimPatientTextLength = 100;

// In the order of the charge grid's rows 1 to 5: claimChargeRefusal takes the name at row - 1, so
// a row added or moved in the grid has to change here too.
const char* const claimChargeRows[] = {"a. Room and Board", "b. Drugs & Medicines",
                                       "c. Xray/Lab/Others", "d. O.R. Fee",
                                       "e. Meds bought & Lab performed outside hosp."};

// The text is built whether or not the date is refused, because it is passed as an argument to
// refuseIf; for an accepted or missing date it is simply not used.
QString claimFutureDate(const QString& field, const QDate& date) {
    return QStringLiteral("%1 (%2) is in the future.").arg(field, data::fieldDateText(date));
}

// Column 0 holds the row's label. A blank label, or one that merely repeats the row number,
// becomes "row N" through claimRowName.
QString claimGridRowName(const CellTexts& grid, int row) {
    return claims::claimRowName(grid.at(row, 0), row);
}

// Checks the texts first, then the admission, then the discharge. Today comes from the caller, so
// every section of one claim is measured against the same day.
void checkPatient(data::FieldCheck& check, const ClaimPatient& p, const EntryRules& rules,
                  const QDate& today) {
    check.text(QStringLiteral("Admission No."), p.idNum, 20)
        .text(QStringLiteral("Hospital No."), p.hospNum, 20)
        .text(QStringLiteral("Patient's Last Name"), p.lastName, claimPatientTextLength)
        .text(QStringLiteral("Patient's First Name"), p.firstName, claimPatientTextLength)
        .text(QStringLiteral("Patient's Middle Name"), p.middleName, claimPatientTextLength)
        .text(QStringLiteral("Patient's Street"), p.houseStreet, claimPatientTextLength)
        .text(QStringLiteral("Patient's Barangay"), p.barangay, claimPatientTextLength)
        .text(QStringLiteral("Patient's Zip Code"), p.zipCode, 10)
        .text(QStringLiteral("Age"), p.age, 10)
        .text(QStringLiteral("Patient's PIN"), p.ownPin, 20)
        .text(QStringLiteral("Days"), p.days, 20);
    // A future admission gets its own wording before the range check, whose upper end is
    // claimLatestDate and so would let a date of next week through.
    check
        .refuseIf(p.admissionDate.isValid() && p.admissionDate > today,
                  claimFutureDate(QStringLiteral("Date Admitted"), p.admissionDate))
        .date(QStringLiteral("Date Admitted"), p.admissionDate, ui::NullDate, claimLatestDate);
    // A patient without a discharge is done here: neither the discharge date nor its order against
    // the admission has anything to be compared with.
    if (!hasDischarge(p))
        return;
    // The two moments as the save stores them: on one day the times decide.
    const QString order = dischargeOrderRefusal(p, rules.dischargeTimeKeptForInPatients);
    // The discharge is not compared with today, unlike the admission; its limits are the date
    // range and the order refusal, which is empty when the two moments are in order.
    check.date(QStringLiteral("Date Discharged"), p.dischargeDate, ui::NullDate, claimLatestDate)
        .refuseIf(!order.isEmpty(), order);
}

// The birthdate is refused when it lies after today, first with the future-date wording and then
// by a range that ends today. The employer's address has a limit of its own, 70.
void checkMember(data::FieldCheck& check, const ClaimMemberInput& m, const QDate& today) {
    check.text(QStringLiteral("Philhealth #"), m.memberNumber, 20)
        .text(QStringLiteral("Member's Last Name"), m.lastName, claimNameLength)
        .text(QStringLiteral("Member's First Name"), m.firstName, claimNameLength)
        .text(QStringLiteral("Member's Middle Name"), m.middleName, claimNameLength)
        .text(QStringLiteral("Member's Street"), m.houseStreet, claimNameLength)
        .text(QStringLiteral("Member's Barangay"), m.barangay, claimNameLength)
        .text(QStringLiteral("Member's Zip Code"), m.zipCode, 10)
        .refuseIf(m.birthDate.isValid() && m.birthDate > today,
                  claimFutureDate(QStringLiteral("Member's Birthdate"), m.birthDate))
        .date(QStringLiteral("Member's Birthdate"), m.birthDate, ui::NullDate, today, true)
        .text(QStringLiteral("Employer #"), m.employerNumber, 20)
        .text(QStringLiteral("Employer"), m.employerName, claimNameLength)
        .text(QStringLiteral("Employer's Address"), m.employerAddress, 70);
}

// Takes the whole input rather than the confinement alone, because the consent entries are checked
// here as well and are stored beside the confinement, not in it.
void checkConfinement(data::FieldCheck& check, const ClaimInput& in) {
    const ClaimConfinement& c = in.confinement;
    check.text(QStringLiteral("Referring HCI"), c.referringHci, 60)
        .text(QStringLiteral("Referring HCI Address"), c.referringHciAddress, 60,
              data::Lines::Several)
        .text(QStringLiteral("Reason for Referral"), c.referralReason, 60)
        .text(QStringLiteral("Referred HCI Name"), c.referredHciName, 300)
        .text(QStringLiteral("Referred IHCP Accreditation Code"), c.referredAccreditationCode, 20)
        .text(QStringLiteral("Z-Benefit Package Code"), c.zBenefit, 20)
        .text(QStringLiteral("NTP Card No."), c.ntpCardNo, claimFreeTextLength)
        .text(QStringLiteral("Laboratory Number"), c.laboratoryNumber, claimFreeTextLength)
        .text(QStringLiteral("Filter Card No."), c.filterCardNo, claimFreeTextLength)
        .text(QStringLiteral("Hearing Registry Card No."), c.hearingRegistryCardNo,
              claimFreeTextLength);
    for (const QString& dates : c.procedureDates)
        check.text(QStringLiteral("Procedure Dates"), dates, claimFreeTextLength);
    for (const QString& text : c.cataract)
        check.text(QStringLiteral("Cataract"), text, claimFreeTextLength);
    // One range for every date of this section. It ends at claimLatestDate and not at today, so
    // package, expiry and signing dates may lie ahead. The lambda adds to the caller's check by
    // reference.
    const auto pickerDate = [&](const QString& field, const QDate& d) {
        check.date(field, d, ui::NullDate, claimLatestDate, true);
    };
    for (const QDate& d : c.abPackageDates)
        pickerDate(QStringLiteral("Animal Bite Package Date"), d);
    for (const QDate& d : c.mcpPackageDates)
        pickerDate(QStringLiteral("Maternity Care Package Date"), d);
    for (const QDate& d : c.cataractExpiryDates)
        pickerDate(QStringLiteral("Cataract Expiry Date"), d);
    pickerDate(QStringLiteral("Last Menstrual Period"), c.lastMenstrualPeriod);
    const ClaimConsent& consent = in.consent;
    pickerDate(QStringLiteral("Date Signed"), consent.dateSigned);
    check
        .text(QStringLiteral("Relationship of the Representative"), consent.relationshipDescription,
              claimFreeTextLength)
        .text(QStringLiteral("Reason for Signing"), consent.reasonDescription, claimFreeTextLength)
        .text(QStringLiteral("Representative's Name"), consent.representativeName,
              claimPatientTextLength);
}

// Covers the entries held directly in ClaimInput. Both outside purchases take their rule from
// outsidePurchaseRule, so a change there reaches both amounts at once.
void checkCodes(data::FieldCheck& check, const ClaimInput& in) {
    check.text(QStringLiteral("Checker"), in.checker, 20)
        .text(QStringLiteral("Admitting Davrelon Type"), in.admittingTypeCode, 20)
        .text(QStringLiteral("Admitting Davrelon Type Description"), in.admittingTypeDescription,
              claimFreeTextLength)
        .text(QStringLiteral("Admission Diagnosis"), in.admittingDiagnosis, claimFreeTextLength,
              data::Lines::Several)
        .text(QStringLiteral("Illness Code"), in.illnessCode, 20)
        .text(QStringLiteral("RVS"), in.rvs, 20)
        .text(QStringLiteral("First Case Rate Code"), in.firstCaseCode, 20)
        .text(QStringLiteral("Second Case Rate Code"), in.secondCaseCode, 20)
        .text(QStringLiteral("Footer Remarks"), in.footer, claimFreeTextLength)
        .amount(QStringLiteral("Drugs bought outside"), in.outsideDrugs, outsidePurchaseRule())
        .amount(QStringLiteral("Laboratory performed outside"), in.outsideLab,
                outsidePurchaseRule());
}

// Row 0 is the header, so the rows start at 1 and a grid with just a header passes. The row number
// is part of each field name, which lets the clerk find the cell: "ICD-10 Code (row 2)".
void checkDiagnoses(data::FieldCheck& check, const CellTexts& dx, const QDate& today) {
    for (int r = 1; r < dx.rowCount(); ++r) {
        const QString row = QStringLiteral(" (row %1)").arg(r);
        // A final diagnosis may come from the medical records with its line breaks.
        check.text(QStringLiteral("Final Diagnosis") + row, dx.at(r, 1), 250, data::Lines::Several)
            .text(QStringLiteral("ICD-10 Code") + row, dx.at(r, 2), 20)
            .text(QStringLiteral("RVS Code") + row, dx.at(r, 3), 20)
            .text(QStringLiteral("Related Operation") + row, dx.at(r, 4), claimFreeTextLength,
                  data::Lines::Several)
            .dateText(QStringLiteral("Date of Operation") + row, dx.at(r, 5), ui::NullDate, today);
        // The four laterality columns, Left to None. Just the length is limited here; which cell
        // carries the mark is settled by checkDiagnosisRow while the clerk types.
        for (int c = 6; c <= 9; ++c)
            check.text(QStringLiteral("Laterality") + row, dx.at(r, c), 5);
    }
}

// Walks the fixed five rows and three amount columns instead of asking the grid for its size. The
// wording and the amount rule come from claimChargeRefusal.
void checkCharges(data::FieldCheck& check, const CellTexts& charges) {
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const QString refusal = claimChargeRefusal(r, c, charges.at(r, c));
            check.refuseIf(!refusal.isEmpty(), refusal);
        }
    }
}

// Each message names the doctor's row by its label where it has one. Row 0 is the header and is
// skipped.
void checkDoctors(data::FieldCheck& check, const CellTexts& doctors) {
    for (int r = 1; r < doctors.rowCount(); ++r) {
        const QString row = QStringLiteral(" (%1)").arg(claimGridRowName(doctors, r));
        check.text(QStringLiteral("Doctor's Code") + row, doctors.at(r, 1), 20);
        // The values of ClaimDoctorFee double as the grid columns of the fees, so renumbering the
        // enum would make this loop read other cells.
        for (const ClaimDoctorFee fee :
             {ClaimDoctorFee::Actual, ClaimDoctorFee::Insurer, ClaimDoctorFee::Patient}) {
            const QString refusal = claimDoctorFeeRefusal(fee, claimGridRowName(doctors, r),
                                                          doctors.at(r, static_cast<int>(fee)));
            check.refuseIf(!refusal.isEmpty(), refusal);
        }
        // The date performed may lie after today, up to claimLatestDate, whereas the date of an
        // operation in checkDiagnoses ends at today.
        check.text(QStringLiteral("Services Performed") + row, doctors.at(r, 6), 500)
            .dateText(QStringLiteral("Date Performed") + row, doctors.at(r, 7), ui::ZeroDate,
                      claimLatestDate);
    }
}

}  // namespace

// A label that says no more than the row number is replaced. For row 3, "" and " 3 " both give
// "row 3", while "Surgeon 1 " gives "Surgeon 1"; the label "3" on row 4 stays "3".
QString claimRowName(const QString& label, int row) {
    const QString name = label.trimmed();
    return name.isEmpty() || name == QString::number(row) ? QStringLiteral("row %1").arg(row)
                                                          : name;
}

data::AmountRule outsidePurchaseRule() {
    return data::AmountRule{};
}

// Names the cell in the message by column and row: row 2, column 3 gives "Patient Claim (b. Drugs
// & Medicines)". A column outside 1 to 3 holds no amount and is never refused.
QString claimChargeRefusal(int row, int col, const QString& text) {
    const char* const columns[] = {"Actual Charges", "Hospital Claim", "Patient Claim"};
    if (col < 1 || col > 3) {
        return QString();
    }
    // The range test guards the array lookup; a row beyond the five named ones is still checked,
    // under the name "row N".
    const QString rowName = row >= 1 && row <= 5 ? QLatin1String(claimChargeRows[row - 1])
                                                 : QStringLiteral("row %1").arg(row);
    // The patient's share is what is left of the bill: it may be below 0.
    return data::amountRefusal(
        QStringLiteral("%1 (%2)").arg(QLatin1String(columns[col - 1]), rowName), text,
        data::claimAmountRule(col == 3));
}

// The name is found by the distance from Actual, so Actual, Insurer and Patient must stay
// consecutive and in this order. The patient's fee passes true to claimAmountRule, as the
// patient's column of the charges does.
QString claimDoctorFeeRefusal(ClaimDoctorFee fee, const QString& rowName, const QString& text) {
    const char* const names[] = {"Actual fee", "Davrelon fee", "Patient's fee"};
    const int index = static_cast<int>(fee) - static_cast<int>(ClaimDoctorFee::Actual);
    return data::amountRefusal(QStringLiteral("%1 (%2)").arg(QLatin1String(names[index]), rowName),
                               text, data::claimAmountRule(fee == ClaimDoctorFee::Patient));
}

// Writes nothing and throws nothing of its own for a bad value: the caller gets the text and
// decides. The sections run in a fixed order, patient first and confinement last, all adding to
// one check.
QString claimValueRefusal(const ClaimInput& input, const EntryRules& rules, const QDate& today) {
    data::FieldCheck check;
    checkPatient(check, input.patient, rules, today);
    checkMember(check, input.member, today);
    checkCodes(check, input);
    checkDiagnoses(check, input.diagnoses, today);
    checkCharges(check, input.charges);
    checkDoctors(check, input.doctors);
    checkConfinement(check, input);
    return check.message();
}

// Returns normally when the claim may be written. Of several refusals from checkClaim just the
// first is thrown, so the clerk may meet the next one on the following attempt.
void refuseClaim(const ClaimInput& input, const EntryRules& rules, SavePurpose purpose,
                 const QDate& today) {
    const QList<Refusal> refusals = checkClaim(input, rules, purpose);
    if (!refusals.isEmpty())
        throw data::ValueRefused(refusals.first().message);
    // Reached when checkClaim has no refusal, so its messages take precedence over those about
    // lengths, dates and amounts.
    const QString refusal = claimValueRefusal(input, rules, today);
    if (!refusal.isEmpty())
        throw data::ValueRefused(refusal);
}

}  // namespace claims
