/*
 * Holds the small rules that look-ups share: comparing keys, choosing tables by the kind of
 * admission, refusing nulls and turning values into text. hasRows and SharedRecordset query
 * through connection() instead of taking a database as an argument. SharedRecordset borrows its
 * caller's recordset slot and empties it both when it is made and when it goes out of scope.
 */
#include "data/LookupSupport.h"

#include "data/Db.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "ui/values/ConversionError.h"
#include "ui/values/Conversions.h"
#include "ui/values/Formats.h"

namespace data::lookup {

QString key(const QString& value) {
    qsizetype n = value.size();
    // Only blanks at the end are dropped: " AB  " becomes " AB", and a key of nothing but blanks
    // becomes empty.
    while (n > 0 && value.at(n - 1) == QLatin1Char(' ')) {
        --n;
    }
    return value.left(n);
}

bool isInPatient(const QString& idNum) {
    // The empty test must come first, because back() needs a character. An empty number therefore
    // counts as no in-patient and gets the out-patient tables.
    return !idNum.isEmpty() && idNum.back() >= QLatin1Char('0') && idNum.back() <= QLatin1Char('9');
}

QString registrationTable(const QString& idNum) {
    return isInPatient(idNum) ? QStringLiteral("Patient_Data.tbPatient")
                              : QStringLiteral("Patient_Data.tbOutPatient");
}

QString billTable(const QString& idNum) {
    return isInPatient(idNum) ? QStringLiteral("Billing.tbBillDailyBill")
                              : QStringLiteral("Billing.tbBillOPDailyOut");
}

void invalidUseOfNull() {
    throw ui::ConversionError(ui::ConversionError::InvalidUseOfNull);
}

QString requiredText(const RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        invalidUseOfNull();
    }
    return rs.text(column);
}

int requiredInt(const RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        invalidUseOfNull();
    }
    return rs.toInt(column);
}

double requiredDouble(const RecordSet& rs, const QString& column) {
    if (rs.isNull(column)) {
        invalidUseOfNull();
    }
    return rs.toDouble(column);
}

QString numberText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return QStringLiteral("");
    }
    // The value passes through a double, so this suits plain numbers; amountText goes through
    // Money to stay exact.
    return ui::CStr(ui::CDbl(value));
}

QString amountText(const QVariant& value, const QString& mask) {
    return ui::Format(ui::Money::fromVariant(value), mask);
}

QString generalDate(const QDateTime& value) {
    return value.isValid() ? ui::DateText(value) : QStringLiteral("");
}

QString monthFirst(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("");
}

QDateTime readDateText(const QString& text) {
    return ui::IsDate(text) ? ui::CDate(text) : QDateTime();
}

bool hasRows(const QString& sql, const QVariantList& params) {
    return connection().open(sql, params).recordCount() > 0;
}

// The slot is kept by reference, so the variable passed in must outlive this object.
SharedRecordset::SharedRecordset(std::shared_ptr<RecordSet>& slot) : slot_(slot) {
    if (slot_) {
        slot_->close();
        slot_.reset();
    }
}

SharedRecordset::~SharedRecordset() {
    if (slot_) {
        slot_->close();
        slot_.reset();
    }
}

RecordSet& SharedRecordset::open(const QString& sql, const QVariantList& params) {
    // The query runs before the slot is assigned, so one that throws leaves the slot as it was. A
    // second open or call replaces the recordset, so a reference returned earlier must not be used
    // after it.
    slot_ = std::make_shared<RecordSet>(connection().open(sql, params));
    return *slot_;
}

RecordSet& SharedRecordset::call(const QString& procedure, const QVariantList& args) {
    slot_ = std::make_shared<RecordSet>(connection().call(procedure, args));
    return *slot_;
}

}  // namespace data::lookup
