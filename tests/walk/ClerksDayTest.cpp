// The clerk's day from the first window to the eClaims file, on the demo hospital: a patient
// who went home this week is computed (case rate picked, spread, saved), the claim entered and
// saved, Claim Form 2 and the statement of account printed, the claim added to a transmittal,
// the transmittal and its letter generated and the eClaims file written, the insurer's payment
// posted and the charges statement printed. Each step goes through the windows the main window
// opens; afterwards the tables, the printed pages and the file are read back for the same
// admission, amounts and dates.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "PdfPrinters.h"
#include "Screenshot.h"
#include "WalkFixture.h"
#include "outside/PaymentFigures.h"
#include "outside/controls/EntryGrid.h"
#include "printing/engine/Output.h"
#include "printing/engine/Report.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "state/SiteProfile.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace {

using walk::Backend;
using walk::child;
using walk::DemoDay;

using testing_support::PdfPrinters;

// An amount as the forms print it: "12,345.60".
QString printed(double amount) {
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

// The value of an attribute of the first element of that name in the eClaims file.
QString attribute(const QString& xml, const QString& element, const QString& name) {
    const QRegularExpression re(QStringLiteral("<%1 [^>]*\\b%2=\"([^\"]*)\"").arg(element, name));
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
}

// The figures of a line of a printed page: the amounts after its caption, in order.
QList<double> lineFigures(const QString& page, const QString& caption) {
    QList<double> figures;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (!line.contains(caption)) {
            continue;
        }
        const QRegularExpression amount(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]{2}"));
        for (auto it = amount.globalMatch(line.mid(line.indexOf(caption))); it.hasNext();) {
            figures << QString(it.next().captured(0)).remove(QLatin1Char(',')).toDouble();
        }
        break;
    }
    return figures;
}

// What the walk saw on the screens, to be found again in the tables, pages and file.
struct Seen {
    QString idNum;
    QString hospNum;
    QString lastName;
    QDate admitted;
    QDate discharged;
    QTime dischargedAt;
    QString caseRateCode;
    QString icd;  // the final diagnosis of the medical records
    QString diagnosis;
    double actualCharges = 0;  // the bill of the hospital's categories
    double hciShare = 0;       // the insurer's share of them, spread by the computation
    double caseRate = 0;       // the first case rate's amount
    QString transmittalNum;
    // The doctor billed on the account whom the clerk puts on the doctors' grid (none: the grid
    // is left as it opens), and the insurer's share of the fee the clerk types.
    QString doctorCode;
    double doctorFee = 0;
    QString form2;  // Claim Form 2 as printed
};

class ClerksDay : public DemoDay {
  protected:
    // The demo's patient of the kind who went home this week, with the member's Claim Form 1
    // on file and no claim yet; `billedDoctor`: one whose bill has a doctor's fee of 1,500 or
    // more.
    QString admittedPatient(bool outPatient, bool billedDoctor = false) {
        const QDateTime week(QDate::currentDate().addDays(-7), QTime(0, 0));
        const QString table = outPatient ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient";
        const QString doctor = billedDoctor ? QStringLiteral(
                                                  " AND EXISTS (SELECT 1 FROM %1 B JOIN "
                                                  "Build_File.tbcoDoctor D ON D.DoctorID = "
                                                  "B.ItemID WHERE B.IDNum = P.IDNum AND "
                                                  "B.RevenueID = 'MD' AND B.Amount >= 1500)")
                                                  .arg(outPatient ? "Billing.tbBillOPDailyOut"
                                                                  : "Billing.tbBillDailyBill")
                                            : QString();
        return value(QStringLiteral(
                         "SELECT P.IDNum FROM %1 P WHERE P.DcrDate >= ? AND EXISTS (SELECT 1 "
                         "FROM Davrelon.tbMedForm1 F WHERE F.IDNum = P.IDNum) AND NOT EXISTS "
                         "(SELECT 1 FROM Davrelon.tbMedPatient C WHERE C.IDNum = P.IDNum) AND "
                         "NOT EXISTS (SELECT 1 FROM Davrelon.tbMedActual A WHERE A.IDNum = "
                         "P.IDNum)%2 ORDER BY P.IDNum")
                         .arg(table, doctor),
                     {week})
            .toString()
            .trimmed();
    }

