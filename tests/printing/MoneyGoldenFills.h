// How the payment and receivable kinds of the first viewer fill their templates for the golden
// pages: the claims of March 2014 of the viewer-report fixture, the prepared payment-status rows
// of a user with amounts from a cent to over a million, fixed print dates.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <utility>
#include <vector>

#include "data/Db.h"
#include "printing/engine/Report.h"

namespace money_golden {

using MoneyBindings = std::vector<std::pair<QString, QVariant>>;

// Looks up each pair's name among the template's parameter fields and adds the value there. A name
// the template lacks is recorded with ADD_FAILURE, which does not stop the loop, so one run
// reports every wrong name. The reverse is not checked: a template field missing from the list
// simply stays unbound.
inline void fillMoney(engine::Report& report, const MoneyBindings& values) {
    for (const auto& [name, value] : values) {
        if (engine::ParameterField* field = report.ParameterFields().find(name)) {
            field->AddCurrentValue(value);
        } else {
            ADD_FAILURE() << report.fileName().toStdString() << " has no parameter field "
                          << name.toStdString();
        }
    }
    // The date and time are fixed because a page printed with the current ones would differ from
    // its golden page on every run.
    report.setPrintDate(QDate(2014, 4, 2));
    report.setPrintTime(QTime(9, 15));
}

// Puts the March period in front of the given values. The end date goes in first, so that the
// start date lands ahead of it: {A} becomes {@ENDDATE, A}, then {@STARTDATE, @ENDDATE, A}. These
// names carry an @; templates whose date fields have none list their dates themselves, as
// underList does.
inline MoneyBindings moneyMarch(MoneyBindings more) {
    more.insert(more.begin(), {QStringLiteral("@ENDDATE"), QStringLiteral("03/31/2014")});
    more.insert(more.begin(), {QStringLiteral("@STARTDATE"), QStringLiteral("03/01/2014")});
    return more;
}

// The under-paid list of user GOLD as the report dialog prepares it: four claims of two member
// types, amounts of 0.01, 1,350.50 and 1,234,567.89.
inline void underList(data::Db& db, engine::Report& report) {
    // The user's earlier rows go first, so that filling twice on one database does not double the
    // list. Rows of other users stay.
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Underpaid WHERE UserID = ?"),
               {QStringLiteral("GOLD")});
    // The balance is not held here; it is worked out as claimed less paid when the row is
    // inserted.
    struct Row {
        const char* id;
        const char* name;
        double claimed;
        double paid;
        const char* confinement;
    };
    // The balances come to 0.01, 1,349.50 and 1,350.49. The names hold an apostrophe, accented
    // letters, an ampersand and angle brackets, so the page shows whether such characters arrive
    // unchanged.
    const Row rows[] = {
        {"4001", "O'BRIEN-PEÑA, ANA & <TWIN A> D.", 1234567.89, 1234567.88,
         "02/25/2014 - 03/01/2014"},
        {"4002", "MAÑALAC, JOSÉ BAUTISTA", 2700.00, 1350.50, "03/28/2014 - 03/31/2014"},
        {"4021", "SANTOS, PEDRO & <SON>", 1350.50, 0.01, "03/10/2014 - 03/12/2014"},
    };
    for (const Row& r : rows) {
        // The name is read with fromUtf8 because its accented letters take two bytes each, which
        // fromLatin1 would turn into two characters; the other texts are plain ASCII. The id also
        // goes into the member number: 4001 gives 19-004001-2345-6.
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_Underpaid (IDnum, PatientName, "
                                  "MemberNumber, HospitalClaim, Payments, Balance, Confinement, "
                                  "UserID, ReportKind, MemberType, PatientType) VALUES (?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(r.id), QString::fromUtf8(r.name),
                    QStringLiteral("19-00%1-2345-6").arg(QLatin1String(r.id)), r.claimed, r.paid,
                    r.claimed - r.paid, QString::fromLatin1(r.confinement), QStringLiteral("GOLD"),
                    QStringLiteral("UNDERPAID"), QStringLiteral("ALL"), QString()});
    }
    // STRUSERID has to be the user the rows were stored under above. The date names have no @
    // here, so moneyMarch does not fit.
    fillMoney(report, {{QStringLiteral("STARTDATE"), QStringLiteral("03/01/2014")},
                       {QStringLiteral("ENDDATE"), QStringLiteral("03/31/2014")},
                       {QStringLiteral("PREPAREDBY"), QStringLiteral("MARIA L. REYES")},
                       {QStringLiteral("AGENCY"), QStringLiteral("ALL")},
                       {QStringLiteral("STRUSERID"), QStringLiteral("GOLD")},
                       {QStringLiteral("REPORTTYPE"), QStringLiteral("1")}});
}

