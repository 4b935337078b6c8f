/*
 * Drives the doctor services window through its widgets and checks what it shows and what ends up
 * in the discharge dates table. A test fills slots in the opener's grid, may insert stored dates,
 * then calls open() with a handler that clicks and types while the window is up. The opener grid
 * and the database are the state shared by successive open() calls in a test, so a later call sees
 * what an earlier one saved. A derived fixture repeats the case of one doctor in two roles on each
 * database engine.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "DoctorsFixture.h"
#include "doctors/frmDoctorServices.h"
#include "outside/controls/EntryGrid.h"
#include "ui/Windows.h"

using testing_support::child;
using testing_support::clickCell;
using testing_support::typeInto;

namespace {

// Patient number 5B ties everything together: the doctor rows, the stored dates, the query in
// dates() and the window's IdNum must all carry it, or the window and the checks would look at
// different patients.
class DoctorServicesTest : public testing_support::DoctorsTest {
  protected:
    void SetUp() override {
        DoctorsTest::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so without this
        // return the inserts below would still run.
        if (IsSkipped()) {
            return;
        }
        // Slots are rows counted from 1, so 17 rows leave 1 to 16 for doctors. Column 1 takes the
        // code and column 2 the name.
        opener_ = std::make_unique<outside::EntryGrid>();
        opener_->setRows(17);
        opener_->setCols(8);
        for (const char* code : {"D1", "D2", "D3"}) {
            insert("Davrelon.tbMedActualDoctor", {{"IDNum", "5B"}, {"DoctorID", code}});
        }
        doctor("D1", "Reyes", "Ana");
        doctor("D2", "Cruz", "Ben");
        doctor("D3", "Lim", "Carlo");
    }
    // Doctor codes in the opener's slots (1-based).
    void putSlots(const QList<std::pair<int, QString>>& codes) {
        // Slots not named in the call keep their content, so a second putSlots() in the same test
        // adds to the first.
        for (const auto& [slot, code] : codes) {
            opener_->setTextMatrix(slot, 1, code);
            // This text differs from the name given to doctor(), so a label reading "Reyes, Ana"
            // for D1 cannot have been taken from "name D1" in the grid.
            opener_->setTextMatrix(slot, 2, "name " + code);
        }
    }
    // Inserts a row directly, without the window. The order is free to start late or leave gaps,
    // which the tests use to tell a row's place in the list from its stored order number.
    void stored(const char* doctor, int order, const QVariant& date, int group = 1) {
        insert("Davrelon.tbDavreOutDischarges", {{"IDNum", "5B"},
                                                 {"DocID", doctor},
                                                 {"OrderNum", order},
                                                 {"DateDischarges", date},
                                                 {"GroupNum", group}});
    }
    // The stored dates of a doctor as "order:mm/dd/yyyy", in order.
    QStringList dates(const char* doctor) {
        const data::RecordSet rs = db().open(
            "SELECT OrderNum, DateDischarges FROM Davrelon.tbDavreOutDischarges "
            "WHERE IDNum = '5B' AND DocID = ? ORDER BY OrderNum",
            {doctor});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            // The order number stays in the text so that a gap or a renumbering shows up in a
            // comparison, as in "1:03/01/2024", "3:03/15/2024".
            out << QString::number(rs.at(r, "OrderNum").toInt()) + ":" +
                       rs.at(r, "DateDischarges").toDate().toString("MM/dd/yyyy");
        }
        return out;
    }
    // Shows the window once and runs the handler on it. The handler is registered before the
    // window opens, and checks placed after open() see the state the handler left behind.
    void open(std::function<int(QDialog&)> handler) {
        dialogs.expect("frmDoctorServices", [handler](QDialog& d) {
            testing_support::activate(d);
            return handler(d);
        });
        // The grid goes in as a plain QObject pointer, so ownership stays with the fixture and
        // opener_ has to outlive the window.
        ui::Windows::open(
            "frmDoctorServices",
            {{"IdNum", "5B"}, {"GrdDoctors", QVariant::fromValue<QObject*>(opener_.get())}});
        // Drops the window's instance, so that the next open() in the same test loads its lists
        // afresh from the opener and the database.
        ui::Instances::unload<doctors::frmDoctorServices>();
    }
    static ui::FlexGrid& list(QDialog& d, int t) {
        return *child<ui::FlexGrid>(d, QString("grdDoctor(%1)").arg(t));
    }
    static QLineEdit& editor(QDialog& d, int t) {
        return *child<QLineEdit>(d, QString("txtDate(%1)").arg(t));
    }
    static QTabWidget& tabs(QDialog& d) { return *child<QTabWidget>(d, "SSTab"); }
    static QStringList visibleTabs(QDialog& d) {
        QStringList shown;
        for (int t = 0; t < tabs(d).count(); ++t) {
            if (tabs(d).isTabVisible(t)) {
                shown << tabs(d).tabText(t);
            }
        }
        return shown;
    }

    std::unique_ptr<outside::EntryGrid> opener_;
};

TEST_F(DoctorServicesTest, DoctorsOfTheOpenerGetTabsWithTheirSavedDates) {
    // Tabs follow the filled slots in order, not the slot numbers: D2 in slot 4 is expected on the
    // second tab, index 1.
    putSlots({{1, "D1"}, {4, "D2"}, {7, "D3"}});
    // Order 2 goes in before order 1, so the list below can match only if it is sorted by order
    // number and not by insertion.
    stored("D2", 2, QDate(2024, 3, 8), 2);
    stored("D2", 1, QDate(2024, 3, 1), 2);
    open([&](QDialog& d) {
        EXPECT_EQ(visibleTabs(d), QStringList({"Doctor 1", "Doctor 2", "Doctor 3"}));
        EXPECT_TRUE(child<QFrame>(d, "pic1(0)")->isVisibleTo(&d));
        EXPECT_EQ(child<QLabel>(d, "lblDrName(0)")->text(), "Reyes, Ana");
        EXPECT_EQ(child<QLabel>(d, "lblDrName(1)")->text(), "Cruz, Ben");
        // The saved group selects the patient type: the rows above carry group 2, while a patient
        // without rows gets HEMODIALYSIS in the next test.
        EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "CHEMOTHERAPY");
        EXPECT_EQ(list(d, 0).TextMatrix(0, 1), "Date of Discharges");
        // A doctor without dates still has the heading in row 0 and one blank row to type into.
        EXPECT_EQ(list(d, 0).Rows(), 2);
        EXPECT_EQ(list(d, 1).TextMatrix(1, 1), "03/01/2024");
        EXPECT_EQ(list(d, 1).TextMatrix(2, 1), "03/08/2024");
        return QDialog::Rejected;
    });
    EXPECT_EQ(opener_->TextMatrix(4, 1), "D2");  // the opener's grid is never written
    EXPECT_EQ(opener_->TextMatrix(2, 1), "");
}

TEST_F(DoctorServicesTest, NoDoctorsShowTheFirstTabAndSixHideTheBanner) {
    open([&](QDialog& d) {
        EXPECT_EQ(visibleTabs(d), QStringList({"Doctor 1"}));
        EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "HEMODIALYSIS");
        // Saving with no doctors closes the window and writes no row, as the count after it
        // confirms.
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(count("Davrelon.tbDavreOutDischarges"), 0);
    putSlots({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
    open([&](QDialog& d) {
        EXPECT_TRUE(child<QFrame>(d, "pic1(0)")->isVisibleTo(&d));
        return QDialog::Rejected;
    });
    // F joins the five doctors already in slots 1 to 5, making six. Slot 10 shows again that the
    // number of filled slots decides, not their position.
    putSlots({{10, "F"}});
    open([&](QDialog& d) {
        EXPECT_EQ(visibleTabs(d).size(), 6);
        EXPECT_FALSE(child<QFrame>(d, "pic1(0)")->isVisibleTo(&d));
        return QDialog::Rejected;
    });
}

TEST_F(DoctorServicesTest, TypedDatesAreSavedAtTheirPlacesAndReplaceTheStoredOnes) {
    putSlots({{1, "D1"}, {2, "D2"}});
    stored("D1", 1, QDate(2024, 2, 1));
    stored("D1", 3, QDate(2024, 2, 3));  // a stored list with a gap, shown without it
    open([&](QDialog& d) {
        // The heading plus two dates. Order 3 sits in row 2 here, and since Save numbers by row it
        // comes back as order 2.
        EXPECT_EQ(list(d, 0).Rows(), 3);
        tabs(d).setCurrentIndex(1);
        ui::FlexGrid& g = list(d, 1);
        clickCell(g, 1, 1);
        // typeInto() ends with Enter unless another key is given, and it is this Enter that adds
        // row 2 and moves to it.
        typeInto(editor(d, 1), "03/01/2024");
        EXPECT_EQ(g.Rows(), 3);  // Enter on a dated row adds one
        EXPECT_EQ(g.Row(), 2);
        QTest::keyClick(&editor(d, 1), Qt::Key_Return);  // an empty row adds none
        EXPECT_EQ(g.Rows(), 3);
        typeInto(editor(d, 1), "03/02/2024");
        // The Enter after 03/02/2024 had already added row 3, so this date lands there. Up then
        // goes back to row 2 without adding a row, leaving four with the heading.
        typeInto(editor(d, 1), "03/15/2024", Qt::Key_Up);
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Rows(), 4);
        // No key follows, so the cleared text has to reach the grid by itself. Save skips the
        // blank row but does not close the gap: 03/15/2024 is stored as order 3.
        editor(d, 1).clear();  // row 2 left without a date
        // Index 2 is stored as group 3. The count of 4 below covers two dates for each doctor, so
        // D1's rows, inserted with group 1, take the new group as well.
        child<QComboBox>(d, "cmbPatientType")->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(dates("D1"), QStringList({"1:02/01/2024", "2:02/03/2024"}));
    EXPECT_EQ(dates("D2"), QStringList({"1:03/01/2024", "3:03/15/2024"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbDavreOutDischarges WHERE GroupNum = 3")
                  .toInt(),
              4);
    EXPECT_EQ(messages.count(), 0);
    open([&](QDialog& d) {
        EXPECT_EQ(child<QComboBox>(d, "cmbPatientType")->currentText(), "OTHERS");
        // On loading, the gap left by the blank row disappears: order 3 is shown in row 2.
        EXPECT_EQ(list(d, 1).TextMatrix(2, 1), "03/15/2024");
        return QDialog::Rejected;
    });
}

TEST_F(DoctorServicesTest, DeleteRemovesTheStoredDateTheRowCameFrom) {
    putSlots({{1, "D1"}, {2, "D2"}});
    stored("D2", 1, QDate(2024, 3, 1));
    stored("D2", 3, QDate(2024, 3, 3));
    stored("D2", 4, QDate(2024, 3, 4));
    open([&](QDialog& d) {
        tabs(d).setCurrentIndex(1);
        ui::FlexGrid& g = list(d, 1);
        // Row 2 holds order 3, so a delete that used the row number as the order would find
        // nothing to remove.
        clickCell(g, 2, 1);  // the date stored third
        EXPECT_EQ(editor(d, 1).text(), "03/03/2024");
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete(1)"), Qt::LeftButton);
        EXPECT_FALSE(editor(d, 1).isVisible());
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(2, 1), "03/04/2024");
        // Read while the window is still open and before any Save: the delete reaches the database
        // at once, and the remaining orders 1 and 4 are not renumbered.
        EXPECT_EQ(dates("D2"), QStringList({"1:03/01/2024", "4:03/04/2024"}));
        // A refused supervisor deletes nothing.
        refuseSupervisor();
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete(1)"), Qt::LeftButton);
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(dates("D2").size(), 2);
        return QDialog::Rejected;
    });
}

TEST_F(DoctorServicesTest, ATextThatIsNoDateOrARefusalSavesNothing) {
    putSlots({{1, "D1"}});
    stored("D1", 1, QDate(2024, 2, 1));
    open([&](QDialog& d) {
        // Written straight into the grid, without going through the editor, so the check at Save
        // is what meets it. December has no 45th day.
        list(d, 0).setTextMatrix(1, 1, "12/45/2024");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.texts(),
                  QStringList({"The date \"12/45/2024\" of Reyes, Ana (D1) is not a date."}));
        // A valid date now, so that the supervisor's refusal is the one thing left to stop the
        // save. The stored 02/01/2024 must survive both attempts.
        list(d, 0).setTextMatrix(1, 1, "02/02/2024");
        refuseSupervisor();
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        return QDialog::Rejected;
    });
    EXPECT_EQ(dates("D1"), QStringList({"1:02/01/2024"}));
}

// The window on each engine.
class DoctorServicesEngineTest : public DoctorServicesTest,
                                 public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }
    // The tab clicked as the clerk clicks it.
    static void clickTab(QDialog& d, int t) {
        QTabBar* bar = tabs(d).tabBar();
        // A real click in the middle of the tab, unlike setCurrentIndex() in the tests above, so
        // the switch takes the same path as a user's.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
        EXPECT_EQ(tabs(d).currentIndex(), t);
    }
    // A tab's list, and a doctor's stored dates, as "date, date, ...".
    static std::string listed(QDialog& d, int t) {
        QStringList shown;
        // Starts at row 1 to leave out the heading. A blank last row would show as a trailing ",
        // ".
        for (int r = 1; r < list(d, t).Rows(); ++r) {
            shown << list(d, t).TextMatrix(r, 1);
        }
        return shown.join(", ").toStdString();
    }
    // Unlike listed(), this text carries the order numbers, so it also shows whether a save
    // renumbered the dates.
    std::string storedDates(const char* doctor) { return dates(doctor).join(", ").toStdString(); }
};

// The physician D1 is the surgeon too (slots 1 and 2), D2 the anesthesiologist with two dates.
// Each of D1's two tabs shows his one list: a date typed on either is stored, whichever tab is
// shown at Save and whether or not the clerk went to the other; a date deleted on one is gone
// from the other; D2's dates stay as stored.
TEST_P(DoctorServicesEngineTest, ADoctorInTwoRolesKeepsTheDatesOfEitherTab) {
    putSlots({{1, "D1"}, {2, "D1"}, {3, "D2"}});
    stored("D2", 1, QDate(2024, 3, 1));
    stored("D2", 2, QDate(2024, 3, 2));
    const std::string d2 = "1:03/01/2024, 2:03/02/2024";
    // Typed on his first tab, saved from it.
    open([&](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "lblDrName(1)")->text(), "Reyes, Ana");
        clickCell(list(d, 0), 1, 1);
        typeInto(editor(d, 0), "02/01/2024");
        // The Enter after this date leaves a blank third row, which Save must not store.
        typeInto(editor(d, 0), "02/02/2024");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(storedDates("D1"), "1:02/01/2024, 2:02/02/2024");
    EXPECT_EQ(storedDates("D2"), d2);
    // Added on his second tab, the first date deleted on his first, saved from the second.
    open([&](QDialog& d) {
        EXPECT_EQ(listed(d, 0), "02/01/2024, 02/02/2024");
        EXPECT_EQ(listed(d, 1), "02/01/2024, 02/02/2024");
        clickTab(d, 1);
        clickCell(list(d, 1), 2, 1);
        QTest::keyClick(&editor(d, 1), Qt::Key_Return);
        // Up instead of the usual Enter avoids a blank fourth row, which would spoil the exact
        // text compared on the first tab.
        typeInto(editor(d, 1), "02/03/2024", Qt::Key_Up);
        clickTab(d, 0);
        EXPECT_EQ(listed(d, 0), "02/01/2024, 02/02/2024, 02/03/2024");
        clickCell(list(d, 0), 1, 1);
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete(0)"), Qt::LeftButton);
        // The deleted date is gone from the table at once, while 02/03/2024 is still in the window
        // alone. Save then stores both remaining dates as orders 1 and 2.
        EXPECT_EQ(storedDates("D1"), "2:02/02/2024");
        clickTab(d, 1);
        EXPECT_EQ(listed(d, 1), "02/02/2024, 02/03/2024");
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(storedDates("D1"), "1:02/02/2024, 2:02/03/2024");
    EXPECT_EQ(storedDates("D2"), d2);
    // Changed on his second tab, saved with his first shown.
    open([&](QDialog& d) {
        clickTab(d, 1);
        clickCell(list(d, 1), 1, 1);
        // Replaces 02/02/2024 in row 1. The result keeps 02/05/2024 as order 1 ahead of
        // 02/03/2024, because orders follow the rows and not the dates.
        typeInto(editor(d, 1), "02/05/2024", Qt::Key_Down);
        clickTab(d, 0);
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return QDialog::Accepted;
    });
    EXPECT_EQ(storedDates("D1"), "1:02/05/2024, 2:02/03/2024");
    EXPECT_EQ(storedDates("D2"), d2);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('|').toStdString();
}

// Runs the TEST_P case once for each backend. The TEST_F cases belong to the base fixture and are
// not repeated by it.
INSTANTIATE_BACKENDS(DoctorServicesEngineTest);

}  // namespace
