// One claim's money is one figure wherever the clerk reads it. Over every claim of the demo
// hospital (in-patients, out-patients and direct filers, computed, transmitted, paid in full,
// under- and over-paid, refunded, denied), after computations saved again through the
// computation windows themselves: the hospital's share and the doctors' share that the
// statements of account, Claim Form 2, the eClaims file, the transmittal letter, the payment
// status lists, the payment list and the payment window show agree, claim by claim, on both
// engines.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

#include "DemoFixture.h"
#include "EngineSupport.h"
#include "Scripted.h"
#include "TestDb.h"
#include "claims/Era.h"
#include "data/ClaimMoney.h"
#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/mdlMembers_Dates.h"
#include "data/mdlMembers_Settings.h"
#include "data/modTemp_Settings.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "outside/controls/EntryGrid.h"
#include "printing/Form2Driver.h"
#include "printing/frmView.h"
#include "server/DemoData.h"
#include "server/PaymentStatus.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"
#include "transmittal/TransmittalLetter.h"
#include "transmittal/eClaimsWriter.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"
#include "ui/Messages.h"
#include "ui/Windows.h"
#include "ui/values/Conversions.h"

namespace {

using testing_support::Backend;
using testing_support::child;

// A figure as a clerk reads it: to the cent.
qint64 agreeingCents(double amount) {
    return std::llround(amount * 100.0);
}

// The amount a text shows ("1,250.50", " 10500.00 "); NaN for none.
double shownFigure(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok ? v : std::nan("");
}

// The clerk who answers Yes to each question of the computation windows (a hospital claim,
// leaving a window not saved), for a run of saves of many claims.
class YesToEveryQuestion : public ui::MessageService {
  public:
    explicit YesToEveryQuestion(ui::MessageService* afterwards) : afterwards_(afterwards) {
        ui::Messages::install(this);
    }
    ~YesToEveryQuestion() override { ui::Messages::install(afterwards_); }
    int show(const ui::Message& message) override {
        said << message.text;
        if ((message.style & ui::vbCritical) == ui::vbCritical) {
            failures << message.text;
        }
        return (message.style & 0x7) == ui::vbOKOnly ? ui::vbOK : ui::vbYes;
    }
    QString input(const QString&, const QString&, const QString& value, bool* ok) override {
        if (ok != nullptr) {
            *ok = false;
        }
        return value;
    }
    QStringList said;
    QStringList failures;  // the errors shown

