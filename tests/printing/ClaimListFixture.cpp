/*
 * Seeds claims, admissions, visits and charges of May 2015 and binds the parameters of the claim
 * list reports that are compared with golden pages. Each golden function first calls
 * claimListGoldenDb, which passes ownGoldenDb the fill steps for a separate database, and then
 * claimListBind, which sets the parameter values and a fixed print date and time. Many rows sit on
 * the first or last minute of a period or one minute outside it, with OUTSIDE as the surname of
 * the latter, so a wrong date limit shows on the page. Names with accents, apostrophes, ampersands
 * and angle brackets put encoding and escaping to the test. The dates in the rows and those bound
 * by the golden functions belong together and must change together.
 */
#include "ClaimListFixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <tuple>

#include "ClaimFixture.h"
#include "OwnGoldenDb.h"
#include "TestDb.h"
#include "ViewerReportsFixture.h"
#include "data/Db.h"
#include "printing/engine/Report.h"

namespace printing_test {

namespace {

// Gives a moment in 2015, midnight unless a time is passed. So claimListAt(5, 31, 23, 59) is the
// last minute of May and claimListAt(6, 1) the first moment after it.
QDateTime claimListAt(int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(2015, month, day), QTime(hour, minute));
}

// A null filed date means the claim is not filed, and an empty transmittal is stored as null. The
// admission date, hospital number and member number are not held here because claimListInsert
// derives them.
struct ClaimListClaim {
    const char* id;
    const char* last;
    const char* first;
    const char* type;
    QDateTime dcr;
    QVariant filed;
    const char* filedBy;
    int printed;
    const char* transmittal;
    QVariant transDate;
    double roomBoard;
    double drugs;
};

// Writes the patient row and the computation row of a claim. The admission is three days before
// the discharge, so 8001, discharged 05/01, is admitted 04/28. The member number takes the first
// four characters of the id: 8101B gives 19-008101-2345-6, while its hospital number keeps the
// letter, H-8101B.
void claimListInsert(data::Db& db, const ClaimListClaim& c) {
    const QString transmittal = QLatin1String(c.transmittal);
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, "
                       "MiddleName, MemberType, AdmDate, DcrDate, MemberNumber, isFiled, "
                       "FiledDate, FiledBy, isForm2Printed, TransmittalNum, TransDate) VALUES (?, "
                       "?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {c.id, QStringLiteral("H-%1").arg(QLatin1String(c.id)), QString::fromUtf8(c.last),
         QString::fromUtf8(c.first), c.type, c.dcr.addDays(-3), c.dcr,
         QStringLiteral("19-00%1-2345-6").arg(QLatin1String(c.id).left(4)),
         c.filed.isNull() ? 0 : 1, c.filed, c.filedBy, c.printed,
         transmittal.isEmpty() ? QVariant() : QVariant(transmittal), c.transDate});
    // Every claim starts in package 1; claimListCensus later moves 8101B to package 902.
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, "
                              "MedDrug, MedOthers, MedOR) VALUES (?, 1, ?, ?, 0, 0)"),
               {c.id, c.roomBoard, c.drugs});
}

// Adds an admission without a claim: the tbPatient row and the tbMaster row that holds the name,
// joined by the hospital number made from the id. A null dcr stands for a patient not yet
// discharged.
void claimListAdmission(data::Db& db, const char* id, const char* last, const char* first,
                        const QDateTime& adm, const QVariant& dcr, const char* room,
                        const char* type, const QVariant& memberNumber) {
    const QString hospNum = QStringLiteral("H-%1").arg(QLatin1String(id));
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, "
                              "DcrDate, RoomID, DavrelonType, Used_PHICMemberNumber) VALUES (?, "
                              "?, ?, ?, ?, ?, ?)"),
               {id, hospNum, adm, dcr, room, type, memberNumber});
    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, "
                              "MiddleName) VALUES (?, ?, ?, '')"),
               {hospNum, QString::fromUtf8(last), QString::fromUtf8(first)});
}

