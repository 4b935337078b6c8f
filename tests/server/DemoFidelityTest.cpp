// The demo stores only what the program could have stored for the same claims, checked through
// the program's own functions: the case-rate picker's rules, the slashing work and the save that
// follows it, the codes of the claim entry's boxes and the doctors' fee payment window's figures.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <map>

#include "TestDb.h"
#include "claims/CaseRateLookups.h"
#include "claims/ClaimCheck.h"
#include "claims/ClaimCodes.h"
#include "claims/ClaimLoad.h"
#include "claims/Era.h"
#include "computation/CaseRateSave.h"
#include "computation/SlashingWork.h"
#include "data/Db.h"
#include "data/DoctorPayments.h"
#include "data/RecordSet.h"
#include "data/mdlMembers.h"
#include "data/modTemp_Counts.h"
#include "outside/Components.h"
#include "outside/PaymentFigures.h"
#include "outside/PaymentLookups.h"
#include "outside/PaymentPostingDoctors.h"
#include "outside/UserSession.h"
#include "server/DemoBasics.h"
#include "server/DemoData.h"
#include "state/DemoSite.h"
#include "state/Lifetime.h"
#include "state/SiteProfile.h"

using testing_support::Backend;
using testing_support::TestDb;

namespace {

const QDate kDemoDay(2024, 6, 15);
const QDate kCaseRateDay(2013, 9, 1);
const QDate kTermsDay(2015, 1, 1);

class DemoFidelity : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        state::resetGlobals();
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), QStringLiteral("1002"));
        outside::components().objUserSession = session;
    }
    void TearDown() override { state::resetGlobals(); }

    data::Db& db() { return tdb_->db(); }

    void load(int admissions) {
        server::DemoOptions options;
        options.admissions = admissions;
        options.today = kDemoDay;
        server::loadDemoData(db(), options);
    }

    // The rows a query gives, one text a row, sorted.
    QStringList rows(const QString& sql, const QVariantList& params) {
        QStringList out;
        const data::RecordSet rs = db().open(sql, params);
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row) {
                cells << data::variantText(v);
            }
            out << cells.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }

    // Whether the package of a case-rate code may be claimed more than once.
    bool codeRepeats(const QString& code) {
        const QVariant package = db().scalar(
            "SELECT PackageID FROM Davrelon.tbMed_MedicalCaseRates WHERE ICDCode = ? UNION ALL "
            "SELECT PackageID FROM Davrelon.tbMed_Procedures WHERE RVSCode = ? LIMIT 1",
            {code, code});
        const data::RecordSet rs = claims::readPackageCanMultiple(db(), package.toLongLong());
        return rs.recordCount() > 0 && rs.toInt("CanMultiple") != 0;
    }

    std::unique_ptr<TestDb> tdb_;
};

