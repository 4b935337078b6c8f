// "&Part 3 && 4" of the distribution of the insurer's amount, at a hospital that distributes the
// slashed amounts, on both engines and the claim of every era's computation window: the page
// prints, category by category, the insurer's and the patient's amounts the computation stores,
// whether the distribution was opened by the computation window's "&Distribute" after the clerk
// changed the computation there (its save stored other amounts than the window opened with), or
// by its name (either layout) by a clerk who never opened the claim's computation.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLocale>
#include <QPushButton>

#include "../computing/EraWindows.h"
#include "EngineSupport.h"
#include "ViewerKindCheck.h"
#include "data/RecordSet.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace {

using namespace window_steps;

const char* const partsCategories[] = {"Room and Board", "Drugs and Medicines",
                                       "X-ray, Laboratory and Others", "Operating Room"};

class DistributionPart34 : public DistributingEraTest {
  protected:
    // The insurer's and the patient's amounts the computation stores, category by category, as
    // the page prints them.
    QList<QStringList> storedShares() {
        const data::RecordSet rs = db().open(
            "SELECT MedRoomBoard, PatRoomBoard, MedDrug, PatDrug, MedOthers, PatOthers, MedOR, "
            "PatOR FROM Davrelon.tbMedActual WHERE IDNum = ?",
            {era().idNum});
        QList<QStringList> out;
        for (int c = 0; c < 4 && rs.recordCount() == 1; ++c) {
            out << QStringList{
                QLocale(QLocale::English).toString(rs.at(0, 2 * c).toDouble(), 'f', 2),
                QLocale(QLocale::English).toString(rs.at(0, 2 * c + 1).toDouble(), 'f', 2)};
        }
        return out;
    }
    // In the distribution window: Distribute, then "&Part 3 && 4", its page kept in `pages`.
    void printParts(QDialog& w, std::vector<printing_test::CapturedPage>& pages) {
        click(w, "cmdDistribute");
        dialogs.expect("frmView", [&pages](QDialog& v) {
            if (engine::Report* r = static_cast<printing::frmView&>(v).report()) {
                pages = printing_test::capture(*r);
            }
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(buttonOf(w, "cmdPart34").isEnabled());
        click(w, "cmdPart34");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
    }
    // Each category's line of the page: the insurer's and the patient's amounts stored.
    void expectStoredPrinted(const std::vector<printing_test::CapturedPage>& pages) {
        ASSERT_FALSE(pages.empty()) << "nothing printed";
        const QList<QStringList> stored = storedShares();
        ASSERT_EQ(stored.size(), 4);
        int shown = 0;
        for (int c = 0; c < 4; ++c) {
            const QList<QStringList> lines =
                printing_test::figureLinesOf(pages, QString::fromLatin1(partsCategories[c]));
            if (era().outPatient && c == 0 && lines.isEmpty()) {
                continue;  // a visit has no room and board
            }
            ++shown;
            ASSERT_EQ(lines.size(), 1) << partsCategories[c];
            ASSERT_EQ(lines[0].size(), 3) << partsCategories[c];
            EXPECT_EQ(lines[0].mid(1).join(' ').toStdString(), stored[c].join(' ').toStdString())
                << partsCategories[c];
        }
        EXPECT_GE(shown, 3);
    }
};

TEST_P(DistributionPart34, FromDistributeThePagePrintsWhatTheSaveStored) {
    saveFirstComputation();
    const QList<QStringList> opened = storedShares();
    std::vector<printing_test::CapturedPage> pages;
    openComputation(dialogs, era().window, era().idNum, [&](QDialog& d) {
        era().then(d, messages);
        if (!QString::fromLatin1(era().name).startsWith("CaseRate")) {
            // The insurer's share of drugs typed (a case rate's spread is not typed over).
            typeInCell(grid(d), era().outPatient ? 1 : 2, 2, QStringLiteral("1234.5"));
        }
        dialogs.expect("frmPHICAmountNew", [&](QDialog& w) {
            printParts(w, pages);
            return w.isVisible() ? QDialog::Rejected : w.result();
        });
        click(d, "cmdDistribute");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        click(d, "cmdCancel");
    });
    ASSERT_NE(storedShares(), opened) << "the save stored what the window opened with";
    expectStoredPrinted(pages);
}

TEST_P(DistributionPart34, OpenedByItsNameThePagePrintsWhatIsStored) {
    saveFirstComputation();
    for (const char* layout : {"frmPHICAmountNew", "frmPHICAmount"}) {
        SCOPED_TRACE(layout);
        // A clerk who never opened the claim's computation: no work rows of his.
        for (const char* sql : {"DELETE FROM Davrelon.tbMedRepClaimParts WHERE IDNum = ?",
                                "DELETE FROM Davrelon.davre_dumptable WHERE idnum = ?"}) {
            db().execute(sql, {era().idNum});
        }
        std::vector<printing_test::CapturedPage> pages;
        dialogs.expect(layout, [&](QDialog& w) {
            printParts(w, pages);
            return w.isVisible() ? QDialog::Rejected : w.result();
        });
        ui::Windows::open(QString::fromLatin1(layout), {{"IdNum", era().idNum}});
        EXPECT_FALSE(dialogs.pending());
        expectStoredPrinted(pages);
        ui::Instances::unloadAll();
    }
}

DAVRELON_EVERY_ERA(DistributionPart34);

}  // namespace