// Gives claims 8001 to 8004 an operation each: the first two at the very start and end of May, the
// other two one step outside on either side.
void claimListOperatingRoom(data::Db& db) {
    for (const auto& [id, at] :
         {std::pair{"8001", claimListAt(5, 1)}, std::pair{"8002", claimListAt(5, 31, 23, 59)},
          std::pair{"8003", claimListAt(6, 1)}, std::pair{"8004", claimListAt(4, 30, 23, 59)}}) {
        db.execute(QStringLiteral(
                       "INSERT INTO Station.tbORMasterFile (IdNum, OperationDate) VALUES (?, ?)"),
                   {id, at});
    }
    // The item code is built from the section, as in OR-MAJ, and the bill lines below build theirs
    // in the same way. That is the only link from a bill line through its charge item to a
    // section, so both formats must stay equal.
    for (const auto& [section, name] :
         {std::pair{"MAJ", "MAJOR OPERATING ROOM"}, std::pair{"MIN", "MINOR OPERATING ROOM"}}) {
        db.execute(QStringLiteral("INSERT INTO Build_File.tbCoSection (SectionID, SectionName, "
                                  "RevenueID) VALUES (?, ?, 'OR')"),
                   {section, name});
        db.execute(QStringLiteral("INSERT INTO Build_File.tbCoChargeItem (RevenueCode, ItemCode, "
                                  "Description, SectionID) VALUES ('OR', ?, ?, ?)"),
                   {QStringLiteral("OR-%1").arg(QLatin1String(section)), name, section});
    }
    // All three bill lines are dated 05/15, so 8003 is outside May by its operation date only.
    // 8004 gets no operating room line.
    for (const auto& [id, section] :
         {std::pair{"8001", "MIN"}, std::pair{"8002", "MAJ"}, std::pair{"8003", "MAJ"}}) {
        db.execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, "
                                  "Quantity, Amount, RefNum, TransDate, LocationID, Description) "
                                  "VALUES (?, ?, 'OR', 1, 5000, ?, ?, '', 'Operating room use')"),
                   {id, QStringLiteral("OR-%1").arg(QLatin1String(section)),
                    QStringLiteral("ORB-%1").arg(QLatin1String(id)), claimListAt(5, 15, 9)});
    }
}

// Stores three compensable items of claim 8001. The slashed value goes into isCompensable, and it
// is 1 only for PH02, whose covered amount is 0.
void claimListSlashing(data::Db& db) {
    // The tuples in the braced list must have one common type or the loop does not compile, which
    // is why whole numbers are written as 10.0 and 0.0 beside the fractional amounts.
    for (const auto& [code, revenue, description, quantity, amount, slashed, position, phic] :
         {std::tuple{"PH01", "PH", "Amoxicillin 500 mg & <syrup>", 10.0, 425.75, 0, "2", 300.50},
          std::tuple{"PH02", "PH", "Paracetamol PEÑA'S", 4.0, 120.25, 1, "2", 0.0},
          std::tuple{"LB01", "LB", "Complete blood count", 1.0, 350.0, 0, "3", 350.0}}) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_Compensable (IDNum, Code, "
                                  "RevenueID, Description, Quantity, Amount, isCompensable, "
                                  "Position, PHICAmount) VALUES ('8001', ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, revenue, QString::fromUtf8(description), quantity, amount, slashed,
                    position, phic});
    }
}

