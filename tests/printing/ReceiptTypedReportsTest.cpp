// The reports of one official receipt that the clerk chooses by typing its number: "Payment
// Summary By OR Number" (the report list's mnuPaymentSumByOR, the prompt frmOREntry and the
// second viewer's kind 15) and Batch Payment Entry's "&Print" (the first viewer's kind 27),
// through the real windows, viewers and templates with their own data sources, on SQLite and
// PostgreSQL. A number typed with or without its "OR" (and, where the hospital's receipts
// carry it, its "N") prints the payments stored under the cashier's form of the number;
// another receipt's payment never shows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "EngineSupport.h"
#include "LookupDb.h"
#include "Scripted.h"
#include "printing/engine/ReportViewer.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "state/Hospital.h"
#include "ui/Commands.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

using testing_support::child;

namespace {

// The texts a viewer's report drew on its pages, one line each; empty when it opened none.
template <class V>
QString drawnTexts(QDialog& d) {
    auto& viewer = static_cast<V&>(d);
    if (viewer.report() == nullptr || viewer.CRViewer1()->pageCount() == 0) {
        return QString();
    }
    QStringList texts;
    for (const printing_test::CapturedPage& page : printing_test::capture(*viewer.report())) {
        texts << page.textList();
    }
    return texts.join(QLatin1Char('\n'));
}

// Admissions 1000298 (paid 6,174.00 under OR5900011), 1000299 (2,500.00 under OR5900012),
// 1000300 (1,234.50 under OR5900021N, a receipt of a hospital whose numbers carry the "N") and
// 1000301 (990.00 under OR5900022N).
class ReceiptTypedReports : public testing_support::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        state::hospital().strHospitalName = "DEMO HOSPITAL";
        const struct {
            const char* id;
            const char* last;
            const char* receipt;
            const char* amount;
        } paid[] = {{"1000298", "BAUTISTA", "OR5900011", "6174"},
                    {"1000299", "GARCIA", "OR5900012", "2500"},
                    {"1000300", "LUNA", "OR5900021N", "1234.5"},
                    {"1000301", "MERCADO", "OR5900022N", "990"}};
        for (const auto& p : paid) {
            insert("Davrelon.tbMedPatient", {{"IDNum", p.id},
                                             {"LastName", p.last},
                                             {"FirstName", "ROSA"},
                                             {"MemberType", "1"},
                                             {"AdmDate", testing_support::at(2024, 5, 1, 8)},
                                             {"DcrDate", testing_support::at(2024, 5, 4, 10)}});
            insert("Davrelon.tbMedPayment", {{"IDNum", p.id},
                                             {"PaymentOrder", "1"},
                                             {"ORNumber", p.receipt},
                                             {"APVNum", "APV-1"},
                                             {"DatePaid", QDate(2024, 5, 20)},
                                             {"Amount", QString::fromLatin1(p.amount)},
                                             {"Tax", 0}});
        }
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }

    testing_support::ScriptedDialogs dialogs_;
    testing_support::ScriptedMessages messages_;
};

