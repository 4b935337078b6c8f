// A package's shares in the computation windows before case rates, in-patient and out-patient,
// on both engines, at a hospital of each way with packages (spread over the categories, the
// package's own category amounts, the credit-memo hospital whose pick leaves the buttons, the
// allocation by hand): the package picked (over a computation stored by the case type, or on a
// claim never computed) locks the case type; its shares stay through every click the clerk can
// make that would compute them by the case type or bring back the saved computation (the member
// type chosen again, the days, the case types, the operation size, the cataract option,
// Slashing, an RVS picked or removed), and the save stores them so, within the package. The
// computation stored with the package opens again as the pick left it, and the same clicks
// leave its shares.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <iterator>
#include <tuple>
#include <vector>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "RvsEraTest.h"
#include "WindowSteps.h"
#include "data/RecordSet.h"
#include "state/Globals.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using testing_support::Backend;
using namespace window_steps;

// A hospital's way with the package of a claim before case rates, the package the clerk picks
// there and the shares the pick (with the manual allocation where the hospital allocates by hand)
// gives on the fixture's bills: in-patient room and board, drugs, others, O.R.; out-patient
// drugs, others, O.R.
struct PackageWay {
    const char* site;
    const char* name;
    // The claim holds a computation by the case type before the package is picked.
    bool computedFirst;
    const char* package;
    const char* inPatientShares;
    const char* outPatientShares;
};
const PackageWay kPackageWays[] = {
    // 4,000 (the package of 5,000 less its fee of 1,000) spread by the bills.
    {"KVW", "Spread", true, "Appendectomy", "800.00 1600.00 800.00 800.00", "2400.00 1600.00 0.00"},
    // The package's own amounts: room and board 500, drugs 1,500 with the fee, others 1,000.
    {"YV", "OwnAmounts", false, "Appendectomy", "500.00 2500.00 1000.00 0.00",
     "3000.00 1000.00 0.00"},
    // The credit memo and the operation size shown; the pick leaves the buttons.
    {"ZOPH", "CreditMemoHospital", true, "Appendectomy", "800.00 1600.00 800.00 800.00",
     "2400.00 1600.00 0.00"},
    // The insurer's share cleared by the pick (room and board stays as the schedule computed it),
    // then what the package leaves allocated item by item and spread by the bills.
    {"QTB", "ByHand", false, "NSD O'Brien & <Ñ>", "1200.00 1400.00 700.00 700.00",
     "2400.00 1600.00 0.00"},
    // The same hospital with the package allowing slashing: the drugs and others its slashing
    // leaves, held to the schedule (2,700 and 1,600), held within what the package's 4,000 leaves
    // after room and board (1,200 as the schedule computed it) and the O.R. (cleared).
    {"QTB", "ByHandWithSlashing", false, "Appendectomy", "1200.00 1758.14 1041.86 0.00",
     "2511.63 1488.37 0.00"},
};