// Adds the packages, visits, laboratory lines and case types for the census and logbook reports.
// It updates rows of claims 8001, 8002, 8201 and 8101B, so it must run after those are inserted;
// otherwise the updates would match nothing without an error.
void claimListCensus(data::Db& db) {
    for (const auto& [id, name, category] :
         {std::tuple{901, "COVID-19 MODERATE", "COVID"}, std::tuple{902, "RT-PCR TEST", "RTPCR"}}) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPackage (PackageID, Package, Amount, "
                                  "PatientCategory) VALUES (?, ?, 0, ?)"),
                   {id, name, category});
    }
    // Puts 9002, admitted in the last minute of May, in the COVID package.
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, "
                       "MedDrug, MedOthers, MedOR) VALUES ('9002', 901, 0, 0, 0, 0)"));
    struct Visit {
        const char* id;
        const char* last;
        const char* first;
        QDateTime at;
        const char* erNum;
        const char* hemoNum;
        int hemo;
    };
    // Two visits fall on 05/31, one with an ER number and one marked as hemodialysis. 9203B comes
    // one minute before that day, and has a hemodialysis number although its flag is 0.
    const Visit visits[] = {
        {"9201B", "VISITA-PEÑA", "JUAN & <OPD>", claimListAt(5, 31, 8), "ER-0531", "", 0},
        {"9202B", "DIALISIS O'TOOLE", "MARÍA", claimListAt(5, 31, 10), "", "HD-7", 1},
        {"9203B", "OUTSIDE", "DIALYSIS", claimListAt(5, 30, 23, 59), "", "HD-8", 0},
    };
    // The hospital number drops the letter here, so 9201B becomes H-9201, unlike the claims, which
    // keep theirs. The tbMaster row uses the same value, so the name is still found.
    for (const Visit& v : visits) {
        const QString hospNum = QStringLiteral("H-%1").arg(QLatin1String(v.id).left(4));
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, "
                                  "ERNum, HemoNum, ishemodialysis, Used_PHICMemberNumber, "
                                  "DavrelonType) VALUES (?, ?, ?, ?, ?, ?, ?, 'EMPLOYED')"),
                   {v.id, hospNum, v.at, v.erNum, v.hemoNum, v.hemo,
                    QStringLiteral("19-00%1-2345-6").arg(QLatin1String(v.id).left(4))});
        db.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, "
                                  "FirstName, MiddleName) VALUES (?, ?, ?, '')"),
                   {hospNum, QString::fromUtf8(v.last), QString::fromUtf8(v.first)});
    }
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, "
                       "MedDrug, MedOthers, MedOR) VALUES ('9201B', 902, 0, 0, 0, 0)"));
    // The laboratory's lines of the claims, the claims' case types, an RT-PCR claim.
    for (const auto& [table, id, at, description, amount] :
         {std::tuple{"Billing.tbBillDailyBill", "8001", claimListAt(5, 1),
                     "Fasting blood sugar & lipid <panel>", 1250.75},
          std::tuple{"Billing.tbBillDailyBill", "8002", claimListAt(5, 31, 23, 59),
                     "Sputum AFB PEÑA'S", 450.25},
          std::tuple{"Billing.tbBillDailyBill", "8003", claimListAt(6, 1), "Creatinine", 300.00},
          std::tuple{"Billing.tbBillDailyBill", "8004", claimListAt(4, 30, 23, 59), "Urinalysis",
                     120.50},
          std::tuple{"Billing.tbBillOPDailyOut", "8101B", claimListAt(5, 31, 12), "RT-PCR swab",
                     1800.00}}) {
        // The table name is put into the text because a question mark can stand for a value but
        // not for a table. This lets one statement serve in-patient and out-patient lines; the
        // names come only from the list above.
        db.execute(QStringLiteral("INSERT INTO %1 (IDNum, ItemID, RevenueID, Quantity, Amount, "
                                  "RefNum, TransDate, LocationID, Description) VALUES (?, 'LB80', "
                                  "'LB', 1, ?, ?, ?, '', ?)")
                       .arg(QLatin1String(table)),
                   {id, amount, QStringLiteral("LAB-%1").arg(QLatin1String(id)), at,
                    QString::fromUtf8(description)});
    }
    for (const auto& [id, caseType] : {std::pair{"8001", "A"}, std::pair{"8002", "B"},
                                       std::pair{"8201", "A"}, std::pair{"8101B", "A"}}) {
        db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET CaseType = ? WHERE IDNum = ?"),
                   {caseType, id});
    }
    db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedActual SET PackageID = 902 WHERE IDNum = "
                       "'8101B'"));
    // This claim is discharged in May but neither filed nor transmitted. It is added after the
    // case types are set, and gets none.
    claimListInsert(db, {"8301D", "DIRECT-FILER", "ANA & <D>", "1", claimListAt(5, 15, 9),
                         QVariant(), "", 0, "", QVariant(), 650.40, 0});
    // A second doctor for 8002, with a fee of 0, beside the surgeon's row that
    // fillClaimListSources adds.
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, "
                       "DoctorName, DavrelonPF) VALUES ('8002', 'P', 'D4', "
                       "'DR. ANDRES BONIFACIO', 0)"));
}

// Sets the named parameters and then fixes the print date and time, so that a page does not change
// with the day the test runs. It clears nothing, so a report can be bound in several steps, as
// goldenLicensing does.
void claimListBind(engine::Report& report,
                   const std::vector<std::pair<const char*, QVariant>>& values) {
    for (const auto& [name, value] : values) {
        if (engine::ParameterField* f = report.ParameterFields().find(QLatin1String(name))) {
            f->AddCurrentValue(value);
        } else {
            // This failure is not fatal: the test is marked as failed but the loop goes on, so one
            // run reports all the unknown names.
            ADD_FAILURE() << report.fileName().toStdString() << " has no field " << name;
        }
    }
    report.setPrintDate(QDate(2015, 6, 2));
    report.setPrintTime(QTime(9, 15));
}

}  // namespace

