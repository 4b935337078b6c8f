// The plans SQLite makes for the statements of the look-ups, lists and pickers that must not
// slow down as the hospital's history grows: none reads a whole table of the history.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "PlanCheck.h"
#include "Scripted.h"
#include "data/mdlMembers.h"
#include "data/modTemp.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/PatientStore.h"
#include "outside/controls/MemberPicker.h"
#include "state/Lifetime.h"

namespace {

using queries_testing::QueryPlans;

TEST_F(QueryPlans, StartUpNoticeAndMembershipLookUps) {
    data::Db& db = demo_.db();
    const QString hospNum = demo_.hospNumWithClaims();
    const QString claim = demo_.claimWithForm1();
    const QString member = demo_.memberNumberWithDashes();
    ASSERT_FALSE(hospNum.isEmpty());
    ASSERT_FALSE(claim.isEmpty());
    ASSERT_FALSE(member.isEmpty());
    expectNoFullRead("nearly elapsed claims", [&] {
        db.call(QStringLiteral("Davrelon..Davre_CheckNearlyElapsedClaims"), {QStringLiteral("0")});
        db.call(QStringLiteral("Davrelon..Davre_CheckNearlyElapsedClaims"), {QStringLiteral("2")});
    });
    expectNoFullRead("relationship of another admission",
                     [&] { mdlMembers::LoadRelationship(QStringLiteral("NOPE"), hospNum); });
    expectNoFullRead("consumed days", [&] {
        mdlMembers::GetConsumedDays(hospNum, true, claim);
        mdlMembers::GetConsumedDays(hospNum, false, claim);
        mdlMembers::GetConsumedDaysByDatesAsMember(hospNum, QVariant(), claim);
        mdlMembers::GetConsumedDaysByDatesAsDependent(hospNum, QVariant(), claim);
    });
    expectNoFullRead("confinement days", [&] {
        modTemp::GetMemberConfinementDays(member, QString());
        modTemp::GetPatientConfinementDays(hospNum, QString(), false);
    });
    expectNoFullRead("member type and other hospitals", [&] {
        mdlMembers::GetMemberType(claim);
        mdlMembers::IsConfinedInOtherHospital(claim);
    });
}

TEST_F(QueryPlans, MainWindowListsAndPatientList) {
    outside::ClaimRecord claim;
    expectNoFullRead("confined", [&] {
        claim.ListConfined(QString());
        claim.ListConfined(QStringLiteral("SANT"));
    });
    expectNoFullRead("out-patients", [&] {
        claim.ListOutPatients(QString(), 0, 0);
        claim.ListOutPatients(QString(), 1, 2);
        claim.ListOutPatients(QString(), 2, 3);
        claim.ListOutPatients(QStringLiteral("SANT"), 0, 0);
        claim.ListOutPatients(QStringLiteral("1001B"), 0, 0);
    });
    // Each sex the lists filter by: a list of the week by sex is still the week's.
    expectNoFullRead("discharged", [&] {
        for (const int sex : {0, 1, 2, 3}) {
            claim.ListDischarged(QString(), sex);
            claim.ListDischarged(QStringLiteral("SANT"), sex);
            claim.ListDischarged(QStringLiteral("H0001"), sex);
        }
    });
    const QString hospNum = demo_.hospNumWithClaims();
    expectNoFullRead("confinements", [&] { claim.ListConfinements(hospNum); });
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    expectNoFullRead("patient list by name or number", [&] {
        store.LoadList(QStringLiteral("SANT"), 0);
        store.LoadList(QStringLiteral("10"), 1);
    });
}

// With the statistics the program keeps (its create and upgrade gather them), the lists of the
// main window that join each row's person read the person's name, birth date and sex from the
// index of the hospital number with the names alone: a page a person, not the key's index and then
// the person's row (the first list after start pays each page it touches once). Without
// statistics SQLite takes the key's own index: the same rows, a page more each.
TEST_F(QueryPlans, MainWindowListsReadThePersonFromTheIndexOfNames) {
    data::Db& db = demo_.db();
    outside::ClaimRecord claim;
    std::vector<queries_testing::Statement> joined;
    for (const queries_testing::Statement& s : demo_.statementsOf([&] {
             claim.ListConfined(QString());
             claim.ListOutPatients(QString(), 0, 0);
             claim.ListOutPatients(QString(), 0, 2);
             claim.ListDischarged(QString(), 1);
             claim.ListDischarged(QString(), 3);
             db.call(QStringLiteral("Davrelon..Davre_PatientComputedInOutList"),
                     {QString(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
         })) {
        if (s.sql.contains(QLatin1String("Patient_Data.tbMaster m"))) {
            joined.push_back(s);
        }
    }
    ASSERT_EQ(joined.size(), 6U);
    queries_testing::forEachStatistics(db, [&](queries_testing::Statistics statistics) {
        if (statistics == queries_testing::Statistics::None) {
            return;
        }
        for (const queries_testing::Statement& s : joined) {
            EXPECT_TRUE(queries_testing::planOf(db, s).contains(
                QStringLiteral("SEARCH m USING COVERING INDEX ix_tbMaster_HospNum_Name "
                               "(HospNum=?) LEFT-JOIN")))
                << queries_testing::planOf(db, s).join(QLatin1Char('\n')).toStdString()
                << "\n  in: " << s.sql.toStdString();
        }
    });
}

TEST_F(QueryPlans, MemberPickerOpenedAndSearched) {
    testing_support::ScriptedDialogs dialogs;
    dialogs.expect("frmMemberPicker", [](QDialog& d) {
        auto* search = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        search->setText(QStringLiteral("12"));
        search->setText(QStringLiteral("1299"));
        search->setText(QStringLiteral("99-9"));
        search->setText(QStringLiteral("SAN"));
        // Names by the start of the last name or of its second word, a first name after a
        // comma: each read through its index from the typed text.
        search->setText(QStringLiteral("S"));
        search->setText(QStringLiteral("CRUZ"));
        search->setText(QStringLiteral("SANTOS, "));
        search->setText(QStringLiteral("SANTOS, A"));
        search->setText(QStringLiteral("DELA CRUZ, J"));
        d.reject();
        return d.result();
    });
    outside::MemberPicker& picker = state::ensure(outside::components().objMemberPicker);
    expectNoFullRead("member picker", [&] { picker.PickMember(QString(), QStringLiteral("0")); });
}

}  // namespace

namespace {

using queries_testing::QueryPlans;

TEST_F(QueryPlans, SummarizedStatementOfOneAdmission) {
    data::Db& db = demo_.db();
    const QString claim = demo_.claimWithForm1();
    ASSERT_FALSE(claim.isEmpty());
    expectNoFullRead("statement loads", [&] {
        for (const char* load : {"sp_QOLT_LoadSOA", "sp_QOLT_LoadSOA_PHIC_SPLIT",
                                 "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat",
                                 "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_SPLITPHCS",
                                 "sp_QOLT_LoadSOA_PHIC_SPLIT_NewFormat_PNF"}) {
            db.call(QString::fromLatin1(load),
                    {claim, QString(), QStringLiteral("Y"), QStringLiteral("EMP1")});
        }
    });
    expectNoFullRead("confinement rows", [&] {
        db.call(QStringLiteral("Patient_Data..sp_adm_loadoutpatient_phic"), {claim});
        db.call(QStringLiteral("Davrelon..Davre_GetPatientInfoForSOA"), {claim});
    });
}

}  // namespace
