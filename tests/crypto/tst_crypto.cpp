/*
 * Exercises the AES context, key, padding, step-callback, hex-dump, ISAAC and Base64 functions of
 * the openaes library against published vectors, OpenSSL output and refused arguments. A test
 * builds a Ctx, which owns one library context, gives it a mode and key through useKey, and then
 * runs data through the encrypt and decrypt helpers, which do the library's two-step call: a size
 * query first, then the real work. The IV is passed by reference, so a chain moves on from call to
 * call and a test has to reset it before starting over. Steps holds static state that the step
 * callback fills, and it must be cleared before each recorded run. The argument tests leave the
 * key out until late, because the order in which refusals come is part of what they check.
 */
#include "shared/openaes/oaes_ctx.h"
#include "shared/openaes/oaes_lib.h"
#include "tests/support/TestEnvironment.h"

#include <QRandomGenerator>
#include <openssl/evp.h>

#include <memory>

namespace {
// fromHex skips characters that are not hex digits, so a typing slip in a vector shows up as a
// shorter array and a failed comparison, not as an error here.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}
// The pointer belongs to the array passed in. A temporary, as in bytes(key) or bytes("x"), lives
// until the end of the full expression, which is long enough for a library call but not for a
// stored pointer.
const uint8_t* bytes(const QByteArray& data) {
    return reinterpret_cast<const uint8_t*>(data.constData());
}

// A context that frees itself.
struct Ctx {
    // Pass a Ctx by reference, as the helpers do. A copy would hold the same handle, and its
    // destructor would free that handle a second time.
    Ctx() : ctx(oaes_alloc()) {}
    // oaes_free takes the address of the handle and sets it to null; contextAndOptions checks
    // this, and also that a handle which is already null is accepted.
    ~Ctx() { oaes_free(&ctx); }
    operator OAES_CTX() const { return ctx; }
    // Gives the tests the struct behind the opaque handle, so that they can read options, IV and
    // key, or set option bits that oaes_set_option would refuse.
    _oaes_ctx* raw() const { return static_cast<_oaes_ctx*>(ctx); }
    OAES_CTX ctx;
};

// A null cbcIv selects ECB and anything else selects CBC with that IV, so the test is isNull and
// not isEmpty. The QCOMPARE calls return from this helper alone when they fail: the failure is
// recorded, but the calling test goes on with its next line.
void useKey(const Ctx& ctx, const QByteArray& key, const QByteArray& cbcIv = QByteArray()) {
    QCOMPARE(oaes_set_option(ctx, cbcIv.isNull() ? OAES_OPTION_ECB : OAES_OPTION_CBC,
                             cbcIv.isNull() ? nullptr : cbcIv.constData()),
             OAES_RET_SUCCESS);
    QCOMPARE(oaes_key_import_data(ctx, bytes(key), static_cast<size_t>(key.size())), OAES_RET_SUCCESS);
}

// Encrypts in one call; `iv` carries the CBC chain in and out.
QByteArray encrypt(const Ctx& ctx, const QByteArray& text, QByteArray& iv, OAES_RET* rc = nullptr) {
    // With a null output buffer the call just reports the room needed: 20 bytes of text give 32,
    // the next whole number of 16-byte blocks. The second call then gets that size as its
    // capacity.
    size_t size = 0;
    oaes_encrypt(ctx, bytes(text), static_cast<size_t>(text.size()), nullptr, &size, nullptr, nullptr);
    QByteArray out(static_cast<int>(size), '\0');
    // The library insists on a place for this flag and returns OAES_RET_ARG7 without one. The
    // helper drops the value, so callers of decrypt say themselves whether padding is to be
    // removed.
    uint8_t padded = 0;
    // The non-const data() detaches the array first. A caller can therefore write chain = start
    // and have chain advanced here while start keeps the original IV.
    const OAES_RET result = oaes_encrypt(ctx, bytes(text), static_cast<size_t>(text.size()),
                                         reinterpret_cast<uint8_t*>(out.data()), &size,
                                         reinterpret_cast<uint8_t*>(iv.data()), &padded);
    if (rc)
        *rc = result;
    return out.left(static_cast<int>(size));
}

// A refusal returns a null array. That compares equal to an empty plaintext, so a test that has to
// tell the two apart passes rc, as paddingRemoval does.
QByteArray decrypt(const Ctx& ctx, const QByteArray& cipher, QByteArray& iv, uint8_t pad,
                   OAES_RET* rc = nullptr) {
    size_t size = 0;
    OAES_RET result =
        oaes_decrypt(ctx, bytes(cipher), static_cast<size_t>(cipher.size()), nullptr, &size, nullptr, 0);
    // The size query reports the cipher length, which is an upper bound. When padding is removed,
    // the second call lowers size and the result is cut to it: 32 bytes of cipher for a 20-byte
    // text end up as 20.
    QByteArray out(static_cast<int>(size), '\0');
    if (result == OAES_RET_SUCCESS)
        result = oaes_decrypt(ctx, bytes(cipher), static_cast<size_t>(cipher.size()),
                              reinterpret_cast<uint8_t*>(out.data()), &size,
                              reinterpret_cast<uint8_t*>(iv.data()), pad);
    if (rc)
        *rc = result;
    return result == OAES_RET_SUCCESS ? out.left(static_cast<int>(size)) : QByteArray();
}

// ECB does not use an IV, but both helpers hand iv.data() to the library, so the ECB tests pass 16
// zero bytes as well.
QByteArray zeroIv() {
    return QByteArray(OAES_BLOCK_SIZE, '\0');
}

// OpenSSL's AES-256 (ECB, or CBC when an IV is given), with or without PKCS#7 padding.
QByteArray opensslEncrypt(const QByteArray& key, const QByteArray& text, bool pad,
                          const QByteArray& iv = {}) {
    // The deleter frees the OpenSSL context on return. The key must have 32 bytes, since both
    // ciphers chosen below are AES-256 and OpenSSL reads that many without being told a length.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), iv.isEmpty() ? EVP_aes_256_ecb() : EVP_aes_256_cbc(), nullptr, bytes(key),
                       iv.isEmpty() ? nullptr : bytes(iv));
    // Padding is set after the init call, once the cipher is in place. With padding off the text
    // has to be a whole number of blocks, or the final call fails.
    EVP_CIPHER_CTX_set_padding(ctx.get(), pad ? 1 : 0);
    // PKCS#7 adds at most 16 bytes, so 32 spare bytes are enough.
    QByteArray out(text.size() + 32, '\0');
    int written = 0;
    int last = 0;
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written, bytes(text),
                      text.size());
    // The final block goes behind what the update call wrote. For 20 bytes with padding, the
    // update writes 16 and the final call another 16, which gives 32.
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    return out.left(written + last);
}

