/*
 * Seeds a database with small hand-picked sets of patients, charges and admissions, and gives
 * reports the parameter values and the fixed print time that go with them, so the result does not
 * depend on the day of the run. The golden functions work in one order: rows first where they
 * insert their own, then the stored procedure where there is one, then the parameters. The log
 * books share the period from logbookFrom to logbookTo, while the tentative and claimed-item
 * reports are built around patient 1001.
 */
#include "LogbookFixture.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include "data/Db.h"
#include "printing/engine/Report.h"

namespace printing_test {

namespace {

// The year is fixed and the seconds are zero, so a row can sit right on the edge of a month: (3,
// 1, 0, 0) is the first instant of March and (2, 28, 23, 59) the last minute of February.
QDateTime logbookAt(int month, int day, int hour, int minute) {
    return QDateTime(QDate(2014, month, day), QTime(hour, minute));
}

// A name the report does not have is skipped without an error, so one list can serve reports with
// different parameters. A misspelt name therefore shows up only as a parameter left without its
// value.
void logbookBind(engine::Report& report, const QList<QPair<QString, QVariant>>& values) {
    for (const auto& [name, value] : values) {
        if (engine::ParameterField* field = report.ParameterFields().find(name)) {
            field->AddCurrentValue(value);
        }
    }
    // The print moment is pinned to 2 April 2014, 09:15. A caller that needs another date must set
    // it after this function returns, or it is overwritten here.
    report.setPrintDate(QDate(2014, 4, 2));
    report.setPrintTime(QTime(9, 15));
}

// Common path of the laboratory, X-ray and operating-room books, which differ only in procedure
// and first number. The rows must exist before the procedure is called, and the procedure and the
// report get the same period and user, so those values have to change together.
void sectionBookGolden(data::Db& db, engine::Report& report, const char* procedure,
                       double startCount) {
    fillLogbookSources(db);
    db.call(QLatin1String(procedure),
            {QLatin1String(logbookFrom), QLatin1String(logbookTo), QLatin1String(logbookUser)});
    logbookBind(report, {{"USERID", QLatin1String(logbookUser)},
                         {"STARTCOUNT", startCount},
                         {"ENTER MONTH & YEAR", "March 2014"},
                         {"STARTDATE", QLatin1String(logbookFrom)},
                         {"ENDDATE", QLatin1String(logbookTo)}});
}

}  // namespace

void fillLogbookSources(data::Db& db) {
    // The operating-room row of 4001 marks the whole set as present. It lets several golden
    // functions share one database without inserting the charges and admissions twice.
    if (db.open(QStringLiteral("SELECT IdNum FROM Station.tbORMasterFile WHERE IdNum = ?"),
                {"4001"})
            .recordCount() > 0) {
        return;
    }
    struct Line {
        const char* table;
        const char* id;
        const char* revenue;
        const char* description;
        double amount;
        QDateTime at;
    };
    // The times straddle both ends of March: 28 February 23:59 and 1 April 00:00 lie just outside,
    // 1 March 00:00 and 31 March 23:59 just inside. Patient 9999 is inside the month but has a row
    // in no other table filled here. Descriptions with & and < show whether such characters
    // survive as plain text.
    const Line lines[] = {
        {"Billing.tbBillDailyBill", "4001", "LB", "Urinalysis", 120.50, logbookAt(2, 28, 23, 59)},
        {"Billing.tbBillDailyBill", "4001", "LB", "Fasting blood sugar & lipid profile", 1250.75,
         logbookAt(3, 1, 0, 0)},
        {"Billing.tbBillDailyBill", "4002", "LB", "Sputum AFB <3 specimens>", 450.25,
         logbookAt(3, 31, 23, 59)},
        {"Billing.tbBillDailyBill", "4003", "LB", "Creatinine", 300, logbookAt(4, 1, 0, 0)},
        {"Billing.tbBillDailyBill", "9999", "LB", "Not a claim of the insurer", 100,
         logbookAt(3, 15, 9, 0)},
        {"Billing.tbBillDailyBill", "4002", "XR", "Chest PA & lateral", 650.50,
         logbookAt(3, 30, 10, 0)},
        {"Billing.tbBillDailyBill", "4004", "XR", "Skull series", 800, logbookAt(2, 28, 23, 59)},
    };
    // One counter runs across both revenue codes, so item and reference numbers stay unique over
    // the set: the first row becomes LB1 with LOG1, the chest film XR6 with LOG6.
    int ref = 0;
    for (const Line& l : lines) {
        db.execute(
            QStringLiteral("INSERT INTO %1 (IDNum, ItemID, RevenueID, Quantity, Amount, "
                           "RefNum, TransDate, LocationID, Description) VALUES (?, ?, ?, "
                           "1, ?, ?, ?, '', ?)")
                .arg(QLatin1String(l.table)),
            {l.id, QStringLiteral("%1%2").arg(QLatin1String(l.revenue)).arg(++ref), l.revenue,
             l.amount, QStringLiteral("LOG%1").arg(ref), l.at, QString::fromUtf8(l.description)});
    }
    // Operations fall on the same four edge times as the charges: 4001 and 4002 inside March, 4003
    // just after it and 4004 just before.
    for (const auto& [id, at] :
         {std::pair{"4001", logbookAt(3, 1, 0, 0)}, std::pair{"4002", logbookAt(3, 31, 23, 59)},
          std::pair{"4003", logbookAt(4, 1, 0, 0)}, std::pair{"4004", logbookAt(2, 28, 23, 59)}}) {
        db.execute(QStringLiteral(
                       "INSERT INTO Station.tbORMasterFile (IdNum, OperationDate) VALUES (?, ?)"),
                   {id, at});
    }
    struct Admission {
        const char* table;
        const char* id;
        const char* hospNum;
        const char* last;
        const char* first;
        QDateTime at;
        const char* room;  // or the emergency-room number
    };
    // In-patients 6000 to 6003 cover the four edges of March. The out-patient rows reuse hospital
    // numbers H-6001 to H-6003, so their names are left empty here and are found through the
    // master row of the matching in-patient.
    const Admission admissions[] = {
        {"Patient_Data.tbPatient", "6000", "H-6000", "FEBRERO", "MARIA", logbookAt(2, 28, 23, 59),
         "201"},
        {"Patient_Data.tbPatient", "6001", "H-6001", "D'ANGELO & SONS", "NIÑO <JR>",
         logbookAt(3, 1, 0, 0), "202"},
        {"Patient_Data.tbPatient", "6002", "H-6002", "MAÑALAC", "ROSA", logbookAt(3, 31, 23, 59),
         "ICU-1"},
        {"Patient_Data.tbPatient", "6003", "H-6003", "ABRIL", "PEDRO", logbookAt(4, 1, 0, 0),
         "203"},
        {"Patient_Data.tbOutPatient", "6101B", "H-6001", "", "", logbookAt(3, 1, 0, 0), "ER-0301"},
        {"Patient_Data.tbOutPatient", "6102B", "H-6002", "", "", logbookAt(3, 31, 23, 59),
         "ER-0331"},
        {"Patient_Data.tbOutPatient", "6103B", "H-6003", "", "", logbookAt(4, 1, 0, 0), "ER-0401"},
    };
    for (const Admission& a : admissions) {
        // The table decides two things: whether room goes into RoomID or ERNum, and whether a
        // master row is written.
        const bool inPatient = QLatin1String(a.table) == QLatin1String("Patient_Data.tbPatient");
        db.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, AdmDate, %2, AttendingDr1, "
                                  "Used_PHICMemberNumber) VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(QLatin1String(a.table),
                            inPatient ? QStringLiteral("RoomID") : QStringLiteral("ERNum")),
                   {a.id, a.hospNum, a.at, a.room, "DR. JOSE RIZAL",
                    QStringLiteral("19-00%1-2345-6").arg(QLatin1String(a.id).left(4))});
        // Written for in-patients only; doing it for out-patients too would add a second, nameless
        // master row under the same hospital number.
        if (inPatient) {
            db.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, "
                                      "FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                       {a.hospNum, QString::fromUtf8(a.last), QString::fromUtf8(a.first), "S."});
        }
    }
    // Only 4002, the operation in the last minute of March, gets a doctor row; the other three
    // operations have none in this table.
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, "
                       "DoctorName, ServicePerformed, DavrelonPF) VALUES (?, ?, ?, ?, ?, ?)"),
        {"4002", "S", "D3", "DR. JUAN LUNA", "Appendectomy & drainage <open>", 0});
}

