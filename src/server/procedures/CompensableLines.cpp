#include "server/procedures/CompensableLines.h"

#include <algorithm>
#include <functional>

#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/SameOrder.h"
#include "server/ProcedureSupport.h"
#include "ui/values/Cents.h"

namespace server::compensable {

QString billLineOrder(const data::Db& db) {
    return data::SameOrder(db)
        .value(QStringLiteral("B.TransDate"))
        .text(QStringLiteral("B.RevenueID"))
        .text(QStringLiteral("B.ItemID"))
        .text(QStringLiteral("B.RefNum"))
        .value(QStringLiteral("B.Amount"))
        .value(QStringLiteral("B.Quantity"))
        .text(QStringLiteral("B.Description"))
        .text(QStringLiteral("B.LocationID"))
        .sql();
}

namespace {

struct BillLine {
    QString code;
    QString revenueId;
    QString refNum;
    QString locationId;
    qint64 amountCents = 0;
    double quantity = 0.0;
};

std::vector<BillLine> billLines(data::Db& db, const QString& idNum) {
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT B.ItemID, B.RevenueID, B.RefNum, B.LocationID, "
                               "COALESCE(B.Amount, 0), COALESCE(B.Quantity, 0) FROM %1 B WHERE "
                               "B.IDNum = ? ORDER BY %2")
                    .arg(server::proc::billTable(idNum), billLineOrder(db)),
                {idNum});
    std::vector<BillLine> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        lines.push_back({rs.at(r, 0).toString().trimmed(), rs.at(r, 1).toString().trimmed(),
                         rs.at(r, 2).toString().trimmed(), rs.at(r, 3).toString().trimmed(),
                         ui::centsOf(rs.at(r, 4).toDouble()), rs.at(r, 5).toDouble()});
    }
    return lines;
}

}  // namespace

namespace {

// The bill line a line finds among the lines not `used` yet (marked used), 0 none: of the same
// item, revenue centre, charge slip and location with the same amount and quantity, else of the
// same item, revenue centre, charge slip and location, else (`anyOfItem`) of the same item and
// revenue centre.
int matchBillLine(const std::vector<BillLine>& bill, std::vector<bool>& used, const Line& l,
                  bool anyOfItem) {
    const QString code = l.code.trimmed();
    const QString revenue = l.revenueId.trimmed();
    const QString refNum = l.refNum.trimmed();
    const QString location = l.locationId.trimmed();
    const auto sameItem = [&](const BillLine& b) {
        return b.code == code && b.revenueId == revenue;
    };
    const auto sameSlip = [&](const BillLine& b) {
        return sameItem(b) && (refNum.isEmpty() || b.refNum == refNum) &&
               (location.isEmpty() || b.locationId == location);
    };
    const auto sameCharge = [&](const BillLine& b) {
        return sameSlip(b) && b.amountCents == ui::centsOf(l.billedAmount) &&
               b.quantity == l.billedQuantity;
    };
    std::vector<std::function<bool(const BillLine&)>> levels{sameCharge, sameSlip};
    if (anyOfItem) {
        levels.emplace_back(sameItem);
    }
    for (const auto& matches : levels) {
        for (size_t i = 0; i < bill.size(); ++i) {
            if (!used[i] && matches(bill[i])) {
                used[i] = true;
                return static_cast<int>(i) + 1;
            }
        }
    }
    return 0;
}

std::vector<bool> usedLines(const std::vector<BillLine>& bill, const std::vector<int>& taken) {
    std::vector<bool> used(bill.size(), false);
    for (const int n : taken) {
        if (n >= 1 && n <= static_cast<int>(bill.size())) {
            used[static_cast<size_t>(n - 1)] = true;
        }
    }
    return used;
}

// The number after the bill's lines and the numbers taken.
int afterBill(const std::vector<BillLine>& bill, const std::vector<int>& taken) {
    int last = static_cast<int>(bill.size());
    for (const int n : taken) {
        last = std::max(last, n);
    }
    return last + 1;
}

}  // namespace

std::vector<int> billLineNumbers(data::Db& db, const QString& idNum, const std::vector<Line>& lines,
                                 const std::vector<int>& taken) {
    const std::vector<BillLine> bill = billLines(db, idNum);
    std::vector<bool> used = usedLines(bill, taken);
    // Beyond the bill: after its lines and the numbers taken.
    int next = afterBill(bill, taken) - 1;
    std::vector<int> numbers;
    for (const Line& l : lines) {
        const int found = matchBillLine(bill, used, l, true);
        numbers.push_back(found != 0 ? found : ++next);
    }
    return numbers;
}

