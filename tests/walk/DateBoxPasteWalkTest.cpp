// The date boxes of the program's windows as a clerk pastes into them, and as a clerk types into
// them when the window was opened before midnight: each window opened by its name as its
// callers open it, on the demo hospital.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>

#include "InTimeZone.h"
#include "WindowDateBoxes.h"
#include "ui/DateBox.h"

namespace {

using testing_support::fixedZone;
using testing_support::InTimeZone;
using walk::Backend;
using walk::OpenedOn;
using walk::typeInto;
using walk::WindowBox;

using DateBoxPasteWalk = walk::WindowDateBoxesOf<Backend>;

// "Type a date from <earliest> to <latest>." of the box.
QString rangeRefusal(const ui::DateBox& box) {
    const QString form = QStringLiteral("MM/dd/yyyy");
    return QStringLiteral("Type a date from %1 to %2.")
        .arg(box.minimumDate().toString(form), box.maximumDate().toString(form));
}

// A text pasted into each kind of box (a day, a month and a year, a year) is typed: a date that
// is no date, outside the box's range or in another form is refused in the words a typed date
// gets, the box keeping its date and the caret; a date in the box's form is taken as it reads.
TEST_P(DateBoxPasteWalk, APastedDateIsRefusedOrTakenAsTyped) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    // clang-format off
    const WindowBox boxes[] = {
        {"frmDirect", OpenedOn::Nothing, "", "", "dtpAdm", false},
        {"frmPayment", OpenedOn::Posted, "IdNum", "", "dtPayment", true},
        {"frmMonthlySummary", OpenedOn::Nothing, "", "", "dtDate", false},
        {"frmReportYearRange", OpenedOn::Nothing, "", "ReportType=1", "dpToYear", true},
    };
    // clang-format on
    for (const WindowBox& row : boxes) {
        SCOPED_TRACE(std::string(row.window) + "." + row.box);
        inWindow(row, [&](ui::DateBox& box, const QDate&, const QDate&) {
            ASSERT_TRUE(box.isEnabled());
            const QString form = box.displayFormat();
            const QString noDate = QStringLiteral("%1 is not a date.");
            // (pasted, refusal; "" where the date is taken)
            QList<std::pair<QString, QString>> pasted;
            for (const char* text : {"02/30/2027", "04/31/2027", "02/29/2027", "11/31/2026",
                                     "2026-12-18", "13/01/2026", "12/18/2026 13:45"}) {
                pasted.append({QString::fromLatin1(text), noDate.arg(QString::fromLatin1(text))});
            }
            pasted.append({box.minimumDate().addYears(-1).toString(form), rangeRefusal(box)});
            if (box.maximumDate() < QDate(2200, 1, 1)) {
                pasted.append({QDate(2200, 1, 1).toString(form), rangeRefusal(box)});
            }
            const QDate taken = std::min(box.maximumDate(), QDate::currentDate()).addYears(-1);
            pasted.append({taken.toString(form), QString()});
            for (const auto& [text, refusal] : pasted) {
                SCOPED_TRACE(text.toStdString());
                const QString before = box.findChild<QLineEdit*>()->text();
                QGuiApplication::clipboard()->setText(text);
                testing_support::clickIntoDateBox(box, 1);
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(box.refusal(), refusal);
                EXPECT_TRUE(box.hasFocus());
                if (!refusal.isEmpty()) {
                    EXPECT_EQ(box.findChild<QLineEdit*>()->text(), before);
                    ASSERT_NE(box.refusalNote(), nullptr);
                    EXPECT_TRUE(box.refusalNote()->isVisible());
                    EXPECT_EQ(box.refusalNote()->text(), refusal);
                }
                QTest::keyClick(&box, Qt::Key_Tab);
                EXPECT_EQ(box.findChild<QLineEdit*>()->text(), refusal.isEmpty() ? text : before);
                if (refusal.isEmpty()) {
                    EXPECT_EQ(box.date().toString(form), text);
                }
            }
        });
    }
}

// A window opened at 23:59 and used at 00:01: the date it showed stays; the new day typed is
// taken, the day after it refused. The local clock is moved by the machine's zone, so that the
// window reads the day the way it always does.
TEST_P(DateBoxPasteWalk, AWindowOpenBeforeMidnightTakesTheNewDay) {
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    // clang-format off
    const WindowBox boxes[] = {
        {"frmPaymentBatchEntry", OpenedOn::Nothing, "", "", "dtPayment", true},
        {"frmPayment", OpenedOn::Posted, "IdNum", "", "dtPayment", true},
        {"frmTransmittalReport", OpenedOn::Nothing, "", "", "dpTransDate", true},
        {"frmReport", OpenedOn::Nothing, "", "ReportType=6", "dpStart", true},
    };
    // clang-format on
    for (const WindowBox& row : boxes) {
        SCOPED_TRACE(std::string(row.window) + "." + row.box);
        const int east = testing_support::eastWhereNowIs(QTime(23, 59));
        std::optional<InTimeZone> zone;
        zone.emplace(fixedZone(east).constData());
        inWindow(row, [&](ui::DateBox& box, const QDate& first, const QDate& last) {
            ASSERT_EQ(first, last) << "the window did not open before midnight";
            const QDate day = first;
            EXPECT_EQ(box.maximumDate(), day);
            const QDate shown = box.date();
            // Midnight passes.
            const QDateTime now = QDateTime::currentDateTime();
            const int toMidnight =
                static_cast<int>(now.secsTo(QDateTime(day.addDays(1), QTime(0, 0))));
            zone.reset();
            zone.emplace(fixedZone(east + toMidnight + 60).constData());
            ASSERT_EQ(QDate::currentDate(), day.addDays(1));
            EXPECT_EQ(box.date(), shown) << "the date shown changed under the clerk";
            typeInto(box, day.addDays(1));
            EXPECT_EQ(box.refusal(), "");
            EXPECT_EQ(box.date(), day.addDays(1));
            typeInto(box, day.addDays(2));
            EXPECT_EQ(box.date(), day.addDays(1));
            EXPECT_EQ(box.refusal(), rangeRefusal(box));
            EXPECT_TRUE(box.refusal().endsWith(
                day.addDays(1).toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('.')));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DateBoxPasteWalk, ::testing::Values(Backend::SQLite),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
