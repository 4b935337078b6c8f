// The receipts and vouchers under which the insurer's payments to the hospital were posted
// (Davrelon.tbMedPayment), and the claims each one paid: the lists of the payment registers'
// window. Read only. Every argument arrives as text: the member-type code as the claim holds
// it ("1", "2", ...), the search as the start of the number (empty: every number), the period
// as "mm/dd/yyyy" texts compared with the date paid, both days whole; an empty or unreadable
// start or end leaves that side of the period open.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/Db.h"
#include "data/PlanHints.h"
#include "data/Procedures.h"
#include "data/ReceiptForms.h"
#include "server/ListSearch.h"
#include "server/PaymentStatus.h"

namespace {

// The most receipts or vouchers one list shows: the newest first.
constexpr int kRegisterListLimit = 1000;

// Which number of a payment a list goes by.
enum class RegisterNumber { Receipt, Voucher };

const char* registerNumberColumn(RegisterNumber number) {
    return number == RegisterNumber::Receipt ? "Y.ORNumber" : "Y.APVNum";
}

// What a list call asks for: a member type or every type, a period or none.
struct RegisterListCall {
    bool oneType = false;
    bool period = false;
};

// The filter of a list call: the number's column not empty and starting with the search, the
// member type, the period. `Y` is the payment, `P` the claim when a member type is asked.
struct RegisterFilter {
    QString from;
    QString where;
    QVariantList values;
};

// The numbers that begin with the search: a voucher's as stored; a receipt's stored in any of
// its forms, in either letter case, when the receipt begins with it (data::receiptStarts), or is
// the number a search ending in the hospital's "N" names without it (data::receiptWholeForms).
// Each is a range or a value of the index of the upper-cased numbers.
server::lists::Condition registerNumberStarts(RegisterNumber number, const QString& column,
                                              const QString& search) {
    if (number == RegisterNumber::Voucher || search.isEmpty()) {
        return server::lists::startsWith(column, search);
    }
    QStringList any;
    QVariantList params;
    for (const QString& start : data::receiptStarts(search)) {
        const server::lists::Condition c =
            server::lists::startsWith(QStringLiteral("UPPER(%1)").arg(column), start);
        any << c.sql;
        params << c.params;
    }
    for (const QString& whole : data::receiptWholeForms(search)) {
        any << QStringLiteral("UPPER(%1) = ?").arg(column);
        params << whole;
    }
    return {QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")"), params};
}

RegisterFilter registerFilter(const data::Db& db, const QVariantList& args, RegisterNumber number,
                              RegisterListCall call) {
    const QString column = QString::fromLatin1(registerNumberColumn(number));
    int next = 0;
    const QString memberType = call.oneType ? data::args::trimmed(args, next++) : QString();
    const QString search = data::args::trimmed(args, next++);
    const server::lists::Condition starts = registerNumberStarts(number, column, search);
    RegisterFilter f;
    f.from = QStringLiteral("FROM Davrelon.tbMedPayment Y ");
    if (call.oneType) {
        // The payments first (along the number's or the day's index), then each claim's member
        // type: SQLite's CROSS JOIN keeps that order, where it would otherwise walk every claim
        // of the type.
        f.from += QString::fromLatin1(db.isPostgres() ? "JOIN" : "CROSS JOIN") +
                  QStringLiteral(" Davrelon.tbMedPatient P ON P.IDNum = Y.IDNum ");
    }
    f.where = QStringLiteral("WHERE %1 <> '' AND ").arg(column) + starts.sql;
    f.values << starts.params;
    if (call.oneType) {
        f.where += QStringLiteral(" AND P.MemberType = ?");
        f.values << memberType;
    }
    if (call.period) {
        const QDate start = data::args::date(args, next);
        const QDate end = data::args::date(args, next + 1);
        if (start.isValid()) {
            f.where += QStringLiteral(" AND Y.DatePaid >= ?");
            f.values << start;
        }
        if (end.isValid()) {
            f.where += QStringLiteral(" AND Y.DatePaid < ?");
            f.values << end.addDays(1);
        }
    }
    return f;
}

