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
    const QByteArray h = hash.toLatin1();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray s = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), quint64(s.size())) == 0;
}
