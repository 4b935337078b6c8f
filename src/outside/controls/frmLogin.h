#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace outside {

class UserSession;

// The login window of the session: user ID and password, checked against the account store.
class frmLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frmLogin(UserSession& session, QWidget* parent = nullptr);

  public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

  private:
    UserSession& session_;
    QLineEdit* txtUserID_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace outside