// Every case rate a claim stores passes the picker's rules on the data's day: the same case rate
// was not claimed for the patient within 90 days (first and second case rates each), and an
// in-patient's first case rate under the case-rate terms had the hours of stay it requires.
TEST_P(DemoFidelity, EveryStoredCaseRateIsOneThePickerAllows) {
    // deliveries, the demo's case rates claimed once, come back now and then
    load(2500);
    const data::RecordSet claimsWithCaseRates = db().open(
        "SELECT IDNum, FirstICDRVS, COALESCE(SecondICDRVS, '') AS SecondICDRVS, AdmDate, Age "
        "FROM Davrelon.tbMedPatient WHERE COALESCE(FirstICDRVS, '') <> '' AND IDNum NOT LIKE "
        "'%D' ORDER BY IDNum");
    int checked = 0;
    int underTerms = 0;
    for (int r = 0; r < claimsWithCaseRates.recordCount(); ++r) {
        const QString id = claimsWithCaseRates.at(r, 0).toString();
        const QString first = claimsWithCaseRates.at(r, 1).toString();
        const QString second = claimsWithCaseRates.at(r, 2).toString();
        SCOPED_TRACE(id.toStdString() + " " + first.toStdString() + " " + second.toStdString());
        if (!codeRepeats(first)) {
            ++checked;
            EXPECT_FALSE(claims::caseRateRepeated(db(), id, first, true, kDemoDay));
        }
        if (!second.isEmpty() && !codeRepeats(second)) {
            EXPECT_FALSE(claims::caseRateRepeated(db(), id, second, false, kDemoDay));
        }
        const bool inPatient = !id.endsWith('B');
        if (inPatient && claimsWithCaseRates.at(r, 3).toDateTime().date() >= kTermsDay) {
            ++underTerms;
            EXPECT_EQ(claims::caseRateStayTooShort(id, first, claimsWithCaseRates.at(r, 4).toInt()),
                      std::nullopt);
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(underTerms, 500);
    // patients do come back with a case rate they had before, a delivery among them
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM (SELECT HospNum, FirstICDRVS FROM "
                          "Davrelon.tbMedPatient WHERE FirstICDRVS IN ('59400', '59514') GROUP "
                          "BY HospNum, FirstICDRVS HAVING COUNT(*) > 1) T")
                  .toInt(),
              0);
}

// An older-era computation went through the slashing before its save: going through it again
// as the clerk who computed it (the items activated, the claimed lines recomputed) and saving
// (the slashed lines added again) adds no work row and changes no claimed line.
TEST_P(DemoFidelity, OlderComputationsCarryTheSlashingRowsTheirSaveLeft) {
    load(300);
    const data::RecordSet computations = db().open(
        "SELECT A.IDNum, A.UserID, A.CaseType, P.MemberType FROM Davrelon.tbMedActual A JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = A.IDNum WHERE P.AdmDate < ? AND A.IDNum NOT LIKE "
        "'%D' AND COALESCE(A.isCataract, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
        "Davrelon.davre_dumptable T WHERE T.idnum = A.IDNum) ORDER BY A.IDNum",
        {QDateTime(kCaseRateDay, QTime(0, 0))});
    ASSERT_GT(computations.recordCount(), 30);
    const QString work =
        "SELECT UserID, Code, Description, RevenueID, RefNum, LocationID, Position, Quantity, "
        "Amount, isCompensable, QtyAllowed, AmountAllowed, isHMO, CaseType, MedType, ItemType, "
        "PharmacyUser FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ?";
    // a distribution of the insurer share is done again after a slashing
    const QString claimed =
        "SELECT Code, RevenueID, Description, Quantity, Amount, isCompensable, Position FROM "
        "Davrelon.Davre_Compensable WHERE IDNum = ?";
    int slashed = 0;
    for (int r = 0; r < computations.recordCount(); ++r) {
        const QString id = computations.at(r, 0).toString();
        const QString encoder = computations.at(r, 1).toString();
        SCOPED_TRACE(id.toStdString());
        const QStringList workBefore = rows(work, {id});
        const QStringList claimedBefore = rows(claimed, {id});
        ASSERT_FALSE(workBefore.isEmpty());
        slashed += db().scalar(
                           "SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable WHERE IDNum "
                           "= ? AND isCompensable = 1",
                           {id})
                       .toInt();

        computation::SlashingWork slashing(db(), id);
        const std::vector<computation::SlashingItem> items =
            computation::slashingItemsOf(slashing.userItems(encoder));
        slashing.activateForUser(items, encoder, computations.at(r, 2).toString(),
                                 computations.at(r, 3).toString());
        slashing.recomputeForUser(encoder);
        db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND IsCompensable = 1",
                     {id});
        db().call("Davrelon..Davre_AutoComputeNonCompensable", {id, encoder});

        EXPECT_EQ(rows(work, {id}), workBefore);
        EXPECT_EQ(rows(claimed, {id}), claimedBefore);
    }
    EXPECT_GT(slashed, 0);
}

