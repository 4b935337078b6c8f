// The plans SQLite makes for the statements of the look-ups, lists and pickers that must not
// slow down as the hospital's history grows: none reads a whole table of the history. The
// database is small and never analysed, so the plans come from the schema's indexes alone.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "DemoQueries.h"
#include "Scripted.h"
#include "data/mdlMembers.h"
#include "data/modTemp.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/MemberPicker.h"
#include "outside/PatientStore.h"
#include "state/Globals.h"

using queries_testing::DemoQueries;
using queries_testing::Statement;
using testing_support::Backend;

namespace {

// The tables that grow with the years of admissions.
const QSet<QString>& historyTables() {
    static const QSet<QString> tables{
        "TBMEDPATIENT", "TBMEDFORM1",   "TBMEDMEMBER",        "TBMEDRELATIONSHIP",
        "TBMEDACTUAL",  "TBMEDPAYMENT", "TBMEDDOCTORPAYMENT", "TBPHICOTHERHOSPITAL",
        "TBPATIENT",    "TBOUTPATIENT", "TBMASTER",           "TBMEDTRANSMITTAL"};
    return tables;
}

// The tables a name of the statement may stand for: "Database.table [AS] alias" makes the
// alias stand for the table (an alias used twice may stand for both).
QSet<QString> tablesNamed(const QString& sql, const QString& name) {
    static const QRegularExpression reference(
        QStringLiteral("\\b(\\w+)\\.(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    const QString wanted = name.toUpper();
    for (auto it = reference.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString table = m.captured(2).toUpper();
        if (table == wanted || m.captured(3).toUpper() == wanted) {
            tables.insert(table);
        }
    }
    return tables;
}

bool isQuery(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head == QLatin1String("SELECT") || head.startsWith(QLatin1String("WITH"));
}

// The full reads of history tables in the plan of a query; a walk along an index in the
// order asked for, stopped by the statement's LIMIT, is no full read.
QStringList fullReads(data::Db& db, const Statement& s) {
    const data::RecordSet plan = db.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
    QStringList details;
    for (int r = 0; r < plan.recordCount(); ++r) {
        details << data::variantText(plan.at(r, QStringLiteral("detail")));
    }
    const bool sorts = details.join(QLatin1Char('\n')).contains(QLatin1String("TEMP B-TREE"));
    const bool limited = s.sql.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive);
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)(.*)$"));
    QStringList found;
    for (const QString& detail : details) {
        const QRegularExpressionMatch m = scan.match(detail);
        if (!m.hasMatch()) {
            continue;
        }
        const bool stoppedIndexWalk = m.captured(2).contains(QLatin1String("USING")) &&
                                      m.captured(2).contains(QLatin1String("INDEX")) && limited &&
                                      !sorts;
        if (stoppedIndexWalk) {
            continue;
        }
        for (const QString& table : tablesNamed(s.sql, m.captured(1))) {
            if (historyTables().contains(table)) {
                found << detail;
            }
        }
    }
    return found;
}

class QueryPlans : public ::testing::Test {
  protected:
    void expectNoFullRead(const char* what, const std::function<void()>& work) {
        SCOPED_TRACE(what);
        const std::vector<Statement> statements = demo_.statementsOf(work);
        int queries = 0;
        for (const Statement& s : statements) {
            if (!isQuery(s.sql)) {
                continue;
            }
            ++queries;
            const QStringList reads = fullReads(demo_.db(), s);
            EXPECT_TRUE(reads.isEmpty()) << reads.join(QLatin1String("; ")).toStdString()
                                         << "\n  in: " << s.sql.toStdString();
        }
        EXPECT_GT(queries, 0) << "no query was run";
    }

    DemoQueries demo_{Backend::SQLite};
};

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
    expectNoFullRead("discharged", [&] {
        claim.ListDischarged(QString(), 1);
        claim.ListDischarged(QStringLiteral("SANT"), 2);
    });
    const QString hospNum = demo_.hospNumWithClaims();
    expectNoFullRead("confinements", [&] { claim.ListConfinements(hospNum); });
    outside::PatientStore& store = state::ensure(outside::components().objPatientStore);
    expectNoFullRead("patient list by name or number", [&] {
        store.LoadList(QStringLiteral("SANT"), 0);
        store.LoadList(QStringLiteral("10"), 1);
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
        d.reject();
        return d.result();
    });
    outside::MemberPicker& picker = state::ensure(outside::components().objMemberPicker);
    expectNoFullRead("member picker", [&] { picker.PickMember(QString(), QStringLiteral("0")); });
}

}  // namespace
