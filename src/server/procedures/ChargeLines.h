#pragma once

#include <QString>

#include "ui/Money.h"

namespace data {
class Db;
}

// The billed charge lines of an admission by category, as the computation's work rows hold
// them: davre_dumptable (idnum, UserID) holds one user's copy of the billed lines with their
// category (Position "1" room and board, "2" drugs and medicines, "3" X-ray, laboratory and
// others, "4" operating room, "N" not counted); tbMedRepClaimParts (IDNum, UserID, Position)
// holds that user's totals by category.
namespace server::charges {

// Trailing blanks removed, as the server compares keys.
QString key(const QString& value);

// Rebuilds the user's billed lines of the admission and clears the user's category totals.
void prepareLines(data::Db& db, const QString& idNum, const QString& userId);

// Totals the user's billed lines of the admission by category into the user's category rows:
// actual = every billed line of the category; the insurer's and the patient's share come from
// the saved computation when there is one, else from the charges entered on the claim.
// An out-patient visit has no room and board row.
void totalLines(data::Db& db, const QString& idNum, const QString& userId, bool outPatient);

// The total of one category of the admission as the user prepared it: after slashing when the
// user has slashing rows of the admission, else the user's billed lines, else (nothing
// prepared) the admission's billed lines.
ui::Money categoryTotal(data::Db& db, const QString& category, const QString& idNum,
                        const QString& userId);

}  // namespace server::charges
