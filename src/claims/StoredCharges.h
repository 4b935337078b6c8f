#pragma once

#include <QString>

#include "claims/ClaimInput.h"

namespace data {
class Db;
}
namespace outside {
class ClaimCharges;
}

namespace claims {

// A stored claim's charges weighed against the charges it files (outside::filedCharges: its
// computation on the bill, what Claim Form 2 and the eClaims file carry), and the bill read
// against the claim's lines as it stands now (computation::readClaimAgainstBill).
struct StoredChargesNotice {
    // The charges the claim files as the entry window's grid shows them (rows 1 to 5: actual,
    // hospital, patient), offered to the clerk when they differ from the stored ones.
    CellTexts filed;
    // Whether the stored charges differ from the filed ones, to the cent.
    bool differs = false;
    // The clerk's words: each category whose stored charges differ, with both; each bill line
    // billing deleted, changed or added since the claim was computed and what to do ("" when
    // there is nothing to say).
    QString message;
};

// The notice of the claim `idNum` whose charges (entered and computed, as the claim record
// loaded them) the entry window shows. Reads only. A claim without entered charges shows the
// filed ones: nothing differs.
StoredChargesNotice storedChargesNotice(data::Db& db, const QString& idNum,
                                        const outside::ClaimCharges& charges);

}  // namespace claims
