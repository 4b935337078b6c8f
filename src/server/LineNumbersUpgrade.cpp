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
#include "server/procedures/CompensableLines.h"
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

// The first candidate not taken that matches; 0 none.
int firstMatch(const std::vector<Candidate>& candidates, const Match& matches,
               const QSet<int>& taken) {
    for (const Candidate& c : candidates) {
        if (!taken.contains(c.lineNo) && matches(c)) {
            return c.lineNo;
        }
    }
    return 0;
}

// One way for a row to find its line: the number it takes, given the numbers taken; 0 none.
using Finder = std::function<int(const QSet<int>& taken)>;

// Numbers rows level by level: at each level every row still without a line, in the order given,
// tries that level's way before any row tries a looser one, so that no row takes by a loose match
// the line another row's close match names. `findersOf(r)` row r's ways, closest first;
// `takenOf(r)` the numbers taken where row r takes one. Answers each row's number, 0 where no way
// found one.
QHash<int, int> numberByLevels(const std::vector<int>& order,
                               const std::function<std::vector<Finder>(int)>& findersOf,
                               const std::function<QSet<int>&(int)>& takenOf) {
    QHash<int, std::vector<Finder>> finders;
    std::size_t levels = 0;
    for (const int r : order) {
        finders.insert(r, findersOf(r));
        levels = std::max(levels, finders.value(r).size());
    }
    QHash<int, int> numbers;
    for (std::size_t level = 0; level < levels; ++level) {
        for (const int r : order) {
            const std::vector<Finder>& ways = finders[r];
            if (numbers.contains(r) || level >= ways.size()) {
                continue;
            }
            QSet<int>& taken = takenOf(r);
            if (const int n = ways[level](taken); n != 0) {
                taken.insert(n);
                numbers.insert(r, n);
            }
        }
    }
    return numbers;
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
    ClaimNumbering(QString id, std::vector<Candidate> bill, int highestPlace, QStringList& unplaced)
        : id_(std::move(id)),
          bill_(std::move(bill)),
          nextOffBill_(-highestPlace - 1),
          unplaced_(unplaced) {}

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

    // A row no bill line matched: kept under a number no bill line has.
    void unplaced(const QString& row, int lineNo) {
        unplaced_ << QStringLiteral("Claim %1: %2 matches no line of the bill; kept as line %3.")
                         .arg(id_, row)
                         .arg(lineNo);
    }
    // A compensable line the work rows of no line not taken make: kept on a line whose work rows
    // make another.
    void againstWorkRows(const QString& row, int lineNo) {
        unplaced_ << QStringLiteral(
                         "Claim %1: %2 matches the work rows of no line of its item not taken by "
                         "another; kept as line %3, whose work rows make another line.")
                         .arg(id_, row)
                         .arg(lineNo);
    }
    // A row beyond its item's lines: left out.
    void leftOut(const QString& row) {
        unplaced_ << QStringLiteral(
                         "Claim %1: %2 matches no line of its item not taken by another; left "
                         "out.")
                         .arg(id_, row);
    }

  private:
    QString id_;
    std::vector<Candidate> bill_;
    int nextOffBill_;
    QStringList& unplaced_;
};

Candidate rowCandidate(const StoredLines& t, int r, const char* code, const char* amount) {
    Candidate c;
    c.code = trimmedText(t.at(r, code));
    c.revenue = trimmedText(t.at(r, "RevenueID"));
    c.cents = ui::centsOf(t.at(r, amount).toDouble());
    return c;
}

// The bill line at a row's earlier place, when it fits and is not taken.
Finder atPlaceIf(const ClaimNumbering& claim, int place, const Match& fits) {
    const Candidate* atPlace = claim.atPlace(place);
    return [atPlace, fits](const QSet<int>& taken) {
        return atPlace != nullptr && !taken.contains(atPlace->lineNo) && fits(*atPlace)
                   ? atPlace->lineNo
                   : 0;
    };
}

