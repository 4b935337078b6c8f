// The insurer's shares of a doctor's fee lines (data/DoctorFeeLines.h): the bill's lines name no
// role, each line takes one of the doctor's roles and carries its share, never more than the
// line's amount, and the doctor's shares are printed whole. Worked examples.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/DoctorFeeLines.h"

namespace {

using data::doctorMoney::RoleFee;

QStringList texts(const std::vector<ui::Money>& amounts) {
    QStringList out;
    for (const ui::Money m : amounts) {
        out << QString::number(m.toDouble(), 'f', 2);
    }
    return out;
}

// The shares of the lines as `shares` says, and the doctor's shares printed whole where he has
// a line and a role.
void expectShares(const std::vector<RoleFee>& roles, const std::vector<ui::Money>& lines,
                  const QStringList& expected) {
    const std::vector<ui::Money> shares = data::doctorMoney::feeLineShares(roles, lines);
    EXPECT_EQ(texts(shares).join(' ').toStdString(), expected.join(' ').toStdString());
    ui::Money printed;
    for (const ui::Money s : shares) {
        printed += s;
    }
    ui::Money insurer;
    for (const RoleFee& r : roles) {
        insurer += r.insurer;
    }
    if (!lines.empty()) {
        EXPECT_EQ(printed, insurer);
    }
}

TEST(DoctorFeeLines, EachLineCarriesItsOwnRolesShareAndNoneMoreThanItsAmount) {
    const auto m = [](double v) { return ui::Money(v); };
    const struct {
        const char* what;
        std::vector<RoleFee> roles;  // in role order: physician first
        std::vector<ui::Money> lines;
        QStringList shares;
    } cases[] = {
        {"a line per role in role order (physician 1,760.00, surgeon 7,680.00)",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(1760), m(7680)},
         {"1200.00", "3840.00"}},
        {"the surgeon billed first: each line by its role's fee",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(7680), m(1760)},
         {"3840.00", "1200.00"}},
        {"the issue's second claim: surgeon's line first",
         {{m(880), m(600)}, {m(4640), m(2320)}},
         {m(4640), m(880)},
         {"2320.00", "600.00"}},
        {"one line for both roles: the roles share it",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(9440)},
         {"5040.00"}},
        {"the same fee for both roles: role order, bill order",
         {{m(2000), m(1500)}, {m(2000), m(500)}},
         {m(2000), m(2000)},
         {"1500.00", "500.00"}},
        {"lines of other amounts: each role the line closest to its fee",
         {{m(2000), m(1200)}, {m(6000), m(3840)}},
         {m(5000), m(3000)},
         {"3840.00", "1200.00"}},
        {"a line of the physician's fee after one of another amount: the fee's line is his",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(7000), m(1760)},
         {"3840.00", "1200.00"}},
        {"a third line of no role: no share",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(1760), m(500), m(7680)},
         {"1200.00", "0.00", "3840.00"}},
        {"a reversed line takes no role and no share",
         {{m(1760), m(1200)}, {m(7680), m(3840)}},
         {m(-1760), m(1760), m(7680)},
         {"0.00", "1200.00", "3840.00"}},
        {"shares above the billed fees: printed whole, the rest on the role's own line",
         {{m(1000), m(1200)}, {m(3000), m(3500)}},
         {m(1000), m(3000)},
         {"1200.00", "3500.00"}},
        {"the physician's fee on two visits before the surgeon's line: each role's own lines",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(660), m(660), m(3360)},
         {"660.00", "240.00", "1680.00"}},
        {"the physician's second visit billed after the surgeon's line",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(660), m(3360), m(660)},
         {"660.00", "1680.00", "240.00"}},
        {"the surgeon's line billed before both visits",
         {{m(1320), m(900)}, {m(3360), m(1680)}},
         {m(3360), m(660), m(660)},
         {"1680.00", "660.00", "240.00"}},
        {"a doctor in one role on one line", {{m(3000), m(1224)}}, {m(3000)}, {"1224.00"}},
        {"a doctor billed but on no role: no share", {}, {m(3000), m(500)}, {"0.00", "0.00"}},
        {"a doctor on the claim without a fee line: nothing to print",
         {{m(3000), m(1224)}},
         {},
         {}},
        {"cents: each role's own share",
         {{m(1760.55), m(1200.35)}, {m(7680.10), m(3840.05)}},
         {m(7680.10), m(1760.55)},
         {"3840.05", "1200.35"}},
        // A role's fee billed on several lines, in any order, or typed below its line: each
        // role's share on the lines that bill its fee (adding up to it, else the closest), never
        // on another role's line while its own have room.
        {"both fees split, the surgeon's first half first (physician 1,440.00, surgeon 3,680.00)",
         {{m(1440), m(250)}, {m(3680), m(1500)}},
         {m(1840), m(720), m(720), m(1840)},
         {"1500.00", "250.00", "0.00", "0.00"}},
        {"both fees split into unequal halves, the surgeon's second half billed a day before",
         {{m(1440), m(900)}, {m(3680), m(1500)}},
         {m(1680), m(640), m(2000), m(800)},
         {"1500.00", "640.00", "0.00", "260.00"}},
        {"... the physician's second half a day before, then the surgeon's",
         {{m(1440), m(900)}, {m(3680), m(2500)}},
         {m(640), m(1680), m(800), m(2000)},
         {"640.00", "1680.00", "260.00", "820.00"}},
        {"the surgeon's fee typed at 90% of his line, billed before two visits",
         {{m(1320), m(900)}, {m(2700), m(1350)}},
         {m(3000), m(660), m(660)},
         {"1350.00", "660.00", "240.00"}},
        {"... billed after the two visits",
         {{m(1320), m(900)}, {m(2700), m(1350)}},
         {m(660), m(660), m(3000)},
         {"660.00", "240.00", "1350.00"}},
        {"... the surgeon's fee typed below his two halves",
         {{m(1320), m(900)}, {m(2700), m(1350)}},
         {m(1500), m(660), m(1500), m(660)},
         {"1350.00", "660.00", "0.00", "240.00"}},
        {"the physician's fee typed below his two visits, the surgeon's line in between",
         {{m(1188), m(900)}, {m(3360), m(1680)}},
         {m(660), m(3360), m(660)},
         {"660.00", "1680.00", "240.00"}},
        {"three roles, two of them split (physician, surgeon, anesthesiologist)",
         {{m(1000), m(600)}, {m(5000), m(2500)}, {m(1500), m(100)}},
         {m(750), m(5000), m(500), m(750), m(500)},
         {"100.00", "2500.00", "500.00", "0.00", "100.00"}},
        {"three roles, the anesthesiologist's fee typed below his line",
         {{m(1000), m(600)}, {m(5000), m(2500)}, {m(1350), m(100)}},
         {m(5000), m(1500), m(500), m(500)},
         {"2500.00", "100.00", "500.00", "100.00"}},
        {"a physician on daily visits beside the surgeon's line",
         {{m(3500), m(2000)}, {m(8000), m(4000)}},
         {m(500), m(500), m(500), m(8000), m(500), m(500), m(500), m(500)},
         {"500.00", "500.00", "500.00", "4000.00", "500.00", "0.00", "0.00", "0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectShares(c.roles, c.lines, c.shares);
    }
}

