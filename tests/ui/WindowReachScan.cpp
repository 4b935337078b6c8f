/*
 * Finds where one window of the program reaches into another, or a core holds a window, by
 * matching regular expressions against source text instead of parsing it. sourceOf blanks comments
 * and literals first, and the scans rely on that, so words in a comment or a text are not taken
 * for code. Classes are known by their last name, and derivedFrom spreads from a list of Qt bases
 * to the tree's own classes. Each scan turns its matches into Reach values of kind, file and name,
 * and reachesIn runs the scans in a fixed order and drops repeats. Files are sorted into layers by
 * path prefix, so paths must start with "src/" and use forward slashes.
 */
#include "WindowReachScan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <iterator>

#include "SourceScan.h"

namespace window_reach {

namespace {

// The folder comes without its closing slash: "src/entry/frmLookUp.h" gives "src/entry". Code that
// compares with it must leave the slash off too, unlike the prefix lists further down, which end
// in one.
QString folderOf(const QString& file) {
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}

// The last name of a qualified name ("printing::frmView" -> "frmView").
QString lastNameOf(const QString& qualified) {
    QString name = qualified;
    // Spaces go first because the patterns accept "mainwin :: frmDavrelon" as well as the tight
    // form, and both must give the same name.
    name.remove(QRegularExpression(QStringLiteral(R"(\s)")));
    // A name without a colon gives -1 from the search, so mid starts at 0 and returns it whole.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// The index of the bracket that closes the one at `open`, or -1.
qsizetype closingOf(const QString& code, qsizetype open) {
    // Only the bracket pair found at `open` is counted; other kinds of bracket are passed over. In
    // "(a(b))" from index 0 the depth runs 1, 2, 1, 0 and the result is 5. The code must already
    // be blanked, or a bracket inside a text would upset the count.
    const QChar opening = code.at(open);
    const QChar closing = opening == QLatin1Char('(')   ? QLatin1Char(')')
                          : opening == QLatin1Char('{') ? QLatin1Char('}')
                                                        : QLatin1Char('>');
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == opening) {
            ++depth;
        } else if (code.at(i) == closing && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// The parts of a list separated by the commas outside brackets.
QStringList topLevelParts(const QString& list) {
    // Splits parameters as well as base classes. "std::function<void(int, int)> f, int n" gives
    // two parts, because the comma between the ints is met at depth 2.
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('{') ||
            c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char('}') ||
                   c == QLatin1Char(']')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last part has no comma after it, so it is added here. An empty list therefore gives one
    // empty part, which callers must accept.
    parts << current;
    return parts;
}

// A class or struct declared with its body: its file, name and the last names of its bases.
struct ClassDecl {
    QString file;
    QString name;
    // Empty for a class with no base. Namespaces and template arguments are already cut off, so a
    // base can be compared directly with the name of another declaration.
    QStringList bases;
};

// "public QDialog, public computation::CaseRateTarget" gives QDialog and CaseRateTarget: the last
// word of each part is the name, whatever access or namespace stands before it. An empty part has
// no last word and adds nothing.
QStringList baseNames(const QString& list) {
    QStringList names;
    static const QRegularExpression lastName(QStringLiteral(R"re((\w+)\s*$)re"));
    for (QString part : topLevelParts(list)) {
        // Template arguments are no base.
        for (qsizetype open = part.indexOf(QLatin1Char('<')); open >= 0;
             open = part.indexOf(QLatin1Char('<'))) {
            // The arguments are cut with their brackets, so "Base<Item>" leaves "Base" at the end
            // for lastName. Without a closing bracket the rest of the part goes, which also makes
            // sure that the loop ends.
            const qsizetype close = closingOf(part, open);
            part.remove(open, close < 0 ? part.size() - open : close - open + 1);
        }
        const QRegularExpressionMatch m = lastName.match(part);
        if (m.hasMatch()) {
            names << m.captured(1);
        }
    }
    return names;
}

// A forward declaration is no match, since the pattern needs an opening brace before any
// semicolon. Nested classes are found under their simple name, and a class declared in two files
// gives two entries.
std::vector<ClassDecl> classDecls(const std::vector<Source>& sources) {
    static const QRegularExpression declaration(
        QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::\s*([^{;]*))?\{)re"));
    std::vector<ClassDecl> decls;
    for (const Source& s : sources) {
        for (const QRegularExpressionMatch& m : declaration.globalMatch(s.code)) {
            decls.push_back({s.file, m.captured(1), baseNames(m.captured(2))});
        }
    }
    return decls;
}

// The folders where each class of the tree is declared with its body.
QHash<QString, QSet<QString>> classFolders(const std::vector<ClassDecl>& decls) {
    QHash<QString, QSet<QString>> folders;
    // The value is a set because the same name may be declared in more than one folder, and
    // callers then accept any of them as the class's own area.
    for (const ClassDecl& d : decls) {
        folders[d.name].insert(folderOf(d.file));
    }
    return folders;
}

// The classes given and every class of the tree that derives from one of them.
QSet<QString> derivedFrom(QSet<QString> classes, const std::vector<ClassDecl>& decls) {
    // Passes repeat until one adds nothing, because the declarations come in file order and a
    // class may stand before its base. With CaseRateWindow listed before ComputationWindow, the
    // first pass adds only ComputationWindow, through QDialog, and the second adds CaseRateWindow.
    // A name enters once at most, so the loop ends even if the declarations form a circle.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ClassDecl& d : decls) {
            if (!classes.contains(d.name) &&
                std::any_of(d.bases.begin(), d.bases.end(),
                            [&classes](const QString& b) { return classes.contains(b); })) {
                classes.insert(d.name);
                grew = true;
            }
        }
    }
    return classes;
}

QSet<QString> namesOf(std::initializer_list<const char*> names) {
    QSet<QString> set;
    for (const char* name : names) {
        set.insert(QString::fromLatin1(name));
    }
    return set;
}

// The classes Qt's widgets module gives, which a window or a control derives from.
const QSet<QString>& qtWidgetClasses() {
    // These names are the roots for derivedFrom. Qt's own headers are not among the tree's
    // sources, so a Qt class left out here ends the chain, and tree classes that derive from it
    // alone are not found.
    static const QSet<QString> names = namesOf({"QWidget",
                                                "QDialog",
                                                "QMainWindow",
                                                "QFrame",
                                                "QAbstractButton",
                                                "QPushButton",
                                                "QToolButton",
                                                "QCheckBox",
                                                "QRadioButton",
                                                "QLineEdit",
                                                "QTextEdit",
                                                "QPlainTextEdit",
                                                "QTextBrowser",
                                                "QLabel",
                                                "QComboBox",
                                                "QFontComboBox",
                                                "QGroupBox",
                                                "QAbstractScrollArea",
                                                "QScrollArea",
                                                "QAbstractItemView",
                                                "QTableView",
                                                "QTableWidget",
                                                "QTreeView",
                                                "QTreeWidget",
                                                "QListView",
                                                "QListWidget",
                                                "QColumnView",
                                                "QHeaderView",
                                                "QAbstractSpinBox",
                                                "QSpinBox",
                                                "QDoubleSpinBox",
                                                "QDateTimeEdit",
                                                "QDateEdit",
                                                "QTimeEdit",
                                                "QProgressBar",
                                                "QStatusBar",
                                                "QMenuBar",
                                                "QMenu",
                                                "QToolBar",
                                                "QTabWidget",
                                                "QTabBar",
                                                "QSplitter",
                                                "QStackedWidget",
                                                "QMessageBox",
                                                "QScrollBar",
                                                "QAbstractSlider",
                                                "QSlider",
                                                "QDial",
                                                "QCalendarWidget",
                                                "QSplashScreen",
                                                "QFileDialog",
                                                "QInputDialog",
                                                "QProgressDialog",
                                                "QDialogButtonBox",
                                                "QDockWidget",
                                                "QGraphicsView",
                                                "QPrintDialog",
                                                "QPrintPreviewDialog",
                                                "QPrintPreviewWidget",
                                                "QKeySequenceEdit",
                                                "QToolBox",
                                                "QWizard",
                                                "QWizardPage",
                                                "QMdiArea",
                                                "QMdiSubWindow",
                                                "QLCDNumber",
                                                "QCommandLinkButton",
                                                "QRubberBand",
                                                "QSizeGrip",
                                                "QFocusFrame",
                                                "QOpenGLWidget"});
    return names;
}

// Qt's classes of windows (not of controls).
const QSet<QString>& qtWindowClasses() {
    // Kept apart from the widget list because windowCasts concerns windows only: a cast to a grid
    // derived from QTableWidget has to pass, while a cast to a class derived from QDialog may not.
    static const QSet<QString> names =
        namesOf({"QDialog", "QMainWindow", "QMessageBox", "QFileDialog", "QInputDialog",
                 "QProgressDialog", "QPrintDialog", "QPrintPreviewDialog", "QWizard",
                 "QColorDialog", "QFontDialog", "QErrorMessage", "QSplashScreen"});
    return names;
}

// The windows of the tree (not Qt's): its classes that derive from a Qt window class.
QSet<QString> treeWindows(const std::vector<ClassDecl>& decls) {
    // The set from derivedFrom includes the classes it started with, so Qt's names are taken out
    // again. A cast to plain QDialog is thus no cast to a window of the tree.
    return derivedFrom(qtWindowClasses(), decls) - qtWindowClasses();
}

// The folders of windows and of what serves them only: every area's windows, the window kit,
// the menu rights and the report viewers.
bool isWindowFolderFile(const QString& file) {
    static const char* const folders[] = {
        "src/main/",        "src/entry/",  "src/computing/", "src/adjustments/", "src/doctors/",
        "src/transmittal/", "src/status/", "src/payments/",  "src/members/",     "src/masters/",
        "src/reports/",     "src/ui/",     "src/rights/",    "src/printing/",    "src/app/"};
    // The values folder lies under "src/ui/" but is a core by isCoreFile, so it must be ruled out
    // before the prefixes are tried.
    return !file.startsWith(QLatin1String("src/ui/values/")) &&
           std::any_of(std::begin(folders), std::end(folders), [&file](const char* folder) {
               return file.startsWith(QLatin1String(folder));
           });
}

// The kit defines the registry and the look-up helpers that other windows call, so
// lookUpsOnAnother and instancesByName leave its files out.
bool isKitFile(const QString& file) {
    return file.startsWith(QLatin1String("src/ui/")) &&
           !file.startsWith(QLatin1String("src/ui/values/"));
}

// Files of the layers above the cores that may hold a window: all but the cores and the server.
bool isWindowLayerFile(const QString& file) {
    // The widgets under "src/data/widgets/" and "src/outside/controls/" count as a window layer
    // here, because isCoreFile says no to them.
    return !isCoreFile(file) && !file.startsWith(QLatin1String("src/server/"));
}

}  // namespace

// Replaces the inside of comments, texts and character literals with spaces, one for one. Length
// and line breaks stay as they were, so positions still fit the original text, and the quotes of a
// literal remain as a mark of where it stood. A text such as "frmLookUp" can then never match a
// class name.
QString codeOnly(const QString& text) {
    QString out = text;
    // What the character at `i` belongs to. Comment signs and quotes have a meaning only in Code;
    // within the other states nothing but that state's own end is looked for.
    enum class In { Code, Line, Block, Text, Char, Raw };
    In in = In::Code;
    // The closing mark of the raw literal being read, with its delimiter: a literal opened by
    // R"re( ends at )re" and not at the first bracket or quote.
    QString rawEnd;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (in) {
            case In::Code:
                if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                    in = In::Line;
                    // The second slash is blanked on the next round, in state Line.
                    out[i] = QLatin1Char(' ');
                } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    in = In::Block;
                    out[i] = QLatin1Char(' ');
                } else if (c == QLatin1Char('R') && next == QLatin1Char('"') &&
                           (i == 0 || !(out.at(i - 1).isLetterOrNumber() ||
                                        out.at(i - 1) == QLatin1Char('_')))) {
                    // The delimiter lies between the quote at i + 1 and this bracket. The check
                    // before it makes sure that the R is not the last letter of a longer word.
                    const qsizetype open = out.indexOf(QLatin1Char('('), i + 2);
                    rawEnd = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
                    in = In::Raw;
                    // Jumps to the bracket, so that the loop goes on with the first character of
                    // the literal's content.
                    i = open;
                } else if (c == QLatin1Char('"')) {
                    in = In::Text;
                } else if (c == QLatin1Char('\'') &&
                           !(i > 0 && out.at(i - 1).isLetterOrNumber())) {  // not 1'000
                    in = In::Char;
                }
                break;
            case In::Line:
                // The line break ends the comment and is kept, so that words of two lines do not
                // run together.
                if (c == QLatin1Char('\n')) {
                    in = In::Code;
                } else {
                    out[i] = QLatin1Char(' ');
                }
                break;
            case In::Block:
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    // Both characters of the closing mark are blanked and skipped together;
                    // otherwise the slash would be read as code, and could open a new comment with
                    // a slash after it.
                    out[i] = out[i + 1] = QLatin1Char(' ');
                    ++i;
                    in = In::Code;
                } else if (c != QLatin1Char('\n')) {
                    out[i] = QLatin1Char(' ');
                }
                break;
            case In::Text:
            case In::Char: {
                // Each literal ends only at its own quote, so an apostrophe in a text, or a double
                // quote as a character, does not end it.
                const QChar end = in == In::Text ? QLatin1Char('"') : QLatin1Char('\'');
                if (c == QLatin1Char('\\')) {
                    out[i] = QLatin1Char(' ');
                    // The escaped character is taken along with its backslash, so that \" does not
                    // end the text. After a backslash at the end of a line the break itself is
                    // left standing.
                    if (i + 1 < out.size() && next != QLatin1Char('\n')) {
                        out[++i] = QLatin1Char(' ');
                    }
                } else if (c == end) {
                    in = In::Code;
                } else if (c != QLatin1Char('\n')) {
                    out[i] = QLatin1Char(' ');
                }
                break;
            }
            case In::Raw:
                if (out.mid(i, rawEnd.size()) == rawEnd) {
                    // Moves to the last character of the closing mark; the loop's own step then
                    // goes to the first character of code after it.
                    i += rawEnd.size() - 1;
                    in = In::Code;
                } else if (c != QLatin1Char('\n')) {
                    out[i] = QLatin1Char(' ');
                }
                break;
        }
    }
    return out;
}