// A case rate's shares stay within what the clerk's slashing left claimed of each category, as
// the case-rate windows keep them: no stored patient's share of a category below 0, no line of a
// statement (its plain lines, which the statements print) with an insurer's share above its
// amount, on the case-rate claims whose slashing left lines unclaimed too (a demo of 3,000
// admissions holds a few dozen of those).
TEST_P(DemoFidelity, CaseRateSharesStayWithinWhatTheSlashingLeftClaimed) {
    load(3000);
    const QString slashedCaseRates =
        "SELECT COUNT(*) FROM Davrelon.tbMedActual A WHERE A.FirstICDRVSAmount > 0 AND EXISTS "
        "(SELECT 1 FROM Davrelon.Davre_Compensable C WHERE C.IDNum = A.IDNum AND "
        "C.isCompensable = 1)";
    EXPECT_GT(db().scalar(slashedCaseRates).toInt(), 0);
    EXPECT_EQ(rows("SELECT IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, "
                   "PatOthers, PatOR FROM Davrelon.tbMedActual WHERE FirstICDRVSAmount > 0 AND "
                   "(PatRoomBoard < 0 OR PatDrug < 0 OR PatOthers < 0 OR PatOR < 0)",
                   {})
                  .join('\n')
                  .toStdString(),
              "");
    EXPECT_EQ(rows("SELECT IDNum, LineNo, Amount, PHICAmount FROM Davrelon.tbMedSOA WHERE "
                   "PHICAmount > Amount AND Amount >= 0 AND COALESCE(IsPackage, 0) = 0",
                   {})
                  .join('\n')
                  .toStdString(),
              "");
}

