/*
 * Pins down the stored form of modEncryption::EncryptString and the choice of its key. Mode E
 * writes the prefix 5B and then two characters per input character; mode D reverses it. Each
 * character is shifted by the enciphered byte before it, starting from 0x5B (91), and then XORed
 * with the next key letter. The fixed texts matter because a change to the scheme could still
 * round-trip while making stored values unreadable.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <stdexcept>

#include "data/Ansi.h"
#include "data/modEncryption.h"

using modEncryption::EncryptString;

namespace {

// Must equal the default that CipherKey() returns without a setting, as the last two tests compare
// them.
const QString kKey = QStringLiteral("QUILLTAMBERNO");

QString fromCodes(std::initializer_list<int> codes) {
    QString s;
    for (int c : codes) {
        s += data::ansiChar(c);
    }
    return s;
}

TEST(Cipher, KnownTextsEncipherToTheStoredForm) {
    struct Case {
        QString clear;
        QString stored;
    };
    const Case cases[] = {
        {"", "5B"},
        {"PASSWORD", "5BFA69F5 510 B1C2D"},
        {"demo1234", "5BEE 127DA402618 1"},
        // 17 characters: the key starts again from its first letter at the 14th.
        {"ABCDEFGHIJKLMNOPQ", "5BCD45C14AC35EE460EB73EC778B88829BA0"},
        // A byte below 16 is a blank and one digit.
        {QString(QChar(0xF5)), "5B 0"},
    };
    for (const Case& c : cases) {
        const QString e = EncryptString("E", kKey, c.clear);
        EXPECT_EQ(e, c.stored) << c.clear.toStdString();
        // Holds because a small byte is padded with a blank to two characters; mode D relies on
        // that fixed width to split the groups.
        EXPECT_EQ(e.size(), 2 + 2 * c.clear.size());
        EXPECT_EQ(EncryptString("D", kKey, e), c.clear) << c.clear.toStdString();
    }
}

// 0 and 255 are left out because the shift works modulo 255, where the two are the same value.
TEST(Cipher, EveryCodeFrom1To254RoundTrips) {
    QString all;
    for (int code = 1; code <= 254; ++code) {
        const QString one(data::ansiChar(code));
        EXPECT_EQ(EncryptString("D", kKey, EncryptString("E", kKey, one)), one) << code;
        all += one;
    }
    // The joined text is longer than the key, so it also covers the key's repetition and the
    // chaining between characters.
    EXPECT_EQ(EncryptString("D", kKey, EncryptString("E", kKey, all)), all);
}

TEST(Cipher, CodesZeroAnd255ComeBackSwapped) {
    // Enciphering gives 0 + 91 = 91, XOR 81 = 10. Back again, 10 XOR 81 = 91, which is not above
    // 91, so 255 is added: 91 + 255 - 91 = 255.
    EXPECT_EQ(EncryptString("D", kKey, EncryptString("E", kKey, fromCodes({0}))), fromCodes({255}));
    // "S" enciphers to the byte 255, so the 255 after it comes back as 0.
    EXPECT_EQ(EncryptString("E", kKey, "S").mid(2), "FF");
    EXPECT_EQ(EncryptString("D", kKey, EncryptString("E", kKey, fromCodes({'S', 255}))),
              fromCodes({'S', 0}));
}

TEST(Cipher, IsDeterministicAndChainsOnTheEncipheredBytes) {
    EXPECT_EQ(EncryptString("E", kKey, "secret"), EncryptString("E", kKey, "secret"));
    const QString a = EncryptString("E", kKey, "secret1");
    const QString b = EncryptString("E", kKey, "secret2");
    // 14 characters are the prefix and six groups, for the six letters the texts share; only the
    // last group differs.
    EXPECT_EQ(a.left(14), b.left(14));
    EXPECT_NE(a, b);
    // Equal characters in different places give different groups.
    const QString aa = EncryptString("E", kKey, "aa");
    EXPECT_NE(aa.mid(2, 2), aa.mid(4, 2));
}

TEST(Cipher, OtherModesGiveEmptyTextAndShortTextsDecipherToEmpty) {
    for (const QString mode : {"e", "d", "", "X", "EE"}) {
        EXPECT_EQ(EncryptString(mode, kKey, "secret"), "") << mode.toStdString();
    }
    EXPECT_EQ(EncryptString("D", kKey, ""), "");
    // The prefix alone holds no group, so it deciphers to the empty text.
    EXPECT_EQ(EncryptString("D", kKey, "5B"), "");
}

TEST(Cipher, GroupsWithoutLeadingDigitReadAsZero) {
    // "5B" then the group "zz": 0 XOR 'Q' (81) = 81 <= 91, so the code is 81 + 255 - 91.
    EXPECT_EQ(EncryptString("D", kKey, "5Bzz"), fromCodes({245}));
}

TEST(Cipher, EmptyKeyFailsOnTheFirstCharacter) {
    EXPECT_THROW(EncryptString("E", "", "a"), std::invalid_argument);
    EXPECT_THROW(EncryptString("D", "", "5B41"), std::invalid_argument);
    // An empty text never reaches a key letter, so the empty key does no harm here.
    EXPECT_EQ(EncryptString("E", "", ""), "5B");
}

TEST(Cipher, KeyIsASettingWithTheDeploymentDefault) {
    QSettings settings;
    settings.remove("Security/CipherKey");
    EXPECT_EQ(modEncryption::CipherKey(), kKey);
    settings.setValue("Security/CipherKey", "OTHERKEY");
    EXPECT_EQ(modEncryption::CipherKey(), "OTHERKEY");
    // The setting outlives the test, so leaving it would change the key for whatever reads it
    // next.
    settings.remove("Security/CipherKey");
}

// A setting without a key cannot stop the program's logins: the deployment key stands in.
TEST(Cipher, AnEmptyOrBlankKeySettingFallsBackToTheDeploymentKey) {
    QSettings settings;
    for (const char* configured : {"", " ", "   "}) {
        settings.setValue("Security/CipherKey", QString::fromLatin1(configured));
        EXPECT_EQ(modEncryption::CipherKey(), kKey) << '"' << configured << '"';
        EXPECT_EQ(EncryptString("E", modEncryption::CipherKey(), "secret"),
                  EncryptString("E", kKey, "secret"));
    }
    settings.remove("Security/CipherKey");
}

}  // namespace
