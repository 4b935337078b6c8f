// A doctor's money on a claim, read once for every output: each role's fees, its parts of the
// doctor's discount and of the HMO's share (which take effect only on what the roles leave to
// the patient), its co-pay and what is left to the patient, and what is paid of it, a payment
// recorded without its role counted once, whole: on the role its fee tells, else spread over the
// doctor's roles in role order. Worked examples, then the reading of stored rows on both engines.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <algorithm>

#include "LookupDb.h"
#include "data/DoctorMoney.h"
#include "data/DoctorRoleShares.h"

namespace {

using data::doctorMoney::Line;

Line roleLine(const char* code, const char* role, double actual, double insurer) {
    Line l;
    l.code = QString::fromLatin1(code);
    l.role = QString::fromLatin1(role);
    l.actual = ui::Money(actual);
    l.insurer = ui::Money(insurer);
    return l;
}

QString moneyText(ui::Money m) {
    return QString::number(m.toDouble(), 'f', 2);
}

// A doctor's fee is a part of the statement of its own: his discount takes effect on what his
// roles leave after the insurer, his HMO share on what they leave after the insurer and the
// discount, each spread over his roles by what each leaves before it.
TEST(DoctorMoney, ADoctorsDiscountAndHmoShareTakeEffectOnlyOnWhatHisFeeLeaves) {
    const struct {
        const char* what;
        std::vector<Line> lines;
        QHash<QString, double> hmoOfDoctor;
        QHash<QString, double> discountOfDoctor;
        QStringList parts;  // "role=discount/hmo", sorted
    } cases[] = {
        {"within what is left: by what each role leaves (1,100.00, 6,239.75, then 950.13, "
         "5,389.62)",
         {roleLine("D1", "S", 12480, 6240.25), roleLine("D1", "P", 2600, 1500)},
         {{"D1", 3000}},
         {{"D1", 1000}},
         {"P=149.87/449.61", "S=850.13/2550.39"}},
        {"a discount more than the role leaves: what it leaves, the rest takes no effect",
         {roleLine("D2", "A", 3000, 1224)},
         {},
         {{"D2", 2500}},
         {"A=1776.00/0.00"}},
        {"the insurer pays the fee in full: neither takes effect",
         {roleLine("D1", "P", 1000, 1000)},
         {{"D1", 680}},
         {{"D1", 200}},
         {"P=0.00/0.00"}},
        {"an HMO share above what the insurer and the discount leave: what they leave",
         {roleLine("D1", "P", 1000, 400)},
         {{"D1", 600}},
         {{"D1", 100}},
         {"P=100.00/500.00"}},
        {"the discount first, the HMO share of the rest, each role by what it leaves",
         {roleLine("D1", "P", 2000, 1000), roleLine("D1", "S", 2000, 1500)},
         {{"D1", 1200}},
         {{"D1", 600}},
         {"P=400.00/600.00", "S=200.00/300.00"}},
        {"a discount billed as a negative amount counts by its size",
         {roleLine("D1", "P", 1000, 400)},
         {},
         {{"D1", -150}},
         {"P=150.00/0.00"}},
        {"a third of a cent: the cents to the last role in role order",
         {roleLine("D1", "S", 200, 0), roleLine("D1", "P", 100, 0)},
         {},
         {{"D1", 100}},
         {"P=33.33/0.00", "S=66.67/0.00"}},
        {"another doctor's amounts and those of a doctor without a line count nowhere",
         {roleLine("D1", "P", 1000, 400), roleLine("D2", "A", 800, 300)},
         {{"D9", 300}},
         {{"D2", 50}, {"D9", 500}},
         {"A=50.00/0.00", "P=0.00/0.00"}},
    };
    for (const auto& c : cases) {
        const QHash<QString, data::doctorMoney::RoleShares> parts =
            data::doctorMoney::sharesOfRoles(c.lines, c.hmoOfDoctor, c.discountOfDoctor);
        QStringList shown;
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            shown << it.key() + "=" + moneyText(it.value().discount) + "/" +
                         moneyText(it.value().hmo);
        }
        shown.sort();
        EXPECT_EQ(shown, c.parts) << c.what;
    }
}

TEST(DoctorMoney, RolesAreTakenPhysicianSurgeonAnesthesiologistCardiologistEachByItsNumber) {
    QStringList roles{"C", "A2", "S", "P10", "X", "p2", "A", " P ", "S2", "P2"};
    std::stable_sort(roles.begin(), roles.end(), [](const QString& a, const QString& b) {
        return data::doctorRoles::roleOrderKey(a) < data::doctorRoles::roleOrderKey(b);
    });
    EXPECT_EQ(roles, QStringList({" P ", "p2", "P2", "P10", "S", "S2", "A", "A2", "C", "X"}));
}

