/*
 * Checks that each component connects only while all the tables listed for it exist and a user
 * session is present. A list of cases pairs a component with a function that connects it and with
 * its table names, and both tests walk that list. The first renames one table at a time and puts
 * it back before going on; the second removes the shared session and leaves the tables alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LookupFixture.h"
#include "outside/Components.h"
#include "outside/DoctorStore.h"
#include "outside/MasterFileStore.h"
#include "outside/MemberTypeCatalog.h"
#include "outside/PatientStore.h"
#include "outside/ZipCodeRecords.h"
#include "outside/controls/DoctorPicker.h"
#include "outside/controls/EmployerPicker.h"
#include "outside/controls/MemberPicker.h"
#include "outside/controls/RvsStore.h"
#include "outside/controls/ZipCodePicker.h"
#include "state/Lifetime.h"

using testing_support::LookupTest;

namespace {

class StoresConnectTest : public LookupTest {};
LOOKUP_BACKENDS(StoresConnectTest);

// This store opens in one call and tells the outcome in another, so it needs its own function to
// fit the same bool() shape as the rest.
bool patientStoreConnects() {
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    store.OpenConnection("ignored");
    return store.ActiveConnection();
}

// Takes a pointer to a member of Components, so one template serves slots of different types. The
// component is fetched when the returned function runs, not when the list of cases is built.
template <class T>
std::function<bool()> connects(std::shared_ptr<T> outside::Components::*slot) {
    return [slot] { return state::ensure(outside::components().*slot).Connect("ignored"); };
}

struct ConnectCase {
    const char* component;
    std::function<bool()> connect;
    // Names with their schema. Losing any one of them has to be enough to make the connection
    // fail.
    QStringList tables;
};

std::vector<ConnectCase> connectCases() {
    using G = outside::Components;
    return {
        {"DoctorStore", connects(&G::objDoctorStore), {"Build_File.tbcoDoctor"}},
        {"DoctorPicker", connects(&G::objDoctorPicker), {"Build_File.tbcoDoctor"}},
        {"ZipCodeRecords", connects(&G::objZipCodeRecords), {"Build_File.tbCoZipCode"}},
        {"ZipCodePicker", connects(&G::objZipCodePicker), {"Build_File.tbCoZipCode"}},
        {"MemberTypeCatalog",
         connects(&G::objMemberTypeCatalog),
         {"Davrelon.tbMedType", "Davrelon.tbMedRates"}},
        {"PatientStore",
         patientStoreConnects,
         {"Patient_Data.tbPatient", "Patient_Data.tbOutPatient", "Patient_Data.tbMaster",
          "Patient_Data.tbPatientHistory", "Patient_Data.tbCompany"}},
        {"MemberPicker", connects(&G::objMemberPicker), {"Davrelon.tbMedMember"}},
        {"EmployerPicker", connects(&G::objEmployerPicker), {"Davrelon.tbMedEmployer"}},
        {"MasterFileStore",
         connects(&G::objMasterFileStore),
         {"Build_File.tbCoChargeItem", "Build_File.tbCoOtherRevenue", "Davrelon.tbMedItemClass"}},
        {"RvsStore", connects(&G::objRvsStore), {"Davrelon.tbMedRVS"}},
    };
}

TEST_P(StoresConnectTest, ConnectFailsExactlyWhenOneOfTheComponentsTablesIsMissing) {
    for (const ConnectCase& c : connectCases()) {
        SCOPED_TRACE(c.component);
        EXPECT_TRUE(c.connect());
        for (const QString& table : c.tables) {
            // RENAME TO takes a name without its schema: "Build_File.tbcoDoctor" gives
            // "tbcoDoctor", and the table becomes tbcoDoctor_off in the same schema.
            const QString name = table.section('.', 1);
            db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2_off").arg(table, name));
            EXPECT_FALSE(c.connect()) << table.toStdString();
            // The table gets its name back before the next one is tried; otherwise the next
            // failure could come from this table. The check that follows also shows that a failed
            // Connect is not remembered.
            db().execute(QStringLiteral("ALTER TABLE %1_off RENAME TO %2")
                             .arg(table.section('.', 0, 0) + "." + name, name));
            EXPECT_TRUE(c.connect()) << table.toStdString();
        }
    }
}

TEST_P(StoresConnectTest, ConnectFailsWithoutALoggedInSession) {
    // The tables are all in place here, so a false result can come only from the missing session.
    outside::components().objUserSession.reset();
    for (const ConnectCase& c : connectCases()) {
        EXPECT_FALSE(c.connect()) << c.component;
    }
}

}  // namespace
