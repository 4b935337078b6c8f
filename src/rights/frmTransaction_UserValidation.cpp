/*
 * Asks a supervisor for an ID, a password and a reason, and leaves the answer in the shared flag
 * blnUserValidated. On OK the account is checked first, then the reason, then the audit row is
 * written, and the flag is raised last. Closing goes through done, which also clears the caller's
 * remark, admission and caption, so these must be set before each showing. An event filter on the
 * boxes and buttons handles Enter, Esc and the apostrophe.
 */
#include "rights/frmTransaction_UserValidation.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include "data/AuditLog.h"
#include "data/Session.h"
#include "data/widgets/SaveFailure.h"
#include "rights/SupervisorCheck.h"
#include "state/Hospital.h"
#include "ui/Messages.h"
#include "ui/values/Twips.h"

namespace rights {

namespace {
const char* const kHeadings[] = {"Access Code Entry", "Please sign in to validate user...",
                                 "User Code / ID", "User Password"};
const char* const kFrameCaption = "Reason of Cancellation/Return";
}  // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    for (int i = 0; i < 4; ++i) {
        lblHeading_[i] = new QLabel(QString::fromLatin1(kHeadings[i]), this);
        lblHeading_[i]->setObjectName(QStringLiteral("lblHeading(%1)").arg(i));
    }
    QFont heading = lblHeading_[0]->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    lblHeading_[0]->setFont(heading);

    txtUserID_ = new QLineEdit(this);
    txtUserID_->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode_ = new QLineEdit(this);
    txtAccessCode_->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode_->setEchoMode(QLineEdit::Password);
    // The property takes a character code; 42 is the asterisk, shown for each character typed.
    txtAccessCode_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    fraRemarks_ = new QGroupBox(QString::fromLatin1(kFrameCaption), this);
    fraRemarks_->setObjectName(QStringLiteral("fraRemarks"));
    txtRemarks_ = new QPlainTextEdit(fraRemarks_);
    txtRemarks_->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of entering a tab character in the reason.
    txtRemarks_->setTabChangesFocus(true);
    Command1_ = new QPushButton(fraRemarks_);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setToolTip(QStringLiteral("Search CM Remarks"));
    Command1_->setFixedSize(22, 22);
    Command1_->setAutoDefault(false);
    auto* frameLayout = new QGridLayout(fraRemarks_);
    frameLayout->addWidget(Command1_, 0, 1, Qt::AlignRight);
    frameLayout->addWidget(txtRemarks_, 1, 0, 1, 2);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // A QDialog lets an autoDefault button answer Enter. With that off for both buttons, Enter in
    // a box does what eventFilter decides.
    cmdOK_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading_[0]);
    layout->addWidget(lblHeading_[1]);
    layout->addWidget(lblHeading_[2]);
    layout->addWidget(txtUserID_);
    layout->addWidget(lblHeading_[3]);
    layout->addWidget(txtAccessCode_);
    layout->addWidget(fraRemarks_, 1);
    layout->addWidget(cmdOK_, 0, Qt::AlignRight);
    // The reason is read back by whoever checks the log: its box shows three lines at least,
    // and the prompt grows past its designed size when the screen's font needs the room.
    const QFontMetrics lines(txtRemarks_->font());
    // Three lines plus the frame and the document margin at top and bottom: with a line spacing of
    // 16, a frame of 1 and a margin of 4 this gives 48 + 2 + 8 = 58 pixels.
    txtRemarks_->setMinimumHeight(3 * lines.lineSpacing() + 2 * txtRemarks_->frameWidth() +
                                  static_cast<int>(2 * txtRemarks_->document()->documentMargin()));
    // Width and height are each raised to the layout's minimum if that is larger. The text box's
    // minimum height must be set before this line to be counted.
    setFixedSize(ui::twipsSize(3465, 4170).expandedTo(layout->minimumSize()));

    setTabOrder(txtUserID_, txtAccessCode_);
    setTabOrder(txtAccessCode_, Command1_);
    setTabOrder(Command1_, txtRemarks_);
    setTabOrder(txtRemarks_, cmdOK_);

    // The children get the filter because they receive the keys first: a text box would take in
    // the apostrophe before the dialog saw it.
    for (QWidget* w : std::initializer_list<QWidget*>{txtUserID_, txtAccessCode_, txtRemarks_,
                                                      Command1_, cmdOK_}) {
        w->installEventFilter(this);
    }
    connect(cmdOK_, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
    // Command1 has no action.
}

