/*
 * Looks windows up by name in one registry and opens them, hands out their default instance or
 * reports their class. Opening a window or asking for its instance goes through entryOf, which
 * throws when the name is unknown, while typeOf answers with a null pointer. setArguments stands
 * apart: it copies named arguments into a window's properties.
 */
#include "ui/Windows.h"

#include <QMetaProperty>

#include "ui/values/ConversionError.h"
#include "ui/values/RegistryError.h"

namespace ui {

namespace {

Registry<QString, WindowEntry>& windowRegistry() {
    // Built on the first call, because windows register from static initialisers in other source
    // files, whose order between files C++ does not fix.
    static Registry<QString, WindowEntry> r;
    return r;
}

const WindowEntry& entryOf(const QString& name) {
    const WindowEntry* entry = windowRegistry().find(name);
    if (entry == nullptr) {
        throw RegistryError(QStringLiteral("Window"), name);
    }
    return *entry;
}

}  // namespace

bool Windows::add(const QString& name, WindowEntry entry) {
    return windowRegistry().add(name, std::move(entry));
}

bool Windows::has(const QString& name) {
    return windowRegistry().contains(name);
}

QVariant Windows::open(const QString& name, const WindowArgs& args) {
    const WindowEntry& entry = entryOf(name);
    if (!entry.open) {
        throw RegistryError(QStringLiteral("Window opener"), name);
    }
    // A copy: the opener may replace the windowRegistry's entries while it runs (tests).
    const auto open = entry.open;
    return open(args);
}

QWidget& Windows::instance(const QString& name) {
    const WindowEntry& entry = entryOf(name);
    // An entry without an instance function and a function that returns null end in the same
    // error.
    QWidget* widget = entry.instance ? entry.instance() : nullptr;
    if (widget == nullptr) {
        throw RegistryError(QStringLiteral("Window instance"), name);
    }
    return *widget;
}

const QMetaObject* Windows::typeOf(const QString& name) {
    const WindowEntry* entry = windowRegistry().find(name);
    return entry != nullptr ? entry->type : nullptr;
}

QStringList Windows::names() {
    return windowRegistry().keys();
}

QStringList Windows::duplicates() {
    return windowRegistry().duplicates();
}

void setArguments(QObject& window, const WindowArgs& args) {
    const QString caption = QStringLiteral("Caption");
    QStringList names = args.keys();
    // The map's keys come sorted, which would put "Caption" before "IdNum", so it is taken out and
    // appended.
    if (names.removeOne(caption)) {
        names.append(caption);
    }
    const QMetaObject& meta = *window.metaObject();
    for (const QString& name : names) {
        const QByteArray property = name.toLatin1();
        const int index = meta.indexOfProperty(property.constData());
        // Checked first, since setProperty would add an undeclared name as a dynamic property and
        // return false, which reads as a type mismatch below. Arguments already set stay set when
        // a later one throws.
        if (index < 0 || !meta.property(index).isWritable()) {
            throw RegistryError(QStringLiteral("Property"),
                                window.objectName() + QLatin1Char('.') + name);
        }
        if (!window.setProperty(property.constData(), args.value(name))) {
            throw ConversionError(ConversionError::TypeMismatch);
        }
    }
}

Windows::StandIn Windows::standIn(const QString& name, WindowEntry entry) {
    return windowRegistry().standIn(name, std::move(entry));
}

Windows::StandIn Windows::absence(const QString& name) {
    return windowRegistry().absence(name);
}

}  // namespace ui
