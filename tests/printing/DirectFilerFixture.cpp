/*
 * Fills a database with claims around June 2014 for printing tests. Eight claims come from one
 * table in the code, and a loop turns each into a patient row, an amounts row and a confinement
 * row joined by IDNum. Payments, a doctor and a doctor's payment are then added for some of those
 * claims, so their IDNum values must match the table. The last row names claim 4001, whose patient
 * row is not inserted here.
 */
#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <tuple>

#include "ViewerReportsFixture.h"
#include "data/Db.h"

namespace printing_test {

// Plain inserts with fixed keys and no clearing first, so a second call on the same database would
// try to add the same rows again.
void fillDirectFilersAndServicePatients(data::Db& db) {
    auto run = [&db](const char* sql, const QVariantList& values) {
        db.execute(QString::fromUtf8(sql), values);
    };
    // A null QVariant, bound as SQL NULL; an untransmitted claim gets it for both its transmittal
    // number and its date.
    const QVariant none;
    struct Claim {
        const char* id;
        const char* last;
        const char* first;
        const char* type;
        QDateTime adm;
        QDateTime dcr;
        // A QVariant rather than a QDateTime so that it can be null, which also decides whether
        // the claim gets a transmittal number.
        QVariant transDate;
        int kind;  // 1 in-patient, 2 out-patient
        int hemo;
        const char* accommodation;
        double hospital;
    };
    // Discharge times sit on the edges of June 2014: 5003D leaves at 06/01 00:00, 5002D at 06/30
    // 23:59 and 5004D at 07/01 00:00, just past the month. 5005D is discharged within June but
    // already has a transmittal date. Names carry accents, an apostrophe, ampersands and angle
    // brackets, which must survive storage and printing.
    const Claim claims[] = {
        {"5001D", "DELA CRUZ", "JUAN SANTOS", "1", QDateTime(QDate(2014, 5, 28), QTime(9, 0)),
         QDateTime(QDate(2014, 6, 2), QTime(11, 30)), none, 1, 0, "P", 8500.25},
        {"5002D", "O'NEIL & SONS <B>", "MARÍA", "2", QDateTime(QDate(2014, 6, 30), QTime(8, 0)),
         QDateTime(QDate(2014, 6, 30), QTime(23, 59)), none, 2, 0, "P", 1200.50},
        {"5003D", "PEÑA", "ROSA", "3", QDateTime(QDate(2014, 5, 31), QTime(7, 0)),
         QDateTime(QDate(2014, 6, 1), QTime(0, 0)), none, 2, 1, "N", 2600},
        {"5004D", "OUTSIDE", "JULY", "1", QDateTime(QDate(2014, 6, 29), QTime(8, 0)),
         QDateTime(QDate(2014, 7, 1), QTime(0, 0)), none, 1, 0, "P", 900},
        {"5005D", "SENT", "ALREADY", "1", QDateTime(QDate(2014, 6, 3), QTime(8, 0)),
         QDateTime(QDate(2014, 6, 5), QTime(10, 0)), QDateTime(QDate(2014, 6, 15), QTime(9, 0)), 1,
         0, "P", 700},
        {"5101", "SANTOS", "PEDRO & <SON>", "1", QDateTime(QDate(2014, 5, 20), QTime(8, 0)),
         QDateTime(QDate(2014, 5, 24), QTime(10, 0)), QDateTime(QDate(2014, 5, 30), QTime(9, 0)), 1,
         0, "N", 4500.75},
        {"5102", "PRIVADO", "LUIS", "1", QDateTime(QDate(2014, 5, 21), QTime(8, 0)),
         QDateTime(QDate(2014, 5, 25), QTime(10, 0)), QDateTime(QDate(2014, 5, 30), QTime(9, 0)), 1,
         0, "P", 3000},
        {"5103", "SERVICIO", "NEXTDAY", "1", QDateTime(QDate(2014, 5, 22), QTime(8, 0)),
         QDateTime(QDate(2014, 5, 26), QTime(10, 0)), QDateTime(QDate(2014, 5, 30), QTime(9, 0)), 1,
         0, "N", 2000},
    };
    for (const Claim& c : claims) {
        // The id is built into the other numbers, so 5101 gets H-5101 and 02-005101-777-1. Names
        // go through fromUtf8 to keep letters such as Ñ.
        run("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
            "MemberType, AdmDate, DcrDate, MemberNumber, TransmittalNum, TransDate) VALUES (?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.id, QStringLiteral("H-%1").arg(c.id), QString::fromUtf8(c.last),
             QString::fromUtf8(c.first), "", c.type, c.adm, c.dcr,
             QStringLiteral("02-00%1-777-1").arg(c.id),
             c.transDate.isNull() ? none : QVariant("T-130"), c.transDate});
        // The whole hospital amount goes to room and board, with the other categories zero, so the
        // row's total equals that one figure.
        run("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, "
            "MedOthers, MedOR, PatientKind) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {c.id, 1, c.hospital, 0, 0, 0, c.kind});
        run("INSERT INTO Davrelon.tbMedConfinementInfo (IDNum, AccomodationType, isHemoProcedure) "
            "VALUES (?, ?, ?)",
            {c.id, c.accommodation, c.hemo});
    }
    run("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, PHICNumber, "
        "ActualPF, DavrelonPF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"5001D", "P", "D2", "DR. APOLINARIO MABINI", "1102-0002", 3000, 3000, 0});
    // The service patient and the private patient paid on 06/20/2014, the other the next day.
    for (const auto& [id, receipt, amount, paid] :
         {std::tuple{"5101", "OR-6601", 4500.75, QDate(2014, 6, 20)},
          std::tuple{"5102", "OR-6601", 3000.0, QDate(2014, 6, 20)},
          std::tuple{"5103", "OR-6602", 2000.0, QDate(2014, 6, 21)}}) {
        // Each amount equals the claim's hospital figure and is again all room and board. 5101 and
        // 5102 share receipt OR-6601, which therefore totals 4500.75 + 3000 = 7500.75.
        run("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
            "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, DatePaid, UserID) VALUES (?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, receipt, "1", amount, 0, amount, 0, 0, 0, "APV-0620", paid, "EMP1"});
    }
    // Same receipt, APV and day as the hospital payment of 5101; the net is 1200 less 120 tax,
    // 1080.
    run("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, DocCode, UserID, APV, "
        "DatePaid, WTax, Net) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"5101", "OR-6601", 1200.00, "D2", "EMP1", "APV-0620", QDate(2014, 6, 20), 120, 1080});
    // Claim Form 2 of claim 4001 processed before its transmittal, and the insurer's receipt.
    run("INSERT INTO Davrelon.tbMedClaimProcessor (idnum, CF2ProcessedBy, CF2ProcessedName, "
        "CF2ProcessedDate) VALUES (?, ?, ?, ?)",
        {"4001", "EMP1", "REYES, MARIA L.", QDate(2014, 3, 2)});
}

}  // namespace printing_test
