/*
 * Scans a text once and stops at the first control character the box may not hold.
 */
#include "ui/values/TextChecks.h"

namespace ui {

bool hasControlCharacters(const QString& text, bool multiLine) {
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            continue;
        }
        const bool lineBreak =
            c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // With multiLine false, "a\tb" is reported; with it true, the tab passes but a DEL does
        // not.
        if (!(multiLine && lineBreak)) {
            return true;
        }
    }
    return false;
}

}  // namespace ui
