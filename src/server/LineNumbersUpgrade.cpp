#include "server/LineNumbersUpgrade.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <vector>

#include "data/BatchInsert.h"
#include "data/Db.h"
#include "data/RecordSet.h"
#include "data/SameOrder.h"
#include "server/ProcedureSupport.h"
#include "server/SchemaModel.h"
#include "ui/values/Cents.h"

namespace server {

namespace {

// A line of the claim's bill, or a claimed line a statement line or a computed row may stand
// for, as the numbering compares them.
struct Candidate {
    int lineNo = 0;
    QString code;
    QString revenue;
    QString refNum;
    QString location;
    QString description;
    qint64 cents = 0;
    double quantity = 0;
    qint64 shareCents = -1;  // a claimed line's share; -1 none
};

using Match = std::function<bool(const Candidate&)>;

// The first candidate not taken that matches at the first level any matches; 0 none.
int firstMatch(const std::vector<Candidate>& candidates, const std::vector<Match>& levels,
               const QSet<int>& taken) {
    for (const Match& matches : levels) {
        for (const Candidate& c : candidates) {
            if (!taken.contains(c.lineNo) && matches(c)) {
                return c.lineNo;
            }
        }
    }
    return 0;
}

QString trimmedText(const QVariant& v) {
    return v.toString().trimmed();
}

// The order in which the earlier versions numbered a claim's lines: their place in the bill.
QString placeOrder(const data::Db& db) {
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

// The claim's bill lines in their earlier places (the first at place 1).
std::vector<Candidate> billLinesOf(data::Db& db, const QString& id, const QString& billTable) {
    // The bill table is one of the two fixed names of the bill (server::proc::billTable).
    const data::RecordSet rs = db.open(
        QStringLiteral("SELECT B.LineNo, B.ItemID, B.RevenueID, B.RefNum, B.LocationID, "
                       "B.Description, COALESCE(B.Amount, 0), COALESCE(B.Quantity, 0) FROM %1 B "
                       "WHERE B.IDNum = ? ORDER BY %2")
            .arg(billTable, placeOrder(db)),
        {id});
    std::vector<Candidate> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        lines.push_back({rs.at(r, 0).toInt(), trimmedText(rs.at(r, 1)), trimmedText(rs.at(r, 2)),
                         trimmedText(rs.at(r, 3)), trimmedText(rs.at(r, 4)),
                         trimmedText(rs.at(r, 5)), ui::centsOf(rs.at(r, 6).toDouble()),
                         rs.at(r, 7).toDouble()});
    }
    return lines;
}

// The stored rows of one table of a claim, every column of the schema's, and what the numbering
// did to them.
struct StoredLines {
    QString table;
    QString claimRows;  // the claim's rows the numbering reads: a condition on "IDNum = ?"
    QStringList columns;
    QList<QVariantList> rows;
    std::vector<bool> dropped;
    bool changed = false;

    int column(const char* name) const {
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                return c;
            }
        }
        return -1;
    }
    QVariant at(int row, const char* name) const { return rows[row].value(column(name)); }
    int oldNumber(int row) const {
        const QVariant v = at(row, "LineNo");
        return v.isNull() ? 0 : v.toInt();
    }
    void setNumber(int row, int lineNo) {
        QVariant& v = rows[row][column("LineNo")];
        if (v.isNull() || v.toInt() != lineNo) {
            v = lineNo;
            changed = true;
        }
    }
    void drop(int row) {
        dropped[static_cast<size_t>(row)] = true;
        changed = true;
    }
    // The rows in the order they are numbered: those with an earlier place first, by it.
    std::vector<int> numberingOrder() const {
        std::vector<int> order;
        for (int r = 0; r < rows.size(); ++r) {
            if (!dropped[static_cast<size_t>(r)]) {
                order.push_back(r);
            }
        }
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            const int x = oldNumber(a);
            const int y = oldNumber(b);
            return (x > 0 && y > 0) ? x < y : (x > 0 && y <= 0);
        });
        return order;
    }
};

