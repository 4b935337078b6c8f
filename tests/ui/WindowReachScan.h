#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// How one window could reach into another, or a core hold a window, found in the program's
// source files: the scans of tests/ui/WindowReachGuardTest.cpp. Each scan reads sources given
// to it, so that a test can plant a reach among the tree's own files.
namespace window_reach {

// A source file: its path below the tree ("src/entry/frmEntry.cpp") and its code, with
// comments and the contents of string and character literals blanked (a window's name as a
// value is no window).
struct Source {
    QString file;
    QString code;
};

QString codeOnly(const QString& text);
Source sourceOf(const QString& file, const QString& text);

// The files below src/ of the tree that DAVRELON_SOURCE_DIR names.
std::vector<Source> treeSources();

enum class Kind {
    // Walks the program's open windows (QApplication::topLevelWidgets, allWidgets).
    Walk,
    // Looks a control up on another object (`other->findChild<...>`); the name is the object.
    LookUp,
    // A core layer names a window type.
    CoreNamesWindow,
    // A window derives from a type of a core layer, through which the core would hold it
    // ("window <- type").
    WindowOnCoreType,
    // Takes a window of another area from the window registry by type
    // (`ui::Instances::existing<T>()`; "existing<T>").
    TypedRegistry,
    // Casts to a window type of another area ("qobject_cast<T>").
    Cast,
    // Casts its parent or top-level window to a window type ("qobject_cast<T>").
    ParentCast,
    // Takes a window's instance by its name (`ui::Windows::instance`).
    InstanceByName,
    // Installs a function into a core that keeps it, so that the core calls the window layer
    // (the name of the core's function: "setPrompts").
    CoreHeldFunction,
};

QString kindName(Kind kind);

struct Reach {
    Kind kind;
    QString file;
    QString name;

    friend bool operator==(const Reach&, const Reach&) = default;
};

// "kind: file: name", for a failure's message.
QString describe(const Reach& reach);

// The layers that link Qt Core (and SQL) only: no window belongs in them.
bool isCoreFile(const QString& file);

// The classes of the tree that derive, directly or not, from a class of Qt's widgets module.
QStringList windowClassesOf(const std::vector<Source>& sources);

// Every reach of every kind in the sources, in the order of the kinds, then of the files.
std::vector<Reach> reachesIn(const std::vector<Source>& sources);

// The scans one by one.
std::vector<Reach> walks(const std::vector<Source>& sources);
std::vector<Reach> lookUpsOnAnother(const std::vector<Source>& sources);
std::vector<Reach> windowTypesInCores(const std::vector<Source>& sources);
std::vector<Reach> windowsOnCoreTypes(const std::vector<Source>& sources);
std::vector<Reach> typedRegistryReaches(const std::vector<Source>& sources);
std::vector<Reach> windowCasts(const std::vector<Source>& sources);
std::vector<Reach> instancesByName(const std::vector<Source>& sources);
std::vector<Reach> coreHeldFunctions(const std::vector<Source>& sources);

}  // namespace window_reach