NewRowLine newWorkRowLine(data::Db& db, const QString& idNum, const Line& line,
                          const std::vector<int>& taken) {
    const std::vector<BillLine> bill = billLines(db, idNum);
    std::vector<bool> used = usedLines(bill, taken);
    if (const int found = matchBillLine(bill, used, line, false); found != 0) {
        return {found, true};
    }
    std::vector<bool> none(bill.size(), false);
    if (matchBillLine(bill, none, line, false) != 0) {
        return {0, true};  // every bill line of its charge slip has its row
    }
    return {afterBill(bill, taken), false};
}

void insert(data::Db& db, const QString& idNum, const Line& line, int lineNo) {
    db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_Compensable (IDNum, Code, RevenueID, "
                              "Description, Quantity, Amount, isCompensable, Position, "
                              "isDistribute, PHICAmount, LineNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?)"),
               {idNum, line.code, line.revenueId, line.description, line.quantity, line.amount,
                line.slashed ? 1 : 0, line.position, line.distributed ? 1 : 0,
                line.share.isValid() ? line.share : QVariant(0), lineNo});
}

namespace {

// Every column of a work row, LineNo last.
const QString& workRowColumns() {
    static const QString columns = QStringLiteral(
        "IDNum, UserID, Code, Description, RevenueID, RefNum, LocationID, Position, Quantity, "
        "Amount, isCompensable, QtyAllowed, AmountAllowed, isHMO, SlashedDate, CaseType, MedType, "
        "ItemType, PharmacyUser, RowVersion, RowVersionUser, RowVersionAt, LineNo");
    return columns;
}
constexpr int kWorkRowColumnCount = 23;

// The order of a claim's work rows: by user, item, revenue centre, charge slip, location,
// amount, quantity and description.
QString workRowOrder(const data::Db& db) {
    return data::SameOrder(db)
        .text(QStringLiteral("UserID"))
        .text(QStringLiteral("Code"))
        .text(QStringLiteral("RevenueID"))
        .text(QStringLiteral("RefNum"))
        .text(QStringLiteral("LocationID"))
        .value(QStringLiteral("Amount"))
        .value(QStringLiteral("Quantity"))
        .text(QStringLiteral("Description"))
        .sql();
}

}  // namespace

void numberStoredWorkRows(data::Db& db, const QString& idNum) {
    const QString& id = idNum;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.Davre_DumpCompensable WHERE IDNum "
                                 "= ? AND isCompensable IS NOT NULL AND LineNo IS NULL"),
                  {id})
            .toInt() == 0) {
        return;
    }
    data::Transaction t(db);
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT %1 FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
                               "isCompensable IS NOT NULL ORDER BY %2")
                    .arg(workRowColumns(), workRowOrder(db)),
                {id});
    // Each user's rows numbered among that user's rows, after the numbers they hold.
    std::vector<QVariantList> renumbered;
    for (int from = 0; from < rs.recordCount();) {
        const QString user = rs.at(from, 1).toString();
        int to = from;
        std::vector<int> taken;
        std::vector<Line> lines;
        std::vector<int> rows;
        for (; to < rs.recordCount() && rs.at(to, 1).toString() == user; ++to) {
            if (!rs.at(to, kWorkRowColumnCount - 1).isNull()) {
                taken.push_back(rs.at(to, kWorkRowColumnCount - 1).toInt());
                continue;
            }
            Line l;
            l.code = rs.at(to, 2).toString();
            l.revenueId = rs.at(to, 4).toString();
            l.refNum = rs.at(to, 5).toString();
            l.locationId = rs.at(to, 6).toString();
            l.billedQuantity = rs.at(to, 8).toDouble();
            l.billedAmount = rs.at(to, 9).toDouble();
            lines.push_back(std::move(l));
            rows.push_back(to);
        }
        const std::vector<int> numbers = billLineNumbers(db, id, lines, taken);
        for (size_t i = 0; i < rows.size(); ++i) {
            QVariantList values;
            for (int c = 0; c < kWorkRowColumnCount - 1; ++c) {
                values << rs.at(rows[i], c);
            }
            values << numbers[i];
            renumbered.push_back(std::move(values));
        }
        from = to;
    }
    db.execute(QStringLiteral("DELETE FROM Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND "
                              "isCompensable IS NOT NULL AND LineNo IS NULL"),
               {id});
    QStringList marks;
    for (int c = 0; c < kWorkRowColumnCount; ++c) {
        marks << QStringLiteral("?");
    }
    for (const QVariantList& values : renumbered) {
        db.execute(QStringLiteral("INSERT INTO Davrelon.Davre_DumpCompensable (%1) VALUES (%2)")
                       .arg(workRowColumns(), marks.join(QStringLiteral(", "))),
                   values);
    }
    t.commit();
}

