// The fixture of the demo's claims saved again: the claims a clerk finds of each era and patient
// kind, the entry and computation windows opened on them from the main window, and every row
// their saves write read before and after (see DemoResaveTest.cpp).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <vector>

#include "StoredRows.h"
#include "WalkFixture.h"
#include "claims/ClaimCodes.h"
#include "claims/Era.h"
#include "data/RecordSet.h"
#include "outside/controls/EntryGrid.h"
#include "server/DemoAvailments.h"
#include "state/Settings.h"
#include "ui/values/Cents.h"

namespace demo_resave {

using testing_support::storedRowChanges;
using testing_support::storedRows;
using testing_support::storedRowText;
using walk::Backend;
using walk::child;

// The patient kinds of a claim: an admission, a visit, a direct filer's claim.
enum class Kind { Confinement, Visit, Direct };

struct Case {
    claims::Era era;
    Kind kind;
};

inline std::string caseName(const Case& c) {
    const char* const eras[] = {"Oldest", "BeforeCaseRates", "CaseRate", "DirectFiler"};
    const char* const kinds[] = {"Confinement", "Visit", ""};
    return std::string(eras[static_cast<int>(c.era)]) + kinds[static_cast<int>(c.kind)];
}

// Each era's admissions and visits, then the direct filers'.
inline const std::vector<Case>& resaveCases(bool withDirectFilers) {
    static const std::vector<Case> computed = {{claims::Era::Oldest, Kind::Confinement},
                                               {claims::Era::Oldest, Kind::Visit},
                                               {claims::Era::BeforeCaseRates, Kind::Confinement},
                                               {claims::Era::BeforeCaseRates, Kind::Visit},
                                               {claims::Era::CaseRate, Kind::Confinement},
                                               {claims::Era::CaseRate, Kind::Visit}};
    static const std::vector<Case> all = [] {
        std::vector<Case> cases = computed;
        cases.push_back({claims::Era::DirectFiler, Kind::Direct});
        return cases;
    }();
    return withDirectFilers ? all : computed;
}

// The test of a backend and a case: "SQLite_CaseRateVisit".
inline std::string resaveTestName(
    const ::testing::TestParamInfo<std::tuple<walk::Backend, Case>>& p) {
    return testing_support::backendName(std::get<0>(p.param)) + "_" +
           caseName(std::get<1>(p.param));
}

// A column the saves write whatever the claim holds, left out of the comparison, and why.
struct Stamp {
    const char* table;
    const char* column;
    const char* why;
};

// Every save of the claim entry windows (and their prints' saves).
const Stamp kEntryStamps[] = {
    {"Davrelon.tbMedPatient", "AprDateSigned",
     "compared on its own: a consent without a date signed is given the day it is opened on"},
    {"Davrelon.tbMedPatient", "EncoderID", "the clerk who saved: every save of the claim sets it"},
    {"Davrelon.tbMedPatient", "RowVersion", "the save moves the claim's row version on"},
    {"Davrelon.tbMedPatient", "RowVersionUser", "who moved the row version on"},
    {"Davrelon.tbMedPatient", "RowVersionAt", "when the row version moved on"},
    {"Davrelon.tbMedPatient", "DoctorsRowVersion", "the save moves the doctors' version on"},
    {"Davrelon.tbMedPatient", "DoctorsRowVersionUser", "who moved the doctors' version on"},
    {"Davrelon.tbMedPatient", "DoctorsRowVersionAt", "when the doctors' version moved on"},
};
// A print's save besides: its filing mark (the first print's clerk and time; kept once filed).
const Stamp kPrintStamps[] = {
    {"Davrelon.tbMedPatient", "isFiled", "a print marks the claim filed"},
    {"Davrelon.tbMedPatient", "FiledBy", "who first printed it"},
    {"Davrelon.tbMedPatient", "FiledDate", "when it was first printed"},
};
// The computation's save besides: who computed it and when, and billing's endorsement.
const Stamp kComputationStamps[] = {
    {"Davrelon.tbMedActual", "UserID", "the clerk who computed it"},
    {"Davrelon.tbMedActual", "DateComputed", "when it was computed"},
    {"Davrelon.tbMedActual", "RowVersion", "the computation's row version"},
    {"Davrelon.tbMedActual", "RowVersionUser", "who moved the computation's row version on"},
    {"Davrelon.tbMedActual", "RowVersionAt", "when the computation's row version moved on"},
    {"Patient_Data.tbPatient", "isAdjust", "a saved computation endorses the account again"},
    {"Patient_Data.tbOutPatient", "isAdjust", "a saved computation endorses the account again"},
    {"Davrelon.Davre_Compensable", "RowVersion", "the slashing's rewrite moves the lines' version"},
    {"Davrelon.Davre_Compensable", "RowVersionUser", "who moved the lines' version on"},
    {"Davrelon.Davre_Compensable", "RowVersionAt", "when the lines' version moved on"},
    {"Davrelon.Davre_Compensable", "RowVersionChange", "what moved the lines' version on"},
    {"Davrelon.Davre_DumpCompensable", "RowVersion",
     "the slashing's rewrite moves the work rows' version"},
    {"Davrelon.Davre_DumpCompensable", "RowVersionUser", "who moved the work rows' version on"},
    {"Davrelon.Davre_DumpCompensable", "RowVersionAt", "when the work rows' version moved on"},
    {"Davrelon.Davre_DumpCompensable", "RowVersionChange", "what moved the work rows' version on"},
};
// Tables whose rows record each save and are added to by it (audit rows, the computation's log)
// and the work rows the windows' openings fill afresh for the clerk: not compared.
const char* const kNotCompared[] = {
    "Davrelon.tbMedLogs (the save's audit rows)",
    "Patient_Data.tbAdmPatientInfoUpdate (the save's audit rows)",
    "Davrelon.tbMedComputedLog (the computation's log)",
    "Davrelon.davre_dumptable, tbMedRepClaimParts, Davre_DumpCharges, Davre_DumpActual (the "
    "clerk's work rows of the bill, which the opening of the windows rebuilds)",
};

// The tables of the claim's own rows, with the column of its admission number.
struct ClaimTable {
    const char* table;
    const char* key;
};
const ClaimTable kClaimTables[] = {
    {"Davrelon.tbMedPatient", "IDNum"},
    {"Davrelon.tbMedRelationship", "IDNum"},
    {"Davrelon.tbMedDiagnosis", "IDNum"},
    {"Davrelon.tbMedClaim", "IDNum"},
    {"Davrelon.tbMedDoctors", "IDNum"},
    {"Davrelon.tbMedConfinementInfo", "IDNum"},
    {"Davrelon.tbMedClaimProcessor", "idnum"},
    {"Davrelon.tbMedActual", "IDNum"},
    {"Davrelon.tbMedActual_Package", "IDNum"},
    {"Davrelon.tbMedActualDoctor", "IDNum"},
    {"Davrelon.tbMedSOA", "IDNum"},
    {"Davrelon.tbMedCM", "IdNum"},
    {"Davrelon.Davre_Compensable", "IDNum"},
    {"Davrelon.Davre_DumpCompensable", "IDNum"},
    {"Davrelon.tbQualityObjective", "IDNum"},
    {"Davrelon.tbMedPayment", "IDNum"},
    {"Patient_Data.tbPatient", "IDNum"},
    {"Patient_Data.tbOutPatient", "IDNum"},
    {"Billing.tbBillDailyBill", "IDNum"},
    {"Billing.tbBillOPDailyOut", "IDNum"},
};

// What the clerk finds of a claim in the lists, read from the demo.
struct Pick {
    QString idNum;
    QStringList why;
    bool reopened = false;
    QString encoder;
    bool computed = false;
};

class DemoResave : public walk::DemoDayOf<std::tuple<Backend, Case>> {
  protected:
    // The demo of the walk tests' default size: enough claims of each era and kind.
    void SetUp() override {
        tdb_ = std::make_unique<testing_support::TestDb>(std::get<0>(GetParam()));
        REQUIRE_BACKEND(*tdb_);
        demo_ = std::make_unique<testing_support::DemoStart>(
            *tdb_, server::DemoOptions{}.admissions, QDate::currentDate());
    }

