#include <QSet>
#include <algorithm>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/Procedures.h"

// The relative value scale as the RVS picker shows it (Davrelon.tbMedRVS): a tree under the
// root "_0" whose category keys begin with an underscore; a category stored without one gets it,
// and one stored without a parent stands under the root.
namespace {

QString rvsTreeKey(const QString& stored) {
    const QString key = data::lookup::key(stored).trimmed();
    if (key.isEmpty()) {
        return QStringLiteral("_0");
    }
    return key.startsWith(QLatin1Char('_')) ? key : QLatin1Char('_') + key;
}

QStringList rvsTreeColumns() {
    return {QStringLiteral("Parent_Key"), QStringLiteral("Node_Key"),
            QStringLiteral("Description")};
}

// The categories, each after its parent (the root or another category), else by key.
data::RecordSet rvsCategories(data::Db& db) {
    data::RecordSet found =
        db.open(QStringLiteral("SELECT Parent_Key, Node_Key, Description FROM Davrelon.tbMedRVS "
                               "WHERE IsCategory = 1"));
    struct Category {
        QString parent, key, description;
    };
    QList<Category> waiting;
    for (; !found.eof(); found.moveNext()) {
        waiting.append({rvsTreeKey(found.text(QStringLiteral("Parent_Key"))),
                        rvsTreeKey(found.text(QStringLiteral("Node_Key"))),
                        found.text(QStringLiteral("Description"))});
    }
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const Category& a, const Category& b) { return a.key < b.key; });
    data::RecordSet rows(rvsTreeColumns());
    QSet<QString> placed{QStringLiteral("_0")};
    bool progress = true;
    while (!waiting.isEmpty() && progress) {
        progress = false;
        for (qsizetype i = 0; i < waiting.size();) {
            if (placed.contains(waiting[i].parent)) {
                rows.addRow({waiting[i].parent, waiting[i].key, waiting[i].description});
                placed.insert(waiting[i].key);
                waiting.removeAt(i);
                progress = true;
            } else {
                ++i;
            }
        }
    }
    // A category whose parent is missing stands under the root.
    for (const Category& c : waiting) {
        rows.addRow({QStringLiteral("_0"), c.key, c.description});
    }
    return rows;
}

}  // namespace

// (1) -> the categories: Parent_Key, Node_Key, Description, parents first, else by key. (2) ->
// the codes: Parent_Key (their category's key), Node_Key (the code), Description, by category
// key and code.
DAVRELON_PROCEDURE(Med_ListRVSTree) {
    if (data::args::number(args, 0) == 1) {
        return rvsCategories(db);
    }
    data::RecordSet found =
        db.open(QStringLiteral("SELECT Parent_Key, Node_Key, Description FROM Davrelon.tbMedRVS "
                               "WHERE COALESCE(IsCategory, 0) = 0"));
    QList<QVariantList> codes;
    for (; !found.eof(); found.moveNext()) {
        codes.append({rvsTreeKey(found.text(QStringLiteral("Parent_Key"))),
                      data::lookup::key(found.text(QStringLiteral("Node_Key"))).trimmed(),
                      found.text(QStringLiteral("Description"))});
    }
    std::stable_sort(codes.begin(), codes.end(), [](const QVariantList& a, const QVariantList& b) {
        const QString pa = a.at(0).toString();
        const QString pb = b.at(0).toString();
        return pa != pb ? pa < pb : a.at(1).toString() < b.at(1).toString();
    });
    return data::RecordSet(rvsTreeColumns(), codes);
}

// ('search') -> Description, Node_Key: the codes and categories whose description or code
// contains the text (letter case ignored), a category by its tree key; by description.
DAVRELON_PROCEDURE(Davre_ListRVS) {
    QString pattern = data::args::trimmed(args, 0).toUpper();
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
    data::RecordSet found = db.open(
        QStringLiteral("SELECT Node_Key, Description, IsCategory FROM Davrelon.tbMedRVS "
                       "WHERE UPPER(Description) LIKE ? ESCAPE '\\' OR UPPER(Node_Key) LIKE ? "
                       "ESCAPE '\\' ORDER BY UPPER(Description), Node_Key"),
        {pattern, pattern});
    data::RecordSet rows({QStringLiteral("Description"), QStringLiteral("Node_Key")});
    for (; !found.eof(); found.moveNext()) {
        const QString key = data::lookup::key(found.text(QStringLiteral("Node_Key"))).trimmed();
        rows.addRow({found.text(QStringLiteral("Description")),
                     found.toInt(QStringLiteral("IsCategory")) == 1 ? rvsTreeKey(key) : key});
    }
    return rows;
}
