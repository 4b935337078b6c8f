#pragma once

#include <QString>
#include <functional>

#include "ui/values/Registry.h"

namespace computation {

// The computation window that receives a case rate chosen in the case-rate picker: the values
// the picker reads of it and the members it writes. Index 0 is the first case rate, 1 the
// second. The computation windows register theirs by the picker's patient type ("INPATIENT",
// "OUTPATIENT").
class CaseRateTarget {
  public:
    virtual ~CaseRateTarget() = default;

    // The captions the window shows (untrimmed): the admission number, the admission (or
    // registration) date and the patient's age in years.
    virtual QString admissionNumberCaption() const = 0;
    virtual QString admissionDateCaption() const = 0;
    virtual QString ageCaption() const = 0;
    // The package ID of the first case rate ("" when none).
    virtual QString firstPackageId() const = 0;
    // The package caption of a case rate (lblCaseRates), "NONE" when none.
    virtual QString caseRateCaption(int index) const = 0;
    virtual void setCaseRateCaption(int index, const QString& caption) = 0;
    // The repetition multiplier of a case rate (setFirstProcMultiplier, setSecondProcMultiplier).
    virtual void setProcMultiplier(int index, int value) = 0;
    // Stores the package of a case rate (the package ID less 1, as text) and recomputes.
    virtual void ComputePackage(int index, const QString& packageIdLessOne) = 0;
    // The professional-fee box of a case rate (txtPF), as number text.
    virtual QString pfText(int index) const = 0;
    virtual void setPfText(int index, const QString& text) = 0;
    // The total professional fee (lblPF).
    virtual void setTotalPf(const QString& text) = 0;
    // The second-case-rate button (cmdLookPackage(1)).
    virtual void setSecondCaseRateEnabled(bool enabled) = 0;
    // The manual allocation button (cmdManual); the out-patient window has none to change.
    virtual void setManualAllocationEnabled(bool enabled) = 0;
    // Takes the amounts allocated by hand to the categories back into the insurer's column.
    virtual void LoadAllocatedMedAmounts() {}
};

// The receiving windows by patient type. A factory gives the window's instance (nullptr when
// it has none open).
class CaseRateTargets {
  public:
    using Factory = std::function<CaseRateTarget*()>;
    static bool add(const QString& patType, Factory factory);
    // nullptr when no window is registered for the type or it has no instance.
    static CaseRateTarget* find(const QString& patType);

    using StandIn = ui::Registry<QString, Factory>::StandIn;
    // Tests: the factory answers for the type while the stand-in lives.
    [[nodiscard]] static StandIn standIn(const QString& patType, Factory factory);
};

}  // namespace computation
