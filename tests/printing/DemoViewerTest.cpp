#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DemoFixture.h"
#include "EngineSupport.h"
#include "data/Db.h"
#include "printing/engine/Output.h"
#include "printing/frmView.h"
#include "ui/Instances.h"

using printing::frmView;

namespace {

// The first report kinds on the demo hospital, as a clerk prints them: each opens, shows at
// least a page and exports a PDF with the claim's own data. DAVRELON_KEEP_PDF=<folder> keeps the
// PDFs for a look at the pages.
class DemoViewerTest : public printing_test::DemoFixture {
  protected:
    // Shows the viewer and returns the text of its report as a PDF.
    QString showAndExport(const QString& name) {
        QString text;
        int pages = 0;
        dialogs_.expect("frmView", [&](QDialog& d) {
            auto& v = static_cast<frmView&>(d);
            if (engine::Report* r = v.report()) {
                const QString pdf =
                    (keep_.isEmpty() ? dir_.path() : keep_) + QStringLiteral("/%1.pdf").arg(name);
                engine::exportPdf(*r, pdf);
                text = printing_test::pdfText(pdf);
                pages = printing_test::pdfPages(pdf);
            }
            return QDialog::Rejected;
        });
        ui::Instances::get<frmView>().Show();
        EXPECT_GE(pages, 1) << name.toStdString();
        EXPECT_EQ(messages_.count(), 0) << messages_.last().text.toStdString();
        return text;
    }

    // A computed in-patient claim of the case-rate era, and its patient's last name.
    std::pair<QString, QString> computedClaim() {
        const data::RecordSet rs = tdb_.db().open(
            "SELECT P.IDNum, P.LastName FROM Davrelon.tbMedPatient P "
            "JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
            "WHERE P.AdmDate >= ? AND P.IDNum NOT LIKE '%B' AND P.IDNum NOT LIKE '%D' "
            "ORDER BY P.IDNum LIMIT 1",
            {QDate(2014, 2, 1)});
        EXPECT_EQ(rs.recordCount(), 1);
        return {rs.text("IDNum"), rs.text("LastName").toUpper()};
    }

    QTemporaryDir dir_;
};

TEST_F(DemoViewerTest, StatementOfAccountsAndClaimPartsOfADemoClaim) {
    const auto [idNum, lastName] = computedClaim();
    data::Db& db = tdb_.db();
    db.call("Davre_ChargesClearTable", {idNum, "1001"});
    db.call("Davre_ChargesPatient", {idNum, "1001"});
    frmView& v = ui::Instances::get<frmView>();
    v.setWhatReport(1);
    v.setIdNum(idNum);
    v.setUserID("1001");
    EXPECT_TRUE(showAndExport("kind1").toUpper().contains(lastName));

    db.call("Davre_CreateTempTable", {idNum, "1001"});
    db.call("Davre_AutoComputeCharges", {idNum, "1001"});
    for (int kind : {2, 8}) {
        v.setWhatReport(kind);
        v.setPatientName(lastName);
        EXPECT_TRUE(showAndExport(QStringLiteral("kind%1").arg(kind)).toUpper().contains(lastName))
            << kind;
    }
}

TEST_F(DemoViewerTest, TransmittalLetterOfADemoTransmittal) {
    const data::RecordSet t = tdb_.db().open(
        "SELECT T.UserID, T.TransDate, P.LastName FROM Davrelon.tbMedTransmittal T "
        "JOIN Davrelon.tbMedPatient P ON P.IDNum = T.IDNum WHERE T.Refiled = 0 "
        "ORDER BY T.TransDate DESC LIMIT 1");
    ASSERT_EQ(t.recordCount(), 1);
    frmView& v = ui::Instances::get<frmView>();
    v.setWhatReport(3);
    v.setUserID(t.text("UserID"));
    v.setDateSigned(t.toDate("TransDate").toString("MM/dd/yyyy"));
    v.setTitle("Transmittal Letter");
    v.setAddress1("PhilHealth Regional Office NCR");
    v.setAddress2("Quezon City");
    const QString text = showAndExport("kind3");
    EXPECT_TRUE(text.toUpper().contains(t.text("LastName").toUpper()));
}

}  // namespace
