// No window reaches into another: a picker or a child window hands its picks back as values (a
// signal, a returned value) and a viewer takes what it needs as opening arguments. Only the
// program's start walks the open windows; a window looks up only its own controls. The cores
// hold no window: no window type is named in a core layer, and no window implements a type of
// a core layer (through which a core would hold it).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "SourceScan.h"

namespace {

// A walk over the program's open windows.
QRegularExpression openWindowsWalk() {
    return QRegularExpression(QStringLiteral(R"re(\b(topLevelWidgets|allWidgets)\s*\()re"));
}

// A control looked up on an object named before the call (`other->findChild<...>`), with that
// object's name; a window's own look-up (`findChild<...>` alone) is not one.
QRegularExpression controlLookUpOnAnother() {
    return QRegularExpression(
        QStringLiteral(R"re(\b(\w+)\s*(?:->|\.)\s*(?:template\s+)?findChild(?:ren)?\s*<)re"));
}

TEST(WindowReachGuard, ThePatternsFindAWalkAndALookUpOnAnotherObject) {
    struct Case {
        const char* line;
        bool walk;
        const char* receiver;  // nullptr: no look-up on another object
    };
    const Case cases[] = {
        {"for (QWidget* w : QApplication::topLevelWidgets()) {", true, nullptr},
        {"const auto all = qApp->allWidgets();", true, nullptr},
        {"window->findChild<QLineEdit*>(QStringLiteral(\"txtAdmNum\"))->setText(id);", false,
         "window"},
        {"if (auto* c = w->findChild<QCheckBox*>(QLatin1String(box))) {", false, "w"},
        {"const auto* list = host.findChild<ui::FlexGrid*>(name);", false, "host"},
        {"return window_->template findChild<QPushButton*>(name);", false, "window_"},
        {"for (QAction* a : w.widget->findChildren<QAction*>()) {", false, "widget"},
        {"auto* zip = findChild<QPushButton*>(QStringLiteral(\"cmdFindZip\"));", false, nullptr},
        {"for (QLabel* label : findChildren<QLabel*>()) {", false, nullptr},
        {"// the window's own controls by their names", false, nullptr},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(openWindowsWalk().match(line).hasMatch(), c.walk) << c.line;
        const QRegularExpressionMatch m = controlLookUpOnAnother().match(line);
        EXPECT_EQ(m.hasMatch(), c.receiver != nullptr) << c.line;
        if (c.receiver != nullptr) {
            EXPECT_EQ(m.captured(1), QLatin1String(c.receiver)) << c.line;
        }
    }
}

TEST(WindowReachGuard, OnlyTheProgramsStartWalksTheOpenWindows) {
    // The program's start looks whether any window is shown, by no name.
    const QStringList allowed{"src/app/main.cpp"};
    QStringList walks;
    int allowedWalks = 0;
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), testing_support::codeFiles(), openWindowsWalk())) {
        if (allowed.contains(f.file)) {
            ++allowedWalks;
        } else {
            walks << testing_support::where(f);
        }
    }
    EXPECT_TRUE(walks.isEmpty()) << walks.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the program's start is found.
    EXPECT_GE(allowedWalks, 1);
}

