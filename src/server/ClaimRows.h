#pragma once

#include <QString>
#include <QStringList>

#include "computation/LineVersions.h"

namespace data {
class Db;
}

namespace server {

// The tables of the claims database, besides the claim header (tbMedPatient), that hold rows
// of one claim keyed by its admission number: its forms, diagnoses, computation, doctors,
// payments, letters and work rows. The logs keep their rows.
const QStringList& claimRowTables();

// Deletes the rows of a claim from every table of claimRowTables(); the caller holds the
// transaction. The versions of the claim's lines, kept apart from them, move on in the name of
// `user` ("" where the caller does not know it) with the change `removal` (purged, deleted),
// so that a window open on the lines is refused in words naming it.
void deleteClaimRows(data::Db& db, const QString& idNum, const QString& user,
                     computation::lineVersions::Change removal);

}  // namespace server
