#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>

#include "entry/ClaimEntryWindow.h"
#include "ui/values/Money.h"

namespace entry {

// The claim entry window of the case-rate era, on six tabs with two case rates; reached by name
// as "frmEntryACR".
class frmEntryACR : public ClaimEntryWindow {
    Q_OBJECT

  public:
    explicit frmEntryACR(QWidget* parent = nullptr);

    claims::Era era() const override { return claims::Era::CaseRate; }

    // The opening: grids, lists, the claim, the confinement information, consent, locks.
    void Form_Load() override;
    void LoadInfo(const QString& stridnum) override;
    void LoadConfinementInfo();

    claims::ClaimInput claimInput() override;

    // The case-rate package lists.
    void LoadFirstPackageList();
    void LoadSecondPackageList();
    void LoadFirstPackageByID(const QString& packageId);
    void LoadSecondPackageByID(const QString& packageId);

    bool blnLoaded = false;
    // Focus routing after a member or employer look-up, and the first tab event of an opening.
    bool blnEnterFromMember = false;
    bool blnEnterFromEmployer = false;
    bool blnFirstTabFocus = true;

  public slots:
    void cmdSave_Click();
    void cmdPrintClaim_Click();
    void cmdPrint2_Click();
    void cmdPrint_Click();
    void cmdChkMDR_Click();
    void cmdProcessor_Click();
    void cmbpackage_Click(int index);
    void cmbType_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Where the hospital lets every claim's discharge be changed, its time box is open too.
    bool dischargeTimeTypable(bool inPatient) const override;

  private:
    friend class frmEntryACRLayout;

    // Opening steps.
    void buildDiagnosisGrid();
    void refreshMember();
    void loadTransmittalCategory();
    void LoadPatientBirthday();
    void LoadChecker();
    void LoadOwnPHICMemberNumber();
    void LoadAPRInfo();
    void EnablePatientFields(bool on);
    void EnableMemberFields(bool on);
    void applyFinalCallLocks();

    void fillPackageList(int e);
    void loadPackageByID(int e, const QString& packageId);
    void connectHandlers();
    void connectLookups();
    void watchKeys();

    // Event handlers.
    void geDx_Check();
    void optDisposition_Click();
    void optReferred_Click();
    void optRepresentativeRel_Click();
    void optResonForSigning_Click();
    void OptConsentSB_Click();
    void chkProcedure_Click(int index);
    void chkChecker_Click();
    void chkNewbornCP_Click();
    bool enableHearingTest();
    void earClick(int box);
    void cmbpackage_Change(int index);
    void cmbType_GotFocus();
    void transmittalClick();
    void optTBDots_Click();
    void clearOption(QRadioButton* option);
    bool txtDays_KeyPress(int key, const QString& text);
    void txtMedCode_Change();
    void txtMemNumber_KeyPress();
    void txtEmplrNumber_KeyPress();
    bool txtMember_KeyPress(int index, int key, const QString& text);
    void txtMember_GotFocus(int index);
    bool txtPatInfo_KeyPress(int index, int key);
    void txtMedCode_KeyPress();
    void stMed_Click();
    void stMed_GotFocus();
    void cueReferral();
    void cueNtpCard();

    QString searchedIdNum_;
    QString loadedOwnPin_;
    // The time of day of the stored consent's date signed (written back with its date).
    QTime consentTimeSigned_;
    // The day the window opened on, read once: a consent without a date signed shows it.
    QDate openedOn_;
    bool memberLookup_ = false;

  public:
    // Controls, named as the claim form names them.
    QDateEdit* dpBDate5 = nullptr;
    QLabel* lblChecker = nullptr;
    // The case-rate packages: first (0) and second (1) case rate.
    std::array<QComboBox*, 2> cmbpackage{}, cmbPackageID{}, cmbTotalPF{}, cmbTotalDavrelon{};
    std::array<QWidget*, 4> frmMain{};
    QPushButton* cmdProcessor = nullptr;
    QCheckBox* chkChecker = nullptr;
    QGroupBox* frmRevised = nullptr;
    std::array<QRadioButton*, 2> optRevise{};
    QPushButton* cmdPrint2 = nullptr;
    QPushButton* cmdCancel2 = nullptr;

    // Tab 1: member, employer, referral and disposition.
    std::array<QRadioButton*, 2> optPat{};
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
    QPushButton* cmdAddDx = nullptr;
    outside::EntryGrid* geDxNew = nullptr;

    // Tab 3: charges.
    std::array<QCheckBox*, 3> optPaidBy{};
    QLineEdit* txtTotalDrugs = nullptr;
    QLineEdit* txtTotalLab = nullptr;

    // Tab 4: doctors.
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
