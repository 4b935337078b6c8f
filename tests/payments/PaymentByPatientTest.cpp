// The payment status lists by patient: the caption of each list, the procedure "Search" runs,
// the ticks and the viewers they open, and the window as the report dialog opens it with its
// own period and types, on a database built from the schema.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "data/Procedures.h"
#include "outside/PaymentStatusList.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::at;
using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// The list number is matched as exact text: "1" to "9" give a pair of names, while " 1", "10" and
// "0" give empty ones, so the text is neither trimmed nor cut to its first digit. The second name
// of a pair is the one for View All.
TEST(PaymentByPatientLists, EachListHasItsProcedure) {
    const struct {
        const char* list;
        const char* one;
        const char* every;
    } cases[] = {
        {"1", "DavreRep_GetPaymentUnderPaid", "DavreRep_GetPaymentUnderPaidAll"},
        {"2", "DavreRep_GetPaymentOverPaid", "DavreRep_GetPaymentOverPaidAll"},
        {"3", "DavreRep_GetPaymentFullyPaid", "DavreRep_GetPaymentFullyPaidAll"},
        {"4", "DavreRep_GetPaymentUnderPaidByIndividual",
         "DavreRep_GetPaymentUnderPaidAllByIndividual"},
        {"5", "DavreRep_GetPaymentOverPaidByIndividual",
         "DavreRep_GetPaymentOverPaidAllByIndividual"},
        {"6", "DavreRep_GetPaymentFullyPaidByIndividual",
         "DavreRep_GetPaymentFullyPaidAllByIndividual"},
        {"7", "DavreRep_GetPaymentUnderPaidByCompany", "DavreRep_GetPaymentUnderPaidAllByCompany"},
        {"8", "DavreRep_GetPaymentOverPaidByCompany", "DavreRep_GetPaymentOverPaidAllByCompany"},
        {"9", "DavreRep_GetPaymentFullyPaidByCompany", "DavreRep_GetPaymentFullyPaidAllByCompany"},
        {"0", "", ""},
        {"10", "", ""},
        {" 1", "", ""},
        {"x", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outside::paymentByPatientProcedure(c.list, false), c.one) << c.list;
        EXPECT_EQ(outside::paymentByPatientProcedure(c.list, true), c.every) << c.list;
        // An empty name stands for no list and has nothing to look up. For the others both names
        // must also be registered, so a misspelt name fails here and not when a clerk presses
        // Search.
        if (*c.one != 0) {
            EXPECT_NE(data::Procedures::find(c.one), nullptr) << c.one;
            EXPECT_NE(data::Procedures::find(c.every), nullptr) << c.every;
        }
    }
}

