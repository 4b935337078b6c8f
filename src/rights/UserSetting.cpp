/*
 * Turns the menu ID tables and the rights rows from the database into visible items, enabled items
 * and shared right flags. The tables are folded once into one rule set per ID, keyed by the ID's
 * decimal text, and a rights row finds its rules through its MenuID. Site rows drive visibility,
 * employee rows drive Enabled, and either may write a flag. An ID without a row is left untouched,
 * so the hide and disable steps must first set the withheld state that the show and enable steps
 * then lift.
 */
#include "rights/UserSetting.h"

#include <QAction>
#include <QHash>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "data/UserRights.h"
#include "outside/Components.h"
#include "outside/UserSession.h"
#include "state/Lifetime.h"
#include "state/RightFlags.h"
#include "ui/MenuItems.h"
#include "ui/Windows.h"

namespace rights {

namespace {

struct Target {
    MenuWindow window;
    QString item;
};

// What one ID's row does in the show and the enable step.
struct IdRules {
    std::vector<Target> guards;  // the row acts only while these are visible
    std::vector<Target> show;
    RightFlag showFlag = nullptr;
    std::vector<Target> enable;
    RightFlag enableFlag = nullptr;
};

// Built on the first call and kept for the life of the program, so pointers into it stay valid.
// The loops depend on their order: later ones replace flags or read targets that earlier ones
// stored.
const QHash<QString, IdRules>& rules() {
    static const QHash<QString, IdRules> table = [] {
        QHash<QString, IdRules> r;
        for (const ShowAlso& a : showAlso()) {
            // These targets enter the show list first, so for an ID that has them the guard loop
            // below takes its window from here.
            r[QString::number(a.id)].show.push_back({a.window, QLatin1String(a.item)});
        }
        for (const auto& items : {mainWindowIds(), reportListIds()}) {
            for (const MenuIdItem& m : items) {
                IdRules& rule = r[QString::number(m.id)];
                const Target t{m.window, QLatin1String(m.item)};
                if (m.show) {
                    rule.show.push_back(t);
                }
                if (m.enable) {
                    rule.enable.push_back(t);
                }
                if (m.flag != nullptr) {
                    // An ID holds one enable flag: a later entry with a flag replaces the earlier
                    // one, and flagOnlyIds below replaces both.
                    rule.enableFlag = m.flag;
                }
            }
        }
        for (const FlagOnlyId& f : flagOnlyIds()) {
            IdRules& rule = r[QString::number(f.id)];
            rule.enableFlag = f.flag;
            if (f.siteRowSetsFlag) {
                // Both steps then write the same flag. The show step comes first, so an employee
                // row for the ID has the last word.
                rule.showFlag = f.flag;
            }
        }
        for (const ShowGuard& g : showGuards()) {
            IdRules& rule = r[QString::number(g.id)];
            // A guarded ID must already have a show target, because its guards are looked up in
            // the window of the first one. This loop therefore has to come after those that fill
            // the show lists.
            const MenuWindow w = rule.show.front().window;
            rule.guards.push_back({w, QLatin1String(g.first)});
            if (g.second != nullptr) {
                rule.guards.push_back({w, QLatin1String(g.second)});
            }
        }
        return r;
    }();
    return table;
}

// One slot per MenuWindow, indexed by the enum's numeric value, which must stay 0 or 1. An empty
// slot stands for the program's own window.
std::array<UserSetting::WindowProvider, 2>& providers() {
    static std::array<UserSetting::WindowProvider, 2> p;
    return p;
}

QWidget* windowOf(MenuWindow which) {
    const auto& custom = providers()[static_cast<size_t>(which)];
    if (custom) {
        return custom();
    }
    // Taking a menu window creates and loads it.
    return &ui::Windows::instance(which == MenuWindow::ReportList ? QStringLiteral("frmReportList")
                                                                  : QStringLiteral("frmDavrelon"));
}

// The items of the two windows by name, each window taken (and created) when a step first
// needs one of its items.
class Items {
  public:
    QObject* find(MenuWindow which, const QString& name) {
        // The lookup is kept for the life of this Items object. Each step makes its own, so a
        // window set through setWindowProvider is picked up by the next step.
        std::optional<ui::MenuItems>& items = windows_[static_cast<size_t>(which)];
        if (!items) {
            items.emplace(windowOf(which));
        }
        return items->find(name);
    }

    void setVisible(const Target& t, bool visible) {
        QObject* o = find(t.window, t.item);
        // A menu entry is a QAction and a control a QWidget, and the two share no setter. A null
        // result or an object of another type is passed over.
        if (auto* a = qobject_cast<QAction*>(o)) {
            a->setVisible(visible);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setVisible(visible);
        }
    }

    void setEnabled(const Target& t, bool enabled) {
        QObject* o = find(t.window, t.item);
        if (auto* a = qobject_cast<QAction*>(o)) {
            a->setEnabled(enabled);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setEnabled(enabled);
        }
    }

    // The item's own Visible property.
    bool isVisible(const Target& t) {
        QObject* o = find(t.window, t.item);
        if (auto* a = qobject_cast<QAction*>(o)) {
            return a->isVisible();
        }
        if (auto* w = qobject_cast<QWidget*>(o)) {
            // isHidden tells whether the item itself was hidden. isVisible would also be false
            // while the window has not been shown yet, and the guards would then stop rows that
            // should act.
            return !w->isHidden();
        }
        return false;
    }

