// A supervisor opens the computation of a computed claim that holds an RVS, from the main
// window's Computed tab (Automatic Computation), clicks "&RVS" and leaves the picker without a
// choice, then saves: the window still shows the claim's RVS, its units and the doctors' fees, and
// the save stores the computation as it was, every column but who saved it and when. Or chooses
// another code: the window keeps it through its next activation, and the save stores it with its
// units and the fees it gave. Claims of the rules before case rates (the scale's tree) and of the
// oldest rules (the oldest scale's list), on the demo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <utility>

#include "StoredRows.h"
#include "WalkFixture.h"
#include "data/RecordSet.h"
#include "outside/controls/EntryGrid.h"
#include "server/DemoBasics.h"
#include "server/DemoData.h"
#include "ui/Instances.h"
#include "ui/values/Conversions.h"

namespace {

using walk::Backend;
using walk::child;

// The computation window of an era's rules and its RVS picker.
struct RvsEra {
    QDate from;
    QDate to;
    const char* window;
    const char* picker;
    bool supervisorAsked;  // the era's save asks the supervisor
};

class RvsPickerWalk : public walk::DemoDayOf<Backend> {
  protected:
    // The demo of the size davrelon-db makes by default.
    int admissions() const override { return server::DemoOptions{}.admissions; }

    // The first in-patient claim of the Computed tab (computed, not transmitted, its account not
    // endorsed by billing) admitted from `from` to before `to` whose computation holds an RVS,
    // and who computed it.
    std::pair<QString, QString> claimWithRvs(const RvsEra& era) {
        const data::RecordSet rs =
            db().open(QStringLiteral("SELECT A.IDNum, A.UserID FROM Davrelon.tbMedActual A JOIN "
                                     "Patient_Data.tbPatient P ON P.IDNum = A.IDNum JOIN "
                                     "Davrelon.tbMedPatient C ON C.IDNum = A.IDNum WHERE "
                                     "COALESCE(A.RVS, '') <> '' AND C.TransDate IS NULL AND "
                                     "(COALESCE(P.InvoiceNumber, '') = '' OR P.isAdjust IS NULL OR "
                                     "P.isAdjust <> 0) AND P.AdmDate >= ? AND P.AdmDate < ? "
                                     "ORDER BY A.IDNum"),
                      {QDateTime(era.from, QTime(0, 0)), QDateTime(era.to, QTime(0, 0))});
        if (rs.recordCount() == 0) {
            return {};
        }
        return {rs.text(QStringLiteral("IDNum")).trimmed(),
                rs.text(QStringLiteral("UserID")).trimmed()};
    }
    // The claim's stored computation, every column but who saved it and when.
    QList<QStringList> computation(const QString& idNum) {
        return testing_support::storedRows(
            db(), QStringLiteral("SELECT * FROM Davrelon.tbMedActual WHERE IDNum = ?"), {idNum},
            {"UserID", "DateComputed", "RowVersion", "RowVersionUser", "RowVersionAt"});
    }
    // What the computation window shows of the RVS and the doctors' fees.
    static QStringList rvsShown(QDialog& d) {
        QStringList out;
        for (const char* label : {"lblRVS", "lblRUV", "lblAmt"}) {
            out << child<QLabel>(d, label)->text();
        }
        const auto& doctors = *child<outside::EntryGrid>(d, "geDoctor");
        for (int r = 1; r < doctors.Rows(); ++r) {
            for (int c = 0; c < doctors.Cols(); ++c) {
                out << doctors.TextMatrix(r, c);
            }
        }
        return out;
    }

