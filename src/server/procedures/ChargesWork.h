#pragma once

#include <QString>
#include <QVariantList>

namespace data {
class Db;
}

namespace server {

// Fills the per-user charges work table (Davrelon.tbMedRepCharges) of one admission from its
// billing lines: the procedures Davre_ChargesPatient (in-patient lines) and
// Davre_ChargesPatientOP (out-patient lines). Arguments: admission number, user code.
void fillChargesWork(data::Db& db, const QVariantList& args, const QString& billTable);

}  // namespace server
