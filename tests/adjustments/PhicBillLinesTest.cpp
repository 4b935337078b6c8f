// The distribution windows on a claim with an item billed on two lines: each bill line is a
// compensable line of its own, with its own share, whatever the clerk typed or left; a share
// above its line's amount is refused; Distribute leaves no editor over a distributed cell; and
// a later save over another clerk's is refused. The over-medication windows check their rows'
// version alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>

#include "../computing/WindowSteps.h"
#include "OverMedicationFixture.h"
#include "PhicDistributionFixture.h"
#include "SecondWorkstation.h"
#include "StoredRows.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmPHICAmount.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/ComputationLookups.h"
#include "computation/ComputationStore.h"
#include "computation/LineVersions.h"
#include "computation/PhicDistribution.h"
#include "data/FieldChecks.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using testing_support::SecondWorkstation;
using testing_support::storedRowChanges;
using testing_support::storedRows;
using namespace window_steps;

const char* const kWindows[] = {"frmPHICAmountNew", "frmPHICAmount"};

// Rows as storedRows reads them, in one letter case (PostgreSQL names the columns in lower
// case).
QList<QStringList> lowered(QList<QStringList> rows) {
    for (QStringList& row : rows) {
        for (QString& cell : row) {
            cell = cell.toLower();
        }
    }
    return rows;
}

bool isChangedMessage(const QString& text, const QString& what, const QString& user) {
    return text.startsWith(QStringLiteral("%1 was changed by %2 at ").arg(what, user)) &&
           text.endsWith(QLatin1String(" since you opened it. Close and open it again to see the "
                                       "changes; your entries are kept on screen."));
}

// Claim 1001 computed with drugs 1,000.00: Citicoline billed once (300.00), Metronidazole twice
// on one charge slip (600.00 on the first day, 300.00 on the second), the encoder's work rows
// claiming all three and the compensable lines rebuilt from them.
class PhicBillLines : public phic_fixture::EngineDistributionTest {
  protected:
    void SetUp() override {
        EngineDistributionTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        billed("CIT", "Citicoline", "INV-1", testing_support::at(2026, 3, 1, 8), 300);
        billed("MET", "Metronidazole", "INV-4", testing_support::at(2026, 3, 1, 9), 600);
        billed("MET", "Metronidazole", "INV-4", testing_support::at(2026, 3, 2, 9), 300);
        db().call("Davre_AutoComputeCompensableNew", {"1001"});
        amounts(1000, 0, 0);
    }
    void billed(const char* code, const char* text, const char* slip, const QDateTime& when,
                double amount) {
        insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                           {"ItemID", code},
                                           {"RevenueID", "PH"},
                                           {"Quantity", 1},
                                           {"Amount", amount},
                                           {"RefNum", slip},
                                           {"TransDate", when},
                                           {"LocationID", "30"},
                                           {"Description", text}});
        // the work row of that bill line, under its number
        const int lineNo = db().scalar("SELECT MAX(LineNo) FROM Billing.tbBillDailyBill").toInt();
        phic_fixture::insertPhicWorkRow(db(), lineNo, code, text, amount, slip);
    }
    // The claim's work rows, every column over-medication reads to list a row or writes.
    QList<QStringList> workRows() {
        return storedRows(db(),
                          "SELECT IDNum, UserID, LineNo, Code, RevenueID, LocationID, Quantity, "
                          "Amount, isCompensable, QtyAllowed, AmountAllowed, isHMO FROM "
                          "Davrelon.Davre_DumpCompensable");
    }
    // Every column the save writes of the compensable lines and of the statement.
    QList<QStringList> lines() {
        return storedRows(db(),
                          "SELECT LineNo, Code, Amount, isCompensable, isDistribute, PHICAmount "
                          "FROM Davrelon.Davre_Compensable WHERE IDNum = '1001'");
    }
    QList<QStringList> statement() {
        return storedRows(db(),
                          "SELECT IDNum, UserID, LineNo, Code, Description, RevenueID, Position, "
                          "Amount, PHICAmount, PatientAmount, IsPackage FROM Davrelon.tbMedSOA");
    }
    QList<QStringList> written() {
        QList<QStringList> all = lines();
        all += statement();
        return all;
    }
    // The stored lines as "LineNo Code Amount PHICAmount".
    QStringList shares() {
        return testing_support::firstColumn(
            db(),
            "SELECT CAST(LineNo AS TEXT) || ' ' || Code || ' ' || CAST(CAST(Amount AS INTEGER) AS "
            "TEXT) || ' ' || CAST(CAST(ROUND(PHICAmount * 100) AS INTEGER) AS TEXT) FROM "
            "Davrelon.Davre_Compensable WHERE IDNum = '1001' ORDER BY LineNo");
    }
    // The window's Save, the exit question answered No where it is asked.
    void save(QDialog& w) {
        if (w.objectName() == QLatin1String("frmPHICAmountNew")) {
            messages.answer(ui::vbNo);
        }
        click(w, "cmdSave");
    }
    // The over-medication window `window` opened with `args`; `steps` run while it is open, then
    // the answers left are dropped and the window cancelled where it is still open.
    void overMedicationWindow(const char* window, const ui::WindowArgs& args,
                              const std::function<void(QDialog&)>& steps) {
        dialogs.expect(window, [&](QDialog& w) {
            steps(w);
            messages.dropAnswers();
            if (w.isVisible()) {
                click(w, "cmdCancel");
            }
            return QDialog::Rejected;
        });
        ui::Windows::open(window, args);
        EXPECT_FALSE(dialogs.pending());
    }
    // Defined below, with the slashing's steps at another workstation.
    void staleSavesRefused(const std::function<void(bool linesToo)>& change);
    static QLineEdit& editor(QDialog& w) { return phic_fixture::editor(w); }
    // Clicks a row's share and types the text, leaving the editor open.
    static void typeWithoutEnter(QDialog& w, int row, const QString& text) {
        ui::FlexGrid& g = phic_fixture::grid(w);
        QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {},
                          testing_support::cellCentre(g, row, 8));
        ASSERT_TRUE(editor(w).isVisible());
        editor(w).selectAll();
        QTest::keyClicks(&editor(w), text);
    }
};

