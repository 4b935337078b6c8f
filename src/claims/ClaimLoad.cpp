/*
 * Reads one claim out of the database and the claim record and turns it into the texts, ticks and
 * list indexes of a ClaimInput. loadClaim opens the record by admission number. When there is one,
 * claimOfRecord builds the input from it, and the confinement, consent, outside-purchase and code
 * readers then add to that same input; otherwise just the hospital number and the codes are looked
 * up. The order matters: the patient is read before the diagnoses, which use its admission number,
 * and the codes before the confinement days, which use the stored days they bring. Grid rows and
 * columns count from 1, with index 0 left empty for the headers.
 */
#include "claims/ClaimLoad.h"

#include <limits>

#include "claims/DiagnosisRowCheck.h"
#include "claims/DoctorRules.h"
#include "claims/EntryReads.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace claims {

namespace {

constexpr int kDiagnosisRows = 21;  // the header row and rows 1 to 20
constexpr int kDoctorRows = 17;     // the header row and four slots of each role

// Gives the formatted text of an amount. Cells that show an amount as stored go through ui::CStr
// instead, so the two must not be swapped.
QString amountCell(ui::Money amount) {
    return ui::Format(amount, ui::AmountTextFormat);
}

// A null column and an unreadable date both come back as ui::NullDate, so callers have one no-date
// value to test for instead of an invalid QDate.
QDate storedDate(const data::RecordSet& rs, const QString& column) {
    const QDate d = rs.isNull(column) ? QDate() : rs.toDate(column);
    return d.isValid() ? d : ui::NullDate;
}

// Turns the no-date value of storedDate back into an empty cell. The doctors' dates do not pass
// through here, so their no-date value is printed as a date.
QString dateCell(const QDate& date) {
    return date.isValid() && date != ui::NullDate ? ui::Format(date, ui::ClaimDateFormat)
                                                  : QString();
}

// Every row gets its full number of columns, header row included, because the readers below assign
// to cells[n] directly and an index past the end of a row would be out of range.
CellTexts emptyCells(int rows, int cols) {
    CellTexts cells;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c)
            row << QString();
        cells.rows << row;
    }
    return cells;
}

// The own PIN, the stored days and the days box are not filled here; they come later in loadClaim.
void readPatient(outside::ClaimRecord& record, ClaimInput& in) {
    ClaimPatient& p = in.patient;
    p.idNum = record.IdNum();
    p.hospNum = record.HospitalNumber();
    p.lastName = record.LastName();
    p.firstName = record.FirstName();
    p.middleName = record.MiddleName();
    p.houseStreet = record.HouseStreet();
    p.barangay = record.Barangay();
    p.zipCode = record.ZipCode();
    p.province = record.Province();
    p.age = record.Age();
    p.admissionDate = record.AdmissionDate().date();
    p.admissionTime = record.AdmissionDate().time();
    // The record's discharge is text holding date and time together, and both the date shown and
    // storedDischarge come from it. The discharge time shown is a separate text of the record.
    p.storedDischarge = ui::CDate(record.DischargeDate());
    // Compared as text, before any conversion, so a discharge counts as recorded unless the record
    // holds exactly the no-date text.
    p.dischargeRecorded = record.DischargeDate() != ui::NullDateText;
    p.dischargeDate = p.storedDischarge.date();
    // A text that is not of the form 14:30:00 gives an invalid QTime, not midnight.
    p.dischargeTime = QTime::fromString(record.DischargeTime(), QStringLiteral("HH:mm:ss"));
    p.relationship = record.Relationship();
    p.condition = record.Condition();
    p.caseType = record.CaseType();
    p.ptb = record.PTB();
    p.sex = record.Sex();
    in.admittingDiagnosis = record.Diagnoses().AdmittingDiagnosis();
}

