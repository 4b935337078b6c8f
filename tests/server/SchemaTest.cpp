/*
 * Checks the hospital databases' schema from two sides: against a live database on both backends,
 * and against the text of the statements it is built from. The live tests get their connection
 * from a shared fixture and cover typed values surviving a round trip, keys refusing duplicates,
 * and searched columns having their indexes. The text tests match each statement with a regular
 * expression, so a seed row or index filed under another database is caught even if the backend
 * would accept it. The seed test does both: it reads the list of inserts, then looks one row up in
 * the database.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "TestDb.h"
#include "data/Db.h"
#include "server/Schema.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// The parameter picks the backend, so one test body runs on each of them. Code that differs
// between the two has to branch inside the test, as the index lookup does with isPostgres().
class SchemaTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
    }
    data::Db& db() { return tdb_->db(); }
    // Owns the database of one test. GoogleTest builds a new fixture for each test, so this is
    // made again in SetUp and released with the fixture; the reference db() gives is valid only
    // that long.
    std::unique_ptr<TestDb> tdb_;
};

// One row written with typed values into a table, read back column by column.
struct TypedRow {
    const char* table;
    // Column and value pairs in insertion order. A column must exist in the table, and the type
    // held by the QVariant decides how the value is compared after reading.
    QList<QPair<QString, QVariant>> values;
};

QString describe(const TypedRow& row) {
    return QString::fromLatin1(row.table);
}

// The list is built on the first call and shared afterwards. Each table appears once, which the
// row count in the round-trip test relies on. Decimal amounts are given as text, so the digits
// sent are exactly those written here.
const QList<TypedRow>& typedRows() {
    static const QDate adm(2009, 4, 5);
    static const QDateTime ts(QDate(2013, 9, 1), QTime(8, 30, 15));
    static const QList<TypedRow> rows{
        {"Davrelon.tbMedPatient",
         {{"IDNum", "1000123"},
          {"HospNum", "H-0001"},
          {"AdmDate", ts},
          {"MemberType", "5"},
          {"Age", 45},
          {"isFiled", 1},
          {"ClaimDate", adm},
          {"TotalRefunded", QStringLiteral("1234.5678")},
          {"AgeText", "3 M"}}},
        {"Davrelon.tbMedHospital",
         {{"PCF", QStringLiteral("40.5")},
          {"FormsImplementationDate", adm},
          {"ACRFormsImplementationDate", QDate(2013, 9, 1)},
          {"AllowedPrintOutDiagnosis", 5},
          {"isValidateVerifiedCF4_Transmittal", 0},
          {"SlashingForm", "1"}}},
        {"Davrelon.tbMedPackage",
         {{"PackageID", 1}, {"Package", "NONE"}, {"HCIPercentage", 50}, {"isACR", 0}}},
        {"Davrelon.tbMedActual",
         {{"IDNum", "1000123"},
          {"MedRoomBoard", QStringLiteral("1500.25")},
          {"RUVPoints", QStringLiteral("12.5")},
          {"PackageID", 1},
          {"DateComputed", ts}}},
        {"Davrelon.tbMedDiagnosis",
         {{"IDNum", "1000123"}, {"DiagID", "10"}, {"ICDCode", "J18.9"}, {"DateOfOperation", adm}}},
        {"Davrelon.tbMedDoctors",
         {{"IDNum", "1000123"}, {"DocType", "P2"}, {"ActualPF", 3000}, {"DatePosted", ts}}},
        {"Davrelon.tbMedPayment",
         {{"IDNum", "1000123"}, {"PaymentOrder", "1"}, {"Amount", QStringLiteral("999.9999")}}},
        {"Davrelon.tbMedMember",
         {{"MemberNumber", "01-234567890-1"}, {"BirthDate", adm}, {"EmployerNum", "E1"}}},
        {"Davrelon.tbMedRepClaimParts",
         {{"IDNum", "1000123"}, {"UserID", "U1"}, {"Position", "2"}, {"Actual", 10}}},
        {"Davrelon.tbMedPMRF",
         {{"PIN", "123"}, {"isMoMononym", 1}, {"GuardianBDate", adm}, {"UserID", "U1"}}},
        {"Davrelon.tbMed_DoctorsReceivable_AgingReport_byMonth",
         {{"For_Month", "April"}, {"For_Year", 2009}, {"Amount", 1}}},
        {"Patient_Data.tbPatient",
         {{"IDNum", "1000123"}, {"AdmDate", ts}, {"IsHemodialysis", 1}, {"RoomRate", 1200}}},
        {"Patient_Data.tbOutPatient",
         {{"IDNum", "2000001B"}, {"ishemodialysis", 1}, {"HemoNum", "H1"}, {"CreditLimit", 5}}},
        {"Patient_Data.tbMaster", {{"HospNum", "H-0001"}, {"BirthDate", adm}, {"SSSGSIS", "33"}}},
        {"Patient_Data.tbHospitalInfo", {{"ClientName", "DEMO"}}},
        {"Billing.tbBillDailyBill",
         {{"IDNum", "1000123"}, {"Quantity", QStringLiteral("2.5")}, {"TransDate", ts}}},
        {"Billing.tbBillOPDailyOut", {{"IDNum", "2000001B"}, {"Amount", -50}}},
        {"Build_File.tbcoBuildFileSetting", {{"isAllowUserVerification", 1}}},
        {"Build_File.tbcoDoctor",
         {{"DoctorID", "D01"}, {"PHICExpireDate", adm}, {"taxwithheld", 10}, {"vat", 1}}},
        {"Build_File.tbCoZipCode", {{"ZipCode", "1000"}, {"CityName", "Manila"}}},
        {"Password.tbPasswordMain", {{"EmployeeID", "E1"}, {"Right_Code1", "A"}}},
        {"Password.tbPasswordMaster", {{"EmployeeID", "E1"}, {"Initial", "JDC"}}},
        {"Station.tbNurseSetup", {{"Field", "CF4RequireStart"}, {"Value", "01/01/2020"}}},
        {"Station.tbORMasterFile", {{"IdNum", "1000123"}, {"OperationDate", ts}}},
        {"Inventory.TBINVSTOCKCARD", {{"IDNUM", "1000123"}, {"PackageID", 3}}},
    };
    return rows;
}

// The type of the written value chooses the comparison, not the type that came back, because a
// backend may return the same column in another representation. The read value is converted to the
// written type first.
bool sameValue(const QVariant& written, const QVariant& read) {
    switch (written.metaType().id()) {
        case QMetaType::QDate:
            return read.toDate() == written.toDate();
        case QMetaType::QDateTime:
            return read.toDateTime() == written.toDateTime();
        // Text that parses as a number is compared as a number, so "40.5" matches a column that
        // gives back 40.5000. Text such as "J18.9" or "2000001B" does not parse and has to match
        // exactly.
        case QMetaType::QString: {
            bool isNumber = false;
            const double n = written.toString().toDouble(&isNumber);
            // An empty result converts to 0 as a number, so it is kept out of the numeric branch:
            // a written "0" read back as nothing then fails the text comparison.
            if (isNumber && !read.toString().isEmpty()) {
                return qAbs(read.toDouble() - n) < 1e-9;
            }
            return read.toString() == written.toString();
        }
        default:
            return qAbs(read.toDouble() - written.toDouble()) < 1e-9;
    }
}

TEST_P(SchemaTest, KeyTablesAcceptTypedValuesAndGiveThemBack) {
    for (const TypedRow& row : typedRows()) {
        SCOPED_TRACE(describe(row).toStdString());
        QStringList names;
        QStringList marks;
        QVariantList params;
        // The three lists grow in step, so the nth mark stands for the nth column and takes the
        // nth parameter. Names have to be put into the SQL text, since a placeholder can stand
        // only for a value.
        for (const auto& [column, value] : row.values) {
            names << column;
            marks << QStringLiteral("?");
            params << value;
        }
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(row.table), names.join(", "), marks.join(", ")),
                     params);
        // Identifiers are case-insensitive: read with other spellings.
        const data::RecordSet rs = db().open(
            QStringLiteral("SELECT %1 FROM %2")
                .arg(names.join(", ").toLower(), QString::fromLatin1(row.table).toUpper()));
        // The SELECT has no WHERE clause, so the table must be empty before the insert: a seeded
        // row, or a second entry for the same table in typedRows(), would make the count 2. The
        // assertion ends the test here because the values below need a row.
        ASSERT_EQ(rs.recordCount(), 1);
        for (const auto& [column, value] : row.values) {
            // The columns were selected in lower case and are looked up in upper case, so this
            // also requires the record set to find its fields whatever their case.
            EXPECT_TRUE(sameValue(value, rs.value(column.toUpper())))
                << column.toStdString() << " read back as "
                << rs.value(column).toString().toStdString();
        }
    }
}

TEST_P(SchemaTest, KeysRefuseASecondRowWithTheSameKey) {
    struct Case {
        const char* table;
        const char* columns;
        QVariantList values;
    };
    // Each entry fills only the key columns, so the first insert also shows that the table's other
    // columns can be left out. A key of several columns is listed whole, with one value for each
    // name in the comma-separated list.
    const QList<Case> cases{
        {"Davrelon.tbMedPatient", "IDNum", {"1000123"}},
        {"Davrelon.tbMedActual", "IDNum", {"1000123"}},
        {"Davrelon.tbMedDoctors", "IDNum, DocType", {"1000123", "P"}},
        {"Davrelon.tbMedDiagnosis", "IDNum, DiagID", {"1000123", "1"}},
        {"Davrelon.tbMedPackage", "PackageID", {1}},
        {"Patient_Data.tbPatient", "IDNum", {"1000123"}},
        {"Patient_Data.tbMaster", "HospNum", {"H1"}},
        {"Build_File.tbcoDoctor", "DoctorID", {"D1"}},
        // a bill line's number, and a bill line in each table that keeps one (per user in the
        // work rows, the plain and the package statement lines apart)
        {"Billing.tbBillDailyBill", "LineNo", {7}},
        {"Billing.tbBillOPDailyOut", "LineNo", {7}},
        {"Davrelon.Davre_Compensable", "IDNum, LineNo", {"1000123", 7}},
        {"Davrelon.Davre_DumpCompensable", "IDNum, UserID, LineNo", {"1000123", "E1", 7}},
        {"Davrelon.tbMedSOA", "IDNum, IsPackage, LineNo", {"1000123", 0, 7}},
        {"Davrelon.Davre_DumpCharges", "IDNum, LineNo", {"1000123", 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Makes one mark for each value: three values give "?, ?, ?".
        const QString marks = QStringList(c.values.size(), QStringLiteral("?")).join(", ");
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.columns), marks);
        db().execute(sql, c.values);
        // The first insert stands outside the expectation, so its failure is not mistaken for the
        // key at work. The identical second one must throw DbError; finishing normally or throwing
        // an unrelated type fails the case.
        EXPECT_THROW(db().execute(sql, c.values), data::DbError);
    }
}

// The lists of the main window search these columns on tables of hundreds of thousands of rows.
TEST_P(SchemaTest, SearchedColumnsAreIndexed) {
    struct Case {
        const char* database;
        const char* index;
    };
    // The indexes are looked up by name, so renaming one in the schema means changing it here too.
    const QList<Case> cases{
        {"Patient_Data", "ix_tbPatient_AdmDate"},
        {"Patient_Data", "ix_tbPatient_DcrDate"},
        {"Patient_Data", "ix_tbPatient_HospNum"},
        {"Patient_Data", "ix_tbOutPatient_DcrDate"},
        {"Patient_Data", "ix_tbMaster_LastName_FirstName"},
        {"Davrelon", "ix_tbMedPatient_HospNum"},
        {"Davrelon", "ix_tbMedPatient_DcrDate"},
        {"Davrelon", "ix_tbMedMember_LastName_FirstName"},
        {"Billing", "ix_tbBillDailyBill_IDNum_RevenueID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QString name = QString::fromLatin1(c.index);
        const QString database = QString::fromLatin1(c.database);
        // PostgreSQL folds unquoted names to lower case, so both names are lowered before the
        // lookup. SQLite keeps the spelling of the CREATE statement, hence NOCASE, and has a
        // catalogue for each attached database, whose name must be part of the SQL text.
        const int found =
            db().isPostgres()
                ? db().scalar(
                          "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = ? AND "
                          "indexname = ?",
                          {database.toLower(), name.toLower()})
                      .toInt()
                : db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE "
                                             "type = 'index' AND name = ? COLLATE NOCASE")
                                  .arg(database),
                              {name})
                      .toInt();
        EXPECT_EQ(found, 1);
    }
}

// GoogleTest pairs the suite with its parameters when it starts, so tests of this suite defined
// further down run on both backends as well.
INSTANTIATE_TEST_SUITE_P(Backends, SchemaTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

// The files themselves: every table once in the whole schema, every table qualified by its
// own database, and no index without a table.
// The seed rows: plain inserts into tables of their own database, written with the schema.
TEST_P(SchemaTest, SeedRowsAreWrittenIntoTheirOwnDatabasesTables) {
    // Group 1 is the database and group 2 the table. The anchor and the closing parenthesis demand
    // a qualified table followed by a column list.
    static const QRegularExpression insert(QStringLiteral("^INSERT INTO (\\w+)\\.(\\w+) \\("),
                                           QRegularExpression::CaseInsensitiveOption);
    // Counts the inserts seen, since the loops would pass without checking anything if no database
    // had seed statements.
    int seeds = 0;
    for (const QString& database : data::Db::databaseNames()) {
        for (const QString& s : server::seedStatements(database)) {
            const auto m = insert.match(s);
            ASSERT_TRUE(m.hasMatch()) << s.left(80).toStdString();
            EXPECT_EQ(m.captured(1), database) << s.left(80).toStdString();
            ++seeds;
        }
    }
    EXPECT_GT(seeds, 0);
    // The loops above read only the text; this lookup shows that the seed rows were really run
    // when the database was made.
    EXPECT_EQ(
        db().scalar("SELECT EClaimsType FROM Davrelon.tbMedTypeEClaims WHERE MemberType = ?", {"2"})
            .toString(),
        "G");
}

// A plain TEST rather than TEST_P: it reads statements only and needs no backend.
TEST(SchemaFiles, EachTableIsDefinedOnceInItsOwnDatabase) {
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+)\\.(\\w+) \\("),
                                          QRegularExpression::CaseInsensitiveOption);
    // The index name is not captured, so groups 1 and 2 are the database and table here too, and
    // the loop can read either match in the same way.
    static const QRegularExpression index(
        QStringLiteral("^CREATE (?:UNIQUE )?INDEX \\w+ ON (\\w+)\\.(\\w+) \\("),
        QRegularExpression::CaseInsensitiveOption);
    // Filled across all databases with lower-case "database.table" names, so two definitions that
    // differ only in case count as the same table.
    QSet<QString> tables;
    int indexes = 0;
    for (const QString& database : data::Db::databaseNames()) {
        const QStringList statements = server::schemaStatements(database, true);
        EXPECT_FALSE(statements.isEmpty()) << database.toStdString();
        for (const QString& s : statements) {
            const auto t = table.match(s);
            const auto i = index.match(s);
            ASSERT_TRUE(t.hasMatch() || i.hasMatch()) << s.left(80).toStdString();
            const auto& m = t.hasMatch() ? t : i;
            EXPECT_EQ(m.captured(1), database) << s.left(80).toStdString();
            const QString name = (m.captured(1) + "." + m.captured(2)).toLower();
            if (t.hasMatch()) {
                EXPECT_FALSE(tables.contains(name)) << name.toStdString() << " defined twice";
                tables.insert(name);
            } else {
                ++indexes;
                // The set holds only the tables met so far, so an index placed before its table's
                // CREATE statement fails just like one whose table does not exist.
                EXPECT_TRUE(tables.contains(name)) << name.toStdString();
            }
            // PostgreSQL keeps the case of a quoted name, and the unquoted spellings used in
            // queries would then no longer find it.
            EXPECT_FALSE(s.contains(QLatin1Char('"')))
                << "quoted identifier in " << s.left(80).toStdString();
        }
    }
    // Lower bounds rather than exact counts, so the schema can grow without a change here while a
    // largely empty statement list still fails.
    EXPECT_GE(tables.size(), 100);
    EXPECT_GT(indexes, 40);
}

}  // namespace
