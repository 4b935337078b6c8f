#pragma once

#include <QString>
#include <QStringList>

namespace data {
class Db;
class RecordSet;
}  // namespace data

namespace computation {

// The medicines that count for the insurer: #, Item ID, Description, Med Type, Generic Name.
data::RecordSet compensableMedicines(data::Db& db);

// The first row (counted from 1) whose Item ID (a numeric search text) or else description
// begins with the text, exactly, case included; 0 when none does. An empty text matches the
// first row.
int compensableMedicineRow(const QStringList& itemIds, const QStringList& descriptions,
                           const QString& text);

// The case type the pharmacy's slashing last chose for the claim ("O" when none).
QString pharmacyCaseType(data::Db& db, const QString& idNum);

// SLASHING of the pharmacy: the claim's case type stored and, when asked, every user's pharmacy
// work rows of the claim (location "20") deleted, their version moved on in the name of `user`
// (computation/LineVersions.h), in one transaction; refused, nothing changed, while another
// user holds the claim's slashing open (computation/SlashingOpen.h).
void startPharmacySlashing(data::Db& db, const QString& idNum, const QString& caseCode,
                           bool refresh, const QString& user);

}  // namespace computation
