#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace engine {

// The program's own fonts: Liberation Sans, Serif and Mono, whose letters have the widths of
// Arial, Times New Roman and Courier New, the fonts the insurer's forms and the templates were
// laid out in. The program loads their files itself and every family a template or a window
// names is drawn in one of them, never in whatever font the workstation happens to map the
// name to, so that a form puts each text in its box on every machine.
class ProgramFonts {
  public:
    static const QString sans;   // "Liberation Sans"
    static const QString serif;  // "Liberation Serif"
    static const QString mono;   // "Liberation Mono"

    // The folders searched for the font files, in order: DAVRELON_FONTS_DIR when set, "fonts"
    // beside the program, the folder of Debian's fonts-liberation2.
    static QStringList folders();
    // The files of the three families (regular, bold, italic, bold italic).
    static QStringList fileNames();

    // What loading the files from the folders gave: the families loaded and one line per file
    // that was not found or could not be read.
    struct Loaded {
        QStringList families;
        QStringList problems;
    };
    static Loaded loadFrom(const QStringList& folders);

    // Loads the files once for the whole program (later calls return the first result), writes
    // a line to the log for each file that is missing (its texts then fall back to the
    // platform's default font) and maps the usual names of the families to the program's
    // own. Needs the application object; without one it loads nothing yet.
    static const Loaded& ensureLoaded();

    // The program's family for a family a template or a window names: the serif and
    // monospaced families of the usual names, else the sans family.
    static QString family(const QString& requested);
    // A font of the program's family for the requested one, letters at their own widths
    // (no kerning), as the forms were laid out.
    static QFont font(const QString& requested);
};

}  // namespace engine