std::vector<NumberedRow> numberedWorkRows(data::Db& db, const QString& idNum,
                                          const QVariant& user) {
    numberStoredWorkRows(db, idNum);
    QString sql = QStringLiteral(
        "SELECT UserID, Code, RevenueID, RefNum, LocationID, Quantity, Amount, Description, "
        "QtyAllowed, AmountAllowed, isCompensable, Position, LineNo FROM "
        "Davrelon.Davre_DumpCompensable WHERE IDNum = ? AND isCompensable IS NOT NULL");
    QVariantList params{idNum};
    if (user.isValid()) {
        sql += QStringLiteral(" AND UserID = ?");
        params << user.toString();
    }
    sql += QStringLiteral(" ORDER BY %1").arg(workRowOrder(db));
    const data::RecordSet rs = db.open(sql, params);
    std::vector<NumberedRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        NumberedRow row;
        row.user = rs.at(r, 0).toString();
        Line& l = row.line;
        l.code = rs.at(r, 1).toString();
        l.revenueId = rs.at(r, 2).toString();
        l.refNum = rs.at(r, 3).toString();
        l.locationId = rs.at(r, 4).toString();
        l.billedQuantity = rs.at(r, 5).toDouble();
        l.billedAmount = rs.at(r, 6).toDouble();
        l.description = rs.at(r, 7).toString();
        l.slashed = rs.at(r, 10).toInt() == 1;
        // a slashed line keeps its billed quantity and amount, a claimed one its allowed ones
        l.quantity = l.slashed ? l.billedQuantity : rs.at(r, 8).toDouble();
        l.amount = l.slashed ? l.billedAmount : rs.at(r, 9).toDouble();
        l.position = rs.at(r, 11).toString();
        row.lineNo = rs.at(r, 12).toInt();
        rows.push_back(std::move(row));
    }
    return rows;
}

void numberStoredLines(data::Db& db, const QString& idNum) {
    const QString id = idNum.trimmed();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Davrelon.Davre_Compensable WHERE IDNum = ? "
                                 "AND LineNo IS NULL"),
                  {id})
            .toInt() == 0) {
        return;
    }
    data::Transaction t(db);
    std::vector<int> taken;
    const data::RecordSet numbered = db.open(
        QStringLiteral("SELECT LineNo FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND LineNo "
                       "IS NOT NULL"),
        {id});
    for (int r = 0; r < numbered.recordCount(); ++r) {
        taken.push_back(numbered.at(r, 0).toInt());
    }
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT Code, RevenueID, Description, Quantity, Amount, isCompensable, "
                       "Position, isDistribute, PHICAmount FROM Davrelon.Davre_Compensable WHERE "
                       "IDNum = ? AND LineNo IS NULL ORDER BY %1")
            .arg(data::SameOrder(db)
                     .text(QStringLiteral("Position"))
                     .text(QStringLiteral("RevenueID"))
                     .text(QStringLiteral("Code"))
                     .value(QStringLiteral("Amount"))
                     .value(QStringLiteral("Quantity"))
                     .text(QStringLiteral("Description"))
                     .value(QStringLiteral("PHICAmount"))
                     .sql()),
        {id});
    std::vector<Line> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        Line l;
        l.code = rs.at(r, 0).toString();
        l.revenueId = rs.at(r, 1).toString();
        l.description = rs.at(r, 2).toString();
        l.quantity = l.billedQuantity = rs.at(r, 3).toDouble();
        l.amount = l.billedAmount = rs.at(r, 4).toDouble();
        l.slashed = rs.at(r, 5).toInt() == 1;
        l.position = rs.at(r, 6).toString();
        l.distributed = rs.at(r, 7).toInt() == 1;
        l.share = rs.at(r, 8);
        lines.push_back(std::move(l));
    }
    const std::vector<int> numbers = billLineNumbers(db, id, lines, taken);
    db.execute(
        QStringLiteral("DELETE FROM Davrelon.Davre_Compensable WHERE IDNum = ? AND LineNo IS NULL"),
        {id});
    for (size_t i = 0; i < lines.size(); ++i) {
        insert(db, id, lines[i], numbers[i]);
    }
    t.commit();
}

}  // namespace server::compensable
