// Texts no amount box keeps (beyond what it holds, an exponent, a third decimal, a minus),
// typed key by key and pasted into every amount box of the payment windows: Payment Entry,
// Batch Payment Entry, the payment list's refund and the petty cash voucher. Each is refused in
// its box when the edit ends, in the box's words, the window open; no payment, tax or receipt
// balance on the screen is computed from it while it stands; a save with it stores nothing;
// Close and the window's X close the window after its question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "AmountTexts.h"
#include "AwkwardNamePatient.h"
#include "SaveChecks.h"
#include "Scripted.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "ui/Windows.h"

using testing_support::child;
using testing_support::replaceText;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::TextEntry;

namespace {

const QStringList kAmountTextTables = {
    QStringLiteral("Davrelon.tbMedPayment"), QStringLiteral("Davrelon.tbMedPatient"),
    QStringLiteral("Davrelon.tbMedDoctorPayment"), QStringLiteral("Davrelon.tbMedLogs"),
    QStringLiteral("Davrelon.tbMedPettyCash")};

const QString kCloseQuestion = QStringLiteral("Are you sure to close this form?");

// Typed key by key, the edit ended with Tab; or pasted whole, the edit ended with Enter.
Qt::Key paymentEditEnd(TextEntry how) {
    return how == TextEntry::Typed ? Qt::Key_Tab : Qt::Key_Return;
}

// An amount box of a window: its object name, its name in the refusal, and the figures computed
// from it that are emptied while it holds a refused text (after the edit ends, where the window
// computes them then).
struct AmountBoxCase {
    const char* name;
    const char* field;
    QStringList emptied;
};

QString shownText(QDialog& d, const QString& name) {
    QWidget* shown = child<QWidget>(d, name);
    if (auto* box = qobject_cast<QLineEdit*>(shown)) {
        return box->text();
    }
    auto* label = qobject_cast<QLabel*>(shown);
    return label != nullptr ? label->text() : QString();
}

QStringList shownFigures(QDialog& d, const QStringList& figures) {
    QStringList shown;
    for (const QString& name : figures) {
        shown << name + "=" + shownText(d, name);
    }
    return shown;
}

// Every figure empty or as it was before the text: none computed from it.
void expectNoneFrom(QDialog& d, const QStringList& figures, const QStringList& before) {
    for (int i = 0; i < figures.size(); ++i) {
        const QString now = figures[i] + "=" + shownText(d, figures[i]);
        if (now != before[i]) {
            EXPECT_EQ(shownText(d, figures[i]), "") << before[i].toStdString();
        }
    }
}

class AmountTexts : public payments_test::AwkwardNamePatientTest {
  protected:
    void SetUp() override {
        AwkwardNamePatientTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
        state::rightFlags().blnRightRefundSave = true;
        state::rightFlags().blnRightRefundActivate = true;
        // The cashier's receipt, and a claim paid 1,200.00 of 1,000.00 (the refund opens);
        // 5.00 refunded (the petty cash voucher's amount).
        db().execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
            "('OR77', 'PHIC', 'CP', 800)");
        db().execute("INSERT INTO Davrelon.tbMedActual (IDNum, MedDrug) VALUES ('5005', 1000)");
        db().execute(
            "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, "
            "DatePaid) VALUES ('5005', 'OR9', '1', 1200, '2024-02-01')");
        db().execute("UPDATE Davrelon.tbMedPatient SET TotalRefunded = 5 WHERE IDNum = '5005'");
        before_ = testing_support::tableSnapshot(db(), kAmountTextTables);
    }
    void TearDown() override {
        state::hospital().strSiteCode.clear();
        AwkwardNamePatientTest::TearDown();
    }