QStringList schemaColumnsOf(const SchemaModel& model, const QString& table) {
    QStringList columns;
    for (const SchemaTable& t : model.tables) {
        if ((t.database + QLatin1Char('.') + t.name).compare(table, Qt::CaseInsensitive) == 0) {
            for (const SchemaColumn& c : t.columns) {
                columns << c.name;
            }
        }
    }
    return columns;
}

// Reads the claim's rows of a table, rows stored twice alike under one number (every column but
// the version's stamps) read once; rows without a number are never doubles (two lines alike).
StoredLines readLines(data::Db& db, const SchemaModel& model, const QString& table,
                      const QString& claimRows, const QString& id) {
    StoredLines t{table, claimRows, schemaColumnsOf(model, table), {}, {}, false};
    // Table and column names of the schema files, never an input.
    const data::RecordSet rs =
        db.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                    .arg(t.columns.join(QStringLiteral(", ")), table, claimRows,
                         data::SameOrder(db).value(QStringLiteral("LineNo")).sql()),
                {id});
    static const QStringList stamps{QStringLiteral("rowversion"), QStringLiteral("rowversionuser"),
                                    QStringLiteral("rowversionat"),
                                    QStringLiteral("rowversionchange")};
    QSet<QString> seen;
    for (const QVariantList& row : rs.rows()) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c) {
            if (!stamps.contains(t.columns.value(c).toLower())) {
                cells << (row[c].isNull() ? QStringLiteral("\x01") : row[c].toString());
            }
        }
        const QString key = cells.join(QLatin1Char('\x1f'));
        const bool numbered = !row.value(t.column("LineNo")).isNull();
        if (numbered && seen.contains(key)) {
            t.changed = true;  // a double: left out
            continue;
        }
        seen.insert(key);
        t.rows.append(row);
    }
    t.dropped.assign(static_cast<size_t>(t.rows.size()), false);
    return t;
}

void writeLines(data::Db& db, const StoredLines& t, const QString& id) {
    if (!t.changed) {
        return;
    }
    db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.table, t.claimRows), {id});
    data::BatchInsert out(db, t.table, t.columns);
    for (int r = 0; r < t.rows.size(); ++r) {
        if (!t.dropped[static_cast<size_t>(r)]) {
            out.add(t.rows[r]);
        }
    }
    out.finish();
}

// The numbering of one claim: its bill lines, the numbers the work rows took for their places,
// and the numbers below zero given to lines the bill no longer holds.
class ClaimNumbering {
  public:
    ClaimNumbering(std::vector<Candidate> bill, int highestPlace)
        : bill_(std::move(bill)), nextOffBill_(-highestPlace - 1) {}

    const std::vector<Candidate>& bill() const { return bill_; }
    // The bill line at an earlier place, when there is one.
    const Candidate* atPlace(int place) const {
        return place >= 1 && place <= static_cast<int>(bill_.size())
                   ? &bill_[static_cast<size_t>(place - 1)]
                   : nullptr;
    }
    bool billHolds(const QString& code, const QString& revenue) const {
        return std::any_of(bill_.begin(), bill_.end(), [&](const Candidate& b) {
            return b.code == code && b.revenue == revenue;
        });
    }
    // A number no bill line has: the negative of the earlier place, else the next one below.
    int offBill(int place, const QSet<int>& taken) {
        if (place > 0 && !taken.contains(-place)) {
            return -place;
        }
        return nextOffBill_--;
    }
    QHash<int, int> numberOfPlace;  // a work row's earlier place -> the number it took

  private:
    std::vector<Candidate> bill_;
    int nextOffBill_;
};

Candidate rowCandidate(const StoredLines& t, int r, const char* code, const char* amount) {
    Candidate c;
    c.code = trimmedText(t.at(r, code));
    c.revenue = trimmedText(t.at(r, "RevenueID"));
    c.cents = ui::centsOf(t.at(r, amount).toDouble());
    return c;
}

