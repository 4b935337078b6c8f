#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The tokens of a template text, written in braces:
//   {Field}            a column of the report's data
//   {?Name}            a parameter field
//   {@Name}            a formula field
//   {sum:Field} {avg:Field} {min:Field} {max:Field} {count:Field} {count}
//                      an aggregate over the rows of the group, report or page (by band)
//   {PageNumber} {TotalPages} {PrintDate} {PrintTime} {ReportTitle} {ReportComments}
//   {RecordNumber}     special fields
// A token may carry its own format after a bar: {Amount|#,##0.00}, {?DATESIGNED|mmmm d, yyyy}.
// "{{" and "}}" are literal braces.
enum class TokenKind { Field, Param, Formula, Aggregate, Special };
enum class AggFunc { Sum, Count, Avg, Min, Max };
enum class SpecialField {
    PageNumber,
    TotalPages,
    PrintDate,
    PrintTime,
    ReportTitle,
    ReportComments,
    RecordNumber
};

struct Token {
    TokenKind kind = TokenKind::Field;
    QString name;  // field, parameter or formula name; the aggregated field
    AggFunc func = AggFunc::Sum;
    SpecialField special = SpecialField::PageNumber;
    QString format;
    int aggIndex = -1;  // position of the aggregate in its report's list (set by the loader)
};

struct TextSegment {
    QString literal;
    bool isToken = false;
    Token token;
};

// A text with tokens, parsed once when the template is read.
class TextTemplate {
  public:
    TextTemplate() = default;
    // Throws ReportError for an unclosed or empty token.
    static TextTemplate parse(const QString& text);

    bool isEmpty() const { return segments_.empty(); }
    // The one token of a text that is nothing else, or nullptr.
    const Token* singleToken() const;
    std::vector<TextSegment>& segments() { return segments_; }
    const std::vector<TextSegment>& segments() const { return segments_; }
    const QString& source() const { return source_; }

  private:
    std::vector<TextSegment> segments_;
    QString source_;
};

// What tokens are evaluated against: the row, the parameter values and formulas of one
// (sub-)report, the aggregates of the band being drawn and the page.
class EvalScope {
  public:
    virtual ~EvalScope() = default;
    virtual QVariant field(const QString& name) const = 0;
    virtual QVariant param(const QString& name) const = 0;
    virtual QVariant formula(const QString& name) const = 0;
    virtual QVariant variable(const QString& name) const = 0;  // formula variables
    virtual QVariant aggregate(const Token& token) const = 0;
    virtual QVariant special(SpecialField field) const = 0;
    // The format a token takes when neither it nor its element gives one (currency fields).
    virtual QString defaultFormat(const Token&) const { return QString(); }
};

QVariant evaluate(const Token& token, const EvalScope& scope);
// The text of a template; tokens without a format of their own take elementFormat.
QString evaluateText(const TextTemplate& text, const EvalScope& scope,
                     const QString& elementFormat = QString());
// The value of a one-token template (a number stays a number), else its text.
QVariant evaluateValue(const TextTemplate& text, const EvalScope& scope);

// A condition of an element or band ("if" attribute):
//   operand [op operand], joined with and, or, not and parentheses; op is = <> != < > <= >=;
//   an operand is a token {…}, a quoted text, a number, true/false or the name of a formula
//   variable (ShowTrackingNumber). A lone operand is true when it is True, a non-zero number
//   or a text other than "", "0" and "False".
class Condition {
  public:
    Condition() = default;
    static Condition parse(const QString& text);  // throws ReportError
    bool empty() const { return root_ == nullptr; }
    bool evaluate(const EvalScope& scope) const;
    // Every token of the condition (the loader numbers aggregates through it).
    void forEachToken(const std::function<void(Token&)>& f);
    void forEachToken(const std::function<void(const Token&)>& f) const;

    struct Node;

  private:
    std::shared_ptr<Node> root_;
};

}  // namespace engine
