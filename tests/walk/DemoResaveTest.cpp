// The demo's claims saved again with nothing changed change no figure: for each era and patient
// kind, the computed claim billing opened again for adjustment is computed again by the clerk who
// computed it, from the Computed tab, in its era's computation window (the case rates picked
// again; before case rates the package chosen again and the items gone through in the
// slashing) and saved with the supervisor's sign-in; then its claim is saved again in its era's
// claim-entry window. The stored figures are read before and after each save: the computation
// and its package copy, the insurer's statement of account, the doctors' fees, the claim's
// charges and the bill's lines of the insurer's shares.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "WalkFixture.h"
#include "claims/Era.h"
#include "data/RecordSet.h"
#include "state/Settings.h"

namespace {

using walk::Backend;
using walk::child;

struct Case {
    claims::Era era;
    bool outPatient;
};

std::string caseName(const Case& c) {
    const char* const eras[] = {"Oldest", "BeforeCaseRates", "CaseRate"};
    return std::string(eras[c.era == claims::Era::Oldest            ? 0
                            : c.era == claims::Era::BeforeCaseRates ? 1
                                                                    : 2]) +
           (c.outPatient ? "Visit" : "Confinement");
}

class DemoResave : public walk::DemoDayOf<std::tuple<Backend, Case>> {
  protected:
    const Case& kase() const { return std::get<1>(GetParam()); }

