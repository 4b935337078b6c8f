// Loading Claim Form 2 of a claim: the claim record, the era, the charges, the diagnoses and
// what the hospital's form prints beside them, each read once.

#include <QSettings>
#include <algorithm>

#include "claims/ClaimForm2.h"
#include "claims/ClaimForm2Parts.h"
#include "data/ClaimPrintStore.h"
#include "data/Db.h"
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
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace claims {

namespace {

// Builds one ClaimForm2 from the claim record and a series of look-ups. loadClaimForm2 drives it:
// the record must be found, copyRecord then supplies the claim number that most look-ups ask by,
// and the admission date fixes the layout. The loaders after that branch on the layout and the
// site's switches and each fill a part of the same form, so they cannot run before it is set.
// listForm2Options and form2SettingsOf prepare the inputs. A claim number counts as an
// in-patient's when its last character is a digit.
bool isForm2InPatient(const QString& idNum) {
    return !idNum.isEmpty() && idNum.back().isDigit();
}

// Position 21: the stored age, or the age at admission from the birth date when none is
// stored; where the age is shown as stored, an age in days or months is the number 0.
QVariant form2Age(const ClaimForm2& form, const QString& stored) {
    const bool numeric = ui::IsNumeric(stored);
    if (form.site.form2AgeAsStored) {
        // "12D" or an empty text gives the number 0, while "45" is returned as the text "45", so
        // the result may be a number or a text.
        if (stored.contains(QLatin1Char('D')) || stored.contains(QLatin1Char('M')) || !numeric) {
            return 0;
        }
        return stored;
    }
    // A stored 0 counts as no age, so an infant's age is worked out from the birth date too.
    if (!numeric || ui::Val(stored) == 0.0) {
        QString birth = form.birthDate;
        return modTemp::ComputeAgeText(birth, ui::Format(form.admittedAt));
    }
    return stored;
}

// The discharge as the claim stores it, empty text for a claim not yet discharged. A claim
// saved with its discharge day only (the entry window leaves the time on the admission's
// registration) takes the registered time of that day.
QVariant form2Discharge(const ClaimForm2& form) {
    // This text stands for no discharge and has to be caught before the conversion, or the form
    // would carry a discharge in 1900.
    if (form.dischargeText == ui::NullDateText) {
        return QString();
    }
    QDateTime discharge = ui::CDate(form.dischargeText);
    // Midnight is read as a missing time. A claim saved as 03/05/2024 00:00 with 03/05/2024 14:30
    // registered takes 14:30; if the registered day is another one, the claim's own value stays.
    if (discharge.time() == QTime(0, 0)) {
        const QString registered = mdlMembers::GetValidDischargeDate(form.idNum);
        if (!registered.isEmpty() && ui::CDate(registered).date() == discharge.date()) {
            discharge = ui::CDate(registered);
        }
    }
    return discharge;
}

// Needs a loaded record. The claim number is taken from the record, not from the options, and has
// to be in the form before the look-ups by form.idNum run.
void copyRecord(ClaimForm2& form, outside::ClaimRecord& record) {
    form.idNum = record.IdNum();
    form.lastName = record.LastName();
    form.firstName = record.FirstName();
    form.middleName = record.MiddleName();
    form.sex = record.Sex();
    form.condition = record.Condition();
    form.caseType = record.CaseType();
    form.admittingDiagnosis = record.Diagnoses().AdmittingDiagnosis();
    form.admittedAt = record.AdmissionDate();
    form.dischargeText = record.DischargeDate();
    form.hospital = record.HospitalHeader();
    form.signatoryName = record.Signatories().SignatoryName();
    form.signatoryCapacity = record.Signatories().OfficialCapacity();
    outside::ClaimMember& m = record.Member();
    form.memberLastName = m.LastName();
    form.memberFirstName = m.FirstName();
    form.memberMiddleName = m.MiddleName();
    form.memberNumber = m.MemberNumber();
    form.memberStreet = m.HouseStreet();
    form.memberBarangay = m.Barangay();
    form.memberMunicipality = m.Municipality();
    form.memberProvince = m.ProvinceName();
    form.memberZipCode = m.ZipCode();
    form.entered = record.Charges().ClaimAmounts();
    form.computed = record.Charges().ComputedAmounts();
}

// The charges' look-ups: cash medicines, the maternity package's charges, the package and the
// doctors' fees a package claim's total adds.
void loadForm2Charges(data::Db& db, ClaimForm2& form) {
    const QString& id = form.idNum;
    // The setting is tested first, so the look-up is skipped where cash medicines are off.
    form.cashMeds = form.settings.allowCashMeds && mdlMembers::IsCashMeds(id);
    form.packagePatient = mdlMembers::IsPackagePatient(id);
    if (form.site.form2MaternityTotalLeavesOutPackageCharges &&
        form.options.maternityPackage.value_or(false)) {
        // The total stays a text without its thousands separators: "12,500.00" becomes "12500.00".
        form.maternityPackageCharges = modTemp::GetTempActualTotal(id, QStringLiteral("5"))
                                           .toString()
                                           .remove(QLatin1Char(','));
    }
    // The two fee totals exclude each other: where a site has both switches on, the plain doctors'
    // fees below win and this one stays 0. Both depend on packagePatient being set above.
    if (form.packagePatient && !form.site.form2PackageTotalAddsDoctorsFees &&
        form.site.form2PackageTotalAddsBilledDoctors) {
        form.pfWithBilledDoctors = data::claimPrints::doctorsFeesWithBilledDoctors(db, id);
    }
    if (form.packagePatient && form.site.form2PackageTotalAddsDoctorsFees) {
        form.actualPFTotal = data::claimPrints::actualDoctorsFees(db, id);
    }
}

// The final diagnoses, with their operations and the case-rate codes in the case-rate era.
void loadForm2Diagnoses(data::Db& db, ClaimForm2& form, outside::ClaimRecord& record) {
    const bool caseRate = form.layout == Form2Layout::CaseRate;
    // The operations of the claim's diagnosis rows, by the row's key.
    QHash<QString, Form2Diagnosis> operations;
    if (caseRate) {
        data::RecordSet rs = data::claimPrints::operationsOfClaim(db, form.idNum);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString diagId = rs.text(QStringLiteral("DiagID"));
            // The first row of a diagnosis wins; further operations under the same DiagID are
            // passed over.
            if (!operations.contains(diagId)) {
                // The two empty fields are the description and the ICD code, which come from the
                // claim record in the loop below.
                operations.insert(diagId, {{},
                                           {},
                                           rs.text(QStringLiteral("Laterality")),
                                           rs.text(QStringLiteral("RelatedOperation")),
                                           rs.text(QStringLiteral("RVSCode")),
                                           form2Text(rs, QStringLiteral("DateOfOperation"))});
            }
        }
    }
    const outside::DiagnosisList& list = record.Diagnoses().FinalDiagnoses();
    for (int n = 1; n <= list.Count(); ++n) {
        const outside::DiagnosisRow& row = list.Item(n);
        // A diagnosis without an operation, or any diagnosis outside the case-rate era, gets an
        // empty entry here. The match is on text, so key 57 is looked up as "57". The list keeps
        // the record's order.
        Form2Diagnosis d = operations.value(QString::number(row.DiagID()));
        d.description = row.Description();
        d.icdCode = row.ICDCode();
        form.diagnoses.push_back(d);
    }
    if (caseRate) {
        const data::RecordSet rs = data::claimPrints::caseRateCodes(db, form.idNum);
        form.firstCaseRate = rs.recordCount() > 0 ? rs.text(QStringLiteral("FirstICDRVS")) : "";
        form.secondCaseRate = rs.recordCount() > 0 ? rs.text(QStringLiteral("SecondICDRVS")) : "";
    }
}

// The fields beyond the diagnoses: the claim's codes and the user on the newer layouts, or the
// HMO and discount amounts where the site prints its older forms on a layout of its own; the
// package, the room and the site's dialysis and blood details.
void loadForm2SiteFields(data::Db& db, ClaimForm2& form) {
    const QString& id = form.idNum;
    // Such a form needs only the amounts per category, so the function ends here and the codes,
    // the user's initial and the room keep their defaults.
    if (form.site.form2OldFormsOnOwnLayout && !form.onNewerForms) {
        for (int c = 1; c <= 4; ++c) {
            // The category number is the index, which leaves slot 0 unused.
            form.hmoByCategory[static_cast<size_t>(c)] =
                mdlMembers::GetHMOAmount(id, QString::number(c));
            form.discountByCategory[static_cast<size_t>(c)] =
                mdlMembers::GetDiscountAmount(id, QString::number(c));
        }
        return;
    }
    const modTemp::ClaimCodes codes = modTemp::GetClaimRVSAndIllnessCode(id);
    form.claimRVS = codes.rvs;
    form.illnessCode = codes.illness;
    form.userInitial = mdlMembers::GetUserInitial();
    // Older forms without a layout of their own stop here, with the codes and the initial but no
    // room or package details.
    if (!form.onNewerForms) {
        return;
    }
    form.roomClass = modTemp::GetRoomClass(id);
    // A site gets one of the two sets: where package amounts are shown, the dialysis and blood
    // details are not read even if their switch is on.
    if (form.site.form2ShowsPackageAmounts) {
        form.packageId = mdlMembers::GetPackageID(id);
        const data::RecordSet rs = data::claimPrints::activePackage(db, form.packageId);
        // A package that is not active has no row and counts as a fee of 0.
        form.packagePF = rs.recordCount() > 0 ? rs.toDouble(QStringLiteral("PF")) : 0.0;
    } else if (form.site.form2ShowsDialysisAndBloodDetails) {
        form.hemodialysis = modTemp::IsHemodialysisOutPatient(id);
        form.bloodComponentTag = modTemp::GetBloodComponentTag(id);
        form.erTag = modTemp::GetERTag(id);
        form.packageName = mdlMembers::GetPackageName(id);
        form.eaecCharges = modTemp::HasEAECCharges(id);
        form.dialysisSessions = modTemp::GetDialysisSessions(id);
        form.bloodBags = modTemp::GetBloodBags(id);
    }
}

// What the print needs beside the pages: the tracking number and its option, the
// hospital-claim answer, the pages, the follow-up reports' facts.
void loadForm2Print(ClaimForm2& form) {
    // The look-ups of this function go by the number the print was asked for, not by the record's.
    const QString& id = form.options.idNum;
    if (form.layout == Form2Layout::Form2) {
        form.trackingNumber = mdlMembers::GetTrackingNumber(id);
        form.showTrackingNumber =
            ui::Val(QSettings()
                        .value(QStringLiteral("DAVRELON/printTrackingNumberForm2"))
                        .toString()) != 0.0;
    }
    form.hospitalClaim = mdlMembers::GetPTBAnswer(id);
    if (form.layout == Form2Layout::CaseRate) {
        // toInt gives 0 for a text that is not a number, and the lower bound turns that into one
        // page.
        form.pages = std::max(1, modTemp::GetDiagnosisPageCode(id).toInt());
    }
    form.outDischarges = mdlMembers::HasOutDischargeRecords(id);
    // The two dates are asked for only when there are such records; otherwise they stay empty.
    if (form.outDischarges) {
        form.firstOutDischarge = mdlMembers::GetFirstOutDischargeDate(id);
        form.lastOutDischarge = mdlMembers::GetLastOutDischargeDate(id);
    }
    const bool partsApart = form.site.form2PrintsDiagnosisPageAndPartsApart;
    if (partsApart) {
        form.encoderUserId = mdlMembers::GetEncoderUserID(id);
        // Read here as well because loadForm2SiteFields sets it only for newer forms at sites that
        // show package amounts.
        form.packageId = mdlMembers::GetPackageID(id);
    }
    // The name is needed when the parts are printed apart, at any layout, or for parts 3 and 4 on
    // entry, in the case-rate layout only.
    if (partsApart || (form.settings.part34OnEntry && form.layout == Form2Layout::CaseRate)) {
        form.fullName = mdlMembers::GetFullName(id);
    }
}

}  // namespace

