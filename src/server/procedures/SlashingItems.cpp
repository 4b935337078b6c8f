#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <vector>

#include "computation/BillReversals.h"
#include "computation/SlashingWork.h"
#include "data/Db.h"
#include "data/Procedures.h"
#include "data/SameOrder.h"
#include "server/ProcedureSupport.h"
#include "server/TempActualAmounts.h"
#include "server/procedures/CompensableLines.h"
#include "ui/values/Cents.h"

// The slashing work of a claim: the item lists of the slashing windows (13 values a row), the
// work rows of the items (Davre_DumpCompensable; isCompensable 1 = slashed), the compensable
// lines rebuilt from them (Davre_Compensable) and the insurer amount of each category spread
// over the claimed items (Davre_DumpCharges).

namespace {

// The item list of the slashing windows: 13 values a row, the ninth (unused by the item list
// of old) the bill line's number, by which every read and write of the item goes.
const QStringList& slashingItemColumns() {
    static const QStringList columns{
        QStringLiteral("Code"),        QStringLiteral("Description"), QStringLiteral("Amount"),
        QStringLiteral("Revenue"),     QStringLiteral("Quantity"),    QStringLiteral("Position"),
        QStringLiteral("Tag"),         QStringLiteral("ItemType"),    QStringLiteral("LineNo"),
        QStringLiteral("Location"),    QStringLiteral("RefNum"),      QStringLiteral("Unused2"),
        QStringLiteral("PharmacyUser")};
    return columns;
}

// The bill lines the claim's work rows hold (of one user when given), and those slashed.
struct HeldLines {
    QSet<int> held;
    QSet<int> slashed;
};

HeldLines heldLines(data::Db& db, const QString& idNum, const QVariant& user) {
    QString sql = QStringLiteral(
        "SELECT LineNo, isCompensable FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
        "isCompensable IS NOT NULL AND LineNo IS NOT NULL");
    QVariantList params{idNum};
    if (user.isValid()) {
        sql += QStringLiteral(" AND UserID = ?");
        params << user.toString();
    }
    const data::RecordSet rs = db.open(sql, params);
    HeldLines lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        lines.held.insert(rs.at(r, 0).toInt());
        if (rs.at(r, 1).toInt() == 1) {
            lines.slashed.insert(rs.at(r, 0).toInt());
        }
    }
    return lines;
}

// The claim's charge lines as an item list, those of one department ("1" billing, "2" the
// pharmacy, "" both), each tagged as its work row is (slashed when any user's row of the line
// is, or the given user's). With `late`, only the lines the user's work rows do not hold yet
// (the late charges: posted after the slashing, whatever their date).
data::RecordSet billedSlashingItems(data::Db& db, const QString& idNum, const QString& department,
                                    const QVariant& user = {}, bool late = false) {
    const HeldLines work = heldLines(db, idNum, user);
    const data::RecordSet bill =
        db.open(QStringLiteral("SELECT B.ItemID, B.Description, B.Amount, B.RevenueID, B.Quantity, "
                               "B.LocationID, B.RefNum, C.ChargeType, C.Compensable, B.LineNo "
                               "FROM ") +
                    server::proc::billTable(idNum) +
                    QStringLiteral(" B LEFT JOIN Davrelon.tbMedItemClass C ON C.RevenueCode = "
                                   "B.RevenueID AND C.ItemCode = B.ItemID WHERE B.IDNum = ? "
                                   "ORDER BY B.TransDate, B.RefNum, B.ItemID, B.LineNo"),
                {idNum});
    // A reversal posted as its own line is listed in the line it reverses.
    std::vector<computation::BillLineFigures> figures;
    for (int r = 0; r < bill.recordCount(); ++r) {
        figures.push_back({bill.at(r, 9).toInt(), bill.at(r, 0).toString(),
                           bill.at(r, 4).toDouble(), bill.at(r, 2).toDouble()});
    }
    const std::map<int, computation::BillLineFigures> listed =
        computation::billLinesListed(figures);
    std::vector<QVariantList> rows;
    for (int r = 0; r < bill.recordCount(); ++r) {
        const auto net = listed.find(bill.at(r, 9).toInt());
        if (net == listed.end()) {
            continue;
        }
        const QString location = bill.at(r, 5).toString().trimmed();
        const bool pharmacy = location == QLatin1String("20");
        if ((department == QLatin1String("1") && pharmacy) ||
            (department == QLatin1String("2") && !pharmacy)) {
            continue;
        }
        const QString position = server::proc::billingCategory(
            bill.at(r, 3).toString(), location, bill.at(r, 7).toString(), bill.at(r, 8).toString());
        if (position.isEmpty() || position == QLatin1String("N")) {
            continue;  // no hospital charge, or not counted for the insurer
        }
        const int lineNo = bill.at(r, 9).toInt();
        if (late && work.held.contains(lineNo)) {
            continue;  // already in the user's work rows
        }
        const bool isSlashed = !late && work.slashed.contains(lineNo);
        rows.push_back({bill.at(r, 0).toString(), bill.at(r, 1).toString(), net->second.amount,
                        bill.at(r, 3).toString(), net->second.quantity, position,
                        isSlashed ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral(""),
                        lineNo, location, bill.at(r, 6).toString(), QStringLiteral(""),
                        QStringLiteral("")});
    }
    // By category, each in the order it was charged.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        return a[5].toString() < b[5].toString();
    });
    data::RecordSet items(slashingItemColumns());
    for (QVariantList& row : rows) {
        items.addRow(std::move(row));
    }
    return items;
}

