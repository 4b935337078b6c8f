#pragma once

#include <QString>
#include <QStringList>

namespace data {
class Db;
}

namespace server {

// The tables of the claims database, besides the claim header (tbMedPatient), that hold rows
// of one claim keyed by its admission number: its forms, diagnoses, computation, doctors,
// payments, letters and work rows. The logs keep their rows.
const QStringList& claimRowTables();

// Deletes the rows of a claim from every table of claimRowTables(); the caller holds the
// transaction.
void deleteClaimRows(data::Db& db, const QString& idNum);

}  // namespace server