// Declared ahead because claimListGoldenDb calls it before its definition. It must stay outside
// the unnamed namespace, or it would declare a different function from the one defined below.
void fillClaimListSources(data::Db& db);

namespace {

// The golden pages of these kinds read a database of their own on the engine of the one they
// are given (the claims of fillClaim, fillViewerReports and these), so that their rows never
// reach the pages of the templates printed after them in that one.
data::Db& claimListGoldenDb(engine::Report& report, data::Db& given) {
    // The golden functions here share the name "claim lists" and one set of rows. fillClaim comes
    // first and brings the name row of user EMP1, whom the later claims refer to.
    return ownGoldenDb(report, given, QStringLiteral("claim lists"), [](data::Db& db) {
        fillClaim(db);
        fillViewerReports(db);
        fillClaimListSources(db);
    });
}

}  // namespace

// Adds the May 2015 rows in order of dependence: claims first, then the doctors, payments,
// operations and charges that name them, then admissions and the census, and last the procedure
// that works on the stored rows.
void fillClaimListSources(data::Db& db) {
    // Claim 8101B serves as the mark that the rows are already there, which makes a second call
    // harmless. If it is ever taken out of the list below, this test must look for another claim.
    if (db.open("SELECT COUNT(*) AS n FROM Davrelon.tbMedPatient WHERE IDNum = '8101B'")
            .at(0, "n")
            .toInt() > 0) {
        return;
    }
    const QVariant none;
    // 8001 and 8002 are discharged at the two ends of May and filed at the two ends of 05/12; 8003
    // and 8004 miss both periods by a minute or less. 8201 is transmitted in the last minute of
    // May, while 8202 and 8203 are transmitted just after and just before the month.
    const ClaimListClaim claims[] = {
        {"8001", "DE LOS REYES-PEÑA", "ANA & <TWIN B>", "1", claimListAt(5, 1), claimListAt(5, 12),
         "EMP1", 1, "T-501", claimListAt(5, 4, 9), 1250.25, 1000.00},
        {"8002", "MAÑALAC-O'HARA", "JOSÉ <III>", "2", claimListAt(5, 31, 23, 59),
         claimListAt(5, 12, 23, 59), "EMP2", 0, "", none, 2100.10, 845.35},
        {"8101B", "SAN JOSÉ", "LUZ & <B>", "3", claimListAt(5, 31, 12), claimListAt(5, 12, 10),
         "EMP1", 0, "", none, 1500.25, 0},
        {"8201", "DEL ROSARIO-ÑAÑEZ", "CARLO & <JR>", "2", claimListAt(5, 26, 8), none, "", 1,
         "T-502", claimListAt(5, 31, 23, 59), 2345.67, 0},
        {"8003", "OUTSIDE", "JUNE", "1", claimListAt(6, 1), claimListAt(5, 13), "EMP1", 0, "", none,
         900, 0},
        {"8004", "OUTSIDE", "APRIL", "1", claimListAt(4, 30, 23, 59), claimListAt(5, 11, 23, 59),
         "EMP1", 0, "", none, 700, 0},
        {"8202", "OUTSIDE", "TRANSMITTED LATER", "1", claimListAt(4, 20, 8), none, "", 1, "T-503",
         claimListAt(6, 1), 800, 0},
        {"8203", "OUTSIDE", "TRANSMITTED BEFORE", "1", claimListAt(4, 25, 8), none, "", 1, "T-499",
         claimListAt(4, 30, 23, 59), 600, 0},
    };
    for (const ClaimListClaim& c : claims) {
        claimListInsert(db, c);
    }
    // Doctor D1 on claim 8001 is the one goldenDoctorPatients asks for. fillClaim uses the same
    // code on claim 1001, but that one was discharged in March 2014, outside the period.
    for (const auto& [id, type, code, name, service, pf] :
         {std::tuple{"8001", "P", "D1", "DR. JOSE RIZAL", "", 1000.50},
          std::tuple{"8002", "S", "D3", "DR. JUAN LUNA", "Appendectomy & drainage <open>",
                     1500.00}}) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, "
                                  "DoctorName, ServicePerformed, DavrelonPF) VALUES (?, ?, ?, ?, "
                                  "?, ?)"),
                   {id, type, code, name, service, pf});
    }
    // The net amount is the payment less the tax: 800.25 - 80.03 = 720.22. The three numbers are
    // stored as given, so changing one means working out the others.
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, "
                              "DocCode, UserID, APV, DatePaid, WTax, Net) VALUES ('8001', "
                              "'OR-8501', 800.25, 'D1', 'EMP1', 'APV-0512', ?, 80.03, 720.22)"),
               {claimListAt(5, 25)});
    // The steps run in time order from 05/02 09:00 to 05/03 08:00, and the transmitted date equals
    // the one on claim 8001, 05/04 09:00.
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbQualityObjective (IDNum, Step1Date, "
                              "Step2Date, Step3Date, TransmittedDate, Step1User) VALUES ('8001', "
                              "?, ?, ?, ?, 'EMP1')"),
               {claimListAt(5, 2, 9), claimListAt(5, 2, 15, 30), claimListAt(5, 3, 8),
                claimListAt(5, 4, 9)});
    claimListOperatingRoom(db);
    claimListSlashing(db);
    const QVariant noDischarge;
    // The four admissions from 9000 to 9003 have no discharge and test the admission date: 9001
    // and 9002 lie at the two ends of May, 9000 and 9003 just outside.
    claimListAdmission(db, "9000", "OUTSIDE", "APRIL", claimListAt(4, 30, 23, 59), noDischarge,
                       "201", "", "19-009000-2345-6");
    claimListAdmission(db, "9001", "D'ANGELO & SONS", "NIÑO <JR>", claimListAt(5, 1), noDischarge,
                       "202", "", "19-009001-2345-6");
    claimListAdmission(db, "9002", "MAÑALAC", "ROSA", claimListAt(5, 31, 23, 59), noDischarge,
                       "ICU-1", "", "19-009002-2345-6");
    claimListAdmission(db, "9003", "OUTSIDE", "JUNE", claimListAt(6, 1), noDischarge, "203", "",
                       "19-009003-2345-6");
    // The four admissions from 9101 to 9104 share an admission date and test the discharge day
    // 05/31: 9101 leaves at its first minute, 9102 at its last, 9103 at the next midnight and 9104
    // a minute before the day begins.
    claimListAdmission(db, "9101", "O'NEIL-PEÑA & <SONS>", "MARÍA", claimListAt(5, 27),
                       claimListAt(5, 31), "410", "EMPLOYED", QVariant());
    claimListAdmission(db, "9102", "BAUTISTA", "ÑORA", claimListAt(5, 27),
                       claimListAt(5, 31, 23, 59), "411", "", QVariant());
    claimListAdmission(db, "9103", "OUTSIDE", "JUNE", claimListAt(5, 27), claimListAt(6, 1), "412",
                       "EMPLOYED", QVariant());
    claimListAdmission(db, "9104", "OUTSIDE", "MAY", claimListAt(5, 27), claimListAt(5, 30, 23, 59),
                       "413", "EMPLOYED", QVariant());
    claimListCensus(db);
    // The table is emptied first so that rows already in it cannot mix with those of this run. The
    // procedure is called last so that it finds all the rows inserted above.
    db.execute("DELETE FROM Davrelon.tbmedQO");
    db.call("DavreRep_GenerateQualityObjective", {"05/01/2015"});
}