// The work rows of the claim as an item list: of one user when `user` is given, of one
// category when `position` is ("" every one).
data::RecordSet workSlashingItems(data::Db& db, const QString& idNum, const QVariant& user,
                                  const QString& position) {
    QString sql = QStringLiteral(
        "SELECT Code, Description, Amount, RevenueID, Quantity, Position, isCompensable, "
        "ItemType, LocationID, RefNum, PharmacyUser, LineNo FROM Davrelon.Davre_DumpCompensable "
        "WHERE IDNum = ? AND isCompensable IS NOT NULL");
    QVariantList params{idNum};
    if (user.isValid()) {
        sql += QStringLiteral(" AND UserID = ?");
        params << user.toString();
    }
    if (!position.isEmpty()) {
        sql += QStringLiteral(" AND Position = ?");
        params << position;
    }
    sql += QStringLiteral(" ORDER BY Position, Description, Code, RefNum, LineNo, UserID");
    const data::RecordSet rows = db.open(sql, params);
    data::RecordSet items(slashingItemColumns());
    for (int r = 0; r < rows.recordCount(); ++r) {
        items.addRow({rows.at(r, 0).toString(), rows.at(r, 1).toString(), rows.at(r, 2).toDouble(),
                      rows.at(r, 3).toString(), rows.at(r, 4).toDouble(), rows.at(r, 5).toString(),
                      rows.at(r, 6).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                      rows.at(r, 7).toString(), rows.at(r, 11).toInt(), rows.at(r, 8).toString(),
                      rows.at(r, 9).toString(), QStringLiteral(""), rows.at(r, 10).toString()});
    }
    return items;
}

// The search categories of the slashing windows: "2" to "4" one category, "5" every one.
QString searchedPosition(const QString& category) {
    return category == QLatin1String("5") ? QString() : category;
}

// The positions of the window that saves when asked: "1" to "4" one position, "0" every one.
QString searchedPositionByIndex(const QString& option) {
    return option == QLatin1String("0") || option.isEmpty() ? QString() : option;
}

