#pragma once
// The database layer: one SQLCipher connection, statements with bound values,
// results read into a compact row store, and transactions.
//
// The engine behaves as the program's statements expect:
//  - LIKE ignores letter case, accented letters included; "%" matches any run
//    of characters, "_" one character, "[...]" a set ("[a-c]", "[!x]").
//  - Text columns of names compare and order without regard to case.
//  - Dates are text "yyyy/mm/dd", so they order and compare as dates.
//  - `between()` selects the same rows whichever bound comes first.
#include "data/formats.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <bit>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

using Params = QVariantList;

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code)
    {
    }
    const QString &message() const { return message_; }
    int code() const { return code_; }
    // The statement ran on a connection that is not open (its open failed
    // and was already told to the user).
    bool closedConnection() const;
    // The file is damaged (or not a database): reads may fail and the
    // connection refuses every write.
    bool damagedFile() const;
    // Another program kept the file locked for longer than the busy timeout.
    bool locked() const;
    // The file could not be opened at all: missing, empty or not a file.
    bool cannotOpen() const;

private:
    QString message_;
    int code_;
};

// The rows of one result, kept compact: one type byte and eight bytes a cell,
// texts in shared UTF-8 blocks. The store grows in fixed chunks, so a big
// result is never copied as it grows.
class RowStore {
public:
    enum Type : quint8 { Null, Integer, Real, Text };

    int rows() const { return rows_; }
    int columns() const { return int(names_.size()); }
    const QStringList &names() const { return names_; }
    // Column index by name, without regard to case; -1 when absent.
    int column(const QString &name) const;

    Type type(int r, int c) const { return Type(typeAt(idx(r, c))); }
    bool isNull(int r, int c) const { return type(r, c) == Null; }
    // A null reads as empty text; numbers in the Brazilian general form.
    QString text(int r, int c) const;
    // A text cell's UTF-8 bytes, without making a QString (empty for other cells).
    QByteArrayView utf8(int r, int c) const;
    double number(int r, int c) const;
    Money money(int r, int c) const;
    qint64 integer(int r, int c) const;
    QVariant value(int r, int c) const;

    void setNames(const QStringList &names);
    // Appends the statement's current row: its columns in order, or with
    // `from` the statement column of each store column.
    void appendRow(sqlite3_stmt *st, const int *from = nullptr);
    // A row of texts (computed lists); missing columns are null.
    void appendTexts(const QStringList &texts);
    // The rows of `a` and `b` (stores of the same columns, each in the order
    // of `column` as the engine sorts it without a collation) in one store in
    // that order, a row of `a` before a row of `b` that sorts the same;
    // their texts are taken over without copying them.
    static std::shared_ptr<RowStore> merged(RowStore &&a, RowStore &&b, int column);
    void reserve(int rows);
    // Empties the store, keeping its first blocks for the rows to come.
    void clearRows();
    // Bytes held, for the memory budget of big lists.
    size_t bytes() const;

private:
    union Slot {
        double d;
        qint64 i;
        struct {
            quint32 off;
            quint32 len;
        } s;
    };
    // Cells live in chunks that double from 1024 cells up to 2^18 cells, then
    // stay at that size: chunk c starts at cell 2^(9+c) (c >= 1).
    static constexpr int kBigCellBits = 18;
    struct CellAt {
        size_t chunk, off;
    };
    static CellAt cellAt(size_t i)
    {
        if (i < 1024)
            return {0, i};
        if (i < (size_t(1) << (kBigCellBits + 1))) {
            const size_t c = size_t(std::bit_width(i)) - 10;
            return {c, i - (size_t(1) << (9 + c))};
        }
        const size_t rest = i - (size_t(1) << (kBigCellBits + 1));
        return {10 + (rest >> kBigCellBits), rest & ((size_t(1) << kBigCellBits) - 1)};
    }
    static size_t chunkCells(size_t chunk)
    {
        return chunk == 0 ? 1024 : size_t(1) << std::min<size_t>(9 + chunk, kBigCellBits);
    }
    // Texts live in blocks that double from 4 KiB up to 2 MiB (a longer text
    // gets a block of its own); a text's place is its block number in the
    // high bits and its offset in the low 21.
    static constexpr int kOffBits = 21;
    static constexpr size_t kMaxBlock = size_t(1) << kOffBits;

    // Memory that a big result fills at once: taken from the system already
    // in place, not page by page as it is first written.
    struct Block {
        void *p = nullptr;
        size_t bytes = 0;
        Block() = default;
        explicit Block(size_t n);
        Block(Block &&o) noexcept : p(o.p), bytes(o.bytes) { o.p = nullptr; }
        Block &operator=(Block &&) = delete;
        ~Block();
    };

