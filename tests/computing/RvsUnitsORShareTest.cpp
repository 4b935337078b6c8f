// The O.R. share of every era's computation window follows the RVS the window stores, on both
// engines: a code picked (or the RVS removed) computes the insurer's O.R. cell again, with the
// patient's O.R. part, as the case type's computation does for the new units, so that the stored
// computation is the same whether the code was picked before or after the case type was
// computed; a case-type change after a pick keeps the code, its units (a fraction too) and its
// fees, and so does a case type that brings the saved amounts back beside the picked code (its
// units' share under the case type clicked); a figure the clerk typed into the O.R. cell stays.
// A computation stored without an RVS opens again without one, and its save with nothing
// changed stores nothing new.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>

#include "RvsEraTest.h"
#include "data/RecordSet.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

// The insurer's O.R. share an era's window gives on the fixture's claims (O.R. billed and
// claimable 5,000) by the fixture's rate bands: in-patient the band of the case type's position
// (Intensive: 1,500 up to 30 units, 2,500 from 31 to 80, 3,500 from 81 to 200; without units the
// band of the first position at the case type's place, 2,000 (Ordinary: 1,000), or under the
// oldest rules the listed rate 500),
// out-patient the band of the first position whatever the case type (3,000 for 100 units; none
// without units), and the oldest visit's listed rate 500 whatever the units. 30.6 units lie in
// no band: no share. The case-rate visit's window has no case type to choose: its share is the
// Ordinary case's, the same bands.
struct ORShare {
    const char* era;
    double units100;  // the code picked, 100 units, after or before the case type's computation
    double units45;   // the automatic RVS, 45 units
    double fraction;  // 30.6 units
    double noUnits;   // after "delete RUV"
    // The code picked, 100 units, under the Ordinary case (the first position) clicked after the
    // pick on a computation stored under Intensive (the case-rate visit's window: its member
    // type chosen again).
    double units100Ordinary;
    double noUnitsOrdinary;  // the same after "delete RUV"
};
const ORShare kShares[] = {
    {"CaseRateInPatient", 3500, 2500, 0, 2000, 3000, 1000},
    {"CaseRateOutPatient", 3000, 2000, 0, 0, 3000, 0},
    {"BeforeCaseRatesInPatient", 3500, 2500, 0, 2000, 3000, 1000},
    {"BeforeCaseRatesOutPatient", 3000, 2000, 0, 0, 3000, 0},
    {"OldestInPatient", 3500, 2500, 0, 500, 3000, 500},
    {"OldestOutPatient", 500, 500, 500, 500, 500, 500},
};
constexpr double kORBill = 5000;

