/*
 * Checks the about-the-software window. A data-driven table pins the size text that
 * estsoftware::tamanho builds from a byte count. Two cases open the window and check its labels,
 * one for the program folder's database and one for a database path held in the RedeLocal setting.
 * Each case starts from testenv::fresh(), and cleanup closes every form and flushes deferred
 * deletes, so no window from one case carries into the next.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmestsoftware.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace k = settings::key;

class FrmestsoftwareTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }
    void cleanup()
    {
        forms::closeAll();
        QApplication::processEvents();
        // Closing a form only posts its deletion, and processEvents alone does not dispatch
        // DeferredDelete events, so they are sent explicitly here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sizeLine_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        // The byte count is divided by 1024*1024 and printed with two decimals, a comma as the
        // decimal mark and a dot between thousands. For example, 1,500,000 / 1,048,576 = 1.4305,
        // which shows as "1,43".
        QTest::newRow("3 MiB") << qint64(3) * 1024 * 1024 << "3,00 MegaBytes";
        QTest::newRow("1.5 million bytes") << qint64(1500000) << "1,43 MegaBytes";
        QTest::newRow("half a MiB") << qint64(512) * 1024 << "0,50 MegaBytes";
        // 1200 MiB gives 1200.00, which is grouped as "1.200,00".
        QTest::newRow("1200 MiB") << qint64(1200) * 1024 * 1024 << "1.200,00 MegaBytes";
        // A negative byte count shows as zero rather than as a negative size.
        QTest::newRow("unreadable") << qint64(-1) << "0,00 MegaBytes";
    }
    void sizeLine()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(estsoftware::tamanho(bytes), texto);
    }

    void localDatabase()
    {
        data::abrirconexao();
        auto *p = forms::form<frmprincipal>();
        // The window is reached through the main window's menu action, the same route a user
        // takes.
        p->findChild<QAction *>("mnuestsoftware")->trigger();
        auto *w = forms::form<frmestsoftware>();
        QVERIFY(w->isVisible());
        // The version label must be three dot-separated numbers, such as "1.4.12".
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(w->lblversao->text()).hasMatch());
        QVERIFY(!w->lbldesenvolvedor->text().isEmpty());
        QCOMPARE(w->lbllocalinst->text(), paths::programFolder());
        const QString banco = paths::programFile("dados.vldat");
        QCOMPARE(w->txtbd->text(), banco);
        // The expected text comes from the same formatter fed the file's real size, so the check
        // does not depend on how large the fresh database is.
        QCOMPARE(w->lblbdtamanho->text(), estsoftware::tamanho(QFileInfo(banco).size()));
        // With no maintenance or backup date in the settings, both labels read "Nunca foi
        // realizado".
        QCOMPARE(w->lblultimamanu->text(), QString("Nunca foi realizado"));
        QCOMPARE(w->lblultimobk->text(), QString("Nunca foi realizado"));
    }

    // The database shown is the one in use, not the program folder's file.
    void networkDatabase()
    {
        // The dates are stored as plain text and are expected back exactly as written.
        settings::set(k::ManutencaoBD, "01/02/2024");
        settings::set(k::BackupData, "03/04/2024");
        data::abrirconexao();
        // Opening and then releasing the connection leaves the program folder's database in place,
        // and not held open, for the copy and resizes below.
        data::liberarconexao();
        const QString rede = testenv::root() + "/rede/dados.vldat";
        QDir().mkpath(testenv::root() + "/rede");
        QVERIFY(QFile::copy(paths::programFile("dados.vldat"), rede));
        // The two files get different sizes, 3 MiB and 512 KiB, so the label shows which file was
        // measured: "3,00" and not "0,50".
        QVERIFY(QFile::resize(rede, 3 * 1024 * 1024));
        QVERIFY(QFile::resize(paths::programFile("dados.vldat"), 512 * 1024));
        settings::set(k::RedeLocal, rede);
        auto *w = forms::form<frmestsoftware>();
        QCOMPARE(w->txtbd->text(), rede);
        QCOMPARE(w->lblbdtamanho->text(), QString("3,00 MegaBytes"));
        QCOMPARE(w->lblultimamanu->text(), QString("01/02/2024"));
        QCOMPARE(w->lblultimobk->text(), QString("03/04/2024"));
        w->close();
        QApplication::processEvents();
        // The closed window must be deleted before forms::form is called again, so the second
        // window reads the settings and the file anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A network file that is not there measures 0.
        QVERIFY(QFile::remove(rede));
        w = forms::form<frmestsoftware>();
        QCOMPARE(w->txtbd->text(), rede);
        QCOMPARE(w->lblbdtamanho->text(), QString("0,00 MegaBytes"));
    }
};

FENVORA_TEST_MAIN(FrmestsoftwareTest)
#include "frmestsoftware_test.moc"
