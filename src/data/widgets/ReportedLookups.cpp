/*
 * Puts message boxes around data-layer calls for windows that expect an answer, not an exception.
 * Two of the functions catch a failure, show it and return false; the deletion lets it through to
 * its caller.
 */
#include "data/widgets/ReportedLookups.h"

#include "data/RaisedError.h"
#include "data/modTemp_ClaimStatus.h"
#include "data/modTemp_Counts.h"
#include "data/modTemp_Fees.h"
#include "data/widgets/SaveFailure.h"
#include "ui/Messages.h"

namespace modTemp {

bool IsClaimFiled(const QString& IdNum) {
    try {
        return ReadClaimFiled(IdNum);
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical + ui::vbInformation,
                        QStringLiteral("Message"));
        // False covers both an unfiled claim and a failed read; only the message tells them apart.
        return false;
    }
}

// The notice offers OK alone, so the deletion follows it in any case; a Mode other than "2"
// deletes without a word.
void DeleteOverPackageComputation(const QString& IdNum, const QString& Mode) {
    if (Mode == QLatin1String("2")) {
        ui::MsgBox(QStringLiteral("Previous computation is greater than the amount of this "
                                  "package. It will be automatically deleted. "),
                   ui::vbInformation + ui::vbOKOnly, QStringLiteral("MESSAGE"));
    }
    DeleteComputationLines(IdNum);
}

bool UpdatePaymentRoomDrugOthers(const QString& IdNum, const QString& ORNumber, double RoomBoard,
                                 double Drugs, double Others, double OperatingRoom, double Tax,
                                 const QString& DatePaid, const QString& UserID,
                                 const QString& PaymentOrder, const QString& APVNumber) {
    try {
        SavePaymentSplit(IdNum, ORNumber, RoomBoard, Drugs, Others, OperatingRoom, Tax, DatePaid,
                         UserID, PaymentOrder, APVNumber);
        return true;
    } catch (const std::exception& e) {
        // Shown without showFailure, so even a sentence meant for the clerk keeps the critical
        // icon.
        ui::MsgBox(data::errorDescription(e), ui::vbCritical, QStringLiteral("Error"));
        return false;
    }
}

}  // namespace modTemp