// Sources for the scans should be made here, since this is where the text is blanked. The planted
// sources of the tests go through it as well as the tree's files.
Source sourceOf(const QString& file, const QString& text) {
    return Source{file, codeOnly(text)};
}

std::vector<Source> treeSources() {
    std::vector<Source> sources;
    for (const testing_support::SourceText& source :
         testing_support::sourceTexts(QStringLiteral("src"), testing_support::codeFiles())) {
        sources.push_back(sourceOf(source.file, source.text));
    }
    // Sorting by path gives the scans, and so the messages of a failed check, the same order on
    // each run.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.file < b.file; });
    return sources;
}

// These words are the start of the messages that the tests compare letter by letter, so a change
// here needs the same change there. A new Kind needs its own case, or it gets the empty text at
// the end.
QString kindName(Kind kind) {
    switch (kind) {
        case Kind::Walk:
            return QStringLiteral("walks the open windows");
        case Kind::LookUp:
            return QStringLiteral("looks up the controls of");
        case Kind::CoreNamesWindow:
            return QStringLiteral("a core names the window");
        case Kind::WindowOnCoreType:
            return QStringLiteral("a window implements a core's type");
        case Kind::TypedRegistry:
            return QStringLiteral("takes another area's window by type");
        case Kind::Cast:
            return QStringLiteral("casts to another area's window");
        case Kind::ParentCast:
            return QStringLiteral("casts its parent window");
        case Kind::InstanceByName:
            return QStringLiteral("takes a window's instance by name");
        case Kind::CoreHeldFunction:
            return QStringLiteral("installs a function a core keeps");
    }
    return QString();
}

