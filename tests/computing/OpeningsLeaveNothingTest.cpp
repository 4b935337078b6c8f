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

#include "../common/ProgramHeld.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "data/Procedures.h"
#include "data/RecordSet.h"
#include "state/Settings.h"

namespace {

using namespace window_steps;

// The openings that fill what the program keeps for every opening, then those measured, and
// what the memory held may grow by over the measured ones: far less than an opening draws (a
// window's drawings of its buttons alone take some 30 KB, a viewer's icons some 8 KB).
constexpr int kFirstOpenings = 5;
constexpr int kMeasuredOpenings = 20;
constexpr std::size_t kHeldGrowthAllowed = 64 * 1024;

// `open` run kFirstOpenings times, then kMeasuredOpenings times: what the program holds more
// after these.
testing_support::ProgramHeld heldMoreByOpenings(const std::function<void()>& open) {
    const testing_support::LiveObjects live;
    for (int i = 0; i < kFirstOpenings; ++i) {
        open();
    }
    const testing_support::ProgramHeld before = testing_support::programHeld(live);
    for (int i = 0; i < kMeasuredOpenings; ++i) {
        open();
    }
    return testing_support::programHeld(live) - before;
}

void expectNothingLeft(const testing_support::ProgramHeld& more) {
    EXPECT_EQ(more.objects, 0) << "objects left by " << kMeasuredOpenings << " openings";
    EXPECT_LE(more.bytes, static_cast<long long>(kHeldGrowthAllowed))
        << "bytes held more after " << kMeasuredOpenings << " openings";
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
