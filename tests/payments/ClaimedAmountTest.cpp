// The hospital's claimed amount is one figure on every list and payment window, for a claim with a
// saved computation (its shares, whatever its claim form holds) and for one without (what its
// claim form claims, the purchases outside the hospital included, which no charge category of
// the bill holds): the claim lists, the claims
// logbook, the payment-status lists, the returned-claims notice, the batch denial list, the
// payment list and the batch payment window under one receipt, offscreen on a database built
// from the schema, on both engines.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <map>

#include "LookupDb.h"
#include "Scripted.h"
#include "data/ClaimMoney.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::child;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// The computed claim's shares: 2,000.00 of room and board and 1,500.00 of drugs (its claim form
// claims 9,999.00, which no output counts); the claim without a computation claims 2,000.00,
// 1,000.00, 500.00, 300.00 and 92.50 bought outside on its claim form.
const char* const kComputed = "5101";
const char* const kEntered = "5102";
const std::map<QString, QString> kClaimed = {{kComputed, "3500.00"}, {kEntered, "3892.50"}};

QString cents(const QVariant& v) {
    return QString::number(ui::Money::fromVariant(v).toDouble(), 'f', 2);
}

class ClaimedAmount : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
        state::rightFlags().blnRightEditPayment = true;
        state::rightFlags().blnRightDeletePayment = true;
        for (const char* id : {kComputed, kEntered}) {
            // Discharged in 2020 (a claim the batch denial may take), transmitted without a
            // transmittal number, returned to the hospital, its Claim Form 2 never printed.
            insert("Davrelon.tbMedPatient",
                   {{"IDNum", id},
                    {"LastName", id == kComputed ? "COMPUTED" : "ENTERED"},
                    {"FirstName", "ANA"},
                    {"MemberNumber", "190012345678"},
                    {"MemberType", "1"},
                    {"AdmDate", QDateTime(QDate(2020, 3, 1), QTime(8, 0))},
                    {"DcrDate", QDateTime(QDate(2020, 3, 5), QTime(10, 0))},
                    {"FiledDate", QDateTime(QDate(2020, 3, 6), QTime(9, 0))},
                    {"isFiled", 1},
                    {"TransDate", QDateTime(QDate(2020, 3, 10), QTime(9, 0))},
                    {"isTagRTH", 1},
                    {"RTHDate", QDate(2020, 4, 1)}});
            insert("Davrelon.tbMedDoctors", {{"IDNum", id},
                                             {"DocType", "P"},
                                             {"DocCode", "D1"},
                                             {"ActualPF", 1500},
                                             {"DavrelonPF", 1000},
                                             {"PatientPF", 500}});
            // A payment of 1,000.00 with 50.00 of tax withheld, under one receipt.
            insert("Davrelon.tbMedPayment", {{"IDNum", id},
                                             {"ORNumber", "OR77"},
                                             {"PaymentOrder", "1"},
                                             {"Amount", 1000},
                                             {"Tax", 50},
                                             {"DatePaid", QDate(2020, 5, 4)},
                                             {"DatePosted", QDate(2020, 5, 4)}});
        }
        insert("Davrelon.tbMedActual",
               {{"IDNum", kComputed}, {"MedRoomBoard", 2000}, {"MedDrug", 1500}});
        insert("Davrelon.tbMedClaim", {{"IDNum", kComputed}, {"ClaimRoomBoard", 9999}});
        insert("Davrelon.tbMedClaim", {{"IDNum", kEntered},
                                       {"ClaimRoomBoard", 2000},
                                       {"ClaimDrug", 1000},
                                       {"ClaimOthers", 500},
                                       {"ClaimOR", 300},
                                       {"ClaimOutside", 92.5}});
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "EMPLOYED"}});
        insert("Billing.tbCashORMaster",
               {{"RefNum", "OR77"}, {"IDNum", "PHIC"}, {"RevenueID", "CP"}, {"Amount", 5000}});
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }

    // The hospital's claim of each claim in the rows of a list, by admission number.
    static std::map<QString, QString> claimsIn(const data::RecordSet& rows, const char* idColumn,
                                               const char* claimColumn) {
        std::map<QString, QString> found;
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QString id = rows.at(r, QString::fromLatin1(idColumn)).toString().trimmed();
            if (kClaimed.count(id) > 0) {
                found[id] = cents(rows.at(r, QString::fromLatin1(claimColumn)));
            }
        }
        return found;
    }
};

