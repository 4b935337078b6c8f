/*
 * Fills the test database with fixed rows that the viewer's period reports and letters read. Four
 * main claims are written in a loop, each with its computation, and single inserts then attach
 * payments, a doctor's fee, a transmittal and report rows to them by claim number. Amounts are
 * chosen to add up across tables, and names carry apostrophes, ampersands, angle brackets and
 * accented letters so that quoting and escaping are exercised. A change to one figure therefore
 * usually needs a matching change in another insert and in the tests that expect it.
 */
#include "ViewerReportsFixture.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <tuple>

#include "data/Db.h"

namespace printing_test {

void fillViewerReports(data::Db& db) {
    // Values are bound and not written into the SQL, so the apostrophe in O'BRIEN-PEÑA needs no
    // escaping. Their order must follow the column list of each statement.
    auto run = [&db](const char* sql, const QVariantList& values) {
        db.execute(QString::fromUtf8(sql), values);
    };
    for (const auto& [code, name] :
         {std::pair{1, "EMPLOYED - PRIVATE"}, std::pair{2, "EMPLOYED - GOVERNMENT"},
          std::pair{3, "INDIVIDUALLY PAYING"}}) {
        run("INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)", {code, name});
    }
    // Stands for a column without a value; the isNull() tests in the loop also use it to leave the
    // remarks empty when their date is missing.
    const QVariant none;
    struct Claim {
        const char* id;
        const char* last;
        const char* first;
        const char* middle;
        const char* type;
        QDateTime adm;
        QDateTime dcr;
        QVariant transmittal;
        QVariant transDate;
        int tbDots;
        QVariant rthDate;
        QVariant denied;
        double roomBoard;
        double drugs;
    };
    // The discharge times sit on the edges of March 2014. A filter that compares with 03/31/2014
    // at midnight would lose 4002, discharged at 23:59 that day, and one that includes 04/01/2014
    // 00:00 would wrongly pick up 4003.
    const Claim claims[] = {
        {"4001", "O'BRIEN-PEÑA", "ANA & <TWIN A>", "D.", "1",
         QDateTime(QDate(2014, 2, 25), QTime(7, 15)), QDateTime(QDate(2014, 3, 1), QTime(0, 0)),
         "T-120", QDateTime(QDate(2014, 3, 3), QTime(9, 0)), 0, none, none, 1250.25, 1000.00},
        {"4002", "MAÑALAC", "JOSÉ", "BAUTISTA", "2", QDateTime(QDate(2014, 3, 28), QTime(10, 0)),
         QDateTime(QDate(2014, 3, 31), QTime(23, 59)), none, none, 1, QDate(2014, 3, 31),
         QDate(2014, 4, 15), 2100.10, 845.35},
        {"4003", "OUTSIDE", "APRIL", "", "1", QDateTime(QDate(2014, 3, 30), QTime(8, 0)),
         QDateTime(QDate(2014, 4, 1), QTime(0, 0)), none, none, 0, none, none, 900, 0},
        {"4004", "OUTSIDE", "FEBRUARY", "", "1", QDateTime(QDate(2014, 2, 20), QTime(8, 0)),
         QDateTime(QDate(2014, 2, 28), QTime(23, 59)), none, none, 0, none, none, 700, 0},
    };
    for (const Claim& c : claims) {
        // Several identifiers derive from the claim number: 4001 gets hospital number H-4001,
        // member number 19-004001-2345-6 and tracking number TRK-4001. Only 4001 is marked as
        // having its form printed.
        run("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
            "MemberType, AdmDate, DcrDate, MemberNumber, TrackingNumber, TransmittalNum, "
            "TransDate, isTBDotsPatient, isForm2Printed, HouseStreet, Barangay, ZipCode, RTHDate, "
            "RTHRemarks, DateDenied, ReasonDenied, DeniedRemarks) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.id,
             QStringLiteral("H-%1").arg(c.id),
             QString::fromUtf8(c.last),
             QString::fromUtf8(c.first),
             c.middle,
             c.type,
             c.adm,
             c.dcr,
             QStringLiteral("19-00%1-2345-6").arg(c.id),
             QStringLiteral("TRK-%1").arg(c.id),
             c.transmittal,
             c.transDate,
             c.tbDots,
             QString(c.id) == "4001" ? 1 : 0,
             "12 Mabini St.",
             "Brgy. San Roque",
             "1000",
             c.rthDate,
             c.rthDate.isNull() ? none : QVariant("Lacking operative record & <signature>"),
             c.denied,
             c.denied.isNull() ? none : QVariant("Claim filed beyond 60 days of discharge"),
             c.denied.isNull() ? none : QVariant("Appeal period ended 05/15/2014")});
        // The claim's hospital part is split between room and drugs alone. For 4001 that is
        // 1,250.25 + 1,000.00 = 2,250.25.
        run("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, "
            "MedOthers, MedOR) VALUES (?, ?, ?, ?, ?, ?)",
            {c.id, 1, c.roomBoard, c.drugs, 0, 0});
    }
    // The actual fee of 2,000.00 is the two shares together, 1,000.50 + 999.50. With the hospital
    // part of 2,250.25, the share of 1,000.50 brings claim 4001 to 3,250.75.
    run("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, PHICNumber, "
        "ActualPF, DavrelonPF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"4001", "P", "D1", "DR. JOSE RIZAL", "1102-0001", 2000, 1000.50, 999.50});
    // The whole 1,000.50 is booked to room and board, and the tax of 20.01 is 2 percent of it.
    run("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
        "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, DatePaid, UserID) VALUES (?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        {"4001", "OR-5501", "1", 1000.50, 20.01, 1000.50, 0, 0, 0, "APV-0312", QDate(2014, 3, 20),
         "EMP1"});
    // Claim 4004 was discharged in February but this payment is dated the last day of March, so
    // selecting by payment date and by discharge date gives different claims.
    run("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
        "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, DatePaid, UserID) VALUES (?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)",
        {"4004", "OR-5502", "1", 350.75, 0, 0, 0, 0, 0, "APV-0331", QDate(2014, 3, 31), "EMP1"});
    // The net is the fee less the tax withheld: 800.25 - 80.03 = 720.22. The receipt number is the
    // one of the hospital's payment for 4001, which ties the two together.
    run("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, DocCode, UserID, APV, "
        "DatePaid, WTax, Net) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"4001", "OR-5501", 800.25, "D1", "EMP1", "APV-0312", QDate(2014, 3, 25), 80.03, 720.22});
    // The patient row of 4002 has no transmittal number or date, so this row alone puts the claim
    // in a transmittal of EMP1.
    run("INSERT INTO Davrelon.tbMedTransmittal (IDNum, UserID, Category, AdmDate, TransDate, "
        "Refiled, ListKind, PBEF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"4002", "EMP1", "", QDate(2014, 3, 28), QDate(2014, 3, 12), 0, 1, 1});
    // Three more confinements of patient H-4001 in 2014: 4 + 20 + 15 + 9 = 48 days in all.
    for (const auto& [id, from, to] :
         {std::tuple{"4011", QDate(2014, 1, 2), QDate(2014, 1, 22)},
          std::tuple{"4012", QDate(2014, 5, 1), QDate(2014, 5, 16)},
          std::tuple{"4013", QDate(2014, 12, 22), QDate(2014, 12, 31)}}) {
        // The shared hospital number H-4001 is what joins these stays to claim 4001, so it must
        // match the number built in the loop above. The day total counts calendar dates: 02/25 to
        // 03/01 is 4 days although the hours come to less.
        run("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
            "MemberType, AdmDate, DcrDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, "H-4001", "O'BRIEN-PEÑA", "ANA & <TWIN A>", "D.", "1",
             QDateTime(from, QTime(8, 0)), QDateTime(to, QTime(17, 0))});
    }
    // This row holds finished text and sums, not codes to look up, so it must be kept in step with
    // claim 4001 by hand: 1,250.25 + 1,000.00 + 1,000.50 = 3,250.75.
    run("INSERT INTO Davrelon.tbMedRepDailyDavrelon (UserID, Variant, IDNum, PatientName, "
        "MemberType, DcrDate, RoomBoard, Drugs, Others, ORAmt, PF, Total) VALUES (?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?)",
        {"EMP1", "DAILY", "4001", "O'BRIEN-PEÑA, ANA & <TWIN A> D.", "EMPLOYED - PRIVATE",
         QDate(2014, 3, 1), 1250.25, 1000, 0, 0, 1000.50, 3250.75});
    // The two expiry dates differ so that a date between them, such as 06/30/2014, finds D1
    // expired and D2 still valid. D1 is also the doctor on claim 4001.
    for (const auto& [id, last, expires] :
         {std::tuple{"D1", "RIZAL", QDate(2014, 4, 30)},
          std::tuple{"D2", "MABINI & SONS", QDate(2014, 12, 31)}}) {
        run("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, Specialization, "
            "PhilHealthNum, PHICValidFrom, PHICExpireDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, last, "JOSÉ", "Internal Medicine", "1102-0001-9", QDate(2013, 1, 1), expires});
    }
    // Claim 1003 is not inserted by this function. The dates agree with each other: counted from
    // 06/02/2013, the expected delivery on 03/09/2014 is 280 days later, the delivery on
    // 03/02/2014 is 273 days or 39 weeks, and the visit on 02/24/2014 falls in week 38. The visit
    // date is passed as text, unlike the others.
    run("INSERT INTO Davrelon.tbMedMaternity (IDNum, PrenatalDate, MenstrualHistLMP, MenarcheAge, "
        "ObstetricHist, ObstetricRisk, AdmDiagnosis, ExpectedDeliveryDate, VisitDate, AOG, Weight, "
        "BP, DeliveryDate, ObstetricIndex, DeliveryManner, Presentation, FetalOutcome, Sex, "
        "BirthWeight, APGARScore, PostpartumDate, DCRDate, PostpartumCare) VALUES (?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"1003",
         QDate(2013, 8, 12),
         QDate(2013, 6, 2),
         "13",
         "G2P1 (1001)",
         "None",
         "Pregnancy uterine, 39 weeks AOG, in labor",
         QDate(2014, 3, 9),
         "02/24/2014",
         "38 weeks",
         "61.5 kg",
         "110/70",
         QDateTime(QDate(2014, 3, 2), QTime(4, 25)),
         "G2P2",
         "Normal spontaneous",
         "Cephalic",
         "Live born",
         "F",
         "3,150 g",
         "8 & 9",
         QDate(2014, 3, 4),
         QDateTime(QDate(2014, 3, 5), QTime(14, 7)),
         "Breastfeeding & family planning counselling"});
    // Claim 1001 is not inserted here either. The memo comes to 1,200.00 + 300.50 = 1,500.50.
    run("INSERT INTO Davrelon.tbMedCM (IdNum, CMNumber, CMRoomBoard, CMDrugs, CMOthers, CMOR, "
        "UserID) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {"1001", "CM-0042", 1200, 300.5, 0, 0, "EMP1"});
}

}  // namespace printing_test
