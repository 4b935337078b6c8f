#pragma once

#include <QString>
#include <array>

#include "entry/ClaimEntryWindow.h"

namespace entry {

// The claim entry window of admissions before the forms implementation date (the oldest claim
// format): four tabs, a doctors grid of three rows per number without cardiologists, and a
// print frame that chooses plain or pre-printed paper; reached by name as "frmOldEntry".
class frmOldEntry : public ClaimEntryWindow {
    Q_OBJECT

  public:
    explicit frmOldEntry(QWidget* parent = nullptr);

    claims::Era era() const override { return claims::Era::Oldest; }
    claims::ClaimInput claimInput() override;

    // The opening: work tables, grids, member types, the claim, totals, filed tick, footer,
    // admitting type.
    void Form_Load() override;
    void LoadInfo(const QString& stridnum) override;

  public slots:
    void cmdSave_Click();
    // Shows the print frame; its "&Cancel" hides it again.
    void cmdPrintClaim_Click();
    void Command3_Click();
    // Saves the claim and hands Claim Form 2 over on the paper chosen; the window stays open.
    void cmdPrint_Click();
    // The member type chosen: the member number's label and, where the claim keeps one, the
    // transmittal category frame.
    void cmbType_Click();

  protected:
    bool newClaimShowsPtb(const QString& flag) const override;
    // The oldest format's time box is the same for both kinds of claim.
    bool dischargeTimeTypable(bool inPatient) const override;

  private:
    friend class frmOldEntryLayout;

    // Names the doctors on the unlabelled fifth rows, which the claim does not keep.
    void noteFifthDoctors();

  public:
    // The print frame ("Print Option").
    QGroupBox* fraPrint = nullptr;
    std::array<QRadioButton*, 2> OptPrint{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command3 = nullptr;
    // The member number's label, captioned by the member type.
    QLabel* lblMemberType = nullptr;
};

}  // namespace entry
