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
#include <functional>
#include <string>
#include <vector>

#include "AmountTexts.h"
#include "AwkwardNamePatient.h"
#include "SaveChecks.h"
#include "Scripted.h"
#include "data/RecordSet.h"
#include "state/Hospital.h"
#include "state/RightFlags.h"
#include "ui/Windows.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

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

const ui::WindowArgs kNewPayment = {{"EntryMode", 1},
                                    {"IdNum", "5005"},
                                    {"Payment", 0.0},
                                    {"ORNumber", ""},
                                    {"DatePaid", QDate(2024, 3, 5)}};

void enterPaymentReceipt(QDialog& d) {
    auto* receipt = child<QLineEdit>(d, "txtPayment");
    receipt->setFocus();
    QTest::keyClicks(receipt, "OR77");
    QTest::keyClick(receipt, Qt::Key_Return);
}

// Batch Payment Entry's receipt OR77 confirmed and the claim 5005 found.
void batchReceiptAndAdmission(QDialog& d, ScriptedMessages& messages) {
    auto* receipt = child<QLineEdit>(d, "txtPayment");
    receipt->setFocus();
    QTest::keyClicks(receipt, "OR77");
    messages.answer(ui::vbYes);  // the receipt and the date are right
    QTest::keyClick(receipt, Qt::Key_Return);
    auto* admission = child<QLineEdit>(d, "txtSearch");
    admission->setFocus();
    QTest::keyClicks(admission, "5005");
    QTest::keyClick(admission, Qt::Key_Return);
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

    // The payment stored under the receipt: its amount, tax and split.
    QString storedPayment(const QString& receipt = QStringLiteral("OR77")) {
        const data::RecordSet rs = db().open(
            "SELECT Amount, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt FROM "
            "Davrelon.tbMedPayment WHERE ORNumber = ?",
            {receipt});
        if (rs.recordCount() != 1) {
            return QStringLiteral("%1 payments").arg(rs.recordCount());
        }
        QStringList figures;
        for (const char* column :
             {"Amount", "Tax", "RoomBoardAmt", "DrugAmt", "OthersAmt", "ORAmt"}) {
            figures << QStringLiteral("%1=%2").arg(
                QLatin1String(column),
                ui::Format(ui::Money::fromVariant(rs.value(QLatin1String(column))),
                           QStringLiteral("0.00")));
        }
        return figures.join(", ");
    }

    // `fill` run on a new payment of Payment Entry, then on one of Batch Payment Entry, each
    // saved; `expected` the payment each stores.
    void savedInBothWindows(const std::function<void(QDialog&, ScriptedMessages&)>& fill,
                            const QString& expected) {
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        {
            SCOPED_TRACE("Payment Entry");
            dialogs.expect("frmPayment", [&](QDialog& d) {
                enterPaymentReceipt(d);
                fill(d, messages);
                QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
                EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
                return d.isVisible() ? int(QDialog::Rejected) : d.result();
            });
            ui::Windows::open("frmPayment", kNewPayment);
            EXPECT_EQ(storedPayment(), expected);
        }
        db().execute("DELETE FROM Davrelon.tbMedPayment WHERE ORNumber = 'OR77'");
        {
            SCOPED_TRACE("Batch Payment Entry");
            dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
                batchReceiptAndAdmission(d, messages);
                fill(d, messages);
                messages.answer(ui::vbYes);  // "Are you sure?"
                QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
                return int(QDialog::Rejected);
            });
            ui::Windows::open("frmPaymentBatchEntry");
            EXPECT_EQ(storedPayment(), expected);
        }
        db().execute("DELETE FROM Davrelon.tbMedPayment WHERE ORNumber = 'OR77'");
        EXPECT_FALSE(dialogs.pending());
    }

    QStringList before_;
};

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
    openTwice(
        "frmPaymentBatchEntry", {},
        [&](QDialog& d, ScriptedMessages& messages) {
            batchReceiptAndAdmission(d, messages);
            typeOthers(d);
            EXPECT_EQ(shownFigures(d, figures), QStringList({"txtEntry=40.00", "txtORAmount=760.00",
                                                             "txtTotalAmount=00.00"}));
            refuseEach(d, messages, paymentBoxCases(computed, computed), figures, "cmdSave");
            closeWith(d, messages, "txtDrugs", "cmdCancel", true);
        },
        [&](QDialog& d, ScriptedMessages& messages) {
            batchReceiptAndAdmission(d, messages);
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

// One spreadsheet cell copied into each box of the split and the tax (its figure and the line
// break that closes it, as each program ends it), the edit ended by Enter or Tab: each box takes
// the figure without a word, the payment and the receipt's balance follow, and the save stores
// each as pasted. Payment Entry and Batch Payment Entry.
TEST_P(AmountTexts, ACopiedCellIsTakenAsItsFigureAndStored) {
    const struct {
        const char* box;
        const char* pasted;
        const char* shown;
        const char* column;
    } cells[] = {
        {"txtRoomBoard", "300\r\n", "300", "RoomBoardAmt"},
        {"txtDrugs", "1,50.25\n", "", "DrugAmt"},  // no amount: refused, then mended
        {"txtOthers", "40\r", "40", "OthersAmt"},
        {"txtORAmt", "10.50\r\n", "10.50", "ORAmt"},
        {"txtTax", "7\n", "7", "Tax"},
    };
    const auto pasteEach = [&](QDialog& d, ScriptedMessages& messages) {
        int i = 0;
        for (const auto& c : cells) {
            SCOPED_TRACE(c.box);
            auto* box = child<QLineEdit>(d, c.box);
            messages.clear();
            replaceText(box, QLatin1String(c.pasted), TextEntry::Pasted);
            QTest::keyClick(box, i++ % 2 == 0 ? Qt::Key_Return : Qt::Key_Tab);
            if (*c.shown == 0) {
                // "1,50.25" is no amount, pasted or typed: refused whole, never read as 150.25.
                EXPECT_EQ(messages.texts(),
                          QStringList{"Drugs and medicines is not an amount: \"1,50.25\"."});
                replaceText(box, QStringLiteral("150.25\r\n"), TextEntry::Pasted);
                messages.clear();
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(box->text(), "150.25");
            } else {
                EXPECT_EQ(box->text(), QLatin1String(c.shown));
            }
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
        }
        EXPECT_EQ(child<QLineEdit>(d, "txtEntry")->text(), "493.75");
    };
    savedInBothWindows(pasteEach,
                       "Amount=493.75, Tax=7.00, RoomBoardAmt=300.00, DrugAmt=150.25, "
                       "OthersAmt=40.00, ORAmt=10.50");
}

// Figures under a tenth typed key by key into each box of the split and the tax (".05" and
// "0.07" among them): each box holds the figure as typed, the zero the clerk types on the way
// ("0.0", ".0") never taken for one the window wrote, without a word, and the save stores each as
// typed, never a hundred times it. Into the empty boxes of a new payment in Payment Entry and
// Batch Payment Entry; over the zeros Payment Entry writes into the split of a stored payment
// opened for a change.
TEST_P(AmountTexts, FiguresUnderATenthTypedKeyByKeyAreStoredAsTyped) {
    const struct {
        const char* box;
        const char* typed;
    } boxes[] = {
        {"txtRoomBoard", ".05"}, {"txtDrugs", "0.05"}, {"txtOthers", "0.5"},
        {"txtORAmt", "00.05"},   {"txtTax", "0.07"},
    };
    const QString expected =
        "Amount=0.58, Tax=0.07, RoomBoardAmt=0.05, DrugAmt=0.05, OthersAmt=0.50, ORAmt=0.05";
    const auto typeEach = [&](QDialog& d, ScriptedMessages& messages) {
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.box);
            auto* box = child<QLineEdit>(d, b.box);
            const bool written = testing_support::isWrittenZero(box->text());
            EXPECT_TRUE(written || box->text().isEmpty()) << box->text().toStdString();
            box->setFocus(Qt::MouseFocusReason);
            box->end(false);
            QTest::keyClicks(box, QLatin1String(b.typed));
            EXPECT_EQ(box->text(), QLatin1String(b.typed));
            messages.clear();
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
        }
        EXPECT_EQ(child<QLineEdit>(d, "txtEntry")->text(), "0.58");
    };
    savedInBothWindows(typeEach, expected);

    // The stored payment under OR9 opened for a change: its split shows the zeros the window
    // wrote.
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount) VALUES "
        "('OR9', 'PHIC', 'CP', 2000)");
    db().execute("UPDATE Davrelon.tbMedPatient SET TotalRefunded = 0 WHERE IDNum = '5005'");
    ScriptedDialogs dialogs;
    ScriptedMessages messages;
    dialogs.expect("frmPayment", [&](QDialog& d) {
        for (const auto& b : boxes) {
            EXPECT_TRUE(testing_support::isWrittenZero(child<QLineEdit>(d, b.box)->text()))
                << b.box << " " << child<QLineEdit>(d, b.box)->text().toStdString();
        }
        typeEach(d, messages);
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    });
    ui::Windows::open("frmPayment", {{"EntryMode", 2},
                                     {"IdNum", "5005"},
                                     {"Payment", 1200.0},
                                     {"ORNumber", "OR9"},
                                     {"PaymentOrder", "1"},
                                     {"DatePaid", QDate(2024, 2, 1)}});
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(storedPayment(QStringLiteral("OR9")), expected);
}

