// The plans of the statements behind the main window's lists and notices, the transmittal
// windows, the claim-status windows and the report viewers: none reads a whole table of the
// history, whatever the search text or option.
#include <gtest/gtest.h>

#include <QDate>

#include "PlanCheck.h"
#include "data/ClaimNotices.h"
#include "data/RecordSet.h"
#include "main/frmDavrelon_colours.h"

namespace {

using queries_testing::QueryPlans;

// Builds an argument list in which every value is a QString, so digits go over as text:
// texts({"SANT", "1"}) gives two strings, not a string and a number. Calls that mix text with
// integers write their lists out by hand.
QVariantList texts(std::initializer_list<const char*> values) {
    QVariantList list;
    for (const char* v : values) {
        list << QString::fromUtf8(v);
    }
    return list;
}

// Runs its calls on the demo_ database of the base class. Each test wraps its calls in
// expectNoFullRead with a label, so one lambda may cover several procedures and option values.
class WindowQueryPlans : public QueryPlans {
  protected:
    // Calls the procedure with each list of arguments.
    void callEach(const char* procedure, const std::vector<QVariantList>& argumentLists) {
        // The record sets returned are dropped, as these tests look at how the statements read and
        // not at what they find. An empty outer list would make no call at all.
        for (const QVariantList& args : argumentLists) {
            demo_.db().call(QStringLiteral("Davrelon..") + QLatin1String(procedure), args);
        }
    }

