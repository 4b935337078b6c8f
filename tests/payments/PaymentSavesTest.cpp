// The saves of a claim's payments as the stores take them, on both engines: impossible values
// refused before anything is written (the clerk's message naming the field), valid ones stored
// exactly; every add, change, removal and refund moving the claim's version, so that two
// workstations never both save over the same claim; the change announced once it is committed.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <map>
#include <thread>

#include "CashierReceipts.h"
#include "LookupDb.h"
#include "SaveChecks.h"
#include "TestDb.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/RowVersions.h"
#include "outside/PaymentFigures.h"
#include "outside/PaymentPosting.h"

using testing_support::Backend;
using ui::Money;
namespace versions = data::rowVersions;

namespace {

// Snapshots of these tables before and after a refused save are compared, so a stray row in the
// counter, the logs or the doctors' tables fails the test just as one among the payments would. A
// table missing here could be half written without any test in this file noticing.
const QStringList kSavedTables = {
    QStringLiteral("Davrelon.tbMedPayment"), QStringLiteral("Davrelon.tbMedCounter"),
    QStringLiteral("Davrelon.tbMedLogs"),    QStringLiteral("Davrelon.tbMedPatient"),
    QStringLiteral("Davrelon.tbMedDoctors"), QStringLiteral("Davrelon.tbMedDoctorPayment")};

Money savesMoney(const char* text) {
    return Money(QString::fromLatin1(text).toDouble());
}

// A payment of 490.00 (300 + 150 + 40 + 10 less 10 tax) under OR555 of 1,000.00.
outside::PaymentPost validPayment() {
    // No version opened and no payment order are set, so as it stands this is a new payment saved
    // without a version check. Tests that need either set it on their copy.
    outside::PaymentPost post;
    post.idNum = QStringLiteral("5005");
    post.orNumber = QStringLiteral("OR555");
    post.datePaid = QDate(2024, 3, 5);
    post.amount = Money(490);
    // The parts must keep agreeing with the amount: a case that changes only the amount, say to
    // 500, is refused because the split still comes to 490.
    post.split = {Money(300), Money(150), Money(40), Money(10), Money(10)};
    post.apvNumber = QStringLiteral("APV-1");
    post.userId = QStringLiteral("E100");
    post.receiptAmount = Money(1000);
    return post;
}

// Every test starts with claim 5005 and a few receipts in place, but no payment; the tests that
// need an earlier payment insert it themselves.
class PaymentSaves : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before the database is touched.
        if (IsSkipped()) {
            return;
        }
        // The payments and refunds below are saved under this claim, and the refund columns are
        // read back from this very row.
        db().execute("INSERT INTO Davrelon.tbMedPatient (IDNum, LastName) VALUES ('5005', 'X')");
        // The receipts the valid payments go under (one of them a hostile text).
        testing_support::cashierHolds(
            db(), {"OR555", "OR1", "OR123456789012345", QString::fromUtf8("OR' \" & < > \u00d1")});
    }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params);
    }
};

