#include "data/db.h"

#include "data/chave.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace data {

// ---------------------------------------------------------------- text rules

namespace {

// Decodes UTF-8 into code points (invalid bytes stand for themselves).
void decode(const unsigned char *s, int n, std::u32string &out)
{
    out.clear();
    for (int i = 0; i < n;) {
        unsigned char c = s[i];
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 6 && i + 1 < n) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && i + 2 < n) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && i + 3 < n) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        } else {
            cp = c;
            len = 1;
        }
        out.push_back(cp);
        i += len;
    }
}

inline char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// The base letter of an accented Latin letter, for the name order.
char32_t baseLetter(char32_t c)
{
    if (c < 0xC0)
        return c;
    if (c <= 0xFF) {
        static const char map[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
        const char b = map[c - 0xC0];
        return (b == '*' || b == '/' || b == 'T' || b == 't' || b == 's') ? c : char32_t(b);
    }
    if (c < 0x250) {
        const QString d = QChar::decomposition(c);
        if (!d.isEmpty())
            return d.at(0).unicode();
    }
    return c;
}

void foldAll(std::u32string &s)
{
    for (auto &c : s)
        c = fold(c);
}

// Parses a set at p[i] == '['. On success sets *end past the ']' and *hit to
// whether `c` belongs to it.
template <class Text> bool matchSet(const Text &p, size_t i, char32_t c, size_t *end, bool *hit)
{
    size_t j = i + 1;
    bool negate = false;
    if (j < p.size() && (p[j] == '!' || p[j] == '^')) {
        negate = true;
        ++j;
    }
    bool found = false;
    bool first = true; // a "]" right after the opening is a member
    while (j < p.size() && !(p[j] == ']' && !first)) {
        const char32_t lo = p[j];
        if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
            const char32_t hi = p[j + 2];
            if (c >= std::min(lo, hi) && c <= std::max(lo, hi))
                found = true;
            j += 3;
        } else {
            if (c == lo)
                found = true;
            ++j;
        }
        first = false;
    }
    if (j >= p.size() || p[j] != ']')
        return false; // no closing bracket: the "[" is an ordinary character
    *end = j + 1;
    *hit = negate ? !found : found;
    return true;
}

// Works on folded code points, or on folded bytes when both texts are ASCII.
template <class Text> bool like(const Text &p, const Text &s, char32_t esc)
{
    constexpr size_t npos = size_t(-1);
    size_t pi = 0, si = 0, starP = npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            const char32_t c = p[pi];
            if (esc && c == esc && pi + 1 < p.size()) {
                if (p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == '%') {
                starP = ++pi;
                starS = si;
                continue;
            } else if (c == '_') {
                ++pi;
                ++si;
                continue;
            } else if (c == '[') {
                size_t end = 0;
                bool hit = false;
                if (matchSet(p, pi, s[si], &end, &hit)) {
                    if (hit) {
                        pi = end;
                        ++si;
                        continue;
                    }
                } else if (s[si] == '[') {
                    ++pi;
                    ++si;
                    continue;
                }
            } else if (c == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP == npos)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

void sqlLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, value [, escape])
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto *pat = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    if (argc == 2) {
        // Only "%": any value (the lists' "every status"), without reading it.
        if (np > 0 && std::all_of(pat, pat + np, [](unsigned char c) { return c == '%'; }))
            return sqlite3_result_int(ctx, 1);
        // Both ASCII: the same rules on bytes, folded the same way.
        const auto *val = sqlite3_value_text(argv[1]);
        const int nv = sqlite3_value_bytes(argv[1]);
        const auto ascii = [](const unsigned char *t, int n) {
            return std::all_of(t, t + n, [](unsigned char c) { return c < 0x80; });
        };
        if (ascii(pat, np) && ascii(val, nv)) {
            thread_local std::u8string bp, bv;
            const auto lower = [](const unsigned char *t, int n, std::u8string &out) {
                out.resize(size_t(n));
                for (int i = 0; i < n; ++i)
                    out[size_t(i)] = char8_t(fold(t[i]));
            };
            lower(pat, np, bp);
            lower(val, nv, bv);
            return sqlite3_result_int(ctx, like(bp, bv, 0) ? 1 : 0);
        }
    }
    thread_local std::u32string p, s, e;
    decode(pat, np, p);
    decode(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), s);
    char32_t esc = 0;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        decode(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), e);
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        esc = fold(e[0]);
    }
    foldAll(p);
    foldAll(s);
    sqlite3_result_int(ctx, like(p, s, esc) ? 1 : 0);
}

int collateNames(const std::u32string &a, const std::u32string &b)
{
    // Base letters without case first, then accents, then case.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char32_t x = fold(baseLetter(a[i])), y = fold(baseLetter(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        const char32_t x = fold(a[i]), y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int sqlCollate(void *, int na, const void *a, int nb, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    // Plain ASCII without upper case: byte order is the answer.
    bool simple = true;
    for (int i = 0; i < na && simple; ++i)
        simple = pa[i] < 0x80 && !(pa[i] >= 'A' && pa[i] <= 'Z');
    for (int i = 0; i < nb && simple; ++i)
        simple = pb[i] < 0x80 && !(pb[i] >= 'A' && pb[i] <= 'Z');
    if (simple) {
        const int r = std::memcmp(pa, pb, size_t(std::min(na, nb)));
        return r != 0 ? r : (na < nb ? -1 : na > nb ? 1 : 0);
    }
    thread_local std::u32string x, y;
    decode(pa, na, x);
    decode(pb, nb, y);
    return collateNames(x, y);
}

// Before the engine's first use: no count of the memory it takes, which
// would put every allocation of every connection behind one lock, so that
// connections on different threads (a list read in parts) each read at
// full speed.
void configurarMotor()
{
    static std::once_flag feito;
    std::call_once(feito, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

void registerFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, sqlLike, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, sqlLike, nullptr, nullptr);
    sqlite3_create_collation(db, "PTBR", SQLITE_UTF8, nullptr, sqlCollate);
}

std::u32string toU32(const QString &s)
{
    const QByteArray u = s.toUtf8();
    std::u32string out;
    decode(reinterpret_cast<const unsigned char *>(u.constData()), int(u.size()), out);
    return out;
}

} // namespace

bool likeMatch(const QString &pattern, const QString &value)
{
    auto p = toU32(pattern), s = toU32(value);
    foldAll(p);
    foldAll(s);
    return like(p, s, 0);
}

