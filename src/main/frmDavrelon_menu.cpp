#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "data/widgets/MenuTreeItems.h"
#include "main/frmDavrelon.h"
#include "ui/Commands.h"
#include "ui/Dialogs.h"

namespace mainwin {

void frmDavrelon::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    menus_.build(
        bar, rights::menuTreeItems(rights::mainWindowMenu()),
        [this](QAction* item) {
            connect(item, &QAction::triggered, this, [this, item] { runMenuItem(item); });
        },
        [this](QMenu* sub) {
            connect(sub, &QMenu::aboutToShow, this,
                    [this, name = sub->objectName()] { runCommand(name); });
        });
    menuItem(QStringLiteral("mnuAutoSearch"))->setCheckable(true);
}

QAction* frmDavrelon::menuItem(const QString& name) const {
    return menus_.item(name);
}

QMenu* frmDavrelon::menu(const QString& name) const {
    return menus_.menu(name);
}

bool frmDavrelon::autoSearch() const {
    return menuItem(QStringLiteral("mnuAutoSearch"))->isChecked();
}

// An item acts only while it and every menu above it are visible and enabled: a hidden or
// disabled menu cannot be opened, and its items' shortcuts do nothing.
void frmDavrelon::runMenuItem(QAction* item) {
    if (menus_.reachable(item)) {
        runCommand(item->objectName());
    }
}

QStringList frmDavrelon::commandNames() {
    QStringList names;
    for (const rights::MenuLayoutItem& item : rights::mainWindowMenu()) {
        names.append(QLatin1String(item.name));
    }
    names << QStringLiteral("PrintChargesStatement") << QStringLiteral("btnNotification")
          << QStringLiteral("btnRTH") << QStringLiteral("cmdNoticeToPhilhealth")
          << QStringLiteral("cmdPrintCM");
    return names;
}

void frmDavrelon::runCommand(const QString& name, const QString& caption) {
    if (const ui::Command* command = ui::Commands::find(QStringLiteral("frmDavrelon"), name)) {
        // A copy: the command may replace registrations while it runs (tests).
        const ui::Command run = *command;
        run(*this);
        return;
    }
    bool served = false;
    guarded([this, &name, &served] { served = runNavigation(name); });
    if (!served) {
        notAvailable(caption.isEmpty() ? captionOf(name) : caption);
    }
}

QString frmDavrelon::captionOf(const QString& itemName) const {
    const QAction* item = menuItem(itemName);
    return item != nullptr ? ui::MenuTree::plainCaption(item->text()) : itemName;
}

void frmDavrelon::notAvailable(const QString& what) {
    setStatusPanelText(1, what + QStringLiteral(" is not available yet."));
}

// ---- the items of the window frame ----

void frmDavrelon::mnuRefresh_Click() {
    LoadLists(ssTabMed_->currentIndex());
}

void frmDavrelon::mnuPrinterSetup_Click() {
    ui::Dialogs::current().printerSetup(printer_, this);
}

void frmDavrelon::mnuAutoSearch_Click() {
    const bool on = autoSearch();
    for (QPushButton* search : std::as_const(cmdSearch_)) {
        search->setEnabled(!on);
    }
}

void frmDavrelon::mnuExit_Click() {
    // The same close request as the window's close box.
    close();
}

// The items the window runs itself.
DAVRELON_COMMAND(frmDavrelon, mnuRefresh) {
    static_cast<frmDavrelon&>(host).mnuRefresh_Click();
}

DAVRELON_COMMAND(frmDavrelon, mnuPrinterSetup) {
    static_cast<frmDavrelon&>(host).mnuPrinterSetup_Click();
}

DAVRELON_COMMAND(frmDavrelon, mnuAutoSearch) {
    static_cast<frmDavrelon&>(host).mnuAutoSearch_Click();
}

DAVRELON_COMMAND(frmDavrelon, mnuExit) {
    static_cast<frmDavrelon&>(host).mnuExit_Click();
}

// These items do nothing.
DAVRELON_COMMAND(frmDavrelon, mnu_Employer) {}
DAVRELON_COMMAND(frmDavrelon, mnu_PatientLogs) {}
DAVRELON_COMMAND(frmDavrelon, mnuFeeAdjustment) {}
// Opening the claim signature form menu does nothing of its own.
DAVRELON_COMMAND(frmDavrelon, mnuCSF) {}

}  // namespace mainwin
