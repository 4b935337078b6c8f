// Two clerks on one master-file record, letter, voucher or stored report period, both engines.
// Each save of the table: both clerks open the record, the second workstation saves first, the
// first clerk's save is refused with the plain changed-by message and writes nothing; opened
// again, it saves. And clerks adding at once: no number given twice, one add of a key, no save
// lost without a word.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <set>

#include "LookupDb.h"
#include "MasterRecordTables.h"
#include "SaveChecks.h"
#include "SecondWorkstation.h"
#include "Workstations.h"
#include "claims/MandatoryReport.h"
#include "data/CaseRateCodes.h"
#include "data/CaseRatePackages.h"
#include "data/CaseRateTerms.h"
#include "data/Db.h"
#include "data/DoctorAccreditation.h"
#include "data/EntryChecks.h"
#include "data/MasterFileLookups.h"
#include "data/RowVersions.h"
#include "data/Session.h"
#include "data/Signatories.h"
#include "outside/BuildFileClassing.h"
#include "outside/MasterFileStore.h"
#include "outside/PettyCashVoucher.h"
#include "outside/UnderpaymentLetter.h"

namespace {

using testing_support::Backend;
using testing_support::SecondWorkstation;

// The versions a clerk's window read as it opened the record (a code and its package).
struct OpenedVersions {
    // The version of the record itself. Every opener fills this one.
    qint64 first = 0;
    // The version of the package behind a case-rate code. Only openCode fills it; for the other
    // records it stays 0.
    qint64 second = 0;
};

using Seed = std::function<void(data::Db&)>;
using Open = std::function<OpenedVersions(data::Db&)>;
using Save = std::function<void(data::Db&, const OpenedVersions&, const QString& clerk)>;
using Stored = std::function<QString(data::Db&)>;

// Puts the clerk's number into the saved text, so the value read back tells whose save stands.
QString typedBy(const QString& clerk) {
    return QStringLiteral("Typed by ") + clerk;
}

// When the query finds no row the result is "gone", which is what the delete cases expect after
// the second save.
QString storedText(data::Db& db, const QString& sql) {
    const QVariant v = db.scalar(sql);
    return v.isValid() ? v.toString() : QStringLiteral("gone");
}

const QDate kMay1(2009, 5, 1);
const QDate kMay31(2009, 5, 31);

// The ICD code J18.9 and the RVS code 44970 share package 7, so saving either code also touches
// what the other clerk opened. The amounts agree: 4500 and 10500 make 15000.
void seedPackageAndCodes(data::Db& db) {
    testing_support::insertRow(db, "Davrelon.tbMedPackage",
                               {{"PackageID", 7},
                                {"Package", "PNEUMONIA"},
                                {"Amount", 15000},
                                {"PF", 4500},
                                {"MedRoomBoard", 10500},
                                {"CaseType", "1"}});
    testing_support::insertRow(db, "Davrelon.tbMed_MedicalCaseRates",
                               {{"ICDCode", "J18.9"},
                                {"Description", "PNEUMONIA"},
                                {"CaseType", "PNEUMONIA"},
                                {"PackageID", 7},
                                {"Status", 1}});
    testing_support::insertRow(
        db, "Davrelon.tbMed_Procedures",
        {{"RVSCode", "44970"}, {"Description", "APPENDECTOMY"}, {"PackageID", 7}, {"Status", 1}});
}

// Reads the code first and then the package it points to. The code must be there, as its row is
// used unchecked; a missing package counts as version 0.
OpenedVersions openCode(data::Db& db, data::caserates::CodeKind kind, const QString& code) {
    const auto row = data::caserates::readCode(db, kind, code);
    const auto package = data::caserates::readPackageAmounts(db, row->packageId);
    return {row->version, package ? package->version : 0};
}

// Hands over both versions, so the save can be refused for a changed code as well as for a changed
// package. The case type typed here is also what ends up as the package's name, which the
// shared-package case reads back.
void saveCode(data::Db& db, data::caserates::CodeKind kind, const QString& code,
              const OpenedVersions& o, const QString& clerk) {
    data::caserates::CodeEntry e;
    e.kind = kind;
    e.code = code;
    e.description = typedBy(clerk);
    e.caseType = typedBy(clerk);
    e.packageId = QStringLiteral("7");
    e.amount = QStringLiteral("15000");
    e.codeVersion = o.first;
    e.packageVersion = o.second;
    data::caserates::updateCode(db, e, clerk);
}

// E100 saves 12 hours and the other clerk 48, while the seeded term has 24, so each state of the
// row can be told from the others.
data::caserateterms::Term termOf(const QString& clerk) {
    return {QStringLiteral("J18.9"), QStringLiteral("5"), 1,
            clerk == QLatin1String("E100") ? QStringLiteral("12") : QStringLiteral("48"), true};
}

QList<claims::mandatory::Line> mandatoryLinesOf(const QString& clerk) {
    return {{QLatin1Char('A'), 1, typedBy(clerk), QStringLiteral("3"), QStringLiteral("1")},
            {QLatin1Char('A'), 2, QStringLiteral("OTHER"), QString(), QString()}};
}

// One record and what is done to it. The test seeds it, lets both clerks open it, runs the earlier
// save and then the later one, and compares "stored" with the two expected texts.
struct TwoClerksCase {
    const char* name;
    const char* what;  // the record as the message names it
    // Left empty where the record starts out missing, as with the letter, the voucher and the
    // report period.
    Seed seed;
    Open open;
    Save earlier;  // the other workstation's save
    Save later;    // this clerk's save (none: the same as the other's), refused, then made again
    // Reads one value that shows whose save stands.
    Stored stored;
    // Expected twice: once the other clerk has saved, and again after this clerk's save has been
    // refused.
    const char* afterEarlier;
    const char* afterLater;
};

// A new case needs its tables in masterRecordTables(), because that list decides both what is
// emptied between cases and what the snapshot compares. Without them, rows would carry over and a
// stray write would go unseen.
std::vector<TwoClerksCase> twoClerksCases() {
    using data::caserates::CodeKind;
    const auto signatory = [](data::Db& db) {
        testing_support::insertRow(db, "Davrelon.tbMedSignatory",
                                   {{"Code", 1},
                                    {"SignatoryName", "Perla Ramos"},
                                    {"OfficialCapacity", "Head"},
                                    {"isActive", 0}});
    };
    // The version is looked up by the record's kind and its key, here code 1.
    const Open openSignatory = [](data::Db& db) -> OpenedVersions {
        return {data::rowVersions::read(db, data::signatories::kind(), {1}).number};
    };
    const Save editSignatory = [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
        data::signatories::edit(db, data::signatories::opened(1, o.first), typedBy(clerk),
                                QStringLiteral("Head"), clerk);
    };
    // Name and active flag in one text, so that an edit and a marking can both be seen: "Typed by
    // E200|0" becomes "Typed by E200|1". The flag is cast because it is joined to text on both
    // engines.
    const Stored signatoryName = [](data::Db& db) {
        return storedText(db,
                          "SELECT SignatoryName || '|' || CAST(isActive AS TEXT) FROM "
                          "Davrelon.tbMedSignatory WHERE Code = 1");
    };
    // The version comes with the loaded term as its RowVersion column, so it belongs to the same
    // read as the values on screen.
    const Open openTerm = [](data::Db& db) -> OpenedVersions {
        return {
            data::caserateterms::loadTerm(db, "J18.9", "ICD", 1).at(0, "RowVersion").toLongLong()};
    };
    const Save updateTerm = [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
        data::caserateterms::updateTerm(db, clerk, termOf(clerk), 1, o.first);
    };
    const Seed term = [](data::Db& db) {
        testing_support::insertRow(db, "Davrelon.tbmed_CaseRateTerms",
                                   {{"CRCode", "J18.9"},
                                    {"TermNum", 1},
                                    {"Age", "5"},
                                    {"Terms", 1},
                                    {"Hours", "24"},
                                    {"Status", 1}});
    };
    return {
        {"SignatoryEdited", "This signatory", signatory, openSignatory, editSignatory,
         editSignatory, signatoryName, "Typed by E200|0", "Typed by E100|0"},
        {"SignatoryDeletedAfterAnEdit", "This signatory", signatory, openSignatory, editSignatory,
         [](data::Db& db, const OpenedVersions& o, const QString&) {
             // A delete is held to the opened version as well: a signatory edited meanwhile must
             // not vanish under the other clerk.
             data::signatories::remove(db, data::signatories::opened(1, o.first));
         },
         signatoryName, "Typed by E200|0", "gone"},
        {"SignatoryMarkedActiveAfterAnEdit", "This signatory", signatory, openSignatory,
         editSignatory,
         [](data::Db& db, const OpenedVersions& o, const QString&) {
             // Marking changes only the flag, so after the repeat the other clerk's name is still
             // there.
             data::signatories::markActive(db, data::signatories::opened(1, o.first));
         },
         signatoryName, "Typed by E200|0", "Typed by E200|1"},
        {"HospitalInformation",
         "The hospital information",
         [](data::Db& db) {
             testing_support::insertRow(db, "Davrelon.tbMedHospital",
                                        {{"HospitalName", "KORVAN GENERAL"}, {"PCF", 0}});
         },
         [](data::Db& db) -> OpenedVersions {
             // The record is used unchecked, so the seeded row has to exist before either clerk
             // opens it.
             return {data::masterfiles::readHospitalInfo(db)->version};
         },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // The whole record is saved each time; only the administrator differs between the
             // clerks, and that is the field read back.
             data::masterfiles::HospitalEntry e;
             e.name = QStringLiteral("KORVAN GENERAL");
             e.pcf = QStringLiteral("12.50");
             e.administrator = typedBy(clerk);
             e.formsDate = QDate(2009, 4, 5);
             e.benefitsDate = QDate(2010, 1, 1);
             data::masterfiles::saveHospitalInfo(db, e, o.first, clerk);
         },
         {},
         [](data::Db& db) {
             return storedText(db, "SELECT Administrator FROM Davrelon.tbMedHospital");
         },
         "Typed by E200",
         "Typed by E100"},
        {"CaseRateCode",
         "This ICD code",
         seedPackageAndCodes,
         [](data::Db& db) { return openCode(db, CodeKind::ICD, "J18.9"); },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             saveCode(db, CodeKind::ICD, "J18.9", o, clerk);
         },
         {},
         [](data::Db& db) {
             return storedText(db,
                               "SELECT Description FROM Davrelon.tbMed_MedicalCaseRates WHERE "
                               "ICDCode = 'J18.9'");
         },
         "Typed by E200",
         "Typed by E100"},
        // Another code of the same package saved: the package changed under this code.
        {"CaseRateCodeOfASharedPackage", "This case-rate package", seedPackageAndCodes,
         [](data::Db& db) { return openCode(db, CodeKind::RVS, "44970"); },
         [](data::Db& db, const OpenedVersions&, const QString& clerk) {
             // What was opened is ignored: the other clerk opens and saves the ICD code J18.9,
             // while this clerk holds the RVS code 44970. The two meet only in package 7.
             saveCode(db, CodeKind::ICD, "J18.9", openCode(db, CodeKind::ICD, "J18.9"), clerk);
         },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // The RVS row itself has not changed, so its version still holds. The package's
             // version does not, which is why the message names the package and not the code.
             saveCode(db, CodeKind::RVS, "44970", o, clerk);
         },
         [](data::Db& db) {
             // Both clerks' case types arrive in this one name, although they saved different
             // codes.
             return storedText(db, "SELECT Package FROM Davrelon.tbMedPackage WHERE PackageID = 7");
         },
         "Typed by E200", "Typed by E100"},
        {"CaseRatePackage",
         "This case-rate package",
         seedPackageAndCodes,
         [](data::Db& db) -> OpenedVersions {
             return {data::packages::loadPackage(db, "7")->version};
         },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // The amounts equal the seeded ones, so the name is the only sign of who saved.
             data::packages::Package p;
             p.name = typedBy(clerk);
             p.hospital = ui::Money(10500);
             p.pf = ui::Money(4500);
             p.active = true;
             data::packages::savePackage(db, "7", p, o.first, clerk);
         },
         {},
         [](data::Db& db) {
             return storedText(db, "SELECT Package FROM Davrelon.tbMedPackage WHERE PackageID = 7");
         },
         "Typed by E200",
         "Typed by E100"},
        {"CaseRateTermUpdated", "This term or condition", term, openTerm, updateTerm, updateTerm,
         [](data::Db& db) {
             return storedText(db,
                               "SELECT Hours FROM Davrelon.tbmed_CaseRateTerms WHERE TermNum = 1");
         },
         "48", "12"},
        {"CaseRateTermDeletedAfterAnUpdate", "This term or condition", term, openTerm, updateTerm,
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // The term was updated to 48 hours after this clerk opened it, so the first attempt
             // is refused; opened again, the delete goes through and the hours read "gone".
             data::caserateterms::deleteTerm(db, clerk, "J18.9", 1, o.first);
         },
         [](data::Db& db) {
             return storedText(db,
                               "SELECT Hours FROM Davrelon.tbmed_CaseRateTerms WHERE TermNum = 1");
         },
         "48", "gone"},
        {"DoctorsAccreditation",
         "This doctor's accreditation",
         [](data::Db& db) {
             testing_support::insertRow(db, "Build_File.tbcoDoctor",
                                        {{"DoctorID", "D1"}, {"LastName", "Reyes"}});
         },
         [](data::Db& db) -> OpenedVersions {
             return {
                 data::accreditation::loadDoctorInfo(db, "D1").at(0, "RowVersion").toLongLong()};
         },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // The accreditation number differs by clerk because it is the column read back; the
             // dates are the same for both.
             data::accreditation::save(
                 db, clerk, "D1",
                 clerk == QLatin1String("E100") ? "1111-2222-3333" : "4444-5555-6666",
                 QDate(2024, 1, 1), QDate(2026, 12, 31), o.first);
         },
         {},
         [](data::Db& db) {
             return storedText(db, "SELECT PhilHealthNum FROM Build_File.tbcoDoctor");
         },
         "4444-5555-6666",
         "1111-2222-3333"},
        {"RevenueCentreItem",
         "This item's classification",
         [](data::Db& db) {
             // Only the charge item is seeded. Its classification goes to a different table, which
             // is still empty, so both clerks open an item not yet classified.
             testing_support::insertRow(db, "Build_File.tbCoChargeItem",
                                        {{"RevenueCode", "LB"},
                                         {"ItemCode", "LB-001"},
                                         {"Description", "CBC"},
                                         {"SectionID", "LB"}});
         },
         [](data::Db&) -> OpenedVersions {
             // The store takes no connection, so the one handed to the lambda goes unused.
             outside::MasterFileStore store;
             return {store.Laboratory()
                         .SearchVersioned("LB-001", false)
                         .at(0, "RowVersion")
                         .toLongLong()};
         },
         [](data::Db&, const OpenedVersions& o, const QString& clerk) {
             outside::MasterFileStore store;
             // The charge type tells the clerks apart: "1" from E100 and "2" from the other.
             outside::buildfile::saveClick(store, 3, "LB-001",
                                           clerk == QLatin1String("E100") ? "1" : "2", true, clerk,
                                           o.first);
         },
         {},
         [](data::Db& db) {
             return storedText(db, "SELECT ChargeType FROM Davrelon.tbMedItemClass");
         },
         "2",
         "1"},
        // First letters of one admission: the other clerk's is kept, this one is told.
        {"UnderpaymentLetter",
         "This admission's underpayment letter",
         {},
         [](data::Db& db) -> OpenedVersions {
             // No letter exists yet, so both clerks open the same "nothing there" version and the
             // second first letter must be refused.
             return {outside::underpaymentLetterVersion(db, "5005")};
         },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             outside::saveUnderpaymentLetter(db, "5005", typedBy(clerk), clerk, o.first);
         },
         {},
         [](data::Db& db) {
             return storedText(db, "SELECT Document FROM Davrelon.tbMedLetterOfUnderpaid");
         },
         "Typed by E200",
         "Typed by E100"},
        {"LetterFormat",
         "This letter format",
         [](data::Db& db) {
             testing_support::insertRow(
                 db, "Davrelon.tbMedDefaultDocument",
                 {{"code", "1"}, {"Description", "Short"}, {"Document", "old"}});
         },
         [](data::Db& db) -> OpenedVersions { return {outside::letterFormatVersion(db, "1")}; },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             outside::saveLetterFormatText(db, "1", typedBy(clerk), o.first, clerk);
         },
         {},
         [](data::Db& db) {
             return storedText(db, "SELECT Document FROM Davrelon.tbMedDefaultDocument");
         },
         "Typed by E200",
         "Typed by E100"},
        {"PettyCashVoucher",
         "This admission's petty cash voucher",
         {},
         [](data::Db& db) -> OpenedVersions { return {outside::pettyCashVersion(db, "5005")}; },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // A voucher save adds a row and replaces none: one row after the other clerk's save
             // and two once this clerk's has gone through.
             outside::savePettyCash(db,
                                    {"5005", "OR-" + clerk, "03/05/2024", typedBy(clerk), "entry"},
                                    o.first, clerk);
         },
         {},
         [](data::Db& db) {
             // As text, "E200" is greater than "E100", so "2 by E100" can only come out if both
             // rows carry E100. The last save therefore marks every row of the admission and not
             // just its own.
             return storedText(db,
                               "SELECT CAST(COUNT(*) AS TEXT) || ' by ' || MAX(RowVersionUser) "
                               "FROM Davrelon.tbMedPettyCash");
         },
         "1 by E200",
         "2 by E100"},
        {"MandatoryReportPeriod",
         "The stored report of 05/01/2009 - 05/31/2009",
         {},
         [](data::Db& db) -> OpenedVersions {
             return {claims::mandatory::openPeriod(db, kMay1, kMay31).version};
         },
         [](data::Db& db, const OpenedVersions& o, const QString& clerk) {
             // The opened version travels with the period it was read for, 1 to 31 May.
             claims::mandatory::storeLines(db, kMay1, kMay31, mandatoryLinesOf(clerk), true,
                                           {kMay1, kMay31, o.first}, clerk);
         },
         {},
         [](data::Db& db) {
             return storedText(db,
                               "SELECT Description FROM Davrelon.tbMedStatisticsReport WHERE "
                               "TransType = 'A' AND LineNo = 1");
         },
         "Typed by E200",
         "Typed by E100"},
    };
}

