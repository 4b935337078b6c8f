// At a hospital that distributes the whole case rate, a case rate above the bill is stored as the
// window spreads it and every output gives that figure, on both engines, in-patient and
// out-patient: the stored statement and its lines, the charges statement ("Print &Charges"), the
// summarized statement and the claim's money (Claim Form 2, the eClaims file) each carry the
// whole case rate; nothing is left to the patient of the hospital's charges and no balance is
// negative.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLocale>
#include <cmath>

#include "../computing/EraWindows.h"
#include "EngineSupport.h"
#include "ViewerKindCheck.h"
#include "data/ClaimMoney.h"
#include "data/RecordSet.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"

namespace whole_case_rate_statements {

using namespace window_steps;

qint64 cents(double v) {
    return std::llround(v * 100);
}

// The categories of the bill, their Position, and the revenue centre of their lines here.
struct Category {
    const char* position;
    const char* revenue;
};
const Category kInPatient[] = {{"1", "RA"}, {"2", "PH"}, {"3", "LB"}};
const Category kOutPatient[] = {{"2", "PH"}, {"3", "LB"}};

class WholeCaseRateStatements : public EveryEraTest {
  protected:
    void SetUp() override {
        if (!setUpEra()) {
            return;
        }
        state::settings().blnDistributeWholeCaseRate = true;
        // A case rate whose hospital part (25,000.00) is above the bill (12,000.00 in-patient,
        // 8,000.00 out-patient).
        db().execute(
            QStringLiteral("UPDATE %1 SET Description = 'bill line ' || RevenueID WHERE "
                           "IDNum = ?")
                .arg(era().outPatient ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill"),
            {id()});
        insertAppendectomyCaseRate(db());
    }
    QString id() const { return QString::fromLatin1(era().idNum); }
    std::span<const Category> categories() const {
        return era().outPatient ? std::span<const Category>(kOutPatient)
                                : std::span<const Category>(kInPatient);
    }
    // The stored insurer amount of the category, in centavos.
    qint64 storedInsurer(const char* position) {
        static const char* const columns[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
        return cents(db().scalar(QStringLiteral("SELECT %1 FROM Davrelon.tbMedActual WHERE "
                                                "IDNum = ?")
                                     .arg(QLatin1String(columns[QString(position).toInt() - 1])),
                                 {id()})
                         .toDouble());
    }
    void savedAndPrinted(bool byHand);

    // A figure of the claim read by `sql` (the claim's number and `arg` bound), in centavos.
    qint64 centsOf(const char* sql, const char* arg) {
        return cents(db().scalar(QString::fromLatin1(sql), {id(), arg}).toDouble());
    }

    // The summarized statement of report type `type` as the viewer shows it.
    std::vector<printing_test::CapturedPage> summarized(int type) {
        return printing_test::showViewerKind(dialogs,
                                             [this, type](printing::frmView& v) {
                                                 v.setWhatReport(58);
                                                 v.setReportType(type);
                                                 v.setIdNum(id());
                                                 v.setUserID("E100");
                                             })
            .pages;
    }
};

// The case rate picked and saved (at a hospital that slashes, where the case rate is allocated by
// hand, when `byHand`); then every output.
void WholeCaseRateStatements::savedAndPrinted(bool byHand) {
    if (byHand) {
        state::settings().blnAllowSlashing = true;
        state::settings().blnAllowDistributeSlashing = true;
        state::settings().strSlashingForm = "1";
        state::hospital().blnAllowUserVerification = false;
        db().execute("UPDATE Davrelon.tbMedPackage SET IsAllowSlashing = 1 WHERE PackageID = 9");
    }
    const char* patType = era().outPatient ? "OUTPATIENT" : "INPATIENT";
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        pick(patType, 0, 9, "Appendectomy");
        if (byHand) {
            // The case rate is allocated by hand, yet the whole of it is saved as spread.
            EXPECT_TRUE(buttonOf(d, "cmdManual").isEnabled());
            EXPECT_FALSE(buttonOf(d, "cmdSlashing").isEnabled());
        }
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    ui::Instances::unloadAll();
    messages.clear();

    // The computation: the whole 25,000.00, nothing left to the patient.
    qint64 whole = 0;
    for (const Category& c : categories()) {
        whole += storedInsurer(c.position);
    }
    EXPECT_EQ(whole, 2500000);
    EXPECT_EQ(cents(db().scalar("SELECT PatRoomBoard + PatDrug + PatOthers + PatOR FROM "
                                "Davrelon.tbMedActual WHERE IDNum = ?",
                                {id()})
                        .toDouble()),
              0);
    EXPECT_EQ(data::claimMoney::read(db(), id()).hospitalClaim, ui::Money(25000));

    // The stored statement (where the save writes one) and the summarized statement's
    // work rows, category by category.
    const bool statementStored =
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ?", {id()}).toInt() > 0;
    db().call("sp_QOLT_LoadSOA", {id(), "", "Y", "E100"});
    for (const Category& c : categories()) {
        SCOPED_TRACE(c.position);
        const qint64 insurer = storedInsurer(c.position);
        if (statementStored) {
            EXPECT_EQ(centsOf("SELECT COALESCE(SUM(PHICAmount), 0) FROM Davrelon.tbMedSOA WHERE "
                              "IDNum = ? AND COALESCE(IsPackage, 0) = 0 AND Position = ?",
                              c.position),
                      insurer)
                << "the stored statement";
            EXPECT_EQ(centsOf("SELECT COALESCE(MIN(PatientAmount), 0) FROM Davrelon.tbMedSOA "
                              "WHERE IDNum = ? AND Position = ?",
                              c.position),
                      0)
                << "no line of the stored statement leaves the patient a negative amount";
        }
        EXPECT_EQ(centsOf("SELECT COALESCE(SUM(PHIC1st + PHIC2nd), 0) FROM Billing.tbBillSOAWork "
                          "WHERE IDNum = ? AND UserID = 'E100' AND RevenueID = ?",
                          c.revenue),
                  insurer)
            << "the summarized statement";
    }

    // The charges statement: each bill line (one a category here) its category's share, above
    // its charge, balance 0.00.
    const std::vector<printing_test::CapturedPage> pages =
        printing_test::chargesStatementOf(dialogs, messages, era().window, era().idNum);
    ui::Instances::unloadAll();
    ASSERT_FALSE(pages.empty()) << messages.texts().join(" / ").toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" / ").toStdString();
    const QLocale english(QLocale::English);
    for (const Category& c : categories()) {
        const QString row =
            printing_test::drawnRowOf(pages, QStringLiteral("bill line %1").arg(c.revenue));
        const QStringList figures = row.split(QLatin1Char(' '));
        ASSERT_GE(figures.size(), 4) << row.toStdString();
        // ... charge, discount, the insurer's share, the balance.
        EXPECT_EQ(figures.at(figures.size() - 2).toStdString(),
                  english.toString(static_cast<double>(storedInsurer(c.position)) / 100, 'f', 2)
                      .toStdString())
            << row.toStdString();
        EXPECT_EQ(figures.last().toStdString(), "0.00") << row.toStdString();
    }

    // Every layout of the summarized statement: the case rate whole, no figure negative.
    for (int type = 1; type <= 13; ++type) {
        SCOPED_TRACE(testing::Message() << "report type " << type);
        const std::vector<printing_test::CapturedPage> soa = summarized(type);
        ASSERT_FALSE(soa.empty());
        QStringList drawn;
        for (const auto& p : soa) {
            drawn += p.textList();
        }
        const QString all = drawn.join('\n');
        EXPECT_TRUE(all.contains("25,000.00")) << all.toStdString();
        for (const QString& text : drawn) {
            EXPECT_FALSE(printing_test::isDrawnAmount(text) &&
                         (text.startsWith('-') || text.startsWith('(')))
                << text.toStdString();
        }
    }
    messages.clear();
}

TEST_P(WholeCaseRateStatements, EveryOutputGivesTheWholeCaseRate) {
    savedAndPrinted(false);
}

TEST_P(WholeCaseRateStatements, AllocatedByHandEveryOutputGivesTheWholeCaseRate) {
    savedAndPrinted(true);
}

// The case-rate windows, in-patient and out-patient (the first two eras).
INSTANTIATE_TEST_SUITE_P(CaseRates, WholeCaseRateStatements,
                         ::testing::Combine(::testing::Values(testing_support::Backend::SQLite,
                                                              testing_support::Backend::PostgreSQL),
                                            ::testing::Values(0, 1)),
                         window_steps::eraTestName);

}  // namespace whole_case_rate_statements
