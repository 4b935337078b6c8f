// The admission and discharge weighed as the moments the save stores: an admission's discharge
// at the time of day its date was given (the time box aside) unless the hospital keeps the time
// typed, a visit's at the time typed; a claim without a discharge has none to weigh. The
// discharge a window shows for a stored claim whose time the clerk types. The disposition a save
// writes when none is chosen.
#include <gtest/gtest.h>

#include "claims/ClaimMoments.h"
#include "ui/values/Formats.h"

namespace {

struct MomentCase {
    const char* what;
    const char* idNum;
    QDate discharged;
    QTime timeOfDate;  // the time the date box was given
    QTime typed;       // the time box
    bool timeTyped;    // the hospital keeps the time typed
    QDateTime stored;  // invalid: none
    const char* refusal;
};

TEST(ClaimMoments, TheDischargeAsStoredWeighedAgainstTheAdmission) {
    // Admitted 12/14/2026 at 11:28 PM.
    const QDate day(2026, 12, 14);
    const MomentCase cases[] = {
        {"a visit typed two hours before", "2000401B", day, QTime(10, 0), QTime(21, 28), false,
         QDateTime(day, QTime(21, 28)),
         "Time Discharged (09:28:00 PM) is before Time Admitted (11:28:00 PM) on 12/14/2026."},
        {"a visit a minute after", "2000401B", day, QTime(10, 0), QTime(23, 29), false,
         QDateTime(day, QTime(23, 29)), ""},
        {"a visit at the same moment", "2000401B", day, QTime(), QTime(23, 28), false,
         QDateTime(day, QTime(23, 28)), ""},
        {"an admission moved to its day: the time its date had", "1002996", day, QTime(10, 24),
         QTime(23, 50), false, QDateTime(day, QTime(10, 24)),
         "Time Discharged (10:24:00 AM) is before Time Admitted (11:28:00 PM) on 12/14/2026."},
        {"an admission where the time typed is kept", "1002996", day, QTime(10, 24), QTime(23, 50),
         true, QDateTime(day, QTime(23, 50)), ""},
        {"an admission where the time typed is kept, typed before", "1002996", day, QTime(23, 50),
         QTime(23, 27, 59), true, QDateTime(day, QTime(23, 27, 59)),
         "Time Discharged (11:27:59 PM) is before Time Admitted (11:28:00 PM) on 12/14/2026."},
        {"a direct filer's claim the day before", "3001D", day.addDays(-1), QTime(), QTime(23, 59),
         false, QDateTime(day.addDays(-1), QTime(23, 59)),
         "Date Discharged (12/13/2026) is before Date Admitted (12/14/2026)."},
        {"an admission the next day", "1002996", day.addDays(1), QTime(0, 0), QTime(), false,
         QDateTime(day.addDays(1), QTime(0, 0)), ""},
        {"a patient still confined", "1002996", ui::NullDate, QTime(17, 0), QTime(17, 0), false,
         QDateTime(), ""},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.what);
        claims::ClaimPatient p;
        p.idNum = QLatin1String(c.idNum);
        p.admissionDate = day;
        p.admissionTime = QTime(23, 28);
        p.dischargeDate = c.discharged;
        p.dischargeTimeOfDate = c.timeOfDate;
        p.dischargeTime = c.typed;
        EXPECT_EQ(claims::admissionMoment(p), QDateTime(day, QTime(23, 28)));
        EXPECT_EQ(claims::hasDischarge(p), c.stored.isValid());
        EXPECT_EQ(claims::dischargeMoment(p, c.timeTyped), c.stored);
        EXPECT_EQ(claims::dischargeOrderRefusal(p, c.timeTyped), QLatin1String(c.refusal));
    }
}

// The discharge a window shows for a stored visit's claim, admitted 05/01/2010 at 9:00 AM: what
// is stored, but for none (the admission) and one before the admission on its day where the clerk
// cannot type the time (the admission, which the save takes); where he can, the save refuses it.
TEST(ClaimMoments, AStoredDischargeTheClerkCannotCorrectShowsAsTheAdmission) {
    const QDate day(2010, 5, 1);
    const QDateTime admitted(day, QTime(9, 0));
    const struct {
        const char* what;
        QDateTime stored;  // invalid: none
        bool timeTypable;
        QDateTime shown;
        bool refused;
    } cases[] = {
        {"none", QDateTime(), false, admitted, false},
        {"none, the time box open", QDateTime(), true, admitted, false},
        {"midnight of its day", QDateTime(day, QTime(0, 0)), false, admitted, false},
        {"midnight of its day, the time box open", QDateTime(day, QTime(0, 0)), true,
         QDateTime(day, QTime(0, 0)), true},
        {"a second before", QDateTime(day, QTime(8, 59, 59)), false, admitted, false},
        {"the admission itself", admitted, false, admitted, false},
        {"after it", QDateTime(day, QTime(11, 45)), false, QDateTime(day, QTime(11, 45)), false},
        {"the day before: the date box's", QDateTime(day.addDays(-1), QTime(23, 0)), false,
         QDateTime(day.addDays(-1), QTime(23, 0)), true},
        {"the next day before its time", QDateTime(day.addDays(1), QTime(0, 0)), false,
         QDateTime(day.addDays(1), QTime(0, 0)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime shown = claims::storedDischargeShown(admitted, c.stored, c.timeTypable);
        EXPECT_EQ(shown, c.shown);
        // What the save weighs when the clerk leaves it as shown.
        claims::ClaimPatient p;
        p.idNum = QStringLiteral("2011B");
        p.admissionDate = day;
        p.admissionTime = admitted.time();
        p.dischargeDate = shown.date();
        p.dischargeTime = shown.time();
        EXPECT_EQ(!claims::dischargeOrderRefusal(p, false).isEmpty(), c.refused);
    }
}

TEST(ClaimMoments, NoDispositionChosenIsImprovedOnceDischargedAndNoneWhileConfined) {
    EXPECT_EQ(claims::dispositionSaved(-1, true), "I");
    EXPECT_EQ(claims::dispositionSaved(-1, false), "");
    EXPECT_EQ(claims::dispositionSaved(5, true), "T");
    EXPECT_EQ(claims::dispositionSaved(1, false), "R") << "a disposition the clerk chose";
}

}  // namespace
