#pragma once

#include <QString>
#include <vector>

#include "adjustments/SlashingDialog.h"
#include "computation/SlashingWork.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace adjustments {

// "SLASHING OF ITEMS": every charge item of the claim, tagged one by one as not claimed from the
// insurer in the login user's work rows after ACTIVATE; the totals follow each tag. With no save
// button the work rows always hold what is shown. Another user's posted items may only be
// viewed (ViewingOnly, read by the opener after the window closes).
class frmSlashing : public SlashingDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString CaseType READ CaseType WRITE setCaseType)
    Q_PROPERTY(QString MedType READ MedType WRITE setMedType)
    Q_PROPERTY(bool NewCircularPatient READ NewCircularPatient WRITE setNewCircularPatient)
    Q_PROPERTY(bool ViewingOnly READ ViewingOnly)

  public:
    explicit frmSlashing(QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }
    QString PatientType() const { return strPatientType; }
    void setPatientType(const QString& v) { strPatientType = v; }
    QString CaseType() const { return strCaseType; }
    void setCaseType(const QString& v) { strCaseType = v; }
    QString MedType() const { return strMedType; }
    void setMedType(const QString& v) { strMedType = v; }
    bool NewCircularPatient() const { return blnNewCircularPatient; }
    void setNewCircularPatient(bool v) { blnNewCircularPatient = v; }
    bool ViewingOnly() const { return blnViewingMode; }

    void Form_Load();

  protected:
    computation::SlashingClose closing() const override;

  private:
    void cmdActivate_Click();
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    void cmdExit_Click();
    void tagCurrentItem();

    QString workUser() const;
    computation::SlashingWork work() const;
    // The list into the grid; answers whether it had rows.
    bool showItems(const data::RecordSet& list);
    // The claim's items as the work user's rows tag them (the standard load).
    void standardLoad();
    void paintTags();
    void computeTotals();

    QString strIdNum, strPatientType, strCaseType, strMedType;
    bool blnNewCircularPatient = false;
    QString strPostedBy;
    bool blnViewingMode = false;
    bool blnHasCharges = false;
    std::vector<computation::SlashingItem> items;

    QGroupBox* fraActivate = nullptr;
    QPushButton* cmdActivate = nullptr;
    QGroupBox* fraCompensable = nullptr;
    ui::FlexGrid* grdCompensable = nullptr;
    QLabel* lblTotal1 = nullptr;
    QLabel* lblTotal = nullptr;
    QComboBox* cmbSearch = nullptr;
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* sbInitial = nullptr;
    QLabel* sbMode = nullptr;
    QProgressBar* pb1 = nullptr;
};

}  // namespace adjustments
