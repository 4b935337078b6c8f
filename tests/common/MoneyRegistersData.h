// Claims and payments of June 2016 for the payment registers: two member types, names with
// ' & < Ñ, amounts of 0.01, 1,350.50 and 1,234,567.89, payments on the first and last days of
// the month and one the day before and one the day after it; in-patients, out-patient visits
// ("B") and a dialysis patient; one company's patients; one underpayment letter.
//
//   4601  type 1 in-patient, discharged 06/01: room 1,350.50 paid OR-7001 / APV-7001 on 06/01;
//         doctor D7 1,000.00 paid 999.99 with tax deducted (OR-7001) -> under-paid by 0.01
//   4602  type 2, discharged 06/30 23:59: 1,234,567.89 paid 1,234,567.90 (OR-7001, 06/30)
//         -> over-paid by 0.01, not refunded
//   4603B type 1 visit of 06/15: 1,000.00 and doctor D8 350.00, nothing paid
//   4604  type 2, discharged in May, refund of 1,350.50 on 06/10
//   4605  type 2 in-patient, discharged 06/10: 0.01 and doctor D8 1,234,567.89, nothing paid
//   4606B type 2 visit of 06/30: 0.01 unpaid, doctor D8 1,350.50 paid without tax (OR-7002)
//   4607  type 1 dialysis, 06/15: 2,600.00 and doctor D7 1,000.00 paid in full (OR-7003)
//   4608  discharged and paid 05/31 (OR-7004), doctor D7 1,350.50 unpaid
//   4609  discharged and paid 07/01 (OR-7005)
//   4610  discharged 02/15, 100.00 and doctor D8 1,000.00 unpaid
// Companies: 4601, 4602 and 4604 are patients of account C-100.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "data/Db.h"

