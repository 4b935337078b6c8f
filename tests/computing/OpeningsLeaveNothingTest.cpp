// The computation window of every era, in-patient and out-patient, on both engines, and the
// statement of accounts its "Print Charges" shows: each opening starts afresh and nothing it built
// outlives it. On a claim that shows the notices of earlier confinements (in another hospital,
// within 90 days), once the first openings have filled what the program keeps for all of them
// (look-ups, fonts, the drawings of the style), further openings leave as many of the program's
// objects alive as before and the memory it holds grows by no more than a container that grows
// now and then: never by what an opening drew or built.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <vector>

#include "../common/ProgramHeld.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "state/Settings.h"

namespace {

using namespace window_steps;

// The openings that fill what the program keeps for every opening, then the stretches of openings
// measured, and what the memory held may grow by over a stretch: far less than an opening draws
// (a window's drawings of its buttons alone take some 30 KB, a viewer's icons some 8 KB).
constexpr int kFirstOpenings = 5;
constexpr int kStretchOpenings = 10;
constexpr int kStretches = 2;
constexpr long long kHeldGrowthAllowed = 32 * 1024;

// `open` run kFirstOpenings times, then kStretches times kStretchOpenings times: what the program
// holds more after each stretch, in every stretch (what the program fills once grows one stretch
// only).
testing_support::LastingGrowth heldMoreByOpenings(const std::function<void()>& open) {
    const testing_support::LiveObjects live;
    for (int i = 0; i < kFirstOpenings; ++i) {
        open();
    }
    std::vector<testing_support::ProgramHeld> readings{testing_support::programHeld(live)};
    for (int stretch = 0; stretch < kStretches; ++stretch) {
        for (int i = 0; i < kStretchOpenings; ++i) {
            open();
        }
        readings.push_back(testing_support::programHeld(live));
    }
    return testing_support::lastingGrowth(readings, live);
}

void expectNothingLeft(const testing_support::LastingGrowth& more) {
    EXPECT_LE(more.objects, 0) << "objects left by each stretch of " << kStretchOpenings
                               << " openings: " << more.madeAlive.toStdString();
    EXPECT_LE(more.bytes, kHeldGrowthAllowed)
        << "bytes held more after each stretch of " << kStretchOpenings << " openings";
}

class OpeningsLeaveNothingEveryEra : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSplitCaseRate = true;  // the package grid shown
    }
    // The claim's patient was confined in another hospital and, 30 days before, here.
    data::Procedures::StandIn otherHospital = data::Procedures::standIn(
        "Davre_ConfinementinOtherHospital",
        [](data::Db&, const QVariantList&) { return data::RecordSet({"IDNum"}, {{"X1"}}); });
    data::Procedures::StandIn daysDiffer = data::Procedures::standIn(
        "Davre_GetConfinedDaysDiffer",
        [](data::Db&, const QVariantList&) { return data::RecordSet({"DaysDiffer"}, {{30}}); });

    // The era's window opened on its claim, shown, then closed unsaved.
    void openAndClose(const std::function<void(QDialog&)>& whileOpen = {}) {
        openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
            if (whileOpen) {
                whileOpen(d);
            }
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
        });
        messages.dropAnswers();
        messages.clear();
    }
};

TEST_P(OpeningsLeaveNothingEveryEra, TheWindow) {
    openAndClose([](QDialog& d) {
        ASSERT_TRUE(d.findChild<QWidget*>("Picture2")->isVisible()) << "no notice shown";
    });
    expectNothingLeft(heldMoreByOpenings([this] { openAndClose(); }));
}

TEST_P(OpeningsLeaveNothingEveryEra, TheStatementOfAccounts) {
    openAndClose([&](QDialog& d) {
        const auto printCharges = [&] {
            dialogs.expect("frmView", [](QDialog& v) { return v.result(); });
            click(d, "cmdCharges");
            ASSERT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
            messages.clear();
        };
        expectNothingLeft(heldMoreByOpenings(printCharges));
    });
}

DAVRELON_EVERY_ERA(OpeningsLeaveNothingEveryEra);

}  // namespace