class RvsORShareEveryEra : public RvsEraTest {
  protected:
    void SetUp() override {
        if (!setUpRvsEra()) {
            return;
        }
        insert("Davrelon.tbMedRVS", {{"Node_Key", "10060"}, {"Unit", 45}});
        insertRvsCodes({{"58150", 100}, {"43000", 30}, {"47600", 25}});
        if (caseRates()) {
            insertScheduleRates(db(), !era().outPatient);
        }
        if (!oldestScale()) {
            insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});  // the member type list
        }
        // The bands of the relative units by case type position (1 Ordinary, 2 Intensive), the
        // same for the schedule before case rates and for the oldest rules.
        for (const auto& [position, rates] : {std::pair{"1", std::array{1000, 2000, 3000, 4000}},
                                              std::pair{"2", std::array{1500, 2500, 3500, 4500}}}) {
            const int bands[4][2] = {{0, 30}, {31, 80}, {81, 200}, {201, 500}};
            for (std::size_t b = 0; b < 4; ++b) {
                insert("Davrelon.tbMedNewORRates", {{"Type", position},
                                                    {"FromRUV", bands[b][0]},
                                                    {"ToRUV", bands[b][1]},
                                                    {"RUVRate", rates[b]},
                                                    {"AppliedDate", QDate(2009, 4, 5)}});
                insert("Davrelon.tbMedORRates", {{"Type", position},
                                                 {"FromRUV", bands[b][0]},
                                                 {"ToRUV", bands[b][1]},
                                                 {"RUVRate", rates[b]}});
            }
        }
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        operatedOn(era().idNum);
    }

    // The claim `id` operated on: its procedure 10060 (the automatic RVS), its O.R. bill, and a
    // surgeon and an anesthesiologist whose insurer's fees come from the units.
    void operatedOn(const char* id) {
        insert("Patient_Data.tbPatientProcedure",
               {{"IDNum", id}, {"RVSCode", "10060"}, {"SeqNo", 1}});
        if (era().outPatient) {
            insertVisitBill(db(), id, "OR1", "OR", kORBill);
        } else {
            insertBill(db(), id, "OR1", "OR", kORBill);
        }
        for (const StoredDoctor& s : {StoredDoctor{"D1", "S", 1, 15000, 0, 15000},
                                      StoredDoctor{"D2", "A", 2, 6000, 0, 6000}}) {
            insertStoredDoctor(db(), id, s);
        }
    }

    const ORShare& share() const {
        for (const ORShare& s : kShares) {
            if (QLatin1String(s.era) == QLatin1String(era().name)) {
                return s;
            }
        }
        throw std::logic_error("no O.R. share for the era");
    }
    bool caseTypeShown() const { return QLatin1String(era().window) != "frmMedComputationOPACR"; }
    int orRow() const { return era().outPatient ? 3 : 4; }

    // The insurer's and the patient's O.R. cells shown, as amounts.
    std::string shownOR(QDialog& d) const {
        const auto amount = [&](int col) {
            QString text = cell(d, orRow(), col).trimmed();
            text.remove(QLatin1Char(','));
            return QString::number(text.isEmpty() ? 0.0 : text.toDouble(), 'f', 2);
        };
        return (amount(2) + " / " + amount(3)).toStdString();
    }
    // The insurer's and the patient's O.R. shares stored.
    std::string storedOR(const QString& id) {
        const data::RecordSet rs = db().open(
            "SELECT COALESCE(MedOR, 0) AS MedOR, COALESCE(PatOR, 0) AS PatOR FROM "
            "Davrelon.tbMedActual WHERE IDNum = ?",
            {id});
        return (rs.recordCount() == 1 ? QString::number(rs.toDouble("MedOR"), 'f', 2) + " / " +
                                            QString::number(rs.toDouble("PatOR"), 'f', 2)
                                      : QStringLiteral("%1 rows").arg(rs.recordCount()))
            .toStdString();
    }
    // The shares of an insurer's O.R. amount: "insurer / patient".
    static std::string shares(double insurer) {
        return (QString::number(insurer, 'f', 2) + " / " +
                QString::number(kORBill - insurer, 'f', 2))
            .toStdString();
    }

    // The member type list opened (F4) and the type it shows chosen again (Enter): the case-rate
    // visit's window computes its case type anew.
    static void chooseMemberTypeAgain(QDialog& d) {
        auto* type = d.findChild<QComboBox*>("cmbType");
        ASSERT_NE(type, nullptr);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_F4);
        QAbstractItemView* list = type->view();

        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
    }
    // The clerk computes the case type: Intensive (answering Yes to "compute under ...?" where
    // the claim holds a computation saved under another case type), or where the window has no
    // case type to choose, the member type chosen again.
    void computeCaseType(QDialog& d, bool askedFirst) {
        if (!caseTypeShown()) {
            chooseMemberTypeAgain(d);
            return;
        }
        if (askedFirst) {
            messages.answer(ui::vbYes);
        }
        QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
    }
    // "Delete RUV": the RVS clicked (the visits' windows) or double-clicked, and Yes.
    void removeRvs(QDialog& d) {
        auto* rvs = d.findChild<QLabel*>("lblRVS");
        messages.answer(ui::vbYes);
        if (era().outPatient) {
            QTest::mouseClick(rvs, Qt::LeftButton);
        } else {
            QTest::mouseDClick(rvs, Qt::LeftButton);
        }
        EXPECT_EQ(messages.last().text, "Are you sure to delete RUV?");
    }
};

// The code picked after the case type was computed, and on a twin claim before: both windows
// show, and both saves store, the O.R. share of the picked code's units, every other column
// alike.
TEST_P(RvsORShareEveryEra, APickGivesTheORShareOfItsUnitsWhateverTheOrder) {
    const char* twin = era().outPatient ? "0008B" : "1009";
    insertSecondClaim(twin);
    operatedOn(twin);
    for (const bool caseTypeFirst : {true, false}) {
        const char* id = caseTypeFirst ? era().idNum : twin;
        SCOPED_TRACE(caseTypeFirst ? "case type, then code" : "code, then case type");
        ui::Instances::unloadAll();
        messages.clear();
        ASSERT_TRUE(openComputation(dialogs, era().window, id, [&](QDialog& d) {
            EXPECT_EQ(shownRvs(d), "10060 45");
            if (caseTypeFirst) {
                computeCaseType(d, false);
                EXPECT_EQ(shownOR(d), shares(share().units45));
                chooseCode(d, "58150");
            } else {
                chooseCode(d, "58150");
                computeCaseType(d, false);
            }
            EXPECT_EQ(shownRvs(d), "58150 100");
            EXPECT_EQ(shownOR(d), shares(share().units100));
            save(d);
        }));
        EXPECT_EQ(storedRvs(id), "58150 100");
        EXPECT_EQ(storedOR(id), shares(share().units100));
    }
    EXPECT_EQ(
        testing_support::storedRowChanges(stored(era().idNum, {"IDNum"}), stored(twin, {"IDNum"}))
            .toStdString(),
        "");
}

