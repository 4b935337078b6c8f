#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include "ui/LoadedWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "Philhealth Case Rate Terms and Conditions": the terms of one case-rate code (an age
// condition, hours and an active flag, numbered within the code). Adding needs nothing more;
// changing or deleting a term first passes the supervisor prompt, always. Each change writes
// its audit row in its own transaction. Opened by name (ui::Windows "frmCaserateTerms") with
// CCode and CaseType.
class frmCaserateTerms : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QVariant CCode READ CCode WRITE setCCode)
    Q_PROPERTY(QVariant CaseType READ CaseType WRITE setCaseType)

  public:
    explicit frmCaserateTerms(QWidget* parent = nullptr);

    QVariant CCode() const { return cCode_; }
    void setCCode(const QVariant& v) { cCode_ = v.toString(); }
    QVariant CaseType() const { return caseType_; }
    void setCaseType(const QVariant& v) { caseType_ = v.toString(); }

    void FormatGrid();
    void LoadCaseRateTerms(const QString& code, const QString& caseType);
    void LoadCaseRateTermInfo(const QString& code, const QString& caseType, qint64 number);
    void LoadAgeOptions();
    void ClearTermInputs();
    void EnableTermInputs();

  public slots:
    void cmdGo_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();

  protected:
    void Form_Load() override;

  private:
    void loadingSteps();
    void cmbOption_Click();
    void flxCaseRateTerms_DblClick();
    // The supervisor prompt with the remark; true when it was passed.
    bool supervisorPasses(const QString& remarks);

    QString cCode_;
    QString caseType_;
    ui::FlexGrid* flxCaseRateTerms_;
    QGroupBox* FraTerms_;
    QGroupBox* fraAge_;
    QGroupBox* fraHours_;
    QGroupBox* fraStatus_;
    QComboBox* cmbOption_;
    QLineEdit* txtAge_;
    QLineEdit* txtHours_;
    QCheckBox* chkAllowTerms_;
    QLabel* lblCCode_;
    QLabel* lblCType_;
    QLabel* lblTermNum_;
    // The versions of the listed terms by number, and of the term loaded for an update.
    QHash<qint64, qint64> listedVersions_;
    qint64 loadedVersion_ = 0;
    QPushButton* cmdGo_;
    QPushButton* cmdAdd_;
    QPushButton* cmdDelete_;
    QPushButton* cmdCancel_;
};

}  // namespace masters
