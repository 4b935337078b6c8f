#pragma once

#include <QString>

#include "ui/values/Money.h"

namespace outside {

// The billed (actual) charges of an admission, computed in one user's work rows.
class ClaimComputation {
  public:
    // Prepares the user's charge work rows of the admission (Davre_CreateTempTable): the
    // billed lines by category, and no category totals yet.
    void GatherCharges(const QString& idNum, const QString& userId);
    // Totals the user's work rows by category (Davre_AutoComputeCharges for patient kind 1,
    // Davre_AutoComputeChargesOP for kind 2) and reads the four actual totals. Found = the user
    // has prepared at least one billed line of the admission; otherwise the totals are 0.
    // Another patient kind throws OutsideError.
    bool ComputeActualCharges(const QString& idNum, const QString& userId, int patientKind,
                              bool* found = nullptr);

    ui::Money ActualRoomBoard() const { return roomBoard_; }
    ui::Money ActualDrugs() const { return drugs_; }
    ui::Money ActualOthers() const { return others_; }
    ui::Money ActualOR() const { return or_; }

    void clear();

  private:
    ui::Money roomBoard_, drugs_, others_, or_;
};

}  // namespace outside
