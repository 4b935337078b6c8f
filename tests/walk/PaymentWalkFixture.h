// The insurer's payments on the demo hospital as the office's supervisor posts them from the main
// window: the Posted tab's Payment Entry (the claim's payment list), Batch Payment Entry, the
// amounts typed as the clerk types them and the supervisor's sign-in where the site asks for it.
#pragma once

#include <QRadioButton>

#include "KeyboardTyping.h"
#include "WalkFixture.h"
#include "state/Hospital.h"
#include "ui/DateBox.h"
#include "ui/Messages.h"
#include "ui/values/Formats.h"
#include "ui/values/Money.h"

namespace walk {

// An amount as the payment windows show it.
inline QString shownAmount(ui::Money m) {
    return ui::Format(m, QStringLiteral("#########0.00"));
}

class PaymentWalk : public DemoDay {
  protected:
    // The claim's row of the Posted tab clicked, then "Payment Entry" chosen: `drive` gets the
    // payment list, which then closes with Close.
    void openPaymentList(const QString& idNum, const std::function<void(QDialog&)>& drive) {
        main().ssTabMed()->setCurrentIndex(4);
        QTest::mouseClick(child<QRadioButton>(main(), kindOption(idNum)), Qt::LeftButton, {},
                          QPoint(8, 8));
        search(4, idNum);
        const int row = rowOf(4, 4, idNum);
        ASSERT_GT(row, 0) << "the Posted tab does not show " << idNum.toStdString();
        clickRow(4, row);
        dialogs.expect("frmPaymentListNew", [drive](QDialog& list) {
            drive(list);
            QTest::mouseClick(child<QPushButton>(list, "cmdClose"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        choose("mnuPaymentEntry");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    }

    // Types an amount into a box as the clerk does and moves on with Enter.
    static void typeAmount(QLineEdit* box, ui::Money amount) {
        box->setFocus();
        box->selectAll();
        if (amount != ui::Money()) {
            QTest::keyClicks(box, amount.toString());
        } else {
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        QTest::keyClick(box, Qt::Key_Return);
    }

    void signInIfAsked() {
        if (state::hospital().blnAllowUserVerification) {
            supervisorSignsIn();
        }
    }

    // Batch Payment Entry with the receipt confirmed: `drive` gets the window; it closes with
    // Close.
    // With `day`, the window's date is that day, typed into its date box where the window opened
    // on another (a payment dated before midnight looked at after it).
    void inBatchEntry(const QString& receipt, const std::function<void(QDialog&)>& drive,
                      const QDate& day = QDate()) {
        dialogs.expect("frmPaymentBatchEntry", [&](QDialog& d) {
            auto* date = child<ui::DateBox>(d, "dtPayment");
            if (day.isValid() && date->date() != day) {
                testing_support::typeDate(*date, day);
                EXPECT_EQ(date->date(), day);
            }
            QLineEdit* number = child<QLineEdit>(d, "txtPayment");
            number->setFocus();
            QTest::keyClicks(number, receipt);
            messages.answer(ui::vbYes);  // the receipt and the date are right
            QTest::keyClick(number, Qt::Key_Return);
            drive(d);
            QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
            return int(QDialog::Rejected);
        });
        choose("mnuBatchPayment");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    }
};

// The demo of the size davrelon-db makes by default.
class DefaultDemoPaymentWalk : public PaymentWalk {
  protected:
    int admissions() const override { return server::DemoOptions{}.admissions; }
};

}  // namespace walk
