// The plans of the report viewer's period reports whose cost grew with the years of history, on
// both engines: the receivables read the claims of their period through the discharge date's
// index and compute each claim's amounts once (not once for the standing, again for the balance
// and again for each condition); the laboratory and X-ray logbooks read the charge lines of
// their revenue centre and period through an index, not every line ever charged; the census,
// untagged and logbook lists look up each row's patient and claim by key, never by a join that
// PostgreSQL fills from the whole master file or every claim.
//
// PostgreSQL plans a small database from the schema alone only when sequential reads are
// discouraged: a table it then still reads whole is one no index can serve.
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "PlanCheck.h"
#include "TestDb.h"
#include "data/Db.h"

namespace {

using queries_testing::DemoQueries;
using queries_testing::Statement;
using testing_support::Backend;

// The statement's text with its values written in (PostgreSQL explains no prepared statement).
QString viewerPlanLiteralSql(const Statement& s) {
    QString sql;
    int next = 0;
    for (const QChar c : s.sql) {
        if (c != QLatin1Char('?')) {
            sql += c;
            continue;
        }
        const QVariant v = s.params.value(next++);
        if (v.isNull()) {
            sql += QStringLiteral("NULL");
        } else if (v.metaType().id() == QMetaType::QDate) {
            sql += QStringLiteral("'%1'").arg(v.toDate().toString(Qt::ISODate));
        } else if (v.metaType().id() == QMetaType::QDateTime) {
            sql += QStringLiteral("'%1'").arg(
                v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
            sql += QLatin1Char('\'') +
                   v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
        }
    }
    return sql;
}

// The plan's lines, in lower case.
QStringList viewerPlanLines(data::Db& db, const Statement& s) {
    QStringList lines;
    if (!db.isPostgres()) {
        const data::RecordSet plan =
            db.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
        for (int r = 0; r < plan.recordCount(); ++r) {
            lines << data::variantText(plan.at(r, QStringLiteral("detail"))).toLower();
        }
        return lines;
    }
    db.execute(QStringLiteral("SET enable_seqscan = off"));
    const data::RecordSet plan = db.open(QStringLiteral("EXPLAIN ") + viewerPlanLiteralSql(s));
    db.execute(QStringLiteral("RESET enable_seqscan"));
    for (int r = 0; r < plan.recordCount(); ++r) {
        lines << data::variantText(plan.at(r, 0)).toLower();
    }
    return lines;
}

// The history tables the plan reads whole.
QStringList viewerPlanWholeReads(const QStringList& lines) {
    static const QRegularExpression pgScan(QStringLiteral("seq scan on (\\w+)"));
    static const QRegularExpression liteScan(QStringLiteral("^scan (?:\\w+\\.)?(\\w+)"));
    QStringList found;
    for (const QString& line : lines) {
        for (const QRegularExpression* scan : {&pgScan, &liteScan}) {
            const QRegularExpressionMatch m = scan->match(line);
            if (m.hasMatch() &&
                queries_testing::historyTables().contains(m.captured(1).toUpper())) {
                found << line;
            }
        }
    }
    return found;
}

// How many times the plan reads the table: PostgreSQL names it after "on" in the line of each
// read, SQLite names one of its indexes in each search.
int viewerPlanReadsOf(const QStringList& lines, const QString& table, bool postgres) {
    const QRegularExpression read(postgres ? QStringLiteral(" on %1\\b").arg(table)
                                           : QStringLiteral("^(search|scan) .*%1").arg(table));
    int reads = 0;
    for (const QString& line : lines) {
        reads += read.match(line).hasMatch() ? 1 : 0;
    }
    return reads;
}

// Whether every read of the table in the plan looks up its key column (IDNum, HospNum) rather
// than going through the table: PostgreSQL's read is followed by its index condition, SQLite's
// search names the key.
bool viewerPlanReadsByKey(const QStringList& lines, const QString& table, const QString& key,
                          bool postgres) {
    int reads = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (postgres ? line.contains(QStringLiteral(" on %1 ").arg(table))
                     : line.contains(table) && line.contains(QLatin1String("search"))) {
            ++reads;
            const QString condition = postgres ? lines.value(i + 1) : line;
            if (!condition.contains(key + QStringLiteral(" ="), Qt::CaseInsensitive) &&
                !condition.contains(key + QStringLiteral("=?"))) {
                return false;
            }
        }
    }
    return reads > 0;
}

bool viewerPlanReadsByAdmission(const QStringList& lines, const QString& table, bool postgres) {
    return viewerPlanReadsByKey(lines, table, QStringLiteral("idnum"), postgres);
}

// Whether the plan reads the table only in look-ups of one row's key (sub-queries), never as a
// join: PostgreSQL then has no hash or merge join to fill from the whole table, SQLite no
// search marked as a join.
bool viewerPlanLooksUpOnly(const QStringList& lines, const QString& table, bool postgres) {
    static const QRegularExpression pgJoin(QStringLiteral("(hash|merge) (\\w+ )?join"));
    for (const QString& line : lines) {
        if (postgres ? pgJoin.match(line).hasMatch()
                     : line.contains(table) && line.contains(QLatin1String("join"))) {
            return false;
        }
    }
    return true;
}

class ViewerPeriodPlans : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        demo_ = std::make_unique<DemoQueries>(GetParam());
        if (!demo_->available()) {
            GTEST_SKIP() << "no PostgreSQL server for the tests";
        }
    }

    // The month of the newest discharge, as the viewer hands it over.
    std::pair<QString, QString> newestMonth() {
        QDate d = demo_->db()
                      .scalar(QStringLiteral("SELECT MAX(DcrDate) FROM Davrelon.tbMedPatient"))
                      .toDate();
        if (!d.isValid()) {
            d = QDate::currentDate();
        }
        const QDate first(d.year(), d.month(), 1);
        const QString format = QStringLiteral("MM/dd/yyyy");
        return {first.toString(format), first.addMonths(1).addDays(-1).toString(format)};
    }

    // The plan lines of every statement of the work whose text holds the marker.
    QStringList plansOf(const QString& marker, const std::function<void()>& work) {
        QStringList lines;
        int statements = 0;
        for (const Statement& s : demo_->statementsOf(work)) {
            if (s.sql.contains(marker)) {
                ++statements;
                lines += viewerPlanLines(demo_->db(), s);
            }
        }
        EXPECT_EQ(statements, 1) << "statements holding " << marker.toStdString();
        return lines;
    }

    std::unique_ptr<DemoQueries> demo_;
};

