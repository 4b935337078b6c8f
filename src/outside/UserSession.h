#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "outside/ClassLibrary.h"

namespace data {
class Db;
}

namespace outside {

// Logs the user in and owns the program's one database connection and the user's identity.
class UserSession {
  public:
    UserSession();
    virtual ~UserSession();

    // Department whose accounts may log in (supervisors of department "00" always may).
    void setPasswordDeptCode(const QString& code) { deptCode_ = code; }
    const QString& PasswordDeptCode() const { return deptCode_; }

    // Opens the connection, shows the login window and returns when it closes.
    void ShowMain();
    bool Connected() const { return connected_; }
    // True when the last ShowMain ended without a login because the database could not be
    // reached, or could not check the last attempt; False after a login and when the user
    // simply cancelled.
    bool ConnectionFailed() const { return connectionFailed_; }

    // The shared connection; throws OutsideError when not connected.
    data::Db& SQLConnection() const;
    std::shared_ptr<data::Db> connection() const { return db_; }

    const QString& EmployeeCode() const { return employeeCode_; }
    const QString& EmployeeName() const { return employeeName_; }
    const QString& Initial() const { return initial_; }

    // Log-on values that report viewers hand to their report tables. The password is never
    // given out.
    QString ServerName() const;
    QString ServerPassword() const { return QStringLiteral(""); }
    QString UserID() const;
    QString Database() const { return QStringLiteral("Davrelon"); }

    // May the user open the rights editor: an account of department "8" or "00".
    bool CheckUserSettings() const;
    // Does the account hold the right code in Right_Code1 or Right_Code2.
    bool Have_Rights(const QString& rightCode) const;

    ClassLibrary& KORVANClasses() { return classes_; }

    // What one try at the login came to.
    struct LoginTry {
        enum class Result {
            LoggedIn,
            // Wrong user ID or password (or an account of another department).
            Refused,
            // The account had too many wrong passwords in a row: the password was not checked,
            // and is checked only after waitSeconds.
            Wait,
        };
        Result result = Result::Refused;
        int waitSeconds = 0;
        qint64 waitMilliseconds = 0;
    };
    // Checks a user ID and password against the account store; on success takes the identity
    // and connects. After a few wrong passwords for an account, each further try of it must
    // wait longer first (data::loginFailures); other accounts are not slowed. Used by the login
    // window.
    LoginTry Login(const QString& userId, const QString& password);

    // Where the connection goes: the environment variable DAVRELON_DB, else the setting
    // "Database/Location", else the demo database in the user's data folder.
    static QString databaseLocation();
    static QString demoDatabaseFolder();

    // What a login shows: the login window (returns when it closes) and the message that the
    // database could not be opened (with the failure's description). Installed by the login
    // window's layer; without them a login shows nothing.
    struct Prompts {
        std::function<void(UserSession&)> loginWindow;
        std::function<void(const QString& description)> connectionFailed;
    };
    static bool setPrompts(Prompts prompts);

    // Tests: use this connection and this account without the login window.
    void connectForTest(std::shared_ptr<data::Db> db, const QString& employeeCode);

  private:
    bool openConnection();
    bool loadAccount(const QString& employeeCode, const QString* encipheredPassword);

    std::shared_ptr<data::Db> db_;
    QString deptCode_;
    bool connected_ = false;
    bool connectionFailed_ = false;
    // The last login attempt could not be checked (the database or the cipher failed).
    bool attemptFailed_ = false;
    QString employeeCode_;
    QString employeeName_;
    QString initial_;
    QString departmentId_;
    QString rightCode1_;
    QString rightCode2_;
    ClassLibrary classes_;
};

}  // namespace outside
