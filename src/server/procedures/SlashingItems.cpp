#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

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

const QStringList& slashingItemColumns() {
    static const QStringList columns{
        QStringLiteral("Code"),        QStringLiteral("Description"), QStringLiteral("Amount"),
        QStringLiteral("Revenue"),     QStringLiteral("Quantity"),    QStringLiteral("Position"),
        QStringLiteral("Tag"),         QStringLiteral("ItemType"),    QStringLiteral("Unused1"),
        QStringLiteral("Location"),    QStringLiteral("RefNum"),      QStringLiteral("Unused2"),
        QStringLiteral("PharmacyUser")};
    return columns;
}

QString slashingItemKey(const QVariant& code, const QVariant& revenue, const QVariant& refNum) {
    return code.toString().trimmed() + QLatin1Char('\x1f') + revenue.toString().trimmed() +
           QLatin1Char('\x1f') + refNum.toString().trimmed();
}

// The claim's charge lines as an item list, those of one department ("1" billing, "2" the
// pharmacy, "" both), each tagged as its work row is (slashed when any user's row is, or the
// given user's).
// With `postedAfter`, only the lines posted after it that the user's work rows do not hold yet
// (the late charges).
data::RecordSet billedSlashingItems(data::Db& db, const QString& idNum, const QString& department,
                                    const QVariant& user = {}, const QVariant& postedAfter = {}) {
    const bool late = postedAfter.isValid();
    QString workSql = QStringLiteral(
        "SELECT Code, RevenueID, RefNum, isCompensable FROM Davrelon.Davre_DumpCompensable "
        "WHERE IDNum = ?");
    if (!late) {
        workSql += QStringLiteral(" AND isCompensable = 1");
    }
    QVariantList workParams{idNum};
    if (user.isValid()) {
        workSql += QStringLiteral(" AND UserID = ?");
        workParams << user.toString();
    }
    const data::RecordSet work = db.open(workSql, workParams);
    QSet<QString> slashed;
    for (int r = 0; r < work.recordCount(); ++r) {
        slashed.insert(slashingItemKey(work.at(r, 0), work.at(r, 1), work.at(r, 2)));
    }
    QVariantList billParams{idNum};
    if (late) {
        billParams << postedAfter;
    }
    const data::RecordSet bill =
        db.open(QStringLiteral("SELECT B.ItemID, B.Description, B.Amount, B.RevenueID, B.Quantity, "
                               "B.LocationID, B.RefNum, C.ChargeType, C.Compensable FROM ") +
                    server::proc::billTable(idNum) +
                    QStringLiteral(" B LEFT JOIN Davrelon.tbMedItemClass C ON C.RevenueCode = "
                                   "B.RevenueID AND C.ItemCode = B.ItemID WHERE B.IDNum = ? ") +
                    (late ? QStringLiteral("AND B.TransDate > ? ") : QString()) +
                    QStringLiteral("ORDER BY B.TransDate, B.RefNum, B.ItemID"),
                billParams);
    std::vector<QVariantList> rows;
    for (int r = 0; r < bill.recordCount(); ++r) {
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
        const bool inWork =
            slashed.contains(slashingItemKey(bill.at(r, 0), bill.at(r, 3), bill.at(r, 6)));
        if (late && inWork) {
            continue;  // already in the user's work rows
        }
        const bool isSlashed = !late && inWork;
        rows.push_back({bill.at(r, 0).toString(), bill.at(r, 1).toString(),
                        bill.at(r, 2).toDouble(), bill.at(r, 3).toString(),
                        bill.at(r, 4).toDouble(), position,
                        isSlashed ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral(""),
                        QStringLiteral(""), location, bill.at(r, 6).toString(), QStringLiteral(""),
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
        "ItemType, LocationID, RefNum, PharmacyUser FROM Davrelon.Davre_DumpCompensable "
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
    sql += QStringLiteral(" ORDER BY Position, Description, Code, RefNum");
    const data::RecordSet rows = db.open(sql, params);
    data::RecordSet items(slashingItemColumns());
    for (int r = 0; r < rows.recordCount(); ++r) {
        items.addRow({rows.at(r, 0).toString(), rows.at(r, 1).toString(), rows.at(r, 2).toDouble(),
                      rows.at(r, 3).toString(), rows.at(r, 4).toDouble(), rows.at(r, 5).toString(),
                      rows.at(r, 6).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"),
                      rows.at(r, 7).toString(), QStringLiteral(""), rows.at(r, 8).toString(),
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

// Puts one bill line into a user's work rows, numbered by its bill line: an item on two lines of
// one charge slip is two rows. A line the user's rows hold already is kept as it is.
void insertSlashingItem(data::Db& db, const QVariantList& args, const QString& user) {
    namespace a = data::args;
    const QString idNum = a::text(args, 6);
    const QString code = a::text(args, 0);
    const QString revenue = a::text(args, 4);
    const QString refNum = a::text(args, 12);
    const QString location = a::text(args, 9);
    const QString description = a::text(args, 1);
    const double quantity = a::number(args, 2);
    const double amount = a::number(args, 3);
    server::compensable::numberStoredWorkRows(db, idNum);
    const data::RecordSet held = db.open(
        QStringLiteral("SELECT LineNo, Code, RevenueID, RefNum FROM Davrelon.Davre_DumpCompensable "
                       "WHERE IDNum = ? AND UserID = ? AND isCompensable IS NOT NULL"),
        {idNum, user});
    std::vector<int> taken;
    bool sameSlipHeld = false;
    for (int r = 0; r < held.recordCount(); ++r) {
        taken.push_back(held.at(r, 0).toInt());
        sameSlipHeld =
            sameSlipHeld || slashingItemKey(held.at(r, 1), held.at(r, 2), held.at(r, 3)) ==
                                slashingItemKey(code, revenue, refNum);
    }
    server::compensable::Line line;
    line.code = code;
    line.revenueId = revenue;
    line.refNum = refNum;
    line.locationId = location;
    line.billedQuantity = quantity;
    line.billedAmount = amount;
    const server::compensable::NewRowLine number =
        server::compensable::newWorkRowLine(db, idNum, line, taken);
    if (number.lineNo == 0 || (!number.onBill && sameSlipHeld)) {
        return;
    }
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.Davre_DumpCompensable (IDNum, UserID, Code, "
                       "Description, RevenueID, RefNum, LocationID, Position, Quantity, "
                       "Amount, isCompensable, QtyAllowed, AmountAllowed, isHMO, "
                       "SlashedDate, CaseType, MedType, ItemType, PharmacyUser, LineNo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
        {idNum, user, code, description, revenue, refNum, location, a::text(args, 5), quantity,
         amount, quantity, amount, db.serverNow(), a::trimmed(args, 10), a::trimmed(args, 11),
         a::text(args, 8), a::text(args, 7), number.lineNo});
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

// ('IdNum', 'user', 'slashed date') -> the late charges: the claim's charge lines posted after
// the date of the slashing that the user's work rows do not hold yet. A date that is no date
// lists nothing.
DAVRELON_PROCEDURE(Davre_GetLateCompensable) {
    const QDateTime after = data::args::dateTime(args, 2);
    if (!after.isValid()) {
        return data::RecordSet(slashingItemColumns());
    }
    return billedSlashingItems(db, data::args::text(args, 0), QString(), data::args::text(args, 1),
                               after);
}

// 13 values (code, description, quantity, amount, revenue, position, IdNum, user, item type,
// location, case type, member type, reference): one item into the user's work rows; a pharmacy
// item under the pharmacy user the caller sends.
DAVRELON_PROCEDURE(Davre_InsertCompensableNew) {
    insertSlashingItem(db, args, data::args::text(args, 7));
    return {};
}

namespace {

// The claim's compensable lines again from its work rows (of one user when given): a line for
// each bill line, two users' rows of one bill line once, slashed when either row is.
void rebuildCompensableLines(data::Db& db, const QString& idNum, const QVariant& user) {
    std::vector<server::compensable::NumberedRow> rows =
        server::compensable::numberedWorkRows(db, idNum, user);
    // A slashed row first: the line is slashed when any user's row of it is.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const server::compensable::NumberedRow& a, const server::compensable::NumberedRow& b) {
            return a.line.slashed && !b.line.slashed;
        });
    QSet<int> seen;
    for (const server::compensable::NumberedRow& row : rows) {
        if (seen.contains(row.lineNo)) {
            continue;
        }
        seen.insert(row.lineNo);
        server::compensable::insert(db, idNum, row.line, row.lineNo);
    }
}

}  // namespace

// ('IdNum') -> nothing: the claim's compensable lines again from every user's work rows.
DAVRELON_PROCEDURE(Davre_AutoComputeCompensableNew) {
    rebuildCompensableLines(db, data::args::text(args, 0), QVariant());
    return {};
}

// ('IdNum', 'user') -> nothing: the claim's compensable lines again from the user's work rows.
DAVRELON_PROCEDURE(Davre_AutoComputeCompensable) {
    rebuildCompensableLines(db, data::args::text(args, 0), data::args::text(args, 1));
    return {};
}

// ('IdNum', 'user') -> the claim's charge items, tagged as the user's work rows are.
DAVRELON_PROCEDURE(Davre_GetCompensable) {
    return billedSlashingItems(db, data::args::text(args, 0), QString(), data::args::text(args, 1));
}

// 13 values as Davre_InsertCompensableNew's, always under the login user the caller sends.
DAVRELON_PROCEDURE(Davre_InsertCompensable) {
    insertSlashingItem(db, args, data::args::text(args, 7));
    return {};
}

namespace {

const char* const kDumpChargeCategories[] = {"RB", "DRUGS", "XLO", "OR"};

}  // namespace

// ('IdNum') -> one row per claimed item of the claim's work rows (22 named columns): the
// insurer amount of its category spread over the category's claimed items in proportion to
// their allowed amounts ("PHIC AMount" exact, "PHIC Amount2" in centavos, the last item taking
// what rounding left). A category's insurer amount is its claimed total, within the saved
// computation's amount of the category when the claim has one.
DAVRELON_PROCEDURE(Davre_GetDumpChargesNew) {
    const QString idNum = data::args::text(args, 0);
    const data::RecordSet rows = db.open(
        QStringLiteral("SELECT Code, RevenueID, RefNum, Description, Quantity, Amount, "
                       "QtyAllowed, AmountAllowed, isCompensable, Position, UserID FROM "
                       "Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND isCompensable IS NOT "
                       "NULL ORDER BY %1, isCompensable DESC, %2")
            .arg(data::SameOrder(db).text(QStringLiteral("Position")).sql(),
                 data::SameOrder(db)
                     .text(QStringLiteral("UserID"))
                     .text(QStringLiteral("Code"))
                     .text(QStringLiteral("RevenueID"))
                     .text(QStringLiteral("RefNum"))
                     .sql()),
        {idNum});
    const data::RecordSet computed = db.open(
        QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Davrelon.tbMedActual "
                       "WHERE IDNum = ? LIMIT 1"),
        {idNum});
    // One row per item (a slashed row of any user wins), by category.
    struct DumpItem {
        int row;
        bool slashed;
    };
    QHash<QString, int> itemIndex;
    std::vector<DumpItem> items;
    double actual[4] = {0, 0, 0, 0};
    double claimed[4] = {0, 0, 0, 0};
    for (int r = 0; r < rows.recordCount(); ++r) {
        const int category = rows.at(r, 9).toString().trimmed().toInt();
        if (category < 1 || category > 4) {
            continue;
        }
        const QString key = slashingItemKey(rows.at(r, 0), rows.at(r, 1), rows.at(r, 2));
        if (itemIndex.contains(key)) {
            continue;
        }
        itemIndex.insert(key, static_cast<int>(items.size()));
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
                    static_cast<double>(cents) / 100.0});
    }
    return out;
}

// The 22 values of a computed row, in Davre_GetDumpChargesNew's order -> one
// Davre_DumpCharges row.
DAVRELON_PROCEDURE(Davre_InsertDumpCharges) {
    namespace a = data::args;
    db.execute(
        QStringLiteral("INSERT INTO Davrelon.Davre_DumpCharges (code, Description, Quantity, "
                       "Amount, RevenueID, Position, IDNum, UserID, ActualDrug, ActualOthers, "
                       "PatDrug, PatOthers, MedDrug, MedOthers, TotalActualDed, ClaimMedDrug, "
                       "ClaimMedOthers, Category, counter, TotalAmount, PHICAmount, PHICAmount2) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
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
         a::number(args, 21)});
    return {};
}
