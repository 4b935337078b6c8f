#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "LookupDb.h"
#include "Scripted.h"
#include "TestPaths.h"
#include "state/Globals.h"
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

void transmitted(LookupDb& fx, const char* id, const char* num, const QDateTime& when,
                 const char* memberType, int pbef) {
    fx.insert("Davrelon.tbMedPatient", {{"IDNum", id},
                                        {"HospNum", id},
                                        {"TransmittalNum", num},
                                        {"TransDate", when},
                                        {"MemberType", memberType},
                                        {"isPBEF", pbef}});
}

class XmlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<LookupDb>(Backend::SQLite);
        QSettings().setValue("eClaims/Folder", folder_.path());
    }
    void TearDown() override {
        QSettings().remove("eClaims/Folder");
        ui::Instances::unloadAll();
        db_.reset();
    }
    LookupDb& fx() { return *db_; }

    // The transmittal numbers the window lists for the date, type and PBEF option.
    QStringList listed(const QString& date, int type, int pbef) {
        QStringList numbers;
        auto& w = ui::Instances::get<transmittal::frmXML>();
        w.setTransDate(date);
        w.setDavreType(type);
        w.setPBEF(pbef);
        dialogs.expect("frmXML", [&](QDialog& d) {
            const QString shots = qEnvironmentVariable("DAVRELON_SHOTS");
            if (!shots.isEmpty()) {
                d.grab().save(QDir(shots).filePath(d.objectName() + ".png"));
            }
            auto* grid = child<ui::FlexGrid>(d, "grdBatch");
            for (int r = 1; r < grid->Rows(); ++r) {
                numbers << grid->TextMatrix(r, 1);
            }
            EXPECT_FALSE(child<QWidget>(d, "chkShowAll")->isVisible());
            return QDialog::Rejected;
        });
        w.showModal();
        return numbers;
    }

    QTemporaryDir folder_;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;

  private:
    std::unique_ptr<LookupDb> db_;
};

TEST_F(XmlWindow, ListsTheDaysTransmittalsOfTheMemberTypeOnce) {
    transmitted(fx(), "1", "0001", at(2014, 3, 5, 8), "1", 0);
    transmitted(fx(), "2", "0001", at(2014, 3, 5, 23, 59, 59), "1", 0);
    transmitted(fx(), "3", "0002", at(2014, 3, 6, 0, 0), "1", 0);
    transmitted(fx(), "4", "0003", at(2014, 3, 5, 9), "2", 0);
    state::globals().datPBEFImplementationDate = at(2020, 1, 1);
    EXPECT_EQ(listed("03/05/2014", 0, 3), QStringList{"0001"});
    EXPECT_EQ(listed("03/05/2014", 1, 3), QStringList{"0003"});
    EXPECT_EQ(listed("03/07/2014", 0, 3), QStringList{""});
}

TEST_F(XmlWindow, FromThePbefDateOnOnlyTheChosenOptionIsListed) {
    transmitted(fx(), "1", "0001", at(2014, 3, 5, 8), "1", 1);
    transmitted(fx(), "2", "0002", at(2014, 3, 5, 9), "1", 0);
    state::globals().datPBEFImplementationDate = at(2014, 3, 6);
    EXPECT_EQ(listed("03/05/2014", 0, 1), (QStringList{"0001", "0002"}));
    state::globals().datPBEFImplementationDate = at(2014, 3, 5);
    EXPECT_EQ(listed("03/05/2014", 0, 1), QStringList{"0001"});
    EXPECT_EQ(listed("03/05/2014", 0, 0), QStringList{"0002"});
}