// The first bill line not taken that fits.
Finder anyLineIf(const ClaimNumbering& claim, const Match& fits) {
    return [&claim, fits](const QSet<int>& taken) { return firstMatch(claim.bill(), fits, taken); };
}

// A row the numbering could not place on a bill line, as the upgrade names it.
QString rowText(const StoredLines& t, int r, const QString& kind, const char* code,
                const char* amount, const char* quantity) {
    QString text = QStringLiteral("the %1 %2").arg(kind, trimmedText(t.at(r, code)));
    if (const QString revenue = trimmedText(t.at(r, "RevenueID")); !revenue.isEmpty()) {
        text += QStringLiteral(" (%1)").arg(revenue);
    }
    text += QStringLiteral(" of %1").arg(t.at(r, amount).toDouble(), 0, 'f', 2);
    if (quantity != nullptr) {
        text += QStringLiteral(", quantity %1").arg(t.at(r, quantity).toDouble());
    }
    return text;
}

void numberWorkRows(StoredLines& t, ClaimNumbering& claim) {
    QHash<QString, QSet<int>> takenOf;  // by user
    const auto userOf = [&t](int r) { return trimmedText(t.at(r, "UserID")); };
    const std::vector<int> order = t.numberingOrder();
    const QHash<int, int> numbers = numberByLevels(
        order,
        [&](int r) {
            Candidate row = rowCandidate(t, r, "Code", "Amount");
            row.refNum = trimmedText(t.at(r, "RefNum"));
            row.location = trimmedText(t.at(r, "LocationID"));
            row.quantity = t.at(r, "Quantity").toDouble();
            const Match sameItem = [row](const Candidate& b) {
                return b.code == row.code && b.revenue == row.revenue;
            };
            const Match sameSlip = [row, sameItem](const Candidate& b) {
                return sameItem(b) && (row.refNum.isEmpty() || b.refNum == row.refNum) &&
                       (row.location.isEmpty() || b.location == row.location);
            };
            const Match sameCharge = [row, sameSlip](const Candidate& b) {
                return sameSlip(b) && b.cents == row.cents && b.quantity == row.quantity;
            };
            const Match placeSlip = [row, sameItem](const Candidate& b) {
                return sameItem(b) && (row.refNum.isEmpty() || b.refNum == row.refNum);
            };
            const int place = t.oldNumber(r);
            return std::vector<Finder>{atPlaceIf(claim, place, sameCharge),
                                       anyLineIf(claim, sameCharge),
                                       atPlaceIf(claim, place, placeSlip),
                                       anyLineIf(claim, sameSlip), anyLineIf(claim, sameItem)};
        },
        [&](int r) -> QSet<int>& { return takenOf[userOf(r)]; });
    for (const int r : order) {
        const int place = t.oldNumber(r);
        int n = numbers.value(r);
        if (n == 0) {
            QSet<int>& taken = takenOf[userOf(r)];
            n = claim.offBill(place, taken);
            taken.insert(n);
            claim.unplaced(rowText(t, r, QStringLiteral("work row of %1").arg(userOf(r)), "Code",
                                   "Amount", "Quantity"),
                           n);
        }
        t.setNumber(r, n);
        if (place > 0) {
            claim.numberOfPlace.insert(place, n);
        }
    }
}