// The pairs the walk's next round reads after a round of `bound` pairs that found `found` new
// numbers, `missing` still to find: that round's pairs per new number for each one missing, a
// quarter more, at least 64; at most four times the round (and four times it when the round found
// none).
qint64 registerNextBound(qint64 bound, qsizetype found, qsizetype missing) {
    if (found == 0) {
        return 4 * bound;
    }
    const qint64 perNumber = (bound + found - 1) / found;
    return std::clamp<qint64>(missing * perNumber * 5 / 4, 64, 4 * bound);
}

// While it lives, PostgreSQL plans the list's reads without parallel workers: the walk stops
// after its first pairs, and on a busy server starting the workers took several times the whole
// read. The setting is reset afterwards (a failed transaction's rollback resets it too).
class RegisterSerialPlans {
  public:
    explicit RegisterSerialPlans(data::Db& db) : db_(db) {
        if (db_.isPostgres()) {
            db_.execute(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
        }
    }
    ~RegisterSerialPlans() {
        if (db_.isPostgres()) {
            try {
                db_.execute(QStringLiteral("RESET max_parallel_workers_per_gather"));
            } catch (...) {
            }
        }
    }
    RegisterSerialPlans(const RegisterSerialPlans&) = delete;
    RegisterSerialPlans& operator=(const RegisterSerialPlans&) = delete;

  private:
    data::Db& db_;
};

// An amount of the payments (four decimals) as a whole number of ten-thousandths, summed exactly.
qint64 registerAmountUnits(const QVariant& amount) {
    return std::llround(amount.toDouble() * 10000.0);
}

// The marks of an IN list of the numbers.
QString registerNumberMarks(const QStringList& numbers) {
    QStringList marks;
    marks.reserve(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        marks << QStringLiteral("?");
    }
    return marks.join(QLatin1Char(','));
}

// What a list has read of its numbers: each one's latest day paid (the first (day, number) pair
// met; null for a number paid only without a day), the sum of its payments read so far and the
// forms it was met under, the numbers in the order the walk met them (at most
// kRegisterListLimit), and the (day, stored number) pairs read. A voucher is its stored number;
// a receipt is every stored form of its number (data::receiptKey), listed as one.
struct RegisterRead {
    struct Number {
        QVariant latest;
        qint64 units = 0;
        QStringList stored;
    };
    RegisterNumber kind = RegisterNumber::Receipt;
    QStringList numbers;
    QHash<QString, Number> byNumber;
    QSet<QString> pairs;

    static QString pairKey(const QVariant& day, const QString& number) {
        return day.toDate().toString(Qt::ISODate) + QLatin1Char('|') + number;
    }
    QString keyOf(const QString& stored) const {
        return kind == RegisterNumber::Receipt ? data::receiptKey(stored) : stored;
    }
    // The number a list shows and the breakdown and the prints are asked about.
    QString shown(const QString& key) const {
        return kind == RegisterNumber::Receipt
                   ? data::receiptShownNumber(byNumber.value(key).stored)
                   : key;
    }
    // Rows (day or null, stored number, sum): the sums added, the numbers not met before listed
    // while the list has room.
    void add(const data::RecordSet& rows) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QString stored = rows.at(r, 1).toString();
            const QString key = keyOf(stored);
            auto it = byNumber.find(key);
            if (it == byNumber.end()) {
                it = byNumber.insert(key, {rows.at(r, 0), 0, {}});
                if (numbers.size() < kRegisterListLimit) {
                    numbers << key;
                }
            }
            if (!it->stored.contains(stored)) {
                it->stored << stored;
            }
            it->units += registerAmountUnits(rows.at(r, 2));
            if (!rows.at(r, 0).isNull()) {
                pairs.insert(pairKey(rows.at(r, 0), stored));
            }
        }
    }
    // The condition on the payments' numbers (column) that finds every payment of these stored
    // numbers: a voucher's by the number itself, a receipt's under every form of its number.
    QString match(const data::Db& db, const QString& column, const QStringList& stored,
                  QVariantList& params) const {
        if (kind == RegisterNumber::Receipt) {
            return stored.size() == 1
                       ? data::receiptMatch(column, stored.first(), params)
                       : data::receiptsMatch(db.isPostgres(), column, stored, params);
        }
        params << QVariantList(stored.cbegin(), stored.cend());
        return QStringLiteral("%1 IN (").arg(column) + registerNumberMarks(stored) +
               QStringLiteral(")");
    }
};

