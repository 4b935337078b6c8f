#pragma once

namespace computation {

// Where the in-patient computation window of claims before case rates puts its parts, in twips,
// after asking whether the patient has another computed confinement (`otherConfinement`, with
// `daysDiffer` the days between the two: 90 or fewer is near) and a confinement in another
// hospital (`otherHospital`). The notice of a near confinement and the other-hospital notice
// stand between the patient frame and the computation frame (the first at 3375, a second at
// 3845); a notice not shown lies below the window's visible area. The benefits list of the earlier
// confinements is loaded in the near cases.
struct BeforeCaseRatesLayout {
    int height = 0;
    int computationFrame = 0;  // Frame2
    int doctorsFrame = 0;      // Frame3
    int firstButtonRow = 0;    // Recompute, Slashing, Save, Close
    int secondButtonRow = 0;   // Calculator, Tentative / Distribute, Part 3 and 4, Charges
    int lateBox = 0;
    int refreshBox = 0;
    int packageBox = 0;
    int nearNotice = 0;           // Picture1
    int otherHospitalNotice = 0;  // Picture2
    bool benefitsList = false;

    bool nearNoticeShown() const { return nearNotice <= NoticeBandsEnd; }
    bool otherHospitalNoticeShown() const { return otherHospitalNotice <= NoticeBandsEnd; }

    // The top of the second notice band: every shown notice stands at or above it.
    static constexpr int NoticeBandsEnd = 3845;
};
BeforeCaseRatesLayout beforeCaseRatesLayout(bool otherConfinement, int daysDiffer,
                                            bool otherHospital);

}  // namespace computation