// Figures under a tenth typed key by key into the payment list's refund box, over the zero the
// window shows for a claim refunded nothing and into the box the clerk emptied: the box holds
// each as typed, and the refund's save stores it so.
TEST_P(AmountTexts, ARefundUnderATenthTypedKeyByKeyIsStoredAsTyped) {
    int round = 0;
    for (const testing_support::SmallFigure& f : testing_support::kSmallFigures) {
        const bool overWrittenZero = round++ % 2 == 0;
        SCOPED_TRACE(std::string(f.typed) + (overWrittenZero ? " over the zero" : " emptied"));
        db().execute(
            "UPDATE Davrelon.tbMedPatient SET IsRefunded = 0, TotalRefunded = 0 WHERE IDNum = "
            "'5005'");
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        dialogs.expect("frmPaymentListNew", [&](QDialog& d) {
            QTest::mouseClick(child<QPushButton>(d, "cmdActivate"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(d, "chkRefund"), Qt::LeftButton);
            QTest::keyClicks(child<QLineEdit>(d, "txtVoucherNum"), "V-9");
            auto* refund = child<QLineEdit>(d, "txtRefund");
            if (overWrittenZero) {
                EXPECT_TRUE(testing_support::isWrittenZero(refund->text()))
                    << refund->text().toStdString();
                refund->setFocus(Qt::MouseFocusReason);
                refund->end(false);
                QTest::keyClicks(refund, QLatin1String(f.typed));
            } else {
                replaceText(refund, QLatin1String(f.typed), TextEntry::Typed);
            }
            EXPECT_EQ(refund->text(), QLatin1String(f.typed));
            QTest::keyClick(refund, Qt::Key_Tab);
            QTest::mouseClick(child<QPushButton>(d, "cmdSaveRefunded"), Qt::LeftButton);
            EXPECT_EQ(messages.texts().join(" / ").toStdString(), "");
            messages.answer(ui::vbYes);
            QTest::mouseClick(child<QPushButton>(d, "cmdClose"), Qt::LeftButton);
            messages.dropAnswers();
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", "5005"}});
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(ui::Format(ui::Money::fromVariant(db().scalar(
                                 "SELECT TotalRefunded FROM Davrelon.tbMedPatient WHERE IDNum = "
                                 "'5005'")),
                             QStringLiteral("0.00")),
                  QLatin1String(f.amount));
    }
}

INSTANTIATE_BACKENDS(AmountTexts);

}  // namespace
