#include <gtest/gtest.h>

#include <set>

#include "LookupDb.h"
#include "SaveChecks.h"
#include "Workstations.h"
#include "claims/PmrfDependents.h"
#include "claims/PmrfRecord.h"

namespace pmrf = claims::pmrf;

namespace {

// The member registration form's procedures and the dependents' numbering, on both engines.
class PmrfStoreTest : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        insert("Build_File.tbcoZipCode",
               {{"ZipCode", "1100"}, {"CityName", "Quezon City"}, {"Province", "NCR"}});
        insert("Build_File.tbcoZipCode",
               {{"ZipCode", "6000"}, {"CityName", "CEBU CITY"}, {"Province", "CEBU"}});
    }
    static claims::pmrf::PmrfRecord form() {
        claims::pmrf::PmrfRecord f;
        f.purpose = "R";
        f.names[0] = {"O'BRIEN & <SONS>", "MARÍA Ñ", "JR", "CRUZ", false, true};
        f.names[1] = {"SANTOS", "ROSA", "", "", true, false};
        f.names[2] = {"", "", "", "", false, false};
        f.birthDate = QDate(1975, 3, 4);
        f.birthPlace = "STO. NIÑO'S";
        f.philsysId = "1234-5678";
        f.tin = "123-456";
        f.sex = "F";
        f.civilStatus = "3";
        f.citizenship = "NF";
        f.home = {"1 MABINI'S", "POBLACION", "", "", "1100"};
        f.sameAsHome = false;
        f.mailing = {"PO BOX 9", "LAHUG", "", "", "6000"};
        f.contacts = {"02-123", "0917", "02-999", "A&B@X.PH"};
        f.amendments[0] = {true, "OLD NAME", "NEW NAME"};
        f.amendments[3] = {true, "1", "2"};
        f.memberType = "SG";
        f.groupEnrollment = "COOP <1>";
        f.pra = "PRA-1";
        f.acr = "ACR-2";
        f.icOthers = "";
        f.income = {"ITR", "NURSE", "25,000"};
        f.pwdNo = "PWD-3";
        f.guardianName = "PEDRO";
        f.guardianBirthDate = QDate(1950, 6, 7);
        f.guardianAddress = "CEBU";
        f.guardianPin = "777";
        f.fpu = "PS";
        return f;
    }
    void save(const QString& pin, const claims::pmrf::PmrfRecord& f) {
        claims::pmrf::savePmrf(db(), claims::pmrf::saveValues(pin, f, "E100"));
    }
    QVariant value(const QString& sql) { return db().scalar(sql); }
};

TEST_P(PmrfStoreTest, ASavedFormLoadsBackWithTownsFromTheZipCodes) {
    EXPECT_FALSE(claims::pmrf::loadPmrf(db(), "12-345").has_value());
    save("12-345", form());
    const std::optional<claims::pmrf::PmrfRecord> r = claims::pmrf::loadPmrf(db(), "12-345");
    ASSERT_TRUE(r.has_value());
    claims::pmrf::PmrfRecord expected = form();
    expected.home.town = "QUEZON CITY";
    expected.home.province = "NCR";
    expected.mailing.town = "CEBU CITY";
    expected.mailing.province = "CEBU";
    expected.amendments[1].ticked = false;
    EXPECT_EQ(r->names[0].last, expected.names[0].last);
    EXPECT_EQ(r->names[0].first, expected.names[0].first);
    EXPECT_TRUE(r->names[0].mononym);
    EXPECT_TRUE(r->names[1].noMiddleName);
    EXPECT_EQ(r->birthDate, expected.birthDate);
    EXPECT_EQ(r->birthPlace, expected.birthPlace);
    EXPECT_EQ(r->sex, "F");
    EXPECT_EQ(r->civilStatus, "3");
    EXPECT_EQ(r->citizenship, "NF");
    EXPECT_EQ(r->home.street, expected.home.street);
    EXPECT_EQ(r->home.town, "QUEZON CITY");
    EXPECT_EQ(r->home.province, "NCR");
    EXPECT_EQ(r->mailing.town, "CEBU CITY");
    EXPECT_FALSE(r->sameAsHome);
    EXPECT_EQ(r->contacts[3], "A&B@X.PH");
    EXPECT_TRUE(r->amendments[0].ticked);
    EXPECT_EQ(r->amendments[0].to, "NEW NAME");
    EXPECT_FALSE(r->amendments[1].ticked);
    EXPECT_EQ(r->memberType, "SG");
    EXPECT_EQ(r->groupEnrollment, "COOP <1>");
    EXPECT_EQ(r->income[2], "25,000");
    EXPECT_EQ(r->guardianBirthDate, QDate(1950, 6, 7));
    EXPECT_EQ(r->guardianPin, "777");
    EXPECT_EQ(r->pwdNo, "PWD-3");
    EXPECT_EQ(r->purpose, "R");
    EXPECT_EQ(r->fpu, "PS");
    EXPECT_EQ(value("SELECT UserID FROM Davrelon.tbMedPMRF").toString(), "E100");
}