  private:
    ui::MessageService* afterwards_;
};

class ClaimMoneyAgrees : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        tdb_ = std::make_unique<testing_support::TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        // a demo holding a computed claim of each kind of doctor below
        printing_test::signInOnDemo(*tdb_, 125);
        // Every save asks the supervisor's sign-in, which the supervisor gives.
        state::hospital().blnAllowUserVerification = true;
    }
    void TearDown() override {
        ui::Instances::unloadAll();
        state::resetGlobals();
    }
    data::Db& db() { return tdb_->db(); }

    // The claim's stored computation as a text: its row whole (version and time of the save
    // included) and its doctors' fee rows.
    QString storedComputation(const QString& idNum) {
        QStringList out;
        const data::RecordSet row =
            db().open("SELECT * FROM Davrelon.tbMedActual WHERE IDNum = ?", {idNum});
        for (const QVariantList& values : row.rows()) {
            for (const QVariant& v : values) {
                out << v.toString();
            }
        }
        return out.join('|') + QStringLiteral(" / ") + storedDoctors(idNum).join(' ');
    }
    // The doctors' fee rows of the stored computation: code, role, actual fee and insurer's
    // share in cents, in order.
    QStringList storedDoctors(const QString& idNum) {
        QStringList out;
        const data::RecordSet rows = db().open(
            "SELECT DoctorID, COALESCE(DocType, ''), COALESCE(ActualPF, 0), "
            "COALESCE(DavrelonPF, 0) FROM Davrelon.tbMedActualDoctor WHERE IDNum = ?",
            {idNum});
        for (const QVariantList& r : rows.rows()) {
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed())
                       .arg(agreeingCents(r.value(2).toDouble()))
                       .arg(agreeingCents(r.value(3).toDouble()));
        }
        out.sort();
        return out;
    }
    // The same as the window's doctors' grid shows them (rows with a code).
    static QStringList shownDoctors(outside::EntryGrid& grid) {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString code = grid.TextMatrix(r, 0).trimmed();
            if (!code.isEmpty()) {
                out << QStringLiteral("%1/%2/%3/%4")
                           .arg(code, grid.TextMatrix(r, 6).trimmed())
                           .arg(agreeingCents(shownFigure(grid.TextMatrix(r, 2))))
                           .arg(agreeingCents(shownFigure(grid.TextMatrix(r, 3))));
            }
        }
        out.sort();
        return out;
    }
    // The hospital's share by category as stored (room and board first; the out-patient
    // window shows no room and board).
    QList<qint64> storedHospital(const QString& idNum, bool outPatient) {
        const data::RecordSet row = db().open(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual WHERE "
            "IDNum = ?",
            {idNum});
        QList<qint64> out;
        for (int c = outPatient ? 1 : 0; c < 4; ++c) {
            out << agreeingCents(row.at(0, c).toDouble());
        }
        return out;
    }

    // Opens the claim's computation window as Automatic Computation does (the window of its
    // era), picks its case rate again, and saves it with the supervisor's sign-in. Answers
    // whether the save changed the stored computation; checks that the window opened with the
    // doctors' shares stored and that what it showed is what was stored.
    bool savedThroughWindow(const QString& idNum) {
        const bool outPatient = idNum.endsWith(QLatin1Char('B'));
        const claims::EraRules& rules = claims::rulesOf(
            claims::eraOf(data::lookup::readDateText(mdlMembers::GetAdmDate(idNum)).date(),
                          claims::eraSettingsOf(state::settings()))
                .computation);
        const QString window = QString::fromLatin1(outPatient ? rules.outPatientComputation
                                                              : rules.inPatientComputation);
        // Billing's permission to adjust the account, which the demo's accounts mostly need
        // (their bills are endorsed); the save takes it back.
        db().execute(outPatient
                         ? "UPDATE Patient_Data.tbOutPatient SET isAdjust = 1 WHERE IDNum = ?"
                         : "UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = ?",
                     {idNum});
        const QString before = storedComputation(idNum);
        const QStringList doctorsBefore = storedDoctors(idNum);
        const QString code =
            db().scalar("SELECT FirstICDRVS FROM Davrelon.tbMedActual WHERE IDNum = ?", {idNum})
                .toString()
                .trimmed();
        QStringList doctorsShown;
        QList<qint64> hospitalShown;
        dialogs_.expect(window, [&](QDialog& d) {
            auto& doctors = *child<outside::EntryGrid>(d, "geDoctor");
            // The window opens with the doctors' shares stored, the activation's automatic RVS
            // included.
            QCoreApplication::processEvents();
            EXPECT_EQ(shownDoctors(doctors), doctorsBefore) << idNum.toStdString() << " opened";
            // The claim's case rate picked again and spread, as the clerk does, then saved.
            dialogs_.expect("frmLookUp", [&code](QDialog& picker) {
                auto& grid = *child<ui::FlexGrid>(picker, "flxPackage");
                for (int r = 1; r < grid.Rows(); ++r) {
                    if (grid.TextMatrix(r, 1).trimmed() == code) {
                        grid.setRow(r);
                        QTest::mouseClick(child<QPushButton>(picker, "cmdOptions(1)"),
                                          Qt::LeftButton);
                        break;
                    }
                }
                return picker.result();
            });
            QTest::mouseClick(child<QPushButton>(d, "cmdLookPackage(0)"), Qt::LeftButton);
            doctorsShown = shownDoctors(doctors);
            auto& charges = *child<outside::EntryGrid>(d, "geCompute");
            for (int r = 1; r < charges.Rows() - 1; ++r) {
                hospitalShown << agreeingCents(shownFigure(charges.TextMatrix(r, 2)));
            }
            // The hospital claims it ("Hosp Claim: Yes"): a claim the member files is saved
            // only once the bill is paid.
            if (auto* hospitalClaims = d.findChild<QRadioButton*>("optPTB(1)");
                hospitalClaims != nullptr && !hospitalClaims->isChecked()) {
                QTest::mouseClick(hospitalClaims, Qt::LeftButton, {}, QPoint(8, 8));
            }
            auto* save = child<QPushButton>(d, "cmdSave");
            if (save->isEnabled()) {
                // The supervisor signs the save in.
                dialogs_.expect("frmTransaction_UserValidation", [](QDialog& v) {
                    QTest::keyClicks(child<QLineEdit>(v, "txtUserID"), "1002");
                    QTest::keyClicks(child<QLineEdit>(v, "txtAccessCode"), "super");
                    QTest::keyClicks(child<QPlainTextEdit>(v, "txtRemarks"), "Saved again");
                    QTest::mouseClick(child<QPushButton>(v, "cmdOK"), Qt::LeftButton);
                    return v.result();
                });
                QTest::mouseClick(save, Qt::LeftButton);
            }
            if (d.isVisible()) {
                d.reject();
            }
            return d.result();
        });
        ui::Windows::open(window, {{QStringLiteral("IdNum"), idNum}});
        const bool saved = storedComputation(idNum) != before;
        if (saved) {
            // What the window showed is what the save stored: the doctors' shares untouched
            // since the opening, and the hospital's share of each category.
            EXPECT_EQ(storedDoctors(idNum), doctorsShown) << idNum.toStdString();
            EXPECT_EQ(doctorsShown, doctorsBefore) << idNum.toStdString();
            EXPECT_EQ(storedHospital(idNum, outPatient), hospitalShown) << idNum.toStdString();
        }
        return saved;
    }

    std::unique_ptr<testing_support::TestDb> tdb_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedDialogs dialogs_;
};

