/*
 * Compares the bill a window read earlier with the bill in the database now, and turns any
 * difference into a refusal for the clerk. billSeenRefusal takes the second reading through
 * readBillSeen, pairs the two by line number and words each difference; its empty answer is the
 * sign that the save may go on. refuseChangedBill turns a non-empty answer into an exception,
 * which stops the save at that point.
 */
#include "computation/BillSeen.h"

#include <QStringList>
#include <cmath>
#include <map>

#include "computation/BillReading.h"
#include "data/Db.h"
#include "data/FieldChecks.h"
#include "data/LookupSupport.h"
#include "data/RecordSet.h"
#include "ui/values/Formats.h"

namespace computation {

namespace {

// The bill's figures hold four decimals: two figures are one when they agree to the fourth.
bool sameBillFigure(double a, double b) {
    // Scaled and rounded to whole ten-thousandths, so noise from the double conversion is no
    // change: 1.00001 and 1.00004 both become 10000, while 1.0001 becomes 10001.
    return std::llround(a * 10000.0) == std::llround(b * 10000.0);
}

// The line number is left out because the caller has already paired the lines by it. Texts are
// compared exactly, case included.
bool sameBillLine(const BillSeenLine& a, const BillSeenLine& b) {
    return a.revenue == b.revenue && a.item == b.item && a.description == b.description &&
           sameBillFigure(a.quantity, b.quantity) && sameBillFigure(a.amount, b.amount);
}

// Prints four decimals and strips the idle ones: 2.5000 becomes "2.5" and 2.0000 becomes "2". The
// loop stops once the point is gone, which keeps the zero of "10".
QString seenQuantity(double quantity) {
    QString text = QString::number(quantity, 'f', 4);
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
        text.chop(1);
    }
    return text;
}

// "2 at 1,855.15" (the line's quantity and amount).
QString seenFigures(const BillSeenLine& line) {
    return QStringLiteral("%1 at %2")
        .arg(seenQuantity(line.quantity), ui::Format(line.amount, QStringLiteral("#,##0.00")));
}

QString seenLineName(const BillSeenLine& line) {
    return billLineName(line.lineNo, line.item, line.description);
}

// The clerk's words for one line billing changed: `before` or `now` is null where the line was
// added or deleted.
QString seenLineChange(const BillSeenLine* before, const BillSeenLine* now) {
    // At most one of the two pointers may be null; a deleted line is named from the old reading,
    // as there is no new one.
    if (now == nullptr) {
        return seenLineName(*before) +
               QStringLiteral(": deleted (%1 when the window opened)").arg(seenFigures(*before));
    }
    if (before == nullptr) {
        return seenLineName(*now) + QStringLiteral(": added, %1").arg(seenFigures(*now));
    }
    // Collects each difference on its own, so a line with a new item and a new amount tells both.
    // The tests cover the same fields as sameBillLine, so a line that failed it leaves at least
    // one entry here.
    QStringList what;
    if (before->item != now->item || before->revenue != now->revenue) {
        what << QStringLiteral("its item corrected from %1 %2 to %3 %4")
                    .arg(before->revenue, before->item, now->revenue, now->item);
    }
    if (before->description != now->description) {
        what << QStringLiteral("its description from \"%1\" to \"%2\"")
                    .arg(before->description, now->description);
    }
    if (!sameBillFigure(before->quantity, now->quantity) ||
        !sameBillFigure(before->amount, now->amount)) {
        what << QStringLiteral("%1 when the window opened, %2 now")
                    .arg(seenFigures(*before), seenFigures(*now));
    }
    return seenLineName(*now) + QStringLiteral(": ") + what.join(QStringLiteral("; "));
}

bool claimHeaderStored(data::Db& db, const QString& id) {
    return db.open(QStringLiteral("SELECT IDNum FROM Davrelon.tbMedPatient WHERE IDNum = ?"), {id})
               .recordCount() > 0;
}

}  // namespace

BillSeen readBillSeen(data::Db& db, const QString& idNum) {
    BillSeen seen;
    seen.idNum = idNum.trimmed();
    seen.claimHeld = claimHeaderStored(db, seen.idNum);
    // The table depends on the claim number and is put into the text, as a table name can't be a
    // bound parameter. NULLs are read as empty text or zero, so a NULL that becomes an empty text
    // is no change.
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT LineNo, COALESCE(RevenueID, ''), COALESCE(ItemID, ''), "
                       "COALESCE(Description, ''), COALESCE(Quantity, 0), COALESCE(Amount, 0) "
                       "FROM %1 WHERE IDNum = ? ORDER BY LineNo")
            .arg(data::lookup::billTable(seen.idNum)),
        {seen.idNum});
    for (int r = 0; r < rs.recordCount(); ++r) {
        // The values follow the column order of the SELECT and the field order of BillSeenLine:
        // changing one means changing the others. Trimming keeps padding blanks from counting as a
        // change.
        seen.lines.push_back({rs.at(r, 0).toInt(), rs.at(r, 1).toString().trimmed(),
                              rs.at(r, 2).toString().trimmed(), rs.at(r, 3).toString().trimmed(),
                              rs.at(r, 4).toDouble(), rs.at(r, 5).toDouble()});
    }
    return seen;
}

QString billSeenRefusal(data::Db& db, const BillSeen& seen) {
    const BillSeen now = readBillSeen(db, seen.idNum);
    // Only a header that was there and is gone refuses. A claim not yet stored at opening passes,
    // even if its header has been stored since.
    if (seen.claimHeld && !now.claimHeld) {
        return QStringLiteral(
                   "Claim %1 was purged or deleted since you opened this window: nothing was "
                   "saved.")
            .arg(seen.idNum);
    }
    // The maps hold pointers into `seen.lines` and `now.lines`, which outlive them and aren't
    // altered meanwhile.
    std::map<int, const BillSeenLine*> before, after;
    for (const BillSeenLine& line : seen.lines) {
        before[line.lineNo] = &line;
    }
    for (const BillSeenLine& line : now.lines) {
        after[line.lineNo] = &line;
    }
    // Keyed by line number, so deleted, changed and added lines come out in one run in bill order,
    // though they are found in two passes.
    std::map<int, QString> told;
    for (const auto& [lineNo, line] : before) {
        const auto found = after.find(lineNo);
        if (found == after.end()) {
            told[lineNo] = seenLineChange(line, nullptr);
        } else if (!sameBillLine(*line, *found->second)) {
            told[lineNo] = seenLineChange(line, found->second);
        }
    }
    for (const auto& [lineNo, line] : after) {
        if (!before.contains(lineNo)) {
            told[lineNo] = seenLineChange(nullptr, line);
        }
    }
    if (told.empty()) {
        return {};
    }
    QStringList text{QStringLiteral("Billing changed the bill of claim %1 since you opened this "
                                    "window:")
                         .arg(seen.idNum)};
    for (const auto& [lineNo, line] : told) {
        text << line;
    }
    text << QStringLiteral(
        "Nothing was saved. Close the window and open the claim again: it then shows the bill as "
        "it stands now.");
    return text.join(QLatin1Char('\n'));
}

void refuseChangedBill(data::Db& db, const BillSeen* seen) {
    // An empty claim number means no bill was read, so there is nothing to compare and the save
    // goes on.
    if (seen == nullptr || seen->idNum.isEmpty()) {
        return;
    }
    const QString refusal = billSeenRefusal(db, *seen);
    if (!refusal.isEmpty()) {
        throw data::ValueRefused(refusal);
    }
}

}  // namespace computation
