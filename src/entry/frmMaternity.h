#pragma once

#include <QList>
#include <QStringList>

#include "entry/ClaimDialog.h"

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace entry {

// The maternity care record of one admission on four tabs: prenatal consultation, the
// follow-up consultations 2nd to 12th, the delivery outcome and the postpartum care. "Save And
// Print" saves the whole record (after the supervisor prompt when user verification is on) and
// prints it.
class frmMaternity : public ClaimDialog {
    Q_OBJECT
  public:
    explicit frmMaternity(QWidget* parent = nullptr);

    // Fills the controls from the stored record; false when there is none (or after a failure,
    // shown).
    bool LoadMaternityInfo();
    // Saves the record from the controls; false after a failure (shown).
    bool SaveMaternity();
    // The 31 values of the record as the controls give them, in the order the save sends them.
    QStringList saveValues() const;

  public slots:
    void cmdSave_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* buildHeader();
    QWidget* buildPrenatalTab();
    void addPrenatalHistoryRows(QWidget* tab1, QGridLayout* g1, int& r);
    void addRiskFactorFrames(QWidget* tab1, QGridLayout* g1, int& r);
    void addDeliveryPlanRows(QWidget* tab1, QGridLayout* g1, int& r);
    QWidget* buildFollowUpTab();
    QWidget* buildDeliveryTab();
    QWidget* buildPostpartumTab();
    void clearControls();
    void fillHeader();
    QLineEdit* textBox(QWidget* parent, const QString& name, bool list);
    QList<QLineEdit*> boxArray(QWidget* parent, const QString& name, int count, bool list);
    QList<QCheckBox*> checkArray(QWidget* parent, const QString& name, const QStringList& captions);
    QDateEdit* datePicker(QWidget* parent, const QString& name);
    QTimeEdit* timePicker(QWidget* parent, const QString& name);

    QLabel* lblPatInfo_[4];
    QTabWidget* SSTab1_;
    QDateEdit* dtpPrenatalDate_;
    QCheckBox* chkVitalSigns_;
    QCheckBox* chkAscertain_;
    QDateEdit* dtpLMPDate_;
    QLineEdit* txtMenarcheAge_;
    QList<QLineEdit*> txtObstetricHist_;
    QList<QCheckBox*> chkObstetric_;
    QList<QCheckBox*> chkMedSurg_;
    QPlainTextEdit* txtAdmDiagnosis_;
    QRadioButton* optYesNo_[2];
    QDateEdit* dtpExpectedDeliveryDate_;
    QList<QLineEdit*> txtVisitDate_;
    QList<QLineEdit*> txtAOG_;
    QList<QLineEdit*> txtWeight_;
    QList<QLineEdit*> txtCR_;
    QList<QLineEdit*> txtRR_;
    QList<QLineEdit*> txtBP_;
    QList<QLineEdit*> txtTemperature_;
    QDateEdit* dtpDeliveryDate_;
    QTimeEdit* dtpDeliveryTime_;
    QLineEdit* txtObstetricIndex_;
    QLineEdit* txtAOGbyLMP_;
    QLineEdit* txtDeliveryManner_;
    QLineEdit* txtPresentation_;
    QLineEdit* txtfetalOutcome_;
    QLineEdit* txtSex_;
    QLineEdit* txtBirthWeight_;
    QLineEdit* txtAPGARScore_;
    QDateEdit* dtpPostpartumDate_;
    QDateEdit* dtpDcrDate_;
    QTimeEdit* dtpDcrTime_;
    QList<QCheckBox*> chkPostPartum_;
    QList<QLineEdit*> txtPostPartumRemarks_;
    QList<QObject*> listBoxes_;
};

}  // namespace entry
