#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace state {

// What an unset date holds: 30 December 1899.
inline QDateTime zeroDateTime() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// The program-wide state: the hospital's identity and settings, the server date, the claim in
// work and the flags that windows hand to each other. Filled at start-up and read everywhere;
// tests reset it with resetGlobals(). The components live with the layer that defines them
// (outside::components(), data::shared()); resetGlobals() resets them too.
struct Globals {
    // Hospital identity, site and server date.
    double dblHospitalPCF = 0.0;
    QString strHospitalCode;
    QDateTime datPBEFImplementationDate = zeroDateTime();
    QDateTime datServerDate = zeroDateTime();
    QString strHospitalName;
    QString strHospitalAddress;
    QString strSiteCode;
    bool blnAllowUserVerification = false;
    bool blnUserValidated = false;
    bool blnActivatePhase1 = false;
    bool blnActivatePhase1_2 = false;
    bool blnActivatePhase2 = false;
    bool blnShowReportDescription = false;
    QString strSiteReportsPath;

    // Hospital settings, in the order the settings procedure returns them.
    QString strAdministrator;
    QString strAdminTitle;
    bool blnAllowCashMeds = false;
    bool blnAllowOperationDate = false;
    bool blnAllowUpdateSlashingCharges = false;
    bool blnAllowDistributeSlashing = false;
    bool blnAllowPrintOutDiagnosis = false;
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

    // The claim in work and dates that look-ups load for the windows.
    QString strCurrentIdNum;
    // The Claim Form 1 window's patient: not empty when one was chosen, and the admission
    // whose Claim Form 1 it loads.
    QString strForm1PatientKey;
    QString strForm1IdNum;
    QString strEncoderUserID;
    QDateTime datAdmDate = zeroDateTime();
    QDateTime datCF4RequireStartDate = zeroDateTime();
    QDateTime datPFPaymentCutOffDate = zeroDateTime();

    // Values the shared look-ups leave for their callers, and the texts the entry windows
    // hand to Claim Form 2 printing.
    QString strLastBirthDate;
    QString strClaimRVS;
    QString strClaimIllnessCode;
    QString strTransDatesText;
    QString strPayServiceText;
    QString strPayToText;
    QString strDischargeDate;
    QString strRelationship;
    QString strPTBFlag;
    QString strEmployeeName;
    QString strORAmount;
    double dblPhysicianPHICPF = 0.0;
    double dblSurgeonPHICPF = 0.0;
    double dblAnesthesiologistPHICPF = 0.0;
    double dblTotalPHICPF = 0.0;
    double dblMaxDailyVisit = 0.0;
    double dblDailyVisit = 0.0;
    double dblSurgeonBelow500 = 0.0;
    double dblSurgeonUp500 = 0.0;
    double dblAnesBelow500 = 0.0;
    double dblAnesUp500 = 0.0;
    double dblCaseRateAmount = 0.0;

    // Right flags that the menu rights set and windows read (rights::UserSetting).
    bool blnRightDataEntry = false;
    bool blnRightAutomaticComputation = false;
    bool blnRightFeeAdjustment = false;  // no menu ID sets it
    bool blnRightPaymentEntry = false;
    bool blnRightSOAComplete = false;
    bool blnRightForm3And4 = false;
    bool blnRightForm2 = false;
    bool blnRightReason = false;
    bool blnRightIndividualTagging = false;
    bool blnRightForm1 = false;
    bool blnRightTransmittalReport = false;
    bool blnRightTBDotsReceivable = false;
    bool blnRightTBDotsDoctorsReceivable = false;
    bool blnRightTBDotsDoctorsIn = false;
    bool blnRightTBDotsDoctorsOut = false;
    bool blnRightNewPFPayment = false;
    bool blnRightEditPayment = false;
    bool blnRightDeletePayment = false;
    bool blnRightRefundActivate = false;
    bool blnRightRefundSave = false;
    bool blnAllowTagHemo = false;
    bool blnAllowTagRT = false;
    bool blnAllowTagChemo = false;

    // Set when the program has been told to end (its last window closed or EXIT chosen).
    bool programEnded = false;
};

Globals& globals();
// Back to the state before start-up (tests): the layers above reset what they keep first,
// newest registration first, then the shared state itself.
void resetGlobals();
// Registers what a layer above resets with the shared state; returns true so that it can
// initialise a file-level constant.
bool addResetHook(std::function<void()> reset);

// Creates a component on first use.
template <class T>
T& ensure(std::shared_ptr<T>& slot) {
    if (!slot) {
        slot = std::make_shared<T>();
    }
    return *slot;
}

// Ends the program: leaves the window message loop (does nothing more when none runs, as in
// tests) and marks the state as ended.
void endProgram();

// The folder of the program: where the report templates and the site logo are looked for.
QString programFolder();
void setProgramFolder(const QString& folder);

}  // namespace state