TEST(WindowReachGuard, NoWindowLooksUpAnotherWindowsControls) {
    // Look-ups on an object other than `this` that stay inside one window or control: the file
    // and the object's name.
    const std::vector<std::pair<QString, QString>> own{
        // A grid's own scroll bars and headers.
        {"src/computing/InsurerCellCovers.cpp", "grid"},
        // The doctors' panel's own pop-up menu.
        {"src/computing/DoctorFeePanel.cpp", "menu_"},
        // The layouts of the window that lays itself out.
        {"src/transmittal/TransmittalGrid.cpp", "window"},
        // A report dialog's own date picker and design area.
        {"src/reports/frmReportByMonth.cpp", "dialog"},
        {"src/reports/ReportDialog.cpp", "window_"},
    };
    QStringList lookUps;
    int kitLookUps = 0;
    for (const testing_support::Found& f : testing_support::scan(
             QStringLiteral("src"), testing_support::codeFiles(), controlLookUpOnAnother())) {
        if (f.file.startsWith(QLatin1String("src/ui/"))) {
            ++kitLookUps;
            continue;
        }
        const std::pair<QString, QString> at{f.file, f.captures.value(0)};
        if (std::find(own.begin(), own.end(), at) == own.end()) {
            lookUps << testing_support::where(f);
        }
    }
    EXPECT_TRUE(lookUps.isEmpty()) << lookUps.join(QLatin1Char('\n')).toStdString();
    // The scan reads the tree: the menu rights find a menu window's items through the kit.
    EXPECT_GE(kitLookUps, 1);
}

// ---- The cores hold no window

// A source file of the tree: its path below the tree and its code, comments and the contents of
// string and character literals blanked (a window's name as a value is no window).
struct Source {
    QString file;
    QString code;
};

QString codeOnly(const QString& text) {
    QString out = text;
    enum class In { Code, Line, Block, Text, Char, Raw };
    In in = In::Code;
    QString rawEnd;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (in) {
            case In::Code:
                if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                    in = In::Line;
                    out[i] = QLatin1Char(' ');
                } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    in = In::Block;
                    out[i] = QLatin1Char(' ');
                } else if (c == QLatin1Char('R') && next == QLatin1Char('"') &&
                           (i == 0 || !(out.at(i - 1).isLetterOrNumber() ||
                                        out.at(i - 1) == QLatin1Char('_')))) {
                    const qsizetype open = out.indexOf(QLatin1Char('('), i + 2);
                    rawEnd = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
                    in = In::Raw;
                    i = open;
                } else if (c == QLatin1Char('"')) {
                    in = In::Text;
                } else if (c == QLatin1Char('\'') &&
                           !(i > 0 && out.at(i - 1).isLetterOrNumber())) {  // not 1'000
                    in = In::Char;
                }
                break;
            case In::Line:
                if (c == QLatin1Char('\n')) {
                    in = In::Code;
                } else {
                    out[i] = QLatin1Char(' ');
                }
                break;
            case In::Block:
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    out[i] = out[i + 1] = QLatin1Char(' ');
                    ++i;
                    in = In::Code;
                } else if (c != QLatin1Char('\n')) {
                    out[i] = QLatin1Char(' ');
                }
                break;
            case In::Text:
            case In::Char: {
                const QChar end = in == In::Text ? QLatin1Char('"') : QLatin1Char('\'');
                if (c == QLatin1Char('\\')) {
                    out[i] = QLatin1Char(' ');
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

// The layers that link Qt Core (and SQL) only: no window belongs in them.
bool isCoreFile(const QString& file) {
    static const char* const cores[] = {"src/ui/values/",   "src/state/",   "src/data/",
                                        "src/computation/", "src/outside/", "src/claims/"};
    static const char* const windowParts[] = {"src/data/widgets/", "src/outside/controls/"};
    for (const char* part : windowParts) {
        if (file.startsWith(QLatin1String(part))) {
            return false;
        }
    }
    return std::any_of(std::begin(cores), std::end(cores),
                       [&file](const char* core) { return file.startsWith(QLatin1String(core)); });
}

// The classes Qt's widgets module gives, which a window derives from.
const QSet<QString>& qtWindowClasses() {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const char* name : {"QWidget",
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
                                 "QOpenGLWidget"}) {
            set.insert(QString::fromLatin1(name));
        }
        return set;
    }();
    return names;
}

// A class or struct declared with its bases: the last names of the bases (no namespace, no
// template arguments).
struct ClassDecl {
    QString file;
    QString name;
    QStringList bases;
};

