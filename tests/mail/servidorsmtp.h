#pragma once
// A local SMTP server for the mail tests (tests/mail/servidorsmtp.py, run with
// Debian's python3 and its aiosmtpd): started on a free port, stopped when the
// object goes; what it accepted is read back as JSON.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// One server process: started with its options, stopped when it goes.
class Servidor {
public:
    explicit Servidor(const QStringList &opcoes = {})
    {
        proc.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral(FENVORA_SERVIDOR_SMTP), QStringLiteral("--dir"), pasta.path()} + opcoes);
        if (!proc.waitForStarted(5000))
            return;
        for (int i = 0; i < 100 && !proc.canReadLine(); ++i)
            proc.waitForReadyRead(100);
        porta = proc.readLine().trimmed().toInt();
    }
    ~Servidor()
    {
        proc.closeWriteChannel();
        if (!proc.waitForFinished(5000))
            proc.kill();
        proc.waitForFinished(1000);
    }
    QString endereco(const char *host = "127.0.0.1") const
    {
        return QStringLiteral("%1:%2").arg(QLatin1String(host)).arg(porta);
    }
    QList<QJsonObject> recebidas() const
    {
        QList<QJsonObject> out;
        for (int n = 1;; ++n) {
            QFile f(pasta.filePath(QStringLiteral("%1.json").arg(n)));
            if (!f.open(QIODevice::ReadOnly))
                return out;
            out << QJsonDocument::fromJson(f.readAll()).object();
        }
    }

    QTemporaryDir pasta;
    QProcess proc;
    int porta = 0;
};
