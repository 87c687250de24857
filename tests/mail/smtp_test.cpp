// The mail layer against a real SMTP server on this machine (python3-aiosmtpd).

#include "mail/mensagem.h"
#include "mail/smtp.h"
#include "servidorsmtp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace {

// The sender and the recipient in every test here; its local part is not ASCII, so sending must
// carry UTF-8 addresses.
const char *kEndereco = "joão.silva@example.com";

// The server writes each part's bytes as base64 in its JSON; this turns them back into raw bytes.
QByteArray dados(const QJsonValue &v)
{
    return QByteArray::fromBase64(v.toString().toLatin1());
}

// The limits are in seconds: servidorParado multiplies them by 1000 to compare with milliseconds.
// No login is set, so no AUTH is tried unless a test adds one.
mail::Envio envio(const QString &servidor)
{
    mail::Envio e;
    e.servidor = servidor;
    e.endereco = QString::fromUtf8(kEndereco);
    e.limites = {.conexao = 5, .ocioso = 10, .total = 30};
    return e;
}

// The smallest message the tests send, used where only delivery matters.
mail::Mensagem curta()
{
    mail::Mensagem m;
    m.endereco = QString::fromUtf8(kEndereco);
    m.assunto = QStringLiteral("x");
    m.html = QStringLiteral("<p>x</p>");
    return m;
}

// Sets an environment variable for the scope, then puts back what was there.
class Ambiente {
public:
    // The previous value and whether it was set are kept apart, because an empty variable and an
    // unset one are not the same.
    Ambiente(const char *nome, const QByteArray &valor)
        : nome_(nome), antes_(qgetenv(nome)), tinha_(qEnvironmentVariableIsSet(nome))
    {
        qputenv(nome, valor);
    }
    ~Ambiente()
    {
        // Restores the old value, or removes the variable if it was not set before.
        if (tinha_)
            qputenv(nome_, antes_);
        else
            qunsetenv(nome_);
    }

private:
    const char *nome_;
    QByteArray antes_;
    bool tinha_;
};

// A port on this machine that takes connections (the kernel completes them)
// and never answers; closed, nothing listens there any more.
class Buraco {
public:
    // Binding to port 0 on loopback lets the kernel pick a free port, which getsockname then
    // reads. listen with a backlog lets the kernel complete connections that are never accepted.
    // On any failure porta stays 0, and the tests check for that.
    Buraco()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr *>(&a), n) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return;
        porta = ntohs(a.sin_port);
    }
    ~Buraco() { fechar(); }
    // Can be called twice: the descriptor is set to -1 after closing. Once closed, connections to
    // the port are refused.
    void fechar()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int porta = 0;

private:
    int fd_ = -1;
};

// A certificate for localhost and 127.0.0.1 that the test makes, with its key.
struct Certificado {
    explicit Certificado(const QTemporaryDir &d)
        : cert(d.filePath(QStringLiteral("cert.pem"))), key(d.filePath(QStringLiteral("key.pem")))
    {
        QProcess ssl;
        ssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert});
        // ok only if openssl finished within 30 seconds and exited with 0.
        ok = ssl.waitForFinished(30000) && ssl.exitCode() == 0;
    }
    QString cert, key;
    bool ok = false;
};

} // namespace

