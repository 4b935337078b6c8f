/*
 * Shows the payments received on one claim and lets the clerk add, edit or delete them, tag the
 * claim as denied or under paid, and record a refund. Form_Load reads the claim and its totals
 * into fields; LoadList and LoadList_PF then draw the lists and derive the paid status from those
 * fields, so the totals have to be read first. Payments are entered in other windows, and a change
 * announced through data::Changes comes back here as refreshAll. Postings carry openedClaim_,
 * whose version number is read again after the window's own saves.
 */
#include "payments/frmPaymentListNew.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "computation/LateSubmission.h"
#include "data/Changes.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/mdlMembers_Charges.h"
#include "data/mdlMembers_Receipts.h"
#include "data/modTemp_Fees.h"
#include "data/modTemp_People.h"
#include "data/modTemp_SettingsRights.h"
#include "data/widgets/AmountBox.h"
#include "data/widgets/SaveFailure.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PaymentLookups.h"
#include "outside/PaymentPosting.h"
#include "outside/UserSession.h"
#include "payments/PaymentWidgets.h"
#include "rights/SupervisorAllows.h"
#include "state/Lifetime.h"
#include "state/RightFlags.h"
#include "ui/CancelButton.h"
#include "ui/DateBox.h"
#include "ui/DateBoxesAccept.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"
#include "ui/values/Twips.h"

namespace payments {

namespace {

// The mask has no thousands separators because the shown texts are also data: LoadList, the New,
// Edit and Delete handlers and chosenPFPayment read the amounts back from the cells and labels
// with ui::Val. A comma added here would reach those calls too.
const QString kListAmountMask = QStringLiteral("#########0.00");
// Used to turn a list's date text back into a QDate for the payment windows. QDate::fromString
// gives an invalid date for a text in another form, so the date columns have to keep this layout.
const QString kListDay = QStringLiteral("MM/dd/yyyy");
// Item data role in column 0 of lvPayment_ that holds the payment's order. The order has no column
// of its own, yet editing and deleting hand it on together with the receipt number.
constexpr int kPaymentOrderRole = Qt::UserRole + 1;

// The display-only " Status " frame of the three options, named with the suffix ("", "_PF").
QGroupBox* statusGroup(QWidget* parent, const char* name, const QString& suffix,
                       QRadioButton* (&options)[3]) {
    auto* group = new QGroupBox(QStringLiteral(" Status "), parent);
    group->setObjectName(QLatin1String(name));
    group->setEnabled(false);
    auto* row = new QHBoxLayout(group);
    const char* captions[] = {"Under Paid", "Fully Paid", "Over Paid"};
    const char* names[] = {"optUnder", "optFull", "optOver"};
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(QLatin1String(captions[i]), group);
        options[i]->setObjectName(QLatin1String(names[i]) + suffix);
        // Each button then follows its own setChecked call. Qt refuses to uncheck the checked
        // button of an auto-exclusive group, while the callers here write the state of all three
        // one after the other, and none is chosen until the figures are known.
        options[i]->setAutoExclusive(false);
        row->addWidget(options[i]);
    }
    return group;
}

QLineEdit* shownBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A refund amount as typed ("1,234.5") written with two decimals (1234.50); a text that is no
// number stays as it is.
QString refundBoxText(const QString& typed) {
    // Commas are dropped wherever they stand, so the grouping is not checked. When the rest does
    // not parse, the text is returned as typed, commas and blanks included, so the clerk can
    // correct it rather than type it again.
    QString plain = typed.trimmed();
    plain.remove(QLatin1Char(','));
    const std::optional<ui::Money> amount = ui::Money::parse(plain);
    return amount ? ui::Format(*amount, QStringLiteral("######0.00")) : typed;
}

// The leading blank is only spacing inside the frame. Code that compares or posts these texts has
// to allow for it: ui::Val reads the amounts back with the blank in front.
QString shownAmount(ui::Money amount) {
    return QStringLiteral(" ") + ui::Format(amount, kListAmountMask);
}

}  // namespace

// A window made without a kind gets the professional fee half as well.
frmPaymentListNew::frmPaymentListNew(QWidget* parent)
    : frmPaymentListNew(ListKind::WithDoctorsFees, parent) {}

