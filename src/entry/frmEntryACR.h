#pragma once

#include <QDialog>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>

#include "claims/ClaimInput.h"
#include "claims/ClaimSave.h"
#include "claims/EntryRules.h"
#include "printing/Form2HandOver.h"
#include "ui/values/Money.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace data {
class RecordSet;
}

namespace outside {
class ClaimMember;
class EntryGrid;
}  // namespace outside

namespace entry {

// The claim entry window of the case-rate era ("Davrelon Data Entry"): the Claim Form 2 data of
// one admission or out-patient visit on six tabs. Reached by name (ui::Windows "frmEntryACR")
// with the argument IdNum; the stored claim is loaded through the claim record, a claim not
// yet stored is filled from the admission.
class frmEntryACR : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit frmEntryACR(QWidget* parent = nullptr);

    // The admission number the window works on, its opening argument.
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    // The opening: grids, lists, the claim, the confinement information, consent, locks.
    void Form_Load();
    // Puts the admission's claim on the screen: the stored claim, else a new one.
    void LoadInfo(const QString& stridnum);
    void LoadMemberInfo();
    void DoctorsGrid_Init();
    void LoadConfinementInfo();

    // The codes of the selected options.
    QString GetSex() const;
    QString GetRelationship() const;
    static QString GetRelString(const QString& code);
    QString GetCondition() const;
    QString GetCase() const;
    static QString GetCaseString(const QString& code);
    bool GetPTB() const;

    // The save: the window's entries as a claim, the rules it is saved by.
    QString LoadCF2ClaimProcessor(const QString& strIdNum);
    bool RefreshDays();
    claims::ClaimInput claimInput();
    claims::EntryRules entryRules() const;
    // The hospital's settings and ways of the rules, without the clerk (what the opening needs).
    claims::EntryRules hospitalRules() const;

    // Where "&Print Form 2" hands the saved claim (Claim Form 2 printing unless replaced).
    using Form2Print = std::function<void(const printing::Form2HandOver&)>;
    void setForm2Print(Form2Print print) { form2Print_ = std::move(print); }

    // The medical records and the doctors, read for the screen.
    bool isExistsPHICTable(const QString& code) const;
    QString GetICDDescription(const QString& code) const;
    bool GetDiagnosis(const QString& idNum) const;
    bool WithICDCode() const;
    QString GetCaseType();
    void GetPatientHistory();
    void LoadDoctorInfo();
    void LoadAdmDavrelonType();

    // The case-rate package lists.
    void LoadFirstPackageList();
    void LoadSecondPackageList();
    void LoadFirstPackageByID(const QString& packageId);
    void LoadSecondPackageByID(const QString& packageId);

    bool blnLoaded = false;
    bool blnSaved = false;
    bool blnEntriesComplete = true;
    QString strMissingEntry;
    // Focus routing after a member or employer look-up, and the first tab event of an opening.
    bool blnEnterFromMember = false;
    bool blnEnterFromEmployer = false;
    bool blnFirstTabFocus = true;

  public slots:
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdPrintClaim_Click();
    void cmdPrint2_Click();
    void cmdPrint_Click();
    void cmdCharges_Click();
    void cmdChkMDR_Click();
    void cmdEmployerList_Click();
    void cmdFindZip_Click();
    void cmdMemFindZip_Click();
    void cmdMemberList_Click();
    void cmdHelp_Click();
    void cmdICDSearch_Click();
    void cmdMedDiag_Click();
    void cmdOrder_Click();
    void cmdProcessor_Click();
    void cmdUpdateDavrelon_Click();
    void cmdServicesEntry_Click();
    void Command1_Click();
    void cmbpackage_Click(int index);
    void cmbType_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class frmEntryACRLayout;

