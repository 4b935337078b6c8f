/*
 * Checks the lookup that turns a site code into a profile of yes/no decisions. Listed codes must
 * come back as known, while other codes get an unknown profile that still carries the code asked
 * for. One test swaps Qt's process-wide message handler to count log lines, and the last one
 * writes the shared hospital record and reads the running profile through it, so both put that
 * state back before they end.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "state/DemoSite.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"

using state::SiteProfile;
using state::siteProfileFor;

namespace {

TEST(SiteProfile, EveryHospitalOfTheOfficeIsInTheTable) {
    const QStringList sites = {"ZOPH",   "XWF",  "PRUV",         "YV",    "VEQUTZ", "QTB",
                               "FEXOR",  "TGY",  "GOXT-Revised", "KVW",   "KORVAN", "GOXT",
                               "YRQ",    "WUFT", "JYB",          "HYRB",  "BIZUL",  "NOVU",
                               "ZANTOQ", "EKWQ", "WIBE",         "OVYRK", "DAQ",    "DUZF"};
    for (const QString& code : sites) {
        const SiteProfile profile = siteProfileFor(code);
        EXPECT_TRUE(profile.known) << code.toStdString();
        EXPECT_EQ(profile.siteCode, code);
    }
    // Catches the opposite gap: a code added to the table but not to this list of 24 passes the
    // loop and fails here.
    EXPECT_EQ(state::knownSiteCodes().size(), sites.size());
}

TEST(SiteProfile, AnUnknownSiteWorksTheDefaultWay) {
    for (const QString code : {"DEMO", "", "NOSUCH"}) {
        const SiteProfile profile = siteProfileFor(code);
        EXPECT_FALSE(profile.known) << code.toStdString();
        EXPECT_EQ(profile.siteCode, code);
    }
}

// Every start of the demo hospital read its site code: the demo works the default way on
// purpose, so nothing is said about it; a code of a hospital the table does not know is said
// once.
TEST(SiteProfile, TheDemoSiteWorksTheDefaultWayWithoutALogLine) {
    // Static because Qt's handler is a plain function pointer, which only a lambda without
    // captures converts to.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    EXPECT_FALSE(siteProfileFor(state::demoSiteCode()).known);
    EXPECT_FALSE(siteProfileFor("NOT-A-SITE-OF-THE-TABLE").known);
    // Asked twice on purpose: the list expected below has one entry, so the repeat must log
    // nothing.
    EXPECT_FALSE(siteProfileFor("NOT-A-SITE-OF-THE-TABLE").known);
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList{"Site code \"NOT-A-SITE-OF-THE-TABLE\" is not in the table of "
                                  "hospitals; it works the default way."});
}

TEST(SiteProfile, ThePartVMenusPrintTheClaimsPartVEverywhereButFexor) {
    for (const QString& code : state::knownSiteCodes() + QStringList{"DEMO"}) {
        EXPECT_EQ(siteProfileFor(code).mainWindowPrintsClaimPartV, code != "FEXOR")
            << code.toStdString();
    }
}

TEST(SiteProfile, TheRunningProfileFollowsTheSiteCode) {
    state::resetGlobals();
    state::hospital().strSiteCode = "KORVAN";
    EXPECT_EQ(state::site().siteCode, "KORVAN");
    EXPECT_TRUE(state::site().known);
    // Changed without a reset in between, so a profile kept from KORVAN would fail the next two
    // checks.
    state::hospital().strSiteCode = "DEMO";
    EXPECT_EQ(state::site().siteCode, "DEMO");
    EXPECT_FALSE(state::site().known);
    // Keeps the DEMO code from reaching later tests in the same process.
    state::resetGlobals();
}

}  // namespace
