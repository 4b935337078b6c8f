// The printed pages of the demo hospital's claims as a clerk hands them over: Claim Form 2 of
// a computed claim, its statement of accounts and the transmittal letter, read back as the
// texts each page draws. DAVRELON_KEEP_PDF=<folder> keeps a PDF of each for a look.

#include <gtest/gtest.h>

#include <QLocale>
#include <array>
#include <cmath>
#include <vector>

#include "DemoFixture.h"
#include "EngineSupport.h"
#include "data/Db.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "printing/Form2Driver.h"
#include "printing/Form2Support.h"
#include "printing/engine/Output.h"
#include "printing/frmView.h"
#include "server/procedures/ComputedShares.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "transmittal/TransmittalLetter.h"
#include "ui/Instances.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

using printing::frmView;

namespace {

TEST(ComputedShares, AShareIsSpreadOverTheChargesToTheCent) {
    const struct {
        double share;
        std::vector<double> charges;
        std::vector<double> parts;
    } cases[] = {
        {100, {50, 50}, {50, 50}},
        {100, {1, 1, 1}, {33.33, 33.34, 33.33}},
        {10, {0, -5, 20, 0}, {0, 0, 10, 0}},
        {99.999, {3, 1}, {75, 25}},
        {50, {0, 0}, {0, 0}},
        {0, {10}, {0}},
        {1000, {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> parts = server::spreadShare(c.share, c.charges);
        ASSERT_EQ(parts.size(), c.parts.size()) << c.share;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NEAR(parts[i], c.parts[i], 0.001) << c.share << " part " << i;
        }
    }
}

QString money(double v) {
    return ui::Format(v, QStringLiteral("#,##0.00"));
}

class DemoPrintsTest : public printing_test::DemoFixture {
  protected:
    data::Db& db() { return tdb_.db(); }

    void keepPdf(engine::Report& report, const QString& name) {
        if (!keep_.isEmpty()) {
            engine::exportPdf(report, keep_ + QStringLiteral("/%1.pdf").arg(name));
        }
    }

    // Expects the report viewer: its first page goes to page when it shows.
    void expectViewerPage(printing_test::CapturedPage& page, const QString& name) {
        dialogs_.expect("frmView", [this, &page, name](QDialog& d) {
            auto& v = static_cast<frmView&>(d);
            if (engine::Report* r = v.report()) {
                keepPdf(*r, name);
                const auto pages = printing_test::capture(*r);
                if (!pages.empty()) {
                    page = pages.front();
                }
            }
            return QDialog::Rejected;
        });
    }

    // Claim Form 2 of the claim as the print fills its first page (case-rate form, plain paper).
    printing_test::CapturedPage claimForm2(const QString& idNum) {
        claims::Form2Options options;
        options.idNum = idNum;
        const std::optional<claims::ClaimForm2> form = printing::form2::loadForm(options);
        EXPECT_TRUE(form.has_value()) << idNum.toStdString();
        if (!form) {
            return {};
        }
        auto report = printing::form2::openForm(QStringLiteral("NewClaimForm2ACR.rpt"));
        printing::form2::fillClaimPage(*report, *form, 1);
        keepPdf(*report, QStringLiteral("form2-") + idNum);
        std::vector<printing_test::CapturedPage> pages = printing_test::capture(*report);
        EXPECT_FALSE(pages.empty());
        return pages.empty() ? printing_test::CapturedPage() : pages.front();
    }
};

// Every text the page draws, one a line, for the failure messages.
std::string allTexts(const printing_test::CapturedPage& page) {
    return page.textList().join(QLatin1Char('\n')).toStdString();
}

// A computed claim of the demo, the last discharged: in-patient, with a first and a second
// case rate (two diagnoses).
QString computedClaimWithTwoCaseRates(data::Db& db) {
    const data::RecordSet rs = db.open(
        "SELECT A.IDNum FROM Davrelon.tbMedActual A JOIN Davrelon.tbMedPatient P ON P.IDNum = "
        "A.IDNum WHERE A.PackageIDSecondary <> 1 AND P.DcrDate IS NOT NULL AND "
        "P.IDNum NOT LIKE '%B' AND P.IDNum NOT LIKE '%D' AND (SELECT COUNT(*) FROM "
        "Davrelon.tbMedDiagnosis D WHERE D.IDNum = A.IDNum) = 2 ORDER BY P.DcrDate DESC LIMIT 1");
    EXPECT_EQ(rs.recordCount(), 1);
    return rs.recordCount() > 0 ? rs.text("IDNum") : QString();
}

// The text drawn at the left edge (points) on the baseline nearest to the label's, or "".
QString textBeside(const printing_test::CapturedPage& page, const QString& label, double x) {
    const printing_test::DrawnText* l = page.find(label);
    if (l == nullptr) {
        return QStringLiteral("(no %1)").arg(label);
    }
    const printing_test::DrawnText* best = nullptr;
    for (const printing_test::DrawnText& t : page.texts) {
        if (std::abs(t.at.x() - x) < 25 && std::abs(t.at.y() - l->at.y()) < 6 &&
            (best == nullptr || std::abs(t.at.x() - x) < std::abs(best->at.x() - x))) {
            best = &t;
        }
    }
    return best != nullptr ? best->text : QString();
}

TEST_F(DemoPrintsTest, ClaimForm2PrintsTheStoredComputationTimesAndDates) {
    const QString id = computedClaimWithTwoCaseRates(db());
    ASSERT_FALSE(id.isEmpty());
    const data::RecordSet c = db().open(
        "SELECT P.DcrDate, A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR FROM "
        "Davrelon.tbMedPatient P JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum WHERE "
        "P.IDNum = ?",
        {id});
    const QDateTime discharged = c.toDateTime("DcrDate");
    double hospital = 0;
    for (const char* column : {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"}) {
        hospital += c.toDouble(column);
    }
    const data::RecordSet dx = db().open(
        "SELECT Diagnosis FROM Davrelon.tbMedDiagnosis WHERE IDNum = ? ORDER BY DiagID", {id});
    const printing_test::CapturedPage page = claimForm2(id);
    const QStringList texts = page.textList();

    // The hospital-claim column (x 119 to 159 mm of the form) of Part III, lines and total.
    double lines = 0;
    QString total;
    const printing_test::DrawnText* totalLabel = page.find(QStringLiteral("TOTAL"));
    ASSERT_NE(totalLabel, nullptr);
    for (const printing_test::DrawnText& t : page.texts) {
        const bool column =
            t.at.x() > 8 * 2.8346 + 119 * 2.8346 && t.at.x() < 8 * 2.8346 + 159 * 2.8346;
        const double y = t.at.y() - totalLabel->at.y();
        if (column && y > -60 && y < -2) {
            lines += ui::Val(QString(t.text).remove(QLatin1Char(',')));
        } else if (column && std::abs(y) < 2) {
            total = t.text;
        }
    }
    const struct {
        const char* what;
        bool holds;
    } cases[] = {
        {"the hospital claim's lines are the computation's shares",
         std::abs(lines - hospital) < 0.005},
        {"the hospital claim's total is the sum of its lines", total == money(hospital)},
        {"the discharge time is the stored time",
         texts.contains(discharged.toString(QStringLiteral("hh:mm AP")))},
        {"the discharge date is the stored date",
         texts.contains(discharged.toString(QStringLiteral("MM/dd/yyyy")))},
        {"no True or False", !texts.contains("True") && !texts.contains("False")},
        {"the package answer is Yes", textBeside(page, "Package:", 150 * 2.8346) == "Yes"},
        {"no empty date as 01/01/1900", page.find("1900") == nullptr},
        {"the diagnoses are separated", page.find(dx.text("Diagnosis") + "; ") != nullptr},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(k.holds) << k.what << " (claim " << id.toStdString() << ")\n" << allTexts(page);
    }
    // Saved from the entry window, the claim keeps the day of its discharge only and the
    // newborn care package code of none ("ABC"): the form still prints the registered time,
    // and no package code that is not the claim's.
    db().execute("UPDATE Davrelon.tbMedPatient SET DcrDate = ? WHERE IDNum = ?",
                 {QDateTime(discharged.date(), QTime(0, 0)), id});
    db().execute(
        "UPDATE Davrelon.tbMedConfinementInfo SET NewbornCarePackge = 'ABC' WHERE IDNum = ?", {id});
    const printing_test::CapturedPage saved = claimForm2(id);
    EXPECT_TRUE(saved.has(discharged.toString(QStringLiteral("hh:mm AP")))) << allTexts(saved);
    EXPECT_FALSE(saved.has(QStringLiteral("12:00 AM"))) << allTexts(saved);
    EXPECT_FALSE(saved.has(QStringLiteral("ABC"))) << allTexts(saved);
    db().execute(
        "UPDATE Davrelon.tbMedConfinementInfo SET NewbornCarePackge = 'ENC' WHERE IDNum = ?", {id});
    EXPECT_TRUE(claimForm2(id).has(QStringLiteral("ENC")));
}

// Claim Form 2 of a claim of each era of the demo, on the template its print takes, whose
// physician has no date performed (as the demo's have): the physician's Date/s box prints the
// form's blank, and no page draws a letter of the barcode font.
TEST_F(DemoPrintsTest, ClaimForm2OfEachEraPrintsABlankForAPhysicianWithoutADate) {
    const QDate forms = state::settings().datFormsImplementationDate.date();
    const QDate caseRates = state::settings().datACRFormsImplementationDate.date();
    const std::pair<QDate, QDate> eras[] = {
        {QDate(1990, 1, 1), forms}, {forms, caseRates}, {caseRates, QDate(2999, 1, 1)}};
    for (const auto& [from, before] : eras) {
        const data::RecordSet rs = db().open(
            "SELECT P.IDNum FROM Davrelon.tbMedPatient P WHERE P.AdmDate >= ? AND P.AdmDate < ? "
            "AND P.DcrDate IS NOT NULL AND EXISTS (SELECT 1 FROM Davrelon.tbMedDoctors D WHERE "
            "D.IDNum = P.IDNum AND D.DocType = 'P' AND D.DocCode <> '' AND D.DatePerformed IS "
            "NULL) ORDER BY P.IDNum LIMIT 1",
            {from, before});
        ASSERT_EQ(rs.recordCount(), 1) << "no claim admitted from " << from.year();
        const QString id = rs.text("IDNum");
        claims::Form2Options options;
        options.idNum = id;
        options.format = 3;
        std::optional<claims::ClaimForm2> form = printing::form2::loadForm(options);
        ASSERT_TRUE(form.has_value()) << id.toStdString();
        form->hospitalClaim = QStringLiteral("Y");
        const QString file =
            printing::form2Template(3, form->layout, printing::form2::newServerDate());
        SCOPED_TRACE(id.toStdString() + " on " + file.toStdString());
        auto report = printing::form2::openForm(file);
        printing::form2::fillClaimPage(*report, *form, 1);
        keepPdf(*report, QStringLiteral("form2-era-") + id);
        const std::vector<printing_test::CapturedPage> pages = printing_test::capture(*report);
        ASSERT_FALSE(pages.empty());
        for (const printing_test::DrawnText& t : pages.front().texts) {
            EXPECT_FALSE(t.text.contains(QChar(0x0161)) || t.text.contains(QChar(0x0153)))
                << t.text.toStdString();
            // The Date/s box of the physician's line (138.5 mm across, 260.4 mm down the form).
            const bool dateBox = std::abs(t.at.x() - 415.3) < 2 && std::abs(t.at.y() - 767.2) < 2;
            EXPECT_FALSE(dateBox) << "the physician's Date/s box prints " << t.text.toStdString();
        }
    }
}

// The statement of accounts (report kind 1) of a computed claim without shares by item: the
// PhilHealth column holds the computation's shares of the hospital charges and the doctor's.
TEST_F(DemoPrintsTest, StatementOfAccountsShowsTheComputedShares) {
    const QString id = computedClaimWithTwoCaseRates(db());
    ASSERT_FALSE(id.isEmpty());
    // the insurer's statement lines gone, as a save the hospital does not claim leaves them
    db().execute("DELETE FROM Davrelon.tbMedSOA WHERE IDNum = ?", {id});
    ASSERT_EQ(
        db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedSOA WHERE IDNum = ?", {id}).toInt() +
            db().scalar("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE IDNum = ?", {id})
                .toInt(),
        0);
    const std::array<double, 4> shares = server::computedCategoryShares(db(), id);
    const double hospital = shares[0] + shares[1] + shares[2] + shares[3];
    const double fees =
        db().scalar("SELECT SUM(DavrelonPF) FROM Davrelon.tbMedDoctors WHERE IDNum = ?", {id})
            .toDouble();
    ASSERT_GT(hospital, 0);
    db().call("Davre_ChargesClearTable", {id, "1001"});
    db().call("Davre_ChargesPatient", {id, "1001"});
    printing_test::CapturedPage page;
    expectViewerPage(page, QStringLiteral("statement-") + id);
    frmView& v = ui::Instances::get<frmView>();
    v.setWhatReport(1);
    v.setIdNum(id);
    v.setUserID("1001");
    v.Show();
    EXPECT_TRUE(page.has(money(hospital + fees))) << money(hospital + fees).toStdString() << "\n"
                                                  << allTexts(page);
    // Each category's share on its lines: the room's share on the room's line.
    EXPECT_TRUE(page.has(money(shares[0]))) << allTexts(page);
    EXPECT_EQ(messages_.count(), 0);
}

// The transmittal letter of a demo transmittal as the transmittal window asks for it: its
// admission-date picker untouched (01/01/1999), the membership's addresses.
TEST_F(DemoPrintsTest, TransmittalLetterNamesTheTransmittalsMonthAndItsRecipientOnce) {
    const data::RecordSet t = db().open(
        "SELECT T.UserID, T.TransDate, P.MemberType FROM Davrelon.tbMedTransmittal T "
        "JOIN Davrelon.tbMedPatient P ON P.IDNum = T.IDNum WHERE T.Refiled = 0 "
        "ORDER BY T.TransDate DESC LIMIT 1");
    ASSERT_EQ(t.recordCount(), 1);
    const QDate date = t.toDate("TransDate");
    const QString office = db().scalar("SELECT Address1 FROM Davrelon.tbMedType WHERE code = ?",
                                       {t.text("MemberType").toInt()})
                               .toString()
                               .trimmed();
    ASSERT_FALSE(office.isEmpty());
    transmittal::Letter l;
    l.memberTypeCode = t.text("MemberType");
    l.userId = t.text("UserID");
    l.dateSigned = date;
    l.monthOf = QDate(1999, 1, 1);
    printing_test::CapturedPage page;
    expectViewerPage(page, QStringLiteral("letter"));
    transmittal::showLetter(l);
    const QString month = QStringLiteral("For the month of ") +
                          QLocale(QLocale::English).monthName(date.month()) + ' ' +
                          QString::number(date.year());
    const QStringList texts = page.textList();
    const struct {
        const char* what;
        bool holds;
    } cases[] = {
        {"the month is the transmittal's", texts.contains(month)},
        {"the office is named once",
         texts.filter(QStringLiteral("Regional Office")).size() == 1 && texts.contains(office)},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(k.holds) << k.what << "\n" << allTexts(page);
    }
    // Claims chosen by admission date: the admission month.
    l.byAdmissionDate = true;
    l.monthOf = QDate(2014, 2, 1);
    EXPECT_EQ(transmittal::letterMonth(l), "February 2014");
    l.byAdmissionDate = false;
    EXPECT_EQ(transmittal::letterMonth(l), QLocale(QLocale::English).monthName(date.month()) + ' ' +
                                               QString::number(date.year()));
}

}  // namespace
