/*
 * Turns the hospital's slashing form into the window to open, the work rows to delete first and
 * the steps around it, then builds that window's arguments from the result.
 */
#include "computation/SlashingHandOff.h"

namespace computation {

SlashingHandOff slashingHandOff(const QString& slashingForm, bool refreshTicked,
                                const QString& caseType) {
    SlashingHandOff h;
    h.caseType = caseType;
    // Each branch sets only what differs from the struct's defaults, so a new default there
    // changes every branch that does not override it.
    if (slashingForm == QLatin1String("2")) {
        h.window = "frmSlashingNew";
        h.deletion = refreshTicked ? SlashingDeletion::BillingWorkRows : SlashingDeletion::None;
        h.chooseFirstMemberType = false;
        h.asksViewingOnly = false;
        h.disablesOnViewing = false;
        h.billing = true;
        h.refreshed = refreshTicked;
    } else if (slashingForm == QLatin1String("3")) {
        // Deletion stays None in this branch even with "Refresh" ticked.
        h.window = "frmNewSlashing";
        h.disablesOnViewing = false;
    } else {
        h.deletion = refreshTicked ? SlashingDeletion::AllWorkRows : SlashingDeletion::None;
    }
    return h;
}

QVariantMap slashingArguments(const SlashingHandOff& handOff, const QString& idNum,
                              int memberTypeIndex, bool newCircularPatient) {
    // The list position counts from 0 and MedType from 1, so index 2 is passed as "3" and an index
    // of -1 as "0".
    QVariantMap args{{QStringLiteral("IdNum"), idNum},
                     {QStringLiteral("CaseType"), handOff.caseType},
                     {QStringLiteral("MedType"), QString::number(memberTypeIndex + 1)},
                     {QStringLiteral("PatientType"), QStringLiteral("INPATIENT")},
                     {QStringLiteral("NewCircularPatient"), newCircularPatient}};
    if (handOff.billing) {
        args.insert(QStringLiteral("Department"), QStringLiteral("BILLING"));
        args.insert(QStringLiteral("Refreshed"), handOff.refreshed);
    }
    return args;
}

}  // namespace computation