// Gives one line per reach, such as "walks the open windows: src/app/PlantedWalk.cpp:
// topLevelWidgets".
QString describe(const Reach& reach) {
    return kindName(reach.kind) + QStringLiteral(": ") + reach.file + QStringLiteral(": ") +
           reach.name;
}

bool isCoreFile(const QString& file) {
    static const char* const cores[] = {"src/ui/values/",   "src/state/",   "src/data/",
                                        "src/computation/", "src/outside/", "src/claims/"};
    static const char* const windowParts[] = {"src/data/widgets/", "src/outside/controls/"};
    // The window parts are tried first because they lie inside core folders:
    // "src/data/widgets/AmountBox.cpp" also starts with "src/data/" and would otherwise count as a
    // core.
    for (const char* part : windowParts) {
        if (file.startsWith(QLatin1String(part))) {
            return false;
        }
    }
    return std::any_of(std::begin(cores), std::end(cores),
                       [&file](const char* core) { return file.startsWith(QLatin1String(core)); });
}

// Controls are in the result as well as windows, since the start is the whole widget list, and so
// are Qt's own names. The set has no fixed order, hence the sort.
QStringList windowClassesOf(const std::vector<Source>& sources) {
    const QSet<QString> all = derivedFrom(qtWidgetClasses(), classDecls(sources));
    QStringList names(all.begin(), all.end());
    names.sort();
    return names;
}