class TwoClerks : public testing_support::BackendTest {};

// The order of steps makes the test: this clerk opens first, the other opens and saves, and only
// then does this clerk save with what is by now an old version. A refusal has to leave every
// listed table as it was.
TEST_P(TwoClerks, TheLaterSaveOfARecordOpenedByBothIsRefusedAndWritesNothing) {
    for (const TwoClerksCase& c : twoClerksCases()) {
        SCOPED_TRACE(c.name);
        // A fresh start for each record.
        for (const QString& table : masters_test::masterRecordTables()) {
            // Cases share tables, so rows left by the one before could change the versions opened
            // and the values read back.
            db().execute(QStringLiteral("DELETE FROM ") + table);
        }
        if (c.seed) {
            c.seed(db());
        }
        SecondWorkstation other(db().location(), "E200");
        const Save& earlier = c.earlier;
        // A case without a save of its own for this clerk uses the other's, run under a different
        // clerk number.
        const Save& later = c.later ? c.later : c.earlier;
        // Has to come before the other workstation's save. Opened after it, this version would be
        // current and the later save would rightly go through.
        const OpenedVersions mine = c.open(db());
        other.run([&] {
            const OpenedVersions theirs = c.open(other.db());
            earlier(other.db(), theirs, "E200");
        });
        // If the other clerk's save had not arrived, a refusal below would prove nothing, so the
        // test stops here.
        ASSERT_EQ(c.stored(db()), c.afterEarlier);
        // Taken after the other's save and before the refused one, so any difference later was
        // written by the refused save.
        const QStringList before =
            testing_support::tableSnapshot(db(), masters_test::masterRecordTables());
        try {
            later(db(), mine, "E100");
            // Reached only when the save returns. Just RowChanged is caught below; any other
            // exception fails the test by itself.
            ADD_FAILURE() << "the later save went through";
        } catch (const data::RowChanged& e) {
            // The message starts with the record as the case names it, for example "This signatory
            // was changed by E200 at ". The time that follows varies and is not compared.
            const QString start = QString::fromUtf8(c.what) + " was changed by E200 at ";
            EXPECT_TRUE(e.description().startsWith(start)) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(
                " since you opened it. Close and open it again to see the changes; your entries "
                "are kept on screen."))
                << e.description().toStdString();
        }
        // A refusal must not leave a transaction open, or the steps below would run inside it.
        EXPECT_EQ(db().transactionDepth(), 0);
        // Whole tables are compared, because a save can write to more than one, such as a code and
        // its package, and the single value checked next would miss the other.
        EXPECT_EQ(testing_support::tableSnapshot(db(), masters_test::masterRecordTables()), before);
        EXPECT_EQ(c.stored(db()), c.afterEarlier);
        // Opened again, the clerk's save goes through.
        later(db(), c.open(db()), "E100");
        EXPECT_EQ(c.stored(db()), c.afterLater);
    }
}

