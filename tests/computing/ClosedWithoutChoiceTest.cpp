// The computation window of every era, in-patient and out-patient, on both engines: a picker or
// prompt the clerk closes without a choice (its Close or Cancel button, Esc, the title bar's X)
// leaves every text of the window as it was, shown or kept in a hidden box: the doctor list of the
// doctors' grid's look-up and of a code no doctor has, the supervisor's sign-in at Save and at
// Parts 3 and 4, and the case-rate picker of the case-rate windows.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "../common/ScreenTexts.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"

namespace {

using namespace window_steps;
using testing_support::child;
using testing_support::Controls;

// How the clerk leaves a picker or prompt without a choice.
enum class Leaving { CloseButton, Escape, TitleBarX };

const char* leavingName(Leaving how) {
    switch (how) {
        case Leaving::CloseButton:
            return "its Close button";
        case Leaving::Escape:
            return "Esc";
        case Leaving::TitleBarX:
            return "the title bar's X";
    }
    return "";
}

// A picker or prompt a step of the window opens: its window's name and its button that closes it
// without a choice (none where it has no such button).
struct ClosingStep {
    const char* what;
    const char* dialog;
    const char* closeButton;
    // What the clerk does first (the cell made current).
    std::function<void(QDialog& window)> prepare;
    // The click or keys that open the picker or prompt; `typedCell` the cell ("name(row,col)=
    // text") given the text the step typed, which it keeps.
    std::function<void(QDialog& window, QString& typedCell)> open;
    // Whether the era's window has the step.
    std::function<bool(const EraWindow&)> applies;
};

bool caseRateEra(const EraWindow& era) {
    return QString::fromLatin1(era.window).endsWith(QLatin1String("ACR"));
}
bool oldestEra(const EraWindow& era) {
    return QString::fromLatin1(era.window) == QLatin1String("frmMedComputation") ||
           QString::fromLatin1(era.window) == QLatin1String("frmMedComputationOP");
}

const std::vector<ClosingStep>& closingSteps() {
    static const std::vector<ClosingStep> steps = {
        {"the doctor list of the code cell's look-up (F4)", "frmDoctorPicker", "cmdCancel",
         [](QDialog& d) { clickCell(grid(d, "geDoctor"), 1, 0); },
         [](QDialog& d, QString&) { QTest::keyClick(grid(d, "geDoctor").viewport(), Qt::Key_F4); },
         [](const EraWindow&) { return true; }},
        {"the doctor list of a code no doctor has, typed, at Enter", "frmDoctorPicker", "cmdCancel",
         [](QDialog& d) {
             auto& doctors = grid(d, "geDoctor");
             clickCell(doctors, doctors.Rows() - 1, 0);
             QTest::keyClick(doctors.viewport(), Qt::Key_F2);
             auto* editor = doctors.findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr);
             QTest::keyClicks(editor, "ZZ9");
         },
         [](QDialog& d, QString& typedCell) {
             auto& doctors = grid(d, "geDoctor");
             typedCell = QStringLiteral("geDoctor(%1,0)=ZZ9").arg(doctors.Rows() - 1);
             QTest::keyClick(doctors.findChild<QLineEdit*>(), Qt::Key_Return);
         },
         [](const EraWindow&) { return true; }},
        {"the supervisor's sign-in at Save", "frmTransaction_UserValidation", nullptr,
         [](QDialog&) {}, [](QDialog& d, QString&) { click(d, "cmdSave"); },
         [](const EraWindow& era) { return era.supervisorAsked; }},
        {"the supervisor's sign-in at Parts 3 and 4", "frmTransaction_UserValidation", nullptr,
         [](QDialog&) {}, [](QDialog& d, QString&) { click(d, "cmdPrint34"); },
         [](const EraWindow& era) { return !oldestEra(era); }},
        {"the case-rate picker of the first case rate", "frmLookUp", "cmdOptions(0)",
         [](QDialog&) {}, [](QDialog& d, QString&) { click(d, "cmdLookPackage(0)"); }, caseRateEra},
    };
    return steps;
}

class ClosedWithoutChoiceEveryEra : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSplitCaseRate = true;  // the package grid shown and split
        state::hospital().blnAllowUserVerification = true;
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        // Two doctors of the claim with their insurer's fees: the window opens with their rows
        // (and, in most windows, the total of the fees not yet shown).
        for (const StoredDoctor& s : {StoredDoctor{"D1", "P", 1, 7200, 250, 6950},
                                      StoredDoctor{"D2", "S", 2, 15000, 800, 14200}}) {
            insertStoredDoctor(db(), QString::fromLatin1(era().idNum), s);
        }
    }

    // The picker or prompt of a step left without a choice.
    void leave(const ClosingStep& step, Leaving how) {
        dialogs.expect(step.dialog, [how, &step](QDialog& p) {
            switch (how) {
                case Leaving::CloseButton:
                    QTest::mouseClick(child<QPushButton>(p, step.closeButton), Qt::LeftButton);
                    break;
                case Leaving::Escape:
                    QTest::keyClick(&p, Qt::Key_Escape);
                    break;
                case Leaving::TitleBarX:
                    p.close();
                    break;
            }
            EXPECT_FALSE(p.isVisible());
            return p.result();
        });
    }
};

// Each step in an opening of its own, so that no earlier step has shown what it would show.
TEST_P(ClosedWithoutChoiceEveryEra, LeavesTheScreenAsItWas) {
    for (const ClosingStep& step : closingSteps()) {
        if (!step.applies(era())) {
            continue;
        }
        for (const Leaving how : {Leaving::CloseButton, Leaving::Escape, Leaving::TitleBarX}) {
            if (how == Leaving::CloseButton && step.closeButton == nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(step.what) + ", left with " + leavingName(how));
            // The window is closed unsaved at the end.
            EXPECT_FALSE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
                era().first(d, messages);
                click(d, "cmdAdd");  // a new doctor row for the code typed
                step.prepare(d);
                const QStringList before = testing_support::screenTexts(d, Controls::HiddenToo);
                const int said = messages.count();
                leave(step, how);
                QString typedCell;
                step.open(d, typedCell);
                ASSERT_FALSE(dialogs.pending())
                    << "no " << step.dialog
                    << "; messages: " << messages.texts().join(" / ").toStdString();
                EXPECT_EQ(messages.count(), said) << messages.texts().join(" / ").toStdString();
                QStringList expected = before;
                if (!typedCell.isEmpty()) {
                    // The code typed stays in its cell, as typed.
                    const QString cell = typedCell.section(QLatin1Char('='), 0, 0) + "=";
                    for (QString& line : expected) {
                        if (line.startsWith(cell)) {
                            line = typedCell;
                        }
                    }
                }
                const QStringList after = testing_support::screenTexts(d, Controls::HiddenToo);
                EXPECT_EQ(testing_support::screenChanges(expected, after).toStdString(), "");
                messages.answer(ui::vbYes);
                click(d, "cmdCancel");
            }));
            messages.dropAnswers();
        }
    }
}

DAVRELON_EVERY_ERA(ClosedWithoutChoiceEveryEra);

}  // namespace