// Distribute, then Save with nothing typed: each line keeps the share the grid showed, in the
// compensable lines and in the statement.
TEST_P(PhicBillLines, NothingTypedStoresEachLinesShare) {
    for (const char* name : kWindows) {
        SCOPED_TRACE(name);
        db().execute("UPDATE Davrelon.Davre_Compensable SET PHICAmount = 0, isDistribute = 0");
        db().execute("DELETE FROM Davrelon.tbMedSOA");
        openWindow(name, [&](QDialog& w) {
            EXPECT_EQ(phic_fixture::column(w, 2), (QStringList{"CIT", "MET", "MET"}));
            EXPECT_EQ(phic_fixture::column(w, 5), (QStringList{"300", "600", "300"}));
            click(w, "cmdDistribute");
            EXPECT_EQ(phic_fixture::column(w, 8), (QStringList{"300", "600", "100.00"}));
            save(w);
        });
        EXPECT_EQ(lowered(lines()),
                  lowered({{"LineNo=1.0000", "Code=CIT", "Amount=300.0000", "isCompensable=0.0000",
                            "isDistribute=1.0000", "PHICAmount=300.0000"},
                           {"LineNo=2.0000", "Code=MET", "Amount=600.0000", "isCompensable=0.0000",
                            "isDistribute=1.0000", "PHICAmount=600.0000"},
                           {"LineNo=3.0000", "Code=MET", "Amount=300.0000", "isCompensable=0.0000",
                            "isDistribute=1.0000", "PHICAmount=100.0000"}}));
        // The statement's lines, each on its bill line: each Metronidazole line with its own
        // share.
        EXPECT_EQ(
            lowered(statement()),
            lowered({{"IDNum=1001", "UserID=E100", "LineNo=1.0000", "Code=CIT",
                      "Description=Citicoline", "RevenueID=PH", "Position=2", "Amount=300.0000",
                      "PHICAmount=300.0000", "PatientAmount=0.0000", "IsPackage=0.0000"},
                     {"IDNum=1001", "UserID=E100", "LineNo=2.0000", "Code=MET",
                      "Description=Metronidazole", "RevenueID=PH", "Position=2", "Amount=600.0000",
                      "PHICAmount=600.0000", "PatientAmount=0.0000", "IsPackage=0.0000"},
                     {"IDNum=1001", "UserID=E100", "LineNo=3.0000", "Code=MET",
                      "Description=Metronidazole", "RevenueID=PH", "Position=2", "Amount=300.0000",
                      "PHICAmount=100.0000", "PatientAmount=200.0000", "IsPackage=0.0000"}}));
    }
}

// A figure typed into the item's second line is stored on that line only, however it was
// typed; a share above its line's amount is refused in words, in the cell and at the save, and
// nothing is stored.
TEST_P(PhicBillLines, TypedSharesStayOnTheirLineAndNoneAboveItsAmount) {
    openWindow("frmPHICAmountNew", [&](QDialog& w) {
        click(w, "cmdDistribute");
        phic_fixture::typeShare(w, 3, "55.5");
        save(w);
        EXPECT_EQ(shares(), (QStringList{"1 CIT 300 30000", "2 MET 600 60000", "3 MET 300 5550"}));
        phic_fixture::typeShare(w, 2, "450");
        save(w);
        EXPECT_EQ(shares(), (QStringList{"1 CIT 300 30000", "2 MET 600 45000", "3 MET 300 5550"}));
        const QList<QStringList> before = written();
        const int asked = messages.count();
        // 300.01 on the 300.00 line: refused in the cell, the editor keeping it.
        phic_fixture::typeShare(w, 3, "300.01");
        ASSERT_EQ(messages.count(), asked + 1);
        EXPECT_EQ(messages.last().text,
                  "The PHIC share of row 3, 300.01, is more than the line's amount of 300.00. "
                  "Enter at most 300.00.");
        EXPECT_EQ(editor(w).text(), "300.01");
        EXPECT_EQ(phic_fixture::grid(w).TextMatrix(3, 8), "55.5");
        click(w, "cmdSave");
        EXPECT_EQ(storedRowChanges(before, written()).toStdString(), "");
        EXPECT_NE(messages.last().text, "Successfully saved! Do you want to exit?");
        // A cell holding a share above its line's amount is not saved either.
        editor(w).selectAll();
        QTest::keyClicks(&editor(w), "300");
        QTest::keyClick(&editor(w), Qt::Key_Return);
        phic_fixture::grid(w).setTextMatrix(1, 8, "1000");
        click(w, "cmdSave");
        EXPECT_EQ(messages.last().text,
                  "The PHIC share of row 1, 1,000.00, is more than the line's amount of 300.00. "
                  "Enter at most 300.00.");
        EXPECT_EQ(storedRowChanges(before, written()).toStdString(), "");
        click(w, "cmdCancel");
    });
    // The save of the distribution refuses it too, whoever calls it: nothing stored.
    const QList<QStringList> before = written();
    computation::PhicDistributionWork work(db(), "1001");
    computation::PhicOpened opened = work.opened();
    try {
        work.save({{1, 300}, {2, 450}, {3, 300.01}}, "E100", opened);
        ADD_FAILURE() << "a share above its line's amount was stored";
    } catch (const data::ValueRefused& e) {
        EXPECT_EQ(e.description(),
                  "The PHIC share of row 3, 300.01, is more than the line's amount of 300.00. "
                  "Enter at most 300.00.");
    }
    EXPECT_EQ(storedRowChanges(before, written()).toStdString(), "");
    EXPECT_EQ(opened.distribution, work.opened().distribution);
}