    // The claim (and who computed it) opened from the main window's Computed tab (Automatic
    // Computation), logged in as the clerk who computed it, and `steps` run in its computation
    // window; then saved (the supervisor signing in where the era asks), or closed unsaved.
    void walkToTheComputation(const RvsEra& era, const std::pair<QString, QString>& claim,
                              const std::function<void(QDialog&)>& steps, bool save = true) {
        const auto& [idNum, computedBy] = claim;
        ASSERT_FALSE(idNum.isEmpty()) << "the demo has no such claim";
        const bool supervisor = computedBy == QLatin1String(walk::kSupervisor);
        logIn(supervisor ? walk::kSupervisor : walk::kClerk,
              supervisor ? walk::kSupervisorPassword : walk::kClerkPassword);
        main().ssTabMed()->setCurrentIndex(3);
        child<QCheckBox>(main(), "chkRecent")->setChecked(false);
        QTest::mouseClick(child<QRadioButton>(main(), "optInOut(0)"), Qt::LeftButton, {},
                          QPoint(8, 8));
        search(3, idNum);
        const int row = rowOf(3, 1, idNum);
        EXPECT_GT(row, 0);
        clickRow(3, row);
        bool saved = false;
        dialogs.expect(era.window, [&](QDialog& d) {
            steps(d);
            if (!save) {
                messages.answer(ui::vbYes);  // the exit question
                d.reject();
                return d.result();
            }
            if (era.supervisorAsked) {
                supervisorSignsIn();
            }
            saved = saveComputation(d);
            return d.result();
        });
        choose("mnuAutomaticComputation");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(saved, save) << messages.texts().join(" / ").toStdString();
    }

