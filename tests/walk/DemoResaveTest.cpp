// The demo's claims saved again with nothing changed store nothing new. For each era and patient
// kind (and the direct filers), claims the clerk finds in the main window's lists are saved again
// in their era's claim-entry window: a male member's, one of each membership type, a dependent's,
// a member number typed with dashes, a discharge with its time, a settled bill the hospital does
// not claim ("Hosp Claim: No"), one slashed before its computation, one in a transmittal, the
// computed claim billing opened again and, of the admissions, a claim the member files himself
// whose bill he settled to the cent (with a doctor's discount on a fee, which is no part of the
// hospital's balance) that billing opened again too; the claim of a patient still confined (no
// discharge, no disposition) where the demo holds one, and every claim, not computed, of the
// members near the yearly limit of confinement days. The clerk who computed a
// claim billing opened again computes it again in its era's computation window (the case rates
// picked again; before case rates the package chosen again and the items gone through in the
// slashing) and saves with the supervisor's sign-in; a settled bill is no unpaid bill. Before
// each save the clerk types texts that are no fee into the first doctor's fee cell, each refused
// at the cell.
// Every column of every row these saves write is read before and after (the claim's own rows,
// its member, employer and patient records, its bill) together with the claim's row of the
// eClaims file; only the stamps below, each with the reason it moves, are left out. Every number
// of the claim's own rows is besides read as the engine hands it over: an amount stored to the
// cent, no float residue that the comparison's four decimals would hide. A second test
// prints Claim Form 2 from each era's entry window with nothing changed: the print's save stores
// nothing beyond the print's own marks.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "DemoResaveFixture.h"
#include "data/ClaimMoney.h"