// The compensable lines the claim's numbered work rows make of each of their lines: each row's
// (the line of two users' rows is slashed when either row is: that row's), a claimed one at its
// allowed figures and at its billed ones, so that a line stored by either rebuild is known.
QHash<int, std::vector<compensable::Line>> linesOfWorkRows(const StoredLines& work) {
    QHash<int, std::vector<compensable::Line>> made;
    for (const int r : work.numberingOrder()) {
        compensable::Line l;
        l.lineNo = work.oldNumber(r);
        l.code = trimmedText(work.at(r, "Code"));
        l.revenueId = trimmedText(work.at(r, "RevenueID"));
        l.slashed = work.at(r, "isCompensable").toInt() == 1;
        const compensable::Figures billed{work.at(r, "Quantity").toDouble(),
                                          work.at(r, "Amount").toDouble()};
        const compensable::Figures allowed{work.at(r, "QtyAllowed").toDouble(),
                                           work.at(r, "AmountAllowed").toDouble()};
        for (const compensable::Amounts amounts :
             {compensable::Amounts::Allowed, compensable::Amounts::Billed}) {
            const compensable::Figures claimed =
                compensable::claimedFigures(l.slashed, billed, allowed, amounts);
            l.quantity = claimed.quantity;
            l.amount = claimed.amount;
            made[l.lineNo].push_back(l);
        }
    }
    return made;
}

void numberCompensableLines(StoredLines& t, ClaimNumbering& claim,
                            const QHash<int, std::vector<compensable::Line>>& made) {
    QSet<int> taken;
    // The numbers the work rows hold in the bill's order, then those no bill line has.
    std::vector<int> workedLines;
    for (const Candidate& b : claim.bill()) {
        if (made.contains(b.lineNo)) {
            workedLines.push_back(b.lineNo);
        }
    }
    std::vector<int> offBill;
    for (auto it = made.begin(); it != made.end(); ++it) {
        if (it.key() <= 0) {
            offBill.push_back(it.key());
        }
    }
    std::sort(offBill.begin(), offBill.end(), std::greater<>());
    workedLines.insert(workedLines.end(), offBill.begin(), offBill.end());
    // Whether the work rows of line `n` make compensable row r: its item, mark and figures.
    const auto madeBy = [&t, &made](int r, int n) {
        const QString code = trimmedText(t.at(r, "Code"));
        const QString revenue = trimmedText(t.at(r, "RevenueID"));
        const bool slashed = t.at(r, "isCompensable").toInt() == 1;
        const qint64 cents = ui::centsOf(t.at(r, "Amount").toDouble());
        const double quantity = t.at(r, "Quantity").toDouble();
        const auto lines = made.constFind(n);
        return lines != made.cend() &&
               std::any_of(lines->begin(), lines->end(), [&](const compensable::Line& l) {
                   return l.code == code && l.revenueId == revenue && l.slashed == slashed &&
                          ui::centsOf(l.amount) == cents && l.quantity == quantity;
               });
    };
    const std::vector<int> order = t.numberingOrder();
    const QHash<int, int> numbers = numberByLevels(
        order,
        [&](int r) {
            Candidate row = rowCandidate(t, r, "Code", "Amount");
            row.quantity = t.at(r, "Quantity").toDouble();
            const Match sameItem = [row](const Candidate& b) {
                return b.code == row.code && b.revenue == row.revenue;
            };
            const Match sameAmount = [row, sameItem](const Candidate& b) {
                return sameItem(b) && b.cents == row.cents;
            };
            const Match sameCharge = [row, sameAmount](const Candidate& b) {
                return sameAmount(b) && b.quantity == row.quantity;
            };
            const int place = t.oldNumber(r);
            // The number the work rows of its place took (one no bill line has included).
            const auto workedIf = [&claim, place](const Match& fits) -> Finder {
                return [&claim, place, fits](const QSet<int>& numbersTaken) {
                    if (place <= 0 || !claim.numberOfPlace.contains(place)) {
                        return 0;
                    }
                    const int worked = claim.numberOfPlace.value(place);
                    const auto it =
                        std::find_if(claim.bill().begin(), claim.bill().end(),
                                     [worked](const Candidate& b) { return b.lineNo == worked; });
                    return !numbersTaken.contains(worked) && (it == claim.bill().end() || fits(*it))
                               ? worked
                               : 0;
                };
            };
            // Two bill lines alike (one item at one amount and quantity, on two charge slips or
            // at two times) are told apart by their work rows, which kept the slip and the place
            // and say whether the line is slashed and what it claims.
            const Finder placeMadeBy = [&claim, &madeBy, place, r](const QSet<int>& numbersTaken) {
                const int n = place > 0 ? claim.numberOfPlace.value(place) : 0;
                return n != 0 && !numbersTaken.contains(n) && madeBy(r, n) ? n : 0;
            };
            const Finder lineMadeBy = [&workedLines, &madeBy, r](const QSet<int>& numbersTaken) {
                for (const int n : workedLines) {
                    if (!numbersTaken.contains(n) && madeBy(r, n)) {
                        return n;
                    }
                }
                return 0;
            };
            return std::vector<Finder>{placeMadeBy,
                                       lineMadeBy,
                                       workedIf(sameCharge),
                                       atPlaceIf(claim, place, sameCharge),
                                       anyLineIf(claim, sameCharge),
                                       workedIf(sameItem),
                                       atPlaceIf(claim, place, sameItem),
                                       anyLineIf(claim, sameAmount),
                                       anyLineIf(claim, sameItem)};
        },
        [&](int) -> QSet<int>& { return taken; });
    for (const int r : order) {
        const QString text =
            rowText(t, r, QStringLiteral("compensable line"), "Code", "Amount", "Quantity");
        int n = numbers.value(r);
        if (n == 0) {
            n = claim.offBill(t.oldNumber(r), taken);
            taken.insert(n);
            claim.unplaced(text, n);
        } else if (made.contains(n) && !madeBy(r, n)) {
            claim.againstWorkRows(text, n);
        }
        t.setNumber(r, n);
    }
}