    // Each text, typed and pasted, into each box: every key taken, nothing said while typing,
    // refused in the box's words when the edit ends (the text kept, the focus back in it),
    // refused again by the save, the window open; while it stands its figures are empty and
    // no other figure changes; mended, the figures are back.
    void refuseEach(QDialog& d, ScriptedMessages& messages, const std::vector<AmountBoxCase>& boxes,
                    const QStringList& figures, const char* save) {
        for (const AmountBoxCase& b : boxes) {
            for (const testing_support::RefusedAmountText& t :
                 testing_support::kRefusedAmountTexts) {
                for (const TextEntry how : testing_support::kTextEntries) {
                    SCOPED_TRACE(std::string(b.name) + " " + t.text + " " +
                                 testing_support::entryName(how));
                    auto* box = child<QLineEdit>(d, b.name);
                    const QString kept = box->text();
                    QStringList others = figures;
                    others.removeAll(QLatin1String(b.name));
                    const QStringList before = shownFigures(d, others);
                    const QString refusal = testing_support::refusalOf(t, QLatin1String(b.field));
                    messages.clear();
                    replaceText(box, QLatin1String(t.text), how);
                    EXPECT_EQ(box->text(), QLatin1String(t.text));
                    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
                    expectNoneFrom(d, others, before);

                    QTest::keyClick(box, paymentEditEnd(how));
                    EXPECT_EQ(messages.texts(), QStringList{refusal});
                    EXPECT_EQ(box->text(), QLatin1String(t.text));
                    EXPECT_TRUE(box->hasFocus());
                    EXPECT_TRUE(d.isVisible());
                    expectNoneFrom(d, others, before);
                    for (const QString& emptied : b.emptied) {
                        EXPECT_EQ(shownText(d, emptied), "") << emptied.toStdString();
                    }

                    messages.clear();
                    QTest::mouseClick(child<QPushButton>(d, save), Qt::LeftButton);
                    EXPECT_EQ(messages.texts(), QStringList{refusal});
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_TRUE(box->hasFocus());

                    // Mended: the text the box held, the edit ended.
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Backspace);
                    QTest::keyClicks(box, kept);
                    messages.clear();
                    QTest::keyClick(box, Qt::Key_Tab);
                    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
                    EXPECT_EQ(shownFigures(d, others), before);
                }
            }
        }
        EXPECT_EQ(testing_support::tableSnapshot(db(), kAmountTextTables), before_);
    }

    // The window left with a refused text in the box: closed by Close (clicked) or by its X,
    // after its question where it has one, without a refusal.
    void closeWith(QDialog& d, ScriptedMessages& messages, const char* boxName, const char* close,
                   bool asks) {
        replaceText(child<QLineEdit>(d, boxName), QStringLiteral("1234567890123456"),
                    TextEntry::Typed);
        messages.clear();
        if (asks) {
            messages.answer(ui::vbYes);
        }
        if (close != nullptr) {
            QTest::mouseClick(child<QPushButton>(d, close), Qt::LeftButton);
        } else {
            d.close();
        }
        EXPECT_EQ(messages.texts(), asks ? QStringList{kCloseQuestion} : QStringList());
        EXPECT_FALSE(d.isVisible());
    }

    // Opens the window by name and drives it twice: once through `drive` and its Close button,
    // once through `prepare` and its X.
    void openTwice(const char* window, const ui::WindowArgs& args,
                   const std::function<void(QDialog&, ScriptedMessages&)>& drive,
                   const std::function<void(QDialog&, ScriptedMessages&)>& prepare) {
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        for (const auto& run : {drive, prepare}) {
            dialogs.expect(window, [&](QDialog& d) {
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                run(d, messages);
                return d.isVisible() ? int(QDialog::Rejected) : d.result();
            });
            ui::Windows::open(window, args);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_FALSE(messages.pendingAnswers());
            EXPECT_EQ(testing_support::tableSnapshot(db(), kAmountTextTables), before_);
        }
    }

    QStringList before_;
};

const ui::WindowArgs kNewPayment = {{"EntryMode", 1},
                                    {"IdNum", "5005"},
                                    {"Payment", 0.0},
                                    {"ORNumber", ""},
                                    {"DatePaid", QDate(2024, 3, 5)}};

// The split's four shares, the tax and the payment of a payment window, with the figures a
// refused share or tax empties.
std::vector<AmountBoxCase> paymentBoxCases(const QStringList& fromShares,
                                           const QStringList& fromTax) {
    return {{"txtRoomBoard", "Room and board", fromShares},
            {"txtDrugs", "Drugs and medicines", fromShares},
            {"txtOthers", "Other charges", fromShares},
            {"txtORAmt", "Operating room", fromShares},
            {"txtTax", "The tax", fromTax},
            {"txtEntry", "The payment", {}}};
}

// 40.00 of other charges typed, the edit ended.
void typeOthers(QDialog& d) {
    auto* others = child<QLineEdit>(d, "txtOthers");
    others->setFocus();
    QTest::keyClicks(others, "40");
    QTest::keyClick(others, Qt::Key_Tab);
}

void enterPaymentReceipt(QDialog& d) {
    auto* receipt = child<QLineEdit>(d, "txtPayment");
    receipt->setFocus();
    QTest::keyClicks(receipt, "OR77");
    QTest::keyClick(receipt, Qt::Key_Return);
}

// Payment Entry, where the tax follows the shares as they are typed: the payment, the tax and
// what is left of the receipt are emptied while a share holds a refused text.
TEST_P(AmountTexts, PaymentEntry) {
    state::hospital().strSiteCode = QStringLiteral("YV");
    const QStringList figures = {"txtTax", "txtEntry", "txtORAmount"};
    const QStringList fromShares = figures;
    const QStringList fromTax = {"txtEntry", "txtORAmount"};
    openTwice(
        "frmPayment", kNewPayment,
        [&](QDialog& d, ScriptedMessages& messages) {
            enterPaymentReceipt(d);
            typeOthers(d);
            EXPECT_EQ(shownFigures(d, figures),
                      QStringList({"txtTax=0.80", "txtEntry=39.20", "txtORAmount=760.80"}));
            refuseEach(d, messages, paymentBoxCases(fromShares, fromTax), figures, "cmdSave");
            closeWith(d, messages, "txtDrugs", "cmdCancel", true);
        },
        [&](QDialog& d, ScriptedMessages& messages) {
            enterPaymentReceipt(d);
            closeWith(d, messages, "txtRoomBoard", nullptr, true);
        });
}