// The database is unused; the parameter gives this fill the same signature as those that write
// rows first.
inline void agingRange(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({{QStringLiteral("@STRMEMBERTYPE"), QStringLiteral("ALL")},
                                  {QStringLiteral("MEMBERTITLE"), QStringLiteral("ALL")}}));
}

// Denied in April 2014 (the fixture's denial is on 04/15/2014).
inline MoneyBindings deniedApril() {
    // Returned by value, so that each caller can append the hospital fields under the names its
    // own template uses.
    return {{QStringLiteral("@STARTDATE"), QStringLiteral("04/01/2014")},
            {QStringLiteral("@ENDDATE"), QStringLiteral("04/30/2014")},
            {QStringLiteral("AGENCY"), QStringLiteral("ALL")},
            {QStringLiteral("@MEDTYPE"), QStringLiteral("0")}};
}

// Differs from deniedClaimsAll only in the names of the hospital fields, which have no @ here.
inline void deniedClaims(data::Db&, engine::Report& report) {
    MoneyBindings values = deniedApril();
    values.push_back({QStringLiteral("HOSPITALNAME"), QStringLiteral("DEMO HOSPITAL")});
    values.push_back({QStringLiteral("HOSPITALADDRESS"), QStringLiteral("1 Rizal Street")});
    fillMoney(report, values);
}

inline void deniedClaimsAll(data::Db&, engine::Report& report) {
    MoneyBindings values = deniedApril();
    values.push_back({QStringLiteral("@HOSPITALNAME"), QStringLiteral("DEMO HOSPITAL")});
    values.push_back({QStringLiteral("@HOSPITALADDRESS"), QStringLiteral("1 Rizal Street")});
    fillMoney(report, values);
}

// Refunds of December 2015 on the first and last days, one the day after: claims of their own
// (paid, so that no list of claims without payment takes them up).
inline void refundedClaims(data::Db& db, engine::Report& report) {
    // The id links the rows of the three tables, and type is stored as the patient's MemberType.
    struct Refund {
        const char* id;
        const char* type;
        QDate refunded;
        double amount;
    };
    // The first two dates sit on the bounds of the period and add up to 1,350.51. The third falls
    // one day outside, with an amount so large that taking it up by mistake could not be
    // overlooked.
    const Refund refunds[] = {
        {"4031", "1", QDate(2015, 12, 1), 1350.50},
        {"4032", "2", QDate(2015, 12, 31), 0.01},
        {"4033", "2", QDate(2016, 1, 1), 1234567.89},
    };
    for (const Refund& r : refunds) {
        const QString id = QString::fromLatin1(r.id);
        for (const char* table :
             {"Davrelon.tbMedPatient", "Davrelon.tbMedActual", "Davrelon.tbMedPayment"}) {
            // A table name cannot be a bound value in SQL, so it is put into the text with arg,
            // while the id is bound.
            db.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)),
                       {id});
        }
        // Admission and discharge lie in November, so of this row's dates only the refund date can
        // fall in December.
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPatient (IDNum, HospNum, LastName, "
                                  "FirstName, MiddleName, MemberType, MemberNumber, AdmDate, "
                                  "DcrDate, RefundDate, TotalRefunded) VALUES (?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   {id, QStringLiteral("H-") + id, QStringLiteral("D'ANGELO & REYES-PEÑA"),
                    QStringLiteral("<BABY> ROSA"), QStringLiteral("T."),
                    QString::fromLatin1(r.type), QStringLiteral("19-00%1-2345-6").arg(id),
                    QDate(2015, 11, 16), QDate(2015, 11, 20), r.refunded, r.amount});
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, PackageID, "
                                  "MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES (?, 1, ?, 0, "
                                  "0, 0)"),
                   {id, 1350.50});
        // The payment is the charge of 1,350.50 plus the refund, so what was overpaid equals what
        // was given back: 2,701.00 for 4031 and 1,350.51 for 4032. It is dated before all three
        // refunds.
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, "
                                  "PaymentOrder, Amount, DatePaid) VALUES (?, ?, '1', ?, ?)"),
                   {id, QStringLiteral("OR-9") + id, 1350.50 + r.amount, QDate(2015, 11, 25)});
    }
    fillMoney(report, {{QStringLiteral("@STARTDATE"), QStringLiteral("12/01/2015")},
                       {QStringLiteral("@ENDDATE"), QStringLiteral("12/31/2015")},
                       {QStringLiteral("AGENCY"), QStringLiteral("ALL")},
                       {QStringLiteral("@MEDTYPE"), QStringLiteral("0")}});
}

