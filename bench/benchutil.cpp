#include "benchutil.h"

#include "data/conexao.h"
#include "data/db.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <sys/resource.h>

namespace benchutil {

void isolate(const QString &dir)
{
    QDir().mkpath(dir + "/data");
    QDir().mkpath(dir + "/config");
    qputenv("XDG_DATA_HOME", (dir + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir + "/config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir + "/config");
}

void prepareProgram(bool scriptedDialogs)
{
    startup::nameApplication();
    paths::prepareProgramFolder();
    if (scriptedDialogs)
        dlg::setScripted(true);
}

Program::Program(int &argc, char **argv, bool scriptedDialogs)
    : isolated_((isolate(dir_.path()), true)), app_(argc, argv)
{
    prepareProgram(scriptedDialogs);
}

QByteArray databaseKey()
{
    return settings::get(settings::key::ChaveBanco).toUtf8();
}

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString sqlLiteral(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString makeBook(const gen::Counts &c)
{
    QElapsedTimer t;
    t.start();
    data::abrirconexao();
    gen::fill(data::conexao(), c);
    std::printf("made %d payables, %d receivables, %d movements, %d accounts: %.3f s\n", c.pagar, c.receber, c.bancario,
                c.bancos, t.nsecsElapsed() / 1e9);
    return data::conexao().path();
}

void release()
{
    forms::closeAll();
    settle();
    data::liberarconexao();
}

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

bool memoryWithin(double limitMb)
{
    const double mb = peakMb();
    std::printf("peak memory %.1f MB (target < %.0f MB): %s\n", mb, limitMb, mb < limitMb ? "ok" : "OVER");
    return mb < limitMb;
}

double sqlcipherSeconds(const QString &file, const QByteArray &key, const QString &sql)
{
    const QString cli = QStandardPaths::findExecutable("sqlcipher");
    if (cli.isEmpty())
        return -1;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(cli, {file});
    QByteArray script = ".load '" FENVORA_PTBR_COLLATION "' sqlite3_extension_init\nPRAGMA key = '" +
                        QByteArray(key).replace("'", "''") +
                        "';\nPRAGMA cipher_page_size = 1024;\nPRAGMA kdf_iter = 64000;\n" + sql.toUtf8() + ";\n";
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    // A reference whose statements fail measures nothing: say so.
    const QByteArray err = p.readAllStandardError().trimmed();
    if (!err.isEmpty()) {
        std::fprintf(stderr, "sqlcipher: %s\n", err.left(300).constData());
        return -2;
    }
    return s;
}

int report(const QString &what, double ours, double reference, double maxRatio)
{
    std::printf("%s: fenvora %.3f s, sqlcipher %.3f s", qPrintable(what), ours, reference);
    if (reference == -2) {
        std::printf(" (the reference failed: nothing to compare)\n");
        return 1;
    }
    if (reference <= 0) {
        std::printf(" (no reference)\n");
        return 0;
    }
    const double ratio = ours / reference;
    std::printf(", ratio %.2f (target <= %.2f): %s\n", ratio, maxRatio, ratio <= maxRatio ? "ok" : "OVER");
    return ratio <= maxRatio ? 0 : 1;
}

} // namespace benchutil