    // Takes the latest date found in the column, so that period and batch arguments fall on a day
    // the table has rows for. The column name is joined into the statement text, so it must be a
    // fixed name and not a value.
    QString day(const char* column) {
        const QDate d = demo_.db()
                            .scalar(QStringLiteral("SELECT MAX(") + QLatin1String(column) +
                                    QStringLiteral(") FROM Davrelon.tbMedPatient"))
                            .toDate();
        // MAX over no dates comes back null and makes an invalid QDate; today then stands in, so
        // the procedures still get a date in MM/dd/yyyy form.
        return (d.isValid() ? d : QDate::currentDate()).toString(QStringLiteral("MM/dd/yyyy"));
    }
};

TEST_F(WindowQueryPlans, MainWindowComputedAndPostedTabs) {
    expectNoFullRead("computed claims", [&] {
        // Search texts of different lengths are crossed with different options, because a
        // statement may be read differently for each.
        callEach("Davre_PatientComputedInOutList",
                 {texts({"", "1", "0", "0"}), texts({"", "2", "1", "1"}),
                  texts({"SANT", "3", "2", "0"}), texts({"S", "1", "0", "1"})});
        callEach("Davre_PatientComputedListInOutByID",
                 {texts({"1001", "1", "0", "0"}), texts({"1001B", "2", "2", "1"})});
    });
    expectNoFullRead("posted claims", [&] {
        // The posted list takes its second and fifth arguments as integers and the rest as text,
        // unlike the computed list, where all four are text.
        callEach("Davre_PatientPostedIPList",
                 {{QString(), 1, QString(), QStringLiteral("0"), 0},
                  {QStringLiteral("SANT"), 2, QStringLiteral("1"), QStringLiteral("1"), 1},
                  {QString(), 2, QStringLiteral("2"), QStringLiteral("3"), 1}});
        callEach("Davre_PatientPostedListIPByID",
                 {{QStringLiteral("1001"), 1, QString(), QStringLiteral("2"), 0}});
    });
    const QString hospNum = demo_.hospNumWithClaims();
    // Both lists are fetched inside the lambda, so the check covers them together with the reads
    // that readRowColours makes for their rows; 3 goes with the computed list and 4 with the
    // posted one.
    expectNoFullRead("row colours", [&] {
        data::RecordSet computed = demo_.db().call(
            QStringLiteral("Davrelon..Davre_PatientComputedInOutList"), texts({"", "1", "0", "0"}));
        data::RecordSet posted =
            demo_.db().call(QStringLiteral("Davrelon..Davre_PatientPostedIPList"),
                            {QString(), 1, QString(), QStringLiteral("0"), 0});
        mainwin::readRowColours(3, computed);
        mainwin::readRowColours(4, posted);
    });
}

TEST_F(WindowQueryPlans, MemberAndPatientAvailmentSearches) {
    expectNoFullRead("member and patient searches", [&] {
        for (const char* procedure : {"Davre_SearchMemberAccount", "Davre_SearchPatientAccount"}) {
            // SANT and sant are both asked, so a change of letter case may not bring back a full
            // read.
            callEach(procedure, {texts({"SANT", "1"}), texts({"sant", "1"}), texts({"1001", "2"}),
                                 texts({"1905", "3"})});
        }
    });
}

TEST_F(WindowQueryPlans, MainWindowNotices) {
    expectNoFullRead("returned claims", [&] { callEach("Davre_CheckRTHClaims", {texts({"0"})}); });
    // The notices printed on every date are a list of the whole history by their nature; the
    // unprinted ones and today's read only their own.
    expectNoFullRead("admitted members", [&] {
        // The inner braces are one empty argument list, hence one call without arguments.
        callEach("Davre_CheckAdmittedPhicPatients", {{}});
        callEach("Davre_LoadAdmittedPHICPatients",
                 {texts({"", "0", "0", "0"}), texts({"SANT", "0", "0", "0"}),
                  texts({"1001", "1", "1", "0"}), texts({"", "0", "1", "0"})});
    });
    // The main window asks only whether each notice has a row.
    data::Db& db = demo_.db();
    expectNoFullRead("whether a notice has a row", [&] {
        data::notices::any(db, data::notices::returnedClaims());
        data::notices::any(db, data::notices::admittedMembersAwaitingNotice(db));
        data::notices::any(
            db, data::notices::nearlyElapsedClaims(db.serverNow().date(), QStringLiteral("0")));
    });
}

TEST_F(WindowQueryPlans, TransmittalWindows) {
    // Three separate maxima, which need not belong to the same claim; each only has to be a day
    // found in its own column.
    const QString transmitted = day("TransDate");
    const QString refiled = day("RefiledDate");
    const QString discharged = day("DcrDate");
    expectNoFullRead("claims ready for transmittal", [&] {
        for (const char* p :
             {"Davre_GetForTransmittal", "Davre_GetForTransmittal_New",
              "Davre_GetForRefiledTransmittal", "Davre_GetForRefiledTransmittal_New"}) {
            callEach(p, {texts({"1", ""}), texts({"2", "A"}), texts({"1", "2"})});
        }
        for (const char* p :
             {"Davre_GetForTransmittalByPeriod", "Davre_GetForTransmittalByPeriod_New",
              "Davre_GetForRefiledTransmittalByPeriod",
              "Davre_GetForRefiledTransmittalByPeriod_New"}) {
            callEach(p, {{QStringLiteral("1"), discharged, discharged}});
        }
    });
    expectNoFullRead("claims of a batch", [&] {
        // Both days go through every batch procedure: per day three procedures with two lists and
        // two with one, so sixteen calls in all.
        for (const QString& date : {transmitted, refiled}) {
            for (const char* p :
                 {"Davre_TransmittalListByBatch", "Davre_TransmittalListByBatch_New",
                  "Davre_TransmittalListByBatchByAdm"}) {
                // The second list carries a seventh argument that the first leaves out, so both
                // the short and the long form of the call are checked.
                callEach(p, {{date, QStringLiteral("1"), 1, QStringLiteral("O"), QString(), 0},
                             {date, QStringLiteral("2"), 1, QStringLiteral("O"),
                              QStringLiteral("T-1"), 1, QStringLiteral("A")}});
            }
            for (const char* p :
                 {"Davre_TransmittalListByBatch_PBEF", "Davre_TransmittalListByBatchByAdm_PBEF"}) {
                callEach(p, {{date, QStringLiteral("1"), 1, QStringLiteral("O"), QString(), 0,
                              QStringLiteral("A"), 1}});
            }
        }
    });
    expectNoFullRead("transmittal lists of a date", [&] {
        for (const char* p : {"DavreTransmittal_List", "DavreTransmittal_List_New",
                              "DavreTransmittalRefiled_List", "DavreTransmittal_ListbyAdmdate"}) {
            callEach(p, {{transmitted, QStringLiteral("1"), QStringLiteral("0"), 1,
                          QStringLiteral("O"), QString(), QString()},
                         {transmitted, QStringLiteral("2"), QStringLiteral("1"), 2,
                          QStringLiteral("O"), discharged, QStringLiteral("A"), 1}});
        }
        callEach("Davre_TBDotsTransmittalList", {{transmitted}});
    });
    expectNoFullRead("claims transmitted in a period", [&] {
        // Three codes with two lists each make six calls, one of each pair on the last transmittal
        // day and one on the last discharge day.
        for (const char* code : {"1", "2", "5"}) {
            callEach("Davre_GetClaimsTransmitted",
                     {{transmitted, transmitted, QLatin1String(code), QStringLiteral("0")},
                      {discharged, discharged, QLatin1String(code), QStringLiteral("1")}});
        }
    });
}

TEST_F(WindowQueryPlans, ClaimStatusWindows) {
    const QString transmitted = day("TransDate");
    expectNoFullRead("status of the claims of a period", [&] {
        callEach("Davre_ClaimStatus", {{transmitted, transmitted}});
    });
}

TEST_F(WindowQueryPlans, ReportViewersOfAPeriod) {
    const QString from = day("DcrDate");
    // Every claim without any payment, whenever discharged, is by its nature a reading of the
    // whole history; the other lists read their period.
    for (const char* report : {"UNRECEIVED", "UNPAID", "UNDERPAID", "INPROGRESS", "DISCHARGED",
                               "TRACKING", "NOCF2", "REFUNDS", "RTH", "OVERPAID", "PACKAGE",
                               "OPERATIONS", "CREDITMEMO", "AGINGDCR", "AGINGTRANS", "AVAILMENT"}) {
        // A check of its own per report, labelled with the report's name, so a failure tells which
        // one read too much.
        expectNoFullRead(report, [&] {
            callEach("DavreRep_ViewerClaims", {{QLatin1String(report), from, from, QString()},
                                               {QLatin1String(report), from, from, QString("1")}});
        });
    }
    // Apart from the loop because its fourth argument is a claim from the demo data, where the
    // others get none or "1".
    expectNoFullRead("LEDGER", [&] {
        callEach("DavreRep_ViewerClaims",
                 {{QStringLiteral("LEDGER"), from, from, demo_.claimWithForm1()}});
    });
    for (const char* report :
         {"APV", "AGING", "UNALLOCATED", "OR", "ORDATE", "OPD", "TAX", "DOCTORSOPD", "DOCTORS"}) {
        expectNoFullRead(report, [&] {
            callEach("DavreRep_ViewerPayments",
                     {{QLatin1String(report), from, from, QStringLiteral("OR-1")}});
        });
    }
}

}  // namespace
