/*
 * Runs the file step over a freshly loaded demo database, once on SQLite and once on PostgreSQL.
 * The transmittal numbers come from the patients' table, and each is written to a path built from
 * its eClaims number in a temporary folder. The outcome is either a file, which is read back and
 * given to xmllint, or a refusal, whose problem lines are looked at one by one. Both outcomes are
 * counted, and a run that writes no file at all fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestDb.h"
#include "data/Db.h"
#include "data/eClaimsNumber.h"
#include "eClaimsDtd.h"
#include "server/DemoData.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsWriter.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

// The eClaims file of every transmittal of the demo hospital, as the file step writes it: each
// file is valid against the insurer's document type and its deterministic twin; a transmittal
// is refused only for claims from before case rates, which the insurer's eClaims file does not
// take.
class eClaimsDemo : public ::testing::TestWithParam<Backend> {};

TEST_P(eClaimsDemo, EveryTransmittalGivesAValidFileOrIsRefusedOnlyForClaimsBeforeCaseRates) {
    TestDb tdb(GetParam());
    REQUIRE_BACKEND(tdb);
    data::Db& db = tdb.db();
    server::loadDemoData(db, server::DemoOptions{});
    const data::RecordSet numbers = db.open(QStringLiteral(
        "SELECT DISTINCT TransmittalNum FROM Davrelon.tbMedPatient WHERE TransmittalNum IS NOT "
        "NULL AND TransmittalNum <> '' ORDER BY TransmittalNum"));
    // Stops early when the demo data holds no numbered transmittal, as the loop would then check
    // nothing.
    ASSERT_GT(numbers.recordCount(), 0);
    const QString url = db.scalar(QStringLiteral("SELECT EClaimsDocumentURL FROM "
                                                 "Davrelon.tbMedHospital"))
                            .toString();
    QTemporaryDir dir;
    int written = 0;
    int refused = 0;
    for (int i = 0; i < numbers.recordCount(); ++i) {
        const QString number = numbers.at(i, 0).toString();
        const QString path =
            transmittal::eClaimsFilePath(dir.path(), data::eClaimsNumberOf(db, number));
        transmittal::eClaimsProcedures source(db);
        try {
            transmittal::writeEClaimsFile(path, source, number, url);
        } catch (const transmittal::eClaimsError& e) {
            ++refused;
            // The first line is the refusal's head, so mid(1) leaves the problem lines alone.
            const QStringList lines = e.description().split('\n').mid(1);
            for (const QString& line : lines) {
                EXPECT_TRUE(line.contains("from before case rates"))
                    << number.toStdString() << ": " << line.toStdString();
            }
            continue;
        }
        ++written;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(testing_support::eClaimsDtdProblems(f.readAll()), QString())
            << number.toStdString();
    }
    EXPECT_GT(written, 0);
    // Kept in the test report for reading; how many are refused is not asserted.
    RecordProperty("written", written);
    RecordProperty("refused", refused);
}

INSTANTIATE_TEST_SUITE_P(Backends, eClaimsDemo,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
