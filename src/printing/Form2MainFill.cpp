// The main fill of Claim Form 2: hospital, member and patient, confinement and diagnoses,
// charges and totals, signatory, and the site and era fields, from the claim's form.

#include <array>

#include "printing/Form2Fill.h"
#include "printing/Form2Support.h"
#include "printing/engine/Report.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace printing::form2 {

namespace {

using claims::ClaimForm2;

const QString kDate = QStringLiteral("mm/dd/yyyy");
const QString kTime = QStringLiteral("hh:mm AMPM");

template <class T>
QString mainFillAmount(T v) {
    return amountText(v);
}

// Position 28: the stored patient days when the hospital lets the clerk edit them, else the
// calendar days from admission to discharge ("" for none, and for a claim not discharged).
QString confinementDays(const ClaimForm2& form) {
    const QString& id = form.idNum;
    // At such a site an id that is empty or ends in anything but a digit gets "0": "1234A" prints
    // 0, while "1234" goes on to the day count.
    if (form.site.form2OutPatientHasNoConfinementDays && !(!id.isEmpty() && id.back().isDigit())) {
        return QStringLiteral("0");
    }
    // Stored days of 0 fall through to the calendar count, even where the clerk may edit them.
    if (form.settings.allowEditPatientDays && form.patientDays > 0) {
        return QString::number(form.patientDays);
    }
    // This test has to come before CDate below, which would otherwise be given the text that
    // stands for no discharge.
    if (form.dischargeText == ui::NullDateText) {
        return QString();
    }
    const qint64 days =
        ui::DateDiff(QStringLiteral("d"), form.admittedAt, ui::CDate(form.dischargeText));
    // The # placeholders print no digit for zero, so a discharge on the day of admission gives "",
    // and one from the 3rd to the 7th gives "4".
    return ui::Format(static_cast<qlonglong>(days), QStringLiteral("#####"));
}

// A column of Part III (actual charges, the hospital's claim or the patient's) as the claim
// files it (outside::filedCharges): the three columns from one source, so that each category's
// actual charges are the insurer's share plus the patient's, as the eClaims file gives them.
std::array<ui::Money, 5> claimColumn(const outside::ChargeAmounts& filed,
                                     outside::ChargeValues::Share share) {
    using V = outside::ChargeValues;
    std::array<ui::Money, 5> out;
    // Relies on RoomBoard to Outside being the consecutive values 0 to 4: the category is the
    // index here and the offset from the column's first position in charges.
    for (int c = V::RoomBoard; c <= V::Outside; ++c) {
        out[static_cast<size_t>(c)] = filed.at(share, static_cast<V::Category>(c));
    }
    return out;
}

ui::Money columnSum(const std::array<ui::Money, 5>& column) {
    ui::Money sum;
    for (const ui::Money& m : column) {
        sum = sum + m;
    }
    return sum;
}

// Positions 30 to 47. Each column's total is the sum of the lines it prints (a package's whole
// amount, professional fees included, is not the hospital's claim).
void charges(engine::Report& report, const ClaimForm2& form) {
    using V = outside::ChargeValues;
    // Read once, so that the actual, hospital and patient columns below come from the same filed
    // figures.
    const outside::ChargeAmounts a = outside::filedCharges(form.entered, form.computed);
    const std::array<ui::Money, 5> hospitalLines = claimColumn(a, V::Hospital);
    const std::array<ui::Money, 5> patientLines = claimColumn(a, V::Patient);
    ui::Money actual;
    ui::Money actualAtoD;
    for (int c = V::RoomBoard; c <= V::Outside; ++c) {
        const auto category = static_cast<V::Category>(c);
        put(report, 30 + c,
            ui::Format(a.at(V::Actual, category), QStringLiteral("###,###,##0.00")));
        actual = actual + a.at(V::Actual, category);
        // actualAtoD is the same sum without the Outside category; the cash-medicines total below
        // uses it.
        if (category != V::Outside) {
            actualAtoD = actualAtoD + a.at(V::Actual, category);
        }
    }
    // The first matching case wins, so a maternity package at a site that leaves its charges out
    // is not tested for cash medicines or package fees. A claim that matches no case keeps the
    // plain sum of the five printed lines.
    ui::Money total = actual;
    if (form.site.form2MaternityTotalLeavesOutPackageCharges &&
        form.options.maternityPackage.value_or(false)) {
        // With 10,000.00 of actual charges and package charges of 2000, position 45 prints
        // 8,000.00.
        total = actual - ui::Money(ui::Val(form.maternityPackageCharges));
    } else if (form.site.claimFormsShowCashMedicines && form.cashMeds && form.onNewerForms) {
        total = actualAtoD;
    } else if (!form.site.form2PackageTotalAddsDoctorsFees) {
        // Where the site does not add all doctors' fees, a package patient's total can still take
        // in the fees of the billed doctors. A patient without a package keeps the plain sum.
        if (form.site.form2PackageTotalAddsBilledDoctors && form.packagePatient) {
            total = actual + ui::Money(form.pfWithBilledDoctors);
        }
    } else if (form.packagePatient) {
        total = actual + ui::Money(form.actualPFTotal);
    }
    put(report, 45, mainFillAmount(total));
    for (int c = V::RoomBoard; c <= V::Outside; ++c) {
        put(report, 35 + c, mainFillAmount(hospitalLines[static_cast<size_t>(c)]));
    }
    put(report, 46, mainFillAmount(columnSum(hospitalLines)));
    // For older forms on their own layout, siteFields puts these same positions (40 to 44 and 47)
    // again, less HMO and discount, whether or not this setting is on.
    if (form.site.form2PrintsPatientColumns) {
        for (int c = V::RoomBoard; c <= V::Outside; ++c) {
            put(report, 40 + c, mainFillAmount(patientLines[static_cast<size_t>(c)]));
        }
        put(report, 47, mainFillAmount(columnSum(patientLines)));
    }
}

// Positions 95 to 121 (and the old forms' own layout where the site keeps it).
void siteFields(engine::Report& report, const ClaimForm2& form, const DiagnosisLines& lines,
                bool hideDoctor) {
    if (form.site.form2OldFormsOnOwnLayout && !form.onNewerForms) {
        const std::pair<int, int> texts[] = {{197, 8}, {198, 9}, {96, 10}, {97, 11},
                                             {98, 12}, {99, 13}, {100, 14}};
        for (const auto& [p, n] : texts) {
            put(report, p, lines.text[static_cast<size_t>(n)].left(255));
        }
        const std::pair<int, int> codes[] = {{199, 8},  {200, 9},  {103, 10}, {104, 11},
                                             {105, 12}, {106, 13}, {107, 14}};
        for (const auto& [p, n] : codes) {
            put(report, p, lines.icd[static_cast<size_t>(n)].left(255));
        }
        double hmoSum = 0.0;
        double discountSum = 0.0;
        // The HMO amounts of categories 1 to 4 go to 110 to 113 and their sum to 114; the
        // discounts follow in the same way at 115 to 118, with the sum at 119.
        for (size_t c = 1; c <= 4; ++c) {
            put(report, 109 + static_cast<int>(c), mainFillAmount(form.hmoByCategory[c]));
            hmoSum += form.hmoByCategory[c];
        }
        put(report, 114, mainFillAmount(hmoSum));
        for (size_t c = 1; c <= 4; ++c) {
            put(report, 114 + static_cast<int>(c), mainFillAmount(form.discountByCategory[c]));
            discountSum += form.discountByCategory[c];
        }
        put(report, 119, mainFillAmount(discountSum));
        using V = outside::ChargeValues;
        const outside::ChargeAmounts filed = outside::filedCharges(form.entered, form.computed);
        ui::Money patient;
        for (int c = V::RoomBoard; c <= V::Outside; ++c) {
            const ui::Money value = filed.at(V::Patient, static_cast<V::Category>(c));
            // The HMO and discount arrays count categories from 1 while the charge categories
            // count from 0, hence the shift by one.
            const auto next = static_cast<size_t>(c + 1);
            patient = patient + value;
            // A patient share of 1,000.00 with a discount of 100.00 and an HMO part of 200.00
            // prints 700.00. Outside charges have no such deductions and print whole.
            put(report, 40 + c,
                mainFillAmount(c == V::Outside ? value
                                               : value - ui::Money(form.discountByCategory[next] +
                                                                   form.hmoByCategory[next])));
        }
        // Taking both sums off the gross total equals adding up the five net lines above, because
        // the sums cover exactly the four categories that were reduced.
        put(report, 47, mainFillAmount(patient - ui::Money(hmoSum + discountSum)));
        return;
    }
    put(report, 95, form.claimRVS);
    put(report, 96, form.illnessCode);
    put(report, 97, form.userInitial.trimmed());
    put(report, 98, form.birthDate.trimmed());
    // Older forms end here, with the user's initial at 97; the newer ones go on and put the room
    // class at that position.
    if (!form.onNewerForms) {
        return;
    }
    if (!form.site.form2ShowsPackageAmounts) {
        if (form.site.form2ShowsDialysisAndBloodDetails) {
            // The order of this list is the order of the positions, 111 to 121: the transaction
            // dates, eighth in the list, land at 118. An entry added or removed in the middle
            // shifts the ones after it.
            const QVariantList details = {form.options.payService,
                                          form.options.payTo,
                                          form.hemodialysis,
                                          form.bloodComponentTag,
                                          form.erTag,
                                          form.packageName,
                                          form.eaecCharges,
                                          form.options.transactionDates,
                                          hideDoctor,
                                          form.dialysisSessions,
                                          form.bloodBags};
            for (int i = 0; i < details.size(); ++i) {
                put(report, 111 + i, details[i]);
            }
        }
        put(report, 108, form.packagePatient);
        put(report, 97, form.roomClass.trimmed());
        return;
    }
    put(report, 108, form.packagePatient);
    // The position is filled for patients without a package too, with a zero amount.
    put(report, 110, mainFillAmount(form.packagePatient ? form.packagePF : 0.0));
    put(report, 97, form.roomClass.trimmed());
}

}  // namespace

