#pragma once

#include "adjustments/OverMedicationDialog.h"

class QPushButton;

namespace adjustments {

// "Updates Over Medication", the department slashing window's: every user's claimed rows of the
// claim, the other department's rows hidden (the pharmacy's are location "20"), with the HMO
// flag toggled by a double click or Space. "Update" writes the rows whose allowed quantity,
// amount or HMO flag changed, in every user's rows of the item and location, and closes.
class frmOverMedication : public OverMedicationDialog {
    Q_OBJECT
    Q_PROPERTY(QString Department READ Department WRITE setDepartment)

  public:
    explicit frmOverMedication(QWidget* parent = nullptr);

    QString Department() const { return strDepartment; }
    void setDepartment(const QString& v) { strDepartment = v; }

  protected:
    data::RecordSet loadRows() const override;
    void afterLoad() override;

  private:
    void ApplyDepartmentFilter();
    void toggleHmo();
    void cmdUpdate_Click();

    QString strDepartment;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace adjustments
