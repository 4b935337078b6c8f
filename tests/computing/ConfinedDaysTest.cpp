// A confined patient's days in the computation windows run to the day the window is opened,
// not to the day of the log-in: a session logged in before midnight and a window opened after
// it count the new day.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "../entry/PickerFixture.h"
#include "InTimeZone.h"
#include "WindowSteps.h"
#include "state/Globals.h"

namespace {

class ConfinedDays : public testing_support::PickerTest {};

TEST_F(ConfinedDays, RunToTodayNotToTheDayOfTheLogIn) {
    // Noon on the machine's clock whatever the hour: no midnight passes during the test.
    testing_support::InTimeZone noon(
        testing_support::fixedZone(testing_support::eastWhereNowIs(QTime(12, 0))).constData());
    window_steps::computationSettings("XWF");
    const QDate today = QDate::currentDate();
    // The session logged in yesterday, just before midnight.
    state::globals().datServerDate = QDateTime(today.addDays(-1), QTime(23, 58));
    window_steps::insertConfinement(db(), "1001", QDateTime(today.addDays(-3), QTime(9, 0)),
                                    QDateTime());
    for (const char* window : {"frmMedComputationNew", "frmMedComputationACR"}) {
        SCOPED_TRACE(window);
        bool opened = false;
        window_steps::openComputation(dialogs, window, "1001", [&](QDialog& d) {
            opened = true;
            EXPECT_EQ(d.findChild<QLineEdit*>("txtDays")->text(), "3");
        });
        EXPECT_TRUE(opened) << messages.texts().join(" / ").toStdString();
        ui::Instances::unloadAll();
    }
}

}  // namespace
