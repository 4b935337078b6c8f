// The manual allocation window's tests: the window opened by name on a visit's charge lines, its
// grids and its amount editor driven as the clerk does.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "state/Hospital.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace manual_computation {

// The manual allocation window over a visit's charge lines: a laboratory item of 2,000 and a
// pharmacy item of 6,000, with 7,000 to allocate.
class ManualComputationTest : public ::testing::TestWithParam<testing_support::Backend> {
  protected:
    void SetUp() override {
        // The backend is the test's parameter, so each TEST_P body runs once per engine on a
        // database object of its own.
        db_ = std::make_unique<testing_support::LookupDb>(GetParam());
        if (!db_->available()) {
            // GTEST_SKIP returns from SetUp, so nothing below is inserted and the test body never
            // runs; TearDown still does.
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        state::hospital().blnUserValidated = true;
        // Tests address these lines by grid row (the laboratory item is row 1 of its centre, the
        // pharmacy row 2 of the centres), so another charge line or centre can shift what they
        // click.
        line("CBC", "LB", "3", 2000, "1");
        line("PAR", "PH", "2", 6000, "20");
        line("ROOM", "RA", "1", 500, "");  // room and board is never allocated by hand
        insert("Build_File.tbcoRevenueCode",
               {{"RevenueID", "PH"}, {"ItemName", "Pharmacy"}, {"LGRP", "P"}});
        insert("Build_File.tbcoRevenueCode",
               {{"RevenueID", "LB"}, {"ItemName", "Laboratory"}, {"LGRP", "X"}});
        insert("Build_File.tbcoRevenueCode",
               {{"RevenueID", "RA"}, {"ItemName", "Room"}, {"LGRP", "X"}});
        // The package's 10,000 less its PF of 3,000 gives the 7,000 that open() passes as a
        // literal; change the two together. The two allocatable items total 8,000, so 7,000 cannot
        // cover both in full.
        insert("Davrelon.tbMedPackage",
               {{"PackageID", 7}, {"Package", "Dengue Fever"}, {"Amount", 10000}, {"PF", 3000}});
    }
    void TearDown() override {
        // Windows are unloaded while the database still exists; the reset below ends its life.
        ui::Instances::unloadAll();
        db_.reset();
    }
    void insert(const QString& table, testing_support::Row row) { db_->insert(table, row); }
    data::Db& db() { return db_->db(); }
    // A billed line of the visit and its work row.
    void line(const char* code, const char* revenue, const char* position, double amount,
              const char* location) {
        // The charge goes in twice under the same visit, revenue centre and amount. The item's
        // code is ItemID here and Code in the work row; only this row has the location, only the
        // other the position.
        insert("Billing.tbBillOPDailyOut", {{"IDNum", "0007B"},
                                            {"ItemID", code},
                                            {"RevenueID", revenue},
                                            {"Description", QString(code) + " test"},
                                            {"Amount", amount},
                                            {"LocationID", location}});
        insert("Davrelon.davre_dumptable", {{"idnum", "0007B"},
                                            {"RevenueID", revenue},
                                            {"Code", code},
                                            {"Position", position},
                                            {"UserID", "E100"},
                                            {"Amount", amount}});
    }
    void open(std::function<void(QDialog&)> steps, const QString& packageId = "7") {
        // The handler is registered before the window opens because it drives the window from
        // inside the call below. It holds its own copy of the steps and answers Accepted however
        // they left the window.
        dialogs.expect("frmManualComputation", [steps](QDialog& d) {
            steps(d);
            return QDialog::Accepted;
        });
        ui::Windows::open("frmManualComputation", {{"IdNum", "0007B"},
                                                   {"PatientType", "OUTPATIENT"},
                                                   {"PackageID", packageId},
                                                   {"Package", "Dengue Fever"},
                                                   {"PackageAmount", 7000.0}});
    }
    // The name must belong to a FlexGrid within the dialog: the result is dereferenced without a
    // null check.
    static ui::FlexGrid& grid(QDialog& d, const char* name) {
        return *d.findChild<ui::FlexGrid*>(name);
    }
    static QString text(QDialog& d, const char* name) { return d.findChild<QLabel*>(name)->text(); }
    static void click(QDialog& d, const char* name) {
        QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static void clickCell(ui::FlexGrid& g, int row, int col) {
        // A table's cells are drawn on its viewport, so the click is sent there, not to the table
        // widget itself.
        QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                          testing_support::cellCentre(g, row, col));
    }
    // Types an amount on an item and presses Enter.
    static void allocate(QDialog& d, int row, const char* typed) {
        auto& items = grid(d, "grdManualAllocation");
        // Column 3 holds the amount; clicking it brings up the editor, which is looked up in the
        // dialog by name.
        clickCell(items, row, 3);
        auto* editor = d.findChild<QLineEdit*>("txtPHICAmount");
        EXPECT_TRUE(editor->isVisible());
        // With the old amount selected, the first key replaces it; otherwise the new digits would
        // join those already there.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    double allocated(const char* code) {
        // SUM over no rows is NULL, which COALESCE turns into 0, so an item never allocated reads
        // the same as one stored with 0.
        return db()
            .scalar(
                "SELECT COALESCE(SUM(Amount), 0) FROM Davrelon.Davre_DumpCompensable "
                "WHERE Code = ?",
                {code})
            .toDouble();
    }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;

  private:
    std::unique_ptr<testing_support::LookupDb> db_;
};

}  // namespace manual_computation