TEST_P(ViewerPeriodPlans, ReceivablesReadTheirPeriodAndEachClaimsAmountsOnce) {
    const auto [from, to] = newestMonth();
    struct ReceivableCase {
        const char* what;
        QVariantList args;
    };
    const ReceivableCase cases[] = {
        {"every membership type", {"RECEIVABLE", from, to, "", "ALL", "1", 0}},
        {"one type, TB-DOTS patients, Covid", {"RECEIVABLE", from, to, "1", "", "2", 4}},
        {"the aging of the discharges", {"AGING", from, to, "", "", "", 0}},
    };
    for (const ReceivableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList plan = plansOf(QStringLiteral("Davrelon.tbMedPayment"), [&] {
            demo_->db().call(QStringLiteral("Davrelon..DavreRep_MoneyReport"), c.args);
        });
        const QString text = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QLatin1String("ix_tbmedpatient_dcrdate"))) << text.toStdString();
        EXPECT_TRUE(viewerPlanWholeReads(plan).isEmpty()) << text.toStdString();
        for (const char* table : {"tbmedpayment", "tbmeddoctorpayment"}) {
            EXPECT_EQ(viewerPlanReadsOf(plan, QLatin1String(table), demo_->db().isPostgres()), 1)
                << table << " read once a claim\n"
                << text.toStdString();
        }
    }
}

