#pragma once

#include <QDate>
#include <QString>

namespace data {

class Db;

// The prefix of the hospital's eClaims numbers when the hospital has set none.
inline constexpr const char* kDefaultEClaimsPrefix = "86413";

// The eClaims number of a transmittal, which names its eClaims file and is the file's
// pHospitalTransmittalNo: the hospital's prefix, the last two digits of the transmittal date's
// year, its month and its day as two digits each, and the transmittal number as stored, joined
// without separators (86413, 5 March 2014, "0123" give "864131403050123"). "1" when the date
// is not valid (no claim of the transmittal).
QString eClaimsNumber(const QString& prefix, const QDate& transDate, const QString& transmittalNum);

// The hospital's prefix: Davrelon.tbMedHospital.EClaimsPrefix, trimmed; the default when it is
// empty or there is no hospital row.
QString eClaimsPrefix(Db& db);

// The number of a transmittal as the database holds it: the date of its first claim (by
// admission number) with that transmittal number; "1" when no claim carries the number.
QString eClaimsNumberOf(Db& db, const QString& transmittalNum);

// Why no eClaims file is written when a stored amount of a claim is no number (an embedded
// database keeps whatever text it is given): the claim, the column and the stored text.
QString eClaimsAmountRefusal(const QString& idNum, const QString& column, const QString& value);

}  // namespace data
