// Davre_SaveActualComputation_New: the computation save when the hospital claims ("Yes").
// Two shapes, told apart by their number of values:
//   19: IDNumber, HospitalNumber, actual 1-4, insurer 1-4, patient 1-4, userCode,
//       submission code (1 normal, 2 late), patient kind, RUV, RVS;
//   23: the same with the four refund amounts after the twelve (values 15-18), then userCode,
//       submission code, patient kind, RUV, RVS.
// Inserts or updates the claim's computation row with the columns every computation save
// writes (so that the claim record reads back whichever stored it); the entered charges and
// every other column of the row are left alone. Returns nothing.
#include "computation/ComputationRow.h"
#include "data/Procedures.h"

DAVRELON_PROCEDURE(Davre_SaveActualComputation_New) {
    computation::saveComputationRow(
        db, computation::readComputationArgs(QStringLiteral("Davre_SaveActualComputation_New"),
                                             args, 19, true));
    return {};
}