void numberWorkRows(StoredLines& t, ClaimNumbering& claim) {
    QHash<QString, QSet<int>> takenOf;  // by user
    for (const int r : t.numberingOrder()) {
        QSet<int>& taken = takenOf[trimmedText(t.at(r, "UserID"))];
        Candidate row = rowCandidate(t, r, "Code", "Amount");
        row.refNum = trimmedText(t.at(r, "RefNum"));
        row.location = trimmedText(t.at(r, "LocationID"));
        row.quantity = t.at(r, "Quantity").toDouble();
        const auto sameItem = [&](const Candidate& b) {
            return b.code == row.code && b.revenue == row.revenue;
        };
        const auto sameSlip = [&](const Candidate& b) {
            return sameItem(b) && (row.refNum.isEmpty() || b.refNum == row.refNum) &&
                   (row.location.isEmpty() || b.location == row.location);
        };
        const auto sameCharge = [&](const Candidate& b) {
            return sameSlip(b) && b.cents == row.cents && b.quantity == row.quantity;
        };
        const int place = t.oldNumber(r);
        int n = 0;
        if (const Candidate* b = claim.atPlace(place);
            b != nullptr && !taken.contains(b->lineNo) && sameItem(*b) &&
            (row.refNum.isEmpty() || b->refNum == row.refNum)) {
            n = b->lineNo;
        }
        if (n == 0) {
            n = firstMatch(claim.bill(), {sameCharge, sameSlip, sameItem}, taken);
        }
        if (n == 0) {
            n = claim.offBill(place, taken);
        }
        taken.insert(n);
        t.setNumber(r, n);
        if (place > 0) {
            claim.numberOfPlace.insert(place, n);
        }
    }
}

void numberCompensableLines(StoredLines& t, ClaimNumbering& claim) {
    QSet<int> taken;
    for (const int r : t.numberingOrder()) {
        const Candidate row = rowCandidate(t, r, "Code", "Amount");
        const auto sameItem = [&](const Candidate& b) {
            return b.code == row.code && b.revenue == row.revenue;
        };
        const int place = t.oldNumber(r);
        int n = 0;
        if (place > 0 && claim.numberOfPlace.contains(place)) {
            const int worked = claim.numberOfPlace.value(place);
            const auto it =
                std::find_if(claim.bill().begin(), claim.bill().end(),
                             [worked](const Candidate& b) { return b.lineNo == worked; });
            if (!taken.contains(worked) && (it == claim.bill().end() || sameItem(*it))) {
                n = worked;
            }
        }
        if (const Candidate* b = claim.atPlace(place);
            n == 0 && b != nullptr && !taken.contains(b->lineNo) && sameItem(*b)) {
            n = b->lineNo;
        }
        if (n == 0) {
            n = firstMatch(
                claim.bill(),
                {[&](const Candidate& b) { return sameItem(b) && b.cents == row.cents; }, sameItem},
                taken);
        }
        if (n == 0) {
            n = claim.offBill(place, taken);
        }
        taken.insert(n);
        t.setNumber(r, n);
    }
}

// Statement lines and computed rows: each takes a line of its item among `lines` (the claim's
// claimed lines, then its bill lines); a row beyond its item's lines is a double, left out.
void numberByItem(StoredLines& t, ClaimNumbering& claim, const std::vector<Candidate>& lines,
                  const char* code, const char* description, const char* share, const char* group) {
    QHash<QString, QSet<int>> takenOf;  // by group (the plain and the package statement lines)
    for (const int r : t.numberingOrder()) {
        QSet<int>& taken = takenOf[group != nullptr ? t.at(r, group).toString() : QString()];
        Candidate row = rowCandidate(t, r, code, "Amount");
        row.description = description != nullptr ? trimmedText(t.at(r, description)) : QString();
        row.shareCents = share != nullptr ? ui::centsOf(t.at(r, share).toDouble()) : -1;
        const auto sameItem = [&](const Candidate& b) {
            return b.code == row.code && b.revenue == row.revenue;
        };
        const auto sameAmount = [&](const Candidate& b) {
            return sameItem(b) && b.cents == row.cents;
        };
        const auto sameText = [&](const Candidate& b) {
            return sameAmount(b) && (description == nullptr || b.description == row.description);
        };
        const auto sameShare = [&](const Candidate& b) {
            return sameText(b) && b.shareCents >= 0 && b.shareCents == row.shareCents;
        };
        int n = firstMatch(lines, {sameShare, sameText, sameAmount, sameItem}, taken);
        if (n == 0) {
            if (std::any_of(lines.begin(), lines.end(), sameItem)) {
                t.drop(r);
                continue;
            }
            n = claim.offBill(0, taken);
        }
        taken.insert(n);
        t.setNumber(r, n);
    }
}