// The claim's RVS of 30.6 units, then the case type computed: the code, its units and the
// doctors' fees stay, and are stored so. Opened again: the code and its units as stored; a code
// picked then gives the O.R. share of its units, and keeps it, its units and its fees through a
// case-type change and back (the saved amounts brought back beside the picked code), stored so.
TEST_P(RvsORShareEveryEra, ACaseTypeChangeAfterAPickKeepsTheCodeItsUnitsAndFees) {
    db().execute("UPDATE Davrelon.tbMedRVS SET Unit = 30.6 WHERE Node_Key = '10060'");
    QStringList fees;
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(shownRvs(d), "10060 30.6");
        fees = shownFees(d);
        computeCaseType(d, false);
        EXPECT_EQ(shownRvs(d), "10060 30.6");
        EXPECT_EQ(shownFees(d), fees);
        EXPECT_EQ(shownOR(d), shares(share().fraction));
        save(d);
    }));
    EXPECT_EQ(storedRvs(era().idNum), "10060 30.6");
    EXPECT_EQ(storedFees(era().idNum), fees);
    ui::Instances::unloadAll();
    messages.clear();

    const bool saved = openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(shownRvs(d), "10060 30.6");
        EXPECT_EQ(shownFees(d), fees);
        chooseCode(d, "58150");
        fees = shownFees(d);
        EXPECT_EQ(shownOR(d), shares(share().units100));
        if (caseTypeShown()) {
            // Ordinary (computed anew where the window asks), then Intensive, the saved case
            // type: its saved amounts.
            messages.answer(ui::vbYes);
            QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
            messages.dropAnswers();
            EXPECT_EQ(shownRvs(d), "58150 100");
            EXPECT_EQ(shownFees(d), fees);
            QTest::mouseClick(d.findChild<QRadioButton*>("optIntensive"), Qt::LeftButton);
        } else {
            chooseMemberTypeAgain(d);  // the saved amounts of the saved case type
        }
        EXPECT_EQ(shownRvs(d), "58150 100");
        EXPECT_EQ(shownFees(d), fees);
        EXPECT_EQ(shownOR(d), shares(share().units100));
        if (caseRates()) {
            // A case-rate computation opened again is saved only with a case rate chosen.
            messages.answer(ui::vbYes);
            click(d, "cmdCancel");
            return;
        }
        save(d);
    });
    EXPECT_EQ(saved, !caseRates());
    if (!caseRates()) {
        EXPECT_EQ(storedRvs(era().idNum), "58150 100");
        EXPECT_EQ(storedFees(era().idNum), fees);
        EXPECT_EQ(storedOR(era().idNum), shares(share().units100));
    }
}

// A computation stored under Intensive with the automatic RVS (45 units), opened again: a code
// picked (100 units), then the Ordinary case clicked, which brings the saved amounts back (the
// window asks whether to compute under it, or not: No either way): the O.R. share beside the
// code is its units' share under the Ordinary case the window now computes with, and is stored
// so. The case-rate windows save only with a case rate, whose spread is the O.R. share.
TEST_P(RvsORShareEveryEra, TheSavedAmountsBroughtBackBesideAPickFollowItsUnitsUnderTheCaseType) {
    if (caseRates()) {
        GTEST_SKIP() << "a case rate's spread is the O.R. share";
    }
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        computeCaseType(d, false);
        EXPECT_EQ(shownOR(d), shares(share().units45));
        save(d);
    }));
    ASSERT_EQ(storedRvs(era().idNum), "10060 45");
    ASSERT_EQ(storedOR(era().idNum), shares(share().units45));
    ui::Instances::unloadAll();
    messages.clear();
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(shownOR(d), shares(share().units45));
        chooseCode(d, "58150");
        EXPECT_EQ(shownOR(d), shares(share().units100));
        messages.answer(ui::vbNo);  // where the window asks: the saved amounts
        QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
        messages.dropAnswers();
        ASSERT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
        EXPECT_EQ(shownRvs(d), "58150 100");
        EXPECT_EQ(shownOR(d), shares(share().units100Ordinary));
        save(d);
    }));
    EXPECT_EQ(storedRvs(era().idNum), "58150 100");
    EXPECT_EQ(storedOR(era().idNum), shares(share().units100Ordinary));
}

