// The transmittal window on a small database: four membership types, the counter at 41 and
// printed claims 1001-1004, 2001B (type 1) and 1006 (type 2).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "LookupDb.h"
#include "Scripted.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/frmViewTransmittal.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

namespace testing_support {

// The settings the transmittal windows' tests start from: no PBEF period yet, the supervisor
// answers yes, deleting is allowed.
inline void transmittalSettings() {
    // Both accessors return references, so these assignments change the state they hand out and
    // not a copy. A test that needs other settings changes them after this call.
    state::Hospital& hospital = state::hospital();
    state::Settings& settings = state::settings();
    hospital.strSiteCode = "DEMO";
    hospital.datPBEFImplementationDate = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    hospital.blnUserValidated = true;
    settings.blnAllowDeleteTransmittal = true;
}

// The receipt view (the tab that marks claims received) opened, shown and active.
inline transmittal::frmViewTransmittal& openReceiptView() {
    // The view type is set before Form_Load, the order the receipt and view tests keep as well.
    auto& w = ui::Instances::get<transmittal::frmViewTransmittal>();
    w.setViewType("Tagging");
    w.Form_Load();
    w.show();
    // Keyboard focus belongs to the active window, so a test that checks hasFocus or sends Tab
    // needs this step. The wait is an EXPECT because GoogleTest's ASSERT macros return without a
    // value, which a function returning a reference can't do.
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
}

// A click on the button's caption (an option's or box's caption starts at its left).
inline void clickButton(QWidget& window, const char* name) {
    QAbstractButton* b = child<QAbstractButton>(window, name);
    // Whatever is not a push button counts as an option or box. Those can be laid out wider than
    // their caption and ignore clicks beyond it: with a caption 60 pixels long in a widget 300
    // wide, the centre at 150 would miss, while x = 8 hits.
    const bool option = qobject_cast<QPushButton*>(b) == nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {},
                      option ? QPoint(8, b->height() / 2) : b->rect().center());
}

inline QStringList column(ui::FlexGrid& grid, int col) {
    QStringList texts;
    // Row 0 holds the headings, so reading starts at row 1, and a grid with headings alone gives
    // an empty list. Rows of height 0 are read too, so hidden claims show up in the result.
    for (int r = 1; r < grid.Rows(); ++r) {
        texts << grid.TextMatrix(r, col).trimmed();
    }
    return texts;
}

class TransmittalWindow : public ::testing::Test {
  protected:
    // The engine of the test's database; a test run on both overrides it.
    virtual Backend backend() const { return Backend::SQLite; }
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(backend());
        // GTEST_SKIP returns from SetUp, so nothing below runs and the test body is left out.
        // TearDown still runs, so it has to cope with a fixture that was never filled.
        if (!db_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        transmittalSettings();
        // The codes follow the order of the names: SSS is 1, GSIS 2, OWWA 3 and Indigent 4. The
        // claims below refer to 1 and 2, so a new name belongs at the end.
        int code = 1;
        for (const char* name : {"SSS", "GSIS", "OWWA", "Indigent"}) {
            insert("Davrelon.tbMedType", {{"code", code++},
                                          {"Name", name},
                                          {"Address1", "PhilHealth NCR"},
                                          {"Address2", "Quezon City"}});
        }
        db().execute(
            "INSERT INTO Davrelon.tbMedIndexNumber (TransNum, RefiledNum) "
            "VALUES ('41', '7')");
        for (const char* id : {"1001", "1002", "1003", "1004", "2001B"}) {
            claim(id, "1");
        }
        claim("1006", "2");
    }
    void TearDown() override {
        // The windows go before the database they work on. Unloading also keeps a window, with its
        // entries, from reaching the next test through Instances::get.
        ui::Instances::unloadAll();
        db_.reset();
    }
    void claim(const char* id, const char* memberType, const char* last = "SANTOS") {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", last},
                                         {"FirstName", QString("P") + id},
                                         {"MemberType", memberType},
                                         {"MemberNumber", "M-1"},
                                         {"isForm2Printed", 1},
                                         {"AdmDate", at(2024, 3, 1, 9)}});
    }
    void insert(const QString& table, Row row) { db_->insert(table, row); }
    data::Db& db() { return db_->db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }

    // The helpers below look the window up again through Instances::get and rely on receiving the
    // one opened here.
    transmittal::frmTransmittalReport& open() {
        auto& w = ui::Instances::get<transmittal::frmTransmittalReport>();
        w.Form_Load();
        w.show();
        return w;
    }
    template <class T>
    T& at_(const char* name) {
        return *child<T>(ui::Instances::get<transmittal::frmTransmittalReport>(), name);
    }
    ui::FlexGrid& grid() { return at_<ui::FlexGrid>("flexMSHEntry"); }
    void add(const QString& id) {
        QLineEdit& box = at_<QLineEdit>("txtAdmNum");
        // Typed keys go in beside text already there, so a leftover "1001" would turn "1002" into
        // "10011002".
        box.clear();
        QTest::keyClicks(&box, id);
        QTest::mouseClick(&at_<QPushButton>("cmdAdd"), Qt::LeftButton);
    }
    void clickCell(int row, int col) {
        QTableWidget* t = grid().table();
        // visualRect answers in the viewport's coordinates, which is why the click is sent to the
        // viewport and not to the table itself.
        const QPoint centre = t->visualRect(t->model()->index(row, col)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centre);
    }
    void click(const char* name) {
        clickButton(ui::Instances::get<transmittal::frmTransmittalReport>(), name);
    }
    QStringList column(int col) { return testing_support::column(grid(), col); }

    // As members, both scripts exist before SetUp opens the database and last until after TearDown
    // has unloaded the windows.
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    std::unique_ptr<LookupDb> db_;
};

}  // namespace testing_support
