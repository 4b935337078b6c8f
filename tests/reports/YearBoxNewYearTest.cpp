// The year boxes of the yearly report dialogs on New Year's night: each dialog opened at
// 23:59:55 on 31 December and its year box used at 00:00:03 takes the new year typed, pasted or
// stepped Up, and refuses the year after. The dialogs run in a process of its own whose clock
// is faked (libfaketime) to the middle of 31 December in UTC; the local clock is then set to
// the seconds around midnight by the machine's zone, so that the dialogs read the day the way
// they always do, whatever the hour.
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <optional>
#include <string>

#include "InTimeZone.h"
#include "KeyboardTyping.h"
#include "ReportDialogFixture.h"
#include "TestChild.h"
#include "ui/DateBox.h"

using testing_support::child;

namespace {

const char* const kNewYearChildVar = "DAVRELON_NEW_YEAR_CLERK";

// The clerk's part, run in the child.
class NewYearYearBoxes : public testing_support::ReportDialogFixture {
  protected:
    void SetUp() override {
        if (qEnvironmentVariable(kNewYearChildVar) != QLatin1String("1")) {
            GTEST_SKIP() << "run by YearBoxesAcrossNewYear in a process of its own";
        }
        ReportDialogFixture::SetUp();
    }
};

enum class Use { Typed, Pasted, SteppedUp };

TEST_F(NewYearYearBoxes, TakeTheNewYearAfterMidnight) {
    using testing_support::fixedZone;
    using testing_support::InTimeZone;
    const QDate eve = QDateTime::currentDateTimeUtc().date();
    ASSERT_TRUE(eve.month() == 12 && eve.day() == 31) << "the clock is not on New Year's Eve";
    const QString newYear = QString::number(eve.year() + 1);
    const struct {
        const char* dialog;
        int reportType;  // 0: none given
        const char* box;
    } boxes[] = {
        {"frmReportAllYear", 1, "dpYear"},     {"frmReportByYear", 1, "dpYear"},
        {"frmReportByYearNew", 0, "dpStart"},  {"frmReportYearRange", 1, "dpfrmYear"},
        {"frmReportYearRange", 1, "dpToYear"},
    };
    for (const auto& b : boxes) {
        for (const Use use : {Use::Typed, Use::Pasted, Use::SteppedUp}) {
            SCOPED_TRACE(std::string(b.dialog) + "." + b.box + " " +
                         std::to_string(static_cast<int>(use)));
            ui::Instances::unloadAll();
            const int east = testing_support::eastWhereNowIs(QTime(23, 59, 55));
            std::optional<InTimeZone> zone;
            zone.emplace(fixedZone(east).constData());
            ASSERT_EQ(QDate::currentDate(), eve);
            ui::WindowArgs args;
            if (b.reportType != 0) {
                args.insert(QStringLiteral("ReportType"), b.reportType);
            }
            open(QString::fromLatin1(b.dialog), args, [&](QDialog& d) {
                auto* box = child<ui::DateBox>(d, b.box);
                QLineEdit* edit = box->findChild<QLineEdit*>();
                d.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                ASSERT_EQ(box->date(), eve) << "the dialog did not open on New Year's Eve";
                // Midnight passes: 00:00:03 of 1 January.
                const qint64 toMidnight =
                    QDateTime::currentDateTime().secsTo(QDateTime(eve.addDays(1), QTime(0, 0)));
                zone.reset();
                zone.emplace(fixedZone(east + static_cast<int>(toMidnight) + 3).constData());
                ASSERT_EQ(QDate::currentDate(), eve.addDays(1));
                testing_support::clickIntoDateBox(*box, 1);
                switch (use) {
                    case Use::Typed:
                        QTest::keyClicks(box, newYear);
                        break;
                    case Use::Pasted:
                        QGuiApplication::clipboard()->setText(newYear);
                        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                        break;
                    case Use::SteppedUp:
                        QTest::keyClick(box, Qt::Key_Up);
                        break;
                }
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(box->refusal().toStdString(), "");
                EXPECT_EQ(edit->text(), newYear);
                EXPECT_EQ(box->date(), eve.addDays(1));
                // The year after is refused, the new year kept.
                testing_support::clickIntoDateBox(*box, 1);
                QTest::keyClicks(box, QString::number(eve.year() + 2));
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(box->refusal(),
                          QStringLiteral("Type a date from 01/01/1900 to %1.")
                              .arg(eve.addDays(1).toString(QStringLiteral("MM/dd/yyyy"))));
                EXPECT_EQ(edit->text(), newYear);
                d.reject();
            });
        }
    }
}

TEST(YearBoxesAcrossNewYear, TheYearlyDialogsTakeTheNewYearAfterMidnight) {
    const QDate today = QDateTime::currentDateTimeUtc().date();
    QString why;
    QMap<QString, QString> environment = testing_support::fakedClock(
        QDateTime(QDate(today.year(), 12, 31), QTime(12, 0), Qt::UTC), &why);
    ASSERT_FALSE(environment.isEmpty()) << why.toStdString();
    environment.insert(QString::fromLatin1(kNewYearChildVar), QStringLiteral("1"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    testing_support::TestChild clerk(QStringLiteral("NewYearYearBoxes.*"), environment);
    EXPECT_EQ(clerk.finish(120000), 0) << clerk.everything();
    EXPECT_TRUE(clerk.output().contains(QLatin1String("[  PASSED  ] 1 test")))
        << clerk.everything();
}

}  // namespace
