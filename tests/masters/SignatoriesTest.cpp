// The signatories: added, edited, deleted and marked active through their procedures.
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "DiskFault.h"
#include "MastersFixture.h"
#include "SecondWorkstation.h"
#include "data/DbError.h"
#include "data/Signatories.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "state/Hospital.h"

namespace {

using namespace masters_test;

// The tests seed rows directly, work the list window and its entry dialog, and then compare the
// whole table through stored(). Handlers and answers are queued before the click that needs them,
// because the dialog or question comes up while that click is being handled.
class Signatories : public MastersTest {
  protected:
    // Inserts straight into the table, past the program's own add, so a test can choose the code
    // and the active flag itself.
    void signatory(qint64 code, const char* name, const char* capacity, int active) {
        insert("Davrelon.tbMedSignatory", {{"Code", code},
                                           {"SignatoryName", name},
                                           {"OfficialCapacity", capacity},
                                           {"isActive", active}});
    }
    // One string for each row in code order, such as "1|Perla Ramos|Head, Medical Social
    // Service|0", so a single comparison also catches extra or missing rows.
    QStringList stored() {
        const data::RecordSet rs = db().open(
            "SELECT Code, SignatoryName, OfficialCapacity, isActive FROM Davrelon.tbMedSignatory "
            "ORDER BY Code");
        QStringList out;
        for (const QVariantList& r : rs.rows()) {
            out << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString() + "|" +
                       r[3].toString();
        }
        return out;
    }
    static ui::FlexGrid& list(QDialog& d) { return *child<ui::FlexGrid>(d, "flexMSHList"); }
    // The entry dialog typed into and saved (or closed).
    void expectEntry(const char* title, const QString& name, const QString& capacity, bool save) {
        // The handler runs after expectEntry has returned, so it captures by value. It returns the
        // dialog's own result, so a save that was refused is not reported as accepted.
        dialogs.expect("frmEntrySignatory", [=](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QString::fromLatin1(title));
            retype(child<QLineEdit>(e, "txtSignatory(0)"), name);
            retype(child<QLineEdit>(e, "txtSignatory(1)"), capacity);
            QTest::mouseClick(child<QPushButton>(e, save ? "cmdSave" : "cmdClose"), Qt::LeftButton);
            return e.result();
        });
    }
};

// Code 40000 lies above 32767, the largest signed 16-bit number, so it would be damaged anywhere a
// code passed through such a type.
TEST_P(Signatories, AddEditAndDeleteTrimmedWithCodesBeyondSixteenBits) {
    signatory(40000, "Dr. Ernesto Villanueva", "Medical Center Chief", 1);
    open("frmSignatory", [&](QDialog& d) {
        EXPECT_TRUE(list(d).isEnabled());
        EXPECT_EQ(list(d).TextMatrix(1, 0), "Dr. Ernesto Villanueva");
        EXPECT_EQ(list(d).ColWidth(3), 0);
        // The name column is twice as wide as the active column, and column 3 has no width at all.
        EXPECT_EQ(list(d).ColWidth(0), 2 * list(d).ColWidth(2));
        expectEntry("Add Signatory", "  Ma. O'Hara  ", " Head, Social Service ", true);
        QTest::mouseClick(child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
        // The heading row, the seeded signatory and the one just added: the list was loaded again
        // after the save.
        EXPECT_EQ(list(d).Rows(), 3);
        // Edit the first row; closing without saving does not reload.
        list(d).setRow(1);
        expectEntry("Edit Signatory", " Dr. E. Villanueva ", "Chief", true);
        QTest::mouseClick(child<QPushButton>(d, "cdmEdit"), Qt::LeftButton);
        expectEntry("Edit Signatory", "unsaved", "unsaved", false);
        QTest::mouseClick(child<QPushButton>(d, "cdmEdit"), Qt::LeftButton);
        // The first edit shows with its outer blanks trimmed, and the text of the second, closed
        // unsaved, appears nowhere.
        EXPECT_EQ(list(d).TextMatrix(1, 0), "Dr. E. Villanueva");
        // Delete the second, after the question.
        list(d).setRow(2);
        messages.answer(ui::vbYes);
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
        EXPECT_EQ(messages.last().text, "Are you sure to delete?");
    });
    // Code 40000 and its active flag came through the edit unchanged, and the only row gone is the
    // one added above.
    EXPECT_EQ(stored(), QStringList{"40000|Dr. E. Villanueva|Chief|1"});
}

// At most one signatory is active: marking one clears the other. The new one must also reach the
// shared claim record at once, while the window is still open.
TEST_P(Signatories, MarkingActiveByDoubleClickInActiveOrSpaceAnywhere) {
    signatory(1, "Perla Ramos", "Head, Medical Social Service", 0);
    signatory(2, "Ernesto Villanueva", "Medical Center Chief", 1);
    open("frmSignatory", [&](QDialog& d) {
        ui::FlexGrid& g = list(d);
        QTableWidget* t = g.table();
        // The first click makes the cell current, as it would by hand. The point comes from the
        // cell's rectangle in the viewport, which is where the mouse events are sent.
        auto dbl = [&](int row, int col) {
            const QPoint at = t->visualRect(t->model()->index(row, col)).center();
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        };
        dbl(1, 0);  // the Name column: nothing
        EXPECT_EQ(stored().at(0), "1|Perla Ramos|Head, Medical Social Service|0");
        // Column 2 is the active column; row 1 takes the mark and row 2 loses it in the same step.
        dbl(1, 2);
        EXPECT_EQ(stored(), (QStringList{"1|Perla Ramos|Head, Medical Social Service|1",
                                         "2|Ernesto Villanueva|Medical Center Chief|0"}));
        EXPECT_EQ(outside::components().objClaimRecord->Signatories().SignatoryName(),
                  "Perla Ramos");
        // The current cell is put in the name column, where a double-click did nothing, to show
        // that Space marks the row from any column.
        g.setRow(2);
        g.setCol(0);
        QTest::keyClick(t, Qt::Key_Space);
        EXPECT_EQ(outside::components().objClaimRecord->Signatories().OfficialCapacity(),
                  "Medical Center Chief");
    });
    // Counted in the database as well, so a second row left active would be caught even if the
    // claim record were right.
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSignatory WHERE isActive = 1").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Code FROM Davrelon.tbMedSignatory WHERE isActive = 1").toInt(),
              2);
}

