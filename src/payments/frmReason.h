#pragma once

#include <QString>

#include "ui/LoadedWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace outside {
class RichTextEditor;
}

namespace payments {

// The letter that tells the insurer why one admission's claim was paid short (or too much):
// the claim's payment summary and status, a letter started from a stored format, saved and
// printed.
class frmReason : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmReason(QWidget* parent = nullptr);

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    void LoadList();
    bool LoadSavedDocument();
    void LoadDefaultDocument();
    void LoadCombo();

  public slots:
    void cmdNewFormat_Click();
    void cmdNew_Click();

  protected:
    void Form_Load() override;

  private:
    QString formatCode() const;
    void showFailure(const std::exception& e);

    QString idNum_;
    // The versions of the admission's letter and of the format chosen, as read.
    qint64 letterVersion_ = 0;
    qint64 formatVersion_ = 0;
    QLabel* lblPatInfo_[6];
    QLabel* lblDetails_[3];
    QLabel* lblBalanceCaption_;
    QRadioButton* optUnder_;
    QRadioButton* optFull_;
    QRadioButton* optOver_;
    QComboBox* cboFormat_;
    QPushButton* cmdNewFormat_;
    outside::RichTextEditor* magText_;
    QPushButton* cmdNew_;
    QPushButton* cmdClose_;
};

}  // namespace payments