int collate(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return sqlCollate(nullptr, int(x.size()), x.constData(), int(y.size()), y.constData());
}

QString likeLiteral(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (QChar c : value) {
        if (c == '%' || c == '_' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray likeKey(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const int n = int(utf8.size());
    QByteArray out;
    // ASCII, nearly every name: the bytes folded as the LIKE function folds them.
    if (std::all_of(p, p + n, [](unsigned char c) { return c < 0x80; })) {
        out.resize(n);
        char *d = out.data();
        for (int i = 0; i < n; ++i)
            d[i] = char(fold(p[i]));
        return out;
    }
    // Decoded and folded as the LIKE function does, then each code point
    // written back in the UTF-8 form (up to 21 bits, surrogates included):
    // two keys are equal exactly when LIKE sees the same characters.
    thread_local std::u32string s;
    decode(p, n, s);
    foldAll(s);
    out.reserve(qsizetype(s.size()) * 2);
    for (const char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

QByteArray likeKey(const QString &value)
{
    return likeKey(QByteArrayView(value.toUtf8()));
}

LikeNames::LikeNames(const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i)
        byKey_[likeKey(names[i])].push_back(i);
}

const std::vector<int> &LikeNames::of(const RowStore &s, int row, int column)
{
    static const std::vector<int> none;
    if (column < 0)
        return none;
    QByteArray bytes;
    switch (s.type(row, column)) {
    case RowStore::Null:
        return none; // LIKE selects no null
    case RowStore::Text: {
        // Looked up in place; copied only when first met.
        const QByteArrayView v = s.utf8(row, column);
        bytes = QByteArray::fromRawData(v.data(), v.size());
        break;
    }
    case RowStore::Integer:
        bytes = QByteArray::number(s.integer(row, column));
        break;
    case RowStore::Real: {
        // The engine's own text of a real, which LIKE compares.
        char buf[64];
        sqlite3_snprintf(int(sizeof buf), buf, "%!.15g", s.number(row, column));
        bytes = QByteArray(buf);
        break;
    }
    }
    auto it = seen_.constFind(bytes);
    if (it == seen_.cend()) {
        const auto found = byKey_.constFind(likeKey(QByteArrayView(bytes)));
        it = seen_.insert(QByteArray(bytes.constData(), bytes.size()), found == byKey_.cend() ? &none : &*found);
    }
    return **it;
}

QString between(const QString &column, const QString &p1, const QString &p2)
{
    return column + " BETWEEN min(" + p1 + ", " + p2 + ") AND max(" + p1 + ", " + p2 + ")";
}

// ---------------------------------------------------------------- RowStore

int RowStore::column(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // "[produto]" names the column produto.
    if (name.startsWith('[') && name.endsWith(']'))
        return column(name.mid(1, name.size() - 2));
    return -1;
}

void RowStore::setNames(const QStringList &names)
{
    names_ = names;
    recent_.assign(size_t(names.size()) << kRecentBits, Recent{});
}

void RowStore::reserve(int rows)
{
    // Chunks are made as rows come; nothing to set aside.
    Q_UNUSED(rows);
}

void RowStore::clearRows()
{
    rows_ = 0;
    cells_ = 0;
    while (texts_.size() > 1)
        texts_.pop_back();
    textUsed_ = 0;
    blobs_ = false;
    ++gen_;
}

RowStore::Block::Block(size_t n) : bytes(n)
{
#ifdef __linux__
    if (n >= (size_t(256) << 10)) {
        // One call maps and fills the pages: far cheaper than a fault for
        // each, above all on a virtual machine.
        void *m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        p = m;
        return;
    }
#endif
    p = std::malloc(n);
    if (!p)
        throw std::bad_alloc();
}

RowStore::Block::~Block()
{
    if (!p)
        return;
#ifdef __linux__
    if (bytes >= (size_t(256) << 10)) {
        munmap(p, bytes);
        return;
    }
#endif
    std::free(p);
}

void RowStore::push(quint8 type, const Slot &slot)
{
    const CellAt a = cellAt(cells_);
    if (a.chunk == types_.size()) {
        const size_t n = chunkCells(a.chunk);
        types_.emplace_back(n);
        slots_.emplace_back(n * sizeof(Slot));
    }
    static_cast<quint8 *>(types_[a.chunk].p)[a.off] = type;
    static_cast<Slot *>(slots_[a.chunk].p)[a.off] = slot;
    ++cells_;
}

void RowStore::addText(Slot &slot, const char *p, size_t len)
{
    slot.s.len = quint32(len);
    slot.s.off = 0;
    if (len == 0)
        return;
    if (texts_.empty() || len > texts_.back().bytes - textUsed_) {
        // A new block, twice the last one up to the largest size; a longer
        // text gets a block of its own, filled at once.
        const size_t grown = texts_.empty() ? size_t(4096) : std::min(texts_.back().bytes * 2, kMaxBlock);
        if (texts_.size() >= (size_t(1) << (32 - kOffBits)))
            throw DbError(QStringLiteral("O resultado da consulta é grande demais para a memória do programa."),
                          SQLITE_TOOBIG);
        texts_.emplace_back(std::max(len, grown));
        textUsed_ = 0;
    }
    slot.s.off = quint32(((texts_.size() - 1) << kOffBits) + textUsed_);
    std::memcpy(static_cast<char *>(texts_.back().p) + textUsed_, p, len);
    textUsed_ += len;
    if (textUsed_ > kMaxBlock - 1)
        textUsed_ = texts_.back().bytes; // a block of its own: full
}

void RowStore::addShared(Slot &slot, int column, const char *p, size_t len)
{
    if (len == 0 || len > kRecentLen) {
        addText(slot, p, len);
        return;
    }
    quint32 h = 2166136261u; // FNV-1a
    for (size_t i = 0; i < len; ++i)
        h = (h ^ static_cast<unsigned char>(p[i])) * 16777619u;
    // Two places for each hash, the last used first: two texts that share a
    // hash and take turns (a status) are both kept.
    Recent *e = &recent_[(size_t(column) << kRecentBits) | ((h >> (32 - kRecentBits)) & ~1u)];
    for (int i = 0; i < 2; ++i) {
        if (e[i].gen == gen_ && e[i].len == len && std::memcmp(textAt(e[i].off), p, len) == 0) {
            if (i == 1)
                std::swap(e[0], e[1]);
            slot.s.off = e[0].off;
            slot.s.len = quint32(len);
            return;
        }
    }
    addText(slot, p, len);
    e[1] = e[0];
    e[0] = {slot.s.off, quint32(len), gen_};
}

void RowStore::appendRow(sqlite3_stmt *st, const int *from)
{
    const int n = int(names_.size());
    // The row's cells go straight into the chunk when they fit in it, as
    // nearly all rows do; one that would cross into the next goes cell by cell.
    quint8 *types = nullptr;
    Slot *cells = nullptr;
    const CellAt a = cellAt(cells_);
    if (a.chunk < types_.size() && a.off + size_t(n) <= chunkCells(a.chunk)) {
        types = static_cast<quint8 *>(types_[a.chunk].p) + a.off;
        cells = static_cast<Slot *>(slots_[a.chunk].p) + a.off;
    }
    for (int c = 0; c < n; ++c) {
        // One call to the statement per cell; the value's own accessors
        // need no lock of the connection.
        sqlite3_value *v = sqlite3_column_value(st, from ? from[c] : c);
        Slot slot{};
        quint8 t = Null;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            t = Integer;
            slot.i = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            t = Real;
            slot.d = sqlite3_value_double(v);
            break;
        case SQLITE_BLOB:
            blobs_ = true;
            [[fallthrough]];
        case SQLITE_TEXT: {
            t = Text;
            // The bytes as they lie in the row (UTF-8, the file's encoding):
            // the text accessor would first copy each into a buffer of its
            // own just to end it with a zero.
            const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
            addShared(slot, c, p, size_t(sqlite3_value_bytes(v)));
            break;
        }
        default:
            break;
        }
        if (types) {
            types[c] = t;
            cells[c] = slot;
        } else {
            push(t, slot);
        }
    }
    if (types)
        cells_ += size_t(n);
    ++rows_;
}

void RowStore::appendTexts(const QStringList &texts)
{
    for (int c = 0; c < names_.size(); ++c) {
        Slot slot{};
        quint8 t = Null;
        if (c < texts.size()) {
            const QByteArray u = texts[c].toUtf8();
            t = Text;
            addText(slot, u.constData(), size_t(u.size()));
        }
        push(t, slot);
    }
    ++rows_;
}

QString RowStore::text(int r, int c) const
{
    const size_t i = idx(r, c);
    const Slot &slot = slotAt(i);
    switch (typeAt(i)) {
    case Integer:
        return QString::number(slot.i);
    case Real:
        return fmt::number(slot.d);
    case Text:
        return slot.s.len ? QString::fromUtf8(textAt(slot.s.off), qsizetype(slot.s.len)) : QStringLiteral("");
    default:
        return {};
    }
}

double RowStore::number(int r, int c) const
{
    const size_t i = idx(r, c);
    const Slot &slot = slotAt(i);
    switch (typeAt(i)) {
    case Integer:
        return double(slot.i);
    case Real:
        return slot.d;
    case Text:
        return fmt::toMoney(text(r, c)).toDouble();
    default:
        return 0;
    }
}

Money RowStore::money(int r, int c) const
{
    const size_t i = idx(r, c);
    const Slot &slot = slotAt(i);
    switch (typeAt(i)) {
    case Integer: {
        int64_t units = 0;
        if (__builtin_mul_overflow(slot.i, int64_t(10000), &units) || units == Money::overflow().units())
            return Money::overflow();
        return Money::fromUnits(units);
    }
    case Real:
        return Money::fromDouble(slot.d);
    case Text:
        return fmt::toMoney(text(r, c));
    default:
        return {};
    }
}

qint64 RowStore::integer(int r, int c) const
{
    const size_t i = idx(r, c);
    const Slot &slot = slotAt(i);
    switch (typeAt(i)) {
    case Integer:
        return slot.i;
    case Real:
        // A real beyond the integers reads as 0, never as a wrapped number.
        return std::fabs(slot.d) < 9.2e18 ? qint64(slot.d) : 0;
    case Text:
        return text(r, c).toLongLong();
    default:
        return 0;
    }
}

QVariant RowStore::value(int r, int c) const
{
    const size_t i = idx(r, c);
    const Slot &slot = slotAt(i);
    switch (typeAt(i)) {
    case Integer:
        return slot.i;
    case Real:
        return slot.d;
    case Text:
        return text(r, c);
    default:
        return {};
    }
}

size_t RowStore::bytes() const
{
    size_t n = 0;
    for (const auto *blocks : {&types_, &slots_, &texts_})
        for (const Block &b : *blocks)
            n += b.bytes;
    return n;
}

namespace {

// The engine's order of two values without a collation: nulls, then
// numbers, then texts byte by byte.
int comparar(const RowStore &a, int i, const RowStore &b, int j, int c)
{
    const auto classe = [](RowStore::Type t) { return t == RowStore::Null ? 0 : t == RowStore::Text ? 2 : 1; };
    const RowStore::Type ta = a.type(i, c), tb = b.type(j, c);
    if (classe(ta) != classe(tb))
        return classe(ta) - classe(tb);
    if (ta == RowStore::Null)
        return 0;
    if (ta == RowStore::Text) {
        const QByteArrayView x = a.utf8(i, c), y = b.utf8(j, c);
        const int r = std::memcmp(x.data(), y.data(), size_t(std::min(x.size(), y.size())));
        return r != 0 ? r : (x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0);
    }
    if (ta == RowStore::Integer && tb == RowStore::Integer) {
        const qint64 x = a.integer(i, c), y = b.integer(j, c);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = a.number(i, c), y = b.number(j, c);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

std::shared_ptr<RowStore> RowStore::merged(RowStore &&a, RowStore &&b, int column)
{
    if (a.names_ != b.names_ || column < 0 || column >= a.columns())
        throw DbError(QStringLiteral("As partes de uma consulta não têm as mesmas colunas."));
    if (a.blobs_ || b.blobs_)
        throw DbError(QStringLiteral("As partes de uma consulta não podem ser ordenadas como textos."));
    if (a.texts_.size() + b.texts_.size() > (size_t(1) << (32 - kOffBits)))
        throw DbError(QStringLiteral("O resultado da consulta é grande demais para a memória do programa."),
                      SQLITE_TOOBIG);
    auto r = std::make_shared<RowStore>();
    r->setNames(a.names_);
    // The texts of `a`, then those of `b`: each text of `b` moves by the blocks of `a`.
    const auto base = quint32(a.texts_.size()) << kOffBits;
    const auto copy = [&r](const RowStore &s, int row, quint32 moved) {
        const size_t first = s.idx(row, 0);
        for (size_t i = first; i < first + s.names_.size(); ++i) {
            const quint8 t = s.typeAt(i);
            Slot slot = s.slotAt(i);
            if (t == Text && slot.s.len > 0)
                slot.s.off += moved;
            r->push(t, slot);
        }
    };
    int i = 0, j = 0;
    while (i < a.rows_ || j < b.rows_) {
        if (j >= b.rows_ || (i < a.rows_ && comparar(a, i, b, j, column) <= 0))
            copy(a, i++, 0);
        else
            copy(b, j++, base);
    }
    r->rows_ = a.rows_ + b.rows_;
    // Their text blocks are the new store's now, in that order.
    r->texts_ = std::move(a.texts_);
    r->textUsed_ = a.textUsed_;
    for (Block &t : b.texts_)
        r->texts_.push_back(std::move(t));
    if (!b.texts_.empty())
        r->textUsed_ = b.textUsed_;
    a.texts_.clear();
    b.texts_.clear();
    a.rows_ = b.rows_ = 0;
    a.cells_ = b.cells_ = 0;
    return r;
}

QByteArrayView RowStore::utf8(int r, int c) const
{
    const size_t i = idx(r, c);
    if (typeAt(i) != Text)
        return {};
    const Slot &slot = slotAt(i);
    return slot.s.len ? QByteArrayView(textAt(slot.s.off), qsizetype(slot.s.len)) : QByteArrayView("", 0);
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(std::shared_ptr<RowStore> store) : store_(std::move(store))
{
    movefirst();
}

QString Recordset::text(const QString &col) const
{
    return text(store_->column(col));
}
QString Recordset::text(int c) const
{
    return valid(c) ? store_->text(pos_, c) : QString();
}
double Recordset::number(const QString &col) const
{
    const int c = store_->column(col);
    return valid(c) ? store_->number(pos_, c) : 0.0;
}
Money Recordset::money(const QString &col) const
{
    const int c = store_->column(col);
    return valid(c) ? store_->money(pos_, c) : Money();
}
qint64 Recordset::integer(const QString &col) const
{
    const int c = store_->column(col);
    return valid(c) ? store_->integer(pos_, c) : 0;
}
bool Recordset::isNull(const QString &col) const
{
    const int c = store_->column(col);
    return !valid(c) || store_->isNull(pos_, c);
}
QVariant Recordset::value(const QString &col) const
{
    const int c = store_->column(col);
    return valid(c) ? store_->value(pos_, c) : QVariant();
}

// ---------------------------------------------------------------- Database

namespace {

// What went wrong, in the program's words, with the engine's own text after it.
QString describe(int rc, const QString &engine)
{
    const char *what;
    switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
        what = "O arquivo do banco de dados está danificado.";
        break;
    case SQLITE_NOTADB:
        what = "O arquivo não é um banco de dados válido ou a senha do banco de dados está incorreta.";
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        what = "O banco de dados está em uso por outro usuário ou programa e não foi liberado a tempo. Tente "
               "novamente em alguns instantes.";
        break;
    case SQLITE_READONLY:
        what = "O banco de dados está protegido contra gravação.";
        break;
    case SQLITE_CANTOPEN:
        what = "Não foi possível abrir o arquivo do banco de dados.";
        break;
    case SQLITE_FULL:
        what = "Não há espaço em disco para gravar no banco de dados.";
        break;
    case SQLITE_CONSTRAINT:
        what = "O registro já existe ou viola uma regra do banco de dados.";
        break;
    case SQLITE_IOERR:
        what = "Ocorreu uma falha de leitura ou gravação no arquivo do banco de dados.";
        break;
    case SQLITE_NOMEM:
        what = "Não há memória suficiente para concluir a operação.";
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        what = "Não há permissão para usar o arquivo do banco de dados.";
        break;
    case SQLITE_PROTOCOL:
        what = "Não foi possível bloquear o arquivo do banco de dados para uso.";
        break;
    case SQLITE_TOOBIG:
        what = "O dado é grande demais para o banco de dados.";
        break;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        what = "Um valor não corresponde ao que o banco de dados espera.";
        break;
    case SQLITE_NOLFS:
        what = "O sistema não aceita um arquivo de banco de dados deste tamanho.";
        break;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        what = "A operação no banco de dados foi interrompida.";
        break;
    case SQLITE_SCHEMA:
        what = "A estrutura do banco de dados mudou durante a operação. Tente novamente.";
        break;
    case SQLITE_MISUSE:
        what = "A conexão com o banco de dados não está aberta.";
        break;
    default:
        what = "O banco de dados recusou a operação.";
        break;
    }
    QString out = QString::fromUtf8(what);
    const QString e = engine.trimmed();
    if (!e.isEmpty() && e != QLatin1String("not an error"))
        out += " (" + e + ")";
    return out;
}

QString engineText(sqlite3 *db, int rc)
{
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// Files that a statement of this process found damaged: their next open
// checks them whole before it lets anything be written.
QSet<QString> &damagedFiles()
{
    static QSet<QString> files;
    return files;
}

QString fileKey(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

int g_busyTimeout = 5000;

// The connection whose reads this thread runs ahead: its own statements never wait for itself.
thread_local const Database *tl_adiantando = nullptr;
// This thread reads a part of a list beside a connection that holds the read
// lock (Database::emPartes): the connections it opens never wait for a lock.
thread_local bool tl_semEspera = false;

std::function<void(const QString &)> &statementLog()
{
    static std::function<void(const QString &)> log;
    return log;
}

int traceStatement(unsigned, void *, void *stmt, void *)
{
    if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt))) {
        // The parts of a read run on two connections at once.
        static std::mutex m;
        std::lock_guard lock(m);
        if (statementLog())
            statementLog()(QString::fromUtf8(sql));
        sqlite3_free(sql);
    }
    return 0;
}

void bind(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    const int t = v.userType();
    if (t == qMetaTypeId<Money>()) {
        // Only what the column gives back exactly to the cent is stored.
        const Money m = v.value<Money>();
        if (!m.storable())
            throw DbError(m.overflowed()
                              ? QStringLiteral("O valor passa do limite de %1.").arg(fmt::money(Money::maxStored()))
                              : QStringLiteral("O valor %1 passa do limite de %2.")
                                    .arg(fmt::money(m), fmt::money(Money::maxStored())),
                          SQLITE_RANGE);
        sqlite3_bind_double(st, i, m.toDouble());
        return;
    }
    switch (t) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QDate:
        sqlite3_bind_text(st, i, fmt::storedDate(v.toDate()).toUtf8().constData(), -1, SQLITE_TRANSIENT);
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

struct StmtGuard {
    sqlite3_stmt *st;
    ~StmtGuard() { sqlite3_finalize(st); }
};

} // namespace

void Database::setBusyTimeout(int ms)
{
    g_busyTimeout = ms;
}

int Database::busyTimeout()
{
    return g_busyTimeout;
}

void Database::setStatementLog(std::function<void(const QString &)> log)
{
    statementLog() = std::move(log);
}

std::shared_ptr<Database> Database::open(const QString &path, const QByteArray &key, Mode mode, const QByteArray &dada)
{
    if (path.trimmed().isEmpty())
        throw DbError(QStringLiteral("O caminho do banco de dados não foi informado."), SQLITE_CANTOPEN);
    const QFileInfo fi(path);
    if (fi.exists() && !fi.isFile())
        throw DbError(QStringLiteral("'%1' não é um arquivo de banco de dados.").arg(path), SQLITE_CANTOPEN);
    if (mode != Mode::Create && !fi.exists())
        throw DbError(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path), SQLITE_CANTOPEN);
    if (mode != Mode::Create && fi.size() == 0)
        throw DbError(QStringLiteral("O arquivo '%1' está vazio: não contém um banco de dados.").arg(path),
                      SQLITE_CANTOPEN);
    if (mode != Mode::Create) {
        // The key worked out here from the file's salt; a file whose first
        // bytes changed meanwhile (a restore) is opened with the passphrase.
        QByteArray raw = dada.isEmpty() ? chaveDoArquivo(path, key) : dada;
        if (!raw.isEmpty()) {
            try {
                auto d = openWith(path, raw, mode);
                wipe(raw);
                return d;
            } catch (const DbError &e) {
                wipe(raw);
                if (e.code() != SQLITE_NOTADB)
                    throw;
            }
        }
    }
    return openWith(path, key, mode);
}

std::shared_ptr<Database> Database::openWith(const QString &path, const QByteArray &key, Mode mode)
{
    std::shared_ptr<Database> d(new Database());
    d->path_ = path;
    // One thread uses a connection: no locking on every call.
    const int flags = SQLITE_OPEN_NOMUTEX | (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    configurarMotor();
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &d->db_, flags, nullptr);
    auto refuse = [&d](int code) {
        const QString msg = describe(code, engineText(d->db_, code));
        d->close();
        throw DbError(msg, code);
    };
    if (rc != SQLITE_OK)
        refuse(rc);
    // Before anything reads the file: a file another program holds for a
    // moment (a colleague saving on the network) is waited for, not failed.
    sqlite3_busy_timeout(d->db_, tl_semEspera ? 0 : g_busyTimeout);
    registerFunctions(d->db_);
    if (statementLog())
        sqlite3_trace_v2(d->db_, SQLITE_TRACE_STMT, traceStatement, nullptr);
    rc = sqlite3_key(d->db_, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        refuse(rc);
    try {
        // The cipher parameters of the files this program writes, stated on
        // every open so that a later SQLCipher reads them the same way.
        d->execScript(QStringLiteral("PRAGMA cipher_compatibility = 3;"
                                     "PRAGMA cipher_page_size = 1024;"
                                     "PRAGMA kdf_iter = 64000;"
                                     "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
                                     "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;"
                                     "PRAGMA cipher_use_hmac = ON;"));
        // Reading the schema proves the key.
        d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // Results keep the texts' bytes as stored: they must be UTF-8, as in
        // every file this program makes.
        if (d->scalar(QStringLiteral("PRAGMA encoding")).toString() != QLatin1String("UTF-8"))
            throw DbError(
                QStringLiteral("O arquivo '%1' guarda os textos numa codificação que o programa não lê.").arg(path),
                SQLITE_NOTADB);
        if (mode != Mode::ReadOnly)
            d->execScript(QStringLiteral("PRAGMA journal_mode = DELETE;"
                                         "PRAGMA synchronous = FULL;"
                                         "PRAGMA foreign_keys = OFF;"));
        d->opening_ = false;
        if (damagedFiles().contains(fileKey(path))) {
            // Found damaged before: sound again (restored) or still refusing writes.
            const Recordset check = d->query(QStringLiteral("PRAGMA quick_check"));
            if (check.recordCount() == 1 && check.text(0) == QLatin1String("ok"))
                damagedFiles().remove(fileKey(path));
            else
                d->damaged_ = true;
        }
    } catch (const DbError &) {
        if (!d->damaged_) {
            d->close();
            throw;
        }
        // A damaged file still opens, for reading what can be read.
    }
    return d;
}

std::shared_ptr<Database> Database::closed()
{
    return std::shared_ptr<Database>(new Database());
}

std::shared_ptr<Database> Database::memory()
{
    std::shared_ptr<Database> d(new Database());
    d->path_ = QStringLiteral(":memory:");
    configurarMotor();
    const int rc = sqlite3_open_v2(":memory:", &d->db_, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        d->close();
        throw DbError(describe(rc, engineText(nullptr, rc)), rc);
    }
    registerFunctions(d->db_);
    d->opening_ = false;
    return d;
}

Database::~Database()
{
    close();
}

void Database::close()
{
    esperar();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool Database::substituido() const
{
    sqlite3 *db = handle();
    int movido = 0;
    // A file system where the engine cannot tell gives no sign of a replacement.
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &movido) != SQLITE_OK)
        return false;
    return movido != 0;
}

void Database::fail(int rc)
{
    if (!db_)
        throw DbError(describe(SQLITE_MISUSE, QString()), SQLITE_MISUSE);
    if ((rc & 0xFF) == SQLITE_OK)
        rc = sqlite3_extended_errcode(db_);
    // Another file was put in this one's place (a restore): the engine
    // refuses to write into the file that is no longer there.
    if ((rc & 0xFF) == SQLITE_READONLY && sqlite3_extended_errcode(db_) == SQLITE_READONLY_DBMOVED)
        throw DbError(QStringLiteral("O arquivo do banco de dados foi substituído por outro (um backup restaurado) "
                                     "enquanto estava aberto, e nada foi gravado. Volte à janela principal, que "
                                     "abrirá o arquivo novo, e tente novamente."),
                      SQLITE_READONLY);
    const int code = rc & 0xFF;
    noteDamage(code);
    throw DbError(describe(code, engineText(db_, code)), code);
}

void Database::noteDamage(int code)
{
    // While opening, "not a database" is a wrong key or a foreign file, not damage.
    if (opening_ || (code != SQLITE_CORRUPT && code != SQLITE_NOTADB))
        return;
    damaged_ = true;
    damagedFiles().insert(fileKey(path_));
}

void Database::refuseWrites() const
{
    esperar();
    if (damaged_)
        throw DbError(QStringLiteral("O arquivo do banco de dados está danificado e nada foi gravado. Restaure uma "
                                     "cópia de segurança ou abra um arquivo íntegro antes de gravar."),
                      SQLITE_CORRUPT);
}

sqlite3_stmt *Database::prepare(const QString &sql, const Params &params)
{
    esperar();
    if (!db_)
        fail(SQLITE_MISUSE);
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc);
    }
    if (damaged_ && st && !sqlite3_stmt_readonly(st)) {
        sqlite3_finalize(st);
        refuseWrites();
    }
    const int n = sqlite3_bind_parameter_count(st);
    if (n != params.size()) {
        sqlite3_finalize(st);
        throw DbError(QStringLiteral("Número de valores (%1) diferente do esperado (%2) em: %3")
                          .arg(params.size())
                          .arg(n)
                          .arg(sql));
    }
    try {
        for (int i = 0; i < n; ++i)
            bind(st, i + 1, params[i]);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    return st;
}

int Database::exec(const QString &sql, const Params &params)
{
    StmtGuard g{prepare(sql, params)};
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    return sqlite3_changes(db_);
}

Recordset Database::query(const QString &sql, const Params &params)
{
    return query(sql, params, {});
}

Recordset Database::query(const QString &sql, const Params &params, const QStringList &keep)
{
    if (tl_adiantando != this && adiantadas_)
        if (std::shared_ptr<RowStore> rows = adiantada(sql, params, keep))
            return Recordset(std::move(rows));
    StmtGuard g{prepare(sql, params)};
    auto store = std::make_shared<RowStore>();
    const int n = sqlite3_column_count(g.st);
    QStringList names;
    std::vector<int> from;
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(g.st, i));
        if (!keep.isEmpty() && !keep.contains(name, Qt::CaseInsensitive))
            continue;
        names << name;
        from.push_back(i);
    }
    store->setNames(names);
    const int *map = keep.isEmpty() ? nullptr : from.data();
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW)
        store->appendRow(g.st, map);
    if (rc != SQLITE_DONE)
        fail(rc);
    return Recordset(std::move(store));
}

void Database::eachRow(const QString &sql, const std::function<void(const RowStore &)> &row, const Params &params)
{
    StmtGuard g{prepare(sql, params)};
    RowStore store;
    const int n = sqlite3_column_count(g.st);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(g.st, i));
    store.setNames(names);
    int rc;
    while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) {
        store.clearRows();
        store.appendRow(g.st);
        row(store);
    }
    if (rc != SQLITE_DONE)
        fail(rc);
}

