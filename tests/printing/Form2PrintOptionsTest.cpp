/*
 * Checks that print options reach the form and that list formats turn into the right options. The
 * first test prints claim 7001 twice through scripted viewers, with different payment lines and
 * treatment dates, and reads them back from both pages. The second needs no database: it calls
 * listForm2Options for a set of format numbers and inspects the result.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QVariant>

#include "EngineSupport.h"
#include "Form2Fixture.h"
#include "Scripted.h"
#include "data/Db.h"
#include "printing/Form2Driver.h"
#include "printing/engine/Report.h"
#include "printing/frmViewForm2.h"
#include "state/Hospital.h"

namespace {

// The payment lines and the treatment dates of the print's options are the ones the hospital's
// Claim Form 2 shows (a hospital whose form carries the dialysis and blood details prints them
// at 111, 112 and 118), each print with its own.
class Form2PrintOptionsTest : public printing_test::Form2ClaimsTest {
  protected:
    // The base class writes site DEMO, so the change to ZOPH has to follow its SetUp.
    void SetUp() override {
        Form2ClaimsTest::SetUp();
        state::hospital().strSiteCode = "ZOPH";
    }

    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

TEST_F(Form2PrintOptionsTest, ThePaymentLinesAndDatesOfThePrintArePrinted) {
    const struct {
        const char* payTo;
        const char* payService;
        // The second case has no dates; its empty text must replace the dates of the first print.
        const char* dates;
    } cases[] = {{"Pay to the Doctor", "Pay", "03/01, 03/04 & 03/08/2014"},
                 {"Pay to the Chief", "Service", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payTo);
        QList<QVariantList> pages;
        // One viewer per page: six diagnoses at four to a page make two.
        for (int page = 0; page < 2; ++page) {
            dialogs_.expect("frmViewForm2", [&pages](QDialog& d) {
                auto& v = static_cast<printing::frmViewForm2&>(d);
                if (v.report() != nullptr)
                    pages << QVariantList{v.report()->ParameterFields().Item(111).CurrentValue(),
                                          v.report()->ParameterFields().Item(112).CurrentValue(),
                                          v.report()->ParameterFields().Item(118).CurrentValue()};
                return QDialog::Rejected;
            });
        }
        claims::Form2Options options = printing_test::form2Options("7001");
        options.payTo = QString::fromUtf8(c.payTo);
        options.payService = QString::fromUtf8(c.payService);
        options.transactionDates = QString::fromUtf8(c.dates);
        printing::PrintClaimForm2(options);
        // Stops here if a viewer came up without a report, since its values were not recorded.
        ASSERT_EQ(pages.size(), 2);
        for (const QVariantList& values : pages) {
            EXPECT_EQ(values[0].toString(), c.payService);
            EXPECT_EQ(values[1].toString(), c.payTo);
            EXPECT_EQ(values[2].toString(), c.dates);
        }
        EXPECT_FALSE(dialogs_.pending());
    }
}

// The main window's lists print with the item's paper and package, and no other print's lines.
TEST(Form2ListOptions, TheItemsFormatSetsThePaperAndThePackage) {
    // The two flags are independent: format 5 is maternity on plain paper, 6 is maternity on the
    // printed form, and 4 is the printed form without maternity.
    const struct {
        int format;
        bool printedForm;
        bool maternity;
    } cases[] = {{1, false, false}, {2, false, false}, {3, false, false}, {4, true, false},
                 {5, false, true},  {6, true, true},   {8, true, false},  {9, true, false},
                 {11, true, false}, {12, false, false}};
    for (const auto& c : cases) {
        const claims::Form2Options o = claims::listForm2Options("7001", c.format);
        EXPECT_EQ(o.idNum, "7001");
        EXPECT_EQ(o.format, c.format);
        EXPECT_EQ(o.printedForm, c.printedForm) << c.format;
        // The package is optional, and an unset value counts as not maternity here.
        EXPECT_EQ(o.maternityPackage.value_or(false), c.maternity) << c.format;
        EXPECT_FALSE(o.hideDoctor);
        EXPECT_TRUE(o.payTo.isEmpty());
        EXPECT_TRUE(o.transactionDates.isEmpty());
    }
}

}  // namespace
