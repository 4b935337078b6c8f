#pragma once

#include <QString>
#include <QVariantMap>

namespace computation {

// Which work rows of the admission a slashing started with "Refresh" ticked deletes first:
// none, every row, or the rows of the billing department (all but the pharmacy's, location
// "20").
enum class SlashingDeletion { None, AllWorkRows, BillingWorkRows };

// How the in-patient computation window hands a confinement to the hospital's slashing window
// (the hospital's SlashingForm: "2" the billing department's window, "3" the newer window,
// anything else the first one).
struct SlashingHandOff {
    const char* window = "frmSlashing";
    SlashingDeletion deletion = SlashingDeletion::None;
    // The first member type is chosen when none is.
    bool chooseFirstMemberType = true;
    // The window answers whether it only viewed items another user posted (then nothing is
    // refreshed); the billing department's window does not, and is always refreshed after.
    bool asksViewingOnly = true;
    // After only viewing, the first window leaves the computation nothing to save or print.
    bool disablesOnViewing = true;
    // The window's arguments other than the admission and the member type.
    QString caseType;
    bool billing = false;
    bool refreshed = false;
};

// The hand-off for a slashing form, the "Refresh" box, the chosen case type's code ("O", "I",
// "C", "D" or "").
SlashingHandOff slashingHandOff(const QString& slashingForm, bool refreshTicked,
                                const QString& caseType);

// The slashing window's arguments: IdNum, CaseType, MedType (the list position plus 1, as
// text), PatientType "INPATIENT", NewCircularPatient, and for the billing department's window
// Department "BILLING" and Refreshed.
// The window of the oldest rules passes `newCircularPatient` false.
QVariantMap slashingArguments(const SlashingHandOff& handOff, const QString& idNum,
                              int memberTypeIndex, bool newCircularPatient = true);

}  // namespace computation
