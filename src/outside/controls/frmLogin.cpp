/*
 * Shows the login window and passes each try to the user session. The OK button and the wait timer
 * both go through tryLogin, so a delayed try is handled just like a fresh one. A try that must
 * wait is kept in the pending texts and sent again when the timer fires, unless the user edits a
 * box first. The prompts through which a session opens this window are registered during static
 * initialisation.
 */
#include "outside/controls/frmLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "data/LoginFailures.h"
#include "data/widgets/SaveFailure.h"
#include "outside/UserSession.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace outside {

namespace {

// A session's login shows this window, and says so when the database does not open.
[[maybe_unused]] const bool promptsInstalled = UserSession::setPrompts({
    [](UserSession& session) {
        frmLogin login(session);
        // The dialog's result is not passed on; a login takes effect on the session itself, which
        // the window holds by reference.
        ui::Dialogs::exec(login);
    },
    [](const QString& description) {
        ui::MsgBox(QStringLiteral("Unable to connect to the database.\n") + description,
                   ui::vbCritical, QStringLiteral("Login"));
    },
});

}  // namespace

frmLogin::frmLogin(UserSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    txtUserID_ = new QLineEdit(this);
    txtUserID_->setObjectName(QStringLiteral("txtUserID"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    lblWait_ = new QLabel(this);
    lblWait_->setObjectName(QStringLiteral("lblWait"));
    lblWait_->setWordWrap(true);
    lblWait_->hide();
    waitTimer_ = new QTimer(this);
    waitTimer_->setObjectName(QStringLiteral("tmrWait"));
    // Single-shot, because a repeated try that is told to wait again starts the timer anew with
    // its new wait.
    waitTimer_->setSingleShot(true);

    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("User ID:"), txtUserID_);
    form->addRow(QStringLiteral("Password:"), txtPassword_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblWait_);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(waitTimer_, &QTimer::timeout, this,
            [this] { tryLogin(pendingUserId_, pendingPassword_); });
    // textEdited fires for the user's edits only, so clearing the password from code does not come
    // back here through dropPendingTry.
    connect(txtUserID_, &QLineEdit::textEdited, this, &frmLogin::dropPendingTry);
    connect(txtPassword_, &QLineEdit::textEdited, this, &frmLogin::dropPendingTry);
}

void frmLogin::cmdOK_Click() {
    tryLogin(txtUserID_->text(), txtPassword_->text());
}

void frmLogin::dropPendingTry() {
    waitTimer_->stop();
    pendingUserId_.clear();
    pendingPassword_.clear();
    lblWait_->hide();
}

// Ends in one of four ways. Success closes the window as accepted; an exception or a refusal
// empties the password box and puts the focus there; a wait leaves both boxes as they are and
// starts the timer.
void frmLogin::tryLogin(QString userId, QString password) {
    // (Taken by value: the pending try's texts are dropped here.)
    dropPendingTry();
    UserSession::LoginTry outcome;
    try {
        outcome = session_.Login(userId, password);
    } catch (const std::exception& e) {
        // The database, the session or the password cipher could not do its part: the user
        // is told and may try again or cancel; the typed password is not kept.
        txtPassword_->clear();
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Login"));
        txtPassword_->setFocus();
        return;
    }
    if (outcome.result == UserSession::LoginTry::Result::LoggedIn) {
        accept();
        return;
    }
    if (outcome.result == UserSession::LoginTry::Result::Wait) {
        // OK can still be pressed during the wait. That try begins with dropPendingTry, which
        // cancels this one, so at most one try is ever pending.
        pendingUserId_ = userId;
        pendingPassword_ = password;
        lblWait_->setText(data::loginFailures::waitText(outcome.waitSeconds));
        lblWait_->show();
        // To the millisecond: the try comes back once the wait is over, not before.
        waitTimer_->start(static_cast<int>(outcome.waitMilliseconds));
        return;
    }
    // Reached when the result is neither LoggedIn nor Wait. The user ID stays for another try, and
    // the message does not tell which of the two was wrong.
    txtPassword_->clear();
    ui::MsgBox(QStringLiteral("Invalid User ID or Password!"), ui::vbExclamation,
               QStringLiteral("Login"));
    txtPassword_->setFocus();
}

void frmLogin::cmdCancel_Click() {
    reject();
}

}  // namespace outside
