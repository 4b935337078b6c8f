#pragma once

#include <QString>

namespace data {
class Db;
}

namespace server {

// The insurer's payment standing of a claim, one definition for every list and report that
// speaks of unpaid, under-paid, fully paid and over-paid claims.
//
// Claimed and paid as data::claimMoney counts them (the payment list and window count the
// same). Compared to the cent: nothing paid is unpaid, less than claimed under-paid, as much
// fully paid, more over-paid.
enum class PaymentStatus { Unpaid, UnderPaid, FullyPaid, OverPaid };

// One row per claim (tbMedPatient) with IDNum, PatientName ("LAST, FIRST MIDDLE"),
// MemberNumber, MemberType, MemberTypeName, AdmDate, DcrDate, TrackingNumber, TransmittalNum,
// TransDate, PHICReceived, RTHDate, RTHRemarks, DateDenied, ReasonDenied, RefundDate,
// TotalRefunded, isForm2Printed, PackageID, MedOR, PatientKind, isTBDotsPatient,
// PatientCategory (of its package: 'COVID', 'RTPCR' or ''), isHemoProcedure, CMNumber,
// CMTotal, HospitalClaim, PFClaim, HospitalPaid, PFPaid: a SELECT to be used as a derived
// table, filtered and ordered by the caller.
const char* claimAmountRows();

// The rows of claimAmountRows() with only the columns of a payment register, in that order:
// IDNum, PatientType (as patientTypeSql gives it), PatientName, MemberNumber, MemberType,
// MemberTypeName, AdmDate, DcrDate, isHemoProcedure, HospitalClaim, PFClaim, HospitalPaid,
// PFPaid: a register computes each of its claims' figures without the claim's record and
// credit memos it does not show.
QString claimFigureRows(const data::Db& db);

// The status of the row of claimAmountRows() named alias, as the SQL expression of its code:
// 'UNPAID', 'UNDERPAID', 'FULLYPAID' or 'OVERPAID'.
QString paymentStatusSql(const QString& alias);

// The code of a status in paymentStatusSql.
QString paymentStatusCode(PaymentStatus status);

// The statement that fills Davrelon.Davre_Underpaid with the claims of claimAmountRows()
// (alias C) of one standing: its values are UserID, ReportKind, MemberType, PatientType and the
// standing's code (paymentStatusCode); the caller adds its conditions (" AND ...").
QString underpaidFillSql(const data::Db& db);

// The status of a claim from its claimed and paid amounts, to the cent.
PaymentStatus paymentStatusOf(double claimed, double paid);

// The patient type of the admission number of the row alias, as an SQL expression:
// 'IN-PATIENT' (digits only), 'OUT-PATIENT' (a "B" visit), 'DIRECT FILER' ("D") or 'OTHER'.
QString patientTypeSql(const data::Db& db, const QString& alias);

// The days from the date (or timestamp's day) of the column to the day bound as its parameter
// ("?", before the column's values), as an SQL integer expression on the engine of db.
QString ageInDaysSql(const data::Db& db, const QString& column);

// An expression giving the date column as its "mm/dd/yyyy" text on the engine of db.
QString dateTextSql(const data::Db& db, const QString& column);

}  // namespace server