TEST_P(Signatories, AnEmptyListIsDisabledAndEditOrDeleteDoNothing) {
    open("frmSignatory", [&](QDialog& d) {
        EXPECT_FALSE(list(d).isEnabled());
        QTest::mouseClick(child<QPushButton>(d, "cdmEdit"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // No message means Delete did not get as far as its question, and the list window being the
    // only dialog run means Edit opened nothing.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(dialogs.executed(), QStringList{"frmSignatory"});
}

TEST_P(Signatories, ARefusedPromptSavesNothing) {
    // With this set, saving asks for a user validation first, which is the prompt refused below.
    state::hospital().blnAllowUserVerification = true;
    open("frmSignatory", [&](QDialog& d) {
        dialogs.expect("frmEntrySignatory", [&](QDialog& e) {
            retype(child<QLineEdit>(e, "txtSignatory(0)"), "Someone");
            // Queued from inside the entry dialog's handler, because the prompt opens during the
            // Save click that follows.
            dialogs.expect("frmTransaction_UserValidation", [](QDialog& p) {
                state::hospital().blnUserValidated = false;
                p.reject();
                return QDialog::Rejected;
            });
            QTest::mouseClick(child<QPushButton>(e, "cmdSave"), Qt::LeftButton);
            // A refused prompt returns the clerk to the entry dialog instead of closing it, so Esc
            // is needed to leave.
            EXPECT_TRUE(e.isVisible());
            QTest::keyClick(&e, Qt::Key_Escape);
            return e.result();
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
    });
    EXPECT_EQ(stored(), QStringList());
}

// Two clerks editing one signatory: the other workstation saves first; this clerk's save is
// refused with who saved it, the dialog stays open with what was typed, nothing is written.
TEST_P(Signatories, AnEditSavedMeanwhileElsewhereIsRefusedAndTheEntriesStay) {
    signatory(1, "Perla Ramos", "Head, Medical Social Service", 0);
    // A second connection to the same database, working as clerk E200.
    testing_support::SecondWorkstation other(db().location(), "E200");
    open("frmSignatory", [&](QDialog& d) {
        list(d).setRow(1);
        other.run([&] {
            // The row was inserted directly and has not been saved through the program, so version
            // 0 is still current and this edit goes through. It comes after the window has loaded
            // its list, which leaves the window holding an outdated version.
            data::signatories::edit(other.db(), data::signatories::opened(1, 0), "Perla R. Santos",
                                    "Head, Medical Social Service", "E200");
        });
        dialogs.expect("frmEntrySignatory", [&](QDialog& e) {
            retype(child<QLineEdit>(e, "txtSignatory(0)"), "Perla Ramos-Cruz");
            QTest::mouseClick(child<QPushButton>(e, "cmdSave"), Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(child<QLineEdit>(e, "txtSignatory(0)")->text(), "Perla Ramos-Cruz");
            QTest::keyClick(&e, Qt::Key_Escape);
            return e.result();
        });
        QTest::mouseClick(child<QPushButton>(d, "cdmEdit"), Qt::LeftButton);
    });
    // ASSERT, because the next check reads the last message and needs one to be there.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith("This signatory was changed by E200 at "))
        << messages.last().text.toStdString();
    // The other clerk's name stands, and nothing of the refused entry has reached the row.
    EXPECT_EQ(stored(), QStringList{"1|Perla R. Santos|Head, Medical Social Service|0"});
}

// What the entry dialog refuses, before the supervisor is asked, with the box named.
TEST_P(Signatories, AnEmptyNameOrAControlCharacterIsRefusedBeforeThePrompt) {
    // Verification is on but no handler is queued for the prompt: each of these entries must be
    // turned down before it would open.
    state::hospital().blnAllowUserVerification = true;
    // Three blanks count as an empty name, U+0001 stands between two ordinary words, and 101
    // letters are one more than the 100 allowed.
    const struct {
        QString name;
        const char* message;
    } cases[] = {
        {QStringLiteral("   "),
         "The signatory's name is a required field! Please fill out to proceed."},
        {QStringLiteral("Perla\u0001Ramos"),
         "The signatory's name holds a tab, a line break or another control character; please "
         "retype it."},
        {QString(101, QLatin1Char('P')),
         "The signatory's name is longer than 100 characters; please shorten it."},
    };
    open("frmSignatory", [&](QDialog& d) {
        for (const auto& c : cases) {
            dialogs.expect("frmEntrySignatory", [&](QDialog& e) {
                auto* name = child<QLineEdit>(e, "txtSignatory(0)");
                retype(name, QString());
                // The control character is pasted (no key types it); a pasted tab or line break
                // is a blank (ui::setPasted).
                name->insert(c.name);
                QTest::mouseClick(child<QPushButton>(e, "cmdSave"), Qt::LeftButton);
                EXPECT_TRUE(e.isVisible());
                QTest::keyClick(&e, Qt::Key_Escape);
                return e.result();
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
        }
    });
    // One message for each case, in the order of the cases, so none was refused twice or passed
    // without a word.
    EXPECT_EQ(messages.texts(),
              (QStringList{cases[0].message, cases[1].message, cases[2].message}));
    EXPECT_EQ(stored(), QStringList());
}

// The database's disk fails under the open window: on SQLite the kernel refuses every write
// (a disk turned read-only after an error, or failing) or the journal's opening; on PostgreSQL
// the server's transactions are read-only. The clerk is told in the program's plain words with
// the exclamation icon, the entries stay, and the same click saves once the disk is back.
TEST_P(Signatories, ASaveOnADiskThatFailsUnderTheWindowIsRefusedInPlainWords) {
    using Cause = data::StorageRefused::Cause;
    using testing_support::DiskFault;
    // The text in "what" serves three times: in the failure trace, as the name typed, and to
    // recognise the stored row afterwards.
    struct Fault {
        const char* what;
        // The fault lasts as long as the object returned. On PostgreSQL there is no object, only a
        // session setting, so a null pointer comes back and the setting has to be undone by hand.
        std::function<std::unique_ptr<DiskFault>()> begin;
        Cause cause;
    };
    std::vector<Fault> faults;
    if (GetParam() == Backend::SQLite) {
        faults = {
            {"every write fails",
             [] { return std::make_unique<DiskFault>(DiskFault::Kind::WritesFail); },
             Cause::WriteFailed},
            {"no file opens",
             [] { return std::make_unique<DiskFault>(DiskFault::Kind::OpensFail); },
             Cause::WriteFailed},
        };
    } else {
        faults = {{"a read-only server",
                   [&] {
                       // This changes the default for transactions begun later in this session, so
                       // it acts on the save that follows.
                       db().execute("SET default_transaction_read_only = on");
                       return std::unique_ptr<DiskFault>();
                   },
                   Cause::ReadOnly}};
    }
    open("frmSignatory", [&](QDialog& d) {
        for (const Fault& f : faults) {
            SCOPED_TRACE(f.what);
            // Messages add up over the faults, so each round compares with the count it started
            // from.
            const int before = messages.count();
            dialogs.expect("frmEntrySignatory", [&](QDialog& e) {
                retype(child<QLineEdit>(e, "txtSignatory(0)"), f.what);
                retype(child<QLineEdit>(e, "txtSignatory(1)"), "Chief");
                {
                    // The inner block ends the fault before the checks below, which read the table
                    // and save again with the disk working.
                    const std::unique_ptr<DiskFault> fault = f.begin();
                    QTest::mouseClick(child<QPushButton>(e, "cmdSave"), Qt::LeftButton);
                    // SET is still allowed while transactions are read-only, so the session can
                    // switch itself back.
                    if (GetParam() == Backend::PostgreSQL) {
                        db().execute("SET default_transaction_read_only = off");
                    }
                }
                EXPECT_TRUE(e.isVisible());
                // Exactly one message for the failed save, not one for each layer the error passed
                // through.
                EXPECT_EQ(messages.count(), before + 1);
                EXPECT_EQ(messages.last().text, data::StorageRefused::plainText(f.cause));
                EXPECT_EQ(messages.last().style, ui::vbExclamation);
                EXPECT_EQ(child<QLineEdit>(e, "txtSignatory(0)")->text(), f.what);
                EXPECT_EQ(stored(), QStringList());
                // The second click uses the entries as they were left; nothing is typed again.
                QTest::mouseClick(child<QPushButton>(e, "cmdSave"), Qt::LeftButton);
                return e.result();
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
            ASSERT_EQ(stored().size(), 1);
            EXPECT_TRUE(stored().at(0).contains(QString::fromLatin1(f.what)));
            // Emptied for the next fault, which expects no row after its failed save and exactly
            // one after the repeat.
            db().execute("DELETE FROM Davrelon.tbMedSignatory");
        }
    });
}

INSTANTIATE_BACKENDS(Signatories);

}  // namespace
