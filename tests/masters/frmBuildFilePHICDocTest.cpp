/*
 * Tests the window that maintains doctors' accreditation numbers and validity dates, from
 * searching and choosing a doctor to saving and reading back. Three doctors are seeded, one with
 * validity dates and two without. A doctor has to be chosen, and the question confirmed, before
 * the details load and saving is enabled; a successful save or a cancel clears the choice again.
 * Refused saves are told apart by their message, and accepted ones are checked in the doctor
 * table, in the log and in a newly created window.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>

#include "CaseRateFixture.h"
#include "masters/frmBuildFilePHICDoc.h"

using testing_support::child;
using testing_support::click;
using testing_support::typeText;

namespace {

class BuildFilePHICDocTest : public testing_support::CaseRateTest {
  protected:
    // D200 and D300 get null dates so that the tests can start from a doctor who has no validity
    // period. Two last names start with R and one merely contains it, which the name search relies
    // on.
    void SetUp() override {
        CaseRateTest::SetUp();
        doctor("D100", "Reyes", QDate(2024, 1, 1), QDate(2026, 12, 31));
        doctor("D200", "Ramos", QVariant(), QVariant());
        doctor("D300", "Cruz", QVariant(), QVariant());
    }
    void doctor(const char* id, const char* last, const QVariant& from, const QVariant& to) {
        testing_support::insertDoctor(db(), id, last, from, to);
    }
    void open(const std::function<void(QDialog&)>& body) {
        dialogs.expect("frmBuildFilePHICDoc", [body](QDialog& d) {
            body(d);
            return QDialog::Rejected;
        });
        ui::Windows::open("frmBuildFilePHICDoc");
    }
    // Row 0 is the heading and column 1 holds the doctor code. As in any grid without hits, one
    // blank row remains, so codes then returns a single empty string.
    static ui::FlexGrid& grid(QDialog& d) { return *child<ui::FlexGrid>(d, "flxDocList"); }
    static QStringList codes(QDialog& d) {
        QStringList out;
        for (int r = 1; r < grid(d).Rows(); ++r) {
            out << grid(d).TextMatrix(r, 1);
        }
        return out;
    }
    // Turns a list position into a grid row by skipping the heading: in D300, D200, D100 the code
    // D200 has index 1 and so row 2. A code that is not listed gives -1 + 1 = 0, the heading row,
    // so the doctor must be visible under the current search.
    static int rowOf(QDialog& d, const QString& code) {
        return static_cast<int>(codes(d).indexOf(code)) + 1;
    }
    // Chooses the doctor by double-click, answering the question Yes.
    void choose(QDialog& d, const QString& code) {
        // The answer has to be queued before the double-click, because the question comes up while
        // the click is being handled.
        messages.answer(ui::vbYes);
        testing_support::doubleClickCell(grid(d), rowOf(d, code), 2);
    }
    static void setDates(QDialog& d, const QDate& from, const QDate& to) {
        child<QDateEdit>(d, "dpPHICValidStart")->setDate(from);
        child<QDateEdit>(d, "dpPHICValidEnd")->setDate(to);
    }
    // Clears first, since typing adds to the present text. The number goes in as keystrokes, the
    // way a user enters it.
    static void setNumber(QDialog& d, const QString& number) {
        QLineEdit* box = child<QLineEdit>(d, "mskbPhicAccreNum");
        box->clear();
        typeText(box, number);
    }
};

TEST_F(BuildFilePHICDocTest, SearchesByNameOrCodeAndShowsAChosenDoctor) {
    open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Doctor's Philhealth Accreditation Build File");
        // The rows follow the last names Cruz, Ramos, Reyes, which is the reverse of the order in
        // which SetUp inserts them.
        EXPECT_EQ(codes(d), QStringList({"D300", "D200", "D100"}));
        EXPECT_EQ(grid(d).ColWidth(0), 0);
        EXPECT_EQ(grid(d).ColWidth(2), 3300);
        EXPECT_FALSE(child<QPushButton>(d, "cmdSave")->isEnabled());
        // Typing alone filters the list. Cruz contains an r but drops out, so the name has to
        // start with the text.
        typeText(child<QLineEdit>(d, "txtSearch"), "r");
        EXPECT_EQ(codes(d), QStringList({"D200", "D100"}));
        // The box still holds "r", and the search button applies it again, this time to the codes.
        click(child<QCheckBox>(d, "chkByCode"));
        click(child<QPushButton>(d, "cmdSearch(0)"));
        EXPECT_EQ(codes(d), QStringList({""}));  // no code starts with R
        child<QLineEdit>(d, "txtSearch")->clear();
        typeText(child<QLineEdit>(d, "txtSearch"), "D1");
        EXPECT_EQ(codes(d), QStringList({"D100"}));
        // Declining the question loads nothing.
        messages.answer(ui::vbNo);
        testing_support::doubleClickCell(grid(d), 1, 2);
        // An empty name label shows that the double-click loaded nothing; the same row is then
        // chosen with Yes.
        EXPECT_EQ(child<QLabel>(d, "lblName")->text(), "");
        choose(d, "D100");
        EXPECT_EQ(messages.last().text, "Do you want to update the Doctor's information?");
        EXPECT_EQ(messages.last().title, "Message");
        EXPECT_EQ(child<QLabel>(d, "lblName")->text(), "Reyes, Ana");
        EXPECT_EQ(child<QLabel>(d, "lblSpecialization")->text(), "SURGERY");
        EXPECT_EQ(child<QLabel>(d, "lblCode")->text(), "D100");
        // The label is hidden but carries the code of the chosen doctor, so the tests read it to
        // tell whether a choice is still active.
        EXPECT_FALSE(child<QLabel>(d, "lblCode")->isVisible());
        EXPECT_EQ(child<QLineEdit>(d, "mskbPhicAccreNum")->text(), "1234-5678-9012");
        EXPECT_EQ(child<QDateEdit>(d, "dpPHICValidStart")->date(), QDate(2024, 1, 1));
        EXPECT_EQ(child<QDateEdit>(d, "dpPHICValidEnd")->date(), QDate(2026, 12, 31));
        EXPECT_TRUE(child<QPushButton>(d, "cmdSave")->isEnabled());
        testing_support::screenshot(d, "frmBuildFilePHICDoc");
        // Cancel clears the details and lists everyone again.
        click(child<QPushButton>(d, "cmdCancel"));
        EXPECT_EQ(child<QLabel>(d, "lblName")->text(), "");
        EXPECT_EQ(child<QLineEdit>(d, "txtSearch")->text(), "");
        EXPECT_EQ(codes(d).size(), 3);
        EXPECT_FALSE(child<QPushButton>(d, "cmdSave")->isEnabled());
    });
}

TEST_F(BuildFilePHICDocTest, SavingChecksTheNumberAndTheDates) {
    // One refused save: what is entered and the single message expected for it.
    struct Case {
        const char* number;
        QDate from;
        QDate to;
        const char* message;
    };
    const QDate none(1900, 1, 1);
    // The numbers have 11 and 15 characters, one below and one above the accepted lengths of 12
    // and 14 used later. The other two rows have a valid number, so only the dates can be at
    // fault: a start left at 1/1/1900, and an end before the start.
    const Case refused[] = {
        {"12345678901", QDate(2024, 1, 1), QDate(2025, 1, 1),
         "Invalid PHIC Accreditation Number! Please verify."},
        {"123456789012345", QDate(2024, 1, 1), QDate(2025, 1, 1),
         "Invalid PHIC Accreditation Number! Please verify."},
        {"123456789012", none, QDate(2025, 1, 1),
         "Invalid Philhealth Validation Date! Please verify."},
        {"123456789012", QDate(2025, 1, 1), QDate(2024, 1, 1),
         "Invalid Philhealth Validation Date! Please verify."},
    };
    open([&](QDialog& d) {
        choose(d, "D200");
        // A doctor without validity dates shows 1/1/1900 and cannot be saved as it is.
        EXPECT_EQ(child<QDateEdit>(d, "dpPHICValidStart")->date(), none);
        // Choosing a doctor records its own question, so the messages are cleared to let the
        // comparison see only what the save reports.
        messages.clear();
        click(child<QPushButton>(d, "cmdSave"));
        // Exactly one message appears, so the number already on file passes and only the date is
        // refused.
        EXPECT_EQ(messages.texts(),
                  QStringList({"Invalid Philhealth Validation Date! Please verify."}));
        for (const Case& c : refused) {
            messages.clear();
            setNumber(d, c.number);
            setDates(d, c.from, c.to);
            click(child<QPushButton>(d, "cmdSave"));
            EXPECT_EQ(messages.texts(), QStringList({c.message})) << c.number;
            // A refusal keeps the doctor selected, which is why the loop can go on to the next
            // case without choosing again.
            EXPECT_EQ(child<QLabel>(d, "lblCode")->text(), "D200");  // still chosen
        }
        messages.clear();
        // The typed text has 16 characters, including a space at each end. It is accepted only
        // because the length is taken after trimming, and the stored value is checked below
        // without the spaces.
        setNumber(d, " 12-345678901-2 ");  // 14 after trimming
        setDates(d, QDate(2024, 2, 1), QDate(2027, 1, 31));
        click(child<QPushButton>(d, "cmdSave"));
        EXPECT_EQ(messages.texts(), QStringList({"Successfully Updated!"}));
        // A successful save drops the choice, so D300 has to be chosen before the next one.
        EXPECT_EQ(child<QLabel>(d, "lblCode")->text(), "");
        EXPECT_FALSE(child<QPushButton>(d, "cmdSave")->isEnabled());
        EXPECT_EQ(codes(d).size(), 3);
        // Twelve characters are enough.
        choose(d, "D300");
        setNumber(d, "123456789012");
        // Start and end on the same day form a valid period; only an end before the start is
        // refused.
        setDates(d, QDate(2024, 1, 1), QDate(2024, 1, 1));
        click(child<QPushButton>(d, "cmdSave"));
    });
    const data::RecordSet rs = db().open(
        "SELECT PhilHealthNum, PHICValidFrom, PHICExpireDate FROM Build_File.tbcoDoctor WHERE "
        "DoctorID = 'D200'");
    EXPECT_EQ(rs.at(0, "PhilHealthNum").toString(), "12-345678901-2");
    EXPECT_EQ(rs.toDate("PHICValidFrom"), QDate(2024, 2, 1));
    EXPECT_EQ(rs.toDate("PHICExpireDate"), QDate(2027, 1, 31));
    // Two entries for two successful saves: the five refused attempts leave no trace in the log.
    // Dates are written month first, and the number appears as stored, trimmed and with its
    // hyphens.
    EXPECT_EQ(remarks("Davrelon.tbmedLogs_BuildfileDoctors"),
              QStringList({"Dr. D200; Validation Date 02/01/2024 - 01/31/2027; AccrNo. "
                           "12-345678901-2",
                           "Dr. D300; Validation Date 01/01/2024 - 01/01/2024; AccrNo. "
                           "123456789012"}));
    EXPECT_EQ(value("SELECT UserID FROM Davrelon.tbmedLogs_BuildfileDoctors").toString(), "E100");
    // Read back in a fresh window.
    ui::Instances::unload<masters::frmBuildFilePHICDoc>();
    // Choosing D200 again has to fill the fields from the saved row, since the window that held
    // the typed values was unloaded.
    open([&](QDialog& d) {
        choose(d, "D200");
        EXPECT_EQ(child<QLineEdit>(d, "mskbPhicAccreNum")->text(), "12-345678901-2");
        EXPECT_EQ(child<QDateEdit>(d, "dpPHICValidEnd")->date(), QDate(2027, 1, 31));
    });
}

}  // namespace