// What each output shows of one claim; NaN where the output does not show the claim.
struct Shown {
    double statementHospital = std::nan("");
    double statementDoctors = std::nan("");
    double chargesHospital = std::nan("");
    double form2Hospital = std::nan("");
    double eClaimsHospital = std::nan("");
    double eClaimsDoctors = std::nan("");
    double letterHospital = std::nan("");
    double letterDoctors = std::nan("");
    double listHospital = std::nan("");
    double listDoctors = std::nan("");
    double listPaid = std::nan("");
    double windowPaid = std::nan("");
    double windowCaseRate = std::nan("");
    QString windowCaption;
    double form2Total = std::nan("");
    double statusHospital = std::nan("");
    double statusDoctors = std::nan("");
    double statusPaid = std::nan("");
};

TEST_P(ClaimMoneyAgrees, EveryOutputShowsTheSameSharesOfEveryClaim) {
    // Computations saved again through their windows: of every state a claim can be in, the
    // in-patients and the out-patients (whose windows write the statement's lines and, with
    // split case rates, their package lines); first the claims of the doctors whose shares a
    // save most easily loses: one doctor in two roles, an anesthesiologist, an out-patient
    // surgeon.
    const QString computable = QStringLiteral(
        "FROM Davrelon.tbMedActual A JOIN Davrelon.tbMedPatient P ON P.IDNum = A.IDNum "
        "WHERE A.IDNum NOT LIKE '%D' AND COALESCE(A.FirstICDRVS, '') <> ''");
    const auto firstClaim = [&](const QString& condition) {
        return db()
            .scalar("SELECT MIN(A.IDNum) " + computable + " AND " + condition)
            .toString()
            .trimmed();
    };
    const QStringList doctorClaims = {
        firstClaim("A.IDNum NOT LIKE '%B' AND EXISTS (SELECT 1 FROM Davrelon.tbMedActualDoctor "
                   "D WHERE D.IDNum = A.IDNum GROUP BY D.DoctorID HAVING COUNT(*) > 1)"),
        firstClaim("A.IDNum NOT LIKE '%B' AND EXISTS (SELECT 1 FROM Davrelon.tbMedActualDoctor "
                   "D WHERE D.IDNum = A.IDNum AND D.DocType = 'A')"),
        firstClaim("A.IDNum LIKE '%B' AND EXISTS (SELECT 1 FROM Davrelon.tbMedActualDoctor D "
                   "WHERE D.IDNum = A.IDNum AND D.DocType = 'S')")};
    const data::RecordSet computed =
        db().open("SELECT A.IDNum " + computable + " ORDER BY A.IDNum");
    // The clerk answers Yes to the questions of the windows and prints (a hospital claim,
    // leaving a window not saved) and is shown no error.
    YesToEveryQuestion clerk(&messages_);
    QStringList resaved;
    for (const QString& id : doctorClaims) {
        ASSERT_FALSE(id.isEmpty()) << "the demo has no claim of each kind of doctor";
        EXPECT_TRUE(savedThroughWindow(id))
            << id.toStdString() << ": " << clerk.said.join(" / ").toStdString();
        resaved << id;
    }
    for (int r = 0; r < computed.recordCount() && resaved.size() < 12; r += 3) {
        const QString id = computed.at(r, 0).toString().trimmed();
        if (!resaved.contains(id) && savedThroughWindow(id)) {
            resaved << id;
        }
    }
    EXPECT_GE(resaved.size(), 8) << clerk.said.join(" / ").toStdString();
    EXPECT_FALSE(dialogs_.pending());

    std::map<QString, Shown> shown;
    const data::RecordSet claims =
        db().open("SELECT IDNum FROM Davrelon.tbMedPatient ORDER BY IDNum");
    for (int r = 0; r < claims.recordCount(); ++r) {
        shown[claims.at(r, 0).toString().trimmed()];
    }
    ASSERT_GT(shown.size(), 100u);

    for (auto& [id, s] : shown) {
        // The summarized statement (Version 2, split case rate) and the charges statement.
        db().call("sp_QOLT_LoadSOA_PHIC_SPLIT", {id, "", "Y", "1001"});
        const data::RecordSet soa = db().open(
            "SELECT COALESCE(SUM(CASE WHEN RevenueID <> 'MD' THEN PHIC1st + PHIC2nd ELSE 0 END), "
            "0), COALESCE(SUM(PHICPF), 0) FROM Billing.tbBillSOAWork WHERE IDNum = ? AND UserID "
            "= '1001'",
            {id});
        s.statementHospital = soa.at(0, 0).toDouble();
        s.statementDoctors = soa.at(0, 1).toDouble();
        db().call("Davre_ChargesClearTable", {id, "1001"});
        db().call(id.endsWith('B') || id.endsWith('D') ? "Davre_ChargesPatientOP"
                                                       : "Davre_ChargesPatient",
                  {id, "1001"});
        s.chargesHospital =
            db().scalar(
                    "SELECT COALESCE(SUM(PHICAmount), 0) FROM Davrelon.tbMedRepCharges WHERE "
                    "IDNum = ? AND UserID = '1001' AND RevenueID <> 'MD'",
                    {id})
                .toDouble();
        db().call("Davre_ChargesClearTable", {id, "1001"});

        // Claim Form 2: Part III's hospital claim column as the print fills it.
        claims::Form2Options options;
        options.idNum = id;
        const std::optional<claims::ClaimForm2> loaded = printing::form2::loadForm(options);
        EXPECT_TRUE(loaded.has_value()) << id.toStdString();
        if (!loaded) {
            continue;
        }
        auto form = printing::form2::openForm(QStringLiteral("NewClaimForm2ACR.rpt"));
        printing::form2::fillClaimPage(*form, *loaded, 1);
        double part3 = 0;
        for (int position = 35; position <= 39; ++position) {
            part3 += shownFigure(form->ParameterFields().Item(position).CurrentValue().toString());
        }
        s.form2Hospital = part3;
        s.form2Total = shownFigure(form->ParameterFields().Item(46).CurrentValue().toString());

        // The payment status lists' rows.
        const data::RecordSet status = db().open(
            QStringLiteral("SELECT HospitalClaim, PFClaim, HospitalPaid FROM (%1) C WHERE "
                           "C.IDNum = ?")
                .arg(QLatin1String(server::claimAmountRows())),
            {id});
        s.statusHospital = status.at(0, 0).toDouble();
        s.statusDoctors = status.at(0, 1).toDouble();
        s.statusPaid = status.at(0, 2).toDouble();

        // The payment list.
        dialogs_.expect("frmPaymentListNew", [&s](QDialog& d) {
            s.listHospital = shownFigure(child<QLabel>(d, "lblDetails(0)")->text());
            s.listDoctors = shownFigure(child<QLineEdit>(d, "txtPFClaim")->text());
            const QString paid = child<QLabel>(d, "lblDetails(1)")->text();
            s.listPaid = paid.trimmed().isEmpty() ? 0.0 : shownFigure(paid);
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPaymentListNew", {{"IdNum", id}});

        // The payment window of a new payment.
        dialogs_.expect("frmPayment", [&s](QDialog& d) {
            s.windowCaseRate = shownFigure(child<QLabel>(d, "lblPayment(0)")->text());
            s.windowCaption = child<QLabel>(d, "Label1(8)")->text();
            s.windowPaid = shownFigure(child<QLabel>(d, "lblPayment(1)")->text());
            return int(QDialog::Rejected);
        });
        ui::Windows::open("frmPayment", {{"EntryMode", 1},
                                         {"IdNum", id},
                                         {"Payment", 0.0},
                                         {"ORNumber", QString()},
                                         {"DatePaid", QDate(2024, 6, 15)}});
    }

    // The eClaims files and the letters of the demo's transmittals.
    const data::RecordSet transmittals = db().open(
        "SELECT DISTINCT P.TransmittalNum FROM Davrelon.tbMedPatient P WHERE P.TransmittalNum "
        "IS NOT NULL AND COALESCE(P.TrackingNumber, '') <> '' ORDER BY P.TransmittalNum");
    int files = 0;
    for (int t = 0; t < transmittals.recordCount(); ++t) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        transmittal::eClaimsProcedures source(db());
        try {
            transmittal::WriteTransmittalXML(out, source, transmittals.at(t, 0).toString(),
                                             QStringLiteral("https://hospital.example/soa"));
        } catch (const transmittal::eClaimsError&) {
            continue;  // a transmittal the insurer's file refuses is another test's matter
        }
        ++files;
        QXmlStreamReader xml(out.data());
        QString claim;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement()) {
                continue;
            }
            const QString name = xml.name().toString();
            if (name == QLatin1String("CLAIM")) {
                claim = xml.attributes().value("pClaimNumber").toString();
            } else if (name == QLatin1String("HCIFEES") && shown.count(claim) > 0) {
                shown[claim].eClaimsHospital =
                    shownFigure(xml.attributes().value("pPhilhealthBenefit").toString());
            } else if (name == QLatin1String("PROFFEES") && shown.count(claim) > 0) {
                shown[claim].eClaimsDoctors =
                    shownFigure(xml.attributes().value("pPhilhealthBenefit").toString());
            }
        }
    }
    EXPECT_GT(files, 0);

    const data::RecordSet letters = db().open(
        "SELECT DISTINCT T.UserID, T.TransDate, P.MemberType FROM Davrelon.tbMedTransmittal T "
        "JOIN Davrelon.tbMedPatient P ON P.IDNum = T.IDNum WHERE T.Refiled = 0");
    for (int l = 0; l < letters.recordCount(); ++l) {
        transmittal::Letter letter;
        letter.memberTypeCode = letters.at(l, 2).toString();
        letter.userId = letters.at(l, 0).toString();
        letter.dateSigned = letters.at(l, 1).toDate();
        letter.monthOf = QDate(1999, 1, 1);
        std::vector<printing_test::CapturedPage> pages;
        dialogs_.expect("frmView", [&pages](QDialog& d) {
            if (engine::Report* report = static_cast<printing::frmView&>(d).report()) {
                pages = printing_test::capture(*report);
            }
            return int(QDialog::Rejected);
        });
        transmittal::showLetter(letter);
        // A claim's row: its admission number under the name, the hospital's and the doctors'
        // figures on the row's first line, just above it.
        for (const printing_test::CapturedPage& page : pages) {
            for (const printing_test::DrawnText& t : page.texts) {
                const QString id = t.text.trimmed();
                if (shown.count(id) == 0) {
                    continue;
                }
                QList<std::pair<double, double>> figures;  // x, amount
                for (const printing_test::DrawnText& o : page.texts) {
                    const double above = t.at.y() - o.at.y();
                    if (above > 4.0 && above < 16.0 && o.at.x() > t.at.x() &&
                        QRegularExpression("^-?[0-9,]+\\.[0-9]{2}$").match(o.text).hasMatch()) {
                        figures.append({o.at.x(), shownFigure(o.text)});
                    }
                }
                std::sort(figures.begin(), figures.end());
                if (figures.size() >= 2) {
                    shown[id].letterHospital = figures[figures.size() - 2].second;
                    shown[id].letterDoctors = figures.back().second;
                }
            }
        }
    }

    // Claim by claim, each output against the one definition of its money.
    int eClaims = 0;
    int letterRows = 0;
    for (const auto& [id, s] : shown) {
        SCOPED_TRACE(id.toStdString());
        const data::claimMoney::Figures money = data::claimMoney::read(db(), id);
        const qint64 hospital = agreeingCents(money.hospitalClaim.toDouble());
        const qint64 doctors = agreeingCents(money.doctorsClaim.toDouble());
        EXPECT_EQ(agreeingCents(s.statementHospital), hospital) << "statement";
        EXPECT_EQ(agreeingCents(s.statementDoctors), doctors) << "statement's doctors";
        EXPECT_EQ(agreeingCents(s.chargesHospital), hospital) << "charges statement";
        EXPECT_EQ(agreeingCents(s.form2Hospital), hospital) << "Claim Form 2";
        EXPECT_EQ(agreeingCents(s.statusHospital), hospital) << "payment status lists";
        EXPECT_EQ(agreeingCents(s.statusDoctors), doctors) << "payment status lists' doctors";
        EXPECT_EQ(agreeingCents(s.listHospital), hospital) << "payment list";
        EXPECT_EQ(agreeingCents(s.listDoctors), doctors) << "payment list's doctors";
        EXPECT_EQ(agreeingCents(s.listPaid), agreeingCents(money.hospitalPaid.toDouble()))
            << "payment list's paid";
        EXPECT_EQ(agreeingCents(s.statusPaid), agreeingCents(money.hospitalPaid.toDouble()))
            << "payment status lists' paid";
        EXPECT_EQ(agreeingCents(s.windowPaid), agreeingCents(money.hospitalPaid.toDouble()))
            << "payment window's total payments";
        // The payment window shows the case rates' amount under its own caption: for a claim
        // of a case-rate package, the package's amount Claim Form 2 totals the claim with.
        EXPECT_EQ(agreeingCents(s.form2Total), hospital) << "Claim Form 2's total";
        if (!std::isnan(s.eClaimsHospital)) {
            ++eClaims;
            EXPECT_EQ(agreeingCents(s.eClaimsHospital), hospital) << "eClaims";
            EXPECT_EQ(agreeingCents(s.eClaimsDoctors), doctors) << "eClaims' doctors";
        }
        if (!std::isnan(s.letterHospital)) {
            ++letterRows;
            EXPECT_EQ(agreeingCents(s.letterHospital), hospital) << "letter";
            EXPECT_EQ(agreeingCents(s.letterDoctors), doctors) << "letter's doctors";
        }
    }
    EXPECT_GT(eClaims, 10);
    EXPECT_GT(letterRows, 10);
    EXPECT_TRUE(clerk.failures.isEmpty()) << clerk.failures.join(" / ").toStdString();
    // The claims computed again through their windows are among those checked.
    for (const QString& id : resaved) {
        EXPECT_EQ(shown.count(id), 1u) << id.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ClaimMoneyAgrees,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
