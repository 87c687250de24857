/*
 * Converts between QString and Windows-1252 bytes, one byte per UTF-16 code unit, using kHigh for
 * 0x80..0x9F, and writes the results through savefile. convert serves streaming output: each
 * character the code page lacks becomes either '?' or a numeric reference, and with Html it also
 * escapes "&", "<" and ">". LineWriter keeps encoded lines in a buffer inside an Impl that owns a
 * SaveFile, and writes the buffer out whenever it reaches 256 KiB and at commit. open must come
 * first, and a failed write stops all later encoding. readLines decodes, turns CR LF into LF and
 * splits.
 */
#include "platform/textfile.h"

#include <QFile>

namespace textfile {

namespace {
// The code points that Windows-1252 puts at 0x80..0x9F (0 where the code page has none).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

// Works per code unit, so a character outside the 16-bit range gives two '?'. "€" (0x20AC) is
// found at index 0 and becomes byte 0x80.
QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *o = out.data();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        char b = '?';
        // ASCII and 0xA0..0xFF map to the same byte. The C1 range 0x80..0x9F is looked up in kHigh
        // like any other character, misses, and becomes '?'.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == c && c != 0) {
                    b = static_cast<char>(0x80 + i);
                    break;
                }
        }
        *o++ = b;
    }
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t c = b;
        // A byte at a gap in the table, such as 0x81, passes through as the code point with the
        // same value.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        *o++ = QChar(c);
    }
    return out;
}

bool writeText(const QString &path, const QString &text, QString *error)
{
    return savefile::write(path, toAnsi(text), error);
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return writeText(path, text, error);
}

char ansiByte(char16_t c)
{
    // NUL also returns 0, so a caller cannot tell it from a missing character unless it tests
    // ASCII first, as convert does.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    return 0;
}

namespace {
// The conversion, and with Html the escaping of an HTML value in the same pass.
template <bool Html> void convert(QByteArray &out, QStringView text, Unmapped how)
{
    // Room for a byte per code unit, written in place: appending byte by
    // byte costs a capacity check for each (a big report has tens of millions).
    const qsizetype n = text.size();
    const QChar *p = text.data();
    qsizetype w = out.size();
    // w is the write position; one byte of room is kept for each code unit still to come.
    out.resize(w + n);
    // Writes a longer mark for one code unit, keeping room for the rest.
    const auto mark = [&](QByteArrayView m, qsizetype i) {
        // For "a<b": the size starts at 3; at i = 1 it is cut to 1, "&lt;" is appended (size 5),
        // and room for 1 more unit is added (size 6).
        out.resize(w);
        out.append(m);
        w = out.size();
        out.resize(w + (n - i - 1));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80) {
            // Only these three are escaped; quotes are written unchanged.
            if (Html && (c == u'&' || c == u'<' || c == u'>'))
                mark(c == u'&' ? "&amp;" : c == u'<' ? "&lt;" : "&gt;", i);
            else
                out.data()[w++] = static_cast<char>(c);
            continue;
        }
        if (const char b = ansiByte(c)) {
            out.data()[w++] = b;
            continue;
        }
        char32_t code = c;
        // A surrogate pair becomes one code, so U+1F600 gives the single reference "&#128512;". A
        // lone surrogate is treated as U+FFFD.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode()))
            code = QChar::surrogateToUcs4(c, p[++i].unicode());
        else if (QChar::isSurrogate(c))
            code = 0xFFFD; // half of a pair
        // With Question a whole pair becomes one '?', unlike toAnsi.
        if (how == Unmapped::Question)
            out.data()[w++] = '?';
        else
            mark("&#" + QByteArray::number(quint32(code)) + ';', i);
    }
    // Trims the room that was reserved but never used.
    out.resize(w);
}

void append(QByteArray &out, QStringView text, Unmapped how, bool html)
{
    if (html)
        convert<true>(out, text, how);
    else
        convert<false>(out, text, how);
}
} // namespace

void appendAnsi(QByteArray &out, QStringView text, Unmapped how)
{
    convert<false>(out, text, how);
}

struct LineWriter::Impl {
    savefile::SaveFile file;
    QByteArray buffer;
    bool opened = false;
    Impl(const QString &path, savefile::Access access) : file(path, access) {}
};

LineWriter::LineWriter(const QString &path, Unmapped how, savefile::Access access)
    : path_(path), how_(how), d_(std::make_unique<Impl>(path, access))
{
}

LineWriter::~LineWriter() = default; // an uncommitted file is dropped with its writer

bool LineWriter::open()
{
    d_->opened = d_->file.open();
    // 1 << 18 is 262144 bytes, the same threshold at which line() flushes.
    d_->buffer.reserve(1 << 18);
    return d_->opened;
}

void LineWriter::put(QStringView text, bool html)
{
    // Text given before open() or after a failed write is dropped without notice.
    if (!d_->opened)
        return;
    if (text.contains(u'\n')) {
        // Breaks inside the line: every lone LF becomes CR LF.
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n') {
                // An existing CR before the LF is not repeated, so "a\r\nb\nc" is written as
                // "a\r\nb\r\nc". A lone CR is left as it is.
                const bool cr = i > 0 && text[i - 1] == u'\r';
                append(d_->buffer, text.sliced(from, i - from - (cr ? 1 : 0)), how_, html);
                d_->buffer.append("\r\n");
                from = i + 1;
            }
        }
        append(d_->buffer, text.sliced(from), how_, html);
    } else {
        append(d_->buffer, text, how_, html);
    }
}

void LineWriter::line(QStringView text)
{
    if (!d_->opened)
        return;
    put(text);
    d_->buffer.append("\r\n");
    // Flushes once the buffer holds at least 262144 bytes, so the file gets one large write at a
    // time.
    if (d_->buffer.size() >= (1 << 18))
        flush();
}

void LineWriter::flush()
{
    // Past a failure the writer refuses the rest: stop encoding lines for nothing.
    if (!d_->buffer.isEmpty() && !d_->file.write(d_->buffer))
        d_->opened = false;
    // The buffer is cleared even when the write failed, so memory does not grow after a failure.
    d_->buffer.clear();
}

bool LineWriter::commit()
{
    // After any failure this returns false, and error() gives the reason from SaveFile.
    if (!d_->opened)
        return false;
    flush();
    // Cleared before the commit so that later line() and put() calls are ignored.
    d_->opened = false;
    return d_->file.commit();
}

QString LineWriter::error() const
{
    return d_->file.error();
}

QStringList readLines(const QString &path, bool *ok)
{
    QFile f(path);
    // ok is false only when the file cannot be opened; an empty file gives an empty list with ok
    // true.
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QString text = fromAnsi(f.readAll());
    // Normalises to LF before splitting; a lone CR stays inside its line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split('\n');
    // Drops the empty piece after a final line break, so a file ending in CR LF gains no extra
    // empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace textfile
