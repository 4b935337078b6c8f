#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace outside {
class FlatButton;
}

namespace transmittal {

// The small dialog in which a transmittal number is typed for the letter; OK or Enter keeps
// the typed text without its blanks, Esc leaves the number empty.
class frmTransmittalNumEntry : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalNumEntry(QWidget* parent = nullptr);

    // Each showing starts with an empty box and no number.
    void Form_Load();
    const QString& TransmittalNum() const { return transmittalNum_; }

  public slots:
    void btnOK_Click();

  private:
    QLineEdit* txtTransmittalNum_ = nullptr;
    outside::FlatButton* btnOK_ = nullptr;
    QString transmittalNum_;
};

}  // namespace transmittal