TEST_P(ReceiptTypedReports, PaymentSummaryByORNumberWithOrWithoutItsOR) {
    const struct {
        const char* site;
        const char* typed;
        const char* handed;
        QStringList shows;
        QStringList omits;
    } cases[] = {
        {"",
         "5900011",
         "OR5900011",
         {"SUMMARY OF PAYMENTS OF OFFICIAL RECEIPT OR5900011", "1000298", "BAUTISTA, ROSA",
          "6,174.00"},
         {"1000299", "2,500.00", "1000300", "1000301"}},
        {"",
         "OR5900011",
         "OR5900011",
         {"SUMMARY OF PAYMENTS OF OFFICIAL RECEIPT OR5900011", "1000298", "6,174.00"},
         {"1000299", "1000300", "1000301"}},
        {"", " 5900012", "OR5900012", {"1000299", "2,500.00"}, {"1000298", "1000300"}},
        // ZOPH's receipts carry the "N": the number typed bare, with its "OR" or whole.
        {"ZOPH",
         "5900021",
         "OR5900021N",
         {"SUMMARY OF PAYMENTS OF OFFICIAL RECEIPT OR5900021N", "1000300", "1,234.50"},
         {"1000298", "1000299", "1000301"}},
        {"ZOPH", "OR5900021", "OR5900021N", {"1000300", "1,234.50"}, {"1000298", "1000301"}},
        {"ZOPH", "OR5900021N", "OR5900021N", {"1000300", "1,234.50"}, {"1000298", "1000301"}},
    };
    const ui::Command* item = ui::Commands::find("frmReportList", "mnuPaymentSumByOR");
    ASSERT_NE(item, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " typed \"" + c.typed + "\"");
        state::hospital().strSiteCode = QString::fromLatin1(c.site);
        QString handed;
        QString printed;
        dialogs_.expect("frmOREntry", [&](QDialog& d) {
            auto* box = child<QLineEdit>(d, "txtORNumber");
            box->setFocus();
            QTest::keyClicks(box, c.typed);
            QTest::mouseClick(child<QPushButton>(d, "cmdOptions(0)"), Qt::LeftButton);
            return d.result();
        });
        dialogs_.expect("frmView2", [&](QDialog& d) {
            auto& viewer = static_cast<printing::frmView2&>(d);
            EXPECT_EQ(viewer.WhatReport(), 15);
            handed = viewer.ORNumber();
            printed = drawnTexts<printing::frmView2>(d);
            return int(QDialog::Rejected);
        });
        QWidget host;
        (*item)(host);
        EXPECT_FALSE(dialogs_.pending());
        EXPECT_EQ(handed, c.handed);
        for (const QString& s : c.shows) {
            EXPECT_TRUE(printed.contains(s)) << s.toStdString() << "\n" << printed.toStdString();
        }
        for (const QString& s : c.omits) {
            EXPECT_FALSE(printed.contains(s)) << s.toStdString();
        }
        EXPECT_EQ(messages_.count(), 0) << messages_.texts().join("; ").toStdString();
    }
}

// The receipt typed without its "OR" and confirmed, a payment posted under it, then "&Print":
// the report of the day lists that payment, which the window stored under the cashier's number.
TEST_P(ReceiptTypedReports, BatchPaymentEntryPrintsTheReceiptTypedWithoutItsOR) {
    state::hospital().blnUserValidated = true;
    state::hospital().blnAllowUserVerification = false;
    insert("Davrelon.tbMedPatient", {{"IDNum", "1000400"}, {"LastName", "SANTOS"}});
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR5900031"}, {"IDNum", "PHIC"}, {"RevenueID", "PH"}, {"Amount", 800}});
    const auto type = [](QDialog& d, const char* name, const char* text) {
        auto* box = child<QLineEdit>(d, name);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    QString handed;
    QString printed;
    dialogs_.expect("frmPaymentBatchEntry", [&](QDialog& d) {
        messages_.answer(ui::vbYes);  // the receipt and date are right
        type(d, "txtPayment", "5900031");
        type(d, "txtSearch", "1000400");
        type(d, "txtRoomBoard", "765.25");
        messages_.answer(ui::vbYes);  // "Are you sure?"
        QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(d, "txtPayment")->text(), "5900031") << "as the clerk typed it";
        dialogs_.expect("frmView", [&](QDialog& v) {
            EXPECT_EQ(static_cast<printing::frmView&>(v).WhatReport(), 27);
            handed = static_cast<printing::frmView&>(v).ORNumber();
            printed = drawnTexts<printing::frmView>(v);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    ui::Windows::open("frmPaymentBatchEntry");
    EXPECT_FALSE(dialogs_.pending());
    EXPECT_EQ(db().scalar("SELECT ORNumber FROM Davrelon.tbMedPayment WHERE IDNum = ?", {"1000400"})
                  .toString(),
              "OR5900031");
    EXPECT_EQ(handed, "OR5900031");
    for (const char* s : {"O.R. NO. OR5900031", "1000400", "SANTOS", "765.25"}) {
        EXPECT_TRUE(printed.contains(s)) << s << "\n" << printed.toStdString();
    }
    for (const char* s : {"1000298", "1000299", "6,174.00"}) {
        EXPECT_FALSE(printed.contains(s)) << s;
    }
}

INSTANTIATE_BACKENDS(ReceiptTypedReports);

}  // namespace
