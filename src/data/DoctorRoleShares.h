#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace data {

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

// The order of a doctor's roles on a claim, the order every output takes them in and the one
// the doctors' payment window shows them in: physician, surgeon, anesthesiologist,
// cardiologist, each role by its number ("P", "P2", ..., "S", "S2", ...); any other code after
// them. A doctor's first role is the first of the doctor's roles in this order. Keys compare
// as texts, a smaller key first: the role's place ("1" to "4", "9"), its length and the code
// (blanks around it removed, in capitals), so that "P2" comes before "P10".
QString roleOrderKey(const QString& docType);
// The same key in SQL, of a role column the program names ("D.DocType"): for the statements that
// take a claim's doctors in role order.
QString roleOrderKeySql(const QString& column);
// A role as the clerk reads it: "Physician", "Surgeon 2", "Anesthesiologist 3"; the code itself
// (trimmed) when it names no role.
QString roleTitle(const QString& docType);

// One doctor row of a claim: its role (DocType: "P", "S2", ..., trimmed and in capitals), the
// doctor's code (trimmed), the actual fee and the insurer's share.
struct Row {
    QString role;
    QString code;
    double actual = 0;
    double insurer = 0;
};

// Amounts kept once per doctor (by code), each spread over that doctor's rows: in proportion
// to what each role leaves to the patient after the insurer's share (actual fee less the
// insurer's share, the positive ones), else in proportion to the actual fees, else whole on
// the doctor's first role; each part to the cent, the cents left to the last role that takes
// part, so the parts add up to the doctor's amount. The rows are taken in the order of their
// roles (roleOrderKey) whatever order they come in. Answers the part of each role (by DocType as
// given); a role of a doctor without an amount, and an amount of a doctor without a row, count
// nothing.
QHash<QString, double> spreadOverRoles(const std::vector<Row>& rows,
                                       const QHash<QString, double>& perDoctor);

}  // namespace doctorRoles
}  // namespace data