// Builds the widgets and wires the signals but reads no claim: idNum_ is first used in Form_Load.
// The kind is fixed here and later decides which payments count as paid, which rights apply and
// which questions are asked.
frmPaymentListNew::frmPaymentListNew(ListKind kind, QWidget* parent)
    : ui::LoadedWindow(parent), kind_(kind) {
    setObjectName(kind == ListKind::HospitalOnly ? QStringLiteral("frmPaymentList")
                                                 : QStringLiteral("frmPaymentListNew"));
    setWindowTitle(QStringLiteral("Payment List"));
    auto* layout = new QVBoxLayout(this);

    auto* title = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("   PHILHEALTH PAYMENTS"), this);
    heading->setObjectName(QStringLiteral("Label7"));
    heading->setStyleSheet(QStringLiteral("color: green; font: bold 18pt;"));
    lblLate_ = new QLabel(QStringLiteral("Late!"), this);
    lblLate_->setObjectName(QStringLiteral("lblLate"));
    lblRefunded_ = new QLabel(QStringLiteral("Refunded!"), this);
    lblRefunded_->setObjectName(QStringLiteral("lblRefunded"));
    // Both warnings start hidden. Form_Load sets the flags blnLate_ and blnRefunded_, and the
    // timers below make the labels blink while their flag is set.
    for (QLabel* warning : {lblLate_, lblRefunded_}) {
        warning->setStyleSheet(QStringLiteral("color: #C00000; font: bold 18pt;"));
        warning->setVisible(false);
    }
    title->addWidget(heading, 1);
    title->addWidget(lblLate_);
    title->addWidget(lblRefunded_);
    layout->addLayout(title);

    auto* top = new QHBoxLayout;
    auto* info = new QGroupBox(QStringLiteral(" Patient Information"), this);
    auto* who = new QFormLayout(info);
    const char* captions[] = {"Name",     "Adm. #",        "Confinement", "Member",
                              "PHIC No.", "Date of Claim", "Acc. #"};
    // The index is relied on elsewhere: label 1 holds the admission number that the denial, the
    // refund and the professional fee list read back from the screen, and label 0 the patient name
    // passed to the denial window. Reordering the captions would send the wrong text to those
    // calls.
    for (int i = 0; i < 7; ++i) {
        lblPatInfo_[i] = new QLabel(info);
        lblPatInfo_[i]->setObjectName(QStringLiteral("lblPatInfo(%1)").arg(i));
        lblPatInfo_[i]->setFrameShape(QFrame::StyledPanel);
        who->addRow(QLatin1String(captions[i]), lblPatInfo_[i]);
    }
    top->addWidget(info, 3);

    auto* right = new QVBoxLayout;
    auto* details = new QGroupBox(QStringLiteral("Hospital Bill Details"), this);
    auto* figures = new QFormLayout(details);
    // Index 0 is the claimed total, 1 what has been paid and 2 the balance. LoadList reads 0 and 1
    // back as numbers to choose the status.
    for (int i = 0; i < 3; ++i) {
        lblDetails_[i] = new QLabel(details);
        lblDetails_[i]->setObjectName(QStringLiteral("lblDetails(%1)").arg(i));
        lblDetails_[i]->setFrameShape(QFrame::StyledPanel);
        lblDetails_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Kept as a member because LoadList rewords it to "Refund" when more was paid than claimed.
    lblBalanceCaption_ = new QLabel(QStringLiteral("Balance"), details);
    lblBalanceCaption_->setObjectName(QStringLiteral("Label1(6)"));
    figures->addRow(QStringLiteral("Total Hospital Claim"), lblDetails_[0]);
    figures->addRow(QStringLiteral("Total Deduction"), lblDetails_[1]);
    figures->addRow(lblBalanceCaption_, lblDetails_[2]);
    right->addWidget(details);
    QRadioButton* hospitalStatus[3];
    right->addWidget(statusGroup(this, "Label2", QString(), hospitalStatus));
    optUnder_ = hospitalStatus[0];
    optFull_ = hospitalStatus[1];
    optOver_ = hospitalStatus[2];
    top->addLayout(right, 2);
    layout->addLayout(top);

    auto* lists = new QHBoxLayout;
    auto* hospital = new QGroupBox(QStringLiteral("List of Payments for &Hospital Claim"), this);
    auto* hospitalBox = new QVBoxLayout(hospital);
    lvPayment_ = new QTreeWidget(hospital);
    lvPayment_->setObjectName(QStringLiteral("lvPayment"));
    lvPayment_->setRootIsDecorated(false);
    lvPayment_->setHeaderLabels(
        {QStringLiteral("OR Number"), QStringLiteral("Date of Payment"), QStringLiteral("Amount")});
    hospitalBox->addWidget(lvPayment_);
    auto* hospitalButtons = new QHBoxLayout;
    cmdNew_ = paymentButton(hospital, QStringLiteral("&New"), "cmdNew");
    cmdEdit_ = paymentButton(hospital, QStringLiteral("&Edit"), "cmdEdit");
    cmdDelete_ = paymentButton(hospital, QStringLiteral("&Delete"), "cmdDelete");
    hospitalButtons->addWidget(cmdNew_);
    hospitalButtons->addWidget(cmdEdit_);
    hospitalButtons->addWidget(cmdDelete_);
    hospitalBox->addLayout(hospitalButtons);
    lists->addWidget(hospital, 1);

    auto* pf = new QGroupBox(QStringLiteral("List of Payments for &Professional Fee Claim"), this);
    auto* pfBox = new QVBoxLayout(pf);
    // The columns are addressed by number later on: 0 receipt, 1 date, 2 amount, 3 APV, 4 voucher.
    // A filled voucher cell is what marks a professional fee payment as posted, so the order here
    // and in LoadList_PF has to stay the same.
    flxPFPaymentList_ = new QTableWidget(0, 5, pf);
    flxPFPaymentList_->setObjectName(QStringLiteral("flxPFPaymentList"));
    flxPFPaymentList_->setHorizontalHeaderLabels(
        {QStringLiteral("ORNumber "), QStringLiteral("Date of Payment "), QStringLiteral("Amount "),
         QStringLiteral("APV "), QStringLiteral("Voucher ")});
    flxPFPaymentList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxPFPaymentList_->setSelectionMode(QAbstractItemView::SingleSelection);
    flxPFPaymentList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxPFPaymentList_->verticalHeader()->setVisible(false);
    // Widths are in twips, 1440 to the inch, so 1400 is a little under one inch. There is one
    // entry for each of the five columns.
    const int pfWidths[] = {1400, 1200, 1000, 700, 1000};
    for (int c = 0; c < 5; ++c) {
        flxPFPaymentList_->setColumnWidth(c, ui::twipsSize(pfWidths[c], 0).width());
    }
    pfBox->addWidget(flxPFPaymentList_);
    auto* pfButtons = new QHBoxLayout;
    cmdNewPF_ = paymentButton(pf, QStringLiteral("&New"), "cmdNewPF");
    cmdEditPF_ = paymentButton(pf, QStringLiteral("&Edit"), "cmdEditPF");
    cmdDeletePF_ = paymentButton(pf, QStringLiteral("&Delete"), "cmdDeletePF");
    pfButtons->addWidget(cmdNewPF_);
    pfButtons->addWidget(cmdEditPF_);
    pfButtons->addWidget(cmdDeletePF_);
    pfBox->addLayout(pfButtons);
    auto* pfDetails = new QGroupBox(QStringLiteral("Professional Fee Details"), pf);
    auto* pfFigures = new QFormLayout(pfDetails);
    txtPFClaim_ = shownBox(pfDetails, "txtPFClaim");
    txtPFDeduct_ = shownBox(pfDetails, "txtPFDeduct");
    txtPFBalance_ = shownBox(pfDetails, "txtPFBalance");
    Label5_ = new QLabel(QStringLiteral("Balance"), pfDetails);
    Label5_->setObjectName(QStringLiteral("Label5"));
    pfFigures->addRow(QStringLiteral("Total PF Claim"), txtPFClaim_);
    pfFigures->addRow(QStringLiteral("Total Deduction"), txtPFDeduct_);
    pfFigures->addRow(Label5_, txtPFBalance_);
    pfBox->addWidget(pfDetails);
    QRadioButton* pfStatus[3];
    pfBox->addWidget(statusGroup(pf, "Label6", QStringLiteral("_PF"), pfStatus));
    optUnderPF_ = pfStatus[0];
    optFullPF_ = pfStatus[1];
    optOverPF_ = pfStatus[2];
    lists->addWidget(pf, 1);
    // The professional fee half is built for both kinds and only hidden in the hospital-only one,
    // so its pointers are valid in every handler without a test of the kind.
    pf->setVisible(kind_ == ListKind::WithDoctorsFees);
    layout->addLayout(lists);

    auto* flags = new QHBoxLayout;
    chkUnder_ = new QCheckBox(QStringLiteral("&Under Paid"), this);
    chkUnder_->setObjectName(QStringLiteral("chkUnder"));
    chkDenied_ = new QCheckBox(QStringLiteral("&Denied"), this);
    chkDenied_->setObjectName(QStringLiteral("chkDenied"));
    // Qt keeps a child disabled while its parent is. Command1_ therefore answers only when both it
    // and this frame are enabled, and code that opens the denial details has to see to both.
    fraReason_ = new QGroupBox(this);
    fraReason_->setObjectName(QStringLiteral("fraReason"));
    auto* reasonRow = new QHBoxLayout(fraReason_);
    Command1_ = paymentButton(fraReason_, QStringLiteral("Enter Details for Denial"), "Command1");
    reasonRow->addWidget(Command1_);
    flags->addWidget(chkUnder_);
    flags->addWidget(chkDenied_);
    flags->addWidget(fraReason_);

    // The same holds for this frame: chkRefund_, dpRefund_ and cmdSaveRefunded_ stay closed while
    // fraRefund_ is disabled, whatever their own state. The panel with the refund amounts,
    // picRefunded_, lies outside it and is shown or hidden separately.
    fraRefund_ = new QGroupBox(this);
    fraRefund_->setObjectName(QStringLiteral("fraRefund"));
    auto* refundRow = new QHBoxLayout(fraRefund_);
    chkRefund_ = new QCheckBox(QStringLiteral("&Refunded"), fraRefund_);
    chkRefund_->setObjectName(QStringLiteral("chkRefund"));
    dpRefund_ = new ui::DateBox(fraRefund_);
    dpRefund_->setObjectName(QStringLiteral("dpRefund"));
    dpRefund_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpRefund_->setCalendarPopup(true);
    cmdSaveRefunded_ = paymentButton(fraRefund_, QStringLiteral("&Save"), "cmdSaveRefunded");
    refundRow->addWidget(chkRefund_);
    refundRow->addWidget(dpRefund_);
    refundRow->addWidget(cmdSaveRefunded_);
    cmdActivate_ = paymentButton(this, QStringLiteral("&Activate"), "cmdActivate");
    flags->addWidget(fraRefund_);
    flags->addWidget(cmdActivate_);
    flags->addStretch(1);
    cmdClose_ = paymentButton(this, QStringLiteral("&Close"), "cmdClose");
    flags->addWidget(cmdClose_);
    layout->addLayout(flags);

    picRefunded_ = new QGroupBox(QStringLiteral("Refund"), this);
    picRefunded_->setObjectName(QStringLiteral("picRefunded"));
    auto* refundForm = new QFormLayout(picRefunded_);
    txtVoucherNum_ = new QLineEdit(picRefunded_);
    txtVoucherNum_->setObjectName(QStringLiteral("txtVoucherNum"));
    txtDebitMemo_ = new QLineEdit(picRefunded_);
    txtDebitMemo_->setObjectName(QStringLiteral("txtDebitMemo"));
    txtRefund_ = paymentBox(picRefunded_, "txtRefund", 10, true);
    txtDoctorRefunded_ = paymentBox(picRefunded_, "txtDoctorRefunded", 10, true);
    for (QLineEdit* box : {txtVoucherNum_, txtDebitMemo_}) {
        box->setMaxLength(10);
    }
    refundForm->addRow(QStringLiteral("Voucher Number"), txtVoucherNum_);
    refundForm->addRow(QStringLiteral("Debit Memo Number"), txtDebitMemo_);
    refundForm->addRow(QStringLiteral("Amount Refunded "), txtRefund_);
    refundForm->addRow(QStringLiteral("Doctor Refunded "), txtDoctorRefunded_);
    cmdOk_ = paymentButton(picRefunded_, QStringLiteral("&Ok"), "cmdOk");
    refundForm->addRow(QString(), cmdOk_);
    picRefunded_->setVisible(false);
    layout->addWidget(picRefunded_);
    resize(ui::twipsSize(12600, 8400));

    // The timers are only set up here and begin to run at the end of Form_Load. At 500 ms a tick
    // the label is on for half a second and off for half a second. With the flag unset a tick
    // changes nothing, so whoever clears the flag must hide the label as well.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(500);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        if (blnLate_) {
            lblLate_->setVisible(!lblLate_->isVisible());
        }
    });
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(1000);
    connect(Timer2_, &QTimer::timeout, this, [this] {
        if (blnRefunded_) {
            lblRefunded_->setVisible(!lblRefunded_->isVisible());
        }
    });

    // Enter in a refund amount writes it with two decimals; in the doctors' one it also closes
    // the panel.
    connect(txtRefund_, &QLineEdit::returnPressed, this,
            [this] { txtRefund_->setText(refundBoxText(txtRefund_->text())); });
    // Closing the panel saves nothing. The amounts stay in their boxes, hidden, until
    // cmdSaveRefunded_Click reads them.
    connect(txtDoctorRefunded_, &QLineEdit::returnPressed, this, [this] {
        txtDoctorRefunded_->setText(refundBoxText(txtDoctorRefunded_->text()));
        picRefunded_->setVisible(false);
    });
    connect(lvPayment_, &QTreeWidget::itemClicked, this, &frmPaymentListNew::lvPayment_Click);
    connect(flxPFPaymentList_, &QTableWidget::cellClicked, this,
            &frmPaymentListNew::flxPFPaymentList_Click);
    connect(cmdNew_, &QPushButton::clicked, this, &frmPaymentListNew::cmdNew_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmPaymentListNew::cmdEdit_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmPaymentListNew::cmdDelete_Click);
    connect(cmdNewPF_, &QPushButton::clicked, this, &frmPaymentListNew::cmdNewPF_Click);
    connect(cmdEditPF_, &QPushButton::clicked, this, &frmPaymentListNew::cmdEditPF_Click);
    connect(cmdDeletePF_, &QPushButton::clicked, this, &frmPaymentListNew::cmdDeletePF_Click);
    // The boxes act on the clerk's clicks only: the opening sets them without posting.
    connect(chkDenied_, &QCheckBox::clicked, this, &frmPaymentListNew::chkDenied_Click);
    connect(chkUnder_, &QCheckBox::clicked, this, &frmPaymentListNew::chkUnder_Click);
    connect(chkRefund_, &QCheckBox::clicked, this, &frmPaymentListNew::chkRefund_Click);
    connect(cmdActivate_, &QPushButton::clicked, this, &frmPaymentListNew::cmdActivate_Click);
    connect(cmdSaveRefunded_, &QPushButton::clicked, this,
            &frmPaymentListNew::cmdSaveRefunded_Click);
    connect(Command1_, &QPushButton::clicked, this, &frmPaymentListNew::Command1_Click);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { picRefunded_->setVisible(false); });
    // Close goes without checking the box the clerk leaves: the window asks, then closes.
    ui::markCancelButton(cmdClose_);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    // refundTyped_ stands for refund entries not saved yet. mayClose passes it on when the window
    // is to close, and it is cleared on loading and after a successful refund save.
    watchTyping({txtRefund_, txtDoctorRefunded_, txtVoucherNum_, txtDebitMemo_}, refundTyped_);
    // A save of this claim's payments (here, in the payment windows it opens, in the doctors'
    // fee payments) reloads the figures and both lists.
    connect(&data::Changes::instance(), &data::Changes::changed, this,
            [this](data::Change changed, const QString& idNum) {
                // Changes to other claims are ignored, and so are those that arrive while the
                // window is hidden. idNum_ is trimmed for the comparison because it may carry
                // blanks that the announced number does not.
                if (changed == data::Change::Payment && isVisible() && idNum == idNum_.trimmed()) {
                    refreshAll();
                }
            });
}

