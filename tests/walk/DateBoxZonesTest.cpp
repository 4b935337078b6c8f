// The date boxes of the program's windows on a machine set to the hospital's time zone, and to
// zones east and west of it: each window opened by its name as its callers open it, on the demo
// hospital, its date box typed into, pasted into and picked from its calendar as a clerk does.
// Each date a clerk gives a box is the date the box shows and keeps, in every zone at any hour;
// a window that limits a date by today limits it by the local day it opened on: that day is
// taken, the day after it refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <cctype>
#include <optional>
#include <string>
#include <tuple>

#include "InTimeZone.h"
#include "KeyboardTyping.h"
#include "WindowDateBoxes.h"
#include "ui/DateBox.h"
#include "ui/Windows.h"

namespace {

using testing_support::InTimeZone;
using walk::Backend;
using walk::OpenedOn;
using walk::typedDigits;
using walk::typeInto;
using walk::WindowBox;

// clang-format off
const WindowBox kWindowBoxes[] = {
    // A claim's admission date; Claim Form 1's date received.
    {"frmDirect", OpenedOn::Nothing, "", "", "dtpAdm", false},
    {"frmForm1Entry", OpenedOn::Stay, "IdNum", "Modal=1", "dtpReceived", false},
    // The windows that limit a date by today.
    {"frmDoctorListPatient", OpenedOn::Posted, "IDNumber", "EntryMode=\"New\"", "dtdate", true},
    // (the window opens the box closed to the clerk here: its limit is read)
    {"frmForm1Entry", OpenedOn::Stay, "IdNum", "Modal=1", "dtpBday", true},
    {"frmMedPaymentByPatient", OpenedOn::Nothing, "", "", "dpStart", true},
    // (the window opens the box closed to the clerk here: its limit is read)
    {"frmORList", OpenedOn::Nothing, "", "", "dpEnd", true},
    {"frmPMRF", OpenedOn::Nothing, "", "", "dpBDate", true},
    {"frmPayment", OpenedOn::Posted, "IdNum", "", "dtPayment", true},
    {"frmPaymentBatchEntry", OpenedOn::Nothing, "", "", "dtPayment", true},
    {"frmPurging", OpenedOn::Nothing, "", "", "DTend", true},
    {"frmReport", OpenedOn::Nothing, "", "ReportType=6", "dpStart", true},
    {"frmReportYearRange", OpenedOn::Nothing, "", "ReportType=1", "dpToYear", true},
    // (the window opens the box closed to the clerk here: its limit is read)
    {"frmTransmittalByBatch", OpenedOn::Nothing, "", "", "dpTransDate", true},
    {"frmTransmittalReport", OpenedOn::Nothing, "", "", "dpTransDate", true},
    {"frmTransmittalTBDots", OpenedOn::Nothing, "", "", "dpTransDate", true},
};
// clang-format on

// A date pasted into the box: its text in the box's form copied, the box's text selected whole
// (Ctrl+A), Ctrl+V, Tab.
void pasteInto(ui::DateBox& box, const QDate& date) {
    QGuiApplication::clipboard()->setText(date.toString(box.displayFormat()));
    testing_support::clickIntoDateBox(box, 1);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Tab);
}

// The day before the box's date picked from its calendar: a click on the box's arrow opens it on
// the box's date, Left goes back a day, Enter picks it.
void pickDayBefore(ui::DateBox& box) {
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 6, box.height() / 2));
    QCalendarWidget* calendar = box.calendarWidget();
    ASSERT_TRUE(calendar != nullptr && calendar->isVisible()) << "no calendar";
    QWidget* view = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
}

std::string zoneTestName(const char* zone) {
    std::string name;
    for (const char* c = zone; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

class DateBoxZones : public walk::WindowDateBoxesOf<std::tuple<Backend, const char*>> {
  protected:
    // The zone is the machine's from before the demo is made for its day to after the demo is
    // gone.
    void SetUp() override {
        const char* name = std::get<1>(GetParam());
        ASSERT_TRUE(InTimeZone::known(name)) << "the system does not know the zone " << name;
        zone_.emplace(name);
        walk::WindowDateBoxesOf<std::tuple<Backend, const char*>>::SetUp();
    }
    void TearDown() override {
        walk::WindowDateBoxesOf<std::tuple<Backend, const char*>>::TearDown();
        zone_.reset();
    }

    std::optional<InTimeZone> zone_;
};

// A date typed, one pasted and one picked from the calendar are each the date the box shows
// and keeps; a window's limit of today is the local day it opened on.
TEST_P(DateBoxZones, EachDateGivenIsTheDateKeptAndTodayIsTheLocalDay) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    for (const WindowBox& row : kWindowBoxes) {
        SCOPED_TRACE(std::string(row.window) + "." + row.box);
        inWindow(row, [&](ui::DateBox& box, const QDate& first, const QDate& last) {
            QLineEdit* edit = box.findChild<QLineEdit*>();
            const QDate today = box.maximumDate();
            if (row.upToToday) {
                EXPECT_TRUE(today == first || today == last)
                    << "the box takes dates up to " << today.toString(Qt::ISODate).toStdString()
                    << " on " << first.toString(Qt::ISODate).toStdString();
            }
            if (!box.isEnabled()) {
                return;  // the window opens it to no clerk's typing (its limit is read above)
            }
            // Dates within the box's range, the latest it takes among them.
            const QDate latest = row.upToToday ? today : first.addDays(30);
            const QDate earlier = latest.addYears(-1);
            const struct {
                const char* how;
                QDate date;
                std::function<void()> give;
            } given[] = {
                {"typed", latest, [&] { typeInto(box, latest); }},
                {"typed", earlier.addDays(3), [&] { typeInto(box, earlier.addDays(3)); }},
                {"pasted", earlier, [&] { pasteInto(box, earlier); }},
            };
            for (const auto& g : given) {
                SCOPED_TRACE(g.how);
                g.give();
                // A year box keeps the year given.
                EXPECT_EQ(typedDigits(box, box.date()), typedDigits(box, g.date));
                EXPECT_EQ(edit->text(), g.date.toString(box.displayFormat()));
                EXPECT_EQ(box.refusal(), "");
            }
            if (box.calendarPopup()) {
                const QDate shown = box.date();
                pickDayBefore(box);
                EXPECT_EQ(box.date(), shown.addDays(-1)) << "picked from the calendar";
                EXPECT_EQ(edit->text(), shown.addDays(-1).toString(box.displayFormat()));
            }
            if (row.upToToday) {
                // The day after the window's today is refused: the box keeps its date.
                const QDate kept = box.date();
                const QDate tomorrow = box.displayFormat() == QLatin1String("yyyy")
                                           ? today.addYears(1)
                                           : today.addDays(1);
                typeInto(box, tomorrow);
                EXPECT_EQ(box.date(), kept);
                EXPECT_TRUE(box.refusal().endsWith(
                    QStringLiteral(" to %1.").arg(today.toString(QStringLiteral("MM/dd/yyyy")))))
                    << box.refusal().toStdString();
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DateBoxZones,
                         ::testing::Combine(::testing::Values(Backend::SQLite),
                                            ::testing::ValuesIn(testing_support::kTestZones)),
                         [](const auto& p) { return zoneTestName(std::get<1>(p.param)); });

}  // namespace