// Adds one dialysis out-patient, 4005B, in the middle of March, tied together by the same id in
// three tables. There is no check for existing rows, so a second call on the same database repeats
// the inserts.
void fillLogbookOutPatient(data::Db& db) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, "
                              "FirstName, MiddleName, MemberType, AdmDate, MemberNumber) VALUES "
                              "(?, ?, ?, ?, ?, ?, ?, ?)"),
               {"4005B", "H-4005", QString::fromUtf8("DE LA PEÑA"), "ROSARIO", "C.", "3",
                logbookAt(3, 15, 8, 30), "19-004005-2345-6"});
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, "
                              "HemoNum, ishemodialysis) VALUES (?, ?, ?, ?, ?)"),
               {"4005B", "H-4005", logbookAt(3, 15, 8, 30), "HD-15", 1});
    // Number 90 keeps LB90 and LOG90 clear of the running numbers 1 to 7 given out by
    // fillLogbookSources.
    db.execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, ItemID, RevenueID, "
                              "Quantity, Amount, RefNum, TransDate, LocationID, Description) "
                              "VALUES (?, 'LB90', 'LB', 1, ?, 'LOG90', ?, '', ?)"),
               {"4005B", 180.25, logbookAt(3, 15, 9, 0), "Hemoglobin & hematocrit"});
}