// Adds to the sums of the numbers listed their payments the walk did not reach: those without a
// day and, when the walk stopped on `lastDay`, those of that day and before it not read yet. The
// payments of the listed numbers are looked at first without the filter (one index seek per
// number, mostly finding nothing); only the numbers with payments left are read with it, so that
// no planner joins every claim of the type for them.
void registerReadTheRest(data::Db& db, const RegisterFilter& f, const QString& column,
                         RegisterRead& read, const QVariant& lastDay) {
    const QString reach = lastDay.isNull()
                              ? QStringLiteral(" AND Y.DatePaid IS NULL")
                              : QStringLiteral(" AND (Y.DatePaid IS NULL OR Y.DatePaid <= ?)");
    const QVariantList reachValues = lastDay.isNull() ? QVariantList{} : QVariantList{lastDay};
    const auto unread = [&read](const data::RecordSet& rows, int r) {
        return rows.at(r, 0).isNull() ||
               !read.pairs.contains(RegisterRead::pairKey(rows.at(r, 0), rows.at(r, 1).toString()));
    };
    // Each side alone is a range of the number's index (the two together made SQLite read every
    // payment of each number).
    QStringList left;
    QSet<QString> leftSet;
    QStringList shownNumbers;
    for (const QString& key : read.numbers) {
        shownNumbers << read.shown(key);
    }
    QVariantList shown;
    const QString seenSql =
        QStringLiteral("SELECT Y.DatePaid, %1 FROM Davrelon.tbMedPayment Y WHERE ").arg(column) +
        read.match(db, column, shownNumbers, shown) + QStringLiteral(" AND ");
    const QString seenGroup = QStringLiteral(" GROUP BY Y.DatePaid, %1").arg(column);
    std::vector<data::RecordSet> seen;
    // (payments without a day are looked for only when some payment lacks its day: one seek)
    if (db.open(QStringLiteral("SELECT 1 FROM Davrelon.tbMedPayment Y WHERE Y.DatePaid IS NULL "
                               "LIMIT 1"))
            .recordCount() > 0) {
        seen.push_back(db.open(seenSql + QStringLiteral("Y.DatePaid IS NULL") + seenGroup, shown));
    }
    if (!lastDay.isNull()) {
        seen.push_back(
            db.open(seenSql + QStringLiteral("Y.DatePaid <= ?") + seenGroup, shown + reachValues));
    }
    for (const data::RecordSet& rows : seen) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QString n = rows.at(r, 1).toString();
            if (unread(rows, r) && !leftSet.contains(n)) {
                leftSet.insert(n);
                left << n;
            }
        }
    }
    if (left.isEmpty()) {
        return;
    }
    QVariantList leftValues;
    const QString leftMatch = read.match(db, column, left, leftValues);
    const data::RecordSet rest =
        db.open(QStringLiteral("SELECT Y.DatePaid, %1, SUM(COALESCE(Y.Amount, 0)) ").arg(column) +
                    f.from + f.where + QStringLiteral(" AND ") + leftMatch + reach +
                    QStringLiteral(" GROUP BY Y.DatePaid, %1").arg(column),
                f.values + leftValues + reachValues);
    for (int r = 0; r < rest.recordCount(); ++r) {
        const auto it = read.byNumber.find(read.keyOf(rest.at(r, 1).toString()));
        if (it != read.byNumber.end() && unread(rest, r)) {
            it->units += registerAmountUnits(rest.at(r, 2));
        }
    }
}

