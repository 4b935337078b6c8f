#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

#include "data/RecordSet.h"

namespace data {
class Db;
}

// What the shared look-ups of modTemp and mdlMembers have in common.
namespace data::lookup {

// A key as the server compares it: trailing blanks do not count, leading blanks do.
QString key(const QString& value);

// True when the admission number ends in a digit: an in-patient admission.
bool isInPatient(const QString& idNum);

// A column that the look-up converts without a null guard: a null fails as a conversion
// (ui::ConversionError "Invalid use of Null").
QString requiredText(const RecordSet& rs, const QString& column);
int requiredInt(const RecordSet& rs, const QString& column);
double requiredDouble(const RecordSet& rs, const QString& column);
[[noreturn]] void invalidUseOfNull();

// A number as its plain text: no grouping, a point and fraction digits only when it has a
// fraction ("2", "2.5"); null reads as "".
QString numberText(const QVariant& value);

// An amount column formatted with a number mask ("###,##0.00", "#######.00", ...), read
// exactly as an amount; null reads as 0.
QString amountText(const QVariant& value, const QString& mask);

// The general date text of a date-time (ui::DateText); "" for an invalid value.
QString generalDate(const QDateTime& value);

// A date as "MM/dd/yyyy" (two-digit month and day); "" for an invalid date.
QString monthFirst(const QDate& date);

// A date text read as the program reads it (month first); an invalid QDateTime when the text
// is not a date.
QDateTime readDateText(const QString& text);

// The registration table of the two-way kind rule: Patient_Data.tbPatient for a number ending
// in a digit, Patient_Data.tbOutPatient for any other (a direct filer's "D" included).
QString registrationTable(const QString& idNum);
// The billing table of the same rule: Billing.tbBillDailyBill or Billing.tbBillOPDailyOut.
QString billTable(const QString& idNum);

// Does the query find at least one row.
bool hasRows(const QString& sql, const QVariantList& params = {});

// One of the two shared recordsets, taken for one look-up: whatever it held is closed first,
// and it is released when the look-up ends.
class SharedRecordset {
  public:
    explicit SharedRecordset(std::shared_ptr<RecordSet>& slot);
    ~SharedRecordset();
    SharedRecordset(const SharedRecordset&) = delete;
    SharedRecordset& operator=(const SharedRecordset&) = delete;

    RecordSet& open(const QString& sql, const QVariantList& params = {});
    RecordSet& call(const QString& procedure, const QVariantList& args = {});

  private:
    std::shared_ptr<RecordSet>& slot_;
};

}  // namespace data::lookup
