// The computation window of every era, in-patient and out-patient, on both engines, and the
// statement of accounts its "Print Charges" shows: each opening starts afresh and nothing it built
// outlives it. On a claim that shows the notices of earlier confinements (in another hospital,
// within 90 days), once the first openings have filled what the program keeps for all of them
// (look-ups, fonts, the drawings of the style), further openings leave as many of the program's
// objects alive as before and the memory it holds grows by no more than a container that grows
// now and then: never by what an opening drew or built.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QThreadPool>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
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
// (a window's drawings of its buttons alone take some 30 KB, a viewer's icons some 8 KB), and
// less than 2,000 bytes left by each opening.
constexpr int kFirstOpenings = 5;
constexpr int kStretchOpenings = 10;
constexpr int kStretches = 2;
constexpr long long kHeldGrowthAllowed = 10 * 1024;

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

// The readings themselves, on a plain window whose large picture Qt converts in parts on its pool
// of threads (as it draws a large frame): what the openings leave is read to the object and to
// less than kReadingSlack bytes, and the threads Qt's pool starts, their objects and their memory
// never. On a busy machine the C library may give back or take a block or two of its own between
// readings: the slack is two openings' worth of the smallest leak read, well below what the
// window tests allow.
constexpr long long kReadingSlack = 4000;

// A window with a group box and a picture of a million dots converted for showing, shown, drawn
// and closed; each opening may leave as many objects and bytes behind as it is told.
struct PlainWindow {
    int objectsLeft = 0;
    std::size_t bytesLeft = 0;
    std::vector<std::unique_ptr<QObject>> objects;
    std::vector<std::unique_ptr<char[]>> bytes;

    PlainWindow(int objectsLeftByEach, std::size_t bytesLeftByEach)
        : objectsLeft(objectsLeftByEach), bytesLeft(bytesLeftByEach) {
        // Room for every opening's leftovers: the lists do not grow between readings.
        objects.reserve(64);
        bytes.reserve(64);
    }
    void open() {
        {
            QDialog d;
            d.resize(900, 700);
            auto* box = new QGroupBox(QStringLiteral("Payments"), &d);
            box->setGeometry(10, 10, 880, 680);
            auto* picture = new QLabel(box);
            QImage dots(1024, 1024, QImage::Format_ARGB32);
            dots.fill(Qt::white);
            picture->setPixmap(QPixmap::fromImage(dots.convertToFormat(QImage::Format_RGB888)));
            d.show();
            static_cast<void>(d.grab());
        }
        // The window's events, as a window's own loop takes them.
        QCoreApplication::processEvents();
        for (int i = 0; i < objectsLeft; ++i) {
            objects.push_back(std::make_unique<QObject>());
        }
        if (bytesLeft > 0) {
            bytes.push_back(std::make_unique<char[]>(bytesLeft));
            bytes.back()[bytesLeft - 1] = 1;
        }
    }
};

TEST(OpeningsLeaveNothingReadings, AWindowLeavingOneObjectOr2000BytesAnOpeningFails) {
    const struct {
        int objects;
        std::size_t bytes;
        bool fails;
    } cases[] = {
        {0, 0, false},
        {1, 0, true},
        {0, 2000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.objects) + " object(s), " + std::to_string(c.bytes) +
                     " bytes an opening");
        PlainWindow window(c.objects, c.bytes);
        const testing_support::LastingGrowth more = heldMoreByOpenings([&] { window.open(); });
        EXPECT_EQ(more.objects, c.objects * kStretchOpenings) << more.madeAlive.toStdString();
        if (c.objects == 0) {  // an object left holds its bytes too
            const long long bytesLeft = static_cast<long long>(c.bytes) * kStretchOpenings;
            EXPECT_LT(std::abs(more.bytes - bytesLeft), kReadingSlack) << more.bytes;
        }
        EXPECT_EQ(more.objects > 0 || more.bytes > kHeldGrowthAllowed, c.fails);
    }
}

// Between two readings Qt's pool starts its threads for a picture's conversion, which live on
// after it: neither reading holds them.
TEST(OpeningsLeaveNothingReadings, QtsPooledThreadsAreNeverRead) {
    PlainWindow window(0, 0);
    window.open();                                 // what the window and a conversion fill once
    QThreadPool::globalInstance()->waitForDone();  // no pooled thread alive
    const testing_support::LiveObjects live;
    const testing_support::ProgramHeld before = testing_support::programHeld(live);
    window.open();
    const testing_support::ProgramHeld after = testing_support::programHeld(live);
    EXPECT_EQ((after - before).objects, 0) << live.aliveMade(before.made, after.made).toStdString();
    EXPECT_LT(std::abs((after - before).bytes), kReadingSlack);
}

// Qt's pixmap cache drops the style's drawings on a timer of its own (the first time 30 seconds
// after its first drawing, which openings on a busy machine reach): a drawing the cache dropped
// between two readings, or drew again after a drop, moves neither reading.
TEST(OpeningsLeaveNothingReadings, QtsPixmapCacheDroppingDrawingsIsNeverRead) {
    PlainWindow window(0, 0);
    window.open();  // the style's drawings in the cache
    QThreadPool::globalInstance()->waitForDone();
    const testing_support::LiveObjects live;
    // What the cache's timer does to a drawing nobody asked for lately, to every drawing at once.
    const auto dropDrawings = [] {
        const int limit = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(0);
        QPixmapCache::setCacheLimit(limit);
    };
    const struct {
        const char* between;
        std::function<void()> step;
    } cases[] = {
        {"the drawings dropped", dropDrawings},
        {"an opening drawing them again", [&] { window.open(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.between);
        const testing_support::ProgramHeld before = testing_support::programHeld(live);
        c.step();
        const testing_support::ProgramHeld after = testing_support::programHeld(live);
        EXPECT_EQ((after - before).objects, 0);
        EXPECT_LT(std::abs((after - before).bytes), kReadingSlack) << (after - before).bytes;
    }
}

}  // namespace
