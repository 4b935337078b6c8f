#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "Scripted.h"

namespace testing_support {

// The next login window: the account typed in and OK clicked, as the user does.
inline void expectLogin(ScriptedDialogs& dialogs, const QString& user, const QString& password) {
    dialogs.expect("frmLogin", [user, password](QDialog& d) {
        child<QLineEdit>(d, "txtUserID")->setText(user);
        child<QLineEdit>(d, "txtPassword")->setText(password);
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        return d.result();
    });
}

}  // namespace testing_support