// Hostile values through the payment store: each refused with its message and nothing written;
// the valid ones stored exactly as given.
TEST_P(PaymentSaves, ImpossiblePaymentValuesAreRefusedValidOnesStoredExactly) {
    const QString long2000(2000, QLatin1Char('7'));
    // With OR in front this is 13 characters, within the receipt's limit, so it tests quoting and
    // encoding and not length. It must stay equal to the last receipt handed to cashierHolds in
    // SetUp.
    const QString hostile = QString::fromUtf8("' \" & < > Ñ");
    using Change = std::function<void(outside::PaymentPost&)>;
    // Each case changes one thing on a fresh valid payment, so the refusal can only come from that
    // change. At the receipt's limit, OR followed by fifteen digits is expected to be stored and
    // OR followed by sixteen refused. A negative part of the split also upsets the sum, yet the
    // field's own message is expected, so the fields must be checked before the sum.
    const struct {
        const char* what;
        Change change;
        QString refusal;  // "" stored
    } cases[] = {
        {"valid", [](outside::PaymentPost&) {}, {}},
        {"hostile voucher", [&](outside::PaymentPost& p) { p.apvNumber = hostile; }, {}},
        {"hostile receipt", [&](outside::PaymentPost& p) { p.orNumber = "OR" + hostile; }, {}},
        {"fifteen-character receipt",
         [](outside::PaymentPost& p) { p.orNumber = "OR123456789012345"; },
         {}},
        {"empty receipt", [](outside::PaymentPost& p) { p.orNumber = "  "; },
         "Please enter the OR Number."},
        {"receipt with a control character",
         [](outside::PaymentPost& p) { p.orNumber = QString::fromUtf8("OR12\x01"); },
         "The OR Number holds a tab, a line break or another control character; please retype it."},
        {"2,000-character receipt", [&](outside::PaymentPost& p) { p.orNumber = long2000; },
         "The OR Number is longer than 15 characters; please shorten it."},
        {"sixteen-character receipt",
         [](outside::PaymentPost& p) { p.orNumber = "OR1234567890123456"; },
         "The OR Number is longer than 15 characters; please shorten it."},
        {"voucher with a tab", [](outside::PaymentPost& p) { p.apvNumber = "APV\t1"; },
         "The APV Number holds a tab, a line break or another control character; please retype "
         "it."},
        {"2,000-character voucher", [&](outside::PaymentPost& p) { p.apvNumber = long2000; },
         "The APV Number is longer than 100 characters; please shorten it."},
        {"zero payment",
         [](outside::PaymentPost& p) {
             // The split is emptied together with the amount, here and in the next cases, so that
             // the parts left over from the valid payment do not add a second reason for refusal.
             p.amount = Money();
             p.split = {};
         },
         outside::noPaymentAmountMessage()},
        {"payment typed as abc",
         [](outside::PaymentPost& p) {
             // Text that is no number must end in the same message as an amount of zero, not in
             // one of its own.
             p.amount = outside::boxAmount("abc");
             p.split = {};
         },
         outside::noPaymentAmountMessage()},
        {"negative payment",
         [](outside::PaymentPost& p) {
             p.amount = Money(-1);
             p.split = {};
         },
         "Payment cannot be negative."},
        {"payment of 1e12",
         [](outside::PaymentPost& p) {
             p.amount = Money(1e12);
             p.split = {};
         },
         "Payment cannot be more than 9,999,999.99."},
        {"payment of 1.005",
         [](outside::PaymentPost& p) {
             // The value is far below the upper limit and above zero, so only its third decimal
             // can be the reason for the refusal.
             p.amount = savesMoney("1.005");
             p.split = {};
         },
         "Payment has more than two decimals."},
        {"negative room and board", [](outside::PaymentPost& p) { p.split.roomBoard = Money(-1); },
         "Room and Board cannot be negative."},
        {"drugs of 1.005", [](outside::PaymentPost& p) { p.split.drugs = savesMoney("1.005"); },
         "Drugs has more than two decimals."},
        {"others of 1e12", [](outside::PaymentPost& p) { p.split.others = Money(1e12); },
         "Xray/Lab/Others cannot be more than 9,999,999.99."},
        {"negative tax", [](outside::PaymentPost& p) { p.split.tax = Money(-1); },
         "Tax cannot be negative."},
        {"split not adding up", [](outside::PaymentPost& p) { p.amount = Money(500); },
         outside::splitDisagreesMessage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outside::PaymentPost post = validPayment();
        c.change(post);
        // Valid cases leave a payment behind; clearing it lets the count of one below hold for
        // each stored case, and keeps earlier payments out of the sums.
        db().execute("DELETE FROM Davrelon.tbMedPayment");
        // Taken after the clearing and before the save, so the comparison covers only what this
        // case writes. Log or counter rows left by earlier valid cases are in both snapshots.
        const QStringList before = testing_support::tableSnapshot(db(), kSavedTables);
        QString refusal;
        // Only a refused value is caught. A database error or a version conflict leaves the test
        // as an exception and fails it, and is not mistaken for a refusal.
        try {
            outside::postPayment(db(), post);
        } catch (const data::ValueRefused& refused) {
            refusal = refused.description();
        }
        // One comparison serves both outcomes: an empty text means the payment was stored, so an
        // unexpected refusal shows its message in the failure.
        EXPECT_EQ(refusal, c.refusal);
        // The windows check with the same words before they ask their questions.
        EXPECT_EQ(
            outside::paymentEntryProblem(post.orNumber, post.apvNumber, post.amount, post.split),
            c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(testing_support::tableSnapshot(db(), kSavedTables), before);
            continue;
        }
        const data::RecordSet rs = db().open(
            "SELECT ORNumber, APVNum, Amount, RoomBoardAmt, Tax FROM "
            "Davrelon.tbMedPayment WHERE IDNum = '5005'");
        // The test stops here if the row is not there, as the fields read next need one.
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text("ORNumber"), post.orNumber);
        // The voucher is expected trimmed, while the receipt above must come back character for
        // character.
        EXPECT_EQ(rs.text("APVNum"), post.apvNumber.trimmed());
        EXPECT_EQ(Money::fromVariant(rs.value("Amount")), post.amount);
        EXPECT_EQ(Money::fromVariant(rs.value("RoomBoardAmt")), post.split.roomBoard);
        EXPECT_EQ(Money::fromVariant(rs.value("Tax")), post.split.tax);
    }
}

