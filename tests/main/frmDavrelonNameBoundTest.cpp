// The lists searched by name (out-patients, discharged, computed and posted claims) show at most
// their bound of rows, in name order, and say when the search found more.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "ListData.h"
#include "ListWindowFixture.h"
#include "data/NameListBound.h"

using mainwin::frmDavrelon;
using testing_support::ListWindowTest;
namespace lists = testing_support::lists;

namespace {

using NameBoundTest = ListWindowTest;

TEST_F(NameBoundTest, ANameSearchShowsTheBoundsRowsAndAsksForANarrowerSearch) {
    constexpr int bound = data::lists::kNameListBound;
    // One person more than the bound, each with a visit today (the out-patient tab lists
    // today's visits as it opens), a discharge, a computation and a saved claim.
    data::Transaction rows(db());
    for (int i = 0; i <= bound; ++i) {
        const QString hosp = QStringLiteral("H%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString first = QStringLiteral("P%1").arg(bound - i, 4, 10, QLatin1Char('0'));
        lists::person(db(), hosp, QStringLiteral("SANTOS"), first);
        lists::outPatient(db(), QStringLiteral("%1B").arg(5000 + i), hosp, now());
        lists::inPatient(db(), QString::number(7000 + i), hosp, daysAgo(40), daysAgo(30));
        lists::computed(db(), QString::number(7000 + i), hosp, daysAgo(25));
        lists::claim(db(), QString::number(7000 + i), hosp, QStringLiteral("SANTOS"), first,
                     QStringLiteral("1"), daysAgo(40), daysAgo(30));
    }
    lists::person(db(), QStringLiteral("HX"), QStringLiteral("SANTIAGO"), QStringLiteral("ANA"));
    lists::outPatient(db(), QStringLiteral("9999B"), QStringLiteral("HX"), now());
    lists::inPatient(db(), QStringLiteral("9999"), QStringLiteral("HX"), daysAgo(40), daysAgo(30));
    lists::computed(db(), QStringLiteral("9999"), QStringLiteral("HX"), daysAgo(25));
    lists::claim(db(), QStringLiteral("9999"), QStringLiteral("HX"), QStringLiteral("SANTIAGO"),
                 QStringLiteral("ANA"), QStringLiteral("1"), daysAgo(40), daysAgo(30));
    rows.commit();

    frmDavrelon& w = window();
    find<QCheckBox>("chkRecent")->setChecked(false);
    const QString more = QString::fromLatin1(data::lists::kNameListMore);
    struct Case {
        int tab;
        int nameColumn;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{4, 0}}) {
        SCOPED_TRACE(c.tab);
        search(c.tab, QStringLiteral("SANTO"));
        ASSERT_EQ(list(c.tab)->Rows(), bound + 1) << "the header and the bound's rows";
        // In name order: the first names from P0000 on, the last one left out.
        EXPECT_EQ(list(c.tab)->TextMatrix(1, c.nameColumn).trimmed(), "SANTOS, P0000");
        EXPECT_EQ(list(c.tab)->TextMatrix(bound, c.nameColumn).trimmed(),
                  QStringLiteral("SANTOS, P%1").arg(bound - 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(w.statusPanelText(1), more);

        // A narrower search lists all it finds, and says nothing more.
        search(c.tab, QStringLiteral("SANTI"));
        EXPECT_EQ(list(c.tab)->Rows(), 2);
        EXPECT_EQ(list(c.tab)->TextMatrix(1, c.nameColumn).trimmed(), "SANTIAGO, ANA");
        EXPECT_EQ(w.statusPanelText(1), "");
    }
}

}  // namespace