// Puts the window back to an empty state, then fills it from the stored claim. The reset comes
// first and outside the try block, so a claim that is not found or a failed read does not leave
// the previous claim's figures, flags or ticks on the screen.
void frmPaymentListNew::Form_Load() {
    refundTyped_ = false;
    blnRefunded_ = false;
    blnLate_ = false;
    // While this is set, chkRefund_Click does not bring up the refund panel. It is cleared for a
    // claim already refunded, by Activate when the refund box is unticked, and after any click on
    // the refund box.
    blnLoading_ = true;
    billingDavrelonAmount_ = ui::Money();
    davrelonPaymentAmount_ = ui::Money();
    pfDavrelonAmount_ = ui::Money();
    pfDavrelonPaymentAmount_ = ui::Money();
    dblTotalRefunded_ = ui::Money();
    lblLate_->setVisible(false);
    lblRefunded_->setVisible(false);
    picRefunded_->setVisible(false);
    for (QLabel* label : lblPatInfo_) {
        label->clear();
    }
    for (QLineEdit* box : {txtVoucherNum_, txtDebitMemo_, txtRefund_, txtDoctorRefunded_}) {
        box->clear();
    }
    chkUnder_->setChecked(false);
    chkDenied_->setChecked(false);
    chkRefund_->setChecked(false);
    // The denial and refund controls start closed. The code below opens them only where the
    // claim's state and the user's rights call for it, and ApplyDenialAndRefundButtons relies on
    // this because it closes nothing for an unticked box.
    fraReason_->setEnabled(false);
    Command1_->setEnabled(false);
    fraRefund_->setEnabled(false);
    chkRefund_->setEnabled(false);
    cmdSaveRefunded_->setEnabled(false);
    try {
        data::Db& db = data::connection();
        // The claim record is one shared object, created on first use. Its contents are whatever
        // was loaded last, so the claim is loaded by number here and once more in LoadList.
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        // Emptied before the load, so a claim that is not found leaves no version of an earlier
        // one behind. claimTagSaved does nothing while it is empty.
        openedClaim_.reset();
        claim.Load(idNum_, &found);
        if (found) {
            // Remembers which version of the claim the clerk is looking at. It is handed to every
            // denial, under-paid, refund and deletion posting made from this window.
            openedClaim_ = data::rowVersions::Opened{
                claim.IdNum(),
                data::rowVersions::read(db, data::rowVersions::Table::Claim, claim.IdNum()).number};
            // These four totals are the basis of all balances below and must be set before
            // LoadList and LoadList_PF run, as those only display and compare them.
            billingDavrelonAmount_ = outside::claimedAmount(db, idNum_, QStringLiteral("HCI"));
            davrelonPaymentAmount_ = paidAmount();
            pfDavrelonAmount_ = outside::claimedAmount(db, idNum_, QStringLiteral("PF"));
            pfDavrelonPaymentAmount_ =
                ui::Money(modTemp::GetAmountPaid(idNum_, QStringLiteral("PF")));
            lblPatInfo_[0]->setText(QStringLiteral(" ") + claim.PatientName());
            lblPatInfo_[1]->setText(QStringLiteral(" ") + claim.IdNum());
            lblPatInfo_[2]->setText(QStringLiteral(" ") +
                                    shownConfinement(claim.AdmissionDate().date(),
                                                     ui::DateValue(claim.DischargeDate())));
            lblPatInfo_[3]->setText(QStringLiteral(" ") + claim.Member().MemberName());
            lblPatInfo_[4]->setText(QStringLiteral(" ") + claim.Member().MemberNumber());
            lblPatInfo_[5]->setText(QStringLiteral(" ") + shownDay(claim.ClaimDate()));
            lblPatInfo_[6]->setText(QStringLiteral(" ") + modTemp::GetPatientAccountNum(idNum_));
            // The stored records are shown as they stand: nothing is posted again.
            if (claim.IsDenied()) {
                // This opens the frame only. The button in it is opened later by
                // ApplyDenialAndRefundButtons, from the tick set on the next line.
                fraReason_->setEnabled(true);
                chkDenied_->setChecked(true);
                cmdEdit_->setEnabled(false);
            } else {
                fraReason_->setEnabled(false);
                cmdEdit_->setEnabled(true);
                cmdNew_->setEnabled(true);
            }
            if (claim.IsRefunded()) {
                // The upper limit is lifted before the date is set, because a date box keeps its
                // value within its maximum and a stored refund date beyond the limit would not be
                // shown as stored.
                dpRefund_->setMaximumDate(QDate(9999, 12, 31));
                dpRefund_->setDate(claim.RefundDate());
                chkRefund_->setChecked(true);
                // A refunded claim is no longer shown as denied.
                chkDenied_->setChecked(false);
                fraRefund_->setEnabled(true);
                cmdEdit_->setEnabled(true);
                cmdNew_->setEnabled(true);
                blnLoading_ = false;
                // Has to come before LoadList below: it sets dblTotalRefunded_, which LoadList
                // adds to the balance of an over-paid claim.
                TotalRefunded();
                blnRefunded_ = true;
            } else {
                dpRefund_->setDate(ui::limitToToday(*dpRefund_));
                cmdEdit_->setEnabled(true);
                cmdNew_->setEnabled(true);
                txtRefund_->setText(ui::Format(ui::Money(), QStringLiteral("######0.00")));
            }
            // Only sets the flag. The label itself appears at the next tick of Timer1_.
            blnLate_ = computation::LateSubmission().IsLateSubmission(idNum_.trimmed());
            if (const auto tag = outside::underpaidTag(db, idNum_)) {
                // A claim without a tag leaves the box unticked as reset above, and so does any
                // tag other than 1.
                chkUnder_->setChecked(*tag == 1);
            }
        }
        // Runs for a claim that was not found as well, which empties the list and closes Edit and
        // Delete.
        LoadList();
        if (kind_ == ListKind::WithDoctorsFees) {
            LoadList_PF();
            // Comes after the lists and after the ticks are set from the claim, because it derives
            // the button states from chkDenied_ and chkRefund_.
            ApplyDenialAndRefundButtons();
        } else {
            // The refund stays closed until Activate.
            chkRefund_->setEnabled(false);
            fraRefund_->setEnabled(false);
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    // Started even after a failed load; the ticks have no effect while both flags are unset.
    Timer1_->start();
    Timer2_->start();
}

// Redraws the hospital payments, the three totals and the status, then decides New, Edit and
// Delete from the rows and figures, replacing whatever a caller set on those buttons before. The
// totals come from the fields and not from adding up the rows, so callers that expect new figures
// must refresh the fields first.
void frmPaymentListNew::LoadList() {
    lvPayment_->clear();
    for (QLabel* label : lblDetails_) {
        label->clear();
    }
    try {
        auto& claim = state::ensure(outside::components().objClaimRecord);
        bool found = false;
        claim.Load(idNum_, &found);
        if (found) {
            const outside::PaymentList& list = claim.Payments().PaymentList();
            // The payment list counts from 1, so the last index is Count() itself.
            for (int i = 1; i <= list.Count(); ++i) {
                const outside::PaymentRow& row = list.Item(i);
                auto* item =
                    new QTreeWidgetItem(lvPayment_, {row.ORNumber(), shownDay(row.DatePaid()),
                                                     ui::Format(row.Amount(), kListAmountMask)});
                item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
                item->setData(0, kPaymentOrderRole, row.PaymentOrder());
            }
            // Without payments the deduction stays blank instead of showing a zero.
            if (list.Count() > 0) {
                lblDetails_[1]->setText(shownAmount(davrelonPaymentAmount_));
            }
            lblDetails_[0]->setText(shownAmount(billingDavrelonAmount_));
            lblDetails_[2]->setText(shownAmount(billingDavrelonAmount_ - davrelonPaymentAmount_));
            // The status compares the figures as shown, each rounded to the cent.
            const ui::Money claimed(ui::Val(lblDetails_[0]->text()));
            const ui::Money paid(ui::Val(lblDetails_[1]->text()));
            const ui::Money difference = claimed - paid;
            if (difference > ui::Money()) {
                // Example: 5000.00 claimed and 3500.00 paid differ by 1500.00, which is above
                // zero, so the claim is under paid and the balance reads 1500.00.
                setOption(optUnder_);
                lblBalanceCaption_->setText(QStringLiteral("Balance"));
                lblDetails_[2]->setText(
                    shownAmount(billingDavrelonAmount_ - davrelonPaymentAmount_));
            } else if (difference == ui::Money()) {
                setOption(optFull_);
                lblBalanceCaption_->setText(QStringLiteral("Balance"));
                // Written as a fixed text because the comparison used the rounded figures: the
                // unrounded fields may still differ by a fraction of a cent.
                lblDetails_[2]->setText(QStringLiteral(" 0.00 "));
            } else {
                setOption(optOver_);
                lblBalanceCaption_->setText(QStringLiteral("Refund"));
                // The overpayment is negative here, and what was already given back is added to
                // it. With 1000 claimed, 1200 paid and 150 refunded this gives 1000 - 1200 + 150 =
                // -50, so 50 remains to be refunded.
                lblDetails_[2]->setText(shownAmount(billingDavrelonAmount_ -
                                                    davrelonPaymentAmount_ + dblTotalRefunded_));
            }
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    const state::RightFlags& g = state::rightFlags();
    // This part stands outside the try block, so the buttons also match the list after a failed
    // read. The list was cleared at the start, so a failure before the first row closes Edit and
    // Delete.
    if (lvPayment_->topLevelItemCount() == 0) {
        cmdEdit_->setEnabled(false);
        cmdDelete_->setEnabled(false);
    } else {
        // The first row is selected at once, so Edit and Delete have a payment to work on before
        // the clerk clicks a row.
        lvPayment_->setCurrentItem(lvPayment_->topLevelItem(0));
        // The hospital-only list opens Edit and Delete whenever there are rows; the newer one asks
        // for the user's rights.
        const bool older = kind_ == ListKind::HospitalOnly;
        cmdEdit_->setEnabled(older || g.blnRightEditPayment);
        cmdDelete_->setEnabled(older || g.blnRightDeletePayment);
    }
    // A claim paid in full takes no new payment; one with nothing claimed still does.
    const ui::Money claimed(ui::Val(lblDetails_[0]->text()));
    const ui::Money paid(ui::Val(lblDetails_[1]->text()));
    // Examples: 5000 claimed and 5000 paid closes New; 5000 claimed and 6000 paid leaves it open,
    // as does 0 claimed and 0 paid.
    cmdNew_->setEnabled(!(claimed - paid == ui::Money() && claimed > ui::Money()));
}

// Shows the status and, with it, opens or closes the refund controls. It runs on each LoadList of
// a found claim, so a reload can change what was enabled before; Form_Load closes the refund again
// afterwards for the hospital-only kind.
void frmPaymentListNew::setOption(QRadioButton* chosen) {
    for (QRadioButton* option : {optUnder_, optFull_, optOver_}) {
        option->setChecked(option == chosen);
    }
    // Only an over-paid claim has a refund to record.
    const bool mayRefund = chosen == optOver_ && state::rightFlags().blnRightRefundActivate;
    chkRefund_->setEnabled(mayRefund);
    fraRefund_->setEnabled(mayRefund);
}

// Redraws the professional fee payments and their totals. The admission number is taken from label
// 1, so the patient labels must be filled first, and the totals come from the two pf fields and
// not from the rows.
void frmPaymentListNew::LoadList_PF() {
    const state::RightFlags& g = state::rightFlags();
    try {
        data::RecordSet rows = data::connection().call(QStringLiteral("Davre_LoadOR_PFPayment"),
                                                       {lblPatInfo_[1]->text().trimmed()});
        // The old rows are removed only once the call has returned, so a failed call leaves them
        // in place. The totals further down are written in either case.
        flxPFPaymentList_->setRowCount(0);
        if (rows.recordCount() > 0) {
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                const int r = flxPFPaymentList_->rowCount();
                flxPFPaymentList_->insertRow(r);
                // The cells follow the column order set in the constructor. The date is shown as
                // the record gives it and is parsed again with kListDay when the payment is
                // edited, so it has to arrive in that form.
                const QStringList cells{
                    rows.text(QStringLiteral("ORNumber")), rows.text(QStringLiteral("DatePaid")),
                    ui::Format(ui::Money::fromVariant(rows.value(QStringLiteral("Payment"))),
                               kListAmountMask),
                    rows.text(QStringLiteral("APV")), rows.text(QStringLiteral("Voucher"))};
                for (int c = 0; c < cells.size(); ++c) {
                    auto* cell = new QTableWidgetItem(cells[c]);
                    cell->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                                 : Qt::AlignRight | Qt::AlignVCenter);
                    flxPFPaymentList_->setItem(r, c, cell);
                }
            }
            cmdEditPF_->setEnabled(g.blnRightEditPayment);
            cmdDeletePF_->setEnabled(g.blnRightDeletePayment);
            cmdNewPF_->setEnabled(g.blnRightNewPFPayment);
        } else {
            cmdEditPF_->setEnabled(false);
            cmdDeletePF_->setEnabled(false);
            cmdNewPF_->setEnabled(true);
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    txtPFClaim_->setText(shownAmount(pfDavrelonAmount_));
    txtPFDeduct_->setText(shownAmount(pfDavrelonPaymentAmount_));
    txtPFBalance_->setText(shownAmount(pfDavrelonAmount_ - pfDavrelonPaymentAmount_));
    // As in the hospital list, the comparison uses the figures as shown, so amounts that look
    // equal on the screen count as fully paid.
    const ui::Money difference =
        ui::Money(ui::Val(txtPFClaim_->text())) - ui::Money(ui::Val(txtPFDeduct_->text()));
    // Example: 2000.00 claimed and 2500.00 paid differ by -500.00, so the claim is over paid, the
    // caption turns to "Refund" and the box keeps the negative figure. Unlike in the hospital
    // list, no refunded amount is added.
    QRadioButton* chosen = difference > ui::Money()    ? optUnderPF_
                           : difference == ui::Money() ? optFullPF_
                                                       : optOverPF_;
    for (QRadioButton* option : {optUnderPF_, optFullPF_, optOverPF_}) {
        option->setChecked(option == chosen);
    }
    Label5_->setText(chosen == optOverPF_ ? QStringLiteral("Refund") : QStringLiteral("Balance"));
    if (chosen == optFullPF_) {
        txtPFBalance_->setText(QStringLiteral(" 0.00 "));
    }
}

// Copies the stored refund into the panel and its hospital part into dblTotalRefunded_. Without a
// record the boxes and the total stay as they were. LoadList has to follow for the new total to
// reach the shown balance.
void frmPaymentListNew::TotalRefunded() {
    const auto record = outside::refundRecord(data::connection(), idNum_);
    if (!record) {
        return;
    }
    txtRefund_->setText(ui::Format(record->hospitalRefund, QStringLiteral("#######0.00")));
    txtVoucherNum_->setText(record->voucherNumber);
    txtDebitMemo_->setText(record->debitMemo);
    txtDoctorRefunded_->setText(ui::Format(record->doctorsRefund, QStringLiteral("#######0.00")));
    // Only the hospital's refund counts here; the doctors' part is shown but does not enter the
    // hospital balance.
    dblTotalRefunded_ = record->hospitalRefund;
}

// Opens the denial details and the refund save for a claim already tagged so. An unticked box
// closes nothing, which is why Form_Load disables both buttons beforehand.
void frmPaymentListNew::ApplyDenialAndRefundButtons() {
    if (chkDenied_->isChecked()) {
        Command1_->setEnabled(true);
    }
    cmdActivate_->setEnabled(state::rightFlags().blnRightRefundActivate);
    if (chkRefund_->isChecked()) {
        cmdSaveRefunded_->setEnabled(true);
    }
}

// Returned just as the label shows it, with its leading blank. It is meant for the remarks given
// to the supervisor prompt; calls that need the number itself trim the label's text.
QString frmPaymentListNew::admissionCaption() const {
    return lblPatInfo_[1]->text();
}

// The hospital-only kind has no separate professional fee list, so payments of both sorts count
// against the claim: 3000 for HCI and 500 for PF give 3500. The newer kind returns the 3000 alone
// and keeps the PF amount in its own field.
ui::Money frmPaymentListNew::paidAmount() const {
    double paid = modTemp::GetAmountPaid(idNum_, QStringLiteral("HCI"));
    if (kind_ == ListKind::HospitalOnly) {
        paid += modTemp::GetAmountPaid(idNum_, QStringLiteral("PF"));
    }
    return ui::Money(paid);
}

// Reads the totals and the claim's version again and redraws the lists. The ticks, the patient
// labels and a refund being typed are left alone, so a payment saved in another window does not
// wipe the clerk's entries. After a failed read the message is shown and the lists are still
// redrawn, with the figures read up to then.
void frmPaymentListNew::refreshAll() {
    try {
        data::Db& db = data::connection();
        billingDavrelonAmount_ = outside::claimedAmount(db, idNum_, QStringLiteral("HCI"));
        davrelonPaymentAmount_ = paidAmount();
        pfDavrelonAmount_ = outside::claimedAmount(db, idNum_, QStringLiteral("PF"));
        pfDavrelonPaymentAmount_ = ui::Money(modTemp::GetAmountPaid(idNum_, QStringLiteral("PF")));
        // The figures shown are the stored ones again: so is the version the tags check.
        claimTagSaved();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    LoadList();
    if (kind_ == ListKind::WithDoctorsFees) {
        LoadList_PF();
    }
}

bool frmPaymentListNew::mayClose() {
    return closingConfirmed(refundTyped_);
}

// Opens Edit and Delete according to the user's rights once a row with a receipt number is
// current; otherwise the buttons keep their state. cmdEdit_Click calls it too.
void frmPaymentListNew::lvPayment_Click() {
    QTreeWidgetItem* item = lvPayment_->currentItem();
    if (lvPayment_->topLevelItemCount() > 0 && item != nullptr && !item->text(0).isEmpty()) {
        cmdEdit_->setEnabled(state::rightFlags().blnRightEditPayment);
        cmdDelete_->setEnabled(state::rightFlags().blnRightDeletePayment);
    }
}

// Choosing a professional fee payment closes Edit and Delete of the hospital list, so those
// buttons do not act on a hospital row the clerk is no longer looking at. A click in the hospital
// list opens them again.
void frmPaymentListNew::flxPFPaymentList_Click() {
    const int row = flxPFPaymentList_->currentRow();
    QTableWidgetItem* cell = row >= 0 ? flxPFPaymentList_->item(row, 0) : nullptr;
    if (cell == nullptr || cell->text().trimmed().isEmpty()) {
        return;
    }
    const state::RightFlags& g = state::rightFlags();
    cmdDeletePF_->setEnabled(g.blnRightDeletePayment);
    cmdEditPF_->setEnabled(g.blnRightEditPayment);
    cmdNewPF_->setEnabled(g.blnRightNewPFPayment);
    cmdEdit_->setEnabled(false);
    cmdDelete_->setEnabled(false);
}

// Module setting "21" decides which of the two voucher lookups answers. Edit uses this for both
// kinds of window, while Delete uses it only for the hospital-only kind.
bool frmPaymentListNew::voucherPosted(const QString& orNumber) const {
    if (modTemp::GetModuleSetting(QStringLiteral("21"))) {
        return mdlMembers::HasPaymentVoucher(idNum_, orNumber, 1);
    }
    return mdlMembers::HasDoctorPaymentVoucher(idNum_, orNumber);
}

// EntryMode 1 goes with an empty receipt and order, a zero amount and today's date. cmdEdit_Click
// sends mode 2 with the values of the chosen row. The list is not reloaded here but when the saved
// payment is announced.
void frmPaymentListNew::cmdNew_Click() {
    ui::Windows::open(QStringLiteral("frmPayment"),
                      {{QStringLiteral("EntryMode"), 1},
                       {QStringLiteral("IdNum"), idNum_},
                       {QStringLiteral("Payment"), 0.0},
                       {QStringLiteral("ORNumber"), QString()},
                       {QStringLiteral("PaymentOrder"), QString()},
                       {QStringLiteral("DatePaid"), QDate::currentDate()}});
    if (lvPayment_->isEnabled()) {
        lvPayment_->setFocus();
    }
}

// Opens the chosen payment for editing. A payment without a voucher opens directly; one with a
// voucher needs the clerk's confirmation and then a supervisor. A refusal at either step, or a
// failed lookup, ends the method before the payment window opens.
void frmPaymentListNew::cmdEdit_Click() {
    lvPayment_Click();
    QTreeWidgetItem* item = lvPayment_->currentItem();
    if (item == nullptr) {
        return;
    }
    const QString receipt = item->text(0);
    // The amount is read back from the cell, so it is the figure shown, to the cent.
    const ui::Money amount(ui::Val(item->text(2)));
    try {
        if (voucherPosted(receipt)) {
            const QString question =
                kind_ == ListKind::HospitalOnly
                    ? QStringLiteral(
                          "Payment's Voucher already exist. Are you sure to make "
                          "adjustments? ")
                    : QStringLiteral(
                          "Payment's Voucher is already posted in Accounting. Are you "
                          "sure to make adjustments? Please refer to Accounting office "
                          "before proceeding this transaction.");
            if (ui::MsgBox(question, ui::vbQuestion | ui::vbYesNo, QStringLiteral("Message")) !=
                ui::vbYes) {
                return;
            }
            if (!rights::supervisorAllows(QStringLiteral("Edit Payment with OR no. ") + receipt +
                                              QStringLiteral(", OR amount ") + ui::CStr(amount) +
                                              QStringLiteral(",  Adm.No ") + admissionCaption(),
                                          {}, QStringLiteral("v3"),
                                          QStringLiteral("Reason for Adjustment."))) {
                return;
            }
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
        return;
    }
    // The order comes from the hidden item data, and the date is parsed from the cell's text.
    ui::Windows::open(QStringLiteral("frmPayment"),
                      {{QStringLiteral("EntryMode"), 2},
                       {QStringLiteral("IdNum"), idNum_},
                       {QStringLiteral("Payment"), amount.toDouble()},
                       {QStringLiteral("ORNumber"), receipt},
                       {QStringLiteral("DatePaid"), QDate::fromString(item->text(1), kListDay)},
                       {QStringLiteral("PaymentOrder"), item->data(0, kPaymentOrderRole)}});
    if (lvPayment_->isEnabled()) {
        lvPayment_->setFocus();
    }
}

// Takes a deletion through its checks, in this order: refusalOf with the same removal that would
// be carried out, the voucher question if one is posted, the supervisor, then the password. The
// first "no" ends it, so nobody is asked to approve a deletion that would be refused anyway. True
// only means permission: the caller then runs the removal itself.
bool frmPaymentListNew::removalAllowed(bool posted, const QString& postedQuestion,
                                       const QString& remark,
                                       const std::function<void()>& removal) {
    const QString refusal = outside::refusalOf(data::connection(), removal);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return false;
    }
    if (posted && ui::MsgBox(postedQuestion, ui::vbQuestion | ui::vbYesNo,
                             QStringLiteral("Message")) != ui::vbYes) {
        return false;
    }
    // The password is asked only after the supervisor has agreed, because the second operand is
    // not evaluated otherwise.
    return rights::supervisorAllows(remark, {}, QStringLiteral("v2"),
                                    QStringLiteral("Reason for Deletion.")) &&
           paymentRemovalPasswordGiven();
}

void frmPaymentListNew::cmdDelete_Click() {
    QTreeWidgetItem* item = lvPayment_->currentItem();
    if (lvPayment_->topLevelItemCount() == 0 || item == nullptr) {
        ui::MsgBox(QStringLiteral("Sorry.. No payments to delete."), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    const QString receipt = item->text(0);
    // The same remark goes to the supervisor prompt and to the deletion, so both name the same
    // receipt, amount and admission.
    const QString remark = QStringLiteral("Delete Payment with OR no. ") + receipt +
                           QStringLiteral(", OR amount ") +
                           outside::wholeAmountText(ui::Money(ui::Val(item->text(2)))) +
                           QStringLiteral(",  Adm.No ") + admissionCaption();
    try {
        const bool installments = modTemp::GetModuleSetting(QStringLiteral("21"));
        const bool older = kind_ == ListKind::HospitalOnly;
        // The hospital-only kind lets the module setting choose the voucher lookup; the newer kind
        // asks HasPaymentVoucher directly, whatever the setting is.
        const bool posted =
            older ? voucherPosted(receipt) : mdlMembers::HasPaymentVoucher(idNum_, receipt, 1);
        const QString question =
            older ? QStringLiteral(
                        "Payment's Voucher already exist. Are you sure to delete this "
                        "payment?")
                  : QStringLiteral(
                        "Payment's Voucher is already posted in Accounting. Are you "
                        "sure to delete this payment? Please refer to Accounting "
                        "office before proceeding this transaction.");
        const QString order = item->data(0, kPaymentOrderRole).toString();
        // Written once and used twice: removalAllowed hands it to the refusal check, and the line
        // after the checks carries it out. It captures the local values by reference, so it must
        // not outlive this method.
        const auto removal = [&] {
            outside::deletePayment(data::connection(), idNum_, receipt, order, installments,
                                   postingUser(), remark, openedClaim_);
        };
        if (removalAllowed(posted, question, remark, removal)) {
            removal();
        }
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
    }
}

// Opens the doctors' payment window for one row of the list. A row of -1 stands for a new payment:
// every cell text comes out empty and the date is today's. The amount is not passed along.
void frmPaymentListNew::openDoctorsPayment(const QString& mode, int row) {
    auto cellText = [this, row](int c) {
        QTableWidgetItem* cell = row >= 0 ? flxPFPaymentList_->item(row, c) : nullptr;
        return cell != nullptr ? cell->text().trimmed() : QString();
    };
    ui::Windows::open(QStringLiteral("frmDoctorListPatient"),
                      {{QStringLiteral("EntryMode"), mode},
                       {QStringLiteral("IDNumber"), idNum_.trimmed()},
                       {QStringLiteral("ORNumber"), cellText(0)},
                       {QStringLiteral("DatePaid"),
                        row >= 0 ? QDate::fromString(cellText(1), kListDay) : QDate::currentDate()},
                       {QStringLiteral("APVNumber"), cellText(3)},
                       {QStringLiteral("Voucher"), cellText(4)},
                       // The list reads the claim again itself when its payments change.
                       {QStringLiteral("ClaimVersion"), qlonglong(-1)}});
}

void frmPaymentListNew::cmdNewPF_Click() {
    const ui::Money claimed(ui::Val(txtPFClaim_->text()));
    const ui::Money paid(ui::Val(txtPFDeduct_->text()));
    // The question comes up only for a claim that is paid exactly. With 2000 claimed and 2000 paid
    // the clerk must confirm; with 0 and 0, or any other difference, the window opens at once. The
    // hospital list closes its New button in the same case instead of asking.
    if (claimed - paid == ui::Money() && claimed > ui::Money() &&
        ui::MsgBox(QStringLiteral("Payment is already fully paid. Do you wanna add new payment?"),
                   ui::vbQuestion | ui::vbYesNo, QStringLiteral("Message")) != ui::vbYes) {
        return;
    }
    openDoctorsPayment(QStringLiteral("New"), -1);
}

// Collects the current row for Edit and Delete. A missing row and an empty receipt cell are
// treated alike: the clerk is told and nothing is returned, so callers simply leave without a
// second message.
std::optional<frmPaymentListNew::ChosenPFPayment> frmPaymentListNew::chosenPFPayment() const {
    ChosenPFPayment chosen;
    chosen.row = flxPFPaymentList_->currentRow();
    // The helper looks at chosen.row through a reference, so the row has to be set before the
    // first call.
    const auto cellText = [this, &chosen](int column) {
        QTableWidgetItem* cell =
            chosen.row >= 0 ? flxPFPaymentList_->item(chosen.row, column) : nullptr;
        return cell != nullptr ? cell->text().trimmed() : QString();
    };
    chosen.receipt = cellText(0);
    if (chosen.receipt.isEmpty()) {
        ui::MsgBox(QStringLiteral("No Payment selected on the list."));
        return std::nullopt;
    }
    chosen.amount = ui::Money(ui::Val(cellText(2)));
    // Whether the payment is posted is judged from the voucher cell as listed, with no lookup in
    // the database, unlike for the hospital payments.
    chosen.posted = !cellText(4).isEmpty();
    return chosen;
}

void frmPaymentListNew::cmdEditPF_Click() {
    const std::optional<ChosenPFPayment> chosen = chosenPFPayment();
    if (!chosen) {
        return;
    }
    try {
        if (chosen->posted &&
            ui::MsgBox(QStringLiteral("Payment's Voucher is already posted in Accounting. Are you "
                                      "sure to make adjustments? Please refer to Accounting "
                                      "office before proceeding this transaction."),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Message")) != ui::vbYes) {
            return;
        }
        // A supervisor is asked for every professional fee edit, with or without a voucher. For a
        // hospital payment this happens only when a voucher exists.
        if (!rights::supervisorAllows(
                QStringLiteral("Edit Payment with OR no. ") + chosen->receipt +
                    QStringLiteral(", OR amount ") + outside::wholeAmountText(chosen->amount) +
                    QStringLiteral(",  Adm.No ") + admissionCaption(),
                {}, QStringLiteral("v3"), QStringLiteral("Reason for Adjustment."))) {
            ui::MsgBox(QStringLiteral("Sorry.. you are not allowed to make adjustments."),
                       ui::vbInformation, QStringLiteral("Message"));
            return;
        }
    } catch (const data::DbError& e) {
        ui::MsgBox(e.description(), ui::vbCritical);
        return;
    }
    openDoctorsPayment(QStringLiteral("Edit"), chosen->row);
}

// Follows the same course as cmdDelete_Click: one removal is built, checked by removalAllowed and
// then run. The posted state read from the list decides on the voucher question and is also passed
// to the deletion.
void frmPaymentListNew::cmdDeletePF_Click() {
    const std::optional<ChosenPFPayment> chosen = chosenPFPayment();
    if (!chosen) {
        return;
    }
    const QString remark = QStringLiteral("Delete Payment with OR no. ") + chosen->receipt +
                           QStringLiteral(", OR amount ") +
                           outside::wholeAmountText(chosen->amount) + QStringLiteral(",  Adm.No ") +
                           admissionCaption();
    try {
        const auto removal = [&] {
            outside::deleteDoctorsPayment(data::connection(), idNum_, chosen->receipt,
                                          chosen->posted, postingUser(), remark, openedClaim_);
        };
        if (removalAllowed(chosen->posted,
                           QStringLiteral("Payment's Voucher is already posted in Accounting. "
                                          "Are you sure to delete this payment? Please refer to "
                                          "Accounting office before proceeding this "
                                          "transaction."),
                           remark, removal)) {
            removal();
        }
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
    }
}

// Takes over the claim's current version number after a save made here. Without it, the next
// posting would carry the number from before that save although the change was the clerk's own.
// The claim number kept with it does not change.
void frmPaymentListNew::claimTagSaved() {
    if (openedClaim_) {
        openedClaim_->number =
            data::rowVersions::read(data::connection(), data::rowVersions::Table::Claim,
                                    openedClaim_->idNum)
                .number;
    }
}

// Qt has already switched the box when this runs, so its state is what the clerk wants, not what
// is stored. chkRefund_Click also calls it after unticking the box itself, and the direction is
// again taken from the box.
void frmPaymentListNew::chkDenied_Click() {
    const bool denied = chkDenied_->isChecked();
    // Set as the last step of the posting, so a refused prompt and a failure meanwhile both lead
    // to the branch that puts the tick back.
    bool posted = false;
    try {
        if (rights::supervisorAllows(
                QStringLiteral("Tagged as Denied,  Adm.No ") + admissionCaption(), {}, {},
                denied ? QStringLiteral("Reason to tag the claim denied")
                       : QStringLiteral("Reason to clear the denial"))) {
            outside::markDenied(data::connection(), lblPatInfo_[1]->text().trimmed(), denied,
                                postingUser(), openedClaim_);
            claimTagSaved();
            posted = true;
        }
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
    }
    if (!posted) {
        // A refused prompt or a failure leaves the claim's tag as it was.
        chkDenied_->setChecked(!denied);
        return;
    }
    // Tagging closes Edit and opens the frame together with its button; both are needed, as the
    // button lies inside the frame. Clearing the denial closes the frame, which takes the button
    // with it.
    if (denied) {
        cmdEdit_->setEnabled(false);
        fraReason_->setEnabled(true);
        Command1_->setEnabled(true);
    } else {
        cmdEdit_->setEnabled(true);
        cmdNew_->setEnabled(true);
        fraReason_->setEnabled(false);
    }
}

// Posts the tag as soon as the box is clicked. Unlike the denial, it needs no supervisor.
void frmPaymentListNew::chkUnder_Click() {
    try {
        outside::markUnderpaid(data::connection(), idNum_, chkUnder_->isChecked(), postingUser(),
                               openedClaim_);
        claimTagSaved();
    } catch (const data::DbError& e) {
        // The click has already changed the box, so a failed save is answered by turning it back.
        // setChecked does not emit clicked, so this does not start another posting.
        chkUnder_->setChecked(!chkUnder_->isChecked());
        ui::showSaveFailure(e);
    }
}

// Prepares the entry of a refund; nothing about the refund is posted until cmdSaveRefunded_Click.
void frmPaymentListNew::chkRefund_Click() {
    if (chkRefund_->isChecked()) {
        if (chkDenied_->isChecked()) {
            chkDenied_->setChecked(false);
            // Called directly because setChecked does not emit clicked. Without the call the
            // denial would vanish from the screen but stay in the stored claim.
            chkDenied_Click();
        }
        fraRefund_->setEnabled(true);
        cmdEdit_->setEnabled(true);
        cmdNew_->setEnabled(true);
        // The panel stays closed while the flag from the opening is still set. The flag is cleared
        // at the end of this method, so it holds back the panel once at most.
        if (!blnLoading_) {
            picRefunded_->setVisible(true);
            txtVoucherNum_->setFocus();
        }
    } else {
        fraRefund_->setEnabled(false);
        cmdEdit_->setEnabled(false);
        cmdNew_->setEnabled(false);
    }
    blnLoading_ = false;
}

void frmPaymentListNew::cmdActivate_Click() {
    // The newer list opens the refund as far as the user's right to save one goes.
    const bool allowed = kind_ == ListKind::HospitalOnly || state::rightFlags().blnRightRefundSave;
    chkRefund_->setEnabled(allowed);
    cmdSaveRefunded_->setEnabled(allowed);
    if (chkRefund_->isChecked()) {
        // For a claim already ticked as refunded, the frame and the panel open together so that
        // the stored refund can be changed; without the right both are closed.
        fraRefund_->setEnabled(allowed);
        picRefunded_->setVisible(allowed);
    } else {
        // No panel is shown yet for an unticked claim. Clearing the flag lets chkRefund_Click show
        // it when the box is ticked later.
        blnLoading_ = false;
    }
}

// Saves the refund in fixed steps: check the boxes, gather the values, ask whether the save would
// be refused, ask the supervisor, then save. Each step that fails returns at once and leaves the
// typed values and refundTyped_ as they are, so the clerk can correct them and try again.
void frmPaymentListNew::cmdSaveRefunded_Click() {
    const std::optional<ui::Money> hospitalRefund = ui::amountBoxValue(txtRefund_);
    const std::optional<ui::Money> doctorsRefund = ui::amountBoxValue(txtDoctorRefunded_);
    if (!hospitalRefund || !doctorsRefund) {
        // A refund its box refuses is said in its box: the panel is shown again where it was
        // closed with it.
        picRefunded_->setVisible(true);
    }
    // The date is looked at only when the amounts are accepted, so the clerk gets one complaint at
    // a time.
    if (!ui::amountBoxesAccept(this) || !ui::dateBoxAccepts(dpRefund_)) {
        return;  // an amount box holds no amount: said, the focus in it
    }
    // Everything is gathered into one record up front, so the refusal check and the real save work
    // on the same values even though prompts come between them.
    outside::RefundPost refund;
    refund.idNum = lblPatInfo_[1]->text().trimmed();
    refund.refunded = chkRefund_->isChecked();
    refund.refundDate = dpRefund_->date();
    // A figure the window wrote itself (as stored) goes to the save's own check as it reads.
    refund.hospitalRefund = hospitalRefund.value_or(outside::boxAmount(txtRefund_->text()));
    refund.voucherNumber = txtVoucherNum_->text();
    refund.debitMemo = txtDebitMemo_->text();
    refund.doctorsRefund = doctorsRefund.value_or(outside::boxAmount(txtDoctorRefunded_->text()));
    // What was paid is read again by the save itself: the figures shown may be old.
    refund.opened = openedClaim_;
    refund.userId = postingUser();
    try {
        data::Db& db = data::connection();
        // What the save would refuse comes before the supervisor's prompt.
        const QString refusal = outside::refusalOf(db, [&] { outside::saveRefund(db, refund); });
        if (!refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        if (!rights::supervisorAllows(QStringLiteral("Refunded,  Adm.No ") + admissionCaption(), {},
                                      {}, QStringLiteral("Reason to save the refund"))) {
            return;
        }
        outside::saveRefund(db, refund);
        claimTagSaved();
    } catch (const data::DbError& e) {
        ui::showSaveFailure(e);
        return;
    }
    // Reached only after a successful save: from here on there is nothing unsaved to ask about
    // when closing.
    refundTyped_ = false;
    fraRefund_->setEnabled(false);
    chkRefund_->setEnabled(false);
    picRefunded_->setVisible(false);
    // Saving again takes a new click on Activate, which opens this button for users who may save a
    // refund.
    cmdSaveRefunded_->setEnabled(false);
    // The order matters: TotalRefunded reads the stored refund into dblTotalRefunded_, and
    // LoadList then uses it for the balance. An overpayment of 200 with 150 just refunded is then
    // shown as -50; the other way round the earlier total would still be in the figure.
    TotalRefunded();
    LoadList();
    // From now on Timer2_ makes the "Refunded!" label blink, without the claim being loaded again.
    blnRefunded_ = true;
}

// Passes the admission number and the patient name from the labels, trimmed because the labels
// show them with a leading blank.
void frmPaymentListNew::Command1_Click() {
    ui::Windows::open(QStringLiteral("frmDenied"),
                      {{QStringLiteral("IdNum"), lblPatInfo_[1]->text().trimmed()},
                       {QStringLiteral("PatientName"), lblPatInfo_[0]->text().trimmed()}});
}

// Only the class is named here and no list kind is passed along.
DAVRELON_WINDOW(frmPaymentListNew) {
    return ui::loadedWindow<frmPaymentListNew>();
}

}  // namespace payments
