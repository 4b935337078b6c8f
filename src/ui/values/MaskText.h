#pragma once

#include <QString>

namespace ui {

// Reads a literal of a Format mask at position i: a backslash and the character after it, or
// a text between double quotes. Appends the literal's characters to text, moves i past it and
// returns true; returns false (and changes nothing) when no literal starts at i.
inline bool readMaskLiteral(const QString& mask, qsizetype& i, QString& text) {
    if (mask[i] == QLatin1Char('\\')) {
        if (i + 1 < mask.size()) {
            text.append(mask[i + 1]);
        }
        i += 2;
        return true;
    }
    if (mask[i] == QLatin1Char('"')) {
        const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
        const qsizetype stop = end < 0 ? mask.size() : end;
        text.append(QStringView(mask).mid(i + 1, stop - i - 1));
        i = stop + 1;
        return true;
    }
    return false;
}

}  // namespace ui