    size_t idx(int r, int c) const { return size_t(r) * size_t(names_.size()) + size_t(c); }
    quint8 typeAt(size_t i) const
    {
        const CellAt a = cellAt(i);
        return static_cast<const quint8 *>(types_[a.chunk].p)[a.off];
    }
    const Slot &slotAt(size_t i) const
    {
        const CellAt a = cellAt(i);
        return static_cast<const Slot *>(slots_[a.chunk].p)[a.off];
    }
    const char *textAt(quint32 off) const
    {
        return static_cast<const char *>(texts_[off >> kOffBits].p) + (off & (kMaxBlock - 1));
    }
    // Room for one more cell; its type and slot.
    void push(quint8 type, const Slot &slot);
    // Copies a text into the blocks and points the slot at it.
    void addText(Slot &slot, const char *p, size_t len);

    QStringList names_;
    int rows_ = 0;
    size_t cells_ = 0;
    std::vector<Block> types_;
    std::vector<Block> slots_;
    std::vector<Block> texts_;
    size_t textUsed_ = 0; // bytes used in the last block
    // A blob was read: it is kept as text, but the engine orders it after
    // every text, so the store cannot be merged by text order.
    bool blobs_ = false;

    // The last short texts of each column, in slots chosen by a hash of their
    // bytes: a text met again (a status, an account, a name, the date of rows
    // in date order) points at the bytes kept before instead of a new copy.
    struct Recent {
        quint32 off = 0, len = 0, gen = 0;
    };
    static constexpr int kRecentBits = 7;
    static constexpr size_t kRecentLen = 48; // longer texts are not looked for
    std::vector<Recent> recent_;
    quint32 gen_ = 1; // texts of an older generation were emptied
    void addShared(Slot &slot, int column, const char *p, size_t len);
};

// A read-only result with a current row, in the manner of a keyset recordset:
// bof/eof flags, movefirst/movenext/movelast, the record count and columns by name.
class Recordset {
public:
    Recordset() : store_(std::make_shared<RowStore>()) {}
    explicit Recordset(std::shared_ptr<RowStore> store);

    bool bof() const { return pos_ < 0 || store_->rows() == 0; }
    bool eof() const { return pos_ >= store_->rows() || store_->rows() == 0; }
    void movefirst() { pos_ = store_->rows() ? 0 : -1; }
    void movelast() { pos_ = store_->rows() - 1; }
    void movenext()
    {
        if (pos_ < store_->rows())
            ++pos_;
    }
    void moveprevious()
    {
        if (pos_ >= 0)
            --pos_;
    }
    int recordCount() const { return store_->rows(); }
    int position() const { return pos_; }

    // The current row's columns; at bof or eof every column reads as null.
    QString text(const QString &col) const;
    double number(const QString &col) const;
    Money money(const QString &col) const;
    qint64 integer(const QString &col) const;
    bool isNull(const QString &col) const;
    QVariant value(const QString &col) const;
    QString text(int c) const;

    const RowStore &store() const { return *store_; }
    std::shared_ptr<RowStore> shared() const { return store_; }

private:
    bool valid(int c) const { return c >= 0 && pos_ >= 0 && pos_ < store_->rows(); }
    std::shared_ptr<RowStore> store_;
    int pos_ = 0;
};

// "Ocorreu o seguinte erro: ", the start of the message of a failed read.
QString textoErroLeitura();

class Database {
public:
    enum class Mode { Existing, Create, ReadOnly };
    // Opens (or with Mode::Create makes) the encrypted database file;
    // Mode::ReadOnly never writes to it. Throws
    // DbError with a message for the user when the file is missing or empty,
    // is not a database, the key is wrong, or another program keeps it locked
    // for longer than the busy timeout (every statement waits that long for a
    // lock before it fails). A file this process found damaged before is
    // checked whole first, and opens refusing writes while the check fails.
    // `raw`, when given, is the engine's key already worked out from `key`
    // for this file (chaveDoArquivo), for a second connection that should not
    // derive it again.
    static std::shared_ptr<Database> open(const QString &path, const QByteArray &key, Mode mode,
                                          const QByteArray &raw = {});
    // How long a statement waits for another program's lock (default 5 s).
    static void setBusyTimeout(int ms);
    static int busyTimeout();
    // For benchmarks: every statement that a connection opened afterwards
    // runs goes to `log`, with its values written in, so another program can
    // run exactly the same statements. An empty function logs nothing.
    static void setStatementLog(std::function<void(const QString &)> log);
    // A connection that is not open: every statement on it fails.
    static std::shared_ptr<Database> closed();
    // An empty database in memory with the program's text rules, never
    // encrypted nor logged: for working out what statements make.
    static std::shared_ptr<Database> memory();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    // A number no other connection of this process had, so a connection
    // opened after another is never taken for it.
    quint64 serie() const { return serie_; }
    void close();
    // True when path() no longer names the file this connection holds open
    // (another was put in its place, or none is there): the engine's own
    // comparison of the two, by which it refuses to write into a replaced file.
    bool substituido() const;
    // True once a statement found the file damaged: from then on every write
    // fails with DbError (damagedFile()) until the file is opened again and
    // found sound.
    bool damaged() const
    {
        esperar();
        return damaged_;
    }

