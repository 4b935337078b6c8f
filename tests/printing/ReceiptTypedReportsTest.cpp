// The reports of one official receipt that the clerk chooses by typing its number: "Payment
// Summary By OR Number" (the report list's mnuPaymentSumByOR, the prompt frmOREntry and the
// second viewer's kind 15) and Batch Payment Entry's "&Print" (the first viewer's kind 27),
// through the real windows, viewers and templates with their own data sources, on SQLite and
// PostgreSQL. A number typed with or without its "OR" (and, where the hospital's receipts
// carry it, its "N") prints the payments stored under the cashier's form of the number;
// another receipt's payment never shows.
#include <gtest/gtest.h>

#include <QCheckBox>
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
#include "server/Schema.h"
#include "state/Hospital.h"
#include "ui/Commands.h"
#include "ui/FlexGrid.h"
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
        paidClaim("1000298", "BAUTISTA, ROSA", "OR5900011", "6174");
        paidClaim("1000299", "GARCIA, ROSA", "OR5900012", "2500");
        paidClaim("1000300", "LUNA, ROSA", "OR5900021N", "1234.5");
        paidClaim("1000301", "MERCADO, ROSA", "OR5900022N", "990");
    }
    // A claim of member type 1 ("LAST, FIRST") paid under the receipt number as stored, on
    // 05/20/2024.
    void paidClaim(const char* id, const char* name, const char* receipt, const char* amount) {
        const QStringList names = QString::fromLatin1(name).split(QStringLiteral(", "));
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"LastName", names.value(0)},
                                         {"FirstName", names.value(1)},
                                         {"MemberType", "1"},
                                         {"AdmDate", testing_support::at(2024, 5, 1, 8)},
                                         {"DcrDate", testing_support::at(2024, 5, 4, 10)}});
        insert("Davrelon.tbMedPayment", {{"IDNum", id},
                                         {"PaymentOrder", "1"},
                                         {"ORNumber", receipt},
                                         {"APVNum", "APV-1"},
                                         {"DatePaid", QDate(2024, 5, 20)},
                                         {"Amount", QString::fromLatin1(amount)},
                                         {"Tax", 0}});
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        BackendTest::TearDown();
    }

    // What Batch Payment Entry showed and printed.
    struct BatchPrint {
        QString receiptBox;  // the receipt box after the save
        QString handed;      // the receipt the viewer was given
        QString printed;
    };
    // Batch Payment Entry: the receipt typed and confirmed, a payment of the room and board
    // posted under it to the admission, then "&Print" (the first viewer's kind 27).
    BatchPrint postAndPrintInBatch(const char* receipt, const char* admission,
                                   const char* roomBoard) {
        state::hospital().blnUserValidated = true;
        state::hospital().blnAllowUserVerification = false;
        const auto type = [](QDialog& d, const char* name, const char* text) {
            auto* box = child<QLineEdit>(d, name);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        BatchPrint shown;
        dialogs_.expect("frmPaymentBatchEntry", [&](QDialog& d) {
            messages_.answer(ui::vbYes);  // the receipt and date are right
            type(d, "txtPayment", receipt);
            type(d, "txtSearch", admission);
            type(d, "txtRoomBoard", roomBoard);
            messages_.answer(ui::vbYes);  // "Are you sure?"
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            shown.receiptBox = child<QLineEdit>(d, "txtPayment")->text();
            dialogs_.expect("frmView", [&](QDialog& v) {
                EXPECT_EQ(static_cast<printing::frmView&>(v).WhatReport(), 27);
                shown.handed = static_cast<printing::frmView&>(v).ORNumber();
                shown.printed = drawnTexts<printing::frmView>(v);
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdPrint"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentBatchEntry");
        EXPECT_FALSE(dialogs_.pending());
        return shown;
    }

    // What "Payment Summary By OR Number" (the report list's mnuPaymentSumByOR) handed the
    // second viewer and printed, the receipt typed in its prompt.
    struct Summary {
        QString handed;
        QString printed;
    };
    Summary paymentSummaryOf(const char* typed) {
        const ui::Command* item = ui::Commands::find("frmReportList", "mnuPaymentSumByOR");
        EXPECT_NE(item, nullptr);
        Summary shown;
        if (item == nullptr) {
            return shown;
        }
        dialogs_.expect("frmOREntry", [&](QDialog& d) {
            auto* box = child<QLineEdit>(d, "txtORNumber");
            box->setFocus();
            QTest::keyClicks(box, typed);
            QTest::mouseClick(child<QPushButton>(d, "cmdOptions(0)"), Qt::LeftButton);
            return d.result();
        });
        dialogs_.expect("frmView2", [&](QDialog& d) {
            auto& viewer = static_cast<printing::frmView2&>(d);
            EXPECT_EQ(viewer.WhatReport(), 15);
            shown.handed = viewer.ORNumber();
            shown.printed = drawnTexts<printing::frmView2>(d);
            return int(QDialog::Rejected);
        });
        QWidget host;
        (*item)(host);
        EXPECT_FALSE(dialogs_.pending());
        return shown;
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
        // Typed in small letters, as the clerk may type it: the cashier's capitals.
        {"",
         "or5900012",
         "OR5900012",
         {"SUMMARY OF PAYMENTS OF OFFICIAL RECEIPT OR5900012", "1000299", "2,500.00"},
         {"ORor", "1000298", "1000300"}},
        // ZOPH's receipts carry the "N": the number typed bare, with its "OR" or whole.
        {"ZOPH",
         "5900021",
         "OR5900021N",
         {"SUMMARY OF PAYMENTS OF OFFICIAL RECEIPT OR5900021N", "1000300", "1,234.50"},
         {"1000298", "1000299", "1000301"}},
        {"ZOPH", "OR5900021", "OR5900021N", {"1000300", "1,234.50"}, {"1000298", "1000301"}},
        {"ZOPH", "OR5900021N", "OR5900021N", {"1000300", "1,234.50"}, {"1000298", "1000301"}},
        {"ZOPH", "or5900021n", "OR5900021N", {"1000300", "1,234.50"}, {"1000298", "1000301"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " typed \"" + c.typed + "\"");
        state::hospital().strSiteCode = QString::fromLatin1(c.site);
        const Summary shown = paymentSummaryOf(c.typed);
        const QString& handed = shown.handed;
        const QString& printed = shown.printed;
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
    insert("Davrelon.tbMedPatient", {{"IDNum", "1000400"}, {"LastName", "SANTOS"}});
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR5900031"}, {"IDNum", "PHIC"}, {"RevenueID", "PH"}, {"Amount", 800}});
    const BatchPrint shown = postAndPrintInBatch("5900031", "1000400", "765.25");
    EXPECT_EQ(shown.receiptBox, "5900031") << "as the clerk typed it";
    const QString& handed = shown.handed;
    const QString& printed = shown.printed;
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

// A database an older version made, upgraded by this one. The older version stored a receipt's
// number as the clerk typed it: the receipt OR5000039 pays 1000500 (12,000.00) and 1000501
// (8,348.00) under its cashier's form, 1000502 (5,000.00) under "5000039" and 1000503
// (2,486.60) under "or5000039", 27,834.60 in all, every payment on 05/20/2024. Its receipt
// numbers' indexes are the older version's; the upgrade makes those of the upper-cased numbers.
class ReceiptsOfAnUpgradedDatabase : public ReceiptTypedReports {
  protected:
    void SetUp() override {
        ReceiptTypedReports::SetUp();
        if (IsSkipped()) {
            return;
        }
        madeOlder();
        paidClaim("1000500", "VILLANUEVA, LITO", "OR5000039", "12000");
        paidClaim("1000501", "ZAMORA, LITO", "OR5000039", "8348");
        paidClaim("1000502", "QUIZON, LITO", "5000039", "5000");
        paidClaim("1000503", "PASCUAL, LITO", "or5000039", "2486.6");
        const server::SchemaChanges changes = server::upgradeSchema(db());
        QStringList made;
        for (const server::MadeIndex& index : changes.indexes) {
            made << index.name;
        }
        for (const char* index :
             {"ix_tbMedPayment_UpperORNumber_DatePaid_IDNum_Amount_ORNumber",
              "ix_tbMedDoctorPayment_UpperORNumber", "ix_tbMedDoctors_UpperORNumber"}) {
            EXPECT_TRUE(made.contains(QLatin1String(index))) << index;
        }
        EXPECT_EQ(changes.droppedIndexes.size(), 4) << changes.lines().join("\n").toStdString();
    }

    // The receipt numbers' indexes as the older version made them.
    void madeOlder() {
        const bool pg = db().isPostgres();
        for (const char* made :
             {"ix_tbMedPayment_UpperORNumber_DatePaid_IDNum_Amount_ORNumber",
              "ix_tbMedDoctorPayment_UpperORNumber", "ix_tbMedDoctors_UpperORNumber"}) {
            db().execute(QStringLiteral("DROP INDEX Davrelon.%1").arg(QLatin1String(made)));
        }
        const struct {
            const char* name;
            const char* table;
            const char* columns;
        } older[] = {
            {"ix_tbMedPayment_ORNumber", "tbMedPayment", "ORNumber"},
            {"ix_tbMedPayment_ORNumber_DatePaid_IDNum_Amount", "tbMedPayment",
             "ORNumber, DatePaid, IDNum, Amount"},
            {"ix_tbMedDoctorPayment_ORNumber", "tbMedDoctorPayment", "ORNumber"},
            {"ix_tbMedDoctors_ORNumber", "tbMedDoctors", "ORNumber"},
        };
        for (const auto& index : older) {
            db().execute((pg ? QStringLiteral("CREATE INDEX %1 ON Davrelon.%2 (%3)")
                             : QStringLiteral("CREATE INDEX Davrelon.%1 ON %2 (%3)"))
                             .arg(QLatin1String(index.name), QLatin1String(index.table),
                                  QLatin1String(index.columns)));
        }
    }

    static constexpr const char* kReceiptClaims[] = {"1000500", "1000501", "1000502", "1000503"};
};

// Payment Summary By OR Number of the receipt typed in any of its forms: every payment of the
// receipt, whatever form it is stored under, and their total.
TEST_P(ReceiptsOfAnUpgradedDatabase, PaymentSummaryByORNumberListsEveryPaymentOfTheReceipt) {
    for (const char* typed : {"OR5000039", "5000039", "or5000039"}) {
        SCOPED_TRACE(typed);
        const Summary shown = paymentSummaryOf(typed);
        EXPECT_EQ(shown.handed, "OR5000039");
        const QString& printed = shown.printed;
        for (const char* s :
             {"SUMMARY OF PAYMENTS OF OFFICIAL RECEIPT OR5000039", "1000500", "1000501", "1000502",
              "QUIZON, LITO", "5,000.00", "1000503", "PASCUAL, LITO", "2,486.60", "27,834.60"}) {
            EXPECT_TRUE(printed.contains(s)) << s << "\n" << printed.toStdString();
        }
        for (const char* s : {"20,348.00", "1000298", "1000299"}) {
            EXPECT_FALSE(printed.contains(s)) << s;
        }
        EXPECT_EQ(messages_.count(), 0) << messages_.texts().join("; ").toStdString();
    }
}

// The payment registers' receipt search ("O.R. Information") typed with or without the "OR":
// the receipt is listed once with the sum of all its payments, its breakdown lists every claim.
TEST_P(ReceiptsOfAnUpgradedDatabase, TheRegisterSearchListsTheReceiptOnceWithAllItsPayments) {
    state::hospital().strSiteCode.clear();
    insert("Davrelon.tbMedType", {{"code", 1}, {"Name", "SSS"}});
    for (const char* typed : {"5000039", "OR5000039", "or50000"}) {
        SCOPED_TRACE(typed);
        dialogs_.expect("frmORList", [&](QDialog& d) {
            auto* every = child<QCheckBox>(d, "chkAllOR");
            if (every->isChecked()) {
                // the search box taken into use
                QTest::mouseClick(every, Qt::LeftButton, {}, QPoint(4, every->height() / 2));
            }
            auto* search = child<QLineEdit>(d, "txtSearch");
            search->setFocus();
            QTest::keyClicks(search, typed);
            const auto column = [](ui::FlexGrid& g, int col) {
                QStringList cells;
                for (int r = 1; r < g.Rows(); ++r) {
                    cells << g.TextMatrix(r, col);
                }
                return cells;
            };
            auto& list = *child<ui::FlexGrid>(d, "flexMSHORList");
            EXPECT_EQ(column(list, 0), QStringList({"OR5000039"}));
            EXPECT_EQ(column(list, 1), QStringList({"05/20/2024"}));
            EXPECT_EQ(column(list, 2), QStringList({"27,834.60"}));
            auto& breakdown = *child<ui::FlexGrid>(d, "flexMSHORDetails");
            QStringList claims = column(breakdown, 0);
            claims.sort();
            EXPECT_EQ(claims, QStringList(std::begin(kReceiptClaims), std::end(kReceiptClaims)));
            QStringList amounts = column(breakdown, 2);
            amounts.sort();
            EXPECT_EQ(amounts, QStringList({"12,000.00", "2,486.60", "5,000.00", "8,348.00"}));
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmORList", {{"DescriptionType", 29}, {"ReportType", 2}});
        EXPECT_FALSE(dialogs_.pending());
        EXPECT_EQ(messages_.count(), 0) << messages_.texts().join("; ").toStdString();
    }
}

// Batch Payment Entry under the receipt typed bare: a payment posted under it, then "&Print":
// the report of the day lists the receipt's earlier payments, under whatever form they are
// stored, with the new one, stored under the cashier's form.
TEST_P(ReceiptsOfAnUpgradedDatabase, BatchPaymentEntryPrintsEveryPaymentOfTheReceipt) {
    insert("Davrelon.tbMedPatient", {{"IDNum", "1000504"}, {"LastName", "ROXAS"}});
    insert("Billing.tbCashORMaster",
           {{"RefNum", "OR5000039"}, {"IDNum", "PHIC"}, {"RevenueID", "PH"}, {"Amount", 40000}});
    const BatchPrint shown = postAndPrintInBatch("5000039", "1000504", "765.25");
    EXPECT_EQ(shown.handed, "OR5000039");
    const QString& printed = shown.printed;
    const data::RecordSet stored = db().open(
        "SELECT ORNumber, DatePaid FROM Davrelon.tbMedPayment WHERE IDNum = ?", {"1000504"});
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.text("ORNumber"), "OR5000039");
    EXPECT_EQ(stored.toDateTime("DatePaid").date(), QDate(2024, 5, 20));
    for (const char* s :
         {"O.R. NO. OR5000039", "1000500", "1000501", "1000502", "QUIZON", "5,000.00", "1000503",
          "PASCUAL", "2,486.60", "1000504", "ROXAS", "765.25"}) {
        EXPECT_TRUE(printed.contains(s)) << s << "\n" << printed.toStdString();
    }
    for (const char* s : {"1000298", "1000299", "6,174.00"}) {
        EXPECT_FALSE(printed.contains(s)) << s;
    }
}

INSTANTIATE_BACKENDS(ReceiptsOfAnUpgradedDatabase);

}  // namespace