// The member and employer as the member record holds them now (the claim's member number read
// again); a number the member records do not know leaves them empty.
void readMember(outside::ClaimRecord& record, ClaimInput& in) {
    outside::ClaimMember& m = record.Member();
    // The number and the membership code are taken before m.Load, because Load fills this same
    // object from the member records and the claim's own values must be held first.
    const QString number = m.MemberNumber();
    // The membership code is the claim's own (the member record's may be another's since).
    in.kept.memberType = m.MemberType().trimmed();
    // The list is the window's: any positive code has an entry here.
    in.member.memberTypeIndex = memberTypeOption(m.MemberType(), std::numeric_limits<int>::max());
    // Stays false for an empty number too, so a claim without a member number ends at the return
    // below with just its membership type filled.
    bool found = false;
    if (!number.isEmpty())
        m.Load(number, &found);
    if (!found)
        return;
    ClaimMemberInput& member = in.member;
    member.memberNumber = m.MemberNumber();
    member.lastName = m.LastName();
    member.firstName = m.FirstName();
    member.middleName = m.MiddleName();
    member.houseStreet = m.HouseStreet();
    member.barangay = m.Barangay();
    member.zipCode = m.ZipCode();
    member.province = m.Province();
    member.birthDate = m.BirthDate();
    member.employerNumber = m.Employer().EmployerNumber();
    member.employerName = m.Employer().Name();
    member.employerAddress = m.Employer().Address();
}

// Each stored diagnosis goes back to the row it was saved from (its number), so rows left empty
// between two diagnoses stay where the clerk left them; a number out of turn takes the next
// free row, and what finds no row is counted.
void readDiagnoses(data::Db& db, outside::ClaimRecord& record, ClaimInput& in) {
    // Ten columns: the unused column 0, description to date in 1 to 5, and the four laterality
    // marks in 6 to 9.
    in.diagnoses = emptyCells(kDiagnosisRows, 10);
    const outside::DiagnosisList& dx = record.Diagnoses().FinalDiagnoses();
    // The lowest row the next diagnosis may take. It moves only downward, so the stored order is
    // kept and no row is filled twice.
    int next = 1;
    for (int i = 1; i <= dx.Count(); ++i) {
        const int diagId = dx.Item(i).DiagID();
        // Stored numbers 1, 4, 4, 2 go to rows 1, 4, 5 and 6: the second 4 and the 2 are below
        // next by then, so each takes next. A number of 21 or more also takes next. Once row 20 is
        // filled next is 21, and each later diagnosis is counted as not shown.
        const int row = diagId >= next && diagId < kDiagnosisRows ? diagId : next;
        if (row >= kDiagnosisRows) {
            ++in.diagnosesNotShown;
            continue;
        }
        in.storedDiagnosisRows << row;
        next = row + 1;
        QStringList& cells = in.diagnoses.rows[row];
        cells[1] = dx.Item(i).Description();
        cells[2] = dx.Item(i).ICDCode();
        // Looked up by the stored number and not by the row, so a diagnosis moved to another row
        // still gets its own procedure. A diagnosis without details keeps its description and ICD
        // code.
        const data::RecordSet rs =
            readDiagnosisDetails(db, in.patient.idNum, QString::number(diagId));
        if (rs.recordCount() == 0)
            continue;
        cells[3] = rs.text(QStringLiteral("RVSCode"));
        cells[4] = rs.text(QStringLiteral("RelatedOperation"));
        cells[5] = dateCell(storedDate(rs, QStringLiteral("DateOfOperation")));
        // The position in the list is the offset from column 6: "L" marks column 6 and "B", at
        // position 2, marks column 8. Other text gives -1 and leaves the four cells empty.
        const int mark =
            QStringList{"L", "R", "B", "N"}.indexOf(rs.text(QStringLiteral("Laterality")));
        if (mark >= 0)
            cells[6 + mark] = LateralityMark;
    }
}

