#pragma once

#include <QByteArray>
#include <json/json.h>

// Turns a stored Oxford/Collins entry back into its JSON: Base64 (characters outside the
// alphabet are skipped), then AES-256 in ECB mode under the data key, PKCS#7 padding removed.
class OxfordCipher {
public:
    // How a decryption ended; every value but Decrypted leaves the plaintext empty.
    enum Result {
        Decrypted,
        NoCiphertext,   // not one Base64 character
        NoContext,      // the cipher context could not be made
        OptionRefused,  // ECB mode could not be set
        SizeRefused,    // the ciphertext is no whole number of blocks
        NoMemory,       // the plaintext buffer could not be had
        DecryptRefused, // the padding does not check out, or the key was not taken
        FreeRefused,    // the context could not be released
    };

    static Result decrypt(const QByteArray& base64Text, QByteArray& plaintext);
    // The entry's JSON, read from the plaintext up to its end or its first zero byte;
    // false, and a null root, when that text is no JSON.
    static bool parseEntry(const QByteArray& plaintext, Json::Value& root);
};