// Member types 1 SSS, 2 GSIS; claims of 1,000.00 over-paid in March 2024: 1003 (type 1,
// 1,000.01 on 03/15) and 1009 (type 2, 1,500.00 on 03/16).
class PaymentByPatient : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        db_->insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
        db_->insert("Davrelon.tbMedType", {{"code", 2}, {"Name", "GSIS"}});
        claim("1003", "1", QDate(2024, 3, 15), 1000.01);
        claim("1009", "2", QDate(2024, 3, 16), 1500);
        for (const QString& name : {outside::paymentByPatientProcedure("5", false),
                                    outside::paymentByPatientProcedure("5", true)}) {
            const data::Procedure real = *data::Procedures::find(name);
            recorders_.push_back(
                std::make_unique<data::Procedures::StandIn>(data::Procedures::standIn(
                    name, [this, real, name](data::Db& d, const QVariantList& a) {
                        // One entry is the name, a blank and the arguments joined by bars, as in
                        // "DavreRep_GetPaymentOverPaidAllByIndividual
                        // 03/01/2024|03/31/2024|2|E100".
                        calls << name + " " + QVariant(a).toStringList().join("|");
                        return real(d, a);
                    })));
        }
        viewer_ = std::make_unique<ui::Windows::StandIn>(ui::Windows::standIn(
            "frmView", ui::WindowEntry{[this](const ui::WindowArgs& args) {
                                           // The viewer is replaced by a note of the admission and
                                           // the report number it was asked for, such as "A-1 55",
                                           // so printing can be checked without a viewer on the
                                           // screen.
                                           printed << args.value("IdNum").toString() + " " +
                                                          args.value("WhatReport").toString();
                                           return QVariant();
                                       },
                                       {}}));
    }
    void TearDown() override {
        viewer_.reset();
        recorders_.clear();
        ui::Instances::unloadAll();
        db_.reset();
    }
    // The claimed total comes from two tables: 600 room and board and 400 doctor's fee make the
    // 1000.00 the grid shows. With one payment of 1000.01 the balance is -0.01, so a single cent
    // puts the claim on the over-paid list.
    void claim(const char* id, const char* type, const QDate& paid, double amount) {
        db_->insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                              {"LastName", "O'NEIL"},
                                              {"FirstName", "ÑINA"},
                                              {"MiddleName", "B."},
                                              {"MemberType", type},
                                              {"MemberNumber", "19-0001"},
                                              {"AdmDate", at(2024, 2, 27, 8)},
                                              {"DcrDate", at(2024, 3, 1, 10)}});
        db_->insert("Davrelon.tbMedActual", {{"IDNum", id}, {"MedRoomBoard", 600}});
        db_->insert("Davrelon.tbMedDoctors",
                    {{"IDNum", id}, {"DocType", "P"}, {"DocCode", "D1"}, {"DavrelonPF", 400}});
        db_->insert("Davrelon.tbMedPayment",
                    {{"IDNum", id}, {"PaymentOrder", "1"}, {"Amount", amount}, {"DatePaid", paid}});
    }
    // A row of the work table as another list left it.
    void workRow(const char* id, const char* name, const char* claimed, const char* paid) {
        // The balance is worked out from the two texts, so they must be plain numbers: "1000" and
        // "999.99" give "0.01", "10" and "20" give "-10".
        db_->insert(
            "Davrelon.Davre_Underpaid",
            {{"IDnum", id},
             {"PatientName", name},
             {"HospitalClaim", QString::fromLatin1(claimed)},
             {"Payments", QString::fromLatin1(paid)},
             {"Balance", QString::number(QString(claimed).toDouble() - QString(paid).toDouble())},
             {"Confinement", "01/02/2024 - 01/05/2024"},
             {"MemberNumber", "M-1"}});
    }
    // The expectation must be registered before the window opens, because that is when drive gets
    // the dialog; checks on the dialog therefore belong inside drive. The dialog is then ended as
    // rejected.
    void open(const ui::WindowArgs& args, const std::function<void(QDialog&)>& drive) {
        dialogs_.expect("frmMedPaymentByPatient", [drive](QDialog& d) {
            drive(d);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmMedPaymentByPatient", args);
    }
    // Leaves out the header row and the tick column 0 and joins columns 1 to 9, so a single blank
    // row reads as eight bars and a filled row ends with the member number and the tick flag.
    static std::string rows(ui::FlexGrid& g) {
        QStringList all;
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < 10; ++c) {
                cells << g.TextMatrix(r, c);
            }
            all << cells.join("|");
        }
        return all.join("\n").toStdString();
    }
    // Clicks the middle of the name cell in column 2. The item's rectangle is in viewport
    // coordinates, so the click goes to the viewport, and the cell must have an item.
    static void clickRow(ui::FlexGrid& g, int row) {
        QTableWidget* t = g.table();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualItemRect(t->item(row, 2)).center());
    }
    // A missing cell answers PartiallyChecked, a state the tests do not expect, so an absent tick
    // box fails a check for Checked as well as one for Unchecked.
    static Qt::CheckState tick(ui::FlexGrid& g, int row) {
        const QTableWidgetItem* item = g.table()->item(row, 0);
        return item == nullptr ? Qt::PartiallyChecked
                               : item->data(Qt::CheckStateRole).value<Qt::CheckState>();
    }

    QStringList calls;
    QStringList printed;
    ScriptedDialogs dialogs_;
    ScriptedMessages messages_;
    std::unique_ptr<testing_support::LookupDb> db_;

  private:
    std::vector<std::unique_ptr<data::Procedures::StandIn>> recorders_;
    std::unique_ptr<ui::Windows::StandIn> viewer_;
};