std::vector<Reach> walks(const std::vector<Source>& sources) {
    static const QRegularExpression walk(
        QStringLiteral(R"re(\b(topLevelWidgets|allWidgets)\s*\()re"));
    std::vector<Reach> found;
    for (const Source& s : sources) {
        // A call is reported at each place it stands; reachesIn later folds those with the same
        // file and name into one.
        for (const QRegularExpressionMatch& m : walk.globalMatch(s.code)) {
            found.push_back({Kind::Walk, s.file, m.captured(1)});
        }
    }
    return found;
}

std::vector<Reach> lookUpsOnAnother(const std::vector<Source>& sources) {
    // A control looked up on an object named before the call (`other->findChild<...>`,
    // `parentWidget()->findChild<...>`); a window's own look-up (`findChild<...>` alone) is not
    // one. The window kit looks up for the windows that call it.
    static const QRegularExpression lookUp(QStringLiteral(
        R"re(\b(\w+(?:\s*\(\s*\))?)\s*(?:->|\.)\s*(?:template\s+)?findChild(?:ren)?\s*<)re"));
    std::vector<Reach> found;
    for (const Source& s : sources) {
        if (isKitFile(s.file)) {
            continue;
        }
        for (const QRegularExpressionMatch& m : lookUp.globalMatch(s.code)) {
            // Only the last link before the call is the name: "w.widget->findChildren<" gives
            // "widget". Spaces are removed so that "parentWidget( )" and "parentWidget()" are one
            // reach and fit one entry of a list.
            found.push_back({Kind::LookUp, s.file,
                             m.captured(1).remove(QRegularExpression(QStringLiteral(R"(\s)")))});
        }
    }
    return found;
}

