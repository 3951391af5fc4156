/*
 * Decodes Base64 text, decrypts it in a cipher context made for that call, and parses the
 * resulting bytes as JSON in a separate step. The result code tells which stage stopped a
 * decryption. Once made, the context is released after success and failure alike.
 */
#include "foundation/OxfordCipher.h"

#include "foundation/JsonText.h"
#include "foundation/OxfordDataKey.h"
#include "shared/openaes/oaes_lib.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
using Buffer = std::unique_ptr<uint8_t, decltype(&std::free)>;

OxfordCipher::Result decryptWith(OAES_CTX context, const QByteArray& ciphertext, QByteArray& plaintext) {
    if (oaes_set_option(context, OAES_OPTION_ECB, nullptr) != OAES_RET_SUCCESS)
        return OxfordCipher::OptionRefused;
    // A key that is not taken makes the decryption below fail.
    oaes_key_import_data(context, reinterpret_cast<const uint8_t*>(OXFORD_DATA_KEY), OXFORD_DATA_KEY_LENGTH);
    const auto* cipher = reinterpret_cast<const uint8_t*>(ciphertext.constData());
    const auto cipherLength = static_cast<size_t>(ciphertext.size());
    size_t length = 0;
    // Without an output buffer this call only reports the size to allocate; the second one does
    // the decryption.
    if (oaes_decrypt(context, cipher, cipherLength, nullptr, &length, nullptr, 0) != OAES_RET_SUCCESS)
        return OxfordCipher::SizeRefused;
    Buffer buffer(static_cast<uint8_t*>(std::calloc(length, 1)), &std::free);
    if (!buffer)
        return OxfordCipher::NoMemory;
    uint8_t iv[OAES_BLOCK_SIZE] = {};
    if (oaes_decrypt(context, cipher, cipherLength, buffer.get(), &length, iv, 1) != OAES_RET_SUCCESS)
        return OxfordCipher::DecryptRefused;
    plaintext = QByteArray(reinterpret_cast<const char*>(buffer.get()), static_cast<int>(length));
    return OxfordCipher::Decrypted;
}
} // namespace

OxfordCipher::Result OxfordCipher::decrypt(const QByteArray& base64Text, QByteArray& plaintext) {
    plaintext.clear();
    const QByteArray ciphertext = QByteArray::fromBase64(base64Text);
    if (ciphertext.isEmpty())
        return NoCiphertext;
    OAES_CTX context = oaes_alloc();
    if (!context)
        return NoContext;
    const Result result = decryptWith(context, ciphertext, plaintext);
    // A failed release replaces only a success, so an earlier error keeps its own code.
    if (oaes_free(&context) != OAES_RET_SUCCESS && result == Decrypted) {
        plaintext.clear();
        return FreeRefused;
    }
    return result;
}

bool OxfordCipher::parseEntry(const QByteArray& plaintext, Json::Value& root) {
    const char* text = plaintext.constData();
    // For the bytes "{}", zero, "x" the end is set at the zero, so only "{}" is parsed; with no
    // zero byte the whole array is.
    const char* end =
        static_cast<const char*>(std::memchr(text, '\0', static_cast<size_t>(plaintext.size())));
    return parseJsonText(text, end ? end : text + plaintext.size(), root);
}
