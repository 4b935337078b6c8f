// Two workstations computing one claim: each window reads the computation's version as it opens
// the claim; the first save wins, the second window is told who saved and when, keeps its
// entries and writes nothing; a window that saved goes on saving.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "ComputationACRFixture.h"
#include "SecondWorkstation.h"
#include "WindowSteps.h"
#include "computing/frmMedComputationACR.h"
#include "data/RowVersions.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using testing_support::SecondWorkstation;
using namespace window_steps;

bool isChangedMessage(const QString& text, const QString& user) {
    return text.startsWith(QStringLiteral("This claim was changed by %1 at ").arg(user)) &&
           text.endsWith(QLatin1String(" since you opened it. Close and open it again to see the "
                                       "changes; your entries are kept on screen."));
}

class ComputationVersions : public testing_support::ComputationACRTest,
                            public ::testing::WithParamInterface<Backend> {
  protected:
    Backend backend() const override { return GetParam(); }

    data::rowVersions::Version stored() {
        return data::rowVersions::read(db(), data::rowVersions::Table::Computation, "1001");
    }

    // The other workstation opens the claim in a window of its own, takes case rate 8 and saves.
    static void computeAt(SecondWorkstation& other) {
        other.run([] {
            computing::frmMedComputationACR window;
            ui::setArguments(window, {{"IdNum", "1001"}});
            window.Form_Load();
            window.show();
            computing::CaseRateWindow& rates = window;
            rates.setProcMultiplier(0, 1);
            rates.setCaseRateCaption(0, "Typhoid");
            rates.ComputePackage(0, "7");
            click(window, "cmdSave");
            EXPECT_TRUE(window.SavedEntry());
        });
    }
};

TEST_P(ComputationVersions, TheFirstSaveWinsAndTheSecondWindowIsToldAndKeepsItsEntries) {
    SecondWorkstation other(db().location(), "E200");
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        grid(d, "geCompute").setTextMatrix(3, 2, "1,000.00");
        computeAt(other);
        const int logRows = count("Davrelon.tbMedComputedLog");
        click(d, "cmdSave");
        EXPECT_TRUE(isChangedMessage(messages.last().text, "E200"))
            << messages.last().text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(cell(d, 3, 2), "1,000.00");
        EXPECT_EQ(d.findChild<QLineEdit*>("cmbPackageID(0)")->text(), "7");
        EXPECT_EQ(count("Davrelon.tbMedComputedLog"), logRows);
        messages.answer(ui::vbYes);
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(saved);
    // The other workstation's computation is the one stored.
    EXPECT_EQ(count("Davrelon.tbMedActual"), 1);
    EXPECT_EQ(db().scalar("SELECT PackageID FROM Davrelon.tbMedActual").toInt(), 8);
    EXPECT_EQ(stored().number, 1);
    EXPECT_EQ(stored().user, "E200");
}

TEST_P(ComputationVersions, AWindowThatSavedSavesAgain) {
    int distributions = 0;
    const auto standIn = countDistributions(distributions, "1001");
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        click(d, "cmdDistribute");  // saves and keeps the window open
        EXPECT_EQ(distributions, 1);
        EXPECT_EQ(stored().number, 1);
        grid(d, "geCompute").setTextMatrix(3, 2, "1,000.00");
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(stored().number, 2);
    EXPECT_EQ(stored().user, "E100");
}

INSTANTIATE_TEST_SUITE_P(Backends, ComputationVersions,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
