/*
 * Builds the rights that the demo accounts have over the site's menus. The captions of the main
 * window and of the report list are merged with a fixed table of extra rights into one map keyed
 * by menu ID, so each ID has a single description, tab and type. The loader writes that map twice:
 * once as the site-wide menu, then once for each account as its rights. Both passes walk the same
 * map, so no account gets a right that the menu table lacks.
 */
#include "server/DemoRights.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

#include "data/Db.h"
#include "data/MenuIds.h"
#include "data/MenuLayouts.h"

namespace server {

namespace {

struct MenuRow {
    QString description;
    QString group;  // the rights editor's tab: '' Menu, 'A' File, 'B' Reports, 'C' Options,
                    // 'D' Logbooks, 'E' Special Buttons, 'F' Special Access
    QString type;   // '1' main window, '2' the others
};

// Turns a caption into plain text: an ampersand before any character but another ampersand is
// dropped as an accelerator mark. In "Save && Exit" the first ampersand is kept and the second,
// followed by a space, is dropped, which leaves "Save & Exit".
QString plain(const char* caption) {
    QString out;
    const QString c = QString::fromLatin1(caption);
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] == QLatin1Char('&') && i + 1 < c.size() && c[i + 1] != QLatin1Char('&')) {
            continue;
        }
        out += c[i];
    }
    return out.simplified();
}

// Rights that name no menu item.
const QMap<int, const char*>& specialRights() {
    static const QMap<int, const char*> texts{
        {136, "(not used)"},
        {211, "Recompute in the computation windows"},
        {254, "TB-DOTS option of the receivable reports"},
        {255, "TB-DOTS doctors' receivable report"},
        {256, "(not used)"},
        {259, "TB-DOTS option of the doctors' receivable, in-patients"},
        {260, "TB-DOTS option of the doctors' receivable, out-patients"},
        {267, "Payment list: New doctors' fee payment"},
        {268, "Payment list: Edit payments"},
        {269, "Payment list: Delete payments"},
        {270, "Payment list: Refund (not used)"},
        {271, "Payment list: Activate refund"},
        {272, "Payment list: Save refund"},
    };
    return texts;
}

// An ID may occur more than once: its captions are then joined with " - ", while group and type
// come from the last item seen. The report list is read second, so its group and type win over
// those of the main window.
QMap<int, MenuRow> menuRows() {
    QMap<int, MenuRow> rows;
    for (const rights::MenuIdItem& m : rights::mainWindowIds()) {
        MenuRow& r = rows[m.id];
        r.description = r.description.isEmpty()
                            ? plain(m.caption)
                            : r.description + QStringLiteral(" - ") + plain(m.caption);
        const bool checkBox = QLatin1String(m.under) == QLatin1String("window");
        r.group = checkBox ? QStringLiteral("E") : QStringLiteral("");
        r.type = checkBox ? QStringLiteral("2") : QStringLiteral("1");
    }
    for (const rights::MenuIdItem& m : rights::reportListIds()) {
        MenuRow& r = rows[m.id];
        r.description = r.description.isEmpty()
                            ? plain(m.caption)
                            : r.description + QStringLiteral(" - ") + plain(m.caption);
        const QString top = rights::topMenuOf(rights::reportListMenu(), QLatin1String(m.item));
        const QString under = QLatin1String(m.under);
        // Tested before the top menu, so a blank form lands on tab A whichever menu holds it.
        if (under == QLatin1String("mnuBlankForm2") ||
            QLatin1String(m.item) == QLatin1String("mnuBlankForm2")) {
            r.group = QStringLiteral("A");  // the blank forms
        } else if (top == QLatin1String("mnuSpecialReports")) {
            r.group = QStringLiteral("C");
        } else if (top == QLatin1String("mnuLogBooks")) {
            r.group = QStringLiteral("D");
        } else {
            r.group = QStringLiteral("B");
        }
        r.type = QStringLiteral("2");
    }
    for (auto it = specialRights().cbegin(); it != specialRights().cend(); ++it) {
        const int id = it.key();
        const bool button = id >= 267 && id <= 272;
        // Replaces the whole row, so a special right's text is not joined to a menu caption with
        // the same ID.
        rows[id] = {QString::fromLatin1(it.value()),
                    button ? QStringLiteral("E") : QStringLiteral("F"), QStringLiteral("2")};
    }
    return rows;
}

// What the clerk may not do.
bool withheldFromClerk(int id) {
    static const int ids[] = {12,  13,  49,  124, 125, 127, 128, 129, 167, 200, 201, 202, 203,
                              211, 262, 265, 267, 268, 269, 270, 271, 272, 273, 274, 275};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

DemoRightsAccounts demoRightsAccounts() {
    // The order follows the struct's fields: administrator, supervisor, clerk. The clerk's "1001"
    // therefore stands last.
    return {QStringLiteral("1000"), QStringLiteral("1002"), QStringLiteral("1001")};
}

void loadDemoRights(data::Db& db) {
    loadDemoRights(db, demoRightsAccounts());
}

void loadDemoRights(data::Db& db, const DemoRightsAccounts& accounts) {
    const QMap<int, MenuRow> rows = menuRows();
    data::Transaction transaction(db);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedMenu WHERE MenuID = ?"),
                   {QString::number(it.key())});
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedMenu (MenuID, Status, "
                                  "MenuDescription, MenuGroup, MenuType) VALUES (?, ?, ?, ?, ?)"),
                   {QString::number(it.key()), 1, it->description, it->group, it->type});
    }
    const QList<std::pair<QString, bool>> employees{
        {accounts.administrator, false}, {accounts.supervisor, false}, {accounts.clerk, true}};
    for (const auto& [employee, clerk] : employees) {
        if (employee.isEmpty()) {
            continue;
        }
        // Clears all rights of the employee, also those for IDs outside the map. If two roles
        // share one ID, the later role wins.
        db.execute(QStringLiteral("DELETE FROM Davrelon.tbMedUserSetting WHERE EmployeeID = ?"),
                   {employee});
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            // A withheld right is still written, with Status 0. For ID 211 the clerk gets 0 and
            // the supervisor 1.
            db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedUserSetting (EmployeeID, "
                                      "MenuID, Status) VALUES (?, ?, ?)"),
                       {employee, QString::number(it.key()),
                        clerk && withheldFromClerk(it.key()) ? 0 : 1});
        }
    }
    transaction.commit();
}

}  // namespace server
