#pragma once

#include <QDateTime>
#include <QDialog>
#include <QRadioButton>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "claims/ClaimForm2.h"
#include "claims/ClaimInput.h"
#include "claims/ClaimSave.h"
#include "claims/EntryRules.h"
#include "claims/Era.h"
#include "claims/Form2Format.h"
#include "claims/StoredCharges.h"
#include "printing/Form2Driver.h"
#include "ui/values/Money.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGridLayout;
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
class PatientVisit;
}  // namespace outside

namespace ui {
struct ScrolledLayout;
}

namespace entry {

// What every claim entry window shares, whatever the era of its claims: the patient block, the
// member and employer boxes with their look-ups, the diagnosis, charges and doctors grids, the
// loading of a stored claim and of a new one, the save through the claim core with the steps of
// the window's era, the print's hand-over and the closing question. An era's window builds its
// own layout (setting the controls below) and adds its own tabs and steps. Each era's window
// ("Davrelon Data Entry") holds the Claim Form 2 data of one admission or out-patient visit and
// is reached by name (ui::Windows) with the argument IdNum; the stored claim is loaded through
// the claim record, a claim not yet stored is filled from the admission.
class ClaimEntryWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

  public:
    explicit ClaimEntryWindow(QWidget* parent = nullptr);

    // The admission number the window works on, its opening argument.
    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& idNum) { idNum_ = idNum; }

    // The era whose steps the window's save follows.
    virtual claims::Era era() const = 0;
    // The window's entries as a claim.
    virtual claims::ClaimInput claimInput() = 0;
    // The opening, for the admission in IdNum.
    virtual void Form_Load() = 0;
    // Puts the admission's claim on the screen: the stored claim, else a new one.
    virtual void LoadInfo(const QString& stridnum) = 0;

    // The codes of the selected options.
    QString GetSex() const;
    // The sex of a record: "F" Female, "M" Male, anything else neither chosen.
    void showSex(const QString& code);
    // The condition of a stored claim: "D" Discharged, "E" Expired, anything else neither.
    void showCondition(const QString& code);
    QString GetRelationship() const;
    static QString GetRelString(const QString& code);
    QString GetCondition() const;
    QString GetCase() const;
    static QString GetCaseString(const QString& code);
    bool GetPTB() const;

    void LoadMemberInfo();
    void DoctorsGrid_Init();
    // The doctors grid's fee cells (Actual, Davrelon, Patient): a fee typed is taken whole or
    // refused at the cell, in the words of the save's refusal.
    void checkDoctorFees();
    QString LoadCF2ClaimProcessor(const QString& strIdNum);
    bool RefreshDays();
    claims::EntryRules entryRules() const;
    // The hospital's settings and ways of the rules, without the clerk (what the opening needs).
    claims::EntryRules hospitalRules() const;

    // Where "&Print Form 2" hands the saved claim (Claim Form 2 printing unless replaced).
    using Form2Print = std::function<void(const claims::Form2Options&)>;
    void setForm2Print(Form2Print print) { form2Print_ = std::move(print); }

    // The medical records and the doctors, read for the screen.
    bool isExistsPHICTable(const QString& code) const;
    QString GetICDDescription(const QString& code) const;
    bool GetDiagnosis(const QString& idNum) const;
    bool WithICDCode() const;
    QString GetCaseType();
    void GetPatientHistory();
    void LoadAdmDavrelonType();

    // Focus hops after an Enter look-up: while blnToEmployerNumber is set, the employer list
    // button hands the focus on to the employer number; while blnToEmployerName is set, the
    // employer's address hands it on to the employer's name. Each hop happens once.
    bool blnToEmployerNumber = false;
    bool blnToEmployerName = false;
    bool blnFirstTabFocus = true;
    bool blnSaved = false;
    bool blnEntriesComplete = true;
    QString strMissingEntry;

  public slots:
    void cmdCancel_Click();
    void cmdCharges_Click();
    void cmdEmployerList_Click();
    void cmdFindZip_Click();
    void cmdMemFindZip_Click();
    void cmdMemberList_Click();
    void cmdHelp_Click();
    void cmdICDSearch_Click();
    void cmdMedDiag_Click();
    void cmdOrder_Click();
    void cmdUpdateDavrelon_Click();
    void cmdServicesEntry_Click();
    void Command1_Click();

  protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The keys and focus of the patient block and the member tab (ClaimEntryWindow_keys.cpp):
    // typed letters upper-cased (the employer number's too when `employerNumberUpperCase`), the
    // member's zip code digits only, whole text selected on focus, the Enter look-ups of the
    // member number, the employer number and both zip codes, Enter in the employer's address to
    // the diagnosis tab and in the admission diagnosis to the diagnosis grid; Enter in the
    // admitting type's code stores a known code at once when `medCodeEnterStores`; with
    // `zipPlaceOnChange` every change of a zip code shows its place at once. With
    // `patientZipMovesOn` a patient zip code found (by Enter, or picked from the list) moves the
    // caret on once more, past the list button; Enter always moves it on once.
    struct MemberKeyRules {
        bool employerNumberUpperCase = true;
        bool medCodeEnterStores = false;
        bool zipPlaceOnChange = false;
        bool patientZipMovesOn = false;
    };
    void connectMemberKeys(const MemberKeyRules& rules);
    // The member number looked up: found fills member and employer (and, with `moveFocus`, puts
    // the caret into the employer number); not found empties the member's name and address
    // unless the patient is the member.
    void txtMemNumber_Enter(bool moveFocus);
    void txtEmplrNumber_Enter();
    void txtMemberZip_Enter();
    // A tab chosen: only its frame takes the focus, which goes to the tab's first field (except
    // on the first choice or focus of the tab strip after the opening).
    void stMed_Click(int tab);
    void routeTabFocus(int tab);
    // A failed look-up's message.
    static void reportLookupFailure(const std::exception& e);

    // Opening steps shared by the eras.
    bool Form_QueryUnload();
    // The admission's work tables and charges computed afresh by the server, and the claim
    // header's version read.
    void prepareClaimWork();
    // The versions of the claim header and of its doctors as the window opens the claim.
    void readOpenedVersions();
    // The closing question and its title (none: the program's).
    QString closingQuestion_ = QStringLiteral("Are you sure to close this form?");
    QString closingTitle_ = QStringLiteral("Davrelon");
    // Connects the grids' and the look-up buttons' handlers, once the layout is built.
    void connectShared();
    // Connects the age arrows and the relationship options (a window with its own keeps them).
    void connectPatientOptions();
    // The handlers of the windows before case rates (frmEntry, frmOldEntry): the patient
    // options, the member keys (the employer number as typed, the admitting type's Enter
    // storing its code, the zip codes' places on change, the patient's zip moving on) and the
    // shared ones.
    void connectBeforeCaseRates();
    // The first steps of an opening before case rates: the claim's work prepared, nothing saved
    // yet, the employer look-ups and the first tab's focus set back, no codes from the claim
    // history, the status cleared; then the final diagnoses grid (`diagnosisRows` rows,
    // `numbered` of them numbered) and the charges grid.
    void beginOpeningBeforeCaseRates(int diagnosisRows, int numbered);
    // The last shared steps of an opening before case rates: the filed tick as stored (writing
    // nothing), the footer, the admitting type, the first tab chosen without moving the focus
    // and only its frame enabled, and the cash medicines box hidden where the hospital has none.
    void endOpeningBeforeCaseRates();
    void buildChargesGrid();
    // The final diagnoses grid ("No.", "Final Diagnosis", "ICD-10 Code") of `rows` rows, the
    // header included, rows 1 to `numbered` numbered; descriptions up to `descriptionLength`.
    void buildNumberedDiagnosisGrid(int rows, int numbered, int descriptionLength);
    void LoadMemberType();
    bool loadClaimOrAdmission(const QString& stridnum);
    void loadStoredClaim(bool inPatient);
    void loadNewClaim(bool inPatient);
    // A claim not stored yet, from its admission or visit: number, patient and admission day;
    // the registered discharge; age, membership type and member.
    void showRegisteredPatient(const outside::PatientVisit& visit);
    void showRegisteredDischarge();
    void showRegisteredMember(const outside::PatientVisit& visit);
    void showCharges(const claims::CellTexts& charges);
    // The notice of a stored claim's charges weighed against the bill's (claims::
    // storedChargesNotice): its words shown, and the offer of the bill's where they differ.
    void showChargesNotice(const claims::StoredChargesNotice& notice);
    // "Use the Bill's Charges": the bill's charges the notice offered put into the grid, as the
    // clerk's choice (a save stores them); the offer withdrawn.
    void cmdBillCharges_Click();
    // The claim's membership code selected in the list; a code the list has no entry for (0,
    // none, beyond the list) selects none and is kept for the save.
    void showMemberType(const QString& code);
    // A discharge in both boxes; the date box keeps its time for the save (an admission's
    // discharge is stored with it).
    void showInPatientDischarge(const QDateTime& discharge);
    // A patient still confined: both boxes show the present moment (the days count up to
    // today), which stands for no discharge while the clerk leaves it as shown.
    void showStillConfined();
    // What the discharge boxes show now stands for no discharge (a claim that keeps none) while
    // the clerk leaves it as shown.
    void markNoDischarge();
    // Whether the discharge boxes show no discharge: the patient is still confined and the
    // clerk left the boxes as the opening showed them.
    bool stillConfined() const;
    void loadDoctors(bool inPatient);
    void loadClaimCodes(const QString& hospNum);
    void setDays(int days);
    void showMember(const outside::ClaimMember& m, bool placeFromZip = false,
                    bool withoutDashes = true);
    // In the phase of on-line claims: the print with the tracking number, fixed, and "E-Claims"
    // with the tracking number's label instead of "&Print Form 2"; false outside that phase.
    bool showOnLinePhase();
    // The transmittal category frame captioned "<type> - Transmittal Category", its third option
    // named for the type (SSS, GSIS) and the stored category of its three options chosen; false
    // where the stored category is none of them.
    bool chooseTransmittalCategory(const QString& type);
    // The window at the top of its screen, centred across it.
    void placeTopCentred();

    // The entries every era's claim carries, from the shared controls.
    void fillSharedInput(claims::ClaimInput& in);
    // Saving.
    // Every edit in progress of the amount boxes and grids kept, or the first refused said.
    bool editsAccepted();
    bool refused(const claims::ClaimInput& input, claims::SavePurpose purpose);
    bool readyToSave(const claims::ClaimInput& input, const QString& remarks);
    bool writeClaim(const claims::ClaimInput& input, const claims::SaveRequest& request);
    bool readyToPrint(const claims::ClaimInput& input);
    // "&Save": the checks and the supervisor's pass ("Save CF2"), the claim in one transaction,
    // then the window closes; a refusal or failure keeps it open with the entries.
    void saveAndClose();
    // The claim's save for a print, then Claim Form 2 of the given revision handed over.
    void printForm2(claims::Form2Revision revision);
    void showZipPlace(QLineEdit* zip, QLineEdit* place);
    // The zip code picked into `zip` and its place into `place`; true when one was picked and
    // the zip-code records know it.
    bool pickZip(QLineEdit* zip, QLineEdit* place, const QString& startText);
    // A required entry's label or frame caption: red while it is missing, black otherwise.
    static void setRed(QWidget* w, bool red);
    void fillDiagnosisGrid(bool withCodes, const QString& text);
    // The admission's doctor list into the grid's slots (an out-patient visit's list, or only
    // its cardiologists, by `kind`), physicians given their visit dates with `visitDates`.
    enum class DoctorList { Admission, Visit, CardiologistsOnly };
    void placeDoctors(const data::RecordSet& list, bool visitDates, DoctorList kind);
    // The doctor the doctor store holds now into a row of the role `type`: code, name, the
    // stored fees of the role, and a physician without a services text his visit dates with
    // `visitDates`.
    void placeStoredDoctor(int row, const QString& type, bool visitDates);
    // The doctors grid follows an update of the order of the attending doctors (the moves the
    // order window answers): only the roles change (claims::moveDoctorRows).
    void followRoleMoves(const QVariant& moves);
    // A grid's texts, row by row.
    static claims::CellTexts gridCellTexts(const outside::EntryGrid& grid);
    // Whether a new claim shows the PTB answer Yes for the computation's flag.
    virtual bool newClaimShowsPtb(const QString& flag) const;
    // Whether the clerk may type the discharge time of an admission's claim (inPatient) or of a
    // visit's in this window at this site: the time box is open only then.
    virtual bool dischargeTimeTypable(bool inPatient) const;

    // Event handlers.
    void geDoctors_KeyPress(int& keyAscii);
    void geDoctors_LookupRequested();
    void geDoctors_EditEnded();
    // A fee typed and left by another key than Enter (Tab, an arrow, a click): the row is made
    // to add up as Enter makes it.
    void geDoctors_CellChanged();
    // A doctor's fee row after an entry in one of its amount cells (3 Actual, 4 the insurer's,
    // 5 the patient's): the other cells follow so that Actual = insurer's + patient's share.
    void doctorFeeCellEntered(int row, int col);
    // The doctor of the code into the row's code and name; false (nothing written) when the
    // doctor store does not know the code. A row without fees given a doctor who stands on
    // another row too takes a further role's fees (fillFurtherRole).
    bool fillDoctorRow(int row, const QString& code);
    // The other rows of the doctor whose code stands on a row.
    std::vector<int> otherRowsOfDoctor(int row) const;
    // A further role of a doctor already on the claim, by the doctors' fee rule: what his fee
    // (his bill line, else his recorded fee) leaves after his other roles' Actual fees, none of
    // the insurer's, the rest the patient's.
    void fillFurtherRole(int row);
    // The insurer's share the case type's rule gives a row whose Actual fee was entered: the
    // rule's share of the doctor as one (his roles' Actual fees together), less what his other
    // roles hold, within the row's Actual fee and what the computation's case rates leave.
    ui::Money ruledInsurerShare(int row) const;
    // Empties the row's code, name, amounts, services and date; the current column goes to 1.
    void clearDoctorRow(int row);
    void geCharges_CellChanged();
    void chkFiled_Click();
    void txtDays_Change();
    void optRel_Click();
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
    QString strPTB_;
    // The entries kept beside the claim record as the opening read them (codes, footer,
    // checker, own PIN, cash-medicines tick, transmittal category, stored days).
    claims::ClaimInput opened_;
    // What the claim keeps that the window shows in another form, as the opening read it: the
    // save writes each back while its entry stays as shown.
    claims::KeptValues kept_;
    // The time of day of the discharge the date box was given (an in-patient's discharge is
    // stored with it).
    QTime dischargeTimeOfDate_;
    // What the discharge boxes showed for a patient still confined (none for a discharge).
    std::optional<std::pair<QDate, QTime>> confinedShown_;
    Form2Print form2Print_ = printing::PrintClaimForm2Reported;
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
    // The claim's doctors' version read as the doctors grid was filled (at opening, and again
    // when "Update Order" fills it anew), moved on by each save of this window: a save after a
    // computation or a doctor-type change saved elsewhere is refused.
    qint64 openedDoctorsVersion_ = 0;
    // The doctors grid's fees follow the case type's rule as they are typed (else as typed).
    bool doctorFeeRule_ = true;
    // The bill's charges the opening's notice offers (none offered: empty).
    claims::CellTexts billCharges_;
    // A charges cell change recomputes the patient claim where the settings say so (else only
    // the totals).
    bool chargesComputePatientClaim_ = true;

  private:
    bool memberKeyPress(QObject* watched, QKeyEvent* key);
    void memberFocusIn(QObject* watched);
    MemberKeyRules memberKeyRules_;

  public:
    // Controls every era's window has, named as the claim form names them, grouped by the
    // block or tab that holds them (an era's window may place a control elsewhere on its own
    // layout; the group says which builder makes it).
    QTabWidget* stMed = nullptr;
    // The frames of the first four tabs, one enabled at a time.
    std::array<QWidget*, 4> frmMain{};

    // The patient block above the tabs ("&Patient Information", buildPatientPanel).
    struct PatientPanel {
        std::array<QLineEdit*, 11> txtPatInfo{};
        QPushButton* cmdFindZip = nullptr;
        QWidget* UpDownAge = nullptr;
        std::array<QToolButton*, 2> UpDownAgeArrow{};  // up, down
        QDateEdit* dtpAdm = nullptr;
        QTimeEdit* dpAdmTime = nullptr;
        QDateEdit* dtpDcr = nullptr;
        QTimeEdit* dpDcrTime = nullptr;
        QGroupBox* Frame3 = nullptr;
        QLineEdit* txtDays = nullptr;
        QLabel* lblDays = nullptr;
        QComboBox* cmbType = nullptr;
        QCheckBox* chkFiled = nullptr;
        QCheckBox* chkCashMeds = nullptr;
        QRadioButton* optPTBNo = nullptr;
        QRadioButton* optPTBYes = nullptr;
        QGroupBox* fraCase = nullptr;
        std::array<QRadioButton*, 4> optCase{};
        std::array<QRadioButton*, 4> optRel{};
        QGroupBox* fraPatSex = nullptr;
        QRadioButton* optPatMale = nullptr;
        QRadioButton* optPatFemale = nullptr;
        QGroupBox* fraCondition = nullptr;
        std::array<QRadioButton*, 2> optCondition{};
    };
    PatientPanel patientPanel;

    // The member tab: the member's, the employer's and the admitting type's frames, the hidden
    // transmittal category frame and tracking number label.
    struct MemberTab {
        QLineEdit* txtMemNumber = nullptr;
        QLabel* lblMemNum = nullptr;
        QPushButton* cmdMemberList = nullptr;
        std::array<QLineEdit*, 9> txtMember{};
        QPushButton* cmdMemFindZip = nullptr;
        QDateEdit* dtpBday = nullptr;
        QLineEdit* txtBday = nullptr;
        QGroupBox* fraEmployer = nullptr;
        QLineEdit* txtEmplrNumber = nullptr;
        QPushButton* cmdEmployerList = nullptr;
        QGroupBox* Frame1 = nullptr;
        QLineEdit* txtMedCode = nullptr;
        QLineEdit* txtMedDescription = nullptr;
        QPushButton* cmdHelp = nullptr;
        QPushButton* cmdUpdateDavrelon = nullptr;
        QGroupBox* fraTrans = nullptr;
        std::array<QRadioButton*, 3> optOptions{};
        QLabel* lblTrackingNumber = nullptr;
    };
    MemberTab memberTab;

    // The diagnosis tab: the admission diagnosis, the diagnosis grid, the searches and codes.
    struct DiagnosisTab {
        QLineEdit* txtAdmDx = nullptr;
        outside::EntryGrid* geDx = nullptr;
        QPushButton* cmdICDSearch = nullptr;
        QPushButton* cmdMedDiag = nullptr;
        QLineEdit* txtRVS = nullptr;
        QLineEdit* txtIllnessCode = nullptr;
    };
    DiagnosisTab diagnosisTab;

    // The charges tab: the charges grid, the notice of stored charges that differ from the
    // bill's with its offer of the bill's, and the footer remarks.
    struct ChargesTab {
        outside::EntryGrid* geCharges = nullptr;
        QLabel* lblChargesNotice = nullptr;
        QPushButton* cmdBillCharges = nullptr;
        QLineEdit* txtFooter = nullptr;
    };
    ChargesTab chargesTab;

    // The doctors tab: the doctors grid, the procedures, services and order buttons, and the
    // hidden pay/service (ZOPH(0)) and pay-to (ZOPH(1)) frames.
    struct DoctorsTab {
        outside::EntryGrid* geDoctors = nullptr;
        QPushButton* Command1 = nullptr;
        QPushButton* cmdServicesEntry = nullptr;
        QPushButton* cmdOrder = nullptr;
        std::array<QGroupBox*, 2> ZOPH{};
        std::array<QRadioButton*, 2> optPS{}, optDC{};
    };
    DoctorsTab doctorsTab;

    // The commands below the tabs (addCommandButtons) and what sits beside them: the hidden
    // professional fee, the maternity package tick, the hidden print option and the status.
    struct CommandBar {
        QPushButton* cmdSave = nullptr;
        QPushButton* cmdPrintClaim = nullptr;
        QPushButton* cmdCharges = nullptr;
        QPushButton* cmdChkMDR = nullptr;
        QPushButton* cmdCancel = nullptr;
        QLineEdit* txtPF = nullptr;
        QCheckBox* chkMaternity = nullptr;
        QCheckBox* chkprintTrackingNumberForm2 = nullptr;
        QLabel* lblStatus = nullptr;
    };
    CommandBar commandBar;
};