// Every computation whose clerk slashed lines stores each category's insurer share within what
// the slashing left claimed of it (the amounts of its claimed lines), whatever its era and
// window, on each day the demo is made for (a demo of 3,000 admissions made for 2026-12-17 holds
// a claim with each of its others lines slashed).
TEST_P(DemoFidelity, EveryCategoryShareStaysWithinItsClaimedLines) {
    for (const QDate& day : {kDemoDay, QDate(2026, 12, 17)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        tdb_ = std::make_unique<TestDb>(GetParam());
        server::DemoOptions options;
        options.admissions = 3000;
        options.today = day;
        server::loadDemoData(db(), options);
        const data::RecordSet rs = db().open(
            "SELECT A.IDNum, A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR, "
            "(SELECT SUM(C.Amount) FROM Davrelon.Davre_Compensable C WHERE C.IDNum = A.IDNum AND "
            "C.isCompensable = 0 AND C.Position = '1'), (SELECT SUM(C.Amount) FROM "
            "Davrelon.Davre_Compensable C WHERE C.IDNum = A.IDNum AND C.isCompensable = 0 AND "
            "C.Position = '2'), (SELECT SUM(C.Amount) FROM Davrelon.Davre_Compensable C WHERE "
            "C.IDNum = A.IDNum AND C.isCompensable = 0 AND C.Position = '3'), (SELECT "
            "SUM(C.Amount) FROM Davrelon.Davre_Compensable C WHERE C.IDNum = A.IDNum AND "
            "C.isCompensable = 0 AND C.Position = '4') FROM Davrelon.tbMedActual A WHERE EXISTS "
            "(SELECT 1 FROM Davrelon.Davre_Compensable C WHERE C.IDNum = A.IDNum AND "
            "C.isCompensable = 1)");
        EXPECT_GT(rs.recordCount(), 0);
        QStringList above;
        for (int r = 0; r < rs.recordCount(); ++r) {
            for (int c = 1; c <= 4; ++c) {
                const qint64 share = std::llround(rs.at(r, c).toDouble() * 100);
                const qint64 claimed = std::llround(rs.at(r, c + 4).toDouble() * 100);
                if (share > claimed) {
                    above << QStringLiteral("%1 category %2: share %3, claimed %4")
                                 .arg(rs.at(r, 0).toString().trimmed())
                                 .arg(c)
                                 .arg(share)
                                 .arg(claimed);
                }
            }
        }
        EXPECT_EQ(above.join('\n').toStdString(), "");
    }
}

// The claim entry's values as its boxes give them: paid-by codes of the three boxes on every
// computed case-rate claim, member PINs without dashes, the sexes M and F, and a member's row
// with the hospital number of a patient its claims were saved for.
TEST_P(DemoFidelity, ClaimsHoldTheValuesTheEntryBoxesGive) {
    load(300);
    const data::RecordSet paid = db().open(
        "SELECT A.IDNum, A.PaidBy, A.DocPaidBy, P.AdmDate FROM Davrelon.tbMedActual A JOIN "
        "Davrelon.tbMedPatient P ON P.IDNum = A.IDNum WHERE A.IDNum NOT LIKE '%D'");
    QStringList codes;
    for (int r = 0; r < paid.recordCount(); ++r) {
        SCOPED_TRACE(paid.at(r, 0).toString().toStdString());
        const bool caseRates = paid.at(r, 3).toDateTime().date() >= kCaseRateDay;
        for (int c = 1; c <= 2; ++c) {
            const QVariant code = paid.at(r, c);
            EXPECT_EQ(code.isNull(), !caseRates);
            if (!code.isNull()) {
                EXPECT_EQ(claims::paidByCode(claims::paidByTicks(code.toString())),
                          code.toString());
                codes << code.toString();
            }
        }
    }
    codes.removeDuplicates();
    EXPECT_TRUE(codes.contains("MBC")) << codes.join(' ').toStdString();

    for (const char* sql :
         {"SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE MemberNumber LIKE '%-%'",
          "SELECT COUNT(*) FROM Davrelon.tbMedRelationship WHERE Membernumber LIKE '%-%'",
          "SELECT COUNT(*) FROM Patient_Data.tbPatient WHERE Used_PHICMemberNumber LIKE '%-%'",
          "SELECT COUNT(*) FROM Patient_Data.tbOutPatient WHERE Used_PHICMemberNumber LIKE '%-%'",
          "SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE COALESCE(Sex, '') NOT IN ('M', 'F')",
          "SELECT COUNT(*) FROM Davrelon.tbMedMember WHERE COALESCE(Sex, '') NOT IN ('M', 'F')",
          "SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE COALESCE(Sex, '') NOT IN ('M', 'F')",
          // the member's row names the patient of one of the member's claims or Claim Forms 1,
          // or the member when there is none
          "SELECT COUNT(*) FROM Davrelon.tbMedMember M WHERE M.HospNum NOT IN (SELECT C.HospNum "
          "FROM Davrelon.tbMedPatient C WHERE C.MemberNumber = REPLACE(M.MemberNumber, '-', '') "
          "UNION ALL SELECT A.HospNum FROM Davrelon.tbMedForm1 F JOIN Patient_Data.tbPatient A ON "
          "A.IDNum = F.IDNum WHERE REPLACE(F.MemberNumber, '-', '') = REPLACE(M.MemberNumber, "
          "'-', '') UNION ALL SELECT A.HospNum FROM Davrelon.tbMedForm1 F JOIN "
          "Patient_Data.tbOutPatient A ON A.IDNum = F.IDNum WHERE REPLACE(F.MemberNumber, '-', "
          "'') = REPLACE(M.MemberNumber, '-', '') UNION ALL SELECT T.HospNum FROM "
          "Patient_Data.tbMaster T WHERE T.Own_PHICMemberNumber = REPLACE(M.MemberNumber, '-', "
          "''))"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(db().scalar(sql).toInt(), 0);
    }
    // a dependent's claim saved last leaves the dependent's number on the member's row
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedMember M JOIN Patient_Data.tbMaster "
                          "T ON T.HospNum = M.HospNum WHERE COALESCE(T.Own_PHICMemberNumber, '') "
                          "= ''")
                  .toInt(),
              0);
}

