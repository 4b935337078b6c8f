#pragma once

#include <vector>

#include "adjustments/OverMedicationDialog.h"

class QPushButton;
class QRadioButton;

namespace adjustments {

// "Update Over Medication", the first and the explicit-save slashing windows': one user's
// claimed rows of a category chosen with the options (reloaded on every choice). "&Update"
// writes the rows whose allowed quantity or amount differs from the billed one or from what
// was loaded and stays open; "Update/&Exit" writes every row and closes.
class frmOverMedicationNew : public OverMedicationDialog {
    Q_OBJECT
    Q_PROPERTY(QString UserID READ UserID WRITE setUserID)

  public:
    explicit frmOverMedicationNew(QWidget* parent = nullptr);

    QString UserID() const { return strUserID; }
    void setUserID(const QString& v) { strUserID = v; }

  protected:
    data::RecordSet loadRows() const override;
    // "All" chosen again, without a load of its own.
    void beforeLoad() override;

  private:
    // "0" all, "1" room and board .. "4" O.R.
    QString category() const;
    void optSearch_Click();
    void cmdSave_Click();
    void cmdUpdate_Click();

    QString strUserID;
    std::vector<QRadioButton*> optSearch;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace adjustments
