#include "data/conexao.h"
#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/savefile.h"
#include "shell/backup.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"
#include "testenv.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <cstdio>

namespace {

const QString kFiltro = QStringLiteral("Arquivo de banco de dados(*.vldat)|*.vldat");
// The payables table of another program: the names the program reads, but for "vencimento".
const QString kPagarSemVencimento = QString::fromUtf8(
    "CREATE TABLE pagar ([código] INTEGER PRIMARY KEY AUTOINCREMENT, estatus TEXT, origem TEXT, fornecedor TEXT, "
    "data TEXT, descricao TEXT, documento TEXT, informacoes TEXT, valor NUMERIC, produto TEXT, qtde NUMERIC, "
    "moeda TEXT)");

QByteArray chave()
{
    return settings::get(settings::key::ChaveBanco).toUtf8();
}

void pagar(data::Database &db, const QString &doc)
{
    data::insert(db, "pagar",
                 {{"estatus", "Pendente"},
                  {"origem", "Caixa"},
                  {"fornecedor", "Acme"},
                  {"data", "2024/05/01"},
                  {"descricao", "Luz"},
                  {"documento", doc},
                  {"valor", 10},
                  {"vencimento", "2024/05/01"},
                  {"moeda", "R$"}});
}

// A database file of the program at `path`, made with `key`, holding payables `docs`.
void banco(const QString &path, const QByteArray &key, const QStringList &docs, bool tabelas = true)
{
    auto db = data::Database::open(path, key, data::Database::Mode::Create);
    if (tabelas)
        schema::ensure(*db, true);
    else
        db->exec("CREATE TABLE outra (x)");
    for (const QString &d : docs)
        pagar(*db, d);
}

// The payables' documents of a file, opened read-only.
QStringList documentos(const QString &path)
{
    auto db = data::Database::open(path, chave(), data::Database::Mode::ReadOnly);
    const data::Recordset rs = db->query("SELECT documento FROM pagar ORDER BY documento");
    QStringList out;
    for (int r = 0; r < rs.store().rows(); ++r)
        out << rs.store().text(r, 0);
    return out;
}

QByteArray conteudo(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

QStringList arquivos(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

void comando(const char *nome)
{
    forms::form<frmprincipal>()->findChild<QAction *>(nome)->trigger();
}

// ---- another instance of the program, in a process of its own

// Saves until `parar` exists: each save adds a payable of product "Parafuso"
// and raises the product's quantity by one, in one transaction, so a copy
// holding half a save shows a quantity that differs from its rows' count.
int escritor(const QString &arquivo, const QString &parar)
{
    auto db = data::Database::open(arquivo, settings::key::ChaveBanco.def, data::Database::Mode::Existing);
    // Saves without waiting for the disk, so that many fall during each copy;
    // they lock the file as any other.
    db->execScript("PRAGMA synchronous = OFF");
    const QString texto(600, 'x'); // rows that fill pages, so a save touches several
    QElapsedTimer t;
    t.start();
    for (int n = 0; !QFile::exists(parar) && t.elapsed() < 30000; ++n) {
        data::Transaction tr(*db);
        db->exec("UPDATE produto SET qtde = qtde + 1 WHERE produto = 'Parafuso'");
        data::insert(*db, "pagar", {{"documento", n}, {"produto", "Parafuso"}, {"qtde", 1}, {"informacoes", texto}});
        tr.commit();
        QThread::msleep(1); // the others get the file between two saves
        if (n == 0) {
            std::puts("pronto");
            std::fflush(stdout);
        }
    }
    return 0;
}

// The restore command's work, in this installation's program folder.
int restaurador(const QString &origem)
{
    startup::nameApplication();
    try {
        backup::restaurar(origem);
    } catch (const data::DbError &e) {
        std::puts(e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}

QProcess *instancia(const QStringList &args)
{
    auto *p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), args);
    return p;
}

// Another instance that saves until it is told to stop; stopped also when a
// test fails halfway.
class Escritor {
public:
    explicit Escritor(const QString &arquivo) : parar_(testenv::root() + "/parar")
    {
        p_.reset(instancia({"--escritor", arquivo, parar_}));
    }
    ~Escritor() { parar(); }
    // True once its first save is committed.
    bool pronto() { return p_->waitForReadyRead(30000) && p_->readAll().startsWith("pronto"); }
    bool parar()
    {
        QFile(parar_).open(QIODevice::WriteOnly);
        if (p_->state() != QProcess::NotRunning && !p_->waitForFinished(30000))
            p_->kill();
        return p_->exitStatus() == QProcess::NormalExit && p_->exitCode() == 0;
    }

private:
    QString parar_;
    std::unique_ptr<QProcess> p_;
};

// The quantity of "Parafuso" and the count of its payables in a file.
std::pair<int, int> estoque(const QString &path)
{
    auto db = data::Database::open(path, chave(), data::Database::Mode::ReadOnly);
    return {db->scalar("SELECT qtde FROM produto WHERE produto = 'Parafuso'").toInt(),
            db->scalar("SELECT count(*) FROM pagar WHERE produto = 'Parafuso'").toInt()};
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
    QString pasta_; // a folder for backups

private Q_SLOTS:
    void init()
    {
        pasta_ = testenv::fresh() + "/copias";
        QDir().mkpath(pasta_);
        data::abrirconexao();
        pagar(data::conexao(), "A1");
        pagar(data::conexao(), "A2");
        forms::form<frmprincipal>()->show();
        QCOMPARE(forms::form<frmprincipal>()->lstpagar->listModel()->rowCount(), 2);
    }

    // The backup is a checked copy under exactly the chosen name, replacing a
    // file of that name without a question; nothing else is left in the folder.
    void backupWritesTheChosenFile_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("existe");
        QTest::newRow("no extension") << "copia" << false;
        QTest::newRow("over an existing file") << "antiga.vldat" << true;
    }
    void backupWritesTheChosenFile()
    {
        QFETCH(QString, nome);
        QFETCH(bool, existe);
        const QString destino = pasta_ + "/" + nome;
        if (existe) {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("uma cópia antiga e maior que nada");
        }
        dlg::answer(destino);
        comando("mnurealizarbak");
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(dlg::shown()[0].kind, QString("save"));
        QCOMPARE(dlg::shown()[0].title, QString("Realizar backup do banco de dados"));
        QCOMPARE(dlg::shown()[0].text, kFiltro);
        QCOMPARE(dlg::shown()[1].text, QString("Backup realizado com sucesso!"));
        QCOMPARE(dlg::shown()[1].style, int(dlg::Information));
        QCOMPARE(dlg::shown()[1].title, QString("Backup"));
        QCOMPARE(arquivos(pasta_), QStringList{nome});
        QCOMPARE(documentos(destino), (QStringList{"A1", "A2"}));
        QVERIFY(data::conexao().isOpen());
    }

    void cancelledDialogDoesNothing()
    {
        comando("mnurealizarbak");
        comando("mnurestbak");
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(dlg::shown()[1].kind, QString("open"));
        QCOMPARE(dlg::shown()[1].title, QString("Restaurar backup do banco de dados"));
        QVERIFY(data::conexao().isOpen());
        QVERIFY(arquivos(pasta_).isEmpty());
    }

    void backupFailureShowsTheReason()
    {
        dlg::answer(pasta_ + "/nao/existe.vldat");
        comando("mnurealizarbak");
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(dlg::shown()[1].style, int(dlg::Critical));
        QCOMPARE(dlg::shown()[1].title, QString("Erro"));
        QVERIFY(data::conexao().isOpen());
        QVERIFY(arquivos(pasta_).isEmpty());
    }

    // A copy that the disk does not confirm, or that cannot be renamed into
    // place, leaves the old backup as it was and nothing beside it.
    void backupNotPlacedKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("passo");
        QTest::newRow("sync") << int(savefile::testing::Step::Sync);
        QTest::newRow("rename") << int(savefile::testing::Step::Rename);
    }
    void backupNotPlacedKeepsTheOldFile()
    {
        QFETCH(int, passo);
        const QString destino = pasta_ + "/antiga.vldat";
        const QByteArray antiga = "uma cópia antiga";
        {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(antiga);
        }
        savefile::testing::inject({savefile::testing::Step(passo), EIO});
        dlg::answer(destino);
        comando("mnurealizarbak");
        savefile::testing::clear();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QVERIFY(!dlg::shownTexts().contains("Backup realizado com sucesso!"));
        QFile f(destino);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antiga);
        QCOMPARE(arquivos(pasta_), QStringList{"antiga.vldat"});
        QVERIFY(data::conexao().isOpen());
    }

