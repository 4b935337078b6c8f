// The plans of the statements that write one claim: each finds the claim's rows by the claim's
// own admission number, so a save costs the same however many rows share its other values
// (a transmittal's date, a batch), and a transmittal of many claims costs the same per claim.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "PlanCheck.h"
#include "claims/TransmittalCore.h"
#include "data/Db.h"

namespace {

using queries_testing::QueryPlans;
using queries_testing::Statement;

class ClaimWritePlans : public QueryPlans {
  protected:
    // Every statement of `work` that names the claim by "IDNum = ?" searches each of its tables
    // by the admission number first, and none reads a whole history table.
    void expectFoundByAdmission(const char* what, const std::function<void()>& work) {
        SCOPED_TRACE(what);
        static const QRegularExpression byClaim(QStringLiteral("\\bIDNum\\s*=\\s*\\?"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression search(QStringLiteral("^SEARCH (\\S+) USING .*\\((\\w+)="),
                                               QRegularExpression::CaseInsensitiveOption);
        std::vector<Statement> byAdmission;
        for (const Statement& s : demo_.statementsOf(work)) {
            if (byClaim.match(s.sql).hasMatch()) {
                byAdmission.push_back(s);
            }
        }
        queries_testing::forEachStatistics(demo_.db(), [&](queries_testing::Statistics) {
            for (const Statement& s : byAdmission) {
                for (const QString& detail : queries_testing::planOf(demo_.db(), s)) {
                    EXPECT_FALSE(detail.startsWith(QLatin1String("SCAN")))
                        << detail.toStdString() << "\n  in: " << s.sql.toStdString();
                    const QRegularExpressionMatch m = search.match(detail);
                    if (m.hasMatch()) {
                        EXPECT_EQ(m.captured(2).toUpper().toStdString(), "IDNUM")
                            << detail.toStdString() << "\n  in: " << s.sql.toStdString();
                    }
                }
            }
        });
        EXPECT_FALSE(byAdmission.empty()) << "no statement named a claim";
    }
};

TEST_F(ClaimWritePlans, RecordingClaimsInATransmittal) {
    data::Db& db = demo_.db();
    const QStringList ids = [&] {
        QStringList list;
        data::RecordSet rs = db.open(
            QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient ORDER BY IDNum LIMIT 3"));
        for (; !rs.eof(); rs.moveNext()) {
            list << rs.text(QStringLiteral("IDNum"));
        }
        return list;
    }();
    ASSERT_EQ(ids.size(), 3);
    // Every way of recording a claim: plain, with the PBEF code, by admission date, refiled.
    for (const bool byAdmDate : {false, true}) {
        for (const bool pbefPeriod : {false, true}) {
            for (const bool refiled : {false, true}) {
                transmittal::ClaimWrite claim;
                claim.userCode = QStringLiteral("E100");
                claim.transDate = db.serverNow().date();
                claim.admDate = claim.transDate;
                claim.refiled = refiled;
                claim.listKind = 1;
                claim.kindLetter = QStringLiteral("O");
                claim.category = QStringLiteral("A");
                claim.pbef = 1;
                claim.byAdmDate = byAdmDate;
                claim.pbefPeriod = pbefPeriod;
                data::Transaction tx(db);
                expectFoundByAdmission("recording", [&] {
                    for (const QString& id : ids) {
                        claim.idNum = id;
                        transmittal::updateTransmittal(db, claim);
                        transmittal::writeNumber(db, id, refiled, QStringLiteral("41"));
                        transmittal::insertTransmittal(db, claim);
                    }
                });
                expectFoundByAdmission("taking back", [&] {
                    for (const QString& id : ids) {
                        db.call(QStringLiteral("Davrelon..Davre_DeleteTransmittal"),
                                {id, refiled ? 1 : 0});
                    }
                });
                // Left without a commit: rolled back for the next way.
            }
        }
    }
}

}  // namespace
