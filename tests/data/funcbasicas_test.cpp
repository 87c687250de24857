/*
 * Tests the basic helpers: INI reading and writing through lerini, gravarini and ini::write, the
 * registry store behind gravarregistro and lerregistro with its autostart desktop entry, opening
 * targets through the desktop, and the stay-on-top toggle. Each test starts from testenv::fresh(),
 * and files are written under testenv::root(). Failure paths are driven by
 * savefile::testing::inject, which makes a chosen save step fail with EIO. The test calls clear()
 * before checking that the file's bytes match those taken before the failure. Message boxes raised
 * by the code are read back from dlg::shown(), and desktop opens from testenv::desktopCalls().
 */
#include "data/funcbasicas.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QWidget>

namespace {
// Reads a whole file as raw bytes so tests can compare exact content, line ends included; a file
// that cannot be opened gives an empty array, so a missing file and an empty one compare equal.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class FuncBasicasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so each test starts from what testenv::fresh() sets up
    // rather than from files an earlier test wrote.
    void init() { testenv::fresh(); }

    void iniReadWrite()
    {
        const QString file = testenv::root() + "/pagar.ini";
        // Before the file exists the default comes back as given: an empty default gives an empty
        // string, and "1440" gives "1440".
        QCOMPARE(lerini("TAMANHO", "coluna1", "", file), QString());
        QCOMPARE(lerini("TAMANHO", "coluna1", "1440", file), QString("1440"));
        gravarini("TAMANHO", "coluna1", "1234,5", file);
        QVERIFY(QFile::exists(file));
        QCOMPARE(lerini("TAMANHO", "coluna1", "", file), QString("1234,5"));
        QCOMPARE(lerini("tamanho", "COLUNA1", "", file), QString("1234,5")); // names ignore case
        gravarini("TAMANHO", "coluna1", "99", file);                         // replaced, not added
        gravarini("POSICAO", "posicao1", "2", file);
        gravarini("TAMANHO", "coluna2", "0", file);
        QCOMPARE(lerini("TAMANHO", "coluna1", "", file), QString("99"));
        QCOMPARE(lerini("POSICAO", "posicao1", "", file), QString("2"));
        QCOMPARE(lerini("POSICAO", "coluna1", "x", file), QString("x")); // key of another section
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The exact bytes show the write layout: sections in the order first written, a new key
        // added to the end of its own section (coluna2 lands under TAMANHO although POSICAO was
        // written in between), CR LF line ends, and no blank line between sections.
        QCOMPARE(f.readAll(), QByteArray("[TAMANHO]\r\ncoluna1=99\r\ncoluna2=0\r\n[POSICAO]\r\nposicao1=2\r\n"));
    }

    void iniValueCutAt254()
    {
        const QString file = testenv::root() + "/long.ini";
        gravarini("S", "k", QString(300, 'a'), file);
        // A 300-character value reads back as only its first 254 characters.
        QCOMPARE(lerini("S", "k", "", file), QString(254, 'a'));
    }

    void iniHandEdited()
    {
        const QString file = testenv::root() + "/hand.ini";
        // The hand-written file has a comment line, a blank line, spaces around the key and the
        // equals sign, and a quoted value; lerini trims the spaces and drops the quotes, giving
        // 1500.
        textfile::writeLines(file, {"; comentario", "[TAMANHO]", "  coluna1 = \"1500\"  ", "", "[outra]", "a=b"});
        QCOMPARE(lerini("TAMANHO", "coluna1", "", file), QString("1500"));
        gravarini("TAMANHO", "coluna2", "7", file);
        // Adding a key leaves every existing line as it was and puts the new key right after the
        // section's last key, before the blank line that separates the sections.
        QCOMPARE(textfile::readLines(file), QStringList({"; comentario", "[TAMANHO]", "  coluna1 = \"1500\"  ",
                                                         "coluna2=7", "", "[outra]", "a=b"}));
    }

