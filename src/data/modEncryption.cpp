#include "data/modEncryption.h"

#include <QSettings>
#include <stdexcept>

#include "data/Ansi.h"

namespace modEncryption {

namespace {

constexpr int kSeed = 91;  // "5B"

// Moves the 1-based key position on and returns the code of the key letter there.
int nextKeyCode(const QString& key, int& position) {
    const int k = static_cast<int>(key.size());
    if (k == 0) {
        throw std::invalid_argument("Invalid procedure call or argument");
    }
    position = position < k ? position + 1 : 1;
    return data::ansiCode(key[position - 1]);
}

QString group(int byte) {
    const QString hex = QString::number(byte, 16).toUpper();
    return hex.size() == 1 ? QStringLiteral(" ") + hex : hex;
}

// The value of the hexadecimal digits at the start of a group (blanks trimmed); 0 when it does
// not start with one.
int readGroup(const QString& g) {
    const QString t = g.trimmed();
    int value = 0;
    for (const QChar c : t) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0) {
            break;
        }
        value = value * 16 + d;
    }
    return value;
}

}  // namespace

QString EncryptString(const QString& mode, const QString& key, const QString& text) {
    if (mode == QLatin1String("E")) {
        int previous = kSeed;
        int position = 0;
        QString out = group(kSeed);
        for (const QChar c : text) {
            int x = (data::ansiCode(c) + previous) % 255;
            x ^= nextKeyCode(key, position);
            out += group(x);
            previous = x;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        int previous = readGroup(text.left(2));
        int position = 0;
        QString out;
        for (int j = 2; j < text.size(); j += 2) {
            const int c = readGroup(text.mid(j, 2));
            const int x = c ^ nextKeyCode(key, position);
            const int code = x <= previous ? x + 255 - previous : x - previous;
            out += data::ansiChar(code);
            previous = c;
        }
        return out;
    }
    return QStringLiteral("");
}

QString CipherKey() {
    static const QString deploymentKey = QStringLiteral("QUILLTAMBERNO");
    QSettings settings;
    const QString configured = settings.value(QStringLiteral("Security/CipherKey")).toString();
    // An empty (or blank) setting is no key at all: the cipher cannot work without one, so the
    // key every existing account was enciphered with stands in for it.
    return configured.trimmed().isEmpty() ? deploymentKey : configured;
}

}  // namespace modEncryption