    const Case& kase() const { return std::get<1>(GetParam()); }
    bool visit() const { return kase().kind == Kind::Visit; }

    using Reading = std::map<QString, QList<QStringList>>;

    QStringList leftOut(const QString& table, bool print, bool computed) const {
        QStringList columns;
        const auto add = [&](const auto& stamps) {
            for (const Stamp& s : stamps) {
                if (table == QLatin1String(s.table)) {
                    columns << QLatin1String(s.column);
                }
            }
        };
        add(kEntryStamps);
        if (print) {
            add(kPrintStamps);
        }
        if (computed) {
            add(kComputationStamps);
        }
        return columns;
    }

    // Every row the saves of the claim write: its own rows, its member's (found by the PIN's
    // digits), the member's employer, the patient's and the member's records; and its row of the
    // eClaims file when it is in a transmittal.
    Reading reading(const QString& id, bool print = false, bool computed = false) {
        Reading out;
        for (const ClaimTable& t : kClaimTables) {
            const QString table = QLatin1String(t.table);
            out[table] =
                storedRows(db(), QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, t.key),
                           {id}, leftOut(table, print, computed));
        }
        const data::RecordSet claim = db().open(
            "SELECT MemberNumber, HospNum, TransmittalNum, AprDateSigned FROM "
            "Davrelon.tbMedPatient WHERE IDNum = ?",
            {id});
        const QString pin = claim.text("MemberNumber").remove('-').trimmed();
        out["Davrelon.tbMedMember"] = storedRows(
            db(), "SELECT * FROM Davrelon.tbMedMember WHERE REPLACE(MemberNumber, '-', '') = ?",
            {pin});
        out["Davrelon.tbMedEmployer"] = storedRows(
            db(),
            "SELECT e.* FROM Davrelon.tbMedEmployer e WHERE e.EmployerNum IN (SELECT "
            "m.EmployerNum FROM Davrelon.tbMedMember m WHERE REPLACE(m.MemberNumber, '-', '') = ?)",
            {pin});
        out["Patient_Data.tbMaster"] =
            storedRows(db(),
                       "SELECT * FROM Patient_Data.tbMaster WHERE HospNum = ? OR HospNum IN "
                       "(SELECT m.HospNum FROM Davrelon.tbMedMember m WHERE "
                       "REPLACE(m.MemberNumber, '-', '') = ?)",
                       {claim.text("HospNum"), pin});
        const QString transmittal = claim.text("TransmittalNum").trimmed();
        if (!transmittal.isEmpty()) {
            const data::RecordSet xml =
                db().call(QStringLiteral("DavreRep_PatientXML"), {transmittal});
            for (int r = 0; r < xml.recordCount(); ++r) {
                if (xml.at(r, "PxID").toString().trimmed() == id) {
                    out["eClaims"] << storedRowText(xml, r);
                }
            }
        }
        out[kConsentSigned] = {{claim.isNull("AprDateSigned")
                                    ? QStringLiteral("none")
                                    : claim.toDateTime("AprDateSigned").toString(Qt::ISODate)}};
        return out;
    }
    static constexpr const char* kConsentSigned = "consent's date signed";
    // The consent's date signed the last entry window showed as it opened (none: no consent).
    QDate consentShown_;

