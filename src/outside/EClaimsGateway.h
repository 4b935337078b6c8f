#pragma once

#include <QString>

#include "outside/Component.h"
#include "ui/values/Money.h"

namespace outside {

class UserSession;

// The insurer's eClaims services as the claims office calls them: the member check after a
// Claim Form 1 save. This build has no network: a request is recorded in
// Davrelon.tbMedEClaimsLog and answered here; nothing leaves the workstation. A real gateway
// can take its place behind the same operations.
class EClaimsGateway : public Component {
  public:
    void setUserContext(UserSession* session) { session_ = session; }
    // Clears the request's values.
    void Prepare();
    void setMemberPINText(const QString& v) { memberPinText_ = v; }
    void setMemberPIN(const QString& v) { memberPin_ = v; }
    void setHospitalCode(const QString& v) { hospitalCode_ = v; }
    void setHospitalName(const QString& v) { hospitalName_ = v; }
    void setTotalActualCharges(ui::Money v) { totalActualCharges_ = v; }
    void setTotalClaimAmount(ui::Money v) { totalClaimAmount_ = v; }
    void setRequestKind(int v) { requestKind_ = v; }
    const QString& MemberPIN() const { return memberPin_; }
    // The member check of an admission: records the request and answers "OK". A database
    // failure passes to the caller.
    QString CheckMember(const QString& idNum);
    // The claim tracking number of an admission's member check: records the request with the
    // number and answers a number made here (hospital code, admission number and the server's
    // time, parted by dashes). A database failure passes to the caller.
    QString GetTrackingNumber(const QString& idNum);

  protected:
    QStringList ownTables() const override { return {QStringLiteral("Davrelon.tbMedEClaimsLog")}; }

  private:
    UserSession* session_ = nullptr;
    QString memberPinText_;
    QString memberPin_;
    QString hospitalCode_;
    QString hospitalName_;
    ui::Money totalActualCharges_;
    ui::Money totalClaimAmount_;
    int requestKind_ = 0;
};

// The program's one gateway, created on first use and kept for the run (reset with the shared
// state).
EClaimsGateway& eClaimsGateway();

}  // namespace outside
