#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "ComputationACRFixture.h"
#include "data/Procedures.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/MainSelection.h"
#include "ui/Windows.h"

namespace {

using testing_support::ComputationACRTest;
using namespace window_steps;

// A window stand-in that keeps the arguments it was opened with and answers `answer`.
struct OpenedWith {
    int count = 0;
    ui::WindowArgs args;
    QVariant answer;
    [[nodiscard]] auto standIn(const char* name) {
        return ui::Windows::standIn(name,
                                    ui::WindowEntry{[this](const ui::WindowArgs& a) {
                                                        ++count;
                                                        args = a;
                                                        return answer;
                                                    },
                                                    [] { return static_cast<QWidget*>(nullptr); }});
    }
};

// A main window as the computation window sees it: the texts written into its status bar.
class StatusHost : public QWidget, public ui::MainSelection {
  public:
    int selectedTab() const override { return 0; }
    QString GetIDNUM() const override { return {}; }
    QString cellAt(int, ListOf, int, Trim) const override { return {}; }
    void LoadLists(int) override {}
    QString GetSelectedHospNum() const override { return {}; }
    QString selectedIdNum() const override { return {}; }
    void setSelectedIdNum(const QString&) override {}
    void setStatusPanelText(int panel, const QString& text) override {
        texts << QString::number(panel) + ":" + text;
    }
    QStringList texts;
};

// On both engines.
class ComputationCommandsTest : public ComputationACRTest,
                                public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }
    // The category totals after slashing, as the server counts them: room and board 3,000,
    // drugs 5,000, others 1,500; none for the O.R.
    [[nodiscard]] auto slashedTotals() {
        return data::Procedures::standIn(
            "Davre_GetTempActualMedAmounts", [](data::Db&, const QVariantList& args) {
                const QString group = args.value(0).toString();
                const double totals[] = {3000, 5000, 1500};
                if (group == "4") {
                    return data::RecordSet({"Total"}, {});
                }
                return data::RecordSet({"Total"}, {{totals[group.toInt() - 1]}});
            });
    }
    // The member types of the list: employed, then individually paying.
    void memberTypes() {
        insert("Davrelon.tbMedType", {{"code", "1"}, {"Name", "SSS"}});
        insert("Davrelon.tbMedType", {{"code", "2"}, {"Name", "GSIS"}});
    }
    void workRow(const char* item, const char* location) {
        insert("Davrelon.Davre_DumpCompensable",
               {{"IDNum", "1001"}, {"Code", item}, {"LocationID", location}, {"Amount", 100}});
    }
    // A benefit schedule for member type 1: drugs 2,700, others 1,600 for each case type.
    void schedule() {
        for (const char* type : {"O", "I", "C", "D"}) {
            insertScheduleRate(db(), type, QDate(2009, 4, 5), 300, 2700, 1600);
        }
    }
};

struct SlashingCase {
    const char* form;
    const char* window;
    int workRowsLeft;  // of the pharmacy's and the billing's rows
    bool department;
};

// Slashing with "Refresh" ticked: the hospital's window opens with the admission, the case type
// and the member type, after the work rows its form says are deleted; when it closes the
// "Actual" column takes the slashed totals and the drugs' and others' insurer cells the lesser
// of them and the schedule.
TEST_P(ComputationCommandsTest, SlashingByFormRefreshesTheGrid) {
    const SlashingCase cases[] = {{"2", "frmSlashingNew", 1, true},
                                  {"1", "frmSlashing", 0, false},
                                  {"", "frmSlashing", 0, false},
                                  {"3", "frmNewSlashing", 2, false}};
    schedule();
    memberTypes();
    state::hospital().strSiteCode = "DEMO";
    for (const SlashingCase& c : cases) {
        SCOPED_TRACE(c.form);
        state::Settings& g = state::settings();
        g.blnAllowSlashing = true;
        g.strSlashingForm = c.form;
        OpenedWith slashing;
        slashing.answer = QVariantMap{{"ViewingOnly", false}};
        const auto standIn = slashing.standIn(c.window);
        db().execute("DELETE FROM Davrelon.Davre_DumpCompensable");
        open([&](QDialog& d) {
            const auto totals = slashedTotals();
            workRow("PAR", "20");
            workRow("CBC", "");
            auto* refresh = d.findChild<QCheckBox*>("chkRecompute");
            if (refresh->isEnabled()) {
                QTest::mouseClick(refresh, Qt::LeftButton, {}, QPoint(5, refresh->height() / 2));
            } else {
                refresh->setChecked(true);  // the newer form's box is disabled on opening
            }
            ASSERT_TRUE(buttonOf(d, "cmdSlashing").isEnabled());
            click(d, "cmdSlashing");
            EXPECT_EQ(slashing.count, 1);
            EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), c.workRowsLeft);
            EXPECT_EQ(slashing.args.value("IdNum").toString(), "1001");
            EXPECT_EQ(slashing.args.value("CaseType").toString(), "O");
            EXPECT_EQ(slashing.args.value("MedType").toString(), "1");
            EXPECT_EQ(slashing.args.value("PatientType").toString(), "INPATIENT");
            EXPECT_EQ(slashing.args.contains("Department"), c.department);
            EXPECT_EQ(cell(d, 1, 4), "3,000.00");
            EXPECT_EQ(cell(d, 2, 4), "5,000.00");
            EXPECT_EQ(cell(d, 3, 4), "1,500.00");
            EXPECT_EQ(cell(d, 4, 4), "");
            EXPECT_EQ(cell(d, 2, 2), "2700.00");  // the schedule's 2,700 under 5,000
            EXPECT_EQ(cell(d, 3, 2), "1500.00");  // the slashed 1,500 under 1,600
            EXPECT_EQ(cell(d, 2, 3), "3300.00");
            EXPECT_TRUE(buttonOf(d, "cmdPrint34").isEnabled());
            EXPECT_TRUE(buttonOf(d, "cmdDistribute").isEnabled());
            EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
    }
}

