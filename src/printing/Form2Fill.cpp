#include "printing/Form2Fill.h"
#include "printing/Form2Support.h"

#include <memory>

#include "computation/DoctorFeeList.h"
#include "data/ClaimPrintStore.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_CaseRate.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_People.h"
#include "data/mdlMembers_Rates.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_Form2.h"
#include "data/modTemp_People.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/SharedClasses.h"
#include "outside/UserSession.h"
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

const QString kNA = QStringLiteral("n/a");

std::unique_ptr<Form2State>& stateSlot() {
    static std::unique_ptr<Form2State> s = std::make_unique<Form2State>();
    return s;
}

QDate& fixedToday() {
    static QDate d;
    return d;
}

[[maybe_unused]] const bool resetWithGlobals = state::addResetHook([] {
    stateSlot() = std::make_unique<Form2State>();
    fixedToday() = QDate();
});

outside::ClaimRecord& claim() {
    return state::ensure(outside::components().objClaimRecord);
}

template <class T>
QString amount(T v) {
    return amountText(v);
}

// A doctor's date: "n/a" for no date and for 01/01/1900 or earlier.
QString doctorDate(const QDate& d) {
    if (!d.isValid() || d <= QDate(1900, 1, 1)) {
        return kNA;
    }
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

bool validDoctorCode(const QString& code) {
    return !code.isEmpty() && code != QLatin1String("36M") && code != QLatin1String("37M");
}

// The services text of a role line: where the site asks for it, a long text is replaced by
// "SEE ATTACHED".
QString servicesText(const QString& text, const QDate& admission, int shortLimit, int longLimit) {
    if (!state::site().form2LongServicesSeeAttached) {
        return text;
    }
    const qsizetype n = text.trimmed().size();
    if ((longLimit > 0 && n > longLimit) || (n > shortLimit && onOrAfterForms(admission)) ||
        (longLimit == 0 && n > shortLimit)) {
        form2State().blnPFSeeAttached = true;
        return QStringLiteral("SEE ATTACHED");
    }
    return text;
}

QDate claimAdmission() {
    return admissionDate(claim().IdNum().trimmed());
}

struct RoleLine {
    const outside::DoctorList& list;
    int first;  // the line's first position (name)
    QString role;
};

void writeAbsent(engine::Report& report, int first) {
    for (int p = first; p < first + 7; ++p) {
        put(report, p, kNA);
    }
}

double& roleValue(const QString& role) {
    state::Handover& g = state::handover();
    if (role == QLatin1String("P")) {
        return g.dblPhysicianPHICPF;
    }
    return role == QLatin1String("S") ? g.dblSurgeonPHICPF : g.dblAnesthesiologistPHICPF;
}

void recomputeTotal() {
    state::Handover& g = state::handover();
    g.dblTotalPHICPF = g.dblPhysicianPHICPF + g.dblSurgeonPHICPF + g.dblAnesthesiologistPHICPF;
}

// A role without a doctor on line n: each role keeps its fee part only when its list reaches
// the line.
void resetAbsent(int line) {
    outside::ClaimDoctors& d = claim().Doctors();
    state::Handover& g = state::handover();
    if (d.Anesthesiologists().Count() < line) {
        g.dblAnesthesiologistPHICPF = 0.0;
    }
    if (d.Surgeons().Count() < line) {
        g.dblSurgeonPHICPF = 0.0;
    }
    if (d.Physicians().Count() < line) {
        g.dblPhysicianPHICPF = 0.0;
    }
}

// A line whose doctor code is not valid counts nothing: its role's part is 0 (and the
// physician's line starts the total afresh).
void resetInvalid(const QString& role) {
    state::Handover& g = state::handover();
    if (role == QLatin1String("P")) {
        g.dblPhysicianPHICPF = g.dblSurgeonPHICPF = g.dblAnesthesiologistPHICPF = 0.0;
        g.dblTotalPHICPF = 0.0;
        return;
    }
    roleValue(role) = 0.0;
    recomputeTotal();
}

// The patient part beside a fee (where the form shows it): actual fee less the insurer part, the FD
// charge and the HMO part of the doctor; writes the HMO and FD amounts at their two positions.
QString pruvPatientPart(engine::Report& report, const outside::DoctorRow& row, int hmoPosition) {
    const QString id = state::claimInWork().strCurrentIdNum;
    const double hmo = mdlMembers::GetHMOItemAmount(id, row.Code());
    const double fd = mdlMembers::GetDailyBillFDAmount(id, row.Code());
    const ui::Money part = row.ActualPF() - (row.DavrelonPF() + ui::Money(fd + hmo));
    put(report, hmoPosition, amount(hmo));
    put(report, hmoPosition + 1, amount(fd));
    return amount(part);
}

void writePruvZeros(engine::Report& report, int hmoPosition, const QDate& admission) {
    if (state::site().form2OldFormsOnOwnLayout && !onOrAfterForms(admission)) {
        put(report, hmoPosition, QStringLiteral("0.00"));
        put(report, hmoPosition + 1, QStringLiteral("0.00"));
    }
}

// Name, accreditation number, TIN, services, actual fee and insurer part of a valid line.
void writeDoctor(engine::Report& report, int first, const outside::DoctorRow& row,
                 const QDate& admission) {
    put(report, first, row.Name());
    put(report, first + 1, row.PHICNumber());
    put(report, first + 2, row.TinNumber());
    put(report, first + 3, servicesText(row.ServicesPerformed(), admission, 110, 137));
    put(report, first + 4, amount(row.ActualPF()));
    put(report, first + 5, amount(row.DavrelonPF()));
}

// The positions of a role's line: its first (the name), its date, its first patient-share amount.
struct Positions {
    int first;
    int date;
    int pruv;
};

// A role line: the doctor row when the line has a valid one (its part reset and looked up,
// name to insurer part written), else nullptr after "n/a" in the line and its date.
struct Line {
    const outside::DoctorRow* row = nullptr;
    bool present = false;
};

Line roleLine(engine::Report& report, const outside::DoctorList& list, int line,
              const QString& role, Positions at, const QDate& admission) {
    Line l;
    l.present = list.Count() >= line;
    if (!l.present || !validDoctorCode(list.Item(line).Code())) {
        if (l.present) {
            resetInvalid(role);
        } else {
            resetAbsent(line);
        }
        writeAbsent(report, at.first);
        put(report, at.date, kNA);
        writePruvZeros(report, at.pruv, admission);
        return l;
    }
    l.row = &list.Item(line);
    roleValue(role) = 0.0;
    mdlMembers::LoadDoctorPHICPF(l.row->Code(), role);
    writeDoctor(report, at.first, *l.row, admission);
    return l;
}

// The date of line n of a doctor class, or "" (no rows) to let the caller fall back.
template <class Cls, class Load>
std::optional<QDate> classDate(Cls& cls, Load load, int line) {
    cls.setIdNum(state::claimInWork().strCurrentIdNum);
    if (!(cls.*load)()) {
        return std::nullopt;
    }
    if (line < 1 || line > computation::DoctorFeeList::kMaxDoctors) {
        return QDate();
    }
    return cls.DatePeformed(line);
}

QString textOf(const data::RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        return QString();
    }
    const QVariant v = rs.value(column);
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime) {
        // The server's no-date value (01/01/1900) is a date not recorded: it prints empty.
        const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return d.isValid() && d > ui::NullDate ? ui::Format(v, QStringLiteral("mm/dd/yyyy"))
                                               : QString();
    }
    return rs.text(column);
}

}  // namespace