// Batch Payment Entry computes the payment and what is left of the receipt when a box's edit
// ends: emptied while a box holds a refused text.
TEST_P(AmountTexts, BatchPaymentEntry) {
    const QStringList figures = {"txtEntry", "txtORAmount", "txtTotalAmount"};
    const QStringList computed = {"txtEntry", "txtORAmount"};
    const auto receiptAndAdmission = [](QDialog& d, ScriptedMessages& messages) {
        auto* receipt = child<QLineEdit>(d, "txtPayment");
        receipt->setFocus();
        QTest::keyClicks(receipt, "OR77");
        messages.answer(ui::vbYes);  // the receipt and the date are right
        QTest::keyClick(receipt, Qt::Key_Return);
        auto* admission = child<QLineEdit>(d, "txtSearch");
        admission->setFocus();
        QTest::keyClicks(admission, "5005");
        QTest::keyClick(admission, Qt::Key_Return);
    };
    openTwice(
        "frmPaymentBatchEntry", {},
        [&](QDialog& d, ScriptedMessages& messages) {
            receiptAndAdmission(d, messages);
            typeOthers(d);
            EXPECT_EQ(shownFigures(d, figures), QStringList({"txtEntry=40.00", "txtORAmount=760.00",
                                                             "txtTotalAmount=00.00"}));
            refuseEach(d, messages, paymentBoxCases(computed, computed), figures, "cmdSave");
            closeWith(d, messages, "txtDrugs", "cmdCancel", true);
        },
        [&](QDialog& d, ScriptedMessages& messages) {
            receiptAndAdmission(d, messages);
            closeWith(d, messages, "txtRoomBoard", nullptr, true);
        });
}

// The payment list's refund: its two amounts refused, the claim's figures unchanged; a refused
// amount left in the panel closed with Ok is said by the save, the panel shown again.
TEST_P(AmountTexts, Refund) {
    const QStringList figures = {"lblDetails(0)", "lblDetails(1)", "lblDetails(2)", "txtPFBalance"};
    const auto openRefund = [](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdActivate"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(d, "chkRefund"), Qt::LeftButton);
    };
    openTwice(
        "frmPaymentListNew", {{"IdNum", "5005"}},
        [&](QDialog& d, ScriptedMessages& messages) {
            openRefund(d);
            EXPECT_EQ(shownText(d, "lblDetails(2)"), " -200.00");
            refuseEach(
                d, messages,
                {{"txtRefund", "The refund", {}}, {"txtDoctorRefunded", "The doctors' refund", {}}},
                figures, "cmdSaveRefunded");

            auto* refund = child<QLineEdit>(d, "txtRefund");
            replaceText(refund, QStringLiteral("1e3"), TextEntry::Pasted);
            messages.clear();
            QTest::mouseClick(child<QPushButton>(d, "cmdOk"), Qt::LeftButton);
            child<QWidget>(d, "picRefunded")->setVisible(false);  // however it was closed
            messages.clear();
            QTest::mouseClick(child<QPushButton>(d, "cmdSaveRefunded"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList{"The refund is not an amount: \"1e3\"."});
            EXPECT_TRUE(child<QWidget>(d, "picRefunded")->isVisible());
            EXPECT_TRUE(refund->hasFocus());
            EXPECT_EQ(testing_support::tableSnapshot(db(), kAmountTextTables), before_);
            closeWith(d, messages, "txtDoctorRefunded", "cmdClose", true);
        },
        [&](QDialog& d, ScriptedMessages& messages) {
            openRefund(d);
            closeWith(d, messages, "txtRefund", nullptr, true);
        });
}

// The petty cash voucher pays back the claim's refund: its amount box takes no key and no paste
// and says nothing.
TEST_P(AmountTexts, PettyCashVoucher) {
    const auto find = [](QDialog& d) {
        auto* search = child<QLineEdit>(d, "txtSearch");
        search->setFocus();
        QTest::keyClicks(search, "5005");
        QTest::keyClick(search, Qt::Key_Return);
    };
    openTwice(
        "frmPettyCash", {},
        [&](QDialog& d, ScriptedMessages& messages) {
            find(d);
            auto* refund = child<QLineEdit>(d, "txtRefund");
            EXPECT_EQ(refund->text(), "05.00");
            for (const testing_support::RefusedAmountText& t :
                 testing_support::kRefusedAmountTexts) {
                for (const TextEntry how : testing_support::kTextEntries) {
                    SCOPED_TRACE(std::string(t.text) + " " + testing_support::entryName(how));
                    messages.clear();
                    replaceText(refund, QLatin1String(t.text), how);
                    QTest::keyClick(refund, paymentEditEnd(how));
                    EXPECT_EQ(refund->text(), "05.00");
                    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
                    EXPECT_TRUE(d.isVisible());
                }
            }
            QTest::mouseClick(child<QPushButton>(d, "cmdClose"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(messages.count(), 0);
        },
        [&](QDialog& d, ScriptedMessages& messages) {
            find(d);
            messages.clear();
            d.close();
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(messages.count(), 0);
        });
}

INSTANTIATE_BACKENDS(AmountTexts);

}  // namespace
