#pragma once

#include <QString>

namespace data {
class Db;
}

namespace server {

// The demo accounts whose rights the demo data holds.
struct DemoRightsAccounts {
    QString administrator;  // every right
    QString supervisor;     // every right
    QString clerk;          // no payments, master files, user rights, purging, recompute,
                            // therapy tags, payment register or special reports
};

// The demo accounts of the demo database: administrator "1000", clerk "1001", supervisor
// "1002".
DemoRightsAccounts demoRightsAccounts();

// Fills the site-wide menu table (one row per menu ID, shown, with the description, group and
// type under which the rights editor lists it) and the rights of the demo accounts, so that
// the demo users see different menus. Rows already there for these IDs and accounts are
// replaced. Runs in one transaction.
void loadDemoRights(data::Db& db, const DemoRightsAccounts& accounts);
void loadDemoRights(data::Db& db);

}  // namespace server
