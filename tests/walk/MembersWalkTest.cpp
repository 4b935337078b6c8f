// Claim Form 1 and a member's registration as a clerk types them on the demo hospital, from the
// main window: the keys the clerk presses (letters, Tab, Enter) and the buttons clicked, what the
// windows say and enable, and what is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include "WalkFixture.h"
#include "members/frmForm1Entry.h"
#include "printing/frmView.h"
#include "ui/Instances.h"

namespace {

using walk::Backend;
using walk::child;

class MembersWalk : public walk::DemoDay {
  protected:
    static void clickOn(QWidget& w, const char* name) {
        auto* b = child<QAbstractButton>(w, QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static QLineEdit& box(QWidget& w, const char* name) {
        return *child<QLineEdit>(w, QString::fromLatin1(name));
    }
    // A click into the box, then the keys.
    static void typeInto(QWidget& w, const char* name, const QString& keys) {
        QLineEdit& b = box(w, name);
        QTest::mouseClick(&b, Qt::LeftButton);
        QTest::keyClicks(&b, keys);
    }
    // Tab, then the keys into the box the focus went to.
    static QString tabAndType(const QString& keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr) {
            return QStringLiteral("(no focus)");
        }
        QTest::keyClicks(now, keys);
        return now->objectName();
    }
    int count(const QString& sql, const QVariantList& params = {}) {
        return value(sql, params).toInt();
    }
};

// The clerk's Save on a new Claim Form 1 names the field to fill, first the relationship, then
// the PhilHealth number, without asking the supervisor; the complete form asks the supervisor
// once and is stored with its version.
TEST_P(MembersWalk, ClaimForm1IsCheckedFirstAndSavedWithOneSupervisorSignature) {
    const QString id = value(
                           "SELECT P.IDNum FROM Patient_Data.tbPatient P WHERE P.DcrDate IS NULL "
                           "AND NOT EXISTS (SELECT 1 FROM Davrelon.tbMedForm1 F WHERE F.IDNum = "
                           "P.IDNum) ORDER BY P.IDNum")
                           .toString()
                           .trimmed();
    ASSERT_FALSE(id.isEmpty());
    logIn();
    search(0, id);
    const int row = rowOf(0, 4, id);
    ASSERT_GT(row, 0);
    clickRow(0, row);
    choose("mnuForm1");
    members::frmForm1Entry* form = ui::Instances::existing<members::frmForm1Entry>();
    ASSERT_NE(form, nullptr);
    members::frmForm1Entry& w = *form;
    ASSERT_TRUE(w.isVisible());
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), "Davrelon Form 1 Entry");
    EXPECT_EQ(box(w, "txtPatInfo(0)").text().trimmed(), id);
    EXPECT_TRUE(child<QPushButton>(w, "cmdCheckMDR")->isEnabled());

    // Nothing chosen: the relationship is named, and nobody is asked to sign.
    messages.clear();
    clickOn(w, "cmdCheckMDR");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              "Relationship is a required field! Please fill out to proceed.");
    EXPECT_EQ(child<QLabel>(w, "lblMember(1)")->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    // The patient's child: the member's boxes are emptied for the member's own data.
    clickOn(w, "optRelative(2)");
    clickOn(w, "cmdCheckMDR");
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text,
              "PhilHealth # is a required field! Please fill out to proceed.");
    EXPECT_EQ(QApplication::focusWidget(), &box(w, "txtMemNumber"));
    EXPECT_FALSE(dialogs.pending());

    // The number typed where the focus went, Enter (not on file: the caret goes on), the names
    // typed box after box with Tab.
    QTest::keyClicks(QApplication::focusWidget(), "19-123456789-1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeInto(w, "txtMember(12)", "dela paz");
    EXPECT_EQ(tabAndType("ana marie"), "txtMember(5)");
    EXPECT_EQ(tabAndType("o'neil"), "txtMember(8)");
    EXPECT_EQ(box(w, "txtMember(12)").text(), "DELA PAZ");
    EXPECT_EQ(box(w, "txtMember(8)").text(), "O'NEIL");
    clickOn(w, "optPat(1)");

    supervisorSignsIn();
    clickOn(w, "cmdCheckMDR");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(messages.count(), 2) << messages.texts().join("\n").toStdString();
    EXPECT_FALSE(w.isVisible());

    const data::RecordSet stored = db().open(
        "SELECT MemberNumber, RowVersion, RowVersionUser FROM Davrelon.tbMedForm1 WHERE IDNum = ?",
        {id});
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.text("MemberNumber"), "19-123456789-1");
    EXPECT_EQ(stored.toInt("RowVersion"), 1);
    EXPECT_EQ(stored.text("RowVersionUser"), walk::kClerk);
    EXPECT_EQ(value("SELECT LastName FROM Davrelon.tbMedMember WHERE MemberNumber = ?",
                    {"19-123456789-1"})
                  .toString(),
              "DELA PAZ");
    EXPECT_EQ(value("SELECT MiddleName FROM Davrelon.tbMedMember WHERE MemberNumber = ?",
                    {"19-123456789-1"})
                  .toString(),
              "O'NEIL");
    EXPECT_EQ(value("SELECT Relationship FROM Davrelon.tbMedRelationship WHERE IDNum = ?", {id})
                  .toString(),
              "C");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedLogs WHERE IDNum = ? AND Remarks = ?",
                    {id, QStringLiteral("Save Form 1 Entry ") + id}),
              1);
}