// Statement lines and computed rows: each takes a line of its item among `lines` (the claim's
// claimed lines, then its bill lines); a row beyond its item's lines is a double, left out.
void numberByItem(StoredLines& t, ClaimNumbering& claim, const std::vector<Candidate>& lines,
                  const QString& kind, const char* code, const char* description,
                  const char* quantity, const char* share, const char* group) {
    QHash<QString, QSet<int>> takenOf;  // by group (the plain and the package statement lines)
    const auto groupOf = [&](int r) {
        return group != nullptr ? t.at(r, group).toString() : QString();
    };
    const std::vector<int> order = t.numberingOrder();
    const QHash<int, int> numbers = numberByLevels(
        order,
        [&](int r) {
            Candidate row = rowCandidate(t, r, code, "Amount");
            row.description =
                description != nullptr ? trimmedText(t.at(r, description)) : QString();
            row.quantity = quantity != nullptr ? t.at(r, quantity).toDouble() : 0;
            row.shareCents = share != nullptr ? ui::centsOf(t.at(r, share).toDouble()) : -1;
            const bool byText = description != nullptr;
            const bool byQuantity = quantity != nullptr;
            const Match sameItem = [row](const Candidate& b) {
                return b.code == row.code && b.revenue == row.revenue;
            };
            const Match sameAmount = [row, sameItem](const Candidate& b) {
                return sameItem(b) && b.cents == row.cents;
            };
            const Match sameText = [row, sameAmount, byText](const Candidate& b) {
                return sameAmount(b) && (!byText || b.description == row.description);
            };
            const Match sameCount = [row, sameText, byQuantity](const Candidate& b) {
                return sameText(b) && (!byQuantity || b.quantity == row.quantity);
            };
            const Match sameShare = [row, sameCount](const Candidate& b) {
                return sameCount(b) && b.shareCents >= 0 && b.shareCents == row.shareCents;
            };
            std::vector<Finder> finders;
            for (const Match& fits : {sameShare, sameCount, sameText, sameAmount, sameItem}) {
                finders.push_back([&lines, fits](const QSet<int>& taken) {
                    return firstMatch(lines, fits, taken);
                });
            }
            return finders;
        },
        [&](int r) -> QSet<int>& { return takenOf[groupOf(r)]; });
    for (const int r : order) {
        int n = numbers.value(r);
        if (n == 0) {
            const QString text = rowText(t, r, kind, code, "Amount", quantity);
            const QString item = trimmedText(t.at(r, code));
            const QString revenue = trimmedText(t.at(r, "RevenueID"));
            if (std::any_of(lines.begin(), lines.end(), [&](const Candidate& b) {
                    return b.code == item && b.revenue == revenue;
                })) {
                t.drop(r);
                claim.leftOut(text);
                continue;
            }
            QSet<int>& taken = takenOf[groupOf(r)];
            n = claim.offBill(0, taken);
            taken.insert(n);
            claim.unplaced(text, n);
        }
        t.setNumber(r, n);
    }
}

