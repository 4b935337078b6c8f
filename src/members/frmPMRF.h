#pragma once

#include <QList>
#include <QString>
#include <array>

#include "claims/PmrfRecord.h"
#include "claims/PmrfSave.h"
#include "ui/LoadedWindow.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace members {

// "PhilHealth Member Registration Form": the member registration form (PMRF) of the PIN typed
// in the PIN box (typing a PIN empties the form, Enter loads the stored one or leaves the form
// empty for a new registration), its dependents, and its printing for the insurer. The
// dependents are kept on the form and saved with it by "Save/Print". Reached by name
// ("frmPMRF"), modal; every opening starts empty.
class frmPMRF : public ui::LoadedWindow {
    Q_OBJECT
  public:
    explicit frmPMRF(QWidget* parent = nullptr);

    void Form_Load() override;
    // Empties every field but the PIN box and the dependents list.
    void Init_PMRF();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // ---- layout (frmPMRF.cpp)
    QWidget* buildHeader();
    QWidget* buildPersonalPage();
    QWidget* buildAddressPage();
    QWidget* buildUpdatePage();
    QWidget* buildMemberTypePage();
    QWidget* buildDependentsPage();
    QWidget* buildOtherInfoPage();
    void limitTextLengths();
    void wire();

    // ---- the form (frmPMRF_form.cpp)
    void pinEdited();
    void pinEntered();
    void LoadPMRF();
    void showRecord(const claims::pmrf::PmrfRecord& r);
    claims::pmrf::PmrfRecord formRecord() const;
    claims::pmrf::Category chosenCategory() const;
    void showCategory(const claims::pmrf::Category& c);
    void categoryClicked(claims::pmrf::Group group, int option);
    void categoryDoubleClicked(claims::pmrf::Group group, int option);
    claims::pmrf::Registration registration() const;
    void cmdPrint_Click();
    bool SavePMRF(const claims::pmrf::Registration& r);
    void showViewer(int kind, int reportType);
    void chkSameAsAbove_Click();
    void findZip(bool home);
    void showError(const std::exception& e);

    // ---- dependents (frmPMRF_dependents.cpp)
    void FormatDependentsGrid();
    void keepStoredDependents(const QList<claims::pmrf::Dependent>& stored);
    void showDependents();
    void emptyDependentEntry();
    void enableDependentEntry(bool on);
    void LoadDependentEntry(qsizetype declaredAt);
    claims::pmrf::Dependent dependentEntry() const;
    qsizetype selectedDependent() const;
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdRemove_Click();
    void cmdSaveDependents_Click();

    // Header.
    QLineEdit* txtPIN;
    std::array<QRadioButton*, 2> optPurpose{};
    QButtonGroup* purposeGroup;
    QPushButton* lblInstructions;
    QPushButton* cmdPrint;
    QTabWidget* SSTab1;
    // Personal details.
    std::array<QLineEdit*, 3> txtLastName{};
    std::array<QLineEdit*, 3> txtFirstName{};
    std::array<QLineEdit*, 3> txtExtName{};
    std::array<QLineEdit*, 3> txtMiddleName{};
    std::array<QCheckBox*, 3> chkNoMN{};
    std::array<QCheckBox*, 3> chkMononym{};
    QDateEdit* dpBDate;
    QLineEdit* txtBirthPlace;
    QLineEdit* txtPHILSYS_IDNum;
    QLineEdit* txtTIN;
    QButtonGroup* sexGroup;
    QButtonGroup* statusGroup;
    QButtonGroup* citizenshipGroup;
    // Address and contacts: street, barangay, town, province, zip.
    std::array<QLineEdit*, 5> homeBoxes{};
    std::array<QLineEdit*, 5> mailBoxes{};
    QPushButton* cmdMemFindZipPHome;
    QPushButton* cmdMemFindZipMailingAdd;
    QCheckBox* chkSameAsAbove;
    std::array<QLineEdit*, 4> txtIfAbroadContact{};
    // Updating/amendment.
    std::array<QCheckBox*, 5> chkUpdate{};
    std::array<QLineEdit*, 5> txtUpdateFrom{};
    std::array<QLineEdit*, 5> txtUpdateTo{};
    // Member type.
    std::array<QRadioButton*, 24> optContributor{};
    std::array<QRadioButton*, 3> optSelfEI{};
    std::array<QRadioButton*, 2> optMW{};
    std::array<QRadioButton*, 2> optSurvivorship{};
    QLineEdit* txtGroupEnrollment;
    QLineEdit* txtPRA;
    QLineEdit* txtACR;
    QLineEdit* txtPWDNo;
    QLineEdit* txtICOthers;
    std::array<QLineEdit*, 3> txtIncome{};
    QButtonGroup* fpuGroup;
    // The member type code of the loaded form (kept by the options that have none of their own).
    QString loadedMemberType_;
    // Dependents.
    ui::FlexGrid* flxDependentList;
    QLabel* lblIDDependent;
    // last, first, extension, middle, relationship, citizenship
    std::array<QLineEdit*, 6> dependentBoxes{};
    QDateEdit* dpDDBdate;
    QCheckBox* chkDDNoMidName;
    QCheckBox* chkDDMononym;
    QCheckBox* chkDDDisabled;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdRemove;
    QPushButton* cmdSaveDependents;
    QString strDependentMode;
    // The registration's dependents as the form holds them until it is saved, the list's rows
    // (each one's place among them), and the one the entry row changes (-1 for an added one).
    QList<claims::pmrf::DeclaredDependent> dependents_;
    QList<qsizetype> listedAt_;
    qsizetype editing_ = -1;
    // The version of the registration as the PIN opened it (0 for a new one).
    qint64 openedVersion_ = 0;
    // Other info: the guardian.
    QLineEdit* txtGName;
    QDateEdit* dpGBDate;
    QLineEdit* txtGPAddress;
    QLineEdit* txtGuardian;
};

}  // namespace members
