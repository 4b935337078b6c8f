// The main fill of Claim Form 2: hospital, member and patient, confinement and diagnoses,
// charges and totals, signatory, and the site and era fields.

#include <array>

#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_People.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "printing/Form2Fill.h"
#include "printing/Form2HandOver.h"
#include "printing/Form2Support.h"
#include "printing/engine/Report.h"
#include "state/ClaimInWork.h"
#include "state/Handover.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace printing::form2 {

namespace {

const QString kDate = QStringLiteral("mm/dd/yyyy");
const QString kTime = QStringLiteral("hh:mm AMPM");

template <class T>
QString mainFillAmount(T v) {
    return amountText(v);
}

QString employeeName() {
    const auto& session = outside::components().objUserSession;
    return session ? session->EmployeeName() : QString();
}

// Position 21: the stored age, or the age at admission from the birth date when none is
// stored; where the age is shown as stored, an age in days or months is the number 0.
QVariant age(outside::ClaimRecord& claim) {
    QString birth = modTemp::GetBirthDate(claim.HospitalNumber());
    const QString stored = claim.Age();
    const bool numeric = ui::IsNumeric(stored);
    if (state::site().form2AgeAsStored) {
        if (stored.contains(QLatin1Char('D')) || stored.contains(QLatin1Char('M')) || !numeric) {
            return 0;
        }
        return stored;
    }
    if (!numeric || ui::Val(stored) == 0.0) {
        return modTemp::ComputeAgeText(birth, ui::Format(claim.AdmissionDate()));
    }
    return stored;
}

// Position 28: the stored patient days when the hospital lets the clerk edit them, else the
// calendar days from admission to discharge ("" for none, and for a claim not discharged).
QString confinementDays(outside::ClaimRecord& claim) {
    const state::Settings& settings = state::settings();
    const state::ClaimInWork& inWork = state::claimInWork();
    const QString id = inWork.strCurrentIdNum;
    if (state::site().form2OutPatientHasNoConfinementDays &&
        !(!id.isEmpty() && id.back().isDigit())) {
        return QStringLiteral("0");
    }
    if (settings.blnAllowEditPatientDays) {
        const qint16 days = modTemp::GetPatientDays(id);
        if (days > 0) {
            return QString::number(days);
        }
    }
    if (claim.DischargeDate() == ui::NullDateText) {
        return QString();
    }
    const qint64 days =
        ui::DateDiff(QStringLiteral("d"), claim.AdmissionDate(), ui::CDate(claim.DischargeDate()));
    return ui::Format(static_cast<qlonglong>(days), QStringLiteral("#####"));
}

// A claim column of the form (the hospital's or the patient's): the saved computation's shares
// when the claim has insurer shares computed (the outside purchases, which the computation has
// not, as entered), else the column as entered. Both columns come from the same source, so that
// each category's actual charges are the insurer's share plus the patient's as computed.
std::array<ui::Money, 5> claimColumn(outside::ClaimRecord& claim,
                                     outside::ChargeValues::Share share) {
    using V = outside::ChargeValues;
    const outside::ChargeAmounts& entered = claim.Charges().ClaimAmounts();
    const outside::ComputedAmounts& computed = claim.Charges().ComputedAmounts();
    bool shares = false;
    for (int c = V::RoomBoard; c < V::Outside; ++c) {
        shares = shares || computed.at(V::Hospital, static_cast<V::Category>(c)) != ui::Money();
    }
    std::array<ui::Money, 5> out;
    for (int c = V::RoomBoard; c <= V::Outside; ++c) {
        const auto category = static_cast<V::Category>(c);
        out[static_cast<size_t>(c)] = shares && category != V::Outside
                                          ? computed.at(share, category)
                                          : entered.at(share, category);
    }
    return out;
}

// The discharge as the claim stores it, empty text for a claim not yet discharged. A claim
// saved with its discharge day only (the entry window leaves the time on the admission's
// registration) takes the registered time of that day.
QVariant dischargeOf(outside::ClaimRecord& claim) {
    if (claim.DischargeDate() == ui::NullDateText) {
        return QString();
    }
    QDateTime discharge = ui::CDate(claim.DischargeDate());
    if (discharge.time() == QTime(0, 0)) {
        const QString registered = mdlMembers::GetValidDischargeDate(claim.IdNum());
        if (!registered.isEmpty() && ui::CDate(registered).date() == discharge.date()) {
            discharge = ui::CDate(registered);
        }
    }
    return discharge;
}

// Positions 30 to 47 and the patient-claim total kept for Part V. Each column's total is the
// sum of the lines it prints (a package's whole amount, professional fees included, is not
// the hospital's claim).
void charges(engine::Report& report, outside::ClaimRecord& claim, bool cashMeds,
             const QDate& admission) {
    using V = outside::ChargeValues;
    const state::ClaimInWork& g = state::claimInWork();
    const QString id = g.strCurrentIdNum;
    const outside::ChargeAmounts& a = claim.Charges().ClaimAmounts();
    const std::array<ui::Money, 5> hospitalLines = claimColumn(claim, V::Hospital);
    const std::array<ui::Money, 5> patientLines = claimColumn(claim, V::Patient);
    ui::Money actual;
    ui::Money actualAtoD;
    ui::Money hospital;
    ui::Money patient;
    for (int c = V::RoomBoard; c <= V::Outside; ++c) {
        const auto category = static_cast<V::Category>(c);
        put(report, 30 + c,
            ui::Format(a.at(V::Actual, category), QStringLiteral("###,###,##0.00")));
        actual = actual + a.at(V::Actual, category);
        if (category != V::Outside) {
            actualAtoD = actualAtoD + a.at(V::Actual, category);
        }
        hospital = hospital + hospitalLines[static_cast<size_t>(c)];
        patient = patient + patientLines[static_cast<size_t>(c)];
    }
    ui::Money total = actual;
    if (state::site().form2MaternityTotalLeavesOutPackageCharges &&
        form2State().blnMaternityPackage) {
        total = actual - ui::Money(ui::Val(modTemp::GetTempActualTotal(id, QStringLiteral("5"))
                                               .toString()
                                               .remove(QLatin1Char(','))));
    } else if (state::site().claimFormsShowCashMedicines && cashMeds && onOrAfterForms(admission)) {
        total = actualAtoD;
    } else if (!state::site().form2PackageTotalAddsDoctorsFees) {
        if (state::site().form2PackageTotalAddsBilledDoctors && mdlMembers::IsPackagePatient(id)) {
            total = actual + ui::Money(GetTotalPFWithBilledMD(id));
        }
    } else if (mdlMembers::IsPackagePatient(id)) {
        total = actual + ui::Money(GetActualPFTotal(id));
    }
    put(report, 45, mainFillAmount(total));
    for (int c = V::RoomBoard; c <= V::Outside; ++c) {
        put(report, 35 + c, mainFillAmount(hospitalLines[static_cast<size_t>(c)]));
    }
    put(report, 46, mainFillAmount(hospital));
    if (state::site().form2PrintsPatientColumns) {
        for (int c = V::RoomBoard; c <= V::Outside; ++c) {
            put(report, 40 + c, mainFillAmount(patientLines[static_cast<size_t>(c)]));
        }
        put(report, 47, mainFillAmount(patient));
    }
    form2State().dblTotalPHICCharges = ui::Val(mainFillAmount(patient).remove(QLatin1Char(',')));
}

// The walk of the final diagnoses: lines 1 to 10, the joined text ("; " between two
// diagnoses), operation lines.
QString walkDiagnoses(outside::ClaimRecord& claim, Era era) {
    Form2State& s = form2State();
    const QString id = state::claimInWork().strCurrentIdNum;
    const outside::DiagnosisList& list = claim.Diagnoses().FinalDiagnoses();
    s.intDiagnosisCount = static_cast<qint16>(list.Count());
    // Lines 6 to 20 are this admission's only when its entry window handed them over.
    const bool handed = s.handedOverIdNum == id.trimmed() && !id.trimmed().isEmpty();
    for (int n = 1; n <= 20; ++n) {
        s.strDiagnosis[n] = n >= 6 && handed ? s.handedDiagnosis[n] : QString();
        s.strDiagnosisICD[n] = n >= 6 && handed ? s.handedDiagnosisICD[n] : QString();
    }
    for (int n = 1; n <= 9; ++n) {
        s.strLaterality[n].clear();
        s.strRelatedOperation[n].clear();
        s.strOperationRVSCode[n].clear();
        s.strDateOfOperation[n].clear();
    }
    QString joined;
    for (int n = 1; n <= list.Count(); ++n) {
        const outside::DiagnosisRow& row = list.Item(n);
        if (!row.Description().isEmpty()) {
            joined += (joined.isEmpty() ? QString() : QStringLiteral("; ")) + row.Description();
        }
        if (n <= 10) {
            s.strDiagnosis[n] = row.Description();
            s.strDiagnosisICD[n] = row.ICDCode();
        }
        if (era == Era::CaseRate) {
            FillClaimForm2Operations(id, QString::number(row.DiagID()), n);
        }
    }
    if (era == Era::CaseRate) {
        GetCaseRateCodes(id);
    }
    return joined;
}

// Positions 95 to 121 (and the old forms' own layout where the site keeps it).
void siteFields(engine::Report& report, outside::ClaimRecord& claim, const QDate& admission,
                bool hideDoctor) {
    const state::ClaimInWork& inWork = state::claimInWork();
    const state::Handover& handover = state::handover();
    const QString id = inWork.strCurrentIdNum;
    Form2State& s = form2State();
    if (state::site().form2OldFormsOnOwnLayout && !onOrAfterForms(admission)) {
        const std::pair<int, int> texts[] = {{197, 8}, {198, 9}, {96, 10}, {97, 11},
                                             {98, 12}, {99, 13}, {100, 14}};
        for (const auto& [p, n] : texts) {
            put(report, p, s.strDiagnosis[n].left(255));
        }
        const std::pair<int, int> codes[] = {{199, 8},  {200, 9},  {103, 10}, {104, 11},
                                             {105, 12}, {106, 13}, {107, 14}};
        for (const auto& [p, n] : codes) {
            put(report, p, s.strDiagnosisICD[n].left(255));
        }
        double hmo[5] = {};
        double discount[5] = {};
        double hmoSum = 0.0;
        double discountSum = 0.0;
        for (int c = 1; c <= 4; ++c) {
            hmo[c] = mdlMembers::GetHMOAmount(id, QString::number(c));
            put(report, 109 + c, mainFillAmount(hmo[c]));
            hmoSum += hmo[c];
        }
        put(report, 114, mainFillAmount(hmoSum));
        for (int c = 1; c <= 4; ++c) {
            discount[c] = mdlMembers::GetDiscountAmount(id, QString::number(c));
            put(report, 114 + c, mainFillAmount(discount[c]));
            discountSum += discount[c];
        }
        put(report, 119, mainFillAmount(discountSum));
        using V = outside::ChargeValues;
        const outside::ChargeAmounts& a = claim.Charges().ClaimAmounts();
        ui::Money patient;
        for (int c = V::RoomBoard; c <= V::Outside; ++c) {
            const ui::Money value = a.at(V::Patient, static_cast<V::Category>(c));
            patient = patient + value;
            put(report, 40 + c,
                mainFillAmount(c == V::Outside ? value
                                               : value - ui::Money(discount[c + 1] + hmo[c + 1])));
        }
        put(report, 47, mainFillAmount(patient - ui::Money(hmoSum + discountSum)));
        return;
    }
    put(report, 95, handover.strClaimRVS);
    put(report, 96, handover.strClaimIllnessCode);
    put(report, 97, mdlMembers::GetUserInitial().trimmed());
    put(report, 98, handover.strLastBirthDate.trimmed());
    if (!onOrAfterForms(admission)) {
        return;
    }
    if (!state::site().form2ShowsPackageAmounts) {
        if (state::site().form2ShowsDialysisAndBloodDetails) {
            const QVariantList zoph = {lastHandOver().payService,
                                       lastHandOver().payTo,
                                       modTemp::IsHemodialysisOutPatient(id),
                                       modTemp::GetBloodComponentTag(id),
                                       modTemp::GetERTag(id),
                                       mdlMembers::GetPackageName(id),
                                       modTemp::HasEAECCharges(id),
                                       modTemp::GetTransDatesText(),
                                       hideDoctor,
                                       modTemp::GetDialysisSessions(id),
                                       modTemp::GetBloodBags(id)};
            for (int i = 0; i < zoph.size(); ++i) {
                put(report, 111 + i, zoph[i]);
            }
        }
        put(report, 108, mdlMembers::IsPackagePatient(id));
        put(report, 97, modTemp::GetRoomClass(id).trimmed());
        return;
    }
    put(report, 108, mdlMembers::IsPackagePatient(id));
    GetPackageAmounts(QString::number(mdlMembers::GetPackageID(id)));
    put(report, 110, mainFillAmount(mdlMembers::IsPackagePatient(id) ? s.dblPackagePF : 0.0));
    put(report, 97, modTemp::GetRoomClass(id).trimmed());
}

}  // namespace