class DoctorMoneyRead : public testing_support::BackendTest {
  protected:
    void doctor(const char* id, const char* role, const char* code, double actual, double insurer,
                double patient) {
        insert("Davrelon.tbMedDoctors", {{"IDNum", id},
                                         {"DocType", role},
                                         {"DocCode", code},
                                         {"DoctorName", QStringLiteral("DR. %1").arg(code)},
                                         {"ActualPF", actual},
                                         {"DavrelonPF", insurer},
                                         {"PatientPF", patient}});
    }
    void registerPayment(const char* id, const char* code, const QVariant& role, double amount,
                         const char* receipt) {
        insert("Davrelon.tbMedDoctorPayment", {{"IDNum", id},
                                               {"DocCode", code},
                                               {"DocType", role},
                                               {"ORNumber", receipt},
                                               {"Amount", amount},
                                               {"DatePaid", QDate(2016, 6, 20)}});
    }
    void bill(const char* table, const char* id, const char* code, const char* revenue,
              double amount) {
        insert(QStringLiteral("Billing.") + table,
               {{"IDNum", id}, {"ItemID", code}, {"RevenueID", revenue}, {"Amount", amount}});
    }
    // "claim code role actual/insurer/patient/hmo/discount/paid co-pay due" of each line.
    static QStringList shown(const std::vector<Line>& lines) {
        QStringList out;
        for (const Line& l : lines) {
            out << QStringLiteral("%1 %2 %3 %4/%5/%6/%7/%8/%9 %10 %11")
                       .arg(l.idNum, l.code, l.role, moneyText(l.actual), moneyText(l.insurer),
                            moneyText(l.patient), moneyText(l.hmo), moneyText(l.discount),
                            moneyText(l.paid))
                       .arg(moneyText(l.coPay()), moneyText(l.due()));
        }
        return out;
    }
};

// Two claims stored in an order the reading does not assume: a doctor who is the surgeon and
// the physician (stored surgeon first) with an HMO share, a discount and payments in the
// register, one of them recorded without its role; a doctor whose discount is more than his fee
// leaves; an out-patient claim paid on its doctor rows (the older rule) with a discount billed
// on the out-patient bill.
TEST_P(DoctorMoneyRead, EachRoleHasItsFeesItsPartsAndWhatIsPaidOfIt) {
    doctor("5002B", "P", "D3", 800, 400, 400);
    doctor("5001", "S", "D1", 12480, 6240.25, 6239.75);
    doctor("5001", "A", "D2", 3000, 1224, 1776);
    doctor("5001", "P", "D1", 2600, 1500, 1100);
    insert("Billing.tbBillHMOChargesDetailed",
           {{"IDNum", "5001"}, {"ItemID", "D1"}, {"RevenueID", "MD"}, {"HMO", 3000}});
    bill("tbBillDailyBill", "5001", "D1", "FD", 600);
    bill("tbBillDailyBill", "5001", "D1", "FD", 400);
    bill("tbBillDailyBill", "5001", "D2", "FD", 2500);
    bill("tbBillDailyBill", "5001", "D1", "MD", 15080);
    bill("tbBillOPDailyOut", "5002B", "D3", "FD", 160);
    registerPayment("5001", "D1", "S", 3000, "OR1");
    registerPayment("5001", "D1", QString(), 500, "OR1");
    registerPayment("5001", "D2", "A", 1000, "OR2");
    db().execute(
        "UPDATE Davrelon.tbMedDoctors SET Payment = 250, ORNumber = 'OR3', DatePaid = ? WHERE "
        "IDNum = '5002B'",
        {QDate(2016, 6, 20)});

    const QStringList first = {
        "5001 D1 P 2600.00/1500.00/1100.00/449.61/149.87/500.00 950.13 500.52",
        "5001 D1 S 12480.00/6240.25/6239.75/2550.39/850.13/3000.00 5389.62 2839.23",
        "5001 D2 A 3000.00/1224.00/1776.00/0.00/1776.00/1000.00 0.00 0.00"};
    const QStringList second = {"5002B D3 P 800.00/400.00/400.00/0.00/160.00/250.00 240.00 240.00"};
    EXPECT_EQ(shown(data::doctorMoney::linesOf(db(), " 5001 ")), first);
    EXPECT_EQ(shown(data::doctorMoney::linesOf(db(), "5002B")), second);
    EXPECT_TRUE(data::doctorMoney::linesOf(db(), "5003").empty());
    EXPECT_EQ(
        shown(data::doctorMoney::linesOfClaims(
            db(), "SELECT IDNum FROM Davrelon.tbMedDoctors WHERE DocCode IN (?, ?)", {"D3", "D1"})),
        first + second);

    // The same paid figures in SQL, as the doctors' reports read them, and the claims' doctors
    // paid in all.
    const data::RecordSet paid = db().open(
        QStringLiteral("SELECT D.IDNum, D.DocType, %1 AS Paid FROM Davrelon.tbMedDoctors D ORDER "
                       "BY D.IDNum, D.DocType")
            .arg(data::doctorMoney::paidSql("D")));
    QStringList sql;
    for (int r = 0; r < paid.recordCount(); ++r) {
        sql << QStringLiteral("%1 %2 %3")
                   .arg(paid.at(r, 0).toString().trimmed(), paid.at(r, 1).toString().trimmed(),
                        moneyText(ui::Money::fromVariant(paid.at(r, 2))));
    }
    EXPECT_EQ(sql,
              QStringList({"5001 A 1000.00", "5001 P 500.00", "5001 S 3000.00", "5002B P 250.00"}));
    for (const char* id : {"5001", "5002B"}) {
        EXPECT_EQ(moneyText(ui::Money::fromVariant(
                      db().scalar("SELECT " + data::doctorMoney::claimPaidSql("?"), {id, id}))),
                  QString(id) == "5001" ? "4500.00" : "250.00");
    }
}