// Claim Form 1 records the patient's relationship to its member, as its save does, whether or
// not a claim was entered since: the member himself ("") exactly when the patient's own PIN is
// the form's member number, else a spouse, child or parent; the claim entry opens a new claim
// with it.
TEST_P(DemoFidelity, EveryClaimForm1RecordsThePatientsRelationshipToItsMember) {
    load(300);
    const data::RecordSet forms = db().open(
        "SELECT F.IDNum, R.Relationship, COALESCE(T.Own_PHICMemberNumber, ''), "
        "REPLACE(F.MemberNumber, '-', ''), C.IDNum FROM Davrelon.tbMedForm1 F LEFT JOIN "
        "Davrelon.tbMedRelationship R ON R.IDNum = F.IDNum LEFT JOIN Patient_Data.tbPatient A ON "
        "A.IDNum = F.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = F.IDNum LEFT JOIN "
        "Davrelon.tbMedPatient C ON C.IDNum = F.IDNum LEFT JOIN Patient_Data.tbMaster T ON "
        "T.HospNum = COALESCE(A.HospNum, O.HospNum, C.HospNum) ORDER BY F.IDNum");
    int dependentsWithoutClaim = 0;
    for (int r = 0; r < forms.recordCount(); ++r) {
        const QString id = forms.at(r, 0).toString();
        SCOPED_TRACE(id.toStdString());
        ASSERT_FALSE(forms.at(r, 1).isNull()) << "no relationship recorded";
        const QString relationship = forms.at(r, 1).toString();
        EXPECT_TRUE(QStringList({"", "S", "C", "P"}).contains(relationship))
            << relationship.toStdString();
        EXPECT_EQ(relationship.isEmpty(), forms.at(r, 2).toString() == forms.at(r, 3).toString())
            << relationship.toStdString();
        EXPECT_EQ(mdlMembers::LoadRelationship(id, QString()), relationship);
        if (!relationship.isEmpty() && forms.at(r, 4).isNull()) {
            ++dependentsWithoutClaim;
        }
    }
    EXPECT_GT(dependentsWithoutClaim, 0);
}

// The insurer's statement of account the demo stores for each computation is the one the
// computation's save writes from the claim's rows: the lines in the save's order (two lines alike
// but for their share in their shares' order), each one's share and what is left to the patient
// as the very amounts the save stores (to the cent: no float residue), the package lines too.
TEST_P(DemoFidelity, EveryStatementIsTheOneTheSaveWrites) {
    load(300);
    const QString lines =
        "SELECT IsPackage, LineNo, Code, Description, RevenueID, Position, Amount, PHICAmount, "
        "PatientAmount, UserID FROM Davrelon.tbMedSOA WHERE IDNum = ? ORDER BY IsPackage, LineNo";
    const auto exactRows = [&](const QString& id) {
        QStringList out;
        const data::RecordSet rs = db().open(lines, {id});
        for (const QVariantList& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row) {
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                          : data::variantText(v));
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    const data::RecordSet claims = db().open(
        "SELECT IDNum, MIN(UserID) AS UserID, MAX(IsPackage) AS Package FROM Davrelon.tbMedSOA "
        "GROUP BY IDNum ORDER BY IDNum");
    ASSERT_GT(claims.recordCount(), 50);
    int distributed = 0;
    int alikeButForTheirShare = 0;
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString id = claims.at(r, 0).toString();
        const QString encoder = claims.at(r, 1).toString();
        SCOPED_TRACE(id.toStdString());
        const QStringList stored = exactRows(id);
        alikeButForTheirShare +=
            db().scalar(
                    "SELECT COUNT(*) FROM Davrelon.tbMedSOA A JOIN Davrelon.tbMedSOA B ON "
                    "B.IDNum = A.IDNum AND B.IsPackage = A.IsPackage AND B.LineNo = A.LineNo "
                    "+ 1 AND B.Code = A.Code AND B.RevenueID = A.RevenueID AND B.Amount = "
                    "A.Amount AND B.Description = A.Description AND B.PHICAmount <> "
                    "A.PHICAmount WHERE A.IDNum = ?",
                    {id})
                .toInt();
        data::Transaction tx(db());
        if (computation::isDistributed(db(), id)) {
            ++distributed;
            db().call("Davre_SavePHICSOANew", {id, encoder});
        } else {
            db().call("Davre_SavePHICSOA", {id, encoder});
            if (claims.at(r, 2).toInt() == 1) {
                db().call("Davre_SavePHICSOA_Package", {id, encoder});
            }
        }
        EXPECT_EQ(exactRows(id).join('\n').toStdString(), stored.join('\n').toStdString());
    }
    EXPECT_GT(distributed, 0);
    EXPECT_GT(alikeButForTheirShare, 0);
}