    // The walk on the era's claim: the picker left without a choice.
    void leaveThePickerWithoutAChoice(const RvsEra& era) {
        const auto claim = claimWithRvs(era);
        const QString& id = claim.first;
        const QList<QStringList> before = computation(id);
        walkToTheComputation(era, claim, [&](QDialog& d) {
            const QStringList opened = rvsShown(d);
            EXPECT_NE(opened.first().trimmed(), "");
            dialogs.expect(era.picker, [](QDialog& p) {
                QTest::keyClick(&p, Qt::Key_Escape);
                return p.result();
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdRUV"), Qt::LeftButton);
            EXPECT_FALSE(dialogs.pending()) << "no RVS picker";
            EXPECT_EQ(rvsShown(d).join(" | ").toStdString(), opened.join(" | ").toStdString());
        });
        EXPECT_EQ(testing_support::storedRowChanges(before, computation(id)).toStdString(), "");
    }

    // The walk on the era's claim: another code than its own chosen in the picker (the first
    // the picker lists), the window left for another and activated again, then saved. The
    // window keeps the code chosen, its units and the fees they gave; the save stores them
    // together, and the computation opened again shows them.
    void pickAnotherCode(const RvsEra& era) {
        QStringList picked;
        QStringList fees;
        const auto claim = claimWithRvs(era);
        const QString& id = claim.first;
        walkToTheComputation(era, claim, [&](QDialog& d) {
            const QString own = child<QLabel>(d, "lblRVS")->text().trimmed();
            dialogs.expect(era.picker, [own](QDialog& p) { return chooseAnother(p, own); });
            QTest::mouseClick(child<QPushButton>(d, "cmdRUV"), Qt::LeftButton);
            EXPECT_FALSE(dialogs.pending()) << "no RVS picker";
            picked = rvsShown(d);
            EXPECT_NE(picked.first().trimmed(), own);
            fees = insurerFees(d);
            QWidget elsewhere;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            EXPECT_EQ(rvsShown(d).join(" | ").toStdString(), picked.join(" | ").toStdString());
        });
        ASSERT_FALSE(picked.isEmpty());
        const data::RecordSet rs = db().open(
            QStringLiteral("SELECT RVS, RUVPoints FROM Davrelon.tbMedActual WHERE IDNum = ?"),
            {id});
        EXPECT_EQ(rs.text(QStringLiteral("RVS")).trimmed(), picked.at(0).trimmed());
        EXPECT_EQ(rs.toDouble(QStringLiteral("RUVPoints")), ui::Val(picked.at(1)));
        const data::RecordSet doctors = db().open(
            QStringLiteral("SELECT DoctorID, DavrelonPF FROM Davrelon.tbMedActualDoctor WHERE "
                           "IDNum = ? ORDER BY OrderNum, DoctorID"),
            {id});
        QStringList storedFees;
        for (int r = 0; r < doctors.recordCount(); ++r) {
            storedFees << doctors.rows().at(r).value(0).toString().trimmed() + " " +
                              QString::number(doctors.rows().at(r).value(1).toDouble(), 'f', 2);
        }
        EXPECT_EQ(storedFees.join(" | ").toStdString(), fees.join(" | ").toStdString());
        // Opened again: the code chosen is the claim's, through the window's activations.
        ui::Instances::unloadAll();
        walkToTheComputation(
            era, claim,
            [&](QDialog& d) {
                QStringList shown = rvsShown(d);
                for (QStringList* texts : {&shown, &picked}) {
                    for (QString& text : *texts) {
                        text = text.trimmed();
                    }
                }
                EXPECT_EQ(shown.join(" | ").toStdString(), picked.join(" | ").toStdString());
            },
            false);
    }

    // The RVS picker's first code other than `own` chosen with OK.
    static int chooseAnother(QDialog& p, const QString& own) {
        if (auto* tree = p.findChild<QTreeWidget*>("tvRVS")) {
            for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
                const QString key = (*it)->data(0, Qt::UserRole).toString();
                if (key.startsWith('|') && key.mid(1).section('_', 0, 0) != own) {
                    (*it)->parent()->setExpanded(true);
                    tree->scrollToItem(*it);
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                      tree->visualItemRect(*it).center());
                    break;
                }
            }
        } else {
            auto* list = child<QTableWidget>(p, "lstItems");
            for (int r = 0; r < list->rowCount(); ++r) {
                if (list->item(r, 0)->text().trimmed() != own) {
                    list->scrollToItem(list->item(r, 0));
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->item(r, 0)).center());
                    break;
                }
            }
        }
        QTest::mouseClick(child<QPushButton>(p, "cmdOK"), Qt::LeftButton);
        return p.result();
    }
    // Each doctor's insurer fee the window shows (code and fee).
    static QStringList insurerFees(QDialog& d) {
        QStringList out;
        const auto& doctors = *child<outside::EntryGrid>(d, "geDoctor");
        for (int r = 1; r < doctors.Rows(); ++r) {
            if (!doctors.TextMatrix(r, 0).trimmed().isEmpty()) {
                out << doctors.TextMatrix(r, 0).trimmed() + " " +
                           QString::number(ui::Val(doctors.TextMatrix(r, 3)), 'f', 2);
            }
        }
        return out;
    }
};

TEST_P(RvsPickerWalk, BeforeCaseRatesTheClaimKeepsItsRvs) {
    leaveThePickerWithoutAChoice({QDate(2009, 4, 5), server::demodata::kCaseRateDate,
                                  "frmMedComputationNew", "frmRVS", true});
}

TEST_P(RvsPickerWalk, UnderTheOldestRulesTheClaimKeepsItsRvs) {
    leaveThePickerWithoutAChoice(
        {QDate(1900, 1, 1), QDate(2009, 4, 1), "frmMedComputation", "frmRvsPicker", false});
}

TEST_P(RvsPickerWalk, BeforeCaseRatesACodeChosenIsStoredWithItsUnitsAndFees) {
    pickAnotherCode({QDate(2009, 4, 5), server::demodata::kCaseRateDate, "frmMedComputationNew",
                     "frmRVS", true});
}

TEST_P(RvsPickerWalk, UnderTheOldestRulesACodeChosenIsStoredWithItsUnitsAndFees) {
    pickAnotherCode(
        {QDate(1900, 1, 1), QDate(2009, 4, 1), "frmMedComputation", "frmRvsPicker", false});
}

INSTANTIATE_TEST_SUITE_P(BothEngines, RvsPickerWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