// A window is recognised in two ways: by derivation from a widget class, or by the frm form of its
// name. The second is needed for a forward declaration such as "class frmDavrelon;" when no source
// given declares the class with its body.
std::vector<Reach> windowTypesInCores(const std::vector<Source>& sources) {
    const QSet<QString> windows = derivedFrom(qtWidgetClasses(), classDecls(sources));
    static const QRegularExpression identifier(QStringLiteral(R"re(\b[A-Za-z_]\w*\b)re"));
    // After "frm" a capital, a digit or an underscore must follow, so an ordinary word such as
    // "frmt" is no window.
    static const QRegularExpression windowName(QStringLiteral(R"re(^frm[A-Z0-9_]\w*$)re"));
    std::vector<Reach> found;
    for (const Source& s : sources) {
        if (!isCoreFile(s.file)) {
            continue;
        }
        QSet<QString> named;
        // An #include <QWidget> counts as naming the window, because angle brackets are not
        // blanked; the path of a quoted include is blanked like any text.
        for (const QRegularExpressionMatch& m : identifier.globalMatch(s.code)) {
            const QString name = m.captured(0);
            if (windows.contains(name) || windowName.match(name).hasMatch()) {
                named.insert(name);
            }
        }
        // Each name is reported once per file, in sorted order. Capitals sort before small
        // letters, so QWidget comes before frmDavrelon.
        QStringList names(named.begin(), named.end());
        names.sort();
        for (const QString& name : names) {
            found.push_back({Kind::CoreNamesWindow, s.file, name});
        }
    }
    return found;
}

// Works in two steps: it first collects the names that core files define and those that other
// files define, then looks at the bases of each class outside the cores. All files must be read
// before the second step, since a later file may define the name that settles a case.
std::vector<Reach> windowsOnCoreTypes(const std::vector<Source>& sources) {
    const std::vector<ClassDecl> decls = classDecls(sources);
    const QSet<QString> windows = derivedFrom(qtWidgetClasses(), decls);
    QSet<QString> coreTypes;
    QSet<QString> otherTypes;
    // A colon or a brace must follow the name, which leaves forward declarations out of both sets.
    static const QRegularExpression declared(
        QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])re"));
    for (const Source& s : sources) {
        for (const QRegularExpressionMatch& m : declared.globalMatch(s.code)) {
            (isCoreFile(s.file) ? coreTypes : otherTypes).insert(m.captured(1));
        }
    }
    std::vector<Reach> found;
    for (const ClassDecl& d : decls) {
        // A class is looked at if it is a widget wherever it lies outside the cores, or if it lies
        // in a window folder even without being a widget. A plain adapter class in
        // "src/computing/" that implements a core's interface is therefore found too.
        if (isCoreFile(d.file) || qtWidgetClasses().contains(d.name) ||
            !(windows.contains(d.name) || isWindowFolderFile(d.file))) {
            continue;
        }
        for (const QString& base : d.bases) {
            // A core's name that a window layer defines too is the window layer's own (a
            // forward declaration is no definition).
            if (coreTypes.contains(base) && !otherTypes.contains(base)) {
                found.push_back(
                    {Kind::WindowOnCoreType, d.file, d.name + QStringLiteral(" <- ") + base});
            }
        }
    }
    return found;
}

