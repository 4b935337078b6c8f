// The plans of the statements behind the report viewer's claim lists, census, claims-process
// reports and the payments of a period: each list reads its period (or its doctor, section or
// revenue centre within it) through an index, never the whole history.
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"

namespace {

using queries_testing::QueryPlans;

// Each test takes a month from the newest date in the demo data, so that the period asked for lies
// where the rows are, and runs a report procedure over it with many argument lists. The inherited
// expectNoFullRead judges the statements each call issues.
class ClaimListingPlans : public QueryPlans {
  protected:
    // The month of the latest value of the column, as 'MM/dd/yyyy' texts (this month when the
    // table is empty).
    std::pair<QString, QString> monthOfLatest(const char* sql) {
        QDate d = demo_.db().scalar(QString::fromLatin1(sql)).toDate();
        // MAX over an empty table yields null, which converts to an invalid date.
        if (!d.isValid()) {
            d = QDate::currentDate();
        }
        // The last day is found by stepping a month on and a day back, so month lengths and leap
        // years need no table: a latest date of 2024-02-10 gives 02/01/2024 and 02/29/2024.
        const QDate first(d.year(), d.month(), 1);
        const QString format = QStringLiteral("MM/dd/yyyy");
        return {first.toString(format), first.addMonths(1).addDays(-1).toString(format)};
    }

    void expectCallsReadTheirPeriod(const char* procedure, const std::vector<QVariantList>& calls) {
        // Each argument list is checked on its own, so a failure names the call, as in
        // "Davrelon..DavreRep_Census MONTH 6". value() gives an empty text for a position past the
        // end of a shorter list.
        for (const QVariantList& args : calls) {
            const std::string what = std::string(procedure) + " " +
                                     args.value(0).toString().toStdString() + " " +
                                     args.value(3).toString().toStdString();
            expectNoFullRead(what.c_str(), [&] { demo_.db().call(procedure, args); });
        }
    }
};

TEST_F(ClaimListingPlans, ThePaymentsOfAPeriodReadTheirDays) {
    const auto [from, to] = monthOfLatest("SELECT MAX(DatePaid) FROM Davrelon.tbMedPayment");
    // The order goes in as the last argument and also serves as the label of the check.
    for (const char* order : {"", "TYPE", "DOCTOR", "OR"}) {
        expectNoFullRead(order, [&] {
            demo_.db().call("Davrelon..DavreRep_MoneyPayments",
                            {"PERIOD", from, to, "", "", "", "", "", "", "", "", order});
        });
    }
}

TEST_F(ClaimListingPlans, EachClaimListReadsItsPeriod) {
    const auto [from, to] = monthOfLatest("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient");
    std::vector<QVariantList> calls;
    // Thirteen codes with three options make 39 calls; the four added below bring them to 43.
    for (const char* code : {"FILED", "UNPRINTED", "UNTRANSMITTED", "TRANSMITTED",
                             "TRANSMITTEDBYTYPE", "TRANSMITTALS", "UNTAGGED", "MEMBERSHIPS",
                             "SERVICES", "QUALITY", "LAPSING", "LAPSINGBYDAY", "DISCHARGES"}) {
        for (const char* option : {"1", "2", "0"}) {
            calls.push_back({QLatin1String(code), from, to, QLatin1String(option)});
        }
    }
    // These two codes take an empty text, D1 or OR in fourth place instead of an option number, so
    // they stay out of the loop. One OPERATIONS call also leaves the end date empty.
    calls.push_back({"DOCTORPATIENTS", from, to, ""});
    calls.push_back({"DOCTORPATIENTS", from, to, "D1"});
    calls.push_back({"OPERATIONS", from, "", ""});
    calls.push_back({"OPERATIONS", from, to, "OR"});
    expectCallsReadTheirPeriod("Davrelon..DavreRep_ClaimListing", calls);
}

TEST_F(ClaimListingPlans, TheCensusAndTheUntransmittedListsReadTheirPeriod) {
    const auto [from, to] = monthOfLatest("SELECT MAX(AdmDate) FROM Patient_Data.tbPatient");
    std::vector<QVariantList> calls;
    for (const char* code : {"CENSUS", "UNTRANSMITTED", "DIRECTFILERS", "BYDOCTOR"}) {
        for (const char* type : {"1", "2", "3", "4", "5", "6", "0"}) {
            calls.push_back({QLatin1String(code), from, to, QLatin1String(type)});
        }
    }
    // Both calls pass only the first day of the month and leave the end empty, unlike the 28 calls
    // of the loop.
    calls.push_back({"MONTH", from, "", "6"});
    calls.push_back({"YEAR", from, "", "6"});
    expectCallsReadTheirPeriod("Davrelon..DavreRep_Census", calls);
}

TEST_F(ClaimListingPlans, TheClaimsProcessReportsReadTheirPeriodOrYears) {
    const auto [from, to] = monthOfLatest("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient");
    // This relies on monthOfLatest putting the year last: 02/01/2024 gives 2024.
    const QString year = from.right(4);
    expectCallsReadTheirPeriod("Davrelon..DavreRep_ClaimsProcess",
                               {{"LABORATORY", from, to, "1", "LB", "0"},
                                {"LABORATORY", from, to, "2", "LB", "11"},
                                {"CLASSIFICATION", from, to, ""},
                                {"CLAIMS", year, year, "1"},
                                {"CLAIMS", year, year, "2"},
                                {"MONTHS", year, year, "1"}});
}

}  // namespace