// The receipts of the data's day with money left pay what the README says, as the payment
// window's Auto-Allocate fills the payment from the claim's computation (the shares, the tax the
// demo's site withholds): a receipt that pays its claim whole is used up by it, one that pays
// half (to the peso) is used up by the claim's shares cut to it, and the receipt of the other
// halves pays the rest of each of those claims' shares, the tax withheld from it.
TEST_P(DemoFidelity, TheOpenReceiptsPayWhatAutoAllocateFills) {
    server::DemoOptions options;
    options.admissions = 300;
    options.today = kDemoDay;
    const server::DemoSummary demo = server::loadDemoData(db(), options);
    const state::PaymentTax rule = state::siteProfileFor(state::demoSiteCode()).paymentTax;
    ASSERT_NE(rule, state::PaymentTax::NoTax);
    std::map<QString, ui::Money> halves;  // the shares a half receipt paid, by claim
    int whole = 0;
    for (const server::DemoOpenReceipt& receipt : demo.openReceipts) {
        SCOPED_TRACE(receipt.number.toStdString());
        const ui::Money amount = ui::Money::fromRaw(receipt.amount * 100);
        EXPECT_EQ(
            ui::Money::fromVariant(db().scalar(
                "SELECT Amount FROM Billing.tbCashORMaster WHERE RefNum = ?", {receipt.number})),
            amount);
        ui::Money parts;
        for (const server::DemoReceiptClaim& claim : receipt.claims) {
            SCOPED_TRACE(claim.idNum.toStdString());
            const ui::Money part = ui::Money::fromRaw(claim.part * 100);
            parts += part;
            const std::optional<outside::PaymentSplit> shares =
                outside::computedShares(db(), claim.idNum);
            ASSERT_TRUE(shares.has_value());
            const std::optional<outside::PaymentSplit> split = outside::allocatedSplit(
                rule, shares->roomBoard, shares->drugs, shares->others, shares->operatingRoom);
            ASSERT_TRUE(split.has_value());
            EXPECT_EQ(ui::Money::fromRaw(claim.whole * 100), split->net());
            EXPECT_GT(split->tax, ui::Money());
            if (receipt.number.endsWith(QLatin1Char('1'))) {
                ++whole;
                EXPECT_EQ(part, split->net())
                    << "Auto-Allocate leaves " << (amount - split->net()).toString().toStdString();
            } else if (receipt.number.endsWith(QLatin1Char('2'))) {
                const std::optional<outside::PaymentSplit> cut =
                    outside::cutToReceiptLeft(rule, *split, amount);
                ASSERT_TRUE(cut.has_value());
                EXPECT_EQ(cut->net(), part);
                EXPECT_EQ(cut->shares().raw() % 10000, 0) << "half to the peso";
                halves[claim.idNum] = cut->shares();
            } else {
                ASSERT_EQ(halves.count(claim.idNum), 1U);
                const ui::Money rest = split->shares() - halves[claim.idNum];
                EXPECT_EQ(part, rest - outside::twoPercentTax(rest));
            }
        }
        EXPECT_EQ(parts, amount);
    }
    EXPECT_EQ(whole, 3) << "a receipt of each era pays its claim whole";
}

// Every claim of the demo holds values claim entry's save keeps on the demo's day: read back as
// the entry of its era loads it, no value the save refuses (no admission, discharge, operation
// or birth after the day, no amount that is none). Made with a seed whose demo holds claims of
// surgical patients admitted on the day, still confined. (The required entries the window takes
// from elsewhere, the admitting type above all, are the walk's to check: DemoResave.)
TEST_P(DemoFidelity, EveryClaimPassesTheChecksOfItsSaveOnTheDemosDay) {
    const QDate today(2026, 12, 15);
    server::DemoOptions options;
    options.admissions = 3000;
    options.seed = 8;
    options.today = today;
    server::loadDemoData(db(), options);
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedDiagnosis D JOIN "
                          "Davrelon.tbMedPatient P ON P.IDNum = D.IDNum WHERE P.AdmDate >= ? AND "
                          "D.DateOfOperation IS NOT NULL",
                          {QDateTime(today, QTime(0, 0))})
                  .toInt(),
              0);
    const claims::EraSettings eras{server::demodata::kFormsDate, server::demodata::kCaseRateDate};
    const data::RecordSet all =
        db().open("SELECT IDNum, AdmDate FROM Davrelon.tbMedPatient ORDER BY IDNum");
    ASSERT_GT(all.recordCount(), 1000);
    QStringList refused;
    for (const QVariantList& row : all.rows()) {
        const QString id = row.value(0).toString();
        const claims::Era era = claims::eraOf(row.value(1).toDate(), eras).forms;
        const claims::EntryRules rules = claims::withStepsOf({}, claims::rulesOf(era));
        const claims::ClaimInput in = claims::loadClaim(db(), id, rules);
        const QString refusal = claims::claimValueRefusal(in, rules, today);
        if (!refusal.isEmpty()) {
            refused << id + ": " + refusal;
        }
    }
    EXPECT_EQ(refused.join('\n').toStdString(), "");
}

