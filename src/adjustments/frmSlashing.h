#pragma once

#include "adjustments/SlashingDialog.h"

namespace adjustments {

// "SLASHING OF ITEMS": every charge item of the claim, tagged one by one as not claimed from the
// insurer in the login user's work rows after ACTIVATE; the totals follow each tag. With no save
// button the work rows always hold what is shown. ViewingOnly tells the opener, after the window
// closed, that it only showed another user's posted items.
class frmSlashing : public SlashingDialog {
    Q_OBJECT
    Q_PROPERTY(bool ViewingOnly READ ViewingOnly)

  public:
    explicit frmSlashing(QWidget* parent = nullptr);

    bool ViewingOnly() const { return blnViewingMode; }

    void Form_Load();

  protected:
    computation::SlashingClose closing() const override;
    void storeTag(const computation::SlashingItem& item, bool slash) override;
    void cmdActivate_Click() override;
    void cmbSearch_Click() override;

  private:
    void cmdUpdate_Click();
    void cmdDx_Click();
    // The claim's items as the work user's rows tag them.
    void standardLoad();
    // The work user's rows again, then the login user's compensable lines.
    void reloadWorkItems();

    bool blnHasCharges = false;
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdUpdate = nullptr;
};

}  // namespace adjustments
