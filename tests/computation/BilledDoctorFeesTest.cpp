// A doctor's roles within what his fee lines bill now (computation/BilledDoctorFees.h): a fee
// billing lowered is never claimed above it, the insurer's share of a lowered role within its
// Actual fee; a fee billing left alone, or one typed below its line, stays as it is.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "computation/BilledDoctorFees.h"

namespace {

using computation::BilledRoleFee;
using ui::Money;

QString feesText(const std::vector<BilledRoleFee>& roles) {
    QStringList out;
    for (const BilledRoleFee& r : roles) {
        out << QStringLiteral("%1/%2")
                   .arg(r.actual.toDouble(), 0, 'f', 2)
                   .arg(r.insurer.toDouble(), 0, 'f', 2);
    }
    return out.join(QLatin1Char(' '));
}

TEST(BilledDoctorFees, ARoleIsNeverClaimedAboveWhatItsFeeLinesBillNow) {
    const auto m = [](double v) { return Money(v); };
    const struct {
        const char* what;
        std::vector<BilledRoleFee> roles;  // in role order
        std::vector<Money> lines;          // the doctor's fee lines now, in bill order
        const char* now;
    } cases[] = {
        {"the physician's line lowered from 1,320.00 to 528.00",
         {{m(1320), m(900)}},
         {m(528)},
         "528.00/528.00"},
        {"lowered, the PhilHealth fee still within it",
         {{m(1760), m(600)}},
         {m(704)},
         "704.00/600.00"},
        {"the line as computed", {{m(1320), m(900)}}, {m(1320)}, "1320.00/900.00"},
        {"a fee typed below its line", {{m(1188), m(900)}}, {m(1320)}, "1188.00/900.00"},
        {"the line raised: the fee stays", {{m(1320), m(900)}}, {m(2000)}, "1320.00/900.00"},
        {"the line zeroed", {{m(1320), m(900)}}, {m(0)}, "0.00/0.00"},
        {"the line reversed", {{m(1320), m(900)}}, {m(1320), m(-1320)}, "0.00/0.00"},
        {"no fee line: his fee is typed", {{m(1320), m(900)}}, {}, "1320.00/900.00"},
        {"two roles, the physician's line lowered",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(528), m(3360)},
         "528.00/528.00 3360.00/1680.00"},
        {"two roles, the surgeon's line lowered, billed first",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(1344), m(1320)},
         "1320.00/900.00 1344.00/1344.00"},
        {"two roles, one visit of the physician's two lowered",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(660), m(3360), m(264)},
         "924.00/900.00 3360.00/1680.00"},
        {"one line for both roles, lowered",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(8000)},
         "320.00/320.00 7680.00/3840.00"},
        {"one line for both roles, lowered below the surgeon's part",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(5000)},
         "0.00/0.00 5000.00/3840.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(feesText(computation::roleFeesWithinBill(c.roles, c.lines)).toStdString(),
                  std::string(c.now));
    }
}

}  // namespace