namespace {

using namespace demo_resave;

TEST_P(DemoResave, ClaimsSavedAgainWithNothingChangedStoreNothingNew) {
    logIn();
    const std::vector<Pick> chosen = picks();
    ASSERT_FALSE(chosen.empty()) << "the demo has no claim of " << caseName(kase());
    if (kase().kind != Kind::Direct) {
        EXPECT_TRUE(std::any_of(chosen.begin(), chosen.end(), [](const Pick& p) {
            return p.reopened;
        })) << "the demo has no computation billing opened again";
    }
    if (kase().kind == Kind::Confinement) {
        const auto own = std::find_if(chosen.begin(), chosen.end(), [](const Pick& p) {
            return p.why.contains(kSettledOwnClaim);
        });
        ASSERT_NE(own, chosen.end()) << "the demo has no claim a member files himself, his bill "
                                        "settled, that billing opened again";
        EXPECT_GT(value("SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE IDNum = ? AND "
                        "RevenueID = 'FD'",
                        {own->idNum})
                      .toInt(),
                  0)
            << own->idNum.toStdString() << ": the bill has no doctor's discount on a fee";
    }
    if (kase().era == claims::Era::CaseRate && kase().kind == Kind::Confinement) {
        // the members near the yearly limit are of this era
        EXPECT_EQ(std::count_if(chosen.begin(), chosen.end(),
                                [&](const Pick& p) { return p.why.contains(kNearTheLimit); }),
                  server::demoAvailmentAdmissions());
    }
    for (const Pick& pick : chosen) {
        SCOPED_TRACE(pick.idNum.toStdString() + ": " + pick.why.join(", ").toStdString());
        if (pick.reopened) {
            const Reading before = reading(pick.idNum, false, true);
            computeAgainAndSave(pick, [&](QDialog& d) { typeRefusedFees(d, "geDoctor", 0, 3); });
            ASSERT_FALSE(HasFatalFailure());
            expectSame(before, reading(pick.idNum, false, true), pick, "the computation", true);
            expectToTheCent(pick, "the computation");
        }
        const Reading before = reading(pick.idNum);
        saveInEntryWindow(pick, [&](QDialog& d) { typeRefusedFees(d, "geDoctors", 1, 3); });
        ASSERT_FALSE(HasFatalFailure());
        expectSame(before, reading(pick.idNum), pick, "the claim's save");
        expectToTheCent(pick, "the claim's save");
    }
}

// The viewer of Claim Form 2 the print opens, closed without printing.
TEST_P(DemoResave, PrintingClaimForm2WithNothingChangedStoresOnlyThePrintsMarks) {
    logIn();
    const std::vector<Pick> chosen = picks();
    // a computed claim: its computation says whether the hospital claims it (one not computed
    // yet has the print ask)
    const auto computed =
        std::find_if(chosen.begin(), chosen.end(), [](const Pick& p) { return p.computed; });
    ASSERT_NE(computed, chosen.end()) << "the demo has no computed claim of " << caseName(kase());
    const Pick& pick = *computed;
    SCOPED_TRACE(pick.idNum.toStdString());
    const Reading before = reading(pick.idNum, true);
    const QVariant version = claimVersion(pick.idNum);
    QStringList viewers;
    // the form's viewer, closed without printing; a visit of sessions prints their list after
    // it in the report viewer
    const bool sessions =
        value("SELECT COUNT(*) FROM Davrelon.tbDavreOutDischarges WHERE IDNum = ?", {pick.idNum})
            .toInt() > 0;
    inEntryWindow(
        pick.idNum,
        [&](QDialog& d) {
            if (kase().kind != Kind::Direct && claims::rulesOf(kase().era).claimSaveIsGuarded) {
                supervisorSignsIn();
            }
            // each viewer closed as it opens, however many the claim's pages and lists take
            std::function<int(QDialog&)> closeViewer = [&](QDialog& v) {
                viewers << v.objectName();
                dialogs.expect(closeViewer);
                v.reject();
                return int(QDialog::Rejected);
            };
            dialogs.expect(closeViewer);
            QTest::mouseClick(child<QPushButton>(d, "cmdPrintClaim"), Qt::LeftButton);
            if (kase().kind == Kind::Direct || kase().era == claims::Era::Oldest) {
                // the print option frame as it opens ("Printed")
                QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
            } else if (kase().era == claims::Era::CaseRate) {
                // the form's revision, then Print
                QTest::mouseClick(child<QRadioButton>(d, "optRevise(0)"), Qt::LeftButton, {},
                                  QPoint(8, 8));
                QTest::mouseClick(child<QPushButton>(d, "cmdPrint2"), Qt::LeftButton);
            }
            EXPECT_EQ(dialogs.dropPending(), 1) << messages.texts().join(" / ").toStdString();
        },
        false);
    // Claim Form 2's pages, each in its viewer; the sessions' list after them
    const auto pages = std::count(viewers.begin(), viewers.end(), QStringLiteral("frmViewForm2"));
    EXPECT_GE(pages, 1) << viewers.join(", ").toStdString();
    EXPECT_EQ(viewers.mid(0, pages), QStringList(pages, QStringLiteral("frmViewForm2")))
        << viewers.join(", ").toStdString();
    EXPECT_EQ(viewers.size() - pages, sessions ? 1 : 0) << viewers.join(", ").toStdString();
    if (kase().kind == Kind::Direct) {
        // the direct filer's claim keeps no row version: its print's save marks it filed
        EXPECT_EQ(value("SELECT isFiled FROM Davrelon.tbMedPatient WHERE IDNum = ?", {pick.idNum})
                      .toInt(),
                  1);
    } else {
        EXPECT_NE(claimVersion(pick.idNum), version) << "the print saved the claim";
    }
    expectSame(before, reading(pick.idNum, true), pick, "the print of Claim Form 2");
}

// The clerk computes a claim again while billing halves its largest drug or laboratory line:
// the save stores nothing and names the line; the claim computed again on the bill as it stands
// is stored on it: no patient share below 0, Claim Form 2's hospital claim (the claim's money)
// and the summarized statement's PhilHealth column give one figure.
TEST_P(DemoResave, ABillChangedUnderTheOpenComputationIsStoredOnlyOnceOnTheBill) {
    if (kase().kind == Kind::Direct) {
        GTEST_SKIP() << "a direct filer's claim has no bill";
    }
    logIn();
    const std::vector<Pick> chosen = picks();
    const auto pick =
        std::find_if(chosen.begin(), chosen.end(), [](const Pick& p) { return p.reopened; });
    ASSERT_NE(pick, chosen.end()) << "the demo has no computation billing opened again";
    const QString& id = pick->idNum;
    SCOPED_TRACE(id.toStdString());
    const QString bill = visit() ? QStringLiteral("Billing.tbBillOPDailyOut")
                                 : QStringLiteral("Billing.tbBillDailyBill");
    const int line = value(QStringLiteral("SELECT LineNo FROM %1 WHERE IDNum = ? AND RevenueID IN "
                                          "('PH', 'LB') AND Amount > 0 ORDER BY Amount DESC, "
                                          "LineNo LIMIT 1")
                               .arg(bill),
                           {id})
                         .toInt();
    ASSERT_GT(line, 0) << "the claim has no drug or laboratory line";
    const char* const computed = "SELECT * FROM Davrelon.tbMedActual WHERE IDNum = ?";
    const QList<QStringList> before = storedRows(db(), computed, {id});
    computeAgainAndSave(
        *pick, {},
        [&] {
            db().execute(QStringLiteral("UPDATE %1 SET Amount = ROUND(Amount / 2, 2) WHERE "
                                        "LineNo = ?")
                             .arg(bill),
                         {line});
        },
        false);
    ASSERT_FALSE(HasFatalFailure());
    const QString told = messages.texts().join(" / ");
    EXPECT_TRUE(told.contains(QStringLiteral("line %1,").arg(line))) << told.toStdString();
    EXPECT_EQ(storedRows(db(), computed, {id}), before) << "nothing stored";
    messages.clear();

    computeAgainAndSave(*pick);
    ASSERT_FALSE(HasFatalFailure());
    const data::RecordSet a = db().open(
        "SELECT PatRoomBoard, PatDrug, PatOthers, PatOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
        {id});
    ASSERT_EQ(a.recordCount(), 1);
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(ui::centsOf(a.at(0, c).toDouble()), 0) << "category " << c + 1;
    }
    db().call("sp_QOLT_LoadSOA", {id, "", "Y", "WALK"});
    const double statement =
        value(
            "SELECT COALESCE(SUM(PHIC1st + PHIC2nd), 0) FROM Billing.tbBillSOAWork WHERE IDNum "
            "= ? AND UserID = 'WALK' AND COALESCE(PHICPF, 0) = 0",
            {id})
            .toDouble();
    EXPECT_EQ(ui::centsOf(statement),
              ui::centsOf(data::claimMoney::read(db(), id).hospitalClaim.toDouble()));
}

INSTANTIATE_TEST_SUITE_P(Eras, DemoResave,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::ValuesIn(resaveCases(true))),
                         resaveTestName);

}  // namespace
