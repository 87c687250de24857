#include "data/conexao.h"
#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <functional>
#include <mutex>

using namespace data;

namespace {
const QString kOpenError = QString::fromUtf8("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
QString local()
{
    return paths::programFile("dados.vldat");
}
QByteArray chave()
{
    return settings::get(settings::key::ChaveBanco).toUtf8();
}
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}
// Every statement that connections opened from now on run, with their values
// written in; the connection opened ahead runs its on another thread.
struct Registro {
    std::mutex m;
    QStringList feitos;
    Registro()
    {
        Database::setStatementLog([this](const QString &sql) {
            std::lock_guard l(m);
            feitos << sql;
        });
    }
    ~Registro() { Database::setStatementLog({}); }
    qsizetype vezes(const QString &sql)
    {
        std::lock_guard l(m);
        return feitos.count(sql);
    }
};
QStringList bancos(const Recordset &rs)
{
    QStringList out;
    for (int r = 0; r < rs.store().rows(); ++r)
        out << rs.store().text(r, rs.store().column("banco"));
    return out;
}
std::function<std::vector<Database::Leitura>()> lendo(const QString &sql, const Params &valores = {})
{
    return [sql, valores] { return std::vector<Database::Leitura>{{sql, valores, {}}}; };
}
const QString kBancos = QStringLiteral("SELECT * FROM banco WHERE saldo > ? ORDER BY banco");
// What tells the user that a backup can be restored.
const QString kDica =
    QString::fromUtf8("Se houver um backup, ele pode ser restaurado pelo menu \"Backup\", em \"Restaurar Backup\".");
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

