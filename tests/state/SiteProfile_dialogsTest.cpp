/*
 * Holds a table of report decisions, each a pointer to a profile member with the sites where it is
 * true, and reads every member at every code, so a decision switched on at one site too many fails
 * just like a missing one.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "state/SiteProfile.h"

namespace {

// The report list's and the report dialogs' decisions, by site: each member is true at the
// sites listed and nowhere else (unknown and empty site codes included).
TEST(SiteProfileReportDialogs, EachDecisionAtItsSitesOnly) {
    const struct {
        const char* member;
        bool state::SiteProfile::*value;
        QSet<QString> sites;
    } dialogCases[] = {
        {"agingSupportByPatientType", &state::SiteProfile::agingSupportByPatientType, {"XWF"}},
        {"paymentSummaryFromDeductionsDialog",
         &state::SiteProfile::paymentSummaryFromDeductionsDialog,
         {"KVW"}},
        {"summaryReportFromReceivablesDialog",
         &state::SiteProfile::summaryReportFromReceivablesDialog,
         {"KORVAN", "QTB"}},
        {"logbooksInOwnFormat", &state::SiteProfile::logbooksInOwnFormat, {"KORVAN", "QTB"}},
        {"receivableReportsRoutedByKind",
         &state::SiteProfile::receivableReportsRoutedByKind,
         {"QTB", "DUZF", "YRQ", "ZOPH", "KVW", "ZANTOQ", "KORVAN"}},
    };
    // The lower-case "korvan" pins that codes match by case: three rows name KORVAN, yet all must
    // be false for it.
    const QStringList codes = state::knownSiteCodes() + QStringList{"korvan", "NOSUCH", ""};
    for (const auto& c : dialogCases) {
        for (const QString& code : codes) {
            EXPECT_EQ(state::siteProfileFor(code).*c.value, c.sites.contains(code))
                << c.member << " at " << code.toStdString();
        }
        // A misspelt site in a row would never come up in the loop above, so each one must be a
        // known code.
        for (const QString& site : c.sites) {
            EXPECT_TRUE(state::knownSiteCodes().contains(site)) << site.toStdString();
        }
    }
}

}  // namespace