// The doctors as the window shows them: a fee only when above 0 (an out-patient's physicians
// show every fee), a physician's, surgeon's or anesthesiologist's date as recorded, a
// cardiologist's fees as typed and no date as the no-date value. The grid of three rows per
// number has no cardiologists, shows its fees as stored (75.5) and a fifth doctor of each role
// on its unlabelled rows.
void readDoctors(data::Db& db, const QString& idNum, outside::ClaimRecord& record, ClaimInput& in,
                 DoctorGrid grid) {
    const bool three = grid == DoctorGrid::ThreePerNumber;
    in.doctors = emptyCells(three ? doctorGridRows(grid) : kDoctorRows, 8);
    const int shown = three ? 5 : 4;
    // An admission number ending in B is an out-patient's. It is trimmed first because trailing
    // blanks would hide the letter; loadClaim makes the same test.
    const bool outPatient = idNum.trimmed().endsWith(QLatin1Char('B'));
    const struct {
        outside::DoctorList* list;
        DoctorRole role;
    } lists[] = {{&record.Doctors().Physicians(), DoctorRole::Physician},
                 {&record.Doctors().Surgeons(), DoctorRole::Surgeon},
                 {&record.Doctors().Anesthesiologists(), DoctorRole::Anesthesiologist}};
    for (const auto& l : lists) {
        // Items count from 1, and k is also the slot within the role. A doctor without a code is
        // skipped but still uses up its slot, so the doctors after it keep their rows. Doctors
        // past the last shown slot are left out.
        for (int k = 1; k <= l.list->Count() && k <= shown; ++k) {
            const outside::DoctorRow& d = l.list->Item(k);
            if (d.Code().isEmpty())
                continue;
            QStringList& cells = in.doctors.rows[doctorRow(l.role, k, grid)];
            cells[1] = d.Code();
            cells[2] = d.Name();
            // In the four-per-number grid an out-patient physician's fee of 0 is printed as an
            // amount; for the other doctors, and in the other grid, a 0 leaves the cell empty.
            const bool always = !three && outPatient && l.role == DoctorRole::Physician;
            const ui::Money fees[] = {d.ActualPF(), d.DavrelonPF(), d.PatientPF()};
            for (int c = 0; c < 3; ++c) {
                if (always || fees[c] > ui::Money(0))
                    cells[3 + c] = three ? ui::CStr(fees[c]) : amountCell(fees[c]);
            }
            cells[6] = d.ServicesPerformed();
            cells[7] = ui::Format(d.DatePerformed(), ui::ClaimDateFormat);
        }
    }
    // The return comes before the cardiologists are read, so cardiologistsKept stays false for
    // this grid whatever the claim keeps.
    if (three)
        return;
    const data::RecordSet rs = readCardiologists(db, idNum);
    // Set by the rows found, before their codes are looked at: a row with an empty code is not
    // shown but still counts as kept.
    in.cardiologistsKept = rs.recordCount() > 0;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString type = rs.at(i, QStringLiteral("DocType")).toString();
        const QString code = rs.at(i, QStringLiteral("DocCode")).toString();
        if (code.isEmpty())
            continue;
        // A two-character type carries the slot in its second character, so one ending in 3 goes
        // to the third cardiologist row. A type of another length goes to the first.
        const int number = type.size() == 2 ? type.at(1).digitValue() : 1;
        QStringList& cells = in.doctors.rows[doctorRow(DoctorRole::Cardiologist, number)];
        cells[1] = code;
        cells[2] = rs.at(i, QStringLiteral("DoctorName")).toString();
        const char* fees[] = {"ActualPF", "DavrelonPF", "PatientPF"};
        for (int c = 0; c < 3; ++c) {
            const QVariant raw = rs.at(i, QLatin1String(fees[c]));
            // A null fee is taken as 0 and so leaves its cell empty, like a stored 0.
            const ui::Money value = raw.isNull() ? ui::Money(0) : ui::Money::fromVariant(raw);
            if (value > ui::Money(0))
                cells[3 + c] = ui::CStr(value);
        }
        cells[6] = rs.at(i, QStringLiteral("ServicePerformed")).toString();
        const QDate performed = rs.at(i, QStringLiteral("DatePerformed")).toDate();
        cells[7] = ui::Format(performed.isValid() ? performed : ui::NullDate, ui::ClaimDateFormat);
    }
}

}  // namespace

