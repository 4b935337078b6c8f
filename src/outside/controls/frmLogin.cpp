#include "outside/controls/frmLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "outside/UserSession.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

namespace outside {

namespace {

// A session's login shows this window, and says so when the database does not open.
[[maybe_unused]] const bool promptsInstalled = UserSession::setPrompts({
    [](UserSession& session) {
        frmLogin login(session);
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

    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("User ID:"), txtUserID_);
    form->addRow(QStringLiteral("Password:"), txtPassword_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::cmdOK_Click() {
    bool ok = false;
    try {
        ok = session_.Login(txtUserID_->text(), txtPassword_->text());
    } catch (const std::exception& e) {
        // The database, the session or the password cipher could not do its part: the user
        // is told and may try again or cancel; the typed password is not kept.
        txtPassword_->clear();
        ui::MsgBox(QStringLiteral("ERROR : ") + QString::fromUtf8(e.what()), ui::vbCritical,
                   QStringLiteral("Login"));
        txtPassword_->setFocus();
        return;
    }
    if (ok) {
        accept();
        return;
    }
    txtPassword_->clear();
    ui::MsgBox(QStringLiteral("Invalid User ID or Password!"), ui::vbExclamation,
               QStringLiteral("Login"));
    txtPassword_->setFocus();
}

void frmLogin::cmdCancel_Click() {
    reject();
}

}  // namespace outside
