#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

#include "adjustments/SlashingDialog.h"

class QGroupBox;
class QRadioButton;

namespace adjustments {

// "SLASHING OF ITEMS" with an explicit save: the claim's items are tagged in the grid only and
// written to the login user's work rows when the user saves (Save, or the question on leaving,
// on a search or before Update Charges). Charges posted after the slashing are listed apart;
// Recompute deletes the user's rows and lists every item again for a new activation. The
// options filter the list by position. ViewingOnly tells the opener that it only showed another
// user's posted items.
class frmNewSlashing : public SlashingDialog {
    Q_OBJECT
    Q_PROPERTY(bool ViewingOnly READ ViewingOnly)

  public:
    explicit frmNewSlashing(QWidget* parent = nullptr);

    bool ViewingOnly() const { return blnViewingMode; }

    void Form_Load();
    // Whether the claim is computed (the posting user is then known).
    bool CheckMedActual();
    // Whether the listed user has work rows (the slashed date follows the first).
    bool CheckCompensable();
    void cmdSave_Click();

  protected:
    computation::SlashingClose closing() const override;
    void storeTag(const computation::SlashingItem&, bool) override {}
    void afterTag(const computation::SlashingItem&) override;
    void beforeHandBack() override;
    void cmdActivate_Click() override;
    void cmbSearch_Click() override {}

  private:
    // The claim's items for a user, tagged as the user's work rows are, with their totals.
    void loadList(const QString& user);
    void SearchItems(const QString& user, int option);
    void LoadLateCharges(const QString& user);
    void optSearch_Click(int option);
    void cmdRecompute_Click();
    void cmdUpdate_Click();
    void cmdDx_Click();
    // Awaiting ACTIVATE (the button over the options, the grid and the buttons locked) or
    // active.
    void setActive(bool active);
    void resetProgress();
    void selectFirstOption();
    // "Changes have been made! Do you want to save it?": Yes saves, No forgets the tags. True
    // when the tags were saved (the supervisor passed).
    bool offerSave();

    bool blnSaved = true;
    bool blnSearchLock = false;
    std::optional<QDateTime> slashedDate;
    QWidget* picSearch = nullptr;
    std::vector<QRadioButton*> optSearch;
    QGroupBox* fraLateCharges = nullptr;
    ui::FlexGrid* grdLateCharges = nullptr;
    QPushButton* cmdDx = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdSave = nullptr;
};

}  // namespace adjustments
