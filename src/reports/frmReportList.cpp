/*
 * Shows a window whose menu bar is built from the rights module's list and runs whatever command
 * is registered for the chosen item. A click passes through runMenuItem, which checks that the
 * item can be reached, to runCommand, which finds the command by the item's name or writes a line
 * into the status bar. The menu rights are applied once per instance through ensureLoaded, either
 * at the first showing or when the window is asked for by name without being shown. Closing the
 * window schedules the shared instance for unloading, so the next use starts from a fresh load.
 */
#include "reports/frmReportList.h"

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "data/widgets/MenuTreeItems.h"
#include "data/widgets/SaveFailure.h"
#include "printing/engine/ProgramFonts.h"
#include "rights/UserSetting.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"
#include "ui/Instances.h"
#include "ui/MenuTree.h"
#include "ui/Messages.h"
#include "ui/Windows.h"

namespace reports {

namespace {

QLabel* georgiaLabel(const QString& name, const QString& text, int pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = engine::ProgramFonts::font(QStringLiteral("Georgia"));
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFrame* line(const QString& name, QWidget* parent) {
    auto* l = new QFrame(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

frmReportList::frmReportList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportList"));
    setWindowTitle(QStringLiteral("Reports And Logbooks"));
    auto* layout = new QVBoxLayout(this);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the menu bar inside the dialog on platforms such as macOS, where Qt would otherwise
    // move it to the system's menu bar.
    menuBar_->setNativeMenuBar(false);
    layout->setMenuBar(menuBar_);

    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setStyleSheet(QStringLiteral("#Picture1 { background: white; }"));
    auto* pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addWidget(line(QStringLiteral("Line1"), picture));
    pictureLayout->addWidget(
        georgiaLabel(QStringLiteral("Label2"), QStringLiteral("PHILHEALTH"), 20, picture));
    // "REPORTS &&" in the design: the doubled mark shows one "&".
    pictureLayout->addWidget(
        georgiaLabel(QStringLiteral("Label4"), QStringLiteral("REPORTS &"), 16, picture));
    pictureLayout->addWidget(
        georgiaLabel(QStringLiteral("Label7"), QStringLiteral("LOGBOOKS"), 16, picture));
    pictureLayout->addWidget(line(QStringLiteral("Line2"), picture));
    layout->addWidget(picture, 1);

    sbReportList_ = new QStatusBar(this);
    sbReportList_->setObjectName(QStringLiteral("sbReportList"));
    sbReportList_->setSizeGripEnabled(false);
    layout->addWidget(sbReportList_);

    buildMenus();
    resize(520, 300);
}

frmReportList::~frmReportList() = default;

void frmReportList::buildMenus() {
    menus_.build(menuBar_, rights::menuTreeItems(rights::reportListMenu()), [this](QAction* item) {
        // With the window as context object, Qt drops the connection when the window is destroyed,
        // so the captured pointer is not used after that.
        connect(item, &QAction::triggered, this, [this, item] { runMenuItem(item); });
    });
}

QAction* frmReportList::menuItem(const QString& name) const {
    return menus_.item(name);
}

QMenu* frmReportList::menu(const QString& name) const {
    return menus_.menu(name);
}

QString frmReportList::statusText() const {
    return sbReportList_->currentMessage();
}

void frmReportList::ensureLoaded() {
    if (!loaded_) {
        Form_Load();
    }
}

void frmReportList::Form_Load() {
    // Set before the rights are applied, so that a call of ensureLoaded made during that step
    // returns at once and does not start the load again. It also stays set after a failure: the
    // user sees the message once and this instance does not retry.
    loaded_ = true;
    try {
        rights::applyMenuRights();
    } catch (const std::exception& e) {
        ui::showFailure(e, QStringLiteral("ERROR : "), ui::vbCritical, QStringLiteral("Message"));
    }
}

void frmReportList::showEvent(QShowEvent* event) {
    // The load comes before the base class handles the event, so the rights are applied before the
    // dialog finishes appearing.
    ensureLoaded();
    QDialog::showEvent(event);
}

void frmReportList::done(int result) {
    QDialog::done(result);
    // Closing the window unloads it: its next use loads it afresh, with the rights of that
    // moment.
    if (ui::Instances::existing<frmReportList>() == this) {
        // The comparison above limits this to the shared instance: closing a separately created
        // list leaves the shared one loaded.
        ui::Instances::unloadLater<frmReportList>();
    }
}

void frmReportList::runMenuItem(QAction* item) {
    // An item that is not reachable does nothing, not even a status message. A direct call of
    // runCommand skips this check.
    if (menus_.reachable(item)) {
        runCommand(item->objectName());
    }
}

void frmReportList::runCommand(const QString& name) {
    // Clears the line left by an earlier item, so that it does not stay on screen while another
    // command runs.
    sbReportList_->clearMessage();
    if (const ui::Command* command = ui::Commands::find(QStringLiteral("frmReportList"), name)) {
        // A copy: the command may replace registrations while it runs (tests).
        const ui::Command run = *command;
        run(*this);
        return;
    }
    notAvailable(name);
}

void frmReportList::notAvailable(const QString& itemName) {
    // The status line shows the item's caption without its menu marks. A name that the menu does
    // not know is shown as it is, for example "mnuX is not available yet."
    const QAction* item = menus_.item(itemName);
    const QString caption =
        item != nullptr ? ui::MenuTree::plainCaption(item->text()).trimmed() : itemName;
    sbReportList_->showMessage(caption + QStringLiteral(" is not available yet."));
}

// These items open nothing.
DAVRELON_COMMAND(frmReportList, mnuControlAndRefund) {}
// An empty body still counts as registered: runCommand finds it and returns, so no "not available"
// line appears for these items.
DAVRELON_COMMAND(frmReportList, mnuARMTM) {}
DAVRELON_COMMAND(frmReportList, mnuARAPM) {}

// The window by name; its instance is loaded, so that the menu rights reach loaded items.
DAVRELON_WINDOW(frmReportList) {
    return ui::WindowEntry{
        [](const ui::WindowArgs&) {
            // Opening takes a fresh instance and runs it as a dialog; the second function below
            // only hands out the shared instance, loaded but not shown.
            ui::Dialogs::exec(ui::Instances::fresh<frmReportList>());
            return QVariant();
        },
        [] {
            frmReportList& window = ui::Instances::get<frmReportList>();
            window.ensureLoaded();
            return static_cast<QWidget*>(&window);
        },
    };
}

DAVRELON_COMMAND(frmDavrelon, mnuReportAndLogBooks) {
    ui::Windows::open(QStringLiteral("frmReportList"));
}

}  // namespace reports
