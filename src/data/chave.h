#pragma once

#include <QByteArray>

namespace data {

// The key the engine derives from a passphrase for an existing file (whose
// first 16 bytes are its salt), worked out here in the engine's raw form
// "x'...'": the engine's own derivation is one thread of OpenSSL's general
// PBKDF2, several times slower than this one, which computes the key's two
// halves at once. Empty when the file's salt cannot be read. The caller wipes
// the result (wipe) once the engine has it.
QByteArray chaveDoArquivo(const QString &path, const QByteArray &senha);

// PBKDF2-HMAC-SHA1 with the file format's parameters (64,000 rounds, 32 bytes).
QByteArray derivarChave(const QByteArray &senha, const QByteArray &sal);

// Overwrites a secret in place.
void wipe(QByteArray &secret);

} // namespace data