std::vector<Reach> typedRegistryReaches(const std::vector<Source>& sources) {
    // The report viewers (src/printing) and the supervisor prompts (src/rights) serve every
    // area: any window opens them by type and sets them up through their setters.
    static const QSet<QString> servingFolders{QStringLiteral("src/printing"),
                                              QStringLiteral("src/rights")};
    static const QRegularExpression taken(QStringLiteral(
        R"re(\bInstances\s*::\s*(get|fresh|existing|isLoaded|unload|unloadLater)\s*<\s*((?:\w+\s*::\s*)*\w+)\s*>)re"));
    // The area of a class is the folder it is declared in, and the same folder must hold the file
    // that takes it. The comparison is exact: a subfolder counts as another area.
    const QHash<QString, QSet<QString>> folders = classFolders(classDecls(sources));
    std::vector<Reach> found;
    for (const Source& s : sources) {
        for (const QRegularExpressionMatch& m : taken.globalMatch(s.code)) {
            const QString type = lastNameOf(m.captured(2));
            // An undeclared type gives an empty set here, not a missing entry.
            const QSet<QString> typeFolders = folders.value(type);
            // A type the tree does not declare is a template's parameter (the kit's).
            if (typeFolders.isEmpty() || typeFolders.contains(folderOf(s.file))) {
                continue;
            }
            // Only opening is free for the serving folders. get<frmView> passes from any area,
            // while isLoaded<frmView> or existing<frmView> from outside "src/printing" asks after
            // another's window and is reported.
            const bool opens =
                m.captured(1) == QLatin1String("get") || m.captured(1) == QLatin1String("fresh");
            if (opens && typeFolders.intersects(servingFolders)) {
                continue;
            }
            found.push_back({Kind::TypedRegistry, s.file,
                             m.captured(1) + QLatin1Char('<') + type + QLatin1Char('>')});
        }
    }
    return found;
}

// Two kinds come from one pattern: a cast of the parent or top-level window, and any other cast to
// a window of another area. The pattern asks for a pointer or reference type, so a cast to a plain
// value is not considered.
std::vector<Reach> windowCasts(const std::vector<Source>& sources) {
    static const QRegularExpression cast(QStringLiteral(
        R"re(\b(qobject_cast|dynamic_cast|static_cast|reinterpret_cast)\s*<\s*(?:const\s+)?((?:\w+\s*::\s*)*\w+)\s*(?:const\s*)?[*&]\s*>\s*\()re"));
    // The operand names the parent or the top-level window: `parentWidget()`,
    // `*this->window()`, `w->parent()`.
    static const QRegularExpression parentOperand(QStringLiteral(
        R"re(^\s*[*&]?\s*(?:\w+\s*(?:->|\.)\s*)?(?:parent|parentWidget|window|nativeParentWidget|topLevelWidget)\s*\()re"));
    const std::vector<ClassDecl> decls = classDecls(sources);
    const QSet<QString> windows = treeWindows(decls);
    const QHash<QString, QSet<QString>> folders = classFolders(decls);
    std::vector<Reach> found;
    for (const Source& s : sources) {
        for (const QRegularExpressionMatch& m : cast.globalMatch(s.code)) {
            const QString type = lastNameOf(m.captured(2));
            // Casts to controls and to classes that are no window of the tree are left alone,
            // whatever their operand.
            if (!windows.contains(type)) {
                continue;
            }
            const QString name = m.captured(1) + QLatin1Char('<') + type + QLatin1Char('>');
            // The match ends just after the cast's opening bracket, so the operand starts here.
            // The parent is tested before the folder because a parent cast is reported even within
            // one area: qobject_cast<frmEntryACR*>(parentWidget()) in "src/entry" counts, though
            // the window is declared there.
            if (parentOperand.match(s.code.mid(m.capturedEnd(), 200)).hasMatch()) {
                found.push_back({Kind::ParentCast, s.file, name});
            } else if (!folders.value(type).contains(folderOf(s.file))) {
                found.push_back({Kind::Cast, s.file, name});
            }
        }
    }
    return found;
}

std::vector<Reach> instancesByName(const std::vector<Source>& sources) {
    static const QRegularExpression instance(
        QStringLiteral(R"re(\bWindows\s*::\s*instance\s*\()re"));
    std::vector<Reach> found;
    for (const Source& s : sources) {
        // The kit defines it.
        if (isKitFile(s.file)) {
            continue;
        }
        // One match is enough, as the name is the same for each call: a file gives at most one
        // such reach.
        if (instance.match(s.code).hasMatch()) {
            found.push_back({Kind::InstanceByName, s.file, QStringLiteral("Windows::instance")});
        }
    }
    return found;
}

