#pragma once

#include <QString>

#include "claims/Era.h"

namespace data {
class Db;
}

// The claim-form parts the report viewer prints (Parts II to IV, the tentative parts, the claim
// signature form) as one value: what their report kinds choose the template by and print beside
// the viewer's own values, read once for the claim (loadClaimPartsForm).
namespace claims {

struct ClaimPartsForm {
    // The admission date as the admission look-up gives it ("" when there is none).
    QString admissionText;
    // The claim carries a benefit package (its package is above 1).
    bool packagePatient = false;
    // The claim's supplement: the confinement, the account number, and the admission and
    // discharge "MM/dd/yyyy hh:mm am/pm" (all "" without a row).
    QString confinement;
    QString accountNumber;
    QString admittedAt;
    QString dischargedAt;
    // The active signatory (name and capacity, "" when none is active).
    QString signatoryName;
    QString signatoryCapacity;
    // The cash-medicines tick and the outside purchases ("#######.00", "0" without a claim row).
    bool cashMeds = false;
    QString outsidePurchases;
};

// What a kind prints of the value; the package, the signatory and the cash medicines only for an
// admission on the newer forms.
struct ClaimPartsNeeds {
    bool admission = false;
    bool supplement = false;
    bool packagePatient = false;
    bool signatory = false;
    bool cashMedicines = false;
};

ClaimPartsForm loadClaimPartsForm(data::Db& db, const QString& idNum, const ClaimPartsNeeds& needs,
                                  const EraSettings& eras);

}  // namespace claims
