#pragma once

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

#include "outside/PaymentFigures.h"
#include "ui/values/Money.h"

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace outside {
class ClaimRecord;
}

// What the payment windows build and show alike.
namespace payments {

// A text box of the object name, at most maxLength characters; a box of figures is an amount
// box (ui::makeAmountBox, no length cut), aligned right.
QLineEdit* paymentBox(QWidget* parent, const char* name, int maxLength, bool figures = false);
// The amount boxes of one payment in a payment window: its split over the charge categories,
// the tax (none where the hospital withholds none) and the payment.
struct PaymentBoxes {
    QLineEdit* roomBoard;
    QLineEdit* drugs;
    QLineEdit* others;
    QLineEdit* operatingRoom;
    QLineEdit* tax;  // nullptr: no tax
    QLineEdit* payment;
};
// The split as its boxes hold it now, each read as its amount rule takes it
// (ui::amountBoxValue): nothing while one of them holds a text its rule refuses, so that no
// figure on the screen comes from such a text.
std::optional<outside::PaymentSplit> typedSplit(const PaymentBoxes& boxes);
// The payment box showing the split's net amount ("#######0.00"); emptied while the split holds
// a refused text.
void showNetPayment(const PaymentBoxes& boxes);
// The payment as its box holds it now; nothing while it, or a box of the split it comes from,
// holds a text its rule refuses. What is left of the receipt is computed from this.
std::optional<ui::Money> typedPayment(const PaymentBoxes& boxes);
// A date picker of the object name showing "MM/dd/yyyy", with its calendar.
QDateEdit* paymentDatePicker(QWidget* parent, const char* name);
// A button that does not take Enter.
QPushButton* paymentButton(QWidget* parent, const QString& caption, const char* name);
// A date as the payment windows show it ("MM/dd/yyyy"); "" for none (the zero date included).
QString shownDay(const QDate& date);
// A confinement: the admission and discharge dates joined by "-"; "" when neither is known.
QString shownConfinement(const QDate& admitted, const QDate& discharged);
// The user who posts.
QString postingUser();
// The patient and payment rows of the payment windows' patient frame: the six patient labels
// ("lblPatInfo(0)" to "(5)": name, hospital number, confinement, member, number, date of claim),
// then the claim's figure with its caption label and the payments' total ("lblPayment(0)",
// "lblPayment(1)"), added to the form in that order.
struct ClaimPatientRows {
    QLabel* patient[6];
    QLabel* claimCaption;
    QLabel* payment[2];
};
ClaimPatientRows addClaimPatientRows(QFormLayout* form, QWidget* parent,
                                     const char* claimCaptionName, const QString& claimCaption);
// The claim's patient: name, hospital number, confinement, member, member number and date of
// claim, each after one blank, into the six labels.
void showClaimPatient(QLabel* const (&labels)[6], outside::ClaimRecord& claim);
// The six patient labels and the two figures emptied.
void clearClaimPatient(const ClaimPatientRows& rows);

// The supervisor's password that a removal of insurer payments asks for (frmDeletePassword);
// when it is not given: "Sorry.. you are not allowed to remove payments.".
bool paymentRemovalPasswordGiven();

// Amounts typed into a payment window: `typed` (a member of the window) turns true when the
// clerk edits any of the boxes; the window clears it when it loads and after a save.
void watchTyping(std::initializer_list<QLineEdit*> boxes, bool& typed);
// Closing a payment window: amounts the clerk typed and has not saved are asked about first, as
// the entry windows ask ("Are you sure to close this form?"). True when the window may close
// (nothing typed, or Yes).
bool closingConfirmed(bool typed);

// The member types' descriptions into the list, in the catalogue's order, the first one chosen;
// the description of the entry at a position from 0 ("" past the end). A catalogue that
// cannot be read is said in a message and leaves the list empty.
void fillMemberTypes(QComboBox* list);
QString memberTypeDescription(int index);

}  // namespace payments