  private:
    std::array<std::optional<ui::MenuItems>, 2> windows_;
};

Target targetOf(const MenuIdItem& m) {
    return {m.window, QLatin1String(m.item)};
}

const QString& menuIdColumn() {
    static const QString name = QStringLiteral("MenuID");
    return name;
}

const QString& statusColumn() {
    static const QString name = QStringLiteral("Status");
    return name;
}

// What the ID a row addresses does; nullptr when the row addresses no ID of the tables.
const IdRules* rulesOfRow(const data::RecordSet& rows, int row) {
    // The text has to equal a key exactly: "12" finds ID 12, while "012" finds nothing and the row
    // is skipped.
    const auto found = rules().constFind(data::variantText(rows.at(row, menuIdColumn())));
    return found == rules().constEnd() ? nullptr : &found.value();
}

}  // namespace

bool UserSetting::grants(const QVariant& status) {
    if (!status.isValid() || status.isNull()) {
        return false;
    }
    // The value's type decides how it is read. The integer 1 and the text "True" grant; 2, -1,
    // "true" and "1" as text withhold, and so does a floating-point 1.0, which falls to the
    // default.
    switch (status.metaType().id()) {
        case QMetaType::Bool:
            return status.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return status.toLongLong() == 1;
        case QMetaType::QString:
            return status.toString() == QLatin1String("True");
        default:
            return false;
    }
}

bool UserSetting::addresses(const QVariant& menuId, int id) {
    return data::variantText(menuId) == QString::number(id);
}

void UserSetting::setWindowProvider(MenuWindow window, WindowProvider provider) {
    providers()[static_cast<size_t>(window)] = std::move(provider);
}

void UserSetting::Initialize_MenuVisibility() {
    Items items;
    for (const auto& table : {mainWindowIds(), reportListIds()}) {
        for (const MenuIdItem& m : table) {
            if (m.hide == HideMark::Hidden) {
                items.setVisible(targetOf(m), false);
            } else if (m.hide == HideMark::Disabled) {
                items.setEnabled(targetOf(m), false);
            }
        }
    }
}

void UserSetting::Initialize_Menu() {
    Items items;
    for (const MenuIdItem& m : mainWindowIds()) {
        if (m.disable) {
            items.setEnabled(targetOf(m), false);
        }
    }
    for (const char* name : alwaysDisabledItems()) {
        items.setEnabled({MenuWindow::Main, QLatin1String(name)}, false);
    }
    for (const MenuIdItem& m : reportListIds()) {
        if (m.disable) {
            items.setEnabled(targetOf(m), false);
        }
    }
    state::RightFlags& g = state::rightFlags();
    // This is what withholds a flag from an employee who has no row for its ID: the enable step
    // writes flags just for the rows it gets.
    for (RightFlag flag : clearedFlags()) {
        g.*flag = false;
    }
}

void UserSetting::applySiteRows(const data::RecordSet& rows) {
    Items items;
    state::RightFlags& g = state::rightFlags();
    for (int row = 0; row < rows.recordCount(); ++row) {
        const IdRules* addressed = rulesOfRow(rows, row);
        if (addressed == nullptr) {
            continue;
        }
        const IdRules& rule = *addressed;
        bool guarded = false;
        // Guards are read as they stand at this row, so an earlier row may have shown or hidden
        // them. One hidden or missing guard skips the whole row, its flag included.
        for (const Target& t : rule.guards) {
            guarded = guarded || !items.isVisible(t);
        }
        if (guarded) {
            continue;
        }
        const bool v = grants(rows.at(row, statusColumn()));
        for (const Target& t : rule.show) {
            items.setVisible(t, v);
        }
        if (rule.showFlag != nullptr) {
            g.*rule.showFlag = v;
        }
    }
}

void UserSetting::applyEmployeeRows(const data::RecordSet& rows) {
    Items items;
    state::RightFlags& g = state::rightFlags();
    for (int row = 0; row < rows.recordCount(); ++row) {
        const IdRules* rule = rulesOfRow(rows, row);
        if (rule == nullptr) {
            continue;
        }
        // Guards are not asked here: a row enables its items even while they are hidden.
        const bool v = grants(rows.at(row, statusColumn()));
        for (const Target& t : rule->enable) {
            items.setEnabled(t, v);
        }
        if (rule->enableFlag != nullptr) {
            g.*rule->enableFlag = v;
        }
    }
}

void UserSetting::Load_MenuSetting() {
    applySiteRows(data::userrights::siteMenuRights(data::connection()));
}

void UserSetting::Load_UserSetting() {
    try {
        const outside::Components& c = outside::components();
        const QString employee = c.objUserSession ? c.objUserSession->EmployeeCode().trimmed()
                                                  : QString(QLatin1String(""));
        applyEmployeeRows(data::userrights::employeeMenuRights(data::connection(), employee));
    } catch (const std::exception&) {
        // The step ends at the failure without a message; what it set before stays.
    }
}

namespace {

std::shared_ptr<UserSetting>& userSettingSlot() {
    static std::shared_ptr<UserSetting> slot;
    return slot;
}

// The constant exists to register the hook during static initialisation. After a reset the next
// call of objUserSetting creates a new instance.
[[maybe_unused]] const bool resetWithGlobals =
    state::addResetHook([] { userSettingSlot().reset(); });

}  // namespace

UserSetting& objUserSetting() {
    return state::ensure(userSettingSlot());
}

void applyMenuRights() {
    UserSetting& rights = objUserSetting();
    // Each withholding step must precede the step that grants. Run after Load_UserSetting,
    // Initialize_Menu would disable the employee's items again and clear the flags just set.
    rights.Initialize_MenuVisibility();
    rights.Load_MenuSetting();
    rights.Initialize_Menu();
    rights.Load_UserSetting();
}

}  // namespace rights
