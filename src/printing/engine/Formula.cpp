/*
 * Evaluates the text of a formula in one go, keeping no parsed form. statements() cuts it into
 * trimmed statements, and evaluateFormula tries each as a declaration, then as an assignment and
 * lastly as a bare value. All three read their values through readValue, which looks names up in a
 * working copy of the known variables. Statements run in order, so a variable must be set before
 * it is used.
 */
#include "printing/engine/Formula.h"

#include <QRegularExpression>

#include "printing/engine/Expression.h"
#include "printing/engine/ReportError.h"
#include "printing/engine/Value.h"

namespace engine {

namespace {

QStringList statements(const QString& text) {
    QStringList out;
    QString current;
    // Null outside a quoted text, else the character that opened it. Only the same character
    // closes it, so a ";" within quotes splits nothing.
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            out.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.append(current);
    QStringList kept;
    for (QString s : out) {
        const qsizetype comment = s.indexOf(QStringLiteral("//"));
        if (comment >= 0) {
            s = s.left(comment);
        }
        s = s.trimmed();
        // Empty pieces are usual, as "x := 1;" before a line break leaves one behind; if kept,
        // they would reach readValue and be refused as no number.
        if (!s.isEmpty()) {
            kept.append(s);
        }
    }
    return kept;
}

}  // namespace

FormulaResult evaluateFormula(const QString& formulaName, const QString& text,
                              const EvalScope& scope, const QHash<QString, QVariant>& known) {
    static const QRegularExpression declaration(
        QStringLiteral("^(?:(?:global|shared|local)\\s+)?(booleanvar|numbervar|stringvar|"
                       "datevar|currencyvar)\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?::=\\s*(.*))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*:=\\s*(.*)$"));
    static const QRegularExpression cast(QStringLiteral("\\s+as\\s+(boolean|number|string)$"),
                                         QRegularExpression::CaseInsensitiveOption);

    FormulaResult result;
    // Serves the look-ups, while result.variables receives only what this text sets.
    QHash<QString, QVariant> all = known;
    auto fail = [&](const QString& statement) -> void {
        throw ReportError(QStringLiteral("The formula {@%1} cannot be read: \"%2\".")
                              .arg(formulaName, statement));
    };
    auto readValue = [&](QString expr, const QString& statement) -> QVariant {
        expr = expr.trimmed();
        QString castTo;
        // The cast is cut off before the value is looked at: "True as boolean" leaves "True", with
        // "boolean" in castTo.
        if (const auto m = cast.match(expr); m.hasMatch()) {
            castTo = m.captured(1).toLower();
            expr = expr.left(m.capturedStart()).trimmed();
        }
        QVariant v;
        if (expr.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            v = true;
        } else if (expr.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            v = false;
        } else if (expr.size() >= 2 &&
                   (expr.front() == QLatin1Char('"') || expr.front() == QLatin1Char('\'')) &&
                   expr.back() == expr.front()) {
            v = expr.mid(1, expr.size() - 2);
        } else if (expr.startsWith(QLatin1Char('{')) && expr.endsWith(QLatin1Char('}'))) {
            // A single token keeps the type of its value, while a text such as {?A}-{?B} gives the
            // two joined as text.
            v = evaluateValue(TextTemplate::parse(expr), scope);
        } else if (all.contains(expr.toUpper())) {
            // Variables are stored by upper-cased name, which makes the look-up ignore case.
            v = all.value(expr.toUpper());
        } else {
            bool ok = false;
            const double d = expr.toDouble(&ok);
            if (!ok) {
                fail(statement);
            }
            v = d;
        }
        if (castTo == QLatin1String("boolean")) {
            v = truthy(v);
        } else if (castTo == QLatin1String("number")) {
            v = toNumber(v);
        } else if (castTo == QLatin1String("string")) {
            v = formatValue(v);
        }
        return v;
    };

    for (const QString& s : statements(text)) {
        if (const auto m = declaration.match(s); m.hasMatch()) {
            const QString kind = m.captured(1).toLower();
            const QString name = m.captured(2).toUpper();
            QVariant v;
            // Without a value the variable starts at the default of its type: false, an empty text
            // or 0. A date variable has none and holds an invalid QVariant.
            if (m.hasCaptured(3) && !m.captured(3).trimmed().isEmpty()) {
                v = readValue(m.captured(3), s);
            } else if (kind == QLatin1String("booleanvar")) {
                v = false;
            } else if (kind == QLatin1String("stringvar")) {
                v = QString();
            } else if (kind != QLatin1String("datevar")) {
                v = 0.0;
            }
            // A given value goes through truthy as well, so "BooleanVar Show := 1" stores true and
            // not the number 1.
            if (kind == QLatin1String("booleanvar")) {
                v = truthy(v);
            }
            all.insert(name, v);
            result.variables.insert(name, v);
            result.value = v;
        } else if (const auto a = assignment.match(s); a.hasMatch()) {
            const QString name = a.captured(1).toUpper();
            const QVariant v = readValue(a.captured(2), s);
            all.insert(name, v);
            result.variables.insert(name, v);
            result.value = v;
        } else {
            result.value = readValue(s, s);
        }
    }
    return result;
}

}  // namespace engine
