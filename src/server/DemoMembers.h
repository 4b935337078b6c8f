#pragma once

namespace data {
class Db;
}

namespace server {

// Member registration forms (PMRF) of the first demo persons, one of each membership category
// and sub-option in turn, with every civil status, citizenship and purpose, the zip codes'
// towns, and one to three dependents for every third form. Runs inside the demo loader's
// transaction, after the members are written.
void loadDemoRegistrations(data::Db& db);

}  // namespace server
