#pragma once

#include <QDate>
#include <QString>

#include "data/DbError.h"

namespace data {

// A value a save refuses before it writes anything. The description is the clerk's message and
// names the field; the window shows it as it stands.
class ValueRefused : public DbError {
  public:
    using DbError::DbError;
};

// How an amount typed as text may be: an empty text counts 0 unless it is required; a number
// (thousands separators allowed) of at most two decimals, not negative unless a negative has a
// meaning there, and not above the largest amount the program keeps.
struct AmountRule {
    bool negativeAllowed = false;
    bool required = false;
};

// The checks every store runs on what a clerk typed, before its save writes anything: one
// FieldCheck collects the first refusal of a record's fields, in the order the clerk meets
// them, and throws it.
class FieldCheck {
  public:
    static constexpr double largestAmount = 999999999.99;

    // A text without control characters (tab and line breaks only where the box has several
    // lines) and of at most `maxLength` characters (0: any length).
    FieldCheck& text(const QString& field, const QString& value, int maxLength,
                     bool multiLine = false);
    // A key that must be there ("<field> is required.").
    FieldCheck& required(const QString& field, const QString& value);
    FieldCheck& amount(const QString& field, const QString& value, AmountRule rule = {});
    // An amount the window has read already: at most two decimals, not negative unless allowed,
    // not above the largest amount.
    FieldCheck& amount(const QString& field, double value, AmountRule rule = {});
    // A real date from `earliest` to `latest`; with `noDateAllowed` the no-date values
    // (01/01/1900, the zero date 12/30/1899) and an empty date pass too.
    FieldCheck& date(const QString& field, const QDate& value, const QDate& earliest,
                     const QDate& latest, bool noDateAllowed = false);
    // A date typed as text ("mm/dd/yyyy"): empty passes; else a real date in the range.
    FieldCheck& dateText(const QString& field, const QString& value, const QDate& earliest,
                         const QDate& latest);
    // A refusal of the caller's own.
    FieldCheck& refuseIf(bool refused, const QString& message);

    bool passed() const { return first_.isEmpty(); }
    // The first refusal ("" when every field passed).
    const QString& message() const { return first_; }
    // Throws ValueRefused with the first refusal; nothing when every field passed.
    void throwFirst() const;

    // Whether a text holds a control character; tab and line breaks count only where
    // `multiLine` is false.
    static bool hasControlCharacter(const QString& value, bool multiLine);

  private:
    QString first_;
};

// A date as the program shows it ("mm/dd/yyyy").
QString fieldDateText(const QDate& date);

}  // namespace data
