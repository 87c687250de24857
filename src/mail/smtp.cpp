#include "mail/smtp.h"

#include "mail/mensagem.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <cstring>
#include <memory>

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

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

Resultado enviar(const Envio &envio, const QByteArray &mensagem)
{
    static CurlGlobal global;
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
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), curl_easy_cleanup);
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

    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    // A login elsewhere than this machine demands TLS; without one, TLS is taken
    // when offered and a failed handshake still stops the send.
    if (!tlsDireto)
        curl_easy_setopt(h, CURLOPT_USE_SSL,
                         comLogin && !servidorLocal(s.host) ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (comLogin) {
        curl_easy_setopt(h, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, envio.senha.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    curl_slist *para = curl_slist_append(nullptr, de.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guardaPara(para, curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, para);
    Leitura leitura{&mensagem};
    curl_easy_setopt(h, CURLOPT_READFUNCTION, lerMensagem);
    curl_easy_setopt(h, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(mensagem.size()));
    // The user's own server, never a proxy named in the environment: one
    // would carry the session, and the login, elsewhere.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    // Each wait has its limit: the connection, every reply (the one to the
    // end of DATA included) and an upload that stops moving; the whole
    // session has one too.
    const Limites &lim = envio.limites;
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(lim.conexao));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(lim.ocioso));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(lim.ocioso));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(lim.total));
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);

    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_OK) {
        long codigo = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
        // The last reply is the one to the end of DATA: 250 is acceptance.
        r.enviado = codigo >= 200 && codigo < 300;
        if (!r.enviado)
            r.erro = QStringLiteral("resposta %1 do servidor").arg(codigo);
    } else {
        r.erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
    }
    return r;
}

} // namespace mail
