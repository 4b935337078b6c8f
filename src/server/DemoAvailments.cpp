/*
 * Loads demo members whose confinements add up to chosen totals of days, each with a registration,
 * a bill and an uncomputed claim. The members and their stays are two parallel lists joined by
 * index, and that index also yields admission numbers, names, sexes and birth dates. The loader
 * writes the person first, then walks the stays forward from 5 January, and ends with out-patient
 * dialysis sessions for the members flagged for them. The year is picked so that the stays are
 * over before today.
 */
#include "server/DemoAvailments.h"

#include <QDateTime>
#include <iterator>

#include "data/Db.h"
#include "server/procedures/ConfinementInfo.h"

namespace server {

namespace {

// The confinements of each member, in days, one after another with a few days between.
struct DemoAvailmentStays {
    // demoAvailmentAdmissions() takes the number of stays per member from this extent, while the
    // loader's inner loop repeats it as a literal 3; the two must change together.
    int stays[3];
};

// Entry n belongs to entry n of demoAvailmentMembers(), so the lists must keep the same order and
// length. The sums are 45, 44, 90 and 89, the same figures the member entries carry.
const std::vector<DemoAvailmentStays>& demoAvailmentStays() {
    static const std::vector<DemoAvailmentStays> stays{
        {{15, 15, 15}}, {{15, 15, 14}}, {{30, 30, 30}}, {{30, 30, 29}}};
    return stays;
}

// Numbers no other demo row uses: admissions from 4100001 (digits, as in-patients have),
// dialysis visits from 4200001B, persons from 90000001, and PINs of region 20.
QString demoAvailmentAdmission(int member, int stay) {
    // Each member has a block of ten numbers, so up to ten stays cannot run into the next
    // member's: member 2, stay 1 gets 4100001 + 20 + 1 = 4100022.
    return QString::number(4100001 + member * 10 + stay);
}

// The whole years of a person born on `birth` at `day`.
int demoAvailmentAge(const QDate& birth, const QDate& day) {
    // The year difference is one too high until the birthday comes round: born 10 March 1961, on 5
    // January 2025 the difference is 64 and the age 63.
    const bool beforeBirthday =
        day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day());
    return day.year() - birth.year() - (beforeBirthday ? 1 : 0);
}

// The confinement record a case-rate claim's entry stores when the clerk leaves its tab as it
// opens: no referral, improved, private accommodation, nothing ticked (the newborn package's
// "ABC"), no dates, empty texts.
void writeDemoAvailmentConfinement(data::Db& db, const QString& id) {
    // Columns and values are filled side by side, and each column added needs its value in the
    // same pass or the INSERT shifts.
    QStringList columns{QStringLiteral("IDNum")};
    QVariantList values{id};
    for (const QString& column : proc::confinementSaveColumns()) {
        // A date column is left out of the statement altogether, so the table's own default
        // applies to it.
        if (proc::isConfinementDate(column))
            continue;
        columns << column;
        // The flag test comes first, so a column that counts as a flag gets 0 whatever its name
        // would match further down.
        if (proc::isConfinementFlag(column))
            values << 0;
        else if (column == QLatin1String("PatientDisposition"))
            values << QStringLiteral("I");
        else if (column == QLatin1String("AccomodationType"))
            values << QStringLiteral("P");
        else if (column == QLatin1String("NewbornCarePackge"))
            values << QStringLiteral("ABC");
        else if (column.startsWith(QLatin1String("ENewbornCare")))
            values << QStringLiteral("0");
        else
            values << QString();
    }
    // The text already holds the placeholder of IDNum, hence one fewer repeat than there are
    // columns: three columns give "?, ?, ?".
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedConfinementInfo (%1) VALUES (?%2)")
                   .arg(columns.join(QStringLiteral(", ")),
                        QStringLiteral(", ?").repeated(columns.size() - 1)),
               values);
}

}  // namespace

// The position of an entry decides its stays, admission numbers, first name, sex and birth date,
// so reordering the list changes the demo data. Only the two entries with the dialysis flag carry
// a visit number; the loader does not read that field for the others.
const std::vector<DemoAvailmentMember>& demoAvailmentMembers() {
    static const std::vector<DemoAvailmentMember> members{
        {QStringLiteral("Limbaga"), QStringLiteral("20-000004501-5"), QStringLiteral("90000001"),
         false, 45, QString()},
        {QStringLiteral("Halili"), QStringLiteral("20-000004401-4"), QStringLiteral("90000002"),
         false, 44, QString()},
        {QStringLiteral("Dalisay"), QStringLiteral("20-000009001-1"), QStringLiteral("90000003"),
         true, 90, QStringLiteral("4200003B")},
        {QStringLiteral("Matapang"), QStringLiteral("20-000008901-0"), QStringLiteral("90000004"),
         true, 89, QStringLiteral("4200004B")},
    };
    return members;
}