// The claim of a window before case rates (the era's claim: an admission of 1 to 5 June 2010,
// room and board 4,000, drugs 8,000, others 4,000, O.R. 4,000, or a visit of 1 June 2010, drugs
// 6,000, others 4,000), the benefit schedule (Ordinary: room and board 300 a day, drugs 2,700,
// others 1,600; Intensive 400, 3,000 and 2,000), slashing in use, the packages 3 ("NSD O'Brien &
// <Ñ>", 5,000 with a fee of 1,000, no slashing) and 4 ("Appendectomy", 5,000 with a fee of
// 1,000, slashing allowed, its own category amounts) and an RVS code of 100 units.
class ReopenedPackage : public testing_support::PickerTest,
                        public ::testing::WithParamInterface<std::tuple<Backend, bool, int>> {
  protected:
    Backend backend() const override { return std::get<0>(GetParam()); }
    bool outPatient() const { return std::get<1>(GetParam()); }
    const PackageWay& way() const {
        return kPackageWays[static_cast<std::size_t>(std::get<2>(GetParam()))];
    }
    const EraWindow& era() const { return eraWindows()[outPatient() ? 3 : 2]; }
    int categories() const { return outPatient() ? 3 : 4; }
    bool byHand() const { return QLatin1String(way().site) == QLatin1String("QTB"); }
    bool packageSlashes() const { return QLatin1String(way().package) == "Appendectomy"; }

    void SetUp() override {
        PickerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        era().fill(db());
        state::globals().strSiteCode = way().site;
        state::settings().blnAllowSlashing = true;
        state::settings().strSlashingForm = "1";
        state::hospital().blnAllowUserVerification = false;
        const char* id = era().idNum;
        if (outPatient()) {
            insertVisitBill(db(), id, "CBC2", "LB", 2000);
        } else {
            insertBill(db(), id, "PAR2", "PH", 2000);
            insertBill(db(), id, "CBC2", "LB", 2000);
            insertBill(db(), id, "OR1", "OR", 4000);
        }
        insert("Davrelon.tbMedPackage", {{"PackageID", 4},
                                         {"Package", "Appendectomy"},
                                         {"Amount", 5000},
                                         {"PF", 1000},
                                         {"MedRoomBoard", 500},
                                         {"MedDrugs", 1500},
                                         {"MedOthers", 1000},
                                         {"MedOR", 0},
                                         {"isACR", 0},
                                         {"IsAllowSlashing", 1},
                                         {"Status", 1}});
        insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});  // the member type list
        insertRvsCodes(db(), {{"58150", 100}});
    }

    bool open(const std::function<void(QDialog&)>& steps) {
        ui::Instances::unloadAll();
        messages.clear();
        return openComputation(dialogs, era().window, era().idNum, steps);
    }
    // The insurer's cells of the category rows, as amounts.
    std::string insurerCells(QDialog& d) const {
        QStringList out;
        for (int r = 1; r <= categories(); ++r) {
            QString text = cell(d, r, 2).trimmed();
            text.remove(QLatin1Char(','));
            out << QString::number(text.toDouble(), 'f', 2);
        }
        return out.join(" ").toStdString();
    }
    const char* pickedShares() const {
        return outPatient() ? way().outPatientShares : way().inPatientShares;
    }

    // The way's package picked in the package list, with the mouse; where the hospital allocates
    // by hand, then slashed or allocated item by item, as the package allows.
    void pickPackage(QDialog& d) {
        const int at = d.findChild<QComboBox*>("cmbPackage")->findText(way().package);
        ASSERT_GE(at, 0);
        chooseInList(d, "cmbPackage", false, at);
        if (byHand()) {
            click(d, packageSlashes() ? "cmdSlashing" : "cmdManual");
        }
    }
    // Saves the computation (the hospital allocating by hand first allocates again where its
    // Save waits for the allocation); the window closes.
    void save(QDialog& d) {
        if (byHand() && !buttonOf(d, "cmdSave").isEnabled()) {
            click(d, "cmdManual");
        }
        ASSERT_TRUE(buttonOf(d, "cmdSave").isEnabled());
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }

    // A click the clerk can make, and the windows that have it.
    struct Click {
        const char* name;
        bool inPatientOnly;
        std::function<void(ReopenedPackage&, QDialog&)> make;
    };
    // Every click of the window that would compute the shares by the case type or bring back the
    // saved computation, each leaving `shares` in the insurer's cells.
    void clickEverything(QDialog& d, const std::string& shares) {
        static const std::vector<Click> clicks{
            // The member type list takes no key: the mouse, and Enter in the list.
            {"member type chosen again", false,
             [](ReopenedPackage&, QDialog& w) { chooseInList(w, "cmbType", false); }},
            {"days typed and moved", true, [](ReopenedPackage&, QDialog& w) { changeTheDays(w); }},
            // Intensive, Ordinary, Intensive: each computed anew where the window asks.
            {"case types", false,
             [](ReopenedPackage& t, QDialog& w) {
                 for (const char* option : {"optIntensive", "optOrdinary", "optIntensive"}) {
                     t.messages.answer(ui::vbYes);
                     clickInView(w, option);
                 }
                 t.messages.dropAnswers();
                 EXPECT_EQ(caseTypeAndSlashing(w).substr(0, 16), "case type locked");
             }},
            // Where the hospital shows it.
            {"operation size", true,
             [](ReopenedPackage&, QDialog& w) {
                 if (w.findChild<QWidget*>("fraOperation")->isVisible()) {
                     clickInView(w, "optMajor");
                     clickInView(w, "optMinor");
                 }
             }},
            {"cataract Yes, then No", true,
             [](ReopenedPackage&, QDialog& w) {
                 clickInView(w, "optCataract(0)");
                 clickInView(w, "optCataract(1)");
             }},
            // ACTIVATE, then Close.
            {"Slashing", false, [](ReopenedPackage&, QDialog& w) { click(w, "cmdSlashing"); }},
            {"RVS picked", false,
             [](ReopenedPackage& t, QDialog& w) {
                 chooseRvsCode(t.dialogs, w, "frmRVS", "58150");
             }},
            {"RVS removed", false,
             [](ReopenedPackage& t, QDialog& w) { removeRvs(t.messages, w, t.outPatient()); }},
        };
        for (const Click& c : clicks) {
            if (c.inPatientOnly && outPatient()) {
                continue;
            }
            c.make(*this, d);
            EXPECT_EQ(insurerCells(d), shares) << c.name;
        }
    }

    // The insurer's shares of the categories stored, the package and whether their total is
    // within the package's amount less its fee (4,000): "shares | package n, within".
    std::string storedShares() {
        const data::RecordSet rs = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PackageID FROM Davrelon.tbMedActual "
            "WHERE IDNum = ?",
            {era().idNum});
        if (rs.recordCount() != 1) {
            return "nothing stored";
        }
        QStringList parts;
        double total = 0;
        for (const char* c : {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"}) {
            total += rs.toDouble(c);
            if (!outPatient() || QLatin1String(c) != QLatin1String("MedRoomBoard")) {
                parts << QString::number(rs.toDouble(c), 'f', 2);
            }
        }
        return (parts.join(" ") + QStringLiteral(" | package %1, ").arg(rs.text("PackageID")) +
                (total <= 4000.005 ? "within" : "above"))
            .toStdString();
    }
    std::string storedWithPackage(const std::string& shares) const {
        return shares + " | package " + (packageSlashes() ? "4" : "3") + ", within";
    }
};

