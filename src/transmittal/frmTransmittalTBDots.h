#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace transmittal {

// The TB-DOTS transmittal: the TB-DOTS claims of a date and those added by admission number,
// recorded together in a transmittal of their own (no number is drawn) and printed with the
// TB-DOTS letter of the second report viewer.
class frmTransmittalTBDots : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalTBDots(QWidget* parent = nullptr);

    void Form_Load();
    void LoadList(const QDate& date);
    void ClearGrid();
    int SearchFromList(const QString& admNum) const;
    bool ThereAreEntries() const;
    bool isTBDotsPatient(const QString& idNum) const;
    void AddPatientToGrid();

  public slots:
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdGenerate_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void flexMSHEntry_Click();

    QLineEdit* txtAdmNum_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    ui::FlexGrid* flexMSHEntry_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QDateEdit* dpTransDate_ = nullptr;
    QPushButton* cmdGenerate_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    bool loading_ = true;
};

}  // namespace transmittal