    // A read run ahead of the caller that will ask for it (`adiantar`).
    struct Parte {
        QString sql;
        Params params;
    };
    struct Leitura {
        QString sql;
        Params params;
        QStringList keep; // as query(sql, params, keep)
        // When given: two statements that each read a part of the rows of
        // `sql` in its order, by `coluna`, the rows of the first being the
        // earlier ones in the table (those that come first among rows that
        // sort the same); worked out on the connection just before the read,
        // each runs on a connection of its own at the same time, and their
        // rows merged by `coluna` are the rows of `sql` (see adiantar).
        std::function<std::vector<Parte>(Database &)> partes = nullptr;
        QString coluna = {};
    };
    // Runs `reads` on the calling thread, ahead of another thread that will
    // use the connection: `entregue` is called once the connection may be
    // handed over (before the first read). From then until the last read is
    // done, every use of the connection by another thread waits for it,
    // except a query of the same statement, values and kept columns as one of
    // the reads, which takes that read's result (waiting for that read only)
    // instead of running. The reads run in one read transaction: in
    // rollback-journal mode its read lock keeps every other connection from
    // committing until the last read is done, so they all see one committed
    // state. A result is taken once, and only while nothing was written to
    // the file since the reads began, by this connection or another program:
    // while that lock is held nothing can have been; otherwise (the lock was
    // lost, or the file is in write-ahead-log mode) the taker waits for the
    // reads to end and checks. A read that failed is run again by its caller,
    // who gets its error. A read with parts, under that lock only, runs them
    // at once, the first here and the second on a connection `outra` opens
    // to the same file (it never waits for a lock: only a writer waiting for
    // this one could hold it), and keeps their rows merged as its own; when a
    // part cannot run, the whole statement runs here instead.
    void adiantar(const std::vector<Leitura> &reads, const std::function<void()> &entregue,
                  const std::function<std::shared_ptr<Database>()> &outra = nullptr);
    // Drops the results of `adiantar` that no query took.
    void dispensarAdiantadas();

    // Runs a statement that returns no rows; returns the rows changed.
    int exec(const QString &sql, const Params &params = {});
    Recordset query(const QString &sql, const Params &params = {});
    // The same keeping only the named columns (names without regard to case,
    // in the statement's order; a name the statement lacks is left out): a
    // list or report that shows a few columns of "SELECT *" holds no more.
    Recordset query(const QString &sql, const Params &params, const QStringList &keep);
    // Runs a query and hands its rows to `row` one at a time, each as the only
    // row of a store that the next one replaces: for a pass that keeps little
    // of a big result.
    void eachRow(const QString &sql, const std::function<void(const RowStore &)> &row, const Params &params = {});
    // The first column of the first row, or an invalid value.
    QVariant scalar(const QString &sql, const Params &params = {});
    qint64 lastInsertId() const;
    // Runs several statements without values (schema work).
    void execScript(const QString &sql);

    sqlite3 *handle() const
    {
        esperar();
        return db_;
    }

private:
    struct Adiantadas;
    friend void copiarArquivo(Database &de, const QString &destino, const QByteArray &key);
    Database() = default;
    // The rows of a read from its parts (adiantar); null when it was not cut
    // or a part failed.
    std::shared_ptr<RowStore> emPartes(const Leitura &l, const std::function<std::shared_ptr<Database>()> &outra);
    // Opens with `key`, a passphrase or the engine's raw key.
    static std::shared_ptr<Database> openWith(const QString &path, const QByteArray &key, Mode mode);
    sqlite3_stmt *prepare(const QString &sql, const Params &params);
    [[noreturn]] void fail(int rc);
    void noteDamage(int code);
    void refuseWrites() const;
    // Waits until the thread that reads ahead on the connection is done.
    void esperar() const;
    // The result of a read run ahead for this query, when it may be used.
    std::shared_ptr<RowStore> adiantada(const QString &sql, const Params &params, const QStringList &keep);

    sqlite3 *db_ = nullptr;
    QString path_;
    static quint64 proximaSerie()
    {
        static std::atomic<quint64> n{0};
        return ++n;
    }
    const quint64 serie_ = proximaSerie();
    bool damaged_ = false;
    bool opening_ = true;
    std::shared_ptr<Adiantadas> adiantadas_;
    friend class Transaction;
    int depth_ = 0;
};

