// Everything the program registers by name at start is registered in the built program: the
// server procedures, the report kinds, the windows and the menu commands. A registration that
// the build drops (a file left out, a library the linker does not load) fails here by name,
// not in a clerk's hands.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "SourceScan.h"
#include "data/MenuLayouts.h"
#include "data/Procedures.h"
#include "main/frmDavrelon.h"
#include "printing/frmView.h"
#include "ui/Commands.h"
#include "ui/Windows.h"

namespace {

using testing_support::Found;
using testing_support::scan;
using testing_support::where;

// The file patterns for the scans of src; the scan of the report templates passes its own.
const QStringList& kCode = testing_support::codeFiles();

TEST(Registrations, TheSourceTreeIsThere) {
    // Without it every scan below would find nothing and pass.
    const QList<Found> procedures =
        scan(QStringLiteral("src"), kCode,
             QRegularExpression(R"re((?m)^DAVRELON_PROCEDURE\((\w+)\))re"));
    // A lower limit, not an exact count, so adding a procedure needs no change here. The pattern
    // is anchored to the start of a line, so an indented or commented-out registration is not
    // counted.
    EXPECT_GT(procedures.size(), 50);
}

TEST(Registrations, EveryProcedureTheProgramDefinesOrCallsIsRegistered) {
    // Collects every place that fails instead of stopping at the first, so one run lists them all.
    QStringList missing;
    for (const Found& f : scan(QStringLiteral("src"), kCode,
                               QRegularExpression(R"re((?m)^DAVRELON_PROCEDURE\((\w+)\))re"))) {
        if (data::Procedures::find(f.captures[0]) == nullptr) {
            missing << where(f);
        }
    }
    // Called by name from the program's code, and the data sources of the report templates.
    const QRegularExpression called(R"re(\bcall\(\s*QStringLiteral\("([^"]+)"\))re");
    // Finds only names written as a literal directly inside call(...). A name held in a variable
    // or put together at run time goes unchecked.
    for (const Found& f : scan(QStringLiteral("src"), kCode, called)) {
        if (data::Procedures::find(f.captures[0]) == nullptr) {
            missing << where(f);
        }
    }
    // The procedure attribute must come straight after "<data" to be found; a template that puts
    // another attribute first is passed over.
    for (const Found& f : scan(QStringLiteral("reports"), {QStringLiteral("*.rpt")},
                               QRegularExpression(R"re(<data\s+procedure="([^"]+)\")re"))) {
        if (data::Procedures::find(f.captures[0]) == nullptr) {
            missing << where(f);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    // A name registered twice would still be found by the lookups above, so duplicates need their
    // own check.
    EXPECT_TRUE(data::Procedures::duplicates().isEmpty())
        << data::Procedures::duplicates().join(QLatin1Char(' ')).toStdString();
}

TEST(Registrations, EveryReportKindIsRegistered) {
    QStringList missing;
    const QList<Found> kinds = scan(QStringLiteral("src"), kCode,
                                    QRegularExpression(R"re((?m)^DAVRELON_VIEW_KIND\((\d+)\))re"));
    for (const Found& f : kinds) {
        // The pattern lets only digits through, so DAVRELON_VIEW_KIND(3) is looked up as 3. A kind
        // given as a named constant would not be matched.
        if (!printing::frmView::hasKind(f.captures[0].toInt())) {
            missing << where(f);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    // Two declarations of the same number would both pass hasKind(), so the totals are compared as
    // well.
    EXPECT_EQ(printing::frmView::registeredKinds().size(), kinds.size())
        << "each kind registered once";
    // These kinds are required by number. If the source that declares one were deleted, the scan
    // would no longer see it and the loop above would have nothing to report.
    for (int kind : {1, 2, 3, 8}) {
        EXPECT_TRUE(printing::frmView::hasKind(kind)) << kind;
    }
}

TEST(Registrations, EveryWindowAndEveryWindowItOpensIsRegistered) {
    QStringList missing;
    for (const Found& f : scan(QStringLiteral("src"), kCode,
                               QRegularExpression(R"re((?m)^DAVRELON_WINDOW\((\w+)\))re"))) {
        if (!ui::Windows::has(f.captures[0])) {
            missing << where(f);
        }
    }
    const QRegularExpression reached(
        R"re(Windows::(?:open|instance)\(\s*QStringLiteral\("(\w+)"\))re");
    // Covers names that are opened without being declared anywhere: the first scan starts from
    // declarations and cannot notice those.
    for (const Found& f : scan(QStringLiteral("src"), kCode, reached)) {
        if (!ui::Windows::has(f.captures[0])) {
            missing << where(f);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui::Windows::duplicates().isEmpty())
        << ui::Windows::duplicates().join(QLatin1Char(' ')).toStdString();
    // The rights engine reaches the two menu windows by name.
    EXPECT_TRUE(ui::Windows::has(QStringLiteral("frmDavrelon")));
    EXPECT_TRUE(ui::Windows::has(QStringLiteral("frmReportList")));
}

TEST(Registrations, EveryCommandIsRegisteredUnderAnItemOfItsWindow) {
    QStringList missing;
    QStringList strays;
    // The valid item names come from two places: the main window's own list and the layout of the
    // report list menu. No window has to be created for either.
    QStringList mainItems = mainwin::frmDavrelon::commandNames();
    QStringList reportItems;
    for (const rights::MenuLayoutItem& item : rights::reportListMenu()) {
        reportItems << QLatin1String(item.name);
    }
    // Each match gives two captures, the window first and the item second; the order matters for
    // the lookup below.
    for (const Found& f :
         scan(QStringLiteral("src"), kCode,
              QRegularExpression(R"re((?m)^DAVRELON_COMMAND\((\w+),\s*(\w+)\))re"))) {
        const QString& window = f.captures[0];
        const QString& item = f.captures[1];
        // The two lists catch different mistakes. A command can be registered and still name an
        // item that its window lacks; it then lands in strays only.
        if (ui::Commands::find(window, item) == nullptr) {
            missing << where(f);
        }
        // Only these two windows are accepted, so a command for a third one is a stray until its
        // item list is added here.
        const bool known = (window == QLatin1String("frmDavrelon") && mainItems.contains(item)) ||
                           (window == QLatin1String("frmReportList") && reportItems.contains(item));
        if (!known) {
            strays << where(f);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(strays.isEmpty()) << "no such item: "
                                  << strays.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui::Commands::duplicates().isEmpty())
        << ui::Commands::duplicates().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