// Distribute with a share's editor open (left by a click on the button, or through its key
// with the editor keeping the focus): the cells hold the distributed figures and no editor
// shows another; Save stores what the grid shows.
TEST_P(PhicBillLines, DistributeLeavesNoEditorOverADistributedCell) {
    const std::pair<const char*, bool> ways[] = {{"a click", true}, {"Alt+D", false}};
    for (const auto& [way, byClick] : ways) {
        SCOPED_TRACE(way);
        db().execute("UPDATE Davrelon.Davre_Compensable SET PHICAmount = 0, isDistribute = 0");
        openWindow("frmPHICAmountNew", [&](QDialog& w) {
            typeWithoutEnter(w, 2, "12.5");
            if (byClick) {
                click(w, "cmdDistribute");
            } else {
                // its access key: the editor keeps the focus
                QApplication::setActiveWindow(&w);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                QTest::keyClick(&editor(w), Qt::Key_D, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !buttonOf(w, "cmdDistribute").isEnabled(); }, 10000));
            }
            EXPECT_FALSE(buttonOf(w, "cmdDistribute").isEnabled());
            ui::FlexGrid& g = phic_fixture::grid(w);
            EXPECT_EQ(g.TextMatrix(2, 8), "600");
            EXPECT_TRUE(!editor(w).isVisible() || editor(w).text() == g.TextMatrix(2, 8))
                << editor(w).text().toStdString();
            save(w);
        });
        EXPECT_EQ(shares(), (QStringList{"1 CIT 300 30000", "2 MET 600 60000", "3 MET 300 10000"}));
    }
}

// Two clerks distribute one claim: the one who saves first is stored; the other's save is told
// who saved and when, and stores nothing.
TEST_P(PhicBillLines, TheLaterOfTwoDistributionsIsRefused) {
    for (const char* name : kWindows) {
        SCOPED_TRACE(name);
        SecondWorkstation other(db().location(), "E200");
        openWindow(name, [&](QDialog& w) {
            click(w, "cmdDistribute");
            phic_fixture::typeShare(w, 3, "40");
            other.run([&] {
                std::unique_ptr<QDialog> window;
                if (QLatin1String(name) == QLatin1String("frmPHICAmount")) {
                    window = std::make_unique<adjustments::frmPHICAmount>();
                } else {
                    window = std::make_unique<adjustments::frmPHICAmountNew>();
                }
                auto& d = static_cast<adjustments::PhicDistributionDialog&>(*window);
                d.setIdNum("1001");
                d.Form_Load();
                d.show();
                if (buttonOf(d, "cmdDistribute").isEnabled()) {
                    click(d, "cmdDistribute");
                }
                phic_fixture::typeShare(d, 3, "70");
                save(d);
            });
            const QList<QStringList> before = written();
            EXPECT_EQ(shares().last(), "3 MET 300 7000");
            click(w, "cmdSave");
            EXPECT_TRUE(
                isChangedMessage(messages.last().text, "This claim's PHIC distribution", "E200"))
                << messages.last().text.toStdString();
            EXPECT_EQ(storedRowChanges(before, written()).toStdString(), "");
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(phic_fixture::grid(w).TextMatrix(3, 8), "40");  // kept on screen
            click(w, "cmdCancel");
        });
    }
}

// The slashing window of the departments on claim 1001, as the billing department opens it.
void setUpDepartmentsSlashing(adjustments::frmSlashingNew& s) {
    s.setIdNum("1001");
    s.setPatientType("INPATIENT");
    s.setCaseType("O");
    s.setMedType("1");
    s.setDepartment("BILLING");
    s.setNewCircularPatient(true);
}

// The clerk tags the row of the slashing window's list that `isRow` picks (by its cells) with
// the space bar.
void tagRow(adjustments::frmSlashingNew& s,
            const std::function<bool(const ui::FlexGrid&, int)>& isRow) {
    ui::FlexGrid& g = *s.findChild<ui::FlexGrid*>("grdCompensable");
    for (int r = 1; r < g.Rows(); ++r) {
        if (isRow(g, r)) {
            g.setRow(r);
        }
    }
    QTest::keyClick(g.table(), Qt::Key_Space);
}

// The slashing window of the departments opened on claim 1001 (not only to view it) and
// activated.
void activateDepartmentsSlashing(adjustments::frmSlashingNew& s,
                                 testing_support::ScriptedMessages& messages) {
    setUpDepartmentsSlashing(s);
    messages.answer(ui::vbNo);  // the computation posted by E100: not only viewed
    s.Form_Load();
    s.show();
    click(s, "cmdActivate");
}

// The claim's second line (its first Metronidazole line) in the slashing window's list.
bool isFirstMetronidazole(const ui::FlexGrid& g, int r) {
    return g.TextMatrix(r, 1) == QLatin1String("MET") && g.TextMatrix(r, 3) == "600";
}