    // The doctor of the bill put on the first row of the doctors' grid by code, as the
    // attending physician, with the insurer's share of the fee typed into the PhilHealth cell.
    void enterDoctor(QDialog& d, const Seen& seen) {
        auto& doctors = *child<outside::EntryGrid>(d, "geDoctor");
        const auto clickCell = [&doctors](int row, int col, Qt::MouseButton button) {
            const QRect cell = doctors.cellRect(row, col);
            QTest::mouseClick(doctors.viewport(), button, {},
                              QPoint(cell.left() + 5, cell.center().y()));
        };
        const auto typeIntoCell = [&](int row, int col, const QString& text) {
            clickCell(row, col, Qt::LeftButton);
            QTest::keyClick(doctors.viewport(), Qt::Key_F2);
            auto* editor = doctors.findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(doctors.IsEditing());
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
        };
        typeIntoCell(1, 0, seen.doctorCode);
        ASSERT_EQ(doctors.TextMatrix(1, 0).trimmed(), seen.doctorCode);
        EXPECT_FALSE(doctors.TextMatrix(1, 1).trimmed().isEmpty());
        // The role menu of a right click on the doctor's name.
        clickCell(1, 1, Qt::RightButton);
        auto* menu = d.findChild<QMenu*>("mnuDoctors");
        ASSERT_NE(menu, nullptr);
        menu->findChild<QAction*>("mnuPhysician")->trigger();
        menu->hide();
        QCoreApplication::processEvents();
        EXPECT_EQ(doctors.TextMatrix(1, 6), "P");
        typeIntoCell(1, 3, ui::Format(seen.doctorFee, QStringLiteral("0.00")));
        EXPECT_EQ(ui::Val(doctors.TextMatrix(1, 3)), seen.doctorFee);
        // Moving about the grid keeps the fee typed.
        clickCell(1, 2, Qt::LeftButton);
        clickCell(1, 3, Qt::LeftButton);
        EXPECT_EQ(ui::Val(doctors.TextMatrix(1, 3)), seen.doctorFee);
        EXPECT_EQ(ui::Val(child<QLineEdit>(d, "txtTotalActualPF")->text()), seen.doctorFee);
    }

