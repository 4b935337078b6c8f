#pragma once

#include <QString>

#include "adjustments/SlashingDialog.h"

namespace adjustments {

// "Slashing of Items" of one department ("BILLING" from a computation window, "PHARMA" from the
// pharmacy's slashing): the claim's charge items, tagged one by one as not claimed from the
// insurer in every user's rows, the server's amounts recomputed and billing's categories posted
// after each tag, for the computation window that opened it; "Update Charges" (over-medication)
// and, for the pharmacy, "Print Charges". Items are tagged after ACTIVATE put them into the work
// rows.
class frmSlashingNew : public SlashingDialog {
    Q_OBJECT
    Q_PROPERTY(QString Department READ Department WRITE setDepartment)
    Q_PROPERTY(bool Refreshed READ Refreshed WRITE setRefreshed)

  public:
    explicit frmSlashingNew(QWidget* parent = nullptr);

    QString Department() const { return strDepartment; }
    void setDepartment(const QString& v) { strDepartment = v; }
    bool Refreshed() const { return blnRefreshed; }
    void setRefreshed(bool v) { blnRefreshed = v; }

    // The opening: the mode, the items, their tags, the department filter and the totals.
    void Form_Load();

  protected:
    computation::SlashingClose closing() const override;
    void storeTag(const computation::SlashingItem& item, bool slash) override;
    void afterTag(const computation::SlashingItem& item) override;
    void cmdActivate_Click() override;
    void cmbSearch_Click() override;

  private:
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void applyDepartmentFilter();
    void showPrint();
    // Posts every grid row's category when the login user has computed rows of the claim.
    void AutoComputation();
    void postCategory(const QString& position);
    // The work rows again with their tags, filter and totals, then the server's amounts.
    void reloadWorkItems();

    QString strDepartment;
    bool blnRefreshed = false;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdPrint = nullptr;
};

}  // namespace adjustments
