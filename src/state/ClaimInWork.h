#pragma once

#include <QDateTime>
#include <QString>

#include "state/Lifetime.h"

namespace state {

// The claim in work and the dates that look-ups load for the windows.
// One part of the program-wide state (state/Globals.h): include this header alone where
// only this part is read, so that a change to another part does not rebuild the file.
struct ClaimInWork {
    QString strCurrentIdNum;
    // The Claim Form 1 window's patient: not empty when one was chosen, and the admission
    // whose Claim Form 1 it loads.
    QString strForm1PatientKey;
    QString strForm1IdNum;
    QString strEncoderUserID;
    QDateTime datAdmDate = zeroDateTime();
    QDateTime datCF4RequireStartDate = zeroDateTime();
    QDateTime datPFPaymentCutOffDate = zeroDateTime();
};

ClaimInWork& claimInWork();

}  // namespace state