// A new registration typed over the PIN box's instruction, with a dependent kept on the list
// (captions, marks, dates) and stored only with the form; a registration left without saving
// leaves no dependent behind.
TEST_P(MembersWalk, ARegistrationAndItsDependentAreStoredTogether) {
    const QString pin = QStringLiteral("19-555000111-2");
    logIn(walk::kSupervisor, walk::kSupervisorPassword);
    QList<int> printed;
    dialogs.expect("frmPMRF", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.windowTitle(), "PhilHealth Member Registration Form");
        QLineEdit& pinBox = box(d, "txtPIN");
        EXPECT_EQ(pinBox.text(), "");
        EXPECT_EQ(pinBox.placeholderText(), "Enter PIN here...then Press ENTER key.");
        QTest::mouseClick(&pinBox, Qt::LeftButton);
        QTest::keyClicks(&pinBox, pin);
        EXPECT_EQ(pinBox.text(), pin);
        QTest::keyClick(&pinBox, Qt::Key_Return);
        typeInto(d, "txtLastName(0)", "BAUTISTA");
        EXPECT_EQ(tabAndType("ROSA"), "txtFirstName(0)");
        for (const char* option : {"optPurpose(0)", "optSex(1)", "optStatus(1)",
                                   "optCitizenship(0)", "optContributor(0)"}) {
            clickOn(d, option);
        }
        // The dependent: Add, the boxes typed with Tab, kept on the list.
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(4);
        auto* keep = child<QPushButton>(d, "cmdSaveDependents");
        EXPECT_FALSE(keep->isEnabled());
        clickOn(d, "cmdAdd");
        EXPECT_TRUE(keep->isEnabled());
        typeInto(d, "txDDtLastName(0)", "BAUTISTA");
        EXPECT_EQ(tabAndType("ANA"), "txtDDFirstName(0)");
        typeInto(d, "txtDDRelationship(0)", "CHILD");
        EXPECT_EQ(tabAndType("FILIPINO"), "txtDDCitizenship(0)");
        clickOn(d, "chkDDDisabled");
        clickOn(d, "cmdSaveDependents");
        EXPECT_FALSE(keep->isEnabled());
        ui::FlexGrid& list = *child<ui::FlexGrid>(d, "flxDependentList");
        EXPECT_EQ(list.TextMatrix(0, 2).trimmed(), "LAST NAME");
        EXPECT_EQ(list.TextMatrix(0, 11).trimmed(), "WITH PERMANENT DISABILITY");
        EXPECT_EQ(list.TextMatrix(1, 1), "1");
        EXPECT_EQ(list.TextMatrix(1, 2), "BAUTISTA");
        EXPECT_EQ(list.TextMatrix(1, 8), "");
        EXPECT_EQ(list.TextMatrix(1, 9), "No");
        EXPECT_EQ(list.TextMatrix(1, 11), "Yes");
        EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents WHERE PIN = ?", {pin}), 0);
        for (int i = 0; i < 2; ++i) {
            dialogs.expect("frmView", [&printed](QDialog& v) {
                printed << static_cast<printing::frmView&>(v).ReportType();
                return 0;
            });
        }
        clickOn(d, "cmdPrint");
        return 0;
    });
    choose("mnu_PMRF");
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(printed, QList<int>({1, 2})) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("\n").toStdString();
    const data::RecordSet form = db().open(
        "SELECT MLastName, MFirstName, RowVersion, RowVersionUser FROM Davrelon.tbMedPMRF "
        "WHERE PIN = ?",
        {pin});
    ASSERT_EQ(form.recordCount(), 1);
    EXPECT_EQ(form.text("MLastName"), "BAUTISTA");
    EXPECT_EQ(form.text("MFirstName"), "ROSA");
    EXPECT_EQ(form.toInt("RowVersion"), 1);
    EXPECT_EQ(form.text("RowVersionUser"), walk::kSupervisor);
    const data::RecordSet dependent = db().open(
        "SELECT ID, FirstName, Relationship, isPermanentDisabled FROM Davrelon.tbMed_Dependents "
        "WHERE PIN = ?",
        {pin});
    ASSERT_EQ(dependent.recordCount(), 1);
    EXPECT_EQ(dependent.toInt("ID"), 1);
    EXPECT_EQ(dependent.text("FirstName"), "ANA");
    EXPECT_EQ(dependent.text("Relationship"), "CHILD");
    EXPECT_EQ(dependent.toInt("isPermanentDisabled"), 1);

    // Another PIN, a dependent kept on its list, the window closed without Save/Print.
    const QString left = QStringLiteral("19-555000222-3");
    dialogs.expect("frmPMRF", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        typeInto(d, "txtPIN", left);
        QTest::keyClick(&box(d, "txtPIN"), Qt::Key_Return);
        clickOn(d, "optPurpose(0)");
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(4);
        clickOn(d, "cmdAdd");
        typeInto(d, "txDDtLastName(0)", "LEFT");
        EXPECT_EQ(tabAndType("BEHIND"), "txtDDFirstName(0)");
        clickOn(d, "cmdSaveDependents");
        EXPECT_EQ(child<ui::FlexGrid>(d, "flxDependentList")->TextMatrix(1, 2), "LEFT");
        d.reject();
        return 0;
    });
    choose("mnu_PMRF");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMed_Dependents WHERE PIN = ?", {left}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Davrelon.tbMedPMRF WHERE PIN = ?", {left}), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, MembersWalk,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
