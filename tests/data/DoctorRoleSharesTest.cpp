// An amount kept once per doctor (the HMO's part of the doctor's billed fee, the FD charge)
// spread over the doctor's roles on a claim: worked examples.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/DoctorRoleShares.h"

namespace {

using data::doctorRoles::Row;

// "role=part" of every role given a part, sorted.
QStringList roleParts(const std::vector<Row>& rows, const QHash<QString, double>& perDoctor) {
    // A QHash has no fixed iteration order, so the texts are sorted before they are compared; the
    // expected lists must therefore be written in sorted order too. Two decimals are enough, as
    // the parts are whole cents.
    const QHash<QString, double> parts = data::doctorRoles::spreadOverRoles(rows, perDoctor);
    QStringList out;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        out << it.key() + "=" + QString::number(it.value(), 'f', 2);
    }
    out.sort();
    return out;
}

// A row is the role, the doctor, the actual fee and the insurer's part. In the first case P leaves
// 1,100.00 of 7,339.75, so it takes 3000 × 1100 / 7339.75 = 449.61, and S, last in role order,
// takes the rest, 2,550.39. Taking the rest instead of rounding again keeps the sum exact. A role
// of a doctor with an amount is listed even at 0.00; roles of other doctors have no entry.
TEST(DoctorRoleShares, ADoctorsAmountIsSpreadOverTheDoctorsRolesOnce) {
    const struct {
        const char* what;
        std::vector<Row> rows;
        QHash<QString, double> perDoctor;
        QStringList parts;
    } cases[] = {
        {"by what each role leaves after the insurer (1,100.00 and 6,239.75)",
         {{"S", "D1", 12480, 6240.25}, {"P", "D1", 2600, 1500}},
         {{"D1", 3000}},
         {"P=449.61", "S=2550.39"}},
        {"the rows in any order: the same parts",
         {{"P", "D1", 2600, 1500}, {"S", "D1", 12480, 6240.25}},
         {{"D1", 3000}},
         {"P=449.61", "S=2550.39"}},
        {"a role the insurer pays in full takes none",
         {{"P", "D1", 2600, 2600}, {"S", "D1", 12480, 0}},
         {{"D1", 5000}},
         {"P=0.00", "S=5000.00"}},
        {"more than the patient's part: still spread, never counted twice",
         {{"P", "D1", 2600, 1500}, {"S", "D1", 12480, 6240}},
         {{"D1", 7540}},
         {"P=1129.97", "S=6410.03"}},
        {"every role paid in full by the insurer: by the actual fees",
         {{"P", "D1", 1000, 1000}, {"S", "D1", 3000, 3000}},
         {{"D1", 400}},
         {"P=100.00", "S=300.00"}},
        {"no fees at all: the first role in role order",
         {{"S", "D1", 0, 0}, {"P", "D1", 0, 0}},
         {{"D1", 250.5}},
         {"P=250.50", "S=0.00"}},
        {"a third of a cent: the cents to the last role",
         {{"S", "D1", 200, 0}, {"P", "D1", 100, 0}},
         {{"D1", 100}},
         {"P=33.33", "S=66.67"}},
        {"a doctor in one role takes the whole amount; other doctors take none",
         {{"P", "D1", 2600, 1500}, {"A", "D2", 3000, 1224}, {"P2", "D3", 800, 400}},
         {{"D2", 1776}},
         {"A=1776.00"}},
        {"an amount of a doctor without a row of the claim counts nowhere",
         {{"P", "D1", 2600, 1500}},
         {{"D9", 500}},
         {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roleParts(c.rows, c.perDoctor), c.parts) << c.what;
    }
}

// The vectors are compared with exact equality, so each part must be the very double its literal
// gives.
TEST(DoctorRoleShares, AShareSpreadOverChargesKeepsItsCents) {
    EXPECT_EQ(data::spreadShare(100, {1, 2}), std::vector<double>({33.33, 66.67}));
    // A negative weight counts as zero: it takes nothing and does not lower the total, so the two
    // weights of 1 get 50 each.
    EXPECT_EQ(data::spreadShare(100, {1, -5, 0, 1}), std::vector<double>({50, 0, 0, 50}));
    // With no weight to go by, nothing is handed out. The spread over roles differs here: it gives
    // the whole amount to the first role.
    EXPECT_EQ(data::spreadShare(100, {0, 0}), std::vector<double>({0, 0}));
}

}  // namespace