// The bill line an insert names: its number (the 14th value) when the claim's bill holds it,
// else (a caller that sends the 13 values only) the first line of the claim's bill, by number,
// of the item, revenue centre, charge slip and location, with its amount and quantity first,
// that `held` does not hold; 0 none.
int insertedLine(data::Db& db, const QVariantList& args, const QSet<int>& held) {
    namespace a = data::args;
    const QString idNum = a::text(args, 6);
    const int named = static_cast<int>(a::number(args, 13));
    if (named != 0) {
        return db.scalar(QStringLiteral("SELECT LineNo FROM %1 WHERE IDNum = ? AND LineNo = ?")
                             .arg(server::proc::billTable(idNum)),
                         {idNum, named})
                       .isValid()
                   ? named
                   : 0;
    }
    const data::RecordSet lines = db.open(
        QStringLiteral("SELECT LineNo, COALESCE(Amount, 0), COALESCE(Quantity, 0) FROM %1 WHERE "
                       "IDNum = ? AND ItemID = ? AND RevenueID = ? AND COALESCE(RefNum, '') = ? "
                       "AND COALESCE(LocationID, '') = ? ORDER BY LineNo")
            .arg(server::proc::billTable(idNum)),
        {idNum, a::text(args, 0), a::text(args, 4), a::text(args, 12), a::text(args, 9)});
    int anyFree = 0;
    for (int r = 0; r < lines.recordCount(); ++r) {
        const int lineNo = lines.at(r, 0).toInt();
        if (held.contains(lineNo)) {
            continue;
        }
        if (ui::centsOf(lines.at(r, 1).toDouble()) == ui::centsOf(a::number(args, 3)) &&
            lines.at(r, 2).toDouble() == a::number(args, 2)) {
            return lineNo;
        }
        anyFree = anyFree != 0 ? anyFree : lineNo;
    }
    return anyFree;
}

// Puts one bill line into a user's work rows under its number: an item on two lines of one
// charge slip is two rows. A line the user's rows hold already is kept as it is (the caller
// brought it to the bill as it stands first: computation::applyBillReading); a line the bill
// holds at no amount is claimed no more and takes no row.
void insertSlashingItem(data::Db& db, const QVariantList& args, const QString& user) {
    namespace a = data::args;
    const QString idNum = a::text(args, 6);
    const HeldLines mine = heldLines(db, idNum, user);
    const int lineNo = insertedLine(db, args, mine.held);
    if (lineNo == 0 || mine.held.contains(lineNo)) {
        return;
    }
    const double quantity = a::number(args, 2);
    const double amount = a::number(args, 3);
    if (ui::centsOf(amount) == 0) {
        return;
    }
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.Davre_DumpCompensable (IDNum, UserID, Code, "
                       "Description, RevenueID, RefNum, LocationID, Position, Quantity, "
                       "Amount, isCompensable, QtyAllowed, AmountAllowed, isHMO, "
                       "SlashedDate, CaseType, MedType, ItemType, PharmacyUser, LineNo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
        {idNum, user, a::text(args, 0), a::text(args, 1), a::text(args, 4), a::text(args, 12),
         a::text(args, 9), a::text(args, 5), quantity, amount, quantity, amount, db.serverNow(),
         a::trimmed(args, 10), a::trimmed(args, 11), a::text(args, 8), a::text(args, 7), lineNo});
}

}  // namespace

// ('IdNum') -> the claim's charge items, tagged as their work rows are.
DAVRELON_PROCEDURE(Davre_GetCompensableNew) {
    return billedSlashingItems(db, data::args::text(args, 0), QString());
}

// ('IdNum', '1' billing | '2' pharmacy) -> the department's charge items.
DAVRELON_PROCEDURE(Davre_GetNewCompensable) {
    return billedSlashingItems(db, data::args::text(args, 0), data::args::trimmed(args, 1));
}

// ('IdNum'[, 'user']) -> the work rows of the claim (of the user).
DAVRELON_PROCEDURE(Davre_GetLoadCompensable) {
    return workSlashingItems(db, data::args::text(args, 0),
                             args.size() > 1 ? QVariant(data::args::text(args, 1)) : QVariant(),
                             QString());
}

// ('IdNum', 'user', '2' pharmacy | '3' others | '4' O.R. | '5' all) -> the user's work rows.
DAVRELON_PROCEDURE(Davre_GetSearchCompensable) {
    return workSlashingItems(db, data::args::text(args, 0), data::args::text(args, 1),
                             searchedPosition(data::args::trimmed(args, 2)));
}

// ('IdNum', 'user', '0' all | '1' to '4' one position) -> the user's work rows.
DAVRELON_PROCEDURE(Davre_SearchCompensable) {
    return workSlashingItems(db, data::args::text(args, 0), data::args::text(args, 1),
                             searchedPositionByIndex(data::args::trimmed(args, 2)));
}

