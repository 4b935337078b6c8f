/*
 * Opens the database connection, runs the login and holds the identity of the logged-in user.
 * ShowMain opens the connection first and then hands the session to the installed login window,
 * which calls Login for each try; when the window closes, connected_ tells whether one succeeded,
 * and if not the connection is closed again. Login lets data::loginFailures decide whether the
 * password may be tried at all, and loadAccount does the lookup and fills in the identity. The
 * prompts are shared by all sessions.
 */
#include "outside/UserSession.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "data/Db.h"
#include "data/LoginFailures.h"
#include "data/LookupSupport.h"
#include "data/modEncryption.h"
#include "outside/OutsideError.h"

namespace outside {

namespace {

UserSession::Prompts& promptsSlot() {
    static UserSession::Prompts prompts;
    return prompts;
}

}  // namespace

bool UserSession::setPrompts(Prompts prompts) {
    // Both callbacks are replaced together; one left empty is skipped when its moment comes.
    promptsSlot() = std::move(prompts);
    return true;
}

UserSession::UserSession() = default;
UserSession::~UserSession() = default;

QString UserSession::demoDatabaseFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("demo"));
}

// An empty environment variable or setting counts as not given, and the next source is tried.
QString UserSession::databaseLocation() {
    const QString env = qEnvironmentVariable("DAVRELON_DB");
    if (!env.isEmpty()) {
        return env;
    }
    QSettings settings;
    const QString configured = settings.value(QStringLiteral("Database/Location")).toString();
    if (!configured.isEmpty()) {
        return configured;
    }
    return demoDatabaseFolder();
}

data::Db& UserSession::SQLConnection() const {
    // A state of 1 is also what openConnection accepts as an open connection, so the two tests
    // must stay alike.
    if (!db_ || db_->State() != 1) {
        throw OutsideError(QStringLiteral("The session is not connected."));
    }
    return *db_;
}

QString UserSession::ServerName() const {
    if (!db_) {
        return QStringLiteral("");
    }
    if (db_->isPostgres()) {
        // On PostgreSQL the location is a URL, and only its host part is given out here.
        return QUrl(db_->location()).host();
    }
    return db_->location();
}

QString UserSession::UserID() const {
    if (db_ && db_->isPostgres()) {
        return QUrl(db_->location()).userName();
    }
    return QStringLiteral("");
}

bool UserSession::openConnection() {
    if (db_ && db_->State() == 1) {
        return true;
    }
    try {
        // The hospital's files must be there: a missing one is reported, never made empty.
        db_ = std::make_shared<data::Db>(databaseLocation(), data::Db::Files::Existing);
        return true;
    } catch (const data::DbError& e) {
        // A failed opening leaves the old pointer in place, so a closed connection from before is
        // dropped here.
        db_.reset();
        if (promptsSlot().connectionFailed) {
            promptsSlot().connectionFailed(e.description());
        }
        return false;
    }
}

void UserSession::ShowMain() {
    // Cleared first, so that the flags describe this run and not an earlier one.
    connected_ = false;
    connectionFailed_ = false;
    attemptFailed_ = false;
    if (!openConnection()) {
        connectionFailed_ = true;
        return;
    }
    if (promptsSlot().loginWindow) {
        promptsSlot().loginWindow(*this);
    }
    if (!connected_) {
        // A cancelled window leaves attemptFailed_ false; it is true only when the last try got no
        // answer from the database or the cipher.
        connectionFailed_ = attemptFailed_;
        if (db_) {
            // Closes the connection for everyone who holds the shared pointer, not just for this
            // session.
            db_->Close();
            db_.reset();
        }
    }
}

