#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "claims/Form1Save.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace members {

// Claim Form 1 of one admission: the member behind the patient, the member's employer, the
// patient's relationship to the member, the attending doctor, who received the form, the
// OWWA/Indigent validity, the admitting category, the member's confinements in other hospitals,
// the patient's confinements here and the member's earlier availments. The admission is given
// at opening (the arguments PatientKey, the patient's key, not empty when one was chosen, and
// IdNum, the admission whose Claim Form 1 it loads); the window's own search picks another.
// Reached by name ("frmForm1Entry"): shown without waiting, or modal with the argument Modal;
// asked while it is open, it comes forward unchanged.
class frmForm1Entry : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PatientKey READ PatientKey WRITE setPatientKey)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
  public:
    explicit frmForm1Entry(QWidget* parent = nullptr);

    QString PatientKey() const { return patientKey_; }
    void setPatientKey(const QString& value) { patientKey_ = value; }
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    // The opening: grids, dates, the admission given, the doctor block.
    void Form_Load();
    // The membership types, the first selected, the user in "Received By".
    void LoadMemberInfo();
    // The patient header of the admission (IdNum).
    void LoadPatientInfo();
    // The stored Claim Form 1 of the admission into the member, employer, doctor and dates.
    void loadMemberInformation();
    void LoadRelationship();
    // Who processed the admission's Claim Form 1 ("" when nobody has).
    QString LoadCF1ClaimProcessor(const QString& idNum);
    // The attending doctor's accreditation against the confinement: Save and the label.
    void checkDoctorPHICAccreExpiryDate();
    void LoadOtherHospitalGrid();
    void SearchMemberAccount(const QString& memberNumber);

    // Tests and the other-hospital editor.
    ui::FlexGrid* otherHospitals() const { return geList; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // ---- layout (frmForm1Entry.cpp)
    void buildSearchAndHeader();
    void buildMemberTab(QWidget* tab);
    // The frames of the member tab, in its order.
    void buildMemberInfoFrame(QWidget* tab);
    QGroupBox* buildAdmittingTypeFrame();
    void buildEmployerFrame(QWidget* tab);
    QGroupBox* buildReceiptFrame(QWidget* tab);
    void buildAttendingDoctorFrame(QWidget* tab);
    void buildOtherTabs();
    void buildButtons();
    void wire();

    // ---- loading and the admission (frmForm1Entry_load.cpp)
    void EnableMemberFields(int mode);
    void EnablePatientFields(int mode);
    void DisablePatientFields();
    void ClearForm1Fields();
    void LoadPatientAsMember();
    void LoadAdmDavrelonType();
    void LoadDavrelonType(const QString& code);
    void LoadMemberSex();
    void SearchBarcodePatient();
    void doctorBlock();
    void cmdSearch_Click();
    void cmbType_Click();
    void cmdUpdateDavrelon_Click();
    void btnRefresh_Click();
    void memberNumberEntered();
    void txtMemNumber_Change();
    void selectRelationship(int option);
    void selectSex(const QString& code);
    int selectedRelationship() const;
    int memberTypeCodeOf(int listPosition) const;
    void showError(const std::exception& e);

    // ---- checks and the save (frmForm1Entry_save.cpp)
    void cmdCheckMDR_Click();
    bool entryChecksPass();
    bool SaveForm1();
    claims::form1::Form1Input form1Input() const;
    void checkMemberWithEClaims();
    void optRelative_Click(int index);
    void cmdCal_Click();

    // ---- look-ups (frmForm1Entry_lookups.cpp)
    void cmdMemberList_Click();
    void fillMemberFromRecord();
    void cmdEmployerList_Click();
    void employerNumberEntered();
    void cmdMemFindZip_Click();
    void zipCodeChanged();
    void cmdAttdngDr_Click();
    void cmdHelp_Click();
    void txtMedCode_Change();
    void txtMedCode_Enter();

    // ---- other hospitals and availments (frmForm1Entry_others.cpp)
    void formatOtherHospitalGrid();
    void openCellEditor();
    // What an other-hospital editor holds written into its cell as Enter writes it (an amount
    // column's text checked first; a period written, then checked); false when refused (said
    // once for the text while the focus stays in the editor, the focus back in it).
    bool cellKept(QLineEdit* editor);
    // The editor's edit ended by anything but Enter (Tab, an arrow, a click elsewhere, a save):
    // what the clerk typed kept as Enter keeps it, without the move; false when refused.
    bool cellCommitted(QLineEdit* editor);
    void confirmEntry();
    void confirmPeriod();
    void moveEditor(int key);
    void MoveToNextCell();
    bool CompleteRow(int row) const;
    void cmdDelete_Click();
    void initGridMember();
    void cmdMemberNumber_Click();
    QList<claims::form1::OtherHospitalRow> otherHospitalRows() const;

    // The admission whose Claim Form 1 is shown: the patient's key (empty when none was
    // chosen) and the admission number.
    QString patientKey_;
    QString idNum_;

    // Search line and header.
    QLineEdit* TextSearch;
    QPushButton* cmdSearch;
    QGroupBox* fraMember;
    std::array<QLineEdit*, 16> txtMember{};
    QLineEdit* txtBirthDate;
    QLineEdit* txtPxPIN;
    QLineEdit* txtAge;
    std::array<QLineEdit*, 3> txtPatInfo{};
    QGroupBox* Picture1;
    QLabel* lblRelationship;  // lblMember(1)
    std::array<QRadioButton*, 4> optRelative{};
    QButtonGroup* relativeGroup;
    QTabWidget* SSTab1;
    // Tab 0.
    QGroupBox* fraMemberInfo;
    QLineEdit* txtMemNumber;
    QPushButton* cmdMemberList;
    QDateEdit* dtpBday;
    std::array<QRadioButton*, 2> optPat{};
    QButtonGroup* sexGroup;
    QComboBox* cmbType;
    QPushButton* cmdMemFindZip;
    QGroupBox* Frame4;
    QLineEdit* txtMedCode;
    QLineEdit* txtMedDescription;
    QPushButton* cmdHelp;
    QPushButton* cmdUpdateDavrelon;
    QGroupBox* fraEmployer;
    QLineEdit* txtEmplrNumber;
    QPushButton* cmdEmployerList;
    QDateEdit* dtpReceived;
    QGroupBox* Frame6;
    QLabel* lblAttdngDoc;
    QLineEdit* txtAttdngDrCode;
    QLineEdit* txtAttdngDr;
    QPushButton* cmdAttdngDr;
    // Tab 1: confinements in other hospitals.
    ui::FlexGrid* geList;
    QLineEdit* txtEntry;
    QLineEdit* txtMBCondate;
    QPushButton* cmdDelete;
    // Tab 2: the patient's confinements here.
    ui::FlexGrid* grdListConsultation;
    // Tab 3: the member's availments.
    QLineEdit* txtMemberNumber;
    QPushButton* cmdMemberNumber;
    ui::FlexGrid* grdMemberAccountList;
    // Tab 4.
    QGroupBox* fraOWWAIndigent;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    // Buttons.
    QPushButton* btnRefresh;
    QPushButton* cmdCal;
    QPushButton* cmdCheckMDR;
    QPushButton* cmdClose;
    QGroupBox* fraWait;

    // Column rules of the other-hospital grid.
    std::array<bool, 14> blnColLocked{};
    std::array<int, 14> intColType{};
    // The other-hospital editors' text refused last (cleared when their text changes).
    QString cellRefusalSaid_;
    bool loading_ = false;
    // The version of the admission's Claim Form 1 as the window loaded it (0 for a new one).
    qint64 openedVersion_ = 0;
};

}  // namespace members
