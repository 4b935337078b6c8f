#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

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
    // One try of the user ID and password. An account that must wait (too many wrong
    // passwords) keeps the try pending, shown in lblWait, until its wait is over; typing in
    // either box drops it, so that another user is not held up.
    void tryLogin(QString userId, QString password);
    void dropPendingTry();

    UserSession& session_;
    QLineEdit* txtUserID_;
    QLineEdit* txtPassword_;
    QLabel* lblWait_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QTimer* waitTimer_;
    QString pendingUserId_;
    QString pendingPassword_;
};

}  // namespace outside
