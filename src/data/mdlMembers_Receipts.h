#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace state {
struct SiteProfile;
}

// Doctors' fees of a claim, official receipts of the insurer's payments and two
// values of the hospital record.
namespace mdlMembers {

// The insurer's shares of the doctors' fees of a claim, by role, as LoadDoctorPHICPF fills them.
struct DoctorPHICPF {
    double physician = 0.0;
    double surgeon = 0.0;
    double anesthesiologist = 0.0;
    double total() const { return surgeon + physician + anesthesiologist; }
};
// The shares given with the insurer's share of the doctor's fee on the admission read into the
// role's ("P" physician, "S" surgeon, "A" anesthesiologist; 0 when the doctor has no row on
// the claim); another role leaves the shares as they were.
DoctorPHICPF LoadDoctorPHICPF(DoctorPHICPF shares, const QString& IdNum, const QString& DoctorCode,
                              const QString& Role);
// The doctor's PMCC code; "" when none.
QString GetDoctorPMCC(const QString& DoctorID);
// Does a doctor row of the claim paid under that official receipt carry a voucher.
bool HasDoctorPaymentVoucher(const QString& IdNum, const QVariant& ORNumber);
// Normalises the official-receipt number in place to the cashier's form ("OR" in front, and "N"
// behind where the hospital's receipts carry it: data::cashierForm), finds the receipt where the
// hospital's cashier records the insurer's payments and returns its amount ("########0.00"; none
// when not found), as data::cashierReceipt reads it on the session's connection. The hospital's
// ways are those of the site profile given; AccountNum is the hospital's own account among the
// insurer's (the hospital settings' account number).
std::optional<QString> LoadORAmount(QString& ORNumber, const state::SiteProfile& site,
                                    const QString& AccountNum);
// The amount of the receipt that payments already use (those of the admission left out when
// one is given), counted the way of the site profile given.
double GetORAmountApplied(const QString& ORNumber, const QString& IdNum,
                          const state::SiteProfile& site);
// The hospital's authorised beds ("300" when not filled); "" without a hospital record.
QString GetAuthorizedBeds();
// The hospital's MSSD text; "" without a hospital record.
QString GetMSSD();

}  // namespace mdlMembers
