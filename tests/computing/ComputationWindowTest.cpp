/*
 * Drives a minimal window derived from ComputationWindow through opening, computing, a failed
 * save, a good save and reopening. The amount passes from TrivialRules through compute() into
 * insurer_ and its label; save() hands it to saveComputation as SQL steps, and the constructor of
 * a later window reads it back from the database. blnSavedEntry ties saving to closing: once it is
 * set, the window closes without a question. The failed save is forced through the statement hook,
 * which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "../entry/PickerFixture.h"
#include "WindowSteps.h"
#include "computation/ComputationSave.h"
#include "computation/ComputationStore.h"
#include "computing/ComputationWindow.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "data/StatementHook.h"
#include "ui/Messages.h"
#include "ui/values/Formats.h"

namespace {

// The rules of an era in their simplest form: the insurer pays the charges up to a ceiling.
struct TrivialRules {
    double charges = 0;
    double ceiling = 1000;
};

// A computation window of an era that is not built: it derives from ComputationWindow alone,
// with trivial rules, to show that an era's window needs no copy of the case-rate window.
class TrivialComputationWindow : public computing::ComputationWindow {
  public:
    // The id is set first because the lookup of a saved computation at the end depends on it.
    // Object names matter as much as the layout, since the test finds the label and buttons by
    // them.
    TrivialComputationWindow(const QString& idNum, TrivialRules rules) : rules_(rules) {
        setObjectName(QStringLiteral("frmTrivialComputation"));
        setIdNum(idNum);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buildNoticeBands());
        layout->addWidget(buildCaseTypeOptions(QStringLiteral("Case Type")));
        lblInsurer_ = named(new QLabel(this), QStringLiteral("lblInsurer"));
        layout->addWidget(lblInsurer_);
        auto* buttons = new QHBoxLayout;
        // The buttons are members inherited from ComputationWindow, so the table holds their
        // addresses and the loop fills in the base's own pointers.
        const std::pair<QPushButton**, const char*> commands[] = {{&cmdRecompute, "cmdRecompute"},
                                                                  {&cmdSave, "cmdSave"},
                                                                  {&cmdPrint34, "cmdPrint34"},
                                                                  {&cmdSlashing, "cmdSlashing"},
                                                                  {&cmdCancel, "cmdCancel"}};
        // Auto-default is turned off because Qt otherwise lets Enter in a dialog press a push
        // button.
        for (const auto& [button, name] : commands) {
            *button =
                named(new QPushButton(QString::fromLatin1(name), this), QString::fromLatin1(name));
            (*button)->setAutoDefault(false);
            buttons->addWidget(*button);
        }
        layout->addLayout(buttons);
        connect(cmdRecompute, &QPushButton::clicked, this, [this] { compute(); });
        connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
        // Opening: a saved computation shows its amount.
        if (const auto saved = computation::savedCategoryAmounts(data::connection(), strIdNum)) {
            // save() writes its single amount to MedRoomBoard, and the reopening check relies on
            // getting it back as element 0.
            showInsurer((*saved)[0]);
            // The type is fixed to "O" here, not read from the row; the test checks the stored
            // CaseType with its own query.
            strSavedCaseType = QStringLiteral("O");
            selectCaseType(strSavedCaseType);
        }
    }

    void Form_Activate() override { ++activations; }
    int activations = 0;
    int noticesPlaced = 0;

  protected:
    // A saved window short-circuits past exitConfirmed(), so the question appears only while
    // something may be lost.
    bool Form_QueryUnload() override { return blnSavedEntry || exitConfirmed(); }
    void placeNotices() override { ++noticesPlaced; }

  private:
    template <class W>
    static W* named(W* w, const QString& name) {
        w->setObjectName(name);
        return w;
    }
    // Keeps the number beside its formatted text, so save() stores the unformatted amount and
    // never parses the label.
    void showInsurer(double amount) {
        insurer_ = amount;
        lblInsurer_->setText(ui::Format(amount, ui::AmountDisplayFormat));
    }
    // With charges of 12,000 and a ceiling of 1,000 the smaller, 1,000, is shown. Nothing reaches
    // the database until save().
    void compute() {
        showInsurer(std::min(rules_.charges, rules_.ceiling));
        selectCaseType(QStringLiteral("O"));
    }
    // The id, amount and case type are copied into locals and captured by value, so the statements
    // do not read the window's fields when they run.
    void save() {
        const QString id = strIdNum.trimmed();
        const double insurer = insurer_;
        const QString caseType = GetCase();
        computation::ComputationSavePolicy policy;
        policy.log = [id](data::Db& db) {
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedComputedLog (IDNum, Remarks) "
                                      "VALUES (?, ?)"),
                       {id, QStringLiteral("Computed!")});
        };
        // Deleting before inserting lets a repeated save replace the claim's row instead of adding
        // a second one.
        policy.steps = {[id](data::Db& db) {
                            db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedActual WHERE "
                                                      "IDNum = ?"),
                                       {id});
                        },
                        [id, insurer](data::Db& db) {
                            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, "
                                                      "MedRoomBoard) VALUES (?, ?)"),
                                       {id, insurer});
                        },
                        [id, caseType](data::Db& db) {
                            db.execute(QStringLiteral("UPDATE Davrelon.tbMedPatient SET CaseType "
                                                      "= ? WHERE IDNum = ?"),
                                       {caseType, id});
                        }};
        data::Db& db = data::connection();
        // This era has no checks of its own, so the first callable answers Saved at once and the
        // second does the writing.
        const auto outcome = checkedSave([] { return computation::SaveOutcome::Saved; },
                                         [&] { return computation::saveComputation(db, policy); },
                                         QStringLiteral("Save Computation"));
        // The flag has to be set before close(), because Form_QueryUnload reads it. Any other
        // outcome leaves the window open and unsaved, ready for another try.
        if (outcome == computation::SaveOutcome::Saved) {
            blnSavedEntry = true;
            close();
        }
    }

    TrivialRules rules_;
    QLabel* lblInsurer_ = nullptr;
    // Stays 0, with the label empty, until compute() or a saved row sets both.
    double insurer_ = 0;
};

class ComputationWindowTest : public testing_support::PickerTest {
  protected:
    void SetUp() override {
        PickerTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the database is used.
        if (IsSkipped()) {
            return;
        }
        window_steps::computationSettings("DEMO");
        insert("Patient_Data.tbPatient", {{"IDNum", "1001"},
                                          {"HospNum", "H1"},
                                          {"AdmDate", QDateTime(QDate(2024, 3, 10), QTime())}});
        // This row must exist beforehand: the save only updates CaseType in it and would otherwise
        // change nothing.
        insert("Davrelon.tbMedPatient", {{"IDNum", "1001"}, {"HospNum", "H1"}});
    }
    void TearDown() override {
        // Cleared before the base teardown, so a hook that throws cannot reach statements run
        // there or in a later test.
        data::setStatementHook({});
        PickerTest::TearDown();
    }
    static QString insurerShown(QWidget& w) {
        return w.findChild<QLabel*>(QStringLiteral("lblInsurer"))->text();
    }
    static void click(QWidget& w, const char* name) {
        QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
};

TEST_F(ComputationWindowTest, OpensComputesSavesInOneTransactionAndReopens) {
    {
        // The charges exceed the ceiling on purpose, so the expected 1,000.00 shows that the
        // ceiling was applied.
        TrivialComputationWindow w(QStringLiteral("1001"), TrivialRules{12000, 1000});
        w.show();
        testing_support::activate(w);
        EXPECT_EQ(w.noticesPlaced, 1);
        // Showing the window and activating it explicitly may each count, so only a minimum is
        // expected.
        EXPECT_GE(w.activations, 1);
        EXPECT_EQ(w.IdNum(), "1001");
        EXPECT_EQ(insurerShown(w), "");
        click(w, "cmdRecompute");
        EXPECT_EQ(insurerShown(w), "1,000.00");
        EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("optOrdinary"))->isChecked());

        // A failure at the last statement: the message, nothing written, the window open.
        data::setStatementHook([](const QString& sql) {
            // Only the CaseType update fails, so the delete and insert listed before it have
            // already run and must be rolled back.
            if (sql.startsWith(QLatin1String("UPDATE Davrelon.tbMedPatient"))) {
                throw data::DbError(QStringLiteral("disk full"));
            }
        });
        // The answer is queued before the click, because the message comes up while the click is
        // still being handled.
        messages.answer(ui::vbOK);
        click(w, "cmdSave");
        EXPECT_TRUE(messages.last().text.startsWith(QLatin1String("Unable to save. Please check ")))
            << messages.last().text.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedActual").toInt(), 0);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog").toInt(), 0);

        data::setStatementHook({});
        click(w, "cmdSave");
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_FALSE(w.isVisible());
        // One log row after two attempts shows that the failed save left none behind.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog").toInt(), 1);
        EXPECT_EQ(
            db().scalar("SELECT CaseType FROM Davrelon.tbMedPatient WHERE IDNum = ?", {"1001"})
                .toString(),
            "O");
    }
    // Opened again: the saved computation is shown.
    TrivialComputationWindow again(QStringLiteral("1001"), TrivialRules{12000, 1000});
    again.show();
    // This window never computes, so the amount can only come from the stored row.
    EXPECT_EQ(insurerShown(again), "1,000.00");
    EXPECT_TRUE(again.findChild<QRadioButton*>(QStringLiteral("optOrdinary"))->isChecked());
    // Closing an unsaved window asks first; No keeps it open.
    messages.answer(ui::vbNo);
    // Loading a saved computation does not set blnSavedEntry, so even this unchanged window asks
    // before closing.
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(messages.last().text, "Are you sure to exit this window?");
    EXPECT_TRUE(again.isVisible());
    messages.answer(ui::vbYes);
    click(again, "cmdCancel");
    EXPECT_FALSE(again.isVisible());
}

}  // namespace