// A window opened only to view another user's posted items refreshes nothing and leaves Save,
// Part 3 and 4 and Distribute disabled; the billing department's window is refreshed always.
TEST_P(ComputationCommandsTest, SlashingOnlyViewed) {
    state::Settings& g = state::settings();
    g.blnAllowSlashing = true;
    // A slashing window not there to open: it says so and nothing is deleted.
    g.strSlashingForm = "3";
    const auto absent = ui::Windows::absence("frmNewSlashing");
    open([&](QDialog& d) {
        workRow("PAR", "20");
        auto* refresh = d.findChild<QCheckBox*>("chkRecompute");
        QTest::mouseClick(refresh, Qt::LeftButton, {}, QPoint(5, refresh->height() / 2));
        click(d, "cmdSlashing");
        EXPECT_EQ(messages.last().text, "Slashing is not available yet.");
        EXPECT_EQ(count("Davrelon.Davre_DumpCompensable"), 1);
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    g.strSlashingForm = "1";
    OpenedWith slashing;
    slashing.answer = QVariantMap{{"ViewingOnly", true}};
    auto standIn = slashing.standIn("frmSlashing");
    open([&](QDialog& d) {
        const QString before = cell(d, 2, 4);
        const auto totals = slashedTotals();  // counted only after the opening
        click(d, "cmdSlashing");
        EXPECT_EQ(slashing.count, 1);
        EXPECT_EQ(before, "6,000.00");
        EXPECT_EQ(cell(d, 2, 4), before);
        for (const char* name : {"cmdSave", "cmdPrint34", "cmdDistribute"}) {
            EXPECT_FALSE(buttonOf(d, name).isEnabled()) << name;
        }
        // F4 runs Slashing only while its button is enabled.
        buttonOf(d, "cmdSlashing").setEnabled(false);
        QTest::keyClick(&d, Qt::Key_F4);
        EXPECT_EQ(slashing.count, 1);
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    g.strSlashingForm = "2";
    OpenedWith billing;
    billing.answer = QVariantMap{{"ViewingOnly", true}};
    auto billingStandIn = billing.standIn("frmSlashingNew");
    open([&](QDialog& d) {
        const auto totals = slashedTotals();
        // Through the Edit menu, as F4 would.
        d.findChild<QAction*>("mnuSlashing")->trigger();
        EXPECT_EQ(billing.count, 1);
        EXPECT_FALSE(billing.args.value("Refreshed").toBool());
        EXPECT_EQ(cell(d, 2, 4), "5,000.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The package lists: every active case-rate package, the second list those allowed as a second
// case rate; a pick moves the holders and spreads the amount; the seventh package is the
// cataract package.
TEST_P(ComputationCommandsTest, PackageListsAndTheirPick) {
    db().execute(
        "UPDATE Davrelon.tbMedPackage SET isAllowSecondCR = 1, IsAllowSlashing = 0, "
        "isZBenefit = 0 WHERE PackageID = 8");
    for (int id = 20; id <= 24; ++id) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", QString("Package %1").arg(id)},
                                         {"Amount", 5000},
                                         {"PF", 1000},
                                         {"isZBenefit", id == 24 ? 1 : 0},
                                         {"isACR", 1},
                                         {"Status", 1}});
    }
    insert(
        "Davrelon.tbMedPackage",
        {{"PackageID", 30}, {"Package", "Retired"}, {"Amount", 5000}, {"isACR", 1}, {"Status", 0}});
    open([&](QDialog& d) {
        auto* first = d.findChild<QComboBox*>("cmbpackage(0)");
        auto* second = d.findChild<QComboBox*>("cmbpackage(1)");
        ASSERT_EQ(first->count(), 7);
        EXPECT_EQ(first->itemText(0), "Dengue Fever");
        EXPECT_EQ(second->count(), 1);
        EXPECT_EQ(second->itemText(0), "Typhoid");
        EXPECT_FALSE(second->isEnabled());

        first->setFocus();
        QTest::keyClick(first, Qt::Key_Down);  // Dengue Fever
        QTest::keyClick(first, Qt::Key_Down);  // Typhoid
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "8");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(0)")->text(), "4000");
        EXPECT_EQ(cell(d, 5, 2), "4000.00");
        EXPECT_EQ(cell(d, 2, 2), "2000.00");
        EXPECT_FALSE(d.findChild<QGroupBox*>("fraCompute(0)")->isEnabled());
        EXPECT_TRUE(second->isEnabled());
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(1)")->isChecked());
        // No slashing for Typhoid: Save and Part 3 and 4 instead.
        EXPECT_FALSE(buttonOf(d, "cmdSlashing").isEnabled());
        EXPECT_TRUE(buttonOf(d, "cmdSave").isEnabled());

        // The picker's choice of the seventh package moves the list and marks a cataract case.
        pick(0, 24, "Package 24");
        EXPECT_EQ(first->currentIndex(), 6);
        EXPECT_EQ(first->currentText(), "Package 24");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbzbenefit")->text(), "1");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optCataract(0)")->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "1000");

        // A second case rate picked in its list covers the insurer cells.
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Down);
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID(1)")->text(), "8");
        EXPECT_TRUE(d.findChild<QLineEdit*>("txtHidePackage(0)")->isVisible());
        EXPECT_EQ(d.findChild<QLineEdit*>("txtHidePackage(3)")->text(), "0.00");
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The saved case rates on opening: the multipliers scale the amounts (a saved 0 reads 1), the
// second case rate takes its shares, from the room-and-board amount when it takes the whole.
TEST_P(ComputationCommandsTest, SavedPackagesAndMultipliers) {
    insert("Davrelon.tbMedPackage", {{"PackageID", 9},
                                     {"Package", "Cataract"},
                                     {"Amount", 16000},
                                     {"PF", 4000},
                                     {"MedRoomBoard", 11000},
                                     {"HCIPercentage", 100},
                                     {"PFPercentage", 100},
                                     {"isZBenefit", 1},
                                     {"isACR", 1},
                                     {"Status", 1}});
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"PackageID", 7},
                                    {"PackageIDSecondary", 9},
                                    {"FirstMultiplier", 3},
                                    {"SecondMultiplier", 0}});
    open([&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(0)")->text(), "Dengue Fever");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(0)")->text(), "21000");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(0)")->text(), "9000");
        EXPECT_EQ(d.findChild<QLabel*>("lblCaseRates(1)")->text(), "Cataract");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtTotalPackageAmount(1)")->text(), "11000");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPF(1)")->text(), "4000");
        EXPECT_EQ(d.findChild<QLabel*>("lblPackageAmount")->text(), "32,000.00");
        EXPECT_EQ(d.findChild<QLabel*>("lblPF")->text(), "13,000.00");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbzbenefit")->text(), "1");
        EXPECT_EQ(d.findChild<QComboBox*>("cmbpackage(0)")->currentText(), "Dengue Fever");
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(messages.last().text, "Are you sure to exit this window?");
    });
}

