/*
 * Drives the window frmMaternity through its own controls on the record "1001", then reads back
 * what was stored for it. A handler queued in the dialogs helper runs while the window is shown,
 * and the stored columns are checked once the window has closed. A save that succeeds opens
 * frmView2, so its answer is queued before Save is clicked. Numbered controls share one stored
 * text per group: text boxes are joined by ';' and check boxes give one '0' or '1' each, by index.
 * The last suite repeats its typing of times on SQLite and on PostgreSQL.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include "KeyboardTyping.h"
#include "PickerFixture.h"
#include "Screenshot.h"
#include "entry/frmMaternity.h"
#include "state/Hospital.h"
#include "ui/Windows.h"

using testing_support::activate;
using testing_support::child;
using testing_support::PickerTest;

namespace {

class MaternityTest : public PickerTest {
  protected:
    // The handler is queued before the window opens because it runs inside Windows::open. That
    // also lets it capture the locals of a test by reference.
    void open(std::function<int(QDialog&)> handler) {
        dialogs.expect("frmMaternity", std::move(handler));
        ui::Windows::open("frmMaternity", {{"IdNum", "1001"}});
    }
    static QLineEdit& box(QDialog& d, const QString& name) { return *child<QLineEdit>(d, name); }
    static QCheckBox& check(QDialog& d, const QString& name) { return *child<QCheckBox>(d, name); }
    void save(QDialog& d) { QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton); }
    // Reads through the procedure rather than the table, so a column comes back in the procedure's
    // text form: a date as MM/dd/yyyy, a list with ';' between its entries.
    QString stored(const char* column) {
        return db().call("Davre_GetMaternityInfo", {"1001"}).text(column);
    }
};

TEST_F(MaternityTest, ANewRecordSavesTodayAndEmptySlots) {
    // With the user already validated, the save goes ahead without the supervisor's prompt that
    // the short-lists test has to answer.
    state::hospital().blnUserValidated = true;
    open([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Maternity Care Package");
        testing_support::screenshot(d, "frmMaternity");
        EXPECT_EQ(child<QDateEdit>(d, "dtpPrenatalDate")->date(), QDate::currentDate());
        // The display text includes the mask's blanks, so an empty date shows two spaces for each
        // part between the slashes.
        EXPECT_EQ(box(d, "txtVisitDate(0)").displayText(), "  /  /  ");
        // The saved record then goes to the second viewer's maternity form.
        dialogs.expect("frmView2", [](QDialog&) { return 0; });
        save(d);
        EXPECT_EQ(messages.texts().value(0), "Saved successfully!");
        return QDialog::Rejected;
    });
    EXPECT_EQ(stored("PrenatalDate"), QDate::currentDate().toString("MM/dd/yyyy"));
    EXPECT_EQ(stored("BenefitsAvailment"), "0");
    EXPECT_EQ(stored("MedSurgRisk"), "00000000000");
    // Empty slots keep their separators: ten ';' stand for the eleven visit dates, indexes 0 to
    // 10, and five for the six obstetric entries below.
    EXPECT_EQ(stored("VisitDate"), ";;;;;;;;;;");
    EXPECT_EQ(stored("ObstetricHist"), ";;;;;");
}

TEST_F(MaternityTest, EncodingsSurviveASaveAndAReload) {
    state::hospital().blnUserValidated = true;
    open([this](QDialog& d) {
        activate(d);
        // Boxes 0 and 4 of eleven become the first and fifth characters, giving "10001000000".
        check(d, "chkMedSurg(0)").setChecked(true);
        check(d, "chkMedSurg(4)").setChecked(true);
        check(d, "chkPostPartum(6)").setChecked(true);
        child<QRadioButton>(d, "optYesNo(0)")->setChecked(true);
        child<QDateEdit>(d, "dtpDeliveryDate")->setDate(QDate(2026, 9, 2));
        child<QTimeEdit>(d, "dtpDeliveryTime")->setTime(QTime(15, 45));
        // Only the digits are typed, as the mask supplies the slashes. Index 1 puts the date after
        // one separator, with nine more following it.
        QTest::keyClicks(&box(d, "txtVisitDate(1)"), "030526");
        QTest::keyClicks(&box(d, "txtBP(10)"), "120/80;");  // ";" cannot be typed in a list box
        // Typed in small letters, with a quote, markup characters and a closing space that the
        // next key follows. The reload expects capitals and every one of these characters intact.
        QTest::keyClicks(&box(d, "txtPostPartumRemarks(0)"), "o'neil & <son> ");
        // A letter beyond ASCII arrives as a key with its text.
        QTest::sendKeyEvent(QTest::Click, &box(d, "txtPostPartumRemarks(0)"), Qt::Key_unknown,
                            QStringLiteral("ñ"), Qt::NoModifier);
        QTest::keyClicks(child<QPlainTextEdit>(d, "txtAdmDiagnosis"), "g1p0 pu 39 weeks");
        box(d, "txtMenarcheAge").setFocus();
        QTest::keyClick(&box(d, "txtMenarcheAge"), Qt::Key_Return);  // Enter moves on
        EXPECT_FALSE(box(d, "txtMenarcheAge").hasFocus());
        dialogs.expect("frmView2", [](QDialog&) { return 0; });  // the record is printed
        save(d);
        return QDialog::Rejected;
    });
    EXPECT_EQ(stored("MedSurgRisk"), "10001000000");
    EXPECT_EQ(stored("PostpartumCare"), "0000001");
    EXPECT_EQ(stored("BenefitsAvailment"), "1");
    // Index 10 is the last slot, so the value follows all ten separators. A typed ';' kept in it
    // would read back as one more entry.
    EXPECT_EQ(stored("BP"), ";;;;;;;;;;120/80");
    EXPECT_EQ(stored("VisitDate"), ";03/05/26;;;;;;;;;");
    // The date box and the time box are stored as one stamp. The first 16 characters are the date,
    // a space and HH:mm, which leaves out anything finer than minutes.
    EXPECT_EQ(stored("DeliveryDate").left(16), "09/02/2026 15:45");
    open([](QDialog& d) {
        EXPECT_TRUE(check(d, "chkMedSurg(4)").isChecked());
        EXPECT_FALSE(check(d, "chkMedSurg(1)").isChecked());
        EXPECT_EQ(child<QTimeEdit>(d, "dtpDeliveryTime")->text(), "03:45 PM");
        EXPECT_EQ(box(d, "txtVisitDate(0)").displayText(), "  /  /  ");
        EXPECT_EQ(box(d, "txtVisitDate(1)").displayText(), "03/05/26");
        EXPECT_EQ(box(d, "txtBP(10)").text(), "120/80");
        EXPECT_EQ(box(d, "txtPostPartumRemarks(0)").text(), "O'NEIL & <SON> Ñ");
        EXPECT_EQ(child<QPlainTextEdit>(d, "txtAdmDiagnosis")->toPlainText(), "G1P0 PU 39 WEEKS");
        EXPECT_TRUE(child<QRadioButton>(d, "optYesNo(0)")->isChecked());
        return QDialog::Rejected;
    });
}

TEST_F(MaternityTest, ShortStoredListsLoadWhatTheyHoldAndTheSupervisorGuardsTheSave) {
    // Two readings for eleven boxes and two flags for seven: slots past the end of a stored list
    // must load empty or unchecked. The readings are parted by a line break here, not by ';'.
    insert("Davrelon.tbMedMaternity",
           {{"IDNum", "1001"}, {"BP", "110/70\n120/80"}, {"PostpartumCare", "11"}});
    state::hospital().blnAllowUserVerification = true;
    open([this](QDialog& d) {
        EXPECT_EQ(box(d, "txtBP(0)").text(), "110/70");
        EXPECT_EQ(box(d, "txtBP(1)").text(), "120/80");
        EXPECT_EQ(box(d, "txtBP(2)").text(), "");
        EXPECT_TRUE(check(d, "chkPostPartum(1)").isChecked());
        EXPECT_FALSE(check(d, "chkPostPartum(2)").isChecked());
        // No availment value is stored in this row, and the second option is the one shown as
        // chosen.
        EXPECT_TRUE(child<QRadioButton>(d, "optYesNo(1)")->isChecked());
        // The refused prompt leaves the user unvalidated, and the save then stops without a
        // message.
        dialogs.expect("frmTransaction_UserValidation", [](QDialog&) {
            state::hospital().blnUserValidated = false;
            return QDialog::Rejected;
        });
        box(d, "txtBP(2)").setText("130/90");
        save(d);
        EXPECT_EQ(messages.count(), 0);
        return QDialog::Rejected;
    });
    // The 130/90 entered before the refused save is absent, and the stored line break is read back
    // as ';'.
    EXPECT_EQ(stored("BP"), "110/70;120/80");
}

// The maternity window on either engine.
class MaternityTimeTyping : public MaternityTest,
                            public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    // Makes the base fixture run on the engine given by the suite's parameter.
    testing_support::Backend backend() const override { return GetParam(); }
};

// The times of delivery and of discharge typed as a keyboard types them (Shift held for ':' and
// capitals), then Tab and Save: AM or PM after the time read on the 12-hour clock, an hour above
// 12 on the 24-hour clock; a time that does not exist is refused in words below its box, and
// Save says why and stores nothing.
TEST_P(MaternityTimeTyping, TheTimesAreStoredAsTypedOrRefusedInWords) {
    // A refused case has an empty `kept`, which is not compared; the absence of a record is
    // checked instead. As an example of a stored one, "11:05 pm" is kept as 23:05, while "13:45
    // PM" is refused because hour 13 has no place on the 12-hour clock.
    const struct {
        const char* box;
        const char* stamp;  // the stored stamp's column
        const char* typed;
        QString refusal;  // "" where the time is stored
        const char* kept;
    } cases[] = {
        {"dtpDeliveryTime", "DeliveryDate", "01:45 PM", "", "09/02/2026 13:45"},
        {"dtpDeliveryTime", "DeliveryDate", "13:45", "", "09/02/2026 13:45"},
        {"dtpDcrTime", "DCRDate", "11:05 pm", "", "09/02/2026 23:05"},
        {"dtpDcrTime", "DCRDate", "23:05", "", "09/02/2026 23:05"},
        {"dtpDeliveryTime", "DeliveryDate", "24:00", "24:00 is not a time.", ""},
        {"dtpDcrTime", "DCRDate", "13:60", "13:60 is not a time.", ""},
        {"dtpDeliveryTime", "DeliveryDate", "13:45 PM", "13:45 PM is not a time.", ""},
    };
    state::hospital().blnUserValidated = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // Each case starts without a record, so a count of 0 after a refusal cannot be upset by
        // the case before it.
        db().execute("DELETE FROM Davrelon.tbMedMaternity");
        open([&](QDialog& d) {
            activate(d);
            auto* time = child<QTimeEdit>(d, c.box);
            auto* tabs = d.findChild<QTabWidget*>();
            // Climbs from the time box through its parents until one is a page of the tab widget
            // (indexOf gives -1 for the others) and brings that page to the front. On a hidden
            // page the box could not be clicked, nor would its refusal label count as visible.
            for (QWidget* w = time; w != nullptr && tabs != nullptr; w = w->parentWidget()) {
                if (tabs->indexOf(w) >= 0) {
                    tabs->setCurrentWidget(w);
                }
            }
            child<QDateEdit>(d, "dtpDeliveryDate")->setDate(QDate(2026, 9, 2));
            child<QDateEdit>(d, "dtpDcrDate")->setDate(QDate(2026, 9, 2));
            testing_support::clickIntoDateBox(*time, 1);
            testing_support::typeAsKeyboard(time, QString::fromLatin1(c.typed) + "\t");
            const auto* note = d.findChild<QLabel*>(QString::fromLatin1(c.box) + "Refusal");
            // A label that is missing or hidden counts as "", which is what an accepted time
            // expects.
            EXPECT_EQ(
                (note != nullptr && note->isVisible() ? note->text() : QString()).toStdString(),
                c.refusal.toStdString());
            // Messages pile up over the cases, so the count before the save marks where this
            // case's own begin.
            const int told = messages.count();
            // A refused save opens no viewer, and an answer queued for it would be left over for
            // the next case.
            if (c.refusal.isEmpty()) {
                dialogs.expect("frmView2", [](QDialog&) { return 0; });
            }
            save(d);
            EXPECT_EQ(
                messages.texts().mid(told).join(" / ").toStdString(),
                c.refusal.isEmpty() ? std::string("Saved successfully!") : c.refusal.toStdString());
            return QDialog::Rejected;
        });
        const QVariant records =
            db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedMaternity WHERE IDNum = '1001'");
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(stored(c.stamp).left(16).toStdString(), c.kept);
        } else {
            EXPECT_EQ(records.toInt(), 0) << "stored while a time was refused";
        }
    }
}

// Names each run after its engine instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Engines, MaternityTimeTyping,
                         ::testing::Values(testing_support::Backend::SQLite,
                                           testing_support::Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