// Hearing ticks are only set here, never cleared, so the caller should pass a fresh
// ClaimConfinement; ticks from an earlier claim would otherwise remain.
bool loadConfinement(data::Db& db, const QString& idNum, ClaimConfinement& c) {
    const data::RecordSet rs =
        db.call(QStringLiteral("Davrelon..Davre_GetConfinementInfo"), {idNum.trimmed()});
    if (rs.recordCount() == 0)
        return false;
    c.referred = rs.toInt(QStringLiteral("isPatientReferred")) != 0;
    // Once a row is read exactly one of the two is true; both stay false when the claim has no
    // confinement row.
    c.notReferred = !c.referred;
    const QString disposition = rs.text(QStringLiteral("PatientDisposition")).trimmed();
    c.disposition = dispositionOption(disposition);
    // The option is turned back into its code and compared with the stored text. A code that does
    // not come back unchanged is not one of the dispositions, so the option shown for it does not
    // count as recorded.
    c.dispositionRecorded = dispositionCode(c.disposition) == disposition;
    c.accommodation = accommodationOption(rs.text(QStringLiteral("AccomodationType")));
    // The flag and date columns are paired by position, and the same index addresses
    // procedureTicks and procedureDates. Moving a name in one list without the other would put a
    // date beside the wrong procedure.
    const char* flags[] = {"isHemoProcedure",    "isPDProcedure", "isRLINACProcedure",
                           "isRCOBALTProcedure", "isBTProcedure", "isBrachyProcedure",
                           "isChemoProcedure",   "isSDProcedure", "isIMRTProcedure"};
    const char* dates[] = {"HemoProcedureDates",    "PDProcedureDates", "RLINACProcedureDates",
                           "RCOBALTProcedureDates", "BTProcedureDates", "BrachyProcedureDates",
                           "ChemoProcedureDates",   "SDProcedureDates", "IMRTProcedureDates"};
    for (int i = 0; i < 9; ++i) {
        c.procedureTicks[i] = rs.toInt(QLatin1String(flags[i])) != 0;
        c.procedureDates[i] = rs.text(QLatin1String(dates[i]));
    }
    // Positions here are the indexes of essentialNewbornCare. Only the exact text "1" ticks an
    // entry, unlike the procedure flags above, where any number other than 0 does.
    const char* essential[] = {"ENewbornCareIDON", "ENewbornCareEStSC",      "ENewbornCareTCC",
                               "ENewbornCareEP",   "ENewbornCareWotN",       "ENewbornCareVkA",
                               "ENewbornCareBCGV", "ENewbornCareNsoMBfEBFI", "ENewbornCareHepaB"};
    for (int i = 0; i < 9; ++i)
        c.essentialNewbornCare[i] = rs.text(QLatin1String(essential[i])) == QLatin1String("1");
    c.tbDots = tbDotsOption(rs.text(QStringLiteral("TBDotsPackge")));
    const QString newborn = rs.text(QStringLiteral("NewbornCarePackge"));
    c.newbornCare = newbornCareTicks(newborn);
    c.newbornCareChoice = newbornCareOption(newborn);
    const char* ears[] = {"NewbornHearingScreeningTestRightEar",
                          "NewbornHearingScreeningTestLeftEar"};
    // Each ear has three consecutive ticks, the right ear at 0 to 2 and the left at 3 to 5. A
    // result of 1 for the left ear sets 1 * 3 + 1 = 4; a negative result leaves the ear's ticks
    // alone.
    for (int ear = 0; ear < 2; ++ear) {
        const int result = hearingOption(rs.text(QLatin1String(ears[ear])));
        if (result >= 0)
            c.hearingTicks[ear * 3 + result] = true;
    }
    c.referringHci = rs.text(QStringLiteral("NameOfReferralHCI"));
    c.referringHciAddress = rs.text(QStringLiteral("ReferralAddress"));
    c.referralReason = rs.text(QStringLiteral("ReferralReason"));
    c.zBenefit = rs.text(QStringLiteral("ZBPCode"));
    // Column order is the index order of abPackageDates, as the next list's is for
    // mcpPackageDates. Null columns become the no-date value, not the invalid date a new
    // ClaimConfinement starts with.
    const char* bite[] = {"ABPackageDayZero", "ABPackageDayThree", "ABPackageDaySeven",
                          "ABPackageRIG", "ABPackageOthers"};
    for (int i = 0; i < 5; ++i)
        c.abPackageDates[i] = storedDate(rs, QLatin1String(bite[i]));
    const char* mcp[] = {"MCPPackageFirst", "MCPPackageSecond", "MCPPackageThird",
                         "MCPPackageFourth"};
    for (int i = 0; i < 4; ++i)
        c.mcpPackageDates[i] = storedDate(rs, QLatin1String(mcp[i]));
    c.lastMenstrualPeriod = storedDate(rs, QStringLiteral("LMPPackage"));
    c.laboratoryNumber = rs.text(QStringLiteral("LaboratoryNumber"));
    c.filterCardNo = rs.text(QStringLiteral("NCPFilterCardNo"));
    // The texts and the expiry dates are indexed differently: the pre-authorization takes text 0,
    // so the left eye is text 1 with date 0 and the right eye text 2 with date 1.
    c.cataract[0] = rs.text(QStringLiteral("CataractPreAuth"));
    c.cataract[1] = rs.text(QStringLiteral("LeftEyeIOLStickerNumber"));
    c.cataractExpiryDates[0] = storedDate(rs, QStringLiteral("LeftEyeIOLExpiryDate"));
    c.cataract[2] = rs.text(QStringLiteral("RightEyeIOLStickerNumber"));
    c.cataractExpiryDates[1] = storedDate(rs, QStringLiteral("RightEyeIOLExpiryDate"));
    c.referredAccreditationCode = rs.text(QStringLiteral("pReferredIHCPAccreCode"));
    c.ntpCardNo = rs.text(QStringLiteral("NTPCardNo"));
    c.hearingRegistryCardNo = rs.text(QStringLiteral("NewbornHearingScreeningRegistryCardNo"));
    c.referredHciName = rs.text(QStringLiteral("ReferredByHCIName"));
    return true;
}

