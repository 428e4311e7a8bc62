/*
 * Checks the archive's key derivation and its length-preserving AES-256 encryption in two ways.
 * Literal digests and cipher bytes pin the format itself, while ReferenceCipher rebuilds it block
 * by block and is compared with the program's functions over many lengths. The reference takes its
 * key from archiveKey, so a wrong derivation would show only in the literal values.
 */
#include "records/archive/ArchiveCipher.h"
#include "support/QtPrinters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace vardelto {
namespace {

const QString kDefaultPhrase = QStringLiteral("bluefinchor_velk");

// The format rebuilt from single-block AES calls, independently of the code under test.
class ReferenceCipher {
public:
    // AES-256 reads 32 key bytes through a bare pointer, so a shorter array would be read past its
    // end. The tests pass archiveKey's SHA-256 digest, which has that size.
    explicit ReferenceCipher(const QByteArray& key)
        : m_key(key) {}

    QByteArray encryptBlock(const QByteArray& block) const { return run(block, 1); }
    QByteArray decryptBlock(const QByteArray& block) const { return run(block, 0); }

    // The chain starts as the encrypted zero block; each whole block is XORed with it, encrypted,
    // and becomes the new chain. The rest is only XORed with the encrypted chain, so the length
    // stays the same: 40 bytes make two chained blocks and 8 masked bytes. When the length is a
    // multiple of 16, the rest is empty and adds nothing.
    QByteArray encrypt(const QByteArray& plain) const {
        QByteArray out;
        QByteArray chain = encryptBlock(QByteArray(16, '\0'));
        qsizetype at = 0;
        for (; at + 16 <= plain.size(); at += 16) {
            chain = encryptBlock(xored(plain.mid(at, 16), chain));
            out += chain;
        }
        return out + xored(plain.mid(at), encryptBlock(chain));
    }

    // The chain advances by the cipher block, not by the recovered text, so it takes the same
    // values as in encrypt. The mask for the rest is made with encryptBlock here too, because
    // XORing with one mask twice gives the text back.
    QByteArray decrypt(const QByteArray& encrypted) const {
        QByteArray out;
        QByteArray chain = encryptBlock(QByteArray(16, '\0'));
        qsizetype at = 0;
        for (; at + 16 <= encrypted.size(); at += 16) {
            const QByteArray block = encrypted.mid(at, 16);
            out += xored(decryptBlock(block), chain);
            chain = block;
        }
        return out + xored(encrypted.mid(at), encryptBlock(chain));
    }

    // The first a.size() bytes of a XOR b.
    static QByteArray xored(const QByteArray& a, const QByteArray& b) {
        // b must hold at least a.size() bytes, since the loop indexes both by a's length.
        QByteArray out = a;
        for (qsizetype i = 0; i < a.size(); ++i)
            out[i] = char(a[i] ^ b[i]);
        return out;
    }

private:
    QByteArray run(const QByteArray& block, int encrypt) const {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        // EVP_CipherUpdate may write up to a block more than it was given, so 16 bytes in get 32
        // bytes of room.
        QByteArray out(32, '\0');
        int written = 0;
        int tail = 0;
        EXPECT_EQ(EVP_CipherInit_ex(context, EVP_aes_256_ecb(), nullptr,
                                    reinterpret_cast<const unsigned char*>(m_key.constData()),
                                    nullptr, encrypt),
                  1);
        // Padding has to be off before the data goes in: with it on, encrypting 16 bytes would
        // yield 32, and decrypting would hold the block back and test it for padding bytes.
        EVP_CIPHER_CTX_set_padding(context, 0);
        EXPECT_EQ(EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                                   reinterpret_cast<const unsigned char*>(block.constData()), 16),
                  1);
        EXPECT_EQ(EVP_CipherFinal_ex(context,
                                     reinterpret_cast<unsigned char*>(out.data()) + written, &tail),
                  1);
        EVP_CIPHER_CTX_free(context);
        out.truncate(written + tail);
        return out;
    }

    QByteArray m_key;
};

QByteArray sha256(const QByteArray& data) {
    QByteArray digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()),
           reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

QByteArray randomBytes(qsizetype size, quint32 seed) {
    // The given seed yields the same bytes on each run, so a failing length can be reproduced.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.generate() & 0xff);
    return bytes;
}

struct KeyCase {
    QString phrase;
    QByteArray hashedBytes; // the first n bytes of the phrase in UTF-16LE
};

