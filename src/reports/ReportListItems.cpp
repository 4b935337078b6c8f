/*
 * Keeps the report list's items by name and opens the right window when one is chosen.
 * addReportListItems stores each item and adds a command for it under "frmReportList"; the command
 * looks the item up again, lets reportListOpening pick the normal or the substitute target, and
 * opens that window with the item's properties.
 */
#include "reports/ReportListItems.h"

#include <QAction>
#include <QHash>
#include <QWidget>
#include <optional>

#include "claims/Era.h"
#include "reports/ReportDialog.h"
#include "reports/frmReportList.h"
#include "state/Hospital.h"
#include "state/Settings.h"
#include "ui/Commands.h"
#include "ui/HourGlass.h"
#include "ui/MenuTree.h"
#include "ui/Windows.h"

namespace reports {

namespace {

QHash<QString, ReportListItem>& registeredListItems() {
    // Created on first use, so items can be registered during static initialisation whatever order
    // the source files are initialised in.
    static QHash<QString, ReportListItem> items;
    return items;
}

bool newFormsStarted() {
    // Worked out at each call from the hospital's server date, not this computer's clock.
    return claims::eraOf(state::hospital().datServerDate.date(),
                         claims::eraSettingsOf(state::settings()))
        .onNewerForms;
}

// Whether the window of that name is a report dialog, as its registration says (the window is
// not created for it).
bool isReportDialog(const QString& target) {
    const QMetaObject* type = ui::Windows::typeOf(target);
    // inherits also holds for ReportDialog itself; a name without a type counts as no report
    // dialog.
    return type != nullptr && type->inherits(&ReportDialog::staticMetaObject);
}

void openListItem(QWidget& host, const QString& name) {
    const ReportListItem* item = reportListItem(name);
    if (item == nullptr) {
        return;
    }
    const ItemOpening opening = reportListOpening(*item);
    // Tested after the choice of opening, since the substitute may name a different window.
    if (!ui::Windows::has(opening.target)) {
        if (auto* reportList = qobject_cast<frmReportList*>(&host)) {
            reportList->notAvailable(name);
        }
        return;
    }
    ui::WindowArgs args;
    for (const ItemProperty& property : opening.properties) {
        args.insert(property.first, property.second);
    }
    // A report dialog whose load names no caption of its own carries the item's.
    auto* list = qobject_cast<frmReportList*>(&host);
    const QAction* action = list != nullptr ? list->menuItem(name) : nullptr;
    // An explicit Caption among the item's properties takes precedence over the menu text.
    if (action != nullptr && !args.contains(QStringLiteral("Caption")) &&
        isReportDialog(opening.target)) {
        args.insert(QStringLiteral("ItemCaption"),
                    ui::MenuTree::plainCaption(action->text()).trimmed());
    }
    // Held outside the if so that the hourglass lasts until the open call returns.
    std::optional<ui::HourGlass> hourglass;
    if (item->hourglass) {
        hourglass.emplace();
    }
    ui::Windows::open(opening.target, args);
}

}  // namespace

ItemOpening reportListOpening(const ReportListItem& item) {
    // siteChoice points to a member of the site settings, and null means that the item has no such
    // choice. It is tested first, so a site setting that is on selects the substitute whatever the
    // date.
    if (item.siteChoice != nullptr && state::site().*item.siteChoice) {
        return item.instead;
    }
    if (item.insteadBeforeNewForms && !newFormsStarted()) {
        return item.instead;
    }
    return item.opening;
}

bool addReportListItems(const QList<ReportListItem>& items) {
    bool added = true;
    for (const ReportListItem& item : items) {
        const QString name = QString::fromLatin1(item.item);
        // A second item with the same name replaces the first.
        registeredListItems().insert(name, item);
        // The add call stands left of &&, so it still runs after an earlier one has failed; the
        // result is true only if each add succeeded.
        added = ui::Commands::add(QStringLiteral("frmReportList"), name,
                                  [name](QWidget& host) { openListItem(host, name); }) &&
                added;
    }
    return added;
}

const ReportListItem* reportListItem(const QString& item) {
    const auto& items = registeredListItems();
    const auto found = items.constFind(item);
    // The pointer leads into the hash, so it should not be kept across a later registration, which
    // may move the entries.
    return found == items.constEnd() ? nullptr : &*found;
}

}  // namespace reports
