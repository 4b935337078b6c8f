/*
 * Gives each claim record test its own database, a logged-in session and an empty claim record,
 * and offers helpers that insert registration rows. SetUp builds these in dependency order and
 * calls the suite's seed() last; TearDown takes them apart again. The helpers and value() all go
 * through the database held in tdb_, so they work only between the two.
 */
#include "ClaimRecordTestFixture.h"

#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"

namespace claim_testing {

ui::Money money(const char* text) {
    // The parse result is dereferenced unchecked, so the text must be a valid amount.
    return *ui::Money::parse(QString::fromLatin1(text));
}

std::string backendParamName(const ::testing::TestParamInfo<Backend>& info) {
    return testing_support::backendName(info.param);
}

void ClaimRecordTest::SetUp() {
    tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
    REQUIRE_BACKEND(*tdb_);
    state::resetGlobals();
    auto session = std::make_shared<outside::UserSession>();
    session->connectForTest(tdb_->shared(), QStringLiteral("CLERK1"));
    outside::components().objUserSession = session;
    claim_ = fresh();
    // Runs last, so an override can already use db(), claim_ and the session.
    seed();
}

void ClaimRecordTest::TearDown() {
    // The claim record goes first and the database last, because the session installed in the
    // shared components was connected through tdb_.
    claim_.reset();
    state::resetGlobals();
    tdb_.reset();
}

std::unique_ptr<outside::ClaimRecord> ClaimRecordTest::fresh() const {
    return std::make_unique<outside::ClaimRecord>();
}

QVariant ClaimRecordTest::value(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params);
}

void ClaimRecordTest::addPerson(const QString& hospNum, const QString& last, const QString& first,
                                const QString& middle, const QString& sex, const QDate& birthDate) {
    db().execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, "
        "BirthDate, Sex) VALUES (?, ?, ?, ?, ?, ?)",
        {hospNum, last, first, middle, birthDate, sex});
}

void ClaimRecordTest::addAdmission(const QString& idNum, const QString& hospNum,
                                   const QDateTime& admitted, const QDateTime& discharged,
                                   const QString& accountNum) {
    // A default-constructed discharge date is invalid and is bound as a null QVariant, so omitting
    // it stores NULL in DcrDate.
    db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, "
        "AccountNum) VALUES (?, ?, ?, ?, ?)",
        {idNum, hospNum, admitted, discharged.isValid() ? QVariant(discharged) : QVariant(),
         accountNum});
}

void ClaimRecordTest::addVisit(const QString& idNum, const QString& hospNum,
                               const QDateTime& visited, const QString& accountNum) {
    db().execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum) "
        "VALUES (?, ?, ?, ?)",
        {idNum, hospNum, visited, accountNum});
}

}  // namespace claim_testing