TEST_F(PaymentByPatient, EachListsCaptionAndAnEmptyListUntilSearch) {
    // The row left in the work table shows that opening without FromReport does not load that
    // table: the grid stays at one blank row for each type, known or not.
    workRow("OLD", "LEFT, OVER", "10", "5");
    const struct {
        const char* type;
        const char* caption;
    } cases[] = {{"1", "Underpaid Claims"},         {"2", "Overpaid Claims"},
                 {"3", "Fullypaid Claims"},         {"4", "Underpaid Claims"},
                 {"5", "Overpaid Claims"},          {"6", "Fullypaid Claims"},
                 {"7", "Underpaid Claims"},         {"8", "Overpaid Claims"},
                 {"9", "Fullypaid Claims"},         {"0", "Payment Status by Patient"},
                 {"x", "Payment Status by Patient"}};
    for (const auto& c : cases) {
        open({{"ReportType", c.type}, {"FromReport", false}}, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            auto& grid = *child<ui::FlexGrid>(d, "grdMedPayment");
            EXPECT_EQ(rows(grid), "||||||||");
            EXPECT_EQ(grid.FormatString(),
                      "|<Adm. # |<Patient Name |> P.M.B. |>Amount Paid "
                      "|>Excess/Credit Bal |<Admitted |<Discharged");
            // Column 8 holds the member number at no width: it is not seen, but its text can still
            // be read from the grid.
            EXPECT_EQ(grid.ColWidth(8), 0);
            for (const char* name : {"dpStart", "dpEnd"}) {
                EXPECT_EQ(child<QDateEdit>(d, name)->date(), QDate::currentDate());
                EXPECT_EQ(child<QDateEdit>(d, name)->maximumDate(), QDate::currentDate());
            }
            EXPECT_FALSE(child<QCheckBox>(d, "chkViewAll")->isChecked());
            EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "BOTH");
            EXPECT_EQ(child<QComboBox>(d, "cmbType")->currentText(), "SSS");
        });
    }
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(PaymentByPatient, SearchRunsTheListsProcedureAndShowsTheTable) {
    open({{"ReportType", "5"}, {"FromReport", false}}, [&](QDialog& d) {
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2024, 3, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2024, 3, 31));
        // Position 1 of the patient types reaches the procedure as its last argument, 2; the 1
        // before the user is the member type SSS.
        child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch"), Qt::LeftButton);
        EXPECT_EQ(calls, QStringList{"DavreRep_GetPaymentOverPaidByIndividual "
                                     "03/01/2024|03/31/2024|1|E100|2"});
        auto& grid = *child<ui::FlexGrid>(d, "grdMedPayment");
        // Claim 1009 is over-paid within the period too, but has member type 2 and is left out
        // here. The closing 0 is the tick flag of a freshly filled row.
        EXPECT_EQ(rows(grid),
                  "1003|O'NEIL, ÑINA B.|1000.00|1000.01|-0.01|02/27/2024|"
                  "03/01/2024|19-0001|0");
        testing_support::screenshot(d, "frmMedPaymentByPatient");
        calls.clear();
        child<QCheckBox>(d, "chkViewAll")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch"), Qt::LeftButton);
        // With View All the member type is dropped from the arguments and the patient type 2 takes
        // the third place. Both claims then come back, which with the header makes three rows.
        EXPECT_EQ(calls, QStringList{"DavreRep_GetPaymentOverPaidAllByIndividual "
                                     "03/01/2024|03/31/2024|2|E100"});
        EXPECT_EQ(grid.Rows(), 3);
        // A search that finds nothing leaves no earlier patient to print.
        child<QDateEdit>(d, "dpStart")->setDate(QDate(2023, 1, 1));
        child<QDateEdit>(d, "dpEnd")->setDate(QDate(2023, 1, 31));
        QTest::mouseClick(child<QPushButton>(d, "cmdSearch"), Qt::LeftButton);
        EXPECT_EQ(rows(grid), "||||||||");
        // The emptied grid keeps one blank row, so there is a cell to click. Ticking it must give
        // the viewer neither a blank admission number nor that of a claim from the earlier
        // searches.
        clickRow(grid, 1);
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
        EXPECT_TRUE(printed.isEmpty());
    });
}