namespace {

// The callable types the cores declare: aliases of std::function and structs of them.
QSet<QString> coreCallableTypes(const std::vector<Source>& sources) {
    // Builds the set in repeated passes, as derivedFrom does, because one type may rest on another
    // declared later. "using Runner = std::function<...>" is taken at once; "using Shown =
    // Library::Runner;" follows when Runner is in the set.
    static const QRegularExpression function(QStringLiteral(R"re(\bstd\s*::\s*function\b)re"));
    // The second group ends at the first "<" or ";", so for std::function<void()> it holds just
    // "std::function".
    static const QRegularExpression alias(
        QStringLiteral(R"re(\busing\s+(\w+)\s*=\s*([\w:\s]+?)\s*(?:<|;))re"));
    // The body may hold no braces of its own, so the pattern finds the innermost struct. In a
    // class Session that nests struct Prompts, Prompts is matched and the class around it is not.
    static const QRegularExpression plainStruct(
        QStringLiteral(R"re(\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?\{([^{}]*)\})re"));
    static const QRegularExpression word(QStringLiteral(R"re(\b\w+\b)re"));
    QSet<QString> types;
    for (bool grew = true; grew;) {
        grew = false;
        // Holds `types` by reference, so a type added earlier in the same pass already counts.
        const auto callable = [&types](const QString& text) {
            if (function.match(text).hasMatch()) {
                return true;
            }
            for (const QRegularExpressionMatch& w : word.globalMatch(text)) {
                if (types.contains(w.captured(0))) {
                    return true;
                }
            }
            return false;
        };
        for (const Source& s : sources) {
            if (!isCoreFile(s.file)) {
                continue;
            }
            for (const QRegularExpressionMatch& m : alias.globalMatch(s.code)) {
                if (!types.contains(m.captured(1)) &&
                    (m.captured(2).contains(
                         QRegularExpression(QStringLiteral(R"(^std\s*::\s*function$)"))) ||
                     types.contains(lastNameOf(m.captured(2))))) {
                    types.insert(m.captured(1));
                    grew = true;
                }
            }
            for (const QRegularExpressionMatch& m : plainStruct.globalMatch(s.code)) {
                if (!types.contains(m.captured(1)) && callable(m.captured(2))) {
                    types.insert(m.captured(1));
                    grew = true;
                }
            }
        }
    }
    return types;
}

// The functions of the cores that keep a callable they are given (in a variable, a member, a
// list): each name with the classes it is a member of ("" for a function defined in its class
// or outside any class).
QHash<QString, QSet<QString>> coreInstallers(const std::vector<Source>& sources) {
    // These words can also stand before a bracket pair and a brace, as in "if (ready) {", and
    // would otherwise be read as function definitions.
    static const QSet<QString> notFunctions =
        namesOf({"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype", "alignof",
                 "static_assert", "noexcept", "requires"});
    static const QRegularExpression called(QStringLiteral(R"re(\b(\w+)\s*\()re"));
    static const QRegularExpression qualifiers(
        QStringLiteral(R"re(^\s*(?:(?:const|noexcept|override|final|&&|&)\s*)*\{)re"));
    static const QRegularExpression classBefore(QStringLiteral(R"re((\w+)\s*::\s*$)re"));
    static const QRegularExpression function(QStringLiteral(R"re(\bstd\s*::\s*function\b)re"));
    static const QRegularExpression word(QStringLiteral(R"re(\b\w+\b)re"));
    static const QRegularExpression paramName(QStringLiteral(R"re((\w+)\s*(?:\[\s*\])?\s*$)re"));
    // The steps for each core file: find a name with a parameter list, check that a body follows,
    // pick the parameters of a callable type, and see whether the body stores one of them.
    const QSet<QString> types = coreCallableTypes(sources);
    QHash<QString, QSet<QString>> installers;
    for (const Source& s : sources) {
        if (!isCoreFile(s.file)) {
            continue;
        }
        for (const QRegularExpressionMatch& m : called.globalMatch(s.code)) {
            if (notFunctions.contains(m.captured(1))) {
                continue;
            }
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = closingOf(s.code, open);
            if (close < 0) {
                continue;
            }
            // What follows the closing bracket tells a definition from a call: nothing but
            // qualifiers such as const or noexcept may stand before the brace. A call followed by
            // ";" drops out here.
            const QRegularExpressionMatch body = qualifiers.match(s.code.mid(close + 1, 200));
            if (!body.hasMatch()) {
                continue;
            }
            // The matched piece starts at close + 1 and ends with the brace, so the brace is at
            // close + length. In "f(x) {" the bracket closes at 3, the piece " {" has length 2,
            // and the brace is at 5.
            const qsizetype bodyOpen = close + body.capturedLength();
            const qsizetype bodyClose = closingOf(s.code, bodyOpen);
            const QString bodyText = s.code.mid(bodyOpen, bodyClose - bodyOpen);
            for (QString param : topLevelParts(s.code.mid(open + 1, close - open - 1))) {
                // The default value is cut because the name is read from the end of the parameter:
                // "int n = 0" would otherwise give "0".
                const qsizetype assigned = param.indexOf(QLatin1Char('='));
                if (assigned >= 0) {
                    param.truncate(assigned);
                }
                // Callable means std::function written out, or any word of the parameter that
                // names a type found by coreCallableTypes, as in "Session::Prompts prompts".
                bool callable = function.match(param).hasMatch();
                for (const QRegularExpressionMatch& w : word.globalMatch(param)) {
                    callable = callable || types.contains(w.captured(0));
                }
                // An unnamed std::function<void()> ends in a bracket and gives no name, and
                // without a name the body cannot store it.
                const QRegularExpressionMatch name = paramName.match(param);
                if (!callable || !name.hasMatch()) {
                    continue;
                }
                const QString p = QRegularExpression::escape(name.captured(1));
                // Three forms count as keeping: the parameter is moved, assigned as a whole ("held
                // = runner;"), or handed to a call that adds to a list
                // ("showers.push_back(shower)"). A body that merely runs it, as "posting();", fits
                // none. The signs ruled out before "=" keep comparisons from passing as
                // assignments.
                const QRegularExpression kept(
                    QStringLiteral(
                        R"re(std\s*::\s*move\s*\(\s*%1\s*\)|[^=!<>]=\s*%1\s*;|\b(?:push_back|emplace_back|append|insert|add|push|emplace)\s*\([^;]*\b%1\b)re")
                        .arg(p));
                if (kept.match(bodyText).hasMatch()) {
                    // Looks back at most 100 characters for a class before the name.
                    // "Session::setPrompts" is stored under Session, and a plain "addHook" under
                    // the empty name, which coreHeldFunctions takes as callable from anywhere.
                    const qsizetype from = std::max<qsizetype>(0, m.capturedStart() - 100);
                    const QRegularExpressionMatch owner =
                        classBefore.match(s.code.mid(from, m.capturedStart() - from));
                    installers[m.captured(1)].insert(owner.hasMatch() ? owner.captured(1)
                                                                      : QString());
                }
            }
        }
    }
    return installers;
}

}  // namespace

