#include "data/Ansi.h"

namespace data {

namespace {
// Windows-1252 codes 128 to 159; 0 marks the five codes the code page leaves unassigned,
// which map to the control character of the same number.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

int ansiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return u;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
            return 0x80 + i;
        }
    }
    return '?';
}

QChar ansiChar(int code) {
    code &= 0xFF;
    if (code >= 0x80 && code < 0xA0 && kHigh[code - 0x80] != 0) {
        return QChar(kHigh[code - 0x80]);
    }
    return QChar(static_cast<char16_t>(code));
}

}  // namespace data
