// A stored claim whose charges were entered before billing changed the bill, computed again on
// the bill as it stands now: claim entry shows the stored charges, says which categories differ
// from the bill's (those of the computation, which Claim Form 2 and the eClaims file carry) and
// offers the bill's; a Save stores what the clerk chose. Claim Form 2 Part III printed from the
// window and the eClaims file of the claim give the same figures, each row adding up. Each
// era's window, an admission's claim and a visit's, on both engines.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>
#include <vector>

#include "StoredClaimFixture.h"
#include "claims/ClaimForm2.h"
#include "data/Db.h"
#include "printing/Form2Driver.h"
#include "printing/engine/Report.h"
#include "transmittal/eClaimsWriter.h"
#include "ui/Messages.h"
#include "ui/values/Conversions.h"

namespace {

using testing_support::child;

// The stored claims of the cases with a computation: every window's but the direct filer's.
std::vector<testing_support::StoredClaimCase> computedClaimCases() {
    std::vector<testing_support::StoredClaimCase> out;
    for (const testing_support::StoredClaimCase& c : testing_support::kStoredClaimCases) {
        if (QLatin1String(c.window) != QLatin1String("frmDirect"))
            out.push_back(c);
    }
    return out;
}

// A figure as printed or filed, to the cent ("1,855.15", "1855.15").
qint64 cents(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    return qRound64(plain.toDouble() * 100.0);
}

class EntryStoredCharges : public testing_support::StoredClaimEntryTest {
  protected:
    void SetUp() override {
        StoredClaimEntryTest::SetUp();
        if (IsSkipped())
            return;
        // Entered when the drugs were billed at 3,710.30; billing then cancelled a line of
        // 1,855.15 and the computation was saved on the bill as it stands now.
        db().execute(
            "UPDATE Davrelon.tbMedClaim SET ActualDrug = 3710.30, ClaimDrug = 0, PatientDrug = 0 "
            "WHERE IDNum = ?",
            {id()});
        db().execute(
            "UPDATE Davrelon.tbMedActual SET ActualRoomBoard = 4000, ActualDrug = 1855.15, "
            "ActualOthers = 0, ActualOR = 0, MedRoomBoard = 3000, MedDrug = 1855.15, MedOthers = "
            "0, MedOR = 0, PatRoomBoard = 1000, PatDrug = 0, PatOthers = 0, PatOR = 0, "
            "LabOutside = 0 WHERE IDNum = ?",
            {id()});
    }
    QStringList storedDrugs() {
        const data::RecordSet rs = db().open(
            "SELECT ActualDrug, ClaimDrug, PatientDrug FROM Davrelon.tbMedClaim WHERE IDNum = ?",
            {id()});
        return {ui::CStr(ui::Round(rs.at(0, 0).toDouble(), 2)),
                ui::CStr(ui::Round(rs.at(0, 1).toDouble(), 2)),
                ui::CStr(ui::Round(rs.at(0, 2).toDouble(), 2))};
    }
    static QString cell(entry::ClaimEntryWindow& w, int row, int col) {
        return w.chargesTab.geCharges->TextMatrix(row, col).trimmed();
    }
    // The HCIFEES element of the claim's eClaims file: actual charges, benefit, total amount.
    QStringList eClaimsHospitalFees() {
        db().execute("UPDATE Davrelon.tbMedPatient SET TransmittalNum = 'T-9' WHERE IDNum = ?",
                     {id()});
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        transmittal::eClaimsProcedures source(db());
        transmittal::WriteTransmittalXML(out, source, QStringLiteral("T-9"),
                                         QStringLiteral("https://hospital.example/soa"));
        QXmlStreamReader xml(out.data());
        while (!xml.atEnd()) {
            if (xml.readNextStartElement() && xml.name() == QLatin1String("HCIFEES")) {
                const auto a = xml.attributes();
                return {a.value("pTotalActualCharges").toString(),
                        a.value("pPhilhealthBenefit").toString(),
                        a.value("pTotalAmount").toString()};
            }
        }
        return {};
    }
};

// The stored charges stay on the grid, the notice names the category that differs with both
// figures, and a Save without taking the bill's stores the stored ones again.
TEST_P(EntryStoredCharges, TheNoticeSaysWhichChargesDifferAndASaveKeepsTheStored) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        EXPECT_EQ(cell(w, 2, 1), "3710.30");
        ASSERT_FALSE(w.chargesTab.lblChargesNotice->isHidden());
        EXPECT_TRUE(w.chargesTab.lblChargesNotice->text().contains(
            "Drugs & Medicines: stored 3,710.30 / 0.00 / 0.00, the bill's 1,855.15 / 1,855.15 / "
            "0.00"))
            << w.chargesTab.lblChargesNotice->text().toStdString();
        EXPECT_FALSE(w.chargesTab.lblChargesNotice->text().contains("Room and Board"));
        EXPECT_FALSE(w.chargesTab.cmdBillCharges->isHidden());
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(storedDrugs(), (QStringList{"3710.3", "0", "0"}));
}