class SmtpTest : public QObject {
    Q_OBJECT

private slots:
    // With no port, 587 is used; surrounding spaces are trimmed; a bare IPv6 address is taken
    // whole as the host, and brackets are needed to add a port. A port must be a number from 1 to
    // 65535. Rows that are not valid leave host and port unchecked.
    void servidores_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("porta");
        QTest::newRow("host only") << "smtp.example.com" << true << "smtp.example.com" << 587;
        QTest::newRow("with port") << " smtp.example.com:465 " << true << "smtp.example.com" << 465;
        QTest::newRow("bare v6") << "::1" << true << "::1" << 587;
        QTest::newRow("bracketed v6") << "[::1]:2525" << true << "::1" << 2525;
        QTest::newRow("port zero") << "h:0" << false << "" << 0;
        QTest::newRow("port text") << "h:abc" << false << "" << 0;
        QTest::newRow("port too big") << "h:70000" << false << "" << 0;
        QTest::newRow("empty") << "   " << false << "" << 0;
        QTest::newRow("line break") << "h\r\nRCPT TO:<x@y>" << false << "" << 0;
        QTest::newRow("url") << "smtp://h" << false << "" << 0;
    }
    // Host and port are only compared for rows expected to be valid.
    void servidores()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        const mail::Servidor s = mail::lerServidor(texto);
        QCOMPARE(s.valido, valido);
        if (valido) {
            QFETCH(QString, host);
            QFETCH(int, porta);
            QCOMPARE(s.host, host);
            QCOMPARE(s.porta, porta);
        }
    }

    // Local means localhost in any case, any 127.x.x.x address, or ::1. A name that merely
    // contains localhost, a private address, or another IPv6 address is not local.
    void locaisEEnderecos()
    {
        for (const char *h : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1"})
            QVERIFY2(mail::servidorLocal(QString::fromLatin1(h)), h);
        for (const char *h : {"smtp.example.com", "10.0.0.1", "localhost.example.com", "::2"})
            QVERIFY2(!mail::servidorLocal(QString::fromLatin1(h)), h);

        // A non-ASCII address is accepted; an empty or blank address, line breaks, tabs and angle
        // brackets are refused.
        QVERIFY(mail::enderecoAceito(QString::fromUtf8(kEndereco)));
        for (const char *a : {"", "  ", "a@b\r\nRCPT TO:<c@d>", "a@b\n", "a\t@b", "<a@b>", "a@b>"})
            QVERIFY2(!mail::enderecoAceito(QString::fromLatin1(a)), a);
        // U+0085 and U+2028 break lines too, so they count as control characters; accented letters
        // do not.
        QVERIFY(mail::temControle(QStringLiteral("Jo\u0085o")));
        QVERIFY(mail::temControle(QStringLiteral("a\u2028b")));
        QVERIFY(!mail::temControle(QString::fromUtf8("João da Silva")));
    }

    void dataEmIngles()
    {
        const QDateTime t(QDate(2026, 3, 5), QTime(9, 7, 3), QTimeZone(-3 * 3600));
        // English day and month names, a two-digit day, and the offset taken from the time's zone:
        // minus three hours gives -0300.
        QCOMPARE(mail::dataRfc5322(t), QByteArray("Thu, 05 Mar 2026 09:07:03 -0300"));
    }

    // The statistics mail: one HTML part in UTF-8, from and to the user.
    void estatisticas()
    {
        Servidor srv;
        QVERIFY(srv.porta > 0);
        mail::Mensagem m;
        m.endereco = QString::fromUtf8(kEndereco);
        m.assunto = QStringLiteral("Estatisticas do Fenvora");
        // Repeated so the base64 body runs over several lines and must still decode to the same
        // text.
        m.html = QString::fromUtf8("<p><b>Olá </b>João &amp; Cia,<br>Situação: concluídas — ação</p>")
                     .repeated(40); // long enough to need several base64 lines
        // montar builds the message and enviar delivers it; on failure, erro carries the reason
        // shown in the test output.
        const mail::Resultado r = mail::enviar(envio(srv.endereco()), mail::montar(m));
        QVERIFY2(r.enviado, qPrintable(r.erro));

        const auto got = srv.recebidas();
        QCOMPARE(got.size(), 1);
        const QJsonObject o = got.first();
        QCOMPARE(o["mail_from"].toString(), QString::fromUtf8(kEndereco));
        QCOMPARE(o["rcpt_tos"].toArray(), QJsonArray{QString::fromUtf8(kEndereco)});
        QCOMPARE(o["from"].toString(), QString::fromUtf8(kEndereco));
        QCOMPARE(o["to"].toString(), o["from"].toString());
        QCOMPARE(o["subject"].toString(), m.assunto);
        QVERIFY(!o["date"].toString().isEmpty());
        // The Envio has no login, so the server records no authentication.
        QVERIFY(o["login"].isNull()); // no login: no AUTH
        QCOMPARE(o["content_type"].toString(), QStringLiteral("text/html"));
        const QJsonArray parts = o["parts"].toArray();
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].toObject()["charset"].toString(), QStringLiteral("utf-8"));
        QCOMPARE(QString::fromUtf8(dados(parts[0].toObject()["data"])), m.html);
    }

    // The report mail: the HTML part and the attachment, whose bytes and name
    // arrive intact; an accented subject is encoded and decoded back.
    void relatorioComAnexo()
    {
        Servidor srv;
        QVERIFY(srv.porta > 0);
        QByteArray arquivo;
        for (int i = 0; i < 500; ++i)
            arquivo += "Relat\xf3rio linha " + QByteArray::number(i) + " \x80 9,99\r\n.\r\n";
        mail::Mensagem m;
        m.endereco = QString::fromUtf8(kEndereco);
        // An accented subject has to be encoded in the header; the server decodes it back to the
        // same text.
        m.assunto = QString::fromUtf8("Relatório do Fenvora: ações e situações de cobrança");
        m.html = QString::fromUtf8("<p>Segue em anexo o relatório</p>");
        m.anexos << mail::Anexo{QString::fromUtf8("relatório via-email.txt"), arquivo};
        const mail::Resultado r = mail::enviar(envio(srv.endereco()), mail::montar(m));
        QVERIFY2(r.enviado, qPrintable(r.erro));

        const auto got = srv.recebidas();
        QCOMPARE(got.size(), 1);
        const QJsonObject o = got.first();
        QCOMPARE(o["subject"].toString(), m.assunto);
        QCOMPARE(o["content_type"].toString(), QStringLiteral("multipart/mixed"));
        const QJsonArray parts = o["parts"].toArray();
        QCOMPARE(parts.size(), 2);
        const QJsonObject html = parts[0].toObject(), anexo = parts[1].toObject();
        QCOMPARE(html["type"].toString(), QStringLiteral("text/html"));
        QCOMPARE(QString::fromUtf8(dados(html["data"])), m.html);
        QCOMPARE(anexo["type"].toString(), QStringLiteral("text/plain"));
        QCOMPARE(anexo["charset"].toString(), QStringLiteral("windows-1252"));
        QCOMPARE(anexo["filename"].toString(), QString::fromUtf8("relatório via-email.txt"));
        QCOMPARE(dados(anexo["data"]), arquivo);
    }

    // A login authenticates with the password held in memory; a wrong one, a
    // closed port or a refused recipient never counts as sent.
    void loginEFalhas()
    {
        Servidor srv({QStringLiteral("--auth"), QStringLiteral("ana:s3cr\u00e9t")});
        QVERIFY(srv.porta > 0);
        mail::Mensagem m;
        m.endereco = QString::fromUtf8(kEndereco);
        m.assunto = QStringLiteral("x");
        m.html = QStringLiteral("<p>x</p>");
        mail::Envio e = envio(srv.endereco("localhost"));
        e.login = QStringLiteral("ana");
        e.senha = QString::fromUtf8("s3cr\u00e9t").toUtf8();
        mail::Resultado r = mail::enviar(e, mail::montar(m));
        QVERIFY2(r.enviado, qPrintable(r.erro));
        QCOMPARE(srv.recebidas().size(), 1);
        QCOMPARE(srv.recebidas().first()["login"].toString(), QStringLiteral("ana"));

        // A wrong password fails. The error text never repeats the password, and the stored count
        // stays at one.
        e.senha = "errada";
        r = mail::enviar(e, mail::montar(m));
        QVERIFY(!r.enviado);
        QVERIFY(!r.erro.contains(QStringLiteral("errada")));
        QCOMPARE(srv.recebidas().size(), 1);

        // A refused recipient is never counted as sent, and the server stores nothing.
        Servidor recusa({QStringLiteral("--refuse-rcpt")});
        QVERIFY(!mail::enviar(envio(recusa.endereco()), mail::montar(m)).enviado);
        QCOMPARE(recusa.recebidas().size(), 0);

        // Closing the server's input stops it, as the destructor does. The address is read first,
        // so the send then targets a port where nothing listens.
        Servidor parado;
        const QString ende = parado.endereco();
        parado.proc.closeWriteChannel();
        parado.proc.waitForFinished(5000);
        QVERIFY(!mail::enviar(envio(ende), mail::montar(m)).enviado);
    }

    // A proxy named in the environment never carries the session: with each
    // variable pointing at a port that takes connections and never answers,
    // or at a closed one, the mail still reaches the server directly.
    void proxyDoAmbiente_data()
    {
        QTest::addColumn<QByteArray>("variavel");
        QTest::addColumn<QByteArray>("esquema");
        QTest::addColumn<bool>("fechada");
        QTest::newRow("ALL_PROXY, black hole") << QByteArray("ALL_PROXY") << QByteArray("http") << false;
        QTest::newRow("all_proxy, closed socks") << QByteArray("all_proxy") << QByteArray("socks5h") << true;
        QTest::newRow("smtp_proxy, black hole") << QByteArray("smtp_proxy") << QByteArray("http") << false;
    }
    void proxyDoAmbiente()
    {
        QFETCH(QByteArray, variavel);
        QFETCH(QByteArray, esquema);
        QFETCH(bool, fechada);
        // Success proves the session went directly to the server: through the silent port it would
        // stall, and through the closed one it would fail.
        Servidor srv;
        QVERIFY(srv.porta > 0);
        Buraco buraco;
        const int porta = buraco.porta;
        QVERIFY(porta > 0);
        if (fechada)
            buraco.fechar();
        // The exception lists are emptied, so no exception can exempt loopback and the proxy
        // variable alone decides.
        const Ambiente semExcecao("NO_PROXY", ""), semExcecao2("no_proxy", "");
        const Ambiente proxy(variavel.constData(), esquema + "://127.0.0.1:" + QByteArray::number(porta));
        const mail::Resultado r = mail::enviar(envio(srv.endereco()), mail::montar(curta()));
        QVERIFY2(r.enviado, qPrintable(r.erro));
        QCOMPARE(srv.recebidas().size(), 1);
    }

    // A server that stops answering: at the end of DATA the send fails once
    // the reply's limit (or the session's, if sooner) passes, with no second
    // wait for an answer to QUIT, over TLS too; a message accepted by a server
    // that never answers QUIT is sent, the session within its limits all the
    // same.
    void servidorParado_data()
    {
        // ocioso bounds the wait for one reply, total bounds the whole session; whichever is
        // sooner decides when a stalled end of DATA fails.
        QTest::addColumn<QString>("parada");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<int>("ocioso");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("enviado");
        QTest::newRow("end of DATA, reply limit") << "--stall-data" << false << 2 << 30 << false;
        QTest::newRow("end of DATA, session limit") << "--stall-data" << false << 10 << 3 << false;
        QTest::newRow("end of DATA, STARTTLS") << "--stall-data" << true << 2 << 30 << false;
        QTest::newRow("QUIT, reply limit") << "--stall-quit" << false << 2 << 30 << true;
        QTest::newRow("QUIT, session limit") << "--stall-quit" << false << 10 << 3 << true;
        QTest::newRow("QUIT, STARTTLS") << "--stall-quit" << true << 10 << 3 << true;
    }
    void servidorParado()
    {
        QFETCH(QString, parada);
        QFETCH(bool, tls);
        QFETCH(int, ocioso);
        QFETCH(int, total);
        QFETCH(bool, enviado);
        // Holds the certificate files for the whole test; the server reads them from here.
        QTemporaryDir d;
        QStringList opcoes{parada};
        std::optional<Certificado> cert;
        if (tls) {
            cert.emplace(d);
            QVERIFY(cert->ok);
            opcoes << QStringLiteral("--cert") << cert->cert << QStringLiteral("--key") << cert->key;
        }
        Servidor srv(opcoes);
        QVERIFY(srv.porta > 0);
        // Connects by the name localhost, which the certificate covers, and trusts that
        // certificate as the CA.
        mail::Envio e = envio(srv.endereco("localhost"));
        if (cert)
            e.arquivoCa = cert->cert;
        e.limites.ocioso = ocioso;
        e.limites.total = total;
        // Milliseconds of the sooner limit: ocioso 2 with total 30 gives 2000; ocioso 10 with
        // total 3 gives 3000.
        const qint64 limite = 1000 * qint64(std::min(ocioso, total));
        QElapsedTimer t;
        t.start();
        const mail::Resultado r = mail::enviar(e, mail::montar(curta()));
        const qint64 passou = t.elapsed();
        QCOMPARE(r.enviado, enviado);
        QCOMPARE(srv.recebidas().size(), enviado ? 1 : 0);
        // A failure must not come before the limit, less 100 ms of slack.
        if (!enviado) {
            QVERIFY(!r.erro.isEmpty());
            QVERIFY2(passou >= limite - 100, qPrintable(QString::number(passou)));
        }
        // Every row ends within one second past the limit, which shows no second wait for an
        // answer to QUIT. Under --stall-quit the message has already been accepted and counts as
        // sent.
        QVERIFY2(passou < limite + 1000, qPrintable(QString::number(passou)));
    }

    // STARTTLS with a certificate the test makes: verified against it as CA the
    // mail goes under TLS; without it the certificate does not verify and
    // nothing is sent.
    void starttls()
    {
        QTemporaryDir d;
        const Certificado c(d);
        QVERIFY(c.ok);
        const QString &cert = c.cert, &key = c.key;
        Servidor srv({QStringLiteral("--cert"), cert, QStringLiteral("--key"), key});
        QVERIFY(srv.porta > 0);
        mail::Mensagem m;
        m.endereco = QString::fromUtf8(kEndereco);
        m.assunto = QStringLiteral("x");
        m.html = QStringLiteral("<p>x</p>");

        mail::Envio e = envio(srv.endereco("localhost"));
        // Without arquivoCa the self-signed certificate does not verify; the send fails before any
        // message is stored.
        const mail::Resultado semCa = mail::enviar(e, mail::montar(m));
        QVERIFY(!semCa.enviado);
        QCOMPARE(srv.recebidas().size(), 0);

        e.arquivoCa = cert;
        const mail::Resultado r = mail::enviar(e, mail::montar(m));
        QVERIFY2(r.enviado, qPrintable(r.erro));
        QCOMPARE(srv.recebidas().size(), 1);
        // The server records that the message came over TLS.
        QVERIFY(srv.recebidas().first()["tls"].toBool());
    }
};

QTEST_GUILESS_MAIN(SmtpTest)
#include "smtp_test.moc"
