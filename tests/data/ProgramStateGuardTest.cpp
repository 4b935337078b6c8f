// The cores, stores and look-ups take the settings and the site profile they need as arguments:
// the window reads the program-wide state and passes it on. Only the loaders that fill the
// program's settings at start-up read it below the windows.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "SourceScan.h"

namespace {

QRegularExpression programStateRead() {
    return QRegularExpression(
        QStringLiteral(R"re(\bstate::(site|settings|hospital|globals)\(\))re"));
}

TEST(ProgramStateGuard, ThePatternFindsAReadOfTheProgramsState) {
    struct Case {
        const char* line;
        bool read;
    };
    const Case cases[] = {
        {"if (state::site().doctorPaymentAlwaysPostedToRegister) {", true},
        {"params << key(state::settings().strAccountNum);", true},
        {"state::Hospital& g = state::hospital();", true},
        {"state::Globals copy = state::globals();", true},
        {"const state::SiteProfile& site,", false},
        {"state::siteProfileFor(\"NEWSITE\")", false},
        {"state::zeroDateTime()", false},
    };
    const QRegularExpression pattern = programStateRead();
    for (const Case& c : cases) {
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.line)).hasMatch(), c.read) << c.line;
    }
}

TEST(ProgramStateGuard, NoCoreStoreOrLookUpReadsTheSettingsOrTheSiteItself) {
    // The loaders of the program's settings.
    const QStringList loaders{"src/data/modTemp_Settings.cpp", "src/data/mdlMembers_Settings.cpp",
                              "src/data/mdlMembers_Settings.h", "src/data/HospitalSettings.cpp"};
    // The window side of these layers (grid filling, controls) reads like a window.
    const QStringList windowSide{"src/data/widgets/", "src/outside/controls/"};
    QStringList reads;
    int loaderReads = 0;
    for (const char* folder :
         {"src/data", "src/computation", "src/server", "src/outside", "src/claims"}) {
        for (const testing_support::Found& f : testing_support::scan(
                 QString::fromLatin1(folder), testing_support::codeFiles(), programStateRead())) {
            if (loaders.contains(f.file)) {
                ++loaderReads;
                continue;
            }
            const bool window = std::any_of(windowSide.begin(), windowSide.end(),
                                            [&](const QString& w) { return f.file.startsWith(w); });
            if (!window) {
                reads << testing_support::where(f);
            }
        }
    }
    EXPECT_TRUE(reads.isEmpty()) << reads.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the loaders themselves fill the settings.
    EXPECT_GE(loaderReads, 4);
}

}  // namespace
