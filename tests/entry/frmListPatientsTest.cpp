/*
 * Drives the patient list window through data::ListPatients::ShowList and checks which admissions
 * it offers and which number it gives back. The fixture fills a small database with three
 * discharged patients, one of them paid. Each test hands a handler to the dialog recorder and then
 * calls ShowList, which runs the handler against the open window; what the handler does there
 * decides the number returned. The window is a shared ui::Instances object, so several tests open
 * it twice or look at it after closing to see that nothing is carried over.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "PickerFixture.h"
#include "data/Shared.h"
#include "data/widgets/ListPatients.h"
#include "data/widgets/modTemp_Grid.h"
#include "entry/frmListPatients.h"
#include "outside/controls/FlatButton.h"
#include "ui/values/Twips.h"

using testing_support::activate;
using testing_support::at;
using testing_support::child;
using testing_support::PickerTest;

namespace {

// Adds the patients and typed access to the window's controls to PickerTest. The tests rely on the
// exact three rows made in SetUp, so another patient or another discharge date changes the
// expected lists in nearly all of them.
class ListPatientsWindowTest : public PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        const QDate today = QDate::currentDate();
        // 1001 and 1002 leave today and 1003 left three days ago, so the default period of today
        // alone holds two of them. Two surnames begin with DEL, which lets a search for "del" show
        // that the period still applies: it finds 1001 but not 1003.
        claim("1001", "DELA CRUZ", "JUAN", today);
        claim("1002", "SANTOS", "ANA", today);
        claim("1003", "DELOS REYES", "ROSA", today.addDays(-3));
        // The payment row is what makes 1002 a paid claim; the list hides it while "without
        // payment" is checked.
        insert("Davrelon.tbMedPayment", {{"IDNum", "1002"}, {"PaymentOrder", "1"}, {"Amount", 5}});
    }
    // The admission is put two days before the discharge. The discharge carries the time 10:30, so
    // a period ending today must take in the whole day and not stop at midnight, or 1001 would be
    // missing.
    void claim(const char* id, const char* last, const char* first, const QDate& discharged) {
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", last},
                                         {"FirstName", first},
                                         {"AdmDate", QDateTime(discharged.addDays(-2), {8, 0})},
                                         {"DcrDate", QDateTime(discharged, {10, 30})}});
    }

    // The helpers look a control up by its object name and dereference the result at once, so a
    // control renamed in the window must be renamed here too.
    static ui::FlexGrid& list(QDialog& d) { return *child<ui::FlexGrid>(d, "flexMSHList"); }
    static QLineEdit& searchBox(QDialog& d) { return *child<QLineEdit>(d, "txtSearch"); }
    static QCheckBox& box(QDialog& d, const char* name) { return *child<QCheckBox>(d, name); }
    static QDateEdit& picker(QDialog& d, const char* name) { return *child<QDateEdit>(d, name); }
    static outside::FlatButton& button(QDialog& d, const char* name) {
        return *child<outside::FlatButton>(d, name);
    }
    // The admission numbers the list shows.
    static QStringList listed(QDialog& d) {
        QStringList ids;
        ui::FlexGrid& g = list(d);
        // Row 0 holds the headings. Blank numbers are skipped because an empty list still has one
        // blank row below the headings, which must count as no patient.
        for (int r = 1; r < g.Rows(); ++r) {
            if (!g.TextMatrix(r, 0).isEmpty()) {
                ids << g.TextMatrix(r, 0);
            }
        }
        return ids;
    }
    static QStringList headings(QDialog& d) {
        QStringList h;
        for (int c = 0; c < list(d).Cols(); ++c) {
            h << list(d).TextMatrix(0, c);
        }
        return h;
    }

    // ListPatients.ShowList with the window driven by the handler.
    QString showList(const QString& search, std::function<int(QDialog&)> handler,
                     data::ListPatients* patients = nullptr) {
        // Serves when the test passes no caller object, so title and type name are then the
        // defaults.
        data::ListPatients own;
        // The handler has to be registered before ShowList, because ShowList returns only after
        // the window has been dealt with.
        dialogs.expect("frmListPatients", std::move(handler));
        // The option is padded with blanks on purpose; the window is expected to hold it as "1".
        return (patients != nullptr ? patients : &own)->ShowList(search, " 1 ");
    }
};

TEST_F(ListPatientsWindowTest, ShowListOpensTheListOfTodaysDischargesWithoutPayment) {
    // The padding goes but the small letters stay, and "del" still finds DELA CRUZ. Only letters
    // typed into the box turn into capitals.
    const QString picked = showList("  del ", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "List of Patients");
        EXPECT_EQ(searchBox(d).text(), "del");
        EXPECT_EQ(picker(d, "DTstart").date(), QDate::currentDate());
        EXPECT_EQ(picker(d, "DTend").date(), QDate::currentDate());
        EXPECT_TRUE(box(d, "chkRange").isChecked());
        EXPECT_TRUE(child<QGroupBox>(d, "fraRange")->isEnabled());
        EXPECT_TRUE(box(d, "chkWithOutPayment").isChecked());
        EXPECT_EQ(headings(d), QStringList({"Member # ", "Name of Member ", "Confinement"}));
        EXPECT_EQ(listed(d), QStringList({"1001"}));
        EXPECT_EQ(list(d).TextMatrix(1, 1), "DELA CRUZ, JUAN");
        EXPECT_TRUE(button(d, "cmdOK").isEnabled());
        // The list's records stay in the shared recordset while the window is open, one for the
        // single row shown.
        EXPECT_EQ(data::shared().recShared3->recordCount(), 1);
        EXPECT_EQ(list(d).CellForeColor(), modTemp::kSystemWindowText);  // the highlight
        // The columns take one, three and two sixths of the grid's width in twips. The sixth is
        // rounded before it is multiplied: a width of 6002 gives 1000, 3000 and 2000, so the sum
        // can differ slightly from the width.
        const int sixth = qRound(ui::pixelsToTwips(list(d).width()) / 6.0);
        EXPECT_EQ(list(d).ColWidth(0), sixth);
        EXPECT_EQ(list(d).ColWidth(1), sixth * 3);
        EXPECT_EQ(list(d).ColWidth(2), sixth * 2);
        QTest::mouseClick(&button(d, "cmdOK"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(picked, "1001");
    EXPECT_EQ(ui::Instances::get<entry::frmListPatients>().ListOptions(), "1");
}

TEST_F(ListPatientsWindowTest, WithoutPaymentAndTheDischargePeriodChangeTheList) {
    const QString picked = showList("", [](QDialog& d) {
        EXPECT_EQ(listed(d), QStringList({"1001"}));  // 1002 is paid, 1003 left earlier
        box(d, "chkWithOutPayment").setChecked(false);
        EXPECT_EQ(listed(d), QStringList({"1001", "1002"}));
        picker(d, "DTstart").setDate(QDate::currentDate().addDays(-3));
        // The rows come in order of name, not number: DELA CRUZ, DELOS REYES, SANTOS puts 1003
        // before 1002.
        EXPECT_EQ(listed(d), QStringList({"1001", "1003", "1002"}));
        // Ending the period yesterday drops both of today's discharges and leaves only 1003.
        picker(d, "DTend").setDate(QDate::currentDate().addDays(-1));
        EXPECT_EQ(listed(d), QStringList({"1003"}));
        picker(d, "DTend").setDate(QDate::currentDate());
        // The range box only locks the dates; they still limit the list.
        box(d, "chkRange").setChecked(false);
        EXPECT_FALSE(child<QGroupBox>(d, "fraRange")->isEnabled());
        EXPECT_EQ(listed(d), QStringList({"1001", "1003", "1002"}));
        box(d, "chkWithOutPayment").setChecked(true);
        EXPECT_EQ(listed(d), QStringList({"1001", "1003"}));
        // With row 0 for the headings, row 2 is the second patient, 1003. OK must return the
        // selected row and not the first.
        list(d).setRow(2);
        QTest::mouseClick(&button(d, "cmdOK"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(picked, "1003");
    // The next opening starts again from today with both boxes checked.
    showList("", [](QDialog& d) {
        EXPECT_EQ(picker(d, "DTstart").date(), QDate::currentDate());
        EXPECT_TRUE(box(d, "chkRange").isChecked());
        EXPECT_TRUE(child<QGroupBox>(d, "fraRange")->isEnabled());
        EXPECT_TRUE(box(d, "chkWithOutPayment").isChecked());
        EXPECT_EQ(listed(d), QStringList({"1001"}));
        return QDialog::Rejected;
    });
}

TEST_F(ListPatientsWindowTest, TypedLettersReachTheSearchInUpperCase) {
    const QString picked = showList("", [](QDialog& d) {
        // The window must be active, since the focus checks below depend on it.
        activate(d);
        QLineEdit& search = searchBox(d);
        search.setFocus();
        QTest::keyClicks(&search, "santos");
        EXPECT_EQ(search.text(), "SANTOS");
        EXPECT_EQ(listed(d), QStringList());  // paid: not listed without payment
        EXPECT_FALSE(button(d, "cmdOK").isEnabled());
        QTest::keyClick(&search, Qt::Key_Down);  // nothing to go down to
        EXPECT_TRUE(search.hasFocus());
        box(d, "chkWithOutPayment").setChecked(false);
        EXPECT_EQ(listed(d), QStringList({"1002"}));
        EXPECT_TRUE(button(d, "cmdOK").isEnabled());
        search.setFocus();
        QTest::keyClick(&search, Qt::Key_Down);
        // Down moves from the search box into the grid, where Enter then chooses the current row.
        EXPECT_TRUE(list(d).table()->hasFocus());
        QTest::keyClick(list(d).table(), Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(picked, "1002");
}

TEST_F(ListPatientsWindowTest, LeavingOrChoosingInAnEmptyListGivesNoNumber) {
    using Action = std::function<void(QDialog&)>;
    // The first three cases leave a list that has a patient to choose; the last two try to choose
    // when nothing matches. All five must close the window and return an empty string.
    const struct {
        const char* name;
        const char* search;
        Action act;
    } cases[] = {
        {"Cancel", "DEL",
         [](QDialog& d) { QTest::mouseClick(&button(d, "cmdCancel"), Qt::LeftButton); }},
        {"closing the window", "DEL", [](QDialog& d) { d.close(); }},
        {"Esc", "DEL", [](QDialog& d) { QTest::keyClick(list(d).table(), Qt::Key_Escape); }},
        {"Enter in an empty list", "NOBODY",
         [](QDialog& d) { QTest::keyClick(list(d).table(), Qt::Key_Return); }},
        {"double click in an empty list", "NOBODY",
         [](QDialog& d) { testing_support::doubleClickCell(list(d), 1, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A number chosen before does not come back.
        EXPECT_EQ(showList("DEL",
                           [](QDialog& d) {
                               // A double click in the name column also returns the number from
                               // column 0.
                               testing_support::doubleClickCell(list(d), 1, 1);
                               return d.result();
                           }),
                  "1001");
        EXPECT_EQ(showList(c.search,
                           [&c](QDialog& d) {
                               activate(d);
                               c.act(d);
                               EXPECT_FALSE(d.isVisible());
                               return d.result();
                           }),
                  "");
    }
    // Neither leaving nor choosing nothing is treated as an error, so no message appears.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ListPatientsWindowTest, TitleAndTypeNameOfTheCaller) {
    // The caller object is made here because title and type name must be set before ShowList reads
    // them.
    data::ListPatients patients;
    patients.setFormTitle("Batch Payment");
    patients.setTypeName(" Adm ");
    showList(
        "",
        [](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Batch Payment");
            // With a type name set, the first heading becomes the trimmed name plus " # ", and the
            // other two differ from the default headings.
            EXPECT_EQ(headings(d), QStringList({"Adm # ", "Name of Member", ""}));
            EXPECT_EQ(listed(d), QStringList({"1001"}));
            box(d, "chkWithOutPayment").setChecked(false);
            EXPECT_EQ(headings(d), QStringList({"Adm # ", "Name of Member", ""}));
            searchBox(d).setText("NOBODY");
            // An empty result narrows the grid to two columns but keeps two rows: the headings and
            // one blank row.
            EXPECT_EQ(headings(d), QStringList({"Adm # ", "Name of Member"}));
            EXPECT_EQ(list(d).Rows(), 2);
            return QDialog::Rejected;
        },
        &patients);
    // Closed, the window has its own caption again for a caller that gives none.
    EXPECT_EQ(ui::Instances::get<entry::frmListPatients>().windowTitle(), "List of Patients");
}

TEST_F(ListPatientsWindowTest, AFailingListIsReportedAndChoosesNothing) {
    // Without the payment table the "without payment" query fails, and that box is checked at
    // opening. The error is therefore already reported when the handler starts.
    db().execute("DROP TABLE Davrelon.tbMedPayment");
    const QString picked = showList("DEL", [this](QDialog& d) {
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().style, ui::vbCritical);
        EXPECT_FALSE(button(d, "cmdOK").isEnabled());
        EXPECT_EQ(listed(d), QStringList());
        QTest::mouseClick(&button(d, "cmdCancel"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(picked, "");
}

}  // namespace