// A copy of the database of `de` as one committed state, in `destino` (an
// existing file, emptied first). The file's own bytes (its pages encrypted as
// stored, so the copy opens with the same key) are read through the
// connection's file handle while it holds the engine's read lock: another
// program's save waits for the copy and is in it whole or not at all, and a
// save that a crash left halfway is rolled back first. As fast as a file
// copy. A file in write-ahead-log mode, whose writers do not wait for
// readers, goes through the engine's online backup instead, page by page
// (decrypted and encrypted again, several times slower). A lock held by
// another program is waited for up to the busy timeout; any failure throws
// DbError.
void copiarArquivo(Database &de, const QString &destino, const QByteArray &key);

// One user action that writes is one transaction: everything is committed
// together or, when the object dies without commit(), nothing is.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &db_;
    QString name_;
    bool done_ = false;
};

// Bound INSERT and UPDATE from column/value pairs.
using Fields = std::vector<std::pair<QString, QVariant>>;
qint64 insert(Database &db, const QString &table, const Fields &fields);
int update(Database &db, const QString &table, const Fields &fields, const QString &where,
           const Params &whereParams = {});

// What an edit window read of one row: the key and every column as stored.
// A window keeps it from the read to its save, so the save writes only while
// the row still holds what the window showed.
struct RowImage {
    QString table;
    QString keyColumn;
    QVariant key;
    Fields columns; // every column of the row as read; empty when no row was found
    bool found() const { return !columns.empty(); }
    // The value read of one column (names without regard to case); invalid when absent.
    QVariant value(const QString &column) const;
};

// The row was changed or removed by someone else after the window read it.
class StaleRow : public DbError {
public:
    StaleRow();
};
// "Este registro foi alterado ou removido por outro usuário..." for the message box.
QString textoRegistroAlterado();

// A write refused by a unique key: another row already holds the name. The
// message says so in the program's words.
class Repetido : public DbError {
public:
    explicit Repetido(const QString &message);
};
// Whether the write that `e` refused met the unique key on `column`: the
// engine refused it for a constraint while a row of `table` holds `value` as
// the key compares names (letter case ignored). `own`, when found, is the row
// being rewritten, which does not count. Asked only after a refusal, so a
// save that goes through costs nothing more.
bool chaveRepetida(Database &db, const DbError &e, const QString &table, const QString &column, const QVariant &value,
                   const RowImage *own = nullptr);

// Reads the row whose `keyColumn` equals `key` (bound, exact).
RowImage readRow(Database &db, const QString &table, const QString &keyColumn, const QVariant &key);
// The image of a result's current row, for a window that read its row with a
// SELECT * of its own and shows what it read (no row: not found).
RowImage rowImage(const Recordset &rs, const QString &table, const QString &keyColumn, const QVariant &key);
// Every edit window's write: UPDATE ... WHERE the key and every column read
// still hold their read values (texts compared exactly, letter case too).
// Throws StaleRow, writing nothing, when the row changed or is gone. The
// image then holds the row as written, for a second save from the window.
void updateRow(Database &db, RowImage &image, const Fields &fields);
// DELETE of the row only while it holds what was read; StaleRow otherwise.
void deleteRow(Database &db, const RowImage &image);

// A value for "column LIKE ?" that matches exactly itself: its own "%", "_"
// and "[" are written as sets.
QString likeLiteral(const QString &value);
// The text that "column LIKE likeLiteral(name)" compares: a value matches the
// name exactly when both keys are equal (letter case folded, accents kept).
// Made from the bytes the engine's LIKE receives, read its way: a byte that is
// not UTF-8 stands for a character of its own, not for U+FFFD as in a QString.
QByteArray likeKey(QByteArrayView utf8);
// The key of a name bound as a value: the engine receives its UTF-8.
QByteArray likeKey(const QString &value);

// The names of a list that a row's name stands for, as "column LIKE
// likeLiteral(name)" would select the rows name by name: lets a reader take a
// whole table in one pass and give each row to its names.
class LikeNames {
public:
    explicit LikeNames(const QStringList &names);
    LikeNames(const LikeNames &) = delete; // it keeps pointers into its own table
    LikeNames &operator=(const LikeNames &) = delete;
    // The indices (into the list given) of the names that the cell selects,
    // the cell read as LIKE reads it (a text's bytes as stored, a number as
    // the engine writes it); none for a null or a name not in the list.
    const std::vector<int> &of(const RowStore &s, int row, int column);

private:
    QHash<QByteArray, std::vector<int>> byKey_;
    QHash<QByteArray, const std::vector<int> *> seen_; // each cell's bytes looked up once
};

// "column BETWEEN min(:b1,:b2) AND max(:b1,:b2)": two named values, each
// bound once in that order, and either bound may come first.
QString between(const QString &column, const QString &p1 = ":b1", const QString &p2 = ":b2");

// The engine's LIKE and name collation, exposed for tests.
bool likeMatch(const QString &pattern, const QString &value);
int collate(const QString &a, const QString &b);

} // namespace data