// Another clerk slashes the claim's second line (its first Metronidazole line) in the slashing
// window of the departments at a second workstation: as the clerk activates and tags.
void slashAtAnotherWorkstation(SecondWorkstation& other,
                               testing_support::ScriptedMessages& messages) {
    other.run([&] {
        adjustments::frmSlashingNew s;
        activateDepartmentsSlashing(s, messages);
        tagRow(s, isFirstMetronidazole);
        click(s, "cmdExit");
    });
}

// The words of a window's save refused because the claim's slashing changed since the window
// opened: what changed, by whom and when.
bool isSlashedMessage(const QString& text, const QString& window) {
    return text.startsWith(QLatin1String("This claim's slashing was changed by E200 at ")) &&
           text.endsWith(QStringLiteral(" since you opened %1. Close and open it again to see the "
                                        "changes; your entries are kept on screen.")
                             .arg(window));
}

// The distribution window and the over-medication window opened (every line claimed again
// before the second), a figure typed into the claim's last line of each; another clerk's `change`
// before each save (`linesToo`: the distribution's): each save is refused in words naming the
// slashing, nothing stored, the entries kept on screen.
void PhicBillLines::staleSavesRefused(const std::function<void(bool linesToo)>& change) {
    openWindow("frmPHICAmountNew", [&](QDialog& w) {
        click(w, "cmdDistribute");
        const int last = phic_fixture::grid(w).Rows() - 1;
        phic_fixture::typeShare(w, last, "40");
        change(true);
        const QList<QStringList> before = written();
        click(w, "cmdSave");
        EXPECT_TRUE(isSlashedMessage(messages.last().text, "its PHIC distribution"))
            << messages.last().text.toStdString();
        EXPECT_EQ(storedRowChanges(before, written()).toStdString(), "");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(phic_fixture::grid(w).TextMatrix(last, 8), "40");
        click(w, "cmdCancel");
    });
    // Every line claimed again, for the other clerk to slash
    db().execute("UPDATE Davrelon.Davre_DumpCompensable SET isCompensable = 0");
    dialogs.expect("frmOverMedication", [&](QDialog& w) {
        over_medication::overMedicationType(w, over_medication::overMedicationGrid(w).Rows() - 1, 8,
                                            "250");
        change(false);
        const QList<QStringList> before = workRows();
        click(w, "cmdUpdate");
        EXPECT_TRUE(isSlashedMessage(messages.last().text, "its over-medication"))
            << messages.last().text.toStdString();
        EXPECT_EQ(storedRowChanges(before, workRows()).toStdString(), "");
        EXPECT_TRUE(w.isVisible());
        click(w, "cmdCancel");
        return QDialog::Rejected;
    });
    ui::Windows::open("frmOverMedication", {{"IdNum", "1001"}});
    EXPECT_FALSE(dialogs.pending());
}

// A distribution window and an over-medication window opened before another clerk's slashing:
// each save is refused.
TEST_P(PhicBillLines, ASlashingSinceTheWindowOpenedRefusesItsSave) {
    SecondWorkstation other(db().location(), "E200");
    staleSavesRefused([&](bool) {
        slashAtAnotherWorkstation(other, messages);
        ASSERT_EQ(db().scalar("SELECT isCompensable FROM Davrelon.Davre_Compensable WHERE "
                              "LineNo = 2")
                      .toInt(),
                  1);
    });
}

// Another clerk ticks Refresh and slashes the claim afresh at a second workstation: the claim's
// work rows deleted as the computation window deletes them for a fresh slashing (and, where
// `linesToo`, its compensable lines, as a computation opened on a claim not computed yet does),
// then the slashing window's activation and tag.
void slashAfreshAtAnotherWorkstation(SecondWorkstation& other,
                                     testing_support::ScriptedMessages& messages, bool linesToo) {
    other.run([&] {
        computation::deleteSlashingWorkRows(other.db(), "1001", computation::WorkRowDeletion::All,
                                            "E200");
        if (linesToo) {
            computation::deleteCompensableRows(other.db(), "1001", "E200");
        }
    });
    slashAtAnotherWorkstation(other, messages);
}

// The claim slashed and saved once; a distribution window and an over-medication window opened,
// then another clerk slashes it afresh (Refresh): each save is refused, though the fresh
// slashing wrote as many changes as the first.
TEST_P(PhicBillLines, ASlashingAfreshSinceTheWindowOpenedRefusesItsSave) {
    SecondWorkstation other(db().location(), "E200");
    slashAtAnotherWorkstation(other, messages);
    staleSavesRefused(
        [&](bool linesToo) { slashAfreshAtAnotherWorkstation(other, messages, linesToo); });
}

// A slashing window opened before another clerk's slashing: its next tag is refused in words
// naming the change, nothing stored, the window still open.
TEST_P(PhicBillLines, ASlashingSinceTheSlashingWindowOpenedRefusesItsTag) {
    SecondWorkstation other(db().location(), "E200");
    adjustments::frmSlashingNew s;
    setUpDepartmentsSlashing(s);
    s.Form_Load();
    s.show();
    click(s, "cmdActivate");
    slashAtAnotherWorkstation(other, messages);
    const QList<QStringList> before = workRows();
    tagRow(s,
           [](const ui::FlexGrid& g, int r) { return g.TextMatrix(r, 1) == QLatin1String("CIT"); });
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(isSlashedMessage(messages.last().text, "its slashing"))
        << messages.last().text.toStdString();
    EXPECT_EQ(storedRowChanges(before, workRows()).toStdString(), "");
    EXPECT_TRUE(s.isVisible());
}

