/*
 * Reads procedure arguments by position, turning missing, null and differently typed values into
 * one predictable form. All readers go through value, so an index out of range reads like a null
 * argument instead of failing. Text, dates and numbers then each apply their own fallback: an
 * empty string, an invalid date or 0.
 */
#include "data/ProcedureArgs.h"

#include "data/LookupSupport.h"
#include "data/RecordSet.h"

namespace data::args {

QVariant value(const QVariantList& args, int i) {
    return i >= 0 && i < args.size() ? args[i] : QVariant();
}

namespace {

QString asGiven(const QVariantList& args, int i) {
    const QVariant v = value(args, i);
    if (!v.isValid() || v.isNull()) {
        // Empty but not null, so a missing argument does not turn into a database NULL when bound.
        return QStringLiteral("");
    }
    return variantText(v);
}

}  // namespace

QString text(const QVariantList& args, int i) {
    return lookup::key(asGiven(args, i));
}

QString trimmed(const QVariantList& args, int i) {
    return asGiven(args, i).trimmed();
}

QDateTime dateTime(const QVariantList& args, int i) {
    const QVariant v = value(args, i);
    if (!v.isValid() || v.isNull()) {
        return {};
    }
    if (v.metaType().id() == QMetaType::QDate) {
        return QDateTime(v.toDate(), QTime(0, 0));
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        return v.toDateTime();
    }
    return lookup::readDateText(v.toString());
}

QDate date(const QVariantList& args, int i) {
    // A day whose midnight the local zone skips keeps its date, though QDateTime calls its
    // midnight invalid; no date gives none.
    return dateTime(args, i).date();
}

double number(const QVariantList& args, int i) {
    const QVariant v = value(args, i);
    if (!v.isValid() || v.isNull()) {
        return 0.0;
    }
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok) {
        return d;
    }
    // Reached when the text is no number: "12abc" gives 0, while a boolean true, whose text is
    // "true", still gives 1.
    return v.toDouble();
}

}  // namespace data::args