// "Delete RUV" answered Yes on a stored computation: no RVS, the O.R. share of no units (a case
// rate's spread stays: it does not follow the units), the doctors' fees kept; saved: RVS '' and
// 0 units. Opened again it shows no RVS (not the claim's automatic one), and its save stores
// nothing new, every column compared. The case-rate windows save with a case rate chosen.
TEST_P(RvsORShareEveryEra, AComputationStoredWithoutAnRvsOpensAgainWithoutOne) {
    const auto computed = [&](QDialog& d) {
        if (caseRates()) {
            era().first(d, messages);
        } else {
            computeCaseType(d, false);
        }
    };
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        computed(d);
        save(d);
    }));
    ASSERT_EQ(storedRvs(era().idNum), "10060 45");
    const QStringList fees = storedFees(era().idNum);
    ui::Instances::unloadAll();
    messages.clear();
    std::string orShare;
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        if (caseRates()) {
            era().first(d, messages);
        } else {
            EXPECT_EQ(shownOR(d), shares(share().units45));
        }
        const std::string before = shownOR(d);
        removeRvs(d);
        EXPECT_EQ(shownRvs(d), " ");
        EXPECT_EQ(d.findChild<QLabel*>("lblAmt")->text(), "");
        orShare = shownOR(d);
        EXPECT_EQ(orShare, caseRates() ? before : shares(share().noUnits));
        save(d);
    }));
    EXPECT_EQ(storedRvs(era().idNum), " 0");
    EXPECT_EQ(storedFees(era().idNum), fees);
    EXPECT_EQ(storedOR(era().idNum), orShare);
    ui::Instances::unloadAll();
    messages.clear();

    const QList<QStringList> before = stored(era().idNum);
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        EXPECT_EQ(shownRvs(d), " ");
        activateAgain(d);
        EXPECT_EQ(shownRvs(d), " ");
        if (caseRates()) {
            era().first(d, messages);
        }
        EXPECT_EQ(shownOR(d), orShare);
        save(d);
    }));
    EXPECT_EQ(storedRvs(era().idNum), " 0");
    EXPECT_EQ(testing_support::storedRowChanges(before, stored(era().idNum)).toStdString(), "");
}

// A figure the clerk typed into the insurer's O.R. cell stays through a pick, the program's own
// figure typed in another form too ("3500" for "3500.00"), while the program's figure follows
// the code picked.
TEST_P(RvsORShareEveryEra, AFigureTypedIntoTheORCellStaysThroughAPick) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        computeCaseType(d, false);
        chooseCode(d, "58150");
        EXPECT_EQ(shownOR(d), shares(share().units100));
        for (const double typed : {share().units100, 1234.5}) {
            SCOPED_TRACE(typed);
            typeInCell(grid(d), orRow(), 2, QString::number(typed));
            EXPECT_EQ(shownOR(d), shares(typed));
            chooseCode(d, typed == 1234.5 ? "47600" : "43000");
            EXPECT_EQ(shownOR(d), shares(typed));
        }
        save(d);
    }));
    EXPECT_EQ(storedRvs(era().idNum), "47600 25");
    EXPECT_EQ(storedOR(era().idNum), shares(1234.5));
}

// What the clerk does to a computation opened again, in some order: the case type changed (the
// Ordinary case, from the stored Intensive; the question "compute under ...?" answered where the
// window asks it; the visit's window of case rates, which has none to choose, takes its member
// type again), the code 58150 (100 units) picked, the RVS removed ("delete RUV").
enum class ORStep { CaseType, Pick, Remove };
struct ORStepOrder {
    const char* name;
    std::vector<ORStep> steps;
};
// Orders of the same steps: each order of a group leaves the same choices, so its stored
// computation is the same. The last two groups end with 100 units and with none.
struct ORStepGroup {
    std::vector<ORStepOrder> orders;
    bool picked;  // the RVS the orders end with is the code picked (else none)
};
const ORStepGroup kORStepGroups[] = {
    {{{"case type, pick", {ORStep::CaseType, ORStep::Pick}},
      {"pick, case type", {ORStep::Pick, ORStep::CaseType}}},
     true},
    {{{"case type, delete RUV", {ORStep::CaseType, ORStep::Remove}},
      {"delete RUV, case type", {ORStep::Remove, ORStep::CaseType}}},
     false},
    {{{"case type, pick, delete RUV", {ORStep::CaseType, ORStep::Pick, ORStep::Remove}},
      {"pick, case type, delete RUV", {ORStep::Pick, ORStep::CaseType, ORStep::Remove}},
      {"pick, delete RUV, case type", {ORStep::Pick, ORStep::Remove, ORStep::CaseType}}},
     false},
    {{{"case type, delete RUV, pick", {ORStep::CaseType, ORStep::Remove, ORStep::Pick}},
      {"delete RUV, case type, pick", {ORStep::Remove, ORStep::CaseType, ORStep::Pick}},
      {"delete RUV, pick, case type", {ORStep::Remove, ORStep::Pick, ORStep::CaseType}}},
     true},
};