TEST_F(PaymentByPatient, TicksToggleAndEachTickedPatientPrintsInGridOrder) {
    workRow("A-1", "ABAD, ANA", "1000", "999.99");
    workRow("B-2", "BAUTISTA, O'BRIEN & <CO>", "2000.5", "2000.5");
    workRow("C-3", "CRUZ, ÑINO", "10", "20");
    workRow("D-4", "DIAZ, DAN", "5", "0");
    // With FromReport set, the window fills its grid from the work table as it stands at opening,
    // with no press of Search.
    open({{"ReportType", "1"},
          {"FromReport", true},
          {"StartDate", QDate(2024, 1, 1)},
          {"EndDate", QDate(2024, 1, 31)},
          {"MedType", 1},
          {"PatientType", "2"},
          {"ViewAll", true}},
         [&](QDialog& d) {
             auto& grid = *child<ui::FlexGrid>(d, "grdMedPayment");
             ASSERT_EQ(grid.Rows(), 5);
             EXPECT_EQ(grid.TextMatrix(2, 2), "BAUTISTA, O'BRIEN & <CO>");
             EXPECT_EQ(grid.TextMatrix(1, 5), "0.01");
             EXPECT_EQ(grid.TextMatrix(3, 5), "-10.00");
             EXPECT_EQ(grid.TextMatrix(3, 6), "01/02/2024");
             EXPECT_EQ(grid.TextMatrix(3, 7), "01/05/2024");
             // The report dialog's period and types.
             EXPECT_EQ(child<QDateEdit>(d, "dpStart")->maximumDate(), QDate(2024, 1, 1));
             EXPECT_EQ(child<QDateEdit>(d, "dpEnd")->maximumDate(), QDate(2024, 1, 31));
             EXPECT_EQ(child<QDateEdit>(d, "dpEnd")->date(), QDate(2024, 1, 31));
             // MedType and PatientType are positions counted from 0, given as a number or as text:
             // 1 is the second member type, "2" the third patient type.
             EXPECT_EQ(child<QComboBox>(d, "cmbType")->currentText(), "GSIS");
             EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "OUTPATIENT");
             EXPECT_TRUE(child<QCheckBox>(d, "chkViewAll")->isChecked());
             for (int r = 1; r <= 4; ++r) {
                 EXPECT_EQ(tick(grid, r), Qt::Unchecked) << r;
             }
             // Row 3 is clicked before row 1 to show that printing follows the grid and not the
             // order of the clicks. The two clicks on row 2 cancel each other, so three of the
             // four patients print.
             for (int r : {3, 1, 2, 2, 4}) {
                 clickRow(grid, r);
             }
             const QStringList flags{grid.TextMatrix(1, 9), grid.TextMatrix(2, 9),
                                     grid.TextMatrix(3, 9), grid.TextMatrix(4, 9)};
             EXPECT_EQ(flags, QStringList({"1", "0", "1", "1"}));
             EXPECT_EQ(tick(grid, 1), Qt::Checked);
             EXPECT_EQ(tick(grid, 2), Qt::Unchecked);
             QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
             EXPECT_EQ(printed, QStringList({"A-1 55", "C-3 55", "D-4 55"}));
             EXPECT_EQ(grid.TextMatrix(3, 9), "1");  // the ticks stay
             QTest::keyClick(&d, Qt::Key_Escape);
             EXPECT_FALSE(d.isVisible());
         });
    EXPECT_TRUE(calls.isEmpty());
    // A type that is no position of its list chooses the first entry.
    open({{"ReportType", "1"},
          {"FromReport", true},
          {"StartDate", QDate(2024, 1, 1)},
          {"EndDate", QDate(2024, 1, 31)},
          {"MedType", "9"},
          {"PatientType", "x"},
          {"ViewAll", false}},
         [&](QDialog& d) {
             // Two kinds of unusable position are tried: 9 is a number past the end of its list, x
             // is no number at all. Neither keeps the four rows from loading.
             EXPECT_EQ(child<QComboBox>(d, "cmbType")->currentText(), "SSS");
             EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "BOTH");
             EXPECT_EQ(child<ui::FlexGrid>(d, "grdMedPayment")->Rows(), 5);
         });
}

}  // namespace
