#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace entry {

// A picker of in-patients from the patient component's list: OK (Enter or a double-click in
// the list) hands back the text of the current cell in DrugID; Exit and Esc leave it empty.
class frmPatientList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SearchString MEMBER SearchString)
    Q_PROPERTY(int ListOption MEMBER ListOption)
    Q_PROPERTY(QString DrugID READ DrugID)
  public:
    explicit frmPatientList(QWidget* parent = nullptr);

    QString SearchString;
    int ListOption = 0;
    const QString& DrugID() const { return drugId_; }

    int showModal();
    void PatientList(const QString& search, int option);

  public slots:
    void cmdOK_Click();
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString drugId_;
    bool armed_ = false;
    QLineEdit* txtSearch_;
    QCheckBox* chkAutoSearch_;
    QPushButton* cmdSearch_;
    ui::FlexGrid* grdList_;
};

}  // namespace entry