// Hostile values of a refund: refused with the field's message, nothing written; a valid one
// stored exactly.
TEST_P(PaymentSaves, ImpossibleRefundValuesAreRefusedValidOnesStoredExactly) {
    // The amount and the tax withheld make 980 + 20 = 1,000, the most that can be refunded: the
    // valid case refunds exactly that and the last case one more, 1,001.
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax) "
        "VALUES ('5005', 'OR1', '1', 980, 20)");
    // Written without spaces this is 6 characters; the spaced text of the payment test would be
    // 11, over the debit memo's limit of 10, and would be refused for its length.
    const QString hostile = QString::fromUtf8("'\"&<>Ñ");
    using Change = std::function<void(outside::RefundPost&)>;
    const struct {
        const char* what;
        Change change;
        QString refusal;
    } cases[] = {
        {"valid", [](outside::RefundPost&) {}, {}},
        {"hostile numbers",
         [&](outside::RefundPost& r) {
             r.voucherNumber = hostile;
             r.debitMemo = hostile;
         },
         {}},
        {"voucher with a control character",
         [](outside::RefundPost& r) { r.voucherNumber = QString::fromUtf8("V\x1b"); },
         "The Voucher Number holds a tab, a line break or another control character; please retype "
         "it."},
        {"2,000-character debit memo",
         [](outside::RefundPost& r) { r.debitMemo = QString(2000, QLatin1Char('D')); },
         "The Debit Memo Number is longer than 10 characters; please shorten it."},
        {"negative refund", [](outside::RefundPost& r) { r.hospitalRefund = Money(-1); },
         "Amount Refunded cannot be negative."},
        {"refund of 1.005", [](outside::RefundPost& r) { r.hospitalRefund = savesMoney("1.005"); },
         "Amount Refunded has more than two decimals."},
        {"doctors' refund of 1e12", [](outside::RefundPost& r) { r.doctorsRefund = Money(1e12); },
         "Doctor Refunded cannot be more than 9,999,999.99."},
        {"refund above the payments",
         [](outside::RefundPost& r) { r.hospitalRefund = Money(1001); },
         outside::refundTooLargeMessage(Money(1001), Money(1000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case and with no version opened, so earlier saves that moved the
        // claim's version cannot cause a refusal here.
        outside::RefundPost refund;
        refund.idNum = "5005";
        refund.refunded = true;
        refund.refundDate = QDate(2024, 4, 1);
        refund.hospitalRefund = Money(1000);  // the payment with the tax withheld
        refund.voucherNumber = "V-1";
        refund.userId = "E100";
        c.change(refund);
        // Clears what an earlier valid case stored, so the total and voucher read back below come
        // from this case's save. It must run before the snapshot, or a refused case would seem to
        // have written.
        db().execute("UPDATE Davrelon.tbMedPatient SET TotalRefunded = NULL, VoucherNum = NULL");
        const QStringList before = testing_support::tableSnapshot(db(), kSavedTables);
        QString refusal;
        try {
            outside::saveRefund(db(), refund);
        } catch (const data::ValueRefused& refused) {
            refusal = refused.description();
        }
        EXPECT_EQ(refusal, c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(testing_support::tableSnapshot(db(), kSavedTables), before);
            continue;
        }
        const data::RecordSet rs = db().open(
            "SELECT TotalRefunded, VoucherNum, DebitMemo FROM Davrelon.tbMedPatient WHERE IDNum "
            "= '5005'");
        EXPECT_EQ(Money::fromVariant(rs.value("TotalRefunded")), refund.hospitalRefund);
        EXPECT_EQ(rs.text("VoucherNum"), refund.voucherNumber);
        EXPECT_EQ(rs.text("DebitMemo"), refund.debitMemo);
    }
}

// The reproduction: clerk A opens the claim's refund, clerk B deletes the claim's payments, A
// saves: refused with the plain changed-by message, nothing written. B's removal moved the
// claim's version; A's refund was bound by what is paid now, not by what A's window read.
TEST_P(PaymentSaves, ARefundOpenedBeforeThePaymentsWereRemovedIsRefused) {
    db().execute(
        "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
        "VALUES ('5005', 'OR1', '1', 1200)");
    // Both clerks use this one reading. The deletion still matches it and goes through; the
    // refund, saved after it, no longer does.
    const versions::Opened atOpening{"5005",
                                     versions::read(db(), versions::Table::Claim, "5005").number};
    // B's list was opened at the same moment; B removes the payment.
    outside::deletePayment(db(), "5005", "OR1", "1", false, "CLERK-B", "Delete Payment", atOpening);
    // Taken after the deletion, so that clerk B's own writes are not counted against the refused
    // refund.
    const QStringList before = testing_support::tableSnapshot(db(), kSavedTables);
    outside::RefundPost refund;
    refund.idNum = "5005";
    refund.refunded = true;
    refund.refundDate = QDate(2024, 4, 1);
    // Well within the 1,200 that was paid when the window opened, so the refund looked right on
    // clerk A's screen.
    refund.hospitalRefund = Money(400);
    refund.opened = atOpening;
    refund.userId = "CLERK-A";
    // Nothing is paid any more, so the refund of 400 is also too large. Catching only the
    // changed-by refusal here fixes the order: the version is compared before the amount is
    // judged.
    try {
        outside::saveRefund(db(), refund);
        ADD_FAILURE() << "the refund was stored above the payments";
    } catch (const data::RowChanged& e) {
        // The time of the change stands in the middle of the message and differs from run to run,
        // so only its start and end are compared.
        EXPECT_TRUE(e.description().startsWith("This claim was changed by CLERK-B at "))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().endsWith("your entries are kept on screen."));
    }
    EXPECT_EQ(testing_support::tableSnapshot(db(), kSavedTables), before);
    // Opened again, the refund meets what is paid now: nothing.
    refund.opened =
        versions::Opened{"5005", versions::read(db(), versions::Table::Claim, "5005").number};
    // The version now matches, which leaves the amount as the reason: 400 against 0 paid.
    try {
        outside::saveRefund(db(), refund);
        ADD_FAILURE() << "the refund was stored above the payments";
    } catch (const data::ValueRefused& refused) {
        EXPECT_EQ(refused.description(), outside::refundTooLargeMessage(Money(400), Money(0)));
    }
    EXPECT_EQ(testing_support::tableSnapshot(db(), kSavedTables), before);
}

// Each save of the claim's payments moves its version on, also without a version opened (the
// batch window's removal), and announces the change once committed; a refused one announces
// nothing.
TEST_P(PaymentSaves, EverySaveMovesTheVersionAndAnnouncesTheChange) {
    // The spy has to be connected before the first save, since it records only signals sent after
    // that.
    QSignalSpy announced(&data::Changes::instance(), &data::Changes::changed);
    auto version = [&] { return versions::read(db(), versions::Table::Claim, "5005").number; };
    // From here on this holds the version the test expects. It is raised by one in each check, so
    // a save that moved the version twice would fail as surely as one that left it alone.
    qint64 at = version();
    outside::PaymentPost post = validPayment();
    post.opened = versions::Opened{"5005", at};
    // The order returned identifies the stored payment; the change and the removal below need it
    // to reach the same row.
    const QString order = outside::postPayment(db(), post);
    EXPECT_EQ(version(), ++at);
    post.paymentOrder = order;
    post.opened = versions::Opened{"5005", at};
    post.apvNumber = QStringLiteral("APV-2");  // a change (one of nothing stores nothing)
    outside::postPayment(db(), post);
    EXPECT_EQ(version(), ++at);
    // No opened version is passed, so nothing is compared, but the version must still move so that
    // other workstations notice the removal.
    outside::deletePayment(db(), "5005", "OR555", order, false, "E100", "Delete Payment");
    EXPECT_EQ(version(), ++at);
    EXPECT_EQ(versions::read(db(), versions::Table::Claim, "5005").user, "E100");
    outside::deleteDoctorsPayment(db(), "5005", "OR555", false, "E100", "Delete Payment");
    EXPECT_EQ(version(), ++at);
    // One signal for each of the four saves: the add, the change, the removal of the payment and
    // the removal of the doctors' payment.
    ASSERT_EQ(announced.count(), 4);
    for (const QList<QVariant>& signal : announced) {
        EXPECT_EQ(signal.at(0).value<data::Change>(), data::Change::Payment);
        EXPECT_EQ(signal.at(1).toString(), "5005");
    }
    // A stale version: refused, nothing announced.
    post.paymentOrder.clear();
    // One behind the stored version: if the claim began at 0 it is now at 4, and this save claims
    // to have opened it at 3. The order was cleared because the payment it named is gone.
    post.opened = versions::Opened{"5005", at - 1};
    EXPECT_THROW(outside::postPayment(db(), post), data::RowChanged);
    EXPECT_EQ(announced.count(), 4);
    EXPECT_EQ(version(), at);
}

INSTANTIATE_BACKENDS(PaymentSaves);

// Two workstations that opened the same claim save at once, over and over, each with a claim of
// its own round: of every pair of payment saves exactly one goes through and the other is told
// who changed the claim, nothing of it written; a refund is never stored above the payments.
constexpr int kPaymentRounds = 12;

// Post and Edit both go through postPayment; Edit differs only in naming the order of the payment
// already there.
enum class PaymentSaveKind { Post, Edit, Delete, Refund };

// What one worker's save came to. The refusal holds only the message of a version conflict; other
// exceptions do not end up here.
struct PaymentSaveDone {
    int round = 0;
    QString user;
    QString refusal;  // "" saved
};

// The set-up, both workers and the final checks take the claim's number from here, so they meet on
// the same row: round 3 is W3.
QString roundClaim(int round) {
    return QStringLiteral("W%1").arg(round);
}

// Makes one save as a workstation that opened the claim before either worker saved, and returns
// the outcome instead of throwing when the other one was first.
PaymentSaveDone savePaymentOnce(data::Db& db, PaymentSaveKind kind, const QString& user,
                                int round) {
    PaymentSaveDone done{round, user, {}};
    // The set-up inserts the rows directly and no store has moved the version, so 0 is what both
    // workstations would have read. Whichever saves second finds 1 and is refused, even if the two
    // never overlap in time.
    const versions::Opened opened{roundClaim(round), 0};
    try {
        switch (kind) {
            case PaymentSaveKind::Post:
            case PaymentSaveKind::Edit: {
                outside::PaymentPost post = validPayment();
                post.idNum = roundClaim(round);
                post.orNumber = QStringLiteral("OR%1").arg(round);
                // Large enough for the seeded 600 and the new 490 under one receipt, so the
                // receipt's amount does not stand in the way.
                post.receiptAmount = Money(100000);
                post.userId = user;
                post.opened = opened;
                // The claim already has a payment under this receipt from the set-up, so the
                // repeat is confirmed beforehand.
                post.sameReceiptConfirmed = true;
                if (kind == PaymentSaveKind::Edit) {
                    // The order the set-up gave the seeded payment, so this save changes that row
                    // and adds none.
                    post.paymentOrder = QStringLiteral("1");
                }
                outside::postPayment(db, post);
                break;
            }
            case PaymentSaveKind::Delete:
                outside::deletePayment(db, roundClaim(round), QStringLiteral("OR%1").arg(round),
                                       QStringLiteral("1"), false, user,
                                       QStringLiteral("Delete Payment"), opened);
                break;
            case PaymentSaveKind::Refund: {
                outside::RefundPost refund;
                refund.idNum = roundClaim(round);
                refund.refunded = true;
                refund.refundDate = QDate(2024, 4, 1);
                // Below the 600 seeded, and also below what is left if an added payment wins, so a
                // refund that loses loses by the version.
                refund.hospitalRefund = Money(400);
                refund.opened = opened;
                refund.userId = user;
                outside::saveRefund(db, refund);
                break;
            }
        }
    } catch (const data::RowChanged& e) {
        done.refusal = e.description();
    }
    return done;
}

struct PaymentSavePair {
    const char* name;
    PaymentSaveKind first;
    PaymentSaveKind second;
};

// The engine is known only from the test's parameter, so the database is created in SetUp and not
// by the shared fixture above.
class PaymentSavesAtOnce : public ::testing::TestWithParam<std::tuple<Backend, PaymentSavePair>> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<testing_support::TestDb>(std::get<0>(GetParam()));
        if (!tdb_->available()) {
            GTEST_SKIP() << "PostgreSQL test cluster not available (DAVRELON_TEST_PG unset)";
        }
        data::Db& db = tdb_->db();
        // All rounds are seeded in one transaction, committed before the workers open their own
        // connections, so both find every claim in place.
        data::Transaction tx(db);
        for (int round = 1; round <= kPaymentRounds; ++round) {
            testing_support::cashierHolds(db, {QStringLiteral("OR%1").arg(round)});
            db.execute("INSERT INTO Davrelon.tbMedPatient (IDNum, LastName) VALUES (?, 'X')",
                       {roundClaim(round)});
            db.execute(
                "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount) "
                "VALUES (?, ?, '1', 600)",
                {roundClaim(round), QStringLiteral("OR%1").arg(round)});
        }
        tx.commit();
    }
    std::unique_ptr<testing_support::TestDb> tdb_;
};