// The format is a template argument, so each format becomes a function of its own with the common
// (db, report) signature. It is bound as an int, unlike the report type, which is text.
template <int Format>
void receivableTotal(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({{QStringLiteral("@MEMBERTYPE"), QStringLiteral("")},
                                  {QStringLiteral("@REPORTTYPE"), QStringLiteral("1")},
                                  {QStringLiteral("TITLE"), QStringLiteral("ALL")},
                                  {QStringLiteral("@FORMATTYPE"), Format}}));
}

// Like agingRange, except that the member type goes to @MEMBERTYPE instead of @STRMEMBERTYPE.
inline void memberTypePeriod(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({{QStringLiteral("@MEMBERTYPE"), QStringLiteral("ALL")},
                                  {QStringLiteral("MEMBERTITLE"), QStringLiteral("ALL")}}));
}

inline void doctorsReceivable(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({{QStringLiteral("@MEMBERTYPE"), QStringLiteral("ALL")},
                                  {QStringLiteral("@PATIENTTYPE"), QStringLiteral("I")},
                                  {QStringLiteral("@REPORTTYPE"), QStringLiteral("1")},
                                  {QStringLiteral("MEMBERTITLE"), QStringLiteral("ALL")}}));
}

// Binds the same fields as memberTypePeriod, but the member type is the text 0 while the title
// still reads ALL.
inline void paymentSummary(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({{QStringLiteral("@MEMBERTYPE"), QStringLiteral("0")},
                                  {QStringLiteral("MEMBERTITLE"), QStringLiteral("ALL")}}));
}

inline void claimsMonitoring(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({{QStringLiteral("@REPORTTYPE"), QStringLiteral("1")}}));
}

// The aging registers of a year.
inline void agingOfTheYear(data::Db&, engine::Report& report) {
    // The variant keeps the 16-bit type of the value; a plain 2014 would make it an int.
    fillMoney(report, {{QStringLiteral("@INTYEAR"), QVariant::fromValue(qint16(2014))}});
}

inline void agingOfTheYearOfAType(data::Db&, engine::Report& report) {
    fillMoney(report, {{QStringLiteral("@STRMEMBERTYPE"), QStringLiteral("1")},
                       {QStringLiteral("@INTYEAR"), QVariant::fromValue(qint16(2014))}});
}

// The daily deductions of March 2014 as user GOLD's report dialog prepares them.
inline void dailyDeductions(data::Db& db, engine::Report& report) {
    // The rows must be prepared before the report reads them, and for the same user that is bound
    // as USERID below.
    db.call(QStringLiteral("DavreRep_DailyDavrelonActual"),
            {QStringLiteral("03/01/2014"), QStringLiteral("03/31/2014"), QStringLiteral("GOLD")});
    fillMoney(report, {{QStringLiteral("USERID"), QStringLiteral("GOLD")},
                       {QStringLiteral("STARTDATE"), QStringLiteral("03/01/2014")},
                       {QStringLiteral("ENDDATE"), QStringLiteral("03/31/2014")}});
}

// With an empty list, moneyMarch leaves just the two dates to bind.
inline void dischargesOfMarch(data::Db&, engine::Report& report) {
    fillMoney(report, moneyMarch({}));
}

inline void classification(data::Db&, engine::Report& report) {
    fillMoney(report,
              moneyMarch({{QStringLiteral("PREPAREDBY"), QStringLiteral("MARIA L. REYES")}}));
}

// The accounts by patient type: the work table holds only the rows the dialog prepared for the
// under-paid claims with a payment in March 2014.
template <int ReportType>
void accountsByPatientType(data::Db& db, engine::Report& report) {
    // Clears the whole table, not one user's rows as underList does: the bindings below name no
    // user, so no parameter could keep another user's rows out.
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_Underpaid"));
    db.call(QStringLiteral("DavreRep_GetUnderPaidUpdated"),
            {QStringLiteral("03/01/2014"), QStringLiteral("03/31/2014"), QStringLiteral("ALL"),
             QStringLiteral("GOLD")});
    // The template argument is bound as text, so 2 becomes the string 2.
    fillMoney(report, {{QStringLiteral("STARTDATE"), QStringLiteral("03/01/2014")},
                       {QStringLiteral("ENDDATE"), QStringLiteral("03/31/2014")},
                       {QStringLiteral("REPORTTYPE"), QString::number(ReportType)},
                       {QStringLiteral("PATIENTTYPE"), QStringLiteral("IN-PATIENTS")},
                       {QStringLiteral("DAVRETYPE"), QStringLiteral("ALL")}});
}

}  // namespace money_golden