TEST_P(PmrfStoreTest, ASecondSaveReplacesTheForm) {
    save("12-345", form());
    claims::pmrf::PmrfRecord f = form();
    f.civilStatus = "7";
    f.birthDate = claims::pmrf::noDate();
    f.home.zipCode = "";
    save("12-345", f);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedPMRF").toInt(), 1);
    const auto r = claims::pmrf::loadPmrf(db(), "12-345");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->civilStatus, "7");
    EXPECT_EQ(r->birthDate, claims::pmrf::noDate());
    EXPECT_TRUE(value("SELECT BirthDate FROM Davrelon.tbMedPMRF").isNull());
    EXPECT_EQ(r->home.town, "");
}

TEST_P(PmrfStoreTest, APinWithAnApostropheIsAPinLikeAnother) {
    save("12'3", form());
    EXPECT_TRUE(claims::pmrf::loadPmrf(db(), "12'3").has_value());
    EXPECT_FALSE(claims::pmrf::loadPmrf(db(), "12").has_value());
}

TEST_P(PmrfStoreTest, AFailedSaveWritesNothing) {
    save("12-345", form());
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), {"Davrelon.tbMedPMRF"}, [&] { save("12-345", form()); });
    EXPECT_GE(statements, 2);
}

TEST_P(PmrfStoreTest, DependentsAreNumberedOnFromTheLargest) {
    claims::pmrf::Dependent d;
    d.last = "O'BRIEN <JR>";
    d.first = "ÑINO";
    d.relationship = "SON";
    d.birthDate = QDate(2010, 5, 6);
    d.disabled = true;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"), i);
    }
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "99", d, "E100"), 1);  // numbered per PIN
    claims::pmrf::removeDependent(db(), "12-345", "3");
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"),
              3);  // the highest again
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"), 4);
    // An update keeps the shown number.
    d.id = "2";
    d.first = "ANA";
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "UPDATE", "12-345", d, "E100"), 2);
    const data::RecordSet list = claims::pmrf::dependentsList(db(), " 12-345 ");
    ASSERT_EQ(list.recordCount(), 4);
    EXPECT_EQ(list.fieldCount(), 12);
    EXPECT_EQ(list.at(1, 1).toInt(), 2);
    EXPECT_EQ(list.at(1, 3).toString(), "ANA");
    const auto two = claims::pmrf::loadDependent(db(), "12-345", "2");
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->last, "O'BRIEN <JR>");
    EXPECT_EQ(two->birthDate, QDate(2010, 5, 6));
    EXPECT_TRUE(two->disabled);
    EXPECT_FALSE(two->mononym);
    EXPECT_FALSE(claims::pmrf::loadDependent(db(), "12-345", "9").has_value());
}

TEST_P(PmrfStoreTest, AFailedDependentSaveGivesItsNumberBack) {
    claims::pmrf::Dependent d;
    d.last = "A";
    claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100");
    const int statements = testing_support::expectEachFailureLeavesTables(
        db(), {"Davrelon.tbMed_Dependents", "Davrelon.tbMedCounter"},
        [&] { claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"); });
    EXPECT_GE(statements, 2);
    EXPECT_EQ(claims::pmrf::saveDependent(db(), "ADD", "12-345", d, "E100"), 2);
}

TEST_P(PmrfStoreTest, TwoWorkstationsNeverNumberOneDependentTwice) {
    constexpr int kRounds = 12;
    const auto done = testing_support::twoWorkstations(
        fx().db().location(), "A", "B", kRounds, [](data::Db& db, const QString& w, int i) {
            claims::pmrf::Dependent d;
            d.last = w + QString::number(i);
            return claims::pmrf::saveDependent(db, "ADD", "12-345", d, w);
        });
    std::set<qint64> kept;
    for (const auto& step : done) {
        if (step.kept) {
            EXPECT_TRUE(kept.insert(step.result).second) << step.result;
        }
    }
    EXPECT_EQ(static_cast<int>(kept.size()),
              value("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents").toInt());
}

INSTANTIATE_BACKENDS(PmrfStoreTest);

}  // namespace