    // Opening steps.
    bool Form_QueryUnload();
    void buildDiagnosisGrid();
    void buildChargesGrid();
    void LoadMemberType();
    void refreshMember();
    void loadStoredClaim(bool inPatient);
    void loadNewClaim(bool inPatient);
    void showCharges(const claims::CellTexts& charges);
    void loadDoctors(bool inPatient);
    void loadTransmittalCategory();
    void loadClaimCodes(const QString& hospNum);
    void LoadPatientBirthday();
    void LoadChecker();
    void LoadOwnPHICMemberNumber();
    void LoadAPRInfo();
    void EnablePatientFields(bool on);
    void EnableMemberFields(bool on);
    void applyFinalCallLocks();
    void setDays(int days);
    void showMember(const outside::ClaimMember& m, bool placeFromZip = false,
                    bool withoutDashes = true);

    // Saving.
    bool refused(const claims::ClaimInput& input, claims::SavePurpose purpose);
    bool readyToSave(const claims::ClaimInput& input, const QString& remarks);
    bool writeClaim(const claims::ClaimInput& input, const claims::SaveRequest& request);
    bool readyToPrint(const claims::ClaimInput& input);
    void fillPackageList(int e);
    void showZipPlace(QLineEdit* zip, QLineEdit* place);
    void pickZip(QLineEdit* zip, QLineEdit* place, const QString& startText);
    // Whether the hospital is one of the sites.
    void loadPackageByID(int e, const QString& packageId);
    // A required entry's label or frame caption: red while it is missing, black otherwise.
    static void setRed(QWidget* w, bool red);
    void connectHandlers();
    void connectLookups();
    void watchKeys();
    void fillDiagnosisGrid(bool withCodes, const QString& text);
    void placeDoctors(const data::RecordSet& list, bool visitDates);

    // Event handlers.
    void geDx_Check();
    void geDoctors_KeyPress(int& keyAscii);
    void geDoctors_LookupRequested();
    void geDoctors_EditEnded();
    // The doctor of the code into the row's code and name; false (nothing written) when the
    // doctor store does not know the code.
    bool fillDoctorRow(int row, const QString& code);
    // Empties the row's code, name, amounts, services and date; the current column goes to 1.
    void clearDoctorRow(int row);
    void geCharges_CellChanged();
    void optDisposition_Click();
    void optReferred_Click();
    void optRepresentativeRel_Click();
    void optResonForSigning_Click();
    void OptConsentSB_Click();
    void chkProcedure_Click(int index);
    void chkChecker_Click();
    void chkFiled_Click();
    void chkNewbornCP_Click();
    bool enableHearingTest();
    void earClick(int box);
    void cmbpackage_Change(int index);
    void cmbType_GotFocus();
    void transmittalClick();
    void optTBDots_Click();
    void clearOption(QRadioButton* option);
    void txtDays_Change();
    bool txtDays_KeyPress(int key, const QString& text);
    void txtMedCode_Change();
    void txtMemNumber_KeyPress();
    void txtEmplrNumber_KeyPress();
    bool txtMember_KeyPress(int index, int key, const QString& text);
    void txtMember_GotFocus(int index);
    bool txtPatInfo_KeyPress(int index, int key);
    void txtMedCode_KeyPress();
    void optRel_Click();
    void stMed_Click();
    void stMed_GotFocus();
    void cueReferral();
    void cueNtpCard();
    bool totalValidate(QLineEdit* box);
    void UpDownAge_Change(bool up);

    // The selected option of a group (the last selected one), -1 when none is.
    template <std::size_t N>
    int selectedOf(const std::array<QRadioButton*, N>& group) const {
        int chosen = -1;
        for (std::size_t i = 0; i < N; ++i) {
            if (group[i]->isChecked())
                chosen = static_cast<int>(i);
        }
        return chosen;
    }

