#include "data/PaymentOrders.h"

#include <algorithm>

#include "data/Db.h"
#include "data/RecordSet.h"

namespace data {

namespace {

// PaymentOrder is text holding a whole number; anything else counts as 0.
qint64 paymentOrderNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

Counter paymentOrderCounter(const QString& idKey) {
    return {QStringLiteral("PaymentOrder"), idKey, Counter::Stored::AlsoElsewhere, [idKey](Db& d) {
                qint64 largest = 0;
                RecordSet rs = d.open(QStringLiteral("SELECT PaymentOrder FROM "
                                                     "Davrelon.tbMedPayment WHERE IDNum = ?"),
                                      {idKey});
                for (; !rs.eof(); rs.moveNext()) {
                    largest = std::max(largest,
                                       paymentOrderNumber(rs.text(QStringLiteral("PaymentOrder"))));
                }
                return largest;
            }};
}

QString insertPayment(Db& db, const QString& idKey, const QVariant& amount,
                      const QVariant& datePaid, const QString& orNumber, const QString& userId,
                      const QVariant& tax) {
    const QString order = QString::number(drawNumber(db, paymentOrderCounter(idKey)));
    db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedPayment (IDNum, ORNumber, PaymentOrder, "
                              "Amount, DatePaid, UserID, DatePosted, Tax) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {idKey, orNumber, order, amount, datePaid, userId, db.serverNow(), tax});
    return order;
}

QStringList receiptForms(const QString& orNumber) {
    QString bare = orNumber.trimmed();
    if (bare.startsWith(QLatin1String("OR"))) {
        bare = bare.mid(2);
    }
    QStringList forms{orNumber.trimmed()};
    auto add = [&forms](const QString& form) {
        if (!form.isEmpty() && !forms.contains(form)) {
            forms << form;
        }
    };
    add(bare);
    add(QStringLiteral("OR") + bare);
    // A receipt that carries the trailing "N" was also stored without it.
    if (bare.endsWith(QLatin1Char('N'))) {
        const QString plain = bare.chopped(1);
        add(plain);
        add(QStringLiteral("OR") + plain);
    }
    return forms;
}

QString receiptMatch(const QString& column, const QString& orNumber, QVariantList& params) {
    const QStringList forms = receiptForms(orNumber);
    QStringList marks;
    for (const QString& form : forms) {
        marks << QStringLiteral("?");
        params << form;
    }
    return column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

}  // namespace data
