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

// "Slashing of Items" of one department ("BILLING" from a computation window, "PHARMA" from the
// pharmacy's slashing): the claim's charge items, tagged one by one as not claimed from the
// insurer (a double click or Space), with the compensable and non-compensable totals, a search
// by category, and the hand-back to the open computation window when it closes. Items are
// tagged after ACTIVATE put them into the work rows, or only viewed when another user posted
// the computation and the user chose to view it.
class frmSlashingNew : public SlashingDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString CaseType READ CaseType WRITE setCaseType)
    Q_PROPERTY(QString MedType READ MedType WRITE setMedType)
    Q_PROPERTY(QString Department READ Department WRITE setDepartment)
    Q_PROPERTY(bool Refreshed READ Refreshed WRITE setRefreshed)
    Q_PROPERTY(bool NewCircularPatient READ NewCircularPatient WRITE setNewCircularPatient)

  public:
    explicit frmSlashingNew(QWidget* parent = nullptr);

    QString IdNum() const { return strIdNum; }
    void setIdNum(const QString& v) { strIdNum = v; }
    QString PatientType() const { return strPatientType; }
    void setPatientType(const QString& v) { strPatientType = v; }
    QString CaseType() const { return strCaseType; }
    void setCaseType(const QString& v) { strCaseType = v; }
    QString MedType() const { return strMedType; }
    void setMedType(const QString& v) { strMedType = v; }
    QString Department() const { return strDepartment; }
    void setDepartment(const QString& v) { strDepartment = v; }
    bool Refreshed() const { return blnRefreshed; }
    void setRefreshed(bool v) { blnRefreshed = v; }
    bool NewCircularPatient() const { return blnNewCircularPatient; }
    void setNewCircularPatient(bool v) { blnNewCircularPatient = v; }

    // The opening: the mode, the items, their tags, the department filter and the totals.
    void Form_Load();

  protected:
    computation::SlashingClose closing() const override;

  private:
    void cmdActivate_Click();
    void cmbSearch_Click();
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdExit_Click();
    // Tags or un-tags the grid's current item.
    void tagCurrentItem();

    QString workUser() const;
    computation::SlashingWork work() const;
    // The list into the grid (the header from its column names).
    void showItems(const data::RecordSet& list);
    void paintTags();
    void applyDepartmentFilter();
    void computeTotals();
    void showPrint();
    // Posts every grid row's category when the login user has computed rows of the claim.
    void AutoComputation();
    void postCategory(const QString& position);
    // The recompute after a reload; a failure is said and changes nothing.
    bool recomputed();
    void reloadWorkItems();

    QString strIdNum, strPatientType, strCaseType, strMedType, strDepartment;
    bool blnRefreshed = false;
    bool blnNewCircularPatient = false;
    QString strPostedBy;
    bool blnViewingMode = false;
    std::vector<computation::SlashingItem> items;

    QGroupBox* fraActivate = nullptr;
    QPushButton* cmdActivate = nullptr;
    QGroupBox* fraCompensable = nullptr;
    ui::FlexGrid* grdCompensable = nullptr;
    QLabel* lblTotal1 = nullptr;
    QLabel* lblTOTAL = nullptr;
    QComboBox* cmbSearch = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* sbInitial = nullptr;
    QLabel* sbMode = nullptr;
    QProgressBar* pb1 = nullptr;
};

}  // namespace adjustments