    QString idNum_;
    QString searchedIdNum_;
    QString strPTB_;
    QString loadedOwnPin_;
    // The entries kept beside the claim record as the opening read them (codes, footer,
    // checker, own PIN, cash-medicines tick, transmittal category, stored days).
    claims::ClaimInput opened_;
    Form2Print form2Print_ = printing::printClaimForm2;
    // The print options: the panel that offers them is never shown, so they keep these values.
    bool printPrePrinted_ = false;
    int printVariant_ = 1;
    bool chkHideDoctor_ = true;
    bool blnCodesFromHistory_ = false;
    // Whether the claim is stored: found at opening, or stored by a print since.
    bool claimStored_ = false;
    // The claim header's version read at opening, moved on by each save of this window: a save
    // after another workstation's is refused.
    qint64 openedVersion_ = 0;
    bool memberLookup_ = false;

  public:
    // Controls, named as the claim form names them.
    QTabWidget* stMed = nullptr;
    std::array<QLineEdit*, 11> txtPatInfo{};
    QDateEdit* dtpAdm = nullptr;
    QTimeEdit* dpAdmTime = nullptr;
    QDateEdit* dtpDcr = nullptr;
    QTimeEdit* dpDcrTime = nullptr;
    QDateEdit* dpBDate5 = nullptr;
    QLineEdit* txtDays = nullptr;
    QComboBox* cmbType = nullptr;
    QCheckBox* chkFiled = nullptr;
    QCheckBox* chkCashMeds = nullptr;
    QRadioButton* optPTBYes = nullptr;
    QRadioButton* optPTBNo = nullptr;
    std::array<QRadioButton*, 4> optCase{};
    std::array<QRadioButton*, 4> optRel{};
    QRadioButton* optPatMale = nullptr;
    QRadioButton* optPatFemale = nullptr;
    std::array<QRadioButton*, 2> optCondition{};
    QGroupBox* fraCondition = nullptr;
    QGroupBox* fraPatSex = nullptr;
    QLabel* lblChecker = nullptr;
    QLabel* lblDays = nullptr;
    QLabel* lblMemNum = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtMedCode = nullptr;
    QLineEdit* txtMedDescription = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrintClaim = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdChkMDR = nullptr;
    // The case-rate packages: first (0) and second (1) case rate.
    std::array<QComboBox*, 2> cmbpackage{}, cmbPackageID{}, cmbTotalPF{}, cmbTotalDavrelon{};
    QLineEdit* txtPF = nullptr;
    QGroupBox* fraCase = nullptr;
    QGroupBox* Frame3 = nullptr;
    QWidget* UpDownAge = nullptr;
    std::array<QToolButton*, 2> UpDownAgeArrow{};  // up, down
    std::array<QGroupBox*, 2> ZOPH{};
    std::array<QRadioButton*, 2> optPS{}, optDC{};
    std::array<QWidget*, 4> frmMain{};
    // The buttons of the look-ups, the dialogs and the statement of charges.
    QPushButton *cmdCharges = nullptr, *cmdProcessor = nullptr, *cmdFindZip = nullptr,
                *cmdMemFindZip = nullptr, *cmdMemberList = nullptr, *cmdEmployerList = nullptr,
                *cmdHelp = nullptr, *cmdUpdateDavrelon = nullptr, *cmdICDSearch = nullptr,
                *cmdOrder = nullptr, *cmdServicesEntry = nullptr, *Command1 = nullptr;
    QCheckBox* chkprintTrackingNumberForm2 = nullptr;
    QCheckBox* chkChecker = nullptr;
    QCheckBox* chkMaternity = nullptr;
    QGroupBox* frmRevised = nullptr;
    std::array<QRadioButton*, 2> optRevise{};
    QPushButton* cmdPrint2 = nullptr;
    QPushButton* cmdCancel2 = nullptr;
    QLabel* lblTrackingNumber = nullptr;