QStringList baseNames(const QString& list) {
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (c == QLatin1Char('<') || c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char('>') || c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        if (depth == 0 && c != QLatin1Char('>') && c != QLatin1Char(')')) {
            current += c;
        }
    }
    parts << current;
    static const QRegularExpression lastName(QStringLiteral(R"re((\w+)\s*$)re"));
    QStringList names;
    for (const QString& part : parts) {
        const QRegularExpressionMatch m = lastName.match(part);
        if (m.hasMatch()) {
            names << m.captured(1);
        }
    }
    return names;
}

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

// Qt's window classes and every class of the tree that derives from one.
QSet<QString> windowClasses(const std::vector<ClassDecl>& decls) {
    QSet<QString> windows = qtWindowClasses();
    for (bool grew = true; grew;) {
        grew = false;
        for (const ClassDecl& d : decls) {
            if (!windows.contains(d.name) &&
                std::any_of(d.bases.begin(), d.bases.end(),
                            [&windows](const QString& b) { return windows.contains(b); })) {
                windows.insert(d.name);
                grew = true;
            }
        }
    }
    return windows;
}

// Each window type a core file names (a class, a pointer or reference, a forward declaration):
// "file: name".
QStringList windowTypesInCores(const std::vector<Source>& sources) {
    const QSet<QString> windows = windowClasses(classDecls(sources));
    static const QRegularExpression identifier(QStringLiteral(R"re(\b[A-Za-z_]\w*\b)re"));
    static const QRegularExpression windowName(QStringLiteral(R"re(^frm[A-Z0-9_]\w*$)re"));
    QStringList found;
    for (const Source& s : sources) {
        if (!isCoreFile(s.file)) {
            continue;
        }
        QSet<QString> named;
        for (const QRegularExpressionMatch& m : identifier.globalMatch(s.code)) {
            const QString name = m.captured(0);
            if (windows.contains(name) || windowName.match(name).hasMatch()) {
                named.insert(name);
            }
        }
        QStringList names(named.begin(), named.end());
        names.sort();
        for (const QString& name : names) {
            found << s.file + QStringLiteral(": ") + name;
        }
    }
    return found;
}

// The folders of windows and of what serves them only: every area's windows, the window kit,
// the menu rights and the report viewers.
bool isWindowFolderFile(const QString& file) {
    static const char* const folders[] = {
        "src/main/",        "src/entry/",  "src/computing/", "src/adjustments/", "src/doctors/",
        "src/transmittal/", "src/status/", "src/payments/",  "src/members/",     "src/masters/",
        "src/reports/",     "src/ui/",     "src/rights/",    "src/printing/",    "src/app/"};
    return !file.startsWith(QLatin1String("src/ui/values/")) &&
           std::any_of(std::begin(folders), std::end(folders), [&file](const char* folder) {
               return file.startsWith(QLatin1String(folder));
           });
}

// Each window class, or class of a window folder (a window's stand-in), that derives from a
// type a core layer declares: the core would hold the window through it. "file: class <- type".
QStringList windowsOnCoreTypes(const std::vector<Source>& sources) {
    const std::vector<ClassDecl> decls = classDecls(sources);
    const QSet<QString> windows = windowClasses(decls);
    QSet<QString> coreTypes;
    QSet<QString> otherTypes;
    static const QRegularExpression declared(
        QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])re"));
    for (const Source& s : sources) {
        for (const QRegularExpressionMatch& m : declared.globalMatch(s.code)) {
            (isCoreFile(s.file) ? coreTypes : otherTypes).insert(m.captured(1));
        }
    }
    QStringList found;
    for (const ClassDecl& d : decls) {
        if (isCoreFile(d.file) || qtWindowClasses().contains(d.name) ||
            !(windows.contains(d.name) || isWindowFolderFile(d.file))) {
            continue;
        }
        for (const QString& base : d.bases) {
            // A core's name that a window layer defines too is the window layer's own (a
            // forward declaration is no definition).
            if (coreTypes.contains(base) && !otherTypes.contains(base)) {
                found << d.file + QStringLiteral(": ") + d.name + QStringLiteral(" <- ") + base;
            }
        }
    }
    return found;
}

