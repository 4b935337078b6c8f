// A bill line's charge category has one rule, and every reader of the bill puts a line in the
// same category: the computation's category totals, its work rows, the slashing list, the
// statement of account, the manual allocation, the charges statement and the HMO shares.
#include <gtest/gtest.h>

#include <QMap>

#include "LookupDb.h"
#include "server/TempActualAmounts.h"

namespace {

using server::proc::billingCategory;

// A line of admission 1001's bill: its item (the key every reader gives back), revenue code,
// location, the item's classification (charge type and compensable mark; none when both are
// null) and amount; the category the rule gives it.
struct BillLine {
    const char* item;
    const char* revenue;
    QVariant location;
    QVariant chargeType;
    QVariant compensable;
    double amount;
    const char* category;
};

const BillLine kBill[] = {
    // room and board wherever it is charged, at the pharmacy's location too
    {"WARD", "RA", "01", {}, {}, 3000, "1"},
    {"RB20", "RA", "20", {}, {}, 1500, "1"},
    // the pharmacy's lines: its revenue code anywhere (a ward's stock), its location under
    // another code (the supplies it issues)
    {"PAR", "PH", "20", {}, {}, 40, "2"},
    {"STOCK", "PH", "35", {}, {}, 80, "2"},
    {"PHNOLOC", "PH", {}, {}, {}, 160, "2"},
    {"GLOVES", "KS", "20", {}, {}, 320, "2"},
    {"GAUZE", "KS", "21", {}, {}, 640, "3"},
    {"OR1", "OR", "40", {}, {}, 5000, "4"},
    {"CBC", "LB", "30", {}, {}, 250, "3"},
    {"NOLOC", "LB", {}, {}, {}, 125, "3"},
    // the item's classification first
    {"ALB", "LB", "30", "2", "M", 700, "2"},
    {"XRAY", "XR", "20", "3", {}, 900, "3"},
    {"DELIV", "PH", "20", "4", {}, 1100, "4"},
    // an item not counted for the insurer
    {"VIT", "PH", "20", {}, "N", 99, "N"},
    // no hospital charges
    {"D1", "MD", {}, {}, {}, 9000, ""},
    {"SC", "CF", "20", {}, {}, -200, ""},
};

// The category of a line without its compensable mark: where a reader lists every charge.
QString listedCategory(const BillLine& l) {
    return billingCategory(l.revenue, l.location.toString(), l.chargeType.toString());
}

class BillLineCategory : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (const BillLine& l : kBill) {
            insert("Billing.tbBillDailyBill", {{"IDNum", "1001"},
                                               {"ItemID", l.item},
                                               {"RevenueID", l.revenue},
                                               {"LocationID", l.location},
                                               {"Description", l.item},
                                               {"RefNum", QString("CS-") + l.item},
                                               {"Quantity", 1},
                                               {"Amount", l.amount}});
            if (!l.chargeType.isNull() || !l.compensable.isNull()) {
                insert("Davrelon.tbMedItemClass", {{"RevenueCode", l.revenue},
                                                   {"ItemCode", l.item},
                                                   {"ChargeType", l.chargeType},
                                                   {"Compensable", l.compensable}});
            }
        }
    }
    // Item -> text of a column, of the rows a query gives.
    QMap<QString, QString> byItem(const QString& sql, const QVariantList& args = {}) {
        QMap<QString, QString> out;
        const data::RecordSet rs = db().open(sql, args);
        for (const QVariantList& row : rs.rows()) {
            out.insert(row.value(0).toString().trimmed(), row.value(1).toString().trimmed());
        }
        return out;
    }
};