// ('IdNum', 'user', 'slashed date') -> the late charges: the claim's charge lines the user's
// work rows do not hold (posted after the slashing, whatever their date). A date that is no
// date lists nothing.
DAVRELON_PROCEDURE(Davre_GetLateCompensable) {
    if (!data::args::dateTime(args, 2).isValid()) {
        return data::RecordSet(slashingItemColumns());
    }
    return billedSlashingItems(db, data::args::text(args, 0), QString(), data::args::text(args, 1),
                               true);
}

// 13 values (code, description, quantity, amount, revenue, position, IdNum, user, item type,
// location, case type, member type, reference) and the bill line's number (the item list's
// ninth value; without it the first line of the item's charge slip the user's rows lack): one
// bill line into the user's work rows; a pharmacy item under the pharmacy user the caller sends.
DAVRELON_PROCEDURE(Davre_InsertCompensableNew) {
    insertSlashingItem(db, args, data::args::text(args, 7));
    return {};
}

// ('IdNum') -> nothing: the claim's compensable lines again from every user's work rows.
DAVRELON_PROCEDURE(Davre_AutoComputeCompensableNew) {
    server::compensable::rebuild(db, data::args::text(args, 0), QVariant(),
                                 server::compensable::Amounts::Allowed);
    return {};
}

// ('IdNum', 'user') -> nothing: the claim's compensable lines again from the user's work rows.
DAVRELON_PROCEDURE(Davre_AutoComputeCompensable) {
    server::compensable::rebuild(db, data::args::text(args, 0), data::args::text(args, 1),
                                 server::compensable::Amounts::Allowed);
    return {};
}

// ('IdNum', 'user') -> the claim's charge items, tagged as the user's work rows are.
DAVRELON_PROCEDURE(Davre_GetCompensable) {
    return billedSlashingItems(db, data::args::text(args, 0), QString(), data::args::text(args, 1));
}

// The values of Davre_InsertCompensableNew, always under the login user the caller sends.
DAVRELON_PROCEDURE(Davre_InsertCompensable) {
    insertSlashingItem(db, args, data::args::text(args, 7));
    return {};
}

namespace {

const char* const kDumpChargeCategories[] = {"RB", "DRUGS", "XLO", "OR"};

}  // namespace