    // The two readings agree on every table; a consent that had no date signed now has today's.
    // After a computation, the slashing the era's window has the clerk go through before its
    // save leaves its item rows on a claim that had none (the items as they stand).
    void expectSame(const Reading& before, Reading after, const Pick& pick, const char* step,
                    bool computed = false) {
        if (computed) {
            for (const char* slashing :
                 {"Davrelon.Davre_Compensable", "Davrelon.Davre_DumpCompensable"}) {
                if (before.at(slashing).isEmpty()) {
                    after[slashing].clear();
                }
            }
        }
        // A consent without a date signed shows the day the window opened on, which the
        // case-rate save stores (the older eras' windows have no consent): the day the window
        // showed, not one read later (the save may come after midnight).
        const QString signedOn = after[kConsentSigned].value(0).value(0);
        if (before.at(kConsentSigned).value(0).value(0) == QLatin1String("none") &&
            (signedOn == QLatin1String("none") ||
             (consentShown_.isValid() &&
              signedOn.left(10) == consentShown_.toString(Qt::ISODate)))) {
            after[kConsentSigned] = before.at(kConsentSigned);
        }
        QStringList moved;
        for (const auto& [table, rows] : before) {
            const QList<QStringList>& now = after[table];
            if (rows != now) {
                moved << table + QLatin1Char('\n') + storedRowChanges(rows, now);
            }
        }
        EXPECT_TRUE(moved.isEmpty()) << step << " of " << pick.idNum.toStdString() << " ("
                                     << pick.why.join(", ").toStdString() << ") changed:\n"
                                     << moved.join('\n').toStdString() << "\n"
                                     << leftOutSaid(computed).toStdString();
    }

