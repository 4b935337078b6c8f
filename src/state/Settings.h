/*
 * Holds the hospital's settings as plain values that other code fills and reads; nothing here
 * checks or converts them. Until they are loaded, texts are empty, flags are false and dates hold
 * zeroDateTime(). The accessor returns a view of the one shared state object, so a value written
 * through it is seen by every later reader.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "state/Lifetime.h"

namespace state {

// The hospital's settings, read at start-up from the settings procedure.
// One part of the program-wide state (state/Globals.h): include this header alone where
// only this part is read, so that a change to another part does not rebuild the file.
struct Settings {
    QString strAdministrator;
    QString strAdminTitle;
    // The initialiser keeps the flag off until it is loaded. A new flag needs one too, or a
    // Settings declared as a local variable would hold an indeterminate value.
    bool blnAllowCashMeds = false;
    bool blnAllowOperationDate = false;
    bool blnAllowUpdateSlashingCharges = false;
    bool blnAllowDistributeSlashing = false;
    bool blnAllowPrintOutDiagnosis = false;
    // A 16-bit number, so a value above 32767 does not fit.
    qint16 intAllowedPrintOutDiagnosis = 0;
    bool blnAllowTentativeTransmittal = false;
    bool blnAllowShowElapsedClaims = false;
    bool blnAllowShowRTHClaims = false;
    bool blnAllowMaximize = false;
    bool blnAllowPrintPartV = false;
    bool blnAllowUpdateDoctorPF = false;
    bool blnAllowLateSubmission = false;
    bool blnAllowTransmittalRefiled = false;
    QString strSlashingForm;
    bool blnAllowSlashing = false;
    bool blnAllowSignatoryUserAccount = false;
    bool blnAllowPatientAutomaticCompute = false;
    bool blnAllowEntryAutomaticCompute = false;
    bool blnAllowBuildFileNew = false;
    bool blnAllowIndexNumber = false;
    bool blnAllowDirectAutomaticCompute = false;
    bool blnAllowDeleteTransmittal = false;
    bool blnAllowShowPerformedDate = false;
    bool blnAllowLockedFormsPrinting = false;
    // Starts at a real date, not a null one: isNull() and isValid() cannot tell whether it was
    // loaded, but a comparison with zeroDateTime() can. The same goes for the other dates below.
    QDateTime datFormsImplementationDate = zeroDateTime();
    QDateTime datACRFormsImplementationDate = zeroDateTime();
    QDateTime datFormsCutoverDate = zeroDateTime();
    bool blnAllowSeparatePart45 = false;
    bool blnAllowEditPatientDays = false;
    bool blnAllowPart23Signatory = false;
    QString strAccountNum;
    QDateTime datBenefitsImplementationDate = zeroDateTime();
    bool blnPart34OnEntry = false;
    bool blnAllowCaseRateTerms = false;
    QDateTime datCaseRateTermsImplementationDate = zeroDateTime();
    bool blnAllowFieldsCF2 = false;
    bool blnEnablePFPHICValidCF1 = false;
    bool blnValidate90DaysCaseRate = false;
    bool blnAllowShowAdmittedPHICPx = false;
    QDateTime datShowAdmittedPHICPxDate = zeroDateTime();
    bool blnAllowSplitCaseRate = false;
    bool blnDistributeWholeCaseRate = false;
    bool blnValidateVerifiedCF4Transmittal = false;
};

// The reference stays good until resetGlobals() replaces the shared object; call this again after
// a reset.
Settings& settings();

}  // namespace state
