// The outermost commit on SQLite and what became of one that failed. The commit of a transaction
// that wrote several of the hospital's files goes through SQLite's super-journal beside the
// commit file (the rollback journals the opening in Db.cpp sets up), so that all of them commit
// or none. A disk that fails inside the commit can fail it after the files already hold the
// save (the super-journal deleted, the commit's last steps refused): the commit reports a failure
// of a save that is stored. So a transaction that wrote marks one of the files it wrote before its
// commit (the file's user_version, a number of SQLite's file header that nothing else of the
// program uses), and a failed commit reads the mark back, on a connection of its own that
// recovers whatever the failure left as any next opening of the file would.
#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>

#include "data/Db.h"
#include "data/DbParts.h"

namespace data {

void Db::commitSqlite() {
    std::optional<CommitMark> mark;
    if (wrote_) {
        QString failure;
        QString code;
        mark = markCommit(failure, code);
        if (!mark) {
            // The mark could not be written: nothing of the transaction is stored.
            handle().rollback();
            afterCommit_.clear();
            failSaving(true, failure, code);
        }
    }
    // COMMIT run as a statement of its own: the driver's commit keeps SQLite's words of a
    // failure but not its code.
    QSqlQuery commitStatement(handle());
    if (commitStatement.exec(QStringLiteral("COMMIT"))) {
        runAfterCommit();
        return;
    }
    const QSqlError error = commitStatement.lastError();
    commitStatement.finish();
    handle().rollback();
    // A transaction that wrote nothing stored nothing.
    switch (mark ? outcomeOfMark(*mark) : CommitOutcome::NotStored) {
        case CommitOutcome::Stored:
            runAfterCommit();
            return;
        case CommitOutcome::NotStored:
            afterCommit_.clear();
            failSaving(true, error.text(), error.nativeErrorCode());
        case CommitOutcome::Unknown:
            break;
    }
    afterCommit_.clear();
    throw CommitNotKnown(error.text().trimmed());
}

std::optional<Db::CommitMark> Db::markCommit(QString& failure, QString& code) {
    // In the first database the transaction wrote (a file its commit writes anyway); any of the
    // files would do, as all of them commit or none.
    CommitMark m;
    m.database = firstWritten_.isEmpty() ? QStringLiteral("Davrelon") : firstWritten_;
    QSqlQuery q(handle());
    // The database's name is one of the program's own; the mark a number the program draws
    // (PRAGMA takes no bound value).
    if (!q.exec(QStringLiteral("PRAGMA %1.user_version").arg(m.database)) || !q.next()) {
        failure = q.lastError().text();
        code = q.lastError().nativeErrorCode();
        return std::nullopt;
    }
    m.before = q.value(0).toLongLong();
    q.finish();
    // A number no other save marks the file with, that tells this one from the file as it was.
    do {
        m.mark = QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max());
    } while (m.mark == m.before);
    if (!q.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(m.database).arg(m.mark))) {
        failure = q.lastError().text();
        code = q.lastError().nativeErrorCode();
        return std::nullopt;
    }
    return m;
}

Db::CommitOutcome Db::outcomeOfMark(const CommitMark& m) {
    const QString name = connectionName_ + QStringLiteral("-commit");
    CommitOutcome outcome = CommitOutcome::Unknown;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(QDir(location_).absoluteFilePath(m.database + QStringLiteral(".db")));
        // Another workstation may be committing right after this one's failure.
        file.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(commandTimeout_ * 1000));
        if (file.open()) {
            QSqlQuery q(file);
            if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) {
                const qint64 now = q.value(0).toLongLong();
                if (now == m.mark) {
                    outcome = CommitOutcome::Stored;
                } else if (now == m.before) {
                    outcome = CommitOutcome::NotStored;
                }
                // (another save marked the file since: this one's fate cannot be read there)
            }
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(name);
    return outcome;
}

}  // namespace data
