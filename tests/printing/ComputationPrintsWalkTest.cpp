// The case-rate computation window's print buttons, offscreen and driven by object name, with
// the report viewer opening the real templates on SQLite and PostgreSQL: "Tentative Part 3 and
// 4" prints the amounts on the screen (kind 44), "Part 3 and 4" with the package box ticked the
// newborn package's parts from the saved computation (kind 72), "PhilHealth Items" the claim's
// items (kind 66).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "../computing/ComputationACRFixture.h"
#include "EngineSupport.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "state/Settings.h"

namespace {

using testing_support::ComputationACRTest;
using namespace window_steps;

// What the viewer showed: caption, template, its bound fields and the texts of its pages.
struct ComputationPrint {
    QString caption;
    QString file;
    QMap<QString, QVariant> bound;
    QString texts;
};

class ComputationPrintsWalk : public ComputationACRTest,
                              public ::testing::WithParamInterface<testing_support::Backend> {
  protected:
    testing_support::Backend backend() const override { return GetParam(); }

    // The viewer's next showing, read and closed.
    void expectPrint() {
        dialogs.expect("frmView", [this](QDialog& d) {
            auto& v = static_cast<printing::frmView&>(d);
            ComputationPrint p;
            p.caption = v.windowTitle();
            if (engine::Report* r = v.report()) {
                p.file = r->fileName();
                for (engine::ParameterField& f : r->ParameterFields()) {
                    if (f.HasCurrentValue()) {
                        p.bound.insert(f.ParameterFieldName().trimmed().toUpper(),
                                       f.CurrentValue());
                    }
                }
                QStringList texts;
                for (const printing_test::CapturedPage& page : printing_test::capture(*r)) {
                    texts += page.textList();
                }
                p.texts = texts.join(QLatin1Char('\n'));
            }
            prints.append(p);
            return QDialog::Rejected;
        });
    }

    QList<ComputationPrint> prints;
};

TEST_P(ComputationPrintsWalk, TheTentativePackageAndItemsButtonsPrintTheirDocuments) {
    state::settings().blnAllowDistributeSlashing = true;
    insert("Davrelon.Davre_Compensable", {{"IDNum", "1001"},
                                          {"Code", "AMX"},
                                          {"RevenueID", "PH"},
                                          {"Description", "Amoxicillin 500 mg & <syrup> PEÑA'S"},
                                          {"Quantity", 3},
                                          {"Amount", 425.75},
                                          {"isCompensable", 0},
                                          {"PHICAmount", 300.5}});
    const bool saved = open([&](QDialog& d) {
        pick(0, 7, "Dengue Fever");
        expectPrint();
        click(d, "cmdTentative");
        auto* package = d.findChild<QCheckBox*>("chkPackage");
        ASSERT_NE(package, nullptr);
        QTest::mouseClick(package, Qt::LeftButton, {}, QPoint(5, package->height() / 2));
        ASSERT_TRUE(package->isChecked());
        // Before the save the package's parts have no saved computation to print.
        expectPrint();
        click(d, "cmdPrint34");
        click(d, "cmdSave");  // after a print the window stays open
        ASSERT_TRUE(d.isVisible());
        expectPrint();
        click(d, "cmdPrint34");
        expectPrint();
        click(d, "cmdMedItems");
        click(d, "cmdCancel");  // saved: no exit question
    });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("; ").toStdString();
    ASSERT_EQ(prints.size(), 4);

    const QString name = QString::fromUtf8("Dela Peña, Ma. O'Hara <Ñ> & Co");
    // The screen's amounts before any save: drugs 6,000 of which the insurer's 3,500.
    EXPECT_EQ(prints[0].caption, "Form 3 and 4");
    EXPECT_EQ(prints[0].file, "PartialPart3And4.rpt");
    EXPECT_EQ(prints[0].bound.value("@STRIDNUM").toString(), "1001");
    for (const char* text : {"PARTS III AND IV (TENTATIVE)", "6,000.00", "3,500.00", "4,000.00"}) {
        EXPECT_TRUE(prints[0].texts.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(prints[0].texts.contains(name)) << prints[0].texts.toStdString();

    // The package's parts read the computation saved, whoever printed before.
    EXPECT_EQ(prints[1].file, "Part3And4NewBorn.rpt");
    EXPECT_FALSE(prints[1].texts.contains("6,000.00")) << prints[1].texts.toStdString();
    prints.removeAt(1);
    EXPECT_EQ(prints[1].caption, "Form 3 and 4 New Born");
    EXPECT_EQ(prints[1].file, "Part3And4NewBorn.rpt");
    EXPECT_EQ(prints[1].bound.size(), 2);
    EXPECT_EQ(prints[1].bound.value("IDNUM").toString(), "1001");
    EXPECT_TRUE(prints[1].bound.value("PATIENTNAME").toString().contains(name));
    const double savedDrugs =
        db().scalar("SELECT MedDrug FROM Davrelon.tbMedActual WHERE IDNum = '1001'").toDouble();
    EXPECT_DOUBLE_EQ(savedDrugs, 3500);
    for (const char* text : {"PARTS III AND IV - NEWBORN CARE PACKAGE", "1001",
                             "Drugs and Medicines", "6,000.00", "3,500.00", "2,500.00"}) {
        EXPECT_TRUE(prints[1].texts.contains(QString::fromUtf8(text)))
            << text << "\n"
            << prints[1].texts.toStdString();
    }

    EXPECT_EQ(prints[2].caption, "Davrelon Items");
    EXPECT_EQ(prints[2].file, "DavrelonItemsDetailed.rpt");
    EXPECT_EQ(prints[2].bound.value("@IDNUM").toString(), "1001");
    for (const char* text : {"Amoxicillin 500 mg & <syrup> PEÑA'S", "425.75"}) {
        EXPECT_TRUE(prints[2].texts.contains(QString::fromUtf8(text)))
            << text << "\n"
            << prints[2].texts.toStdString();
    }
}

INSTANTIATE_BACKENDS(ComputationPrintsWalk);

}  // namespace
