// The checks of the in-patient case-rate computation window: the late bill, the automatic
// relative units and the doctors' fees they give, the notices of earlier confinements.
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <vector>

#include "computation/CaseRateChecks.h"
#include "computation/DoctorFeeGrid.h"
#include "computing/DoctorFeePanel.h"
#include "computing/frmMedComputationACR.h"
#include "data/Db.h"
#include "data/Session.h"
#include "data/mdlMembers_Membership.h"
#include "data/mdlMembers_Rates.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/EntryGrid.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace computing {

// Which notices of earlier confinements the window shows: in another hospital, and within 90
// days (with the benefits list of the year).
void frmMedComputationACR::placeNotices() {
    outside::PatientVisit& visit =
        state::ensure(outside::components().objPatientStore).clsAdmission();
    const QString id = strIdNum.trimmed();
    const bool other = computation::hasOtherComputedConfinement(
        data::connection(), visit.HospitalNumber(), ui::DateValue(lblPatInfo[1]->text().trimmed()));
    const bool otherHospital = mdlMembers::IsConfinedInOtherHospital(id);
    int days = 0;
    if (other) {
        const data::RecordSet rs =
            data::connection().call(QStringLiteral("Davrelon..Davre_GetConfinedDaysDiffer"),
                                    {visit.HospitalNumber(), visit.IDNumber()});
        days = rs.recordCount() > 0 ? rs.toInt(QStringLiteral("DaysDiffer")) : 0;
    }
    const bool within90 = !other && !otherHospital && mdlMembers::IsConfinedWithin90Days(id);
    const computation::InPatientNotices n =
        computation::inPatientNotices(otherHospital, other, days, within90);
    if (n.benefitsList) {
        LoadBenefitsList();
    }
    // The bands stand in the window's column above the case rates and the computation frame:
    // the 90-day notice, the other-hospital notice under it, then the benefits list.
    Picture1->setVisible(n.within90Notice);
    Picture2->setVisible(n.otherHospitalNotice);
    fraBenefitsLeft->setVisible(n.benefitsList);
    setProperty("noticeLayout", computation::layoutName(n.layout));
    setProperty("noticeHeight", n.windowHeight);
}

}  // namespace computing
