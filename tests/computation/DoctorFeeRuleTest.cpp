// The rule of a doctor's role rows, by the worked examples of the claims it was made for: a
// role added for a doctor already on the claim, the insurer's fee a role starts with, the case
// rates' professional fee, and what a save of the rows refuses.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "computation/DoctorFeeRule.h"

namespace {

using computation::DoctorRoleRow;
using ui::Money;

Money peso(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

std::vector<Money> pesos(std::initializer_list<const char*> texts) {
    std::vector<Money> out;
    for (const char* t : texts) {
        out.push_back(peso(t));
    }
    return out;
}

// A role added for a doctor on the claim takes no insurer's fee and what his fee leaves.
TEST(DoctorFeeRule, AnAddedRoleTakesWhatHisFeeLeavesAndNoInsurersFee) {
    struct Case {
        const char* name;
        const char* fee;
        std::vector<Money> others;
        const char* actual;
    };
    const std::vector<Case> cases = {
        // 1001272: the physician 3,000 on a 3,000 bill line, a surgeon's role added.
        {"the bill line taken by his first role", "3000", pesos({"3000"}), "0"},
        {"part of the bill line left", "4000", pesos({"2500"}), "1500"},
        {"two roles before it", "5000", pesos({"1000", "1500"}), "2500"},
        {"his roles above the line leave nothing", "3000", pesos({"2816", "416"}), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const computation::RoleFees fees = computation::addedRoleFees(peso(c.fee), c.others);
        EXPECT_EQ(fees.actual, peso(c.actual));
        EXPECT_EQ(fees.insurer, Money());
    }
}

// The insurer's fee a role starts with: the doctor's fee by the rule, less his other roles',
// within the role's Actual fee and what the case rates leave.
TEST(DoctorFeeRule, ARoleStartsWithTheInsurersFeeTheRuleAndTheCaseRatesLeave) {
    struct Case {
        const char* name;
        const char* share;
        std::vector<Money> others;
        const char* actual;
        std::optional<Money> caseRatesLeft;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // 1000298: a doctor added whose recorded fee is 4,800, on a 3,000 professional fee.
        {"recorded above the case rates", "4800", {}, "4800", peso("3000"), "3000"},
        {"recorded within them", "1600", {}, "1600", peso("3000"), "1600"},
        {"the case rates taken by the others", "1200", {}, "4000", peso("0"), "0"},
        {"no case rate", "4800", {}, "6000", std::nullopt, "4800"},
        {"never above the role's Actual fee", "2400", {}, "600", std::nullopt, "600"},
        {"an Actual fee still to come", "1200", {}, "0", std::nullopt, "1200"},
        // Claim entry's share of a doctor in two roles (case A, ceiling 2,000): the second role
        // takes what the first left of his one share.
        {"his other role took part of it", "2000", pesos({"1500"}), "1500", std::nullopt, "500"},
        {"his other role took all of it", "2000", pesos({"2000"}), "1500", std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            computation::roleInsurerFee(peso(c.share), c.others, peso(c.actual), c.caseRatesLeft),
            peso(c.expected));
    }
}

TEST(DoctorFeeRule, TheCaseRatesFeeIsTheFeeOfEachCaseRateChosen) {
    EXPECT_EQ(computation::caseRatesFee("7", "3000", "1", "500"), peso("3000"));
    EXPECT_EQ(computation::caseRatesFee("7", "3000", "8", "500"), peso("3500"));
    EXPECT_EQ(computation::caseRatesFee(" 7 ", "3000.50", "", ""), peso("3000.5"));
    EXPECT_EQ(computation::caseRatesFee("1", "3000", "1", "500"), std::nullopt);
    EXPECT_EQ(computation::caseRatesFee("", "", "", ""), std::nullopt);
    EXPECT_EQ(computation::caseRatesFeeLeft(peso("3000"), pesos({"250", "800", "750"})),
              peso("1200"));
    EXPECT_EQ(computation::caseRatesFeeLeft(peso("3000"), pesos({"2400", "2400"})), peso("0"));
}

// What a save of the doctor rows refuses, first refusal first; the rows of the worked claims.
TEST(DoctorFeeRule, ASaveRefusesRolesThatAskTheInsurerForMoreThanTheDoctorIsPaid) {
    const auto row = [](const char* code, const char* place, const char* actual,
                        const char* insurer) {
        return DoctorRoleRow{QString::fromLatin1(code), QStringLiteral("REYES, ANA"),
                             QString::fromLatin1(place), peso(actual), peso(insurer)};
    };
    struct Case {
        const char* name;
        std::vector<DoctorRoleRow> rows;
        QMap<QString, Money> billed;
        std::optional<Money> caseRates;
        QString refusal;
    };
    const QString aboveActual = QStringLiteral(
        "The insurer's share of Dr. REYES, ANA in %1 (%2) is more than the Actual fee of that "
        "role (%3): a role's insurer share is never more than its own Actual fee.");
    const QString aboveBill = QStringLiteral(
        "The roles of Dr. REYES, ANA share his billed fee of %1: their Actual fees add up to %2, "
        "in %3. Set each role's part in its Actual cell.");
    const std::vector<Case> cases = {
        // 1001272: the physician's insurer fee copied into the surgeon's role added.
        {"the insurer's fee copied into an added role",
         {row("D1", "doctor row 1", "600", "2400"), row("D1", "doctor row 2", "2400", "2400")},
         {{"D1", peso("3000")}},
         peso("9000"),
         aboveActual.arg("doctor row 1", "2,400.00", "600.00")},
        // 1000294: the surgeon's role with the physician's whole insurer fee.
        {"a role with the doctor's whole insurer fee",
         {row("D1", "doctor row 1", "2700", "2700"), row("D1", "doctor row 2", "1200", "2700")},
         {{"D1", peso("3900")}},
         peso("9000"),
         aboveActual.arg("doctor row 2", "2,700.00", "1,200.00")},
        // 1000298: a physician's Actual 800 beside an insurer's fee of 4,800.
        {"one role above its Actual fee",
         {row("D1", "the Physician 1 row", "800", "4800")},
         {},
         std::nullopt,
         aboveActual.arg("the Physician 1 row", "4,800.00", "800.00")},
        // 1002001: claim entry's surgeon's slot with the bill line beside the physician's.
        {"roles above the bill line",
         {row("D1", "the Physician 1 row", "2816", "2816"),
          row("D1", "the Surgeon 1 row", "2816", "2400")},
         {{"D1", peso("2816")}},
         std::nullopt,
         aboveBill.arg("2,816.00", "5,632.00",
                       "the Physician 1 row (2,816.00) and the Surgeon 1 row (2,816.00)")},
        // 1000295: 7,000 of roles on a 6,400 bill line.
        {"roles of 7,000 on a 6,400 bill line",
         {row("D1", "doctor row 1", "4000", "2000"), row("D1", "doctor row 2", "3000", "0")},
         {{"D1", peso("6400")}},
         std::nullopt,
         aboveBill.arg("6,400.00", "7,000.00",
                       "doctor row 1 (4,000.00) and doctor row 2 (3,000.00)")},
        {"roles within the bill line",
         {row("D1", "doctor row 1", "600", "600"), row("D1", "doctor row 2", "2400", "1800")},
         {{"D1", peso("3000")}},
         peso("3000"),
         QString()},
        {"roles of a doctor without a bill line",
         {row("D1", "doctor row 1", "600", "600"), row("D1", "doctor row 2", "2400", "1800")},
         {},
         std::nullopt,
         QString()},
        {"one role takes the whole bill line",
         {row("D1", "doctor row 1", "3000", "2400")},
         {{"D1", peso("2000")}},
         std::nullopt,
         QString()},
        // 1000294's claim: 11,700 of doctors' insurer fees against a case rate of 9,000.
        {"the doctors above the case rates' fee",
         {row("D1", "doctor row 1", "2700", "2700"), row("D2", "doctor row 2", "9000", "9000")},
         {},
         peso("9000"),
         QStringLiteral("The doctors' insurer fees add up to 11,700.00, more than the "
                        "professional fee of the case rates (9,000.00): Dr. REYES, ANA in doctor "
                        "row 1 (2,700.00) and Dr. REYES, ANA in doctor row 2 (9,000.00). Lower "
                        "them by 2,700.00 in all.")},
        {"the doctors within the case rates' fee",
         {row("D1", "doctor row 1", "2700", "2700"), row("D2", "doctor row 2", "9000", "6300")},
         {},
         peso("9000"),
         QString()},
        {"a row without a doctor counts nothing",
         {row("D1", "doctor row 1", "2700", "2700"), row("", "doctor row 2", "0", "9000")},
         {},
         peso("3000"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computation::doctorRowsRefusal(c.rows, c.billed, c.caseRates), c.refusal);
    }
}

// Each refusal names every doctor and row whose figures break the rule, so that the clerk need
// not look for them nor meet the next one at a second save: the rows whose insurer share is
// above their own Actual fee, each with both figures; the rows of each doctor's roles above his
// bill line with their Actual fees; under a case rate, each doctor and row that asks the
// insurer for a share (a row asking nothing is left out) and by how much they are above the
// professional fee.
TEST(DoctorFeeRule, EachRefusalNamesTheDoctorsAndRowsThatBreakIt) {
    const auto row = [](const char* code, const char* name, const char* place, const char* actual,
                        const char* insurer) {
        return DoctorRoleRow{QString::fromLatin1(code), QString::fromLatin1(name),
                             QString::fromLatin1(place), peso(actual), peso(insurer)};
    };
    struct Case {
        const char* name;
        std::vector<DoctorRoleRow> rows;
        QMap<QString, Money> billed;
        std::optional<Money> caseRates;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        // 1000298: the claim's recorded insurer fee of 4,800 on a professional fee of 3,000.
        {"one doctor above the case rates' fee",
         {row("D1", "REYES, ANA", "doctor row 1", "4800", "4800")},
         {},
         peso("3000"),
         "The doctors' insurer fees add up to 4,800.00, more than the professional fee of the "
         "case rates (3,000.00): Dr. REYES, ANA in doctor row 1 (4,800.00). Lower them by "
         "1,800.00 in all."},
        {"three doctors, one asking nothing, one known by his code",
         {row("D1", "REYES, ANA", "doctor row 1", "2000", "1500"),
          row("D2", "CRUZ, BEN", "doctor row 2", "800", "0"),
          row("D3", "LIM, CY", "doctor row 3", "1000", "1000"),
          row("D7", "", "doctor row 4", "900", "900")},
         {},
         peso("3000"),
         "The doctors' insurer fees add up to 3,400.00, more than the professional fee of the "
         "case rates (3,000.00): Dr. REYES, ANA in doctor row 1 (1,500.00), Dr. LIM, CY in "
         "doctor row 3 (1,000.00) and Dr. D7 in doctor row 4 (900.00). Lower them by 400.00 in "
         "all."},
        {"claim entry's slots above the case rates' fee",
         {row("D1", "REYES, ANA", "the Physician 1 row", "2000", "1800"),
          row("D2", "CRUZ, BEN", "the Surgeon 1 row", "2000", "1500")},
         {},
         peso("3000"),
         "The doctors' insurer fees add up to 3,300.00, more than the professional fee of the "
         "case rates (3,000.00): Dr. REYES, ANA in the Physician 1 row (1,800.00) and Dr. CRUZ, "
         "BEN in the Surgeon 1 row (1,500.00). Lower them by 300.00 in all."},
        {"three roles above one bill line, another doctor between them",
         {row("D1", "REYES, ANA", "doctor row 1", "3000", "1000"),
          row("D2", "CRUZ, BEN", "doctor row 2", "9000", "0"),
          row("D1", "REYES, ANA", "doctor row 3", "2000", "0"),
          row("D1", "REYES, ANA", "doctor row 4", "500", "0")},
         {{"D1", peso("5000")}, {"D2", peso("9000")}},
         std::nullopt,
         "The roles of Dr. REYES, ANA share his billed fee of 5,000.00: their Actual fees add up "
         "to 5,500.00, in doctor row 1 (3,000.00), doctor row 3 (2,000.00) and doctor row 4 "
         "(500.00). Set each role's part in its Actual cell."},
        {"a second doctor's roles above his bill line, the first's within his",
         {row("D1", "REYES, ANA", "doctor row 1", "3000", "1000"),
          row("D2", "CRUZ, BEN", "doctor row 2", "600", "0"),
          row("D1", "REYES, ANA", "doctor row 3", "2000", "0"),
          row("D2", "CRUZ, BEN", "doctor row 4", "500", "0")},
         {{"D1", peso("5000")}, {"D2", peso("1000")}},
         std::nullopt,
         "The roles of Dr. CRUZ, BEN share his billed fee of 1,000.00: their Actual fees add up "
         "to 1,100.00, in doctor row 2 (600.00) and doctor row 4 (500.00). Set each role's part "
         "in its Actual cell."},
        {"both doctors' roles above their bill lines",
         {row("D1", "REYES, ANA", "doctor row 1", "3000", "1000"),
          row("D2", "CRUZ, BEN", "doctor row 2", "600", "0"),
          row("D1", "REYES, ANA", "doctor row 3", "2500", "0"),
          row("D2", "CRUZ, BEN", "doctor row 4", "500", "0")},
         {{"D1", peso("5000")}, {"D2", peso("1000")}},
         std::nullopt,
         "The roles of Dr. REYES, ANA share his billed fee of 5,000.00: their Actual fees add up "
         "to 5,500.00, in doctor row 1 (3,000.00) and doctor row 3 (2,500.00). The roles of Dr. "
         "CRUZ, BEN share his billed fee of 1,000.00: their Actual fees add up to 1,100.00, in "
         "doctor row 2 (600.00) and doctor row 4 (500.00). Set each role's part in its Actual "
         "cell."},
        {"one role's insurer share above its own Actual fee",
         {row("D1", "REYES, ANA", "the Surgeon 1 row", "2000", "2400"),
          row("D2", "CRUZ, BEN", "the Surgeon 2 row", "1000", "800")},
         {},
         peso("9000"),
         "The insurer's share of Dr. REYES, ANA in the Surgeon 1 row (2,400.00) is more than the "
         "Actual fee of that role (2,000.00): a role's insurer share is never more than its own "
         "Actual fee."},
        {"three roles' insurer shares above their own Actual fees, one within it between them",
         {row("D1", "REYES, ANA", "doctor row 1", "500", "900"),
          row("D2", "CRUZ, BEN", "doctor row 2", "1000", "800"),
          row("D7", "", "doctor row 3", "100", "200"),
          row("D1", "REYES, ANA", "doctor row 4", "0", "300")},
         {{"D1", peso("400")}},
         peso("1000"),
         "The insurer's shares of Dr. REYES, ANA in doctor row 1 (900.00, Actual fee 500.00), "
         "Dr. D7 in doctor row 3 (200.00, Actual fee 100.00) and Dr. REYES, ANA in doctor row 4 "
         "(300.00, Actual fee 0.00) are more than the Actual fees of their roles: a role's "
         "insurer share is never more than its own Actual fee."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(computation::doctorRowsRefusal(c.rows, c.billed, c.caseRates),
                  QString::fromUtf8(c.refusal));
    }
}

TEST(DoctorFeeRule, TheRefusalsNameTheDoctor) {
    EXPECT_EQ(computation::rolePartAboveBilledFee(" CRUZ, BEN ", peso("4000")),
              "The roles of Dr. CRUZ, BEN share his billed fee of 4,000.00: the part of one role "
              "cannot be more.");
    // A row whose name is not known names the doctor by his code.
    EXPECT_EQ(computation::doctorRowsRefusal({{"D7", "", "doctor row 3", peso("100"), peso("200")}},
                                             {}, std::nullopt),
              "The insurer's share of Dr. D7 in doctor row 3 (200.00) is more than the Actual fee "
              "of that role (100.00): a role's insurer share is never more than its own Actual "
              "fee.");
    EXPECT_EQ(computation::doctorsInSeveralRoles({{"D2", "", "", {}, {}},
                                                  {"D1", "", "", {}, {}},
                                                  {"D1 ", "", "", {}, {}},
                                                  {"", "", "", {}, {}},
                                                  {"D2", "", "", {}, {}},
                                                  {"D3", "", "", {}, {}}}),
              (QStringList{"D2", "D1"}));
}

}  // namespace
