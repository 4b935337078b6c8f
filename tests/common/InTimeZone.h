#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <QtGlobal>
#include <cstdlib>
#include <ctime>

namespace testing_support {

// The test program runs in another time zone for the object's lifetime, as on a machine set to
// it: TZ names the zone and the C library reads it again (tzset), which Qt's local time and
// QTimeZone::systemTimeZone() follow at once. The zone before it is back afterwards.
class InTimeZone {
  public:
    explicit InTimeZone(const char* zone)
        : wasSet_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // Whether the system knows the zone (its tzdata file): an unknown zone is UTC.
    static bool known(const char* zone) { return QTimeZone(QByteArray(zone)).isValid(); }
    ~InTimeZone() {
        if (wasSet_) {
            qputenv("TZ", before_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

  private:
    bool wasSet_;
    QByteArray before_;
};

// A zone `east` seconds east of UTC without summer time, as TZ names it ("LCL-08:00:00"; POSIX
// counts west).
inline QByteArray fixedZone(int east) {
    const int a = std::abs(east);
    return QByteArray("LCL") + (east > 0 ? "-" : "+") +
           QTime(0, 0).addSecs(a).toString(QStringLiteral("hh:mm:ss")).toLatin1();
}

// How far east of UTC (in seconds, within 12 hours) a zone lies whose clock reads `at` now: a
// test sets the local clock to just before midnight whatever the hour it runs at.
inline int eastWhereNowIs(const QTime& at) {
    const int utc = static_cast<int>(QDateTime::currentSecsSinceEpoch() % 86400);
    int east = at.msecsSinceStartOfDay() / 1000 - utc;
    if (east > 12 * 3600) {
        east -= 86400;
    } else if (east <= -12 * 3600) {
        east += 86400;
    }
    return east;
}

// Zones of the hospital's country and around the world, each test runs its dates in: east of
// UTC by 8 hours (the hospital's own) and by 14, UTC, west by 5 (4 in summer) and by 11. At
// any moment the local day of one of the farthest two differs from UTC's.
inline constexpr const char* kTestZones[] = {"Asia/Manila", "Pacific/Kiritimati", "UTC",
                                             "America/New_York", "Pacific/Pago_Pago"};

}  // namespace testing_support
