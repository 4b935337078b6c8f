// One doctor's money is the same on every output, role by role. On demo claims of each Claim
// Form 2 layout (case rates, the Form 2 era, the old forms) one doctor is the physician and the
// surgeon, the HMO pays part of the doctor's billed fee (one amount for the doctor), the
// doctor's senior citizen's discount is billed on two FD lines (one amount for the doctor), the
// anesthesiologist's discount is more than what the insurer leaves of his fee, the
// anesthesiologist's kept patient share is less than the fee beyond the insurer's (no output
// reads it: each gives the co-pay after the discount as it takes effect), the
// surgeon's insurer fee is a typed one, and the doctors' payments are stored surgeon first.
// Under the doctors' payment register (module setting 21 on, then off: the physician's payment
// recorded without its role, as an earlier version recorded it) and under the older rule (the
// payment on the doctor's row of the claim), every figure a clerk reads of those doctors
// agrees: the saved computation's statement lines, the statement of account in its three
// layouts and the charges statement, Claim Form 2 with its Part V (and the HMO and discount lines
// of the site that prints them), the eClaims file, the transmittal letter, the payment list, the
// doctors' fee payments of a receipt, the registers of the fees paid on a day (the payment
// summary for doctors, the doctors' fee collection, the service patients' list), the unpaid
// doctors' fees, the fees' aging and the doctors' patients; on both engines.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>

#include "DemoFixture.h"
#include "EngineSupport.h"
#include "Form2Fixture.h"
#include "LookupDb.h"
#include "Scripted.h"
#include "TestDb.h"
#include "ViewerKindCheck.h"
#include "data/Db.h"
#include "printing/Form2Driver.h"
#include "printing/engine/Report.h"
#include "printing/frmView.h"
#include "printing/frmView2.h"
#include "printing/frmView3.h"
#include "printing/frmViewForm2.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "transmittal/TransmittalLetter.h"
#include "transmittal/eClaimsWriter.h"
#include "ui/Instances.h"
#include "ui/Windows.h"

