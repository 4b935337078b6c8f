#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace rights {

// The design the two supervisor password prompts share (frmPassword, frmDeletePassword): a
// user ID and a password, accepted for an account of the prompt's departments with the right
// codes "A" and "S". The caller shows the prompt modally and acts only when OKCharge is True
// after it closed. Four rejected attempts in one showing close it; Esc or the close box close
// it unanswered. It writes no audit row and changes no shared state.
class PasswordPrompt : public QDialog {
    Q_OBJECT
  public:
    // True when a qualified supervisor passed in the showing that just closed.
    bool OKCharge() const { return okCharge_; }
    void setOKCharge(bool value) { okCharge_ = value; }
    // The trimmed user ID that passed, or "".
    const QString& VerifyID() const { return verifyId_; }
    void setVerifyID(const QString& value) { verifyId_ = value; }

    // True when a qualified account has that user ID and password.
    bool GetPassword(const QString& EmployeeID, const QString& Password) const;

    QLineEdit* txtUserID() const { return txtUserID_; }
    QLineEdit* txtPassword() const { return txtPassword_; }
    QPushButton* cmdEnter() const { return cmdEnter_; }

  public slots:
    // One attempt.
    void cmdEnter_Click();

  protected:
    PasswordPrompt(const QString& objectName, QStringList departments, QWidget* parent);
    void showEvent(QShowEvent* event) override;

  private:
    static constexpr int kAttempts = 4;

    QStringList departments_;
    bool okCharge_ = false;
    QString verifyId_;
    qint16 failures_ = 0;
    QLineEdit* txtUserID_;
    QLineEdit* txtPassword_;
    QPushButton* cmdEnter_;
};

}  // namespace rights