// A computation by the case type stored first where the way says so; the package picked locks
// the case type, and every click leaves its shares, stored so. Opened again: as the pick left it,
// every click leaves the shares, and the save stores them again.
TEST_P(ReopenedPackage, APackagesSharesStayThroughEveryClick) {
    int slashed = 0;
    const auto slashing = countSlashings(slashed);
    // The manual allocation: the whole amount it offers allocated to the drugs.
    const auto allocation = ui::Windows::standIn(
        "frmManualComputation",
        ui::WindowEntry{
            [this](const ui::WindowArgs& args) {
                const QString id = args.value("IdNum").toString();
                db().execute("DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ?", {id});
                insert("Davrelon.Davre_DumpCompensable", {{"IDNum", id},
                                                          {"UserID", "E100"},
                                                          {"Code", "PAR"},
                                                          {"RevenueID", "PH"},
                                                          {"Amount", args.value("PackageAmount")}});
                return QVariant();
            },
            [] { return static_cast<QWidget*>(nullptr); }});
    if (way().computedFirst) {
        // Slashing not in use yet, so that Save is there for the computation by the case type.
        state::settings().blnAllowSlashing = false;
        ASSERT_TRUE(open([&](QDialog& d) { save(d); }));
        state::settings().blnAllowSlashing = true;
        ASSERT_NE(storedShares(), "nothing stored");
    }

    std::string shares;
    ASSERT_TRUE(open([&](QDialog& d) {
        pickPackage(d);
        shares = insurerCells(d);
        EXPECT_EQ(shares, pickedShares());
        EXPECT_FALSE(d.findChild<QGroupBox*>("fraCompute(0)")->isEnabled());
        clickEverything(d, shares);
        save(d);
    }));
    EXPECT_EQ(storedShares(), storedWithPackage(shares));

    const bool saved = open([&](QDialog& d) {
        EXPECT_EQ(insurerCells(d), shares);
        // As the pick left it: the case type locked, Slashing as the package allows (at the
        // credit-memo hospital, whose pick leaves the buttons, as the opening left it).
        const std::string locks = caseTypeAndSlashing(d);
        if (QLatin1String(way().site) == QLatin1String("ZOPH")) {
            EXPECT_EQ(locks.substr(0, 16), "case type locked");
        } else {
            EXPECT_EQ(locks, packageSlashes() ? "case type locked, Slashing open"
                                              : "case type locked, Slashing locked");
        }
        clickEverything(d, shares);
        save(d);
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(storedShares(), storedWithPackage(shares));
    // Slashing was there to click but in the visit's window of a package without slashing.
    EXPECT_EQ(slashed > 0, !outPatient() || packageSlashes());
}

// The same claim at a hospital that spreads the package, picked with a package that allows no
// slashing: its pick locks the case type and Slashing, and the computation stored with it opens
// again so.
class StoredPackageWithoutSlashing : public ReopenedPackage {};

TEST_P(StoredPackageWithoutSlashing, OpensWithTheCaseTypeAndSlashingLocked) {
    ASSERT_TRUE(open([&](QDialog& d) {
        chooseInList(d, "cmbPackage", false,
                     d.findChild<QComboBox*>("cmbPackage")->findText("NSD O'Brien & <Ñ>"));
        EXPECT_EQ(caseTypeAndSlashing(d), "case type locked, Slashing locked");
        save(d);
    }));
    open([&](QDialog& d) {
        EXPECT_EQ(caseTypeAndSlashing(d), "case type locked, Slashing locked");
        messages.answer(ui::vbYes);  // the exit question
        click(d, "cmdCancel");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReopenedPackage,
    ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL), ::testing::Bool(),
                       ::testing::Range(0, static_cast<int>(std::size(kPackageWays)))),
    [](const ::testing::TestParamInfo<std::tuple<Backend, bool, int>>& p) {
        return testing_support::backendName(std::get<0>(p.param)) +
               (std::get<1>(p.param) ? "OutPatient" : "InPatient") +
               kPackageWays[static_cast<std::size_t>(std::get<2>(p.param))].name;
    });

INSTANTIATE_TEST_SUITE_P(Windows, StoredPackageWithoutSlashing,
                         ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                                            ::testing::Bool(), ::testing::Values(0)),
                         [](const ::testing::TestParamInfo<std::tuple<Backend, bool, int>>& p) {
                             return testing_support::backendName(std::get<0>(p.param)) +
                                    (std::get<1>(p.param) ? "OutPatient" : "InPatient");
                         });

}  // namespace
