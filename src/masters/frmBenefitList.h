#pragma once

#include <QString>
#include <QVariant>

#include "ui/LoadedWindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace masters {

// "List of Previous Confinements": the patient's earlier confinements and those of the
// member's other dependents, the case rates of the confinement chosen in each list, and the
// benefit days consumed and left. A patient who is the member sees only the left half. Only
// reads. Opened by name (ui::Windows "frmBenefitList") with HospNum, IdNum and MemberNum.
class frmBenefitList : public ui::LoadedWindow {
    Q_OBJECT
    Q_PROPERTY(QVariant HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QVariant IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QVariant MemberNum READ MemberNum WRITE setMemberNum)

  public:
    explicit frmBenefitList(QWidget* parent = nullptr);

    QVariant HospNum() const { return hospNum_; }
    void setHospNum(const QVariant& v) { hospNum_ = v.toString(); }
    QVariant IdNum() const { return idNum_; }
    void setIdNum(const QVariant& v) { idNum_ = v.toString(); }
    QVariant MemberNum() const { return memberNum_; }
    void setMemberNum(const QVariant& v) { memberNum_ = v.toString(); }

    void LoadPatientConfinements();
    void LoadOtherDependentConfinements();
    void LoadConfinementCaseRates(const QString& idNum);
    void LoadDependentConfinementCaseRates(const QString& idNum);
    void ComputeBenefitDaysAsMember();
    void ComputeBenefitDaysAsDependent();

  protected:
    void Form_Load() override;

  private:
    void formatConfinementGrid(ui::FlexGrid& grid);
    void fillConfinements(ui::FlexGrid& grid, bool other);
    void showCaseRates(const QString& idNum, QLineEdit* first, QLineEdit* second);
    // The hospital and admission numbers the benefit days are counted for.
    std::pair<QString, QString> countedAdmission() const;

    QString hospNum_;
    QString idNum_;
    QString memberNum_;
    bool isMember_ = false;
    QGroupBox* fraOther_;
    ui::FlexGrid* grdBenefits_;
    ui::FlexGrid* grdOtherBenefits_;
    QLineEdit* txtFirstCR_;
    QLineEdit* txtSecondCR_;
    QLineEdit* txtConsumed_;
    QLineEdit* txtAvailable_;
    QLineEdit* txtOtherFirstCR_;
    QLineEdit* txtOtherSecondCR_;
    QLineEdit* txtOtherConsumed_;
    QLineEdit* txtOtherAvailable_;
    QPushButton* cmdClose_;
};

}  // namespace masters