// The patient block every era's window shows ("&Patient Information"): the patient's boxes, the
// dates and times, days, membership type, filed tick and the option frames. grid receives its
// layout, where a window places what only it shows.
QGroupBox* buildPatientPanel(ClaimEntryWindow& w, QGridLayout*& grid);
// The member's, the employer's and the admitting type's frames of the member tab (see
// ClaimEntryWindow_layout.cpp).
QGroupBox* buildMemberFrame(ClaimEntryWindow& w, QFormLayout*& form);
QGroupBox* buildEmployerFrame(ClaimEntryWindow& w);
QGroupBox* buildAdmittingTypeFrame(ClaimEntryWindow& w);

// The window's name and caption, the scrolled body and footer it is laid out in, and its tabs
// (stMed, placed by the window).
ui::ScrolledLayout beginEntryLayout(ClaimEntryWindow& w, const QString& name);
// The hidden transmittal category frame (fraTrans) with its three options.
QGroupBox* buildTransmittalFrame(ClaimEntryWindow& w);
// The hidden "Tracking Number" label.
QLabel* buildTrackingNumberLabel(ClaimEntryWindow& w);
// The hidden pay/service (ZOPH(0)) and pay-to (ZOPH(1)) frames, each on its first option.
void buildPaymentFrames(ClaimEntryWindow& w);
// The admission diagnosis frame (fraAdmDx).
QGroupBox* buildAdmissionDiagnosisFrame(ClaimEntryWindow& w);
// The ICD-10 search and medical records diagnosis buttons, the RVS and illness code boxes,
// placed by the window.
void buildDiagnosisCodes(ClaimEntryWindow& w);
// The frames of the diagnosis, charges and doctors grids.
QGroupBox* buildDiagnosisFrame(ClaimEntryWindow& w, const QString& name);
QGroupBox* buildChargesFrame(ClaimEntryWindow& w);
QGroupBox* buildDoctorsFrame(ClaimEntryWindow& w);
// The "Footer Remarks" row.
QFormLayout* buildFooterRow(ClaimEntryWindow& w);
// Save, print, charges, the hidden E-Claims and close, added to row in that order.
void addCommandButtons(ClaimEntryWindow& w, QBoxLayout* row);
// The hidden, ticked "w/ Tracking Number" print option.
QCheckBox* buildTrackingNumberTick(ClaimEntryWindow& w);
QLabel* buildStatusLabel(ClaimEntryWindow& w);

}  // namespace entry
