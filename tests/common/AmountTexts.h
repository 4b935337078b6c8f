// The texts a clerk may type or paste into an amount box or cell that no amount rule keeps, and
// the words each refusal says them in; how a text gets into a box, key by key or pasted.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <initializer_list>

namespace testing_support {

struct RefusedAmountText {
    const char* text;
    // The refusal: %1 the box's name, %2 its largest amount ("99,999,999.99"), %3 the text as
    // the box holds it.
    const char* refusal;
    // Whether a box whose amount may be below 0 keeps the text.
    bool negative = false;
};

// Figures of 16, 20 and 40 digits (beyond what any amount holds: a double takes 16 digits
// whole, no money 20), an exponent, three decimals and a negative figure.
inline const RefusedAmountText kRefusedAmountTexts[] = {
    {"1234567890123456", "%1 cannot be more than %2."},
    {"12345678901234567890", "%1 cannot be more than %2."},
    {"1234567890123456789012345678901234567890",
     "%1 is longer than 30 characters; please shorten it."},
    {"1e3", "%1 is not an amount: \"%3\"."},
    {"12.345", "%1 has more than two decimals."},
    {"-1", "%1 cannot be negative.", true},
};

// Texts a clerk pastes from a spreadsheet or another program: two cells (a tab between), two lines
// ("\n" or "\r\n" between, or after the figure), a row of a cell and an empty one (no key typed
// brings a tab or a line break into a box, a paste does); figures with a blank or a letter. Each
// is refused whole, never joined into another figure.
inline const RefusedAmountText kPastedAmountTexts[] = {
    {"100\t200", "%1 holds a tab, a line break or another control character; please retype it."},
    {"1\t2", "%1 holds a tab, a line break or another control character; please retype it."},
    {"12\n34", "%1 holds a tab, a line break or another control character; please retype it."},
    {"12\r\n34", "%1 holds a tab, a line break or another control character; please retype it."},
    {"75\r\n\r\n", "%1 holds a tab, a line break or another control character; please retype it."},
    {"75\t\r\n", "%1 holds a tab, a line break or another control character; please retype it."},
    {"1 000", "%1 is not an amount: \"%3\"."},
    {"12a", "%1 is not an amount: \"%3\"."},
};

// One spreadsheet cell copied: its figure and the line break that closes it, as each program
// ends it ("\r\n", "\n", "\r"); the box or cell holds the figure without the break, and shows
// it plain once its edit ends.
struct CopiedCell {
    const char* pasted;
    const char* held;
    const char* figure;
};
inline const CopiedCell kCopiedCells[] = {
    {"2000\r\n", "2000", "2000"},
    {"1,250.50\n", "1,250.50", "1250.50"},
    {"75\r", "75", "75"},
};

// Figures under a tenth (and a half) as a clerk types them key by key, each with a zero before
// the last digit that a box must never take for a zero the program wrote, and the amount each
// is.
struct SmallFigure {
    const char* typed;
    const char* amount;
};
inline const SmallFigure kSmallFigures[] = {
    {".05", "0.05"},
    {"0.05", "0.05"},
    {"0.5", "0.50"},
    {"00.05", "0.05"},
};

// Whether a box shows a zero as the program writes one ("0.00", ".00", "0").
inline bool isWrittenZero(const QString& text) {
    const QString bare = text.trimmed();
    return !bare.isEmpty() && !bare.endsWith(QLatin1Char('.')) &&
           bare.count(QLatin1Char('.')) <= 1 &&
           bare.count(QLatin1Char('0')) + bare.count(QLatin1Char('.')) == bare.size();
}

// The largest amount most amount boxes and cells hold (a claim's, a payment's, a computation's).
inline const char* const kLargestAmount = "999,999,999.99";

// The refusal of the text in the words of the box named `box`, whose largest amount is `largest`
// and which holds the text as `held` (the text itself where null).
inline QString refusalOf(const RefusedAmountText& t, const QString& box,
                         const QString& largest = QLatin1String(kLargestAmount),
                         const QString& held = {}) {
    return QString::fromLatin1(t.refusal)
        .replace(QLatin1String("%1"), box)
        .replace(QLatin1String("%2"), largest)
        .replace(QLatin1String("%3"), held.isNull() ? QLatin1String(t.text) : held);
}

// How the clerk puts a text into a box: typed key by key, or pasted with Ctrl+V.
enum class TextEntry { Typed, Pasted };
inline const TextEntry kTextEntries[] = {TextEntry::Typed, TextEntry::Pasted};

inline const char* entryName(TextEntry how) {
    return how == TextEntry::Typed ? "typed" : "pasted";
}

// Runs `check(text, how, end)` for each refused text (but the negative one where the field keeps
// it), typed and pasted, each edit ended by each key of `ends`; each run traced by the field.
template <class Check>
void forEachRefusedEntry(const QString& field, bool negativeAllowed,
                         std::initializer_list<Qt::Key> ends, const Check& check) {
    for (const RefusedAmountText& t : kRefusedAmountTexts) {
        if (t.negative && negativeAllowed) {
            continue;
        }
        for (const TextEntry how : kTextEntries) {
            for (const Qt::Key end : ends) {
                SCOPED_TRACE(QStringLiteral("%1: %2 %3, %4")
                                 .arg(field, QLatin1String(t.text), QLatin1String(entryName(how)),
                                      end == Qt::Key_Tab ? "Tab" : "Enter")
                                 .toStdString());
                check(t, how, end);
            }
        }
    }
}

// A text as a trace shows it: its tabs and line breaks written \t, \r and \n.
inline QString tracedText(const char* text) {
    return QString::fromLatin1(text)
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Runs `check(text, end)` for each pasted text, each edit ended by each key of `ends`; each run
// traced by the field.
template <class Check>
void forEachPastedText(const QString& field, std::initializer_list<Qt::Key> ends,
                       const Check& check) {
    for (const RefusedAmountText& t : kPastedAmountTexts) {
        for (const Qt::Key end : ends) {
            SCOPED_TRACE(QStringLiteral("%1: \"%2\" pasted, %3")
                             .arg(field, tracedText(t.text), end == Qt::Key_Tab ? "Tab" : "Enter")
                             .toStdString());
            check(t, end);
        }
    }
}

// Keys typed into the widget with the focus, or the text pasted there from the clipboard.
inline void putText(QWidget* target, const QString& text, TextEntry how) {
    if (how == TextEntry::Typed) {
        QTest::keyClicks(target, text);
        return;
    }
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

// The box's text replaced by the clerk's: the box entered, its text selected and erased, the new
// one typed or pasted.
inline void replaceText(QLineEdit* box, const QString& text, TextEntry how) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    putText(box, text, how);
}

}  // namespace testing_support