// Lines that fit the roles' fees in more than one way: a line equal to a role's whole fee is that
// role's, lines of one amount stay with one role; and the split is found whatever the number of
// lines and amounts.
TEST(DoctorFeeLines, WhereSeveralSplitsFitEachRoleKeepsItsOwnLines) {
    const auto m = [](double v) { return ui::Money(v); };
    const auto repeated = [](std::vector<QString>& out, int n, const char* text) {
        for (int i = 0; i < n; ++i) {
            out.push_back(QString::fromLatin1(text));
        }
    };
    struct Case {
        const char* what;
        std::vector<RoleFee> roles;
        std::vector<ui::Money> lines;
        QStringList shares;
    };
    std::vector<Case> cases;
    // Five visits of 500 (the physician's 2,500.00) and the surgeon's line of 1,500.00: two
    // 500s and the 1,500 add up to the physician's fee too.
    cases.push_back({"five visits of 500 beside the surgeon's line of 1,500",
                     {{m(2500), m(1800)}, {m(1500), m(1200)}},
                     {m(500), m(1500), m(500), m(500), m(500), m(500)},
                     {"500.00", "1200.00", "500.00", "500.00", "300.00", "0.00"}});
    {
        // Forty visits of 500 (20,000.00), the surgeon's 9,000.00 billed after the twentieth.
        Case c{"forty visits of 500 beside the surgeon's line of 9,000",
               {{m(20000), m(6000)}, {m(9000), m(4000)}},
               {},
               {}};
        std::vector<QString> shares;
        for (int i = 0; i < 40; ++i) {
            c.lines.push_back(m(500));
            if (i == 19) {
                c.lines.push_back(m(9000));
            }
        }
        repeated(shares, 12, "500.00");
        repeated(shares, 8, "0.00");
        shares.push_back("4000.00");
        repeated(shares, 20, "0.00");
        c.shares = QStringList(shares.begin(), shares.end());
        cases.push_back(c);
    }
    {
        // The surgeon on twelve lines of twelve amounts (1,000.00 to 2,100.00: 18,600.00), the
        // physician on a line of a thirteenth amount after them.
        Case c{"a role billed on a line of the thirteenth amount",
               {{m(777.77), m(500)}, {m(18600), m(9000)}},
               {},
               {}};
        for (int i = 0; i < 12; ++i) {
            c.lines.push_back(m(1000 + 100 * i));
        }
        c.lines.push_back(m(777.77));
        c.shares = {"1000.00", "1100.00", "1200.00", "1300.00", "1400.00", "1500.00", "1500.00",
                    "0.00",    "0.00",    "0.00",    "0.00",    "0.00",    "500.00"};
        cases.push_back(c);
    }
    {
        // Both roles on lines of sixteen amounts, billed in turn: the surgeon's eight of 2,000.00
        // to 2,700.00, the physician's eight of 500.01 to 570.01 (no other set of the lines adds
        // up to either fee).
        Case c{"two roles on lines of sixteen amounts billed in turn", {}, {}, {}};
        ui::Money physician, surgeon;
        for (int i = 0; i < 8; ++i) {
            c.lines.push_back(m(2000 + 100 * i));
            c.lines.push_back(m(500.01 + 10 * i));
            surgeon += m(2000 + 100 * i);
            physician += m(500.01 + 10 * i);
        }
        c.roles = {{physician, m(1000)}, {surgeon, m(5000)}};
        c.shares = {"2000.00", "500.01", "2100.00", "499.99", "900.00"};
        for (int i = 5; i < 16; ++i) {
            c.shares << "0.00";
        }
        cases.push_back(c);
    }
    cases.push_back(
        {"a line of the physician's whole fee beside two of half the surgeon's, "
         "the same fee for both",
         {{m(2000), m(1500)}, {m(2000), m(800)}},
         {m(1000), m(2000), m(1000)},
         {"800.00", "1500.00", "0.00"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectShares(c.roles, c.lines, c.shares);
    }
}

}  // namespace