    // Every number stored in the claim's own rows is the amount its text reads as: an amount a
    // save computed is stored to the cent on either engine (SQLite keeps the REAL it is given,
    // which the comparison's four decimals would not show: -3.6e-15 for 0).
    void expectToTheCent(const Pick& pick, const char* step) {
        QStringList residues;
        for (const ClaimTable& t : kClaimTables) {
            const data::RecordSet rs =
                db().open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                              .arg(QLatin1String(t.table), QLatin1String(t.key)),
                          {pick.idNum});
            for (int r = 0; r < rs.recordCount(); ++r) {
                for (int c = 0; c < rs.fieldCount(); ++c) {
                    const QVariant v = rs.at(r, c);
                    if (v.typeId() == QMetaType::Double &&
                        v.toDouble() != ui::toCent(v.toDouble())) {
                        residues << QStringLiteral("%1.%2 = %3")
                                        .arg(QLatin1String(t.table), rs.fieldName(c))
                                        .arg(v.toDouble(), 0, 'g', 17);
                    }
                }
            }
        }
        EXPECT_TRUE(residues.isEmpty())
            << step << " of " << pick.idNum.toStdString() << " stored other than cents:\n"
            << residues.join('\n').toStdString();
    }

    // What the comparison leaves out, and why.
    static QString leftOutSaid(bool computed) {
        QStringList said{QStringLiteral("Left out:")};
        const auto add = [&](const auto& stamps) {
            for (const Stamp& s : stamps) {
                said << QStringLiteral("  %1.%2: %3").arg(s.table, s.column, s.why);
            }
        };
        add(kEntryStamps);
        add(kPrintStamps);
        if (computed) {
            add(kComputationStamps);
        }
        for (const char* table : kNotCompared) {
            said << QStringLiteral("  ") + QLatin1String(table);
        }
        return said.join('\n');
    }

    // The claims of the case's era and kind the table saves again, each with why it was chosen.
    std::vector<Pick> picks() {
        const bool direct = kase().kind == Kind::Direct;
        const QString registered = visit() ? QStringLiteral("Patient_Data.tbOutPatient")
                                           : QStringLiteral("Patient_Data.tbPatient");
        const data::RecordSet rs = db().open(
            QStringLiteral(
                "SELECT p.IDNum, p.HospNum, p.AdmDate, p.DcrDate, p.MemberType, p.MemberNumber, "
                "p.Relationship, p.TransmittalNum, m.Sex AS MemberSex, a.isPTB, a.UserID, "
                "r.isAdjust, (SELECT COUNT(*) FROM Davrelon.Davre_Compensable c WHERE c.IDNum = "
                "p.IDNum) AS Slashed, a.IDNum AS Computed FROM Davrelon.tbMedPatient p LEFT JOIN "
                "Davrelon.tbMedActual a ON a.IDNum = p.IDNum LEFT JOIN %1 r ON r.IDNum = "
                "p.IDNum LEFT JOIN "
                "Davrelon.tbMedMember m ON m.MemberNumber = (SELECT MIN(x.MemberNumber) FROM "
                "Davrelon.tbMedMember x WHERE REPLACE(x.MemberNumber, '-', '') = "
                "REPLACE(p.MemberNumber, '-', '')) WHERE p.IDNum LIKE ? ORDER BY p.IDNum")
                .arg(registered),
            {direct    ? QStringLiteral("%D")
             : visit() ? QStringLiteral("%B")
                       : QStringLiteral("%")});
        std::vector<Pick> out;
        const auto take = [&](int row, const QString& why) {
            const QString id = rs.at(row, "IDNum").toString().trimmed();
            for (Pick& p : out) {
                if (p.idNum == id) {
                    p.why << why;
                    return;
                }
            }
            out.push_back({id,
                           {why},
                           false,
                           rs.at(row, "UserID").toString().trimmed(),
                           !rs.at(row, "Computed").isNull()});
        };
        std::map<QString, bool> taken;
        const auto first = [&](const QString& why, bool holds, int row) {
            if (holds && !taken[why]) {
                taken[why] = true;
                take(row, why);
            }
        };
        // The claims of the demo's members near the yearly limit of confinement days.
        QStringList availing;
        for (const server::DemoAvailmentMember& m : server::demoAvailmentMembers()) {
            availing << m.hospNum;
        }
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString id = rs.at(r, "IDNum").toString().trimmed();
            // an admission's number is of digits; the era is its admission date's
            const QDate admitted = rs.at(r, "AdmDate").toDateTime().date();
            if (!direct &&
                ((!visit() && !claims::isWhollyNumeric(id)) ||
                 claims::eraOf(admitted, claims::eraSettingsOf(state::settings())).forms !=
                     kase().era)) {
                continue;
            }
            first(kStillConfined, !direct && !visit() && rs.at(r, "DcrDate").isNull(), r);
            // a claim not computed yet: of a member near the yearly limit, whose claims are
            // all saved again
            if (!direct && rs.at(r, "Computed").isNull()) {
                if (availing.contains(rs.at(r, "HospNum").toString().trimmed())) {
                    take(r, kNearTheLimit);
                }
                continue;
            }
            const bool reopened = rs.at(r, "isAdjust").toInt() == 1 && !direct;
            const bool hospitalClaims = rs.at(r, "isPTB").toString() != "N";
            first(QStringLiteral("billing opened it again"), reopened && hospitalClaims, r);
            first(kSettledOwnClaim, reopened && !hospitalClaims, r);
            const QString type = rs.at(r, "MemberType").toString().trimmed();
            first(QStringLiteral("member type ") + type, true, r);
            first(QStringLiteral("a male member"), rs.at(r, "MemberSex").toString() == "M", r);
            first(QStringLiteral("a dependent's claim"),
                  !rs.at(r, "Relationship").toString().trimmed().isEmpty(), r);
            first(QStringLiteral("a member number with dashes"),
                  rs.at(r, "MemberNumber").toString().contains('-'), r);
            first(QStringLiteral("a discharge with its time"),
                  rs.at(r, "DcrDate").toDateTime().time() != QTime(0, 0), r);
            first(QStringLiteral("Hosp Claim: No"), rs.at(r, "isPTB").toString() == "N", r);
            first(QStringLiteral("slashed before computing"), rs.at(r, "Slashed").toInt() > 0, r);
            first(QStringLiteral("in a transmittal"),
                  !rs.at(r, "TransmittalNum").toString().trimmed().isEmpty(), r);
            // a claim billing opened again is computed again before its save
            for (Pick& p : out) {
                p.reopened = p.reopened || (reopened && p.idNum == id);
            }
        }
        return out;
    }
    static inline const QString kSettledOwnClaim =
        QStringLiteral("Hosp Claim: No, the bill settled, billing opened it again");
    static inline const QString kStillConfined = QStringLiteral("a patient still confined");
    static inline const QString kNearTheLimit =
        QStringLiteral("a member near the yearly limit of confinement days");

    // The claim's row of a list tab clicked: the Posted tab by its patient kind, or the
    // Computed tab.
    void selectClaim(const QString& id, bool computedTab) {
        const int tab = computedTab ? 3 : 4;
        main().ssTabMed()->setCurrentIndex(tab);
        if (computedTab) {
            QTest::mouseClick(child<QRadioButton>(main(), visit() ? "optInOut(1)" : "optInOut(0)"),
                              Qt::LeftButton, {}, QPoint(8, 8));
            // every computation, not only today's
            auto* today = child<QCheckBox>(main(), "chkRecent");
            if (today->isChecked()) {
                QTest::mouseClick(today, Qt::LeftButton, {}, QPoint(8, 8));
            }
        } else {
            const char* option = kase().kind == Kind::Direct ? "optPT(2)"
                                 : visit()                   ? "optPT(1)"
                                                             : "optPT(0)";
            QTest::mouseClick(child<QRadioButton>(main(), option), Qt::LeftButton, {},
                              QPoint(8, 8));
        }
        search(tab, id);
        const int row = rowOf(tab, computedTab ? 1 : 4, id);
        ASSERT_GT(row, 0);
        clickRow(tab, row);
    }

    const char* entryWindow() const {
        return claims::rulesOf(kase().kind == Kind::Direct ? claims::Era::DirectFiler : kase().era)
            .entryWindow;
    }

    // The claim opened in its entry window from the Posted tab; `act` works the window, which
    // is then closed if it is still open (answering Yes where the closing asks: nothing saved).
    void inEntryWindow(const QString& id, const std::function<void(QDialog&)>& act,
                       bool closingAsks) {
        selectClaim(id, false);
        ASSERT_FALSE(HasFatalFailure());
        consentShown_ = QDate();
        dialogs.expect(entryWindow(), [&](QDialog& d) {
            if (const auto* consent = d.findChild<QDateEdit*>("dtpConsentDateSigned")) {
                consentShown_ = consent->date();
            }
            act(d);
            if (d.isVisible()) {
                if (closingAsks) {
                    messages.answer(ui::vbYes);
                }
                d.reject();
            }
            return int(QDialog::Rejected);
        });
        choose("mnuDavrelonDataEntry");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    }

    QVariant claimVersion(const QString& id) {
        return value("SELECT RowVersion FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id});
    }

    // Texts that are no fee typed into a fee cell of the first doctor's row as the clerk types
    // them (the grid's tab chosen, the cell clicked, Enter): each refused in a box at the cell,
    // every cell of the grid as it was, so that the save after them stores nothing new.
    void typeRefusedFees(QDialog& d, const char* gridName, int codeColumn, int feeColumn) {
        auto* grid = child<outside::EntryGrid>(d, gridName);
        // The window the clerk works in has the keyboard.
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        for (QTabWidget* tabs : d.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(grid)) {
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(i).center());
                }
            }
        }
        int row = grid->FixedRows();
        while (row < grid->Rows() && grid->TextMatrix(row, codeColumn).trimmed().isEmpty()) {
            ++row;
        }
        if (row == grid->Rows()) {
            return;  // a claim without a doctor
        }
        const auto cells = [grid] {
            QStringList out;
            for (int r = 0; r < grid->Rows(); ++r) {
                for (int c = 0; c < grid->Cols(); ++c) {
                    out << grid->TextMatrix(r, c);
                }
            }
            return out;
        };
        const QStringList before = cells();
        for (const char* typed : {"1e3", "12.345", "-1"}) {
            const int told = messages.count();
            const QRect cell = grid->cellRect(row, feeColumn);
            ASSERT_FALSE(cell.isEmpty());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              QPoint(cell.left() + 5, cell.center().y()));
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(messages.count(), told + 1) << typed << " in " << gridName;
        }
        EXPECT_EQ(cells(), before) << gridName;
    }

    // The claim saved in its entry window, with nothing changed or after `edit`: the save
    // closes the window.
    void saveInEntryWindow(const Pick& pick, const std::function<void(QDialog&)>& edit = {}) {
        const int told = messages.count();
        bool saved = false;
        inEntryWindow(
            pick.idNum,
            [&](QDialog& d) {
                if (edit) {
                    edit(d);
                }
                if (kase().kind != Kind::Direct && claims::rulesOf(kase().era).claimSaveIsGuarded) {
                    supervisorSignsIn();
                }
                QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
                saved = !d.isVisible();
            },
            true);
        EXPECT_TRUE(saved) << pick.idNum.toStdString() << " was not saved: "
                           << messages.texts().mid(told).join(" / ").toStdString();
    }

    // Slashing: the items posted as they stand (nothing slashed), then Exit.
    void slashAsTheyStand(QDialog& computation) {
        dialogs.expect("frmSlashing", [](QDialog& s) {
            auto* activate = child<QPushButton>(s, "cmdActivate");
            if (activate->isVisible() && activate->isEnabled()) {
                QTest::mouseClick(activate, Qt::LeftButton);
            }
            QTest::mouseClick(child<QPushButton>(s, "cmdExit"), Qt::LeftButton);
            EXPECT_FALSE(s.isVisible());
            return s.result();
        });
        QTest::mouseClick(child<QPushButton>(computation, "cmdSlashing"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending());
    }

    static bool optCataractYes(QDialog& d) {
        auto* yes = d.findChild<QRadioButton*>("optCataract(0)");
        return yes != nullptr && yes->isChecked();
    }

    // The computation done again as its era's window asks: the case rates picked again, or the
    // package chosen again and the slashing gone through.
    void computeAgain(QDialog& d, const QString& id) {
        if (kase().era == claims::Era::CaseRate) {
            const data::RecordSet codes = db().open(
                "SELECT FirstICDRVS, SecondICDRVS FROM Davrelon.tbMedActual WHERE IDNum = ?", {id});
            pickCaseRate(codes.text("FirstICDRVS").trimmed(), true);
            QTest::mouseClick(child<QPushButton>(d, "cmdLookPackage(0)"), Qt::LeftButton);
            const QString second = codes.text("SecondICDRVS").trimmed();
            if (!second.isEmpty()) {
                pickCaseRate(second, true);
                QTest::mouseClick(child<QPushButton>(d, "cmdLookPackage(1)"), Qt::LeftButton);
            }
            return;
        }
        auto* save = child<QPushButton>(d, "cmdSave");
        if (kase().era == claims::Era::BeforeCaseRates && !optCataractYes(d)) {
            // the package the claim has (or none) chosen again in the list: its amount spread
            // again, or the saved amounts shown again
            auto* packages = child<QComboBox>(d, "cmbPackage");
            const int at = packages->currentIndex();
            ASSERT_GE(at, 0);
            emit packages->activated(at);
        }
        if (!save->isEnabled()) {
            slashAsTheyStand(d);
        }
    }

    // The clerk who computed the claim computes it again in its era's window and saves;
    // `opened` looks at the window as it opened, before anything is done in it; `beforeSave` runs
    // just before Save is clicked (another workstation's or billing's change meanwhile). Where
    // the save is to be refused (`saves` false) the window stays open and is closed, nothing
    // logged.
    void computeAgainAndSave(const Pick& pick, const std::function<void(QDialog&)>& opened = {},
                             const std::function<void()>& beforeSave = {}, bool saves = true) {
        consentShown_ = QDate();  // the computation shows no consent
        ui::Instances::unloadAll();
        state::resetGlobals();
        if (pick.encoder == QLatin1String(walk::kSupervisor)) {
            logIn(walk::kSupervisor, walk::kSupervisorPassword);
        } else {
            logIn();
        }
        const QString& id = pick.idNum;
        const int logged =
            value("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog WHERE IDNum = ?", {id}).toInt();
        selectClaim(id, true);
        ASSERT_FALSE(HasFatalFailure());
        const claims::EraRules& rules = claims::rulesOf(kase().era);
        const char* window = visit() ? rules.outPatientComputation : rules.inPatientComputation;
        dialogs.expect(window, [&](QDialog& d) {
            if (opened) {
                opened(d);
            }
            computeAgain(d, id);
            EXPECT_TRUE(child<QPushButton>(d, "cmdSave")->isEnabled());
            if (kase().era != claims::Era::Oldest) {
                // the windows of the oldest rules save without the supervisor
                supervisorSignsIn();
            }
            if (beforeSave) {
                beforeSave();
            }
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(d.isVisible(), !saves) << messages.texts().join(" / ").toStdString();
            if (!saves) {
                // a refused save asks no supervisor: the prompt's answer is left unused
                EXPECT_LE(dialogs.dropPending(), 1);
            }
            if (d.isVisible()) {
                messages.answer(ui::vbYes);
                d.reject();
            }
            return d.result();
        });
        choose("mnuAutomaticComputation");
        ASSERT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString() << " ran "
                                        << dialogs.executed().join(", ").toStdString();
        EXPECT_EQ(
            value("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog WHERE IDNum = ?", {id}).toInt(),
            logged + (saves ? 1 : 0))
            << "the computation of " << id.toStdString() << (saves ? " was" : " was not")
            << " saved again";
    }
};

}  // namespace demo_resave
