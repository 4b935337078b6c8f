#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "state/SiteProfile.h"

class QWidget;

namespace reports {

// One property a report list item sets on the window it opens: its name and value (an int,
// a text or a bool, as the window takes it).
using ItemProperty = QPair<QString, QVariant>;

// What an item opens: the window by name and the properties it sets on it, in order.
struct ItemOpening {
    QString target;
    QList<ItemProperty> properties;
};

// One item of the report list that opens a window. Where the hospital works otherwise (a
// member of the site profile true), the item opens `instead`.
struct ReportListItem {
    const char* item;
    ItemOpening opening;
    bool state::SiteProfile::*siteChoice = nullptr;
    ItemOpening instead = {};
    // The hourglass shows while the window is open.
    bool hourglass = false;
    // Opens `instead` while the new claim forms have not started (the server date before their
    // first day).
    bool insteadBeforeNewForms = false;
};

// What the item opens at this hospital on the server's date.
ItemOpening reportListOpening(const ReportListItem& item);

// Registers the items as commands of frmReportList. Each command opens its window by name with
// its properties (ui::Windows); a window that is not registered yet is said to be not available
// in the report list's status line.
bool addReportListItems(const QList<ReportListItem>& items);

// The registered item of that name, or nullptr.
const ReportListItem* reportListItem(const QString& item);

}  // namespace reports