// The days' arrows, the member-type list that the keyboard does not change, the RVS label's
// double-click, the case-rate description and the look-up windows of the admission.
TEST_P(ComputationCommandsTest, SmallCommands) {
    OpenedWith diagnosis;
    const auto dx = diagnosis.standIn("frmDiagnosis");
    OpenedWith history;
    const auto details = history.standIn("frmBenefitList");
    OpenedWith procedures;
    const auto op = procedures.standIn("frmProcedures");
    open([&](QDialog& d) {
        auto* days = d.findChild<QLineEdit*>("txtDays");
        QTest::mouseClick(d.findChild<QToolButton*>("UpDown(up)"), Qt::LeftButton);
        EXPECT_EQ(days->text(), "5");
        days->setText("1");
        QTest::mouseClick(d.findChild<QToolButton*>("UpDown(down)"), Qt::LeftButton);
        EXPECT_EQ(days->text(), "1");

        auto* type = d.findChild<QComboBox*>("cmbType");
        const int before = type->currentIndex();
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        EXPECT_EQ(type->currentIndex(), before);

        auto* rvs = d.findChild<QLabel*>("lblRVS");
        rvs->setText(" 47600");
        d.findChild<QLabel*>("lblRUV")->setText(" 10");
        messages.answer(ui::vbNo);
        QTest::mouseDClick(rvs, Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to delete RUV?");
        EXPECT_EQ(rvs->text(), " 47600");
        messages.answer(ui::vbYes);
        QTest::mouseDClick(rvs, Qt::LeftButton);
        EXPECT_EQ(rvs->text(), "");
        EXPECT_EQ(d.findChild<QLabel*>("lblRUV")->text(), "");

        QTest::mouseClick(d.findChild<QLabel*>("lblCaseRates(0)"), Qt::LeftButton);
        EXPECT_TRUE(d.findChild<QGroupBox*>("fraDescription")->isVisible());
        EXPECT_EQ(d.findChild<QLabel*>("lblDescription")->text(), "NONE");
        click(d, "cmdHide");
        EXPECT_FALSE(d.findChild<QGroupBox*>("fraDescription")->isVisible());

        click(d, "cmdDx");
        EXPECT_EQ(diagnosis.count, 1);
        EXPECT_EQ(diagnosis.args.value("IdNum").toString(), "1001");
        click(d, "cmdDetails");
        EXPECT_EQ(history.args.value("HospNum").toString(), "H1");
        EXPECT_EQ(history.args.value("IdNum").toString(), "1001");
        EXPECT_EQ(history.args.value("MemberNum").toString(), "");
        click(d, "cmdOP");
        EXPECT_EQ(procedures.args.value("IdNum").toString(), "1001");

        // The Edit menu's Exit asks the exit question like Close.
        messages.answer(ui::vbYes);
        d.findChild<QAction*>("mnuExit")->trigger();
        EXPECT_FALSE(d.isVisible());
    });
}

// Panel 1 of the main window's status bar tells what the opening and the statement of charges
// are doing, and is cleared after.
TEST_P(ComputationCommandsTest, StatusTexts) {
    StatusHost main;
    main.show();
    open([&](QDialog& d) {
        EXPECT_EQ(main.texts, QStringList({"1:Loading Automatic Computation...",
                                           "1:Computing Actual Charges...", "1:"}));
        main.texts.clear();
        dialogs.expect("frmView", [](QDialog&) { return QDialog::Accepted; });
        click(d, "cmdCharges");
        EXPECT_EQ(main.texts, QStringList({"1:Gathering Data...", "1:Generating Report", "1:"}));
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

// The doctors' grid: the specialization of the doctor of the current code cell.
TEST_P(ComputationCommandsTest, DoctorSpecialization) {
    insert("Build_File.tbcoDoctor",
           {{"DoctorID", "D2"}, {"LastName", "Cruz"}, {"FirstName", "Al"}});
    insert("Davrelon.tbMedActualDoctor", {{"IDNum", "1001"}, {"DocType", "P"}, {"DoctorID", "D2"}});
    open([&](QDialog& d) {
        auto& doctors = grid(d, "geDoctor");
        ASSERT_EQ(doctors.TextMatrix(1, 0), "D2");
        doctors.setCol(1);
        // Left of the code cell's look-up button.
        const QRect code = doctors.cellRect(1, 0);
        QTest::mouseClick(doctors.viewport(), Qt::LeftButton, {},
                          QPoint(code.left() + 3, code.center().y()));
        EXPECT_EQ(doctors.Col(), 0);
        auto* frame = d.findChild<QGroupBox*>("fraDocSpec");
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(d.findChild<QLabel*>("lblDocSpec")->text(),
                  "No Doctor's Specialization! Contact EDP for more assistance!");
        QTest::mouseClick(doctors.viewport(), Qt::LeftButton, {}, doctors.cellRect(1, 1).center());
        EXPECT_FALSE(frame->isVisible());
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
}

INSTANTIATE_BACKENDS(ComputationCommandsTest);

}  // namespace
