/*
 * Encrypts and decrypts archived image bytes without changing their length. Both public functions
 * go through transform, which gets the key from archiveKey, derives the chaining value, runs CBC
 * over the whole blocks and masks a shorter tail with XOR. All AES work passes through runAes, and
 * a failing OpenSSL call ends in cipherFailed, which does not return. No state is kept between
 * calls, so equal input and pass phrase give equal output.
 */
#include "records/archive/ArchiveCipher.h"

#include "core/Errors.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace vardelto {

namespace {

constexpr qsizetype kBlock = 16;
// EVP counts in int; images are far smaller, but a chunked run costs nothing.
constexpr qsizetype kChunk = qsizetype(1) << 24;

enum class Direction { Encrypt, Decrypt };

// Reports the earliest error in OpenSSL's queue for this thread; later ones stay queued.
[[noreturn]] void cipherFailed() {
    char reason[256] = {};
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    Durdur(QStringLiteral("Resim şifreleme hatası: %1").arg(QString::fromLatin1(reason)));
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// AES-256 without padding over length bytes (a multiple of the block size), in CBC mode from iv
// or, without iv, block by block (ECB).
void runAes(Direction direction, const QByteArray& key, const QByteArray* iv, const char* in,
            qsizetype length, char* out) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const EVP_CIPHER* cipher = iv ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    // OpenSSL reads 32 key bytes and, for CBC, 16 iv bytes without being told their lengths, so
    // the callers must supply exactly these sizes.
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, bytesOf(key), iv ? bytesOf(*iv) : nullptr,
                          direction == Direction::Encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        cipherFailed();
    for (qsizetype done = 0; done < length;) {
        // kChunk is a multiple of 16, so each part consists of whole blocks and, without padding,
        // yields as many bytes as it takes. The context carries the CBC chain from one part to the
        // next.
        const int part = int(std::min(kChunk, length - done));
        int written = 0;
        if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out + done), &written,
                             reinterpret_cast<const unsigned char*>(in + done), part) != 1 ||
            written != part)
            cipherFailed();
        done += part;
    }
    // With padding off and only whole blocks given, nothing is left to write here; rest only gives
    // the call a buffer.
    int tail = 0;
    unsigned char rest[kBlock];
    if (EVP_CipherFinal_ex(context.get(), rest, &tail) != 1 || tail != 0)
        cipherFailed();
}

QByteArray encryptBlock(const QByteArray& key, const QByteArray& block) {
    QByteArray out(kBlock, Qt::Uninitialized);
    runAes(Direction::Encrypt, key, nullptr, block.constData(), kBlock, out.data());
    return out;
}

// Both directions share everything but the direction of the whole blocks: the last partial
// block is XORed with the encryption of the last cipher block either way.
QByteArray transform(Direction direction, const QByteArray& in, const QString& passPhrase) {
    const QByteArray key = archiveKey(passPhrase);
    const QByteArray iv = encryptBlock(key, QByteArray(kBlock, '\0'));
    // For 40 bytes whole is 32, and the last 8 bytes are masked below. For fewer than 16 bytes it
    // is 0 and the CBC run has no block to process.
    const qsizetype whole = in.size() - in.size() % kBlock;
    QByteArray out(in.size(), Qt::Uninitialized);
    runAes(direction, key, &iv, in.constData(), whole, out.data());
    if (whole == in.size())
        return out;
    // The chain continues from cipher text, which is the output when encrypting and the input when
    // decrypting. Both directions thus get the same mask, and the XOR undoes itself.
    const QByteArray& cipherText = direction == Direction::Encrypt ? out : in;
    // In the 40-byte example these are bytes 16 to 31.
    const QByteArray lastChain = whole == 0 ? iv : cipherText.mid(whole - kBlock, kBlock);
    const QByteArray mask = encryptBlock(key, lastChain);
    for (qsizetype i = whole; i < in.size(); ++i)
        out[i] = char(in[i] ^ mask[i - whole]);
    return out;
}

} // namespace

QByteArray archiveKey(const QString& passPhrase) {
    QByteArray utf16le;
    utf16le.reserve(passPhrase.size() * 2);
    for (const QChar c : passPhrase) {
        // Low byte first, whatever the byte order of the machine.
        utf16le.append(char(c.unicode() & 0xff));
        utf16le.append(char(c.unicode() >> 8));
    }
    // "abcd" makes eight bytes, of which 61 00 62 00 are kept and hashed. Hashing all eight would
    // give another key, and existing archives would no longer decrypt.
    utf16le.truncate(passPhrase.size());

    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(utf16le.constData(), size_t(utf16le.size()),
                   reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_sha256(),
                   nullptr) != 1 ||
        length != 32)
        cipherFailed();
    return digest;
}

QByteArray encryptArchiveBytes(const QByteArray& plain, const QString& passPhrase) {
    return transform(Direction::Encrypt, plain, passPhrase);
}

QByteArray decryptArchiveBytes(const QByteArray& encrypted, const QString& passPhrase) {
    return transform(Direction::Decrypt, encrypted, passPhrase);
}

} // namespace vardelto