    // The stored figures of a claim, one line a row, each amount to the cent.
    QStringList figures(const QString& id) {
        QStringList out;
        const auto rows = [&](const char* label, const QString& sql) {
            const data::RecordSet rs = db().open(sql, {id});
            for (const QVariantList& row : rs.rows()) {
                QStringList cells;
                for (const QVariant& v : row) {
                    bool number = false;
                    const double d = v.toString().toDouble(&number);
                    cells << (number && v.typeId() != QMetaType::QString
                                  ? QString::number(d, 'f', 2)
                                  : v.toString().trimmed());
                }
                out << QString::fromLatin1(label) + QStringLiteral(": ") +
                           cells.join(QStringLiteral(" "));
            }
        };
        rows("computation",
             "SELECT isPTB, PackageID, PackageIDSecondary, ActualRoomBoard, ActualDrug, "
             "ActualOthers, ActualOR, MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, "
             "PatDrug, PatOthers, PatOR, RefundRoomBoard, RefundDrug, RefundOthers, RefundOR, "
             "FirstICDRVSAmount, SecondICDRVSAmount FROM Davrelon.tbMedActual WHERE IDNum = ?");
        rows("package copy",
             "SELECT FirstICDRVSAmount, SecondICDRVSAmount, ActualRoomBoard, ActualDrug, "
             "ActualOthers, ActualOR, FirstMedRoomBoard, FirstMedDrug, FirstMedOthers, FirstMedOR, "
             "SecondMedRoomBoard, SecondMedDrug, SecondMedOthers, SecondMedOR, PatRoomBoard, "
             "PatDrug, PatOthers, PatOR FROM Davrelon.tbMedActual_Package WHERE IDNum = ?");
        // a category's share is spread over its lines, the item's lines together
        rows("statement",
             "SELECT IsPackage, RevenueID, Code, SUM(PHICAmount), SUM(Amount) FROM "
             "Davrelon.tbMedSOA WHERE IDNum = ? GROUP BY IsPackage, RevenueID, Code ORDER BY "
             "IsPackage, RevenueID, Code");
        rows("computed doctor",
             "SELECT DoctorID, DocType, ActualPF, DavrelonPF, FirstCase, SecondCase FROM "
             "Davrelon.tbMedActualDoctor WHERE IDNum = ? ORDER BY DoctorID, DocType");
        rows("claim doctor",
             "SELECT DocCode, DocType, ActualPF, DavrelonPF, PatientPF FROM Davrelon.tbMedDoctors "
             "WHERE IDNum = ? ORDER BY DocCode, DocType");
        rows("claim charges",
             "SELECT ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside, "
             "ClaimRoomBoard, ClaimDrug, ClaimOthers, ClaimOR, ClaimOutside, PatientRoomBoard, "
             "PatientDrug, PatientOthers, PatientOR, PatientOutside FROM Davrelon.tbMedClaim "
             "WHERE IDNum = ?");
        rows("bill",
             QStringLiteral("SELECT RevenueID, Amount FROM %1 WHERE IDNum = ? AND RevenueID IN "
                            "('SS', 'MF') ORDER BY RevenueID, Amount")
                 .arg(kase().outPatient ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill"));
        return out;
    }

    // The era's computed claim that billing opened again for adjustment, and who computed it.
    std::pair<QString, QString> reopenedClaim() {
        const data::RecordSet rs = db().open(
            QStringLiteral("SELECT A.IDNum, A.UserID, P.AdmDate FROM Davrelon.tbMedActual A JOIN "
                           "%1 P ON P.IDNum = A.IDNum WHERE P.isAdjust = 1 ORDER BY A.IDNum")
                .arg(kase().outPatient ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient"));
        for (const QVariantList& row : rs.rows()) {
            const QDate admitted = row.value(2).toDateTime().date();
            if (claims::eraOf(admitted, claims::eraSettingsOf(state::settings())).computation ==
                kase().era) {
                return {row.value(0).toString().trimmed(), row.value(1).toString().trimmed()};
            }
        }
        return {};
    }

    // The Computed tab's row of the claim, selected.
    void selectComputed(const QString& id) {
        main().ssTabMed()->setCurrentIndex(3);
        QTest::mouseClick(
            child<QRadioButton>(main(), kase().outPatient ? "optInOut(1)" : "optInOut(0)"),
            Qt::LeftButton, {}, QPoint(8, 8));
        // every computation, not only today's
        auto* today = child<QCheckBox>(main(), "chkRecent");
        if (today->isChecked()) {
            QTest::mouseClick(today, Qt::LeftButton, {}, QPoint(8, 8));
        }
        search(3, id);
        const int row = rowOf(3, 1, id);
        ASSERT_GT(row, 0);
        clickRow(3, row);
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
};

TEST_P(DemoResave, ComputationAndClaimSavedAgainChangeNoFigure) {
    logIn();
    const auto [id, encoder] = reopenedClaim();
    ASSERT_FALSE(id.isEmpty()) << "the demo has no computation billing opened again";
    const claims::EraRules& rules = claims::rulesOf(kase().era);
    const QStringList before = figures(id);
    ASSERT_FALSE(before.filter("computation: ").isEmpty());

    // The clerk who computed it computes it again and saves.
    ui::Instances::unloadAll();
    state::resetGlobals();
    if (encoder == QLatin1String(walk::kSupervisor)) {
        logIn(walk::kSupervisor, walk::kSupervisorPassword);
    } else {
        logIn();
    }
    const int logged =
        value("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog WHERE IDNum = ?", {id}).toInt();
    selectComputed(id);
    ASSERT_FALSE(HasFatalFailure());
    const char* window =
        kase().outPatient ? rules.outPatientComputation : rules.inPatientComputation;
    dialogs.expect(window, [&](QDialog& d) {
        computeAgain(d, id);
        EXPECT_TRUE(child<QPushButton>(d, "cmdSave")->isEnabled());
        if (kase().era != claims::Era::Oldest) {
            // the windows of the oldest rules save without the supervisor
            supervisorSignsIn();
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
        if (d.isVisible()) {
            messages.answer(ui::vbYes);
            d.reject();
        }
        return d.result();
    });
    choose("mnuAutomaticComputation");
    ASSERT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString() << " ran "
                                    << dialogs.executed().join(", ").toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedComputedLog WHERE IDNum = ?", {id}).toInt(),
              logged + 1)
        << "the computation was saved again";
    EXPECT_EQ(figures(id).join('\n').toStdString(), before.join('\n').toStdString())
        << "the computation of " << id.toStdString();

    // The claim saved again in its entry window.
    const QVariant version =
        value("SELECT RowVersion FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id});
    selectComputed(id);
    ASSERT_FALSE(HasFatalFailure());
    dialogs.expect(rules.entryWindow, [&](QDialog& d) {
        if (rules.claimSaveIsGuarded) {
            supervisorSignsIn();
        }
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        d.reject();
        return int(QDialog::Rejected);
    });
    choose("mnuDavrelonDataEntry");
    EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    EXPECT_NE(value("SELECT RowVersion FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id}), version)
        << "the claim was saved again: " << messages.texts().join(" / ").toStdString();
    EXPECT_EQ(figures(id).join('\n').toStdString(), before.join('\n').toStdString())
        << "the claim of " << id.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Eras, DemoResave,
    ::testing::Combine(::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                       ::testing::Values(Case{claims::Era::Oldest, false},
                                         Case{claims::Era::Oldest, true},
                                         Case{claims::Era::BeforeCaseRates, false},
                                         Case{claims::Era::BeforeCaseRates, true},
                                         Case{claims::Era::CaseRate, false},
                                         Case{claims::Era::CaseRate, true})),
    [](const auto& p) {
        return testing_support::backendName(std::get<0>(p.param)) + "_" +
               caseName(std::get<1>(p.param));
    });

}  // namespace