// ([memberType,] search[, start, end]) -> the number (ORNumber or APVNum), the latest day paid
// under it and the sum paid, newest first (a day's numbers by number), at most kRegisterListLimit
// numbers; numbers whose payments carry no day come after them, by number.
//
// The payments are walked from the latest day paid back (the index of the day paid, the number,
// the claim and the amount) as (day, number) pairs with their sums until kRegisterListLimit
// numbers are met; a number's first pair met is its latest day. The first round reads as many
// pairs as the list shows numbers (a receipt is mostly paid on one day); while a round holds too
// few numbers (a number paid on many days) the walk goes on from where it stopped, reading for
// each number still missing the pairs the last round read per new number found. Only the payments
// of the numbers shown that the walk did not reach are read again (their older days and those
// without a day), so the list costs the same whatever the history holds, and each payment read
// costs one look-up of its claim's member type at most.
data::RecordSet registerList(data::Db& db, const QVariantList& args, RegisterNumber number,
                             RegisterListCall call) {
    const QString column = QString::fromLatin1(registerNumberColumn(number));
    const QString name =
        number == RegisterNumber::Receipt ? QStringLiteral("ORNumber") : QStringLiteral("APVNum");
    const RegisterFilter f = registerFilter(db, args, number, call);
    const RegisterSerialPlans serial(db);
    const QString sum = QStringLiteral(", SUM(COALESCE(Y.Amount, 0)) ");
    const QString select = QStringLiteral("SELECT Y.DatePaid, %1").arg(column) + sum + f.from +
                           f.where + QStringLiteral(" AND Y.DatePaid IS NOT NULL");
    const QString order = QStringLiteral(
                              " GROUP BY Y.DatePaid, %1 ORDER BY Y.DatePaid DESC, %1 "
                              "DESC LIMIT ?")
                              .arg(column);
    // The pairs after the last one read (an earlier day, or the same day and a lower number).
    const QString after =
        QStringLiteral(" AND Y.DatePaid <= ? AND (Y.DatePaid < ? OR %1 < ?)").arg(column);
    RegisterRead read;
    read.kind = number;
    QVariantList last;
    bool everyDayRead = false;
    for (qint64 bound = kRegisterListLimit;;) {
        const data::RecordSet rows =
            last.isEmpty() ? db.open(select + order, f.values + QVariantList{bound})
                           : db.open(select + after + order, f.values + last + QVariantList{bound});
        const qsizetype before = read.numbers.size();
        read.add(rows);
        everyDayRead = rows.recordCount() < bound;
        if (rows.recordCount() > 0) {
            const int end = rows.recordCount() - 1;
            last = {rows.at(end, 0), rows.at(end, 0), rows.at(end, 1)};
        }
        if (read.numbers.size() >= kRegisterListLimit || everyDayRead) {
            break;
        }
        bound = registerNextBound(bound, read.numbers.size() - before,
                                  kRegisterListLimit - read.numbers.size());
    }
    const qsizetype dated = read.numbers.size();
    if (dated < kRegisterListLimit) {
        // Every day was read: the numbers paid without a day follow, and such payments of the
        // numbers listed count in their sums.
        const data::RecordSet undated = db.open(
            QStringLiteral("SELECT NULL, %1").arg(column) + sum + f.from + f.where +
                QStringLiteral(" AND Y.DatePaid IS NULL GROUP BY %1 ORDER BY %1").arg(column),
            f.values);
        read.add(undated);
    } else {
        registerReadTheRest(db, f, column, read, everyDayRead ? QVariant() : last.at(0));
    }
    // Newest day first, a day's numbers by number.
    const auto row = [&read](const QString& key) {
        const RegisterRead::Number& n = read.byNumber[key];
        return QVariantList{read.shown(key), n.latest, static_cast<double>(n.units) / 10000.0};
    };
    QList<QVariantList> rows;
    rows.reserve(read.numbers.size());
    for (qsizetype i = 0; i < dated;) {
        const QVariant day = read.byNumber.value(read.numbers.at(i)).latest;
        qsizetype j = i;
        while (j < dated && read.byNumber.value(read.numbers.at(j)).latest == day) {
            ++j;
        }
        QList<QVariantList> ofDay;
        for (qsizetype k = i; k < j; ++k) {
            ofDay.append(row(read.numbers.at(k)));
        }
        std::sort(ofDay.begin(), ofDay.end(), [](const QVariantList& a, const QVariantList& b) {
            return a.at(0).toString() < b.at(0).toString();
        });
        rows += ofDay;
        i = j;
    }
    for (qsizetype i = dated; i < read.numbers.size(); ++i) {
        rows.append(row(read.numbers.at(i)));
    }
    return data::RecordSet({name, QStringLiteral("DatePaid"), QStringLiteral("Amount")}, rows);
}