// The rule, as a function and as the statement's expression, by worked examples.
TEST_P(BillLineCategory, OneRuleAsAFunctionAndAsAStatement) {
    struct Case {
        const char *revenue, *location, *chargeType, *compensable, *category;
    } const cases[] = {
        {" ra ", "", "", "", "1"}, {"Ph", "", "", "", "2"},     {"", " 20 ", "", "", "2"},
        {"OR", "", "", "", "4"},   {"OR", "20", "", "", "2"},   {"LB", "", " 4 ", "", "4"},
        {"LB", "", "5", "", "3"},  {"PH", "20", "1", "N", "N"}, {"PH", "20", "", "M", "2"},
        {"", "", "", "", "3"},     {"SS", "", "1", "", ""},     {"MF", "", "", "", ""},
        {"FD", "20", "", "", ""},  {"CF", "20", "", "", ""},    {"MD", "", "", "N", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(billingCategory(c.revenue, c.location, c.chargeType, c.compensable), c.category)
            << c.revenue << "/" << c.location << "/" << c.chargeType << "/" << c.compensable;
    }
    // The statement's expression gives every charge line of the bill the function's category,
    // with the compensable mark and without it.
    const QString from = QStringLiteral(
        " FROM Billing.tbBillDailyBill B LEFT JOIN Davrelon.tbMedItemClass C ON C.RevenueCode = "
        "B.RevenueID AND C.ItemCode = B.ItemID WHERE B.IDNum = '1001'");
    const QMap<QString, QString> marked =
        byItem("SELECT B.ItemID, " +
               server::proc::billingCategorySql("B.RevenueID", "B.LocationID", "C.ChargeType",
                                                "C.Compensable") +
               from);
    const QMap<QString, QString> unmarked = byItem(
        "SELECT B.ItemID, " +
        server::proc::billingCategorySql("B.RevenueID", "B.LocationID", "C.ChargeType") + from);
    for (const BillLine& l : kBill) {
        SCOPED_TRACE(l.item);
        EXPECT_EQ(billingCategory(l.revenue, l.location.toString(), l.chargeType.toString(),
                                  l.compensable.toString()),
                  l.category);
        if (QString(l.category).isEmpty()) {
            continue;  // the statements leave the other kinds out
        }
        EXPECT_EQ(marked.value(l.item), l.category);
        EXPECT_EQ(unmarked.value(l.item), listedCategory(l));
    }
}

// Every reader of the bill puts each line in the category of the rule.
TEST_P(BillLineCategory, EveryReaderOfTheBillAgrees) {
    QMap<QString, QString> claimed;  // the lines claimed from the insurer, by item
    QMap<QString, double> totals;    // their amounts by category
    for (const BillLine& l : kBill) {
        if (QString(l.category).toInt() > 0) {
            claimed.insert(l.item, l.category);
            totals[l.category] += l.amount;
        }
    }
    // The computation's category totals of the bill, for a claim nobody prepared.
    for (const char* c : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(c);
        EXPECT_DOUBLE_EQ(
            db().call("Davre_GetTempActualMedAmounts", {c, "1001", "E1"}).toDouble("Total"),
            totals.value(c));
    }
    // The computation's work rows ("N" for the item not counted).
    db().call("Davre_CreateTempTable", {"1001", "E1"});
    QMap<QString, QString> work = claimed;
    work.insert("VIT", "N");
    EXPECT_EQ(byItem("SELECT Code, Position FROM Davrelon.davre_dumptable WHERE idnum = '1001'"),
              work);
    // The slashing's list of the claim's items.
    QMap<QString, QString> listed;
    const data::RecordSet items = db().call("Davre_GetCompensableNew", {"1001"});
    for (const QVariantList& row : items.rows()) {
        listed.insert(row.value(0).toString(), row.value(5).toString());
    }
    EXPECT_EQ(listed, claimed);
    // The statement of account of a claim without slashing: its charge lines.
    insert("Davrelon.tbMedActual", {{"IDNum", "1001"},
                                    {"MedRoomBoard", 1000},
                                    {"MedDrug", 1000},
                                    {"MedOthers", 1000},
                                    {"MedOR", 1000}});
    db().call("Davre_SavePHICSOA", {"1001", "E1"});
    EXPECT_EQ(byItem("SELECT Code, Position FROM Davrelon.tbMedSOA WHERE IDNum = '1001'"), claimed);
    // The manual allocation's items of each revenue centre: every charge, the one not counted
    // for the insurer under its category too.
    QMap<QString, QString> allocated;
    QMap<QString, QString> charges;
    for (const BillLine& l : kBill) {
        if (!QString(l.category).isEmpty()) {
            charges.insert(l.item, listedCategory(l));
        }
    }
    for (const char* revenue : {"RA", "PH", "KS", "OR", "LB", "XR"}) {
        const data::RecordSet rs = db().call("Davre_GetLoadRev", {"1001", "E1", revenue, "7"});
        for (const QVariantList& row : rs.rows()) {
            allocated.insert(row.value(0).toString(), row.value(6).toString());
        }
    }
    EXPECT_EQ(allocated, charges);
    // The charges statement: every charge under its category, the doctor's fee and the
    // hospital's discount under theirs.
    db().call("Davre_ChargesPatient", {"1001", "E1"});
    QMap<QString, QString> statement = charges;
    statement.insert("D1", "5");
    statement.insert("SC", "6");
    EXPECT_EQ(byItem("SELECT ItemCode, Position FROM Davrelon.tbMedRepCharges WHERE IDNum = "
                     "'1001'"),
              statement);
    // The HMO's shares by category, an HMO share on every line: every charge's, the one not
    // counted for the insurer under its category too.
    QMap<QString, double> hmo;
    for (const BillLine& l : kBill) {
        insert("Billing.tbBillHMOChargesDetailed",
               {{"IDNUm", "1001"}, {"ItemID", l.item}, {"RevenueID", l.revenue}, {"HMO", 1}});
        if (!QString(l.category).isEmpty()) {
            hmo[listedCategory(l)] += 1;
        }
    }
    for (const char* c : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(c);
        EXPECT_DOUBLE_EQ(db().call("Davre_GetHMOAmount", {"1001", c}).toDouble("HMO"),
                         hmo.value(c));
    }
}

INSTANTIATE_BACKENDS(BillLineCategory);

}  // namespace
