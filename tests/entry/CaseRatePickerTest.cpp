#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PickerFixture.h"
#include "Screenshot.h"
#include "computation/CaseRateTarget.h"
#include "entry/frmLookUp.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

using testing_support::at;
using testing_support::child;
using testing_support::PickerTest;

namespace {

// The computation window the picker writes into.
struct FakeTarget : computation::CaseRateTarget {
    QString admission = " 1001 ";
    QString admitted = " 03/01/2026 ";
    QString age = " 40 ";
    QString firstPackage;
    QString captions[2] = {"NONE", "NONE"};
    QString pf[2] = {"0", "0"};
    QString totalPf = "0.00";
    int multiplier[2] = {0, 0};
    QStringList computed;
    std::optional<bool> secondEnabled;
    std::optional<bool> manualEnabled;

    QString admissionNumberCaption() const override { return admission; }
    QString admissionDateCaption() const override { return admitted; }
    QString ageCaption() const override { return age; }
    QString firstPackageId() const override { return firstPackage; }
    QString caseRateCaption(int i) const override { return captions[i]; }
    void setCaseRateCaption(int i, const QString& c) override { captions[i] = c; }
    void setProcMultiplier(int i, int v) override { multiplier[i] = v; }
    void ComputePackage(int i, const QString& id) override {
        computed << QStringLiteral("%1:%2").arg(i).arg(id);
        if (i == 0) {
            firstPackage = QString::number(id.toInt() + 1);
        }
    }
    QString pfText(int i) const override { return pf[i]; }
    void setPfText(int i, const QString& t) override { pf[i] = t; }
    void setTotalPf(const QString& t) override { totalPf = t; }
    void setSecondCaseRateEnabled(bool e) override { secondEnabled = e; }
    void setManualAllocationEnabled(bool e) override { manualEnabled = e; }
};

class CaseRatePickerTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        // package 7: first only, PF 250; package 8: second allowed, 100 % HCI; package 9 "NONE"
        package(7, "APPENDECTOMY PKG", 10000, 250, 0, 0, 0, 0, 1);
        package(8, "PNEUMONIA PKG", 15000, 4500, 6000, 100, 30, 1, 0);
        package(9, "NONE", 0, 0, 0, 0, 0, 0, 0);
        insert("Davrelon.tbMed_Procedures", {{"RVSCode", "44950"},
                                             {"Description", "APPENDECTOMY"},
                                             {"PackageID", 7},
                                             {"Status", 1}});
        insert(
            "Davrelon.tbMed_MedicalCaseRates",
            {{"ICDCode", "J18.9"}, {"Description", "PNEUMONIA"}, {"PackageID", 8}, {"Status", 1}});
        insert("Davrelon.tbMed_MedicalCaseRates",
               {{"ICDCode", "A09"}, {"Description", "NONE"}, {"PackageID", 9}, {"Status", 1}});
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", at(2026, 3, 1, 8)},
                                          {"DcrDate", at(2026, 3, 2, 8)}});
    }
    void package(int id, const char* name, double amount, double pf, double roomBoard, double hci,
                 double pfPct, int second, int multiple) {
        insert("Davrelon.tbMedPackage", {{"PackageID", id},
                                         {"Package", name},
                                         {"Amount", amount},
                                         {"PF", pf},
                                         {"MedRoomBoard", roomBoard},
                                         {"HCIPercentage", hci},
                                         {"PFPercentage", pfPct},
                                         {"isAllowSecondCR", second},
                                         {"canMultiple", multiple},
                                         {"isACR", 1},
                                         {"Status", 1}});
    }
    // Opens the picker for the fake window; the handler drives it.
    QString pick(const char* caseNo, const char* patType, std::function<int(QDialog&)> handler) {
        dialogs.expect("frmLookUp", std::move(handler));
        return ui::Windows::open("frmLookUp",
                                 {{"strCase", caseNo}, {"strPatType", patType}, {"IdNum", "1001"}})
            .toString();
    }
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "flxPackage"); }
    static int rowOf(QDialog& d, const QString& code) {
        for (int r = 1; r < grid(d).Rows(); ++r) {
            if (grid(d).TextMatrix(r, 1) == code) {
                return r;
            }
        }
        return -1;
    }
    static void select(QDialog& d, const QString& code) {
        const int r = rowOf(d, code);
        ASSERT_GT(r, 0) << code.toStdString();
        grid(d).setRow(r);
        QTest::mouseClick(child<QPushButton>(d, "cmdOptions(1)"), Qt::LeftButton);
    }

    FakeTarget target;
    computation::CaseRateTargets::StandIn inPatient = computation::CaseRateTargets::standIn(
        "INPATIENT", [this] { return static_cast<computation::CaseRateTarget*>(&target); });
    computation::CaseRateTargets::StandIn outPatient = computation::CaseRateTargets::standIn(
        "OUTPATIENT", [this] { return static_cast<computation::CaseRateTarget*>(&target); });
};