// ---- Clerks adding at the same moment, each save as its window makes it ----

constexpr int kAddRounds = 12;

// Two workstations make 12 adds each, 24 in all, and every add returns the code it was given.
TEST_P(TwoClerks, SignatoriesAddedAtOnceGetCodesOfTheirOwn) {
    const auto done = testing_support::twoWorkstationsSaving(
        db().location(), "E100", "E200", kAddRounds, [](data::Db& db, const QString& w, int i) {
            return data::signatories::add(db, QStringLiteral("%1 signatory %2").arg(w).arg(i),
                                          QStringLiteral("Head"), w);
        });
    std::set<qint64> codes;
    for (const auto& step : done) {
        // insert() reports false for a code already in the set, which is how a number given twice
        // is caught.
        EXPECT_TRUE(codes.insert(step.result).second) << step.result;
    }
    EXPECT_EQ(static_cast<int>(codes.size()), 2 * kAddRounds);
    EXPECT_EQ(fx().count("Davrelon.tbMedSignatory"), 2 * kAddRounds);
    // With 24 different codes and 24 as the highest, no numbers were skipped on the way from 1.
    EXPECT_EQ(*codes.rbegin(), 2 * kAddRounds);
}

// Both clerks add the code "X" with the round's number, so every code is tried twice, and each
// attempt either adds it or is told why not.
TEST_P(TwoClerks, OneCodeAddedByTwoClerksAtOnceIsAddedOnceAndTheOtherIsTold) {
    const auto done = testing_support::twoWorkstationsSaving(
        db().location(), "E100", "E200", kAddRounds, [](data::Db& db, const QString& w, int i) {
            // The kind is left at its default, which the ICDCode message and the table counted
            // below show to be the ICD one.
            data::caserates::CodeEntry e;
            e.code = QStringLiteral("X%1").arg(i);
            e.description = w;
            // A case type not used before in each round, so every added code needs a new package
            // with a new number.
            e.caseType = QStringLiteral("NEW %1").arg(i);
            e.amount = QStringLiteral("1000");
            try {
                data::caserates::addCode(db, e, w);
            } catch (const data::EntryRefused& refused) {
                return refused.description();
            }
            return QString();
        });
    int told = 0;
    for (const auto& step : done) {
        if (step.result.isEmpty()) {
            continue;
        }
        ++told;
        EXPECT_TRUE(step.result.startsWith("ICDCode :X") &&
                    step.result.endsWith(" is already exist in the database..."))
            << step.result.toStdString();
    }
    // 24 attempts for 12 codes: 12 are added and the other 12 are refused.
    EXPECT_EQ(told, kAddRounds);
    EXPECT_EQ(fx().count("Davrelon.tbMed_MedicalCaseRates"), kAddRounds);
    // One new package for each code added, no number given twice.
    EXPECT_EQ(fx().count("Davrelon.tbMedPackage"), kAddRounds);
    // Counts the package numbers the codes point to, so two codes sharing one package would show
    // here even if 12 packages existed.
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT PackageID) FROM Davrelon.tbMed_MedicalCaseRates")
                  .toInt(),
              kAddRounds);
}

