// A clerk opens Data Entry on a claim admitted before the newer claim forms: the main window's
// data entry opens the oldest format's window on that admission, with its claim shown.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "WalkFixture.h"
#include "state/Settings.h"

namespace {

using walk::Backend;
using walk::child;

// Runs on each of the two engines. The forms' start date from the settings both picks the claim by
// SQL and checks the admission date the window shows.
class OldestEntryWalk : public walk::DemoDayOf<Backend> {
  protected:
    // A computed claim of an admission before the day the newer forms began.
    QString computedOldestClaim() {
        // The comparison is strict, so an admission on the start date itself is not picked.
        // Trimming lets the number match the window's trimmed text.
        return value(QStringLiteral("SELECT A.IDNum FROM Davrelon.tbMedActual A JOIN "
                                    "Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
                                    "WHERE P.AdmDate < ? ORDER BY A.IDNum"),
                     {state::settings().datFormsImplementationDate})
            .toString()
            .trimmed();
    }
};

TEST_P(OldestEntryWalk, DataEntryOpensTheWindowOfTheClaimsFormat) {
    logIn(walk::kClerk, walk::kClerkPassword);
    const QDate formsDate = state::settings().datFormsImplementationDate.date();
    ASSERT_TRUE(formsDate.isValid());
    const QString oldest = computedOldestClaim();
    ASSERT_FALSE(oldest.isEmpty()) << "the demo has no computed claim before the newer forms";
    main().ssTabMed()->setCurrentIndex(3);
    child<QCheckBox>(main(), "chkRecent")->setChecked(false);
    // A number ending in B needs the second option, any other the first. The click lands near the
    // left edge, on the button's indicator, since a wide button's middle may not respond.
    QTest::mouseClick(
        child<QRadioButton>(main(), oldest.endsWith('B') ? "optInOut(1)" : "optInOut(0)"),
        Qt::LeftButton, {}, QPoint(8, 8));
    search(3, oldest);
    const int row = rowOf(3, 1, oldest);
    ASSERT_GT(row, 0) << oldest.toStdString();
    clickRow(3, row);
    // Set before the menu choice, because the handler runs while that choice is opening the
    // window.
    dialogs.expect("frmOldEntry", [&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "txtPatInfo(0)")->text().trimmed(), oldest);
        EXPECT_FALSE(child<QLineEdit>(d, "txtPatInfo(2)")->text().trimmed().isEmpty());
        auto* tabs = child<QTabWidget>(d, "stMed");
        EXPECT_EQ(tabs->count(), 4);
        EXPECT_LT(child<QDateEdit>(d, "dtpAdm")->date(), formsDate);
        // The qualified call bypasses any override of done in the window, so closing cannot stop
        // at a question.
        d.QDialog::done(QDialog::Rejected);
        return int(QDialog::Rejected);
    });
    choose("mnuDavrelonDataEntry");
    // If the window never opened, the handler's checks never ran; only this line would fail the
    // test.
    EXPECT_FALSE(dialogs.pending()) << "status: " << main().statusPanelText(1).toStdString()
                                    << "; messages: " << messages.texts().join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothEngines, OldestEntryWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
