#include "data/conexao.h"
#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/backup.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

const QString kFiltro = QStringLiteral("Arquivo de banco de dados(*.vldat)|*.vldat");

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
        QTest::newRow("database still being written") << "diario";
    }
    void restoreRefusals()
    {
        QFETCH(QString, caso);
        auto *w = forms::form<frmprincipal>();
        const QString vivo = paths::programFile("dados.vldat");
        const QByteArray antes = conteudo(vivo);
        const QStringList pastaAntes = arquivos(paths::programFolder()).filter("dados");
        QString origem = pasta_ + "/origem.vldat";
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
        } else {
            banco(origem, chave(), {"X1"});
            QFile j(vivo + "-journal");
            QVERIFY(j.open(QIODevice::WriteOnly));
        }
        dlg::answer(origem);
        comando("mnurestbak");
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY2(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro: "), qPrintable(dlg::shown()[1].text));
        QCOMPARE(dlg::shown()[1].style, int(dlg::Critical));
        QCOMPARE(dlg::shown()[1].title, QString("Erro"));
        QFile::remove(vivo + "-journal");
        QCOMPARE(conteudo(vivo), antes);
        QCOMPARE(arquivos(paths::programFolder()).filter("dados"), pastaAntes); // no copy left behind
        QVERIFY(data::conexao().isOpen());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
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

FENVORA_TEST_MAIN(BackupTest)
#include "backup_test.moc"