// A payment in the register that names no role the doctor holds (an earlier version recorded
// none): the fee recorded with it tells the role when it is that role's alone and the payment is
// not above it; else it is spread over the doctor's roles in role order, each up to what is left
// of its fee, the last role the rest. Doctor D1 is the surgeon (stored first) and the physician;
// every reading agrees: the lines, the payments before a day (OR1 and OR2 paid before 21 June,
// OR3 after), each receipt's part, and the claim's doctors paid in all.
TEST_P(DoctorMoneyRead, APaymentWithoutItsRoleIsCountedOnceWhole) {
    struct Payment {
        const char* role;  // "" none
        double amount;
        double fee;  // recorded with it (0: none)
        const char* receipt;
    };
    const struct {
        const char* what;
        QStringList fees;  // "role=fee", stored in this order
        std::vector<Payment> payments;
        const char* paid;    // "role=paid ..." in role order
        const char* before;  // of the payments before 21 June
        QStringList byReceipt;
    } cases[] = {
        {"two rows, each with its role's fee",
         {"S=6240", "P=1200"},
         {{"", 1200, 1200, "OR1"}, {"", 6240, 6240, "OR2"}},
         "P=1200.00 S=6240.00",
         "P=1200.00 S=6240.00",
         {"OR1 P=1200.00 S=0.00", "OR2 P=0.00 S=6240.00"}},
        {"one row of the whole",
         {"S=6240", "P=1200"},
         {{"", 7440, 7440, "OR1"}},
         "P=1200.00 S=6240.00",
         "P=1200.00 S=6240.00",
         {"OR1 P=1200.00 S=6240.00"}},
        {"one row above the first role's fee: the rest on the last role",
         {"S=6240", "P=1200"},
         {{"", 1300, 0, "OR1"}},
         "P=1200.00 S=100.00",
         "P=1200.00 S=100.00",
         {"OR1 P=1200.00 S=100.00"}},
        {"the surgeon's fee alone, recorded with its fee",
         {"S=6240", "P=1200"},
         {{"", 6240, 6240, "OR2"}},
         "P=0.00 S=6240.00",
         "P=0.00 S=6240.00",
         {"OR2 P=0.00 S=6240.00"}},
        {"above the fee recorded with it: the fee tells no role",
         {"S=6240", "P=1200"},
         {{"", 7440, 1200, "OR1"}},
         "P=1200.00 S=6240.00",
         "P=1200.00 S=6240.00",
         {"OR1 P=1200.00 S=6240.00"}},
        {"two roles of one fee: the fee tells no role",
         {"S=1200", "P=1200"},
         {{"", 1000, 1200, "OR1"}},
         "P=1000.00 S=0.00",
         "P=1000.00 S=0.00",
         {"OR1 P=1000.00 S=0.00"}},
        {"a payment naming the role first, the rest of the fee then",
         {"S=6240", "P=1200"},
         {{"P", 1000, 1200, "OR1"}, {"", 1000, 0, "OR2"}, {"S", 40, 6240, "OR3"}},
         "P=1200.00 S=840.00",
         "P=1200.00 S=800.00",
         {"OR1 P=1000.00 S=0.00", "OR2 P=200.00 S=800.00", "OR3 P=0.00 S=40.00"}},
        {"a role the doctor does not hold counts as none",
         {"S=6240", "P=1200"},
         {{"A", 500, 0, "OR1"}},
         "P=500.00 S=0.00",
         "P=500.00 S=0.00",
         {"OR1 P=500.00 S=0.00"}},
        {"receipts in their numbers' order, whatever order they are stored in",
         {"S=6240", "P=1200"},
         {{"", 1000, 0, "OR3"}, {"", 1000, 0, "OR1"}},
         "P=1200.00 S=800.00",
         "P=1000.00 S=0.00",
         {"OR1 P=1000.00 S=0.00", "OR3 P=200.00 S=800.00"}},
        {"more than both fees, and a third role",
         {"A=3000", "S=6240", "P=1200"},
         {{"", 12000, 0, "OR1"}},
         "P=1200.00 S=6240.00 A=4560.00",
         "P=1200.00 S=6240.00 A=4560.00",
         {"OR1 P=1200.00 S=6240.00 A=4560.00"}},
    };
    const QDate cut(2016, 6, 21);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QString::number(5100 + n++);
        for (const QString& fee : c.fees) {
            insert("Davrelon.tbMedDoctors", {{"IDNum", id},
                                             {"DocType", fee.section('=', 0, 0)},
                                             {"DocCode", "D1"},
                                             {"ActualPF", 9000},
                                             {"DavrelonPF", fee.section('=', 1).toDouble()}});
        }
        insert("Davrelon.tbMedDoctors",
               {{"IDNum", id}, {"DocType", "C"}, {"DocCode", "D2"}, {"DavrelonPF", 500}});
        QSet<QString> receipts;
        for (const Payment& p : c.payments) {
            const QString receipt = QLatin1String(p.receipt);
            receipts.insert(receipt);
            insert("Davrelon.tbMedDoctorPayment",
                   {{"IDNum", id},
                    {"DocCode", "D1"},
                    {"DocType", *p.role ? QVariant(p.role) : QVariant()},
                    {"ORNumber", receipt},
                    {"Amount", p.amount},
                    {"DavrelonPF", p.fee != 0 ? QVariant(p.fee) : QVariant()},
                    {"DatePaid", receipt == "OR3" ? cut.addDays(2) : cut.addDays(-1)}});
        }
        const auto shownOf = [&](const QString& expression, const QVariant& value) {
            const data::RecordSet rs = db().open(
                QStringLiteral("SELECT D.DocType, %1 FROM Davrelon.tbMedDoctors D WHERE D.IDNum "
                               "= ? AND D.DocCode = 'D1'")
                    .arg(expression),
                data::doctorMoney::eachPlaceholder(expression, value) + QVariantList{id});
            std::vector<std::pair<QString, QString>> roles;
            for (int r = 0; r < rs.recordCount(); ++r) {
                roles.push_back(
                    {rs.at(r, 0).toString(), moneyText(ui::Money::fromVariant(rs.at(r, 1)))});
            }
            std::sort(roles.begin(), roles.end(), [](const auto& a, const auto& b) {
                return data::doctorRoles::roleOrderKey(a.first) <
                       data::doctorRoles::roleOrderKey(b.first);
            });
            QStringList shown;
            for (const auto& [role, amount] : roles) {
                shown << role + "=" + amount;
            }
            return shown.join(' ');
        };
        QStringList lines;
        ui::Money paidInAll;
        for (const Line& l : data::doctorMoney::linesOf(db(), id)) {
            paidInAll += l.paid;
            if (l.code == "D1") {
                lines << l.role + "=" + moneyText(l.paid);
            }
        }
        EXPECT_EQ(lines.join(' '), c.paid);
        EXPECT_EQ(shownOf(data::doctorMoney::paidSql("D", true), cut), c.before);
        QStringList sortedReceipts(receipts.begin(), receipts.end());
        sortedReceipts.sort();
        QStringList byReceipt;
        for (const QString& receipt : sortedReceipts) {
            byReceipt << receipt + " " +
                             shownOf(data::doctorMoney::paidUnderReceiptSql("D"), receipt);
        }
        EXPECT_EQ(byReceipt, c.byReceipt);
        EXPECT_EQ(moneyText(ui::Money::fromVariant(
                      db().scalar("SELECT " + data::doctorMoney::claimPaidSql("?"), {id, id}))),
                  moneyText(paidInAll));
    }
}

// A stored amount that is no number (an embedded database keeps what it is given) is refused
// naming the claim and the column.
TEST_P(DoctorMoneyRead, AStoredAmountThatIsNoNumberIsNamed) {
    if (db().isPostgres()) {
        GTEST_SKIP() << "a PostgreSQL amount column keeps numbers only";
    }
    doctor("5201", "P", "D1", 1000, 400, 600);
    db().execute("UPDATE Davrelon.tbMedDoctors SET PatientPF = '6OO' WHERE IDNum = '5201'");
    try {
        data::doctorMoney::linesOf(db(), "5201");
        ADD_FAILURE() << "no refusal";
    } catch (const data::doctorMoney::StoredAmountRefused& e) {
        EXPECT_EQ(QStringList({e.idNum(), e.column(), e.value()}),
                  QStringList({"5201", "PatientPF", "6OO"}));
    }
}

INSTANTIATE_BACKENDS(DoctorMoneyRead);

}  // namespace
