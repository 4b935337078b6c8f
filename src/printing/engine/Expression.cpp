/*
 * Reads template texts and conditions into parsed forms and evaluates them against an EvalScope.
 * TextTemplate::parse cuts a text into literal pieces and tokens, while ConditionParser, a
 * recursive descent reader, builds a tree of nodes; both hand what stands between braces to
 * parseToken. Evaluation meets in evaluate(Token), which asks the scope for the value that the
 * token's kind calls for. Parsing is separate, so one parsed text or condition can be evaluated
 * for many rows. A text that cannot be read raises ReportError at parsing.
 */
#include "printing/engine/Expression.h"

#include <algorithm>

#include "printing/engine/ReportError.h"
#include "printing/engine/Value.h"

namespace engine {

// The comparison of a condition's node (a member of the node, so not file-local).
enum class Op { None, Eq, Ne, Lt, Gt, Le, Ge };

namespace {

struct SpecialName {
    const char* name;
    SpecialField field;
};

// The names are lower case because parseToken compares them with the lower-cased token.
constexpr SpecialName specialNames[] = {
    {"pagenumber", SpecialField::PageNumber},     {"totalpages", SpecialField::TotalPages},
    {"printdate", SpecialField::PrintDate},       {"printtime", SpecialField::PrintTime},
    {"reporttitle", SpecialField::ReportTitle},   {"reportcomments", SpecialField::ReportComments},
    {"recordnumber", SpecialField::RecordNumber},
};

struct AggName {
    const char* name;
    AggFunc func;
};

constexpr AggName aggNames[] = {{"sum", AggFunc::Sum},
                                {"count", AggFunc::Count},
                                {"avg", AggFunc::Avg},
                                {"min", AggFunc::Min},
                                {"max", AggFunc::Max}};

// Takes the text between the braces; source is the whole text around it and serves only the error
// messages. The order of the tests decides the kind: the ? and @ marks, then aggregates, then
// special names, and what is left is a field. A data column called PageNumber can therefore not be
// reached as a field.
Token parseToken(const QString& body, const QString& source) {
    Token t;
    QString inner = body;
    // The first bar ends the name and later ones belong to the format: "Amount|0|x" gives the name
    // "Amount" and the format "0|x".
    const int bar = inner.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        t.format = inner.mid(bar + 1);
        inner = inner.left(bar);
    }
    inner = inner.trimmed();
    // Both "{ }" and "{|0.00}" end here, as nothing is left once the format and the blanks are
    // gone.
    if (inner.isEmpty()) {
        throw ReportError(QStringLiteral("An empty field {} in \"%1\".").arg(source));
    }
    if (inner.startsWith(QLatin1Char('?'))) {
        t.kind = TokenKind::Param;
        t.name = inner.mid(1).trimmed();
        return t;
    }
    if (inner.startsWith(QLatin1Char('@'))) {
        t.kind = TokenKind::Formula;
        t.name = inner.mid(1).trimmed();
        return t;
    }
    const QString lower = inner.toLower();
    for (const AggName& a : aggNames) {
        const QString n = QLatin1String(a.name);
        // The colon is part of the test, so that a field such as Summary or MinQty is not taken
        // for an aggregate. A bare "sum" does match and is refused below for want of a field.
        if (lower == n || lower.startsWith(n + QLatin1Char(':'))) {
            t.kind = TokenKind::Aggregate;
            t.func = a.func;
            // For "sum:Amount" the name starts at 3 + 1 = 4, which gives "Amount". For a bare
            // "count" the start, 6, lies past the end and mid returns an empty text, which stands
            // for counting rows.
            t.name = inner.mid(n.size() + 1).trimmed();
            if (t.name.isEmpty() && a.func != AggFunc::Count) {
                throw ReportError(QStringLiteral("The aggregate {%1} names no field in \"%2\".")
                                      .arg(inner, source));
            }
            return t;
        }
    }
    for (const SpecialName& s : specialNames) {
        if (lower == QLatin1String(s.name)) {
            t.kind = TokenKind::Special;
            t.special = s.field;
            return t;
        }
    }
    t.kind = TokenKind::Field;
    t.name = inner;
    return t;
}

// ---- conditions ----

QVariant literalOperand(const QString& text) {
    // A quoted number stays text; compareValues reads it as a number only when the other side is
    // one.
    return text;
}

// The result is below, equal to or above zero. A date on either side makes it a comparison of
// dates, then numbers are tried, then text. The text '10' against the number 9 compares as 10 > 9,
// while '10' against '9' compares as text and comes out smaller, since "1" sorts before "9".
int compareValues(const QVariant& a, const QVariant& b) {
    if (isDateValue(a) || isDateValue(b)) {
        // Brings either side to a date with a time; a plain date counts as its midnight.
        auto asDateTime = [](const QVariant& v) {
            if (v.metaType().id() == QMetaType::QDateTime) {
                return v.toDateTime();
            }
            if (v.metaType().id() == QMetaType::QDate) {
                return QDateTime(v.toDate(), QTime(0, 0));
            }
            QDateTime dt = parseDateTime(v.toString());
            if (!dt.isValid()) {
                dt = QDateTime(parseDate(v.toString()), QTime(0, 0));
            }
            return dt;
        };
        const QDateTime x = asDateTime(a);
        const QDateTime y = asDateTime(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const bool numeric = (isNumber(a) || a.metaType().id() == QMetaType::Bool) &&
                         (isNumber(b) || b.metaType().id() == QMetaType::Bool);
    if (numeric) {
        const double x = toNumber(a);
        const double y = toNumber(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // One side is a number and the other perhaps a text holding one; unless both convert, the
    // comparison falls through to text.
    if (isNumber(a) || isNumber(b)) {
        bool okA = false;
        bool okB = false;
        const double x = a.toString().trimmed().toDouble(&okA);
        const double y = b.toString().trimmed().toDouble(&okB);
        if (okA && okB) {
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    const QString x = formatValue(a);
    const QString y = formatValue(b);
    // QString::compare minds the case by default, so 'Yes' and 'yes' differ.
    return x.compare(y);
}

}  // namespace

// One node of the parsed tree. The kind tells which of the other fields count: terms for a chain,
// left and right with op for a comparison, and token, literal or name for an operand.
struct Condition::Node {
    enum class Kind { And, Or, Not, Compare, Token, Literal, Variable } kind = Kind::Literal;
    // And, Or: every term of the chain side by side, so that a long chain is no deep tree.
    std::vector<std::shared_ptr<Node>> terms;
    std::shared_ptr<Node> left;   // Not, Compare
    std::shared_ptr<Node> right;  // Compare
    Op op = Op::None;
    Token token;
    QVariant literal;
    QString name;
};

namespace {

using NodePtr = std::shared_ptr<Condition::Node>;
using NodeKind = Condition::Node::Kind;

// How deep parentheses and "not" may nest in a condition; the reader (and the evaluation)
// recurses once per level, so a deeper condition is refused before it exhausts the stack.
constexpr int maxConditionDepth = 100;

// How much of a condition an error message quotes.
constexpr qsizetype quotedLength = 120;

// Each parse method takes its part off the text and leaves pos_ behind it. From the loosest to the
// tightest binding the calls go parseOr, parseAnd, parseNot, parseCompare, parseOperand, and a
// parenthesis starts again at parseOr. So "a or b and not c = 1" reads as a or (b and (not (c =
// 1))).
class ConditionParser {
  public:
    explicit ConditionParser(const QString& text) : text_(text) {}

    NodePtr parse() {
        NodePtr n = parseOr();
        skipSpace();
        // The grammar may stop before the end, as in "a = 1 = 2", where one comparison is read and
        // "= 2" stays behind; the rest is refused rather than ignored.
        if (pos_ < text_.size()) {
            fail(QStringLiteral("unexpected \"%1\"").arg(text_.mid(pos_)));
        }
        return n;
    }

  private:
    [[noreturn]] void fail(const QString& why) const {
        const QString quoted =
            text_.size() <= quotedLength ? text_ : text_.left(quotedLength) + QStringLiteral("...");
        throw ReportError(
            QStringLiteral("The condition \"%1\" cannot be read: %2.").arg(quoted, why));
    }

    // One level of nesting (a parenthesis or a "not") while it is read.
    class Level {
      public:
        explicit Level(ConditionParser& parser) : parser_(parser) {
            // The test comes before the count goes up, so 100 levels pass and the 101st is
            // refused. A constructor that throws runs no destructor, hence depth_ must not have
            // been raised yet.
            if (parser_.depth_ >= maxConditionDepth) {
                parser_.fail(
                    QStringLiteral("it nests more than %1 levels deep").arg(maxConditionDepth));
            }
            ++parser_.depth_;
        }
        // Gives the level back on the way out, so parentheses side by side do not add up.
        ~Level() { --parser_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

      private:
        ConditionParser& parser_;
    };

    void skipSpace() {
        while (pos_ < text_.size() && text_[pos_].isSpace()) {
            ++pos_;
        }
    }

    // Takes the word if it stands next, whatever its case. On a miss only the blanks before it are
    // skipped, so the caller can try something else from the same place.
    bool keyword(const char* word) {
        skipSpace();
        const QString w = QLatin1String(word);
        if (text_.mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) != 0) {
            return false;
        }
        // The word must end here: "order" does not begin with the keyword "or", nor "notes" with
        // "not".
        const qsizetype after = pos_ + w.size();
        if (after < text_.size() &&
            (text_[after].isLetterOrNumber() || text_[after] == QLatin1Char('_'))) {
            return false;
        }
        pos_ = after;
        return true;
    }

    NodePtr binary(NodeKind kind, NodePtr l, NodePtr r) {
        auto n = std::make_shared<Condition::Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // A chain "a or b or c" (kind Or, terms read by parseAnd) or "a and b and c" (kind And,
    // terms read by parseNot); a single term stands for itself.
    NodePtr chain(NodeKind kind, const char* word, NodePtr (ConditionParser::*term)()) {
        NodePtr first = (this->*term)();
        if (!keyword(word)) {
            return first;
        }
        // Reached only once a second term is announced, so a chain node holds two terms or more,
        // in the order of the text.
        auto n = std::make_shared<Condition::Node>();
        n->kind = kind;
        n->terms.push_back(std::move(first));
        do {
            n->terms.push_back((this->*term)());
        } while (keyword(word));
        return n;
    }

    NodePtr parseOr() { return chain(NodeKind::Or, "or", &ConditionParser::parseAnd); }

    NodePtr parseAnd() { return chain(NodeKind::And, "and", &ConditionParser::parseNot); }

    NodePtr parseNot() {
        bool negated = keyword("not");
        if (!negated) {
            skipSpace();
            // A "!" followed by "=" is the operator "!=" and no negation, so it is not taken here.
            negated = pos_ < text_.size() && text_[pos_] == QLatin1Char('!') &&
                      !(pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('='));
            if (negated) {
                ++pos_;
            }
        }
        if (negated) {
            // A "not" costs a level because parseNot calls itself; "not (" costs two, one here and
            // one in parseOperand.
            const Level level(*this);
            return binary(NodeKind::Not, parseNot(), nullptr);
        }
        return parseCompare();
    }

    NodePtr parseCompare() {
        NodePtr l = parseOperand();
        skipSpace();
        // The two-character operators stand first. With "<" ahead of "<=", the text "a <= 1" would
        // be cut after "<" and the next operand would begin with "=", which parseOperand refuses.
        static const struct {
            const char* text;
            Op op;
        } ops[] = {{"<>", Op::Ne}, {"!=", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
                   {"=", Op::Eq},  {"<", Op::Lt},  {">", Op::Gt}};
        for (const auto& o : ops) {
            const QString t = QLatin1String(o.text);
            if (text_.mid(pos_, t.size()) == t) {
                pos_ += t.size();
                NodePtr n = binary(NodeKind::Compare, l, parseOperand());
                n->op = o.op;
                return n;
            }
        }
        return l;
    }

    NodePtr parseOperand() {
        skipSpace();
        if (pos_ >= text_.size()) {
            fail(QStringLiteral("an operand is missing"));
        }
        auto n = std::make_shared<Condition::Node>();
        const QChar c = text_[pos_];
        if (c == QLatin1Char('(')) {
            ++pos_;
            const Level level(*this);
            NodePtr inner = parseOr();
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != QLatin1Char(')')) {
                fail(QStringLiteral("a closing parenthesis is missing"));
            }
            ++pos_;
            return inner;
        }
        if (c == QLatin1Char('{')) {
            // The token ends at the first closing brace, so neither its name nor its format can
            // contain one.
            const qsizetype close = text_.indexOf(QLatin1Char('}'), pos_);
            if (close < 0) {
                fail(QStringLiteral("a field is not closed"));
            }
            n->kind = NodeKind::Token;
            n->token = parseToken(text_.mid(pos_ + 1, close - pos_ - 1), text_);
            pos_ = close + 1;
            return n;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Only the quote character that opened the text closes it, and there is no escape; an
            // apostrophe can stand within double quotes.
            const qsizetype close = text_.indexOf(c, pos_ + 1);
            if (close < 0) {
                fail(QStringLiteral("a text is not closed"));
            }
            n->kind = NodeKind::Literal;
            n->literal = literalOperand(text_.mid(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            return n;
        }
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            qsizetype end = pos_ + 1;
            while (end < text_.size() && (text_[end].isDigit() || text_[end] == QLatin1Char('.'))) {
                ++end;
            }
            bool ok = false;
            const double d = text_.mid(pos_, end - pos_).toDouble(&ok);
            if (!ok) {
                fail(QStringLiteral("\"%1\" is no number").arg(text_.mid(pos_, end - pos_)));
            }
            n->kind = NodeKind::Literal;
            n->literal = d;
            pos_ = end;
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype end = pos_ + 1;
            while (end < text_.size() &&
                   (text_[end].isLetterOrNumber() || text_[end] == QLatin1Char('_'))) {
                ++end;
            }
            const QString word = text_.mid(pos_, end - pos_);
            pos_ = end;
            // The two truth words are tested first, so a formula variable called True cannot be
            // reached.
            if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->kind = NodeKind::Literal;
                n->literal = word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return n;
            }
            n->kind = NodeKind::Variable;
            n->name = word;
            return n;
        }
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    QString text_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

// Gives the plain value of an operand; evalNode turns it into true or false only where the operand
// stands alone.
QVariant operandValue(const Condition::Node& n, const EvalScope& scope) {
    switch (n.kind) {
        case NodeKind::Token:
            return evaluate(n.token, scope);
        case NodeKind::Literal:
            return n.literal;
        case NodeKind::Variable:
            return scope.variable(n.name);
        default:
            return QVariant();
    }
}

// Walks down the tree from the root. all_of and any_of stop at the first term that settles the
// result, so later terms may stay unevaluated.
bool evalNode(const Condition::Node& n, const EvalScope& scope) {
    switch (n.kind) {
        case NodeKind::And:
            return std::all_of(n.terms.begin(), n.terms.end(),
                               [&scope](const NodePtr& t) { return evalNode(*t, scope); });
        case NodeKind::Or:
            return std::any_of(n.terms.begin(), n.terms.end(),
                               [&scope](const NodePtr& t) { return evalNode(*t, scope); });
        case NodeKind::Not:
            return !evalNode(*n.left, scope);
        case NodeKind::Compare: {
            // One three-way result serves all six operators: 7 >= 5 gives c = 1, and c >= 0 holds.
            const int c =
                compareValues(operandValue(*n.left, scope), operandValue(*n.right, scope));
            switch (n.op) {
                case Op::Eq:
                    return c == 0;
                case Op::Ne:
                    return c != 0;
                case Op::Lt:
                    return c < 0;
                case Op::Gt:
                    return c > 0;
                case Op::Le:
                    return c <= 0;
                case Op::Ge:
                    return c >= 0;
                case Op::None:
                    return false;
            }
            return false;
        }
        default:
            return truthy(operandValue(n, scope));
    }
}

// Visits the terms or sides in the order of the text, so a caller that numbers the tokens gets
// them from left to right. The null test is needed because left and right are unset in chains and
// operands, and right is unset in a "not".
void visitTokens(Condition::Node* n, const std::function<void(Token&)>& f) {
    if (n == nullptr) {
        return;
    }
    if (n->kind == NodeKind::Token) {
        f(n->token);
    }
    for (const NodePtr& t : n->terms) {
        visitTokens(t.get(), f);
    }
    visitTokens(n->left.get(), f);
    visitTokens(n->right.get(), f);
}

}  // namespace

// Works in one pass over the braces: "{{{Qty}}}" gives the literal "{", the token Qty and the
// literal "}". A lone "}" is kept as it stands, and an empty text gives no segments.
TextTemplate TextTemplate::parse(const QString& text) {
    TextTemplate t;
    t.source_ = text;
    QString literal;
    // Empty runs make no segment; singleToken relies on that to see a text of one token as one
    // segment.
    auto flush = [&] {
        if (!literal.isEmpty()) {
            TextSegment p;
            p.literal = literal;
            t.segments_.push_back(std::move(p));
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Doubled braces are tested before a single one; the other way round, "{{" would open a
        // token.
        if (c == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            literal += c;
            ++i;
        } else if (c == QLatin1Char('}') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('}')) {
            literal += c;
            ++i;
        } else if (c == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i);
            if (close < 0) {
                throw ReportError(QStringLiteral("A field is not closed in \"%1\".").arg(text));
            }
            flush();
            TextSegment p;
            p.isToken = true;
            p.token = parseToken(text.mid(i + 1, close - i - 1), text);
            t.segments_.push_back(std::move(p));
            // The loop's own ++i then steps past the closing brace.
            i = close;
        } else {
            literal += c;
        }
    }
    flush();
    return t;
}

const Token* TextTemplate::singleToken() const {
    if (segments_.size() == 1 && segments_[0].isToken) {
        return &segments_[0].token;
    }
    return nullptr;
}

QVariant evaluate(const Token& token, const EvalScope& scope) {
    switch (token.kind) {
        case TokenKind::Field:
            return scope.field(token.name);
        case TokenKind::Param:
            return scope.param(token.name);
        case TokenKind::Formula:
            return scope.formula(token.name);
        case TokenKind::Aggregate:
            return scope.aggregate(token);
        case TokenKind::Special:
            return scope.special(token.special);
    }
    return QVariant();
}

QString evaluateText(const TextTemplate& text, const EvalScope& scope,
                     const QString& elementFormat) {
    QString out;
    for (const TextSegment& p : text.segments()) {
        if (!p.isToken) {
            out += p.literal;
            continue;
        }
        // The format nearest to the value wins: the token's own, then the element's, then the
        // scope's default for that token.
        QString format = p.token.format;
        if (format.isEmpty()) {
            format = elementFormat;
        }
        if (format.isEmpty()) {
            format = scope.defaultFormat(p.token);
        }
        out += formatValue(evaluate(p.token, scope), format);
    }
    return out;
}

QVariant evaluateValue(const TextTemplate& text, const EvalScope& scope) {
    // The value comes back raw, so a format written in the token has no effect here.
    if (const Token* t = text.singleToken()) {
        return evaluate(*t, scope);
    }
    return evaluateText(text, scope);
}

Condition Condition::parse(const QString& text) {
    Condition c;
    // A blank condition keeps a null root, which evaluate takes as true.
    if (text.trimmed().isEmpty()) {
        return c;
    }
    c.root_ = ConditionParser(text).parse();
    return c;
}

bool Condition::evaluate(const EvalScope& scope) const {
    return root_ == nullptr || evalNode(*root_, scope);
}

// Changes made through f reach the copies of this condition too, as they share the tree.
void Condition::forEachToken(const std::function<void(Token&)>& f) {
    visitTokens(root_.get(), f);
}

void Condition::forEachToken(const std::function<void(const Token&)>& f) const {
    // The shared tree hands out changeable tokens even here; the wrapper passes them on as const.
    visitTokens(root_.get(), [&f](Token& t) { f(t); });
}

}  // namespace engine