TEST(ArchiveKey, IsTheDigestOfTheFirstNBytesOfTheUtf16Phrase) {
    // n is the phrase's length in UTF-16 units, but a unit takes two bytes, so about half the
    // phrase is hashed: the default phrase has 16 characters, and its first 16 bytes cover just
    // "bluefinc". The explicit sizes keep QByteArray from stopping at the first zero byte.
    const KeyCase cases[] = {
        {kDefaultPhrase, QByteArray("b\0l\0u\0e\0f\0i\0n\0c\0", 16)},
        {QStringLiteral("abc"), QByteArray("a\0b", 3)},
        {QString::fromUtf8("Şİ"), QByteArray("\x5e\x01", 2)}, // Ş is U+015E, İ is U+0130
        {QString(), QByteArray()},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        EXPECT_EQ(archiveKey(c.phrase), sha256(c.hashedBytes));
    }
    // Pinned once with the openssl tool from the sixteen bytes above.
    EXPECT_EQ(archiveKey(kDefaultPhrase).toHex(),
              "89987202eb5068c0e4e1846269a63bec67c10f2d98877c347d87cfed75e06ef9");
}

TEST(ArchiveCipher, KnownAnswerOfTheDefaultPhrase) {
    // Two whole blocks and an 8-byte rest, derived once with the openssl tool (sha256,
    // aes-256-ecb for the initial value and the last mask, aes-256-cbc for the blocks).
    QByteArray plain;
    for (int i = 0; i < 40; ++i)
        plain.append(char(i));
    const QByteArray expected =
        QByteArray::fromHex("be46a13dca1267ed0d663ea3642d444c2be2eb7a373acdf162ae5bb91dac035a"
                            "a651ac47a977b6fd");
    EXPECT_EQ(encryptArchiveBytes(plain, kDefaultPhrase).toHex(), expected.toHex());
    EXPECT_EQ(decryptArchiveBytes(expected, kDefaultPhrase), plain);

    // Shorter than a block: the initial value's encryption is the mask.
    EXPECT_EQ(encryptArchiveBytes("ABCDE", kDefaultPhrase).toHex(), "05f2376e12");
    EXPECT_EQ(decryptArchiveBytes(QByteArray::fromHex("05f2376e12"), kDefaultPhrase), "ABCDE");
}

TEST(ArchiveCipher, EveryLengthMatchesTheReferenceAndRoundTrips) {
    const ReferenceCipher reference(archiveKey(kDefaultPhrase));
    // The lengths lie on and beside block borders; 4099 leaves a rest of 3 bytes after 256 blocks.
    const qsizetype lengths[] = {0, 1, 5, 15, 16, 17, 31, 32, 33, 4096, 4099};
    for (const qsizetype length : lengths) {
        SCOPED_TRACE(length);
        const QByteArray plain = randomBytes(length, quint32(length) + 7);
        const QByteArray encrypted = encryptArchiveBytes(plain, kDefaultPhrase);
        ASSERT_EQ(encrypted.size(), length);
        EXPECT_EQ(encrypted, reference.encrypt(plain));
        EXPECT_EQ(reference.decrypt(encrypted), plain);
        EXPECT_EQ(decryptArchiveBytes(encrypted, kDefaultPhrase), plain);
        // Below one block the two may be equal: empty input stays empty, and a mask byte of zero
        // leaves its byte unchanged.
        if (length >= 16) {
            EXPECT_NE(encrypted, plain);
        }
    }
}

TEST(ArchiveCipher, AMillionAndThreeBytesEndInTheMaskedRest) {
    const qsizetype length = 1000003;
    const QByteArray plain = randomBytes(length, 2015);
    const QByteArray encrypted = encryptArchiveBytes(plain, kDefaultPhrase);
    ASSERT_EQ(encrypted.size(), length);

    const ReferenceCipher reference(archiveKey(kDefaultPhrase));
    EXPECT_EQ(encrypted, reference.encrypt(plain));
    // The last three bytes: plain XOR the first three bytes of E(last whole cipher block).
    const QByteArray lastWholeBlock = encrypted.mid(length - 3 - 16, 16);
    const QByteArray mask = reference.encryptBlock(lastWholeBlock);
    EXPECT_EQ(encrypted.right(3), ReferenceCipher::xored(plain.right(3), mask.left(3)));

    EXPECT_EQ(decryptArchiveBytes(encrypted, kDefaultPhrase), plain);
}

TEST(ArchiveCipher, AnotherPhraseGivesOtherBytesNotAnError) {
    const QByteArray plain = randomBytes(100, 3);
    const QByteArray encrypted = encryptArchiveBytes(plain, kDefaultPhrase);
    // The capital B lies within the hashed bytes and changes the key. The format stores nothing to
    // check a key against, so a wrong phrase shows only in the content.
    const QByteArray wrong = decryptArchiveBytes(encrypted, QStringLiteral("Bluefinchor_velk"));
    EXPECT_EQ(wrong.size(), plain.size());
    EXPECT_NE(wrong, plain);
    // Only the first n bytes count: a phrase of the same length differing only in its second
    // half gives the same key.
    EXPECT_EQ(decryptArchiveBytes(encrypted, QStringLiteral("bluefinc12345678")), plain);
}

} // namespace
} // namespace vardelto
