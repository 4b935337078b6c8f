#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace data {

class Db;

// A share spread over charges in proportion to them (only positive charges take part), each
// part to the cent and the cents left over to the last charge that takes part; all 0 when no
// charge is positive.
std::vector<double> spreadShare(double share, const std::vector<double>& charges);

// A doctor's money on a claim is the admission's, the doctor's and the role's: a doctor who is
// the physician and the surgeon of one claim has a row of the claim form for each role
// (Davrelon.tbMedDoctors, keyed by admission and DocType), each with its own fees. Some amounts
// are kept once per doctor instead (the HMO's part of the doctor's billed fee, the doctor's FD
// charge, both by the doctor's code as the bill's item); every output that shows them beside
// the role rows gives each role its part of the doctor's amount, the same part on every output,
// so that the doctor's amount is counted once.
namespace doctorRoles {

// One doctor row of a claim: its role (DocType: "P", "S2", ..., trimmed and in capitals), the
// doctor's code (trimmed), the actual fee and the insurer's share.
struct Row {
    QString role;
    QString code;
    double actual = 0;
    double insurer = 0;
};

// The doctor rows of a claim.
std::vector<Row> rowsOf(Db& db, const QString& idNum);

// What the HMO pays of each doctor's billed fee (Billing.tbBillHMOChargesDetailed, revenue
// 'MD', the doctor's code as the item), summed by doctor code (trimmed).
QHash<QString, double> hmoOfDoctors(Db& db, const QString& idNum);
// The doctors' FD charges of the admission's bill (in-patient or out-patient), summed by
// doctor code (trimmed).
QHash<QString, double> fdOfDoctors(Db& db, const QString& idNum);

// Amounts kept once per doctor (by code), each spread over that doctor's rows: in proportion
// to what each role leaves to the patient after the insurer's share (actual fee less the
// insurer's share, the positive ones), else in proportion to the actual fees, else whole on
// the doctor's first role; each part to the cent, the cents left to the last role that takes
// part, so the parts add up to the doctor's amount. The rows are taken in the order of their
// roles whatever order they come in. Answers the part of each role (by DocType as given); a
// role of a doctor without an amount, and an amount of a doctor without a row, count nothing.
QHash<QString, double> spreadOverRoles(const std::vector<Row>& rows,
                                       const QHash<QString, double>& perDoctor);

}  // namespace doctorRoles
}  // namespace data
