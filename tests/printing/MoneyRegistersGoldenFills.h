// How the payment registers, refund and fee kinds of the first viewer fill their templates for
// the golden pages: the claims and payments of June 2016 of tests/common/MoneyRegistersData.h,
// fixed print dates.
#pragma once

#include <QString>
#include <QVariant>

#include "MoneyGoldenFills.h"
#include "data/Db.h"
#include "printing/engine/Report.h"

namespace registers_golden {

using money_golden::fillMoney;
using money_golden::MoneyBindings;

// Works as moneyMarch does, for June 2016: the end date is inserted first so that the start date
// comes out in front.
inline MoneyBindings june(MoneyBindings more) {
    more.insert(more.begin(), {QStringLiteral("@ENDDATE"), QStringLiteral("06/30/2016")});
    more.insert(more.begin(), {QStringLiteral("@STARTDATE"), QStringLiteral("06/01/2016")});
    return more;
}

// Adds the two signers at the end. Wrapped in june, a list {A} comes out as @STARTDATE, @ENDDATE,
// A, PREPAREDBY, CHECKEDBY.
inline MoneyBindings signers(MoneyBindings more) {
    more.push_back({QStringLiteral("PREPAREDBY"), QStringLiteral("MARIA L. REYES")});
    more.push_back({QStringLiteral("CHECKEDBY"), QStringLiteral("JOSÉ P. DE LA PEÑA")});
    return more;
}

// The company's name holds an ampersand and angle brackets, which must reach the page as text and
// not as markup.
inline void companyRefunds(data::Db&, engine::Report& report) {
    fillMoney(report,
              june(signers({{QStringLiteral("@ACCOUNTNUM"), QStringLiteral("C-100")},
                            {QStringLiteral("COMPANY"), QStringLiteral("ACME & SONS <PH>")}})));
}

// Refunded serves as a flag: 0 picks patient H-4602 and any other value H-4604. The number and the
// name hang on the same condition and must be changed together, or the heading would name another
// patient than the one selected.
template <int Refunded>
void personalRefunds(data::Db&, engine::Report& report) {
    fillMoney(
        report,
        june(signers({{QStringLiteral("@HOSPNUM"),
                       Refunded ? QStringLiteral("H-4604") : QStringLiteral("H-4602")},
                      {QStringLiteral("COMPANY"), Refunded ? QStringLiteral("REYES, ÑORA L.")
                                                           : QStringLiteral("O'NEIL, JOSÉ L.")}})));
}

// The template calls its two people USER and COLLECTIONOFFICER, so signers, which binds PREPAREDBY
// and CHECKEDBY, cannot be used.
inline void underpayments(data::Db&, engine::Report& report) {
    fillMoney(report,
              june({{QStringLiteral("@ACCOUNTNUM"), QString()},
                    {QStringLiteral("ADDRESS"), QStringLiteral("1 Rizal Street, Manila")},
                    {QStringLiteral("COMPANYNAME"), QString()},
                    {QStringLiteral("USER"), QStringLiteral("MARIA L. REYES")},
                    {QStringLiteral("COLLECTIONOFFICER"), QStringLiteral("ANA & <B> CRUZ")}}));
}

// The letter is chosen by its admission number alone, so no period is bound.
inline void underpaymentLetter(data::Db&, engine::Report& report) {
    fillMoney(report, {{QStringLiteral("ADMNUMBER"), QStringLiteral("4601")}});
}

// Serves templates whose hospital fields have no @. Where the names carry one, as in
// receiptsOfThePeriod, the fill lists them itself.
inline MoneyBindings hospital(MoneyBindings more) {
    more.push_back({QStringLiteral("HOSPITALNAME"), QStringLiteral("DEMO HOSPITAL")});
    more.push_back({QStringLiteral("HOSPITALADDRESS"), QStringLiteral("1 Rizal Street, Manila")});
    return more;
}

// Kind 24: receipt OR-7001 (or its voucher), every member type.
inline void receiptRegister(data::Db&, engine::Report& report) {
    MoneyBindings values = hospital({{QStringLiteral("TITLE"), QStringLiteral("ALL - ")},
                                     {QStringLiteral("@ORNUMBER"), QStringLiteral("OR-7001")}});
    // One fill serves templates with and without a member type. The field is looked up first
    // because fillMoney would record a failure for a name the template does not have.
    if (report.ParameterFields().find(QStringLiteral("@MEMBERTYPE")) != nullptr) {
        values.push_back({QStringLiteral("@MEMBERTYPE"), QStringLiteral("1")});
    }
    fillMoney(report, values);
}

// Selects by @APVNUMBER where receiptRegister selects by @ORNUMBER. The member type is bound
// without a lookup, so the template must have that field.
inline void voucherRegister(data::Db&, engine::Report& report) {
    fillMoney(report, hospital({{QStringLiteral("@MEMBERTYPE"), QStringLiteral("1")},
                                {QStringLiteral("TITLE"), QStringLiteral("ALL - ")},
                                {QStringLiteral("@APVNUMBER"), QStringLiteral("APV-7001")}}));
}

// Kind 68.
inline void paymentSummaries(data::Db&, engine::Report& report) {
    // The helpers supply all four values: the two dates in front and the hospital's name and
    // address behind them.
    fillMoney(report, june(hospital({})));
}

// Kinds 78, 79: the patient type as the report dialog names it.
template <int Type>
void feeSummary(data::Db&, engine::Report& report) {
    // Type is an index into this table and must be from 0 to 3; feeSummary<3> binds Dialysis.
    static const char* const types[] = {"All", "Inpatient", "Outpatient", "Dialysis"};
    fillMoney(report, june({{QStringLiteral("@TYPE"), QString::fromLatin1(types[Type])},
                            {QStringLiteral("@OPTION"), QVariant::fromValue(qint16(0))},
                            {QStringLiteral("@USERID"), QStringLiteral("GOLD")}}));
}

// Kind 80: every receipt of June 2016.
inline void receiptsOfThePeriod(data::Db&, engine::Report& report) {
    // Here the hospital's name and address are bound with an @, so the hospital helper would give
    // names the template does not know.
    fillMoney(report,
              june({{QStringLiteral("TITLE"), QStringLiteral("EMPLOYED - PRIVATE")},
                    {QStringLiteral("@HOSPITALNAME"), QStringLiteral("DEMO HOSPITAL")},
                    {QStringLiteral("@HOSPITALADDRESS"), QStringLiteral("1 Rizal Street, Manila")},
                    {QStringLiteral("@MEMBERTYPE"), QStringLiteral("1")},
                    {QStringLiteral("@ORNUMBER"), QStringLiteral("OR-7001")}}));
}

// The doctor's code narrows the period, and the user is bound beside it.
inline void feeCollection(data::Db&, engine::Report& report) {
    fillMoney(report, june({{QStringLiteral("@DOCCODE"), QStringLiteral("D7")},
                            {QStringLiteral("@USERID"), QStringLiteral("GOLD")}}));
}

// One date, the last of the month, goes in as @STARTDATE. The june helper would bind 06/01 there
// and add an @ENDDATE.
inline void feeAgingOfTheMonth(data::Db&, engine::Report& report) {
    fillMoney(report, {{QStringLiteral("@STARTDATE"), QStringLiteral("06/30/2016")},
                       {QStringLiteral("@USERID"), QStringLiteral("GOLD")}});
}

// The year takes the place of the period and is bound as a 16-bit number, as in the other
// registers of a year.
inline void feeAgingOfTheYear(data::Db&, engine::Report& report) {
    fillMoney(report, {{QStringLiteral("@INTYEAR"), QVariant::fromValue(qint16(2016))},
                       {QStringLiteral("@USERID"), QStringLiteral("GOLD")}});
}

// The option is a 16-bit number and not text; MoneyRegistersKindTest expects that type from the
// viewer too.
inline void feesForUploading(data::Db&, engine::Report& report) {
    fillMoney(report, june({{QStringLiteral("@OPTION"), QVariant::fromValue(qint16(1))}}));
}

// Takes the period from june and adds just the user.
inline void filedClaims(data::Db&, engine::Report& report) {
    fillMoney(report, june({{QStringLiteral("@USERID"), QStringLiteral("GOLD")}}));
}

// Kind 27: receipt OR-7001 of 06/01/2016 (its payment of 06/30 is another day's).
inline void receiptOfTheDay(data::Db&, engine::Report& report) {
    // Number and date are needed together, since the same receipt number has payments on two days.
    fillMoney(report, {{QStringLiteral("@ORNUMBER"), QStringLiteral("OR-7001")},
                       {QStringLiteral("@ORDATE"), QStringLiteral("06/01/2016")}});
}

inline void paymentsOfJune(data::Db&, engine::Report& report) {
    fillMoney(report, june({}));
}

// Kind 53: every patient of every member type.
inline void unpaidCharges(data::Db&, engine::Report& report) {
    // These date fields carry the prefix @STR, so the names june gives would not be found.
    fillMoney(report, {{QStringLiteral("@STRSTARTDATE"), QStringLiteral("06/01/2016")},
                       {QStringLiteral("@STRENDDATE"), QStringLiteral("06/30/2016")},
                       {QStringLiteral("@STRMEDTYPE"), QStringLiteral("1")},
                       {QStringLiteral("@STRTYPE"), QStringLiteral("4")},
                       {QStringLiteral("AGENCY"), QStringLiteral("ALL")}});
}

// Picks the same admission as underpaymentLetter, through a field named @IDNUM.
inline void paymentsOfOneAdmission(data::Db&, engine::Report& report) {
    fillMoney(report, {{QStringLiteral("@IDNUM"), QStringLiteral("4601")}});
}

// Kind 29, the summary: user GOLD's rows of every patient of June 2016, as the dialog prepares
// them.
inline void deductionsSummary(data::Db& db, engine::Report& report) {
    // As in dailyDeductions, the rows are prepared first and for the same user and dates that are
    // bound below.
    db.call(QStringLiteral("DavreRep_DailyDavrelonNew"),
            {QStringLiteral("06/01/2016"), QStringLiteral("06/30/2016"), QStringLiteral("GOLD")});
    fillMoney(report, {{QStringLiteral("USERID"), QStringLiteral("GOLD")},
                       {QStringLiteral("STARTDATE"), QStringLiteral("06/01/2016")},
                       {QStringLiteral("ENDDATE"), QStringLiteral("06/30/2016")}});
}

}  // namespace registers_golden
