// The program as the user starts it: its first start in an empty program
// folder, and a start after a first start that was stopped halfway.
#include "data/db.h"
#include "data/settings.h"
#include "platform/paths.h"
#include "testenv.h"

#include <QFile>
#include <QProcess>

namespace {

// Starts the program and waits for its main window: the column layouts are
// written when it is first activated. Then stops it as a kill would.
bool startAndStop()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FENVORA_PROGRAM), {});
    if (!p.waitForStarted(20000))
        return false;
    bool up = false;
    for (int i = 0; i < 1200 && !up && p.state() == QProcess::Running; ++i) {
        QTest::qWait(50);
        up = QFile::exists(paths::programFile("pagar.ini"));
    }
    p.kill();
    p.waitForFinished(20000);
    return up;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int tables(const QString &path)
{
    auto db = data::Database::open(path, QByteArray(settings::key::ChaveBanco.def), data::Database::Mode::Existing);
    return db->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt();
}

} // namespace

class ProgramaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    // The tips and the background picture it ships are in its folder.
    void firstStartFillsTheProgramFolder()
    {
        QVERIFY(startAndStop());
        for (const char *name : {"dicas.txt", "fundo.gif"}) {
            const QByteArray shipped = contents(QStringLiteral(FENVORA_RESOURCES "/") + name);
            QVERIFY(!shipped.isEmpty());
            QCOMPARE(contents(paths::programFile(name)), shipped);
        }
        QVERIFY(tables(paths::programFile("dados.vldat")) >= 13);
    }

    // What a first start killed before its commit left behind (an empty
    // database file, its journal, a half-made new file) does not stop the next.
    void startAfterAStoppedFirstStart()
    {
        for (const char *name : {"dados.vldat", "dados.vldat-journal", "dados.vldat.novo"}) {
            QFile f(paths::programFile(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (QByteArray(name) != "dados.vldat")
                f.write(QByteArray(3000, 'x'));
        }
        QVERIFY(startAndStop());
        QVERIFY(tables(paths::programFile("dados.vldat")) >= 13);
        QVERIFY(!QFile::exists(paths::programFile("dados.vldat.novo")));
        QVERIFY(!QFile::exists(paths::programFile("dados.vldat-journal")));
    }
};

FENVORA_TEST_MAIN(ProgramaTest)
#include "programa_test.moc"