QLabel* frmTransaction_UserValidation::lblHeading(int index) const {
    return index >= 0 && index < 4 ? lblHeading_[index] : nullptr;
}

// The prompt is centred before it is shown: moved while the window system maps it over another
// modal window, it would stay unpainted there.
void frmTransaction_UserValidation::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (const QScreen* screen = QApplication::primaryScreen()) {
            // Gives the top left corner. On a 1920 by 1080 screen centred at (959, 539), a prompt
            // of 231 by 278 with its middle at (115, 138) goes to (844, 401).
            move(screen->geometry().center() - rect().center());
        }
    }
    QDialog::setVisible(visible);
}

void frmTransaction_UserValidation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown again, the same window would otherwise keep the focus where it was left.
    txtUserID_->setFocus();
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The typed character is compared, not the key code, so this holds for whichever key of the
    // layout produces it.
    if (key->text() == QLatin1String("'")) {
        return true;  // the apostrophe is refused in every box
    }
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Return is the main key and Enter the one on the keypad. In the reason box neither is caught
    // here, so they start a new line.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == txtUserID_) {
        txtAccessCode_->setFocus();
        return true;
    }
    if (enter && watched == txtAccessCode_) {
        cmdOK_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmTransaction_UserValidation::cmdOK_Click() {
    state::Hospital& g = state::hospital();
    const QString userId = txtUserID_->text();
    try {
        const data::loginFailures::PasswordTry tried = checkSupervisorPassword(
            {QStringLiteral("8"), QStringLiteral("00")}, userId, txtAccessCode_->text());
        if (tried.result == data::loginFailures::PasswordTry::Result::Wait) {
            // The code was not checked: the prompt stays open for a try once the wait is over.
            g.blnUserValidated = false;
            ui::MsgBox(data::loginFailures::waitText(tried.waitSeconds()), ui::vbInformation,
                       QStringLiteral("Message"));
            txtAccessCode_->setFocus();
            return;
        }
        if (tried.result != data::loginFailures::PasswordTry::Result::Passed) {
            g.blnUserValidated = false;
            ui::MsgBox(QStringLiteral("Unauthorized User on this department"), ui::vbInformation,
                       QStringLiteral("Message"));
            // A wrong code closes the prompt, unlike a wait or a missing reason. The flag is
            // already False when the caller goes on.
            done(QDialog::Rejected);
            return;
        }
        // The reason ends the audit remark: "Save CF2" with admission "123" and reason "late
        // entry" becomes "Save CF2 123 REASON:  late entry".
        const QString reason = txtRemarks_->toPlainText();
        if (reason.isEmpty()) {
            ui::MsgBox(QStringLiteral("Please specify the reason."), ui::vbInformation,
                       QStringLiteral("Message"));
            // The prompt stays open with its boxes as typed; the next OK runs the password check
            // again.
            return;
        }
        // The validating supervisor's row; the admission is named in the remark only.
        data::writeAuditRow(
            data::connection(), userId,
            remarks_ + QLatin1Char(' ') + idNum_ + QStringLiteral(" REASON:  ") + reason,
            std::nullopt);
        // Reached only when the audit row was written, since a failure there jumps to the handler.
        // No action is thus let through without its row.
        g.blnUserValidated = true;
        done(QDialog::Accepted);
    } catch (const std::exception& e) {
        // Neither the check nor the audit row could be made: nothing is validated, and the
        // supervisor may try again or leave with Esc.
        g.blnUserValidated = false;
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}

void frmTransaction_UserValidation::reject() {
    // Set here because a caller reads the flag, not the dialog's result, and the flag may still be
    // True from an earlier action.
    state::hospital().blnUserValidated = false;
    done(QDialog::Rejected);
}

void frmTransaction_UserValidation::done(int result) {
    // QDialog::done hides the window and sends its finished signal before the reset, so a slot on
    // that signal still finds the typed texts.
    QDialog::done(result);
    resetForNextShowing();
}

void frmTransaction_UserValidation::resetForNextShowing() {
    txtUserID_->clear();
    txtAccessCode_->clear();
    txtRemarks_->clear();
    // The caption and the visibility of Command1 can be changed by callers through the accessors,
    // so both are put back as well.
    fraRemarks_->setTitle(QString::fromLatin1(kFrameCaption));
    Command1_->setVisible(true);
    remarks_.clear();
    idNum_.clear();
}

}  // namespace rights
