// What a receipt's payments use of it, how many there are, and a doctors' fee posting under it
// read the receipt's and the claim's rows through their indexes: a receipt of the insurer is one
// of thousands, each doctor row of a receipt is looked up again in the register by its claim.
#include <gtest/gtest.h>

#include "PlanCheck.h"
#include "data/Db.h"
#include "outside/PaymentPosting.h"
#include "outside/PaymentPostingDoctors.h"

namespace {

using queries_testing::QueryPlans;

class ReceiptUsePlans : public QueryPlans {
  protected:
    QString first(const char* sql) {
        return demo_.db().scalar(QString::fromLatin1(sql)).toString();
    }
};

TEST_F(ReceiptUsePlans, UseCountAndDoctorsPostingReadByIndexes) {
    data::Db& db = demo_.db();
    const QString receipt =
        first("SELECT ORNumber FROM Davrelon.tbMedPayment WHERE ORNumber <> '' LIMIT 1");
    const QString idNum = first(
        "SELECT D.IDNum FROM Davrelon.tbMedDoctors D JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = D.IDNum LIMIT 1");
    ASSERT_FALSE(receipt.isEmpty());
    ASSERT_FALSE(idNum.isEmpty());
    expectNoFullRead("the receipt's use and its payments", [&] {
        outside::receiptUse(db, receipt);
        outside::receiptUse(db, receipt, idNum, QStringLiteral("1"));
        outside::receiptUseBesideDoctorsOf(db, receipt, idNum);
        outside::receiptPaymentCount(db, receipt);
    });
    const QString code = first(
        "SELECT DocCode FROM Davrelon.tbMedDoctors D JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = D.IDNum LIMIT 1");
    const QString role = first(
        "SELECT DocType FROM Davrelon.tbMedDoctors D JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = D.IDNum LIMIT 1");
    for (const bool toRegister : {false, true}) {
        SCOPED_TRACE(toRegister ? "the register's rule" : "the older rule");
        outside::DoctorsPaymentPost post;
        post.idNum = idNum;
        post.orNumber = receipt;
        post.receiptAmount = ui::Money(1);
        post.datePaid = QDate(2024, 6, 1);
        post.apvNumber = QStringLiteral("APV-1");
        post.userId = QStringLiteral("1002");
        post.toRegister = toRegister;
        post.lines.push_back({code, role, QString(), ui::Money(), ui::Money(1), ui::Money(),
                              ui::Money(1), 0.0, ui::Money(), ui::Money(1), false});
        // Run and undone, whatever it answers.
        expectNoFullRead("a doctors' fee posting", [&] {
            outside::refusalOf(db, [&] { outside::postDoctorsPayment(db, post); });
        });
    }
}

// A receipt typed in any form (bare, in small letters, with the hospital's "N") is found under
// every stored form of its number through the index of the upper-cased numbers: the reports of the
// receipt, the payment registers' search and breakdown, and the batch window's look-ups.
TEST_F(ReceiptUsePlans, ATypedReceiptIsFoundUnderEveryFormThroughAnIndex) {
    const QString receipt =
        first("SELECT MAX(ORNumber) FROM Davrelon.tbMedPayment WHERE ORNumber LIKE 'OR%'");
    const QString paid = demo_.db()
                             .scalar(QStringLiteral("SELECT MAX(DatePaid) FROM "
                                                    "Davrelon.tbMedPayment WHERE ORNumber = ?"),
                                     {receipt})
                             .toDate()
                             .toString(QStringLiteral("MM/dd/yyyy"));
    ASSERT_FALSE(receipt.isEmpty());
    const QString bare = receipt.mid(2);
    const QString small = receipt.toLower();
    const struct {
        const char* procedure;
        QVariantList args;
    } cases[] = {
        {"DavreRep_ViewerPayments", {"OR", "", "", bare}},
        {"DavreRep_ViewerPayments", {"ORDATE", paid, paid, small}},
        {"DavreRep_MoneyPayments", {"OR", "", "", "", "", bare}},
        {"DavreRep_MoneyPayments", {"ORDATE", paid, "", "", "", small}},
        {"Davre_ORListAll", {bare.left(4)}},
        {"Davre_ORList", {"1", small.left(6)}},
        {"Davre_ORList", {"1", bare + "N"}},
        {"Davre_ORListAll", {small + "n"}},
        {"Davre_ORBreakDownListAll", {bare}},
        {"Davre_ORBreakDownList", {small, "1"}},
        {"Davre_ValidateORPayment", {bare}},
        {"Davre_LoadListORPayment", {small, paid}},
    };
    for (const auto& c : cases) {
        const QString what = QString::fromLatin1(c.procedure) + QLatin1Char(' ') +
                             QVariant(c.args).toStringList().join(QLatin1Char(','));
        expectNoFullRead(what.toLatin1().constData(),
                         [&] { demo_.db().call(QString::fromLatin1(c.procedure), c.args); });
    }
}

}  // namespace