    // Earlier data comes back, the four lists reloaded; restoring the
    // database onto itself does no harm.
    void roundTrip()
    {
        auto *w = forms::form<frmprincipal>();
        data::insert(data::conexao(), "banco", {{"banco", "Caixa"}, {"saldo", 5}});
        const QString copia = pasta_ + "/copia.vldat";
        QVERIFY_THROWS_NO_EXCEPTION(backup::copiar(copia));
        data::abrirconexao();
        data::conexao().exec("DELETE FROM pagar");
        data::conexao().exec("DELETE FROM banco");
        pagar(data::conexao(), "B1");
        w->listarpagar();
        w->listarbancos();
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 0);

        dlg::answer(copia);
        comando("mnurestbak");
        QCOMPARE(dlg::shownTexts().last(), QString("Backup restaurado com sucesso!"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Information));
        QVERIFY(data::conexao().isOpen());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 1);
        QCOMPARE(documentos(paths::programFile("dados.vldat")), (QStringList{"A1", "A2"}));

        dlg::clearShown();
        dlg::answer(paths::programFile("dados.vldat"));
        comando("mnurestbak");
        QCOMPARE(dlg::shownTexts().last(), QString("Backup restaurado com sucesso!"));
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
        QCOMPARE(arquivos(paths::programFolder()).filter("dados"), QStringList{"dados.vldat"});
    }

    // A file that is not a usable database of the program is refused before
    // anything is touched: the database and the lists stay as they were.
    void restoreRefusals_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("not a database") << "texto";
        QTest::newRow("another key") << "chave";
        QTest::newRow("missing file") << "ausente";
        QTest::newRow("without the program's tables") << "vazio";
        QTest::newRow("a column missing") << "coluna";
        QTest::newRow("a table missing") << "tabela";
        QTest::newRow("a save under way in another instance") << "ocupado";
    }
    void restoreRefusals()
    {
        QFETCH(QString, caso);
        auto *w = forms::form<frmprincipal>();
        const QString vivo = paths::programFile("dados.vldat");
        const QByteArray antes = conteudo(vivo);
        const QStringList pastaAntes = arquivos(paths::programFolder()).filter("dados");
        QString origem = pasta_ + "/origem.vldat";
        std::shared_ptr<data::Database> outro;
        if (caso == "texto") {
            QFile f(origem);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (caso == "chave") {
            banco(origem, "outra chave", {"X1"});
        } else if (caso == "ausente") {
            origem = pasta_ + "/nada.vldat";
        } else if (caso == "vazio") {
            banco(origem, chave(), {}, false);
        } else if (caso == "ocupado") {
            banco(origem, chave(), {"X1"});
            outro = data::Database::open(vivo, chave(), data::Database::Mode::Existing);
            outro->execScript("BEGIN; INSERT INTO banco (banco) VALUES ('Outro')");
            data::Database::setBusyTimeout(200); // for the restore's wait
        } else {
            // The right table names at the current version, one of them
            // short of what the program reads.
            banco(origem, chave(), {"X1"});
            auto db = data::Database::open(origem, chave(), data::Database::Mode::Existing);
            db->execScript(caso == "tabela" ? QString("DROP TABLE banco") : "DROP TABLE pagar; " + kPagarSemVencimento);
        }
        dlg::answer(origem);
        comando("mnurestbak");
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY2(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro: "), qPrintable(dlg::shown()[1].text));
        QCOMPARE(dlg::shown()[1].style, int(dlg::Critical));
        QCOMPARE(dlg::shown()[1].title, QString("Erro"));
        if (caso == "coluna")
            QVERIFY(dlg::shown()[1].text.endsWith("não contém a coluna 'vencimento' da tabela 'pagar' do Fenvora."));
        if (caso == "tabela")
            QVERIFY(dlg::shown()[1].text.endsWith("não contém a tabela 'banco' do Fenvora."));
        if (outro) {
            QVERIFY(dlg::shown()[1].text.contains(QString::fromUtf8("em uso por outro usuário")));
            data::Database::setBusyTimeout(5000);
            outro->execScript("ROLLBACK");
        }
        QCOMPARE(conteudo(vivo), antes);
        QCOMPARE(arquivos(paths::programFolder()).filter("dados"), pastaAntes); // no copy left behind
        QVERIFY(data::conexao().isOpen());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
    }

    // Each backup taken while another instance saves holds whole saves only,
    // and says so only after its copy was checked.
    void backupsWhileAnotherProcessSaves()
    {
        const QString vivo = paths::programFile("dados.vldat");
        {
            // Rows enough that a copy takes a while, the product first.
            data::Transaction t(data::conexao());
            data::conexao().exec("INSERT INTO produto (produto, qtde) VALUES ('Parafuso', 0)");
            for (int i = 0; i < 1000; ++i)
                pagar(data::conexao(), QString::number(i));
            t.commit();
        }
        Escritor outro(vivo);
        QVERIFY(outro.pronto());
        QList<int> salvos;
        for (int i = 0; i < 12; ++i) {
            const QString copia = pasta_ + QString("/copia%1.vldat").arg(i);
            try {
                backup::copiar(copia);
            } catch (const data::DbError &e) {
                QFAIL(qPrintable(e.message()));
            }
            const auto [qtde, linhas] = estoque(copia);
            QCOMPARE(qtde, linhas);
            salvos << linhas;
        }
        QVERIFY(outro.parar());
        QVERIFY2(salvos.last() > salvos.first(), "the other instance saved while the backups were taken");
        QCOMPARE(arquivos(pasta_).size(), 12); // nothing else left beside them
        const auto [qtde, linhas] = estoque(vivo);
        QCOMPARE(qtde, linhas);
    }

    // An older file that the migration knows is restored and brought up to
    // date: its rows kept, the tables it lacked made, the file itself unchanged.
    void olderVersionIsBroughtUp()
    {
        auto *w = forms::form<frmprincipal>();
        const QString origem = pasta_ + "/antigo.vldat";
        banco(origem, chave(), {"V1"});
        data::Database::open(origem, chave(), data::Database::Mode::Existing)
            ->execScript("DROP TABLE banco; DROP TABLE compromisso; PRAGMA user_version = 0");
        const QByteArray antes = conteudo(origem);
        dlg::answer(origem);
        comando("mnurestbak");
        QCOMPARE(dlg::shownTexts().last(), QString("Backup restaurado com sucesso!"));
        QCOMPARE(documentos(paths::programFile("dados.vldat")), QStringList{"V1"});
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        QCOMPARE(data::conexao().scalar("PRAGMA user_version").toInt(), schema::kVersion);
        data::conexao().exec("INSERT INTO banco (banco, saldo) VALUES ('Caixa', 1)");
        QCOMPARE(conteudo(origem), antes);
    }

    // A database file found empty or unreadable keeps the program without a
    // book until a backup is put in its place.
    void restoreOntoALostBook_data()
    {
        QTest::addColumn<QByteArray>("resto");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unreadable") << QByteArray(4096, 'x');
    }
    void restoreOntoALostBook()
    {
        QFETCH(QByteArray, resto);
        auto *w = forms::form<frmprincipal>();
        const QString vivo = paths::programFile("dados.vldat");
        const QString copia = pasta_ + "/copia.vldat";
        backup::copiar(copia);
        data::liberarconexao();
        {
            QFile f(vivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(resto);
        }
        data::abrirconexao();
        QVERIFY(!data::conexao().isOpen());
        // No backup of it: the failed open says why, once.
        dlg::clearShown();
        dlg::answer(pasta_ + "/outra.vldat");
        comando("mnurealizarbak");
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
        QVERIFY(!QFile::exists(pasta_ + "/outra.vldat"));

        dlg::answer(copia);
        comando("mnurestbak");
        QCOMPARE(dlg::shownTexts().last(), QString("Backup restaurado com sucesso!"));
        QVERIFY(data::conexao().isOpen());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
        QCOMPARE(arquivos(paths::programFolder()).filter("dados"), QStringList{"dados.vldat"});
    }

    // This window stands for another instance: a restore in a process of its
    // own puts a new file in place of the one open here. The next command
    // here works on the restored book and its save lands there; the return to
    // the window reloads its lists.
    void secondInstanceAfterRestore()
    {
        auto *w = forms::form<frmprincipal>();
        const QString vivo = paths::programFile("dados.vldat");
        const QString origem = pasta_ + "/copia.vldat";
        banco(origem, chave(), {"R1", "R2", "R3"});
        std::unique_ptr<QProcess> outro(instancia({"--restaurar", origem}));
        QVERIFY(outro->waitForFinished(30000));
        QVERIFY2(outro->exitCode() == 0, outro->readAll().constData());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2); // not told yet

        auto ativar = [](QWidget *x) {
            x->activateWindow();
            return QTest::qWaitForWindowActive(x);
        };
        QWidget outra;
        outra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outra));
        QVERIFY(ativar(&outra));
        QVERIFY(ativar(w));
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 3);
        data::abrirconexao();
        pagar(data::conexao(), "S1");
        QCOMPARE(documentos(vivo), (QStringList{"R1", "R2", "R3", "S1"}));
        QVERIFY(dlg::shown().isEmpty());
    }

    // Both commands work on the database in use, also when it lies elsewhere;
    // the program folder's own file is never made or touched.
    void networkDatabase()
    {
        auto *w = forms::form<frmprincipal>();
        const QString rede = testenv::root() + "/rede";
        QDir().mkpath(rede);
        const QString arquivo = rede + "/dados.vldat";
        banco(arquivo, chave(), {"N1"});
        data::liberarconexao();
        QFile::remove(paths::programFile("dados.vldat"));
        settings::set(settings::key::RedeLocal, arquivo);
        data::abrirconexao();

        const QString copia = pasta_ + "/rede.vldat";
        dlg::answer(copia);
        comando("mnurealizarbak");
        QCOMPARE(dlg::shownTexts().last(), QString("Backup realizado com sucesso!"));
        QCOMPARE(documentos(copia), QStringList{"N1"});

        pagar(data::conexao(), "N2");
        dlg::answer(copia);
        comando("mnurestbak");
        QCOMPARE(dlg::shownTexts().last(), QString("Backup restaurado com sucesso!"));
        QCOMPARE(documentos(arquivo), QStringList{"N1"});
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        QCOMPARE(data::conexao().path(), arquivo);
        QVERIFY(!QFile::exists(paths::programFile("dados.vldat")));
        QCOMPARE(arquivos(rede), QStringList{"dados.vldat"});
    }
};

// The tests' main (as FENVORA_TEST_MAIN), and another instance of the
// program when a test starts this program with "--escritor" or "--restaurar".
int main(int argc, char **argv)
{
    if (argc == 4 && QByteArrayView(argv[1]) == "--escritor")
        return escritor(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && QByteArrayView(argv[1]) == "--restaurar") {
        QCoreApplication app(argc, argv);
        return restaurador(QString::fromLocal8Bit(argv[2]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    testenv::fresh();
    BackupTest tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "backup_test.moc"
