#pragma once

namespace data {
class Db;
}

namespace server {

// The upgrade's carry of the versions of the claims' lines, once their table
// (Davrelon.Davre_LinesVersion) is made: the earlier versions kept a claim's version on its
// lines' rows (the highest RowVersion of its compensable lines, of its work rows, with who moved
// it, when and how); each claim's version starts where its rows left it, so that a window opened
// before the upgrade is refused as it was. Answers the number of versions carried.
int carryLineVersions(data::Db& db);

}  // namespace server