TEST_F(CaseRatePickerTest, ListsSharesAndSearchesByPrefix) {
    pick("1", "INPATIENT", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Search");
        testing_support::screenshot(d, "frmLookUp");
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.Rows(), 4);
        const int r = rowOf(d, "44950");
        EXPECT_EQ(ui::Val(g.TextMatrix(r, 3)), 9750);  // amount less PF
        EXPECT_EQ(ui::Val(g.TextMatrix(r, 4)), 250);
        EXPECT_EQ(g.ColWidth(0), 0);
        EXPECT_FALSE(child<QGroupBox>(d, "fraRepetition")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), "pneu");
        EXPECT_EQ(g.TextMatrix(1, 1), "J18.9");
        EXPECT_EQ(g.TextMatrix(2, 1), "");
        child<QRadioButton>(d, "optSearchType(1)")->click();
        EXPECT_EQ(g.TextMatrix(1, 1), "");  // no ICD code begins with PNEU
        child<QLineEdit>(d, "txtSearch")->setText("a0");
        EXPECT_EQ(g.TextMatrix(1, 1), "A09");
        return QDialog::Rejected;
    });
    // Second case rate: only packages that allow one, with the percentage shares.
    pick("2", "INPATIENT", [](QDialog& d) {
        ui::FlexGrid& g = grid(d);
        EXPECT_EQ(g.TextMatrix(1, 1), "J18.9");
        EXPECT_EQ(g.TextMatrix(2, 1), "");
        EXPECT_EQ(ui::Val(g.TextMatrix(1, 3)), 6000);  // HCI 100 % takes the room and board
        EXPECT_EQ(ui::Val(g.TextMatrix(1, 4)), 4500);  // 30 % of the amount
        return QDialog::Rejected;
    });
}

TEST_F(CaseRatePickerTest, FirstCaseRateWritesTheWindowAndRepetitionMultipliesThePF) {
    const QString code = pick("1", "INPATIENT", [](QDialog& d) {
        grid(d).setRow(rowOf(d, "44950"));
        QTest::mouseClick(grid(d).table()->viewport(), Qt::LeftButton, {},
                          testing_support::cellCentre(grid(d), rowOf(d, "44950"), 1));
        EXPECT_TRUE(child<QGroupBox>(d, "fraRepetition")->isEnabled());
        child<QLineEdit>(d, "txtRepitition")->setText("3");
        select(d, "44950");
        return d.result();
    });
    EXPECT_EQ(code, "44950");
    EXPECT_EQ(target.multiplier[0], 3);
    EXPECT_EQ(target.pf[0], "750");
    EXPECT_EQ(target.totalPf, "750.00");
    EXPECT_EQ(target.captions[0], "APPENDECTOMY PKG");
    EXPECT_EQ(target.computed, QStringList{"0:6"});
    EXPECT_EQ(target.secondEnabled, true);
    EXPECT_EQ(target.manualEnabled, true);
    // "NONE" disables the second-case-rate button.
    pick("1", "INPATIENT", [](QDialog& d) {
        select(d, "A09");
        return d.result();
    });
    EXPECT_EQ(target.secondEnabled, false);
    // Second case rate adds its PF; the first package again is refused.
    target.firstPackage = "8";
    pick("2", "OUTPATIENT", [this](QDialog& d) {
        select(d, "J18.9");
        EXPECT_EQ(messages.count(), 0);  // package 8 allows a second case rate
        return d.result();
    });
    EXPECT_EQ(target.pf[1], "4500");
    EXPECT_EQ(target.totalPf, "4,500.00");  // first PF was "0" after the NONE pick
}