TEST_F(XmlWindow, GenerateWritesTheFileNamedAfterTheEClaimsNumberAndOverwrites) {
    fx().insert("Davrelon.tbMedHospital",
                {{"HospitalCode", "H123"}, {"EClaimsDocumentURL", "https://soa.example/x"}});
    fx().insert("Patient_Data.tbMaster",
                {{"HospNum", "10"}, {"LastName", "PEÑA"}, {"FirstName", "JOSE"}});
    transmitted(fx(), "10", "0123", at(2014, 3, 5, 10), "1", 0);
    state::globals().datPBEFImplementationDate = at(2020, 1, 1);
    auto& w = ui::Instances::get<transmittal::frmXML>();
    w.setTransDate("03/05/2014");
    w.setDavreType(0);
    dialogs.expect("frmXML", [&](QDialog& d) {
        auto* patients = child<ui::FlexGrid>(d, "grdPatient");
        EXPECT_EQ(patients->TextMatrix(1, 0), "10");
        EXPECT_EQ(patients->TextMatrix(1, 1), "PEÑA, JOSE ");
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    w.showModal();
    EXPECT_EQ(messages.texts(), (QStringList{"Record Saved !!!     ", "Record Saved !!!     "}));
    EXPECT_EQ(messages.last().title, "Transmittal Report");
    EXPECT_EQ(w.XMLNum(), "864131403050123");
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"XML864131403050123.xml"});
    QFile f(QDir(folder_.path()).filePath("XML864131403050123.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.contains("pHospitalTransmittalNo=\"864131403050123\""));
    EXPECT_TRUE(xml.contains("pDocumentURL=\"https://soa.example/x\""));
}

TEST_F(XmlWindow, ATransmittalWithoutClaimsSaysSoAndWritesNoFile) {
    state::globals().datPBEFImplementationDate = at(2020, 1, 1);
    auto& w = ui::Instances::get<transmittal::frmXML>();
    w.setTransDate("03/05/2014");
    dialogs.expect("frmXML", [&](QDialog& d) {
        QTest::mouseClick(child<QPushButton>(d, "cmdGenerateXML"), Qt::LeftButton);
        return QDialog::Rejected;
    });
    w.showModal();
    EXPECT_EQ(messages.texts(), QStringList{"Transmittal  has no claims."});
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

// The procedures' document of a demo-like claim is valid on both engines.
class XmlProcedures : public BackendTest {};

TEST_P(XmlProcedures, TheDocumentOfAStoredTransmittalIsValid) {
    insert("Davrelon.tbMedHospital", {{"HospitalCode", "H123"}, {"EClaimsUserName", "U"}});
    insert("Patient_Data.tbMaster", {{"HospNum", "10"},
                                     {"LastName", "O'BRIEN & SONS"},
                                     {"FirstName", "JUAN JR"},
                                     {"BirthDate", QDate(1980, 1, 2)}});
    insert("Davrelon.tbMedPatient", {{"IDNum", "10"},
                                     {"HospNum", "10"},
                                     {"MemberNumber", "M1"},
                                     {"AdmDate", at(2014, 3, 1, 15, 5)},
                                     {"DcrDate", at(2014, 3, 4, 9)},
                                     {"TransmittalNum", "2"},
                                     {"TransDate", at(2013, 12, 9, 10)}});
    insert("Davrelon.tbMedMember",
           {{"MemberNumber", "M1"}, {"LastName", "CRUZ"}, {"FirstName", "ANA SR"}});
    insert("Davrelon.tbMedActual", {{"IDNum", "10"},
                                    {"FirstICDRVS", "J18.9"},
                                    {"FirstICDRVSAmount", 15000},
                                    {"ActualDrug", 2000.5},
                                    {"MedDrug", 1500},
                                    {"PatDrug", 500.5}});
    insert("Davrelon.tbMedDiagnosis", {{"IDNum", "10"}, {"DiagID", "1"}, {"ICDCode", "J18.9"}});
    transmittal::eClaimsProcedures source(db());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    transmittal::WriteTransmittalXML(buffer, source, "2", "u");
    const QString xml = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(xml.contains("pHospitalTransmittalNo=\"864131312092\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("pMemberSuffix=\"SR\""));
    EXPECT_TRUE(xml.contains("pAdmissionTime=\"03:05PM\""));
    EXPECT_TRUE(xml.contains("pTotalActualCharges=\"2000.5\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("pTotalAmount=\"500.5\""));

    QTemporaryDir dir;
    QFile f(dir.filePath("doc.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(buffer.data());
    f.close();
    QProcess lint;
    lint.start("xmllint", {"--noout", "--dtdvalid",
                           QDir(QString::fromUtf8(testing_support::sourceDir()))
                               .filePath("src/transmittal/eClaims.dtd"),
                           f.fileName()});
    ASSERT_TRUE(lint.waitForFinished(30000)) << "xmllint (libxml2-utils) is needed";
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

INSTANTIATE_BACKENDS(XmlProcedures);

}  // namespace