std::vector<Source> treeSources() {
    const QDir root(qEnvironmentVariable("DAVRELON_SOURCE_DIR"));
    std::vector<Source> sources;
    QDirIterator it(root.filePath(QStringLiteral("src")), testing_support::codeFiles(), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            sources.push_back(
                {root.relativeFilePath(path), codeOnly(QString::fromUtf8(file.readAll()))});
        }
    }
    return sources;
}

TEST(WindowReachGuard, TheCoreChecksFindAWindowHeldByACore) {
    const auto source = [](const char* file, const char* text) {
        return Source{QString::fromLatin1(file), codeOnly(QString::fromLatin1(text))};
    };
    // A core's registry of the window that implements its interface, a window pointer in a
    // core value, and a forward-declared window.
    const std::vector<Source> held{
        source("src/computation/Target.h",
               "namespace computation { class CaseRateTarget { public: virtual ~CaseRateTarget(); "
               "}; using Factory = std::function<CaseRateTarget*()>; }"),
        source("src/computing/Window.h",
               "class ComputationWindow : public QDialog {};\n"
               "class CaseRateWindow : public ComputationWindow,\n"
               "                       public computation::CaseRateTarget { };"),
        source("src/computing/Adapter.cpp",
               "class Adapter final : public computation::CaseRateTarget { W* window_; };"),
        source("src/claims/Held.h", "struct Held { ComputationWindow* window = nullptr; };"),
        source("src/state/Ahead.h", "class frmDavrelon;\nclass QWidget;"),
    };
    EXPECT_EQ(windowsOnCoreTypes(held),
              (QStringList{"src/computing/Window.h: CaseRateWindow <- CaseRateTarget",
                           "src/computing/Adapter.cpp: Adapter <- CaseRateTarget"}));
    EXPECT_EQ(windowTypesInCores(held),
              (QStringList{"src/claims/Held.h: ComputationWindow", "src/state/Ahead.h: QWidget",
                           "src/state/Ahead.h: frmDavrelon"}));
    // Windows named as values and in comments, a window folder's own widgets, and the window
    // parts below the core folders are no window held by a core.
    const std::vector<Source> clear{
        source("src/computation/Names.cpp",
               "// frmSlashingNew posts; a QWidget never comes here\n"
               "/* class frmOld; */ const char* w = \"frmMedComputation\"; char q = '\"';\n"
               "QString r = QStringLiteral(R\"(frmLookUp)\");"),
        source("src/outside/controls/EntryGrid.h", "class EntryGrid : public QTableWidget {};"),
        source("src/outside/Component.h", "class Component { virtual ~Component(); };"),
        source("src/outside/controls/DoctorPicker.h", "class DoctorPicker : public Component {};"),
        source("src/data/widgets/GridSource.h", "void fill(QWidget& w);"),
        source("src/entry/frmLookUp.h", "class frmLookUp : public QDialog { QWidget* w; };"),
    };
    EXPECT_EQ(windowTypesInCores(clear), QStringList());
    EXPECT_EQ(windowsOnCoreTypes(clear), QStringList());
}

TEST(WindowReachGuard, NoCoreHoldsAWindow) {
    const std::vector<Source> sources = treeSources();
    // The scan reads the tree: the windows of the tree are found as windows.
    const QSet<QString> windows = windowClasses(classDecls(sources));
    for (const char* window : {"frmMedComputationACR", "frmLookUp", "frmSlashingNew"}) {
        EXPECT_TRUE(windows.contains(QString::fromLatin1(window))) << window;
    }
    const QStringList named = windowTypesInCores(sources);
    EXPECT_TRUE(named.isEmpty()) << named.join(QLatin1Char('\n')).toStdString();
    const QStringList implemented = windowsOnCoreTypes(sources);
    EXPECT_TRUE(implemented.isEmpty()) << implemented.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
