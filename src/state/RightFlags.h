#pragma once

namespace state {

// The right flags that the menu rights set and the windows read (rights::UserSetting).
// One part of the program-wide state (state/Globals.h): include this header alone where
// only this part is read, so that a change to another part does not rebuild the file.
struct RightFlags {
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
};

RightFlags& rightFlags();

}  // namespace state
