/*
 * Builds the controls the payment windows share and moves figures and claim data in and out of
 * them. typedSplit reads the category and tax boxes together, showNetPayment writes their net into
 * the payment box, and typedPayment reads that box back only while the split is readable, so one
 * refused text holds up the whole chain. The other helpers show the claim's patient, ask before a
 * removal or a close, and fill the member type list, whose positions memberTypeDescription turns
 * back into texts.
 */
#include "payments/PaymentWidgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "data/widgets/AmountBox.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/UserSession.h"
#include "rights/frmDeletePassword.h"
#include "state/Lifetime.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace payments {

namespace {

// How a refusal names an amount box of the payment windows.
QString paymentAmountName(const QString& name) {
    static const struct {
        const char* box;
        const char* field;
    } names[] = {
        {"txtRoomBoard", "Room and board"},
        {"txtDrugs", "Drugs and medicines"},
        {"txtOthers", "Other charges"},
        {"txtORAmt", "Operating room"},
        {"txtTax", "The tax"},
        {"txtEntry", "The payment"},
        {"txtORAmount", "The receipt amount"},
        {"txtRefund", "The refund"},
        {"txtDoctorRefunded", "The doctors' refund"},
    };
    for (const auto& n : names) {
        if (name == QLatin1String(n.box)) {
            return QLatin1String(n.field);
        }
    }
    // A box whose name is not in the table still gets a wording that fits the refusal.
    return QStringLiteral("The figure");
}

}  // namespace

QLineEdit* paymentBox(QWidget* parent, const char* name, int maxLength, bool figures) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    if (figures) {
        box->setAlignment(Qt::AlignRight);
        // Every key taken, no length cut: what is no amount is refused when the edit ends.
        ui::makeAmountBox(box, paymentAmountName(box->objectName()));
    }
    return box;
}

std::optional<outside::PaymentSplit> typedSplit(const PaymentBoxes& boxes) {
    const std::optional<ui::Money> roomBoard = ui::amountBoxValue(boxes.roomBoard);
    const std::optional<ui::Money> drugs = ui::amountBoxValue(boxes.drugs);
    const std::optional<ui::Money> others = ui::amountBoxValue(boxes.others);
    const std::optional<ui::Money> operatingRoom = ui::amountBoxValue(boxes.operatingRoom);
    const std::optional<ui::Money> tax =
        boxes.tax != nullptr ? ui::amountBoxValue(boxes.tax) : ui::Money();
    // All or nothing: a net worked out from only some of the boxes would look complete while
    // leaving a charge or the tax out.
    if (!roomBoard || !drugs || !others || !operatingRoom || !tax) {
        return std::nullopt;
    }
    return outside::PaymentSplit{*roomBoard, *drugs, *others, *operatingRoom, *tax};
}

void showNetPayment(const PaymentBoxes& boxes) {
    const std::optional<outside::PaymentSplit> split = typedSplit(boxes);
    if (split) {
        boxes.payment->setText(outside::boxText(split->net()));
    } else {
        // A net left standing from before would seem to belong to what the boxes hold now.
        boxes.payment->clear();
    }
}

std::optional<ui::Money> typedPayment(const PaymentBoxes& boxes) {
    // The payment box can hold a readable amount of its own while a split box does not, so the
    // split is checked first; its figures are not used here.
    if (!typedSplit(boxes)) {
        return std::nullopt;
    }
    return ui::amountBoxValue(boxes.payment);
}

