#include "data/conexao.h"
#include "data/db.h"
#include "data/settings.h"
#include "testenv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace data;

namespace {
const QByteArray kKey = "chave de teste";

std::shared_ptr<Database> makeDb(const QString &name = "t.vldat")
{
    auto db = Database::open(testenv::root() + "/" + name, kKey, Database::Mode::Create);
    db->execScript("CREATE TABLE t (nome TEXT COLLATE PTBR, data TEXT, valor NUMERIC)");
    return db;
}
} // namespace

class DbTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void like_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("match");
        QTest::newRow("case") << "pendente"
                              << "Pendente" << true;
        QTest::newRow("accented case") << "CONCLUÍDO"
                                       << "Concluído" << true;
        QTest::newRow("accent matters") << "Concluido"
                                        << "Concluído" << false;
        QTest::newRow("percent any run") << "%2026/01/%"
                                         << "2026/01/31" << true;
        QTest::newRow("percent empty run") << "abc%"
                                           << "abc" << true;
        QTest::newRow("underscore one") << "a_c"
                                        << "abc" << true;
        QTest::newRow("underscore not zero") << "a_c"
                                             << "ac" << false;
        QTest::newRow("set") << "[abc]x"
                             << "Bx" << true;
        QTest::newRow("set miss") << "[abc]x"
                                  << "dx" << false;
        QTest::newRow("range") << "[a-f]1"
                               << "E1" << true;
        QTest::newRow("negated set") << "[!a]z"
                                     << "bz" << true;
        QTest::newRow("negated set miss") << "[!a]z"
                                          << "az" << false;
        QTest::newRow("unclosed bracket literal") << "a[b"
                                                  << "a[b" << true;
        QTest::newRow("whole text only") << "Caixa"
                                         << "Caixa 2" << false;
        QTest::newRow("literal percent") << likeLiteral("50%") << "50%" << true;
        QTest::newRow("literal percent not wild") << likeLiteral("50%") << "500" << false;
        QTest::newRow("literal underscore") << likeLiteral("Caixa_1") << "Caixa21" << false;
        QTest::newRow("literal underscore self") << likeLiteral("Caixa_1") << "caixa_1" << true;
        QTest::newRow("literal bracket") << likeLiteral("[x]") << "[x]" << true;
        QTest::newRow("literal quote") << likeLiteral("O'Brien") << "o'brien" << true;
        QTest::newRow("backtracking") << "%a%b%c"
                                      << "xaxbxbxc" << true;
    }
    void like()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, match);
        QCOMPARE(likeMatch(pattern, value), match);
        // The engine gives the same answer as the helper.
        auto db = makeDb();
        QCOMPARE(db->scalar("SELECT ? LIKE ?", {value, pattern}).toInt(), match ? 1 : 0);
    }

    void betweenEitherOrder()
    {
        auto db = makeDb();
        for (const char *d : {"2026/01/01", "2026/01/15", "2026/02/01", "2025/12/31"})
            insert(*db, "t", {{"nome", "x"}, {"data", QString(d)}});
        const QString sql = "SELECT count(*) FROM t WHERE " + between("data", ":d1", ":d2");
        QCOMPARE(db->scalar(sql, {"2026/01/01", "2026/01/31"}).toInt(), 2);
        QCOMPARE(db->scalar(sql, {"2026/01/31", "2026/01/01"}).toInt(), 2);
        QCOMPARE(db->scalar(sql, {"2026/01/15", "2026/01/15"}).toInt(), 1);
    }

    void namesOrderWithoutCase()
    {
        auto db = makeDb();
        for (const char *n : {"banco", "Água", "Zebra", "abacate", "Ébano", "Caixa"})
            insert(*db, "t", {{"nome", QString::fromUtf8(n)}});
        Recordset rs = db->query("SELECT nome FROM t ORDER BY nome");
        QStringList got;
        for (; !rs.eof(); rs.movenext())
            got << rs.text("nome");
        QCOMPARE(got, QStringList({"abacate", "Água", "banco", "Caixa", "Ébano", "Zebra"}));
        QCOMPARE(db->scalar("SELECT count(*) FROM t WHERE nome = 'CAIXA'").toInt(), 1);
    }

    void moneyOrdersByAmount()
    {
        auto db = makeDb();
        for (double v : {100.0, 9.5, 1000.25, -3.0})
            insert(*db, "t", {{"nome", "x"}, {"valor", QVariant::fromValue(Money::fromDouble(v))}});
        Recordset rs = db->query("SELECT valor FROM t ORDER BY valor");
        QStringList got;
        for (; !rs.eof(); rs.movenext())
            got << fmt::money(rs.money("valor"));
        QCOMPARE(got, QStringList({"-3,00", "9,50", "100,00", "1.000,25"}));
    }

    void recordset()
    {
        auto db = makeDb();
        Recordset empty = db->query("SELECT * FROM t");
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.recordCount(), 0);
        QCOMPARE(empty.text("nome"), QString()); // no row: empty, never a crash
        insert(*db, "t", {{"nome", "a"}, {"valor", 2.5}});
        insert(*db, "t", {{"nome", QVariant()}, {"valor", 3}});
        Recordset rs = db->query("SELECT nome, valor FROM t ORDER BY valor");
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(!rs.bof() && !rs.eof());
        QCOMPARE(rs.text("NOME"), QString("a"));    // column names ignore case
        QCOMPARE(rs.text("valor"), QString("2,5")); // numbers read in the Brazilian form
        rs.movenext();
        QVERIFY(rs.isNull("nome"));
        QCOMPARE(rs.text("nome"), QString()); // null reads as empty text
        rs.movenext();
        QVERIFY(rs.eof());
        rs.movelast();
        QCOMPARE(rs.integer("valor"), 3);
        rs.movefirst();
        QCOMPARE(rs.text("[nome]"), QString("a"));
    }

    void boundValuesStayValues()
    {
        auto db = makeDb();
        const QString evil = "x'); DELETE FROM t; --";
        insert(*db, "t", {{"nome", "keep"}});
        insert(*db, "t", {{"nome", evil}});
        QCOMPARE(db->scalar("SELECT count(*) FROM t WHERE nome LIKE ?", {likeLiteral(evil)}).toInt(), 1);
        QCOMPARE(db->scalar("SELECT count(*) FROM t").toInt(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, db->exec("SELECT ?", {}));
    }

    void transactionAllOrNothing()
    {
        auto db = makeDb();
        try {
            Transaction t(*db);
            insert(*db, "t", {{"nome", "a"}});
            db->exec("INSERT INTO nowhere VALUES (1)");
            t.commit();
        } catch (const DbError &) {
        }
        QCOMPARE(db->scalar("SELECT count(*) FROM t").toInt(), 0);
        {
            Transaction outer(*db);
            insert(*db, "t", {{"nome", "a"}});
            {
                Transaction inner(*db); // a failed inner step leaves the outer work
                insert(*db, "t", {{"nome", "b"}});
            }
            outer.commit();
        }
        QCOMPARE(db->scalar("SELECT count(*) FROM t").toInt(), 1);
        QCOMPARE(db->scalar("PRAGMA journal_mode").toString(), QString("delete"));
        QCOMPARE(db->scalar("PRAGMA synchronous").toInt(), 2);
    }

    void encryptedFile()
    {
        const QString path = testenv::root() + "/enc.vldat";
        {
            auto db = Database::open(path, kKey, Database::Mode::Create);
            db->execScript("CREATE TABLE s (v TEXT)");
            insert(*db, "s", {{"v", "segredo-visivel"}});
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        QVERIFY(!raw.startsWith("SQLite format 3"));
        QVERIFY(!raw.contains("segredo-visivel"));
        f.close();

        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(path, "outra", Database::Mode::Existing));
        auto db = Database::open(path, kKey, Database::Mode::Existing);
        QCOMPARE(db->scalar("SELECT v FROM s").toString(), QString("segredo-visivel"));
    }

    // An edit writes only while the row holds what the window read; a second
    // window's earlier read is refused, also after a change of letter case only.
    void guardedRowWrites()
    {
        auto db = makeDb();
        db->execScript("CREATE TABLE c (codigo INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR, valor NUMERIC, obs TEXT)");
        data::insert(*db, "c", {{"nome", "Ana"}, {"valor", 12.5}, {"obs", QVariant()}});
        RowImage a = readRow(*db, "c", "codigo", 1);
        RowImage b = readRow(*db, "c", "codigo", 1);
        QVERIFY(a.found());
        QCOMPARE(a.value("NOME").toString(), QString("Ana"));

        updateRow(*db, a, {{"nome", "ANA"}, {"valor", 13}});
        QCOMPARE(a.value("nome").toString(), QString("ANA")); // the image follows the write
        QVERIFY_THROWS_EXCEPTION(StaleRow, updateRow(*db, b, {{"valor", 99}}));
        QCOMPARE(db->scalar("SELECT valor FROM c").toInt(), 13);
        QVERIFY_THROWS_EXCEPTION(StaleRow, deleteRow(*db, b));

        updateRow(*db, a, {{"obs", "x"}}); // a second save from the same window
        deleteRow(*db, a);
        QCOMPARE(db->scalar("SELECT count(*) FROM c").toInt(), 0);
        QVERIFY(!readRow(*db, "c", "codigo", 1).found());
        QVERIFY_THROWS_EXCEPTION(StaleRow, updateRow(*db, a, {{"obs", "y"}}));
    }

    void commandLineProgramReadsFile()
    {
        const QString cli = QStandardPaths::findExecutable("sqlcipher");
        if (cli.isEmpty())
            QSKIP("sqlcipher program not installed");
        const QString path = testenv::root() + "/cli.vldat";
        {
            auto db = Database::open(path, kKey, Database::Mode::Create);
            db->execScript("CREATE TABLE s (v TEXT)");
            insert(*db, "s", {{"v", "ok"}});
        }
        QProcess p;
        p.start(cli, {path});
        p.write("PRAGMA key = '" + kKey +
                "';\nPRAGMA cipher_page_size = 1024;\nPRAGMA kdf_iter = 64000;\n"
                "SELECT v FROM s;\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("ok"));
    }
};

FENVORA_TEST_MAIN(DbTest)
#include "db_test.moc"