// A row found by a search writes the package's name too (the search's layout heads six of the
// seven columns; the name is the seventh).
TEST_F(CaseRatePickerTest, ASearchedRowWritesThePackagesName) {
    for (const char* option : {"optSearchType(0)", "optSearchType(1)"}) {
        SCOPED_TRACE(option);
        target.captions[0] = "NONE";
        pick("1", "INPATIENT", [option](QDialog& d) {
            QTest::mouseClick(child<QRadioButton>(d, option), Qt::LeftButton, {}, QPoint(8, 8));
            QTest::keyClicks(child<QLineEdit>(d, "txtSearch"),
                             QString(option).endsWith("(1)") ? "J18" : "PNEU");
            EXPECT_EQ(grid(d).Cols(), 7);
            select(d, "J18.9");
            return d.result();
        });
        EXPECT_EQ(target.captions[0], "PNEUMONIA PKG");
    }
}

TEST_F(CaseRatePickerTest, NinetyDayRuleCountsFromTheOtherClaimsDischarge) {
    state::settings().blnValidate90DaysCaseRate = true;
    const QDate today = QDate::currentDate();
    struct Case {
        int daysAgo;
        const char* otherId;
        bool refused;
    } cases[] = {{90, "0990", true}, {91, "0991", false}, {5, "1001", false}};
    for (const Case& c : cases) {
        db().execute("DELETE FROM Davrelon.tbMedPatient");
        insert("Davrelon.tbMedPatient",
               {{"IDNum", c.otherId},
                {"HospNum", "H1"},
                {"FirstICDRVS", "J18.9"},
                {"DcrDate", QDateTime(today.addDays(-c.daysAgo), QTime(10, 0))}});
        messages.clear();
        const QString code = pick("1", "OUTPATIENT", [](QDialog& d) {
            select(d, "J18.9");
            if (d.isVisible()) {
                QTest::mouseClick(child<QPushButton>(d, "cmdOptions(0)"), Qt::LeftButton);
            }
            return d.result();
        });
        EXPECT_EQ(code, c.refused ? "" : "J18.9") << c.daysAgo;
        EXPECT_EQ(messages.count(), c.refused ? 1 : 0) << c.daysAgo;
        if (c.refused) {
            EXPECT_EQ(messages.last().text,
                      "Patient already availed the same Caserate within 90 days.");
            EXPECT_EQ(messages.last().title, "Message");
        }
    }
}

TEST_F(CaseRatePickerTest, HoursOfStayRefuseBeforeAnythingIsWritten) {
    state::settings().blnAllowCaseRateTerms = true;
    state::settings().datCaseRateTermsImplementationDate = at(2026, 1, 1);
    // 24 hours of stay; J18.9 needs 48 at age 40.
    insert("Davrelon.tbmed_CaseRateTerms", {{"CRCode", "J18.9"},
                                            {"TermNum", 1},
                                            {"Age", "5"},
                                            {"Terms", 1},
                                            {"Hours", "48"},
                                            {"Status", 1}});
    const QString code = pick("1", "INPATIENT", [this](QDialog& d) {
        select(d, "J18.9");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.last().text,
                  "Patient must have 48 hours of stay for J18.9 case or select P0000/P00000 as "
                  "First Case to continue.");
        EXPECT_TRUE(target.computed.isEmpty());
        select(d, "44950");  // 24 hours by default: exactly the stay
        return d.result();
    });
    EXPECT_EQ(code, "44950");
    EXPECT_EQ(target.manualEnabled, true);
    // Cancel with the terms in force disables manual allocation; before the terms enables it.
    pick("1", "INPATIENT", [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(target.manualEnabled, false);
    target.admitted = "12/31/2025";
    pick("1", "INPATIENT", [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdOptions(0)"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(target.manualEnabled, true);
}

TEST_F(CaseRatePickerTest, MainWindowBrowsesWithoutSelect) {
    dialogs.expect("frmLookUp", [this](QDialog& d) {
        EXPECT_FALSE(child<QPushButton>(d, "cmdOptions(1)")->isVisible());
        EXPECT_EQ(child<QPushButton>(d, "cmdOptions(0)")->text(), "Close");
        EXPECT_EQ(grid(d).TextMatrix(1, 1), "J18.9");  // second-case list
        testing_support::doubleClickCell(grid(d), 1, 1);
        EXPECT_TRUE(target.computed.isEmpty());
        return d.result();
    });
    const ui::Command* command = ui::Commands::find("frmDavrelon", "mnuPHICCaseRates");
    ASSERT_NE(command, nullptr);
    QWidget host;
    (*command)(host);
    EXPECT_FALSE(dialogs.pending());
    // The next computation window's opening shows Select again.
    pick("1", "INPATIENT", [](QDialog& d) {
        EXPECT_TRUE(child<QPushButton>(d, "cmdOptions(1)")->isVisible());
        return QDialog::Rejected;
    });
}

}  // namespace
