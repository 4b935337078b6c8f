#pragma once

#include <QString>

// The look-ups whose windows tell the user about a failure or a deletion in a message box. The
// data layer answers or throws (data/modTemp_*.h); these show what the windows have always
// shown and answer as the windows expect.
namespace modTemp {

// Is the claim filed (modTemp::ReadClaimFiled). A failure is shown as "ERROR : " and its
// description (title "Message") and answers False.
bool IsClaimFiled(const QString& IdNum);

// Removes every statement-of-account line of the admission (modTemp::DeleteComputationLines);
// with Mode "2" it first says that the previous computation is deleted. A failure goes to the
// caller after the message.
void DeleteOverPackageComputation(const QString& IdNum, const QString& Mode);

// Records how one payment splits over the charge categories (modTemp::SavePaymentSplit). A
// failure is shown as its description (title "Error") and answers False.
bool UpdatePaymentRoomDrugOthers(const QString& IdNum, const QString& ORNumber, double RoomBoard,
                                 double Drugs, double Others, double OperatingRoom, double Tax,
                                 const QString& DatePaid, const QString& UserID,
                                 const QString& PaymentOrder, const QString& APVNumber);

}  // namespace modTemp
