/*
 * Drives the registration window with simulated clicks and keys on a SQLite database, then checks
 * the controls and the stored rows. Each test runs its steps through open(), which queues them as
 * the answer to the window before asking for it by name, so they run while the window is up.
 * Dialogs the form opens in turn, the zip picker and the report viewer, are queued the same way
 * before the click that raises them. Messages gather in `messages` and viewer properties in
 * `viewed`, so a test can tell a refused save from a printed one. Entering a PIN comes first in a
 * scenario, because it reloads or empties the other fields.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "LookupDb.h"
#include "Screenshot.h"
#include "Scripted.h"
#include "claims/PmrfDependents.h"
#include "claims/PmrfSave.h"
#include "data/Procedures.h"
#include "members/frmPMRF.h"
#include "printing/frmView.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::child;
namespace pmrf = claims::pmrf;

namespace {

// The member registration form opened by name, as the main window's item "PMRF" opens it, on a
// database made from the schema with two zip codes.
class PmrfWindowTest : public ::testing::Test {
  protected:
    // A new database for each test lets the checks count whole tables or read a single row without
    // a WHERE clause.
    void SetUp() override {
        db_ = std::make_unique<testing_support::LookupDb>(testing_support::Backend::SQLite);
        db_->insert("Build_File.tbcoZipCode",
                    {{"ZipCode", "1100"}, {"CityName", "Quezon City"}, {"Province", "Ncr"}});
        db_->insert("Build_File.tbcoZipCode",
                    {{"ZipCode", "6000"}, {"CityName", "Cebu City"}, {"Province", "Cebu"}});
    }
    // The windows are unloaded first, so no form instance outlives the database it worked on or
    // carries its entries into the next test.
    void TearDown() override {
        ui::Instances::unloadAll();
        db_.reset();
    }
    data::Db& db() { return db_->db(); }

    // Opens the window and drives it with `steps` while it is shown.
    void open(const std::function<void(QDialog&)>& steps) {
        // The handler has to be queued before the window is opened. It holds `steps` by reference,
        // which works because it runs before open() returns.
        dialogs.expect("frmPMRF", [&](QDialog& d) {
            steps(d);
            return 0;
        });
        ui::Windows::open("frmPMRF");
        // A handler still pending means the window never came up. Without this check the
        // expectations inside `steps` would be skipped and the test would still pass.
        EXPECT_FALSE(dialogs.pending());
    }
    template <class T>
    static T& the(QWidget& w, const QString& name) {
        T* c = child<T>(w, name);
        if (!c) {
            ADD_FAILURE() << "no control " << name.toStdString();
        }
        return *c;
    }
    static QLineEdit& box(QWidget& w, const QString& name) { return the<QLineEdit>(w, name); }
    // Clicks on the indicator's side, which every option and box answers to.
    static QPoint onLeft(QWidget& b) { return QPoint(6, b.height() / 2); }
    static void click(QWidget& w, const QString& name) {
        // QAbstractButton is the common Qt base of push buttons, options and check boxes, so one
        // helper clicks them all.
        QAbstractButton& b = the<QAbstractButton>(w, name);
        QTest::mouseClick(&b, Qt::LeftButton, {}, onLeft(b));
    }
    static void dblClick(QWidget& w, const QString& name) {
        QAbstractButton& b = the<QAbstractButton>(w, name);
        // The plain click goes first, so an option is already chosen when the double-click that is
        // meant to clear it arrives.
        QTest::mouseClick(&b, Qt::LeftButton, {}, onLeft(b));
        QTest::mouseDClick(&b, Qt::LeftButton, {}, onLeft(b));
    }
    // A click (or double-click) on a row of a list, in its first shown column.
    static void clickRow(ui::FlexGrid& grid, int row, bool twice = false) {
        // Column 0 has width 0 in the dependents' list, so the point is taken from column 1.
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the table itself.
        const QPoint at = grid.table()->visualRect(grid.table()->model()->index(row, 1)).center();
        QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, {}, at);
        }
    }
    static bool on(QWidget& w, const QString& name) {
        return the<QAbstractButton>(w, name).isChecked();
    }
    static void type(QWidget& w, const QString& name, const QString& text) {
        QLineEdit& b = box(w, name);
        b.clear();
        // Keys for the plain letters; a letter the test keyboard lacks (Ñ) is put in as typed.
        for (const QChar c : text) {
            // In "o'ñ<0" the ñ is 241, so it is inserted, while the other four characters go as
            // key presses. insert() works at the cursor, which the keys before it have left at the
            // end, so the order of the text is kept.
            if (c.unicode() < 128) {
                QTest::keyClick(&b, c.toLatin1());
            } else {
                b.insert(QString(c));
            }
        }
    }
    // Return is what makes the form look the PIN up: a stored one fills the fields, one not on
    // file empties them. Call this before filling anything in, and choose the purpose again
    // afterwards. The PIN goes in exactly as given, surrounding spaces included.
    static void enterPin(QWidget& w, const QString& pin) {
        QLineEdit& b = box(w, "txtPIN");
        QTest::mouseClick(&b, Qt::LeftButton);
        b.clear();
        QTest::keyClicks(&b, pin);
        QTest::keyClick(&b, Qt::Key_Return);
    }
    // The zip-code pick list answered with the row of the code.
    void pickZip(const QString& code) {
        // Call this before clicking the button that opens the picker. The code is captured by
        // value because the handler runs only after pickZip() has returned.
        dialogs.expect("frmZipCodePicker", [code](QDialog& d) {
            auto* list = child<QTableWidget>(d, QStringLiteral("lstItems"));
            for (int r = 0; r < list->rowCount(); ++r) {
                // QTableWidget returns null for a cell that was never set, hence the test before
                // reading the text. If no row matches, the current row stays as the dialog had it
                // when OK is clicked.
                if (list->item(r, 0) && list->item(r, 0)->text().trimmed() == code) {
                    list->setCurrentCell(r, 0);
                }
            }
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
            // Passing on the dialog's own result lets the form see the outcome of the OK click,
            // and not a value made up here.
            return d.result();
        });
    }
    // Fills every field of the form for a member registered as Self-Earning, Sole Proprietor.
    void fillForm(QDialog& w) {
        // The PIN must already be entered, since entering one not on file would wipe all this.
        // Most text is typed in lower case on purpose: after a reload it shows which fields are
        // stored in capitals ("sto. niño" becomes "STO. NIÑO") and which are kept as typed
        // ("ps-1").
        click(w, "optPurpose(1)");
        const char* names[] = {"txtLastName", "txtFirstName", "txtExtName", "txtMiddleName"};
        // The index is part of each text, so names swapped between the three sets would show. The
        // quote, the ñ and the < try SQL quoting, non-ASCII letters and markup characters in one
        // value.
        for (int i = 0; i < 3; ++i) {
            for (const char* n : names) {
                type(w, QStringLiteral("%1(%2)").arg(n).arg(i), QStringLiteral("o'ñ<%1").arg(i));
            }
        }
        click(w, "chkNoMN(1)");
        click(w, "chkMononym(2)");
        the<QDateEdit>(w, "dpBDate").setDate(QDate(1981, 4, 5));
        type(w, "txtBirthPlace", "sto. niño");
        type(w, "txtPHILSYS_IDNum", "ps-1");
        type(w, "txtTIN", "tin-1");
        click(w, "optSex(1)");
        click(w, "optStatus(3)");
        click(w, "optCitizenship(2)");
        type(w, "txtPHHouseStreet", "1 rizal & sons");
        type(w, "txtPHBarangay", "san roque");
        pickZip("1100");
        click(w, "cmdMemFindZipPHome");
        type(w, "txtMAHouseStreet", "po box 1");
        type(w, "txtMABarangay", "lahug");
        pickZip("6000");
        click(w, "cmdMemFindZipMailingAdd");
        for (int i = 0; i < 4; ++i) {
            type(w, QStringLiteral("txtIfAbroadContact(%1)").arg(i), QStringLiteral("c%1").arg(i));
        }
        for (int k = 0; k < 5; ++k) {
            // Index 2 gets only its "to" text. After a reload chkUpdate(2) is the one box of the
            // five expected to be off, although "t2" itself comes back.
            if (k != 2) {
                type(w, QStringLiteral("txtUpdateFrom(%1)").arg(k), QStringLiteral("f%1").arg(k));
            }
            type(w, QStringLiteral("txtUpdateTo(%1)").arg(k), QStringLiteral("t%1").arg(k));
        }
        // No optContributor is clicked here: choosing this sub-option also selects its category,
        // optContributor(2), and the pair is stored as member type "SP".
        click(w, "optSelfEI(2)");
        // Each text carries the name of its own control, so a value that came back in another box
        // would be noticed.
        for (const char* n :
             {"txtGroupEnrollment", "txtPRA", "txtACR", "txtPWDNo", "txtIncome(0)", "txtIncome(1)",
              "txtIncome(2)", "txtGName", "txtGPAddress", "txtGuardian(0)"}) {
            type(w, QString::fromLatin1(n), QStringLiteral("v-") + QString::fromLatin1(n));
        }
        the<QDateEdit>(w, "dpGBDate").setDate(QDate(1950, 1, 2));
        click(w, "optFPU(1)");
    }
    // The report viewer, expected `times` more times: records the properties it is given. (A
    // report kind the viewer does not have yet shows its own information message.)
    void expectViewer(int times) {
        // One handler is queued for each viewer that should open, and each appends to `viewed` in
        // the order of opening, so viewed[0] is the first report. Queue them before the click that
        // prints.
        for (int i = 0; i < times; ++i) {
            dialogs.expect("frmView", [this](QDialog& d) {
                auto& v = static_cast<printing::frmView&>(d);
                viewed << ui::WindowArgs{{"WhatReport", v.WhatReport()},
                                         {"ReportType", v.ReportType()},
                                         {"IdNum", v.IdNum()},
                                         {"UserID", v.UserID()}};
                return 0;
            });
        }
    }
    // The form's own messages (the viewer's information messages left out).
    QStringList formMessages() const {
        QStringList out;
        for (const ui::Message& m : messages.shown()) {
            // The choice is made by style and not by sender, so an information message raised by
            // the form itself would be left out as well.
            if (m.style != ui::vbInformation) {
                out << m.text;
            }
        }
        return out;
    }

    // Collects the messages shown and gives the answers queued with answer(). A Yes or No
    // therefore has to be queued before the action that asks for it.
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedDialogs dialogs;
    // Filled only by the handlers from expectViewer(). Tests of a refused or failed save check
    // that it stays empty, as proof that nothing was printed.
    QList<ui::WindowArgs> viewed;

  private:
    // Held by pointer so that TearDown can end the database at a chosen moment, after the windows
    // are gone.
    std::unique_ptr<testing_support::LookupDb> db_;
};

TEST_F(PmrfWindowTest, OpensEmptyWithThePromptOnEveryPage) {
    open([&](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), "PhilHealth Member Registration Form");
        // The instruction stands in the empty box.
        EXPECT_EQ(box(w, "txtPIN").text(), "");
        EXPECT_EQ(box(w, "txtPIN").placeholderText(), "Enter PIN here...then Press ENTER key.");
        QTabWidget& tabs = the<QTabWidget>(w, "SSTab1");
        // The count is asserted because the loop below uses the tab index to pick from six
        // screenshot names; a seventh page would read past the array.
        ASSERT_EQ(tabs.count(), 6);
        EXPECT_EQ(tabs.tabText(1), "ADDRESS and  CONTACT ");
        EXPECT_FALSE(box(w, "txtPHTown").isEnabled());
        EXPECT_FALSE(box(w, "txtMAProvince").isEnabled());
        // isHidden() is true only for a control hidden explicitly. isVisible() would be false for
        // everything on a page that is not in front, so it could not tell these options from
        // optContributor(12).
        EXPECT_TRUE(the<QRadioButton>(w, "optContributor(9)").isHidden());
        EXPECT_TRUE(the<QRadioButton>(w, "optSurvivorship(0)").isHidden());
        EXPECT_FALSE(the<QRadioButton>(w, "optContributor(12)").isHidden());
        EXPECT_FALSE(the<QPushButton>(w, "cmdSaveDependents").isEnabled());
        EXPECT_FALSE(box(w, "txDDtLastName(0)").isEnabled());
        EXPECT_TRUE(the<QPushButton>(w, "cmdAdd").isEnabled());
        EXPECT_EQ(the<QDateEdit>(w, "dpBDate").date(), QDate(1900, 1, 1));
        const char* shots[] = {"frmPMRF-personal",   "frmPMRF-address",    "frmPMRF-updating",
                               "frmPMRF-membertype", "frmPMRF-dependents", "frmPMRF-other"};
        for (int t = 0; t < tabs.count(); ++t) {
            tabs.setCurrentIndex(t);
            testing_support::screenshot(w, shots[t]);
        }
        // Typing replaces the instruction; a click keeps what is typed.
        QTest::keyClicks(&box(w, "txtPIN"), "12");
        EXPECT_EQ(box(w, "txtPIN").text(), "12");
        // The box uses 18 points while it holds text and goes back to 10 once the two backspaces
        // below have emptied it and the prompt shows again.
        EXPECT_EQ(box(w, "txtPIN").font().pointSize(), 18);
        QTest::mouseClick(&box(w, "txtPIN"), Qt::LeftButton);
        EXPECT_EQ(box(w, "txtPIN").text(), "12");
        QTest::keyClick(&box(w, "txtPIN"), Qt::Key_Backspace);
        QTest::keyClick(&box(w, "txtPIN"), Qt::Key_Backspace);
        EXPECT_EQ(box(w, "txtPIN").font().pointSize(), 10);
    });
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(PmrfWindowTest, TheSaveChecksComeInOrder) {
    open([&](QDialog& w) {
        struct PmrfCheckStep {
            const char* fix;
            const char* message;
        };
        // Each row holds the message expected once the fixes of the rows above are in place, and
        // the control that satisfies it, so the table also fixes the order of the checks. The last
        // row has no control because no click can supply a PIN.
        const PmrfCheckStep steps[] = {
            {"optPurpose(0)",
             "Is this intended for REGISTRATION or UPDATING/AMENDMENT? Kindly specify."},
            {"optSex(0)", "Required Field: Sex"},
            {"optStatus(4)", "Required Field: Civil Status"},
            {"optContributor(23)", "Required Field: Member Type"},
            {nullptr, "Invalid PIN"},
        };
        for (const PmrfCheckStep& s : steps) {
            // Cleared on each round so that the count of 1 proves the save stops at its first
            // failed check and does not list them all.
            messages.clear();
            click(w, "cmdPrint");
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, s.message);
            if (s.fix) {
                click(w, s.fix);
            }
        }
        // The prompt is no PIN; a typed one is, and the citizenship is still wanted.
        enterPin(w, "55-1");
        // Entering a PIN not on file emptied the form, so the four choices made above have to be
        // made again. Only the citizenship is left out, which makes it the next check to fail.
        for (const char* fix :
             {"optPurpose(0)", "optSex(0)", "optStatus(4)", "optContributor(23)"}) {
            click(w, fix);
        }
        messages.clear();
        click(w, "cmdPrint");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, "Required Field: Citizenship");
        EXPECT_TRUE(viewed.isEmpty());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPMRF").toInt(), 0);
    });
}

TEST_F(PmrfWindowTest, ASavedFormPrintsAndLoadsBackInAFreshWindow) {
    open([&](QDialog& w) {
        // The spaces and the quote are deliberate: the viewer must receive the PIN exactly as
        // typed, and the second window must find the record under the same text.
        enterPin(w, " 55'1 ");
        fillForm(w);
        EXPECT_EQ(box(w, "txtPHTown").text(), "QUEZON CITY");
        EXPECT_EQ(box(w, "txtPHProvince").text(), "NCR");
        EXPECT_EQ(box(w, "txtMAZipCode").text(), "6000");
        EXPECT_EQ(box(w, "txtMATown").text(), "CEBU CITY");
        expectViewer(2);
        click(w, "cmdPrint");
        EXPECT_TRUE(formMessages().isEmpty()) << formMessages().join("\n").toStdString();
        // Asserted and not just expected, because the loop below indexes both entries.
        ASSERT_EQ(viewed.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(viewed[i].value("WhatReport").toInt(), 89);
            EXPECT_EQ(viewed[i].value("ReportType").toInt(), i + 1);
            EXPECT_EQ(viewed[i].value("IdNum").toString(), " 55'1 ");
            EXPECT_EQ(viewed[i].value("UserID").toString(), "E100");
        }
        expectViewer(1);
        // Despite its prefix this control is a button, since click() looks it up as a
        // QAbstractButton. It opens one report of its own, number 90, where printing opens number
        // 89 twice.
        click(w, "lblInstructions");
        ASSERT_EQ(viewed.size(), 3);
        EXPECT_EQ(viewed[2].value("WhatReport").toInt(), 90);
        EXPECT_EQ(viewed[2].value("ReportType").toInt(), 1);
    });
    EXPECT_EQ(db().scalar("SELECT MemberType FROM Davrelon.tbMedPMRF").toString(), "SP");
    // The stored code is not the option's index: optStatus(3) is written as "7".
    EXPECT_EQ(db().scalar("SELECT CivilStatus FROM Davrelon.tbMedPMRF").toString(), "7");
    // The next opening starts empty, with the prompt.
    open([&](QDialog& w) {
        EXPECT_EQ(box(w, "txtPIN").text(), "");
        EXPECT_EQ(box(w, "txtLastName(0)").text(), "");
        EXPECT_FALSE(on(w, "optSelfEI(2)"));
        enterPin(w, " 55'1 ");
        for (int i = 0; i < 3; ++i) {
            for (const char* n : {"txtLastName", "txtFirstName", "txtExtName", "txtMiddleName"}) {
                EXPECT_EQ(box(w, QStringLiteral("%1(%2)").arg(n).arg(i)).text(),
                          QStringLiteral("O'Ñ<%1").arg(i));
            }
        }
        EXPECT_TRUE(on(w, "chkNoMN(1)"));
        EXPECT_FALSE(on(w, "chkNoMN(0)"));
        EXPECT_TRUE(on(w, "chkMononym(2)"));
        EXPECT_EQ(the<QDateEdit>(w, "dpBDate").date(), QDate(1981, 4, 5));
        EXPECT_EQ(box(w, "txtBirthPlace").text(), "STO. NIÑO");
        EXPECT_EQ(box(w, "txtPHILSYS_IDNum").text(), "ps-1");
        EXPECT_EQ(box(w, "txtTIN").text(), "tin-1");
        EXPECT_TRUE(on(w, "optSex(1)"));
        EXPECT_TRUE(on(w, "optStatus(3)"));
        EXPECT_TRUE(on(w, "optCitizenship(2)"));
        EXPECT_EQ(box(w, "txtPHHouseStreet").text(), "1 RIZAL & SONS");
        EXPECT_EQ(box(w, "txtPHBarangay").text(), "SAN ROQUE");
        EXPECT_EQ(box(w, "txtPHTown").text(), "QUEZON CITY");
        EXPECT_EQ(box(w, "txtPHProvince").text(), "NCR");
        EXPECT_EQ(box(w, "txtPHZipCode").text(), "1100");
        EXPECT_FALSE(on(w, "chkSameAsAbove"));
        EXPECT_EQ(box(w, "txtMAHouseStreet").text(), "PO BOX 1");
        EXPECT_EQ(box(w, "txtMATown").text(), "CEBU CITY");
        EXPECT_EQ(box(w, "txtMAProvince").text(), "CEBU");
        // Typed alike as "c1" and "c3", these two come back in different case: whether a text is
        // put in capitals is decided field by field, even within one group of boxes.
        EXPECT_EQ(box(w, "txtIfAbroadContact(1)").text(), "c1");
        EXPECT_EQ(box(w, "txtIfAbroadContact(3)").text(), "C3");
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(on(w, QStringLiteral("chkUpdate(%1)").arg(k)), k != 2) << k;
            EXPECT_EQ(box(w, QStringLiteral("txtUpdateTo(%1)").arg(k)).text(),
                      QStringLiteral("t%1").arg(k));
        }
        EXPECT_TRUE(on(w, "optContributor(2)"));
        EXPECT_TRUE(on(w, "optSelfEI(2)"));
        EXPECT_EQ(box(w, "txtGroupEnrollment").text(), "v-txtGroupEnrollment");
        EXPECT_EQ(box(w, "txtACR").text(), "V-TXTACR");
        EXPECT_EQ(box(w, "txtPWDNo").text(), "V-TXTPWDNO");
        EXPECT_EQ(box(w, "txtIncome(2)").text(), "v-txtIncome(2)");
        EXPECT_EQ(box(w, "txtGName").text(), "v-txtGName");
        EXPECT_EQ(the<QDateEdit>(w, "dpGBDate").date(), QDate(1950, 1, 2));
        EXPECT_EQ(box(w, "txtGuardian(0)").text(), "v-txtGuardian(0)");
        EXPECT_TRUE(on(w, "optPurpose(1)"));
        EXPECT_TRUE(on(w, "optFPU(1)"));
        // Another PIN not on file: a new registration, every field empty.
        enterPin(w, "999");
        EXPECT_EQ(box(w, "txtLastName(0)").text(), "");
        EXPECT_FALSE(on(w, "optContributor(2)"));
        EXPECT_FALSE(on(w, "optSelfEI(2)"));
        EXPECT_FALSE(on(w, "optPurpose(1)"));
        EXPECT_EQ(box(w, "txtPHTown").text(), "");
    });
    EXPECT_TRUE(formMessages().isEmpty()) << formMessages().join("\n").toStdString();
}

TEST_F(PmrfWindowTest, AFailedSaveShowsTheErrorAndPrintsNothing) {
    // The error is thrown from inside the save, after the form's own checks have passed, so it
    // tests the form's handling of a database failure and not its validation.
    const auto failing = data::Procedures::standIn(
        "Davre_SavePMRF", [](data::Db&, const QVariantList&) -> data::RecordSet {
            throw data::DbError("the server is gone");
        });
    open([&](QDialog& w) {
        enterPin(w, "55");
        fillForm(w);
        click(w, "cmdPrint");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith("ERROR : "))
            << messages.last().text.toStdString();
        EXPECT_TRUE(viewed.isEmpty());
        // Lower case shows that these are still the typed entries; a reload from the database
        // would give "O'Ñ<0".
        EXPECT_EQ(box(w, "txtLastName(0)").text(), "o'ñ<0");
    });
}

// What cannot be stored is named in the store's words, before anything is written; a
// registration another workstation saved since the PIN was opened is refused with who saved
// it, nothing printed, the entries kept on screen.
TEST_F(PmrfWindowTest, ARefusedSaveKeepsTheEntriesAndPrintsNothing) {
    open([&](QDialog& w) {
        enterPin(w, "55");
        fillForm(w);
        // The control character is added with insert(), behind the text already typed. The
        // retyping further down removes it, because type() clears the box first.
        box(w, "txtBirthPlace").insert(QString(QChar(0x01)));
        click(w, "cmdPrint");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text,
                  "Place of birth holds a tab, a line break or another control character. Please "
                  "type it again without it.");
        type(w, "txtBirthPlace", "STO. NIÑO");
        {
            // A second connection to the same database plays the other workstation. It saves PIN
            // 55 after the form has opened it and before the form prints, which is the conflict
            // the form must detect. The block ends this connection before the form tries to save.
            data::Db other(db().location());
            pmrf::Registration theirs;
            theirs.pin = "55";
            theirs.form.purpose = "R";
            theirs.form.sex = "M";
            theirs.form.civilStatus = "1";
            theirs.form.citizenship = "F";
            theirs.form.names[0].last = "THEIRS";
            theirs.memberTypeChosen = true;
            theirs.user = "E200";
            pmrf::saveRegistration(other, theirs);
        }
        messages.clear();
        click(w, "cmdPrint");
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(
            messages.last().text.startsWith("This member's registration was changed by E200 at "))
            << messages.last().text.toStdString();
        EXPECT_TRUE(viewed.isEmpty());
        EXPECT_EQ(box(w, "txtLastName(0)").text(), "o'ñ<0");
        // Opened again, the stored one is shown.
        enterPin(w, "55");
        EXPECT_EQ(box(w, "txtLastName(0)").text(), "THEIRS");
    });
    EXPECT_EQ(db().scalar("SELECT MLastName FROM Davrelon.tbMedPMRF").toString(), "THEIRS");
    // Version 1 together with the other user's name shows that the refused save did not write over
    // the row.
    EXPECT_EQ(db().scalar("SELECT RowVersion FROM Davrelon.tbMedPMRF").toInt(), 1);
}

TEST_F(PmrfWindowTest, SameAsAboveCopiesAndClears) {
    open([&](QDialog& w) {
        enterPin(w, "55");
        type(w, "txtPHHouseStreet", "1 RIZAL");
        type(w, "txtPHBarangay", "POBLACION");
        pickZip("1100");
        click(w, "cmdMemFindZipPHome");
        click(w, "chkSameAsAbove");
        EXPECT_EQ(box(w, "txtMAHouseStreet").text(), "1 RIZAL");
        EXPECT_EQ(box(w, "txtMABarangay").text(), "POBLACION");
        EXPECT_EQ(box(w, "txtMATown").text(), "QUEZON CITY");
        EXPECT_EQ(box(w, "txtMAProvince").text(), "NCR");
        EXPECT_EQ(box(w, "txtMAZipCode").text(), "1100");
        // Switching the box off empties all five mailing fields, including those filled from the
        // zip code, and leaves the home address as it was.
        click(w, "chkSameAsAbove");
        for (const char* n :
             {"txtMAHouseStreet", "txtMABarangay", "txtMATown", "txtMAProvince", "txtMAZipCode"}) {
            EXPECT_EQ(box(w, QString::fromLatin1(n)).text(), "") << n;
        }
        EXPECT_EQ(box(w, "txtPHHouseStreet").text(), "1 RIZAL");
    });
}

TEST_F(PmrfWindowTest, CategoryClicksAndDoubleClicks) {
    open([&](QDialog& w) {
        the<QTabWidget>(w, "SSTab1").setCurrentIndex(3);
        // This category is replaced as soon as optSelfEI(1) is clicked, because a sub-option
        // brings its own category, optContributor(2), with it.
        click(w, "optContributor(0)");
        click(w, "optSelfEI(1)");
        EXPECT_TRUE(on(w, "optContributor(2)"));
        EXPECT_FALSE(on(w, "optContributor(0)"));
        EXPECT_TRUE(on(w, "optSelfEI(1)"));
        // A click on the chosen option keeps it chosen.
        click(w, "optSelfEI(1)");
        EXPECT_TRUE(on(w, "optSelfEI(1)"));
        type(w, "txtGroupEnrollment", "COOP");
        // Double-clicking a sub-option clears it and the group enrollment text but leaves its
        // category chosen. The user can then pick another sub-option without starting over.
        dblClick(w, "optSelfEI(1)");
        EXPECT_TRUE(on(w, "optContributor(2)"));
        EXPECT_FALSE(on(w, "optSelfEI(1)"));
        EXPECT_EQ(box(w, "txtGroupEnrollment").text(), "");
        click(w, "optMW(0)");
        // Moving to another category drops the sub-option of the previous one, so a stale optMW
        // choice cannot stay behind.
        click(w, "optContributor(4)");
        EXPECT_FALSE(on(w, "optMW(0)"));
        dblClick(w, "optMW(1)");
        EXPECT_TRUE(on(w, "optContributor(5)"));
        EXPECT_FALSE(on(w, "optMW(1)"));
        // On a category itself the double-click leaves nothing chosen at all, which the loop
        // confirms for indexes 0 to 23, the hidden options included.
        dblClick(w, "optContributor(23)");
        for (int i = 0; i < 24; ++i) {
            EXPECT_FALSE(on(w, QStringLiteral("optContributor(%1)").arg(i))) << i;
        }
    });
}

// The dependents are added, changed and removed on the form's list, and stored with the form
// by Save/Print, in its transaction.
TEST_F(PmrfWindowTest, DependentsAreKeptOnTheListAndSavedWithTheForm) {
    open([&](QDialog& w) {
        the<QTabWidget>(w, "SSTab1").setCurrentIndex(4);
        // Adding a dependent needs a purpose and then a PIN, with the same messages as saving the
        // form. The entry boxes stay disabled until both are given.
        click(w, "cmdAdd");
        EXPECT_EQ(messages.last().text,
                  "Is this intended for REGISTRATION or UPDATING/AMENDMENT? Kindly specify.");
        click(w, "optPurpose(0)");
        click(w, "cmdAdd");
        EXPECT_EQ(messages.last().text, "Invalid PIN");
        EXPECT_FALSE(box(w, "txDDtLastName(0)").isEnabled());
        enterPin(w, " 77 ");
        // Chosen a second time because entering the new PIN has just emptied the form.
        click(w, "optPurpose(0)");
        for (const char* last : {"O'NEIL", "CRUZ", "ÑINO <3>"}) {
            click(w, "cmdAdd");
            EXPECT_TRUE(box(w, "txDDtLastName(0)").isEnabled());
            // The names are plain char literals, so the Ñ has to be decoded as UTF-8; fromLatin1()
            // would turn it into two wrong characters.
            type(w, "txDDtLastName(0)", QString::fromUtf8(last));
            type(w, "txtDDFirstName(0)", "ANA");
            type(w, "txtDDRelationship(0)", "CHILD");
            the<QDateEdit>(w, "dpDDBdate(0)").setDate(QDate(2015, 3, 4));
            click(w, "cmdSaveDependents");
            EXPECT_FALSE(the<QPushButton>(w, "cmdSaveDependents").isEnabled());
            EXPECT_EQ(box(w, "txDDtLastName(0)").text(), "");
        }
        // Kept on the list only: nothing is stored before the form is.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents").toInt(), 0);
        ui::FlexGrid& list = the<ui::FlexGrid>(w, "flxDependentList");
        // One caption row plus the three dependents, so a dependent's row equals its number.
        ASSERT_EQ(list.Rows(), 4);
        const QStringList captions{"ID",
                                   "LAST NAME",
                                   "FIRST NAME",
                                   "NAME EXTENSION",
                                   "MIDDLE NAME",
                                   "RELATIONSHIP",
                                   "CITIZENSHIP",
                                   "DATE OF BIRTH",
                                   "NO MIDDLE NAME",
                                   "MONONYM",
                                   "WITH PERMANENT DISABILITY"};
        // Captions start in column 1, behind the zero-width column 0, hence captions[c - 1]:
        // column 8 is captions[7], "DATE OF BIRTH".
        for (int c = 1; c < 12; ++c) {
            EXPECT_EQ(list.TextMatrix(0, c).trimmed(), captions[c - 1]) << c;
        }
        EXPECT_EQ(list.ColWidth(0), 0);
        EXPECT_EQ(list.TextMatrix(3, 1), "3");
        EXPECT_EQ(list.TextMatrix(3, 2), "ÑINO <3>");
        // Month first: 4 March 2015 is shown as 03/04/2015.
        EXPECT_EQ(list.TextMatrix(3, 8), "03/04/2015");
        EXPECT_EQ(list.TextMatrix(3, 9), "No");
        // A click opens Update and Remove, not the entry's Save.
        EXPECT_FALSE(the<QPushButton>(w, "cmdUpdate").isEnabled());
        clickRow(list, 1);
        EXPECT_TRUE(the<QPushButton>(w, "cmdUpdate").isEnabled());
        EXPECT_TRUE(the<QPushButton>(w, "cmdRemove").isEnabled());
        EXPECT_FALSE(the<QPushButton>(w, "cmdSaveDependents").isEnabled());
        // A double-click updates the second: the number shown is kept.
        messages.answer(ui::vbYes);
        clickRow(list, 2, true);
        EXPECT_EQ(the<QLabel>(w, "lblIDDependent").text(), "2");
        EXPECT_EQ(box(w, "txDDtLastName(0)").text(), "CRUZ");
        EXPECT_EQ(the<QDateEdit>(w, "dpDDBdate(0)").date(), QDate(2015, 3, 4));
        type(w, "txDDtLastName(0)", "CRUZ-REYES");
        click(w, "chkDDDisabled");
        click(w, "cmdSaveDependents");
        EXPECT_EQ(list.TextMatrix(2, 2), "CRUZ-REYES");
        EXPECT_EQ(list.TextMatrix(2, 11), "Yes");
        // Remove the third; No keeps it, Yes removes it; the next added takes its number.
        clickRow(list, 3);
        messages.answer(ui::vbNo);
        click(w, "cmdRemove");
        EXPECT_EQ(list.Rows(), 4);
        messages.answer(ui::vbYes);
        click(w, "cmdRemove");
        EXPECT_EQ(list.Rows(), 3);
        click(w, "cmdAdd");
        type(w, "txDDtLastName(0)", "NEW");
        type(w, "txtDDFirstName(0)", "ONE");
        click(w, "cmdSaveDependents");
        EXPECT_EQ(list.TextMatrix(3, 1), "3");
        EXPECT_EQ(list.TextMatrix(3, 2), "NEW");
        // Three answers were queued, one for the update and two for the removal. None left over
        // means each question was really asked.
        EXPECT_FALSE(messages.pendingAnswers());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents").toInt(), 0);
        // A dependent without a first name is not kept; the entry stays as typed.
        click(w, "cmdAdd");
        type(w, "txDDtLastName(0)", "NOFIRST");
        click(w, "cmdSaveDependents");
        EXPECT_EQ(messages.last().text,
                  "Dependent's first name is a required field! Please fill out to proceed.");
        EXPECT_EQ(box(w, "txDDtLastName(0)").text(), "NOFIRST");
        EXPECT_EQ(list.Rows(), 4);
        EXPECT_EQ(list.TextMatrix(3, 2), "NEW");
        // Saved with the form.
        for (const char* option :
             {"optSex(0)", "optStatus(0)", "optCitizenship(0)", "optContributor(0)"}) {
            click(w, option);
        }
        messages.clear();
        expectViewer(2);
        click(w, "cmdPrint");
        EXPECT_TRUE(formMessages().isEmpty()) << formMessages().join("\n").toStdString();
        EXPECT_EQ(viewed.size(), 2);
        EXPECT_EQ(list.TextMatrix(3, 2), "NEW");
    });
    // The PIN was typed as " 77 " but is found as '77', so the dependents are stored under the
    // trimmed value.
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents WHERE PIN = '77'").toInt(), 3);
    EXPECT_EQ(db().scalar("SELECT isPermanentDisabled FROM Davrelon.tbMed_Dependents "
                          "WHERE ID = 2")
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar("SELECT LastName FROM Davrelon.tbMed_Dependents WHERE ID = 3").toString(),
              "NEW");
    // A registration left without saving leaves no dependent behind.
    open([&](QDialog& w) {
        the<QTabWidget>(w, "SSTab1").setCurrentIndex(4);
        enterPin(w, "78");
        click(w, "optPurpose(0)");
        click(w, "cmdAdd");
        type(w, "txDDtLastName(0)", "LEFT");
        type(w, "txtDDFirstName(0)", "BEHIND");
        click(w, "cmdSaveDependents");
        EXPECT_EQ(the<ui::FlexGrid>(w, "flxDependentList").TextMatrix(1, 2), "LEFT");
        // Closes the window without printing, so the dependent on its list is dropped with it.
        w.reject();
    });
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents WHERE PIN = '78'").toInt(), 0);
    // Only the first registration was stored; PIN 78 left no form record either.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedPMRF").toInt(), 1);
}

TEST_F(PmrfWindowTest, AStoredFormBringsItsDependentsAndANewPinNone) {
    // The record is written through the save functions directly, because its member type "I"
    // belongs to an option the form keeps hidden and a user could not click it.
    claims::pmrf::PmrfRecord f;
    f.purpose = "R";
    f.names[0].last = "dela cruz";
    f.memberType = "I";
    claims::pmrf::savePmrf(db(), claims::pmrf::saveValues("88", f, "E100"));
    claims::pmrf::Dependent d;
    d.last = "ANAK";
    d.first = "ISA";
    claims::pmrf::saveDependent(db(), "ADD", "88", d, "E100");
    open([&](QDialog& w) {
        enterPin(w, "88");
        EXPECT_EQ(box(w, "txtLastName(0)").text(), "DELA CRUZ");
        EXPECT_TRUE(on(w, "optContributor(9)"));  // the hidden Indigent
        ui::FlexGrid& list = the<ui::FlexGrid>(w, "flxDependentList");
        EXPECT_EQ(list.TextMatrix(1, 2), "ANAK");
        // A save keeps the loaded "I".
        click(w, "optSex(0)");
        click(w, "optStatus(0)");
        click(w, "optCitizenship(0)");
        expectViewer(2);
        click(w, "cmdPrint");
        // PIN 89 is not on file, so the list must lose the dependent of PIN 88. It is never saved,
        // which leaves a single row for the query after the window closes.
        enterPin(w, "89");
        EXPECT_EQ(list.TextMatrix(1, 2), "");
    });
    EXPECT_EQ(db().scalar("SELECT MemberType FROM Davrelon.tbMedPMRF").toString(), "I");
    EXPECT_TRUE(formMessages().isEmpty()) << formMessages().join("\n").toStdString();
}

}  // namespace
