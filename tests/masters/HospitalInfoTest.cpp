// The hospital information window on the demo hospital's settings: what it shows, what a save
// sends and stores, and the settings the rest of the program holds afterwards.
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

#include "MastersFixture.h"
#include "SecondWorkstation.h"
#include "data/MasterFileLookups.h"
#include "data/Procedures.h"
#include "outside/ClaimRecord.h"
#include "outside/Components.h"
#include "server/DemoData.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "state/Settings.h"

namespace {

using namespace masters_test;

// The window works on two sources, the hospital row in the database and the header object held in
// memory. SetUp fills both, and the tests compare both after a save or a refusal.
class HospitalInfo : public MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // A small demo hospital is enough, as the tests need its hospital row, companies and
        // packages and not its admissions.
        server::DemoOptions options;
        options.admissions = 12;
        server::loadDemoData(db(), options);
        // An account of a company and a package of one code.
        db().execute(
            "UPDATE Davrelon.tbMedHospital SET NewBornPackageID = 'NSD', AccountNum = (SELECT "
            "MIN(AccountNum) FROM Patient_Data.tbCompany)");
        // The window takes the name, address, accreditation number, beds and category from this
        // object, so the values set here are what its boxes show at opening and what a save
        // without edits sends.
        outside::HospitalHeader& h =
            state::ensure(outside::components().objClaimRecord).HospitalHeader();
        h.setHospitalName("KORVAN GENERAL HOSPITAL");
        h.setAddress("Rizal Avenue");
        h.setAccreditationNumber("H-123");
        h.setBeds("100");
        h.setCategory("3");
    }
    // The boxes are known by index: 0 name, 1 address, 3 beds, 5 PCF, 6 account code, 7 its
    // company, 8 the newborn package's name, 9 its code, 10 administrator, 12 MSSD.
    static QLineEdit* box(QDialog& d, int i) {
        return child<QLineEdit>(d, QStringLiteral("txtHospInfo(%1)").arg(i));
    }
    // Looking the control up as QAbstractButton serves push buttons and tool buttons alike.
    static void click(QDialog& d, const char* name) {
        QTest::mouseClick(child<QAbstractButton>(d, name), Qt::LeftButton);
    }
};