// "Use the Bill's Charges" puts the bill's into the grid, and the Save stores them; opened again,
// the claim has nothing to say.
TEST_P(EntryStoredCharges, TheBillsChargesTakenAreStored) {
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        // The charges tab chosen, as the clerk clicks it.
        for (int tab = 0; tab < w.stMed->count(); ++tab) {
            if (w.stMed->widget(tab)->isAncestorOf(w.chargesTab.cmdBillCharges))
                w.stMed->setCurrentIndex(tab);
        }
        testing_support::activate(w);
        ASSERT_TRUE(w.chargesTab.cmdBillCharges->isVisible());
        ASSERT_TRUE(w.chargesTab.cmdBillCharges->isEnabled());
        QTest::mouseClick(w.chargesTab.cmdBillCharges, Qt::LeftButton);
        EXPECT_EQ(cell(w, 2, 1), "1855.15");
        EXPECT_EQ(cell(w, 2, 2), "1855.15");
        EXPECT_EQ(cell(w, 2, 3), "0.00");
        EXPECT_EQ(cell(w, 6, 1), "5855.15");
        QTest::mouseClick(w.commandBar.cmdSave, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << messages.texts().join(" / ").toStdString();
    });
    EXPECT_EQ(storedDrugs(), (QStringList{"1855.15", "1855.15", "0"}));
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        EXPECT_TRUE(w.chargesTab.lblChargesNotice->isHidden())
            << w.chargesTab.lblChargesNotice->text().toStdString();
        EXPECT_TRUE(w.chargesTab.cmdBillCharges->isHidden());
    });
}

// Claim Form 2 printed from the window (the stored charges kept) and the eClaims file of the
// claim: Part III's rows each add up, and its totals are the file's.
TEST_P(EntryStoredCharges, ClaimForm2PartIIIIsTheEClaimsFilesCharges) {
    std::optional<claims::ClaimForm2> form;
    openClaim(id(), [&](entry::ClaimEntryWindow& w) {
        w.setForm2Print([&](const claims::Form2Options& options) {
            form = printing::form2::loadForm(options);
        });
        printForm2(w);
        QTest::mouseClick(w.commandBar.cmdCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(form.has_value()) << messages.texts().join(" / ").toStdString();
    auto page = printing::form2::openForm(QStringLiteral("NewClaimForm2ACR.rpt"));
    messages.answer(ui::vbYes);  // the hospital's claim
    printing::form2::fillClaimPage(*page, *form, 1);
    const auto at = [&](int position) {
        return page->ParameterFields().Item(position).CurrentValue().toString();
    };
    // Each category: actual charges = hospital claim + patient claim.
    for (int category = 0; category < 5; ++category) {
        EXPECT_EQ(cents(at(30 + category)), cents(at(35 + category)) + cents(at(40 + category)))
            << "category " << category << ": " << at(30 + category).toStdString() << " / "
            << at(35 + category).toStdString() << " / " << at(40 + category).toStdString();
    }
    EXPECT_EQ(at(31), "1,855.15");
    const QStringList fees = eClaimsHospitalFees();
    ASSERT_EQ(fees.size(), 3);
    EXPECT_EQ(cents(at(45)), cents(fees[0])) << fees[0].toStdString();
    EXPECT_EQ(cents(at(46)), cents(fees[1])) << fees[1].toStdString();
    EXPECT_EQ(cents(at(47)), cents(fees[2])) << fees[2].toStdString();
}

}  // namespace

DAVRELON_STORED_CLAIMS_OF(Computed, EntryStoredCharges, computedClaimCases());