// Joins the two sides: coreInstallers reads from the cores which functions keep a callable, and
// this looks for calls of them in the window layers. The cores' own calls and those of
// "src/server/" are no reach. The function need not be told here, as its name comes from the
// sources.
std::vector<Reach> coreHeldFunctions(const std::vector<Source>& sources) {
    const QHash<QString, QSet<QString>> installers = coreInstallers(sources);
    // Without names the alternatives in the pattern below would be empty, and it would match
    // before a bracket instead of finding a call.
    if (installers.isEmpty()) {
        return {};
    }
    QStringList names = installers.keys();
    names.sort();
    for (QString& name : names) {
        name = QRegularExpression::escape(name);
    }
    // A call, with what stands before it: a class or namespace (`Library::setRunner(`) or an
    // object (`db.afterCommit(`).
    const QRegularExpression call(
        QStringLiteral(R"re((?:\b(\w+)\s*::\s*|(\.|->)\s*)?\b(%1)\s*\()re")
            .arg(names.join(QLatin1Char('|'))));
    static const QRegularExpression word(QStringLiteral(R"re(\b\w+\b)re"));
    std::vector<Reach> found;
    for (const Source& s : sources) {
        if (!isWindowLayerFile(s.file)) {
            continue;
        }
        // All the words of the file, used to decide calls on an object: the object's type is not
        // known from the text, so it is enough that the file mentions the owning class somewhere.
        QSet<QString> words;
        for (const QRegularExpressionMatch& w : word.globalMatch(s.code)) {
            words.insert(w.captured(0));
        }
        for (const QRegularExpressionMatch& m : call.globalMatch(s.code)) {
            // For "Library::setRunner(&run)" the owners are {Library} and the first group is
            // Library, so it counts. For "state::addHook(...)" the owners hold the empty name, and
            // the qualifier does not matter.
            const QSet<QString> owners = installers.value(m.captured(3));
            // A function outside any class, or defined in its class, by its name; a member
            // defined outside its class on that class, or on an object where the file uses the
            // class.
            const bool installs = owners.contains(QString()) ||
                                  (!m.captured(1).isEmpty() && owners.contains(m.captured(1))) ||
                                  (!m.captured(2).isEmpty() && owners.intersects(words));
            if (installs) {
                found.push_back({Kind::CoreHeldFunction, s.file, m.captured(3)});
            }
        }
    }
    return found;
}

std::vector<Reach> reachesIn(const std::vector<Source>& sources) {
    std::vector<Reach> all;
    // The list can hold the scans because they share one signature. A new scan must be added here,
    // or the checks that go through reachesIn will not see its findings.
    for (auto scan : {&walks, &lookUpsOnAnother, &windowTypesInCores, &windowsOnCoreTypes,
                      &typedRegistryReaches, &windowCasts, &instancesByName, &coreHeldFunctions}) {
        for (Reach& r : scan(sources)) {
            // Two reaches are the same when they compare equal, so several look-ups on one name in
            // a file give a single entry, and the first one found keeps its place in the order.
            if (std::find(all.begin(), all.end(), r) == all.end()) {
                all.push_back(std::move(r));
            }
        }
    }
    return all;
}

}  // namespace window_reach
