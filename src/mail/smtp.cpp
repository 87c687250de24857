#include "mail/smtp.h"

#include "mail/mensagem.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <cstring>
#include <memory>
#include <type_traits>

namespace mail {

Servidor lerServidor(const QString &texto)
{
    Servidor s;
    const QString t = texto.trimmed();
    if (t.isEmpty() || temControle(t) || t.contains(u' ') || t.contains(u'/') || t.contains(u'@'))
        return s;
    QString host = t;
    QString porta;
    if (t.startsWith(u'[')) {
        const qsizetype fim = t.indexOf(u']');
        if (fim < 0)
            return s;
        host = t.mid(1, fim - 1);
        const QString resto = t.mid(fim + 1);
        if (!resto.isEmpty()) {
            if (!resto.startsWith(u':'))
                return s;
            porta = resto.mid(1);
        }
    } else if (t.count(u':') == 1) {
        host = t.section(u':', 0, 0);
        porta = t.section(u':', 1);
    }
    if (host.isEmpty())
        return s;
    if (!porta.isNull()) {
        bool ok = false;
        const int p = porta.toInt(&ok);
        if (!ok || p < 1 || p > 65535)
            return s;
        s.porta = p;
    }
    s.host = host;
    s.valido = true;
    return s;
}

bool servidorLocal(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray h = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, h.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, h.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

namespace {

struct Leitura {
    const QByteArray *dados;
    qsizetype pos = 0;
};

size_t lerMensagem(char *buf, size_t tamanho, size_t n, void *user)
{
    auto *l = static_cast<Leitura *>(user);
    const size_t resta = size_t(l->dados->size() - l->pos);
    const size_t k = std::min(resta, tamanho * n);
    std::memcpy(buf, l->dados->constData() + l->pos, k);
    l->pos += qsizetype(k);
    return k;
}

// libcurl is loaded with the first message sent: linked to the program, it
// and the TLS and network libraries it needs would cost every start some
// milliseconds of loading.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    bool carregada = false;
};

const Curl &curl()
{
    static const Curl c = [] {
        Curl c;
        void *lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return c;
        const auto ligar = [lib](auto &f, const char *nome) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, nome));
            return f != nullptr;
        };
        c.carregada = ligar(c.global_init, "curl_global_init") && ligar(c.easy_init, "curl_easy_init") &&
                      ligar(c.easy_cleanup, "curl_easy_cleanup") && ligar(c.easy_setopt, "curl_easy_setopt") &&
                      ligar(c.easy_perform, "curl_easy_perform") && ligar(c.easy_getinfo, "curl_easy_getinfo") &&
                      ligar(c.easy_strerror, "curl_easy_strerror") && ligar(c.slist_append, "curl_slist_append") &&
                      ligar(c.slist_free_all, "curl_slist_free_all");
        if (c.carregada)
            c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return c;
}

} // namespace

Resultado enviar(const Envio &envio, const QByteArray &mensagem)
{
    Resultado r;
    const Servidor s = lerServidor(envio.servidor);
    if (!s.valido) {
        r.erro = QStringLiteral("servidor inválido");
        return r;
    }
    if (!enderecoAceito(envio.endereco) || temControle(envio.login)) {
        r.erro = QStringLiteral("endereço ou login inválido");
        return r;
    }
    const Curl &lib = curl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(lib.carregada ? lib.easy_init() : nullptr, lib.easy_cleanup);
    if (!c) {
        r.erro = QStringLiteral("libcurl não iniciou");
        return r;
    }
    CURL *h = c.get();
    const bool tlsDireto = s.porta == 465;
    const QString hostUrl = s.host.contains(u':') ? u'[' + s.host + u']' : s.host;
    const QByteArray url =
        (QString(tlsDireto ? "smtps://" : "smtp://") + hostUrl + u':' + QString::number(s.porta) + u'/').toUtf8();
    const QByteArray de = "<" + envio.endereco.trimmed().toUtf8() + ">";
    const bool comLogin = !envio.login.isEmpty();
    const QByteArray login = envio.login.toUtf8();
    const QByteArray ca = envio.arquivoCa.toLocal8Bit();

    lib.easy_setopt(h, CURLOPT_VERBOSE, 0L);
    lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    lib.easy_setopt(h, CURLOPT_URL, url.constData());
    lib.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        lib.easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    // A login elsewhere than this machine demands TLS; without one, TLS is taken
    // when offered and a failed handshake still stops the send.
    if (!tlsDireto)
        lib.easy_setopt(h, CURLOPT_USE_SSL,
                        comLogin && !servidorLocal(s.host) ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (comLogin) {
        lib.easy_setopt(h, CURLOPT_USERNAME, login.constData());
        lib.easy_setopt(h, CURLOPT_PASSWORD, envio.senha.constData());
    }
    lib.easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    curl_slist *para = lib.slist_append(nullptr, de.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guardaPara(para, lib.slist_free_all);
    lib.easy_setopt(h, CURLOPT_MAIL_RCPT, para);
    Leitura leitura{&mensagem};
    lib.easy_setopt(h, CURLOPT_READFUNCTION, lerMensagem);
    lib.easy_setopt(h, CURLOPT_READDATA, &leitura);
    lib.easy_setopt(h, CURLOPT_UPLOAD, 1L);
    lib.easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(mensagem.size()));
    // The user's own server, never a proxy named in the environment: one
    // would carry the session, and the login, elsewhere.
    lib.easy_setopt(h, CURLOPT_PROXY, "");
    lib.easy_setopt(h, CURLOPT_NOPROXY, "*");
    // Each wait has its limit: the connection, every reply (the one to the
    // end of DATA included) and an upload that stops moving; the whole
    // session has one too.
    const Limites &lim = envio.limites;
    lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(lim.conexao));
    lib.easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(lim.ocioso));
    lib.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(lim.ocioso));
    lib.easy_setopt(h, CURLOPT_TIMEOUT, long(lim.total));
    char erro[CURL_ERROR_SIZE] = {};
    lib.easy_setopt(h, CURLOPT_ERRORBUFFER, erro);

    QElapsedTimer sessao;
    sessao.start();
    const CURLcode rc = lib.easy_perform(h);
    // libcurl keeps the connection and, when the handle goes, sends QUIT and
    // waits up to the reply limit for its answer, past the session's limit.
    // A session that failed (a reply that never came among the causes) is
    // cut without it, and so is one whose time left could not hold that wait:
    // the socket shut, QUIT fails at once and nothing is waited for.
    if (rc != CURLE_OK || sessao.elapsed() + 1000 * qint64(lim.ocioso) > 1000 * qint64(lim.total)) {
        curl_socket_t conexao = CURL_SOCKET_BAD;
        if (lib.easy_getinfo(h, CURLINFO_ACTIVESOCKET, &conexao) == CURLE_OK && conexao != CURL_SOCKET_BAD)
            ::shutdown(conexao, SHUT_RDWR);
    }
    if (rc == CURLE_OK) {
        long codigo = 0;
        lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
        // The last reply is the one to the end of DATA: 250 is acceptance.
        r.enviado = codigo >= 200 && codigo < 300;
        if (!r.enviado)
            r.erro = QStringLiteral("resposta %1 do servidor").arg(codigo);
    } else {
        r.erro = QString::fromUtf8(erro[0] ? erro : lib.easy_strerror(rc));
    }
    return r;
}

} // namespace mail
