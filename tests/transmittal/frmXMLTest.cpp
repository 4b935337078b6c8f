/*
 * Tests writing a day's transmittals to eClaims XML, from the window down to the stored
 * procedures. The window tests fill a SQLite database with claims, script the dialog and file-name
 * answers, show the window modally, then check the messages and the files left in a temporary
 * folder. The procedure tests skip the window: they run on each backend and check either the rows
 * a procedure returns or the document written into a memory buffer. Claims, members, patients and
 * amounts are joined by the keys the rows share, so a test's rows must agree on them. Window tests
 * also share the hospital state and a stored folder setting, which each one sets before opening
 * the window.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "LookupDb.h"
#include "Scripted.h"
#include "TestPaths.h"
#include "eClaimsDtd.h"
#include "state/Hospital.h"
#include "transmittal/eClaimsFile.h"
#include "transmittal/eClaimsWriter.h"
#include "transmittal/frmXML.h"
#include "ui/FlexGrid.h"
#include "ui/Instances.h"

using testing_support::at;
using testing_support::Backend;
using testing_support::BackendTest;
using testing_support::child;
using testing_support::LookupDb;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;

namespace {

// Stores just enough of a claim for the transmittal list: number, date, member type and PBEF flag.
// There is no member, diagnosis or amount row, so these claims suit listing tests and not file
// generation. The id serves as both IDNum and HospNum.
void transmitted(LookupDb& fx, const char* id, const char* num, const QDateTime& when,
                 const char* memberType, int pbef) {
    fx.insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                        {"HospNum", id},
                                        {"TransmittalNum", num},
                                        {"TransDate", when},
                                        {"MemberType", memberType},
                                        {"isPBEF", pbef}});
}

// The rows of a claim the insurer accepts: the patient is the member, with a final diagnosis
// code, a doctor and a computed case rate.
void validClaim(LookupDb& fx, const char* id, const char* num, const QDateTime& when) {
    // The id is used three ways: as HospNum it ties the claim to the patient, as IDNum to the
    // diagnosis, doctor and amounts, and with "M" in front to the member. Id "10" therefore gives
    // member "M10". Changing one of these keys alone breaks the join.
    fx.insert("Patient_Data.tbMaster",
              {{"HospNum", id}, {"LastName", "PEÑA"}, {"FirstName", "JOSE"}, {"Sex", "M"}});
    fx.insert("Davrelon.tbMedMember", {{"MemberNumber", QString("M") + id},
                                       {"LastName", "PEÑA"},
                                       {"FirstName", "JOSE"},
                                       {"Sex", "M"},
                                       {"MemberType", "1"}});
    // Admission and discharge are counted back from the transmittal date so the three stay in
    // order. A transmittal of 5 March 2014 gives an admission on 28 February and a discharge on 3
    // March.
    fx.insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                        {"HospNum", id},
                                        {"MemberNumber", QString("M") + id},
                                        {"AdmDate", when.addDays(-5)},
                                        {"DcrDate", when.addDays(-2)},
                                        {"TransmittalNum", num},
                                        {"TransDate", when},
                                        {"MemberType", "1"},
                                        {"isPBEF", 0}});
    fx.insert("Davrelon.tbMedDiagnosis", {{"IDNum", id}, {"DiagID", "1"}, {"ICDCode", "J18.9"}});
    // The doctor's shares add up to the actual fee, 1000 + 0 = 1000, as the drug amounts below do,
    // 1500 + 500.5 = 2000.5. Keep the sums in step when changing a figure.
    fx.insert("Davrelon.tbMedDoctors", {{"IDNum", id},
                                        {"DocType", "P"},
                                        {"DoctorName", "REYES, ANA"},
                                        {"PHICNumber", "1101-0001-3"},
                                        {"ActualPF", 1000},
                                        {"DavrelonPF", 1000},
                                        {"PatientPF", 0}});
    fx.insert("Davrelon.tbMedActual", {{"IDNum", id},
                                       {"FirstICDRVS", "J18.9"},
                                       {"FirstICDRVSAmount", 15000},
                                       {"ActualDrug", 2000.5},
                                       {"MedDrug", 1500},
                                       {"PatDrug", 500.5}});
}

// Fixture of the window tests. It runs on SQLite alone, unlike the procedure tests further down,
// and gives every test a fresh database and an empty folder.
class XmlWindow : public ::testing::Test {
  protected:
    // The folder setting is stored before any window opens, so generating writes straight into the
    // temporary folder and asks for no file name.
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(Backend::SQLite);
        QSettings().setValue("eClaims/Folder", folder_.path());
    }
    // QSettings outlives the test, so the key is removed lest a later test find the path of a
    // deleted folder. The windows are unloaded while the database still exists, and it is dropped
    // last.
    void TearDown() override {
        QSettings().remove("eClaims/Folder");
        ui::Instances::unloadAll();
        db_.reset();
    }
    LookupDb& fx() { return *db_; }

    // The transmittal numbers the window lists for the date, type and PBEF option.
    QStringList listed(const QString& date, int type, int pbef) {
        // The handler fills this list while showModal is running, so it must be registered before
        // that call and the list is complete once the call returns. Returning Rejected from the
        // handler ends the dialog without generating anything.
        QStringList numbers;
        auto& w = ui::Instances::get<transmittal::frmXML>();
        w.setTransDate(date);
        w.setDavreType(type);
        w.setPBEF(pbef);
        dialogs.expect("frmXML", [&](QDialog& d) {
            // With DAVRELON_SHOTS set to a folder, a picture of the window is saved there. The
            // file is named after the dialog's object name, so each later call overwrites the
            // picture of the one before.
            const QString shots = qEnvironmentVariable("DAVRELON_SHOTS");
            if (!shots.isEmpty()) {
                d.grab().save(QDir(shots).filePath(d.objectName() + ".png"));
            }
            auto* grid = child<ui::FlexGrid>(d, "grdBatch");
            // Row 0 is skipped as the heading. A day without transmittals still has one row with
            // blank text, so the result is then a list holding one empty string, not an empty
            // list.
            for (int r = 1; r < grid->Rows(); ++r) {
                numbers << grid->TextMatrix(r, 1);
            }
            EXPECT_FALSE(child<QWidget>(d, "chkShowAll")->isVisible());
            return QDialog::Rejected;
        });
        w.showModal();
        return numbers;
    }

    // Opens the window on the date and presses "GENERATE XML" once.
    void generateOn(const QString& date) {
        // A PBEF date in 2020 lies after the 2014 claims, so the PBEF option does not narrow the
        // list. The member type and option are not set here, so whatever the window already holds
        // applies.
        state::hospital().datPBEFImplementationDate = at(2020, 1, 1);
        auto& w = ui::Instances::get<transmittal::frmXML>();
        w.setTransDate(date);
        dialogs.expect("frmXML", [&](QDialog& d) {
            QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
            return QDialog::Rejected;
        });
        w.showModal();
    }

    // Removed from disk with the fixture. As gtest builds a new fixture for each test, the folder
    // starts empty and a check of its whole file list sees only what that test wrote.
    QTemporaryDir folder_;
    // Collects the message boxes in order of appearance. A test that generates more than once in a
    // loop has to clear it between rounds.
    ScriptedMessages messages;
    // Holds the handlers and file-name answers a test queues before it shows the window.
    ScriptedDialogs dialogs;

  private:
    // Held by pointer so that SetUp decides when it is created and TearDown can destroy it after
    // the windows, rather than leaving that to member order.
    std::unique_ptr<LookupDb> db_;
};

// Type 0 lists member type "1" and type 1 lists "2". Claims 1 and 2 share number 0001 at 08:00 and
// 23:59:59, so the whole day counts and the number appears once. Claim 3, at midnight on the 6th,
// already belongs to the next day. Nothing was sent on the 7th, which gives the single blank row.
TEST_F(XmlWindow, ListsTheDaysTransmittalsOfTheMemberTypeOnce) {
    transmitted(fx(), "1", "0001", at(2014, 3, 5, 8), "1", 0);
    transmitted(fx(), "2", "0001", at(2014, 3, 5, 23, 59, 59), "1", 0);
    transmitted(fx(), "3", "0002", at(2014, 3, 6, 0, 0), "1", 0);
    transmitted(fx(), "4", "0003", at(2014, 3, 5, 9), "2", 0);
    state::hospital().datPBEFImplementationDate = at(2020, 1, 1);
    EXPECT_EQ(listed("03/05/2014", 0, 3), QStringList{"0001"});
    EXPECT_EQ(listed("03/05/2014", 1, 3), QStringList{"0003"});
    EXPECT_EQ(listed("03/07/2014", 0, 3), QStringList{""});
}

// The PBEF date itself is included. With the date at 6 March, the transmittals of the 5th are both
// listed although option 1 was asked for. Once it is moved to the 5th, option 1 leaves 0001 and
// option 0 leaves 0002.
TEST_F(XmlWindow, FromThePbefDateOnOnlyTheChosenOptionIsListed) {
    transmitted(fx(), "1", "0001", at(2014, 3, 5, 8), "1", 1);
    transmitted(fx(), "2", "0002", at(2014, 3, 5, 9), "1", 0);
    state::hospital().datPBEFImplementationDate = at(2014, 3, 6);
    EXPECT_EQ(listed("03/05/2014", 0, 1), (QStringList{"0001", "0002"}));
    state::hospital().datPBEFImplementationDate = at(2014, 3, 5);
    EXPECT_EQ(listed("03/05/2014", 0, 1), QStringList{"0001"});
    EXPECT_EQ(listed("03/05/2014", 0, 0), QStringList{"0002"});
}

TEST_F(XmlWindow, GenerateWritesTheFileNamedAfterTheEClaimsNumberAndOverwrites) {
    fx().insert("Davrelon.tbMedHospital",
                {{"HospitalCode", "H123"}, {"EClaimsDocumentURL", "https://soa.example/x"}});
    validClaim(fx(), "10", "0123", at(2014, 3, 5, 10));
    state::hospital().datPBEFImplementationDate = at(2020, 1, 1);
    auto& w = ui::Instances::get<transmittal::frmXML>();
    w.setTransDate("03/05/2014");
    w.setDavreType(0);
    // The patients are checked before the first click because the grid must already be filled for
    // the selected transmittal on opening. The second click repeats the export in the same window,
    // which shows that an existing file is replaced: two messages, yet one file in the folder.
    dialogs.expect("frmXML", [&](QDialog& d) {
        auto* patients = child<ui::FlexGrid>(d, "grdPatient");
        EXPECT_EQ(patients->TextMatrix(1, 0), "10");
        EXPECT_EQ(patients->TextMatrix(1, 1), "PEÑA, JOSE ");
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    w.showModal();
    // The number is 86413, then the transmittal date as yymmdd, then the transmittal number with
    // its leading zero kept: 86413 + 140305 + 0123 = 864131403050123. The same number must appear
    // in the file name, in XMLNum and inside the document.
    const QString path = QDir(folder_.path()).filePath("XML864131403050123.xml");
    const QString saved =
        "Record Saved !!!     \n\nThe eClaims file: " + QDir::toNativeSeparators(path);
    EXPECT_EQ(messages.texts(), (QStringList{saved, saved}));
    EXPECT_EQ(messages.last().title, "Transmittal Report");
    EXPECT_EQ(w.XMLNum(), "864131403050123");
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"XML864131403050123.xml"});
    QFile f(path);
    // An assertion, so the test stops here when the file is missing instead of reporting every
    // content check below as a separate failure.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString xml = QString::fromUtf8(bytes);
    EXPECT_TRUE(xml.contains("pHospitalTransmittalNo=\"864131403050123\""));
    EXPECT_TRUE(xml.contains("pDocumentURL=\"https://soa.example/x\""));
    EXPECT_EQ(testing_support::eClaimsDtdProblems(bytes), QString());
}

// Until the hospital names its eClaims folder, the user says where the file goes (the
// documents' eClaims folder proposed); the folder chosen is kept for the next file.
TEST_F(XmlWindow, WithoutAFolderSettingTheFileGoesWhereTheUserSaysAndTheFolderIsKept) {
    // Undoes what SetUp stored, so that the export has to ask for a file name.
    QSettings().remove("eClaims/Folder");
    fx().insert("Davrelon.tbMedHospital", {{"HospitalCode", "H123"}});
    validClaim(fx(), "10", "0123", at(2014, 3, 5, 10));
    state::hospital().datPBEFImplementationDate = at(2020, 1, 1);
    auto& w = ui::Instances::get<transmittal::frmXML>();
    w.setTransDate("03/05/2014");
    // The target is a subfolder, not the temporary folder itself, so the folder kept afterwards
    // can only have come from the path the user chose.
    const QString chosen = QDir(folder_.path()).filePath("sent/XML864131403050123.xml");
    QDir(folder_.path()).mkpath("sent");
    dialogs.answerFileName("");  // cancelled: nothing written, nothing said
    dialogs.answerFileName(chosen);
    dialogs.expect("frmXML", [&](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    w.showModal();
    // Two clicks, one message: the answers are used up in order, so the cancelled first click
    // stays silent and the second one saves.
    EXPECT_EQ(messages.texts(), QStringList{"Record Saved !!!     \n\nThe eClaims file: " +
                                            QDir::toNativeSeparators(chosen)});
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(transmittal::eClaimsFolder(), QFileInfo(chosen).absolutePath());
    EXPECT_TRUE(transmittal::defaultEClaimsFolder().endsWith("/eClaims"));
}

// A claim the insurer would refuse: the clerk is told which and why, and no file is written.
TEST_F(XmlWindow, AClaimTheInsurerWouldRefuseIsNamedAndNoFileIsWritten) {
    fx().insert("Davrelon.tbMedHospital", {{"HospitalCode", "H123"}});
    validClaim(fx(), "1000089", "0123", at(2014, 3, 5, 10));
    // Only the diagnosis row is taken away. J18.9 is still stored as the case rate's first code in
    // tbMedActual, yet the claim is refused, so that code does not stand in for a final diagnosis.
    fx().db().execute("DELETE FROM Davrelon.tbMedDiagnosis WHERE IDNum = '1000089'");
    generateOn("03/05/2014");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].endsWith(
        "\nClaim 1000089: the final diagnosis has no ICD-10 or RVS code."))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(XmlWindow, AStoredAmountThatIsNoNumberIsNamedTheFileIsNotWrittenAndTheWindowStays) {
    // One amount of the claim itself and one of its doctor, since the two are stored in different
    // tables and the message must name the right column for both.
    struct Case {
        const char* table;
        const char* column;
    } cases[] = {
        {"Davrelon.tbMedActual", "FirstICDRVSAmount"},
        {"Davrelon.tbMedDoctors", "PatientPF"},
    };
    fx().insert("Davrelon.tbMedHospital", {{"HospitalCode", "H123"}});
    validClaim(fx(), "1000089", "0123", at(2014, 3, 5, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        messages.clear();
        // The table and column are this test's own fixed names; the value is bound.
        const QString column = QString::fromLatin1(c.column);
        const QString update = QStringLiteral("UPDATE ") + QString::fromLatin1(c.table) +
                               QStringLiteral(" SET ") + column +
                               QStringLiteral(" = ? WHERE IDNum = '1000089'");
        // The value ends in two letters O, not zeros, so it looks like an amount but cannot be
        // read as one. SQLite keeps such text as it was typed even in a numeric column.
        fx().db().execute(update, {QStringLiteral("12,5OO")});
        generateOn("03/05/2014");
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(
            QStringLiteral(
                "Claim 1000089: the amount %1 '12,5OO' is not a number; the eClaims file was not "
                "written.")
                .arg(column)))
            << messages.texts()[0].toStdString();
        EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
        // Puts a readable amount back so that the next case has a single bad value. Otherwise the
        // first column could be reported again and the second never reached.
        fx().db().execute(update, {0});
    }
}

// With no claim stored, the window's transmittal number is blank, which is why the expected
// message has two spaces in a row.
TEST_F(XmlWindow, ATransmittalWithoutClaimsSaysSoAndWritesNoFile) {
    generateOn("03/05/2014");
    EXPECT_EQ(messages.texts(), QStringList{"Transmittal  has no claims."});
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

// The procedures' document of a demo-like claim is valid on both engines.
class XmlProcedures : public BackendTest {};

// The document number again takes the transmittal date, here 9 December 2013, and not the later
// admission, and "2" is not padded: 86413 + 131209 + 2 = 864131312092. The ampersand and
// apostrophe in the patient's last name must be escaped for the document to stay valid. SR is
// typed as part of the member's first name and comes out as a suffix.
TEST_P(XmlProcedures, TheDocumentOfAStoredTransmittalIsValid) {
    insert("Davrelon.tbMedHospital", {{"HospitalCode", "H123"}, {"EClaimsUserName", "U"}});
    insert("Patient_Data.tbMaster", {{"HospNum", "10"},
                                     {"LastName", "O'BRIEN & SONS"},
                                     {"FirstName", "JUAN JR"},
                                     {"Sex", "M"},
                                     {"BirthDate", QDate(1980, 1, 2)}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "10"},
                                     {"HospNum", "10"},
                                     {"MemberNumber", "M1"},
                                     {"Relationship", "C"},
                                     {"MemberType", "2"},
                                     {"AdmDate", at(2014, 3, 1, 15, 5)},
                                     {"DcrDate", at(2014, 3, 4, 9)},
                                     {"TransmittalNum", "2"},
                                     {"TransDate", at(2013, 12, 9, 10)}});
    insert("Davrelon.tbMedMember", {{"MemberNumber", "M1"},
                                    {"LastName", "CRUZ"},
                                    {"FirstName", "ANA SR"},
                                    {"Sex", "F"},
                                    {"MemberType", "2"}});
    insert("Davrelon.tbMedActual", {{"IDNum", "10"},
                                    {"FirstICDRVS", "J18.9"},
                                    {"FirstICDRVSAmount", 15000},
                                    {"ActualDrug", 2000.5},
                                    {"MedDrug", 1500},
                                    {"PatDrug", 500.5},
                                    {"PaidBy", "MBO"},
                                    {"DocPaidBy", "AHC"}});
    insert("Davrelon.tbMedConfinementInfo", {{"IDNum", "10"},
                                             {"PatientDisposition", "R"},
                                             {"AccomodationType", "P"},
                                             {"ENewbornCareIDON", "1"},
                                             {"ENewbornCareHepaB", "0"}});
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "10"}, {"DiagID", "1"}, {"ICDCode", "J18.9"}});
    insert("Davrelon.tbMedDoctors",
           {{"IDNum", "10"}, {"DocType", "P"}, {"DoctorName", "REYES"}, {"ActualPF", 500}});
    transmittal::eClaimsProcedures source(db());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    transmittal::WriteTransmittalXML(buffer, source, "2", "u");
    const QString xml = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(xml.contains("pHospitalTransmittalNo=\"864131312092\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("pMemberSuffix=\"SR\""));
    EXPECT_TRUE(xml.contains("pPatientIs=\"C\""));
    EXPECT_TRUE(xml.contains("pMemberShipType=\"G\""));
    EXPECT_TRUE(xml.contains("pPhilhealthClaimType=\"ALL-CASE-RATE\""));
    EXPECT_TRUE(xml.contains("pDisposition=\"R\""));
    EXPECT_TRUE(xml.contains("pAccommodationType=\"P\""));
    EXPECT_TRUE(xml.contains("<ESSENTIAL pDrying=\"Y\" pSkinToSkin=\"N\""));
    // Stored as 15:05 and written on the twelve-hour clock, zero-padded and with no space before
    // PM.
    EXPECT_TRUE(xml.contains("pAdmissionTime=\"03:05PM\""));
    EXPECT_TRUE(xml.contains("pTotalActualCharges=\"2000.5\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("pTotalAmount=\"500.5\""));
    // The payer flags occur in more than one place, so each check includes the element that
    // follows in order to pin down which set it means. PaidBy is stored as MBO and DocPaidBy as
    // AHC, and the two sets come out as opposites.
    EXPECT_TRUE(xml.contains("pMemberPatient=\"Y\" pHMO=\"N\" pOthers=\"Y\"/>\n<PROFFEES"));
    EXPECT_TRUE(xml.contains("pMemberPatient=\"N\" pHMO=\"Y\" pOthers=\"N\"/>\n<PURCHASES"));
    EXPECT_EQ(testing_support::eClaimsDtdProblems(buffer.data()), QString());
}

// The values the layout takes as letters, from what is stored or the entry window's defaults.
TEST_P(XmlProcedures, CodedValuesTakeTheInsurersForms) {
    struct Case {
        const char* memberType;
        QVariant admitted;
        bool zBenefit;
        bool confinementRow;
        const char* claimType;
        const char* membership;
        const char* disposition;
        const char* accommodation;
    };
    const Case cases[] = {
        {"1", at(2014, 3, 1, 8), false, false, "ALL-CASE-RATE", "S", "I", "N"},
        {"3", at(2014, 3, 1, 8), true, true, "Z-BENEFIT", "NO", "E", "P"},
        {"5", at(2010, 3, 1, 8), false, false, "FEE-FOR-SERVICE", "NS", "I", "N"},
        {"9", at(2014, 3, 1, 8), false, false, "ALL-CASE-RATE", "9", "I", "N"},
    };
    insert("Davrelon.tbMedHospital",
           {{"HospitalCode", "H123"}, {"ACRFormsImplementationDate", QDate(2013, 9, 1)}});
    insert("Davrelon.tbMedPackage", {{"PackageID", 7}, {"isZBenefit", 1}});
    int n = 0;
    for (const Case& k : cases) {
        // Every case gets its own claim and its own transmittal, "T1" to "T4", so each call
        // returns exactly one row although the earlier claims remain stored.
        const QString id = QString::number(++n);
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"AdmDate", k.admitted},
                                         {"DcrDate", at(2014, 3, 4, 9)},
                                         {"MemberType", k.memberType},
                                         {"TransmittalNum", "T" + id},
                                         {"TransDate", at(2014, 3, 9, 10)}});
        insert("Davrelon.tbMedActual", {{"IDNum", id}, {"PackageID", k.zBenefit ? 7 : 1}});
        if (k.confinementRow) {
            insert("Davrelon.tbMedConfinementInfo", {{"IDNum", id},
                                                     {"PatientDisposition", "E"},
                                                     {"AccomodationType", "P"},
                                                     {"ZBPCode", "Z0011"}});
        }
        data::RecordSet row = db().call("DavreRep_PatientXML", {"T" + id});
        ASSERT_EQ(row.recordCount(), 1);
        row.moveFirst();
        EXPECT_EQ(row.text("PhilhealthClaimType"), k.claimType) << id.toStdString();
        EXPECT_EQ(row.text("MembershipType"), k.membership) << id.toStdString();
        EXPECT_EQ(row.text("Disposition"), k.disposition) << id.toStdString();
        EXPECT_EQ(row.text("AccommodationType"), k.accommodation) << id.toStdString();
        // The one case with a confinement row also has disposition E, so its expiry date is filled
        // from the discharge of 4 March 2014. The other cases must give blank text here.
        EXPECT_EQ(row.text("ExpiredDate"), k.confinementRow ? "03-04-2014" : "");
        EXPECT_EQ(row.text("ZBenefitCode"), k.confinementRow ? "Z0011" : "");
        // Flags with nothing stored must read N and not blank. This holds for the second case too,
        // as its confinement row leaves the newborn care columns out.
        for (const char* flag : {"Drying", "HepatitisB", "EssentialNewbornCare", "HCIHMO",
                                 "PFOthers", "PatientReferred"}) {
            EXPECT_EQ(row.text(flag), "N") << flag;
        }
    }
}

// The claim keeps the PIN without dashes while an older member row may have them: the
// member's name and sex are found all the same, once per claim.
TEST_P(XmlProcedures, TheMemberIsFoundWhateverDashesItsPinWasTypedWith) {
    insert("Davrelon.tbMedMember", {{"MemberNumber", "09-123670602-1"},
                                    {"LastName", "VERGARA"},
                                    {"FirstName", "RACHELLE"},
                                    {"Sex", "F"},
                                    {"MemberType", "1"}});
    // Differs from the claim's PIN in the first digit alone, so a comparison that ignored the
    // start of the number would pick up this member or return two rows.
    insert("Davrelon.tbMedMember", {{"MemberNumber", "191236706021"}, {"LastName", "OTHER"}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "1"},
                                     {"MemberNumber", "091236706021"},
                                     {"AdmDate", at(2014, 3, 1, 8)},
                                     {"TransmittalNum", "T1"}});
    data::RecordSet row = db().call("DavreRep_PatientXML", {"T1"});
    ASSERT_EQ(row.recordCount(), 1);
    row.moveFirst();
    EXPECT_EQ(row.text("MemberLastName"), "VERGARA");
    EXPECT_EQ(row.text("MemberSex"), "F");
    EXPECT_EQ(row.text("MembershipType"), "S");
}

// Claim Form 1 of the file names the member and the patient: the member's own names for a claim
// of the member, the patient's own names, PIN, birth date and sex for a spouse, child or parent,
// whose last name need not be the member's.
TEST_P(XmlProcedures, ADependentIsFiledUnderHisOwnNameBesideTheMember) {
    struct Case {
        const char* relationship;
        const char* patientIs;
        const char* pin;
        const char* last;
        const char* first;
        const char* birth;
        const char* sex;
    };
    // The blank relationship means the member himself. All four claims point to hospital number
    // 20, which is LUZ DIZON's record, so the first case shows that the member's details replace
    // the patient record, while the other three must take everything from it.
    const Case cases[] = {
        {"", "M", "010000000017", "AQUINO", "BENIGNO", "02-03-1960", "M"},
        {"S", "S", "010000000025", "DIZON", "LUZ", "07-08-1962", "F"},
        {"C", "C", "010000000025", "DIZON", "LUZ", "07-08-1962", "F"},
        {"P", "P", "010000000025", "DIZON", "LUZ", "07-08-1962", "F"},
    };
    insert("Davrelon.tbMedHospital", {{"HospitalCode", "H123"}});
    insert("Davrelon.tbMedMember", {{"MemberNumber", "01-000000001-7"},
                                    {"LastName", "AQUINO"},
                                    {"FirstName", "BENIGNO"},
                                    {"BirthDate", QDate(1960, 2, 3)},
                                    {"Sex", "M"},
                                    {"MemberType", "1"}});
    insert("Patient_Data.tbMaster", {{"HospNum", "20"},
                                     {"LastName", "DIZON"},
                                     {"FirstName", "LUZ"},
                                     {"BirthDate", QDate(1962, 7, 8)},
                                     {"Sex", "F"},
                                     {"Own_PHICMemberNumber", "010000000025"}});
    int n = 0;
    for (const Case& k : cases) {
        const QString id = QString::number(++n) + "B";
        SCOPED_TRACE(k.patientIs);
        insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                         {"HospNum", "20"},
                                         {"MemberNumber", "010000000017"},
                                         {"Relationship", k.relationship},
                                         {"MemberType", "1"},
                                         {"AdmDate", at(2014, 3, 1, 8)},
                                         {"DcrDate", at(2014, 3, 1, 11)},
                                         {"TransmittalNum", "T" + id},
                                         {"TransDate", at(2014, 3, 9, 10)}});
        insert("Davrelon.tbMedDiagnosis", {{"IDNum", id}, {"DiagID", "1"}, {"ICDCode", "J18.9"}});
        transmittal::eClaimsProcedures source(db());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        transmittal::WriteTransmittalXML(buffer, source, "T" + id, "u");
        const QString xml = QString::fromUtf8(buffer.data());
        // Takes the opening tag of CF1 alone, so that a matching attribute elsewhere in the
        // document cannot satisfy the checks below.
        const QRegularExpression cf1(QStringLiteral("<CF1 [^>]*>"));
        const QString element = cf1.match(xml).captured(0);
        const std::pair<const char*, const char*> expected[] = {
            {"pMemberPIN", "010000000017"},  {"pMemberLastName", "AQUINO"},
            {"pMemberFirstName", "BENIGNO"}, {"pMemberBirthDate", "02-03-1960"},
            {"pPatientIs", k.patientIs},     {"pPatientPIN", k.pin},
            {"pPatientLastName", k.last},    {"pPatientFirstName", k.first},
            {"pPatientBirthDate", k.birth},  {"pPatientSex", k.sex}};
        for (const auto& [name, value] : expected) {
            // The leading space and the closing quote make this a match on a whole attribute name
            // and its full value, not on the tail of a longer name or the start of a longer value.
            EXPECT_TRUE(element.contains(QStringLiteral(" %1=\"%2\"").arg(name, value)))
                << name << " " << value << " in " << element.toStdString();
        }
    }
}

// gtest runs TEST_P bodies only for the parameters of an instantiation, so the XmlProcedures tests
// depend on this line to run at all.
INSTANTIATE_BACKENDS(XmlProcedures);

}  // namespace
