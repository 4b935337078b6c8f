/*
 * Checks that the payment lines in a hand-over reach both printed pages of a claim. The test
 * queues one scripted viewer per page, starts the print from a Form2HandOver, and compares what
 * the viewers read from the report's parameters. It runs twice with different lines, so text left
 * over from the first print would show in the second.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QVariant>

#include "EngineSupport.h"
#include "Form2Fixture.h"
#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"
#include "printing/Form2HandOver.h"
#include "printing/engine/Report.h"
#include "printing/frmViewForm2.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Instances.h"

namespace {

// The payment lines an entry window hands over are the ones the hospital's Claim Form 2 shows
// (a hospital whose form carries the dialysis and blood details prints them at 111 and 112).
class Form2HandOverTest : public ::testing::Test {
  protected:
    // The site code is set last because useForm2Settings writes DEMO into the same field.
    void SetUp() override {
        state::resetGlobals();
        printing_test::fillForm2Claims(tdb_.db());
        printing_test::useForm2Settings(tdb_.db());
        state::hospital().strSiteCode = "ZOPH";
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
    }

    testing_support::TestDb tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

TEST_F(Form2HandOverTest, ThePaymentLinesOfTheHandOverArePrinted) {
    const struct {
        const char* payTo;
        const char* payService;
    } cases[] = {{"Pay to the Doctor", "Pay"}, {"Pay to the Chief", "Service"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payTo);
        QList<QVariantList> pages;
        // Claim 7001 has six diagnoses at four to a page, hence two viewers, queued before the
        // print opens them.
        for (int page = 0; page < 2; ++page) {
            dialogs_.expect("frmViewForm2", [&pages](QDialog& d) {
                auto& v = static_cast<printing::frmViewForm2&>(d);
                // Without a report nothing is recorded, and the page count below then fails.
                if (v.report() != nullptr)
                    pages << QVariantList{v.report()->ParameterFields().Item(111).CurrentValue(),
                                          v.report()->ParameterFields().Item(112).CurrentValue()};
                return QDialog::Rejected;
            });
        }
        printing::Form2HandOver handOver;
        handOver.idNum = "7001";
        handOver.format = 3;
        handOver.payTo = QString::fromUtf8(c.payTo);
        handOver.payService = QString::fromUtf8(c.payService);
        printing::printClaimForm2(handOver);
        ASSERT_EQ(pages.size(), 2);
        for (const QVariantList& values : pages) {
            // The order is crossed: position 111 holds the service text and 112 the payee.
            EXPECT_EQ(values[0].toString(), c.payService);
            EXPECT_EQ(values[1].toString(), c.payTo);
        }
        // The hand-over stays readable after its print and is replaced by the next one.
        EXPECT_EQ(printing::lastHandOver().payTo, c.payTo);
        EXPECT_FALSE(dialogs_.pending());
    }
}

}  // namespace
