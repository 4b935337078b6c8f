#include <gtest/gtest.h>

#include <vector>

#include "computation/DoctorFeeGrid.h"

namespace {

using computation::AccreditationReminder;
using computation::DoctorFeeCells;

DoctorFeeCells row(const char* role, const char* actual, const char* philHealth = "") {
    return {"DR. X", actual, philHealth, "", "", role};
}

QStringList fees(const std::vector<DoctorFeeCells>& rows) {
    QStringList out;
    for (const DoctorFeeCells& r : rows) {
        out << r.philHealth;
    }
    return out;
}

TEST(DoctorFeeGrid, RuvPoolOfSurgeonsAndAnesthesiologists) {
    struct Case {
        const char* name;
        std::vector<DoctorFeeCells> rows;
        double amount;
        const char* site;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"surgeons share the pool",
         {row("S", "15000.00"), row("S2", "3000.00"), row("S3", "2000.00")},
         20000,
         "",
         {"15000.00", "3000.00", ""}},
        {"charge above the amount: the amount", {row("S", "15000.00")}, 10000, "", {"10000.00"}},
        {"... not filled where fees are allocated by hand",
         {row("S", "15000.00")},
         10000,
         "QTB",
         {""}},
        {"no charge: the pool", {row("S", "0.00")}, 20000, "KORVAN", {"16000.00"}},
        {"no charge, anesthesiologist: capped", {row("A", "")}, 20000, "", {"5000.00"}},
        {"no charge, anesthesiologist: 30%", {row("A", "")}, 10000, "", {"3000.00"}},
        {"anesthesiologist compared with the whole amount",
         {row("A", "8000.00")},
         10000,
         "",
         {"8000.00"}},
        {"no amount", {row("S", ""), row("A", "")}, 0, "", {"0.00", "0.00"}},
        {"no amount, by hand", {row("S", ""), row("A", "")}, 0, "VEQUTZ", {"", ""}},
        {"nothing at XWF", {row("S", "0"), row("A", "")}, 20000, "XWF", {"", ""}},
        {"physicians and rows without a role untouched",
         {row("P", "500"), row("", "500"), {"", "500", "", "", "", "S"}},
         20000,
         "",
         {"", "", ""}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        computation::ComputeDoctorPFByRVU(c.rows, c.amount, c.site);
        EXPECT_EQ(fees(c.rows), c.expected);
    }
}

TEST(DoctorFeeGrid, AccreditationReminders) {
    EXPECT_EQ(computation::accreditationReminder(-1, 30), AccreditationReminder::Expired);
    EXPECT_EQ(computation::accreditationReminder(0, 30), AccreditationReminder::Expiring);
    EXPECT_EQ(computation::accreditationReminder(29, 30), AccreditationReminder::Expiring);
    EXPECT_EQ(computation::accreditationReminder(30, 30), AccreditationReminder::None);
    EXPECT_EQ(computation::accreditationReminderText(AccreditationReminder::Expired,
                                                     " Dela Cruz, Juan ", "03/01/2024"),
              "PhilHealth Acrreditation License for Dr. Dela Cruz, Juan was already expired : "
              "03/01/2024");
    EXPECT_EQ(computation::accreditationReminderText(AccreditationReminder::Expiring, "O'Neil",
                                                     "04/01/2024"),
              "PhilHealth Acrreditation License for Dr. O'Neil will be expired on : 04/01/2024");
}

TEST(DoctorFeeGrid, RolesPartsAndTotal) {
    EXPECT_FALSE(computation::IsRoleTaken({"P", "S", "A"}, "S", 2));
    EXPECT_TRUE(computation::IsRoleTaken({"P", "S", "A", "S"}, "S", 2));
    EXPECT_FALSE(computation::IsRoleTaken({"P", "s"}, "S", 1));
    EXPECT_EQ(computation::insurerFeeOfParts("1000.50", "abc"), "1000.50");
    EXPECT_EQ(computation::insurerFeeOfParts("600", "400.25"), "1000.25");
    EXPECT_DOUBLE_EQ(computation::SumDoctorPhilHealthPF({"100.25", "", "n/a"}), 100.25);
    EXPECT_DOUBLE_EQ(computation::SumDoctorPhilHealthPF({}), 0);
}

}  // namespace
