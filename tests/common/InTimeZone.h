#pragma once

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>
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

// Zones of the hospital's country and around the world, each test runs its dates in: east of
// UTC by 8 hours (the hospital's own) and by 14, UTC, west by 5 (4 in summer) and by 11. At
// any moment the local day of one of the farthest two differs from UTC's.
inline constexpr const char* kTestZones[] = {"Asia/Manila", "Pacific/Kiritimati", "UTC",
                                             "America/New_York", "Pacific/Pago_Pago"};

}  // namespace testing_support
