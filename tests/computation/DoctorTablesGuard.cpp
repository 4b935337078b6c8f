/*
 * Scans C++ source as text for SQL that writes tbMedDoctors or tbMedActualDoctor, and for the
 * functions and procedures that reach such SQL. All three entry points first run lex, which parts
 * code from string literals: the SQL patterns read the literals, while braces and identifiers are
 * matched in the blanked code. tableWrites judges one source by itself. writerNames cuts several
 * sources into definitions, marks those whose literals write, and spreads the mark along calls
 * until it settles. The names it returns are in the form writerCalls takes to look for them in
 * another source.
 */
#include "DoctorTablesGuard.h"

#include <QRegularExpression>
#include <algorithm>

namespace doctor_tables_guard {

namespace {

constexpr auto kNoCase = QRegularExpression::CaseInsensitiveOption;

// A run of adjacent string literals ("..." "..." over lines, raw ones too): where it stands in
// the source and its text.
struct Literal {
    qsizetype start = 0;
    // One past the closing quote; for joined literals, the end of the last one.
    qsizetype end = 0;
    QString text;
};

// A source with its comments and literals blanked (positions kept), and its literal runs.
struct Lexed {
    QString code;
    QList<Literal> literals;
};

bool identifierChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Goes once from left to right, each branch consuming a whole comment, literal or character and
// jumping past it. So a // inside a string starts no comment, and a quote inside a comment starts
// no string. An unclosed block comment or raw string runs to the end of the source.
Lexed lex(const QString& s) {
    Lexed out{s, {}};
    const qsizetype n = s.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k) {
            if (out.code[k] != QLatin1Char('\n')) {
                out.code[k] = QLatin1Char(' ');
            }
        }
    };
    static const QRegularExpression rawStart(
        QStringLiteral(R"((?:u8|u|U|L)?R"([^()\\\s]{0,16})\()"));
    QList<Literal> literals;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        // A raw string's prefix or an opening apostrophe counts only where no word is already
        // under way, so the last letter of a longer name is not taken for a prefix.
        const bool wordStart = i == 0 || !identifierChar(s[i - 1]);
        if (s.mid(i, 2) == QLatin1String("//")) {
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            blank(i, j);
            i = j;
            continue;
        }
        if (s.mid(i, 2) == QLatin1String("/*")) {
            qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            blank(i, j);
            i = j;
            continue;
        }
        const bool mayBeRaw = wordStart && QStringLiteral("uULR").contains(c);
        // Anchored at i, since a plain search would run on to a raw string further down.
        const QRegularExpressionMatch raw =
            mayBeRaw ? rawStart.match(s, i, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption)
                     : QRegularExpressionMatch();
        if (raw.hasMatch()) {
            // The closing mark repeats the delimiter: R"sql(SELECT 1)sql" captures sql and ends
            // only at )sql", so a parenthesis and quote inside the text do not end it.
            const QString close = QLatin1Char(')') + raw.captured(1) + QLatin1Char('"');
            qsizetype e = s.indexOf(close, raw.capturedEnd());
            e = e < 0 ? n : e;
            const qsizetype end = std::min(n, e + close.size());
            literals.append({i, end, s.mid(raw.capturedEnd(), e - raw.capturedEnd())});
            blank(i, end);
            i = end;
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString text;
            qsizetype j = i + 1;
            // A plain literal also ends at the newline, which confines an unpaired quote to its
            // own line.
            while (j < n && s[j] != QLatin1Char('"') && s[j] != QLatin1Char('\n')) {
                // An escape is consumed as a pair, so \" does not end the literal. \n and \t
                // become whitespace, which keeps the words around them apart for the SQL patterns.
                if (s[j] == QLatin1Char('\\') && j + 1 < n) {
                    const QChar e = s[j + 1];
                    text += e == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                            : e == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                                    : e;
                    j += 2;
                    continue;
                }
                text += s[j++];
            }
            const qsizetype end = std::min(n, j + 1);
            literals.append({i, end, text});
            blank(i, end);
            i = end;
            continue;
        }
        if (c == QLatin1Char('\'') && wordStart) {  // a character; 1'000's mark is no quote
            qsizetype j = i + 1;
            while (j < n && s[j] != QLatin1Char('\'') && s[j] != QLatin1Char('\n')) {
                // A backslash takes the next character with it, so '\'' ends at its third
                // apostrophe. The step can pass the end of the source, hence the min below.
                j += s[j] == QLatin1Char('\\') ? 2 : 1;
            }
            const qsizetype end = std::min(n, j + 1);
            blank(i, end);
            i = end;
            continue;
        }
        ++i;
    }
    // Joining waits until everything is blanked: the gap between two literals is then empty if
    // only whitespace or comments stood there, while a comma or + keeps them apart. "INSERT INTO "
    // next to "tbMedDoctors" becomes one statement, with no separator added.
    for (const Literal& l : literals) {
        if (!out.literals.isEmpty() &&
            out.code.mid(out.literals.last().end, l.start - out.literals.last().end)
                .trimmed()
                .isEmpty()) {
            out.literals.last().end = l.end;
            out.literals.last().text += l.text;
        } else {
            out.literals.append(l);
        }
    }
    return out;
}

// Either table's name, any case.
const QRegularExpression& tableName() {
    // A letter, digit or underscore on either side rules a match out, so tbMedDoctorsOld is no
    // mention, while a dot, bracket or quote may touch the name.
    static const QRegularExpression re(
        QStringLiteral(R"((?<![A-Za-z0-9_])(tbmeddoctors|tbmedactualdoctor)(?![A-Za-z0-9_]))"),
        kNoCase);
    return re;
}

// The schema before a table's name ("Davrelon.", "Davrelon..", quoted or bracketed), if any.
const QString& schemaPrefix() {
    // Every part is optional, so the pattern can match nothing at all; its users anchor it by what
    // they append.
    static const QString prefix =
        QStringLiteral(R"((?:[\["`]?davrelon[\]"`]?\s*\.\.?\s*)?[\["`]?)");
    return prefix;
}

// The payment columns of the claim form's rows: the payment windows' to set.
bool setsOnlyPayments(const QString& afterName) {
    static const QRegularExpression setList(
        QStringLiteral(R"(^[\]"`]?\s+SET\s+(.*?)\bWHERE\b)"),
        kNoCase | QRegularExpression::DotMatchesEverythingOption);
    // Kept in lower case because the column found is lowered before the lookup; an entry with
    // capitals would never match.
    static const QStringList payments{
        QStringLiteral("ornumber"),   QStringLiteral("payment"),   QStringLiteral("datepaid"),
        QStringLiteral("taxrate"),    QStringLiteral("wtax"),      QStringLiteral("net"),
        QStringLiteral("vat"),        QStringLiteral("taxablepf"), QStringLiteral("withdeduction"),
        QStringLiteral("dateposted"), QStringLiteral("voucher")};
    const QRegularExpressionMatch m = setList.match(afterName);
    if (!m.hasMatch()) {
        return false;
    }
    // The SET list's items, split at the commas outside parentheses.
    QStringList items{QString()};
    // In "Net = COALESCE(?, 0), VAT = ?" the first comma stands at depth 1 and stays in its item,
    // the second at depth 0 splits, giving Net and VAT.
    int depth = 0;
    for (const QChar c : m.captured(1)) {
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        if (c == QLatin1Char(',') && depth == 0) {
            items << QString();
        } else {
            items.last() += c;
        }
    }
    static const QRegularExpression column(QStringLiteral(R"(^\s*(?:\w+\.)?(\w+)\s*=)"));
    for (const QString& item : items) {
        const QRegularExpressionMatch c = column.match(item);
        if (!c.hasMatch() || !payments.contains(c.captured(1).toLower())) {
            return false;
        }
    }
    return true;
}

// What a literal run says of either table: the statements that write them ("writes: ", or
// "names: " for a name alone), and whether it names one without its statement's verb (alone, or
// after a FROM or JOIN with no verb before it in the run): its statement is put together in the
// file.
struct RunMentions {
    QStringList writes;
    bool withoutVerb = false;
};

RunMentions tableMentions(const QString& t) {
    static const QRegularExpression prefixAtEnd(schemaPrefix() + QStringLiteral(R"(\z)"), kNoCase);
    static const QRegularExpression lastWord(QStringLiteral(R"((\w+)\s*\z)"));
    static const QRegularExpression verb(
        QStringLiteral(R"(\b(select|insert|update|delete|merge|truncate|alter|drop)\b)"), kNoCase);
    RunMentions mentions;
    for (const QRegularExpressionMatch& m : tableName().globalMatch(t)) {
        const QString before = t.left(m.capturedStart());
        // The prefix pattern can match the empty end of the text, so there is a match even where
        // no schema is written, and lead is then all of before.
        const QString lead = before.left(prefixAtEnd.match(before).capturedStart());
        const QString word = lastWord.match(lead).captured(1).toLower();
        QString nearestVerb;
        for (const QRegularExpressionMatch& v : verb.globalMatch(lead)) {
            // The last verb before the name wins. INSERT INTO x SELECT a FROM tbMedDoctors ends on
            // select and is a read; DELETE FROM tbMedDoctors ends on delete and is a write.
            nearestVerb = v.captured(1).toLower();
        }
        const bool fromOrJoin = word == QLatin1String("from") || word == QLatin1String("join");
        const bool read =
            fromOrJoin && (nearestVerb.isEmpty() || nearestVerb == QLatin1String("select"));
        // The exemption holds for the claim form's table alone; the same UPDATE of
        // tbMedActualDoctor is reported.
        const bool payments = word == QLatin1String("update") &&
                              m.captured(1).toLower() == QLatin1String("tbmeddoctors") &&
                              setsOnlyPayments(t.mid(m.capturedEnd()));
        const bool alone = lead.trimmed().isEmpty();
        // A FROM or JOIN without a verb is not reported itself, but it sets this flag, which turns
        // on builtWrites for the whole file.
        mentions.withoutVerb =
            mentions.withoutVerb || alone || (fromOrJoin && nearestVerb.isEmpty());
        if (!read && !payments) {
            const qsizetype start = std::max<qsizetype>(0, m.capturedStart() - 40);
            mentions.writes << (alone ? QStringLiteral("names: ") : QStringLiteral("writes: ")) +
                                   t.mid(start, m.capturedEnd() + 40 - start).simplified();
        }
    }
    return mentions;
}

// The statements of a literal run that write a table the run leaves to .arg() (%1) or to what +
// adds after it.
QStringList builtWrites(const QString& t) {
    // Finds "INSERT INTO %1 (IDNum)" and "DELETE FROM Davrelon.", whose table is still open, but
    // not "UPDATE Davrelon.tbMedClaim SET", which names its own. The lookbehind leaves out the
    // locking clause FOR UPDATE.
    static const QRegularExpression built(
        QStringLiteral(R"((?<!\bfor\s)\b(insert\s+into|delete\s+from|delete|update|merge\s+into|)"
                       R"(truncate(?:\s+table)?)(?:\s*\z|\s+)") +
            schemaPrefix() + QStringLiteral(R"((?:%\d|\z)))"),
        kNoCase);
    QStringList found;
    for (const QRegularExpressionMatch& m : built.globalMatch(t)) {
        const qsizetype start = std::max<qsizetype>(0, m.capturedStart() - 40);
        found << QStringLiteral("builds: ") +
                     t.mid(start, m.capturedEnd() + 40 - start).simplified();
    }
    return found;
}

// What a literal run writes of either table (tableWrites); `fileBuilds`: its file names either
// table without its statement's verb.
QStringList literalWrites(const QString& t, bool fileBuilds) {
    QStringList found = tableMentions(t).writes;
    // An open statement says nothing of its table, so it counts only where the file also names one
    // of the two apart from a verb.
    if (fileBuilds) {
        found += builtWrites(t);
    }
    return found;
}

// Asked of the whole file before any literal is judged, since the name may stand in one function
// and the statement in another.
bool namesTableWithoutVerb(const Lexed& lexed) {
    return std::any_of(lexed.literals.begin(), lexed.literals.end(),
                       [](const Literal& l) { return tableMentions(l.text).withoutVerb; });
}

// A function or procedure defined at namespace level, its body's identifiers and literal runs.
struct Definition {
    QString file;
    QString name;
    // Callable from its own file alone, so writerNames ignores the same name elsewhere.
    bool fileLocal = false;
    bool procedure = false;
    bool writes = false;
    QSet<QString> identifiers;
    QStringList literals;
    QSet<QString> literalWords;  // in lower case
};

QSet<QString> identifiersOf(const QString& code) {
    static const QRegularExpression identifier(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& m : identifier.globalMatch(code)) {
        names.insert(m.captured(0));
    }
    return names;
}

// The words of literals (a procedure's name as called), in lower case.
QSet<QString> wordsOf(const QStringList& literals) {
    QSet<QString> words;
    for (const QString& l : literals) {
        for (const QString& w : identifiersOf(l)) {
            words.insert(w.toLower());
        }
    }
    return words;
}

// The definitions of a file: each `{` at namespace level opens a namespace, a function (its
// header ends with its parameters' parenthesis and qualifiers), a procedure
// (DAVRELON_PROCEDURE(Name)) or something else (a class, an initializer), told by its header.
QList<Definition> definitionsOf(const QString& file, const Lexed& lexed) {
    static const QRegularExpression namespaceHeader(
        QStringLiteral(R"(\bnamespace\s*([\w:]*)\s*\z)"));
    static const QRegularExpression procedureHeader(
        QStringLiteral(R"(DAVRELON_PROCEDURE\s*\(\s*(\w+)\s*\)\s*\z)"));
    static const QRegularExpression functionName(QStringLiteral(R"(([A-Za-z_]\w*)\s*\()"));
    static const QRegularExpression functionEnd(
        QStringLiteral(R"(\)\s*(?:(?:const|noexcept|override|final)\s*)*(?:->[^;{}=]*)?\z)"));
    enum class Kind { Namespace, AnonymousNamespace, Function, Other };
    struct Frame {
        Kind kind;
        qsizetype start;
        Definition definition;
    };
    const QString& code = lexed.code;
    QList<Definition> found;
    QList<Frame> stack;
    // The position after the last brace or semicolon; the text from here to an opening brace is
    // that brace's header.
    qsizetype boundary = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c != QLatin1Char('{') && c != QLatin1Char('}') && c != QLatin1Char(';')) {
            continue;
        }
        // Read before the brace is pushed or popped. Braces inside a function or class are
        // therefore Other, and a function closes at its own matching brace.
        const bool namespaceLevel = std::all_of(stack.begin(), stack.end(), [](const Frame& f) {
            return f.kind == Kind::Namespace || f.kind == Kind::AnonymousNamespace;
        });
        if (c == QLatin1Char('{')) {
            Frame frame{Kind::Other, i, {}};
            const QString header = code.mid(boundary, i - boundary).simplified();
            if (namespaceLevel) {
                const bool inAnonymous =
                    std::any_of(stack.begin(), stack.end(),
                                [](const Frame& f) { return f.kind == Kind::AnonymousNamespace; });
                const QRegularExpressionMatch space = namespaceHeader.match(header);
                const QRegularExpressionMatch procedure = procedureHeader.match(header);
                // The first word before a parenthesis: void A::save(int n) gives save, without its
                // class. An = ahead of it marks an initializer, which is no definition.
                const QRegularExpressionMatch name = functionName.match(header);
                // The procedure test must come before the function test, because
                // DAVRELON_PROCEDURE(Name) also has the shape of a function header.
                if (space.hasMatch()) {
                    frame.kind =
                        space.captured(1).isEmpty() ? Kind::AnonymousNamespace : Kind::Namespace;
                } else if (procedure.hasMatch()) {
                    frame.kind = Kind::Function;
                    frame.definition.file = file;
                    frame.definition.name = procedure.captured(1);
                    frame.definition.procedure = true;
                } else if (name.hasMatch() && functionEnd.match(header).hasMatch() &&
                           !header.left(name.capturedStart()).contains(QLatin1Char('='))) {
                    frame.kind = Kind::Function;
                    frame.definition.file = file;
                    frame.definition.name = name.captured(1);
                    frame.definition.fileLocal =
                        inAnonymous || header.startsWith(QLatin1String("static "));
                }
            }
            stack.append(frame);
        } else if (c == QLatin1Char('}') && !stack.isEmpty()) {
            Frame frame = stack.takeLast();
            if (frame.kind == Kind::Function) {
                // Starts at the opening brace, so the name in the header does not count as a call
                // of itself.
                frame.definition.identifiers =
                    identifiersOf(code.mid(frame.start, i - frame.start));
                for (const Literal& l : lexed.literals) {
                    if (l.start > frame.start && l.start < i) {
                        frame.definition.literals << l.text;
                    }
                }
                frame.definition.literalWords = wordsOf(frame.definition.literals);
                found.append(frame.definition);
            }
        }
        boundary = i + 1;
    }
    return found;
}

}  // namespace

QStringList tableWrites(const QString& source) {
    const Lexed lexed = lex(source);
    const bool names = namesTableWithoutVerb(lexed);
    QStringList found;
    for (const Literal& l : lexed.literals) {
        found += literalWrites(l.text, names);
    }
    return found;
}

QSet<QString> writerNames(const QList<testing_support::SourceText>& sources) {
    QList<Definition> all;
    for (const testing_support::SourceText& source : sources) {
        const Lexed lexed = lex(source.text);
        const bool names = namesTableWithoutVerb(lexed);
        for (Definition d : definitionsOf(source.file, lexed)) {
            for (const QString& l : d.literals) {
                d.writes = d.writes || !literalWrites(l, names).isEmpty();
            }
            all.append(d);
        }
    }
    // A call of a writer makes a writer, until no more are found.
    for (bool grew = true; grew;) {
        // Each round that leads to another has marked at least one more definition and no mark is
        // taken back, so the loop ends. File order does not matter: if C calls B, B calls the
        // writer A, and C is listed first, round one marks B, round two C, and round three finds
        // nothing.
        grew = false;
        for (Definition& d : all) {
            if (d.writes) {
                continue;
            }
            for (const Definition& w : all) {
                if (!w.writes || (w.fileLocal && w.file != d.file)) {
                    continue;
                }
                // A procedure is sought in the SQL text, in lower case, and a function among the
                // code's identifiers, with its case. A mention of the bare name is enough, so
                // overloads count alike.
                if (w.procedure ? d.literalWords.contains(w.name.toLower())
                                : d.identifiers.contains(w.name)) {
                    d.writes = true;
                    grew = true;
                    break;
                }
            }
        }
    }
    QSet<QString> writers;
    for (const Definition& d : all) {
        // File-local writers are dropped only now, after passing their mark to their callers.
        if (d.writes && !d.fileLocal) {
            writers.insert(d.name);
        }
    }
    return writers;
}

QStringList writerCalls(const QString& source, const QSet<QString>& writers) {
    const Lexed lexed = lex(source);
    const QSet<QString> identifiers = identifiersOf(lexed.code);
    QStringList literals;
    for (const Literal& l : lexed.literals) {
        literals << l.text;
    }
    const QSet<QString> words = wordsOf(literals);
    QStringList calls;
    for (const QString& name : writers) {
        // The set does not tell functions from procedures, so each name is sought in both places.
        if (identifiers.contains(name) || words.contains(name.toLower())) {
            calls << QStringLiteral("calls: ") + name;
        }
    }
    // A QSet has no fixed order; sorting makes the result the same from run to run.
    calls.sort();
    return calls;
}

}  // namespace doctor_tables_guard
