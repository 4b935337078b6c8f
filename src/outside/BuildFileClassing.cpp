/*
 * Turns a click on a mark in a build-file grid into a saved classification. clickMark works out
 * the row's new marks and the value to save without touching the database; saveClick then writes
 * that value, an optional flag and a log row in one transaction, guarded by the version the list
 * showed. Listing, saving and logging look up what differs between tabs in one table indexed by
 * tab number, with a few tabs handled apart. The value strings made by clickMark are the same ones
 * that valueName and logRemark read.
 */
#include "outside/BuildFileClassing.h"

#include <algorithm>
#include <cmath>

#include "data/Db.h"
#include "data/ItemClass.h"
#include "data/Session.h"
#include "outside/Lookup.h"
#include "outside/MasterFileStore.h"

namespace outside::buildfile {

namespace {

struct BuildFileTab {
    // A pointer to a member function, called as (store.*list)(), so the table can be static and
    // still serve whichever store is passed in.
    ItemList& (MasterFileStore::*list)();
    const char* notCounted;
    const char* logCode;  // "" for an item-dependent code
};

const BuildFileTab& buildFileTab(int tab) {
    // The position in this table is the tab number, so the order must agree with the k...Tab
    // constants. Entries 11 and 12 reuse the lists of entries 9 and 1; entry 11 differs from entry
    // 9 only in its log code.
    static const BuildFileTab tabs[kTabs] = {
        {&MasterFileStore::CTScan, "DavreUpdate_CTScanNonMed", "CT"},
        {&MasterFileStore::DrugsSupplies, "DavreUpdate_DrugsSuppliesNonMed", "INV"},
        {&MasterFileStore::HeartStation, "DavreUpdate_HeartStationNonMed", "HS"},
        {&MasterFileStore::Laboratory, "DavreUpdate_LaboratoryNonMed", "LB"},
        {&MasterFileStore::NuclearMed, "DavreUpdate_NuclearNOnMed", "NU"},
        {&MasterFileStore::PhysicalTherapy, "DavreUpdate_PTNonMed", "PT"},
        {&MasterFileStore::Respiratory, "DavreUpdate_RespiratoryNonMed", "PA"},
        {&MasterFileStore::Xray, "DavreUpdate_XrayNonMed", "XR"},
        {&MasterFileStore::Ultrasound, "DavreUpdate_UltrasoundNonMed", "US"},
        {&MasterFileStore::Others, "DavreUpdate_OthersNonMed", ""},
        {&MasterFileStore::RevenueCenters, "DavreUpdate_RevenueCentersNonMed", ""},
        {&MasterFileStore::Others, "DavreUpdate_OthersNonMed", "OR"},
        {&MasterFileStore::DrugsSupplies, "DavreUpdate_DrugsSuppliesNonMed", "INV"},
    };
    // A tab out of range gets the nearest entry instead of reading past the array: -1 gives entry
    // 0 and 13 gives entry 12.
    return tabs[std::clamp(tab, 0, kTabs - 1)];
}

const QString kMarked = QStringLiteral("X");

// A `col` outside first..last matches no cell and so clears the whole group; clickMark passes -1
// for that. The row must already have a cell at `last`.
void markOneOf(QStringList& row, int first, int last, int col) {
    for (int c = first; c <= last; ++c) {
        row[c] = c == col ? kMarked : QString();
    }
}

// For example 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
double evenRounded(double value) {
    return std::nearbyint(value);  // the default rounding: a half to the even neighbour
}

}  // namespace

data::RecordSet listTab(MasterFileStore& store, int tab, const QString& text, bool older) {
    // These two tabs share their item list with another tab, so their listing comes from
    // procedures of their own. `older` plays no part on this path.
    if (tab == kOperatingRoomTab || tab == kSuppliesTab) {
        // The second argument asks for the classification's versions too.
        return data::connection().call(tab == kOperatingRoomTab
                                           ? QStringLiteral("Davrelon..DavreBuild_OR")
                                           : QStringLiteral("Davrelon..DavreBuild_Supplies"),
                                       {text, 1});
    }
    return (store.*buildFileTab(tab).list)().SearchVersioned(text, older);
}

ClickResult clickMark(const QStringList& row, int col, bool older) {
    ClickResult r;
    r.row = row;
    // A short row is filled up with empty cells first, because the code below indexes cells up to
    // column 11.
    while (r.row.size() < kColumns) {
        r.row.append(QString());
    }
    // In the older window column 11 is NC, not category D, so the category group ends at column 10
    // there.
    const int lastCategory = older ? 10 : 11;
    if (col < 2 || col > lastCategory) {
        return r;
    }
    r.saves = true;
    // A click on M or NM leaves the type marks in columns 4 to 7 alone and saves the type already
    // marked: an X in column 6 gives "3". With no type marked the value stays empty. Outside the
    // older window it also clears the category marks.
    if (col <= 3) {
        markOneOf(r.row, 2, 3, col);
        if (!older) {
            markOneOf(r.row, 8, 11, -1);
        }
        for (int c = 4; c <= 7; ++c) {
            if (r.row.at(c) == kMarked) {
                r.value = QString::number(c - 3);
                break;
            }
        }
    } else if (col <= 7) {
        markOneOf(r.row, 4, 7, col);
        // Column 5 gives "2", the value that valueName calls Drugs. Category marks are left as
        // they are.
        r.value = QString::number(col - 3);
    } else {
        markOneOf(r.row, 8, lastCategory, col);
        // Column 10 gives 'A' + 2, which is "C".
        r.value = QString(QChar(u'A' + (col - 8)));
    }
    return r;
}

QString valueName(const QString& value) {
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("1"), QStringLiteral("Room and Board")},
        {QStringLiteral("2"), QStringLiteral("Drugs")},
        {QStringLiteral("3"), QStringLiteral("Others")},
        {QStringLiteral("4"), QStringLiteral("OR")},
        {QStringLiteral("A"), QStringLiteral("Xray/Lab")},
        {QStringLiteral("B"), QStringLiteral("Supplies")},
        {QStringLiteral("C"), QStringLiteral("Miscellaneous")},
    };
    for (const auto& [code, name] : names) {
        if (code == value) {
            return name;
        }
    }
    return value;
}

