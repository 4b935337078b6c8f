#include "rights/PasswordPrompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <exception>

#include "data/widgets/SaveFailure.h"
#include "rights/SupervisorCheck.h"
#include "ui/Messages.h"

namespace rights {

PasswordPrompt::PasswordPrompt(const QString& objectName, QStringList departments, QWidget* parent)
    : QDialog(parent), departments_(std::move(departments)) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Password"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("ID"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtUserID_ = new QLineEdit(this);
    txtUserID_->setObjectName(QStringLiteral("txtUserID"));
    auto* passwordLabel = new QLabel(QStringLiteral("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("Label2"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));
    cmdEnter_ = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter_->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter_->setAutoDefault(false);
    layout->addWidget(label, 0, 0);
    layout->addWidget(txtUserID_, 0, 1);
    layout->addWidget(passwordLabel, 1, 0);
    layout->addWidget(txtPassword_, 1, 1);
    layout->addWidget(cmdEnter_, 2, 1, Qt::AlignRight);

    // Enter in the user ID only moves on; Enter in the password is an attempt. Esc closes
    // the prompt unanswered (QDialog's own reject).
    connect(txtUserID_, &QLineEdit::returnPressed, txtPassword_,
            [this] { txtPassword_->setFocus(); });
    connect(txtPassword_, &QLineEdit::returnPressed, this, &PasswordPrompt::cmdEnter_Click);
    connect(cmdEnter_, &QPushButton::clicked, this, &PasswordPrompt::cmdEnter_Click);
}

void PasswordPrompt::showEvent(QShowEvent* event) {
    if (event->spontaneous()) {
        // The window system telling that the window is on the screen: not a new showing.
        QDialog::showEvent(event);
        return;
    }
    // Each showing starts afresh: no answer, no failure, empty boxes.
    failures_ = 0;
    okCharge_ = false;
    verifyId_.clear();
    txtUserID_->clear();
    txtPassword_->clear();
    QDialog::showEvent(event);
    txtUserID_->setFocus();
}

bool PasswordPrompt::GetPassword(const QString& EmployeeID, const QString& Password) const {
    return supervisorAccountExists(departments_, EmployeeID, Password);
}

void PasswordPrompt::cmdEnter_Click() {
    const QString userId = txtUserID_->text().trimmed();
    using Result = data::loginFailures::PasswordTry::Result;
    data::loginFailures::PasswordTry tried;
    try {
        tried = checkSupervisorPassword(departments_, userId, txtPassword_->text().trimmed());
    } catch (const std::exception& e) {
        // A check that could not be made (the database, the session or the password cipher
        // failed) passes nobody; it counts as a failed attempt.
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
        tried.result = Result::Refused;
    }
    if (tried.result == Result::Passed) {
        okCharge_ = true;
        verifyId_ = userId;
        accept();
        return;
    }
    if (tried.result == Result::Wait) {
        // Not checked, so not an attempt of this showing: the clerk is told how long to wait.
        ui::MsgBox(data::loginFailures::waitText(tried.waitSeconds()),
                   ui::vbInformation | ui::vbOKOnly);
        txtPassword_->setFocus();
        return;
    }
    ui::MsgBox(QStringLiteral("Password not valid!"), ui::vbInformation | ui::vbOKOnly);
    txtPassword_->setFocus();
    ++failures_;
    if (failures_ >= kAttempts) {
        reject();
    }
}

}  // namespace rights
