/*
 * Answers member checks and tracking-number requests locally and logs each as one row. Callers set
 * the request's values on the shared gateway first; these stay until Prepare clears them, so a
 * value not set again carries over from the request before.
 */
#include "outside/EClaimsGateway.h"

#include <memory>

#include "data/Db.h"
#include "data/Session.h"
#include "state/Lifetime.h"

namespace outside {

namespace {

// The slot is empty at first and after a reset, and the next eClaimsGateway() call fills it. A
// reference kept across a reset is no longer valid.
std::unique_ptr<EClaimsGateway>& gatewayInstance() {
    static std::unique_ptr<EClaimsGateway> gateway;
    return gateway;
}

[[maybe_unused]] const bool gatewayResetWithGlobals =
    state::addResetHook([] { gatewayInstance().reset(); });

}  // namespace

EClaimsGateway& eClaimsGateway() {
    if (!gatewayInstance()) {
        gatewayInstance() = std::make_unique<EClaimsGateway>();
    }
    return *gatewayInstance();
}

void EClaimsGateway::Prepare() {
    memberPinText_.clear();
    memberPin_.clear();
    hospitalCode_.clear();
    hospitalName_.clear();
    totalActualCharges_ = ui::Money();
    totalClaimAmount_ = ui::Money();
    requestKind_ = 0;
}

QString EClaimsGateway::CheckMember(const QString& idNum) {
    Q_UNUSED(idNum);
    data::Db& db = data::connection();
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedEClaimsLog (RequestDate, UserID, "
                              "MemberPIN, TrackingNumber, RequestKind, TotalActualCharges, "
                              "TotalClaimAmount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {db.serverNow(), data::employeeCode(), memberPin_, QString(), requestKind_,
                totalActualCharges_.toVariant(), totalClaimAmount_.toVariant()});
    return QStringLiteral("OK");
}

QString EClaimsGateway::GetTrackingNumber(const QString& idNum) {
    data::Db& db = data::connection();
    // The time is read once, so the logged RequestDate and the time inside the number agree.
    const QDateTime now = db.serverNow();
    // Hospital code "H01", admission "1234" and a server time of 14:07:09 give "H01-1234-", then
    // two digits each for year, month and day, then "140709". A blank hospital code becomes "H".
    const QString number =
        QStringLiteral("%1-%2-%3")
            .arg(hospitalCode_.trimmed().isEmpty() ? QStringLiteral("H") : hospitalCode_.trimmed(),
                 idNum.trimmed(), now.toString(QStringLiteral("yyMMddHHmmss")));
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedEClaimsLog (RequestDate, UserID, "
                              "MemberPIN, TrackingNumber, RequestKind, TotalActualCharges, "
                              "TotalClaimAmount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {now, data::employeeCode(), memberPin_, number, requestKind_,
                totalActualCharges_.toVariant(), totalClaimAmount_.toVariant()});
    return number;
}

}  // namespace outside
