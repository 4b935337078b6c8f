// The claim's two doctor tables on the demo, on both engines: every claim the demo made holds
// the same doctors and fees for each role in both; and a direct filer's claim that holds the
// computation's doctors, its physician's insurer fee typed lower in the direct filer's window and
// saved, keeps them alike, so that the professional-fee total of Forms III and IV
// (Davre_GetDeductionAndPF), the claim's money of the lists and Claim Form 2 give one figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "DemoResaveFixture.h"
#include "computation/DoctorTables.h"
#include "data/ClaimMoney.h"
#include "outside/controls/EntryGrid.h"
#include "printing/ClaimParts.h"
#include "printing/Form2Driver.h"

namespace {

using namespace demo_resave;

class DemoDoctorTables : public DemoResave {
  protected:
    // Visits each claim that has a row in tbMedActualDoctor and keeps only those whose two tables
    // disagree, as "id: difference". An empty list means all of them agree; comparing with an
    // empty QStringList makes a failed test print the claims at fault.
    QStringList differences() {
        QStringList out;
        const data::RecordSet ids =
            db().open("SELECT DISTINCT IDNum FROM Davrelon.tbMedActualDoctor ORDER BY IDNum", {});
        for (const QVariantList& r : ids.rows()) {
            const QString id = r.value(0).toString().trimmed();
            const QString difference = computation::doctorTablesDifference(db(), id);
            if (!difference.isEmpty()) {
                out << id + ": " + difference;
            }
        }
        return out;
    }
};

TEST_P(DemoDoctorTables, EveryClaimOfTheDemoHoldsItsDoctorsAlikeInBothTables) {
    // Without this check a demo with no computed doctors would pass, since differences() has
    // nothing to visit and returns an empty list.
    ASSERT_GT(value("SELECT COUNT(*) FROM Davrelon.tbMedActualDoctor").toInt(), 0);
    EXPECT_EQ(differences(), QStringList());
}

TEST_P(DemoDoctorTables, TheDirectFilersFeeEditKeepsBothTablesAndEveryFormAlike) {
    logIn();
    // The physician's fee must be at least 200 because 200 is taken off it below, so the typed fee
    // can't go negative. EXISTS keeps to claims that also have the computation's rows, and the
    // order makes the choice repeatable.
    const data::RecordSet found = db().open(
        "SELECT D.IDNum, D.DavrelonPF FROM Davrelon.tbMedDoctors D WHERE D.IDNum LIKE '%D' AND "
        "D.DocType = 'P' AND D.DavrelonPF >= 200 AND EXISTS (SELECT 1 FROM "
        "Davrelon.tbMedActualDoctor A WHERE A.IDNum = D.IDNum) ORDER BY D.IDNum",
        {});
    ASSERT_GT(found.recordCount(), 0) << "no direct filer's claim holds the computation's doctors";
    const QString id = found.text("IDNum").trimmed();
    const double insurer = found.toDouble("DavrelonPF") - 200;
    SCOPED_TRACE(id.toStdString());
    // Read before the window saves, as the expected total derives from the old one. Only one fee
    // drops, so the total must drop by the same 200: a fee of 1500 in a total of 4000 becomes 1300
    // in 3800.
    const data::RecordSet before = db().call("Davre_GetDeductionAndPF", {id});
    ASSERT_EQ(before.recordCount(), 1);
    const double total = before.toDouble("TotalPF") - 200;

    saveInEntryWindow({id, {}, false, {}}, [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        auto& grid = *walk::child<outside::EntryGrid>(d, "geDoctors");
        // The grid sits on a tab page, so the tab holding it is clicked first; the cell needs a
        // visible rectangle to be clicked.
        for (QTabWidget* tabs : d.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(&grid)) {
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(i).center());
                }
            }
        }
        const QRect cell = grid.cellRect(1, 4);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 5, cell.center().y()));
        // The keys go to whichever widget has the focus after the click, not to the grid by name.
        QTest::keyClicks(QApplication::focusWidget(), QString::number(insurer, 'f', 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(QString(grid.TextMatrix(1, 4)).remove(',').toDouble(), insurer);
    });
    // An ASSERT inside the lambda leaves only the lambda; this stops the test itself.
    ASSERT_FALSE(HasFatalFailure());
    // Reading the row by DocType 'P' also shows that grid row 1 was the physician's.
    EXPECT_DOUBLE_EQ(value("SELECT DavrelonPF FROM Davrelon.tbMedDoctors WHERE IDNum = ? AND "
                           "DocType = 'P'",
                           {id})
                         .toDouble(),
                     insurer);
    EXPECT_EQ(computation::doctorTablesDifference(db(), id), QString());
    const data::RecordSet after = db().call("Davre_GetDeductionAndPF", {id});
    ASSERT_EQ(after.recordCount(), 1);
    EXPECT_DOUBLE_EQ(after.toDouble("TotalPF"), total) << "Forms III and IV";
    EXPECT_DOUBLE_EQ(data::claimMoney::read(db(), id).doctorsClaim.toDouble(), total)
        << "the lists";
    claims::Form2Options options;
    options.idNum = id;
    const std::optional<claims::ClaimForm2> form = printing::form2::loadForm(options);
    ASSERT_TRUE(form.has_value());
    // TotalPF covers the doctors of all roles, so the form's four lists are added up before
    // comparing.
    ui::Money fees;
    for (const auto* role :
         {&form->physicians, &form->surgeons, &form->anesthesiologists, &form->cardiologists}) {
        for (const claims::Form2Doctor& d : *role) {
            fees += d.davrelonPF;
        }
    }
    EXPECT_DOUBLE_EQ(fees.toDouble(), total) << "Claim Form 2";
    // Checks the whole demo again, so a save that disturbed another claim's doctors shows too.
    EXPECT_EQ(differences(), QStringList());
}

// Two engines with one case each: every test above runs twice.
INSTANTIATE_TEST_SUITE_P(DirectFiler, DemoDoctorTables,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Values(Case{claims::Era::DirectFiler,
                                                                   Kind::Direct})),
                         resaveTestName);

}  // namespace