TEST_P(ClaimedAmount, EveryListAndPaymentWindowGivesTheOneClaimedAmount) {
    // The one definition itself.
    for (const auto& [id, claimed] : kClaimed) {
        EXPECT_EQ(cents(data::claimMoney::read(db(), id).hospitalClaim.toVariant()), claimed)
            << id.toStdString();
    }

    // The claim lists of the day filed and of the days discharged, and the claims logbook.
    const struct {
        const char* code;
        const char* from;
        const char* to;
    } lists[] = {{"FILED", "03/06/2020", "03/06/2020"},
                 {"UNPRINTED", "03/01/2020", "03/31/2020"},
                 {"UNTRANSMITTED", "03/01/2020", "03/31/2020"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.code);
        EXPECT_EQ(claimsIn(db().call("DavreRep_ClaimListing", {l.code, l.from, l.to, "0"}), "IDNum",
                           "HospitalClaim"),
                  kClaimed);
    }
    {
        SCOPED_TRACE("the claim lists summed by membership and by charge category");
        const data::RecordSet byType =
            db().call("DavreRep_ClaimListing", {"MEMBERSHIPS", "03/01/2020", "03/31/2020", ""});
        ASSERT_EQ(byType.recordCount(), 1);
        EXPECT_EQ(cents(byType.at(0, "HospitalClaim")), "7392.50");
        const data::RecordSet services =
            db().call("DavreRep_ClaimListing", {"SERVICES", "03/01/2020", "03/31/2020", ""});
        QStringList amounts;
        for (int r = 0; r < services.recordCount(); ++r) {
            amounts << services.at(r, "Category").toString() + " " +
                           cents(services.at(r, "Amount"));
        }
        EXPECT_EQ(amounts, QStringList({"Room and Board 4000.00", "Drugs and Medicines 2500.00",
                                        "X-ray, Laboratory and Others 500.00",
                                        "Operating Room 300.00", "Professional Fees 2000.00"}));
    }
    {
        SCOPED_TRACE("the claims logbook");
        db().call("DavreRep_LogBook", {"03/01/2020", "03/31/2020", "EMP1"});
        EXPECT_EQ(claimsIn(db().open("SELECT IDNum, HospitalClaim FROM "
                                     "Davrelon.tbMedRepClaimsLog WHERE UserID = 'EMP1'"),
                           "IDNum", "HospitalClaim"),
                  kClaimed);
    }

    // The payment-status lists (the claim with its doctors' fees), the returned claims and the
    // batch denial of claims paid less than claimed.
    {
        SCOPED_TRACE("the payment-status list of under-paid claims");
        db().call("DavreRep_GetUnderPaid", {"03/01/2020", "03/31/2020", "ALL", "EMP1"});
        const std::map<QString, QString> withFees = {{kComputed, "4500.00"}, {kEntered, "4892.50"}};
        EXPECT_EQ(claimsIn(db().open("SELECT IDnum, HospitalClaim FROM Davrelon.Davre_Underpaid "
                                     "WHERE UserID = 'EMP1'"),
                           "IDnum", "HospitalClaim"),
                  withFees);
    }
    EXPECT_EQ(claimsIn(db().call("Davre_CheckRTHClaims", {"0"}), "Adm. #", "Claims"), kClaimed)
        << "the returned claims";
    EXPECT_EQ(claimsIn(db().call("DavreRep_GetListofDeniedClaims", {"0"}), "Adm. #", "Claim"),
              kClaimed)
        << "the batch denial";

    // The payment list of each claim, and the batch payment window's payments of the receipt.
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    for (const auto& [id, claimed] : kClaimed) {
        SCOPED_TRACE(id.toStdString());
        dialogs.expect("frmPaymentListNew", [&claimed](QDialog& d) {
            EXPECT_EQ(child<QLabel>(d, "lblDetails(0)")->text().trimmed(), claimed);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", id}});
    }
    dialogs.expect("frmPaymentBatchEntry", [&messages](QDialog& d) {
        messages.answer(ui::vbYes);  // the receipt and date are right
        auto* receipt = child<QLineEdit>(d, "txtPayment");
        receipt->setFocus();
        QTest::keyClicks(receipt, "OR77");
        QTest::keyClick(receipt, Qt::Key_Return);
        auto* list = child<QTableWidget>(d, "flexMSHList");
        std::map<QString, QString> shown;
        for (int r = 0; r < list->rowCount(); ++r) {
            shown[list->item(r, 1)->text().trimmed()] = list->item(r, 6)->text().trimmed();
        }
        EXPECT_EQ(shown, kClaimed) << "the batch payment window";
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs.pending());
}

INSTANTIATE_BACKENDS(ClaimedAmount);

}  // namespace
