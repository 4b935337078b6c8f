#include <gtest/gtest.h>

#include "TestDb.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "server/HospitalSettings.h"
#include "state/Globals.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// The 45 settings columns with a value each: the texts, number and dates below, the switches
// alternately on and off.
QList<QPair<QString, QVariant>> settingsRow() {
    const QMap<QString, QVariant> values{
        {"Administrator", "Dr. Jose Rizal"},
        {"AdminTitle", "Medical Director"},
        {"AllowedPrintOutDiagnosis", 5},
        {"SlashingForm", "2"},
        {"AccountNum", "ACC-001"},
        {"FormsImplementationDate", QDate(2009, 4, 5)},
        {"ACRFormsImplementationDate", QDate(2013, 9, 1)},
        {"BenefitsImplementationDate", QDate(2011, 1, 1)},
        {"AllowCaseRateTermsImplementationDate", QDate(2015, 6, 1)},
        {"isAllowShowAdmittedPHICPx_ImplementationDate", QDate(2016, 1, 1)},
    };
    QList<QPair<QString, QVariant>> row;
    int switches = 0;
    for (const QString& column : server::hospitalSettingsColumns()) {
        row.append(qMakePair(column, values.value(column, QVariant(switches++ % 2))));
    }
    return row;
}

class SettingsLoadersTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        state::resetGlobals();
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), "TEST");
        outside::components().objUserSession = session;
    }
    void TearDown() override { state::resetGlobals(); }

    void insertHospital(const QString& nullColumn = QString(), const QVariant& override = {}) {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto& [name, value] : settingsRow()) {
            names << name;
            marks << "?";
            if (name == nullColumn) {
                values << override;
            } else {
                values << value;
            }
        }
        names << "PCF"
              << "HospitalCode"
              << "isPBEFImplementationDate"
              << "ActivatePhase1";
        marks << "?"
              << "?"
              << "?"
              << "?";
        values << QString("12.345") << "H-123" << QVariant() << QVariant();
        db().execute("INSERT INTO Davrelon.tbMedHospital (" + names.join(", ") + ") VALUES (" +
                         marks.join(", ") + ")",
                     values);
    }
    data::Db& db() { return tdb_->db(); }
    std::unique_ptr<TestDb> tdb_;
};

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
    EXPECT_EQ(g.datFormsCutoverDate.date(), QDate(2014, 2, 1));
    EXPECT_EQ(g.datShowAdmittedPHICPxDate.date(), QDate(2016, 1, 1));
    EXPECT_FALSE(g.blnValidateVerifiedCF4Transmittal);  // the 35th switch: off

    modTemp::LoadHospitalPCF();
    EXPECT_DOUBLE_EQ(state::globals().dblHospitalPCF, 12.35);
    mdlMembers::LoadHospitalCode();
    EXPECT_EQ(state::globals().strHospitalCode, "H-123");
    EXPECT_EQ(state::globals().datPBEFImplementationDate.date(), QDate(1900, 1, 1));
    modTemp::LoadPhaseSettings();
    EXPECT_FALSE(state::globals().blnActivatePhase1);
}

TEST_P(SettingsLoadersTest, ARequiredSettingWithoutValueIsNamedAndChangesNothing) {
    for (const QString column : {"isAllowCashMeds", "Administrator", "FormsImplementationDate",
                                 "AllowedPrintOutDiagnosis", "isValidateVerifiedCF4_Transmittal"}) {
        db().execute("DELETE FROM Davrelon.tbMedHospital");
        insertHospital(column);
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

TEST_P(SettingsLoadersTest, SlashingFormMayBeNullAndCountBeyond16BitsFails) {
    insertHospital("SlashingForm");
    mdlMembers::LoadHospitalSettings();
    EXPECT_EQ(state::globals().strSlashingForm, "");

    db().execute("DELETE FROM Davrelon.tbMedHospital");
    insertHospital("AllowedPrintOutDiagnosis", 40000);
    EXPECT_THROW(mdlMembers::LoadHospitalSettings(), data::DbError);
}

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
    state::globals().strSiteCode = "OLD";
    modTemp::LoadHospitalInfo();
    EXPECT_EQ(state::globals().strHospitalName, "St. Luke's");
    EXPECT_EQ(state::globals().strHospitalAddress, "");
    EXPECT_EQ(state::globals().strSiteCode, "");
}

TEST_P(SettingsLoadersTest, UserVerificationReadsAsTextAndRefusesNull) {
    db().execute(
        "INSERT INTO Build_File.tbcoBuildFileSetting (isAllowUserVerification) VALUES (1)");
    modTemp::LoadBuildFileSetting();
    EXPECT_TRUE(state::globals().blnAllowUserVerification);
    EXPECT_TRUE(state::globals().blnUserValidated);

    db().execute("UPDATE Build_File.tbcoBuildFileSetting SET isAllowUserVerification = NULL");
    EXPECT_THROW(modTemp::LoadBuildFileSetting(), data::DbError);
}

TEST_P(SettingsLoadersTest, ServerDateIsTodayInWholeSeconds) {
    mdlMembers::LoadServerDate();
    const QDateTime d = state::globals().datServerDate;
    EXPECT_EQ(d.date(), QDate::currentDate());
    EXPECT_EQ(d.time().msec(), 0);
}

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
        state::globals().blnUserValidated = !c.asks;
        EXPECT_EQ(modTemp::IsValidValidationID(c.id), c.asks) << c.id.toStdString();
        // With no prompt to show the action goes on; with one, only a validation lets it.
        EXPECT_EQ(state::globals().blnUserValidated, !c.asks) << c.id.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsLoadersTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