    // Where a book was kept, a file found empty or unreadable (at start or
    // while the program runs) is never replaced: the user is told what was
    // found and that a backup can be restored, and the file stays as it is.
    void lostBookIsKept_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("achado");
        QTest::newRow("empty at start") << "vazio"
                                        << "está vazio";
        QTest::newRow("emptied while open") << "esvaziado"
                                            << "está vazio";
        QTest::newRow("unreadable") << "ilegivel"
                                    << "não é um banco de dados válido";
        QTest::newRow("other columns") << "colunas"
                                       << "não contém a coluna 'vencimento' da tabela 'pagar'";
    }
    void lostBookIsKept()
    {
        QFETCH(QString, caso);
        QFETCH(QString, achado);
        abrirconexao();
        QVERIFY(conexao().isOpen());
        if (caso != "esvaziado")
            liberarconexao();
        if (caso == "colunas") {
            auto db = Database::open(local(), chave(), Database::Mode::Existing);
            // The payables of another program: every column the program reads but one.
            db->execScript(QString::fromUtf8(
                "DROP TABLE pagar; CREATE TABLE pagar ([código] INTEGER PRIMARY KEY, estatus TEXT, origem TEXT, "
                "fornecedor TEXT, data TEXT, descricao TEXT, documento TEXT, informacoes TEXT, valor NUMERIC, "
                "produto TEXT, qtde NUMERIC, moeda TEXT)"));
        } else {
            QFile f(local());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (caso == "ilegivel")
                f.write(QByteArray(4096, 'x'));
        }
        const QByteArray antes = bytes(local());
        for (int vez = 1; vez <= 2; ++vez) {
            abrirconexao();
            QCOMPARE(dlg::shown().size(), vez);
            const QString texto = dlg::shown().last().text;
            QVERIFY2(texto.startsWith(kOpenError) && texto.contains(achado) && texto.endsWith(kDica),
                     qPrintable(texto));
            QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
            QVERIFY(!conexao().isOpen());
            QCOMPARE(bytes(local()), antes);
        }
    }

    // A file gone from where a book was kept is made anew, and the user is told.
    void lostFileIsMadeAnewAndTold()
    {
        abrirconexao();
        liberarconexao();
        QVERIFY(QFile::remove(local()));
        abrirconexao();
        QVERIFY(conexao().isOpen());
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].title, QString("Aviso"));
        QVERIFY(dlg::shown()[0].text.contains(local()));
        QVERIFY(dlg::shown()[0].text.endsWith(kDica));
    }

    // Another instance puts a new file in place of the one open (a restore):
    // a save on the old file is refused, not lost, and the next call opens the
    // new file, where saves land; it is counted once.
    void replacedFileIsReopened()
    {
        abrirconexao();
        conexao().exec("INSERT INTO banco (banco) VALUES ('Antigo')");
        const QString novo = testenv::root() + "/novo.vldat";
        {
            auto db = Database::open(novo, chave(), Database::Mode::Create);
            schema::ensure(*db, true);
            db->exec("INSERT INTO banco (banco) VALUES ('Novo')");
        }
        QCOMPARE(std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(local()).constData()), 0);

        const quint64 antes = trocas();
        try {
            conexao().exec("INSERT INTO banco (banco) VALUES ('Perdido')");
            QFAIL("a save into the replaced file went through");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QString::fromUtf8("substituído")), qPrintable(e.message()));
        }
        abrirconexao();
        QCOMPARE(trocas(), antes + 1);
        conexao().exec("INSERT INTO banco (banco) VALUES ('Depois')");
        auto outro = Database::open(local(), chave(), Database::Mode::ReadOnly);
        QCOMPARE(
            outro->scalar("SELECT group_concat(banco, ',') FROM (SELECT banco FROM banco ORDER BY banco)").toString(),
            QString("Depois,Novo"));
        Database *aberta = &conexao();
        abrirconexao();
        QCOMPARE(&conexao(), aberta);
        QCOMPARE(trocas(), antes + 1);
        QVERIFY(dlg::shown().isEmpty());
    }

    // A restore puts another file in place of the book while the start opens
    // it: the identity kept is the opened file's, so the next call finds the
    // new file (counted when it had kept the old one) and saves land in it.
    void fileReplacedDuringTheOpen_data()
    {
        QTest::addColumn<bool>("adiantada");
        QTest::addColumn<int>("trocada");
        QTest::newRow("opened here") << false << 1;
        QTest::newRow("opened ahead") << true << 0;
    }
    void fileReplacedDuringTheOpen()
    {
        QFETCH(bool, adiantada);
        QFETCH(int, trocada);
        abrirconexao();
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Antigo', 1)");
        liberarconexao();
        const QString novo = testenv::root() + "/novo.vldat";
        {
            auto db = Database::open(novo, chave(), Database::Mode::Create);
            schema::ensure(*db, true);
            db->exec("INSERT INTO banco (banco, saldo) VALUES ('Novo', 1)");
        }
        bool trocou = false;
        testing::aposAbrir([&] {
            trocou = std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(local()).constData()) == 0;
        });
        const quint64 antes = trocas();
        if (adiantada)
            preabrir(lendo(kBancos, {0}));
        abrirconexao();
        QVERIFY(trocou);
        abrirconexao(); // as the next command does
        QCOMPARE(trocas(), antes + trocada);
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Depois', 1)");
        QCOMPARE(bancos(conexao().query(kBancos, {0})), (QStringList{"Depois", "Novo"}));
        QVERIFY(dlg::shown().isEmpty());
    }

    // The start's head start: abrirconexao takes the connection opened on the
    // other thread, and a query of the statement and values read there takes
    // that result, once, instead of running it again.
    void preopenedConnectionServesItsRead()
    {
        abrirconexao();
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Caixa', 10)");
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Banco', 5)");
        liberarconexao();
        Registro log;
        preabrir(lendo(kBancos, {1}));
        abrirconexao();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(conexao().isOpen());
        QCOMPARE(conexao().path(), local());
        // Other values run (once the read ahead is done).
        QCOMPARE(bancos(conexao().query(kBancos, {7})), QStringList{"Caixa"});
        const QString lido = "SELECT * FROM banco WHERE saldo > 1 ORDER BY banco";
        QCOMPARE(log.vezes(lido), 1);
        QCOMPARE(bancos(conexao().query(kBancos, {1})), (QStringList{"Banco", "Caixa"}));
        QCOMPARE(log.vezes(lido), 1);
        // Taken once: the next query runs.
        QCOMPARE(bancos(conexao().query(kBancos, {1})), (QStringList{"Banco", "Caixa"}));
        QCOMPARE(log.vezes(lido), 2);
        // Other kept columns are another read too.
        QCOMPARE(conexao().query(kBancos, {1}, {"banco"}).store().columns(), 1);
    }

    // Anything written after the read ahead, here or by another program, makes it old.
    void readAheadIsOldAfterAWrite_data()
    {
        QTest::addColumn<bool>("aqui");
        QTest::newRow("this connection") << true;
        QTest::newRow("another program") << false;
    }
    void readAheadIsOldAfterAWrite()
    {
        QFETCH(bool, aqui);
        abrirconexao();
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Caixa', 10)");
        liberarconexao();
        preabrir(lendo(kBancos, {0}));
        abrirconexao();
        if (aqui) {
            conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Novo', 3)");
        } else {
            auto outro = Database::open(local(), chave(), Database::Mode::Existing);
            outro->exec("INSERT INTO banco (banco, saldo) VALUES ('Novo', 3)");
        }
        QCOMPARE(bancos(conexao().query(kBancos, {0})), (QStringList{"Caixa", "Novo"}));
    }

    // A read ahead of another location, or of a file that another took the
    // place of, is dropped: the file named now is opened as usual.
    void readAheadOfAnotherFileIsDropped_data()
    {
        QTest::addColumn<bool>("outroLugar");
        QTest::newRow("location changed") << true;
        QTest::newRow("file replaced") << false;
    }
    void readAheadOfAnotherFileIsDropped()
    {
        QFETCH(bool, outroLugar);
        abrirconexao();
        conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Antigo', 10)");
        liberarconexao();
        const QString novo = testenv::root() + "/novo.vldat";
        {
            auto db = Database::open(novo, chave(), Database::Mode::Create);
            schema::ensure(*db, true);
            db->exec("INSERT INTO banco (banco, saldo) VALUES ('Novo', 10)");
        }
        Registro log;
        preabrir(lendo(kBancos, {0}));
        // The head start has read its file before the location is looked at again.
        while (log.vezes("SELECT * FROM banco WHERE saldo > 0 ORDER BY banco") == 0)
            QThread::msleep(1);
        if (outroLugar)
            settings::set(settings::key::RedeLocal, novo);
        else
            QCOMPARE(std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(local()).constData()), 0);
        abrirconexao();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(conexao().path(), outroLugar ? novo : local());
        QCOMPARE(bancos(conexao().query(kBancos, {0})), QStringList{"Novo"});
    }

    // A head start that fails leaves the message to abrirconexao, the same
    // as without it (a missing or empty file is not even tried).
    void failedPreopenTellsAsUsual_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("empty") << "vazio";
        QTest::newRow("unreadable") << "ilegivel";
        QTest::newRow("wrong key") << "chave";
        QTest::newRow("missing") << "ausente";
    }
    void failedPreopenTellsAsUsual()
    {
        QFETCH(QString, caso);
        abrirconexao();
        liberarconexao();
        if (caso == "chave") {
            settings::set(settings::key::ChaveBanco, "errada");
        } else if (caso == "ausente") {
            settings::set(settings::key::RedeLocal, testenv::root() + "/nao-ha.vldat");
        } else {
            QFile f(local());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (caso == "ilegivel")
                f.write(QByteArray(4096, 'x'));
        }
        const QString rede = settings::get(settings::key::RedeLocal);
        const QByteArray antes = bytes(local());
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        const dlg::Shown esperado = dlg::shown()[0];
        liberarconexao();
        dlg::clearShown();
        settings::set(settings::key::RedeLocal, rede);

        preabrir(lendo("SELECT * FROM login_inicia"));
        abrirconexao();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, esperado.text);
        QCOMPARE(dlg::shown()[0].style, esperado.style);
        QCOMPARE(dlg::shown()[0].title, esperado.title);
        QVERIFY(!conexao().isOpen());
        QCOMPARE(bytes(local()), antes);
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