// ('IdNum') -> one row per claimed bill line of the claim's work rows (22 named columns and the
// line's number, LineNo): the insurer amount of its category spread over the category's claimed
// lines in proportion to their allowed amounts ("PHIC AMount" exact, "PHIC Amount2" in
// centavos, the last line taking what rounding left). A category's insurer amount is its
// claimed total, within the saved computation's amount of the category when the claim has one.
DAVRELON_PROCEDURE(Davre_GetDumpChargesNew) {
    const QString idNum = data::args::text(args, 0);
    const data::RecordSet rows = db.open(
        QStringLiteral("SELECT Code, RevenueID, RefNum, Description, Quantity, Amount, "
                       "QtyAllowed, AmountAllowed, isCompensable, Position, UserID, LineNo FROM "
                       "Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND isCompensable IS NOT "
                       "NULL AND LineNo IS NOT NULL ORDER BY %1, isCompensable DESC, %2")
            .arg(data::SameOrder(db).text(QStringLiteral("Position")).sql(),
                 data::SameOrder(db)
                     .text(QStringLiteral("UserID"))
                     .text(QStringLiteral("Code"))
                     .text(QStringLiteral("RevenueID"))
                     .text(QStringLiteral("RefNum"))
                     .value(QStringLiteral("LineNo"))
                     .sql()),
        {idNum});
    const data::RecordSet computed = db.open(
        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual "
                       "WHERE IDNum = ? LIMIT 1"),
        {idNum});
    // One row per bill line (a slashed row of any user wins), by category.
    struct DumpItem {
        int row;
        bool slashed;
    };
    QSet<int> lineSeen;
    std::vector<DumpItem> items;
    double actual[4] = {0, 0, 0, 0};
    double claimed[4] = {0, 0, 0, 0};
    for (int r = 0; r < rows.recordCount(); ++r) {
        const int category = rows.at(r, 9).toString().trimmed().toInt();
        if (category < 1 || category > 4) {
            continue;
        }
        const int lineNo = rows.at(r, 11).toInt();
        if (lineSeen.contains(lineNo)) {
            continue;
        }
        lineSeen.insert(lineNo);
        const bool isSlashed = rows.at(r, 8).toInt() == 1;
        items.push_back({r, isSlashed});
        actual[category - 1] += rows.at(r, 5).toDouble();
        if (!isSlashed) {
            claimed[category - 1] += rows.at(r, 7).toDouble();
        }
    }
    double insurer[4];
    for (int c = 0; c < 4; ++c) {
        // the sums to the cent, as the rows store them
        actual[c] = ui::toCent(actual[c]);
        claimed[c] = ui::toCent(claimed[c]);
        insurer[c] = claimed[c];
        if (computed.recordCount() > 0 && !computed.at(0, c).isNull()) {
            insurer[c] = std::min(claimed[c], computed.at(0, c).toDouble());
        }
    }
    data::RecordSet out(computation::dumpChargeColumns());
    qint64 spentCents[4] = {0, 0, 0, 0};
    double spentAllowed[4] = {0, 0, 0, 0};
    int counter = 0;
    for (const DumpItem& item : items) {
        if (item.slashed) {
            continue;
        }
        const int r = item.row;
        const int c = rows.at(r, 9).toString().trimmed().toInt() - 1;
        const double allowed = rows.at(r, 7).toDouble();
        spentAllowed[c] += allowed;
        const double share = claimed[c] != 0.0 ? insurer[c] * allowed / claimed[c] : 0.0;
        // The running total in centavos, so that the shares add up to the category's amount.
        const qint64 upTo =
            claimed[c] != 0.0 ? ui::centsOf(insurer[c] * spentAllowed[c] / claimed[c]) : 0;
        const qint64 cents = upTo - spentCents[c];
        spentCents[c] = upTo;
        out.addRow({rows.at(r, 0).toString(),
                    rows.at(r, 3).toString(),
                    rows.at(r, 6).toDouble(),
                    allowed,
                    rows.at(r, 1).toString(),
                    rows.at(r, 9).toString(),
                    idNum,
                    rows.at(r, 10).toString(),
                    actual[1],
                    actual[2],
                    ui::toCent(actual[1] - insurer[1]),
                    ui::toCent(actual[2] - insurer[2]),
                    insurer[1],
                    insurer[2],
                    ui::toCent(insurer[1] + insurer[2]),
                    claimed[1],
                    claimed[2],
                    QString::fromLatin1(kDumpChargeCategories[c]),
                    ++counter,
                    claimed[c],
                    share,
                    static_cast<double>(cents) / 100.0,
                    rows.at(r, 11).toInt()});
    }
    return out;
}

// The 22 values of a computed row, in Davre_GetDumpChargesNew's order, and its bill line's
// number -> one Davre_DumpCharges row.
DAVRELON_PROCEDURE(Davre_InsertDumpCharges) {
    namespace a = data::args;
    const QVariant lineNo =
        args.size() > 22 ? QVariant(static_cast<int>(a::number(args, 22))) : QVariant();
    db.execute(QStringLiteral(
                   "INSERT INTO Davrelon.Davre_DumpCharges (code, Description, Quantity, "
                   "Amount, RevenueID, Position, IDNum, UserID, ActualDrug, ActualOthers, "
                   "PatDrug, PatOthers, MedDrug, MedOthers, TotalActualDed, ClaimMedDrug, "
                   "ClaimMedOthers, Category, counter, TotalAmount, PHICAmount, PHICAmount2, "
                   "LineNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "?, ?, ?)"),
               {a::text(args, 0),
                a::text(args, 1),
                a::number(args, 2),
                a::number(args, 3),
                a::text(args, 4),
                a::text(args, 5),
                a::text(args, 6),
                a::text(args, 7),
                a::number(args, 8),
                a::number(args, 9),
                a::number(args, 10),
                a::number(args, 11),
                a::number(args, 12),
                a::number(args, 13),
                a::number(args, 14),
                a::number(args, 15),
                a::number(args, 16),
                a::text(args, 17),
                static_cast<int>(a::number(args, 18)),
                a::number(args, 19),
                a::number(args, 20),
                a::number(args, 21),
                lineNo});
    return {};
}
