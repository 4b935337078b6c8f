// The receipts and vouchers under which the insurer's payments to the hospital were posted
// (Davrelon.tbMedPayment), and the claims each one paid: the lists of the payment registers'
// window. Read only. Every argument arrives as text: the member-type code as the claim holds
// it ("1", "2", ...), the search as the start of the number (empty: every number), the period
// as "mm/dd/yyyy" texts compared with the date paid, both days whole; an empty or unreadable
// start or end leaves that side of the period open.

#include <QDate>
#include <QSet>
#include <QStringList>

#include "data/Db.h"
#include "data/Procedures.h"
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

RegisterFilter registerFilter(const data::Db& db, const QVariantList& args, const QString& column,
                              RegisterListCall call) {
    int next = 0;
    const QString memberType = call.oneType ? data::args::trimmed(args, next++) : QString();
    const QString search = data::args::trimmed(args, next++);
    const server::lists::Condition starts = server::lists::startsWith(column, search);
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

// The numbers a list shows, newest first: the payments are walked from the latest day paid
// back (the index of the day paid and the number) as distinct (day, number) pairs until
// kRegisterListLimit numbers are found; a number's first pair met is its latest day. Numbers whose
// payments carry no day come after them, by number.
QVariantList registerNewestNumbers(data::Db& db, const RegisterFilter& f, const QString& column) {
    QVariantList numbers;
    QSet<QString> seen;
    const auto take = [&](const data::RecordSet& rows, int numberColumn) {
        for (int r = 0; r < rows.recordCount() && numbers.size() < kRegisterListLimit; ++r) {
            const QString number = rows.at(r, numberColumn).toString();
            if (!seen.contains(number)) {
                seen.insert(number);
                numbers << number;
            }
        }
    };
    const QString select = QStringLiteral("SELECT Y.DatePaid, %1 ").arg(column) + f.from + f.where +
                           QStringLiteral(" AND Y.DatePaid IS NOT NULL");
    const QString order = QStringLiteral(
                              " GROUP BY Y.DatePaid, %1 ORDER BY Y.DatePaid DESC, %1 "
                              "DESC LIMIT ?")
                              .arg(column);
    // The pairs after the last one read (an earlier day, or the same day and a lower number):
    // while a round holds too few numbers (a number paid on many days) the walk goes on from
    // where it stopped, each round four times the last, so no pair is read twice.
    const QString after =
        QStringLiteral(" AND Y.DatePaid <= ? AND (Y.DatePaid < ? OR %1 < ?)").arg(column);
    QVariantList last;
    for (int bound = 2 * kRegisterListLimit;; bound *= 4) {
        const data::RecordSet rows =
            last.isEmpty() ? db.open(select + order, f.values + QVariantList{bound})
                           : db.open(select + after + order, f.values + last + QVariantList{bound});
        take(rows, 1);
        if (numbers.size() >= kRegisterListLimit || rows.recordCount() < bound) {
            break;
        }
        const int end = rows.recordCount() - 1;
        last = {rows.at(end, 0), rows.at(end, 0), rows.at(end, 1)};
    }
    if (numbers.size() < kRegisterListLimit) {
        const data::RecordSet undated =
            db.open(QStringLiteral("SELECT DISTINCT %1 ").arg(column) + f.from + f.where +
                        QStringLiteral(" AND Y.DatePaid IS NULL ORDER BY %1").arg(column),
                    f.values);
        take(undated, 0);
    }
    return numbers;
}

// ([memberType,] search[, start, end]) -> the number (ORNumber or APVNum), the latest day paid
// under it and the sum paid, newest first, at most kRegisterListLimit numbers. Only the payments
// of the numbers shown are summed, so the list costs the same whatever the history holds.
data::RecordSet registerList(data::Db& db, const QVariantList& args, RegisterNumber number,
                             RegisterListCall call) {
    const QString column = QString::fromLatin1(registerNumberColumn(number));
    const QString name =
        number == RegisterNumber::Receipt ? QStringLiteral("ORNumber") : QStringLiteral("APVNum");
    const RegisterFilter f = registerFilter(db, args, column, call);
    QVariantList numbers = registerNewestNumbers(db, f, column);
    if (numbers.isEmpty()) {
        numbers << QString();  // no number is empty: the list comes back empty with its columns
    }
    QStringList marks;
    marks.reserve(numbers.size());
    for (int i = 0; i < numbers.size(); ++i) {
        marks << QStringLiteral("?");
    }
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS %2, MAX(Y.DatePaid) AS DatePaid, "
            "SUM(COALESCE(Y.Amount, 0)) AS Amount ")
            .arg(column, name) +
        f.from + f.where + QStringLiteral(" AND %1 IN (").arg(column) +
        marks.join(QLatin1Char(',')) +
        QStringLiteral(") GROUP BY %1 ORDER BY MAX(Y.DatePaid) DESC, %1").arg(column);
    return db.open(sql, f.values + numbers);
}

// (number[, memberType]) -> one row per claim paid under the receipt or voucher: IDNum,
// PatientName ("LAST, FIRST MIDDLE"), Amount (the claim's payments under that number),
// Confinement ("mm/dd/yyyy - mm/dd/yyyy"), IndexNumber; by patient name.
data::RecordSet registerBreakdown(data::Db& db, const QVariantList& args, RegisterNumber number,
                                  bool oneType) {
    const QString column = QString::fromLatin1(registerNumberColumn(number));
    QString sql =
        QStringLiteral(
            "SELECT B.IDNum, COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || "
            "' ' || COALESCE(P.MiddleName, '') AS PatientName, B.Amount, ") +
        server::dateTextSql(db, QStringLiteral("P.AdmDate")) + QStringLiteral(" || ' - ' || ") +
        server::dateTextSql(db, QStringLiteral("P.DcrDate")) +
        QStringLiteral(
            " AS Confinement, COALESCE(P.IndexNumber, '') AS IndexNumber FROM (SELECT Y.IDNum, "
            "SUM(COALESCE(Y.Amount, 0)) AS Amount FROM Davrelon.tbMedPayment Y WHERE %1 = ? "
            "GROUP BY Y.IDNum) B JOIN Davrelon.tbMedPatient P ON P.IDNum = B.IDNum")
            .arg(column);
    QVariantList values{data::args::trimmed(args, 0)};
    if (oneType) {
        sql += QStringLiteral(" WHERE P.MemberType = ?");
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
