#pragma once

#include <QDialog>
#include <QString>

#include "computation/CaseRatePick.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace data {
class RecordSet;
}
namespace ui {
class FlexGrid;
}

namespace entry {

// The case-rate picker: the insurer's case-rate packages, searched by description, ICD-10
// code or RVS code, for a first (strCase "1") or a second case rate (any other strCase). Opened
// by a computation window of strPatType ("INPATIENT", "OUTPATIENT") with what the rules read of
// it (AdmissionNumber, AdmissionDate and Age as its captions show them, FirstPackageID), Select
// checks the pick against the eligibility rules and closes; the window's answer is the pick
// (computation::CaseRatePick, also its Cancel), which the computation window applies to its own
// controls. The chosen code is ICDRVSCode. Repetitions is the case rate's multiplier in the
// opener (0 for none yet): the repetition box starts there, so that a case rate picked again
// keeps its sessions unless the clerk types others; a package that cannot be claimed more than
// once is taken once whatever the box holds. With Browse (the main window's reference list)
// Select is hidden and the other button reads "Close".
class frmLookUp : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString strCase MEMBER strCase)
    Q_PROPERTY(QString strPatType MEMBER strPatType)
    Q_PROPERTY(bool Browse MEMBER browse_)
    Q_PROPERTY(QString AdmissionNumber MEMBER admissionNumber_)
    Q_PROPERTY(QString AdmissionDate MEMBER admissionDate_)
    Q_PROPERTY(QString Age MEMBER age_)
    Q_PROPERTY(QString FirstPackageID MEMBER firstPackageId_)
    Q_PROPERTY(int Repetitions MEMBER repetitions_)
    Q_PROPERTY(QString ICDRVSCode READ ICDRVSCode)

  public:
    explicit frmLookUp(QWidget* parent = nullptr);

    QString strCase;
    QString strPatType;

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    const QString& ICDRVSCode() const { return icdRvsCode_; }
    // What the last showing hands back to the computation window that opened it.
    const computation::CaseRatePick& Pick() const { return pick_; }

    int showModal();

    // The lists (shown in flxPackage).
    void LoadPackageList();
    void SearchPackages(const QString& text, const QString& kind);

    // The 90-day repeat rule on the selected row: true when another claim of the patient has
    // the row's code in the same role and was discharged at most 90 days before today.
    bool GetFirstCaseRateDaysDiffer();
    bool GetSecondCaseRateDaysDiffer();
    QString GetAdmissionHospNum() const;
    static QString GetPackageCanMultiple(const QString& packageId);

  public slots:
    void cmdSelect_Click();
    void cmdCancel_Click();
    // Cancel, Esc and the close box.
    void reject() override;

  private:
    bool daysDiffer(bool first);
    bool selectedRow(int& row) const;
    QString cell(int col) const;
    // Whether the selected row's package can be claimed more than once.
    bool rowRepeats() const;
    // The repetitions Select takes: the box's count (at least 1), 1 for a package claimed once.
    int repetitions() const;
    // Whether the opener computes for a patient type (the picks go back to it).
    bool forComputation() const;
    bool caseRateTermsInForce() const;
    void formatGrid(const QString& format);
    // The rows in the list (one empty row when there are none), laid out by the format.
    void showRows(const data::RecordSet& rs, const QString& format);
    void txtSearch_Change();
    void optSearchType_Click();
    void flxPackage_Click();
    QString searchKind() const;

    QString idNum_;
    QString icdRvsCode_;
    QString admissionNumber_, admissionDate_, age_, firstPackageId_;
    computation::CaseRatePick pick_;
    bool browse_ = false;
    int repetitions_ = 0;
    QLineEdit* txtSearch_;
    QRadioButton* optSearchType_[3];
    QPushButton* cmdOptions_[2];
    QGroupBox* fraRepetition_;
    QLineEdit* txtRepitition_;
    ui::FlexGrid* flxPackage_;
    int dataRows_ = 0;
};

}  // namespace entry