int demoAvailmentAdmissions() {
    // The extent is read from the array's type, so the count follows a change in either list: 4
    // members with 3 stays each make 12.
    return static_cast<int>(demoAvailmentMembers().size() * std::size(DemoAvailmentStays{}.stays));
}

// On 1 May 2025, 120 days back is 1 January 2025, so that year is used; on 30 April 2025 it is 31
// December 2024, and the stays go into 2024.
QDate demoAvailmentYearStart(const QDate& today) {
    // The stays span at most 105 days from 5 January: a year at least 120 days old holds them
    // all before today.
    return QDate(today.addDays(-120).year(), 1, 1);
}

// Inserts only: it clears no earlier demo rows and opens no transaction itself, so both are up to
// the caller. The year comes from the `today` passed in, not from the clock, which makes the rows
// repeatable for a given date.
void loadDemoAvailmentMembers(data::Db& db, const QDate& today) {
    const QDate yearStart = demoAvailmentYearStart(today);
    const auto& members = demoAvailmentMembers();
    const QString street = QStringLiteral("12 Mabini Street");
    const QString barangay = QStringLiteral("Concepcion Uno");
    const QString zipCode = QStringLiteral("1807");
    for (int m = 0; m < static_cast<int>(members.size()); ++m) {
        const DemoAvailmentMember& member = members[static_cast<size_t>(m)];
        // First name and sex hang on the same parity test, so they agree: even positions are
        // Rosario, F, and odd ones Andres, M.
        const QString first = m % 2 == 0 ? QStringLiteral("Rosario") : QStringLiteral("Andres");
        const QString sex = m % 2 == 0 ? QStringLiteral("F") : QStringLiteral("M");
        // The number is kept in two forms: 20-000004501-5 becomes 200000045015. The member record
        // and Claim Form 1 get the dashed form, the person, registration, claim and relationship
        // rows the plain one, so comparing across them needs the dashes removed.
        const QString pin = QString(member.memberNumber).remove(QLatin1Char('-'));
        // Gives 10 March 1961, 11 March 1962, 12 March 1963 and 13 March 1964. These fall after 5
        // January, so a first stay is always before that year's birthday.
        const QDate birth(1961 + m, 3, 10 + m);
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, "
                                  "FirstName, MiddleName, BirthDate, Own_PHICMemberNumber, Sex, "
                                  "HouseStreet, Barangay, ZipCode, SSSGSIS) VALUES (?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?)"),
                   {member.hospNum, member.lastName, first, QStringLiteral("Santos"), birth, pin,
                    sex, street, barangay, zipCode, pin});
        // no employer: the claim entry keeps an empty employer number
        db.execute(
            QStringLiteral("INSERT INTO Davrelon.tbMedMember (MemberNumber, Sex, "
                           "MemberType, LastName, FirstName, MiddleName, HouseStreet, "
                           "Barangay, ZipCode, BirthDate, HospNum, EmployerNum) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, '')"),
            {member.memberNumber, sex, QStringLiteral("3"), member.lastName, first,
             QStringLiteral("Santos"), street, barangay, zipCode, birth, member.hospNum});
        // Four days after 1 January is the 5th, the first admission of each member; the date then
        // moves on at the end of every stay.
        QDate admitted = yearStart.addDays(4);
        const DemoAvailmentStays& stays = demoAvailmentStays()[static_cast<size_t>(m)];
        for (int s = 0; s < 3; ++s) {
            const int days = stays.stays[s];
            const QString id = demoAvailmentAdmission(m, s);
            const QDateTime adm(admitted, QTime(9, 30));
            // The discharge date is the admission date plus the days, so counting between the
            // dates gives the same figure as the stored patient days: 5 January plus 15 is 20
            // January.
            const QDateTime dcr(admitted.addDays(days), QTime(14, 0));
            // The code and the text are chosen by the same flag and reused in the history, the
            // claim and its diagnosis row, which keeps the three in agreement.
            const QString icd =
                member.hemodialysis ? QStringLiteral("N18.5") : QStringLiteral("J18.9");
            const QString diagnosis = member.hemodialysis
                                          ? QStringLiteral("CHRONIC KIDNEY DISEASE, STAGE 5")
                                          : QStringLiteral("PNEUMONIA");
            db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, "
                                      "AdmDate, DcrDate, AccountNum, IsHemodialysis, "
                                      "Used_PHICMemberNumber, Condition, DavrelonType) VALUES "
                                      "(?, ?, ?, ?, '0', ?, ?, '1', 'OWWA-M')"),
                       {id, member.hospNum, adm, dcr, member.hemodialysis ? 1 : 0, pin});
            db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, "
                                      "AdmDiagnosis, FinalDiagnosis) VALUES (?, ?, ?)"),
                       {id, diagnosis, diagnosis});
            // the ward's room and board, under room and board's revenue code and location as
            // the demo's other bills charge it
            db.execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, "
                                      "RevenueID, Quantity, Amount, RefNum, TransDate, "
                                      "LocationID, Description) VALUES (?, 'WARD', 'RA', ?, ?, ?, "
                                      "?, '01', 'ROOM AND BOARD')"),
                       {id, days, days * 1500.0, QStringLiteral("RB") + id, dcr});
            // the claim as its entry stores a new claim of the admission: the member himself,
            // his address and age as registered, case A, no PTB (not computed yet), no cash
            // medicines
            const int age = demoAvailmentAge(birth, admitted);
            // PatientDays takes the same `days` that set the discharge date, and the member type
            // is the '3' of the member record above. A change to one of these has to be made in
            // both places.
            db.execute(
                QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, "
                               "AdmDate, DcrDate, MemberType, PatientDays, LastName, "
                               "FirstName, MiddleName, Sex, Condition, MemberNumber, "
                               "AdmittingDiagnosis, DavrelonType, Relationship, CaseType, PTB, "
                               "Age, AgeText, HouseStreet, Barangay, ZipCode, isCashMeds) VALUES "
                               "(?, ?, ?, ?, '3', ?, ?, ?, 'Santos', ?, 'D', ?, ?, 'OWWA-M', '', "
                               "'O', 0, ?, ?, ?, ?, ?, 0)"),
                {id, member.hospNum, adm, dcr, days, member.lastName, first, sex, pin, diagnosis,
                 age, QString::number(age), street, barangay, zipCode});
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedRelationship (IDNum, "
                                      "Membernumber, Relationship) VALUES (?, ?, '')"),
                       {id, pin});
            writeDemoAvailmentConfinement(db, id);
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDiagnosis (IDNum, DiagID, "
                                      "Diagnosis, ICDCode) VALUES (?, '1', ?, ?)"),
                       {id, diagnosis, icd});
            // countConfinementDays() and consumedDays() find a member's claims through this table,
            // so without this row the stay would not count under the member number. They strip the
            // dashes themselves, which is why the dashed form can be stored.
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedForm1 (IDNum, MemberNumber, "
                                      "Cancelled, Form1User, Form1Date) VALUES (?, ?, '0', "
                                      "'DEMO', ?)"),
                       {id, member.memberNumber, admitted});
            // the claim's charges as its entry saves them before any computation: none
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedClaim (IDNum, ActualRoomBoard, "
                                      "ActualDrug, ActualOthers, ActualOR, ActualOutside, "
                                      "ClaimRoomBoard, ClaimDrug, ClaimOthers, ClaimOR, "
                                      "ClaimOutside, PatientRoomBoard, PatientDrug, "
                                      "PatientOthers, PatientOR, PatientOutside) VALUES (?, 0, 0, "
                                      "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                       {id});
            // the clerk who entered the claim checked its Claim Form 2, as the save asks
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedClaimProcessor (idnum, "
                                      "CF1ProcessedBy, CF1ProcessedName, CF1ProcessedDate, "
                                      "CF2ProcessedBy, CF2ProcessedName, CF2ProcessedDate) VALUES "
                                      "(?, '1001', 'Maria Santos', ?, '1001', 'Maria Santos', ?)"),
                       {id, dcr.date(), dcr.date()});
            // Five days separate a discharge from the next admission, so stays do not overlap.
            // With 15 days each in 2025 they run 5 to 20 January, 25 January to 9 February and 14
            // February to 1 March.
            admitted = admitted.addDays(days + 5);
        }
        if (member.hemodialysis) {
            // The dialysis sessions since, the latest of them the visit in work.
            const QString hemoNum = QStringLiteral("HD9%1").arg(m, 5, 10, QLatin1Char('0'));
            // Both sessions share the member's HemoNum, HD900002 for member 2, and go to the
            // out-patient registrations only; no claim is written for them.
            for (int visit = 0; visit < 2; ++visit) {
                // The later session takes the number fixed in the member list, the earlier one a
                // number made from the index: member 2 gets 4201002B, then 4200003B.
                const QString id = visit == 1
                                       ? member.dialysisVisit
                                       : QStringLiteral("4201%1B").arg(m, 3, 10, QLatin1Char('0'));
                // Eight days ago and yesterday, each from 7:00 to 11:00. Both fall after the
                // stays: the longest set ends 104 days after 1 January, while eight days ago is at
                // least 112 days after it.
                const QDateTime at(today.addDays(visit == 1 ? -1 : -8), QTime(7, 0));
                db.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, "
                                          "AdmDate, DcrDate, AccountNum, HemoNum, "
                                          "ishemodialysis, Used_PHICMemberNumber, Condition) "
                                          "VALUES (?, ?, ?, ?, '0', ?, 1, ?, '1')"),
                           {id, member.hospNum, at, at.addSecs(4 * 3600), hemoNum, pin});
            }
        }
    }
}

}  // namespace server
