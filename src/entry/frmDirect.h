#pragma once

#include <QString>
#include <array>

#include "entry/ClaimEntryWindow.h"
#include "ui/Windows.h"

class QListWidget;

namespace entry {

// The claim entry window of a member who files directly with the insurer ("Davrelon Data
// Entry", reached by name as "frmDirect" with IdNum: a stored "D" claim, an admission or visit
// number, or "NEW"): patient and confinement, member and employer, five diagnoses, charges, ten
// doctor rows by fixed places, the TB-DOTS data and the waiver data. Save stores the claim and
// closes; Print Form 2 and Print Waiver store it first and hand the print over.
class frmDirect : public ClaimEntryWindow {
    Q_OBJECT

  public:
    explicit frmDirect(QWidget* parent = nullptr);

    claims::Era era() const override { return claims::Era::DirectFiler; }
    claims::ClaimInput claimInput() override;
    void Form_Load() override;
    // The claim record's claim, else the admission's, else the visit's, else a new claim.
    void LoadInfo(const QString& stridnum) override;

    // The claim's own columns beside the claim record.
    void LoadUpdateTBDots(const QString& mode);
    void Davre_GetTransmittalCategory(const QString& idNum, const QString& memberType);
    QString transmittalLetter() const;
    int LoadPatientDays(const QString& idNum);
    void LoadWaiverData(const QString& idNum);

    // The transaction dates listed, in list order.
    QList<QDate> transactionDates() const;

  public slots:
    void cmdSave_Click();
    void cmdPrintClaim_Click();
    void cmdWaiver_Click();
    void cmdPrint_Click();
    void cmdPrintWaiver_Click();
    void cmdDelete_Click();
    void optWaiver_Click(int index);
    void cmbType_Click();
    void optTBDots_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The direct filer's time box is open at every site.
    bool dischargeTimeTypable(bool) const override { return true; }

  private:
    friend class frmDirectLayout;

    void buildGrids();
    void loadStoredDirectClaim(outside::ClaimRecord& claim);
    void loadRegistration(bool admission);
    void showNewClaim();
    void clearOptions(QRadioButton* const* options, int count);
    bool directRefused(const claims::ClaimInput& input);
    QLabel* buddyLabel(QWidget* field) const;
    // The save shared by Save and both prints: true when the claim was stored.
    bool storeClaim(bool markFiled, bool withPatientDays, bool withTransmittal);
    int chosenWaiver() const;

    QString strWaiverDates;

  public:
    QRadioButton* optTBDotsYes = nullptr;
    QRadioButton* optTBDotsNo = nullptr;
    // TB DOTS tab.
    std::array<QRadioButton*, 2> optClassTB{};
    QLineEdit* txtExtraPulmonary = nullptr;
    std::array<QRadioButton*, 6> optPatientType{};
    std::array<QRadioButton*, 5> optCategory1{};
    std::array<QRadioButton*, 4> optCategory2{};
    std::array<QRadioButton*, 3> optCategory3{};
    std::array<QRadioButton*, 3> optRegEnrollment{};
    QDateEdit* dpDeathDate = nullptr;
    // Waiver tab.
    QLabel* lblTransaction = nullptr;
    QDateEdit* dtTransaction = nullptr;
    QListWidget* lstTransDates = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtORNumber = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblExams = nullptr;
    QLineEdit* txtExaminations = nullptr;
    QGroupBox* fraORType = nullptr;
    std::array<QRadioButton*, 2> optSingle{};
    // Buttons and the option frames of the prints.
    QPushButton* cmdWaiver = nullptr;
    QGroupBox* fraPrint = nullptr;
    std::array<QRadioButton*, 2> OptPrint{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* fraWaiver = nullptr;
    std::array<QRadioButton*, 4> optWaiver{};
    QPushButton* cmdPrintWaiver = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace entry