bool loadConsent(data::Db& db, const QString& idNum, ClaimConsent& c) {
    const data::RecordSet consent = readConsent(db, idNum);
    if (consent.recordCount() == 0)
        return false;
    // One column supplies both the date and the time of day. When it is null the date becomes the
    // no-date value and timeSigned keeps what it held.
    c.dateSigned = storedDate(consent, QStringLiteral("AprDateSigned"));
    if (!consent.isNull(QStringLiteral("AprDateSigned")))
        c.timeSigned = consent.toDateTime(QStringLiteral("AprDateSigned")).time();
    // The coded answers become list indexes through their option functions, while the descriptions
    // are taken over as stored.
    c.relationship = consentRelationshipOption(consent.text(QStringLiteral("AprRelCode")));
    c.relationshipDescription = consent.text(QStringLiteral("AprRelDesc"));
    c.reason = consentReasonOption(consent.text(QStringLiteral("AprReasonCode")));
    c.reasonDescription = consent.text(QStringLiteral("AprReasonDesc"));
    c.thumbmark = consentThumbmarkOption(consent.text(QStringLiteral("AprThumbmarkedBy")));
    c.signedBy = consentSignedByOption(consent.text(QStringLiteral("APRSignedBy")));
    c.representativeName = consent.text(QStringLiteral("APRAuthRep"));
    return true;
}

bool loadOutsidePurchases(data::Db& db, const QString& idNum, ClaimInput& in) {
    const data::RecordSet outside = readOutsidePurchases(db, idNum);
    if (outside.recordCount() == 0)
        return false;
    KeptValues& kept = in.kept;
    // Held as raw variants so that a null stays distinct from an empty text or a 0. The ticks and
    // totals derived below lose that difference.
    kept.paidBy = outside.value(QStringLiteral("PaidBy"));
    kept.doctorPaidBy = outside.value(QStringLiteral("DocPaidBy"));
    kept.drugsOutside = outside.value(QStringLiteral("DrugsOutside"));
    kept.labOutside = outside.value(QStringLiteral("LabOutside"));
    in.paidBy = paidByTicks(kept.paidBy.toString());
    in.doctorPaidBy = paidByTicks(kept.doctorPaidBy.toString());
    // A total none is stored for shows 0.
    const auto total = [](const QVariant& v) {
        // A null DrugsOutside therefore shows as 0 while kept.drugsOutside remains null, which
        // lets a save tell an untouched entry from a typed 0.
        return ui::CStr(v.isNull() ? ui::Money(0) : ui::Money::fromVariant(v));
    };
    in.outsideDrugs = total(kept.drugsOutside);
    in.outsideLab = total(kept.labOutside);
    return true;
}