QDateEdit* paymentDatePicker(QWidget* parent, const char* name) {
    auto* picker = new ui::DateBox(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QPushButton* paymentButton(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then click
    // one.
    button->setAutoDefault(false);
    return button;
}

QString shownDay(const QDate& date) {
    // The records keep 12/30/1899 and 01/01/1900 for "no date".
    if (!date.isValid() || date.year() <= 1900) {
        // The test goes by the year, so every day of 1900 and earlier shows as nothing, not just
        // those two.
        return {};
    }
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString shownConfinement(const QDate& admitted, const QDate& discharged) {
    const QString from = shownDay(admitted);
    const QString to = shownDay(discharged);
    // One known date keeps the dash: an admission without a discharge shows its date followed by
    // "-".
    return from.isEmpty() && to.isEmpty() ? QString() : from + QStringLiteral("-") + to;
}

QString postingUser() {
    auto& session = outside::components().objUserSession;
    // With no session object the code is empty, so a caller gets "" here and not a failure.
    return session ? session->EmployeeCode() : QString();
}

ClaimPatientRows addClaimPatientRows(QFormLayout* form, QWidget* parent,
                                     const char* claimCaptionName, const QString& claimCaption) {
    ClaimPatientRows rows{};
    const char* captions[] = {"Name",   "Hospital #", "Confinement",
                              "Member", "Number",     "Date of Claim"};
    // The index ties the caption to the object name and to the order in which showClaimPatient
    // fills the labels, so a row moved here must be moved there too.
    for (int i = 0; i < 6; ++i) {
        rows.patient[i] = new QLabel(parent);
        rows.patient[i]->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(i));
        rows.patient[i]->setFrameShape(QFrame::StyledPanel);
        form->addRow(QLatin1String(captions[i]), rows.patient[i]);
    }
    for (int i = 0; i < 2; ++i) {
        rows.payment[i] = new QLabel(parent);
        rows.payment[i]->setObjectName(QStringLiteral("lblPayment(%1)").arg(i));
        rows.payment[i]->setFrameShape(QFrame::StyledPanel);
        rows.payment[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The claim's caption is a label of its own, handed back in the rows, so a window can reach it
    // later by pointer or by object name.
    rows.claimCaption = new QLabel(claimCaption, parent);
    rows.claimCaption->setObjectName(QLatin1String(claimCaptionName));
    form->addRow(rows.claimCaption, rows.payment[0]);
    form->addRow(QStringLiteral("Total Payments"), rows.payment[1]);
    return rows;
}

void clearClaimPatient(const ClaimPatientRows& rows) {
    for (QLabel* label : rows.patient) {
        label->clear();
    }
    rows.payment[0]->clear();
    rows.payment[1]->clear();
}

void showClaimPatient(QLabel* const (&labels)[6], outside::ClaimRecord& claim) {
    const QString blank = QStringLiteral(" ");
    labels[0]->setText(blank + claim.PatientName());
    labels[1]->setText(blank + claim.HospitalNumber());
    labels[2]->setText(blank + shownConfinement(claim.AdmissionDate().date(),
                                                ui::DateValue(claim.DischargeDate())));
    labels[3]->setText(blank + claim.Member().MemberName());
    labels[4]->setText(blank + claim.Member().MemberNumber());
    labels[5]->setText(blank + shownDay(claim.ClaimDate()));
}

bool paymentRemovalPasswordGiven() {
    auto& password = ui::Instances::fresh<rights::frmDeletePassword>();
    // The flag is put to false before the window opens, so closing it in any way that does not set
    // OKCharge counts as a refusal.
    password.setOKCharge(false);
    ui::Dialogs::exec(password);
    if (!password.OKCharge()) {
        ui::MsgBox(QStringLiteral("Sorry.. you are not allowed to remove payments."),
                   ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

void watchTyping(std::initializer_list<QLineEdit*> boxes, bool& typed) {
    for (QLineEdit* box : boxes) {
        // The flag is captured by reference and must live as long as the boxes can send signals.
        // textEdited leaves out setText, so figures loaded from code do not count as typed.
        QObject::connect(box, &QLineEdit::textEdited, box, [&typed] { typed = true; });
    }
}

bool closingConfirmed(bool typed) {
    // With nothing typed the left side decides and the question is not shown.
    return !typed ||
           ui::MsgBox(QStringLiteral("Are you sure to close this form?"),
                      ui::vbYesNo | ui::vbQuestion, QStringLiteral("Davrelon")) == ui::vbYes;
}

void fillMemberTypes(QComboBox* list) {
    // Clearing, filling and choosing the first entry would each signal a change of index. The
    // signals stay blocked until the function returns, so a caller must itself refresh whatever
    // depends on the chosen type.
    const QSignalBlocker quiet(list);
    list->clear();
    try {
        const outside::MemberTypeList& types =
            state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
        // The catalogue counts from 1 and the list from 0, so Item(1) lands at position 0.
        for (int p = 1; p <= types.Count(); ++p) {
            list->addItem(types.Item(p).Description());
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    if (list->count() > 0) {
        list->setCurrentIndex(0);
    }
}

// Unlike fillMemberTypes, this catches nothing: a catalogue that fails to load throws to the
// caller.
QString memberTypeDescription(int index) {
    const outside::MemberTypeList& types =
        state::ensure(outside::components().objMemberTypeCatalog).MemberTypes();
    // A combo box with no choice gives -1, which is out of range and yields "". With three types,
    // index 2 reads Item(3) and index 3 yields "".
    return index >= 0 && index < types.Count() ? types.Item(index + 1).Description() : QString();
}

}  // namespace payments