// The package choice is always set here, to true or false, never left open. Code 6 is both
// pre-printed and the package, code 5 the package only, and code 3 neither.
Form2Options listForm2Options(const QString& idNum, int format) {
    Form2Options options;
    options.idNum = idNum;
    options.format = format;
    options.printedForm = format == 4 || format == 6 || format == 8 || format == 9 || format == 11;
    options.maternityPackage = format == 5 || format == 6;
    return options;
}

Form2Settings form2SettingsOf(const state::Settings& settings, const state::Hospital& hospital) {
    Form2Settings s;
    s.eras = eraSettingsOf(settings);
    s.serverDate = hospital.datServerDate.date();
    // This is the workstation's own clock, while serverDate comes from the shared hospital state,
    // so the two can differ.
    s.today = QDate::currentDate();
    s.allowCashMeds = settings.blnAllowCashMeds;
    s.allowEditPatientDays = settings.blnAllowEditPatientDays;
    s.allowSignatoryUserAccount = settings.blnAllowSignatoryUserAccount;
    s.allowOperationDate = settings.blnAllowOperationDate;
    s.allowShowPerformedDate = settings.blnAllowShowPerformedDate;
    s.part34OnEntry = settings.blnPart34OnEntry;
    s.allowSeparatePart45 = settings.blnAllowSeparatePart45;
    s.allowPrintPartV = settings.blnAllowPrintPartV;
    s.allowPrintOutDiagnosis = settings.blnAllowPrintOutDiagnosis;
    s.allowedPrintOutDiagnosis = settings.intAllowedPrintOutDiagnosis;
    return s;
}