// The first letter, voucher or stored report of a record, saved by two clerks at once: every
// save that went through is counted in the record's version (none lost without a word), the
// others were told who saved it.
TEST_P(TwoClerks, FirstSavesOfOneRecordAtOnceAreEachKeptOrRefused) {
    // One kind of record: how it is saved, the version it has reached, and how many rows it should
    // have by then.
    struct FirstSave {
        const char* name;
        std::function<QString(data::Db&, const QString&, int)> save;  // "" when saved
        // Read after both clerks are done; it stands for the number of saves that went through.
        std::function<qint64(data::Db&, int)> version;
        std::function<int(data::Db&, int)> rows;  // the record's rows
        int rowsPerSave;                          // 0: the record keeps one set of rows
        // Used only when rowsPerSave is 0: one row for a letter and two lines for a stored report,
        // however often it was saved.
        int rowsOfTheSet;
    };
    // Only RowChanged becomes text; any other error passes on and is not mistaken for a refusal.
    const auto refusal = [](const std::function<void()>& save) {
        try {
            save();
        } catch (const data::RowChanged& e) {
            return e.description();
        }
        return QString();
    };
    // A one-day period for each round, so the rounds do not share a report: round 1 is 2 June
    // 2009.
    const auto dayOf = [](int i) { return QDate(2009, 6, 1).addDays(i); };
    const std::vector<FirstSave> saves{
        {"letter",
         [&](data::Db& db, const QString& w, int i) {
             const QString id = QStringLiteral("L%1").arg(i);
             return refusal([&] {
                 // The version is read just before the save, so the outcome depends on timing. If
                 // the other clerk has already finished, this save goes through as the second; if
                 // both read the same version, one of them is refused.
                 outside::saveUnderpaymentLetter(db, id, w, w,
                                                 outside::underpaymentLetterVersion(db, id));
             });
         },
         [](data::Db& db, int i) {
             return outside::underpaymentLetterVersion(db, QStringLiteral("L%1").arg(i));
         },
         [](data::Db& db, int i) {
             return db
                 .scalar(
                     "SELECT COUNT(*) FROM Davrelon.tbMedLetterOfUnderpaid WHERE Idnum "
                     "= ?",
                     {QStringLiteral("L%1").arg(i)})
                 .toInt();
         },
         0, 1},
        {"voucher",
         [&](data::Db& db, const QString& w, int i) {
             const QString id = QStringLiteral("P%1").arg(i);
             return refusal([&] {
                 // Each save that goes through adds a row of its own, unlike the letter, which
                 // keeps one.
                 outside::savePettyCash(db, {id, "OR", "", w, ""},
                                        outside::pettyCashVersion(db, id), w);
             });
         },
         [](data::Db& db, int i) {
             return outside::pettyCashVersion(db, QStringLiteral("P%1").arg(i));
         },
         [](data::Db& db, int i) {
             return db
                 .scalar("SELECT COUNT(*) FROM Davrelon.tbMedPettyCash WHERE IDNum = ?",
                         {QStringLiteral("P%1").arg(i)})
                 .toInt();
         },
         1, 0},
        {"stored report",
         [&](data::Db& db, const QString& w, int i) {
             return refusal([&] {
                 // The opened period is passed on whole, with the version it was read at.
                 claims::mandatory::storeLines(
                     db, dayOf(i), dayOf(i), mandatoryLinesOf(w), true,
                     claims::mandatory::openPeriod(db, dayOf(i), dayOf(i)), w);
             });
         },
         [&](data::Db& db, int i) {
             return claims::mandatory::openPeriod(db, dayOf(i), dayOf(i)).version;
         },
         [&](data::Db& db, int i) {
             return db
                 .scalar(
                     "SELECT COUNT(*) FROM Davrelon.tbMedStatisticsReport WHERE "
                     "StartDate = ? AND EndDate = ?",
                     {dayOf(i), dayOf(i)})
                 .toInt();
         },
         0, 2},
    };
    for (const FirstSave& s : saves) {
        SCOPED_TRACE(s.name);
        const auto done = testing_support::twoWorkstationsSaving(
            db().location(), "E100", "E200", kAddRounds,
            [&](data::Db& db, const QString& w, int i) { return s.save(db, w, i); });
        int refused = 0;
        for (const auto& step : done) {
            if (!step.result.isEmpty()) {
                ++refused;
                // Either clerk may be first, so the check stops at the "E" that both numbers
                // share.
                EXPECT_TRUE(step.result.contains(" was changed by E")) << step.result.toStdString();
            }
        }
        int saved = 0;
        // The rounds count from 1, as they must to match the ids the saves were made under.
        for (int i = 1; i <= kAddRounds; ++i) {
            SCOPED_TRACE(i);
            const qint64 version = s.version(db(), i);
            // Of two attempts on a record at least one must succeed, and at most both do, so the
            // version is 1 or 2.
            EXPECT_GE(version, 1);
            EXPECT_LE(version, 2);
            saved += static_cast<int>(version);
            // For the voucher, version 2 means two rows. The letter stays at one row and the
            // report at two lines, whichever version they reach.
            EXPECT_EQ(s.rows(db(), i), s.rowsPerSave > 0 ? s.rowsPerSave * static_cast<int>(version)
                                                         : s.rowsOfTheSet);
        }
        // Every one of the 24 attempts is accounted for. If three rounds had a refusal, nine
        // records would stand at version 2 and three at version 1: 21 saved and 3 refused. A save
        // lost without a word would leave the sum short.
        EXPECT_EQ(saved + refused, 2 * kAddRounds);
    }
}

INSTANTIATE_BACKENDS(TwoClerks);

}  // namespace