// The day is 05/12, on which 8001 and 8002 are filed; 8003 and 8004 are filed just after and just
// before it.
void goldenFiledClaims(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@STARTDATE", "05/12/2015"}, {"@TYPE", "1"}});
}

// The procedure is called on the database that claimListGoldenDb returns, not on the db passed in,
// which need not hold the admissions 9101 to 9104.
void goldenDailyDischarges(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db).call("Patient_Data..sp_Adm_DailyDischarges", {"05/31/2015"});
    claimListBind(report, {{"REPORTDATE", "05/31/2015"}});
}

// Serves templates that have different sets of these three parameters. It asks for each field
// before adding its value, because claimListBind reports a failure for a name the template lacks.
void goldenClaimListPeriod(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    // The fields the template has of the period and the patients' kind (every kind).
    std::vector<std::pair<const char*, QVariant>> values;
    for (const auto& [name, value] :
         {std::pair{"@STARTDATE", "05/01/2015"}, std::pair{"@ENDDATE", "05/31/2015"},
          std::pair{"@TYPE", "0"}}) {
        if (report.ParameterFields().find(QLatin1String(name)) != nullptr) {
            values.push_back({name, QString::fromLatin1(value)});
        }
    }
    claimListBind(report, values);
}

// The month is passed as its first day.
void goldenClaimListMonth(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@STARTDATE", "05/01/2015"}});
}

