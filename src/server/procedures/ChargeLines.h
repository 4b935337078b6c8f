#pragma once

#include <QString>

namespace data {
class Db;
}

// The billed charge lines of an admission by category, as the computation's work rows hold
// them: davre_dumptable (idnum, UserID) holds one user's copy of the billed lines with their
// category (Position "1" room and board, "2" drugs and medicines, "3" X-ray, laboratory and
// others, "4" operating room, "N" not counted); tbMedRepClaimParts (IDNum, UserID, Position)
// holds that user's totals by category.
namespace server::charges {

// Rebuilds the user's billed lines of the admission and clears the user's category totals.
// A line's category is its item's classification ("N" for an item classified as not
// counted), else the one server::proc::billingCategory gives, which the temporary totals
// (Davre_GetTempActualMedAmounts) use for an admission nobody prepared; lines that are no
// hospital charges are left out.
void prepareLines(data::Db& db, const QString& idNum, const QString& userId);

// Totals the user's billed lines of the admission by category into the user's category rows:
// actual = every billed line of the category; the insurer's and the patient's share come from
// the saved computation when there is one, else from the charges entered on the claim.
// An out-patient visit has no room and board row.
void totalLines(data::Db& db, const QString& idNum, const QString& userId, bool outPatient);

}  // namespace server::charges
