// No window reaches into another: a picker or a child window hands its picks back as values (a
// signal, a returned value) and a viewer takes what it needs as opening arguments. Only the
// program's start walks the open windows; a window looks up only its own controls, takes
// another area's window by type only to open a report viewer or a supervisor prompt, casts no
// other area's window and not its parent, and takes a window's instance by name only where a
// closed window is read back. The cores hold no window: no window type is named in a core
// layer, no window implements a type of a core layer, and a core keeps a window layer's
// function only where it is listed below, with its reason.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <vector>

#include "WindowReachScan.h"

namespace {

using window_reach::Kind;
using window_reach::Reach;
using window_reach::Source;

// The reaches the program makes on purpose, each with its reason.
struct ListedReach {
    Kind kind;
    const char* file;
    const char* name;
    const char* reason;
};

const std::vector<ListedReach>& listedReaches() {
    static const std::vector<ListedReach> listed{
        {Kind::Walk, "src/app/main.cpp", "topLevelWidgets",
         "the program's start looks whether any window is shown, by no name"},
        {Kind::LookUp, "src/computing/InsurerCellCovers.cpp", "grid",
         "a grid's own scroll bars and headers"},
        {Kind::LookUp, "src/computing/DoctorFeePanel.cpp", "menu_",
         "the doctors' panel's own pop-up menu"},
        {Kind::LookUp, "src/transmittal/TransmittalGrid.cpp", "window",
         "the layouts of the window that lays itself out"},
        {Kind::LookUp, "src/reports/frmReportByMonth.cpp", "dialog",
         "a report dialog's own date picker and design area"},
        {Kind::LookUp, "src/reports/ReportDialog.cpp", "window_",
         "a report dialog's own date pickers and design area"},
        {Kind::LookUp, "src/data/widgets/AmountBox.cpp", "box",
         "an amount box's own rule, which the box keeps as its child"},
        {Kind::LookUp, "src/data/widgets/AmountBox.cpp", "window",
         "the amount boxes of the window whose save checks them first"},
        {Kind::TypedRegistry, "src/app/Startup.cpp", "get<frmDavrelon>",
         "the program's start opens the main window"},
        {Kind::InstanceByName, "src/rights/UserSetting.cpp", "Windows::instance",
         "the menu rights take the two menu windows (the main window, the report list) to set "
         "their items by name through ui::MenuItems"},
        {Kind::InstanceByName, "src/computing/ComputationKit.cpp", "Windows::instance",
         "computing::readBack reads a closed window's answer that is no map from its properties"},
        {Kind::InstanceByName, "src/outside/controls/ReceiptChoice.cpp", "Windows::instance",
         "the cashier's receipt search is read from the closed picker (outside::chooseReceipt)"},
        {Kind::CoreHeldFunction, "src/outside/controls/frmLogin.cpp", "setPrompts",
         "the session component shows its login window and its connection failure, as the "
         "component it stands for did; it names no window type"},
        {Kind::CoreHeldFunction, "src/outside/controls/CF4EntryWindow.cpp", "setWindows",
         "the class library shows its Claim Form 4 entry window and says that no report runner "
         "is installed, as the component it stands for did; it names no window type"},
        {Kind::CoreHeldFunction, "src/printing/ClassLibraryReports.cpp", "setReportRunner",
         "the class library opens a report template in a viewer of the report engine, a layer "
         "above it"},
        {Kind::CoreHeldFunction, "src/rights/UserSetting.cpp", "addResetHook",
         "the menu rights' record is reset with the program-wide state; the hook shows nothing"},
    };
    return listed;
}

bool isListedReach(const Reach& r) {
    return std::any_of(listedReaches().begin(), listedReaches().end(), [&r](const ListedReach& l) {
        return l.kind == r.kind && r.file == QLatin1String(l.file) &&
               r.name == QLatin1String(l.name);
    });
}

QStringList unlistedReachesIn(const std::vector<Source>& sources) {
    QStringList unlisted;
    for (const Reach& r : window_reach::reachesIn(sources)) {
        if (!isListedReach(r)) {
            unlisted << window_reach::describe(r);
        }
    }
    return unlisted;
}

const std::vector<Source>& reachTree() {
    static const std::vector<Source> sources = window_reach::treeSources();
    return sources;
}

std::vector<Source> reachSources(std::initializer_list<std::pair<const char*, const char*>> files) {
    std::vector<Source> sources;
    for (const auto& [file, text] : files) {
        sources.push_back(
            window_reach::sourceOf(QString::fromLatin1(file), QString::fromUtf8(text)));
    }
    return sources;
}

QStringList reachTexts(const std::vector<Reach>& reaches) {
    QStringList texts;
    for (const Reach& r : reaches) {
        texts << window_reach::describe(r);
    }
    return texts;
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
        {"parentWidget()->findChild<QLineEdit*>(\"txtIDNum\")->setText(id);", false,
         "parentWidget()"},
        {"auto* zip = findChild<QPushButton*>(QStringLiteral(\"cmdFindZip\"));", false, nullptr},
        {"for (QLabel* label : findChildren<QLabel*>()) {", false, nullptr},
        {"// the window's own controls by their names", false, nullptr},
        {"// other->findChild<QLabel*>() in a comment; QApplication::topLevelWidgets()", false,
         nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<Source> one{window_reach::sourceOf(QStringLiteral("src/entry/Line.cpp"),
                                                             QString::fromLatin1(c.line))};
        EXPECT_EQ(window_reach::walks(one).size(), c.walk ? 1U : 0U) << c.line;
        const std::vector<Reach> lookUps = window_reach::lookUpsOnAnother(one);
        ASSERT_EQ(lookUps.size(), c.receiver != nullptr ? 1U : 0U) << c.line;
        if (c.receiver != nullptr) {
            EXPECT_EQ(lookUps.front().name, QLatin1String(c.receiver)) << c.line;
        }
    }
}

TEST(WindowReachGuard, TheCoreChecksFindAWindowHeldByACore) {
    // A core's registry of the window that implements its interface, a window pointer in a
    // core value, and a forward-declared window.
    const std::vector<Source> held = reachSources({
        {"src/computation/Target.h",
         "namespace computation { class CaseRateTarget { public: virtual ~CaseRateTarget(); "
         "}; using Factory = std::function<CaseRateTarget*()>; }"},
        {"src/computing/Window.h",
         "class ComputationWindow : public QDialog {};\n"
         "class CaseRateWindow : public ComputationWindow,\n"
         "                       public computation::CaseRateTarget { };"},
        {"src/computing/Adapter.cpp",
         "class Adapter final : public computation::CaseRateTarget { W* window_; };"},
        {"src/claims/Held.h", "struct Held { ComputationWindow* window = nullptr; };"},
        {"src/state/Ahead.h", "class frmDavrelon;\nclass QWidget;"},
    });
    EXPECT_EQ(reachTexts(window_reach::windowsOnCoreTypes(held)),
              (QStringList{"a window implements a core's type: src/computing/Window.h: "
                           "CaseRateWindow <- CaseRateTarget",
                           "a window implements a core's type: src/computing/Adapter.cpp: "
                           "Adapter <- CaseRateTarget"}));
    EXPECT_EQ(reachTexts(window_reach::windowTypesInCores(held)),
              (QStringList{"a core names the window: src/claims/Held.h: ComputationWindow",
                           "a core names the window: src/state/Ahead.h: QWidget",
                           "a core names the window: src/state/Ahead.h: frmDavrelon"}));
    // Windows named as values and in comments, a window folder's own widgets, and the window
    // parts below the core folders are no window held by a core.
    const std::vector<Source> clear = reachSources({
        {"src/computation/Names.cpp",
         "// frmSlashingNew posts; a QWidget never comes here\n"
         "/* class frmOld; */ const char* w = \"frmMedComputation\"; char q = '\"';\n"
         "QString r = QStringLiteral(R\"(frmLookUp)\");"},
        {"src/outside/controls/EntryGrid.h", "class EntryGrid : public QTableWidget {};"},
        {"src/outside/Component.h", "class Component { virtual ~Component(); };"},
        {"src/outside/controls/DoctorPicker.h", "class DoctorPicker : public Component {};"},
        {"src/data/widgets/GridSource.h", "void fill(QWidget& w);"},
        {"src/entry/frmLookUp.h", "class frmLookUp : public QDialog { QWidget* w; };"},
    });
    EXPECT_TRUE(window_reach::windowTypesInCores(clear).empty());
    EXPECT_TRUE(window_reach::windowsOnCoreTypes(clear).empty());
}

// A core keeps a callable a window layer gives it (a struct of window functions, an alias of
// std::function, a plain std::function); a callable it only calls while it runs, or keeps from
// a core's own file, is no window function held.
TEST(WindowReachGuard, TheCoreChecksFindAWindowFunctionACoreKeeps) {
    const std::vector<Source> sources = reachSources({
        {"src/outside/Session.h",
         "class Session { public: struct Prompts { std::function<void(Session&)> login; "
         "std::function<void()> failed; }; static bool setPrompts(Prompts prompts); };"},
        {"src/outside/Session.cpp",
         "Session::Prompts& slot() { static Session::Prompts p; return p; }\n"
         "bool Session::setPrompts(Prompts prompts) { slot() = std::move(prompts); return true; }"},
        {"src/outside/Library.h",
         "class Library { public: using Runner = std::function<void(const QString&)>; "
         "static bool setRunner(Runner runner); };\n"
         "using Shown = Library::Runner;\n"
         "void addShower(Shown shower);\n"
         "QString refusalOf(Db& db, const std::function<void()>& posting);"},
        {"src/outside/Library.cpp",
         "namespace { Library::Runner held; std::vector<Shown> showers; }\n"
         "bool Library::setRunner(Library::Runner runner) { held = runner; return true; }\n"
         "void addShower(Shown shower) { showers.push_back(shower); }\n"
         "QString refusalOf(Db& db, const std::function<void()>& posting) { posting(); "
         "return {}; }"},
        {"src/state/Hooks.cpp",
         "bool addHook(std::function<void()> hook) { hooks().emplace_back(std::move(hook)); "
         "return true; }\nconst bool kept = addHook([] { reset(); });"},
        {"src/outside/controls/frmLogin.cpp",
         "const bool installed = Session::setPrompts({[](Session& s) { frmLogin w(s); }, [] {}});"},
        {"src/printing/Runner.cpp",
         "void run(const QString& f) { QDialog d; }\n"
         "const bool a = Library::setRunner(&run);\nconst bool b = addShower(&run);"},
        {"src/rights/Reset.cpp", "const bool r = state::addHook([] { slot().reset(); });"},
        {"src/payments/frmPayment.cpp",
         "const QString refusal = outside::refusalOf(db, [&] { outside::post(db); });"},
        {"src/server/Procedures.cpp", "const bool p = addHook([] {});"},
    });
    EXPECT_EQ(reachTexts(window_reach::coreHeldFunctions(sources)),
              (QStringList{"installs a function a core keeps: src/outside/controls/frmLogin.cpp: "
                           "setPrompts",
                           "installs a function a core keeps: src/printing/Runner.cpp: setRunner",
                           "installs a function a core keeps: src/printing/Runner.cpp: addShower",
                           "installs a function a core keeps: src/rights/Reset.cpp: addHook"}));
}

TEST(WindowReachGuard, NoWindowReachesAnotherButTheListedOnes) {
    const std::vector<Source>& sources = reachTree();
    // The scan reads the tree: the windows of the tree are found as windows.
    const QStringList windows = window_reach::windowClassesOf(sources);
    for (const char* window : {"frmMedComputationACR", "frmLookUp", "frmSlashingNew"}) {
        EXPECT_TRUE(windows.contains(QLatin1String(window))) << window;
    }
    const QStringList unlisted = unlistedReachesIn(sources);
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(QLatin1Char('\n')).toStdString();
    // Each listed reach is still made, with a reason: one that is gone comes off the list.
    const std::vector<Reach> reaches = window_reach::reachesIn(sources);
    for (const ListedReach& l : listedReaches()) {
        const Reach listed{l.kind, QLatin1String(l.file), QLatin1String(l.name)};
        EXPECT_NE(std::find(reaches.begin(), reaches.end(), listed), reaches.end())
            << window_reach::describe(listed).toStdString();
        EXPECT_GT(qstrlen(l.reason), 20U) << l.file;
    }
}

// Each kind of reach, planted among the tree's files, fails the guard with that reach alone; the
// channels between windows, planted the same way, pass it.
TEST(WindowReachGuard, EachKindOfReachPlantedInTheTreeFailsIt) {
    struct Plant {
        std::vector<std::pair<const char*, const char*>> files;
        const char* reach;  // nullptr: the plant passes
    };
    const Plant plants[] = {
        // The lock screen drives the main window it finds in the registry.
        {{{"src/app/PlantedLock.cpp",
           "void unlocked() {\n"
           "    if (auto* main = ui::Instances::existing<mainwin::frmDavrelon>()) {\n"
           "        main->ShowUserInitials();\n    }\n}"}},
         "takes another area's window by type: src/app/PlantedLock.cpp: existing<frmDavrelon>"},
        {{{"src/entry/PlantedOpen.cpp",
           "void f() { ui::Instances::get<mainwin::frmDavrelon>().LoadLists(0); }"}},
         "takes another area's window by type: src/entry/PlantedOpen.cpp: get<frmDavrelon>"},
        {{{"src/status/PlantedFresh.cpp",
           "void f() { ui::Instances::fresh<payments::frmPayment>().showModal(); }"}},
         "takes another area's window by type: src/status/PlantedFresh.cpp: fresh<frmPayment>"},
        {{{"src/status/PlantedViewer.cpp",
           "void f() { if (ui::Instances::isLoaded<printing::frmView>()) {} }"}},
         "takes another area's window by type: src/status/PlantedViewer.cpp: isLoaded<frmView>"},
        // A picker casts its parent to the window that opened it, in the area and outside.
        {{{"src/entry/PlantedPicker.cpp",
           "void frmLookUp::pick() {\n"
           "    if (auto* opener = qobject_cast<frmEntryACR*>(parentWidget())) {\n"
           "        opener->txtRVS()->setText(code_);\n    }\n}"}},
         "casts its parent window: src/entry/PlantedPicker.cpp: qobject_cast<frmEntryACR>"},
        {{{"src/adjustments/PlantedSlashing.cpp",
           "auto& w = dynamic_cast<computing::ComputationWindow&>(*this->window());"}},
         "casts its parent window: src/adjustments/PlantedSlashing.cpp: "
         "dynamic_cast<ComputationWindow>"},
        {{{"src/adjustments/PlantedParent.cpp",
           "auto* w = static_cast<computing::frmMedComputationACR*>(widget->parentWidget());"}},
         "casts its parent window: src/adjustments/PlantedParent.cpp: "
         "static_cast<frmMedComputationACR>"},
        {{{"src/entry/PlantedHost.cpp",
           "DAVRELON_COMMAND(frmDavrelon, mnuX) {\n"
           "    static_cast<mainwin::frmDavrelon&>(host).LoadLists(0);\n}"}},
         "casts to another area's window: src/entry/PlantedHost.cpp: static_cast<frmDavrelon>"},
        // A report list item creates a window by name to test its type.
        {{{"src/reports/PlantedItems.cpp",
           "bool isDialog(const QString& t) {\n"
           "    return qobject_cast<ReportDialog*>(&ui::Windows::instance(t)) != nullptr;\n}"}},
         "takes a window's instance by name: src/reports/PlantedItems.cpp: Windows::instance"},
        // A core keeps the window functions its window layer installs.
        {{{"src/outside/PlantedLibrary.h",
           "class PlantedLibrary { public: struct Windows { std::function<void(int)> entry; "
           "std::function<void()> noRunner; }; static bool setPlantedWindows(Windows w); };"},
          {"src/outside/PlantedLibrary.cpp",
           "bool PlantedLibrary::setPlantedWindows(Windows w) { slot() = std::move(w); return "
           "true; }"},
          {"src/outside/controls/PlantedWindow.cpp",
           "const bool installed = PlantedLibrary::setPlantedWindows({[](int) { "
           "frmPlanted w; }, [] {}});"}},
         "installs a function a core keeps: src/outside/controls/PlantedWindow.cpp: "
         "setPlantedWindows"},
        {{{"src/app/PlantedWalk.cpp",
           "for (QWidget* w : QApplication::topLevelWidgets()) { w->close(); }"}},
         "walks the open windows: src/app/PlantedWalk.cpp: topLevelWidgets"},
        {{{"src/payments/PlantedLookUp.cpp",
           "parentWidget()->findChild<QLineEdit*>(\"txtIDNum\")->setText(id);"}},
         "looks up the controls of: src/payments/PlantedLookUp.cpp: parentWidget()"},
        {{{"src/claims/PlantedCore.h", "class frmEntry;\nvoid reload(frmEntry* window);"}},
         "a core names the window: src/claims/PlantedCore.h: frmEntry"},
        {{{"src/computation/PlantedTarget.h",
           "class PlantedTarget { public: virtual ~PlantedTarget(); };"},
          {"src/computing/PlantedWindow.h",
           "class frmPlanted : public QDialog, public computation::PlantedTarget {};"}},
         "a window implements a core's type: src/computing/PlantedWindow.h: "
         "frmPlanted <- PlantedTarget"},
        // The channels pass: opening by name, a viewer or a supervisor prompt by type, the
        // area's own window, the main selection, a control of one's own, the notices, a
        // callable a core only runs, and reaches in comments and texts.
        {{{"src/entry/PlantedChannels.cpp",
           "void f(QWidget& host, QWidget* grid) {\n"
           "    ui::Windows::open(\"frmLookUp\", args);\n"
           "    auto& v = ui::Instances::get<printing::frmView>();\n"
           "    auto& w = ui::Instances::fresh<printing::frmView>();\n"
           "    auto& p = ui::Instances::get<rights::frmTransaction_UserValidation>();\n"
           "    ui::Instances::existing<frmLookUp>();\n"
           "    ui::MainSelection::of(host)->LoadLists(0);\n"
           "    auto* g = qobject_cast<outside::EntryGrid*>(grid);\n"
           "    connect(&data::Changes::instance(), &data::Changes::changed, this, &X::reload);\n"
           "    outside::refusalOf(db, [&] { outside::postPayment(db, post); });\n"
           "    // ui::Instances::existing<mainwin::frmDavrelon>()\n"
           "    const char* t = \"qobject_cast<frmDavrelon*>(parentWidget())\";\n}"}},
         nullptr},
    };
    const QStringList before = unlistedReachesIn(reachTree());
    for (const Plant& plant : plants) {
        std::vector<Source> sources = reachTree();
        for (const auto& [file, text] : plant.files) {
            sources.push_back(
                window_reach::sourceOf(QString::fromLatin1(file), QString::fromUtf8(text)));
        }
        QStringList planted = unlistedReachesIn(sources);
        for (const QString& reach : before) {
            planted.removeOne(reach);
        }
        const QStringList expected =
            plant.reach != nullptr ? QStringList{QString::fromUtf8(plant.reach)} : QStringList();
        EXPECT_EQ(planted, expected) << plant.files.front().first;
    }
}

}  // namespace
