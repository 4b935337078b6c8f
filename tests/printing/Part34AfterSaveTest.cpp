// "Part 3 and 4" of the computation windows that save before they print (the oldest rules'
// confinement, and the confinement and visit before case rates), on both engines: a computation
// changed after the window opened (the insurer's share of drugs typed) prints, on the page the
// report draws, the insurer's amounts its save stored, not those the window opened with.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLocale>

#include "../computing/EraWindows.h"
#include "EngineSupport.h"
#include "data/RecordSet.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "ui/Instances.h"

namespace {

using namespace window_steps;

// The eras whose window saves, then prints.
std::vector<int> savingPrintEras() {
    std::vector<int> out;
    for (std::size_t i = 0; i < eraWindows().size(); ++i) {
        const QString name = QString::fromLatin1(eraWindows()[i].name);
        if (name == "OldestInPatient" || name.startsWith("BeforeCaseRates")) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

class Part34AfterSave : public EveryEraTest {
  protected:
    void SetUp() override { setUpEra(); }
    // The insurer's amounts the computation stores by category, as the page prints them.
    QStringList storedShares() {
        const data::RecordSet rs = db().open(
            "SELECT COALESCE(MedRoomBoard, 0) AS A, COALESCE(MedDrug, 0) AS B, "
            "COALESCE(MedOthers, 0) AS C, COALESCE(MedOR, 0) AS D FROM Davrelon.tbMedActual "
            "WHERE IDNum = ?",
            {era().idNum});
        QStringList out;
        for (const char* c : {"A", "B", "C", "D"}) {
            out << (rs.recordCount() == 1
                        ? QLocale(QLocale::English).toString(rs.toDouble(c), 'f', 2)
                        : QStringLiteral("none"));
        }
        return out;
    }
};

TEST_P(Part34AfterSave, ThePagePrintsTheAmountsItsSaveStored) {
    ASSERT_TRUE(openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().first(d, messages);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
    }));
    const QStringList opened = storedShares();
    ui::Instances::unloadAll();
    messages.clear();
    QString page;
    QStringList printed;
    openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        typeInCell(grid(d), era().outPatient ? 1 : 2, 2, QStringLiteral("1234.5"));
        dialogs.expect("frmView", [&page](QDialog& v) {
            if (engine::Report* r = static_cast<printing::frmView&>(v).report()) {
                QStringList texts;
                for (const printing_test::CapturedPage& p : printing_test::capture(*r)) {
                    texts += p.textList();
                }
                page = texts.join(QLatin1Char('\n'));
            }
            return int(QDialog::Rejected);
        });
        click(d, "cmdPrint34");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        printed = storedShares();
        click(d, "cmdCancel");
    });
    ASSERT_FALSE(page.isEmpty()) << "nothing printed";
    EXPECT_EQ(printed.value(1), "1,234.50");
    EXPECT_NE(opened.value(1), "1,234.50");
    // Each category's line: its name, the actual charges, the insurer's benefit, the patient's
    // share.
    const QStringList lines = page.split(QLatin1Char('\n'));
    const char* const categories[] = {"Room and Board", "Drugs and Medicines",
                                      "X-ray, Laboratory and Others", "Operating Room"};
    int shown = 0;
    for (int c = 0; c < 4; ++c) {
        const auto at = lines.indexOf(QString::fromLatin1(categories[c]));
        if (at < 0 || at + 2 >= lines.size()) {
            continue;  // a visit has no room and board
        }
        ++shown;
        EXPECT_EQ(lines[at + 2], printed[c]) << categories[c] << "\n" << page.toStdString();
    }
    EXPECT_GE(shown, 3) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Eras, Part34AfterSave,
                         ::testing::Combine(::testing::Values(testing_support::Backend::SQLite,
                                                              testing_support::Backend::PostgreSQL),
                                            ::testing::ValuesIn(savingPrintEras())),
                         eraTestName);

}  // namespace