// A computation stored under Intensive with the claim's automatic RVS (45 units), opened again:
// the case type, a pick and "delete RUV" in every order store the same computation, every column
// alike, whatever the answer to the case type's question; its O.R. share that of the RVS it ends
// with under the Ordinary case (the band of 100 units, or of none). The window of the oldest
// visits does not compute its O.R. share from units. A case-rate window's computation opened
// again is stored after Slashing (the slashing window stood in for, closed at once).
TEST_P(RvsORShareEveryEra, TheORShareIsTheSameWhicheverComesFirst) {
    if (QLatin1String(era().name) == QLatin1String("OldestOutPatient")) {
        GTEST_SKIP() << "a visit's O.R. share is the listed rate, whatever the units";
    }
    state::settings().blnAllowSlashing = caseRates();
    const auto slashing = ui::Windows::standIn(
        "frmSlashing", ui::WindowEntry{[](const ui::WindowArgs&) { return QVariant(); },
                                       [] { return static_cast<QWidget*>(nullptr); }});
    const auto doStep = [&](QDialog& d, ORStep step, int answer) {
        switch (step) {
            case ORStep::CaseType:
                if (!caseTypeShown()) {
                    chooseMemberTypeAgain(d);
                    break;
                }
                messages.answer(answer);
                QTest::mouseClick(d.findChild<QRadioButton*>("optOrdinary"), Qt::LeftButton);
                messages.dropAnswers();
                ASSERT_TRUE(d.findChild<QRadioButton*>("optOrdinary")->isChecked());
                break;
            case ORStep::Pick:
                chooseCode(d, "58150");
                break;
            case ORStep::Remove:
                removeRvs(d);
                break;
        }
    };
    int claim = 0;
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        for (const ORStepGroup& group : kORStepGroups) {
            QList<QStringList> first;
            for (const ORStepOrder& order : group.orders) {
                SCOPED_TRACE(QStringLiteral("%1, answer %2")
                                 .arg(QLatin1String(order.name), answer == ui::vbYes
                                                                     ? QStringLiteral("Yes")
                                                                     : QStringLiteral("No"))
                                 .toStdString());
                const QByteArray id =
                    (era().outPatient
                         ? QStringLiteral("%1B").arg(100 + ++claim, 4, 10, QLatin1Char('0'))
                         : QString::number(1100 + ++claim))
                        .toLatin1();
                insertSecondClaim(id.constData());
                operatedOn(id.constData());
                ui::Instances::unloadAll();
                messages.clear();
                ASSERT_TRUE(openComputation(dialogs, era().window, id.constData(), [&](QDialog& d) {
                    computeCaseType(d, false);
                    save(d);
                }));
                ASSERT_EQ(storedRvs(id), "10060 45");
                ASSERT_EQ(storedOR(id), shares(share().units45));
                ui::Instances::unloadAll();
                messages.clear();
                ASSERT_TRUE(openComputation(dialogs, era().window, id.constData(), [&](QDialog& d) {
                    for (const ORStep step : order.steps) {
                        doStep(d, step, answer);
                    }
                    if (caseRates()) {
                        click(d, "cmdSlashing");
                    }
                    save(d);
                }));
                EXPECT_EQ(storedRvs(id), group.picked ? "58150 100" : " 0");
                EXPECT_EQ(storedOR(id), shares(group.picked ? share().units100Ordinary
                                                            : share().noUnitsOrdinary));
                // Each claim's bill lines have numbers of their own: the rows are compared on
                // what they hold.
                const QList<QStringList> rows = stored(id, {"IDNum", "LineNo"});
                if (first.isEmpty()) {
                    first = rows;
                } else {
                    EXPECT_EQ(testing_support::storedRowChanges(first, rows).toStdString(), "");
                }
            }
        }
    }
}

DAVRELON_EVERY_ERA(RvsORShareEveryEra);

}  // namespace
