// A window hands a date box a date (setDate, setDateRange, setMinimumDate, setMaximumDate), or a
// date and a time of day through ui::boxDateTime / ui::setBoxDateTime (src/ui/BoxDates.h), never
// a QDateTime of its own: Qt moves a moment handed to a date box into the box's own clock (UTC),
// so that east of UTC a local midnight is the day before and a limit at the present moment is
// the UTC day.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "SourceScan.h"

namespace {

// A call that hands a box a moment, unless the moment is the box's own (boxDateTime).
QRegularExpression momentHandedToABox() {
    return QRegularExpression(QStringLiteral(
        R"re(\b(setDateTime|setMinimumDateTime|setMaximumDateTime|setDateTimeRange)\s*\((?!\s*(?:ui::)?boxDateTime\())re"));
}

TEST(BoxDatesGuard, ThePatternFindsAMomentHandedToABoxAndNothingElse) {
    const struct {
        const char* line;
        bool found;
    } cases[] = {
        {"dtdate_->setMaximumDateTime(QDateTime::currentDateTime());", true},
        {"setDateTime(QDateTime(date, time));", true},
        {"dtpReceived_->setDateTime(now);", true},
        {"box->setMinimumDateTime(earliest);", true},
        {"box.setDateTimeRange(a, b);", true},
        {"setDateTime(boxDateTime(*this, date, time));", false},
        {"box.setDateTime(ui::boxDateTime(box, d, t));", false},
        {"ui::setBoxDateTime(*dtpReceived_, now);", false},
        {"dtdate_->setMaximumDate(today);", false},
        {"picker->setDate(now.date());", false},
    };
    const QRegularExpression pattern = momentHandedToABox();
    for (const auto& c : cases) {
        EXPECT_EQ(pattern.match(QString::fromLatin1(c.line)).hasMatch(), c.found) << c.line;
    }
}

TEST(BoxDatesGuard, NoFileHandsADateBoxAMomentOfItsOwn) {
    QStringList found;
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), testing_support::codeFiles(), momentHandedToABox())) {
        found << testing_support::where(f);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the one way hands its moment over.
    EXPECT_EQ(
        testing_support::scan(QStringLiteral("src/ui"), testing_support::codeFiles(),
                              QRegularExpression(QStringLiteral(R"(setDateTime\(boxDateTime)")))
            .size(),
        2);
}

}  // namespace
