#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rights {

// The supervisor validation prompt that stands before a guarded action of another window. A
// supervisor of department "8" or "00" with the right codes "A" and "S" types a user ID, an
// access code and the reason; the prompt writes one audit row naming the action and reports the
// outcome in the shared flag blnUserValidated, which the caller tests when the prompt has
// closed. Esc, an invalid code or a failure leave the flag False.
//
// Calling: optionally set the caption of fraRemarks() and hide Command1(); set Remarks and,
// where the action concerns one admission, IdNum; show the prompt modally; go on only when
// state::hospital().blnUserValidated is True. What the caller sets applies to that showing only.
class frmTransaction_UserValidation : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    const QString& Remarks() const { return remarks_; }
    void setRemarks(const QString& value) { remarks_ = value; }
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    QLabel* lblHeading(int index) const;
    QLineEdit* txtUserID() const { return txtUserID_; }
    QLineEdit* txtAccessCode() const { return txtAccessCode_; }
    QGroupBox* fraRemarks() const { return fraRemarks_; }
    QPlainTextEdit* txtRemarks() const { return txtRemarks_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* cmdOK() const { return cmdOK_; }

  public slots:
    // Confirmation: the OK button, or Enter in the access code.
    void cmdOK_Click();
    // Esc, wherever the focus is: closes without a check.
    void reject() override;
    // Closing: the next showing starts from a freshly loaded window (empty boxes, the frame's
    // own caption, Command1 shown, no Remarks or IdNum).
    void done(int result) override;

  protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Back to the state of a freshly loaded window, for the next showing.
    void resetForNextShowing();

    QString remarks_;
    QString idNum_;
    QLabel* lblHeading_[4];
    QLineEdit* txtUserID_;
    QLineEdit* txtAccessCode_;
    QGroupBox* fraRemarks_;
    QPlainTextEdit* txtRemarks_;
    QPushButton* Command1_;
    QPushButton* cmdOK_;
};

}  // namespace rights
