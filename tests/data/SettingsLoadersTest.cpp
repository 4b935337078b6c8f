/*
 * Checks what the loaders of the hospital's settings leave in the program's global state, once on
 * SQLite and once on PostgreSQL. The fixture resets that state, opens a test database and installs
 * a session on it. A test then writes rows, calls a loader and reads state::globals(). The list
 * data::hospitalSettings() drives both the writing of the hospital's row and the comparison after
 * the load, with settingsValues() as the source of the expected values. The globals are shared by
 * the whole process, so they are reset before and after each fixture test.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "TestDb.h"
#include "data/HospitalSettings.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Globals.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// The 45 settings with a value each: the texts, number and dates below, the switches alternately
// on and off.
state::Globals settingsValues() {
    const auto day = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); };
    state::Globals g;
    g.strAdministrator = "Dr. Jose Rizal";
    g.strAdminTitle = "Medical Director";
    g.intAllowedPrintOutDiagnosis = 5;
    g.strSlashingForm = "2";
    g.strAccountNum = "ACC-001";
    g.datFormsImplementationDate = day(2009, 4, 5);
    g.datACRFormsImplementationDate = day(2013, 9, 1);
    g.datBenefitsImplementationDate = day(2011, 1, 1);
    g.datCaseRateTermsImplementationDate = day(2015, 6, 1);
    g.datShowAdmittedPHICPxDate = day(2016, 1, 1);
    // Counts the switches alone, so the first is off, the second on, and so on. The ten values
    // above leave 35 of the 45 settings as switches: the last one has 34 before it, and 34 % 2 is
    // 0, so it is off.
    int switches = 0;
    for (const data::HospitalSetting& setting : data::hospitalSettings()) {
        // get_if gives null for a text, number or date member, which keeps the value set above.
        if (const auto* member = std::get_if<bool state::Globals::*>(&setting.member)) {
            g.** member = switches++ % 2 == 1;
        }
    }
    return g;
}

// Guards the list itself, without a database. The other tests build their INSERT and their
// comparisons from it, so a doubled column or member there would spoil them all.
TEST(HospitalSettingsList, HoldsEachColumnAndMemberOnceWithOnlyTheSlashingFormOptional) {
    const std::vector<data::HospitalSetting>& settings = data::hospitalSettings();
    ASSERT_EQ(settings.size(), 45U);
    QSet<QString> columns;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const data::HospitalSetting& setting = settings[i];
        // Compared in lower case because SQL takes unquoted column names without regard to case:
        // two spellings of one name would be the same column.
        EXPECT_FALSE(columns.contains(setting.column.toLower())) << setting.column.toStdString();
        columns.insert(setting.column.toLower());
        // Each pair is compared, since pointers to members can be tested for equality but have no
        // order or hash for a set.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(settings[j].member == setting.member)
                << setting.column.toStdString() << " shares its member with "
                << settings[j].column.toStdString();
        }
        EXPECT_EQ(setting.required, setting.column != "SlashingForm")
            << setting.column.toStdString();
    }
    EXPECT_EQ(settings.front().column, "Administrator");
    // Positions count from 0 and are fixed: a setting inserted earlier in the list moves the ones
    // checked here and below.
    EXPECT_EQ(settings[7].type(), data::HospitalSetting::Type::Int16);  // how many diagnoses
    EXPECT_EQ(settings[27].type(), data::HospitalSetting::Type::Date);  // the forms era
    EXPECT_EQ(settings.back().column, "isValidateVerifiedCF4_Transmittal");
}

class SettingsLoadersTest : public ::testing::TestWithParam<Backend> {
  protected:
    // The order matters: the state is reset before the session is installed, and the backend is
    // checked before its connection is handed to the session. The loaders take no database
    // argument, so they reach the test's database through this session.
    void SetUp() override {
        state::resetGlobals();
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), "TEST");
        outside::components().objUserSession = session;
    }
    void TearDown() override { state::resetGlobals(); }

    // Writes one hospital row from settingsValues(), with the column named nullColumn replaced by
    // override. Left out, override is an invalid QVariant, which is stored as NULL:
    // insertHospital("SlashingForm") tests a null, insertHospital("AllowedPrintOutDiagnosis",
    // 40000) a wrong number. It adds a row and removes none, so a test that calls it again deletes
    // the old row first.
    void insertHospital(const QString& nullColumn = QString(), const QVariant& override = {}) {
        QStringList names;
        QStringList marks;
        QVariantList values;
        const state::Globals written = settingsValues();
        for (const data::HospitalSetting& setting : data::hospitalSettings()) {
            names << setting.column;
            marks << "?";
            values << (setting.column == nullColumn ? override
                                                    : data::hospitalSettingValue(setting, written));
        }
        // Four columns outside the list of settings, read by the loaders of the PCF, the hospital
        // code and the phases. Names, marks and values are joined by position, so a column added
        // here needs its mark and its value at the same place.
        names << "PCF"
              << "HospitalCode"
              << "isPBEFImplementationDate"
              << "ActivatePhase1";
        marks << "?"
              << "?"
              << "?"
              << "?";
        // The PCF has a third decimal to show the rounding, and the last two are NULL to show what
        // the loaders put in place of a missing value.
        values << QString("12.345") << "H-123" << QVariant() << QVariant();
        db().execute("INSERT INTO Davrelon.tbMedHospital (" + names.join(", ") + ") VALUES (" +
                         marks.join(", ") + ")",
                     values);
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

// Compares with literal values rather than through hospitalSettingValue(), so that an error in
// that function, which also wrote the row, cannot hide itself.
TEST_P(SettingsLoadersTest, SettingsAreCopiedWithTheirTypes) {
    insertHospital();
    mdlMembers::LoadHospitalSettings();
    const state::Globals& g = state::globals();
    EXPECT_EQ(g.strAdministrator, "Dr. Jose Rizal");
    EXPECT_EQ(g.strAdminTitle, "Medical Director");
    EXPECT_FALSE(g.blnAllowCashMeds);
    EXPECT_TRUE(g.blnAllowOperationDate);
    EXPECT_EQ(g.intAllowedPrintOutDiagnosis, 5);
    EXPECT_EQ(g.strSlashingForm, "2");
    EXPECT_EQ(g.strAccountNum, "ACC-001");
    EXPECT_EQ(g.datFormsImplementationDate.date(), QDate(2009, 4, 5));
    EXPECT_EQ(g.datACRFormsImplementationDate.date(), QDate(2013, 9, 1));
    // This date is not among the values written: the load supplies it once a row is found. Without
    // a row it stays at zero, as NoRowsLeaveEverythingAtItsStartingValue checks.
    EXPECT_EQ(g.datFormsCutoverDate.date(), QDate(2014, 2, 1));
    EXPECT_EQ(g.datShowAdmittedPHICPxDate.date(), QDate(2016, 1, 1));
    EXPECT_FALSE(g.blnValidateVerifiedCF4Transmittal);  // the 35th switch: off

    modTemp::LoadHospitalPCF();
    // Stored as 12.345 and rounded to two decimals, the half upwards.
    EXPECT_DOUBLE_EQ(state::globals().dblHospitalPCF, 12.35);
    mdlMembers::LoadHospitalCode();
    EXPECT_EQ(state::globals().strHospitalCode, "H-123");
    // A NULL date becomes 1 January 1900 here, and the NULL phase switch below becomes off.
    EXPECT_EQ(state::globals().datPBEFImplementationDate.date(), QDate(1900, 1, 1));
    modTemp::LoadPhaseSettings();
    EXPECT_FALSE(state::globals().blnActivatePhase1);
}

// Covers the whole list, where the test above takes samples: what each setting gives after the
// load must equal what was written for it.
TEST_P(SettingsLoadersTest, EverySettingReadsBackAsWrittenAndInTheListsOrder) {
    insertHospital();
    const data::RecordSet rs = db().call("Davrelon..Davre_ValidateHospitalInfo");
    ASSERT_EQ(rs.recordCount(), 1);
    // Lower case on both sides because PostgreSQL folds unquoted names to lower case while SQLite
    // keeps their spelling.
    EXPECT_EQ(rs.columns().join(',').toLower(),
              data::hospitalSettingsColumns().join(',').toLower());

    mdlMembers::LoadHospitalSettings();
    const state::Globals written = settingsValues();
    for (const data::HospitalSetting& setting : data::hospitalSettings()) {
        EXPECT_EQ(data::hospitalSettingValue(setting, state::globals()),
                  data::hospitalSettingValue(setting, written))
            << setting.column.toStdString();
    }
}

// Takes the required columns in turn, each with a row where that column alone is NULL. The error
// must name the column, so that the user knows which setting to fill in.
TEST_P(SettingsLoadersTest, ARequiredSettingWithoutValueIsNamedAndChangesNothing) {
    for (const data::HospitalSetting& setting : data::hospitalSettings()) {
        if (!setting.required) {
            continue;
        }
        const QString column = setting.column;
        db().execute("DELETE FROM Davrelon.tbMedHospital");
        insertHospital(column);
        // Differs from the name in the row, so a loader that assigned the first settings before it
        // met a NULL further on would be seen below.
        state::globals().strAdministrator = "unchanged";
        try {
            mdlMembers::LoadHospitalSettings();
            ADD_FAILURE() << column.toStdString() << " null was accepted";
        } catch (const data::DbError& e) {
            EXPECT_TRUE(e.description().contains(column)) << e.description().toStdString();
        }
        EXPECT_EQ(state::globals().strAdministrator, "unchanged");
    }
}

// The optional setting reads NULL as an empty text. The count is held in 16 bits, whose largest
// value is 32,767, so 40,000 must raise an error and not wrap to a negative number.
TEST_P(SettingsLoadersTest, SlashingFormMayBeNullAndCountBeyond16BitsFails) {
    insertHospital("SlashingForm");
    mdlMembers::LoadHospitalSettings();
    EXPECT_EQ(state::globals().strSlashingForm, "");

    db().execute("DELETE FROM Davrelon.tbMedHospital");
    insertHospital("AllowedPrintOutDiagnosis", 40000);
    EXPECT_THROW(mdlMembers::LoadHospitalSettings(), data::DbError);
}

// Empty tables are no error for these four loaders: the values left by the reset in SetUp stay as
// they are.
TEST_P(SettingsLoadersTest, NoRowsLeaveEverythingAtItsStartingValue) {
    mdlMembers::LoadHospitalSettings();
    mdlMembers::LoadHospitalCode();
    modTemp::LoadHospitalInfo();
    modTemp::LoadPhaseSettings();
    const state::Globals& g = state::globals();
    EXPECT_EQ(g.strAdministrator, "");
    EXPECT_EQ(g.datFormsCutoverDate, state::zeroDateTime());
    EXPECT_EQ(g.datFormsImplementationDate, state::zeroDateTime());
    EXPECT_EQ(g.strSiteCode, "");
    EXPECT_EQ(g.strHospitalCode, "");
}

TEST_P(SettingsLoadersTest, HospitalInfoGivesTheSiteCodeWithNullAsEmpty) {
    db().execute(
        "INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) "
        "VALUES (?, ?, ?)",
        {"St. Luke's", QVariant(), QVariant()});
    // An old value first, to show that a NULL clears the site code and does not leave the previous
    // one standing.
    state::globals().strSiteCode = "OLD";
    modTemp::LoadHospitalInfo();
    EXPECT_EQ(state::globals().strHospitalName, "St. Luke's");
    EXPECT_EQ(state::globals().strHospitalAddress, "");
    EXPECT_EQ(state::globals().strSiteCode, "");
}

// A stored 1 sets both flags. The row is then changed in place, so the second load meets the NULL
// alone, and it must throw rather than take NULL for off.
TEST_P(SettingsLoadersTest, UserVerificationReadsAsTextAndRefusesNull) {
    db().execute(
        "INSERT INTO Build_File.tbcoBuildFileSetting (isAllowUserVerification) VALUES (1)");
    modTemp::LoadBuildFileSetting();
    EXPECT_TRUE(state::globals().blnAllowUserVerification);
    EXPECT_TRUE(state::globals().blnUserValidated);

    db().execute("UPDATE Build_File.tbcoBuildFileSetting SET isAllowUserVerification = NULL");
    EXPECT_THROW(modTemp::LoadBuildFileSetting(), data::DbError);
}

// The server's date must come without milliseconds.
TEST_P(SettingsLoadersTest, ServerDateIsTodayInWholeSeconds) {
    mdlMembers::LoadServerDate();
    const QDateTime d = state::globals().datServerDate;
    EXPECT_EQ(d.date(), QDate::currentDate());
    EXPECT_EQ(d.time().msec(), 0);
}

// Status 1 alone makes an id active: NULL, 0 and an id not in the table do not ask. Spaces after
// the id are ignored, spaces before it are not.
TEST_P(SettingsLoadersTest, ValidationIdAsksOnlyForAnActiveRow) {
    db().execute(
        "INSERT INTO Davrelon.tbmed_uservalidation (validid, status) VALUES ('v2', 1), "
        "('v3', NULL), ('v4', 0)");
    struct Case {
        QString id;
        bool asks;
    };
    for (const Case& c : {Case{"v2", true}, Case{"v2  ", true}, Case{"v3", false},
                          Case{"v4", false}, Case{"v9", false}, Case{" v2", false}}) {
        // Starts at the value expected after the call, so the second check fails if the call turns
        // the flag over: for v2 it is false before and must still be false.
        state::globals().blnUserValidated = !c.asks;
        EXPECT_EQ(modTemp::IsValidValidationID(c.id), c.asks) << c.id.toStdString();
        // With no prompt to show the action goes on; with one, only a validation lets it.
        EXPECT_EQ(state::globals().blnUserValidated, !c.asks) << c.id.toStdString();
    }
}

// Runs each TEST_P above once per backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsLoadersTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
