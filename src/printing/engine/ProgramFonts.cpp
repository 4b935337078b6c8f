/*
 * Loads the program's own Liberation fonts and turns requested family names into them. font() is
 * the usual way in: it calls ensureLoaded(), which on its first call with a GUI application
 * registers the files with Qt and adds name substitutions, and then builds a QFont from the family
 * that family() picks. The name lists serve both jobs, so a name added to the serif or monospaced
 * list changes the family chosen as well as the substitutions. Problems with files are collected
 * and logged, and loading goes on without them.
 */
#include "printing/engine/ProgramFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtGlobal>

namespace engine {

// QFont finds families by name, so these must match the names stored in the font files.
const QString ProgramFonts::sans = QStringLiteral("Liberation Sans");
const QString ProgramFonts::serif = QStringLiteral("Liberation Serif");
const QString ProgramFonts::mono = QStringLiteral("Liberation Mono");

namespace {

// The usual names of serif and monospaced families; every other name is a sans family.
const char* const serifNames[] = {"Liberation Serif",
                                  "Times New Roman",
                                  "Times",
                                  "Tinos",
                                  "Nimbus Roman",
                                  "Georgia",
                                  "Garamond",
                                  "Book Antiqua",
                                  "Palatino Linotype",
                                  "Bookman Old Style",
                                  "Century Schoolbook",
                                  "Cambria",
                                  "MS Serif",
                                  "Serif"};
const char* const monoNames[] = {"Liberation Mono", "Courier New",    "Courier",  "Cousine",
                                 "Nimbus Mono PS",  "Lucida Console", "Consolas", "Fixedsys",
                                 "Terminal",        "Monospace"};
// Sans names the windows and forms use, mapped too where the machine has no font of the name.
const char* const sansNames[] = {"Arial",        "Helvetica",      "Arimo",
                                 "Nimbus Sans",  "MS Sans Serif",  "Microsoft Sans Serif",
                                 "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma",
                                 "Verdana",      "Segoe UI",       "Calibri",
                                 "Arial Narrow", "Arial Black",    "Sans Serif"};

// Compares whole names without regard to case: "times new roman" is found in the serif list, but
// "Times New Roman Bold" is not.
template <size_t N>
bool named(const char* const (&names)[N], const QString& family) {
    for (const char* n : names) {
        if (family.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

template <size_t N>
void substitute(const char* const (&names)[N], const QString& family) {
    for (const char* n : names) {
        // The serif and monospaced lists contain the target family itself, which needs no
        // substitute. Qt turns to a substitute only when the named family is missing, so an
        // installed Arial stays in use for a QFont made directly with that name.
        if (QLatin1String(n) != family) {
            QFont::insertSubstitutions(QLatin1String(n), {family});
        }
    }
}

}  // namespace

QStringList ProgramFonts::folders() {
    QStringList out;
    const QString own = qEnvironmentVariable("DAVRELON_FONTS_DIR");
    if (!own.isEmpty()) {
        out.append(own);
    }
    // Qt knows the program's folder only once the application object exists, so without one this
    // folder is left out.
    if (QCoreApplication::instance() != nullptr) {
        out.append(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
    }
    out.append(QStringLiteral("/usr/share/fonts/truetype/liberation2"));
    return out;
}

QStringList ProgramFonts::fileNames() {
    QStringList out;
    // Three families in four styles give twelve names, such as LiberationMono-BoldItalic.ttf.
    for (const char* family : {"Sans", "Serif", "Mono"}) {
        for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
            out.append(QStringLiteral("Liberation%1-%2.ttf")
                           .arg(QLatin1String(family), QLatin1String(style)));
        }
    }
    return out;
}

ProgramFonts::Loaded ProgramFonts::loadFrom(const QStringList& folders) {
    Loaded loaded;
    for (const QString& name : fileNames()) {
        QString path;
        // Each file is looked for separately and the first folder that has it wins, so a folder
        // holding only some of the files is completed from the later ones.
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(name);
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            loaded.problems.append(QStringLiteral("The font file %1 is missing (looked in %2).")
                                       .arg(name, folders.join(QStringLiteral(", "))));
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(path);
        // Qt returns -1 for a file it cannot load. The file is reported and the rest are still
        // tried; later folders are not searched for another copy.
        if (id < 0) {
            loaded.problems.append(QStringLiteral("The font file %1 cannot be read.").arg(path));
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            // The styles of a family report the same family name, which is listed once.
            if (!loaded.families.contains(family)) {
                loaded.families.append(family);
            }
        }
    }
    return loaded;
}

const ProgramFonts::Loaded& ProgramFonts::ensureLoaded() {
    static Loaded loaded;
    static bool done = false;
    // A call made before the GUI application exists returns the empty result and leaves done
    // unset, so a later call can still load the fonts.
    if (done || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return loaded;
    }
    // Set whatever the outcome, so files that failed are not tried or logged again.
    done = true;
    loaded = loadFrom(folders());
    for (const QString& problem : loaded.problems) {
        qWarning("%s Its texts are drawn in the platform's default font.", qUtf8Printable(problem));
    }
    substitute(sansNames, sans);
    substitute(serifNames, serif);
    substitute(monoNames, mono);
    return loaded;
}

// Names in neither list, an empty one included, give the sans family, which is why sansNames is
// not consulted here. Spaces around the name are ignored: " Courier New " gives the monospaced
// family.
QString ProgramFonts::family(const QString& requested) {
    const QString f = requested.trimmed();
    if (named(serifNames, f)) {
        return serif;
    }
    if (named(monoNames, f)) {
        return mono;
    }
    return sans;
}

QFont ProgramFonts::font(const QString& requested) {
    // The files must be registered before a font is looked up by their family name.
    ensureLoaded();
    QFont f(family(requested));
    f.setKerning(false);
    return f;
}

}  // namespace engine