// With two physicians, one surgeon and no anesthesiologist the count is 2; with no doctors it is
// 0. Cardiologists are not counted.
int ClaimForm2::formCount() const {
    return static_cast<int>(
        std::max({physicians.size(), surgeons.size(), anesthesiologists.size()}));
}

// The role must be spelled as the key is, "P" or "S2"; an unknown one gives default amounts and
// adds no entry.
Form2FeeShares ClaimForm2::feeSharesOf(const QString& role) const {
    return feeShares.value(role);
}

std::optional<ClaimForm2> loadClaimForm2(data::Db& db, outside::ClaimRecord& record,
                                         const Form2Options& options, const Form2Settings& settings,
                                         const state::SiteProfile& site) {
    bool found = false;
    // The shared record is loaded in place, so it has been asked to load this claim even when none
    // is returned.
    record.Load(options.idNum, &found);
    if (!found) {
        return std::nullopt;
    }
    ClaimForm2 form;
    form.options = options;
    form.settings = settings;
    form.site = site;
    copyRecord(form, record);

    const QString admission = mdlMembers::GetAdmDate(form.idNum.trimmed());
    // A blank admission becomes an invalid date, which the era functions below receive as it is.
    form.admission = admission.trimmed().isEmpty() ? QDate() : ui::DateValue(admission);
    form.layout = form2LayoutOf(form.admission, settings.eras);
    form.onNewerForms = eraOf(form.admission, settings.eras).onNewerForms;
    // The same era test put to the server date: a claim admitted under the older forms can still
    // have this true.
    form.newServerDate = eraOf(settings.serverDate, settings.eras).onNewerForms;

    // A member without a type is treated as type 1.
    QString memberType = record.Member().MemberType().trimmed();
    if (memberType.isEmpty()) {
        memberType = QStringLiteral("1");
    }
    form.membershipName = modTemp::GetMembershipName(static_cast<int>(ui::Val(memberType)));
    form.birthDate = modTemp::GetBirthDate(record.HospitalNumber());
    // form2Age reads the birth date and the admission time from the form, so both must be set
    // before this call.
    form.age = form2Age(form, record.Age());
    form.discharge = form2Discharge(form);
    if (settings.allowSignatoryUserAccount) {
        // Without a session the name stays empty.
        const auto& session = outside::components().objUserSession;
        form.userName = session ? session->EmployeeName() : QString();
    }
    // An in-patient's days are read at any site that lets the clerk edit them, an out-patient's
    // only where the site gives out-patients confinement days. Otherwise they stay 0.
    if (settings.allowEditPatientDays &&
        !(site.form2OutPatientHasNoConfinementDays && !isForm2InPatient(form.idNum))) {
        form.patientDays = modTemp::GetPatientDays(form.idNum);
    }
    loadForm2Charges(db, form);
    loadForm2Diagnoses(db, form, record);
    loadForm2SiteFields(db, form);
    loadForm2Doctors(db, form, record);
    // On other layouts the block stays none, the same as for a case-rate claim without a
    // confinement row.
    if (form.layout == Form2Layout::CaseRate) {
        form.confinement = loadForm2Confinement(db, form.options.idNum);
    }
    loadForm2Print(form);
    return form;
}

}  // namespace claims
