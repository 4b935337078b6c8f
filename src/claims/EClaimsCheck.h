#pragma once

#include <QString>

#include "ui/values/Money.h"

namespace data {
class Db;
}
namespace outside {
class EClaimsGateway;
}

namespace claims {

// The member number as the eClaims check takes it: trimmed and without slashes (text), and
// without dashes as well (PIN); blanks inside the number stay.
struct MemberPinTexts {
    QString text;
    QString pin;
};
MemberPinTexts memberPinTexts(const QString& typed);

// What an entry window hands the eClaims check besides the member number.
struct EClaimsRequest {
    QString idNum;
    QString memberNumber;  // as typed
    ui::Money totalActualCharges;
    ui::Money totalClaimAmount;
    QString hospitalCode;
    QString hospitalName;
};

// The member check of a claim: the gateway gets the request (kind 1) and answers a tracking
// number, which is stored on the claim without its dashes; the gateway's log row and the number
// commit as one. Throws (data::DbError) with nothing stored when a statement fails or the gateway
// answers no number.
QString requestTrackingNumber(data::Db& db, outside::EClaimsGateway& gateway,
                              const EClaimsRequest& request);

}  // namespace claims
