/*
 * Carries one computation from a procedure's positional argument list to its row in
 * Davrelon.tbMedActual. readComputationArgs turns the arguments into a ComputationRow, and
 * saveComputationRow builds matching lists of columns and values from such a row, trying an UPDATE
 * first and an INSERT when no row was there. Amounts are matched by position alone, so the
 * argument order, the groups of the row and computationAmountColumns must all stay actual,
 * insurer, patient.
 */
#include "computation/ComputationRow.h"

#include <QStringList>

#include "data/Db.h"
#include "data/DbError.h"
#include "data/LookupSupport.h"
#include "data/Procedures.h"

namespace computation {

// The save finds a column at group * 4 + category, so the order here decides where an amount
// lands: the insurer's drugs (group 1, category 1) go to index 5, MedDrug.
const QStringList& computationAmountColumns() {
    static const QStringList columns{
        QStringLiteral("ActualRoomBoard"), QStringLiteral("ActualDrug"),
        QStringLiteral("ActualOthers"),    QStringLiteral("ActualOR"),
        QStringLiteral("MedRoomBoard"),    QStringLiteral("MedDrug"),
        QStringLiteral("MedOthers"),       QStringLiteral("MedOR"),
        QStringLiteral("PatRoomBoard"),    QStringLiteral("PatDrug"),
        QStringLiteral("PatOthers"),       QStringLiteral("PatOR")};
    return columns;
}

namespace {

const QStringList& refundColumns() {
    static const QStringList columns{QStringLiteral("RefundRoomBoard"),
                                     QStringLiteral("RefundDrug"), QStringLiteral("RefundOthers"),
                                     QStringLiteral("RefundOR")};
    return columns;
}

}  // namespace

// columns and values grow in step, since the n-th value is bound to the n-th placeholder; a column
// added without its value would shift every value after it.
void saveComputationRow(data::Db& db, const ComputationRow& row) {
    QStringList columns{QStringLiteral("HospNum")};
    QVariantList values{row.hospNum};
    const ComputationRow::Amounts* groups[] = {&row.actual, &row.insurer, &row.patient};
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 4; ++i) {
            columns.append(computationAmountColumns().at(g * 4 + i));
            values.append((*groups[g])[static_cast<size_t>(i)].toVariant());
        }
    }
    // Optional parts are left out of the column list instead of being sent as null, so an UPDATE
    // does not touch what the row already holds there.
    if (row.refund) {
        for (int i = 0; i < 4; ++i) {
            columns.append(refundColumns().at(i));
            values.append((*row.refund)[static_cast<size_t>(i)].toVariant());
        }
    }
    columns.append(QStringLiteral("UserID"));
    values.append(row.userId);
    if (row.submissionCode) {
        columns.append(QStringLiteral("SubmissionCode"));
        values.append(*row.submissionCode);
    }
    if (row.patientKind) {
        columns.append(QStringLiteral("PatientKind"));
        values.append(*row.patientKind);
    }
    columns.append(
        {QStringLiteral("RUVPoints"), QStringLiteral("RVS"), QStringLiteral("DateComputed")});
    // The RVS code without blanks at either end, whichever save sends it: the windows show it
    // after a blank.
    values.append({row.ruvPoints, row.rvs.trimmed(), db.serverNow()});

    const QString idKey = data::lookup::key(row.idNum);
    data::Transaction tx(db);
    // The column names are this function's own constants; every value is bound.
    QStringList assignments;
    for (const QString& c : columns) {
        assignments.append(c + QStringLiteral(" = ?"));
    }
    // The key is bound last here, for the WHERE, but first in the INSERT below, where IDNum leads
    // the column list.
    QVariantList updateValues = values;
    updateValues.append(idKey);
    const int n = db.execute(QStringLiteral("UPDATE Davrelon.tbMedActual SET %1 WHERE IDNum = ?")
                                 .arg(assignments.join(QStringLiteral(", "))),
                             updateValues);
    // No row was updated, so the claim has no computation row yet and this save creates it.
    if (n == 0) {
        QStringList marks;
        // Runs to columns.size() inclusive to give one mark more than the listed columns, for
        // IDNum: the shortest row has 17 columns and needs 18 marks.
        for (qsizetype i = 0; i <= columns.size(); ++i) {
            marks.append(QStringLiteral("?"));
        }
        QVariantList insertValues{idKey};
        insertValues.append(values);
        db.execute(QStringLiteral("INSERT INTO Davrelon.tbMedActual (IDNum, %1) VALUES (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   insertValues);
    }
    tx.commit();
}

namespace {

// A text loses its blanks and every comma before it is parsed, so "1,250.50" is read as 1250.50; a
// value that is not a text is converted directly.
ui::Money amountArg(const QVariantList& args, int i) {
    const QVariant v = data::args::value(args, i);
    if (v.metaType().id() == QMetaType::QString) {
        QString text = v.toString().trimmed();
        text.remove(QLatin1Char(','));
        if (text.isEmpty()) {
            return ui::Money();
        }
        const std::optional<ui::Money> m = ui::Money::parse(text);
        if (!m) {
            throw data::DbError(
                QStringLiteral("Error converting data type varchar to numeric ('%1').").arg(text));
        }
        return *m;
    }
    return ui::Money::fromVariant(v);
}

// Unlike amountArg, this takes no thousands separators or decimals: "1,000" and "12.5" both throw.
int intArg(const QVariantList& args, int i) {
    const QString text = data::args::trimmed(args, i);
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        throw data::DbError(
            QStringLiteral("Conversion failed when converting the value '%1' to int.").arg(text));
    }
    return n;
}

}  // namespace

// shortCount must agree with withCodes: the reads below use up 17 values, or 19 with the two
// codes, and 4 more when refunds are sent.
ComputationRow readComputationArgs(const QString& procedure, const QVariantList& args,
                                   int shortCount, bool withCodes) {
    // The number of values is the only sign that refunds were sent, and it moves everything behind
    // them: the user code stands at index 14 without refunds and at 18 with them.
    const bool refunds = args.size() == shortCount + 4;
    if (args.size() != shortCount && !refunds) {
        throw data::DbError(QStringLiteral("Procedure %1 expects %2 or %3 values, %4 were given.")
                                .arg(procedure)
                                .arg(shortCount)
                                .arg(shortCount + 4)
                                .arg(args.size()));
    }
    ComputationRow row;
    row.idNum = data::args::text(args, 0);
    row.hospNum = data::args::text(args, 1);
    // One running index serves all the reads that follow, so their order is the order of the
    // procedure's parameters.
    int i = 2;
    for (ComputationRow::Amounts* group : {&row.actual, &row.insurer, &row.patient}) {
        for (ui::Money& amount : *group) {
            amount = amountArg(args, i++);
        }
    }
    if (refunds) {
        ComputationRow::Amounts refund{};
        for (ui::Money& amount : refund) {
            amount = amountArg(args, i++);
        }
        row.refund = refund;
    }
    row.userId = data::args::text(args, i++);
    if (withCodes) {
        // Once codes are expected, an empty one becomes 0 and is written over the stored value;
        // only a call without codes leaves the stored ones alone.
        row.submissionCode = intArg(args, i++);
        row.patientKind = intArg(args, i++);
    }
    row.ruvPoints = amountArg(args, i++).toDouble();
    // The RVS code is stored without blanks at either end: one shape of the call passes the
    // window's RVS caption untrimmed.
    row.rvs = data::args::trimmed(args, i);
    return row;
}

}  // namespace computation
