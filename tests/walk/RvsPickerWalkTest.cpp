// A supervisor opens the computation of a computed claim that holds an RVS, from the main
// window's Computed tab (Automatic Computation), clicks "&RVS" and leaves the picker without a
// choice, then saves: the window still shows the claim's RVS, its units and the doctors' fees, and
// the save stores the computation as it was, every column but who saved it and when. Claims of
// the rules before case rates (the scale's tree) and of the oldest rules (the oldest scale's
// list), on the demo.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "StoredRows.h"
#include "WalkFixture.h"
#include "data/RecordSet.h"
#include "outside/controls/EntryGrid.h"
#include "server/DemoBasics.h"
#include "server/DemoData.h"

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

    // The walk on the era's claim, logged in as the clerk who computed it.
    void leaveThePickerWithoutAChoice(const RvsEra& era) {
        const auto [idNum, computedBy] = claimWithRvs(era);
        ASSERT_FALSE(idNum.isEmpty()) << "the demo has no such claim";
        const bool supervisor = computedBy == QLatin1String(walk::kSupervisor);
        logIn(supervisor ? walk::kSupervisor : walk::kClerk,
              supervisor ? walk::kSupervisorPassword : walk::kClerkPassword);
        const QList<QStringList> before = computation(idNum);
        main().ssTabMed()->setCurrentIndex(3);
        child<QCheckBox>(main(), "chkRecent")->setChecked(false);
        QTest::mouseClick(child<QRadioButton>(main(), "optInOut(0)"), Qt::LeftButton, {},
                          QPoint(8, 8));
        search(3, idNum);
        const int row = rowOf(3, 1, idNum);
        ASSERT_GT(row, 0);
        clickRow(3, row);
        bool saved = false;
        dialogs.expect(era.window, [&](QDialog& d) {
            const QStringList opened = rvsShown(d);
            EXPECT_NE(opened.first().trimmed(), "");
            dialogs.expect(era.picker, [](QDialog& p) {
                QTest::keyClick(&p, Qt::Key_Escape);
                return p.result();
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdRUV"), Qt::LeftButton);
            EXPECT_FALSE(dialogs.pending()) << "no RVS picker";
            EXPECT_EQ(rvsShown(d).join(" | ").toStdString(), opened.join(" | ").toStdString());
            if (era.supervisorAsked) {
                supervisorSignsIn();
            }
            saved = saveComputation(d);
            return d.result();
        });
        choose("mnuAutomaticComputation");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_TRUE(saved) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(testing_support::storedRowChanges(before, computation(idNum)).toStdString(), "");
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

INSTANTIATE_TEST_SUITE_P(BothEngines, RvsPickerWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
