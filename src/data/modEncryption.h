#pragma once

#include <QString>

// The text cipher of the hospital's account store. A stored password is compared in its
// enciphered form, so the output must match the store character for character.
namespace modEncryption {

// Mode "E" enciphers, "D" deciphers (exact, case matters); any other mode gives "".
// Throws std::invalid_argument when the key is empty and the text is not.
QString EncryptString(const QString& mode, const QString& key, const QString& text);

// The deployment's key: the setting "Security/CipherKey" of the program's settings; when that
// is missing, empty or blank, the key every existing account was enciphered with. Never empty.
QString CipherKey();

}  // namespace modEncryption