// The claimed lines a statement line or a computed row may stand for: the compensable lines
// (or the claimed work rows), then the bill's lines.
std::vector<Candidate> claimedThenBilled(const StoredLines& claimed, const char* claimedFlag,
                                         const char* amount, const char* share,
                                         const ClaimNumbering& claim) {
    std::vector<Candidate> lines;
    for (int r = 0; r < claimed.rows.size(); ++r) {
        if (claimed.dropped[static_cast<size_t>(r)] || claimed.at(r, claimedFlag).toInt() != 0) {
            continue;
        }
        Candidate c = rowCandidate(claimed, r, "Code", amount);
        c.lineNo = claimed.oldNumber(r);
        c.description = trimmedText(claimed.at(r, "Description"));
        c.shareCents = share != nullptr ? ui::centsOf(claimed.at(r, share).toDouble()) : -1;
        lines.push_back(c);
    }
    lines.insert(lines.end(), claim.bill().begin(), claim.bill().end());
    return lines;
}

int highestNumber(const std::vector<const StoredLines*>& tables) {
    int highest = 0;
    for (const StoredLines* t : tables) {
        for (int r = 0; r < t->rows.size(); ++r) {
            highest = std::max(highest, t->oldNumber(r));
        }
    }
    return highest;
}

}  // namespace

bool billLineKey(const QString& database, const QString& table, const QString& column) {
    return database.compare(QLatin1String("Billing"), Qt::CaseInsensitive) == 0 &&
           column.compare(QLatin1String("LineNo"), Qt::CaseInsensitive) == 0 &&
           (table.compare(QLatin1String("tbBillDailyBill"), Qt::CaseInsensitive) == 0 ||
            table.compare(QLatin1String("tbBillOPDailyOut"), Qt::CaseInsensitive) == 0);
}

int numberLinesOfUpgradedBills(data::Db& db, const QStringList& billTables) {
    const SchemaModel model = schemaModel(db.isPostgres());
    const data::RecordSet claims = db.open(QStringLiteral(
        "SELECT IDNum FROM Davrelon.Davre_DumpCompensable WHERE isCompensable IS NOT NULL UNION "
        "SELECT IDNum FROM Davrelon.Davre_Compensable UNION SELECT IDNum FROM Davrelon.tbMedSOA "
        "UNION SELECT IDNum FROM Davrelon.Davre_DumpCharges"));
    int numbered = 0;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString id = claims.at(c, 0).toString();
        const QString bill = proc::billTable(id.trimmed());
        if (!billTables.contains(bill, Qt::CaseInsensitive)) {
            continue;
        }
        ++numbered;
        StoredLines work = readLines(db, model, QStringLiteral("Davrelon.Davre_DumpCompensable"),
                                     QStringLiteral("IDNum = ? AND isCompensable IS NOT NULL"), id);
        StoredLines lines = readLines(db, model, QStringLiteral("Davrelon.Davre_Compensable"),
                                      QStringLiteral("IDNum = ?"), id);
        StoredLines statement = readLines(db, model, QStringLiteral("Davrelon.tbMedSOA"),
                                          QStringLiteral("IDNum = ?"), id);
        StoredLines computed = readLines(db, model, QStringLiteral("Davrelon.Davre_DumpCharges"),
                                         QStringLiteral("IDNum = ?"), id);
        ClaimNumbering claim(billLinesOf(db, id, bill), highestNumber({&work, &lines}));
        numberWorkRows(work, claim);
        numberCompensableLines(lines, claim);
        numberByItem(statement, claim,
                     claimedThenBilled(lines, "isCompensable", "Amount", "PHICAmount", claim),
                     "Code", "Description", "PHICAmount", "IsPackage");
        numberByItem(computed, claim,
                     claimedThenBilled(work, "isCompensable", "AmountAllowed", nullptr, claim),
                     "code", nullptr, nullptr, nullptr);
        for (const StoredLines* t : {&work, &lines, &statement, &computed}) {
            writeLines(db, *t, id);
        }
    }
    return numbered;
}

}  // namespace server