Form2State& form2State() {
    return *stateSlot();
}

void handOverDiagnoses(const QString& idNum, const std::array<QString, 21>& text,
                       const std::array<QString, 21>& icd) {
    Form2State& s = form2State();
    s.handedOverIdNum = idNum.trimmed();
    s.handedDiagnosis = text;
    s.handedDiagnosisICD = icd;
}

QDate today() {
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setToday(const QDate& date) {
    fixedToday() = date;
}

bool onOrAfterForms(const QDate& admission) {
    return claims::eraOf(admission, claims::eraSettingsOf(state::settings())).onNewerForms;
}

Era eraOf(const QDate& admission) {
    return claims::form2LayoutOf(admission, claims::eraSettingsOf(state::settings()));
}

QDate admissionDate(const QString& idNum) {
    const QString text = mdlMembers::GetAdmDate(idNum.trimmed());
    return text.trimmed().isEmpty() ? QDate() : ui::DateValue(text);
}

void put(engine::Report& report, int position, const QVariant& value) {
    report.ParameterFields().Item(position).AddCurrentValue(value);
}

void FillClaimForm2PhysicianPF(engine::Report& report, int line) {
    state::Handover& g = state::handover();
    form2State().blnPFSeeAttached = false;
    const QDate admission = claimAdmission();
    const outside::DoctorList& list = claim().Doctors().Physicians();
    const bool present = list.Count() >= line;
    const bool valid = present && validDoctorCode(list.Item(line).Code());
    if (!valid) {
        if (present) {
            resetInvalid(QStringLiteral("P"));
        } else {
            g.dblTotalPHICPF = 0.0;
            resetAbsent(line);
        }
        writeAbsent(report, 53);
        if (state::site().form2ShowsDoctorDates && onOrAfterForms(admission)) {
            put(report, 109, kNA);
        }
        writePruvZeros(report, 120, admission);
        return;
    }
    const outside::DoctorRow& row = list.Item(line);
    g.dblPhysicianPHICPF = g.dblSurgeonPHICPF = g.dblAnesthesiologistPHICPF = 0.0;
    g.dblTotalPHICPF = 0.0;
    mdlMembers::LoadDoctorPHICPF(row.Code(), QStringLiteral("P"));
    writeDoctor(report, 53, row, admission);
    const Era era = eraOf(admission);
    if (state::site().form2ShowsDoctorDates && era != Era::OldForms) {
        const auto d = classDate(computation::objPhysician(),
                                 &computation::clsPhysician::LoadPhysicianInfo, line);
        put(report, 109, d ? doctorDate(*d) : kNA);
    }
    put(report, 59,
        state::site().form2ShowsPatientShareOfEachFee && era != Era::CaseRate
            ? pruvPatientPart(report, row, 120)
            : amount(row.PatientPF()));
    if (state::site().form2LabelsPhysicianFeeLines) {
        put(report, 94,
            line <= 2 ? QStringLiteral("Medical Fee") : QStringLiteral("Referral Date"));
    }
}

void FillClaimForm2SurgeonPF(engine::Report& report, int line) {
    state::Settings& g = state::settings();
    const QDate admission = claimAdmission();
    const outside::DoctorList& list = claim().Doctors().Surgeons();
    const Line l = roleLine(report, list, line, QStringLiteral("S"), {60, 99, 122}, admission);
    if (!l.row) {
        if (!l.present && g.blnAllowOperationDate) {
            put(report, 93, QString());
        }
        return;
    }
    const outside::DoctorRow& row = *l.row;
    put(report, 99, doctorDate(row.ListedDatePerformed()));
    put(report, 66,
        state::site().form2ShowsPatientShareOfEachFee && !onOrAfterForms(admission)
            ? pruvPatientPart(report, row, 122)
            : amount(row.PatientPF()));
    if (state::site().form2SurgeonLineShowsOperationDate) {
        const QString operation = mdlMembers::GetOperationDate(claim().IdNum(), row.Code());
        put(report, 93,
            g.blnAllowShowPerformedDate
                ? ui::Format(row.DatePerformed().isValid() ? row.DatePerformed() : ui::ZeroDate,
                             QStringLiteral("mm/dd/yyyy"))
                : operation);
    }
}

void FillClaimForm2AnesthesiologistPF(engine::Report& report, int line) {
    const QDate admission = claimAdmission();
    outside::ClaimDoctors& doctors = claim().Doctors();
    const Line l = roleLine(report, doctors.Anesthesiologists(), line, QStringLiteral("A"),
                            {67, 100, 124}, admission);
    if (!l.row) {
        return;
    }
    const outside::DoctorRow& row = *l.row;
    auto date = classDate(computation::objAnesthesiologist(),
                          &computation::clsAnesthesiologist::LoadAnesInfo, line);
    if (!date) {
        date = doctors.Surgeons().Count() >= line
                   ? doctors.Surgeons().Item(line).ListedDatePerformed()
                   : QDate();
    }
    put(report, 100, doctorDate(*date));
    put(report, 73,
        state::site().form2ShowsPatientShareOfEachFee && !onOrAfterForms(admission)
            ? pruvPatientPart(report, row, 124)
            : amount(row.PatientPF()));
}

void FillClaimForm2OtherPF(engine::Report& report, int line, const QString& idNum) {
    computation::clsCardiologist& cardio = computation::objCardiologist();
    cardio.setIdNum(idNum);
    const bool found = cardio.LoadCardioInfo();
    const bool valid =
        found && line >= 1 && line <= cardio.count() && validDoctorCode(cardio.DocCode(line));
    if (!valid) {
        for (int p = 101; p <= 107; ++p) {
            put(report, p, kNA);
        }
        return;
    }
    put(report, 101, cardio.DocName(line));
    put(report, 102, cardio.PHICNumber(line));
    put(report, 103, servicesText(cardio.ServicePerformed(line), QDate(), 110, 0));
    put(report, 104, amount(cardio.ActualPF(line)));
    put(report, 105, amount(cardio.DavrelonPF(line)));
    put(report, 106, amount(cardio.PatientPF(line)));
    put(report, 107, doctorDate(cardio.DatePeformed(line)));
}

void FillClaimForm2ConfinementInfo(engine::Report& report, const QString& idNum) {
    const data::RecordSet rs = data::connection().call(
        QStringLiteral("Davrelon..Davre_GetConfinementInfo"), {idNum.trimmed()});
    if (rs.recordCount() == 0) {
        return;
    }
    const auto text = [&](const char* c) { return textOf(rs, QString::fromLatin1(c)); };
    const auto first255 = [&](const char* c) { return text(c).left(255); };
    const auto dashes = [&](const char* c) {
        return text(c).replace(QLatin1Char('/'), QLatin1Char('-'));
    };
    const auto flag = [&](const char* c) {
        const QString t = text(c).trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && ui::Val(t) != 0.0;
    };
    // Everything is read before the first position is written.
    const QVariantList values = {text("PatientDisposition"),
                                 flag("isPatientReferred"),
                                 first255("NameOfReferralHCI"),
                                 first255("ReferralAddress"),
                                 first255("ReferralReason"),
                                 text("AccomodationType"),
                                 flag("isHemoProcedure"),
                                 flag("isPDProcedure"),
                                 flag("isRLINACProcedure"),
                                 flag("isRCOBALTProcedure"),
                                 flag("isBTProcedure"),
                                 flag("isBrachyProcedure"),
                                 flag("isChemoProcedure"),
                                 flag("isSDProcedure"),
                                 first255("HemoProcedureDates"),
                                 first255("PDProcedureDates"),
                                 first255("RLINACProcedureDates"),
                                 first255("RCOBALTProcedureDates"),
                                 first255("BTProcedureDates"),
                                 first255("BrachyProcedureDates"),
                                 first255("ChemoProcedureDates"),
                                 first255("SDProcedureDates"),
                                 text("ZBPCode"),
                                 dashes("ABPackageDayZero"),
                                 dashes("ABPackageDayThree"),
                                 dashes("ABPackageDaySeven"),
                                 dashes("ABPackageRIG"),
                                 dashes("ABPackageOthers")};
    const QVariantList mcp = {dashes("MCPPackageFirst"), dashes("MCPPackageSecond"),
                              dashes("MCPPackageThird"), dashes("MCPPackageFourth")};
    const QVariantList newborn = {
        text("ENewbornCareIDON"), text("ENewbornCareEStSC"),      text("ENewbornCareTCC"),
        text("ENewbornCareEP"),   text("ENewbornCareWotN"),       text("ENewbornCareVkA"),
        text("ENewbornCareBCGV"), text("ENewbornCareNsoMBfEBFI"), text("ENewbornCareHepaB"),
        text("TBDotsPackge"),     text("NewbornCarePackge"),      text("LaboratoryNumber")};
    const QString referredBy = first255("ReferredByHCIName");
    for (int i = 0; i < values.size(); ++i) {
        put(report, 110 + i, values[i]);
    }
    for (int i = 0; i < mcp.size(); ++i) {
        put(report, 150 + i, mcp[i]);
    }
    for (int i = 0; i < newborn.size(); ++i) {
        put(report, 138 + i, newborn[i]);
    }
    put(report, 201, referredBy);
}

void FillClaimForm2Operations(const QString& idNum, const QString& diagId, int line) {
    const data::RecordSet rs =
        data::claimPrints::operationOfDiagnosis(data::connection(), idNum, diagId);
    if (rs.recordCount() == 0 || line < 1 || line > 9) {
        return;
    }
    Form2State& s = form2State();
    s.strLaterality[line] = rs.text(QStringLiteral("Laterality"));
    s.strRelatedOperation[line] = rs.text(QStringLiteral("RelatedOperation"));
    s.strOperationRVSCode[line] = rs.text(QStringLiteral("RVSCode"));
    s.strDateOfOperation[line] = textOf(rs, QStringLiteral("DateOfOperation"));
}

void GetCaseRateCodes(const QString& idNum) {
    const data::RecordSet rs = data::claimPrints::caseRateCodes(data::connection(), idNum);
    Form2State& s = form2State();
    s.strFirstCaseRateCode = rs.recordCount() > 0 ? rs.text(QStringLiteral("FirstICDRVS")) : "";
    s.strSecondCaseRateCode =
        rs.recordCount() > 0 ? rs.text(QStringLiteral("SecondICDRVS")) : QString();
}

void GetPackageAmounts(const QString& packageId) {
    const data::RecordSet rs =
        data::claimPrints::activePackage(data::connection(), ui::Val(packageId.trimmed()));
    Form2State& s = form2State();
    s.dblPackagePF = rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("PF")) : 0.0;
    s.dblPackageAmount = rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("Amount")) : 0.0;
}

double GetActualPFTotal(const QString& idNum) {
    return data::claimPrints::actualDoctorsFees(data::connection(), idNum);
}

double GetTotalPFWithBilledMD(const QString& idNum) {
    return data::claimPrints::doctorsFeesWithBilledDoctors(data::connection(), idNum);
}

}  // namespace printing::form2
