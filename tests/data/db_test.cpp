#include "data/chave.h"
#include "data/conexao.h"
#include "data/db.h"
#include "data/settings.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <thread>

using namespace data;

namespace {
const QByteArray kKey = "chave de teste";

std::shared_ptr<Database> makeDb(const QString &name = "t.vldat")
{
    auto db = Database::open(testenv::root() + "/" + name, kKey, Database::Mode::Create);
    db->execScript("CREATE TABLE t (nome TEXT COLLATE PTBR, data TEXT, valor NUMERIC)");
    return db;
}

// The rows of a result, each as one text.
QStringList linhas(const Recordset &rs)
{
    const RowStore &s = rs.store();
    QStringList out;
    for (int r = 0; r < s.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < s.columns(); ++c)
            cells << s.text(r, c);
        out << cells.join('|');
    }
    return out;
}

// Another program's save, on a connection and thread of its own, that says
// when it is committed or when it waits for a lock (it goes on waiting).
struct Gravacao {
    std::shared_ptr<Database> db;
    QString sql;
    std::thread t;
    std::atomic<bool> gravada{false}, bloqueada{false}, falhou{false};

    Gravacao(const QString &path, const QString &sql)
        : db(Database::open(path, kKey, Database::Mode::Existing)), sql(sql)
    {
        sqlite3_busy_handler(
            db->handle(),
            [](void *p, int vezes) -> int {
                static_cast<Gravacao *>(p)->bloqueada = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return vezes < 20000;
            },
            this);
    }
    ~Gravacao()
    {
        if (t.joinable())
            t.join();
    }
    // Saves once `antes` (when given) has returned.
    void comecar(const std::function<void()> &antes = {})
    {
        t = std::thread([this, antes] {
            if (antes)
                antes();
            try {
                db->execScript(sql);
                gravada = true;
            } catch (const DbError &) {
                falhou = true;
            }
        });
    }
    // Until it is committed or waits for a lock: whether it is committed.
    bool aguardar()
    {
        while (!gravada && !bloqueada && !falhou)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return gravada;
    }
};