// The generator is taken by reference so that its sequence moves on. A copy would hand the same
// bytes to key and text.
QByteArray randomBytes(QRandomGenerator& random, int size) {
    QByteArray data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(random.bounded(256));
    return data;
}

// The library gets a plain function pointer, so what the callback sees is kept in static members.
// names grows with every step until a test clears it, while last is overwritten and so holds the
// state of the final step after a run.
struct Steps {
    static QStringList names;
    static QByteArray last;
    static OAES_RET record(const uint8_t state[OAES_BLOCK_SIZE], const char* name, int, void*) {
        names << QString::fromLatin1(name);
        // The state is copied, because the pointer is passed for this step and the tests compare
        // it after the run has ended.
        last = QByteArray(reinterpret_cast<const char*>(state), OAES_BLOCK_SIZE);
        return OAES_RET_SUCCESS;
    }
};
QStringList Steps::names;
QByteArray Steps::last;

// Four blocks, 64 bytes, shared by the ECB and CBC rows of sp80038a.
const char* const kSp800Plain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
} // namespace

// The slots ending in _data fill the table for the slot of the same name, and Qt Test runs that
// slot once for each row. The other slots stand alone and build their own contexts, so their order
// does not matter.
class TestCrypto : public QObject {
    Q_OBJECT
private slots:
    // --- known answers ---
    void fips197_data() {
        // The rows share one plaintext, which is set in fips197 itself, and differ in key length:
        // 16, 24 and 32 bytes.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("C.1 AES-128") << hex("000102030405060708090a0b0c0d0e0f")
                                     << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
        QTest::newRow("C.2 AES-192") << hex("000102030405060708090a0b0c0d0e0f1011121314151617")
                                     << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
        QTest::newRow("C.3 AES-256")
            << hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
            << hex("8ea2b7ca516745bfeafc49904b496089");
    }
    void fips197() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, cipher);
        const QByteArray plain = hex("00112233445566778899aabbccddeeff");
        Ctx ctx;
        useKey(ctx, key);
        QByteArray iv = zeroIv();
        QCOMPARE(encrypt(ctx, plain, iv), cipher);
        // Padding removal is off because one whole block was encrypted without padding. With it
        // on, the last plaintext byte ff would be read as a count of 255 and refused.
        QCOMPARE(decrypt(ctx, cipher, iv, 0), plain);
    }

    void sp80038a_data() {
        QTest::addColumn<QByteArray>("key");
        // The null array in the ECB rows is what useKey looks at, so it must stay a default
        // QByteArray and not become an array of zeros.
        QTest::addColumn<QByteArray>("iv"); // null: ECB
        QTest::addColumn<QByteArray>("cipher");
        const QByteArray key128 = hex("2b7e151628aed2a6abf7158809cf4f3c");
        const QByteArray key256 = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
        const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
        QTest::newRow("ECB-AES128")
            << key128 << QByteArray()
            << hex("3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                   "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4");
        QTest::newRow("ECB-AES256")
            << key256 << QByteArray()
            << hex("f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
                   "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
        QTest::newRow("CBC-AES128")
            << key128 << iv
            << hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                   "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
        QTest::newRow("CBC-AES256")
            << key256 << iv
            << hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                   "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    }
    void sp80038a() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, iv);
        QFETCH(QByteArray, cipher);
        const QByteArray plain = hex(kSp800Plain);
        Ctx ctx;
        useKey(ctx, key, iv);
        // start is kept untouched, since each run below moves chain on and has to begin again from
        // the same value.
        const QByteArray start = iv.isNull() ? zeroIv() : iv;

        QByteArray chain = start;
        QCOMPARE(encrypt(ctx, plain, chain), cipher);
        if (!iv.isNull())
            QCOMPARE(chain, cipher.right(16)); // the chain goes on from the last block
        // Encryption left the last cipher block in chain. Without this reset, CBC decryption would
        // combine the first block with the wrong value and get a wrong first plaintext block.
        chain = start;
        // The plaintext happens to end in the byte 10h. With padding removal on, the last 16 bytes
        // would all have to be 10h, and the call would be refused.
        QCOMPARE(decrypt(ctx, cipher, chain, 0), plain);

        // Two calls continue one chain.
        chain = start;
        // The 64 bytes are split 32 + 32 here and 16 + 48 for decryption. In CBC the joined result
        // is right just when the first call leaves its last cipher block in chain for the second
        // one.
        QByteArray joined = encrypt(ctx, plain.left(32), chain);
        joined += encrypt(ctx, plain.mid(32), chain);
        QCOMPARE(joined, cipher);
        chain = start;
        joined = decrypt(ctx, cipher.left(16), chain, 0);
        joined += decrypt(ctx, cipher.mid(16), chain, 0);
        QCOMPARE(joined, plain);
    }

    void isaacKnownAnswer() {
        // Bob Jenkins' published test: a zero seed, then results of the second step.
        auto rctx = std::make_unique<randctx>();
        // The published vector is defined for an all-zero seed, and randinit with flag 1 mixes
        // whatever stands in the result array into the state.
        memset(rctx.get(), 0, sizeof(randctx));
        randinit(rctx.get(), 1);
        // randinit has already produced one batch in the published algorithm, so this call makes
        // the second batch, the one the expected values belong to.
        isaac(rctx.get());
        const quint32 expected[] = {0xf650e4c8, 0xe448e96d, 0x98db2fb4, 0xf5fad54f,
                                    0x433f1afb, 0xedec154a, 0xd8370487, 0x46ca4f9a};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(rctx->randrsl[i], expected[i]);
        // Bytes are taken from the last result backwards.
        randctx copy = *rctx;
        // Marks the whole batch as unread in a copy, so rctx is left as it was. The next byte is
        // then expected to be the low eight bits of randrsl[255], the last entry.
        copy.randcnt = RANDSIZ;
        QCOMPARE(isaac_rand_byte(&copy), static_cast<uint8_t>(copy.randrsl[255] & 0xff));
    }

    // --- cross-checks with OpenSSL ---
    void opensslCrossCheck() {
        // The fixed seed gives the same keys and texts in every run, so a failure at some length
        // can be repeated.
        QRandomGenerator random(20240601);
        // Lengths 0 to 80 cover the empty text, every remainder modulo 16 and up to five full
        // blocks.
        for (int length = 0; length <= 80; ++length) {
            const QByteArray key = randomBytes(random, 32);
            const QByteArray text = randomBytes(random, length);
            Ctx ctx;
            useKey(ctx, key);
            // The database reader's calls: a size query without IV, then padding removal.
            const QByteArray pkcs7 = opensslEncrypt(key, text, true);
            size_t size = 0;
            QCOMPARE(oaes_decrypt(ctx, bytes(pkcs7), pkcs7.size(), nullptr, &size, nullptr, 0),
                     OAES_RET_SUCCESS);
            // The query cannot know the padding yet and reports the full cipher length: 32 for a
            // 20-byte text, and also 32 for a 16-byte one, since PKCS#7 adds a block there.
            QCOMPARE(size, static_cast<size_t>(pkcs7.size()));
            QByteArray iv = zeroIv();
            QCOMPARE(decrypt(ctx, pkcs7, iv, 1), text);
            // Ours pads only a short last block, like PKCS#7; whole blocks stay unpadded.
            const bool whole = length % 16 == 0;
            iv = zeroIv();
            // For length 20 both sides add twelve bytes 0ch and give 32 bytes. For length 32
            // OpenSSL's padding has to be off, or it would add a block that the library does not
            // write.
            QCOMPARE(encrypt(ctx, text, iv), opensslEncrypt(key, text, !whole));
            // CBC is compared for the lengths 16, 32, 48, 64 and 80. The short lengths have had
            // their padding checked in ECB just above.
            if (whole && length > 0) {
                const QByteArray start = randomBytes(random, 16);
                Ctx cbc;
                useKey(cbc, key, start);
                // encrypt advances iv, while OpenSSL needs the original start value, hence the two
                // variables.
                iv = start;
                QCOMPARE(encrypt(cbc, text, iv), opensslEncrypt(key, text, false, start));
            }
        }
    }

    // --- padding and arguments ---
    void paddingRemoval_data() {
        QTest::addColumn<QByteArray>("tail"); // the last bytes of a 32-byte plaintext
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("length");
        // The last plaintext byte is the padding count. Zero counts as no padding: the call
        // succeeds and all 32 bytes stay.
        QTest::newRow("last byte 0") << hex("00") << int(OAES_RET_SUCCESS) << 32;
        // The last byte says 3 and the last three bytes agree, so 32 - 3 = 29 bytes remain. In the
        // next row the third byte from the end is 2, and the whole answer is refused.
        QTest::newRow("03 03 03") << hex("030303") << int(OAES_RET_SUCCESS) << 29;
        QTest::newRow("02 03 03") << hex("020303") << int(OAES_RET_HEADER) << 0;
        QTest::newRow("01") << hex("01") << int(OAES_RET_SUCCESS) << 31;
        // Sixteen is the largest count accepted and removes a full block, 32 - 16 = 16. The next
        // row, 11h or 17, is already past the block size.
        QTest::newRow("16 x 10h") << QByteArray(16, '\x10') << int(OAES_RET_SUCCESS) << 16;
        QTest::newRow("11h") << hex("11") << int(OAES_RET_HEADER) << 0;
        QTest::newRow("ff") << hex("ff") << int(OAES_RET_HEADER) << 0;
    }
    void paddingRemoval() {
        QFETCH(QByteArray, tail);
        QFETCH(int, result);
        QFETCH(int, length);
        // The text fills 32 bytes whatever the tail: three tail bytes follow 29 letters. Since it
        // is a whole number of blocks, encrypt adds no padding and the tail stands where padding
        // would be.
        const QByteArray plain = QByteArray(32 - tail.size(), 'a') + tail;
        Ctx ctx;
        useKey(ctx, hex("000102030405060708090a0b0c0d0e0f"));
        QByteArray iv = zeroIv();
        const QByteArray cipher = encrypt(ctx, plain, iv);
        OAES_RET rc = OAES_RET_ERROR;
        iv = zeroIv();
        const QByteArray out = decrypt(ctx, cipher, iv, 1, &rc);
        QCOMPARE(int(rc), result);
        // The length column has no meaning for a refused row; its 0 there is not compared.
        if (rc == OAES_RET_SUCCESS)
            QCOMPARE(out, plain.left(length));
    }

    void decryptChecks() {
        Ctx ctx;
        // One array serves several lengths: 17 is refused as not a multiple of 16, while the later
        // calls pass 16 and so use its first block.
        const QByteArray cipher(17, 'c');
        QByteArray out(32, 'm');
        // 99 is a value no successful call here would produce, so finding it again shows that the
        // refused call did not write the size.
        size_t size = 99;
        QByteArray iv = zeroIv();
        // Length 17: refused before anything is touched.
        QCOMPARE(oaes_decrypt(ctx, bytes(cipher), 17, reinterpret_cast<uint8_t*>(out.data()), &size,
                              reinterpret_cast<uint8_t*>(iv.data()), 1),
                 OAES_RET_ARG3);
        QCOMPARE(size, size_t(99));
        QCOMPARE(out, QByteArray(32, 'm'));
        // A size query needs neither key nor IV.
        QCOMPARE(oaes_decrypt(ctx, bytes(cipher), 16, nullptr, &size, nullptr, 0), OAES_RET_SUCCESS);
        QCOMPARE(size, size_t(16));
        QCOMPARE(oaes_decrypt(nullptr, bytes(cipher), 16, nullptr, &size, nullptr, 0), OAES_RET_ARG1);
        QCOMPARE(oaes_decrypt(ctx, nullptr, 16, nullptr, &size, nullptr, 0), OAES_RET_ARG2);
        QCOMPARE(oaes_decrypt(ctx, bytes(cipher), 16, nullptr, nullptr, nullptr, 0), OAES_RET_ARG5);
        // One byte too few. The call also lacks an IV and the context lacks a key, so the answer
        // OAES_RET_BUF shows that the capacity is checked before both.
        size = 15;
        QCOMPARE(
            oaes_decrypt(ctx, bytes(cipher), 16, reinterpret_cast<uint8_t*>(out.data()), &size, nullptr, 0),
            OAES_RET_BUF);
        // size is not set again here: the refusal above has put the needed 16 into it, and so this
        // call gets past the capacity check and stops at the missing IV.
        QCOMPARE(
            oaes_decrypt(ctx, bytes(cipher), 16, reinterpret_cast<uint8_t*>(out.data()), &size, nullptr, 0),
            OAES_RET_ARG6);
        // With the arguments in order, the missing key is what remains. useKey must therefore not
        // be called before this point.
        QCOMPARE(oaes_decrypt(ctx, bytes(cipher), 16, reinterpret_cast<uint8_t*>(out.data()), &size,
                              reinterpret_cast<uint8_t*>(iv.data()), 0),
                 OAES_RET_NOKEY);
        useKey(ctx, QByteArray(16, 'k'));
        // Both modes at once, no mode, and ECB with the extra bit 10h. They are written straight
        // into the struct because oaes_set_option takes one option at a time and would not produce
        // them.
        for (OAES_OPTION options : {OAES_OPTION(OAES_OPTION_ECB | OAES_OPTION_CBC),
                                    OAES_OPTION(OAES_OPTION_NONE), OAES_OPTION(OAES_OPTION_ECB | 0x10)}) {
            ctx.raw()->options = options;
            QCOMPARE(oaes_decrypt(ctx, bytes(cipher), 16, reinterpret_cast<uint8_t*>(out.data()), &size,
                                  reinterpret_cast<uint8_t*>(iv.data()), 0),
                     OAES_RET_HEADER);
        }
        // Back to a valid mode, or the empty decryption below would be refused for its options.
        ctx.raw()->options = OAES_OPTION_ECB;
        // Nothing to decrypt is no padding error.
        size = 0;
        // Padding removal is asked for although there is no last byte to read a count from. The
        // call must succeed and report size 0.
        QCOMPARE(oaes_decrypt(ctx, bytes(cipher), 0, reinterpret_cast<uint8_t*>(out.data()), &size,
                              reinterpret_cast<uint8_t*>(iv.data()), 1),
                 OAES_RET_SUCCESS);
        QCOMPARE(size, size_t(0));
    }

    void encryptChecks() {
        Ctx ctx;
        const QByteArray text(20, 't');
        QByteArray out(32, '\0');
        QByteArray iv = zeroIv();
        // Neither 0 nor 1, so the comparisons below show that the library really wrote the flag.
        uint8_t padded = 9;
        size_t size = 0;
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, nullptr, &size, nullptr, nullptr), OAES_RET_SUCCESS);
        // 20 bytes are rounded up to two blocks, 32. The query works on a context that has no key
        // yet.
        QCOMPARE(size, size_t(32));
        QCOMPARE(oaes_encrypt(nullptr, bytes(text), 20, nullptr, &size, nullptr, nullptr), OAES_RET_ARG1);
        QCOMPARE(oaes_encrypt(ctx, nullptr, 20, nullptr, &size, nullptr, nullptr), OAES_RET_ARG2);
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, nullptr, nullptr, nullptr, nullptr), OAES_RET_ARG5);
        auto* c = reinterpret_cast<uint8_t*>(out.data());
        auto* v = reinterpret_cast<uint8_t*>(iv.data());
        // One less than needed. As in decryptChecks, the refusal leaves the needed 32 in size, so
        // the next calls reach the checks behind it in this order: IV, padding flag, key.
        size = 31;
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, c, &size, v, &padded), OAES_RET_BUF);
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, c, &size, nullptr, &padded), OAES_RET_ARG6);
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, c, &size, v, nullptr), OAES_RET_ARG7);
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, c, &size, v, &padded), OAES_RET_NOKEY);
        useKey(ctx, QByteArray(16, 'k'));
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 20, c, &size, v, &padded), OAES_RET_SUCCESS);
        QCOMPARE(padded, uint8_t(1));
        // The first 16 bytes of the same text fill a block exactly: no padding is added, the flag
        // goes back to 0 and size falls from 32 to 16.
        QCOMPARE(oaes_encrypt(ctx, bytes(text), 16, c, &size, v, &padded), OAES_RET_SUCCESS);
        QCOMPARE(size, size_t(16));
        QCOMPARE(padded, uint8_t(0));
    }

    void contextAndOptions() {
        Ctx ctx;
        QCOMPARE(ctx.raw()->options, OAES_OPTION(OAES_OPTION_CBC | OAES_OPTION_STEP_OFF));
        QVERIFY(!ctx.raw()->key);
        QCOMPARE(oaes_set_option(ctx, OAES_OPTION_ECB, nullptr), OAES_RET_SUCCESS);
        // The mode bits replace each other, while the step bit set by oaes_alloc stays as it was.
        QCOMPARE(ctx.raw()->options, OAES_OPTION(OAES_OPTION_ECB | OAES_OPTION_STEP_OFF));
        // Choosing ECB leaves a zero IV in the context. The CBC call below copies the 16 bytes it
        // is given, as the comparison with iv shows.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(ctx.raw()->iv), 16), zeroIv());
        const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
        QCOMPARE(oaes_set_option(ctx, OAES_OPTION_CBC, iv.constData()), OAES_RET_SUCCESS);
        QCOMPARE(ctx.raw()->options, OAES_OPTION(OAES_OPTION_CBC | OAES_OPTION_STEP_OFF));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(ctx.raw()->iv), 16), iv);
        QCOMPARE(oaes_set_option(ctx, 3, nullptr), OAES_RET_ARG2);
        QCOMPARE(oaes_set_option(nullptr, OAES_OPTION_ECB, nullptr), OAES_RET_ARG1);
        // Stepping needs a callback. The refusal must also leave the old setting in force, which
        // the next line checks.
        QCOMPARE(oaes_set_option(ctx, OAES_OPTION_STEP_ON, nullptr), OAES_RET_ARG3);
        QCOMPARE(ctx.raw()->options & OAES_OPTION_STEP_OFF, OAES_OPTION_STEP_OFF);
        QCOMPARE(oaes_free(nullptr), OAES_RET_ARG1);
        // A null handle behind a valid address is fine, but a null address is not. The Ctx
        // destructor passes such an address and relies on this difference.
        OAES_CTX none = nullptr;
        QCOMPARE(oaes_free(&none), OAES_RET_SUCCESS);
        OAES_CTX own = oaes_alloc();
        QCOMPARE(oaes_free(&own), OAES_RET_SUCCESS);
        QVERIFY(!own);
    }

    void keys() {
        Ctx ctx;
        const QByteArray key = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
        useKey(ctx, key);
        // A wrong size keeps the earlier key.
        QCOMPARE(oaes_key_import_data(ctx, bytes(key), 20), OAES_RET_ARG3);
        QCOMPARE(oaes_key_import_data(ctx, nullptr, 32), OAES_RET_ARG2);
        size_t size = 0;
        QCOMPARE(oaes_key_export_data(ctx, nullptr, &size), OAES_RET_SUCCESS);
        QCOMPARE(size, size_t(32));
        QByteArray raw(32, '\0');
        QCOMPARE(oaes_key_export_data(ctx, reinterpret_cast<uint8_t*>(raw.data()), &size), OAES_RET_SUCCESS);
        QCOMPARE(raw, key);
        // AES-256 has 14 rounds and needs one round key more than that, for the addition before
        // the first round.
        QCOMPARE(ctx.raw()->key->num_keys, size_t(15));

        // Exported form: the 16-byte header, then the key.
        QByteArray exported(48, '\0');
        size = 48;
        QCOMPARE(oaes_key_export(ctx, reinterpret_cast<uint8_t*>(exported.data()), &size), OAES_RET_SUCCESS);
        // The header literal holds a zero byte, so its length 8 has to be given or the array would
        // end there. Eight zero bytes fill it up to 16, and 32 key bytes make 48 in all.
        QCOMPARE(exported, QByteArray("OAES\x01\x01\x00\x20", 8) + QByteArray(8, '\0') + key);
        size = 47;
        QCOMPARE(oaes_key_export(ctx, reinterpret_cast<uint8_t*>(exported.data()), &size), OAES_RET_BUF);
        Ctx other;
        QCOMPARE(oaes_key_export(other, nullptr, &size), OAES_RET_NOKEY);
        QCOMPARE(oaes_key_export(ctx, nullptr, nullptr), OAES_RET_ARG3);
        QCOMPARE(oaes_key_import(other, bytes(exported), 48), OAES_RET_SUCCESS);
        // Header and key need 16 + 32 = 48 bytes, and 40 would cut the key short.
        QCOMPARE(oaes_key_import(other, bytes(exported), 40), OAES_RET_ARG3);
        QByteArray bad = exported;
        bad[5] = 2;
        QCOMPARE(oaes_key_import(other, bytes(bad), 48), OAES_RET_HEADER);
        bad = exported;
        // The eighth byte, 20h in the export above, is the key length. 20 is not an AES length and
        // makes the header invalid. 16 further down is a valid length, but it does not match the
        // 32 key bytes that follow, so the data length is refused instead.
        bad[7] = 20;
        QCOMPARE(oaes_key_import(other, bytes(bad), 48), OAES_RET_HEADER);
        bad = exported;
        bad[7] = 16;
        QCOMPARE(oaes_key_import(other, bytes(bad), 48), OAES_RET_ARG3);

        // Generated keys encrypt and decrypt; a size AES does not know leaves no key.
        QCOMPARE(oaes_key_gen_192(other), OAES_RET_SUCCESS);
        QCOMPARE(other.raw()->key->data_len, size_t(24));
        // ECB matters for the round trip below: encrypt and decrypt share one iv variable, and in
        // CBC the encryption would have moved it on before decryption read it.
        QCOMPARE(oaes_set_option(other, OAES_OPTION_ECB, nullptr), OAES_RET_SUCCESS);
        QByteArray iv = zeroIv();
        const QByteArray text("a message of some length");
        // The text has 24 bytes, so encryption pads it with eight bytes 08h to 32, and decryption
        // has to be told to remove them.
        QCOMPARE(decrypt(other, encrypt(other, text, iv), iv, 1), text);
        // Unlike a refused import, a refused generation does not keep the earlier key.
        QCOMPARE(oaes_key_gen(other, 20), OAES_RET_ERROR);
        QVERIFY(!other.raw()->key);
    }

    void stepCallback() {
        Ctx ctx;
        useKey(ctx, hex("000102030405060708090a0b0c0d0e0f"));
        // The callback travels in the same untyped parameter that carries the IV for CBC, so the
        // compiler does not check its signature. Steps::record has to match what the library
        // calls.
        QCOMPARE(oaes_set_option(ctx, OAES_OPTION_STEP_ON, reinterpret_cast<const void*>(&Steps::record)),
                 OAES_RET_SUCCESS);
        Steps::names.clear();
        QByteArray iv = zeroIv();
        // Exactly one block, since the counts below are per block.
        const QByteArray cipher = encrypt(ctx, hex("00112233445566778899aabbccddeeff"), iv);
        QCOMPARE(Steps::names.first(), QStringLiteral("input"));
        QCOMPARE(Steps::names.last(), QStringLiteral("output"));
        // AES-128 has ten rounds and the last one leaves out the column mixing, hence 9. Round
        // keys are added once before the first round and once in each round, hence 11.
        QCOMPARE(Steps::names.count(QStringLiteral("m_col")), 9);
        QCOMPARE(Steps::names.count(QStringLiteral("k_add")), 11);
        QCOMPARE(Steps::last, cipher);
        // Without clearing, first() would still return the name recorded at the start of the
        // encryption.
        Steps::names.clear();
        decrypt(ctx, cipher, iv, 0);
        QCOMPARE(Steps::names.first(), QStringLiteral("iinput"));
        QCOMPARE(Steps::names.count(QStringLiteral("im_col")), 9);
        QCOMPARE(Steps::last, hex("00112233445566778899aabbccddeeff"));
        QCOMPARE(oaes_set_option(ctx, OAES_OPTION_STEP_OFF, nullptr), OAES_RET_SUCCESS);
        Steps::names.clear();
        encrypt(ctx, QByteArray(16, 'x'), iv);
        QVERIFY(Steps::names.isEmpty());
    }

    void hexDump() {
        QByteArray data;
        // Multiples of 15 from 00 to f0 have two different digits for the most part, so swapped
        // digits would show. The 17th byte forces a second line.
        for (int i = 0; i < 17; ++i)
            data.append(static_cast<char>(i * 15));
        size_t size = 0;
        QCOMPARE(oaes_sprintf(nullptr, &size, bytes(data), 17), OAES_RET_SUCCESS);
        // Three characters a byte make 51, one line break after the 16th byte makes 52, and the
        // closing NUL makes 53.
        QCOMPARE(size, size_t(3 * 17 + 1 + 1));
        // The filler makes the closing NUL visible: the comparison below takes in the whole
        // buffer, so a NUL that was not written would show as z.
        QByteArray text(static_cast<int>(size), 'z');
        QCOMPARE(oaes_sprintf(text.data(), &size, bytes(data), 17), OAES_RET_SUCCESS);
        QCOMPARE(text, QByteArray("00 0f 1e 2d 3c 4b 5a 69 78 87 96 a5 b4 c3 d2 e1 \nf0 ") + '\0');
        QCOMPARE(oaes_sprintf(text.data(), nullptr, bytes(data), 17), OAES_RET_ARG2);
        QCOMPARE(oaes_sprintf(text.data(), &size, nullptr, 17), OAES_RET_ARG3);
        size = 10;
        QCOMPARE(oaes_sprintf(text.data(), &size, bytes(data), 17), OAES_RET_BUF);
    }

    // --- Base64 ---
    void base64Rfc4648_data() {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("f") << QByteArray("f") << QByteArray("Zg==");
        QTest::newRow("fo") << QByteArray("fo") << QByteArray("Zm8=");
        QTest::newRow("foo") << QByteArray("foo") << QByteArray("Zm9v");
        QTest::newRow("foob") << QByteArray("foob") << QByteArray("Zm9vYg==");
        QTest::newRow("fooba") << QByteArray("fooba") << QByteArray("Zm9vYmE=");
        QTest::newRow("foobar") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
        // The lambda runs at once and its result becomes the row's plaintext. The expected text is
        // left null, and the test fills it in with Qt's own encoder.
        QTest::newRow("all bytes") << [] {
            QByteArray all;
            for (int i = 0; i < 256; ++i)
                all.append(static_cast<char>(i));
            return all;
        }() << QByteArray();
    }
    void base64Rfc4648() {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, encoded);
        if (encoded.isNull())
            encoded = plain.toBase64();
        size_t size = 0;
        QCOMPARE(oaes_base64_encode(bytes(plain), plain.size(), nullptr, &size), OAES_RET_SUCCESS);
        // The query counts the closing NUL. For the 256-byte row this is 86 groups of 4
        // characters, 344, plus 1.
        QCOMPARE(size, static_cast<size_t>(encoded.size() + 1));
        // Exactly as large as asked for, so that a write past it is seen by the sanitizer.
        std::unique_ptr<char[]> text(new char[size]);
        QCOMPARE(oaes_base64_encode(bytes(plain), plain.size(), text.get(), &size), OAES_RET_SUCCESS);
        // After the real call size is the text length without the NUL, one less than the capacity
        // that was passed in.
        QCOMPARE(size, static_cast<size_t>(encoded.size()));
        QCOMPARE(QByteArray(text.get()), encoded);

        QCOMPARE(oaes_base64_decode(encoded.constData(), encoded.size(), nullptr, &size), OAES_RET_SUCCESS);
        // The decoder's query is an upper bound taken from the input length: "Zg==" reports 3
        // though it holds one byte, and 344 characters report 258 for 256 bytes. The second call
        // sets the true count.
        QCOMPARE(size, static_cast<size_t>((encoded.size() + 3) / 4 * 3));
        std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
        QCOMPARE(oaes_base64_decode(encoded.constData(), encoded.size(), out.get(), &size), OAES_RET_SUCCESS);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.get()), static_cast<int>(size)), plain);
    }

    void base64Refusals() {
        // Eight bytes are enough for the short inputs here, so the refusals come from the argument
        // under test and not from lack of room.
        size_t size = 8;
        uint8_t out[8];
        char text[8];
        QCOMPARE(oaes_base64_encode(bytes("x"), 0, text, &size), OAES_RET_ERROR);
        QCOMPARE(oaes_base64_encode(nullptr, 1, text, &size), OAES_RET_ERROR);
        QCOMPARE(oaes_base64_encode(bytes("x"), 1, text, nullptr), OAES_RET_ERROR);
        QCOMPARE(oaes_base64_decode("", 0, out, &size), OAES_RET_ERROR);
        QCOMPARE(oaes_base64_decode(nullptr, 4, out, &size), OAES_RET_ERROR);
        QCOMPARE(oaes_base64_decode("Zm9v", 4, out, nullptr), OAES_RET_ERROR);
        size = 4;
        // Three bytes encode to four characters, and the NUL makes five, so a buffer that fits
        // just the characters is refused.
        QCOMPARE(oaes_base64_encode(bytes("abc"), 3, text, &size), OAES_RET_ERROR); // needs 5
        size = 2;
        // A known fill shows that a refused decode has not written its first byte.
        memset(out, 0x55, sizeof out);
        QCOMPARE(oaes_base64_decode("Zm9v", 4, out, &size), OAES_RET_ERROR); // needs 3
        QCOMPARE(out[0], uint8_t(0x55));
    }

    void base64DecodeStops_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("bytes");
        // Decoding ends at the first character outside the alphabet and still succeeds with the
        // bytes completed before it. The "foo" of the first group stays and the second group is
        // dropped.
        QTest::newRow("line break") << QByteArray("Zm9v\nYmFy") << QByteArray("foo");
        QTest::newRow("blank") << QByteArray("Zm9v YmFy") << QByteArray("foo");
        QTest::newRow("padding inside") << QByteArray("Zg==Zm9v") << QByteArray("f");
        QTest::newRow("leading =") << QByteArray("=Zm9v") << QByteArray("");
        // The length 9 is given because the text holds a NUL. Without it the array would end after
        // four characters and the row would test nothing special.
        QTest::newRow("NUL") << QByteArray("Zm9v\0YmFy", 9) << QByteArray("foo");
        QTest::newRow("high byte") << QByteArray("Zm9v\xc3\xa9YmFy") << QByteArray("foo");
        // Two characters carry 12 bits, enough for one byte, so "Zm" gives "f" before the byte ffh
        // ends the decoding.
        QTest::newRow("byte 0xff") << QByteArray("Zm\xff") << QByteArray("f");
        QTest::newRow("short padding") << QByteArray("Zg=") << QByteArray("f");
        // Missing padding is accepted: the last three characters carry 18 bits and give the two
        // bytes "ba". A single leftover character, as in the next row, carries six bits and gives
        // none.
        QTest::newRow("no padding") << QByteArray("Zm9vYmE") << QByteArray("fooba");
        QTest::newRow("lone last char") << QByteArray("Zm9vY") << QByteArray("foo");
        QTest::newRow("lone char only") << QByteArray("Z") << QByteArray("");
        QTest::newRow("url alphabet") << QByteArray("-_8") << QByteArray("");
    }
    void base64DecodeStops() {
        QFETCH(QByteArray, input);
        // This variable hides the helper function bytes for the rest of the slot.
        QFETCH(QByteArray, bytes);
        size_t size = 0;
        QCOMPARE(oaes_base64_decode(input.constData(), input.size(), nullptr, &size), OAES_RET_SUCCESS);
        // The buffer has the size of the upper bound, (7 + 3) / 4 * 3 = 6 for the row without
        // padding. The second call lowers size to the 5 bytes found.
        std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
        QCOMPARE(oaes_base64_decode(input.constData(), input.size(), out.get(), &size), OAES_RET_SUCCESS);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.get()), static_cast<int>(size)), bytes);
    }
};

// The test class with Q_OBJECT is defined in a .cpp file, so the moc output must be included here,
// below the class, for its meta-object code to be compiled.
LEXORIN_TEST_MAIN(TestCrypto)
#include "tst_crypto.moc"