void FillClaimForm2Parameters(engine::Report& report, bool newLayout, bool hideDoctor) {
    state::Settings& settings = state::settings();
    state::ClaimInWork& inWork = state::claimInWork();
    outside::ClaimRecord& claim = state::ensure(outside::components().objClaimRecord);
    Form2State& s = form2State();

    QString memberType = claim.Member().MemberType().trimmed();
    if (memberType.isEmpty()) {
        memberType = QStringLiteral("1");
    }
    const QString membership = modTemp::GetMembershipName(static_cast<int>(ui::Val(memberType)));

    outside::HospitalHeader& h = claim.HospitalHeader();
    const QStringList header = {
        h.AccreditationNumber(), h.Category(), h.HospitalName(), h.Street(), h.Barangay(),
        h.Municipality(),        h.Province(), h.ZipCode()};
    for (int i = 0; i < header.size(); ++i) {
        put(report, 1 + i, header[i]);
    }
    put(report, 18, claim.LastName().trimmed());
    put(report, 19, claim.FirstName());
    put(report, 20, claim.MiddleName());
    put(report, 22, claim.Sex());

    inWork.strCurrentIdNum = claim.IdNum();
    const QDate admission = admissionDate(inWork.strCurrentIdNum);
    const Era era = eraOf(admission);
    put(report, 21, age(claim));

    outside::ClaimMember& m = claim.Member();
    const QStringList member = {m.LastName(),     m.FirstName(),    m.MiddleName(),
                                m.MemberNumber(), m.HouseStreet(),  m.Barangay(),
                                m.Municipality(), m.ProvinceName(), m.ZipCode()};
    for (int i = 0; i < member.size(); ++i) {
        put(report, 9 + i, member[i]);
    }

    const QString admitting = claim.Diagnoses().AdmittingDiagnosis();
    put(report, 23, admitting.size() < 255 ? admitting : admitting.left(254));
    const QVariant discharge = dischargeOf(claim);
    put(report, 24, ui::Format(claim.AdmissionDate(), kDate));
    put(report, 25, ui::Format(discharge, kDate));
    put(report, 26, ui::Format(claim.AdmissionDate(), kTime));
    put(report, 27, ui::Format(discharge, kTime));
    put(report, 29,
        claim.Condition() == QLatin1String("E") ? ui::Format(discharge, kDate)
                                                : QStringLiteral("n/a"));

    const bool cashMeds =
        settings.blnAllowCashMeds && mdlMembers::IsCashMeds(inWork.strCurrentIdNum);
    put(report, 28, confinementDays(claim));
    charges(report, claim, cashMeds, admission);

    const outside::Signatories& signatories = claim.Signatories();
    put(report, 48,
        settings.blnAllowSignatoryUserAccount ? employeeName() : signatories.SignatoryName());
    put(report, 49, ui::Format(today(), kDate));
    put(report, 50, signatories.OfficialCapacity());

    const QString joined = walkDiagnoses(claim, era);
    put(report, 51, joined.left(250));
    if (!newLayout) {
        return;
    }
    for (int n = 1; n <= 5; ++n) {
        put(report, 73 + n, s.strDiagnosis[n].left(255));
        put(report, 78 + n, s.strDiagnosisICD[n].left(255));
    }
    put(report, 89, s.strDiagnosisICD[6].left(255));
    put(report, 90, s.strDiagnosisICD[7].left(255));
    put(report, 87, s.strDiagnosis[6].left(255));
    put(report, 88, s.strDiagnosis[7].left(255));
    put(report, 52, claim.CaseType().isEmpty() ? QStringLiteral("O") : claim.CaseType());
    if (era == Era::CaseRate) {
        put(report, 197, s.strDiagnosis[8].left(255));
        put(report, 198, s.strDiagnosis[9].left(255));
        put(report, 199, s.strDiagnosisICD[8].left(255));
        put(report, 200, s.strDiagnosisICD[9].left(255));
        for (int n = 1; n <= 9; ++n) {
            put(report, 153 + n, s.strLaterality[n]);
        }
        for (int n = 1; n <= 9; ++n) {
            put(report, 163 + n, s.strRelatedOperation[n].left(255));
        }
        for (int n = 1; n <= 9; ++n) {
            put(report, 173 + n, s.strOperationRVSCode[n].left(255));
        }
        for (int n = 1; n <= 9; ++n) {
            put(report, 183 + n, s.strDateOfOperation[n].left(255));
        }
        put(report, 194, s.strFirstCaseRateCode);
        put(report, 195, s.strSecondCaseRateCode);
    }
    put(report, 86, inWork.strCurrentIdNum);
    put(report, 91, s.intDiagnosisCount);
    if (onOrAfterForms(admission) || state::site().form2OldFormsShowMembership) {
        put(report, 92, membership);
    }
    if (settings.blnAllowCashMeds) {
        put(report, 93, cashMeds);
    }
    modTemp::GetRVSAndIllnessCode(inWork.strCurrentIdNum);
    siteFields(report, claim, admission, hideDoctor);
}

}  // namespace printing::form2