TEST_P(PaymentSavesAtOnce, OfTwoSavesOfOneOpenedClaimExactlyOneGoesThrough) {
    const PaymentSavePair pair = std::get<1>(GetParam());
    // Each worker writes only to its own slot here and in the failures, and the main thread reads
    // them after both joins, so no lock is needed.
    std::vector<PaymentSaveDone> done[2];
    std::exception_ptr failure[2];
    auto work = [&](int w, PaymentSaveKind kind, const QString& user) {
        try {
            // Each worker opens its own connection to the same database, as two workstations
            // would; the fixture's connection stays with the main thread.
            data::Db db(tdb_->location());
            // The workers are not held in step, so some rounds may overlap and others not;
            // repeating them gives a real collision more chances, and every round must still have
            // one winner.
            for (int round = 1; round <= kPaymentRounds; ++round) {
                done[w].push_back(savePaymentOnce(db, kind, user, round));
            }
        } catch (...) {
            failure[w] = std::current_exception();
        }
    };
    {
        std::thread a(work, 0, pair.first, QStringLiteral("A"));
        std::thread b(work, 1, pair.second, QStringLiteral("B"));
        a.join();
        b.join();
    }
    // This must come before the rounds are compared: a worker that failed stopped early, and its
    // list would be too short to index.
    for (const std::exception_ptr& f : failure) {
        if (f) {
            std::rethrow_exception(f);
        }
    }
    data::Db& db = tdb_->db();
    for (int round = 1; round <= kPaymentRounds; ++round) {
        SCOPED_TRACE(round);
        const PaymentSaveDone& a = done[0][static_cast<size_t>(round - 1)];
        const PaymentSaveDone& b = done[1][static_cast<size_t>(round - 1)];
        // Comparing the two empty flags for difference fails both when both saves went through and
        // when both were refused. The test stops there, as winner and loser would mean nothing.
        ASSERT_NE(a.refusal.isEmpty(), b.refusal.isEmpty())
            << a.refusal.toStdString() << " / " << b.refusal.toStdString();
        const PaymentSaveDone& winner = a.refusal.isEmpty() ? a : b;
        const PaymentSaveDone& loser = a.refusal.isEmpty() ? b : a;
        const versions::Version stored =
            versions::read(db, versions::Table::Claim, roundClaim(round));
        // The claim went from 0 to 1 by the winner's save alone; a refused save that still moved
        // the version would show as 2.
        EXPECT_EQ(stored.number, 1);
        EXPECT_EQ(stored.user, winner.user);
        // The loser's message is rebuilt from the stored version, so it must name the winner and
        // the change that is really on record.
        EXPECT_EQ(loser.refusal, versions::changedMessage(stored));
        // After a removal there are no rows to add up and SUM gives null, which is turned into 0
        // here.
        const Money paid = Money::fromVariant(
            db.scalar("SELECT COALESCE(SUM(Amount), 0) FROM Davrelon.tbMedPayment WHERE IDNum = ?",
                      {roundClaim(round)}));
        const Money refunded = Money::fromVariant(db.scalar(
            "SELECT COALESCE(TotalRefunded, 0) FROM Davrelon.tbMedPatient WHERE IDNum = ?",
            {roundClaim(round)}));
        // With a refund against a removal, either the refund wins with 400 against 600, or the
        // removal wins with 0 against 0. Had both been saved, it would be 400 against 0.
        EXPECT_LE(refunded, paid);
        const int payments = db.scalar("SELECT COUNT(*) FROM Davrelon.tbMedPayment WHERE IDNum = ?",
                                       {roundClaim(round)})
                                 .toInt();
        const PaymentSaveKind won = winner.user == QLatin1String("A") ? pair.first : pair.second;
        // Each claim starts with one payment: a winning post makes it 2, a removal 0, and a change
        // or a refund leaves 1. Two posts both going through would make 3.
        EXPECT_EQ(payments, won == PaymentSaveKind::Post     ? 2
                            : won == PaymentSaveKind::Delete ? 0
                                                             : 1);
    }
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
const PaymentSavePair kPaymentSavePairs[] = {
    {"PostAndPost", PaymentSaveKind::Post, PaymentSaveKind::Post},
    {"EditAndEdit", PaymentSaveKind::Edit, PaymentSaveKind::Edit},
    {"DeleteAndDelete", PaymentSaveKind::Delete, PaymentSaveKind::Delete},
    {"RefundAndRefund", PaymentSaveKind::Refund, PaymentSaveKind::Refund},
    {"RefundAndDelete", PaymentSaveKind::Refund, PaymentSaveKind::Delete},
    {"PostAndRefund", PaymentSaveKind::Post, PaymentSaveKind::Refund},
};

// Every pair runs on both engines, 2 times 6 or 12 tests, each with its own database.
INSTANTIATE_TEST_SUITE_P(Saves, PaymentSavesAtOnce,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(kPaymentSavePairs)),
                         [](const auto& p) {
                             return testing_support::backendName(std::get<0>(p.param)) +
                                    std::string(std::get<1>(p.param).name);
                         });

}  // namespace
