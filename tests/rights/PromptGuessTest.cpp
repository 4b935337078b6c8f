// A clerk guessing a supervisor's password through the prompts, on both engines: after three
// wrong tries each further try of that account waits (1 s, then 2 s, ...), measured to the
// millisecond, whichever prompt or login it comes through; the tries are counted on the shared
// database, so the login of that account waits alike. The clock is the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Scripted.h"
#include "TestDb.h"
#include "data/Db.h"
#include "data/LoginFailures.h"
#include "data/modEncryption.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "rights/frmDeletePassword.h"
#include "rights/frmTransaction_UserValidation.h"
#include "state/Hospital.h"
#include "state/Lifetime.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"

namespace {

using testing_support::Backend;
using testing_support::ScriptedDialogs;
using testing_support::ScriptedMessages;
using testing_support::TestDb;
namespace failures = data::loginFailures;

class PromptGuessTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        state::resetGlobals();
        tdb_ = std::make_unique<TestDb>(GetParam());
        REQUIRE_BACKEND(*tdb_);
        auto session = std::make_shared<outside::UserSession>();
        session->connectForTest(tdb_->shared(), QStringLiteral("CLERK"));
        outside::components().objUserSession = session;
        tdb_->db().execute(
            "INSERT INTO Password.tbPasswordMain (EmployeeID, Password, DepartmentID, "
            "Right_Code1, Right_Code2, LastName) VALUES ('SUP8', ?, '8', 'A', 'S', 'SUP8')",
            {modEncryption::EncryptString("E", modEncryption::CipherKey(), "pw8")});
        clock_ = QDateTime(QDate(2024, 6, 15), QTime(10, 0, 0, 950));
        before_ = failures::setClock([this](data::Db&) { return clock_; });
    }
    void TearDown() override {
        failures::setClock(before_);
        ui::Instances::unloadAll();
        state::resetGlobals();
        tdb_.reset();
    }
    int failuresOfSup8() {
        return tdb_->db()
            .scalar("SELECT Failures FROM Davrelon.tbMedLoginFailure WHERE EmployeeID = 'SUP8'")
            .toInt();
    }
    // One showing of the validation prompt: the ID, the code and a reason typed, Enter in the
    // code; Esc when it is still open. Whether the supervisor was validated.
    bool validate(const QString& code) {
        auto& v = ui::Instances::get<rights::frmTransaction_UserValidation>();
        state::hospital().blnUserValidated = false;
        v.setRemarks("Delete Payment");
        dialogs_.expect([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            QTest::keyClicks(v.txtUserID(), "SUP8");
            QTest::keyClicks(v.txtRemarks(), "guessing");
            QTest::keyClicks(v.txtAccessCode(), code);
            QTest::keyClick(v.txtAccessCode(), Qt::Key_Return);
            if (d.isVisible()) {
                QTest::keyClick(v.txtUserID(), Qt::Key_Escape);
            }
            return d.result();
        });
        ui::Dialogs::exec(v);
        return state::hospital().blnUserValidated;
    }

    std::unique_ptr<TestDb> tdb_;
    QDateTime clock_;
    failures::Clock before_;
    ScriptedDialogs dialogs_;
    ScriptedMessages messages_;
};

TEST_P(PromptGuessTest, GuessesThroughTheValidationPromptWaitAndAreCounted) {
    for (const char* guess : {"pw1", "pw2", "pw3"}) {
        EXPECT_FALSE(validate(guess));
        EXPECT_EQ(messages_.last().text, "Unauthorized User on this department");
        clock_ = clock_.addMSecs(20);
    }
    EXPECT_EQ(failuresOfSup8(), 3);
    // A fifth of a second after the third failure, even the right code is not checked.
    const QDateTime third = clock_.addMSecs(-20);
    for (const int later : {200, 300, 999}) {
        clock_ = third.addMSecs(later);
        EXPECT_FALSE(validate("pw8")) << later;
        EXPECT_EQ(messages_.last().text,
                  "Too many wrong passwords for this user ID: the password is checked in 1 "
                  "second.");
    }
    EXPECT_EQ(failuresOfSup8(), 3) << "a try not checked is not counted";
    // Once the second is over the guess is checked, counted, and the next wait is 2 s.
    clock_ = third.addMSecs(1000);
    EXPECT_FALSE(validate("pw4"));
    EXPECT_EQ(messages_.last().text, "Unauthorized User on this department");
    EXPECT_EQ(failuresOfSup8(), 4);
    clock_ = clock_.addMSecs(1500);
    EXPECT_FALSE(validate("pw8"));
    EXPECT_TRUE(messages_.last().text.endsWith("checked in 1 second.")) << "0.5 s left";

    // The login of that account waits alike, and the other prompts too.
    outside::UserSession login;
    login.setPasswordDeptCode("8");
    login.connectForTest(tdb_->shared(), "CLERK");
    const outside::UserSession::LoginTry tried = login.Login("SUP8", "pw8");
    EXPECT_EQ(tried.result, outside::UserSession::LoginTry::Result::Wait);
    EXPECT_EQ(tried.waitMilliseconds, 500);
    auto& deletion = ui::Instances::get<rights::frmDeletePassword>();
    dialogs_.expect([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        QTest::keyClicks(deletion.txtUserID(), "SUP8");
        QTest::keyClick(deletion.txtUserID(), Qt::Key_Return);
        QTest::keyClicks(deletion.txtPassword(), "pw8");
        QTest::keyClick(deletion.txtPassword(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "a try that waits is no attempt of the showing";
        EXPECT_TRUE(messages_.last().text.startsWith("Too many wrong passwords"));
        // The wait over, the right password passes and the count starts again.
        clock_ = clock_.addMSecs(500);
        QTest::keyClick(deletion.txtPassword(), Qt::Key_Return);
        return d.result();
    });
    ui::Dialogs::exec(deletion);
    EXPECT_TRUE(deletion.OKCharge());
    EXPECT_EQ(failuresOfSup8(), 0);
    EXPECT_TRUE(validate("pw8"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PromptGuessTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& p) { return testing_support::backendName(p.param); });

}  // namespace
