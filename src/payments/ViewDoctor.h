#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "data/RowVersions.h"

namespace payments {

// "View Doctor" of Payment Entry and Batch Payment Entry: Doctor Payment Entry opened for the
// admission in no entry mode, under the caller's receipt, on its date, with its APV Number
// (Batch Payment Entry has none: ""), no voucher, and the version of the claim the caller holds
// (`opened`, handed only when it is this admission's). Returns the version the caller holds
// afterwards: the one the doctors' saves gave the claim while it was still at the caller's, so
// that the caller's own next save goes through; else `opened` as it was, so that a change another
// workstation saved meanwhile still refuses that save.
std::optional<data::rowVersions::Opened> viewDoctors(
    const QString& idNum, const QDate& datePaid, const QString& receipt, const QString& apvNumber,
    const std::optional<data::rowVersions::Opened>& opened);

}  // namespace payments