QString loadClaimChecker(data::Db& db, const QString& idNum) {
    // A missing row and a null CF2ProcessedBy both end as "": COALESCE covers the null, the count
    // check the missing row.
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT COALESCE(CF2ProcessedBy, '') AS CF2ProcessedBy "
                               "FROM Davrelon.tbMedClaimProcessor WHERE idnum = ?"),
                {idNum.trimmed()});
    return rs.recordCount() == 0 ? QString() : rs.text(QStringLiteral("CF2ProcessedBy"));
}

CellTexts chargeCells(const outside::ChargeValues& values, int rows) {
    // The grid has seven rows including the header, so `rows` may be at most 6; more would write
    // past the end.
    CellTexts charges = emptyCells(7, 4);
    using C = outside::ChargeValues;
    for (int r = 0; r < rows; ++r) {
        // The category's enum value is the row less one: category 0 fills row 1 and category 4
        // fills row 5.
        const auto category = static_cast<C::Category>(r);
        QStringList& cells = charges.rows[r + 1];
        cells[1] = amountCell(values.at(C::Actual, category));
        cells[2] = amountCell(values.at(C::Hospital, category));
        cells[3] = amountCell(values.at(C::Patient, category));
    }
    return charges;
}

CellTexts chargesOf(outside::ClaimRecord& record, const QString& idNum, bool withEntered) {
    bool found = false;
    outside::ChargeAmounts& entered = record.Charges().ClaimAmounts();
    // When the entered charges are not asked for, found stays false and the computation is used at
    // once. Both loads fill the charges inside the caller's record, so the record is changed by
    // this call.
    if (withEntered)
        entered.Load(idNum, &found);
    if (found)
        return chargeCells(entered, 5);
    bool computed = false;
    record.Charges().ComputedAmounts().Load(idNum, &computed);
    // A claim without a computation still gets a grid of the same seven by four cells, so its
    // cells can be addressed in the same way.
    return computed ? chargeCells(record.Charges().ComputedAmounts(), 4) : emptyCells(7, 4);
}

ClaimInput claimOfRecord(data::Db& db, const QString& idNum, outside::ClaimRecord& record,
                         DoctorGrid grid) {
    ClaimInput in;
    // Must come first: readDiagnoses takes the admission number from in.patient, which is empty
    // until this has run.
    readPatient(record, in);
    readMember(record, in);
    readDiagnoses(db, record, in);
    readDoctors(db, idNum, record, in, grid);
    in.charges = chargesOf(record, idNum, true);
    return in;
}

void loadClaimCodes(data::Db& db, const QString& idNum, const QString& hospNum,
                    const EntryRules& rules, bool stored, ClaimInput& in) {
    const QString id = idNum.trimmed();
    const data::RecordSet row = readClaimCodes(db, id);
    const bool kept = row.recordCount() > 0;
    // The first code decides for both codes. If it is blank the second is not taken from this row
    // either, so a pair never mixes the claim's code with the computation's.
    const bool keptCaseRates = kept && !row.text(QStringLiteral("FirstICDRVS")).trimmed().isEmpty();
    // The computation is read for a claim not yet stored, which needs its RVS, and for a stored
    // one whose first code is blank. A stored claim with its own first code skips the query.
    const bool needsComputation = !stored || !keptCaseRates;
    const data::RecordSet computed =
        needsComputation ? readComputedCodes(db, id) : data::RecordSet();
    const bool fromComputation = needsComputation && computed.recordCount() > 0;
    if (keptCaseRates) {
        in.firstCaseCode = row.text(QStringLiteral("FirstICDRVS")).trimmed();
        in.secondCaseCode = row.text(QStringLiteral("SecondICDRVS")).trimmed();
    } else if (fromComputation) {
        in.firstCaseCode = computed.text(QStringLiteral("FirstICDRVS")).trimmed();
        in.secondCaseCode = computed.text(QStringLiteral("SecondICDRVS")).trimmed();
    }
    // The RVS follows `stored`, not the source of the case codes. A stored claim with a blank
    // first code takes its case codes from the computation but its RVS from its own row, even when
    // that is blank.
    if (stored && kept) {
        in.illnessCode = row.text(QStringLiteral("IllnessCode"));
        in.rvs = row.text(QStringLiteral("RVS")).trimmed();
    } else if (!stored && fromComputation) {
        in.rvs = computed.text(QStringLiteral("RVS")).trimmed();
    }
    if (stored && kept && rules.allowCashMeds)
        in.cashMedicines = row.toBool(QStringLiteral("isCashMeds"));
    // This and the stored days depend on the row alone, not on `stored`, so a row kept for a claim
    // not yet stored is used as well.
    if (kept && rules.transmittalCategoryOnSave)
        in.member.category = transmittalOption(row.text(QStringLiteral("TransType")));
    // Without the rule or the row, storedDays keeps its -1, which confinementDaysShown reads as no
    // days kept.
    if (kept && rules.allowEditPatientDays)
        in.patient.storedDays = row.toInt(QStringLiteral("PatientDays"));
    const data::RecordSet footer =
        db.call(QStringLiteral("Davrelon..Davre_SearchFooterRemarks"), {id});
    if (footer.recordCount() > 0)
        in.footer = footer.text(QStringLiteral("FooterRemarks"));
    const data::RecordSet ownPin = readOwnMemberNumber(db, hospNum);
    if (ownPin.recordCount() > 0)
        in.patient.ownPin = ownPin.text(QStringLiteral("Own_PHICMemberNumber"));
    // Set even when no PIN was found: both are then empty, and a PIN typed later is seen as a
    // change.
    in.patient.loadedOwnPin = in.patient.ownPin;
    in.checker = loadClaimChecker(db, id);
}

