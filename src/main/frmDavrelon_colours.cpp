#include "main/frmDavrelon_colours.h"

#include <QSet>
#include <QStringList>

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "ui/FlexGrid.h"

namespace mainwin {

namespace {

// Admission numbers sent in one statement at most.
constexpr int kGroup = 500;

// The column of the admission number, as shown (not trimmed): 4 on tabs 0 and 4, 1 on tabs 1
// and 3.
int admissionColumn(int tab) {
    return tab == 0 || tab == 4 ? 4 : 1;
}

// Runs "<select> ... IN (?, ?, ...)" over the numbers in groups and hands each row to read.
template <class Read>
void forEachRow(const QString& select, const QStringList& numbers, Read read) {
    data::Db& db = data::connection();
    for (qsizetype start = 0; start < numbers.size(); start += kGroup) {
        const QStringList group = numbers.mid(start, kGroup);
        QStringList marks;
        QVariantList params;
        for (const QString& n : group) {
            marks << QStringLiteral("?");
            params << n;
        }
        data::RecordSet rs = db.open(
            select + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            params);
        for (; !rs.eof(); rs.moveNext()) {
            read(rs);
        }
    }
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
    QHash<QString, QList<int>> rowsOf;
    QStringList numbers;
    data::RecordSet rows = source;
    int row = 1;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
        const QString key = data::lookup::key(rows.value(column).toString());
        if (key.isEmpty()) {
            continue;
        }
        if (!rowsOf.contains(key)) {
            numbers << key;
        }
        rowsOf[key].append(row);
    }
    auto colour = [&](const QString& idNum, quint32 background, bool black) {
        for (int r : rowsOf.value(data::lookup::key(idNum))) {
            RowColour& c = colours[r];
            c.background = background;
            c.blackText = c.blackText || black;
        }
    };

    if (tab == 0 || tab == 1) {
        forEachRow(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedForm1 WHERE IDNum"), numbers,
                   [&](const data::RecordSet& rs) {
                       colour(rs.text(QStringLiteral("IDNum")), kColourForm1, true);
                   });
        return colours;
    }
    if (tab == 3) {
        // The marker of the source's hidden last column, exactly "True".
        row = 1;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
            if (rows.fieldCount() > 6 && rows.value(6).toString() == QLatin1String("True")) {
                colours[row].background = kColourMarker;
            }
        }
        // A verified Claim Form 4: states 1 and 2 (as fn_isCF4Verified answers).
        forEachRow(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedCF4 "
                                  "WHERE COALESCE(Status, 0) IN (1, 2) AND IDNum"),
                   numbers, [&](const data::RecordSet& rs) {
                       colour(rs.text(QStringLiteral("IDNum")), kColourCF4Verified, true);
                   });
    }
    // Tagged for transmittal (a transmittal date) wins over filed.
    forEachRow(QStringLiteral("SELECT IDNum, TransDate, COALESCE(isFiled, 0) AS isFiled "
                              "FROM Davrelon.tbMedPatient WHERE IDNum"),
               numbers, [&](const data::RecordSet& rs) {
                   const QString id = rs.text(QStringLiteral("IDNum"));
                   if (!rs.isNull(QStringLiteral("TransDate"))) {
                       colour(id, kColourTagged, false);
                   } else if (rs.toBool(QStringLiteral("isFiled"))) {
                       colour(id, kColourFiled, false);
                   }
               });
    return colours;
}

void paintRowColours(ui::FlexGrid& grid, const RowColours& colours) {
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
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