// Overwrites the middle third of a file, as a bad disk or a broken copy would.
void damage(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    f.seek(size / 3);
    f.write(QByteArray(int(size / 3), char(0x5A)));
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
        // Only "%" takes any text without reading it; ASCII texts are compared as bytes.
        QTest::newRow("only percent, accented") << "%%" << QString::fromUtf8("Concluído") << true;
        QTest::newRow("only percent, empty") << "%"
                                             << "" << true;
        QTest::newRow("empty pattern, empty text") << ""
                                                   << "" << true;
        QTest::newRow("empty pattern, a text") << ""
                                               << "x" << false;
        QTest::newRow("folds to ASCII") << "k" << QString::fromUtf8("\u212A") << true;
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

        // Only the columns asked for are kept, in the statement's order; the rows all stay.
        const Recordset kept =
            db->query("SELECT nome, valor, nome AS outro FROM t ORDER BY valor", {}, {"VALOR", "nome", "ausente"});
        QCOMPARE(kept.store().names(), (QStringList{"nome", "valor"}));
        QCOMPARE(kept.text("valor"), QString("2,5"));
        QCOMPARE(kept.text("outro"), QString());
        const Recordset none = db->query("SELECT nome FROM t", {}, {"ausente"});
        QCOMPARE(none.recordCount(), 2);
        QCOMPARE(none.store().columns(), 0);
    }

    // A result big enough to fill several of the store's chunks, with a row
    // width that makes rows straddle their boundaries: every cell reads back
    // as the engine gave it.
    void bigResultReadsBackEveryCell()
    {
        auto db = makeDb();
        const int n = 70000; // 7 cells a row: past the 2^18-cell chunks too
        const Recordset rs = db->query(QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r "
                                                      "WHERE i < %1) SELECT i, i * 0.5, 'n' || i, NULL, "
                                                      "CASE WHEN i % 3 = 0 THEN NULL ELSE i END, x'00ff', "
                                                      "substr('abcdefgh', 1, i % 9) FROM r")
                                           .arg(n - 1));
        const RowStore &s = rs.store();
        QCOMPARE(s.rows(), n);
        QCOMPARE(s.columns(), 7);
        for (int r = 0; r < n; ++r) {
            if (s.integer(r, 0) != r || s.number(r, 1) != r * 0.5 ||
                s.utf8(r, 2) != QByteArray("n") + QByteArray::number(r) || !s.isNull(r, 3) ||
                s.isNull(r, 4) != (r % 3 == 0) || (r % 3 && s.integer(r, 4) != r) ||
                s.utf8(r, 5) != QByteArrayView("\x00\xff", 2) || s.text(r, 6) != QString("abcdefgh").left(r % 9))
                QFAIL(qPrintable(QStringLiteral("row %1 reads back wrong").arg(r)));
        }

        // Three of the columns kept: rows of another width straddle the chunks elsewhere.
        const Recordset few = db->query(QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r "
                                                       "WHERE i < %1) SELECT i AS a, i * 0.5 AS b, 'n' || i AS c, "
                                                       "NULL AS d, substr('abcdefgh', 1, i % 9) AS g FROM r")
                                            .arg(n - 1),
                                        {}, {"g", "c", "a"});
        const RowStore &f = few.store();
        QCOMPARE(f.names(), (QStringList{"a", "c", "g"}));
        for (int r = 0; r < n; ++r)
            if (f.integer(r, 0) != r || f.utf8(r, 1) != QByteArray("n") + QByteArray::number(r) ||
                f.text(r, 2) != QString("abcdefgh").left(r % 9))
                QFAIL(qPrintable(QStringLiteral("row %1 of the kept columns reads back wrong").arg(r)));
    }

    // A text met again in a column is kept once; every cell still reads its
    // own text, also when a pass replaces the rows one at a time.
    void repeatedTextsKeptOnce()
    {
        auto db = makeDb();
        const QString rows = "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 99999) "
                             "SELECT CASE WHEN i % 2 THEN 'Pendente' ELSE 'Concluído' END AS a, 'n' || i AS b FROM r";
        const Recordset rs = db->query(rows);
        const RowStore &s = rs.store();
        for (int r = 0; r < s.rows(); ++r)
            if (s.text(r, 0) != (r % 2 ? QString("Pendente") : QString::fromUtf8("Concluído")) ||
                s.text(r, 1) != "n" + QString::number(r))
                QFAIL(qPrintable(QStringLiteral("row %1 reads back wrong").arg(r)));
        // The same rows with a different text of the same length in each row take more room.
        const Recordset unique = db->query("SELECT substr('0000000' || b, -9, 9) AS a, b FROM (" + rows + ")");
        QCOMPARE(unique.store().text(5, 0), QString("0000000n5"));
        QVERIFY(s.bytes() < unique.store().bytes());

        // Each row in turn: a text seen in an emptied row is written again.
        QStringList seen;
        db->eachRow("SELECT 'q', 'zzzzzzzz' UNION ALL SELECT 'q', 'yyyyyyyy'",
                    [&seen](const RowStore &row) { seen << row.text(0, 0) + row.text(0, 1); });
        QCOMPARE(seen, (QStringList{"qzzzzzzzz", "qyyyyyyyy"}));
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

    // The key worked out for an existing file is the engine's own derivation,
    // for short, empty, long and non-ASCII passphrases; the file opens with it.
    void derivedKeyIsTheEngines()
    {
        const QByteArray sal = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        for (const QByteArray &senha : {QByteArray(), QByteArray(settings::key::ChaveBanco.def), QByteArray(80, 'k'),
                                        QString::fromUtf8("çã€").toUtf8()}) {
            QByteArray esperada(32, 0);
            QVERIFY(PKCS5_PBKDF2_HMAC_SHA1(senha.constData(), int(senha.size()),
                                           reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()),
                                           64000, 32, reinterpret_cast<unsigned char *>(esperada.data())) == 1);
            QCOMPARE(derivarChave(senha, sal).toHex(), esperada.toHex());
        }
        const QString path = testenv::root() + "/k.vldat";
        Database::open(path, kKey, Database::Mode::Create)->execScript("CREATE TABLE s (v TEXT)");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray raw = chaveDoArquivo(path, kKey);
        QCOMPARE(raw.size(), 67);
        QCOMPARE(raw.mid(2, 64), derivarChave(kKey, f.read(16)).toHex().toUpper());
        wipe(raw);
        QVERIFY(raw.isEmpty());
        QCOMPARE(Database::open(path, kKey, Database::Mode::ReadOnly)->scalar("SELECT count(*) FROM s").toInt(), 0);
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

    // Money goes into a NUMERIC column and comes back to the cent, or is refused.
    void moneyStoredExactly_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("stored");
        QTest::newRow("largest") << "9.999.999.999.999,99" << true;
        QTest::newRow("largest negative") << "-9.999.999.999.999,99" << true;
        QTest::newRow("thirteen digits") << "1.234.567.890.123,45" << true;
        QTest::newRow("four decimals") << "99.999.999,9999" << true;
        QTest::newRow("a cent") << "0,01" << true;
        QTest::newRow("fourteen digits come back a cent off") << "99.999.999.999.999,99" << false;
        QTest::newRow("sixteen digits") << "1.234.567.890.123,456" << false;
    }
    void moneyStoredExactly()
    {
        QFETCH(QString, amount);
        QFETCH(bool, stored);
        auto db = makeDb();
        const Money m = *fmt::parseMoney(amount);
        QCOMPARE(m.storable(), stored);
        if (!stored) {
            QVERIFY_THROWS_EXCEPTION(DbError, insert(*db, "t", {{"valor", QVariant::fromValue(m)}}));
            QCOMPARE(db->scalar("SELECT count(*) FROM t").toInt(), 0);
            return;
        }
        insert(*db, "t", {{"valor", QVariant::fromValue(m)}});
        // Read back by a new connection, as the next start of the program does.
        db.reset();
        db = Database::open(testenv::root() + "/t.vldat", kKey, Database::Mode::Existing);
        Recordset rs = db->query("SELECT valor FROM t");
        QCOMPARE(rs.money("valor"), m);
        QCOMPARE(fmt::money(rs.money("valor")), fmt::money(m));
    }

    // Another connection holding the file: statements wait for it, then
    // fail saying so in Portuguese, with the engine's own words after.
    void lockedFile()
    {
        auto db = makeDb();
        auto other = Database::open(db->path(), kKey, Database::Mode::Existing);
        other->execScript("BEGIN EXCLUSIVE");
        Database::setBusyTimeout(200);
        QElapsedTimer t;
        t.start();
        try {
            Database::open(db->path(), kKey, Database::Mode::Existing);
            QFAIL("opened a locked file");
        } catch (const DbError &e) {
            QVERIFY(e.locked());
            QVERIFY2(e.message().startsWith(QString::fromUtf8("O banco de dados está em uso por outro usuário")),
                     qPrintable(e.message()));
            QVERIFY(e.message().endsWith("(database is locked)"));
        }
        QVERIFY(t.elapsed() >= 150); // it waited
        // A lock let go while the open waits: the open succeeds.
        Database::setBusyTimeout(10000);
        std::thread releaser([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->execScript("COMMIT");
        });
        auto third = Database::open(db->path(), kKey, Database::Mode::Existing);
        releaser.join();
        QCOMPARE(third->scalar("SELECT count(*) FROM t").toInt(), 0);
        Database::setBusyTimeout(5000);
    }

    // The copy of a file holds its committed rows only: not a save still
    // under way in another connection, and, in write-ahead-log mode, also the
    // rows that are still in the log. A file held locked fails it in time.
    void fileCopy_data()
    {
        QTest::addColumn<bool>("wal");
        QTest::newRow("rollback journal") << false;
        QTest::newRow("write-ahead log") << true;
    }
    void fileCopy()
    {
        QFETCH(bool, wal);
        Database::setBusyTimeout(200); // for the connections opened here
        struct Volta {
            ~Volta() { Database::setBusyTimeout(5000); }
        } volta;
        auto db = makeDb();
        if (wal)
            db->execScript("PRAGMA journal_mode = WAL");
        {
            Transaction t(*db);
            for (int i = 0; i < 500; ++i)
                db->exec("INSERT INTO t (nome) VALUES (?)", {QString(200, QChar('a' + i % 26))});
            t.commit();
        }
        std::shared_ptr<Database> other;
        if (!wal) {
            other = Database::open(db->path(), kKey, Database::Mode::Existing);
            other->execScript("BEGIN; INSERT INTO t (nome) VALUES ('pendente')");
        }
        const QString copia = testenv::root() + "/copia.vldat";
        QFile(copia).open(QIODevice::WriteOnly);
        copiarArquivo(*db, copia, kKey);
        auto c = Database::open(copia, kKey, Database::Mode::ReadOnly);
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 500);
        QCOMPARE(c->scalar("PRAGMA quick_check").toString(), QString("ok"));
        if (wal)
            return;
        other->execScript("ROLLBACK; BEGIN EXCLUSIVE");
        try {
            copiarArquivo(*db, copia, kKey);
            QFAIL("copied a file held locked");
        } catch (const DbError &e) {
            QVERIFY(e.locked());
        }
    }

    // Reads run ahead are one committed state of the file, and a result taken
    // while the next read still runs is as current as a read run then:
    // another program's save meanwhile (while the first of a read's two parts
    // is read, or after a read and before the next) is in all of it or in
    // none, as in a plain read before or after the save.
    void readsAheadAreOneState_data()
    {
        QTest::addColumn<bool>("partes");
        QTest::addColumn<QString>("gravacao");
        const QString ambas = "UPDATE t SET valor = valor + 100000 WHERE rowid IN (5, 11996)";
        QTest::newRow("parts, no save") << true << QString();
        QTest::newRow("between the parts, a row of each") << true << ambas;
        QTest::newRow("between the parts, a row of the first") << true << "UPDATE t SET valor = -1 WHERE rowid = 5";
        QTest::newRow("between the parts, a row gone and one added")
            << true << "BEGIN; DELETE FROM t WHERE rowid = 5; INSERT INTO t VALUES ('novo', '00000', 1); COMMIT";
        QTest::newRow("after a read, while the next runs") << false << ambas;
    }
    void readsAheadAreOneState()
    {
        QFETCH(bool, partes);
        QFETCH(QString, gravacao);
        std::mutex logM;
        QStringList log;
        Database::setStatementLog([&](const QString &sql) {
            std::lock_guard l(logM);
            log << sql;
        });
        struct SemLog {
            ~SemLog() { Database::setStatementLog({}); }
        } semLog;
        auto db = makeDb();
        {
            Transaction t(*db);
            for (int i = 0; i < 12000; ++i)
                db->exec("INSERT INTO t VALUES (?, ?, ?)",
                         {QString("n%1").arg(i % 50), QString("%1").arg(i * 7919 % 12000, 5, 10, QChar('0')), i});
            t.commit();
        }
        // The first part says when it is being read.
        std::atomic<bool> primeiraLida{false};
        sqlite3_create_function(
            db->handle(), "lendo", 0, SQLITE_UTF8, &primeiraLida,
            [](sqlite3_context *c, int, sqlite3_value **) {
                static_cast<std::atomic<bool> *>(sqlite3_user_data(c))->store(true);
                sqlite3_result_int(c, 1);
            },
            nullptr, nullptr);
        const QString campos = "SELECT rowid AS k, nome, data, valor FROM t WHERE valor > -100";
        const QString sql = campos + " ORDER BY data";
        Database::Leitura lista{sql, {}, {}};
        if (partes) {
            lista.coluna = "data";
            lista.partes = [campos](Database &d) -> std::vector<Database::Parte> {
                const qint64 meio = d.scalar("SELECT (min(rowid) + max(rowid)) / 2 FROM t").toLongLong();
                return {{campos + " AND lendo() AND rowid <= ? ORDER BY data", {meio}},
                        {campos + " AND rowid > ? ORDER BY data", {meio}}};
            };
        }
        // The next read waits, between the reads, until the list is taken.
        std::mutex m;
        std::condition_variable cv;
        bool entre = false, seguir = false;
        Database::Leitura proxima{"SELECT count(*) FROM t", {}, {}};
        proxima.partes = [&](Database &) -> std::vector<Database::Parte> {
            std::unique_lock l(m);
            entre = true;
            cv.notify_all();
            cv.wait(l, [&] { return seguir; });
            return {};
        };

        const QStringList antes = linhas(db->query(sql));
        Gravacao w(db->path(), gravacao);
        std::atomic<bool> entregue{false};
        const auto outra = [&]() -> std::shared_ptr<Database> {
            auto d = Database::open(db->path(), kKey, Database::Mode::ReadOnly);
            if (partes && !gravacao.isEmpty()) {
                w.comecar([&] {
                    while (!primeiraLida)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
                w.aguardar();
            }
            return d;
        };
        {
            std::lock_guard l(logM);
            log.clear();
        }
        std::thread leitor([&] {
            db->adiantar(
                {lista, proxima}, [&] { entregue = true; }, outra);
        });
        struct Fim {
            std::mutex &m;
            std::condition_variable &cv;
            bool &seguir;
            std::thread &t;
            ~Fim()
            {
                {
                    std::lock_guard l(m);
                    seguir = true;
                }
                cv.notify_all();
                t.join();
            }
        } fim{m, cv, seguir, leitor};
        while (!entregue)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!partes) {
            std::unique_lock l(m);
            QVERIFY(cv.wait_for(l, std::chrono::seconds(20), [&] { return entre; }));
            l.unlock();
            w.comecar();
            w.aguardar();
        }
        const QStringList lida = linhas(db->query(sql));
        const bool gravada = w.gravada;
        {
            std::lock_guard l(m);
            seguir = true;
        }
        cv.notify_all();
        if (w.t.joinable())
            w.t.join();
        QVERIFY(!w.falhou);
        if (gravacao.isEmpty()) {
            // Read in its parts only.
            std::lock_guard l(logM);
            QCOMPARE(log.count(sql), 0);
        }
        const QStringList depois = linhas(Database::open(db->path(), kKey, Database::Mode::ReadOnly)->query(sql));
        QCOMPARE(depois == antes, gravacao.isEmpty());
        QCOMPARE(lida.size(), (gravada ? depois : antes).size());
        QVERIFY(lida == (gravada ? depois : antes));
    }

    // A page damaged in the middle: reading it says so, and from then on the
    // file takes no write, also when opened again, until it is sound again.
    void damagedFile()
    {
        const QString path = testenv::root() + "/dano.vldat";
        {
            auto db = makeDb("dano.vldat");
            Transaction t(*db);
            for (int i = 0; i < 3000; ++i)
                insert(*db, "t", {{"nome", QString("linha %1").arg(i)}, {"valor", i}});
            t.commit();
        }
        QFile::copy(path, path + ".copia");
        damage(path);

        auto db = Database::open(path, kKey, Database::Mode::Existing); // only the first page is read
        QVERIFY(!db->damaged());
        try {
            db->query("SELECT * FROM t");
            QFAIL("read a damaged table");
        } catch (const DbError &e) {
            QVERIFY(e.damagedFile());
            QVERIFY2(e.message().startsWith(QString::fromUtf8("O arquivo")), qPrintable(e.message()));
            QVERIFY(!e.message().contains("not an error"));
        }
        QVERIFY(db->damaged());
        QVERIFY_THROWS_EXCEPTION(DbError, insert(*db, "t", {{"nome", "nova"}}));
        QVERIFY_THROWS_EXCEPTION(DbError, Transaction{*db});
        db.reset();

        db = Database::open(path, kKey, Database::Mode::Existing);
        QVERIFY(db->damaged());
        QVERIFY_THROWS_EXCEPTION(DbError, db->exec("DELETE FROM t"));
        db.reset();

        // The sound copy put back in its place takes writes again.
        QFile::remove(path);
        QFile::copy(path + ".copia", path);
        db = Database::open(path, kKey, Database::Mode::Existing);
        QVERIFY(!db->damaged());
        insert(*db, "t", {{"nome", "nova"}});
        QCOMPARE(db->scalar("SELECT count(*) FROM t").toInt(), 3001);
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