DiagnosisLines diagnosisLines(const ClaimForm2& form) {
    DiagnosisLines lines;
    for (size_t n = 6; n <= 20; ++n) {
        lines.text[n] = form.options.keptDiagnosis[n];
        lines.icd[n] = form.options.keptDiagnosisICD[n];
    }
    // The joined text takes in every diagnosis, also those after the tenth, and skips empty
    // descriptions so that no stray separator appears: "A", "" and "B" give "A; B". A row with an
    // empty description still replaces the kept line of its number.
    for (size_t n = 1; n <= form.diagnoses.size(); ++n) {
        const claims::Form2Diagnosis& d = form.diagnoses[n - 1];
        if (!d.description.isEmpty()) {
            lines.joined +=
                (lines.joined.isEmpty() ? QString() : QStringLiteral("; ")) + d.description;
        }
        if (n <= 10) {
            lines.text[n] = d.description;
            lines.icd[n] = d.icdCode;
        }
    }
    return lines;
}

double patientClaimTotal(const ClaimForm2& form) {
    const ui::Money patient = columnSum(claimColumn(
        outside::filedCharges(form.entered, form.computed), outside::ChargeValues::Patient));
    // Goes through the printed text so that the result has the same rounding as the form; the
    // thousands separators come out before the text is read back as a number.
    return ui::Val(mainFillAmount(patient).remove(QLatin1Char(',')));
}