    // Several values at once give the file one write of each would, and a
    // file that already holds them all is not rewritten.
    void iniSeveralValuesAtOnce()
    {
        const QString file = testenv::root() + "/varios.ini";
        textfile::writeLines(file, {"[TAMANHO]", "Coluna1=5", "", "[outra]", "a=b"});
        // Names match without regard to case: "tamanho"/"coluna1" replaces "Coluna1=5" and the
        // line is rewritten with the spelling given. The missing POSICAO section is appended at
        // the end, and posicao1, written twice, keeps the later value 3.
        QVERIFY(ini::write({{"tamanho", "coluna1", "6"},
                            {"POSICAO", "posicao1", "2"},
                            {"TAMANHO", "coluna2", "7"},
                            {"POSICAO", "posicao1", "3"}},
                           file));
        QCOMPARE(textfile::readLines(file),
                 QStringList({"[TAMANHO]", "coluna1=6", "coluna2=7", "", "[outra]", "a=b", "[POSICAO]", "posicao1=3"}));

        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[TAMANHO]\ncoluna1=6\n"); // LF only: a rewrite would end the lines with CR LF
        f.close();
        // The value is already 6, so ini::write returns true without a rewrite, which the
        // unchanged LF-only bytes then prove.
        QVERIFY(ini::write({{"TAMANHO", "coluna1", "6"}}, file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[TAMANHO]\ncoluna1=6\n"));
    }

    // A rewrite that fails (a full disk, a failing sync) keeps the file as it
    // was and gives the reason; so does the registry's store, and its
    // autostart entry is not made.
    void iniFailedRewriteKeepsTheFile_data()
    {
        // The step is carried as an int and cast back to savefile::testing::Step when the fault is
        // armed.
        QTest::addColumn<int>("step");
        QTest::newRow("disk full") << int(savefile::testing::Step::Write);
        QTest::newRow("sync") << int(savefile::testing::Step::Sync);
    }
    void iniFailedRewriteKeepsTheFile()
    {
        QFETCH(int, step);
        const QString file = testenv::root() + "/pagar.ini";
        gravarini("TAMANHO", "coluna1", "1500", file);
        gravarini("POSICAO", "posicao1", "2", file);
        const QByteArray before = bytesOf(file);
        // Arms the fault: from here saves fail at the chosen step with EIO.
        savefile::testing::inject({savefile::testing::Step(step), EIO, 10});
        QString error;
        // gravarini reports the failure by returning false and filling error, whose text ends with
        // the system message for EIO.
        QVERIFY(!gravarini("TAMANHO", "coluna1", "99", file, &error));
        QVERIFY(error.endsWith(qt_error_string(EIO)));
        QVERIFY(!ini::write({{"TAMANHO", "coluna2", "7"}}, file));
        // A write that would change nothing succeeds even while saves fail, because no save is
        // attempted.
        QVERIFY(ini::write({{"TAMANHO", "coluna1", "1500"}}, file)); // nothing to change, nothing written

        const QString run = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
        // Writing under the run key goes through a save too, so it fails with the same reason.
        QVERIFY(!gravarregistro(run, "Orcaris", "/opt/fenvora/bin/fenvora", &error));
        QVERIFY(error.endsWith(qt_error_string(EIO)));
        savefile::testing::clear();
        QCOMPARE(bytesOf(file), before);
        // No temporary or backup file named after pagar.ini is left beside it by the failed
        // rewrites.
        QCOMPARE(QDir(testenv::root()).entryList({"pagar.ini*"}), QStringList{"pagar.ini"});
        QCOMPARE(lerregistro(run, "Orcaris"), QString());
        // The failed registry write leaves no autostart file behind.
        QVERIFY(!QFile::exists(registry::autostartFile("Orcaris")));
    }

    void registryFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("written");
        // A path must start with a root key spelled exactly, and a bare root is accepted. Only a
        // trailing backslash or a first part not starting with HKEY_ raises the "Incorrect Format"
        // message; a misspelt root or one in another case is refused without a message.
        QTest::newRow("root alone") << "HKEY_LOCAL_MACHINE" << false << true;
        QTest::newRow("trailing backslash") << "HKEY_LOCAL_MACHINE\\" << true << false;
        QTest::newRow("not HKEY_") << "HKLM\\SOFTWARE" << true << false;
        QTest::newRow("misspelt root") << "HKEY_LOCAL_MACHIN\\SOFTWARE" << false << false;
        QTest::newRow("root in other case") << "HKEY_local_machine\\SOFTWARE" << false << false;
        QTest::newRow("subkey") << "HKEY_CURRENT_USER\\Software\\Teste" << false << true;
    }
    void registryFormat()
    {
        QFETCH(QString, path);
        QFETCH(bool, message);
        QFETCH(bool, written);
        // The return value is ignored here; the outcome is judged by the message list and by
        // reading the value back.
        gravarregistro(path, "valor", "dado");
        QCOMPARE(dlg::shown().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(dlg::shown()[0].text, "Incorrect Format:\n\n" + path);
            QCOMPARE(dlg::shown()[0].style, int(dlg::OKOnly));
            QCOMPARE(dlg::shown()[0].title, QString("Veltra e Estoque"));
        }
        // lerregistro gives "dado" only where the write was accepted.
        QCOMPARE(lerregistro(path, "valor") == "dado", written);
    }

    void runKeyIsAutostart()
    {
        const QString run = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
        // The entry's path comes from the value name alone, so it can be known before anything is
        // written.
        const QString entry = registry::autostartFile("Orcaris");
        gravarregistro(run, "Orcaris", "/opt/fenvora/bin/fenvora");
        QVERIFY(QFile::exists(entry));
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString entrada = QString::fromUtf8(f.readAll());
        f.close();
        // The program's own desktop entry, starting that command.
        QVERIFY(entrada.startsWith("[Desktop Entry]\n"));
        // Each expected text must be a whole line of the entry; Exec holds the command in double
        // quotes.
        for (const char *linha :
             {"Name=Fenvora", "Icon=fenvora", "Categories=Office;Finance;", "Exec=\"/opt/fenvora/bin/fenvora\""})
            QVERIFY2(entrada.split('\n').contains(linha), linha);
        // The command appears on exactly one Exec line.
        QCOMPARE(entrada.count("Exec="), 1);
        // Writing the run entry also places the program's scalable icon under data/icons in the
        // test root.
        QVERIFY(QFile::exists(testenv::root() + "/data/icons/hicolor/scalable/apps/fenvora.svg"));
        // An empty command removes the autostart file, and the stored value then reads back empty.
        gravarregistro(run, "Orcaris", "");
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(lerregistro(run, "Orcaris"), QString());
    }

    void openFileGoesToDesktop()
    {
        abrirarquivo("/tmp/relatorio.html");
        abrirarquivo("https://www.exemplo.com.br");
        // A local path and a URL both reach the desktop as "open <target>", in call order.
        QCOMPARE(testenv::desktopCalls(), QStringList({"open /tmp/relatorio.html", "open https://www.exemplo.com.br"}));
    }

    void windowOnTop()
    {
        QWidget w;
        w.show();
        janelatopo("Ativo", &w); // other case: nothing
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Only the exact word "ativo" sets the stay-on-top hint. The visibility checks matter
        // because in Qt changing the flags of a shown widget hides it until it is shown again.
        janelatopo("ativo", &w);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        janelatopo("desativo", &w);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
    }
};

FENVORA_TEST_MAIN(FuncBasicasTest)
#include "funcbasicas_test.moc"