TEST_P(ViewerPeriodPlans, SectionLogbooksReadTheirRevenueCentresPeriod) {
    const auto [from, to] = newestMonth();
    const QString user = QStringLiteral("E100");
    for (const char* procedure : {"DavreRep_LabLogBook", "DavreRep_XrayLogBook"}) {
        SCOPED_TRACE(procedure);
        data::Transaction tx(demo_->db());
        const QStringList plan = plansOf(QStringLiteral("Billing.tbBillDailyBill"), [&] {
            demo_->db().call(QLatin1String(procedure), {from, to, user});
        });
        const QString text = plan.join(QLatin1Char('\n'));
        for (const char* index : {"ix_tbbilldailybill_revenueid_transdate",
                                  "ix_tbbillopdailyout_revenueid_transdate"}) {
            EXPECT_TRUE(text.contains(QLatin1String(index))) << index << "\n" << text.toStdString();
        }
        EXPECT_TRUE(viewerPlanWholeReads(plan).isEmpty()) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("seq scan on tbbill"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("scan billing.tbbill"))) << text.toStdString();
        EXPECT_TRUE(viewerPlanReadsByAdmission(plan, QStringLiteral("tbmeddoctors"),
                                               demo_->db().isPostgres()))
            << text.toStdString();
    }
}

// The census, the untagged admissions and the admission and emergency-room logbooks read the
// period's visits through their date and look up each one's patient, claim and package by key;
// the operating-room logbook looks up each operation's surgeon and claimed amounts.
TEST_P(ViewerPeriodPlans, ListsAndLogbooksLookUpEachRowsPatientAndClaimByKey) {
    const auto [from, to] = newestMonth();
    const bool postgres = demo_->db().isPostgres();
    struct LookupCase {
        const char* what;
        const char* procedure;
        QVariantList args;
        const char* marker;
        QStringList byAdmission;  // tables read by the admission number
        bool byPatient;           // the master file read by the hospital number
    };
    const LookupCase cases[] = {
        {"census of every type",
         "Davrelon..DavreRep_Census",
         {"CENSUS", from, to, "6"},
         "Patient_Data.tbMaster",
         {"tbmedpatient", "tbmedactual"},
         true},
        {"census of the COVID patients",
         "Davrelon..DavreRep_Census",
         {"CENSUS", from, to, "4"},
         "Patient_Data.tbMaster",
         {"tbmedpatient", "tbmedactual"},
         true},
        {"untagged admissions",
         "Davrelon..DavreRep_ClaimListing",
         {"UNTAGGED", from, to, ""},
         "Patient_Data.tbMaster",
         {"tbmedpatient"},
         true},
        {"admission logbook",
         "DavreRep_AdmissionLogBook",
         {"ADMISSION", from, to, 0},
         "Patient_Data.tbMaster",
         {"tbmedpatient"},
         true},
        {"emergency-room logbook",
         "DavreRep_AdmissionLogBook",
         {"ER", from, to, 0},
         "Patient_Data.tbMaster",
         {"tbmedpatient"},
         true},
        {"operating-room logbook",
         "Davrelon.dbo.DavreRep_OrLogBook",
         {from, to, "E100"},
         "Station.tbORMasterFile",
         {"tbmeddoctors", "tbmedactual"},
         false},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        data::Transaction tx(demo_->db());
        const QStringList plan = plansOf(
            QLatin1String(c.marker), [&] { demo_->db().call(QLatin1String(c.procedure), c.args); });
        const QString text = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(viewerPlanWholeReads(plan).isEmpty()) << text.toStdString();
        for (const QString& table : c.byAdmission) {
            EXPECT_TRUE(viewerPlanReadsByAdmission(plan, table, postgres))
                << table.toStdString() << "\n"
                << text.toStdString();
        }
        if (c.byPatient) {
            EXPECT_TRUE(viewerPlanReadsByKey(plan, QStringLiteral("tbmaster"),
                                             QStringLiteral("hospnum"), postgres))
                << text.toStdString();
            for (const char* table : {"tbmaster", "tbmedpatient"}) {
                EXPECT_TRUE(viewerPlanLooksUpOnly(plan, QLatin1String(table), postgres))
                    << table << "\n"
                    << text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ViewerPeriodPlans,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
