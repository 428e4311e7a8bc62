/*
 * Turns passwords into marked, salted hash texts and tests typed passwords against stored ones.
 * Each hash gets a fresh salt, so the same password gives a different text each time. Matching
 * takes the iteration count, salt and hash length from the stored text, so existing entries keep
 * working if the constants here change.
 */
#include "records/PasswordHash.h"

#include "core/Errors.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vardelto {

namespace {

// Changing this mark would make hashes already stored count as plain text.
const QString kMark = QStringLiteral("pbkdf2-sha256$");
constexpr int kIterations = 200'000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A hand-edited count far above ours would make every login hang.
constexpr int kMostIterations = 10'000'000;

// An empty result signals failure, and both callers test for it.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int length) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

} // namespace

QString hashPassword(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The salt buffer starts uninitialised, so a failed fill must end the call here.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        Durdur(QStringLiteral("Şifre saklanamadı: sistem rastgele sayı üretemedi."));
    const QByteArray hash = derive(password, salt, kIterations, kHashBytes);
    if (hash.isEmpty())
        Durdur(QStringLiteral("Şifre saklanamadı: özet hesaplanamadı."));
    return kMark + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

// The random secret is dropped on return. Its hash has the usual form, so matching needs no
// special case for a locked entry.
QString lockedPassword() {
    QByteArray secret(kHashBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), kHashBytes) != 1)
        Durdur(QStringLiteral("Şifre saklanamadı: sistem rastgele sayı üretemedi."));
    return hashPassword(QString::fromLatin1(secret.toBase64()));
}

bool isHashedPassword(const QString& stored) {
    return stored.startsWith(kMark);
}

bool passwordMatches(const QString& stored, const QString& typed) {
    if (!isHashedPassword(stored))
        return stored == typed;
    const QStringList parts = stored.mid(kMark.size()).split(QLatin1Char('$'));
    // Base64 contains no "$", so an intact value splits into exactly three parts: count, salt and
    // hash.
    if (parts.size() != 3)
        return false;
    bool number = false;
    const int iterations = parts[0].toInt(&number);
    if (!number || iterations < 1 || iterations > kMostIterations)
        return false;
    const auto decode = [](const QString& text) {
        // Strict decoding turns a stray character into a failure instead of skipping it, and
        // failure comes back as an empty array.
        const auto result = QByteArray::fromBase64Encoding(
            text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        return result ? *result : QByteArray();
    };
    const QByteArray salt = decode(parts[1]);
    const QByteArray expected = decode(parts[2]);
    // An empty expected hash must stop here, since comparing zero bytes finds no difference and
    // any password would match.
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    const QByteArray hash = derive(typed, salt, iterations, static_cast<int>(expected.size()));
    // Sizes are compared first because a failed derivation is empty; CRYPTO_memcmp then takes the
    // same time wherever the bytes differ.
    return hash.size() == expected.size() &&
           CRYPTO_memcmp(hash.constData(), expected.constData(), hash.size()) == 0;
}

} // namespace vardelto
