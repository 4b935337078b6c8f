// The default demo as a new clerk meets it: the first patients of the Discharge tab's week are
// computed one after the other from the main window (the patient and the confinement clicked,
// Automatic Computation, the case rate of the diagnosis picked, the supervisor's sign-in, Save),
// each without a refusal; the showcases of the refusals come after them in the list. The first
// row of the Confined tab and of the Out-Patient tab's past visits compute alike.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "WalkFixture.h"
#include "server/DemoData.h"
#include "ui/FlexGrid.h"

namespace {

using walk::Backend;
using walk::child;

// The demo of the size davrelon-db makes by default, for today.
class DemoDischarges : public walk::DemoDay {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<walk::TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        demo_ = std::make_unique<testing_support::DemoStart>(
            *tdb_, server::DemoOptions{}.admissions, QDate::currentDate());
    }

    // The case rate a clerk picks for the admission: that of its operation, else of its
    // diagnosis.
    QString caseRateCode(const QString& idNum) {
        const QString rvs =
            value("SELECT RVSCode FROM Patient_Data.tbPatientProcedure WHERE IDNum = ?", {idNum})
                .toString()
                .trimmed();
        return !rvs.isEmpty()
                   ? rvs
                   : value("SELECT ICDCode FROM Patient_Data.tbPatientDiagnosis WHERE IDNum = ?",
                           {idNum})
                         .toString()
                         .trimmed();
    }

    // Automatic Computation of the selected row's admission, in the computation window named:
    // the case rate of the admission picked, the supervisor's sign-in, Save; the window closes
    // with the computation stored and nothing said.
    void computeSelected(const QString& idNum, const char* window, const char* numberLabel) {
        const int before = messages.count();
        bool saved = false;
        dialogs.expect(window, [&](QDialog& d) {
            EXPECT_EQ(child<QLabel>(d, numberLabel)->text().trimmed(), idNum);
            pickCaseRate(caseRateCode(idNum), true);
            QTest::mouseClick(child<QPushButton>(d, "cmdLookPackage(0)"), Qt::LeftButton);
            // The picked case rate shows by its name, in the label and in the list alike (where
            // the window shows the list).
            const QString picked = child<QLabel>(d, "lblCaseRates(0)")->text();
            EXPECT_NE(picked.trimmed(), "");
            EXPECT_NE(picked, "NONE");
            if (auto* list = child<QComboBox>(d, "cmbpackage(0)"); !list->isHidden()) {
                EXPECT_EQ(list->currentText(), picked);
            }
            supervisorSignsIn();
            saved = saveComputation(d);
            return d.result();
        });
        choose("mnuAutomaticComputation");
        ASSERT_FALSE(dialogs.pending())
            << "no computation window: " << messages.texts().mid(before).join(" / ").toStdString();
        EXPECT_TRUE(saved) << messages.texts().mid(before).join(" / ").toStdString();
        EXPECT_EQ(messages.count(), before)
            << messages.texts().mid(before).join(" / ").toStdString();
        EXPECT_EQ(
            value("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?", {idNum}).toInt(), 1);
    }
};

TEST_P(DemoDischarges, TheFirstPatientsOfTheWeekCompute) {
    logIn();
    main().ssTabMed()->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(main(), "cmdSearch(2)"), Qt::LeftButton);
    ui::FlexGrid& week = list(2);
    const int first = week.FixedRows();
    ASSERT_GE(week.Rows() - first, 2) << "the week's discharges of the default demo";
    QStringList admissions;
    for (int r = first; r < first + 2; ++r) {
        admissions << week.TextMatrix(r, 3).trimmed();
    }
    for (const QString& idNum : admissions) {
        SCOPED_TRACE(idNum.toStdString());
        main().ssTabMed()->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(main(), "cmdSearch(2)"), Qt::LeftButton);
        selectConfinement(3, idNum, idNum);
        computeSelected(idNum, "frmMedComputationACR", "lblPatInfo(3)");
        ASSERT_FALSE(HasFailure()) << "the next patient is not walked after a refusal";
    }
}

TEST_P(DemoDischarges, TheFirstRowsOfTheConfinedAndOutPatientTabsCompute) {
    logIn();
    struct Tab {
        int index;
        int numberColumn;
        const char* window;
        const char* numberLabel;
    };
    for (const Tab& tab : {Tab{0, 4, "frmMedComputationACR", "lblPatInfo(3)"},
                           Tab{1, 1, "frmMedComputationOPACR", "lblPatInfo(2)"}}) {
        SCOPED_TRACE(tab.window);
        main().ssTabMed()->setCurrentIndex(tab.index);
        if (tab.index == 1) {
            // the visits of past days: the demo's clinic has none today
            QTest::mouseClick(child<QRadioButton>(main(), "optPast"), Qt::LeftButton, {},
                              QPoint(8, 8));
        }
        QTest::mouseClick(child<QPushButton>(main(), QString("cmdSearch(%1)").arg(tab.index)),
                          Qt::LeftButton);
        ui::FlexGrid& rows = list(tab.index);
        const int first = rows.FixedRows();
        ASSERT_GT(rows.Rows(), first) << "the tab's list is empty";
        const QString idNum = rows.TextMatrix(first, tab.numberColumn).trimmed();
        clickRow(tab.index, first);
        computeSelected(idNum, tab.window, tab.numberLabel);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoDischarges,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
