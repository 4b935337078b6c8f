// A doctor in two roles of a claim, billed on a fee line per role or on one line for both: the
// charges statement ("Print &Charges" of each era's computation window, in-patient and
// out-patient, both engines) prints on each fee line its own role's insurer share, never more
// than the line's amount, and the doctor's other roles' shares on their own lines (a role's fee
// billed on two lines keeps its share on both before any other role's line takes of it, each
// role's share on the lines that bill its fee, whatever their order, also where its fee was typed
// below its line, and where the lines fit the roles' fees in more than one way or are of many
// amounts); another doctor's line keeps his own share.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLocale>

#include "../computing/EraWindows.h"
#include "EngineSupport.h"
#include "ViewerKindCheck.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

QString money(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

// A role of the claim's doctors with its Actual fee and insurer share.
struct RoleOfDoctor {
    const char* code;
    const char* role;
    double actual;
    double insurer;
};
// A fee line of the bill (revenue 'MD', the doctor's code as the item) and the insurer share it
// must print.
struct FeeLine {
    const char* code;
    double amount;
    double share;
};
// Doctor D1 in two roles, D2 in one; the fee lines in the bill's order.
struct FeeShape {
    const char* what;
    std::vector<RoleOfDoctor> roles;
    std::vector<FeeLine> lines;
};

const FeeShape feeShapes[] = {
    {"physician and surgeon, a line per role in role order",
     {{"D1", "P", 1760, 1200}, {"D1", "S", 7680, 3840}, {"D2", "A", 3000, 1224}},
     {{"D1", 1760, 1200}, {"D1", 7680, 3840}, {"D2", 3000, 1224}}},
    {"physician and surgeon, the surgeon's line first",
     {{"D1", "P", 880, 600}, {"D1", "S", 4640, 2320}, {"D2", "A", 3000, 1224}},
     {{"D1", 4640, 2320}, {"D1", 880, 600}, {"D2", 3000, 1224}}},
    {"physician and surgeon billed on one line",
     {{"D1", "P", 1760, 1200}, {"D1", "S", 7680, 3840}, {"D2", "A", 3000, 1224}},
     {{"D1", 9440, 5040}, {"D2", 3000, 1224}}},
    {"the physician's fee on two visits, the second billed after his surgeon's line",
     {{"D1", "P", 1320, 900}, {"D1", "S", 3360, 1680}, {"D2", "A", 3000, 1224}},
     {{"D1", 660, 660}, {"D1", 3360, 1680}, {"D1", 660, 240}, {"D2", 3000, 1224}}},
    {"the physician's fee on two visits, both billed after his surgeon's line",
     {{"D1", "P", 1320, 900}, {"D1", "S", 3360, 1680}, {"D2", "A", 3000, 1224}},
     {{"D1", 3360, 1680}, {"D1", 660, 660}, {"D1", 660, 240}, {"D2", 3000, 1224}}},
    {"each role's fee on two lines, the surgeon's first half billed first",
     {{"D1", "P", 1440, 250}, {"D1", "S", 3680, 1500}, {"D2", "A", 3000, 1224}},
     {{"D1", 1840, 1500}, {"D1", 720, 250}, {"D1", 720, 0}, {"D1", 1840, 0}, {"D2", 3000, 1224}}},
    {"the surgeon's fee typed at 90% of his line, billed before the physician's two visits",
     {{"D1", "P", 1320, 900}, {"D1", "S", 2700, 1350}, {"D2", "A", 3000, 1224}},
     {{"D1", 3000, 1350}, {"D1", 660, 660}, {"D1", 660, 240}, {"D2", 3000, 1224}}},
    {"physician and anesthesiologist, the other doctor the surgeon",
     {{"D1", "P", 1500, 1000}, {"D2", "S", 6000, 2400}, {"D1", "A", 2500, 1100}},
     {{"D1", 2500, 1100}, {"D2", 6000, 2400}, {"D1", 1500, 1000}}},
    // Two of the visits and the surgeon's line add up to the physician's fee too: the line of
    // the surgeon's whole fee is his, the visits the physician's.
    {"five visits of 500 beside the surgeon's line of 1,500",
     {{"D1", "P", 2500, 1800}, {"D1", "S", 1500, 1200}, {"D2", "A", 3000, 1224}},
     {{"D1", 500, 500},
      {"D1", 1500, 1200},
      {"D1", 500, 500},
      {"D1", 500, 500},
      {"D1", 500, 300},
      {"D1", 500, 0},
      {"D2", 3000, 1224}}},
    {"the physician on a line of a thirteenth amount after the surgeon's twelve",
     {{"D1", "P", 777.77, 500}, {"D1", "S", 18600, 9000}, {"D2", "A", 3000, 1224}},
     {{"D1", 1000, 1000},
      {"D1", 1100, 1100},
      {"D1", 1200, 1200},
      {"D1", 1300, 1300},
      {"D1", 1400, 1400},
      {"D1", 1500, 1500},
      {"D1", 1600, 1500},
      {"D1", 1700, 0},
      {"D1", 1800, 0},
      {"D1", 1900, 0},
      {"D1", 2000, 0},
      {"D1", 2100, 0},
      {"D1", 777.77, 500},
      {"D2", 3000, 1224}}},
};

class FeeLineShares : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        insertDoctorNames(db(), {{"D1", "UNO"}, {"D2", "DOS"}});
    }
    // The claim's doctors and fee lines of the shape, in place of those before; line n's
    // description "fee line n", dated a day after the one before.
    void store(const FeeShape& shape) {
        const QString id = QString::fromLatin1(era().idNum);
        for (const char* sql : {"DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
                                "DELETE FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?",
                                "DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ? AND "
                                "RevenueID = 'MD'",
                                "DELETE FROM Billing.tbBillOPDailyOut WHERE IDNum = ? AND "
                                "RevenueID = 'MD'"}) {
            db().execute(sql, {id});
        }
        int order = 0;
        for (const RoleOfDoctor& r : shape.roles) {
            insertStoredDoctor(
                db(), id, {r.code, r.role, ++order, r.actual, r.insurer, r.actual - r.insurer});
        }
        int n = 0;
        for (const FeeLine& l : shape.lines) {
            ++n;
            testing_support::insertRow(
                db(), era().outPatient ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill",
                {{"IDNum", id},
                 {"ItemID", l.code},
                 {"RevenueID", "MD"},
                 {"Quantity", 1},
                 {"Amount", l.amount},
                 {"RefNum", QStringLiteral("PF%1").arg(n)},
                 {"TransDate", QDateTime(QDate(2008, 1, 1).addDays(n), QTime(9, 0))},
                 {"LocationID", "1"},
                 {"Description", QStringLiteral("fee line %1").arg(n)}});
        }
    }
    // The charges statement the window's "Print &Charges" shows.
    std::vector<printing_test::CapturedPage> printCharges() {
        return printing_test::chargesStatementOf(dialogs, messages, era().window, era().idNum);
    }
};

TEST_P(FeeLineShares, EachFeeLinePrintsItsOwnRolesShare) {
    for (const FeeShape& shape : feeShapes) {
        SCOPED_TRACE(shape.what);
        store(shape);
        const std::vector<printing_test::CapturedPage> pages = printCharges();
        ASSERT_FALSE(pages.empty()) << "nothing printed";
        int n = 0;
        for (const FeeLine& l : shape.lines) {
            const QString description = QStringLiteral("fee line %1").arg(++n);
            // Amount, discount, the insurer's share, the balance.
            QStringList printed;
            for (const QStringList& line : printing_test::figureLinesOf(pages, description)) {
                printed << line.join(' ');
            }
            EXPECT_EQ(
                printed.join(" / ").toStdString(),
                QStringList({money(l.amount), money(0), money(l.share), money(l.amount - l.share)})
                    .join(' ')
                    .toStdString())
                << description.toStdString();
            EXPECT_LE(l.share, l.amount);
        }
    }
}

DAVRELON_EVERY_ERA(FeeLineShares);

}  // namespace