// Over-medication lists each bill line of the item as a row of its own, and an allowance typed
// into the item's second line is stored on that line's work row only, in both windows.
TEST_P(PhicBillLines, OverMedicationKeepsEachLineItsOwnRow) {
    struct Case {
        const char* window;
        ui::WindowArgs args;
        const char* save;
        const char* allowed;  // typed into the second Metronidazole line's allowed amount
    };
    const Case cases[] = {
        {"frmOverMedication", {{"IdNum", "1001"}}, "cmdUpdate", "250"},
        {"frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, "cmdSave", "120.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        dialogs.expect(c.window, [&](QDialog& w) {
            const ui::FlexGrid& g = over_medication::overMedicationGrid(w);
            QStringList listed;
            for (int r = 1; r < g.Rows(); ++r) {
                listed << g.TextMatrix(r, 2) + " " + g.TextMatrix(r, 5);
            }
            EXPECT_EQ(listed, (QStringList{"CIT 300", "MET 600", "MET 300"}));
            if (g.Rows() == 4) {
                over_medication::overMedicationType(w, 3, 8, c.allowed);
                EXPECT_EQ(g.TextMatrix(3, 8),
                          QString::number(QString(c.allowed).toDouble(), 'f', 2));
                click(w, c.save);
            }
            if (w.isVisible()) {
                click(w, "cmdCancel");
            }
            return QDialog::Rejected;
        });
        ui::Windows::open(c.window, c.args);
        const QString allowed = QString::number(QString(c.allowed).toDouble(), 'f', 4);
        EXPECT_EQ(
            lowered(workRows()),
            lowered({{"IDNum=1001", "UserID=E100", "LineNo=1.0000", "Code=CIT", "RevenueID=PH",
                      "LocationID=30", "Quantity=1.0000", "Amount=300.0000", "isCompensable=0.0000",
                      "QtyAllowed=1.0000", "AmountAllowed=300.0000", "isHMO=0.0000"},
                     {"IDNum=1001", "UserID=E100", "LineNo=2.0000", "Code=MET", "RevenueID=PH",
                      "LocationID=30", "Quantity=1.0000", "Amount=600.0000", "isCompensable=0.0000",
                      "QtyAllowed=1.0000", "AmountAllowed=600.0000", "isHMO=0.0000"},
                     {"IDNum=1001", "UserID=E100", "LineNo=3.0000", "Code=MET", "RevenueID=PH",
                      "LocationID=30", "Quantity=1.0000", "Amount=300.0000", "isCompensable=0.0000",
                      "QtyAllowed=1.0000", "AmountAllowed=" + allowed, "isHMO=0.0000"}}));
    }
}

// Another clerk purges claim 1001 at a second workstation, as the purge window does it: marked,
// then purged for good.
void purgeAtAnotherWorkstation(data::Db& db, SecondWorkstation& other) {
    if (db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = '1001'").toInt() == 0) {
        testing_support::insertRow(db, "Davrelon.tbMedPatient", {{"IDNum", "1001"}});
    }
    db.execute("UPDATE Davrelon.tbMedPatient SET ForPurging = '1' WHERE IDNum = '1001'");
    other.run([&] {
        other.db().call("Davrelon.dbo.Davre_PurgeMarkedPermanently", {"1001", "E200"});
    });
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable").toInt(), 0);
}

// The words of a window's save refused because the claim was purged since the window opened.
bool isPurgedMessage(const QString& text, const QString& window) {
    return text.startsWith(QLatin1String("This claim was purged by E200 at ")) &&
           text.endsWith(QStringLiteral(" since you opened %1: its lines are no longer stored, "
                                        "and nothing is saved.")
                             .arg(window));
}

// The window's save (`button`) after the purge: refused in words naming it (one message), nothing
// stored, the window still open.
void expectPurgeRefused(QDialog& w, const char* button, const QString& window,
                        const testing_support::ScriptedMessages& messages,
                        const std::function<QList<QStringList>()>& stored) {
    const int asked = messages.count();
    click(w, button);
    EXPECT_EQ(messages.count(), asked + 1) << messages.texts().join("\n").toStdString();
    EXPECT_TRUE(isPurgedMessage(messages.last().text, window))
        << messages.last().text.toStdString();
    EXPECT_EQ(stored(), QList<QStringList>());
    EXPECT_TRUE(w.isVisible());
}

// The distribution window opened on a claim whose lines were never saved again since they were
// made (no version of them stored yet), Distribute, a share typed; the claim purged at another
// workstation: the Save is refused in words naming the purge, nothing stored, the entries kept
// on screen.
TEST_P(PhicBillLines, APurgeSinceTheDistributionOpenedRefusesItsSave) {
    ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_LinesVersion").toInt(), 0);
    SecondWorkstation other(db().location(), "E200");
    openWindow("frmPHICAmountNew", [&](QDialog& w) {
        click(w, "cmdDistribute");
        phic_fixture::typeShare(w, 3, "40");
        purgeAtAnotherWorkstation(db(), other);
        expectPurgeRefused(w, "cmdSave", "its PHIC distribution", messages,
                           [&] { return written(); });
        EXPECT_EQ(phic_fixture::grid(w).TextMatrix(3, 8), "40");
        click(w, "cmdCancel");
    });
}

// The over-medication saved once (the claim's lines versioned), then opened again, an allowed
// amount typed; the claim purged at another workstation: the Update is refused in words naming
// the purge, nothing stored.
TEST_P(PhicBillLines, APurgeSinceTheOverMedicationOpenedRefusesItsUpdate) {
    SecondWorkstation other(db().location(), "E200");
    const auto typeAllowed = [](QDialog& w, const char* amount) {
        over_medication::overMedicationType(w, over_medication::overMedicationGrid(w).Rows() - 1, 8,
                                            amount);
    };
    dialogs.expect("frmOverMedication", [&](QDialog& w) {
        typeAllowed(w, "250");
        click(w, "cmdUpdate");
        EXPECT_FALSE(w.isVisible());  // stored, and closed
        return QDialog::Rejected;
    });
    ui::Windows::open("frmOverMedication", {{"IdNum", "1001"}});
    ASSERT_GT(
        computation::lineVersions::opened(db(), computation::lineVersions::Lines::Work, "1001"), 0);
    dialogs.expect("frmOverMedication", [&](QDialog& w) {
        typeAllowed(w, "200");
        purgeAtAnotherWorkstation(db(), other);
        expectPurgeRefused(w, "cmdUpdate", "its over-medication", messages,
                           [&] { return workRows(); });
        click(w, "cmdCancel");
        return QDialog::Rejected;
    });
    ui::Windows::open("frmOverMedication", {{"IdNum", "1001"}});
    EXPECT_FALSE(dialogs.pending());
}

// Billing cancels Citicoline: deleted from the bill before the window opens, or while it is open.
struct CancelledLineCase {
    const char* window;
    bool beforeOpening;
};
const CancelledLineCase kCancelledLineCases[] = {
    {"frmPHICAmountNew", true},
    {"frmPHICAmountNew", false},
    {"frmPHICAmount", true},
    {"frmPHICAmount", false},
};

// The distribution windows on a line billing cancelled: before the opening it is not listed,
// and the clerk is told which line and why; before the opening or while the window is open, the
// save stores nothing and says which line: before the opening, to save the computation again
// (it stands on the bill as it was); while the window is open, that billing changed the bill.
TEST_P(PhicBillLines, TheDistributionNeverSharesALineTheBillNoLongerHolds) {
    for (const CancelledLineCase& c : kCancelledLineCases) {
        SCOPED_TRACE(std::string(c.window) + (c.beforeOpening ? " before" : " while open"));
        // Citicoline billed (again), claimed, its compensable lines rebuilt, nothing stated.
        if (db().scalar("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE ItemID = 'CIT'")
                .toInt() == 0) {
            billed("CIT", "Citicoline", "INV-1", testing_support::at(2026, 3, 1, 8), 300);
        }
        db().execute("DELETE FROM Davrelon.Davre_Compensable");
        db().execute("DELETE FROM Davrelon.tbMedSOA");
        db().call("Davre_AutoComputeCompensableNew", {"1001"});
        const auto cancel = [&] {
            db().execute("DELETE FROM Billing.tbBillDailyBill WHERE ItemID = 'CIT'");
        };
        if (c.beforeOpening) {
            cancel();
        }
        messages.clear();
        openWindow(c.window, [&](QDialog& w) {
            if (c.beforeOpening) {
                ASSERT_FALSE(messages.texts().isEmpty()) << "the clerk is told at the opening";
                EXPECT_TRUE(messages.last().text.contains("CIT Citicoline"))
                    << messages.last().text.toStdString();
                EXPECT_TRUE(messages.last().text.contains("lists only the lines the bill holds"))
                    << messages.last().text.toStdString();
                EXPECT_EQ(phic_fixture::column(w, 2), (QStringList{"MET", "MET"}));
            } else {
                EXPECT_EQ(phic_fixture::column(w, 2), (QStringList{"CIT", "MET", "MET"}));
            }
            click(w, "cmdDistribute");
            if (!c.beforeOpening) {
                cancel();
            }
            messages.clear();
            messages.answer(ui::vbOK);
            const QList<QStringList> before = written();
            save(w);
            const QString told = messages.texts().join(" / ");
            EXPECT_TRUE(told.contains("Nothing was saved")) << told.toStdString();
            EXPECT_TRUE(told.contains("CIT Citicoline")) << told.toStdString();
            // Deleted while the window is open, the clerk is told the bill changed under it;
            // before, that the computation no longer stands on the bill.
            EXPECT_TRUE(told.contains(c.beforeOpening ? "Save the computation again"
                                                      : "Billing changed the bill of claim 1001"))
                << told.toStdString();
            EXPECT_EQ(written(), before) << "nothing stored";
            messages.dropAnswers();
        });
    }
}

// The distribution and over-medication saves on a claim whose stored computation no longer
// stands on the bill: billing lowered a line, or took its amount to nothing, since the
// computation was saved. Each window's save stores nothing and tells the clerk which line and to
// save the computation again; the computation, the lines, their shares, the statement and the
// work rows stay as they were.
TEST_P(PhicBillLines, NoSaveOverAComputationOffTheBill) {
    struct Case {
        const char* what;
        int lineNo;
        double now, was;
        const char* said;
    };
    const Case cases[] = {
        {"a line lowered by billing", 2, 100, 600, "line 2, MET Metronidazole"},
        {"a line at no amount", 1, 0, 300, "line 1, CIT Citicoline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = ? WHERE LineNo = ?",
                     {c.now, c.lineNo});
        const auto kept = [&] {
            QList<QStringList> all = written();
            all += workRows();
            all += storedRows(db(), "SELECT MedDrug FROM Davrelon.tbMedActual");
            return all;
        };
        const QList<QStringList> before = kept();
        const auto refused = [&](const char* window) {
            const QString told = messages.texts().join(" / ");
            EXPECT_TRUE(told.contains("Nothing was saved")) << window << ": " << told.toStdString();
            EXPECT_TRUE(told.contains(c.said)) << window << ": " << told.toStdString();
            EXPECT_TRUE(told.contains("Save the computation again"))
                << window << ": " << told.toStdString();
            EXPECT_EQ(kept(), before) << window << ": nothing stored";
        };
        for (const char* name : kWindows) {
            messages.clear();
            openWindow(name, [&](QDialog& w) {
                click(w, "cmdDistribute");
                messages.clear();
                messages.answer(ui::vbOK);
                save(w);
                messages.dropAnswers();
            });
            refused(name);
        }
        for (const auto& [window, args, button] :
             {std::tuple<const char*, ui::WindowArgs, const char*>{
                  "frmOverMedication", {{"IdNum", "1001"}}, "cmdUpdate"},
              std::tuple<const char*, ui::WindowArgs, const char*>{
                  "frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, "cmdSave"}}) {
            messages.clear();
            overMedicationWindow(window, args, [&](QDialog& w) {
                over_medication::overMedicationType(
                    w, over_medication::overMedicationGrid(w).Rows() - 1, 8, "250");
                messages.clear();
                messages.answer(ui::vbOK);
                click(w, button);
            });
            refused(window);
        }
        db().execute("UPDATE Billing.tbBillDailyBill SET Amount = ? WHERE LineNo = ?",
                     {c.was, c.lineNo});
    }
}

// The over-medication windows on a line billing cancelled: before the opening it is not listed;
// before the opening or while the window is open, the save writes nothing (the computation stands
// on the bill as it was) and tells the clerk which line and to save the computation again.
TEST_P(PhicBillLines, OverMedicationNeverSavesOnALineTheBillNoLongerHolds) {
    struct Case {
        const char* window;
        ui::WindowArgs args;
        const char* save;
        bool beforeOpening;
    };
    const Case cases[] = {
        {"frmOverMedication", {{"IdNum", "1001"}}, "cmdUpdate", true},
        {"frmOverMedication", {{"IdNum", "1001"}}, "cmdUpdate", false},
        {"frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, "cmdSave", true},
        {"frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, "cmdSave", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.beforeOpening ? " before" : " while open"));
        if (db().scalar("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE ItemID = 'CIT'")
                .toInt() == 0) {
            billed("CIT", "Citicoline", "INV-1", testing_support::at(2026, 3, 1, 8), 300);
        }
        const auto cancel = [&] {
            db().execute("DELETE FROM Billing.tbBillDailyBill WHERE ItemID = 'CIT'");
        };
        if (c.beforeOpening) {
            cancel();
        }
        messages.clear();
        overMedicationWindow(c.window, c.args, [&](QDialog& w) {
            const ui::FlexGrid& g = over_medication::overMedicationGrid(w);
            QStringList listed;
            for (int r = 1; r < g.Rows(); ++r) {
                listed << g.TextMatrix(r, 2);
            }
            if (c.beforeOpening) {
                EXPECT_EQ(listed, (QStringList{"MET", "MET"}));
                EXPECT_TRUE(messages.texts().join(" / ").contains("CIT Citicoline"))
                    << messages.texts().join(" / ").toStdString();
            } else {
                EXPECT_EQ(listed, (QStringList{"CIT", "MET", "MET"}));
                over_medication::overMedicationType(w, 1, 8, "150");
                cancel();
            }
            over_medication::overMedicationType(w, g.Rows() - 1, 8, "250");
            messages.clear();
            messages.answer(ui::vbOK);
            const QList<QStringList> before = workRows();
            click(w, c.save);
            const QString told = messages.texts().join(" / ");
            EXPECT_TRUE(told.contains("Nothing was saved")) << told.toStdString();
            EXPECT_TRUE(told.contains("CIT Citicoline")) << told.toStdString();
            EXPECT_EQ(workRows(), before) << "nothing stored";
        });
        EXPECT_EQ(db().scalar("SELECT AmountAllowed FROM Davrelon.Davre_DumpCompensable WHERE "
                              "LineNo = 3")
                      .toDouble(),
                  300);
    }
}

// A change billing makes to the claim's bill while a window is open, how it is undone, and the
// words the refusal names it with.
struct ChangeWhileOpenCase {
    const char* name;
    const char* change;
    const char* undo;
    const char* told;
};

const ChangeWhileOpenCase kChangeWhileOpenCases[] = {
    {"lowered", "UPDATE Billing.tbBillDailyBill SET Amount = 250 WHERE ItemID = 'CIT'",
     "UPDATE Billing.tbBillDailyBill SET Amount = 300 WHERE ItemID = 'CIT'",
     "CIT Citicoline: 1 at 300.00 when the window opened, 1 at 250.00 now"},
    {"raised", "UPDATE Billing.tbBillDailyBill SET Amount = 450 WHERE ItemID = 'CIT'",
     "UPDATE Billing.tbBillDailyBill SET Amount = 300 WHERE ItemID = 'CIT'",
     "CIT Citicoline: 1 at 300.00 when the window opened, 1 at 450.00 now"},
    {"item corrected", "UPDATE Billing.tbBillDailyBill SET ItemID = 'CTC' WHERE ItemID = 'CIT'",
     "UPDATE Billing.tbBillDailyBill SET ItemID = 'CIT' WHERE ItemID = 'CTC'",
     "its item corrected from PH CIT to PH CTC"},
    {"reversal",
     "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
     "LocationID, Description) VALUES ('1001', 'MET', 'PH', -1, -300, '30', 'Metronidazole')",
     "DELETE FROM Billing.tbBillDailyBill WHERE Amount < 0",
     "MET Metronidazole: added, -1 at -300.00"},
    {"doctor's fee line",
     "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
     "Description) VALUES ('1001', 'D1', 'MD', 1, 5000, 'Dr. Reyes')",
     "DELETE FROM Billing.tbBillDailyBill WHERE RevenueID = 'MD'",
     "D1 Dr. Reyes: added, 1 at 5,000.00"},
};

void expectBillChangeRefused(const testing_support::ScriptedMessages& messages,
                             const ChangeWhileOpenCase& c) {
    const QString told = messages.texts().join(" / ");
    EXPECT_TRUE(
        told.contains("Billing changed the bill of claim 1001 since you opened this "
                      "window"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
    EXPECT_TRUE(told.contains("Nothing was saved. Close the window and open the claim again"))
        << told.toStdString();
}

// Billing changes the claim's bill while a distribution window, an over-medication window or the
// slashing window is open (a line lowered, raised or its item corrected, a reversal posted, a
// doctor's fee billed): the save (or the tag) stores nothing and names the line that changed.
TEST_P(PhicBillLines, ABillChangedWhileAWindowIsOpenIsNeverSaved) {
    for (const ChangeWhileOpenCase& c : kChangeWhileOpenCases) {
        SCOPED_TRACE(c.name);
        for (const char* name : kWindows) {
            SCOPED_TRACE(name);
            messages.clear();
            openWindow(name, [&](QDialog& w) {
                click(w, "cmdDistribute");
                db().execute(QString::fromLatin1(c.change));
                const QList<QStringList> before = written();
                save(w);
                expectBillChangeRefused(messages, c);
                messages.dropAnswers();
                EXPECT_EQ(storedRowChanges(before, written()).toStdString(), "");
                EXPECT_TRUE(w.isVisible());
                click(w, "cmdCancel");
            });
            db().execute(QString::fromLatin1(c.undo));
        }
        struct OverMedicationCase {
            const char* window;
            ui::WindowArgs args;
            const char* save;
        };
        const OverMedicationCase overMedication[] = {
            {"frmOverMedication", {{"IdNum", "1001"}}, "cmdUpdate"},
            {"frmOverMedicationNew", {{"UserID", "E100"}, {"IdNum", "1001"}}, "cmdSave"},
        };
        for (const OverMedicationCase& o : overMedication) {
            SCOPED_TRACE(o.window);
            messages.clear();
            overMedicationWindow(o.window, o.args, [&](QDialog& w) {
                over_medication::overMedicationType(
                    w, over_medication::overMedicationGrid(w).Rows() - 1, 8, "250");
                db().execute(QString::fromLatin1(c.change));
                const QList<QStringList> before = workRows();
                click(w, o.save);
                expectBillChangeRefused(messages, c);
                EXPECT_EQ(storedRowChanges(before, workRows()).toStdString(), "");
                EXPECT_TRUE(w.isVisible());
            });
            db().execute(QString::fromLatin1(c.undo));
        }
        // The slashing window: its tag after billing's change.
        messages.clear();
        adjustments::frmSlashingNew s;
        activateDepartmentsSlashing(s, messages);
        db().execute(QString::fromLatin1(c.change));
        const QList<QStringList> before = workRows();
        messages.clear();
        tagRow(s, isFirstMetronidazole);
        expectBillChangeRefused(messages, c);
        EXPECT_EQ(storedRowChanges(before, workRows()).toStdString(), "");
        EXPECT_TRUE(s.isVisible());
        s.hide();
        db().execute(QString::fromLatin1(c.undo));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PhicBillLines,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// Two clerks on one claim's over-medication: the later save is refused, nothing stored.
class OverMedicationVersions : public over_medication::OverMedicationWindowsTest,
                               public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }
    QList<QStringList> workRows() {
        return storedRows(db(),
                          "SELECT UserID, Code, QtyAllowed, AmountAllowed, isHMO FROM "
                          "Davrelon.Davre_DumpCompensable");
    }
};

TEST_P(OverMedicationVersions, TheLaterOfTwoSavesIsRefused) {
    struct Case {
        const char* window;
        const char* button;
        ui::WindowArgs args;
        const char* otherQuantity;  // what the other clerk allows of CBC (of 3)
    };
    const Case cases[] = {
        {"frmOverMedication", "cmdUpdate", {{"IdNum", "1001"}}, "2"},
        {"frmOverMedicationNew", "cmdSave", {{"UserID", "E100"}, {"IdNum", "1001"}}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        SecondWorkstation other(db().location(), "E200");
        openWindow(c.window, c.args, [&](QDialog& w) {
            const int par = over_medication::overMedicationRowOf(w, "PAR");
            over_medication::overMedicationType(w, par, 7, "2");
            other.run([&] {
                adjustments::frmOverMedication d;
                ui::setArguments(d, {{"IdNum", "1001"}});
                d.Form_Load();
                d.show();
                over_medication::overMedicationType(
                    d, over_medication::overMedicationRowOf(d, "CBC"), 7, c.otherQuantity);
                click(d, "cmdUpdate");
            });
            const QList<QStringList> before = workRows();
            const int asked = messages.count();
            click(w, c.button);
            EXPECT_EQ(messages.count(), asked + 1) << messages.texts().join("\n").toStdString();
            EXPECT_TRUE(
                isChangedMessage(messages.last().text, "This claim's over-medication", "E200"))
                << messages.last().text.toStdString();
            EXPECT_EQ(storedRowChanges(before, workRows()).toStdString(), "");
            EXPECT_TRUE(w.isVisible());
            click(w, "cmdCancel");
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, OverMedicationVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