void FillClaimForm2Parameters(engine::Report& report, const ClaimForm2& form, bool newLayout,
                              bool hideDoctor) {
    const outside::HospitalHeader& h = form.hospital;
    // List order is position order, 1 to 8; the member list further down fills 9 to 17 in the same
    // way.
    const QStringList header = {
        h.AccreditationNumber(), h.Category(), h.HospitalName(), h.Street(), h.Barangay(),
        h.Municipality(),        h.Province(), h.ZipCode()};
    for (int i = 0; i < header.size(); ++i) {
        put(report, 1 + i, header[i]);
    }
    put(report, 18, form.lastName.trimmed());
    put(report, 19, form.firstName);
    put(report, 20, form.middleName);
    put(report, 22, form.sex);
    put(report, 21, form.age);

    const QStringList member = {
        form.memberLastName,     form.memberFirstName, form.memberMiddleName,
        form.memberNumber,       form.memberStreet,    form.memberBarangay,
        form.memberMunicipality, form.memberProvince,  form.memberZipCode};
    for (int i = 0; i < member.size(); ++i) {
        put(report, 9 + i, member[i]);
    }

    const QString& admitting = form.admittingDiagnosis;
    // At most 254 characters are written: a text of 254 passes whole, one of 255 loses its last
    // character.
    put(report, 23, admitting.size() < 255 ? admitting : admitting.left(254));
    put(report, 24, ui::Format(form.admittedAt, kDate));
    put(report, 25, ui::Format(form.discharge, kDate));
    put(report, 26, ui::Format(form.admittedAt, kTime));
    put(report, 27, ui::Format(form.discharge, kTime));
    put(report, 29,
        form.condition == QLatin1String("E") ? ui::Format(form.discharge, kDate)
                                             : QStringLiteral("n/a"));

    put(report, 28, confinementDays(form));
    charges(report, form);

    put(report, 48, form.settings.allowSignatoryUserAccount ? form.userName : form.signatoryName);
    // The date is taken from the form's settings, not from the clock at the time of the fill.
    put(report, 49, ui::Format(form.settings.today, kDate));
    put(report, 50, form.signatoryCapacity);

    const DiagnosisLines lines = diagnosisLines(form);
    put(report, 51, lines.joined.left(250));
    // put throws for a position that the template lacks, so newLayout may be true only for a
    // template that declares the positions from 52 on.
    if (!newLayout) {
        return;
    }
    for (size_t n = 1; n <= 5; ++n) {
        put(report, 73 + static_cast<int>(n), lines.text[n].left(255));
        put(report, 78 + static_cast<int>(n), lines.icd[n].left(255));
    }
    put(report, 89, lines.icd[6].left(255));
    put(report, 90, lines.icd[7].left(255));
    put(report, 87, lines.text[6].left(255));
    put(report, 88, lines.text[7].left(255));
    put(report, 52, form.caseType.isEmpty() ? QStringLiteral("O") : form.caseType);
    if (form.layout == Era::CaseRate) {
        put(report, 197, lines.text[8].left(255));
        put(report, 198, lines.text[9].left(255));
        put(report, 199, lines.icd[8].left(255));
        put(report, 200, lines.icd[9].left(255));
        // The operation of diagnosis lines 1 to 9.
        const auto operation = [&form](size_t n, QString claims::Form2Diagnosis::*field) {
            return n <= form.diagnoses.size() ? form.diagnoses[n - 1].*field : QString();
        };
        // The four operation columns start ten positions apart but hold nine lines each: 154 to
        // 162, 164 to 172, 174 to 182 and 184 to 192.
        for (size_t n = 1; n <= 9; ++n) {
            put(report, 153 + static_cast<int>(n),
                operation(n, &claims::Form2Diagnosis::laterality));
        }
        for (size_t n = 1; n <= 9; ++n) {
            put(report, 163 + static_cast<int>(n),
                operation(n, &claims::Form2Diagnosis::relatedOperation).left(255));
        }
        for (size_t n = 1; n <= 9; ++n) {
            put(report, 173 + static_cast<int>(n),
                operation(n, &claims::Form2Diagnosis::rvsCode).left(255));
        }
        for (size_t n = 1; n <= 9; ++n) {
            put(report, 183 + static_cast<int>(n),
                operation(n, &claims::Form2Diagnosis::dateOfOperation).left(255));
        }
        put(report, 194, form.firstCaseRate);
        put(report, 195, form.secondCaseRate);
    }
    put(report, 86, form.idNum);
    // Counts all diagnosis rows of the claim, including those with an empty description or beyond
    // the lines that print.
    put(report, 91, static_cast<qint16>(form.diagnoses.size()));
    if (form.onNewerForms || form.site.form2OldFormsShowMembership) {
        put(report, 92, form.membershipName);
    }
    if (form.settings.allowCashMeds) {
        // FillClaimForm2SurgeonPF also writes position 93, with the operation date or a blank
        // under other settings, so a change to either use has to consider both.
        put(report, 93, form.cashMeds);
    }
    // Comes after charges, because in the older forms' own layout it puts the net patient amounts
    // at positions that charges may already have filled with gross ones.
    siteFields(report, form, lines, hideDoctor);
}

}  // namespace printing::form2
