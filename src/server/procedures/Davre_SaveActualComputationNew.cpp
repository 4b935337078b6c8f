// Davre_SaveActualComputationNew: the computation save when the hospital does not claim
// ("No"). Two shapes, told apart by their number of values:
//   17: IDNumber, HospitalNumber, actual 1-4, insurer 1-4, patient 1-4, userCode, RUV, RVS;
//   21: the same with the four refund amounts after the twelve (values 15-18).
// Writes the computation row as Davre_SaveActualComputation_New does; the submission code and
// patient kind are not sent and keep their values. Returns nothing.
#include "computation/ComputationRow.h"
#include "data/Procedures.h"

DAVRELON_PROCEDURE(Davre_SaveActualComputationNew) {
    computation::saveComputationRow(
        db, computation::readComputationArgs(QStringLiteral("Davre_SaveActualComputationNew"), args,
                                             17, false));
    return {};
}
