#pragma once

#include <QObject>
#include <QString>

namespace data {

class Db;

// What a save changed, as open windows care: a kind of record and the admission it belongs to
// (empty where the record belongs to no admission: a master file, a member).
enum class Change { Claim, Computation, Payment, Member, Transmittal, MasterFile, Doctor };

// The program's one notifier of saved changes. A store announces what its save changed; a window
// that shows such records (a list, a summary) connects to changed() and reads them again. No
// window calls another window to refresh it.
class Changes : public QObject {
    Q_OBJECT

  public:
    static Changes& instance();

    // Announces a change that `db`'s current transaction writes: delivered once that
    // transaction commits (at once outside a transaction), never when it rolls back.
    static void announce(Db& db, Change kind, const QString& idNum = QString());

  signals:
    void changed(data::Change kind, const QString& idNum);
};

}  // namespace data
