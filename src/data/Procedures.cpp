#include "data/Procedures.h"

#include <QHash>
#include <QRegularExpression>

namespace data {

namespace {
QHash<QString, Procedure>& registry() {
    static QHash<QString, Procedure> r;
    return r;
}
}  // namespace

QString Procedures::normalise(const QString& name) {
    QString n = name.trimmed();
    // Keep only the part after the last dot: database and owner prefixes name the same
    // procedure.
    const int dot = n.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        n = n.mid(dot + 1);
    }
    return n.toLower();
}

bool Procedures::add(const QString& name, Procedure procedure) {
    registry().insert(normalise(name), std::move(procedure));
    return true;
}

const Procedure* Procedures::find(const QString& name) {
    auto& r = registry();
    auto it = r.constFind(normalise(name));
    return it == r.constEnd() ? nullptr : &it.value();
}

QStringList Procedures::names() {
    QStringList n = registry().keys();
    n.sort();
    return n;
}

QString argText(const QVariantList& args, int i) {
    const QVariant v = arg(args, i);
    if (!v.isValid() || v.isNull()) {
        return QStringLiteral("");
    }
    return variantText(v);
}

}  // namespace data