// (number[, memberType]) -> one row per claim paid under the receipt or voucher: IDNum,
// PatientName ("LAST, FIRST MIDDLE"), Amount (the claim's payments under that number),
// Confinement ("mm/dd/yyyy - mm/dd/yyyy"), IndexNumber; by patient name.
data::RecordSet registerBreakdown(data::Db& db, const QVariantList& args, RegisterNumber number,
                                  bool oneType) {
    const QString column = QString::fromLatin1(registerNumberColumn(number));
    QVariantList values;
    RegisterRead numbers;
    numbers.kind = number;
    const QString paid = numbers.match(db, column, {data::args::trimmed(args, 0)}, values);
    QString sql =
        QStringLiteral(
            "SELECT B.IDNum, COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || "
            "' ' || COALESCE(P.MiddleName, '') AS PatientName, B.Amount, ") +
        server::dateTextSql(db, QStringLiteral("P.AdmDate")) + QStringLiteral(" || ' - ' || ") +
        server::dateTextSql(db, QStringLiteral("P.DcrDate")) +
        QStringLiteral(
            " AS Confinement, COALESCE(P.IndexNumber, '') AS IndexNumber FROM (SELECT Y.IDNum, "
            "SUM(COALESCE(Y.Amount, 0)) AS Amount FROM Davrelon.tbMedPayment Y WHERE ") +
        paid +
        QStringLiteral(" GROUP BY Y.IDNum) B JOIN Davrelon.tbMedPatient P ON P.IDNum = B.IDNum");
    if (oneType) {
        sql += QStringLiteral(" WHERE ") + data::plans::filterOnly("P.MemberType") +
               QStringLiteral(" = ?");
        values << data::args::trimmed(args, 1);
    }
    sql += QStringLiteral(" ORDER BY PatientName, B.IDNum");
    return db.open(sql, values);
}

constexpr auto kRegisterReceipt = RegisterNumber::Receipt;
constexpr auto kRegisterVoucher = RegisterNumber::Voucher;

}  // namespace

// ('memberType', 'search'): the receipts of claims of one member type.
DAVRELON_PROCEDURE(Davre_ORList) {
    return registerList(db, args, kRegisterReceipt, {true, false});
}
// ('memberType', 'search', 'start', 'end'): the same, paid in the period.
DAVRELON_PROCEDURE(Davre_ORListByDateRange) {
    return registerList(db, args, kRegisterReceipt, {true, true});
}
// ('search'): the receipts of every member type.
DAVRELON_PROCEDURE(Davre_ORListAll) {
    return registerList(db, args, kRegisterReceipt, {false, false});
}
// ('search', 'start', 'end'): the same, paid in the period.
DAVRELON_PROCEDURE(Davre_ORListAllByDateRange) {
    return registerList(db, args, kRegisterReceipt, {false, true});
}
// The four voucher lists, as the receipt lists.
DAVRELON_PROCEDURE(Davre_APVList) {
    return registerList(db, args, kRegisterVoucher, {true, false});
}
DAVRELON_PROCEDURE(Davre_APVListByDateRange) {
    return registerList(db, args, kRegisterVoucher, {true, true});
}
DAVRELON_PROCEDURE(Davre_APVListAll) {
    return registerList(db, args, kRegisterVoucher, {false, false});
}
DAVRELON_PROCEDURE(Davre_APVListAllByDateRange) {
    return registerList(db, args, kRegisterVoucher, {false, true});
}

// ('receipt', 'memberType'): the claims of that member type paid under the receipt.
DAVRELON_PROCEDURE(Davre_ORBreakDownList) {
    return registerBreakdown(db, args, kRegisterReceipt, true);
}
// ('receipt'): every claim paid under the receipt.
DAVRELON_PROCEDURE(Davre_ORBreakDownListAll) {
    return registerBreakdown(db, args, kRegisterReceipt, false);
}
// ('voucher', 'memberType') and ('voucher'): the same by voucher.
DAVRELON_PROCEDURE(Davre_APVBreakDownList) {
    return registerBreakdown(db, args, kRegisterVoucher, true);
}
DAVRELON_PROCEDURE(Davre_APVBreakDownListAll) {
    return registerBreakdown(db, args, kRegisterVoucher, false);
}
