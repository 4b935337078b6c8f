/*
 * Keeps the server procedures in one process-wide registry, where adding, finding and standing in
 * all normalise the name first, so prefixes and letter case never decide a match.
 */
#include "data/Procedures.h"

#include <QRegularExpression>

namespace data {

namespace {
ui::Registry<QString, Procedure>& registry() {
    // Built on the first call, so registrations that run while other files' static constants are
    // initialised find it ready, whatever the order of those files.
    static ui::Registry<QString, Procedure> r;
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
    return registry().add(normalise(name), std::move(procedure));
}

const Procedure* Procedures::find(const QString& name) {
    return registry().find(normalise(name));
}

QStringList Procedures::names() {
    return registry().keys();
}

QStringList Procedures::duplicates() {
    return registry().duplicates();
}

Procedures::StandIn Procedures::standIn(const QString& name, Procedure procedure) {
    return registry().standIn(normalise(name), std::move(procedure));
}

}  // namespace data