// The claimed lines a statement line or a computed row may stand for: the compensable lines
// (or the claimed work rows), then the bill's lines.
std::vector<Candidate> claimedThenBilled(const StoredLines& claimed, const char* claimedFlag,
                                         const char* amount, const char* quantity,
                                         const char* share, const ClaimNumbering& claim) {
    std::vector<Candidate> lines;
    for (int r = 0; r < claimed.rows.size(); ++r) {
        if (claimed.dropped[static_cast<size_t>(r)] || claimed.at(r, claimedFlag).toInt() != 0) {
            continue;
        }
        Candidate c = rowCandidate(claimed, r, "Code", amount);
        c.lineNo = claimed.oldNumber(r);
        c.description = trimmedText(claimed.at(r, "Description"));
        c.quantity = claimed.at(r, quantity).toDouble();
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

LineNumbering numberLinesOfUpgradedBills(data::Db& db, const QStringList& billTables) {
    const SchemaModel model = schemaModel(db.isPostgres());
    const data::RecordSet claims = db.open(QStringLiteral(
        "SELECT IDNum FROM Davrelon.Davre_DumpCompensable WHERE isCompensable IS NOT NULL UNION "
        "SELECT IDNum FROM Davrelon.Davre_Compensable UNION SELECT IDNum FROM Davrelon.tbMedSOA "
        "UNION SELECT IDNum FROM Davrelon.Davre_DumpCharges"));
    LineNumbering numbered;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString id = claims.at(c, 0).toString();
        const QString bill = proc::billTable(id.trimmed());
        if (!billTables.contains(bill, Qt::CaseInsensitive)) {
            continue;
        }
        ++numbered.claims;
        StoredLines work = readLines(db, model, QStringLiteral("Davrelon.Davre_DumpCompensable"),
                                     QStringLiteral("IDNum = ? AND isCompensable IS NOT NULL"), id);
        StoredLines lines = readLines(db, model, QStringLiteral("Davrelon.Davre_Compensable"),
                                      QStringLiteral("IDNum = ?"), id);
        StoredLines statement = readLines(db, model, QStringLiteral("Davrelon.tbMedSOA"),
                                          QStringLiteral("IDNum = ?"), id);
        StoredLines computed = readLines(db, model, QStringLiteral("Davrelon.Davre_DumpCharges"),
                                         QStringLiteral("IDNum = ?"), id);
        ClaimNumbering claim(id.trimmed(), billLinesOf(db, id, bill),
                             highestNumber({&work, &lines}), numbered.unplaced);
        numberWorkRows(work, claim);
        numberCompensableLines(lines, claim, linesOfWorkRows(work));
        numberByItem(
            statement, claim,
            claimedThenBilled(lines, "isCompensable", "Amount", "Quantity", "PHICAmount", claim),
            QStringLiteral("statement line"), "Code", "Description", nullptr, "PHICAmount",
            "IsPackage");
        numberByItem(
            computed, claim,
            claimedThenBilled(work, "isCompensable", "AmountAllowed", "QtyAllowed", nullptr, claim),
            QStringLiteral("computed row"), "code", nullptr, "Quantity", nullptr, nullptr);
        for (const StoredLines* t : {&work, &lines, &statement, &computed}) {
            writeLines(db, *t, id);
        }
    }
    return numbered;
}

}  // namespace server
