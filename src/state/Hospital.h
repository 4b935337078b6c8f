#pragma once

#include <QDateTime>
#include <QString>

#include "state/Lifetime.h"

namespace state {

// The hospital's identity, its site and the server date, set at start-up.
// One part of the program-wide state (state/Globals.h): include this header alone where
// only this part is read, so that a change to another part does not rebuild the file.
struct Hospital {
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
};

Hospital& hospital();

}  // namespace state
