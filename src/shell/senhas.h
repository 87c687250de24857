#pragma once
// Login passwords are kept as salted hashes (Argon2id, libsodium's
// crypto_pwhash_str), never as typed.
#include <QString>

// The text to store in login.senha for a password.
QString hashSenha(const QString &senha);
// True when `senha` is the password that `hash` was made from. A stored
// value that is not such a hash (an empty one too: a name that does not
// exist) never matches, and still costs one full verification, against a
// stand-in hash made once with the same parameters: the time taken does not
// tell whether there was a hash to check.
bool conferirSenha(const QString &senha, const QString &hash);