void goldenLabLogBook(data::Db& db, engine::Report& report) {
    sectionBookGolden(db, report, "DavreRep_LabLogBook", 12);
}

void goldenXrayLogBook(data::Db& db, engine::Report& report) {
    sectionBookGolden(db, report, "DavreRep_XrayLogBook", 1);
}

// The procedure name carries its database and schema, unlike those of the other two section books.
void goldenORLogBook(data::Db& db, engine::Report& report) {
    sectionBookGolden(db, report, "Davrelon.dbo.DavreRep_OrLogBook", 1);
}

// Inserts nothing and calls no procedure; the database parameter only keeps the signature in line
// with the other golden functions.
void goldenClaimsLogBook(data::Db&, engine::Report& report) {
    logbookBind(report, {{"StartCount", 12},
                         {"@StartDate", QLatin1String(logbookFrom)},
                         {"@EndDate", QLatin1String(logbookTo)}});
}

// Runs the procedure on whatever rows the database already holds, so any data it is to pick up
// must be there before this call.
void goldenUserClaimsLogBook(data::Db& db, engine::Report& report) {
    db.call("DavreRep_LogBook",
            {QLatin1String(logbookFrom), QLatin1String(logbookTo), QLatin1String(logbookUser)});
    logbookBind(report, {{"@USERID", QLatin1String(logbookUser)},
                         {"STARTCOUNT", 12},
                         {"STARTDATE", QLatin1String(logbookFrom)},
                         {"ENDDATE", QLatin1String(logbookTo)}});
}

// The two counts belong together: with 40 cases in PREVIOUSMONTH, numbering goes on at 41.
void goldenSummaryLogBook(data::Db& db, engine::Report& report) {
    db.call("DavreRep_LogBook",
            {QLatin1String(logbookFrom), QLatin1String(logbookTo), QLatin1String(logbookUser)});
    logbookBind(report, {{"STARTCOUNT", 41},
                         {"@STARTDATE", QLatin1String(logbookFrom)},
                         {"@ENDDATE", QLatin1String(logbookTo)},
                         {"PREVIOUSMONTH", 40},
                         {"@USERID", QLatin1String(logbookUser)},
                         {"SIGNATORY", "DR. MELCHORA AQUINO"},
                         {"CURRENTDISCH", 0}});
}