TEST_P(HospitalInfo, ASaveStoresTextsAsTypedAndTakesEffectAtOnce) {
    messages.clear();
    open("frmHospInfo", [&](QDialog& d) {
        EXPECT_EQ(box(d, 0)->text(), "KORVAN GENERAL HOSPITAL");
        EXPECT_EQ(box(d, 3)->text(), "100");
        EXPECT_FALSE(box(d, 7)->text().isEmpty());  // the company of the account
        EXPECT_FALSE(box(d, 8)->text().isEmpty());  // the newborn package
        EXPECT_EQ(box(d, 5)->text().count('.'), 1);
        // The apostrophes here and in the administrator's name would break a statement put
        // together from quoted text, and the leading blank of box 10 shows whether a save trims.
        retype(box(d, 0), "ST. LUKE'S MEDICAL CENTER");
        retype(box(d, 5), "45.5");
        retype(box(d, 10), " Dr. O'Neil");
        retype(box(d, 12), "Ma. Cruz");
        child<QDateEdit>(d, "dtpFormsDate")->setDate(QDate(2009, 4, 1));
        child<QCheckBox>(d, "chkPhase1(0)")->setChecked(true);
        child<QCheckBox>(d, "chkPhase1(1)")->setChecked(false);
        child<QCheckBox>(d, "chkReportDescription")->setChecked(true);
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(messages.texts(), QStringList());
    const data::RecordSet row = db().open(
        "SELECT HospitalName, HospitalCode, PHICBeds, PCF, Administrator, MSSD, "
        "FormsImplementationDate, ActivatePhase1, ActivatePhase1_2, isAllowShowReportDescription "
        "FROM Davrelon.tbMedHospital");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text("HospitalName"), "ST. LUKE'S MEDICAL CENTER");
    // This number and the beds were not touched in the window; they come from the header object
    // and must reach the row all the same.
    EXPECT_EQ(row.text("HospitalCode"), "H-123");
    EXPECT_EQ(row.text("PHICBeds"), "100");
    EXPECT_DOUBLE_EQ(row.toDouble("PCF"), 45.5);
    EXPECT_EQ(row.text("Administrator"), " Dr. O'Neil");
    EXPECT_EQ(row.text("MSSD"), "Ma. Cruz");
    EXPECT_EQ(row.toDate("FormsImplementationDate"), QDate(2009, 4, 1));
    EXPECT_EQ(row.toInt("ActivatePhase1"), 1);
    EXPECT_EQ(row.toInt("ActivatePhase1_2"), 0);
    EXPECT_EQ(row.toInt("isAllowShowReportDescription"), 1);
    // What prints and computes from now on.
    const outside::HospitalHeader& h = outside::components().objClaimRecord->HospitalHeader();
    EXPECT_EQ(h.HospitalName(), "ST. LUKE'S MEDICAL CENTER");
    const state::Hospital& hospital = state::hospital();
    const state::Settings& settings = state::settings();
    EXPECT_DOUBLE_EQ(hospital.dblHospitalPCF, 45.5);
    // The comparison trims because the leading blank of the typed name is not what is tested here;
    // the stored row above is compared with it.
    EXPECT_EQ(settings.strAdministrator.trimmed(), "Dr. O'Neil");
    EXPECT_TRUE(hospital.blnActivatePhase1);
    EXPECT_FALSE(hospital.blnActivatePhase1_2);
    EXPECT_TRUE(hospital.blnShowReportDescription);
    // The next opening shows the texts as stored.
    open("frmHospInfo", [&](QDialog& d) {
        EXPECT_EQ(box(d, 10)->text(), " Dr. O'Neil");
        // The amount was typed as 45.5 and comes back with two decimals, while the texts return
        // unchanged.
        EXPECT_EQ(box(d, 5)->text(), "45.50");
        click(d, "cmdClose");
    });
}

TEST_P(HospitalInfo, TheSixteenArgumentsInOrder) {
    QVariantList sent;
    auto spy = data::Procedures::standIn("Davre_UpdateHospitalInfo",
                                         [&](data::Db&, const QVariantList& a) {
                                             sent = a;
                                             return data::RecordSet();
                                         });
    open("frmHospInfo", [&](QDialog& d) {
        retype(box(d, 5), "12");
        // Two blanks are added to the account code, to show further down that argument 6 is sent
        // without them.
        retype(box(d, 6), box(d, 6)->text() + "  ");
        child<QDateEdit>(d, "dtpBenefitsDate")->setDate(QDate(2013, 9, 1));
        click(d, "cmdSave");
    });
    // An assertion that ends the test, because the positions read below must exist.
    ASSERT_EQ(sent.size(), 16);
    EXPECT_EQ(sent.mid(0, 5),
              (QVariantList{"KORVAN GENERAL HOSPITAL", "Rizal Avenue", "H-123", "100", "3"}));
    EXPECT_DOUBLE_EQ(sent.at(5).toDouble(), 12.0);
    EXPECT_FALSE(sent.at(6).toString().endsWith(' '));
    EXPECT_EQ(sent.at(11).toDate(), QDate(2013, 9, 1));
    // The switches go out as numbers, 0 or 1. Their state depends on the demo data, so the test
    // checks the form and not the value.
    for (int i : {12, 13, 14}) {
        EXPECT_TRUE(sent.at(i).toInt() == 0 || sent.at(i).toInt() == 1);
    }
}

TEST_P(HospitalInfo, RefusalsKeepTheWindowOpenAndWriteNothing) {
    const QString before =
        db().scalar("SELECT HospitalName FROM Davrelon.tbMedHospital").toString();
    // A PCF that is no number.
    open("frmHospInfo", [&](QDialog& d) {
        retype(box(d, 0), "CHANGED");
        // The trailing letter makes this no number. The refusal has to come before the changed
        // name in box 0 reaches the row or the header.
        retype(box(d, 5), "12,50x");
        click(d, "cmdSave");
        EXPECT_EQ(
            messages.texts(),
            QStringList{"The PCF is not an amount: type digits with at most one decimal point."});
        EXPECT_TRUE(d.isVisible());
        // A failing save: the message, the window open, nothing of the header changed.
        retype(box(d, 5), "10");
        // The PCF is valid again, so this save gets as far as the procedure, which throws. The
        // error's own text must end the message shown to the user.
        auto failing = data::Procedures::standIn(
            "Davre_UpdateHospitalInfo", [](data::Db&, const QVariantList&) -> data::RecordSet {
                throw data::DbError("The server is busy.");
            });
        click(d, "cmdSave");
        EXPECT_EQ(messages.last().text, "Unable to save. Please check The server is busy.");
        EXPECT_TRUE(d.isVisible());
        // The supervisor refuses.
        state::hospital().blnAllowUserVerification = true;
        dialogs.expect("frmTransaction_UserValidation", [](QDialog& p) {
            state::hospital().blnUserValidated = false;
            p.reject();
            return QDialog::Rejected;
        });
        click(d, "cmdSave");
        EXPECT_TRUE(d.isVisible());
        click(d, "cmdClose");
    });
    EXPECT_EQ(db().scalar("SELECT HospitalName FROM Davrelon.tbMedHospital").toString(), before);
    EXPECT_EQ(outside::components().objClaimRecord->HospitalHeader().HospitalName(),
              "KORVAN GENERAL HOSPITAL");
}

TEST_P(HospitalInfo, BedsAccountAndUpperCase) {
    db().execute("UPDATE Davrelon.tbMedHospital SET AccountNum = 'NOPE'");
    // The unknown account opens the company list, where nothing is chosen.
    dialogs.expect("frmCompanySearch", [](QDialog& list) {
        list.reject();
        return QDialog::Rejected;
    });
    open("frmHospInfo", [&](QDialog& d) {
        // Opening: the unknown account says so.
        EXPECT_EQ(messages.texts(), QStringList{"Account Code does not exist..."});
        // A real account replaces the unknown one, so that leaving the box later has no reason to
        // bring up the company list again.
        box(d, 6)->setText(
            db().scalar("SELECT MIN(AccountNum) FROM Patient_Data.tbCompany").toString());
        // The arrows stop at 0 downwards and take an empty box as 0: up from nothing gives 1, and
        // down from there gives 0.
        retype(box(d, 3), "0");
        click(d, "upBeds(down)");
        EXPECT_EQ(box(d, 3)->text(), "0");
        retype(box(d, 3), "");
        click(d, "upBeds(up)");
        EXPECT_EQ(box(d, 3)->text(), "1");
        click(d, "upBeds(down)");
        EXPECT_EQ(box(d, 3)->text(), "0");
        // Cleared account: the company goes without a look-up.
        retype(box(d, 6), "");
        // Moving the focus away ends the edit of box 6, which is when the company is brought up to
        // date.
        box(d, 12)->setFocus();
        EXPECT_EQ(box(d, 7)->text(), "");
        retype(box(d, 1), "ab");
        EXPECT_EQ(box(d, 1)->text(), "ab");
        // The code is kept and put back after the upper-case check, so that the window is not left
        // with a package that was typed for the test.
        const QString package = box(d, 9)->text();
        retype(box(d, 9), "ab");
        EXPECT_EQ(box(d, 9)->text(), "AB");
        retype(box(d, 9), package);
        click(d, "cmdClose");
    });
}

TEST_P(HospitalInfo, SeveralPackagesOpenThePickerAtOpening) {
    db().execute("UPDATE Davrelon.tbMedHospital SET NewBornPackageID = 'CS'");
    dialogs.expect("frmSearcher", [](QDialog& picker) {
        picker.reject();
        return QDialog::Rejected;
    });
    open("frmHospInfo", [&](QDialog& d) {
        EXPECT_EQ(box(d, 9)->text(), "CS");
        EXPECT_EQ(box(d, 8)->text(), "");
        d.reject();
    });
    // The picker stands first because it ran while the window was still loading. Rejecting it
    // leaves the code in box 9 and no name in box 8.
    EXPECT_EQ(dialogs.executed(), (QStringList{"frmSearcher", "frmHospInfo"}));
}

// A stored text longer than its box is shown and saved whole: the box's limit stops typing only.
TEST_P(HospitalInfo, AStoredTextLongerThanItsBoxIsNeverCut) {
    // This address has 60 characters and the box takes 50 by typing.
    const QString address =
        QStringLiteral("88 J.P. Rizal Street, Barangay San Roque, Marikina City 1800");
    ASSERT_GT(address.size(), 50);
    outside::components().objClaimRecord->HospitalHeader().setAddress(address);
    open("frmHospInfo", [&](QDialog& d) {
        QLineEdit* street = box(d, 1);
        EXPECT_EQ(street->text(), address);
        street->setFocus();
        // The cursor goes to the end without selecting, so the typed X would be added and not
        // replace the text. After the Backspace 59 characters remain, still above the limit, and
        // they are saved whole.
        street->end(false);
        QTest::keyClicks(street, "X");
        EXPECT_EQ(street->text(), address);  // typing does not lengthen it
        QTest::keyClick(street, Qt::Key_Backspace);
        EXPECT_EQ(street->text(), address.chopped(1));
        // The same limit seen from the other side: of 60 typed letters the first 50 stay.
        retype(box(d, 11), QString(60, QLatin1Char('A')));
        EXPECT_EQ(box(d, 11)->text(), QString(50, QLatin1Char('A')));
        click(d, "cmdSave");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(db().scalar("SELECT Address FROM Davrelon.tbMedHospital").toString(),
              address.chopped(1));
}

// Another workstation saves the hospital information while this window is open: this save is
// refused with who saved it, the entries stay; opened again, the window shows the stored values.
TEST_P(HospitalInfo, AnotherWorkstationsSaveIsShownNotOverwritten) {
    testing_support::SecondWorkstation other(db().location(), "E200");
    open("frmHospInfo", [&](QDialog& d) {
        // The other save runs while this window is open, so the version the window read at opening
        // is out of date when its own save comes.
        other.run([&] {
            data::masterfiles::HospitalEntry e;
            e.name = QStringLiteral("OTHER WORKSTATION'S NAME");
            e.address = QStringLiteral("Rizal Avenue");
            e.pcf = QStringLiteral("45.50");
            e.formsDate = QDate(2009, 4, 5);
            e.benefitsDate = QDate(2010, 1, 1);
            // The version is read just before the save, so this one is accepted. The entry leaves
            // the administrator empty, which the check of the stored row relies on.
            data::masterfiles::saveHospitalInfo(
                other.db(), e, data::masterfiles::readHospitalInfo(other.db())->version, "E200");
        });
        retype(box(d, 10), "Dr. Mine");
        click(d, "cmdSave");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box(d, 10)->text(), "Dr. Mine");
        click(d, "cmdClose");
    });
    ASSERT_EQ(messages.count(), 1);
    // The message goes on with the time of the other save, so only its beginning is compared.
    EXPECT_TRUE(messages.last().text.startsWith("The hospital information was changed by E200 at "))
        << messages.last().text.toStdString();
    EXPECT_EQ(db().scalar("SELECT Administrator FROM Davrelon.tbMedHospital").toString(), "");
    open("frmHospInfo", [&](QDialog& d) {
        EXPECT_EQ(box(d, 0)->text(), "OTHER WORKSTATION'S NAME");
        click(d, "cmdClose");
    });
}

INSTANTIATE_BACKENDS(HospitalInfo);

}  // namespace