    // The name of a picture of a window (DAVRELON_SCREENSHOTS): the test, the window, the step.
    const char* shot(const char* window, const char* step) {
        shots_.append(QStringLiteral("%1-%2-%3")
                          .arg(QString::fromLatin1(
                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                          .arg(QString::fromLatin1(window), QString::fromLatin1(step))
                          .replace('/', '_')
                          .toUtf8());
        return shots_.last().constData();
    }
    QList<QByteArray> shots_;

    // The viewer of a printed page: its print button, the printer answered.
    void printFromViewer(const QString& window) {
        dialogs.setPrinterSetupResult(true);
        dialogs.expect(window, [this, window](QDialog& d) {
            testing_support::screenshot(d, shot(qPrintable(window), "shown"));
            QTest::mouseClick(child<QToolButton>(d, "cmdViewerPrint"), Qt::LeftButton);
            d.reject();
            return QDialog::Rejected;
        });
    }

    QString newestPdf(const PdfPrinters& printers) {
        return printers.files.isEmpty() ? QString() : printers.files.last();
    }

    // A behaviour of the day the clerk relies on, named in the failure with what was seen.
    void expectHolds(bool holds, const QString& behaviour, const QString& detail = {}) {
        EXPECT_TRUE(holds) << behaviour.toStdString()
                           << (detail.isEmpty() ? std::string()
                                                : " (" + detail.left(300).toStdString() + ")");
    }

    // Closes a window that asks first, answering Yes.
    void closeAsked(QDialog& d) {
        messages.answer(ui::vbYes);
        d.close();
        if (d.isVisible()) {
            d.reject();
        }
    }

    // The transmittal of the claim: the membership group of the claim chosen, the claim added,
    // the transmittal generated and its letter printed, then the eClaims file written.
    // Answers false when the claim could not be added.
    bool transmit(Seen& seen, bool outPatient) {
        const int memberType =
            value("SELECT MemberType FROM Davrelon.tbMedPatient WHERE IDNum = ?", {seen.idNum})
                .toInt();
        // The eClaims folder of this workstation (and the answer, should the file's place be
        // asked for).
        QSettings().setValue("eClaims/Folder", out_.path());
        dialogs.answerFileName(QDir(out_.path()).filePath("eClaims.xml"));
        bool added = false;
        dialogs.expect("frmTransmittalReport", [&](QDialog& d) {
            testing_support::screenshot(d, shot("frmTransmittalReport", "opened"));
            auto* type = child<QComboBox>(d, "cmbType");
            type->setCurrentIndex(memberType - 1);
            QTest::mouseClick(child<QRadioButton>(d, outPatient ? "optAll(2)" : "optAll(1)"),
                              Qt::LeftButton, {}, QPoint(8, 8));
            // Where the transmittal asks whether the claims fall under PBEF, the clerk answers.
            auto* pbefYes = child<QRadioButton>(d, "OptYes");
            if (pbefYes->isVisibleTo(&d)) {
                QTest::mouseClick(pbefYes, Qt::LeftButton, {}, QPoint(8, 8));
            }
            QLineEdit* number = child<QLineEdit>(d, "txtAdmNum");
            number->clear();
            QTest::keyClicks(number, seen.idNum);
            const int before = messages.count();
            QTest::mouseClick(child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
            testing_support::screenshot(d, shot("frmTransmittalReport", "added"));
            auto& grid = *child<ui::FlexGrid>(d, "flexMSHEntry");
            for (int r = 1; r < grid.Rows(); ++r) {
                added = added || grid.TextMatrix(r, 1).trimmed() == seen.idNum;
            }
            if (!added) {
                const QString said = messages.count() > before ? messages.last().text : QString();
                expectHolds(false,
                            "a claim the screen's controls allow is added to the transmittal, "
                            "or the message says why",
                            said);
                closeAsked(d);
                return int(QDialog::Rejected);
            }
            // Generate: the transmittal's number, and its letter in the viewer, printed.
            printFromViewer("frmView");
            QTest::mouseClick(child<QPushButton>(d, "cmdGenerate"), Qt::LeftButton);
            // eClaims: the window of the date's transmittals writes the file.
            dialogs.expect("frmXML", [this](QDialog& x) {
                testing_support::screenshot(x, shot("frmXML", "opened"));
                QTest::mouseClick(child<QPushButton>(x, "cmdGenerateXML"), Qt::LeftButton);
                x.reject();
                return int(QDialog::Rejected);
            });
            // The date's transmittals, then Generate XML.
            QTest::mouseClick(child<QRadioButton>(d, "optTransType(5)"), Qt::LeftButton, {},
                              QPoint(8, 8));
            QPushButton* xml = child<QPushButton>(d, "cmdGenerateXML");
            expectHolds(xml->isVisible(),
                        "the transmittal window shows Generate XML where the claims are "
                        "checked for eClaims");
            xml->click();
            closeAsked(d);
            return int(QDialog::Rejected);
        });
        main().ssTabMed()->setCurrentIndex(3);
        choose("mnuTransmittalReport");
        return added;
    }

    // The Discharge tab lists the week's discharges (its Search button with an empty box);
    // the patient's confinement below it is the admission, selected.
    void pickDischarged(const Seen& seen) {
        main().ssTabMed()->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(main(), "cmdSearch(2)"), Qt::LeftButton);
        selectConfinement(2, seen.hospNum, seen.idNum);
    }

    // Automatic Computation of the selected admission: the case rate of its diagnosis picked,
    // spread over the bill, saved after the supervisor's sign-in.
    void compute(Seen& seen, const char* window, const char* numberLabel) {
        dialogs.expect(window, [&](QDialog& d) {
            EXPECT_EQ(child<QLabel>(d, numberLabel)->text().trimmed(), seen.idNum);
            testing_support::screenshot(d, shot(window, "opened"));
            auto& charges = *d.findChild<outside::EntryGrid*>("geCompute");
            pickCaseRate(seen.caseRateCode, false, [this](QDialog& picker) {
                testing_support::screenshot(picker, shot("frmLookUp", "opened"));
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdLookPackage(0)"), Qt::LeftButton);
            EXPECT_NE(child<QLabel>(d, "lblCaseRates(0)")->text(), "NONE");
            const int total = charges.Rows() - 1;
            seen.actualCharges = ui::Val(charges.TextMatrix(total, 1).remove(','));
            seen.hciShare = ui::Val(charges.TextMatrix(total, 2).remove(','));
            EXPECT_GT(seen.hciShare, 0);
            if (!seen.doctorCode.isEmpty()) {
                enterDoctor(d, seen);
            }
            testing_support::screenshot(d, shot(window, "spread"));
            supervisorSignsIn();
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
            if (d.isVisible()) {
                d.reject();
            }
            return d.result();
        });
        choose("mnuAutomaticComputation");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        ASSERT_EQ(value("SELECT COUNT(*) FROM Davrelon.tbMedActual WHERE IDNum = ?", {seen.idNum})
                      .toInt(),
                  1)
            << messages.texts().join(" / ").toStdString();
        const data::RecordSet actual = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual "
            "WHERE IDNum = ?",
            {seen.idNum});
        EXPECT_NEAR(actual.toDouble("MedRoomBoard") + actual.toDouble("MedDrug") +
                        actual.toDouble("MedOthers") + actual.toDouble("MedOR"),
                    seen.hciShare, 0.005);
    }

    // The Computed tab's row of the claim, selected. The tab lists the day's computations (its
    // "computed today" box, checked as it opens): the claim's is there when it was computed on
    // the day the list was read, and not there once a midnight passed since its computation,
    // when the clerk clears the box to find it.
    void selectComputed(const Seen& seen, bool outPatient) {
        main().ssTabMed()->setCurrentIndex(3);
        QTest::mouseClick(child<QRadioButton>(main(), outPatient ? "optInOut(1)" : "optInOut(0)"),
                          Qt::LeftButton, {}, QPoint(8, 8));
        auto* today = child<QCheckBox>(main(), "chkRecent");
        if (!today->isChecked()) {
            QTest::mouseClick(today, Qt::LeftButton, {}, QPoint(8, 8));
        }
        ASSERT_TRUE(today->isChecked());
        const QDate computed =
            db().open("SELECT DateComputed FROM Davrelon.tbMedActual WHERE IDNum = ?", {seen.idNum})
                .toDateTime("DateComputed")
                .date();
        ASSERT_TRUE(computed.isValid()) << "no computation of " << seen.idNum.toStdString();
        const QDate before = QDate::currentDate();
        EXPECT_LE(computed, before) << "computed on a day after today";
        search(3, seen.idNum);
        const QDate after = QDate::currentDate();
        if (computed != before || before != after) {
            if (computed < before) {
                for (int r = list(3).FixedRows(); r < list(3).Rows(); ++r) {
                    EXPECT_NE(list(3).TextMatrix(r, 1).trimmed(), seen.idNum)
                        << "the list of the computations of " << after.toString().toStdString()
                        << " shows one of " << computed.toString().toStdString();
                }
            }
            QTest::mouseClick(today, Qt::LeftButton, {}, QPoint(8, 8));
            ASSERT_FALSE(today->isChecked());
            search(3, seen.idNum);
        }
        const int row = rowOf(3, 1, seen.idNum);
        ASSERT_GT(row, 0) << "the computed list does not show " << seen.idNum.toStdString();
        clickRow(3, row);
    }

    // Data Entry on the computed claim: the checker recorded, the claim saved, Claim Form 2
    // printed from its viewer.
    void enterAndPrintForm2(Seen& seen, bool outPatient, PdfPrinters& printers) {
        selectComputed(seen, outPatient);
        if (HasFatalFailure()) {
            return;
        }
        dialogs.expect("frmEntryACR", [&](QDialog& d) {
            EXPECT_EQ(child<QLineEdit>(d, "txtPatInfo(0)")->text().trimmed(), seen.idNum);
            seen.lastName = child<QLineEdit>(d, "txtPatInfo(2)")->text().trimmed();
            testing_support::screenshot(d, shot("frmEntryACR", "opened"));
            // The checker of Claim Form 2: the clerk, in the claim processors' window.
            dialogs.expect("frmClaimProcessors", [this](QDialog& p) {
                QLineEdit* code = child<QLineEdit>(p, "txtcf2(0)");
                QTest::keyClicks(code, QString::fromLatin1(walk::kClerk));
                QTest::keyClick(code, Qt::Key_Return);
                supervisorSignsIn();
                QTest::mouseClick(child<QPushButton>(p, "cmdcf2Save"), Qt::LeftButton);
                p.reject();
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdProcessor"), Qt::LeftButton);
            // The final diagnosis as the medical records have it, where the claim has none.
            auto& dx = *child<outside::EntryGrid>(d, "geDx");
            if (dx.TextMatrix(1, 1).trimmed().isEmpty()) {
                dx.setTextMatrix(1, 1, seen.diagnosis);
                dx.setTextMatrix(1, 2, seen.icd);
            }
            // A new out-patient claim leaves the days to the clerk: one for a visit of a day.
            QLineEdit* days = child<QLineEdit>(d, "txtDays");
            if (outPatient && days->text().trimmed().isEmpty()) {
                QTest::keyClicks(days, QStringLiteral("1"));
            }
            // The patient's relationship to the member as Claim Form 1 recorded it (the patient
            // picked has one); where none is recorded, the clerk chooses the member ("Self").
            bool related = false;
            for (int i = 0; i < 4; ++i)
                related = related ||
                          child<QRadioButton>(d, QStringLiteral("optRel(%1)").arg(i))->isChecked();
            expectHolds(related,
                        "a new claim opens with the relationship its Claim Form 1 recorded",
                        seen.idNum);
            if (!related)
                QTest::mouseClick(child<QRadioButton>(d, "optRel(0)"), Qt::LeftButton, {},
                                  QPoint(8, 8));
            supervisorSignsIn();
            QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
            EXPECT_EQ(
                value("SELECT COUNT(*) FROM Davrelon.tbMedPatient WHERE IDNum = ?", {seen.idNum})
                    .toInt(),
                1)
                << messages.texts().join(" / ").toStdString();
            QTest::mouseClick(child<QPushButton>(d, "cmdPrintClaim"), Qt::LeftButton);
            supervisorSignsIn();
            printFromViewer("frmViewForm2");
            QTest::mouseClick(child<QRadioButton>(d, "optRevise(0)"), Qt::LeftButton, {},
                              QPoint(8, 8));
            QTest::mouseClick(child<QPushButton>(d, "cmdPrint2"), Qt::LeftButton);
            d.reject();
            return int(QDialog::Rejected);
        });
        const int before = static_cast<int>(printers.files.size());
        choose("mnuDavrelonDataEntry");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        ASSERT_GT(printers.files.size(), before) << "Claim Form 2 was not printed";
        const QString form2 = pdfPages(newestPdf(printers)).join("\n");
        seen.form2 = form2;
        const std::string page = form2.toStdString();
        EXPECT_TRUE(form2.contains(seen.idNum)) << page;
        EXPECT_TRUE(form2.contains(seen.lastName, Qt::CaseInsensitive)) << page;
        EXPECT_TRUE(form2.contains(seen.admitted.toString("MM/dd/yyyy"))) << page;
        EXPECT_TRUE(form2.contains(seen.discharged.toString("MM/dd/yyyy"))) << page;
        EXPECT_TRUE(form2.contains(seen.icd)) << page;
        EXPECT_TRUE(form2.contains(printed(seen.actualCharges))) << page;
        expectHolds(
            QRegularExpression(QStringLiteral("TOTAL +%1 +%2")
                                   .arg(QRegularExpression::escape(printed(seen.actualCharges)),
                                        QRegularExpression::escape(printed(seen.hciShare))))
                .match(form2)
                .hasMatch(),
            "Claim Form 2's Part III totals are the computed shares", printed(seen.hciShare));
        if (state::site().form2PrintsPatientColumns) {
            // what the patient is asked for is the bill less the insurer's share, as the
            // eClaims file says
            const QString patient = printed(seen.actualCharges - seen.hciShare);
            expectHolds(
                QRegularExpression(QStringLiteral("TOTAL +%1 +%2 +%3")
                                       .arg(QRegularExpression::escape(printed(seen.actualCharges)),
                                            QRegularExpression::escape(printed(seen.hciShare)),
                                            QRegularExpression::escape(patient)))
                    .match(form2)
                    .hasMatch(),
                "Claim Form 2's patient total is the bill less the insurer's share", patient);
        }
        expectHolds(
            form2.contains(
                QLocale(QLocale::English).toString(seen.dischargedAt, QStringLiteral("hh:mm AP"))),
            "Claim Form 2 prints the stored discharge time", seen.dischargedAt.toString("hh:mm"));
        expectHolds(!form2.contains("01-01-1900"), "an empty date prints empty on Claim Form 2");
        expectHolds(!form2.contains("True") && !form2.contains("False"),
                    "Claim Form 2 prints no True/False");
        EXPECT_EQ(
            value("SELECT isForm2Printed FROM Davrelon.tbMedPatient WHERE IDNum = ?", {seen.idNum})
                .toInt(),
            1);
    }

    // The statement of account of the computed claim, then the transmittal, its letter and
    // the eClaims file, each read back.
    void checkStatementAndTransmittal(Seen& seen, bool outPatient, PdfPrinters& printers) {
        // The statement of account, from the Computed tab's row.
        selectComputed(seen, outPatient);
        if (HasFatalFailure()) {
            return;
        }
        const int printedBefore = static_cast<int>(printers.files.size());
        printFromViewer("frmView");
        choose("mnu_SOACompleteVer2");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        ASSERT_GT(printers.files.size(), printedBefore) << "the statement was not printed";
        const QString statement = pdfPages(newestPdf(printers)).join("\n");
        EXPECT_TRUE(statement.contains(seen.lastName, Qt::CaseInsensitive))
            << statement.toStdString();
        EXPECT_TRUE(statement.contains(seen.idNum)) << statement.toStdString();
        EXPECT_TRUE(statement.contains(printed(seen.actualCharges))) << statement.toStdString();
        expectHolds(statement.contains(printed(seen.hciShare)),
                    "the statement's PhilHealth column shows the computed shares",
                    printed(seen.hciShare));

        // The transmittal.
        const int beforeLetter = static_cast<int>(printers.files.size());
        if (!transmit(seen, outPatient)) {
            return;
        }
        const data::RecordSet claim =
            db().open("SELECT TransmittalNum, TransDate FROM Davrelon.tbMedPatient WHERE IDNum = ?",
                      {seen.idNum});
        seen.transmittalNum = claim.text("TransmittalNum").trimmed();
        ASSERT_FALSE(seen.transmittalNum.isEmpty());
        EXPECT_EQ(claim.toDateTime("TransDate").date(), QDate::currentDate());
        ASSERT_GT(printers.files.size(), beforeLetter) << "the letter was not printed";
        const QString letter = pdfPages(newestPdf(printers)).join("\n");
        EXPECT_TRUE(letter.contains(seen.lastName, Qt::CaseInsensitive)) << letter.toStdString();
        EXPECT_TRUE(letter.contains(seen.idNum)) << letter.toStdString();
        EXPECT_TRUE(letter.contains(printed(seen.hciShare))) << letter.toStdString();
        EXPECT_TRUE(letter.contains(seen.admitted.toString("MM/dd/yyyy"))) << letter.toStdString();
        expectHolds(letter.contains(
                        "For the month of " +
                            QLocale(QLocale::English).toString(QDate::currentDate(), "MMMM yyyy"),
                        Qt::CaseInsensitive),
                    "the transmittal letter names the transmittal's month");

        // The eClaims file of the day's transmittal.
        const QStringList files = QDir(out_.path()).entryList({"*.xml"}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << messages.texts().join(" / ").toStdString()
                                   << "; windows: " << dialogs.executed().join(" / ").toStdString();
        QFile file(QDir(out_.path()).filePath(files.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        const std::string text = xml.toStdString();
        EXPECT_EQ(attribute(xml, "CLAIM", "pClaimNumber"), seen.idNum) << text;
        EXPECT_EQ(attribute(xml, "CF2", "pAdmissionDate"), seen.admitted.toString("MM-dd-yyyy"));
        EXPECT_EQ(attribute(xml, "CF2", "pDischargeDate"), seen.discharged.toString("MM-dd-yyyy"));
        EXPECT_EQ(attribute(xml, "ICDCODE", "pICDCode"), seen.icd);
        EXPECT_DOUBLE_EQ(attribute(xml, "HCIFEES", "pTotalActualCharges").toDouble(),
                         seen.actualCharges);
        EXPECT_DOUBLE_EQ(attribute(xml, "HCIFEES", "pPhilhealthBenefit").toDouble(), seen.hciShare);
        expectHolds(
            attribute(xml, "CF1", "pPatientLastName").compare(seen.lastName, Qt::CaseInsensitive) ==
                0,
            "the eClaims file names the patient and the member (CF1)",
            attribute(xml, "CF1", "pPatientLastName") + " / " + seen.lastName + " / " + seen.idNum +
                " / " + attribute(xml, "CF1", "pMemberLastName"));
        expectHolds(attribute(xml, "CF2", "pDischargeTime") ==
                        QLocale(QLocale::English).toString(seen.dischargedAt, "hh:mmAP"),
                    "the eClaims file has the stored discharge time",
                    attribute(xml, "CF2", "pDischargeTime"));
        expectHolds(!attribute(xml, "DISCHARGE", "pDischargeDiagnosis").isEmpty(),
                    "the eClaims file has the discharge diagnosis");
    }

    // The receipt of the day that pays one earlier case-rate claim whole, as the making of the
    // demo tells it (davrelon-db prints the same): its number, the claim and the part it pays.
    const server::DemoOpenReceipt* wholeClaimReceipt() {
        for (const server::DemoOpenReceipt& r : demo_->summary().openReceipts) {
            if (r.claims.size() == 1 && r.claims[0].part == r.claims[0].whole &&
                value("SELECT AdmDate FROM Davrelon.tbMedPatient WHERE IDNum = ?",
                      {r.claims[0].idNum})
                        .toDateTime()
                        .date() >= state::settings().datACRFormsImplementationDate.date()) {
                return &r;
            }
        }
        return nullptr;
    }

    // The insurer's payment of the day: its check reached the cashier, whose receipt with money
    // left (as the demo lists it) pays an earlier case-rate claim whole; the supervisor opens
    // Payment Entry from the Posted tab, types the receipt and the shares as the claim's
    // computation has them, saves; the payment list shows the claim paid in full. Then the
    // statement of the walk's own charges (the toolbar's Statement of Accounts) prints the
    // insurer's share once, and the balance it leaves.
    void payAndPrintCharges(Seen& seen, bool outPatient, PdfPrinters& printers) {
        const server::DemoOpenReceipt* open = wholeClaimReceipt();
        ASSERT_NE(open, nullptr) << "the demo has no receipt with money left for a case-rate claim";
        const QString receipt = open->number;
        const QString paidClaim = open->claims[0].idNum;
        const ui::Money receiptAmount = ui::Money::fromRaw(open->amount * 100);
        const data::RecordSet actual = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE "
            "IDNum = ?",
            {paidClaim});
        const char* const shareBoxes[] = {"txtRoomBoard", "txtDrugs", "txtOthers", "txtORAmt"};
        ui::Money shares[4];
        ui::Money total;
        for (int c = 0; c < 4; ++c) {
            shares[c] = ui::Money::fromVariant(actual.at(0, c));
            total += shares[c];
        }
        const auto shown = [](ui::Money m) { return ui::Format(m, "#########0.00"); };

        // The clerk holds no right to post payments: the office's supervisor, who does, starts
        // the program at the posting desk.
        ui::Instances::unloadAll();
        state::resetGlobals();
        logIn(walk::kSupervisor, walk::kSupervisorPassword);
        main().ssTabMed()->setCurrentIndex(4);
        QTest::mouseClick(child<QRadioButton>(main(), walk::kindOption(paidClaim)), Qt::LeftButton,
                          {}, QPoint(8, 8));
        search(4, paidClaim);
        const int row = rowOf(4, 4, paidClaim);
        ASSERT_GT(row, 0) << "the posted list does not show " << paidClaim.toStdString();
        clickRow(4, row);
        ui::Money tax;
        dialogs.expect("frmPaymentListNew", [&](QDialog& list) {
            testing_support::screenshot(list, shot("frmPaymentListNew", "opened"));
            EXPECT_EQ(child<QLabel>(list, "lblDetails(0)")->text(), " " + shown(total));
            EXPECT_TRUE(child<QRadioButton>(list, "optUnder")->isChecked());
            dialogs.expect("frmPayment", [&](QDialog& d) {
                QLineEdit* number = child<QLineEdit>(d, "txtPayment");
                number->setFocus();
                QTest::keyClicks(number, receipt);
                QTest::keyClick(number, Qt::Key_Return);
                EXPECT_EQ(child<QLineEdit>(d, "txtORAmount")->text(), shown(receiptAmount))
                    << messages.texts().join(" / ").toStdString();
                for (int c = 0; c < 4; ++c) {
                    QLineEdit* box = child<QLineEdit>(d, shareBoxes[c]);
                    QTest::mouseClick(box, Qt::LeftButton);
                    if (shares[c] != ui::Money()) {
                        QTest::keyClicks(box, shares[c].toString());
                    }
                    QTest::keyClick(box, Qt::Key_Return);
                    EXPECT_EQ(outside::boxAmount(box->text()), shares[c]) << shareBoxes[c];
                }
                tax = outside::boxAmount(child<QLineEdit>(d, "txtTax")->text());
                EXPECT_EQ(child<QLineEdit>(d, "txtEntry")->text(), shown(total - tax));
                expectHolds(total - tax == receiptAmount,
                            "the receipt pays the claim's shares less the tax withheld",
                            shown(total - tax) + " against " + shown(receiptAmount));
                testing_support::screenshot(d, shot("frmPayment", "typed"));
                if (state::hospital().blnAllowUserVerification) {
                    supervisorSignsIn();
                }
                // A receipt without other payments: no question whether they take this date.
                QTest::mouseClick(child<QPushButton>(d, "cmdSave"), Qt::LeftButton);
                EXPECT_FALSE(d.isVisible()) << messages.texts().join(" / ").toStdString();
                return d.isVisible() ? int(QDialog::Rejected) : d.result();
            });
            QTest::mouseClick(child<QPushButton>(list, "cmdNew"), Qt::LeftButton);
            auto* payments = child<QTreeWidget>(list, "lvPayment");
            EXPECT_EQ(payments->topLevelItemCount(), 1);
            expectHolds(child<QLabel>(list, "lblDetails(1)")->text() == " " + shown(total) &&
                            child<QRadioButton>(list, "optFull")->isChecked(),
                        "the payment list shows the claim paid in full, the tax withheld counted",
                        child<QLabel>(list, "lblDetails(1)")->text());
            EXPECT_EQ(child<QLabel>(list, "lblDetails(2)")->text(), " 0.00 ");
            testing_support::screenshot(list, shot("frmPaymentListNew", "paid"));
            QTest::mouseClick(child<QPushButton>(list, "cmdClose"), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        choose("mnuPaymentEntry");
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        const data::RecordSet payment = db().open(
            "SELECT ORNumber, Amount, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt FROM "
            "Davrelon.tbMedPayment WHERE IDNum = ?",
            {paidClaim});
        ASSERT_EQ(payment.recordCount(), 1);
        EXPECT_EQ(ui::Money::fromVariant(payment.value("Amount")), total - tax);
        EXPECT_EQ(ui::Money::fromVariant(payment.value("Tax")), tax);
        EXPECT_EQ(ui::Money::fromVariant(payment.value("DrugAmt")), shares[1]);

        // The charges statement from the Computed tab's row, printed from its viewer.
        selectComputed(seen, outPatient);
        if (HasFatalFailure()) {
            return;
        }
        const int before = static_cast<int>(printers.files.size());
        printFromViewer("frmView");
        QAction* statement = main().findChild<QAction*>("tbDavrelon.Buttons(9)");
        ASSERT_NE(statement, nullptr);
        statement->trigger();
        EXPECT_FALSE(dialogs.pending()) << messages.texts().join(" / ").toStdString();
        ASSERT_GT(printers.files.size(), before) << "the charges statement was not printed";
        const QString page = pdfPages(newestPdf(printers)).join("\n");
        // Charges, discounts, the insurer's share (the hospital's and the billed doctors'),
        // the balance.
        const QList<double> totals = lineFigures(page, "TOTAL CHARGES");
        ASSERT_EQ(totals.size(), 4) << page.toStdString();
        const double doctors =
            db().scalar(
                    QStringLiteral("SELECT COALESCE(SUM(D.DavrelonPF), 0) FROM "
                                   "Davrelon.tbMedDoctors D WHERE D.IDNum = ? AND EXISTS "
                                   "(SELECT 1 FROM %1 B WHERE B.IDNum = D.IDNum AND "
                                   "B.RevenueID = 'MD' AND B.ItemID = D.DocCode)")
                        .arg(outPatient ? "Billing.tbBillOPDailyOut" : "Billing.tbBillDailyBill"),
                    {seen.idNum})
                .toDouble();
        expectHolds(std::abs(totals[2] - (seen.hciShare + doctors)) < 0.005,
                    "the charges statement counts the insurer's share once",
                    QStringLiteral("%1 against %2").arg(totals[2]).arg(seen.hciShare + doctors));
        EXPECT_NEAR(totals[3], totals[0] - totals[1] - totals[2], 0.005) << page.toStdString();
    }
};

// The admission's numbers and dates as the registration holds them.
void readAdmission(data::Db& db, Seen& seen, bool outPatient) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT HospNum, AdmDate, DcrDate FROM %1 WHERE IDNum = ?")
                    .arg(outPatient ? "Patient_Data.tbOutPatient" : "Patient_Data.tbPatient"),
                {seen.idNum});
    seen.hospNum = rs.text("HospNum").trimmed();
    seen.admitted = rs.toDateTime("AdmDate").date();
    seen.discharged = rs.toDateTime("DcrDate").date();
    seen.dischargedAt = rs.toDateTime("DcrDate").time();
    const data::RecordSet dx =
        db.open("SELECT ICDCode, ICDDiagnosis FROM Patient_Data.tbPatientDiagnosis WHERE IDNum = ?",
                {seen.idNum});
    seen.icd = dx.text("ICDCode").trimmed();
    seen.diagnosis = dx.text("ICDDiagnosis").trimmed();
    // The case rate of the operation done, else of the diagnosis.
    seen.caseRateCode =
        db.scalar("SELECT RVSCode FROM Patient_Data.tbPatientProcedure WHERE IDNum = ?",
                  {seen.idNum})
            .toString()
            .trimmed();
    if (seen.caseRateCode.isEmpty()) {
        seen.caseRateCode =
            db.scalar("SELECT ICDCode FROM Patient_Data.tbPatientDiagnosis WHERE IDNum = ?",
                      {seen.idNum})
                .toString()
                .trimmed();
    }
}

TEST_P(ClerksDay, InPatientFromDischargeToEClaims) {
    Seen seen;
    seen.idNum = admittedPatient(false);
    ASSERT_FALSE(seen.idNum.isEmpty()) << "the demo has no in-patient to claim this week";
    readAdmission(db(), seen, false);
    PdfPrinters printers(out_.path());
    logIn();

    pickDischarged(seen);
    ASSERT_FALSE(HasFatalFailure());
    testing_support::screenshot(main(), shot("frmDavrelon", "discharged"));
    compute(seen, "frmMedComputationACR", "lblPatInfo(3)");
    enterAndPrintForm2(seen, false, printers);
    checkStatementAndTransmittal(seen, false, printers);
    payAndPrintCharges(seen, false, printers);
}

// The doctor of the bill computed with the claim: the clerk puts the doctor on the doctors'
// grid by code, gives the role, types the insurer's share of the fee, saves; the claim's doctor
// rows keep the fee, and Claim Form 2 prints it.
TEST_P(ClerksDay, DoctorsFeeTypedOnTheComputationIsOnClaimForm2) {
    Seen seen;
    seen.idNum = admittedPatient(false, true);
    ASSERT_FALSE(seen.idNum.isEmpty()) << "the demo has no in-patient with a billed doctor";
    readAdmission(db(), seen, false);
    seen.doctorCode = value(
                          "SELECT B.ItemID FROM Billing.tbBillDailyBill B WHERE B.IDNum = ? AND "
                          "B.RevenueID = 'MD' AND B.Amount >= 1500 ORDER BY B.ItemID",
                          {seen.idNum})
                          .toString()
                          .trimmed();
    seen.doctorFee = 1357;
    PdfPrinters printers(out_.path());
    logIn();
    pickDischarged(seen);
    ASSERT_FALSE(HasFatalFailure());
    compute(seen, "frmMedComputationACR", "lblPatInfo(3)");
    for (const char* table : {"tbMedActualDoctor", "tbMedDoctors"}) {
        EXPECT_DOUBLE_EQ(
            value(QStringLiteral("SELECT DavrelonPF FROM Davrelon.%1 WHERE IDNum = ? AND "
                                 "DocType = 'P'")
                      .arg(table),
                  {seen.idNum})
                .toDouble(),
            seen.doctorFee)
            << table;
    }
    enterAndPrintForm2(seen, false, printers);
    expectHolds(seen.form2.contains(printed(seen.doctorFee)),
                "Claim Form 2 prints the doctor's fee typed on the computation",
                printed(seen.doctorFee));
}

TEST_P(ClerksDay, OutPatientVisitFromTheListToEClaims) {
    Seen seen;
    seen.idNum = admittedPatient(true);
    ASSERT_FALSE(seen.idNum.isEmpty()) << "the demo has no out-patient visit to claim this week";
    readAdmission(db(), seen, true);
    PdfPrinters printers(out_.path());
    logIn();

    // The Out-Patient tab: the visits of past days ("Current" lists today's), searched by the
    // visit's number.
    main().ssTabMed()->setCurrentIndex(1);
    QTest::mouseClick(child<QRadioButton>(main(), "optPast"), Qt::LeftButton, {}, QPoint(8, 8));
    search(1, seen.idNum.left(seen.idNum.size() - 1));
    const int row = rowOf(1, 1, seen.idNum);
    ASSERT_GT(row, 0) << "the out-patient list does not show " << seen.idNum.toStdString();
    clickRow(1, row);
    testing_support::screenshot(main(), shot("frmDavrelon", "outpatients"));
    compute(seen, "frmMedComputationOPACR", "lblPatInfo(2)");
    enterAndPrintForm2(seen, true, printers);
    checkStatementAndTransmittal(seen, true, printers);
    payAndPrintCharges(seen, true, printers);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClerksDay,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
