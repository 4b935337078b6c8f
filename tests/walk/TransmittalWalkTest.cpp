// A transmittal as a clerk types it, on the demo hospital: "Transmittal Report" from the main
// window's menu, a printed claim's number typed with Enter while the first membership type is
// still chosen (refused, with the claim's own group named), that group chosen with the arrow
// keys, Enter again, the transmittal generated and its letter printed (the number on it), then
// "Transmitted" chosen so that the greyed "Generate XML" comes alive, and the eClaims file
// written. The messages, captions, the buttons' states and what is stored are checked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>

#include "PdfPrinters.h"
#include "WalkFixture.h"
#include "claims/TransmittalCore.h"

namespace {

using testing_support::PdfPrinters;
using walk::Backend;
using walk::child;
using walk::DemoDay;

// A click on an option's caption, as the clerk makes it.
void clickOption(QWidget& window, const char* name) {
    QTest::mouseClick(child<QRadioButton>(window, name), Qt::LeftButton, {}, QPoint(8, 8));
}

class TransmittalWalk : public DemoDay {
  protected:
    // A claim of the demo a clerk would transmit now: admitted under case rates, Claim Form 2
    // printed, not transmitted, on no work list, with a case rate computed (each era's printed
    // claims are the demo's promise, whatever their membership type).
    QString claimToTransmit() {
        return value(QStringLiteral(
                         "SELECT P.IDNum FROM Davrelon.tbMedPatient P "
                         "JOIN Davrelon.tbMedActual A ON A.IDNum = P.IDNum "
                         "WHERE P.isForm2Printed = 1 AND P.TransDate IS NULL "
                         "AND COALESCE(P.TransmittalNum, '') = '' AND P.AdmDate >= (SELECT "
                         "H.ACRFormsImplementationDate FROM Davrelon.tbMedHospital H) "
                         "AND COALESCE(A.PackageID, '1') <> '1' AND NOT EXISTS (SELECT 1 FROM "
                         "Davrelon.Davre_DumpTransmittal D WHERE D.IDNum = P.IDNum) "
                         "ORDER BY P.DcrDate DESC, P.IDNum"))
            .toString()
            .trimmed();
    }
};

TEST_P(TransmittalWalk, TypedClaimRefusedWithItsGroupThenTransmittedWithLetterAndXml) {
    const QString id = claimToTransmit();
    ASSERT_FALSE(id.isEmpty()) << "the demo has no printed claim waiting for its transmittal";
    const QString memberType =
        value("SELECT MemberType FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
            .toString()
            .trimmed();
    const QString groupName =
        value("SELECT Name FROM Davrelon.tbMedType WHERE code = ?", {memberType.toInt()})
            .toString()
            .trimmed();
    ASSERT_FALSE(groupName.isEmpty()) << memberType.toStdString();
    QSettings().setValue("eClaims/Folder", out_.path());
    PdfPrinters printers(out_.path());
    dialogs.setPrinterSetupResult(true);
    logIn(walk::kSupervisor, walk::kSupervisorPassword);

    QString letterCaption;
    QString letterNumberShown;
    dialogs.expect("frmTransmittalReport", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Transmittal Report");
        auto* type = child<QComboBox>(d, "cmbType");
        EXPECT_EQ(type->currentIndex(), 0);
        auto* number = child<QLineEdit>(d, "txtAdmNum");
        auto* add = child<QPushButton>(d, "cmdAdd");
        auto* xml = child<QPushButton>(d, "cmdGenerateXML");
        EXPECT_FALSE(add->isEnabled());  // nothing typed yet

        // Another type than the claim's chosen (the first, unless that is the claim's), the
        // number typed and Enter: the message says which group is the claim's.
        if (type->currentText().trimmed() == groupName) {
            type->setFocus();
            QTest::keyClick(type, Qt::Key_Down);
        }
        EXPECT_NE(type->currentText().trimmed(), groupName);
        number->setFocus();
        QTest::keyClicks(number, id);
        EXPECT_TRUE(add->isEnabled());
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(messages.count(), 1) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.last().text,
                  transmittal::groupRefusal(groupName, QStringLiteral("4. Davrelon Type")));
        EXPECT_EQ(messages.last().title, "MESSAGE");
        EXPECT_EQ(number->text(), id);  // kept for the next try

        // The group chosen with the arrow keys, the number added again with Enter.
        type->setFocus();
        const Qt::Key toward = type->findText(groupName, Qt::MatchStartsWith) < type->currentIndex()
                                   ? Qt::Key_Up
                                   : Qt::Key_Down;
        for (int i = 0; i < type->count() && type->currentText().trimmed() != groupName; ++i) {
            QTest::keyClick(type, toward);
        }
        EXPECT_EQ(type->currentText().trimmed(), groupName);
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(messages.count(), 1) << messages.texts().join(" / ").toStdString();
        auto& grid = *child<ui::FlexGrid>(d, "flexMSHEntry");
        EXPECT_EQ(grid.TextMatrix(1, 1).trimmed(), id);
        EXPECT_TRUE(number->text().isEmpty());
        EXPECT_TRUE(child<QRadioButton>(d, "optTransType(2)")->isChecked());  // "Case Rate"
        // The work list is no list of transmittals: the eClaims button is greyed and says why.
        EXPECT_TRUE(xml->isVisible());
        EXPECT_FALSE(xml->isEnabled());
        EXPECT_EQ(xml->toolTip(), transmittal::eClaimsButtonTip(false));

        // Generate: the number drawn, the letter shown and printed.
        dialogs.expect("frmView", [&](QDialog& v) {
            letterCaption = v.windowTitle();
            QTest::mouseClick(child<QToolButton>(v, "cmdViewerPrint"), Qt::LeftButton);
            v.reject();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerate"), Qt::LeftButton);
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(messages.count(), 1) << messages.texts().join(" / ").toStdString();
        EXPECT_FALSE(xml->isEnabled());

        // The transmittals of the date: the button comes alive; its file is written.
        clickOption(d, "optTransType(5)");
        EXPECT_TRUE(xml->isEnabled());
        EXPECT_EQ(xml->toolTip(), transmittal::eClaimsButtonTip(true));
        dialogs.expect("frmXML", [&](QDialog& x) {
            EXPECT_EQ(x.windowTitle(), "XML");
            auto& batches = *child<ui::FlexGrid>(x, "grdBatch");
            letterNumberShown = batches.TextMatrix(1, 1).trimmed();
            EXPECT_EQ(child<ui::FlexGrid>(x, "grdPatient")->TextMatrix(1, 0).trimmed(), id);
            QTest::mouseClick(child<QPushButton>(x, "cmdGenerateXML"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(x, "Command1"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        xml->setFocus();
        QTest::keyClick(xml, Qt::Key_Space);
        EXPECT_FALSE(dialogs.pending());

        // Closing asks first.
        messages.answer(ui::vbYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        if (d.isVisible()) {
            d.reject();
        }
        return int(QDialog::Rejected);
    });
    main().ssTabMed()->setCurrentIndex(3);
    choose("mnuTransmittalReport");
    EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();

    // What is stored: the claim carries the transmittal's number and date, and no longer waits.
    const data::RecordSet claim = db().open(
        "SELECT TransmittalNum, TransDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id});
    const QString transmittalNum = claim.text("TransmittalNum").trimmed();
    ASSERT_FALSE(transmittalNum.isEmpty());
    EXPECT_EQ(claim.toDateTime("TransDate").date(), QDate::currentDate());
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM Davrelon.Davre_DumpTransmittal WHERE IDNum = ?", {id}).toInt(),
        0);
    EXPECT_EQ(letterNumberShown, transmittalNum);

    // The letter: its own caption, the claim, and its number where the letter has the place.
    EXPECT_EQ(letterCaption, "TRANSMITTAL REPORT");
    ASSERT_EQ(printers.printed(), 1);
    const QString letter = pdfPages(printers.files.last()).join("\n");
    EXPECT_TRUE(letter.contains("Transmittal No. " + transmittalNum)) << letter.toStdString();
    EXPECT_TRUE(letter.contains(id)) << letter.toStdString();

    // The eClaims file of the transmittal, and the message that says where it is.
    const QStringList files = QDir(out_.path()).entryList({"*.xml"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << messages.texts().join(" / ").toStdString();
    QFile file(QDir(out_.path()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(xml.contains("pClaimNumber=\"" + id + "\"")) << xml.left(2000).toStdString();
    ASSERT_EQ(messages.count(), 3) << messages.texts().join(" / ").toStdString();
    EXPECT_TRUE(messages.shown().at(1).text.startsWith("Record Saved !!!"));
    EXPECT_TRUE(messages.shown().at(1).text.contains(files.first()));
    EXPECT_EQ(messages.shown().at(1).title, "Transmittal Report");
    EXPECT_EQ(messages.shown().at(2).text, "Are sure to close Transmittal Report windows?");
}

INSTANTIATE_TEST_SUITE_P(Backends, TransmittalWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
