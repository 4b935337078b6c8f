#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "claims/TransmittalCore.h"
#include "claims/TransmittalGenerate.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace transmittal {

// The transmittal window: the transmittals of a date for a membership type (or case kind), the
// claims collected for the next transmittal in the shared work table, and the generating of a
// numbered transmittal with its letter. The report viewer finds it by its object name and reads
// its "Old Format" and "RT-PCR Format" boxes while it prints a letter.
class frmTransmittalReport : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalReport(QWidget* parent = nullptr);

    // The window's load: defaults by site and hospital setting, today's list of the first type.
    void Form_Load();

    // ---- lists of a date ----
    void LoadList(const QDate& date, const QString& memberCode, bool refiled);
    void LoadListPBEF(const QDate& date, const QString& memberCode, bool refiled);
    void LoadListbyAdmDate(const QDate& date, const QString& memberCode, bool refiled,
                           const QDate& admDate, int pbef);

    // ---- the grid ----
    void ClearGrid();
    void ClearGridNew();
    int SearchFromList(const QString& admNum) const;
    bool ThereAreEntries() const;
    // The refresh: the transmittal type given, under the window's filters.
    void optTransType_Click(int index);

    // ---- adding claims (typed, or picked in frmForTransmittal) ----
    void AddForTransmittal();
    bool blnAddForTransmittal() const { return blnAddForTransmittal_; }
    int GetRow(const QString& admNum);
    void RowNumber();
    void AddPatientToGrid(QString admNum);
    bool isAdded(const QString& admNum) const;
    bool isNotForm2Printed(const QString& admNum) const;
    bool MatchesCaseType(const QString& kind, const QString& idNum) const;

    // ---- numbers ----
    void CheckIDNum(const QString& type);
    int CheckTransmittalNum() const;
    bool CheckRow() const;
    double ClaimAmount() const;
    bool HasTransmittalNumber(const QString& admNum) const;

    // ---- the selection ----
    QString memberCode() const;         // the chosen entry's position + 1 ("0": none)
    MemberChoice memberChoice() const;  // the type name and its options
    int listKind() const;               // 1 All, 2 I.P., 3 O.P., 4 Case Rate; 1 when none
    int chosenListKind() const;         // the same, 0 when none is chosen
    int cancerIndex() const;            // the patient kind option, -1 when none
    bool pbefPeriod() const;            // the transmittal date on or after the PBEF date
    bool pbefAsked() const;             // the PBEF choice is shown, so a choice is required
    int pbefChoice() const;             // 1 Yes, 0 No, 2 None, -1 none chosen
    int pbefCodeOfGenerate() const;     // 3 where no choice is asked or none is made
    const QString& strBatchState() const { return strBatchState_; }
    bool blnListShown() const { return blnListShown_; }
    const QString& strIndexNumber() const { return strIndexNumber_; }
    static int intTransType();

  public slots:
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdClose_Click();
    void cmdForTransmittal_Click();
    void cmdGenerate_Click();
    void cmdGenerateNew_Click();
    void cmdGenerateXML_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    // The parts of buildControls, in its order.
    void buildEntryControls();
    void buildFilterControls();
    void buildPbefFrame();
    void buildListKindControls();
    void buildTypeFrames();
    void buildCommandControls();
    void placeByLayout();
    void connectHandlers();
    QWidget* buildEntryColumn();
    QWidget* buildClaimsGroup();
    QWidget* buildSelectionColumn();

    void cmbType_Click();
    void chkAdmdate_Click();
    void chkTransmitted_Click();
    void optAll_Click(int index);
    void memberCategory_Click();
    void dpTransDate_Change();
    void flexMSHEntry_Click();
    void txtAdmNum_Change();
    void LoadCaseTypes();

    // The common end of the three lists of a date.
    void showListOfDate(const QString& procedure, const QVariantList& args);
    void emptyGrid();
    void clearField(QLineEdit* box);
    void startAnotherBatch();
    // Asks the supervisor when the site asks for it; true when the action may go on.
    bool supervisorAllows(const QString& remarks);
    bool admissionKindRefused();
    // The group of group 4 the loaded claim belongs to (its membership type, or its case type
    // where the site groups by case type); empty when it has none.
    QString claimGroup(const QString& admNum) const;
    // The refusal of a claim of another group, naming the claim's own.
    void refuseOtherGroup(const QString& admNum);
    // The kind of claims the work list shows after an add: 1 fee-for-service, 2 case-rate, 0
    // the added claim's own.
    int listedKind() const;
    // What a claim's work-table row takes from the claim itself.
    struct ClaimSort {
        int packageId = 0;  // 1 fee-for-service; 0 (no claim row) and others case-rate
        QString tracking;
        bool voluntary = false;
    };
    ClaimSort claimSort(const QString& admNum) const;
    // Why the list of the chosen type would not show the claim; empty when it would.
    QString unlistedReason(const QString& admNum, const ClaimSort& sort) const;
    // The question about an earlier number (false after No) and the claim's load.
    bool confirmAndLoad(const QString& n, bool& found);
    // The I.P. or O.P. list holds only admissions of its kind; else the message and false.
    bool listFitsKind();
    bool resetExistingNumberAsked(const QString& n, bool& declined);
    void writeClaimIntoGrid();
    // What the refusals of a typed claim read (read no further than the first refusal).
    ClaimAddFacts claimAddFacts(const QString& n) const;
    ClaimWrite claimWrite(const QString& idNum, const QString& category, int pbef) const;
    // The claims of the grid in order, with the number each shows.
    QList<ListedClaim> listedClaims() const;
    // The grid as the claim picker shows it beside its own (frmForTransmittal::setListed).
    QList<QStringList> listedRows() const;
    // The batch window of a date that holds several transmittal numbers.
    void openBatchWindow(const QString& category, int pbef);
    void printLetter(const QString& letterNumber, int pbef, bool trial,
                     std::shared_ptr<data::Db> rows = {});

    static void clearGroup(QButtonGroup* group);
    static void select(QAbstractButton* button);

    // ---- controls ----
    QLineEdit* txtAdmNum_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    ui::FlexGrid* flexMSHEntry_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QCheckBox* chkOutRight_ = nullptr;
    QCheckBox* chkDirect_ = nullptr;
    QCheckBox* chkRefiled_ = nullptr;
    QCheckBox* chkTransmitted_ = nullptr;
    QCheckBox* chkAlphabetically_ = nullptr;
    std::array<QRadioButton*, 5> OptCancer_{};
    QButtonGroup* grpCancer_ = nullptr;
    QPushButton* cmdForTransmittal_ = nullptr;
    QCheckBox* chkAdmdate_ = nullptr;
    QDateEdit* dpAdmDate_ = nullptr;
    QGroupBox* Frame8_ = nullptr;
    QRadioButton* OptYes_ = nullptr;
    QRadioButton* OptNo_ = nullptr;
    QRadioButton* OptNone_ = nullptr;
    QButtonGroup* grpPBEF_ = nullptr;
    QCheckBox* chkrtpcrformat_ = nullptr;
    QRadioButton* optTransType5_ = nullptr;
    QRadioButton* optTransType1_ = nullptr;
    QRadioButton* optTransType2_ = nullptr;
    QButtonGroup* grpTransType_ = nullptr;
    QCheckBox* chkHemo_ = nullptr;
    QCheckBox* chkEClaims_ = nullptr;
    QGroupBox* fraZOPH_ = nullptr;
    QCheckBox* chkVoluntary_ = nullptr;
    QDateEdit* dpTransDate_ = nullptr;
    QGroupBox* fraType_ = nullptr;
    QComboBox* cmbType_ = nullptr;
    QCheckBox* chkMedTypeAll_ = nullptr;
    QGroupBox* fraMemberType_ = nullptr;
    std::array<QRadioButton*, 3> optOptions_{};
    QButtonGroup* grpOptions_ = nullptr;
    QGroupBox* fraIndigent_ = nullptr;
    QRadioButton* OptNHTS_ = nullptr;
    QRadioButton* Opt4PS_ = nullptr;
    QRadioButton* OptPOC_ = nullptr;
    QRadioButton* OptLGU_ = nullptr;
    QButtonGroup* grpIndigent_ = nullptr;
    std::array<QRadioButton*, 4> optAll_{};
    QButtonGroup* grpAll_ = nullptr;
    QPushButton* cmdGenerate_ = nullptr;
    QPushButton* cmdGenerateNew_ = nullptr;
    QPushButton* cmdGenerateXML_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QCheckBox* chkOldFormat_ = nullptr;

    // ---- the window's variables ----
    QString strBatchState_;
    bool blnListShown_ = false;
    bool blnSkipCloseQuestion_ = false;
    QString strIndexNumber_;
    bool blnAddForTransmittal_ = false;
    bool blnNumericAdmNum_ = false;
    bool blnOtherAdmNum_ = false;
    bool loading_ = false;
    bool closingAsked_ = false;
};

}  // namespace transmittal
