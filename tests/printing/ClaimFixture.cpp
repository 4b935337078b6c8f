/*
 * Fills a database with rows of an in-patient claim, an out-patient visit and a second, refiled
 * claim for the printing tests. The rows refer to each other by value: IDNum ties a claim's rows
 * together, HospNum leads to the patient's name, RevenueID to the name of a charge, and LineNo to
 * a bill line by its place in the insert order. Changing an amount or the order of the bill lines
 * therefore means changing the shares and claim parts that repeat them.
 */
#include "ClaimFixture.h"

#include <QDate>
#include <QDateTime>

#include "data/Db.h"

namespace printing_test {

// Inserts without looking for existing rows, so it is meant to run once on a database that does
// not hold them yet.
void fillClaim(data::Db& db) {
    const QDateTime adm(QDate(2014, 3, 1), QTime(8, 30));
    const QDateTime dcr(QDate(2014, 3, 5), QTime(14, 7));
    // The values are bound by position, so each list must follow the order of the columns named in
    // its statement.
    auto run = [&db](const char* sql, const QVariantList& values) {
        db.execute(QString::fromLatin1(sql), values);
    };
    run("INSERT INTO Password.tbPasswordMain (EmployeeID, FirstName, MiddleName, LastName, "
        "DepartmentID) VALUES (?, ?, ?, ?, ?)",
        {"EMP1", "Maria", "Luna", "Reyes", "8"});
    run("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
        "RoomID) VALUES (?, ?, ?, ?, ?, ?)",
        {"1001", "H-77", adm, dcr, "5501", "305"});
    // The visit has a null discharge, and its hospital number H-78 gets no tbMaster row here; only
    // H-77 does.
    run("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
        "VALUES (?, ?, ?, ?, ?)",
        {"2002B", "H-78", QDateTime(QDate(2014, 1, 31), QTime(9, 0)), QVariant(), "0"});
    run("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
        "(?, ?, ?, ?)",
        {"H-77", "DELA CRUZ", "JUAN", "SANTOS"});
    // Both claims share the hospital number, dates and member number, and differ in name,
    // transmittal and RefiledNum, which is null for 1001. The id is wrapped in a QString for the
    // comparison because == on two char pointers would compare addresses, not text.
    for (const char* id : {"1001", "1003"}) {
        run("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, LastName, "
            "FirstName, MiddleName, MemberNumber, TrackingNumber, TransmittalNum, RefiledNum, "
            "isPBEF, isCashMeds) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, "H-77", adm, dcr, QString::fromLatin1(id) == "1001" ? "DELA CRUZ" : "SANTOS",
             QString::fromLatin1(id) == "1001" ? "JUAN" : "ANA", "SANTOS", "190012345678",
             "TRK-555", QString::fromLatin1(id) == "1001" ? "T-100" : "T-90",
             QString::fromLatin1(id) == "1001" ? QVariant() : QVariant("R-7"), 1, 1});
    }
    run("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, MedOthers, "
        "MedOR) VALUES (?, ?, ?, ?, ?, ?)",
        {"1001", 1, 1200, 3400.5, 800, 0});
    run("INSERT INTO Davrelon.tbMedClaim (IDNum, ActualOutside) VALUES (?, ?)", {"1001", 250});
    const struct {
        const char* item;
        const char* revenue;
        double amount;
        const char* location;
        const char* description;
        int day;
    } lines[] = {
        {"RA01", "RA", 1500, "", "Ward room 305", 1},
        {"RA01", "RA", 1500, "", "Ward room 305", 2},
        {"LB11", "LB", 350, "", "Complete blood count", 1},
        {"PH20", "PH", 425.75, "20", "Amoxicillin 500 mg x 10", 2},
        {"CF01", "CF", -200, "", "Senior citizen discount", 5},
        {"SS01", "SS", -4000, "", "PhilHealth share", 5},
    };
    // The day gives both the date in March 2014 and the reference number, so lines of one day
    // share it: the first RA01 and LB11 are both R1.
    for (const auto& l : lines) {
        run("INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
            "RefNum, TransDate, LocationID, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"1001", l.item, l.revenue, 1, l.amount, QStringLiteral("R%1").arg(l.day),
             QDateTime(QDate(2014, 3, l.day), QTime(10, 0)), l.location, l.description});
    }
    run("INSERT INTO Billing.tbBillOPDailyOut (IDNum, ItemID, RevenueID, Quantity, Amount, "
        "RefNum, TransDate, LocationID, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"2002B", "XR02", "XR", 1, 900, "R9", QDateTime(QDate(2014, 1, 31), QTime(9, 30)), "",
         "Chest X-ray"});
    // The SS lines' revenue code gets no name here, unlike the other codes billed above.
    for (const auto& [id, name] :
         {std::pair{"RA", "ROOM AND BOARD"}, std::pair{"LB", "LABORATORY"},
          std::pair{"PH", "PHARMACY"}, std::pair{"XR", "X-RAY"}, std::pair{"CF", "DISCOUNTS"}}) {
        run("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName) VALUES (?, ?)",
            {id, name});
    }
    // The shares on their bill lines: the first day's room (line 1, distributed), the
    // amoxicillin (line 4).
    // Each at the line's quantity and amount, as a save stores them.
    run("INSERT INTO Davrelon.Davre_Compensable (IDNum, Code, RevenueID, Position, PHICAmount, "
        "isDistribute, LineNo, Quantity, Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"1001", "RA01", "RA", "1", 1200, 1, 1, 1, 1500});
    // Code, line number and amount repeat the fourth bill line: 300.50 of its 425.75 is covered.
    run("INSERT INTO Davrelon.tbMedSOA (IDNum, Code, RevenueID, PHICAmount, LineNo, Amount) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {"1001", "PH20", "PH", 300.5, 4, 425.75});
    // The actual amounts are sums of the bill lines: two room days of 1500 make 3000, PH20 gives
    // 425.75 and LB11 gives 350. The covered amounts 1200 and 300.5 are the two shares stored
    // above.
    const struct {
        const char* position;
        const char* category;
        double actual;
        double phic;
    } parts[] = {{"1", "Room and Board", 3000, 1200},
                 {"2", "Drugs and Medicines", 425.75, 300.5},
                 {"3", "X-ray, Laboratory and Others", 350, 0},
                 {"4", "Operating Room", 0, 0}};
    // The patient's part is computed as actual less covered, so the two always add up: 3000 - 1200
    // = 1800 for the room and 425.75 - 300.5 = 125.25 for the drugs.
    for (const auto& p : parts) {
        run("INSERT INTO Davrelon.tbMedRepClaimParts (IDNum, UserID, Position, Category, Actual, "
            "Davrelon, Patient, Discount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {"1001", "EMP1", p.position, p.category, p.actual, p.phic, p.actual - p.phic, 0});
    }
    // For both doctors the actual fee is the sum of the other two: 1500 + 1500 = 3000 here and
    // 2500 + 2500 = 5000 below.
    run("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, PHICNumber, "
        "ActualPF, DavrelonPF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"1001", "P", "D1", "DR. JOSE RIZAL", "1102-0001", 3000, 1500, 1500});
    run("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, PHICNumber, "
        "ActualPF, DavrelonPF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"1001", "S", "D2", "DR. APOLINARIO MABINI", "1102-0002", 5000, 2500, 2500});
    run("INSERT INTO Davrelon.tbMedSignatory (Code, SignatoryName, OfficialCapacity, isActive) "
        "VALUES (?, ?, ?, ?)",
        {1, "DR. MELCHORA AQUINO", "Medical Director", 1});
    // Refiled agrees with RefiledNum above: 0 for 1001, which has none, and 1 for 1003, refiled in
    // R-7.
    for (const auto& [id, refiled] : {std::pair{"1001", 0}, std::pair{"1003", 1}}) {
        run("INSERT INTO Davrelon.tbMedTransmittal (IDNum, UserID, Category, AdmDate, TransDate, "
            "Refiled, ListKind, PBEF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, "EMP1", "", adm.date(), QDate(2014, 3, 10), refiled, 1, 1});
    }
}

}  // namespace printing_test
