#pragma once

#include <QString>
#include <array>

#include "ui/values/Money.h"

namespace data {
class Db;
}

namespace outside {

// The fifteen amounts of a claim's charges: actual charges, the hospital claim (the insurer's
// share) and the patient's share, each for room and board, drugs and medicines, X-ray,
// laboratory and others, operating room and outside purchases.
class ChargeValues {
  public:
    enum Category { RoomBoard, Drugs, Others, OR, Outside };
    enum Share { Actual, Hospital, Patient };

    ui::Money ActualRoomBoard() const { return at(Actual, RoomBoard); }
    ui::Money ActualDrugs() const { return at(Actual, Drugs); }
    ui::Money ActualOthers() const { return at(Actual, Others); }
    ui::Money ActualOR() const { return at(Actual, OR); }
    ui::Money ActualOutside() const { return at(Actual, Outside); }
    ui::Money HospitalRoomBoard() const { return at(Hospital, RoomBoard); }
    ui::Money HospitalDrugs() const { return at(Hospital, Drugs); }
    ui::Money HospitalOthers() const { return at(Hospital, Others); }
    ui::Money HospitalOR() const { return at(Hospital, OR); }
    ui::Money HospitalOutside() const { return at(Hospital, Outside); }
    ui::Money PatientRoomBoard() const { return at(Patient, RoomBoard); }
    ui::Money PatientDrugs() const { return at(Patient, Drugs); }
    ui::Money PatientOthers() const { return at(Patient, Others); }
    ui::Money PatientOR() const { return at(Patient, OR); }
    ui::Money PatientOutside() const { return at(Patient, Outside); }

    ui::Money at(Share share, Category category) const { return values_[index(share, category)]; }

  protected:
    void set(Share share, Category category, ui::Money v) { values_[index(share, category)] = v; }
    void clearValues() { values_.fill(ui::Money()); }

  private:
    static size_t index(Share share, Category category) {
        return static_cast<size_t>(share) * 5 + static_cast<size_t>(category);
    }
    std::array<ui::Money, 15> values_{};
};

// The charges as entered on the claim form (Davrelon.tbMedClaim).
class ChargeAmounts : public ChargeValues {
  public:
    void setActualRoomBoard(ui::Money v) { set(Actual, RoomBoard, v); }
    void setActualDrugs(ui::Money v) { set(Actual, Drugs, v); }
    void setActualOthers(ui::Money v) { set(Actual, Others, v); }
    void setActualOR(ui::Money v) { set(Actual, OR, v); }
    void setActualOutside(ui::Money v) { set(Actual, Outside, v); }
    void setHospitalRoomBoard(ui::Money v) { set(Hospital, RoomBoard, v); }
    void setHospitalDrugs(ui::Money v) { set(Hospital, Drugs, v); }
    void setHospitalOthers(ui::Money v) { set(Hospital, Others, v); }
    void setHospitalOR(ui::Money v) { set(Hospital, OR, v); }
    void setHospitalOutside(ui::Money v) { set(Hospital, Outside, v); }
    void setPatientRoomBoard(ui::Money v) { set(Patient, RoomBoard, v); }
    void setPatientDrugs(ui::Money v) { set(Patient, Drugs, v); }
    void setPatientOthers(ui::Money v) { set(Patient, Others, v); }
    void setPatientOR(ui::Money v) { set(Patient, OR, v); }
    void setPatientOutside(ui::Money v) { set(Patient, Outside, v); }
    using ChargeValues::set;

    // Reads the claim's entered charges; not found leaves every amount 0.
    bool Load(const QString& idNum, bool* found = nullptr);
    // Whether the last Load found entered charges.
    bool loaded() const { return found_; }

    void clear();
    void save(data::Db& db, const QString& idKey) const;

  private:
    bool found_ = false;
};

// The saved computation of a claim (Davrelon.tbMedActual). The outside amounts are always 0.
class ComputedAmounts : public ChargeValues {
  public:
    double RUVPoints() const { return ruvPoints_; }
    const QString& RVSCode() const { return rvsCode_; }

    // Found = the admission has a computation row; not found leaves 0 and "".
    bool Load(const QString& idNum, bool* found = nullptr);

    // Stores an out-patient computation in one transaction: inserts or updates the visit's row
    // with the hospital number, the twelve amounts, the user (the encoder), submission code,
    // patient kind, RUV points, the RVS code as given and the server time; every other column
    // of the row keeps its value. Afterwards this object holds the saved values. `flag20` is
    // accepted and ignored; `*result` is set to 0.
    void SaveOutPatient(const QString& idNum, const QString& hospNum, ui::Money actualRoomBoard,
                        ui::Money actualDrugs, ui::Money actualOthers, ui::Money actualOR,
                        ui::Money insurerRoomBoard, ui::Money insurerDrugs, ui::Money insurerOthers,
                        ui::Money insurerOR, ui::Money patientRoomBoard, ui::Money patientDrugs,
                        ui::Money patientOthers, ui::Money patientOR, const QString& userId,
                        int submissionCode, int patientKind, double ruvPoints,
                        const QString& rvsCode, bool flag20 = true, int* result = nullptr);

    void clear();

  private:
    double ruvPoints_ = 0.0;
    QString rvsCode_;
};

// The hospital claim by category: the entered charges when the claim has them, otherwise the
// saved computation.
class HospitalClaimTotals {
  public:
    HospitalClaimTotals(ui::Money roomBoard, ui::Money drugs, ui::Money others, ui::Money orFee,
                        ui::Money outside)
        : roomBoard_(roomBoard), drugs_(drugs), others_(others), or_(orFee), outside_(outside) {}
    ui::Money RoomBoard() const { return roomBoard_; }
    ui::Money Drugs() const { return drugs_; }
    ui::Money Others() const { return others_; }
    ui::Money OR() const { return or_; }
    // The four categories plus the outside purchases of the entered charges.
    ui::Money Total() const { return roomBoard_ + drugs_ + others_ + or_ + outside_; }

  private:
    ui::Money roomBoard_, drugs_, others_, or_, outside_;
};

// The charges a claim files, one source for Claim Form 2 Part III, the eClaims file and what
// claim entry weighs its stored charges against: each charge category of the bill (room and
// board to operating room) as the saved computation gives it, its actual charges, the insurer's
// share and the patient's, when the computation has an insurer's share of any category; else
// each as entered. The purchases outside the hospital, which the computation has not, always as
// entered. So each category's actual charges are its two shares as computed, from one source.
ChargeAmounts filedCharges(const ChargeAmounts& entered, const ComputedAmounts& computed);
// Whether the saved computation has an insurer's share of any category (filedCharges then takes
// the four categories from it).
bool insurerSharesComputed(const ComputedAmounts& computed);

class ClaimCharges {
  public:
    ChargeAmounts& ClaimAmounts() { return claimAmounts_; }
    const ChargeAmounts& ClaimAmounts() const { return claimAmounts_; }
    outside::ComputedAmounts& ComputedAmounts() { return computedAmounts_; }
    const outside::ComputedAmounts& ComputedAmounts() const { return computedAmounts_; }
    HospitalClaimTotals HospitalClaim() const;

    void clear();

  private:
    ChargeAmounts claimAmounts_;
    outside::ComputedAmounts computedAmounts_;
};

}  // namespace outside