    // Tab 1: member, employer, referral and disposition.
    QLineEdit* txtMemNumber = nullptr;
    std::array<QLineEdit*, 9> txtMember{};
    QDateEdit* dtpBday = nullptr;
    QLineEdit* txtBday = nullptr;
    std::array<QRadioButton*, 2> optPat{};
    QLineEdit* txtEmplrNumber = nullptr;
    QGroupBox* fraEmployer = nullptr;
    QGroupBox* fraTrans = nullptr;
    std::array<QRadioButton*, 3> optOptions{};
    QGroupBox* TransIndigent = nullptr;
    QRadioButton* OptNHTS = nullptr;
    QRadioButton* Opt4PS = nullptr;
    QRadioButton* OptPOC = nullptr;
    QRadioButton* OptLGU = nullptr;
    std::array<QRadioButton*, 2> optAccomodation{};
    std::array<QRadioButton*, 6> optDisposition{};
    QLineEdit* txtReferringHCI = nullptr;
    QLineEdit* txtReferringHCIAddress = nullptr;
    QLineEdit* txtReferralReason = nullptr;
    std::array<QLabel*, 11> lblMember{};
    std::array<QRadioButton*, 2> optReferred{};
    QLineEdit* txtReferredHCIName = nullptr;
    QLineEdit* txtReferredIHCPAccreCode = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label29 = nullptr;

    // Tab 2: diagnoses.
    QLineEdit* txtICDFirst = nullptr;
    QLineEdit* txtICDSecond = nullptr;
    QLineEdit* txtAdmDx = nullptr;
    QLineEdit* txtRVS = nullptr;
    QLineEdit* txtIllnessCode = nullptr;
    QPushButton* cmdMedDiag = nullptr;
    QPushButton* cmdAddDx = nullptr;
    outside::EntryGrid* geDx = nullptr;
    outside::EntryGrid* geDxNew = nullptr;

    // Tab 3: charges.
    outside::EntryGrid* geCharges = nullptr;
    std::array<QCheckBox*, 3> optPaidBy{};
    QLineEdit* txtTotalDrugs = nullptr;
    QLineEdit* txtTotalLab = nullptr;
    QLineEdit* txtFooter = nullptr;

    // Tab 4: doctors.
    outside::EntryGrid* geDoctors = nullptr;
    std::array<QCheckBox*, 3> optDocPaidBy{};

    // Tab 5: special consideration.
    std::array<QCheckBox*, 9> chkProcedure{};
    std::array<QLineEdit*, 9> txtProcedures{};
    QLineEdit* txtZBenefit = nullptr;
    std::array<QRadioButton*, 2> optTBDots{};
    QLineEdit* txtNTPCardNo = nullptr;
    QLabel* Label21 = nullptr;
    std::array<QCheckBox*, 3> chkNewbornCP{};
    std::array<QRadioButton*, 3> optNewbornCP{};
    QLineEdit* txtFilterCardNo = nullptr;
    QLineEdit* txtNHSRegCardNo = nullptr;
    std::array<QCheckBox*, 6> chkNHST{};  // right P, R, NP, left P, R, NP
    std::array<QCheckBox*, 9> chkEssentialNBCare{};
    std::array<QDateEdit*, 5> dpABPackage{};
    std::array<QDateEdit*, 4> dpMCPPackage{};
    QDateEdit* dpLMP = nullptr;
    QLineEdit* txtLaboratoryNumber = nullptr;
    std::array<QLineEdit*, 3> txtCataract{};
    std::array<QDateEdit*, 2> dtpCataractExpiryDate{};

    // Tab 6: consent.
    std::array<QRadioButton*, 2> OptConsentSB{};
    QLineEdit* txtConsentARName = nullptr;
    QDateEdit* dtpConsentDateSigned = nullptr;
    std::array<QRadioButton*, 3> optThumbMark{};
    std::array<QRadioButton*, 3> optResonForSigning{};
    QLineEdit* txtReasonforSigning = nullptr;
    std::array<QRadioButton*, 6> optRepresentativeRel{};
    QLineEdit* txtRelationshipDescription = nullptr;
};

}  // namespace entry