void goldenDoctorPatients(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report,
                  {{"@STARTDATE", "05/01/2015"}, {"@ENDDATE", "05/31/2015"}, {"@DOCTORID", "D1"}});
}

// Binds in three steps: the period through goldenClaimListPeriod, then the preparer's name, then
// the LicensingServices subreport. The subreport has parameter fields of its own, so the period
// must be given to it again.
void goldenLicensing(data::Db& db, engine::Report& report) {
    goldenClaimListPeriod(db, report);
    claimListBind(report, {{"PREPAREDBY", "Maria L. Reyes"}});
    const std::shared_ptr<engine::Report> services = report.OpenSubreport("LicensingServices");
    claimListBind(*services, {{"@STARTDATE", "05/01/2015"}, {"@ENDDATE", "05/31/2015"}});
}

// The period is May moved 60 days on: 05/01 plus 60 days is 06/30, and 05/31 plus 60 days is
// 07/30. Those are the discharge dates of 8001 and 8002.
void goldenLapsing(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@STARTDATE", "06/30/2015"}, {"@ENDDATE", "07/30/2015"}});
}

// 8001 is the claim whose items claimListSlashing stores.
void goldenPharmacyCharges(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@IDNUM", "8001"}});
}

// Start and end are the same day, 05/31, on which 9201B and 9202B visit. A template with
// @REPORTTYPE must also have @USERID, since the two are added together and a missing one fails the
// test.
void goldenCensusDay(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    std::vector<std::pair<const char*, QVariant>> values{{"@STARTDATE", "05/31/2015"},
                                                         {"@ENDDATE", "05/31/2015"}};
    if (report.ParameterFields().find(QStringLiteral("@REPORTTYPE")) != nullptr) {
        values.push_back({"@REPORTTYPE", 6});
        values.push_back({"@USERID", "EMP1"});
    }
    claimListBind(report, values);
}

void goldenCensusDate(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@DATE", "05/31/2015"}});
}

// Binds all four names without asking first, so a template that lacks one of them fails the test.
void goldenUntransmittedByType(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@STARTDATE", "05/01/2015"},
                           {"@ENDDATE", "05/31/2015"},
                           {"@REPORTTYPE", 6},
                           {"@USERID", "EMP1"}});
}

// LB is the revenue code of the laboratory lines from claimListCensus. Those of 8001, 8002 and
// 8101B fall in May; those of 8003 and 8004 lie just outside.
void goldenLaboratoryLogbook(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@STARTDATE", "05/01/2015"},
                           {"@ENDDATE", "05/31/2015"},
                           {"@REVENUEID", "LB"},
                           {"PAGESTART", 4.0},
                           {"CASESTART", 11.0},
                           {"@OPTION", 1}});
}

// The period is the usual May, but these parameters carry STR in their names, so
// goldenClaimListPeriod would not find them.
void goldenClassification(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@STRSTARTDATE", "05/01/2015"}, {"@STRENDDATE", "05/31/2015"}});
}

// The period is given as years in text, not as dates. The report option is added only when the
// template has that field, so one function serves both forms.
void goldenProcessYears(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    std::vector<std::pair<const char*, QVariant>> values{{"@STARTDATE", "2015"},
                                                         {"@ENDDATE", "2015"}};
    if (report.ParameterFields().find(QStringLiteral("@REPORTOPTION")) != nullptr) {
        values.push_back({"@REPORTOPTION", "1"});
    }
    claimListBind(report, values);
}

// 05/15 is the date of the three operating room bill lines from claimListOperatingRoom, so moving
// either date would part the report from its rows.
void goldenSectionOperations(data::Db& db, engine::Report& report) {
    claimListGoldenDb(report, db);
    claimListBind(report, {{"@DATE", "05/15/2015"}, {"@SECTIONID", ""}});
}

}  // namespace printing_test