// No procedure is involved here; the report gets only the period and its starting page and case
// numbers, so the admissions inserted by fillLogbookSources are its test data.
void goldenAdmissionLogBook(data::Db& db, engine::Report& report) {
    fillLogbookSources(db);
    logbookBind(report, {{"@STARTDATE", QLatin1String(logbookFrom)},
                         {"@ENDDATE", QLatin1String(logbookTo)},
                         {"PAGESTART", 4},
                         {"CASESTART", 11}});
}

// Deleting the row of this patient and user first makes the call repeatable. Each actual amount is
// the sum of its Med and Pat parts, for example 3000 = 1500.50 + 1499.50 for room and board.
void fillTentativeAmounts(data::Db& db) {
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.Davre_DumpActual WHERE IDNum = ? AND UserID = ?"),
        {"1001", QLatin1String(logbookUser)});
    db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_DumpActual (IDNum, HospNum, UserID, "
                              "ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, "
                              "MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {"1001", "H-77", QLatin1String(logbookUser), 3000, 425.75, 350, 0, 1500.50, 425.75,
                350, 0, 1499.50, 0, 0, 0});
}

void goldenTentativeParts(data::Db& db, engine::Report& report) {
    fillTentativeAmounts(db);
    // The totals arrive as ready-made text and are not computed from the row, so they must be kept
    // in step by hand: 2,276.25 is the sum of the Med amounts 1500.50, 425.75 and 350.
    logbookBind(report, {{"@STRIDNUM", "1001"},
                         {"@STRUSERID", QLatin1String(logbookUser)},
                         {"PATIENTNAME", "DELA CRUZ, JUAN SANTOS"},
                         {"IDNUM", "1001"},
                         {"TOTALDEDUCTION", "2,276.25"},
                         {"TOTALPF", "4,000.00"},
                         {"HOSPNUMBER", "H-77"},
                         {"ROOMID", "305"},
                         {"ACCOUNTNUM", "5501"},
                         {"CONFINEMENT", "03/01/2014 - 03/05/2014"},
                         {"ADMDATE", "03/01/2014 08:30 am"},
                         {"DCRDATE", "03/05/2014 02:07 pm"}});
    // Must follow logbookBind, which sets 2 April; the print time of 09:15 stays as set there.
    report.setPrintDate(QDate(2014, 3, 12));
}

// Replaces the charges of patient 1001 for the given user and leaves those of other users alone.
// The items add up to 3775.75, of which 2276.25 is the insurer's share, the same totals as in
// fillTentativeAmounts.
void fillClaimedItems(data::Db& db, const char* user) {
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.Davre_DumpCharges WHERE IDNum = ? AND UserID = ?"),
        {"1001", QLatin1String(user)});
    struct Item {
        const char* revenue;
        const char* code;
        const char* description;
        double quantity;
        double amount;
        double insurer;
    };
    const Item items[] = {
        {"LB", "LB11", "Complete blood count", 1, 350, 350},
        {"PH", "PH20", "Amoxicillin 500 mg x 10 & <syrup>", 10, 425.75, 425.75},
        {"RA", "RA01", "Ward room 305", 2, 3000, 1500.50},
    };
    for (const Item& i : items) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_DumpCharges (code, Description, "
                                  "RevenueID, IDNum, UserID, Quantity, Amount, PHICAmount) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?)"),
                   {i.code, QString::fromUtf8(i.description), i.revenue, "1001",
                    QLatin1String(user), i.quantity, i.amount, i.insurer});
    }
}

// The user given to the fill and to @USERID has to be the same, since the rows are stored per
// user. The patient name adds an apostrophe and a non-ASCII letter.
void goldenClaimedItems(data::Db& db, engine::Report& report) {
    fillClaimedItems(db, "EMP9");
    logbookBind(report, {{"@IDNUM", "1001"},
                         {"IDNUM", "1001"},
                         {"@USERID", "EMP9"},
                         {"PATIENTNAME", QString::fromUtf8("DELA CRUZ, JUAN O'NEIL-PEÑA")}});
}

// The type is bound as text, not as a number. No rows are added, but the report still gets the
// fixed print date and time.
void goldenTherapyPatients(data::Db&, engine::Report& report) {
    logbookBind(report, {{"@TYPE", "1"}});
}

}  // namespace printing_test
