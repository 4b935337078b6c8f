#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace adjustments {

// "Pharmacy's Slashing ": the selected claim's header, its membership type and case type; SLASHING
// stores the case type, clears the claim's pharmacy work rows when "Refresh Slashed Item" is
// ticked, and opens the department slashing window for the pharmacy.
class frmSlashingInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmSlashingInfo(QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }

    void Form_Load();
    void LoadInfo();
    void LoadCaseType();

  private:
    void cmdSlashing_Click();
    QString selectedCaseType() const;

    QString strIdNum;
    std::array<QLabel*, 5> lblPatInfo{};
    QComboBox* cmbType = nullptr;
    QRadioButton* optOrdinary = nullptr;
    QRadioButton* optIntensive = nullptr;
    QRadioButton* optCatastrophic = nullptr;
    QRadioButton* optD = nullptr;
    QCheckBox* chkRecompute = nullptr;
    QPushButton* cmdSlashing = nullptr;
    QPushButton* cmdExit = nullptr;
};

}  // namespace adjustments