QVariant Database::scalar(const QString &sql, const Params &params)
{
    Recordset rs = query(sql, params);
    if (rs.eof() || rs.store().columns() == 0)
        return {};
    return rs.store().value(0, 0);
}

qint64 Database::lastInsertId() const
{
    esperar();
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

void Database::execScript(const QString &sql)
{
    esperar();
    if (!db_)
        fail(SQLITE_MISUSE);
    char *err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString engine = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        const int code = rc & 0xFF;
        noteDamage(code);
        throw DbError(describe(code, engine), code);
    }
}

// ---------------------------------------------------------------- reads run ahead

namespace {

bool mesmosValores(const Params &a, const Params &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].metaType() != b[i].metaType() || a[i] != b[i])
            return false;
    return true;
}

// A read transaction, held until it ends: its first read takes the engine's
// read lock, and in rollback-journal mode no other connection can commit
// while that lock is held (a commit needs the file to itself), so every read
// in it, on this connection or on another that reads meanwhile, sees one
// committed state.
class LeituraRetida {
public:
    explicit LeituraRetida(Database &db) : db_(db.handle()) { db.execScript(QStringLiteral("BEGIN")); }
    ~LeituraRetida()
    {
        if (retida())
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    LeituraRetida(const LeituraRetida &) = delete;
    LeituraRetida &operator=(const LeituraRetida &) = delete;
    // False once an error made the engine roll it back.
    bool retida() const { return !sqlite3_get_autocommit(db_); }

private:
    sqlite3 *db_;
};

// In write-ahead-log mode a writer commits while others read: a read lock
// holds no one back.
bool emWal(Database &db)
{
    return db.scalar(QStringLiteral("PRAGMA journal_mode"))
               .toString()
               .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

} // namespace

struct Database::Adiantadas {
    std::mutex m;
    std::condition_variable cv;
    bool lendo = true; // the reading thread still has the connection
    // The reads' transaction holds the read lock: no one can have committed
    // since they read.
    bool retida = false;
    struct Item {
        Leitura leitura;
        std::shared_ptr<RowStore> rows; // null: not read
        bool feita = false;             // read (or failed)
        bool tomada = false;            // a query took it (or it was dropped)
    };
    std::vector<Item> itens; // never resized once handed over
    // The file as the reads found it: this connection's changes and the
    // engine's count of other connections' commits.
    int mudancas = 0;
    qint64 versao = -1;
};

void Database::esperar() const
{
    if (tl_adiantando == this || !adiantadas_)
        return;
    Adiantadas &a = *adiantadas_;
    std::unique_lock lock(a.m);
    a.cv.wait(lock, [&a] { return !a.lendo; });
}

void Database::adiantar(const std::vector<Leitura> &reads, const std::function<void()> &entregue,
                        const std::function<std::shared_ptr<Database>()> &outra)
{
    auto a = std::make_shared<Adiantadas>();
    for (const Leitura &l : reads)
        a->itens.push_back({l, nullptr, false, false});
    a->mudancas = sqlite3_total_changes(db_);
    tl_adiantando = this;
    // Whatever happens, the transaction ends, the connection is given back
    // and every waiter woken.
    struct Fim {
        Adiantadas &a;
        std::optional<LeituraRetida> leitura = std::nullopt;
        ~Fim()
        {
            {
                // A result taken from now on is checked first.
                std::lock_guard lock(a.m);
                a.retida = false;
            }
            leitura.reset();
            {
                std::lock_guard lock(a.m);
                for (Adiantadas::Item &i : a.itens)
                    i.feita = true;
                a.lendo = false;
            }
            tl_adiantando = nullptr;
            a.cv.notify_all();
        }
    } fim{*a};
    adiantadas_ = a;
    entregue();
    try {
        // Inside a transaction of its own the reads keep no lock of their own.
        if (sqlite3_get_autocommit(db_))
            fim.leitura.emplace(*this);
        const qint64 versao = scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        const bool retida = fim.leitura && !emWal(*this);
        std::lock_guard lock(a->m);
        a->versao = versao;
        a->retida = retida;
    } catch (const DbError &) {
        return; // nothing read: each caller runs its own statement
    }
    // Only this thread changes `retida` before the end: read without the lock.
    for (Adiantadas::Item &i : a->itens) {
        std::shared_ptr<RowStore> rows;
        try {
            if (i.leitura.partes && outra && a->retida)
                rows = emPartes(i.leitura, outra);
            if (!rows)
                rows = query(i.leitura.sql, i.leitura.params, i.leitura.keep).shared();
        } catch (const DbError &) {
            // Its caller runs it again and gets the error.
        }
        {
            std::lock_guard lock(a->m);
            i.rows = std::move(rows);
            i.feita = true;
            // An error the engine rolled the transaction back on let go of the lock.
            if (a->retida && !fim.leitura->retida())
                a->retida = false;
        }
        a->cv.notify_all();
    }
}

std::shared_ptr<RowStore> Database::emPartes(const Leitura &l, const std::function<std::shared_ptr<Database>()> &outra)
{
    std::vector<Parte> partes;
    try {
        partes = l.partes(*this);
    } catch (const DbError &) {
        return nullptr;
    }
    if (partes.size() != 2)
        return nullptr;
    // The second part on a connection and thread of its own. It reads while
    // this connection holds the read lock (adiantar), so it sees the same
    // committed state; a lock in its way is a writer's that waits for that
    // one, so it does not wait for it (the whole statement runs here).
    std::shared_ptr<RowStore> primeira, segunda;
    std::thread outro;
    try {
        outro = std::thread([&] {
            tl_semEspera = true;
            try {
                const std::shared_ptr<Database> db = outra();
                segunda = db->query(partes[1].sql, partes[1].params, l.keep).shared();
            } catch (...) {
                segunda.reset();
            }
        });
    } catch (const std::system_error &) {
        return nullptr; // no thread to be had: the whole statement runs
    }
    {
        // Joined however this part ends.
        struct Juntar {
            std::thread &t;
            ~Juntar() { t.join(); }
        } juntar{outro};
        try {
            primeira = query(partes[0].sql, partes[0].params, l.keep).shared();
        } catch (const DbError &) {
            primeira.reset();
        }
    }
    // The lock held until both parts were read, or they may be two states.
    if (!primeira || !segunda || sqlite3_get_autocommit(db_))
        return nullptr;
    try {
        return RowStore::merged(std::move(*primeira), std::move(*segunda), primeira->column(l.coluna));
    } catch (const DbError &) {
        return nullptr;
    }
}

std::shared_ptr<RowStore> Database::adiantada(const QString &sql, const Params &params, const QStringList &keep)
{
    Adiantadas &a = *adiantadas_;
    std::unique_lock lock(a.m);
    const auto it = std::find_if(a.itens.begin(), a.itens.end(), [&](const Adiantadas::Item &i) {
        return !i.tomada && i.leitura.sql == sql && i.leitura.keep == keep && mesmosValores(i.leitura.params, params);
    });
    if (it == a.itens.end())
        return nullptr;
    it->tomada = true;
    a.cv.wait(lock, [&] { return it->feita; });
    std::shared_ptr<RowStore> rows = std::move(it->rows);
    // While the reads hold their read lock nothing was written since they
    // read: this process's statements wait for the reads, other connections'
    // commits for the lock. Otherwise the check needs the connection, once
    // the reads are done.
    const bool atual = a.lendo && a.retida;
    if (rows && !atual)
        a.cv.wait(lock, [&a] { return !a.lendo; });
    const bool lendo = a.lendo;
    const int mudancas = a.mudancas;
    const qint64 versao = a.versao;
    const bool todas = std::all_of(a.itens.begin(), a.itens.end(), [](const Adiantadas::Item &i) { return i.tomada; });
    lock.unlock();
    if (!lendo && todas)
        adiantadas_.reset();
    if (!rows || atual)
        return rows;
    // Anything written since, here or by another program, makes the result old.
    try {
        if (sqlite3_total_changes(db_) == mudancas &&
            scalar(QStringLiteral("PRAGMA data_version")).toLongLong() == versao)
            return rows;
    } catch (const DbError &) {
        // The caller's own statement tells.
    }
    dispensarAdiantadas();
    return nullptr;
}

void Database::dispensarAdiantadas()
{
    esperar();
    adiantadas_.reset();
}

namespace {

// The engine's online backup of `de` into `para`, all pages in one step: the
// source stays read-locked for the whole copy. A lock that the busy handlers
// gave up on is tried again until the timeout.
void backup(sqlite3 *de, sqlite3 *para)
{
    sqlite3_backup *b = sqlite3_backup_init(para, "main", de, "main");
    if (!b) {
        const int code = sqlite3_errcode(para) & 0xFF;
        throw DbError(describe(code, engineText(para, code)), code);
    }
    QElapsedTimer t;
    t.start();
    int rc;
    while (((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) && t.elapsed() < g_busyTimeout)
        sqlite3_sleep(10);
    const int fim = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE)
        rc = fim;
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DbError(describe(rc, engineText(nullptr, rc & 0xFF)), rc & 0xFF);
}

DbError falhaGravar(const QString &destino, const QString &motivo)
{
    return DbError(QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(destino, motivo), SQLITE_IOERR);
}

} // namespace

void copiarArquivo(Database &de, const QString &destino, const QByteArray &key)
{
    if (!de.db_)
        de.fail(SQLITE_MISUSE);
    if (emWal(de)) {
        auto para = Database::open(destino, key, Database::Mode::Create);
        // Nobody reads the copy before the caller has checked it and put it
        // on the disk.
        para->execScript(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"));
        backup(de.db_, para->db_);
        return;
    }
    // In rollback-journal mode the file changes only under an exclusive lock,
    // which the read lock of this transaction keeps everyone from taking.
    const LeituraRetida leitura(de);
    de.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    sqlite3_file *f = nullptr;
    if (sqlite3_file_control(de.db_, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        de.fail(SQLITE_CANTOPEN);
    sqlite3_int64 tamanho = 0;
    if (const int rc = f->pMethods->xFileSize(f, &tamanho); rc != SQLITE_OK)
        throw DbError(describe(rc, engineText(nullptr, rc & 0xFF)), rc & 0xFF);
    QFile para(destino);
    if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw falhaGravar(destino, para.errorString());
    std::vector<char> bloco(size_t(1) << 20);
    for (sqlite3_int64 pos = 0; pos < tamanho;) {
        const int n = int(std::min<sqlite3_int64>(sqlite3_int64(bloco.size()), tamanho - pos));
        if (const int rc = f->pMethods->xRead(f, bloco.data(), n, pos); rc != SQLITE_OK)
            throw DbError(describe(rc, engineText(nullptr, rc & 0xFF)), rc & 0xFF);
        if (para.write(bloco.data(), n) != n)
            throw falhaGravar(destino, para.errorString());
        pos += n;
    }
    if (!para.flush())
        throw falhaGravar(destino, para.errorString());
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &db) : db_(db)
{
    db_.refuseWrites();
    name_ = QStringLiteral("t%1").arg(db_.depth_);
    db_.execScript("SAVEPOINT " + name_);
    ++db_.depth_;
}

void Transaction::commit()
{
    if (done_)
        return;
    db_.refuseWrites(); // found damaged meanwhile: everything rolls back
    db_.execScript("RELEASE " + name_);
    done_ = true;
    --db_.depth_;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    --db_.depth_;
    if (db_.isOpen()) {
        try {
            db_.execScript("ROLLBACK TO " + name_ + "; RELEASE " + name_);
        } catch (const DbError &) {
        }
    }
}

// ---------------------------------------------------------------- writes

qint64 insert(Database &db, const QString &table, const Fields &fields)
{
    QStringList cols, marks;
    Params params;
    for (const auto &[name, value] : fields) {
        cols << "[" + name + "]";
        marks << "?";
        params << value;
    }
    db.exec("INSERT INTO [" + table + "] (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", params);
    return db.lastInsertId();
}

int update(Database &db, const QString &table, const Fields &fields, const QString &where, const Params &whereParams)
{
    QStringList sets;
    Params params;
    for (const auto &[name, value] : fields) {
        sets << "[" + name + "] = ?";
        params << value;
    }
    params += whereParams;
    return db.exec("UPDATE [" + table + "] SET " + sets.join(", ") + " WHERE " + where, params);
}

// ---------------------------------------------------------------- guarded row writes

QVariant RowImage::value(const QString &column) const
{
    for (const auto &[name, v] : columns)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

StaleRow::StaleRow() : DbError(textoRegistroAlterado(), SQLITE_ABORT) {}

Repetido::Repetido(const QString &message) : DbError(message, SQLITE_CONSTRAINT) {}

bool DbError::closedConnection() const
{
    return code_ == SQLITE_MISUSE;
}

bool DbError::damagedFile() const
{
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool DbError::locked() const
{
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

bool DbError::cannotOpen() const
{
    return code_ == SQLITE_CANTOPEN;
}

QString textoErroLeitura()
{
    return QStringLiteral("Ocorreu o seguinte erro: ");
}

QString textoRegistroAlterado()
{
    return QStringLiteral("Este registro foi alterado ou removido por outro usuário depois que esta janela o leu. "
                          "Nada foi gravado; abra o registro novamente para ver os dados atuais.");
}

bool chaveRepetida(Database &db, const DbError &e, const QString &table, const QString &column, const QVariant &value,
                   const RowImage *own)
{
    if (e.code() != SQLITE_CONSTRAINT)
        return false;
    QString sql = "SELECT count(*) FROM [" + table + "] WHERE [" + column + "] = ?";
    Params params{value};
    if (own && own->found()) {
        sql += " AND NOT ([" + own->keyColumn + "] = ? COLLATE BINARY)";
        params << own->key;
    }
    try {
        return db.scalar(sql, params).toLongLong() > 0;
    } catch (const DbError &) {
        return false; // the refusal stays the engine's
    }
}

RowImage readRow(Database &db, const QString &table, const QString &keyColumn, const QVariant &key)
{
    // The key is compared exactly, so "Caixa" never reads the row "CAIXA".
    const Recordset rs = db.query("SELECT * FROM [" + table + "] WHERE [" + keyColumn + "] = ? COLLATE BINARY", {key});
    return rowImage(rs, table, keyColumn, key);
}

RowImage rowImage(const Recordset &rs, const QString &table, const QString &keyColumn, const QVariant &key)
{
    RowImage img{table, keyColumn, key, {}};
    if (rs.eof() || rs.bof())
        return img;
    const RowStore &st = rs.store();
    for (int c = 0; c < st.columns(); ++c)
        img.columns.emplace_back(st.names()[c], st.value(rs.position(), c));
    return img;
}

namespace {

// "[k] = ? AND [c1] IS ? AND ..." with the image's values.
QString unchanged(const RowImage &img, Params &params)
{
    QStringList conds{"[" + img.keyColumn + "] = ? COLLATE BINARY"};
    params << img.key;
    for (const auto &[name, v] : img.columns) {
        const bool text = v.userType() == QMetaType::QString;
        conds << "[" + name + "] IS ?" + (text ? " COLLATE BINARY" : "");
        params << v;
    }
    return conds.join(" AND ");
}

} // namespace

void updateRow(Database &db, RowImage &image, const Fields &fields)
{
    if (!image.found())
        throw StaleRow();
    QStringList sets;
    Params params;
    for (const auto &[name, value] : fields) {
        sets << "[" + name + "] = ?";
        params << value;
    }
    const QString where = unchanged(image, params);
    if (db.exec("UPDATE [" + image.table + "] SET " + sets.join(", ") + " WHERE " + where, params) != 1)
        throw StaleRow();
    // Read back what the engine stored (a renamed key follows the new name).
    QVariant key = image.key;
    for (const auto &[name, value] : fields)
        if (name.compare(image.keyColumn, Qt::CaseInsensitive) == 0)
            key = value;
    image = readRow(db, image.table, image.keyColumn, key);
}

void deleteRow(Database &db, const RowImage &image)
{
    if (!image.found())
        throw StaleRow();
    Params params;
    const QString where = unchanged(image, params);
    if (db.exec("DELETE FROM [" + image.table + "] WHERE " + where, params) != 1)
        throw StaleRow();
}

} // namespace data
