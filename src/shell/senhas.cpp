#include "shell/senhas.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void iniciarSodium()
{
    static const bool pronto = sodium_init() >= 0;
    if (!pronto)
        throw std::runtime_error("libsodium could not be initialised");
}

// A hash of random bytes with the parameters of hashSenha: nothing typed
// matches it. Made once, on the first check whatever its outcome.
const QByteArray &hashFicticio()
{
    static const QByteArray h = [] {
        unsigned char aleatorio[32];
        randombytes_buf(aleatorio, sizeof aleatorio);
        char out[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(out, reinterpret_cast<const char *>(aleatorio), sizeof aleatorio,
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            throw std::runtime_error("out of memory while hashing a password");
        return QByteArray(out);
    }();
    return h;
}

} // namespace

QString hashSenha(const QString &senha)
{
    iniciarSodium();
    const QByteArray s = senha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, s.constData(), quint64(s.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool conferirSenha(const QString &senha, const QString &hash)
{
    iniciarSodium();
    const QByteArray &ficticio = hashFicticio();
    const QByteArray h = hash.toLatin1();
    // A value that is no hash of this kind would fail at once: the stand-in
    // takes its place, so the cost is the same, and its result is ignored.
    const bool valido = !h.isEmpty() && h.size() < crypto_pwhash_STRBYTES &&
                        crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
    const QByteArray s = senha.toUtf8();
    // The verification compares the derived hash in constant time.
    const bool confere =
        crypto_pwhash_str_verify(valido ? h.constData() : ficticio.constData(), s.constData(), quint64(s.size())) == 0;
    return valido && confere;
}
