#pragma once

#include <QString>

namespace state {

// Values the shared look-ups leave for their callers, and the texts the entry windows hand
// to Claim Form 2 printing.
// One part of the program-wide state (state/Globals.h): include this header alone where
// only this part is read, so that a change to another part does not rebuild the file.
struct Handover {
    QString strLastBirthDate;
    QString strClaimRVS;
    QString strClaimIllnessCode;
    QString strTransDatesText;
    QString strPayServiceText;
    QString strPayToText;
    QString strPTBFlag;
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
};

Handover& handover();

}  // namespace state
