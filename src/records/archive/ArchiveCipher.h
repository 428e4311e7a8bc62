#pragma once

#include <QByteArray>
#include <QString>

namespace vardelto {

// The encrypted form of archived images. The file holds only the encrypted bytes of the JPEG,
// as long as the JPEG itself, with no header and no padding, so that old archives stay
// readable:
// - AES with a 256-bit key, the SHA-256 digest of the first n bytes of the pass phrase in
//   UTF-16LE, n being its number of characters (n bytes, not 2n);
// - initial chaining value: the encryption of 16 zero bytes;
// - CBC over every whole 16-byte block; a last partial block of r bytes is XORed with the first
//   r bytes of the encryption of the last chaining value (the last whole cipher block, or the
//   initial value for data shorter than a block).
// Decrypting with another pass phrase gives other bytes, not an error: the caller finds out
// when the result is no JPEG. Failures of the cipher library throw VardeltoError.

// The 32-byte key of a pass phrase.
QByteArray archiveKey(const QString& passPhrase);

QByteArray encryptArchiveBytes(const QByteArray& plain, const QString& passPhrase);
QByteArray decryptArchiveBytes(const QByteArray& encrypted, const QString& passPhrase);

} // namespace vardelto
