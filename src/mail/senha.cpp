#include "mail/senha.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>

#ifdef FENVORA_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace senha {

namespace {

QHash<QString, QString> &memoria()
{
    static QHash<QString, QString> m;
    return m;
}

bool g_chaveiro = true;

#ifdef FENVORA_KEYCHAIN
const QString kServico = QStringLiteral("Fenvora e-mail");

// Runs a keyring job to its end, or gives up after a few seconds (a keyring
// that never answers must not freeze the window). The job deletes itself when
// it ends, also when it ends after we gave up; `lido` gets a read's password.
bool rodar(QKeychain::Job *job, QString *lido = nullptr)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QTimer limite;
    limite.setSingleShot(true);
    bool fim = false, ok = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        fim = true;
        ok = j->error() == QKeychain::NoError;
        if (ok && lido)
            if (auto *r = qobject_cast<QKeychain::ReadPasswordJob *>(j))
                *lido = r->textData();
        loop.quit();
    });
    QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    limite.start(5000);
    if (!fim)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return fim && ok;
}
#endif

} // namespace

std::optional<QString> ler(const QString &login)
{
    const auto it = memoria().constFind(login);
    if (it != memoria().constEnd())
        return *it;
#ifdef FENVORA_KEYCHAIN
    if (g_chaveiro && !login.isEmpty()) {
        auto *job = new QKeychain::ReadPasswordJob(kServico);
        job->setKey(login);
        QString lido;
        if (rodar(job, &lido)) {
            memoria().insert(login, lido);
            return lido;
        }
    }
#endif
    return std::nullopt;
}

void guardar(const QString &login, const QString &senha)
{
    memoria().insert(login, senha);
#ifdef FENVORA_KEYCHAIN
    if (g_chaveiro && !login.isEmpty()) {
        if (senha.isEmpty()) {
            auto *job = new QKeychain::DeletePasswordJob(kServico);
            job->setKey(login);
            rodar(job);
        } else {
            auto *job = new QKeychain::WritePasswordJob(kServico);
            job->setKey(login);
            job->setTextData(senha);
            rodar(job);
        }
    }
#endif
}

void lembrar(const QString &login, const QString &senha)
{
    memoria().insert(login, senha);
}

void usarChaveiro(bool on)
{
    g_chaveiro = on;
}

void esquecer()
{
    memoria().clear();
}

} // namespace senha
