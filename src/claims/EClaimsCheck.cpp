/*
 * Sends one claim's member number, charges and hospital to the eClaims gateway and stores the
 * tracking number it answers on the claim row.
 */
#include "claims/EClaimsCheck.h"

#include "data/Db.h"
#include "data/DbError.h"
#include "outside/EClaimsGateway.h"

namespace claims {

MemberPinTexts memberPinTexts(const QString& typed) {
    MemberPinTexts texts;
    texts.text = typed.trimmed().remove(QLatin1Char('/'));
    // The PIN is cut from the cleaned text, so " 12-345/6 " gives text "12-3456" and PIN "123456".
    texts.pin = QString(texts.text).remove(QLatin1Char('-'));
    return texts;
}

QString requestTrackingNumber(data::Db& db, outside::EClaimsGateway& gateway,
                              const EClaimsRequest& request) {
    const MemberPinTexts pin = memberPinTexts(request.memberNumber);
    gateway.Prepare();
    gateway.setMemberPINText(pin.text);
    gateway.setMemberPIN(pin.pin);
    gateway.setTotalActualCharges(request.totalActualCharges);
    gateway.setTotalClaimAmount(request.totalClaimAmount);
    gateway.setRequestKind(1);
    gateway.setHospitalCode(request.hospitalCode);
    gateway.setHospitalName(request.hospitalName);
    // Opened before the gateway call, so that what the call logs commits together with the update
    // below.
    data::Transaction transaction(db);
    const QString number = gateway.GetTrackingNumber(request.idNum).remove(QLatin1Char('-'));
    // Dashes are already gone here, so an answer of dashes or blanks alone also counts as none.
    if (number.trimmed().isEmpty())
        throw data::DbError(QStringLiteral("The eClaims check gave no tracking number."));
    db.execute(
        QStringLiteral("UPDATE Davrelon.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?"),
        {number, request.idNum.trimmed()});
    transaction.commit();
    return number;
}

}  // namespace claims