namespace doctor_role_money {

using printing_test::CapturedPage;
using printing_test::figureLinesOf;
using testing_support::Backend;
using testing_support::child;

// A role row of the claims' doctors, the worked example every claim carries: the fees and the
// insurer's case parts stored, the patient's share the claim keeps, the HMO's part and the
// discount the outputs give the role, and what is paid of it. The HMO pays 3,000.00 of doctor
// ROLE1's billed fee (one row for the doctor): spread over the doctor's roles by what each
// leaves after the insurer and the discount (950.13 and 5,389.62), the physician's part is
// 3,000.00 x 950.13 / 6,339.75 = 449.61 and the surgeon's the rest. ROLE1's discount of
// 1,000.00 (billed as 600.00 and 400.00) is spread over what the roles leave after the insurer
// (1,100.00 and 6,239.75): 149.87 and 850.13. ROLE2's discount of 2,500.00 takes effect up to
// the 1,776.00 the insurer leaves of his fee; ROLE2's kept patient share is 100.00 less than
// that.
struct RoleFee {
    const char* doctor;
    const char* role;
    const char* name;
    double actual;
    double insurer;  // the surgeon's typed over the computed one
    double first;    // the insurer's share of the first and second case rate
    double second;
    double hmo;
    double discount;  // as it takes effect
    double kept;      // the patient's share the claim keeps
    double paid;
    double due() const { return actual - hmo - insurer - discount; }
    // The co-pay: what the fee leaves beyond the insurer's share after the discount.
    double coPay() const { return actual - insurer - discount; }
    double unpaid() const { return insurer - paid; }
};

// Stored in this order: the surgeon before the physician, in every table.
const RoleFee roleFees[] = {
    {"ROLE1", "S", "ROLE ONE, MARIA (Surgeon)", 12480.00, 6240.25, 4000.00, 2240.25, 2550.39,
     850.13, 6239.75, 3000.00},
    {"ROLE2", "A", "ROLE TWO, JUAN", 3000.00, 1224.00, 1224.00, 0.00, 0.00, 1776.00, 1676.00,
     1000.00},
    {"ROLE1", "P", "ROLE ONE, MARIA (Physician)", 2600.00, 1500.00, 1500.00, 0.00, 449.61, 149.87,
     1100.00, 1500.00},
};
// The Form 2 era claim's second physician: the claim prints on two forms.
const RoleFee secondPhysician = {
    "ROLE3", "P2", "ROLE THREE, ANA", 800.00, 400.00, 400.00, 0.00, 0.00, 0.00, 400.00, 0.00};
// The doctors' discounts as billed: ROLE1's on two lines.
const std::pair<const char*, double> billedDiscounts[] = {
    {"ROLE1", 600.00}, {"ROLE2", 2500.00}, {"ROLE1", 400.00}};

enum class PaymentRule { Register, OnTheDoctorRow };

// The payments of a round of the test and the module setting 21 (doctors' fee payments go to the
// register) it runs under.
struct PaymentRound {
    const char* what;
    PaymentRule rule;
    int setting21;
};
const PaymentRound paymentRounds[] = {
    {"the payment register", PaymentRule::Register, 1},
    {"the payment register, the module setting off", PaymentRule::Register, 0},
    {"the payment on the doctor's row", PaymentRule::OnTheDoctorRow, 0},
};

QString amount(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

QList<QStringList> sorted(QList<QStringList> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool hasText(const std::vector<CapturedPage>& pages, const QString& text) {
    return std::any_of(pages.begin(), pages.end(),
                       [&](const CapturedPage& p) { return p.has(text); });
}

// The claims of the test, one of each layout.
struct Claims {
    QString caseRate;  // in a transmittal the eClaims file takes
    QString form2;     // printed on two forms (a second physician)
    QString oldForms;
    QStringList all() const { return {caseRate, form2, oldForms}; }
};

class DoctorRoleMoney : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        printing_test::signInOnDemo(*tdb_, 120);
        state::settings().blnAllowPrintPartV = true;
        state::settings().blnAllowPrintOutDiagnosis = false;
        state::settings().blnAllowSeparatePart45 = false;
        state::settings().blnPart34OnEntry = false;
        for (const RoleFee& f : {roleFees[0], roleFees[1], secondPhysician}) {
            const QString name = QString::fromLatin1(f.name).section(QLatin1String(" ("), 0, 0);
            db().execute(
                "INSERT INTO Build_File.tbcoDoctor (DoctorID, PhilHealthNum, LastName, FirstName, "
                "MiddleName, TIN) VALUES (?, ?, ?, ?, '', '123-456-789')",
                {f.doctor, QStringLiteral("1100-%1").arg(f.doctor), name.section(", ", 0, 0),
                 name.section(", ", 1)});
        }
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
    }
    data::Db& db() { return tdb_->db(); }

    // In-patient claims with a saved computation admitted in [from, until).
    QStringList computedInPatients(const QDate& from, const QDate& until, const QString& more) {
        const data::RecordSet rs = db().open(
            "SELECT P.IDNum FROM Davrelon.tbMedPatient P JOIN Davrelon.tbMedActual A ON "
            "A.IDNum = P.IDNum WHERE P.AdmDate >= ? AND P.AdmDate < ? AND P.DcrDate IS NOT NULL "
            "AND P.IDNum NOT LIKE '%B' AND P.IDNum NOT LIKE '%D' " +
                more + " ORDER BY P.IDNum",
            {QDateTime(from, QTime(0, 0)), QDateTime(until, QTime(0, 0))});
        QStringList ids;
        for (int r = 0; r < rs.recordCount(); ++r) {
            ids << rs.at(r, 0).toString().trimmed();
        }
        return ids;
    }

    // A claim of each layout; the case-rate one transmitted once (not refiled), in a transmittal
    // whose eClaims file is written.
    Claims chooseClaims() {
        const QDate formsStart = state::settings().datFormsImplementationDate.date();
        const QDate caseRates = state::settings().datACRFormsImplementationDate.date();
        Claims c;
        for (const QString& id : computedInPatients(
                 caseRates, QDate(9999, 1, 1),
                 "AND COALESCE(P.TrackingNumber, '') <> '' AND P.TransmittalNum IS NOT NULL "
                 "AND (SELECT COUNT(*) FROM Davrelon.tbMedTransmittal T WHERE T.IDNum = "
                 "P.IDNum) = 1")) {
            if (eClaimsFile(id).has_value()) {
                c.caseRate = id;
                break;
            }
        }
        const QStringList form2 = computedInPatients(formsStart, caseRates, QString());
        const QStringList old = computedInPatients(QDate(1900, 1, 1), formsStart, QString());
        c.form2 = form2.value(0);
        c.oldForms = old.value(0);
        return c;
    }

    // The claim's doctors as the example has them, every row stored afresh, surgeon first.
    void storeDoctors(const QString& id, bool withSecondPhysician) {
        for (const char* sql :
             {"DELETE FROM Davrelon.tbMedDoctors WHERE IDNum = ?",
              "DELETE FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?",
              "DELETE FROM Davrelon.tbMedDoctorPayment WHERE IDNum = ?",
              "DELETE FROM Billing.tbBillHMOChargesDetailed WHERE IDNum = ? AND RevenueID = 'MD'",
              "DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'FD'"}) {
            db().execute(sql, {id});
        }
        std::vector<RoleFee> fees(std::begin(roleFees), std::end(roleFees));
        if (withSecondPhysician) {
            fees.push_back(secondPhysician);
        }
        for (const RoleFee& f : fees) {
            const QString name = QString::fromLatin1(f.name).section(QLatin1String(" ("), 0, 0);
            db().execute(
                "INSERT INTO Davrelon.tbMedDoctors (IDNum, DocType, DocCode, DoctorName, "
                "ServicePerformed, TinNumber, PHICNumber, DatePerformed, ActualPF, DavrelonPF, "
                "PatientPF) VALUES (?, ?, ?, ?, 'CARE', '123-456-789', ?, NULL, ?, ?, ?)",
                {id, f.role, f.doctor, name, QStringLiteral("1100-%1").arg(f.doctor), f.actual,
                 f.insurer, f.kept});
            db().execute(
                "INSERT INTO Davrelon.tbMedActualDoctor (IDNum, DoctorID, DocType, ActualPF, "
                "DavrelonPF, FirstCase, SecondCase, OrderNum, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, "
                "NULL, '1001')",
                {id, f.doctor, f.role, f.actual, f.insurer, f.first, f.second});
        }
        db().execute(
            "INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) VALUES "
            "(?, 'ROLE1', 'MD', 3000)",
            {id});
        db().execute("UPDATE Davrelon.tbMedActual SET isPTB = 'Y' WHERE IDNum = ?", {id});
        storeDiscounts(id);
    }

    // The doctors' discounts on the claim's bill, on its discharge day.
    void storeDiscounts(const QString& id) {
        const QVariant day =
            db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id});
        int n = 0;
        for (const auto& [doctor, amount] : billedDiscounts) {
            db().execute(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, ItemID, RevenueID, Quantity, Amount, "
                "RefNum, TransDate, LocationID, Description) VALUES (?, ?, 'FD', 1, ?, ?, ?, '', "
                "?)",
                {id, doctor, amount, QStringLiteral("FD%1").arg(++n), day,
                 QStringLiteral("Senior citizen discount %1 %2").arg(doctor).arg(n)});
        }
    }
    void removeDiscounts(const QString& id) {
        db().execute("DELETE FROM Billing.tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'FD'",
                     {id});
    }

    // The claim's computation saved again: its statement lines from its charge lines (the
    // compensable items taken away), as the save writes them.
    void saveStatementLines(const QString& id) {
        db().execute("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ?", {id});
        db().call("Davre_SavePHICSOA", {id, "1001"});
    }

    // The day the claim's doctors are paid: the day after the discharge.
    QDate paidDay(const QString& id) {
        return db()
            .scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
            .toDateTime()
            .date()
            .addDays(1);
    }

    // The doctors' payments of the example: receipt ORROLE-1 pays ROLE1's surgeon's and then
    // physician's fees, ORROLE-2 part of ROLE2's, a day after the discharge. In the register the
    // physician's payment is recorded without its role: the fee recorded with it tells it is the
    // physician's.
    void storePayments(const QString& id, PaymentRule rule) {
        const QDate paid = paidDay(id);
        for (const RoleFee& f : roleFees) {
            const QString receipt =
                QString::fromLatin1(f.doctor) == "ROLE1" ? "ORROLE-1" : "ORROLE-2";
            if (rule == PaymentRule::Register) {
                db().execute(
                    "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, DocCode, "
                    "UserID, APV, Voucher, DatePaid, TaxRate, WTax, Net, VAT, TaxablePF, "
                    "DavrelonPF, WithDeduction, DocType) VALUES (?, ?, ?, ?, '1001', '', '', ?, "
                    "0, 0, ?, 0, 0, ?, 0, ?)",
                    {id, receipt, f.paid, f.doctor, paid, f.paid, f.insurer,
                     QLatin1String(f.role) == QLatin1String("P") ? QVariant() : f.role});
            } else {
                db().execute(
                    "UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, Payment = ?, DatePaid = ?, "
                    "Net = ?, TaxRate = 0, WTax = 0, VAT = 0, TaxablePF = 0, WithDeduction = 0 "
                    "WHERE IDNum = ? AND DocType = ?",
                    {receipt, f.paid, paid, f.paid, id, f.role});
            }
        }
    }

    // The eClaims file of the claim's transmittal; none when the file refuses it.
    std::optional<QByteArray> eClaimsFile(const QString& id) {
        const QString number =
            db().scalar("SELECT TransmittalNum FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
                .toString();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        transmittal::eClaimsProcedures source(db());
        try {
            transmittal::WriteTransmittalXML(out, source, number,
                                             QStringLiteral("https://hospital.example/soa"));
        } catch (const transmittal::eClaimsError&) {
            return std::nullopt;
        }
        return out.data();
    }

    // The pages a report viewer kind shows.
    std::vector<CapturedPage> viewerPages(const std::function<void(printing::frmView&)>& props) {
        return printing_test::showViewerKind(dialogs_, props).pages;
    }
    // The pages a kind of the second or third viewer shows for one day.
    template <class Viewer>
    std::vector<CapturedPage> kindPages(const char* name, int kind, const QString& day) {
        Viewer& v = ui::Instances::get<Viewer>();
        v.setWhatReport(kind);
        v.setStartDate(day);
        v.setEndDate(day);
        std::vector<CapturedPage> pages;
        dialogs_.expect(name, [&pages](QDialog& d) {
            pages = printing_test::capture(*static_cast<Viewer&>(d).report());
            return int(QDialog::Rejected);
        });
        v.Show();
        return pages;
    }

    // Claim Form 2 printed as the entry window prints it (format 3): the values of the fee
    // positions of each page shown, and the fee totals of the form's Part V printed after them; a
    // claim on several forms prints each from the Form II printing dialog.
    struct Form2Print {
        QList<QMap<int, QString>> pages;
        QStringList partV;  // the fee total each Part V printed
    };
    Form2Print printForm2(const QString& id) {
        Form2Print out;
        const auto expectPage = [&] {
            dialogs_.expect("frmViewForm2", [&out](QDialog& d) {
                auto& v = static_cast<printing::frmViewForm2&>(d);
                QMap<int, QString> values;
                for (int p : {57, 58, 59, 64, 65, 66, 71, 72, 73}) {
                    values.insert(p,
                                  v.report()->ParameterFields().Item(p).CurrentValue().toString());
                }
                out.pages << values;
                return int(QDialog::Rejected);
            });
        };
        const auto expectPartV = [&] {
            dialogs_.expect("frmView", [&out](QDialog& d) {
                auto& v = static_cast<printing::frmView&>(d);
                const std::vector<CapturedPage> pages = printing_test::capture(*v.report());
                const double total = v.TotalPF().toDouble();
                EXPECT_TRUE(hasText(pages, amount(total))) << v.TotalPF().toStdString();
                out.partV << amount(total);
                return int(QDialog::Rejected);
            });
        };
        const std::optional<claims::ClaimForm2> form =
            printing::form2::loadForm(printing_test::form2Options(id, 3));
        if (!form) {
            ADD_FAILURE() << id.toStdString() << " has no Claim Form 2";
            return out;
        }
        if (form->layout != claims::Form2Layout::CaseRate && form->formCount() > 1) {
            dialogs_.expect("frmForm2", [&](QDialog& d) {
                for (int part = 0; part < form->formCount(); ++part) {
                    expectPage();
                    expectPartV();
                    QTest::mouseClick(
                        child<QPushButton>(d, QStringLiteral("cmdPart(%1)").arg(part)),
                        Qt::LeftButton);
                }
                return int(QDialog::Rejected);
            });
        } else {
            for (int page = 0; page < form->pages; ++page) {
                expectPage();
            }
            if (form->layout == claims::Form2Layout::OldForms) {
                expectPartV();
            }
        }
        printing::PrintClaimForm2(printing_test::form2Options(id, 3));
        EXPECT_FALSE(dialogs_.pending()) << id.toStdString();
        return out;
    }

    // The doctors' reports of the claims discharged from one day to another: the unpaid doctors'
    // fees and the doctors' patients.
    std::vector<CapturedPage> unpaidFeesPages(const QString& from, const QString& until) {
        return viewerPages([&](printing::frmView& v) {
            v.setWhatReport(5);
            v.setReportType(11);
            v.setStartDate(from);
            v.setEndDate(until);
            v.setDavreType("ALL");
            v.setCategory("");
            v.setPatientName("");
        });
    }
    std::vector<CapturedPage> doctorsPatientsPages(const QString& from, const QString& until) {
        return viewerPages([&](printing::frmView& v) {
            v.setWhatReport(28);
            v.setStartDate(from);
            v.setEndDate(until);
        });
    }
    // The payment summary for doctors of the fees paid on a day.
    std::vector<CapturedPage> paymentSummaryPages(const QString& day) {
        return viewerPages([&](printing::frmView& v) {
            v.setWhatReport(68);
            v.setReportType(2);
            v.setStartDate(day);
            v.setEndDate(day);
        });
    }
    // The doctors' fees' aging of a day: each doctor's total ("n lines" when not one line).
    std::function<QString(const char*)> agingTotals(const QString& day) {
        const std::vector<CapturedPage> aging = viewerPages([&](printing::frmView& v) {
            v.setWhatReport(91);
            v.setReportType(1);
            v.setReportDate(day);
        });
        return [aging](const char* doctor) {
            const QList<QStringList> lines = figureLinesOf(aging, QLatin1String(doctor));
            return lines.size() == 1 ? lines[0].last() : QString("%1 lines").arg(lines.size());
        };
    }
    // The last figures of each line of a claim, sorted.
    static QList<QStringList> claimFigures(const std::vector<CapturedPage>& pages,
                                           const QString& id, int lastFigures) {
        QList<QStringList> lines;
        for (QStringList line : figureLinesOf(pages, id)) {
            lines << line.mid(line.size() - lastFigures);
        }
        return sorted(lines);
    }
    // The payment list of a claim: the doctors' fees claimed and paid, then a row per receipt
    // ("receipt amount").
    QStringList paymentListOf(const QString& id) {
        QStringList shown;
        dialogs_.expect("frmPaymentListNew", [&shown](QDialog& d) {
            shown << child<QLineEdit>(d, "txtPFClaim")->text().trimmed()
                  << child<QLineEdit>(d, "txtPFDeduct")->text().trimmed();
            auto* grid = child<QTableWidget>(d, "flxPFPaymentList");
            for (int r = 0; r < grid->rowCount(); ++r) {
                shown << grid->item(r, 0)->text().trimmed() + " " +
                             amount(grid->item(r, 2)->text().toDouble());
            }
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", id}});
        return shown;
    }
    // The doctors' fee payments of each receipt as the payment window lists them: "receipt
    // doctor role amount" of each role paid, sorted.
    QStringList receiptRoles(const QString& id, const QStringList& receipts) {
        QStringList rows;
        for (const QString& receipt : receipts) {
            const data::RecordSet doctors =
                db().call("Davre_DoctorList_Patient", {id, "1", "", receipt, "Edit"});
            for (int r = 0; r < doctors.recordCount(); ++r) {
                const double payment = doctors.at(r, "Payment").toDouble();
                if (payment != 0) {
                    rows << QStringLiteral("%1 %2 %3 %4")
                                .arg(receipt, doctors.at(r, "DoctorID").toString().trimmed(),
                                     doctors.at(r, "DocType").toString().trimmed(),
                                     amount(payment));
                }
            }
        }
        rows.sort();
        return rows;
    }

    std::unique_ptr<testing_support::TestDb> tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

TEST_P(DoctorRoleMoney, EveryOutputGivesEachRoleOfADoctorItsOwnFigures) {
    const Claims claims = chooseClaims();
    for (const QString& id : claims.all()) {
        ASSERT_FALSE(id.isEmpty()) << "the demo has no claim of each layout";
    }
    QDate firstDischarge;
    QDate lastDischarge;
    for (const QString& id : claims.all()) {
        const QDate d =
            db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
                .toDateTime()
                .date();
        firstDischarge = firstDischarge.isValid() ? std::min(firstDischarge, d) : d;
        lastDischarge = lastDischarge.isValid() ? std::max(lastDischarge, d) : d;
    }
    const QString agingDay = lastDischarge.addDays(40).toString("MM/dd/yyyy");

    for (const PaymentRound& round : paymentRounds) {
        SCOPED_TRACE(round.what);
        const PaymentRule rule = round.rule;
        db().execute(
            "UPDATE Davrelon.tbMed_ModuleSettings SET ModSet_Status = ? WHERE "
            "ModSet_ID = '21'",
            {round.setting21});
        for (const QString& id : claims.all()) {
            storeDoctors(id, id == claims.form2);
            storePayments(id, rule);
            saveStatementLines(id);
        }
        db().call("DavreRep_DeleteDoctorAgingReport", {agingDay, 1, "1001"});

        // The saved computation: the insurer's share of the hospital's charges is spread over
        // the hospital's charge lines only, not over the doctors' fees or their discounts (the
        // share of X-ray, laboratory and others all on those lines).
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(testing_support::firstColumn(db(),
                                                   "SELECT RevenueID FROM Davrelon.tbMedSOA "
                                                   "WHERE IDNum = ? AND RevenueID IN ('MD', "
                                                   "'FD', 'SS', 'MF', 'CF')",
                                                   {id}),
                      QStringList());
            const data::RecordSet shares = db().open(
                "SELECT COALESCE(A.MedOthers, 0), (SELECT SUM(S.PHICAmount) FROM "
                "Davrelon.tbMedSOA S WHERE S.IDNum = A.IDNum AND S.Position = '3' AND "
                "COALESCE(S.IsPackage, 0) = 0) FROM Davrelon.tbMedActual A WHERE A.IDNum = ?",
                {id});
            EXPECT_EQ(amount(shares.at(0, 1).toDouble()), amount(shares.at(0, 0).toDouble()));
        }

        // The statement of account in its three layouts (by revenue centre, split by case rate,
        // by charge category): a line for each role of a doctor, with the role's fee, its
        // discount as it takes effect, its part of the doctor's HMO share and its own case parts.
        // The discounts lower the amount due by what takes effect of them and leave the
        // hospital's charges as they are without them.
        const auto statementOf = [&](const QString& id, int type) {
            return viewerPages([&](printing::frmView& v) {
                v.setWhatReport(58);
                v.setReportType(type);
                v.setIdNum(id);
            });
        };
        double discounts = 0;
        for (const RoleFee& f : roleFees) {
            discounts += f.discount;
        }
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            for (const int type : {2, 5, 8}) {
                SCOPED_TRACE(type);
                const std::vector<CapturedPage> statement = statementOf(id, type);
                for (const RoleFee& f : roleFees) {
                    const QStringList insurer =
                        type == 2 ? QStringList({amount(f.insurer)})
                                  : QStringList({amount(f.first), amount(f.second)});
                    EXPECT_EQ(figureLinesOf(statement, f.name),
                              QList<QStringList>({QStringList({amount(f.actual), amount(f.discount),
                                                               amount(f.hmo)}) +
                                                  insurer + QStringList({amount(f.due())})}))
                        << f.name;
                }
                removeDiscounts(id);
                const std::vector<CapturedPage> without = statementOf(id, type);
                storeDiscounts(id);
                EXPECT_EQ(printing_test::drawnRowOf(statement, "Total HOSPITAL CHARGES"),
                          printing_test::drawnRowOf(without, "Total HOSPITAL CHARGES"));
                const auto due = [](const std::vector<CapturedPage>& pages) {
                    return QString(printing_test::drawnRowOf(pages, "AMOUNT DUE FROM PATIENT")
                                       .section(' ', -1))
                        .remove(',')
                        .toDouble();
                };
                EXPECT_EQ(amount(due(without) - due(statement)), amount(discounts));
            }
        }

        // The charges statement: each discount line of a doctor lowers the doctor's fees by
        // what takes effect of it (ROLE2's 2,500.00 by the 1,776.00 the insurer leaves).
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            db().call("Davre_ChargesClearTable", {id, "1001"});
            db().call("Davre_ChargesPatient", {id, "1001"});
            const std::vector<CapturedPage> charges = viewerPages([&](printing::frmView& v) {
                v.setWhatReport(1);
                v.setIdNum(id);
                v.setUserID("1001");
            });
            const double takesEffect[] = {600.00, 1776.00, 400.00};
            int n = 0;
            for (const auto& [doctor, billed] : billedDiscounts) {
                const double effect = takesEffect[n];
                const QString line =
                    QStringLiteral("Senior citizen discount %1 %2").arg(doctor).arg(++n);
                EXPECT_EQ(
                    figureLinesOf(charges, line),
                    QList<QStringList>({{amount(0), amount(effect), amount(0), amount(-effect)}}))
                    << line.toStdString() << " billed " << billed;
            }
        }

        // Claim Form 2 and its Part V: each role line its own fees and co-pay (after the
        // discount, as the eClaims file sends it); the fee total of Part V each role's insurer
        // share.
        const double lineOne = roleFees[0].insurer + roleFees[1].insurer + roleFees[2].insurer;
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            const Form2Print print = printForm2(id);
            ASSERT_FALSE(print.pages.isEmpty());
            const QMap<int, QString> expected = {
                {57, amount(roleFees[2].actual)},  {58, amount(roleFees[2].insurer)},
                {59, amount(roleFees[2].coPay())}, {64, amount(roleFees[0].actual)},
                {65, amount(roleFees[0].insurer)}, {66, amount(roleFees[0].coPay())},
                {71, amount(roleFees[1].actual)},  {72, amount(roleFees[1].insurer)},
                {73, amount(roleFees[1].coPay())}};
            EXPECT_EQ(print.pages.first(), expected);
            if (id == claims.oldForms) {
                EXPECT_EQ(print.partV, QStringList({amount(lineOne)}));
            } else if (id == claims.form2) {
                EXPECT_EQ(print.partV,
                          QStringList({amount(lineOne), amount(secondPhysician.insurer)}));
            } else {
                EXPECT_EQ(print.partV, QStringList());
            }
        }
        {
            // The site that prints the patient's part of each fee less the HMO's part: the
            // statement's amount due of each role.
            SCOPED_TRACE("the HMO lines of Claim Form 2");
            const QString site = state::hospital().strSiteCode;
            state::hospital().strSiteCode = "PRUV";
            const std::optional<claims::ClaimForm2> form =
                printing::form2::loadForm(printing_test::form2Options(claims.oldForms, 3));
            ASSERT_TRUE(form.has_value());
            auto page = printing::form2::openForm(printing::form2Template(3, form->layout, true));
            printing::form2::fillClaimPage(*page, *form, 1);
            const auto at = [&page](int p) {
                return page->ParameterFields().Item(p).CurrentValue().toString();
            };
            QStringList expected;
            for (const RoleFee& f : {roleFees[2], roleFees[0], roleFees[1]}) {
                expected << amount(f.due()) << amount(f.hmo) << amount(f.discount);
            }
            EXPECT_EQ(QStringList({at(59), at(120), at(121), at(66), at(122), at(123), at(73),
                                   at(124), at(125)}),
                      expected);
            state::hospital().strSiteCode = site;
        }

        // The eClaims file: a professional per role with the role's co-pay after the discount as
        // it takes effect (as the statement and Claim Form 2 give it); the doctors' fees' benefit
        // their insurer's shares, their discount the roles' discounts as they take effect, so that
        // the co-pays add up to the fees less the discount and the benefit.
        {
            SCOPED_TRACE("eClaims");
            const std::optional<QByteArray> file = eClaimsFile(claims.caseRate);
            ASSERT_TRUE(file.has_value());
            QXmlStreamReader xml(*file);
            QString claim;
            QStringList coPays;
            double coPaid = 0;
            QString benefit;
            QString discount;
            QString total;
            while (!xml.atEnd()) {
                if (!xml.readNextStartElement()) {
                    continue;
                }
                if (xml.name() == QLatin1String("CLAIM")) {
                    claim = xml.attributes().value("pClaimNumber").toString();
                } else if (claim != claims.caseRate) {
                    continue;
                } else if (xml.name() == QLatin1String("PROFESSIONALS")) {
                    coPays << xml.attributes().value("pDoctorAccreCode").toString() + " " +
                                  amount(xml.attributes().value("pDoctorCoPay").toDouble());
                    coPaid += xml.attributes().value("pDoctorCoPay").toDouble();
                } else if (xml.name() == QLatin1String("PROFFEES")) {
                    benefit = amount(xml.attributes().value("pPhilhealthBenefit").toDouble());
                    discount = amount(xml.attributes().value("pDiscount").toDouble());
                    total = amount(xml.attributes().value("pTotalAmount").toDouble());
                }
            }
            coPays.sort();
            QStringList expectedCoPays = {"1100-ROLE1 " + amount(roleFees[2].coPay()),
                                          "1100-ROLE1 " + amount(roleFees[0].coPay()),
                                          "1100-ROLE2 " + amount(roleFees[1].coPay())};
            expectedCoPays.sort();
            EXPECT_EQ(coPays, expectedCoPays);
            EXPECT_EQ(benefit, amount(lineOne));
            EXPECT_EQ(discount,
                      amount(roleFees[0].discount + roleFees[1].discount + roleFees[2].discount));
            EXPECT_EQ(total, amount(coPaid));
        }

        // The transmittal letter: the claim's doctors' fees.
        {
            SCOPED_TRACE("letter");
            const data::RecordSet sent = db().open(
                "SELECT T.UserID, T.TransDate, P.MemberType FROM Davrelon.tbMedTransmittal T "
                "JOIN Davrelon.tbMedPatient P ON P.IDNum = T.IDNum WHERE T.IDNum = ?",
                {claims.caseRate});
            ASSERT_EQ(sent.recordCount(), 1);
            transmittal::Letter letter;
            letter.memberTypeCode = sent.at(0, 2).toString();
            letter.userId = sent.at(0, 0).toString();
            letter.dateSigned = sent.at(0, 1).toDate();
            letter.monthOf = QDate(1999, 1, 1);
            std::vector<CapturedPage> pages;
            dialogs_.expect("frmView", [&pages](QDialog& d) {
                pages = printing_test::capture(*static_cast<printing::frmView&>(d).report());
                return int(QDialog::Rejected);
            });
            transmittal::showLetter(letter);
            // The claim's figures are on the line above its admission number.
            bool found = false;
            for (const CapturedPage& page : pages) {
                for (const printing_test::DrawnText& t : page.texts) {
                    if (t.text.trimmed() != claims.caseRate) {
                        continue;
                    }
                    QList<std::pair<double, QString>> figures;
                    for (const printing_test::DrawnText& o : page.texts) {
                        const double above = t.at.y() - o.at.y();
                        if (above > 4.0 && above < 16.0 && o.at.x() > t.at.x() &&
                            printing_test::isDrawnAmount(o.text)) {
                            figures.append({o.at.x(), o.text.trimmed()});
                        }
                    }
                    std::sort(figures.begin(), figures.end());
                    ASSERT_FALSE(figures.isEmpty());
                    EXPECT_EQ(figures.back().second, amount(lineOne));
                    found = true;
                }
            }
            EXPECT_TRUE(found);
        }

        // The payment list: the doctors' fees claimed and paid, a row per receipt; the
        // doctors' fee payments of a receipt, a row per role with what that role was paid.
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            const double claimed = lineOne + (id == claims.form2 ? secondPhysician.insurer : 0.0);
            const QStringList shown = paymentListOf(id);
            ASSERT_GE(shown.size(), 2);
            EXPECT_EQ(amount(QString(shown[0]).remove(',').toDouble()), amount(claimed));
            EXPECT_EQ(amount(QString(shown[1]).remove(',').toDouble()),
                      amount(roleFees[0].paid + roleFees[1].paid + roleFees[2].paid));
            EXPECT_EQ(shown.mid(2),
                      QStringList({"ORROLE-1 " + amount(roleFees[0].paid + roleFees[2].paid),
                                   "ORROLE-2 " + amount(roleFees[1].paid)}));
            const QStringList rows = receiptRoles(id, {"ORROLE-1", "ORROLE-2"});
            EXPECT_EQ(rows, QStringList({"ORROLE-1 ROLE1 P " + amount(roleFees[2].paid),
                                         "ORROLE-1 ROLE1 S " + amount(roleFees[0].paid),
                                         "ORROLE-2 ROLE2 A " + amount(roleFees[1].paid)}));
        }

        // The registers of the fees paid on a day: a line for each role's payment with its
        // amount, tax and net, in the payment summary for doctors (the payment registers by
        // doctor) and the doctors' fee collection; the doctors' fees paid under a receipt of the
        // hospital's share in the service patients' list.
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            const QString day = paidDay(id).toString("MM/dd/yyyy");
            QList<QStringList> paidLines;
            for (const RoleFee& f : roleFees) {
                paidLines << QStringList({amount(f.paid), amount(0), amount(f.paid)});
            }
            const std::vector<CapturedPage> summary = paymentSummaryPages(day);
            EXPECT_EQ(figureLinesOf(summary, id), sorted(paidLines)) << "payment summary";
            EXPECT_EQ(figureLinesOf(kindPages<printing::frmView2>("frmView2", 20, day), id),
                      sorted(paidLines))
                << "doctors' fee collection";

            const QVariant accommodation = db().scalar(
                "SELECT MIN(AccomodationType) FROM Davrelon.tbMedConfinementInfo WHERE IDNum = ?",
                {id});
            const bool confined =
                db().scalar("SELECT COUNT(*) FROM Davrelon.tbMedConfinementInfo WHERE IDNum = ?",
                            {id})
                    .toInt() > 0;
            if (confined) {
                db().execute(
                    "UPDATE Davrelon.tbMedConfinementInfo SET AccomodationType = 'N' "
                    "WHERE IDNum = ?",
                    {id});
            } else {
                db().execute(
                    "INSERT INTO Davrelon.tbMedConfinementInfo (IDNum, AccomodationType) "
                    "VALUES (?, 'N')",
                    {id});
            }
            db().execute(
                "INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, "
                "Amount, Tax, DatePaid, UserID) VALUES (?, 'ORROLE-1', '99', 1234.50, 0, "
                "?, '1001')",
                {id, paidDay(id)});
            QList<QStringList> service;  // the line of that payment of the hospital's share
            for (const QStringList& line :
                 figureLinesOf(kindPages<printing::frmView3>("frmView3", 12, day), id)) {
                if (line.value(0) == amount(1234.50)) {
                    service << line;
                }
            }
            EXPECT_EQ(service, QList<QStringList>({{amount(1234.50),
                                                    amount(roleFees[0].paid + roleFees[2].paid)}}))
                << "service patients";
            db().execute(
                "DELETE FROM Davrelon.tbMedPayment WHERE IDNum = ? AND PaymentOrder = "
                "'99'",
                {id});
            if (confined) {
                db().execute(
                    "UPDATE Davrelon.tbMedConfinementInfo SET AccomodationType = ? "
                    "WHERE IDNum = ?",
                    {accommodation, id});
            } else {
                db().execute("DELETE FROM Davrelon.tbMedConfinementInfo WHERE IDNum = ?", {id});
            }
        }

        // The doctors' reports of the claims' discharges: the unpaid doctors' fees (the
        // physician's is paid in full), the doctors' patients, the fees' aging.
        const QString from = firstDischarge.toString("MM/dd/yyyy");
        const QString until = lastDischarge.toString("MM/dd/yyyy");
        const std::vector<CapturedPage> unpaid = unpaidFeesPages(from, until);
        const std::vector<CapturedPage> patients = doctorsPatientsPages(from, until);
        for (const QString& id : claims.all()) {
            SCOPED_TRACE(id.toStdString());
            QList<QStringList> owed;
            QList<QStringList> listed;
            std::vector<RoleFee> fees(std::begin(roleFees), std::end(roleFees));
            if (id == claims.form2) {
                fees.push_back(secondPhysician);
            }
            for (const RoleFee& f : fees) {
                if (f.unpaid() > 0) {
                    owed << QStringList({amount(f.insurer), amount(f.paid), amount(f.unpaid())});
                }
                listed << QStringList({amount(f.insurer), amount(f.paid)});
            }
            EXPECT_EQ(claimFigures(unpaid, id, 3), sorted(owed)) << "unpaid doctors' fees";
            EXPECT_EQ(claimFigures(patients, id, 2), sorted(listed)) << "doctors' patients";
        }
        const auto agingTotal = agingTotals(agingDay);
        EXPECT_EQ(agingTotal("ROLE1"), amount(3 * roleFees[0].unpaid()));
        EXPECT_EQ(agingTotal("ROLE2"), amount(3 * roleFees[1].unpaid()));
        EXPECT_EQ(agingTotal("ROLE3"), amount(secondPhysician.unpaid()));
        EXPECT_FALSE(dialogs_.pending());
    }
}