// With typed days allowed and kept days shown, stored days of 5 win over dates 3 days apart, and
// -1 falls through to the 3.
int confinementDaysShown(qint64 admittedToDischarged, int storedDays, bool editable, bool inPatient,
                         const DaysShownRules& rules) {
    const bool kept = editable && rules.keptDaysShown;
    // A kept 0 needs its own test because the next one takes only days above 0. Where the rules do
    // not turn it into 1, it falls through to the days between the dates.
    if (kept && storedDays == 0 && rules.keptZeroShowsOne)
        return 1;
    if (kept && storedDays > 0)
        return storedDays;
    // An out-patient admitted and discharged on the same date has a difference of 0, shown here as
    // 1. An in-patient's 0, or that of a window where days are typed, stays 0.
    if (!inPatient && !editable && admittedToDischarged == 0 && rules.sameDayVisitShowsOne)
        return 1;
    return static_cast<int>(admittedToDischarged);
}

ClaimInput loadClaim(data::Db& db, const QString& idNum, const EntryRules& rules) {
    outside::ClaimRecord record;
    bool found = false;
    record.Load(idNum, &found);
    if (!found) {
        ClaimInput in;
        in.patient.idNum = idNum;
        // The hospital number has to be found before loadClaimCodes, which looks up the patient's
        // own PIN by it. An admission without a registration passes it on empty.
        const data::RecordSet registered = readRegisteredPatient(db, idNum);
        if (registered.recordCount() > 0)
            in.patient.hospNum = registered.text(QStringLiteral("HospNum"));
        loadClaimCodes(db, idNum, in.patient.hospNum, rules, false, in);
        return in;
    }
    // Gives a whole new ClaimInput, so `stored` and the parts read below must be set after it or
    // they would be lost.
    ClaimInput in = claimOfRecord(db, idNum, record, rules.doctorGrid);
    in.stored = true;
    // The results of these three are not needed: a claim without the row keeps the defaults of
    // that part.
    loadConfinement(db, idNum, in.confinement);
    loadConsent(db, idNum, in.consent);
    loadOutsidePurchases(db, idNum, in);
    loadClaimCodes(db, idNum, in.patient.hospNum, rules, true, in);
    const bool inPatient = !idNum.trimmed().endsWith(QLatin1Char('B'));
    // Whole dates are subtracted, without the times: the 3rd at 23:00 to the 6th at 01:00 is 3
    // days. It comes after loadClaimCodes, since storedDays is still -1 before that.
    in.patient.days = QString::number(confinementDaysShown(
        in.patient.admissionDate.daysTo(in.patient.dischargeDate), in.patient.storedDays,
        rules.allowEditPatientDays, inPatient, rules.daysShown));
    return in;
}

}  // namespace claims
