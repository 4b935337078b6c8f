// The members the demo keeps near the yearly limit of confinement days, found in the member
// availments window as a clerk finds them from the main window: the warning shows at the limit
// (45 days, 90 with a dialysis visit in work) and not a day under it.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "../walk/WalkFixture.h"
#include "server/DemoAvailments.h"

namespace {

using walk::Backend;
using walk::child;

class AvailmentDemo : public walk::DemoDayOf<Backend> {};

TEST_P(AvailmentDemo, TheMembersNearTheLimitWarnFromTheirLastDay) {
    logIn();
    struct AvailmentDemoCase {
        const char* lastName;
        bool dialysisInWork;  // the member's latest dialysis visit is the admission in work
        const char* total;
        const char* warning;  // "" when none
    };
    const AvailmentDemoCase cases[] = {
        {"Limbaga", false, "45", "Warning:Member already consumed the maximum of 45 days since "},
        {"Halili", false, "44", ""},
        {"Dalisay", true, "90", "Warning:Member already consumed the maximum of 90 days since "},
        {"Matapang", true, "89", ""},
        // Without the dialysis visit in work the limit is 45 days.
        {"Matapang", false, "89", "Warning:Member already consumed the maximum of 45 days since "},
    };
    const QDate yearStart = server::demoAvailmentYearStart(QDate::currentDate());
    for (const AvailmentDemoCase& c : cases) {
        SCOPED_TRACE(c.lastName);
        QString visit;
        for (const server::DemoAvailmentMember& m : server::demoAvailmentMembers()) {
            if (m.lastName == QLatin1String(c.lastName) && c.dialysisInWork) {
                visit = m.dialysisVisit;
            }
        }
        main().setIdNum(visit);  // the main window's claim in work
        messages.clear();
        dialogs.expect("frmMemberAccount", [&](QDialog& d) {
            child<QDateEdit>(d, "dtpStartDate")->setDate(yearStart);
            child<QComboBox>(d, "cmbSearch")->setCurrentIndex(0);
            QLineEdit* box = child<QLineEdit>(d, "txtSearch");
            QTest::keyClicks(box, QString::fromLatin1(c.lastName).toLower());
            QTest::keyClick(box, Qt::Key_Return);
            // One member of that name: the availments show at once, three confinements.
            EXPECT_FALSE(child<ui::FlexGrid>(d, "grdSearch")->isVisible());
            ui::FlexGrid& list = *child<ui::FlexGrid>(d, "grdMemberAccountList");
            EXPECT_EQ(list.Rows() - list.FixedRows(), 3);
            EXPECT_EQ(child<QLabel>(d, "lblTotal")->text(), c.total);
            return 0;
        });
        choose("mnuPreviousMemberAvailment");
        EXPECT_FALSE(dialogs.pending());
        if (QString::fromLatin1(c.warning).isEmpty()) {
            EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
            continue;
        }
        ASSERT_EQ(messages.count(), 1);
        // Counted from the admission of the earliest confinement listed: 5 January.
        EXPECT_EQ(messages.last().text, QString::fromLatin1(c.warning) +
                                            yearStart.addDays(4).toString("MM/dd/yyyy") + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, AvailmentDemo,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