namespace testing_support {

inline void fillMoneyRegisters(data::Db& db) {
    auto run = [&db](const char* sql, const QVariantList& values) {
        db.execute(QString::fromUtf8(sql), values);
    };
    for (const auto& [code, name] :
         {std::pair{1, "EMPLOYED - PRIVATE"}, std::pair{2, "EMPLOYED - GOVERNMENT"}}) {
        if (db.open(QStringLiteral("SELECT 1 FROM Davrelon.tbMedType WHERE code = ?"), {code})
                .recordCount() == 0) {
            run("INSERT INTO Davrelon.tbMedType (code, Name) VALUES (?, ?)", {code, name});
        }
    }
    const QVariant none;
    struct Claim {
        const char* id;
        const char* last;
        const char* first;
        const char* type;
        QDateTime adm;
        QDateTime dcr;
        QVariant transDate;
        double roomBoard;
        const char* doctor;
        double pf;
        bool hemo;
    };
    const auto at = [](int m, int d, int h = 8, int min = 0) {
        return QDateTime(QDate(2016, m, d), QTime(h, min));
    };
    const Claim claims[] = {
        {"4601", "DELA CRUZ-PEÑA", "MARIA & <ROSE>", "1", at(5, 28), at(6, 1, 0), at(6, 1, 9),
         1350.50, "D7", 1000.00, false},
        {"4602", "O'NEIL", "JOSÉ", "2", at(6, 25), at(6, 30, 23, 59), at(6, 30, 16), 1234567.89,
         nullptr, 0, false},
        {"4603B", "SANTOS & SONS", "ANA <B>", "1", at(6, 15), at(6, 15, 17), none, 1000.00, "D8",
         350.00, false},
        {"4604", "REYES", "ÑORA", "2", at(5, 1), at(5, 5), none, 1000.00, nullptr, 0, false},
        {"4605", "GARCIA", "LUIS", "2", at(6, 8), at(6, 10), none, 0.01, "D8", 1234567.89, false},
        {"4606B", "LIM", "CARLO", "2", at(6, 30), at(6, 30, 15), none, 0.01, "D8", 1350.50, false},
        {"4607", "TAN", "ROSA", "1", at(6, 14), at(6, 15), none, 2600.00, "D7", 1000.00, true},
        {"4608", "BEFORE", "MAY", "1", at(5, 28), at(5, 31, 23, 59), at(5, 31, 10), 500.00, "D7",
         1350.50, false},
        {"4609", "AFTER", "JULY", "2", at(6, 28), at(7, 1, 0), at(7, 1, 10), 700.00, nullptr, 0,
         false},
        {"4610", "EARLY", "FEBRUARY", "1", at(2, 10), at(2, 15), none, 100.00, "D8", 1000.00,
         false},
    };
    for (const Claim& c : claims) {
        const QString id = QString::fromLatin1(c.id);
        const bool refunded = id == QLatin1String("4604");
        run("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
            "MemberType, MemberNumber, AdmDate, DcrDate, TransmittalNum, TransDate, RefundDate, "
            "TotalRefunded) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, QStringLiteral("H-") + id, QString::fromUtf8(c.last), QString::fromUtf8(c.first),
             "L.", c.type, QStringLiteral("16-00%1-7788-0").arg(id), c.adm, c.dcr,
             c.transDate.isNull() ? none : QVariant(QStringLiteral("T-") + id), c.transDate,
             refunded ? QVariant(QDate(2016, 6, 10)) : none, refunded ? 1350.50 : 0.0});
        run("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, "
            "MedOthers, MedOR) VALUES (?, 1, ?, 0, 0, 0)",
            {id, c.roomBoard});
        if (c.doctor != nullptr) {
            run("INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, "
                "DavrelonPF) VALUES (?, 'P', ?, ?, ?)",
                {id, c.doctor,
                 QString(c.doctor) == "D7" ? QStringLiteral("DR. PEÑA & O'HARA")
                                           : QStringLiteral("DR. <LUNA> SANTOS"),
                 c.pf});
        }
        if (c.hemo) {
            run("INSERT INTO Davrelon.tbMedConfinementInfo (IDNum, isHemoProcedure) VALUES (?, 1)",
                {id});
        }
    }
    struct Paid {
        const char* id;
        const char* receipt;
        const char* voucher;
        QDate day;
        double amount;
    };
    const Paid hospital[] = {
        {"4601", "OR-7001", "APV-7001", QDate(2016, 6, 1), 1350.50},
        {"4602", "OR-7001", "APV-7001", QDate(2016, 6, 30), 1234567.90},
        {"4604", "OR-6901", "APV-6901", QDate(2016, 5, 20), 2350.50},
        {"4607", "OR-7003", "APV-7003", QDate(2016, 6, 15), 2600.00},
        {"4608", "OR-7004", "APV-7004", QDate(2016, 5, 31), 500.00},
        {"4609", "OR-7005", "APV-7005", QDate(2016, 7, 1), 700.00},
    };
    for (const Paid& p : hospital) {
        run("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
            "APVNum, DatePaid, UserID) VALUES (?, ?, '1', ?, 0, ?, ?, 'EMP1')",
            {p.id, p.receipt, p.amount, p.voucher, p.day});
    }
    struct DoctorPaid {
        Paid paid;
        const char* doctor;
        double tax;
        int withDeduction;
    };
    const DoctorPaid doctors[] = {
        {{"4601", "OR-7001", "APV-7001", QDate(2016, 6, 1), 999.99}, "D7", 99.99, 1},
        {{"4606B", "OR-7002", "APV-7002", QDate(2016, 6, 30), 1350.50}, "D8", 0, 0},
        {{"4607", "OR-7003", "APV-7003", QDate(2016, 6, 15), 1000.00}, "D7", 100.00, 1},
    };
    for (const DoctorPaid& d : doctors) {
        run("INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, DocCode, UserID, "
            "APV, DatePaid, WTax, Net, WithDeduction) VALUES (?, ?, ?, ?, 'EMP1', ?, ?, ?, ?, ?)",
            {d.paid.id, d.paid.receipt, d.paid.amount, d.doctor, d.paid.voucher, d.paid.day, d.tax,
             d.paid.amount - d.tax, d.withDeduction});
    }
    run("INSERT INTO Patient_Data.tbCompany (AccountNum, CompanyName) VALUES (?, ?)",
        {"C-100", "ACME & SONS <PH>"});
    for (const char* id : {"4601", "4602", "4604"}) {
        run("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, Company) VALUES (?, ?, ?)",
            {id, QStringLiteral("H-") + QLatin1String(id), "C-100"});
    }
    run("INSERT INTO Davrelon.tbMedLetterOfUnderpaid (Idnum, Document, UserID, SavedDate) VALUES "
        "(?, ?, ?, ?)",
        {"4601",
         "Dear Sir/Madam:\n\nWe received 1,350.50 for the hospital's share and 999.99 for the "
         "doctor's fee of this claim, 0.01 less than we claimed. May we ask you to review the "
         "payment & pay the balance.",
         "EMP1", QDateTime(QDate(2016, 7, 4), QTime(10, 30))});
}

}  // namespace testing_support
