// A computation saved and opened again, in the window of every era, in-patient and out-patient,
// on both engines: each grid shows what the save stored, in every column it stores: the charges
// grid's actual bill, insurer's and patient's shares by category, the case-rate windows' package
// grid with the first and the second case rate's shares, and the doctors' grid with each role's
// fees (and case-rate parts) as stored.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMap>

#include "../common/LookupDb.h"
#include "../common/Scripted.h"
#include "../entry/PickerFixture.h"
#include "EraWindows.h"
#include "WindowSteps.h"
#include "outside/controls/EntryGrid.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

// A grid's amount as the clerk reads it (grouped or not); an empty cell is 0.
double amountOf(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    return plain.isEmpty() ? 0.0 : plain.toDouble();
}

// The stored column of a category row (by its label) under a column heading: `columns` maps a
// heading to the stored prefix.
QString storedColumn(const QMap<QString, QString>& columns, const QString& heading,
                     const QString& label) {
    static const QMap<QString, QString> categories{{"Room and Board", "RoomBoard"},
                                                   {"Drugs", "Drug"},
                                                   {"Xray/Lab/Others", "Others"},
                                                   {"O.R.", "OR"}};
    if (!columns.contains(heading) || !categories.contains(label)) {
        return {};
    }
    return columns.value(heading) + categories.value(label);
}

class ReopenedComputationEveryEra : public EveryEraTest {
  protected:
    bool caseRates() const { return QString::fromLatin1(era().window).endsWith("ACR"); }
    QString id() const { return QString::fromLatin1(era().idNum); }

    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnAllowSplitCaseRate = true;
        state::hospital().blnAllowUserVerification = false;
        insertDoctorNames(db(), {{"D1", "Reyes"}, {"D2", "Cruz"}});
        insertStoredDoctor(db(), id(), {"D1", "P", 1, 7200, 1000, 6200});
        insertStoredDoctor(db(), id(), {"D2", "S", 2, 15000, 1500, 13500});
    }

    // Every amount cell of a category row of `gridName` against the stored row of `table`:
    // "label heading: shown / stored" for each that differs, and the count of cells compared.
    QStringList differences(QDialog& d, const char* gridName, const QString& table,
                            const QMap<QString, QString>& columns, int& compared) {
        QStringList out;
        auto& g = grid(d, gridName);
        const data::RecordSet stored =
            db().open(QStringLiteral("SELECT * FROM %1 WHERE IDNum = ?").arg(table), {id()});
        if (stored.recordCount() == 0) {
            return {QStringLiteral("%1: nothing stored").arg(table)};
        }
        for (int r = 1; r < g.Rows(); ++r) {
            const QString label = g.TextMatrix(r, 0).trimmed();
            for (int c = 1; c < g.Cols(); ++c) {
                const QString heading = g.TextMatrix(0, c).trimmed();
                const QString column = storedColumn(columns, heading, label);
                if (column.isEmpty()) {
                    continue;
                }
                ++compared;
                const double want = stored.toDouble(column);
                if (qRound64(amountOf(g.TextMatrix(r, c)) * 100) != qRound64(want * 100)) {
                    out << QStringLiteral("%1 %2: %3 / %4")
                               .arg(label, heading, g.TextMatrix(r, c))
                               .arg(want, 0, 'f', 2);
                }
            }
        }
        return out;
    }

    // The doctors' grid against the computation's doctor rows, in their order: code, Actual,
    // insurer's fee, the case-rate parts where the grid has them, role.
    QStringList doctorDifferences(QDialog& d) {
        QStringList out;
        auto& g = grid(d, "geDoctor");
        const data::RecordSet rs = db().open(
            "SELECT DoctorID, DocType, ActualPF, DavrelonPF, FirstCase, SecondCase "
            "FROM Davrelon.tbMedActualDoctor WHERE IDNum = ? ORDER BY OrderNum",
            {id()});
        const QList<QVariantList> rows = rs.rows();
        if (g.Rows() - 1 != rows.size()) {
            out << QStringLiteral("rows: %1 / %2").arg(g.Rows() - 1).arg(rows.size());
        }
        const int roleCol = caseRates() ? 6 : 4;
        for (int r = 1; r < g.Rows() && r <= rows.size(); ++r) {
            const QVariantList& s = rows[r - 1];
            QStringList shown{g.TextMatrix(r, 0).trimmed(), g.TextMatrix(r, roleCol).trimmed()};
            QStringList want{s[0].toString().trimmed(), s[1].toString().trimmed()};
            QList<std::pair<int, int>> fees{{2, 2}, {3, 3}};
            if (caseRates()) {
                fees.append({{4, 4}, {5, 5}});
            }
            for (const auto& [col, field] : fees) {
                shown << QString::number(amountOf(g.TextMatrix(r, col)), 'f', 2);
                want << QString::number(s[field].toDouble(), 'f', 2);
            }
            if (shown != want) {
                out << QStringLiteral("doctor row %1: %2 / %3")
                           .arg(r)
                           .arg(shown.join(QLatin1Char(' ')), want.join(QLatin1Char(' ')));
            }
        }
        return out;
    }
};

const QMap<QString, QString> kChargesColumns{
    {"Actual HB", "Actual"}, {"Davrelon", "Med"}, {"Patient", "Pat"}};
const QMap<QString, QString> kPackageColumns{
    {"1st Case", "FirstMed"}, {"2nd Case", "SecondMed"}, {"Patient", "Pat"}};

// Computed, saved and opened again: the grids show what is stored, every column, no message.
TEST_P(ReopenedComputationEveryEra, AReopenedComputationShowsWhatItStored) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        if (caseRates()) {
            click(d, "cmdsplit");
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    if (caseRates()) {
        // The shares of the first case rate are there to be shown.
        EXPECT_GT(db().scalar("SELECT COALESCE(FirstMedDrug, 0) FROM Davrelon.tbMedActual_Package "
                              "WHERE IDNum = ?",
                              {id()})
                      .toDouble(),
                  0);
    }
    ui::Instances::unloadAll();
    messages.clear();
    openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        int compared = 0;
        EXPECT_EQ(differences(d, "geCompute", "Davrelon.tbMedActual", kChargesColumns, compared)
                      .join(" / ")
                      .toStdString(),
                  "");
        EXPECT_EQ(compared, era().outPatient ? 9 : 12);
        if (caseRates()) {
            compared = 0;
            EXPECT_EQ(differences(d, "geCompute_Package", "Davrelon.tbMedActual_Package",
                                  kPackageColumns, compared)
                          .join(" / ")
                          .toStdString(),
                      "");
            EXPECT_EQ(compared, era().outPatient ? 9 : 12);
        }
        EXPECT_EQ(doctorDifferences(d).join(" / ").toStdString(), "");
        EXPECT_EQ(messages.count(), 0) << messages.texts().join(" / ").toStdString();
    });
}

DAVRELON_EVERY_ERA(ReopenedComputationEveryEra);

}  // namespace