// A null password looks the account up by its code alone, without the password and department
// conditions; Login always passes one.
bool UserSession::loadAccount(const QString& employeeCode, const QString* encipheredPassword) {
    QString sql = QStringLiteral(
        "SELECT EmployeeID, FirstName, MiddleName, LastName, DepartmentID, Right_Code1, "
        "Right_Code2 FROM Password.tbPasswordMain WHERE EmployeeID = ?");
    QVariantList params{data::lookup::key(employeeCode)};
    if (encipheredPassword != nullptr) {
        sql += QStringLiteral(" AND Password = ? AND (DepartmentID = ? OR DepartmentID = '00')");
        params << data::lookup::key(*encipheredPassword) << data::lookup::key(deptCode_);
    }
    data::RecordSet rs = db_->open(sql, params);
    if (rs.recordCount() < 1) {
        return false;
    }
    employeeCode_ = rs.text(QStringLiteral("EmployeeID"));
    const QString middle = rs.text(QStringLiteral("MiddleName")).trimmed();
    // The middle name is cut to its first letter and a period, so "Maria" becomes "M.".
    employeeName_ = data::lookup::key(rs.text(QStringLiteral("FirstName"))) + QStringLiteral(" ") +
                    middle.left(1) + QStringLiteral(". ") +
                    data::lookup::key(rs.text(QStringLiteral("LastName")));
    departmentId_ = rs.text(QStringLiteral("DepartmentID")).trimmed();
    rightCode1_ = rs.text(QStringLiteral("Right_Code1")).trimmed();
    rightCode2_ = rs.text(QStringLiteral("Right_Code2")).trimmed();
    data::RecordSet master = db_->open(
        QStringLiteral("SELECT Initial FROM Password.tbPasswordMaster WHERE EmployeeID = ?"),
        {data::lookup::key(employeeCode_)});
    initial_ =
        master.recordCount() > 0 ? master.text(QStringLiteral("Initial")) : QStringLiteral("");
    // Set after both queries, so an error in either one does not mark the user as logged in.
    connected_ = true;
    return true;
}

UserSession::LoginTry UserSession::Login(const QString& userId, const QString& password) {
    // Assumed failed until there is an answer, so each early return or exception below leaves the
    // flag set.
    attemptFailed_ = true;
    LoginTry outcome;
    if (!openConnection()) {
        return outcome;
    }
    const QString enciphered =
        modEncryption::EncryptString(QStringLiteral("E"), modEncryption::CipherKey(), password);
    bool found = false;
    data::loginFailures::PasswordTry tried;
    try {
        // The callback runs the lookup and also keeps its result in found, which later separates a
        // login from a refusal.
        tried = data::loginFailures::tryPassword(
            *db_, userId, [&] { return found = loadAccount(userId, &enciphered); });
    } catch (...) {
        // Not logged in unless the whole login went through (the count cleared too).
        connected_ = false;
        throw;
    }
    if (tried.result == data::loginFailures::PasswordTry::Result::Wait) {
        // Having to wait is an answer too, so ShowMain does not report it as a failed connection.
        attemptFailed_ = false;
        outcome.result = LoginTry::Result::Wait;
        outcome.waitSeconds = tried.waitSeconds();
        outcome.waitMilliseconds = tried.waitMilliseconds;
        return outcome;
    }
    // Checked: found, or refused.
    attemptFailed_ = false;
    outcome.result = found ? LoginTry::Result::LoggedIn : LoginTry::Result::Refused;
    return outcome;
}

bool UserSession::CheckUserSettings() const {
    return connected_ &&
           (departmentId_ == QLatin1String("8") || departmentId_ == QLatin1String("00"));
}

bool UserSession::Have_Rights(const QString& rightCode) const {
    const QString code = rightCode.trimmed();
    // A blank code is refused first, since it would otherwise match an account whose right fields
    // are blank.
    return connected_ && !code.isEmpty() && (rightCode1_ == code || rightCode2_ == code);
}

void UserSession::connectForTest(std::shared_ptr<data::Db> db, const QString& employeeCode) {
    db_ = std::move(db);
    connected_ = false;
    // A code without an account still counts as connected, under that code and with no name or
    // initial.
    if (!loadAccount(employeeCode, nullptr)) {
        employeeCode_ = employeeCode;
        employeeName_.clear();
        initial_.clear();
        connected_ = true;
    }
}

}  // namespace outside