// ROLE1's fees as an earlier version paid them: in the register without their role (each with
// the fee it was recorded with), or on the claim's doctor rows (the older rule, a payment per
// role). `onRows` is also what each role is paid under each receipt whatever the rule.
struct RolelessPayments {
    const char* what;
    std::vector<std::tuple<const char*, double, double>> unnamed;      // receipt, amount, fee
    std::vector<std::tuple<const char*, const char*, double>> onRows;  // role, receipt, amount
};
const RolelessPayments rolelessPayments[] = {
    {"two rows, each with its role's fee",
     {{"ORROLE-1", 1500.00, 1500.00}, {"ORROLE-3", 6240.25, 6240.25}},
     {{"P", "ORROLE-1", 1500.00}, {"S", "ORROLE-3", 6240.25}}},
    {"one row of the whole",
     {{"ORROLE-1", 7740.25, 7740.25}},
     {{"P", "ORROLE-1", 1500.00}, {"S", "ORROLE-1", 6240.25}}},
    {"one row above the physician's fee",
     {{"ORROLE-1", 1600.00, 0.00}},
     {{"P", "ORROLE-1", 1500.00}, {"S", "ORROLE-1", 100.00}}},
};

// A doctor's fees paid by an earlier version without their roles are counted once, whole, on
// every output that shows what is paid: the physician's fee first, the rest on the surgeon. The
// same money stored by either rule reads the same: the unpaid doctors' fees, the doctors'
// patients, the fees' aging, the payment list and the doctors' fee payments of each receipt,
// and the payment summary for doctors (a line per payment as recorded, adding up to the same).
TEST_P(DoctorRoleMoney, FeesPaidWithoutTheirRolesAreCountedOnceWholeOnEveryOutput) {
    const QString id = chooseClaims().caseRate;
    ASSERT_FALSE(id.isEmpty());
    const QDate discharge =
        db().scalar("SELECT DcrDate FROM Davrelon.tbMedPatient WHERE IDNum = ?", {id})
            .toDateTime()
            .date();
    const QString day = discharge.toString("MM/dd/yyyy");
    const QString agingDay = discharge.addDays(40).toString("MM/dd/yyyy");
    for (const PaymentRound& round : paymentRounds) {
        for (const RolelessPayments& stored : rolelessPayments) {
            SCOPED_TRACE(QString("%1, %2").arg(round.what, stored.what).toStdString());
            db().execute(
                "UPDATE Davrelon.tbMed_ModuleSettings SET ModSet_Status = ? WHERE "
                "ModSet_ID = '21'",
                {round.setting21});
            storeDoctors(id, false);
            const QDate paid = paidDay(id);
            // ROLE2's payment names its role.
            const auto pay = [&](const char* code, const QVariant& role, const char* receipt,
                                 double amount, const QVariant& fee) {
                if (round.rule == PaymentRule::Register) {
                    db().execute(
                        "INSERT INTO Davrelon.tbMedDoctorPayment (IDNum, ORNumber, Amount, "
                        "DocCode, UserID, DatePaid, TaxRate, WTax, Net, VAT, TaxablePF, "
                        "DavrelonPF, WithDeduction, DocType) VALUES (?, ?, ?, ?, '1001', ?, 0, "
                        "0, ?, 0, ?, ?, 0, ?)",
                        {id, receipt, amount, code, paid, amount, amount, fee, role});
                } else {
                    db().execute(
                        "UPDATE Davrelon.tbMedDoctors SET ORNumber = ?, Payment = ?, DatePaid = "
                        "?, Net = ?, TaxRate = 0, WTax = 0, VAT = 0, TaxablePF = ?, "
                        "WithDeduction = 0 WHERE IDNum = ? AND DocCode = ? AND DocType = ?",
                        {receipt, amount, paid, amount, amount, id, code, role});
                }
            };
            pay("ROLE2", "A", "ORROLE-2", 1000.00, 1224.00);
            if (round.rule == PaymentRule::Register) {
                for (const auto& [receipt, amount, fee] : stored.unnamed) {
                    pay("ROLE1", QVariant(), receipt, amount,
                        fee != 0 ? QVariant(fee) : QVariant());
                }
            } else {
                for (const auto& [role, receipt, amount] : stored.onRows) {
                    pay("ROLE1", role, receipt, amount, QVariant());
                }
            }
            // What each role is paid, and under each receipt.
            std::map<QString, double> paidOf{{"A", 1000.00}, {"P", 0.0}, {"S", 0.0}};
            std::map<QString, double> byReceipt{{"ORROLE-2", 1000.00}};
            QStringList window{"ORROLE-2 ROLE2 A " + amount(1000.00)};
            for (const auto& [role, receipt, amt] : stored.onRows) {
                paidOf[role] += amt;
                byReceipt[receipt] += amt;
                window << QStringLiteral("%1 ROLE1 %2 %3").arg(receipt, role, amount(amt));
            }
            window.sort();
            const double paidInAll = paidOf["A"] + paidOf["P"] + paidOf["S"];
            const auto feeOf = [](const char* role) {
                for (const RoleFee& f : roleFees) {
                    if (QLatin1String(f.role) == QLatin1String(role)) {
                        return f.insurer;
                    }
                }
                return 0.0;
            };

            // The unpaid doctors' fees and the doctors' patients of the discharge day.
            const std::vector<CapturedPage> unpaid = unpaidFeesPages(day, day);
            const std::vector<CapturedPage> patients = doctorsPatientsPages(day, day);
            QList<QStringList> owed;
            QList<QStringList> listed;
            for (const char* role : {"P", "S", "A"}) {
                const double fee = feeOf(role);
                if (fee - paidOf[role] > 0.005) {
                    owed << QStringList(
                        {amount(fee), amount(paidOf[role]), amount(fee - paidOf[role])});
                }
                listed << QStringList({amount(fee), amount(paidOf[role])});
            }
            EXPECT_EQ(claimFigures(unpaid, id, 3), sorted(owed)) << "unpaid doctors' fees";
            EXPECT_EQ(claimFigures(patients, id, 2), sorted(listed)) << "doctors' patients";

            // The fees' aging: ROLE1's unpaid fees, both roles.
            db().call("DavreRep_DeleteDoctorAgingReport", {agingDay, 1, "1001"});
            const double role1Unpaid = feeOf("P") - paidOf["P"] + feeOf("S") - paidOf["S"];
            EXPECT_EQ(agingTotals(agingDay)("ROLE1"),
                      role1Unpaid > 0.005 ? amount(role1Unpaid) : QString("0 lines"))
                << "aging";

            // The payment list: the doctors' fees paid, a row per receipt; the doctors' fee
            // payments of each receipt, a row per role.
            const QStringList shown = paymentListOf(id);
            QStringList receipts;
            QStringList byReceiptShown;
            for (const auto& [receipt, amt] : byReceipt) {
                receipts << receipt;
                byReceiptShown << receipt + " " + amount(amt);
            }
            ASSERT_GE(shown.size(), 2);
            EXPECT_EQ(amount(QString(shown[1]).remove(',').toDouble()), amount(paidInAll));
            EXPECT_EQ(shown.mid(2), byReceiptShown);
            EXPECT_EQ(receiptRoles(id, receipts), window)
                << "doctors' fee payments of each receipt";

            // The payment summary for doctors of the payment day: the claim's lines add up to
            // what is paid in all.
            const std::vector<CapturedPage> summary =
                paymentSummaryPages(paid.toString("MM/dd/yyyy"));
            double summed = 0;
            for (const QStringList& line : figureLinesOf(summary, id)) {
                summed += QString(line.value(0)).remove(',').toDouble();
            }
            EXPECT_EQ(amount(summed), amount(paidInAll)) << "payment summary";
            EXPECT_FALSE(dialogs_.pending());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DoctorRoleMoney,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace doctor_role_money
