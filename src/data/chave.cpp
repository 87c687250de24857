/*
 * Derives the 32-byte key for a passphrase and a file's salt with PBKDF2-HMAC-SHA1, and writes it
 * as the engine's raw key text. `block` computes one 20-byte output block: it sets up the HMAC
 * inner and outer states once, then spends each later round on one SHA-1 compression per state
 * over a block padded in advance. `derivarChave` runs blocks 1 and 2 side by side and joins them.
 * `chaveDoArquivo` reads the salt and formats the key as hex, and every secret buffer is zeroed
 * before it is freed.
 */
#include "data/chave.h"

// The SHA-1 block function: the high-level digest interfaces spend more on
// their bookkeeping than on the 128,000 blocks a key takes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <QFile>
#include <array>
#include <cstring>
#include <sodium.h>
#include <system_error>
#include <thread>

namespace data {
namespace {

// Must equal the kdf_iter that Database::openWith states, or this key differs from the one the
// engine derives.
constexpr int kRounds = 64000; // the file format's kdf_iter
constexpr int kSalt = 16;
constexpr int kKey = 32;

using Digest = std::array<unsigned char, SHA_DIGEST_LENGTH>;

// After a transform over a block that already carries SHA-1's padding, h0..h4 are the finished
// digest; written big-endian, as SHA1_Final writes them.
void store(const SHA_CTX &c, unsigned char *out)
{
    const SHA_LONG h[5] = {c.h0, c.h1, c.h2, c.h3, c.h4};
    for (int i = 0; i < 5; ++i) {
        out[4 * i] = static_cast<unsigned char>(h[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(h[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(h[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(h[i]);
    }
}

// Block `index` (from 1) of PBKDF2-HMAC-SHA1.
Digest block(const QByteArray &senha, const QByteArray &sal, int rounds, unsigned index)
{
    // A passphrase longer than one 64-byte block is hashed first, as HMAC requires; a shorter one
    // stays zero-filled to 64 bytes.
    unsigned char k[SHA_CBLOCK] = {};
    if (senha.size() > SHA_CBLOCK)
        SHA1(reinterpret_cast<const unsigned char *>(senha.constData()), size_t(senha.size()), k);
    else
        std::memcpy(k, senha.constData(), size_t(senha.size()));
    unsigned char pad[SHA_CBLOCK];
    SHA_CTX inner, outer;
    for (int i = 0; i < SHA_CBLOCK; ++i)
        pad[i] = k[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, SHA_CBLOCK);
    for (int i = 0; i < SHA_CBLOCK; ++i)
        pad[i] = k[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, SHA_CBLOCK);

    // The block index goes in as four big-endian bytes after the salt, giving U1.
    const unsigned char n[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    Digest u;
    SHA_CTX c = inner;
    SHA1_Update(&c, sal.constData(), size_t(sal.size()));
    SHA1_Update(&c, n, 4);
    SHA1_Final(u.data(), &c);
    c = outer;
    SHA1_Update(&c, u.data(), u.size());
    SHA1_Final(u.data(), &c);
    Digest t = u;

    // Every later round hashes one 20-byte digest after a 64-byte pad: one
    // block, padded here once (0x80, then the length 84 bytes in bits).
    unsigned char m[SHA_CBLOCK] = {};
    m[SHA_DIGEST_LENGTH] = 0x80;
    // 20 + 64 = 84 bytes, and 84 × 8 = 672 bits = 0x02A0, stored in the block's last two bytes.
    m[62] = 0x02;
    m[63] = 0xA0;
    // Rounds 2..rounds: each U is the HMAC of the previous U, and t is the XOR of all of them.
    for (int r = 1; r < rounds; ++r) {
        std::memcpy(m, u.data(), u.size());
        c = inner;
        SHA1_Transform(&c, m);
        // The inner digest fills bytes 0..19 of m, so the padding from byte 20 on stays in place
        // for the outer pass.
        store(c, m);
        c = outer;
        SHA1_Transform(&c, m);
        store(c, u.data());
        for (size_t i = 0; i < t.size(); ++i)
            t[i] ^= u[i];
    }
    sodium_memzero(k, sizeof k);
    sodium_memzero(pad, sizeof pad);
    sodium_memzero(m, sizeof m);
    sodium_memzero(&inner, sizeof inner);
    sodium_memzero(&outer, sizeof outer);
    sodium_memzero(&c, sizeof c);
    sodium_memzero(u.data(), u.size());
    return t;
}

} // namespace

QByteArray derivarChave(const QByteArray &senha, const QByteArray &sal)
{
    Digest second;
    std::thread other;
    try {
        // Block 2 runs on another thread while this thread computes block 1.
        other = std::thread([&] { second = block(senha, sal, kRounds, 2); });
    } catch (const std::system_error &) {
        second = block(senha, sal, kRounds, 2); // no thread to be had: one after the other
    }
    Digest first = block(senha, sal, kRounds, 1);
    if (other.joinable())
        other.join();
    QByteArray key(kKey, Qt::Uninitialized);
    std::memcpy(key.data(), first.data(), first.size());
    // 32 key bytes: all 20 of block 1, then the first 12 of block 2.
    std::memcpy(key.data() + first.size(), second.data(), size_t(kKey) - first.size());
    sodium_memzero(first.data(), first.size());
    sodium_memzero(second.data(), second.size());
    return key;
}

QByteArray chaveDoArquivo(const QString &path, const QByteArray &senha)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray sal = f.read(kSalt);
    if (sal.size() != kSalt)
        return {};
    QByteArray key = derivarChave(senha, sal);
    // Written in place: toHex() would leave an unwiped copy of the key behind.
    static const char hex[] = "0123456789ABCDEF";
    // 3 + 64 = 67 bytes: x, a quote, two hex digits per byte, a quote. A byte 0xA7, for example,
    // becomes "A7".
    QByteArray raw(3 + 2 * kKey, Qt::Uninitialized);
    raw[0] = 'x';
    raw[1] = '\'';
    for (int i = 0; i < kKey; ++i) {
        const auto b = static_cast<unsigned char>(key[i]);
        raw[2 + 2 * i] = hex[b >> 4];
        raw[3 + 2 * i] = hex[b & 0xF];
    }
    raw[2 + 2 * kKey] = '\'';
    wipe(key);
    return raw;
}

void wipe(QByteArray &secret)
{
    if (!secret.isEmpty())
        sodium_memzero(secret.data(), size_t(secret.size()));
    // Cleared after zeroing, so the array ends up empty.
    secret.clear();
}

} // namespace data
