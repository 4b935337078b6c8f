#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace state {
struct SiteProfile;
}

// Doctors' fees of the claim in work, official receipts of the insurer's payments and two
// values of the hospital record.
namespace mdlMembers {

// Reads the insurer's share of the doctor's fee on the claim in work (strCurrentIdNum) into
// the global of the role ("P" dblPhysicianPHICPF, "S" dblSurgeonPHICPF, "A"
// dblAnesthesiologistPHICPF; 0 when the doctor has no row on the claim) and recomputes
// dblTotalPHICPF. Returns "".
QString LoadDoctorPHICPF(const QString& DoctorCode, const QString& Role);
// The doctor's PMCC code; "" when none.
QString GetDoctorPMCC(const QString& DoctorID);
// Does a doctor row of the claim paid under that official receipt carry a voucher.
bool HasDoctorPaymentVoucher(const QString& IdNum, const QVariant& ORNumber);
// Normalises the official-receipt number in place ("OR" in front, and "N" behind where the
// hospital's receipts carry it), finds the receipt where the hospital's cashier records the
// insurer's payments and returns its amount ("########0.00"; none when not found). The
// hospital's ways are those of the running site, or the profile given.
std::optional<QString> LoadORAmount(QString& ORNumber);
std::optional<QString> LoadORAmount(QString& ORNumber, const state::SiteProfile& site);
// The amount of the receipt that payments already use (those of the admission left out when
// one is given), counted the way of the running site or of the profile given.
double GetORAmountApplied(const QString& ORNumber, const QString& IdNum);
double GetORAmountApplied(const QString& ORNumber, const QString& IdNum,
                          const state::SiteProfile& site);
// The hospital's authorised beds ("300" when not filled); "" without a hospital record.
QString GetAuthorizedBeds();
// The hospital's MSSD text; "" without a hospital record.
QString GetMSSD();

}  // namespace mdlMembers
