#include "data/conexao.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>

using namespace data;

namespace {
const QString kOpenError = QString::fromUtf8("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
QString local()
{
    return paths::programFile("dados.vldat");
}
} // namespace

class ConexaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void createsLocalDatabase()
    {
        QVERIFY(!QFile::exists(local()));
        abrirconexao();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(conexao().isOpen());
        QVERIFY(QFile::exists(local()));
        const QStringList tables = {"pagar",      "receber",      "bancario",      "banco",         "cliente",
                                    "fornecedor", "produto",      "pcontapagar",   "pcontareceber", "compromisso",
                                    "login",      "login_inicia", "CamposEtiqueta"};
        for (const QString &t : tables)
            QVERIFY2(conexao().scalar("SELECT count(*) FROM sqlite_master WHERE name = ?", {t}).toInt() == 1,
                     qPrintable(t));
        QCOMPARE(conexao().scalar("SELECT exigirlogin FROM login_inicia").toString(), QString("0"));
        QVERIFY(conexao().scalar("SELECT count(*) FROM CamposEtiqueta").toInt() > 0);
        // The column names the program's statements use.
        conexao().exec(QString::fromUtf8("SELECT [código], estatus, origem, fornecedor, data, descricao, documento, "
                                         "informacoes, valor, vencimento, produto, qtde, moeda FROM pagar"));
        conexao().exec(QString::fromUtf8("SELECT [código], cliente, custo FROM receber"));
        conexao().exec(QString::fromUtf8("SELECT [código], destino, movimento FROM bancario"));
    }

    void reusesConnectionUntilLocationChanges()
    {
        abrirconexao();
        Database *first = &conexao();
        abrirconexao();
        QCOMPARE(&conexao(), first);

        // A second database elsewhere, then pointed at by the setting.
        const QString other = testenv::root() + "/rede.vldat";
        QFile::copy(local(), other);
        settings::set(settings::key::RedeLocal, other);
        abrirconexao();
        QVERIFY(conexao().isOpen());
        QCOMPARE(conexao().path(), other);
        QVERIFY(dlg::shown().isEmpty());
        // The file in use is the network one, with its size.
        QCOMPARE(arquivobanco().caminho, other);
        QCOMPARE(arquivobanco().tamanho, QFileInfo(other).size());
        QVERIFY(arquivobanco().tamanho > 0);
    }

    void failedLocations_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("other case of SemRede is a path") << "semrede";
        QTest::newRow("empty") << "";
        QTest::newRow("missing file") << "/nao/existe/dados.vldat";
        QTest::newRow("a folder") << "/tmp";
    }
    void failedLocations()
    {
        QFETCH(QString, value);
        abrirconexao(); // the local file exists
        settings::set(settings::key::RedeLocal, value);
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith(kOpenError));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Critical));
        QVERIFY(!conexao().isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, conexao().query("SELECT * FROM pagar"));
        QCOMPARE(settings::get(settings::key::RedeLocal), QString("SemRede"));
        // The next call opens the local file without a message.
        dlg::clearShown();
        abrirconexao();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(conexao().isOpen());
        QVERIFY(!QFile::exists("/nao/existe/dados.vldat"));
    }

    void wrongKeyChangesNothing()
    {
        abrirconexao();
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Caixa', 10)");
        liberarconexao();
        QFile f(local());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        settings::set(settings::key::ChaveBanco, "errada");
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.contains("senha"));
        QVERIFY(!dlg::shown()[0].text.contains("Tq7w")); // the key is never shown
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        settings::set(settings::key::ChaveBanco, QString::fromUtf8(settings::key::ChaveBanco.def));
        abrirconexao();
        QCOMPARE(conexao().scalar("SELECT saldo FROM banco").toInt(), 10);
    }

    void fileWithoutTablesIsRefused()
    {
        abrirconexao();
        const QString other = testenv::root() + "/vazio.vldat";
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        settings::set(settings::key::RedeLocal, other);
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(settings::get(settings::key::RedeLocal), QString("SemRede"));
    }

    // A network file that another program holds: the open waits, then says
    // so, keeps the location for the next try and makes no local file.
    void lockedFileKeepsItsLocation()
    {
        const QString rede = testenv::root() + "/rede.vldat";
        abrirconexao(); // makes the local file, which moves to the network
        liberarconexao();
        QVERIFY(QFile::rename(local(), rede));
        settings::set(settings::key::RedeLocal, rede);
        auto outro = Database::open(rede, settings::get(settings::key::ChaveBanco).toUtf8(), Database::Mode::Existing);
        outro->execScript("BEGIN EXCLUSIVE");
        Database::setBusyTimeout(200);
        abrirconexao();
        Database::setBusyTimeout(5000);
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith(kOpenError + QString::fromUtf8("O banco de dados está em uso")));
        QVERIFY(!conexao().isOpen());
        QCOMPARE(settings::get(settings::key::RedeLocal), rede);
        QVERIFY(!QFile::exists(local()));

        outro->execScript("COMMIT");
        dlg::clearShown();
        abrirconexao();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(conexao().path(), rede);
    }

    // What a first start stopped before its commit leaves (an empty file, a
    // journal, a half-made new file) counts as no file: the next start makes
    // the database whole, and only then under its own name.
    void stoppedFirstStart()
    {
        for (const QString &name : {local(), local() + "-journal", local() + ".novo"}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (name != local())
                f.write(QByteArray(2048, 'x'));
        }
        abrirconexao();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(conexao().isOpen());
        QCOMPARE(conexao().scalar("SELECT exigirlogin FROM login_inicia").toString(), QString("0"));
        QVERIFY(!QFile::exists(local() + ".novo"));
        QVERIFY(!QFile::exists(local() + "-journal"));

        // An empty file at a network location is no database either.
        const QString vazio = testenv::root() + "/vazio.vldat";
        QFile(vazio).open(QIODevice::WriteOnly);
        settings::set(settings::key::RedeLocal, vazio);
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.contains("vazio"));
    }

    // After a network file failed, the program works on the program folder's
    // file; when it has to make that file anew, it says so.
    void newLocalFileIsTold()
    {
        settings::set(settings::key::RedeLocal, "/nao/existe/dados.vldat");
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(!QFile::exists(local()));
        abrirconexao();
        QVERIFY(conexao().isOpen());
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(dlg::shown()[1].title, QString("Aviso"));
        QVERIFY(dlg::shown()[1].text.contains(local()));
    }

    void closingIsHarmless()
    {
        abrirconexao();
        Recordset rs = conexao().query("SELECT * FROM login_inicia");
        fecharconexao();
        QCOMPARE(rs.text("exigirlogin"), QString("0"));
        QVERIFY(conexao().isOpen());
    }
};

FENVORA_TEST_MAIN(ConexaoTest)
#include "conexao_test.moc"
