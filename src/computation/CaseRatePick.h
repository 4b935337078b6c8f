#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

namespace computation {

// What the case-rate picker hands back to the computation window that opened it, once it
// closes; the window applies it to its own controls. Index 0 is the first case rate, 1 the
// second.
struct CaseRatePick {
    // Nothing: the picker was only browsed or could not open. Picked: Select took a package.
    // Cancelled: Cancel, Esc or the close box.
    enum class Outcome { Nothing, Picked, Cancelled };
    Outcome outcome = Outcome::Nothing;
    int index = 0;
    // The repetitions of the package (its multiplier, at least 1).
    int multiplier = 1;
    // The package's name for the case rate's caption (lblCaseRates).
    QString caption;
    // The package ID less 1, as text, as the window's ComputePackage takes it.
    QString packageIdLessOne;
    // The ICD-10 or RVS code of the package chosen ("" unless picked).
    QString code;
    // The professional fee of the case rate (txtPF): the package's fee times the repetitions.
    QString pfText;
    // The second case rate's button: enabled unless the first case rate is "NONE"; unset for a
    // second case rate.
    std::optional<bool> secondCaseRateEnabled;
    // The manual allocation button: set where the pick decides it, else left.
    std::optional<bool> manualAllocationEnabled;
};

// The row of the picker's list the clerk selected, as the pick takes it.
struct CaseRateRow {
    QString packageId;
    QString code;
    // The package column ("NONE" for the no-package entry) and the name the caption shows.
    QString package;
    QString packageDesc;
    // The package's professional fee, as the list shows it.
    QString pf;
    int repetitions = 1;
};

// What the computation window's admission is to the pick: an in-patient confinement (not a
// visit), the case rates' terms in force on its admission date, and an admission number that
// ends in a digit.
struct CaseRateAdmission {
    bool inPatient = false;
    bool underCaseRateTerms = false;
    bool admissionEndsInDigit = false;
};

// A package chosen for case rate `index`: its multiplier, caption, package and code, the fee
// times the repetitions, the second case rate's button (first case rate only) and, for an
// in-patient, the manual allocation button enabled unless the first case rate under the terms
// is picked for an admission number that does not end in a digit.
CaseRatePick pickedCaseRate(int index, const CaseRateRow& row, const CaseRateAdmission& admission);

// The picker closed without a pick: nothing of the window that opened it changes, its case rate
// and its buttons included.
CaseRatePick cancelledCaseRate(int index);

// The total professional fee (lblPF) after case rate `index` was picked: the first case rate's
// fee alone, or both fees after the second.
QString caseRatesTotalPf(int index, const QString& firstPf, const QString& secondPf);

}  // namespace computation

Q_DECLARE_METATYPE(computation::CaseRatePick)
