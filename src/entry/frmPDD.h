#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace entry {

// The hospital's register of dialysis patients enrolled with the insurer: searched, loaded by
// a double-click, edited or typed anew, saved.
class frmPDD : public QDialog {
    Q_OBJECT
  public:
    explicit frmPDD(QWidget* parent = nullptr);
    int showModal();

  public slots:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdSearch_Click();

  private:
    QString searchType(const QString& none) const;
    void search(const QString& type);
    void LoadPDDList(const QString& text, const QString& type);
    void FormatPDDGrid();
    void ClearPDDEntry();
    void LoadPDDInfo(const QString& number);
    void flxPDDList_DblClick();

    QRadioButton* optSearchType_[3];
    QLineEdit* txtSearch_;
    QPushButton* cmdSearch_;
    ui::FlexGrid* flxPDDList_;
    QLineEdit* txtPDD_;
    QLineEdit* txtPIN_;
    QLineEdit* txtLName_;
    QLineEdit* txtFName_;
    QLineEdit* txtMName_;
    QDateEdit* dpPDDRegDate_;
    QCheckBox* chkActive_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};

}  // namespace entry