// Every doctor's fee payment of the demo, in the doctors' payments register and on the claim's
// doctor rows, holds the figures the doctors' fee payment window stores for its amount: the rate
// and VAT mark of the doctor in the doctors' file and the patient's age on the claim, as the window
// reads them, taken by the window's rule (a VAT-registered doctor's payment carries its VAT for a
// patient of 59 or less, none for an older one).
TEST_P(DemoFidelity, EveryDoctorsPaymentHoldsTheFiguresThePaymentWindowStores) {
    load(300);
    const struct {
        const char* table;
        const char* amount;
    } tables[] = {{"Davrelon.tbMedDoctorPayment", "Amount"}, {"Davrelon.tbMedDoctors", "Payment"}};
    const auto text = [](ui::Money m) { return m.toString(); };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const data::RecordSet paid = db().open(
            QStringLiteral("SELECT IDNum, DocCode, DocType, %2 AS Paid, TaxRate, VAT, TaxablePF, "
                           "WTax, Net FROM %1 WHERE COALESCE(%2, 0) <> 0 ORDER BY IDNum, DocCode, "
                           "DocType")
                .arg(QLatin1String(t.table), QLatin1String(t.amount)));
        QStringList differ;
        int withVat = 0;
        int vatDoctorOlderPatient = 0;
        for (int r = 0; r < paid.recordCount(); ++r) {
            const QString id = paid.at(r, "IDNum").toString().trimmed();
            const QString code = paid.at(r, "DocCode").toString().trimmed();
            const bool vatDoctor = data::doctorpayments::vatOf(db(), code) != 0;
            const double rate = std::fabs(data::doctorpayments::taxWithheldOf(db(), code));
            const int age = modTemp::GetPatientAge(id);
            const ui::Money amount = ui::Money::fromVariant(paid.at(r, "Paid"));
            const outside::DoctorPaymentFigures f =
                outside::doctorPaymentFigures(amount, vatDoctor, age, rate);
            const QStringList expected{QString::number(rate), text(f.vat), text(f.taxablePF),
                                       text(f.wTax), text(f.net)};
            QStringList stored{QString::number(paid.at(r, "TaxRate").toDouble())};
            for (const char* column : {"VAT", "TaxablePF", "WTax", "Net"}) {
                stored << text(ui::Money::fromVariant(paid.at(r, column)));
            }
            if (stored != expected) {
                differ << QStringLiteral(
                              "%1 %2 %3 (%4, age %5): rate|VAT|taxable|W/Tax|NET %6, "
                              "the window's %7")
                              .arg(id, code, paid.at(r, "DocType").toString(), text(amount))
                              .arg(age)
                              .arg(stored.join('|'), expected.join('|'));
            }
            withVat += f.vat > ui::Money() ? 1 : 0;
            vatDoctorOlderPatient += vatDoctor && age > 59 ? 1 : 0;
        }
        EXPECT_EQ(differ.join('\n').toStdString(), "");
        EXPECT_GT(withVat, 0) << "payments of a VAT-registered doctor carrying VAT";
        EXPECT_GT(paid.recordCount(), withVat);
        EXPECT_GT(vatDoctorOlderPatient, 0) << "a VAT-registered doctor's patient of 60 or more";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoFidelity,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