QString logRemark(const QString& value, bool counted) {
    // The length test is needed because contains() is also true for an empty string and for a run
    // such as "AB".
    const bool category = value.size() == 1 && QStringLiteral("ABCD").contains(value);
    const QString who = counted ? QStringLiteral("Davrelon ") : QStringLiteral("Non-Davrelon ");
    const QString what = category ? QStringLiteral("Category was changed under ")
                                  : QStringLiteral("Type was changed under ");
    return who + what + valueName(value);
}

QString otherRevenueSection(const QString& itemCode) {
    const QVariant section = data::connection().scalar(
        QStringLiteral("SELECT SectionID FROM Build_File.tbCoOtherRevenue WHERE "
                       "OtherRevenueID = ?"),
        {rtrimmed(itemCode)});
    return section.isValid() ? rtrimmed(section.toString()) : QString();
}

bool isEquipmentItem(const QString& itemCode) {
    const QVariant section = data::connection().scalar(
        QStringLiteral("SELECT OtherSectionID FROM Build_File.tbCoOtherRevenue WHERE "
                       "OtherRevenueID = ?"),
        {rtrimmed(itemCode)});
    return section.isValid() && rtrimmed(section.toString()) == QLatin1String("EQ");
}

QString logRevenueCode(int tab, const QString& itemCode) {
    // Both tabs have an empty logCode in the table, so they must be answered before the lookup at
    // the end.
    if (tab == kOthersTab) {
        return otherRevenueSection(itemCode);
    }
    if (tab == kRevenueCentersTab) {
        return rtrimmed(itemCode);
    }
    return QString::fromLatin1(buildFileTab(tab).logCode);
}

qint64 saveClick(MasterFileStore& store, int tab, const QString& itemCode, const QString& value,
                 bool counted, const QString& employeeCode, qint64 shown,
                 const std::optional<QString>& notCompensable) {
    const BuildFileTab& t = buildFileTab(tab);
    data::Db& db = data::connection();
    data::Transaction tx(db);
    // The same key and version serve the check before the writes and the stamp after them. The
    // item code is trimmed on the right here, while the classification calls below get it as
    // passed in.
    const data::rowVersions::OpenedRow item{
        {(store.*t.list)().classRevenueCode(rtrimmed(itemCode)), rtrimmed(itemCode)}, shown};
    // This has to come before the writes, so that a classification changed elsewhere is refused
    // instead of overwritten.
    data::rowVersions::check(db, data::itemclass::classKind(), item);
    if (counted) {
        (store.*t.list)().UpdateClassification(itemCode, value);
    } else {
        db.call(QString::fromLatin1(t.notCounted), {itemCode, value});
    }
    if (notCompensable) {
        db.execute(QStringLiteral("UPDATE Build_File.tbCoOtherRevenue SET NM_Compensable = ? "
                                  "WHERE OtherRevenueID = ?"),
                   {*notCompensable, rtrimmed(itemCode)});
    }
    // An empty value comes from a click on M or NM in a row without a type mark. The
    // classification is still saved and stamped, but no log row is written.
    if (!value.isEmpty()) {
        db.call(QStringLiteral("Davrelon..Davre_InsertBuildFileLog"),
                {itemCode, logRevenueCode(tab, itemCode), employeeCode, logRemark(value, counted)});
    }
    data::rowVersions::stamp(db, data::itemclass::classKind(), item, employeeCode);
    tx.commit();
    // The new version is worked out from `shown`, not read back, so a caller must keep it for the
    // next click on the same item.
    return shown + 1;
}

QList<int> columnWidths(int width, double factor, bool lastShown) {
    // With a width of 14000, w is 1000: Code gets 1200, each mark 600, and Description with a
    // factor of 9 gets 8000 - 5400 = 2600. When the factor equals the number of mark columns
    // shown, the total stays near 9w + 200 whether or not the last column is visible.
    const double w = evenRounded(width / 14.0);
    const int mark = static_cast<int>(evenRounded(w / 2.0 + 100.0));
    QList<int> widths;
    widths << static_cast<int>(w + 200.0)
           << static_cast<int>(evenRounded(8.0 * w - factor * (w / 2.0 + 100.0)));
    for (int c = 2; c < kColumns - 1; ++c) {
        widths << mark;
    }
    widths << (lastShown ? mark : 0);
    return widths;
}

}  // namespace outside::buildfile
