/*
 * Works out a colour for each row of a patient list from the state of its claims, then paints it
 * on the grid. The reader gathers the rows under their admission number, asks the database which
 * of those numbers are in a given state, and spreads each answer back over the rows. Its result is
 * keyed by grid row, counted from 1 in record order, so the painter must run on a grid filled from
 * the same records in the same order.
 */
#include "main/frmDavrelon_colours.h"

#include <QSet>
#include <QStringList>

#include "data/Db.h"
#include "data/ListRowMarks.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/FlexGrid.h"

namespace mainwin {

namespace {

// The column of the admission number, as shown (not trimmed): 4 on tabs 0 and 4, 1 on tabs 1
// and 3.
int admissionColumn(int tab) {
    return tab == 0 || tab == 4 ? 4 : 1;
}

}  // namespace

RowColours readRowColours(int tab, const data::RecordSet& source) {
    RowColours colours;
    if (tab != 0 && tab != 1 && tab != 3 && tab != 4) {
        return colours;
    }
    // The rows of each admission number as the server compares it (trailing blanks do not
    // count, leading ones do).
    const int column = admissionColumn(tab);
    if (source.fieldCount() <= column) {
        return colours;
    }
    // Each number goes into numbers once, while rowsOf keeps all its rows: with one number on rows
    // 2 and 5, the queries get it once and both rows are coloured.
    QHash<QString, QList<int>> rowsOf;
    QStringList numbers;
    data::RecordSet rows = source;
    int row = 1;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
        const QString key = data::lookup::key(rows.value(column).toString());
        // A row without a number is skipped, but the loop header still counts it, so later rows
        // keep their grid position.
        if (key.isEmpty()) {
            continue;
        }
        if (!rowsOf.contains(key)) {
            numbers << key;
        }
        rowsOf[key].append(row);
    }
    data::Db& db = data::connection();
    // The number that comes back is turned into a key again so that it meets the keys of rowsOf. A
    // later call replaces the background, while black text, once set, stays.
    auto colour = [&](const QString& idNum, quint32 background, bool black) {
        for (int r : rowsOf.value(data::lookup::key(idNum))) {
            RowColour& c = colours[r];
            c.background = background;
            c.blackText = c.blackText || black;
        }
    };

    if (tab == 0 || tab == 1) {
        for (const QString& id : data::listmarks::withClaimForm1(db, numbers)) {
            colour(id, kColourForm1, true);
        }
        return colours;
    }
    if (tab == 3) {
        // The marker of the source's hidden last column, exactly "True".
        row = 1;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
            if (rows.fieldCount() > 6 && rows.value(6).toString() == QLatin1String("True")) {
                // Set by row and not by number, so another row of the same admission is not
                // coloured with it.
                colours[row].background = kColourMarker;
            }
        }
        for (const QString& id : data::listmarks::withVerifiedClaimForm4(db, numbers)) {
            colour(id, kColourCF4Verified, true);
        }
    }
    // Tagged for transmittal (a transmittal date) wins over filed.
    const QHash<QString, data::listmarks::Filing> filing = data::listmarks::filingOf(db, numbers);
    for (auto it = filing.cbegin(); it != filing.cend(); ++it) {
        if (it.value() == data::listmarks::Filing::Tagged) {
            colour(it.key(), kColourTagged, false);
        } else if (it.value() == data::listmarks::Filing::Filed) {
            colour(it.key(), kColourFiled, false);
        }
    }
    return colours;
}

void paintRowColours(ui::FlexGrid& grid, const RowColours& colours) {
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        // Zero stands for no background, so such an entry leaves the cells' own background alone.
        if (it->background == 0 && !it->blackText) {
            continue;
        }
        for (int c = 0; c < grid.Cols(); ++c) {
            if (it->background != 0) {
                grid.setCellBackColor(it.key(), c, it->background);
            }
            if (it->blackText) {
                grid.setCellForeColor(it.key(), c, kTextBlack);
            }
        }
    }
}

}  // namespace mainwin
