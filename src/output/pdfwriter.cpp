#include "output/pdfwriter.h"

#include "platform/textfile.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <zlib.h>

namespace printing {

namespace {

using Bytes = std::string;

// Glyph space: units per em of the outlines and widths written.
constexpr double kUnits = 1000;
// Page streams are compressed for speed: a long list print writes tens of
// megabytes of text operators, which the fastest level still shrinks about
// fivefold.
constexpr int kPageLevel = Z_BEST_SPEED;
// The characters whose glyph and code a face keeps in a table.
constexpr char16_t kTable = 0x250;

void integer(Bytes &b, long long v)
{
    char buf[24];
    char *e = buf + sizeof buf, *p = e;
    const bool negative = v < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        *--p = '-';
    b.append(p, size_t(e - p));
}

// A number given in units of 1/scale (scale 10, 100 or 1000), as written: no
// trailing zeros.
void fixed(Bytes &b, long long v, int scale)
{
    if (v < 0) {
        b += '-';
        v = -v;
    }
    integer(b, v / scale);
    long long frac = v % scale;
    if (!frac)
        return;
    b += '.';
    for (long long d = scale / 10; d > 0 && frac; d /= 10) {
        b += char('0' + frac / d);
        frac %= d;
    }
}

// Twips and glyph units to 1/100 (a hundredth of a twip is far below any printer's dot).
long long hundredths(double v)
{
    return std::llround(v * 100);
}

void num(Bytes &b, double v, int scale = 100)
{
    fixed(b, std::llround(v * scale), scale);
    b += ' ';
}

void colour(Bytes &b, const QColor &c, const char *op)
{
    const QColor rgb = c.toRgb();
    for (const double v : {rgb.redF(), rgb.greenF(), rgb.blueF()})
        fixed(b, std::llround(v * 1000), 1000), b += ' ';
    b += op;
    b += '\n';
}

void hex(Bytes &b, unsigned v, int digits)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i)
        b += kHex[(v >> (4 * i)) & 15];
}

// The byte of a character in WinAnsiEncoding when it is drawn as itself: not
// a control, not the soft hyphen (which Qt's layout hides); 0 otherwise.
inline unsigned char winAnsi(char16_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return static_cast<unsigned char>(c);
    if (c < 0xA0 || c == 0xAD)
        return 0;
    return static_cast<unsigned char>(textfile::ansiByte(c));
}

// A character that Qt sets as one glyph of the face, with nothing around it
// that shaping would change: Latin, Greek, Cyrillic and the common signs,
// no marks, controls or format characters.
bool single(char16_t c)
{
    const QChar ch(c);
    if (ch.isSurrogate() || ch.isMark() || c == 0xAD)
        return false;
    switch (ch.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (ch.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}

QString standardName(const QString &family, bool bold, bool italic)
{
    static const struct {
        const char *family;
        int kind;
    } kFamilies[] = {{"liberation sans", 0},  {"arial", 0},           {"arimo", 0},
                     {"liberation serif", 1}, {"times new roman", 1}, {"tinos", 1},
                     {"liberation mono", 2},  {"courier new", 2},     {"cousine", 2}};
    static const char *const kNames[3][4] = {
        {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
        {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
        {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}};
    for (const auto &f : kFamilies)
        if (family == QLatin1String(f.family))
            return QString::fromLatin1(kNames[f.kind][(bold ? 1 : 0) + (italic ? 2 : 0)]);
    return {};
}

// An outline in glyph units, y up, as path operators.
Bytes pathOf(const QPainterPath &p)
{
    Bytes b;
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            num(b, e.x, 10), num(b, -e.y, 10), b += "m\n";
            break;
        case QPainterPath::LineToElement:
            num(b, e.x, 10), num(b, -e.y, 10), b += "l\n";
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = p.elementAt(i + 1), end = p.elementAt(i + 2);
            for (const auto &pt : {e, c2, end})
                num(b, pt.x, 10), num(b, -pt.y, 10);
            b += "c\n";
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return b;
}

quint16 be16(const QByteArray &t, qsizetype at)
{
    return at >= 0 && at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
}

quint32 be32(const QByteArray &t, qsizetype at)
{
    return at >= 0 && at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0;
}

void put16(Bytes &b, quint32 v)
{
    b += char(v >> 8);
    b += char(v);
}

void put32(Bytes &b, quint32 v)
{
    put16(b, v >> 16);
    put16(b, v);
}

quint32 checksum(const Bytes &b)
{
    quint32 sum = 0;
    for (size_t i = 0; i < b.size(); i += 4) {
        quint32 word = 0;
        for (size_t j = 0; j < 4; ++j)
            word = (word << 8) | (i + j < b.size() ? static_cast<unsigned char>(b[i + j]) : 0);
        sum += word;
    }
    return sum;
}

// The tables of the TrueType program written: the outlines and metrics. The
// hinting programs stay out, as in the programs Qt embeds, so the glyphs
// are drawn from their outlines alone at any resolution, as Qt's are.
const char *const kTrueTypeTables[] = {"glyf", "head", "hhea", "hmtx", "loca", "maxp"};

// A glyph's outline without its hinting instructions.
Bytes withoutInstructions(const char *data, quint32 size)
{
    const QByteArray g = QByteArray::fromRawData(data, size);
    const qint16 contours = qint16(be16(g, 0));
    if (contours >= 0) {
        const quint32 at = 10 + 2 * quint32(contours);
        const quint32 after = at + 2 + be16(g, at);
        if (after > size)
            return Bytes(data, size);
        Bytes out(data, at);
        put16(out, 0);
        out.append(data + after, size - after);
        return out;
    }
    // A composite glyph: its parts, then instructions when the last part says so.
    Bytes out(data, size);
    for (quint32 at = 10; at + 4 <= size;) {
        const quint16 flags = be16(g, at);
        const quint32 next = at + 4 + ((flags & 0x0001) ? 4 : 2) +
                             ((flags & 0x0008)   ? 2
                              : (flags & 0x0040) ? 4
                              : (flags & 0x0080) ? 8
                                                 : 0);
        if (!(flags & 0x0020)) {
            if (flags & 0x0100) {
                out[at] = char((flags & ~0x0100) >> 8);
                out.resize(std::min<size_t>(next, size));
            }
            break;
        }
        at = next;
    }
    return out;
}

// The face's TrueType program with only the outlines of `glyphs` (and of the
// parts of composite ones): every glyph keeps its number, so the text names
// glyphs directly.
Bytes trueTypeSubset(const QRawFont &raw, std::vector<quint32> glyphs)
{
    const QByteArray head = raw.fontTable("head"), loca = raw.fontTable("loca"), glyf = raw.fontTable("glyf");
    const int count = be16(raw.fontTable("maxp"), 4);
    const bool wide = qint16(be16(head, 50)) == 1;
    if (head.size() < 54 || count == 0 || loca.size() < (count + 1) * (wide ? 4 : 2))
        return {};
    const auto offset = [&](quint32 g) { return wide ? be32(loca, g * 4) : quint32(be16(loca, g * 2)) * 2; };
    std::vector<bool> keep(size_t(count), false);
    glyphs.push_back(0); // .notdef
    while (!glyphs.empty()) {
        const quint32 g = glyphs.back();
        glyphs.pop_back();
        if (g >= quint32(count) || keep[g])
            continue;
        keep[g] = true;
        const quint32 from = offset(g), to = offset(g + 1);
        if (to < from + 10 || to > quint32(glyf.size()) || qint16(be16(glyf, from)) >= 0)
            continue;
        // A composite glyph: its parts, each with its arguments and scale.
        for (quint32 at = from + 10; at + 4 <= to;) {
            const quint16 flags = be16(glyf, at);
            glyphs.push_back(be16(glyf, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2) +
                  ((flags & 0x0008)   ? 2
                   : (flags & 0x0040) ? 4
                   : (flags & 0x0080) ? 8
                                      : 0);
            if (!(flags & 0x0020))
                break;
        }
    }
    Bytes newGlyf, newLoca;
    for (quint32 g = 0; g < quint32(count); ++g) {
        put32(newLoca, quint32(newGlyf.size()));
        const quint32 from = offset(g), to = offset(g + 1);
        if (keep[g] && from < to && to <= quint32(glyf.size())) {
            newGlyf += withoutInstructions(glyf.constData() + from, to - from);
            newGlyf.resize((newGlyf.size() + 3) & ~size_t(3), '\0');
        }
    }
    put32(newLoca, quint32(newGlyf.size()));

    std::vector<std::pair<const char *, Bytes>> tables;
    for (const char *tag : kTrueTypeTables) {
        Bytes t;
        if (!std::strcmp(tag, "glyf")) {
            t = newGlyf;
        } else if (!std::strcmp(tag, "loca")) {
            t = newLoca;
        } else {
            const QByteArray data = raw.fontTable(tag);
            t.assign(data.constData(), size_t(data.size()));
        }
        if (!std::strcmp(tag, "head")) {
            std::memset(t.data() + 8, 0, 4); // the font's checksum, set below
            t[50] = 0;                       // long offsets in the location table
            t[51] = 1;
        }
        if (!t.empty())
            tables.emplace_back(tag, std::move(t));
    }
    const quint32 n = quint32(tables.size());
    quint32 power = 1, log = 0;
    while (power * 2 <= n)
        power *= 2, ++log;
    Bytes font;
    put32(font, 0x00010000);
    put16(font, n);
    put16(font, power * 16);
    put16(font, log);
    put16(font, n * 16 - power * 16);
    quint32 at = 12 + 16 * n;
    for (const auto &[tag, t] : tables) {
        font.append(tag, 4);
        put32(font, checksum(t));
        put32(font, at);
        put32(font, quint32(t.size()));
        at += (quint32(t.size()) + 3) & ~3u;
    }
    size_t headAt = 0;
    for (const auto &[tag, t] : tables) {
        if (!std::strcmp(tag, "head"))
            headAt = font.size();
        font += t;
        font.resize((font.size() + 3) & ~size_t(3), '\0');
    }
    const quint32 adjust = 0xB1B0AFBA - checksum(font);
    for (int i = 0; i < 4; ++i)
        font[headAt + 8 + size_t(i)] = char(adjust >> (24 - 8 * i));
    return font;
}

// The tables a TrueType program is made of, as trueTypeSubset reads them.
bool readableTrueType(const QRawFont &raw)
{
    const QByteArray head = raw.fontTable("head");
    const int count = be16(raw.fontTable("maxp"), 4);
    const bool wide = qint16(be16(head, 50)) == 1;
    return head.size() >= 54 && count > 0 && raw.fontTable("loca").size() >= (count + 1) * (wide ? 4 : 2) &&
           !raw.fontTable("glyf").isEmpty() && !raw.fontTable("hhea").isEmpty() && !raw.fontTable("hmtx").isEmpty();
}

struct Glyph {
    Bytes path; // glyph units, y up
    QRectF box; // glyph units, y up
};

// Where a glyph's code goes: a font resource (-1: drawn as a path), its code,
// and whether codes take two bytes.
struct Code {
    int resource;
    int code;
    bool wide;
};

// One face of a font file, as the page draws it: by its standard name, as a
// TrueType program of the glyphs used, from its outlines as Type 3 glyphs (a
// face of other outlines), or as plain paths (a face that may not be embedded).
struct Face {
    QRawFont raw;     // at kUnits pixels
    QString standard; // the standard font's name; empty when there is none
    bool bold = false, italic = false;
    bool embeddable = true;
    bool trueType = false;
    int standardFont = -1;            // its font resource, once used
    std::array<double, 256> widths{}; // per WinAnsi code, glyph units
    int program = -1;                 // the TrueType program's font resource, once used
    QHash<quint32, char32_t> used;    // its glyphs, with the characters they show
    QHash<quint32, double> advances;  // glyph units
    QHash<quint32, Glyph> glyphs;     // outlines
    // Per character below kTable: the glyph (0: none, uint max: not looked up).
    std::array<quint32, kTable> glyphOf;
    QHash<quint32, std::pair<int, int>> codes; // glyph -> Type 3 font resource, code
    int open = -1;                             // the Type 3 font taking new glyphs
};

struct Type3 {
    int resource;
    Face *face;
    std::vector<quint32> glyphs;
    std::vector<char32_t> chars;
};

// What the writer keeps of one of the canvas's fonts.
struct Use {
    QFont font; // the canvas's font it is for
    Face *face;
    double size;        // the em, in twips
    bool standard;      // drawn in the face's standard font
    bool shear = false; // italic that Qt slants itself (the face has no italic)
    bool twice = false; // bold that Qt draws twice (the face has no bold)
    double twiceOffset = 0;
    bool underline;
    double underlineY = 0, underlineWidth = 0; // px from the baseline, px
    QFont device;                              // the font on the device, for Qt's layout
};

struct Entry {
    Code code;
    quint32 glyph;
    double advance; // twips
};

} // namespace

struct PdfWriter::Impl {
    Sink sink;
    QSize paper;
    QPointF origin;
    const QPaintDevice *device;
    double twipsPerPx;
    bool good = true;

    Bytes out;
    qint64 written = 0;
    std::vector<qint64> offsets;
    std::vector<int> pages;

    // The page being drawn: its stream, and what waits to be added to it.
    Bytes page, text, extra, rules;
    bool pageOpen = false;
    bool matrix = false, sheared = false; // a text matrix is set in the pending text, slanted
    long long tx = 0, ty = 0;             // its line origin, in hundredths
    int font = -1;                        // the page's current font resource and size
    double fontSize = 0;
    bool fillBlack = true;
    QColor fill;
    QColor strokeColor;
    double strokeWidth = -1;
    QColor rulesColor;
    double rulesWidth = 0;

    std::vector<std::unique_ptr<Face>> faces;
    QHash<QString, Face *> faceByKey;
    std::vector<std::unique_ptr<Use>> uses;
    Use *last = nullptr;
    std::vector<Type3> type3;
    std::vector<std::pair<int, Face *>> standardFonts;
    std::vector<Face *> programs; // faces embedded as TrueType, in the order used
    int resources = 0;

    std::vector<int> pictures;        // their objects
    QHash<QByteArray, int> pictureOf; // a picture's whole content to its index
    std::vector<int> alphas;          // alpha values with their graphics state /A<n>

    z_stream z{};
    Bytes packed;

    // ---- output
    void put(const char *data, size_t n)
    {
        out.append(data, n);
        written += qint64(n);
        if (out.size() >= (1 << 20))
            drain();
    }
    void put(const Bytes &b) { put(b.data(), b.size()); }
    void put(const char *s) { put(s, std::strlen(s)); }
    void drain()
    {
        if (good && !out.empty() && !sink(out.data(), qsizetype(out.size())))
            good = false;
        out.clear();
    }
    int object()
    {
        offsets.push_back(0);
        return int(offsets.size()) - 1;
    }
    void begin(int n)
    {
        offsets[size_t(n)] = written;
        Bytes b;
        integer(b, n);
        b += " 0 obj\n";
        put(b);
    }
    void stream(int n, const Bytes &dict, const char *data, size_t size)
    {
        begin(n);
        Bytes b = "<<";
        b += dict;
        b += "/Length ";
        integer(b, qint64(size));
        b += ">>\nstream\n";
        put(b);
        put(data, size);
        put("\nendstream\nendobj\n");
    }
    const Bytes &deflate(const char *data, size_t size, int level)
    {
        packed.resize(compressBound(uLong(size)));
        uLongf n = uLongf(packed.size());
        if (level == kPageLevel) {
            // The page level's stream is reused from page to page.
            deflateReset(&z);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
            z.avail_in = uInt(size);
            z.next_out = reinterpret_cast<Bytef *>(packed.data());
            z.avail_out = uInt(packed.size());
            ::deflate(&z, Z_FINISH);
            n = uLongf(z.total_out);
        } else {
            compress2(reinterpret_cast<Bytef *>(packed.data()), &n, reinterpret_cast<const Bytef *>(data), uLong(size),
                      level);
        }
        packed.resize(n);
        return packed;
    }
    void compressed(int n, const Bytes &dict, const char *data, size_t size, int level)
    {
        const Bytes &p = deflate(data, size, level);
        stream(n, dict + "/Filter/FlateDecode", p.data(), p.size());
    }

    // ---- pages
    void openPage()
    {
        if (pageOpen)
            return;
        pageOpen = true;
        page.clear();
        // Twips, y down, from the printable area's top left.
        num(page, 0.05), page += "0 0 ", num(page, -0.05), num(page, origin.x()),
            num(page, paper.height() - origin.y()), page += "cm\n2 J\n";
        font = -1;
        fillBlack = true;
        fill = QColor();
        strokeColor = QColor();
        strokeWidth = -1;
    }
    void closePage()
    {
        openPage();
        flush();
        const int content = object();
        compressed(content, Bytes(), page.data(), page.size(), kPageLevel);
        const int p = object();
        begin(p);
        Bytes b = "<</Type /Page/Parent 2 0 R/MediaBox[0 0 ";
        integer(b, paper.width());
        b += ' ';
        integer(b, paper.height());
        b += "]/Resources 3 0 R/Contents ";
        integer(b, content);
        b += " 0 R>>\nendobj\n";
        put(b);
        pages.push_back(p);
        pageOpen = false;
    }
    // The pending texts, then what is drawn over them, then the rules.
    void flush()
    {
        if (!text.empty() || !extra.empty()) {
            if (!fillBlack) {
                page += "0 g\n";
                fillBlack = true;
                fill = QColor();
            }
            if (!text.empty()) {
                page += "BT\n";
                page += text;
                page += "ET\n";
                text.clear();
            }
            page += extra;
            extra.clear();
            matrix = false;
        }
        if (!rules.empty()) {
            const bool alpha = rulesColor.alpha() < 255;
            if (alpha) {
                page += "q\n";
                gstate(rulesColor.alpha());
            }
            if (alpha || rulesColor != strokeColor) {
                colour(page, rulesColor, "RG");
                if (!alpha)
                    strokeColor = rulesColor;
            }
            if (alpha || rulesWidth != strokeWidth) {
                num(page, rulesWidth), page += "w\n";
                if (!alpha)
                    strokeWidth = rulesWidth;
            }
            page += rules;
            page += "S\n";
            if (alpha)
                page += "Q\n";
            rules.clear();
        }
    }
    void gstate(int alpha)
    {
        auto it = std::find(alphas.begin(), alphas.end(), alpha);
        if (it == alphas.end())
            it = alphas.insert(alphas.end(), alpha);
        page += "/A";
        integer(page, alpha);
        page += " gs\n";
    }

    // ---- text
    // The pending text's line origin moves to (x, y), twips; slanted for a
    // face that Qt slants.
    void moveTo(double x, double y, bool slant)
    {
        const long long X = hundredths(x), Y = hundredths(y);
        if (!matrix || slant || sheared) {
            text += slant ? "1 0 0.3 -1 " : "1 0 0 -1 ";
            fixed(text, X, 100), text += ' ';
            fixed(text, Y, 100);
            text += " Tm\n";
            matrix = true;
            sheared = slant;
        } else {
            fixed(text, X - tx, 100), text += ' ';
            fixed(text, ty - Y, 100);
            text += " Td\n";
        }
        tx = X;
        ty = Y;
    }
    void useFont(int resource, double size)
    {
        if (resource == font && size == fontSize)
            return;
        font = resource;
        fontSize = size;
        text += "/F";
        integer(text, resource);
        text += ' ';
        num(text, size);
        text += "Tf\n";
    }

    Face *faceOf(const QRawFont &raw, bool bold, bool italic)
    {
        const QString key = raw.familyName().toLower() + u'|' + raw.styleName() + u'|' + QString::number(raw.weight()) +
                            u'|' + QString::number(int(raw.style()));
        if (Face *f = faceByKey.value(key))
            return f;
        auto face = std::make_unique<Face>();
        face->raw = raw;
        face->raw.setPixelSize(kUnits);
        face->glyphOf.fill(std::numeric_limits<quint32>::max());
        // The face's own style and licence (OS/2: fsType, fsSelection).
        const QByteArray os2 = raw.fontTable("OS/2");
        if (os2.size() >= 64) {
            const auto fsType = qFromBigEndian<quint16>(os2.constData() + 8);
            const auto selection = qFromBigEndian<quint16>(os2.constData() + 62);
            const auto weight = qFromBigEndian<quint16>(os2.constData() + 4);
            face->embeddable = (fsType & 0x000F) != 0x0002 && !(fsType & 0x0200);
            face->trueType = face->embeddable;
            face->bold = (selection & 0x20) || weight >= 600;
            face->italic = selection & 0x201;
        } else {
            face->bold = bold;
            face->italic = italic;
        }
        face->trueType = face->trueType && readableTrueType(raw);
        face->standard = standardName(raw.familyName().toLower(), face->bold, face->italic);
        if (!face->standard.isEmpty()) {
            for (int code = 32; code < 256; ++code) {
                const char16_t c = textfile::fromAnsi(QByteArray(1, char(code))).at(0).unicode();
                if (winAnsi(c) == code) {
                    const quint32 g = glyph(*face, c);
                    face->widths[size_t(code)] = g ? advance(*face, g) : 0;
                }
            }
        }
        Face *f = face.get();
        faces.push_back(std::move(face));
        faceByKey.insert(key, f);
        return f;
    }
    Use &use(const QFont &font)
    {
        // A font is known by what it is, not where it lies: the copy each
        // use keeps shares the canvas's font, which QFont compares first, so
        // the font met last is found at once, and a font made later at the
        // place of another is never taken for it. A document has few fonts.
        if (last && last->font == font)
            return *last;
        for (const auto &u : uses)
            if (u->font == font)
                return *(last = u.get());
        auto u = std::make_unique<Use>();
        u->font = font;
        u->device = QFont(font, device);
        const QRawFont raw = QRawFont::fromFont(u->device);
        const bool bold = font.weight() >= QFont::Bold, italic = font.style() != QFont::StyleNormal;
        u->face = faceOf(raw, bold, italic);
        // The size the font engine took (a whole number of device pixels).
        u->size = raw.pixelSize() * twipsPerPx;
        const QFontMetricsF fm(u->device);
        u->shear = italic && !u->face->italic;
        u->twice = bold && !u->face->bold;
        u->twiceOffset = 0.5 * fm.lineWidth() * twipsPerPx;
        u->standard = !u->face->standard.isEmpty() && !u->shear && !u->twice;
        u->underline = font.underline();
        if (u->underline) {
            // Where Qt's painter puts its underline: below the baseline, within the descent.
            const double offset = fm.underlinePos();
            double y = std::ceil(offset) + 0.5;
            if (offset <= fm.descent())
                y = std::min(y, fm.descent() - 0.5);
            u->underlineY = y;
            u->underlineWidth = fm.lineWidth();
        }
        last = u.get();
        uses.push_back(std::move(u));
        return *last;
    }

    quint32 glyph(Face &f, char32_t c)
    {
        if (c < kTable && f.glyphOf[c] != std::numeric_limits<quint32>::max())
            return f.glyphOf[c];
        QChar chars[2];
        int n = 0;
        if (QChar::requiresSurrogates(c)) {
            chars[0] = QChar(QChar::highSurrogate(c));
            chars[1] = QChar(QChar::lowSurrogate(c));
            n = 2;
        } else {
            chars[0] = QChar(char16_t(c));
            n = 1;
        }
        quint32 g[2] = {0, 0};
        int count = 2;
        if (!f.raw.glyphIndexesForChars(chars, n, g, &count) || count != 1)
            g[0] = 0;
        if (c < kTable)
            f.glyphOf[c] = g[0];
        return g[0];
    }
    double advance(Face &f, quint32 g)
    {
        const auto it = f.advances.constFind(g);
        if (it != f.advances.cend())
            return *it;
        QPointF a;
        f.raw.advancesForGlyphIndexes(&g, &a, 1, QRawFont::UseDesignMetrics);
        return *f.advances.insert(g, a.x());
    }
    const Glyph &outline(Face &f, quint32 g)
    {
        auto it = f.glyphs.find(g);
        if (it != f.glyphs.end())
            return *it;
        Glyph data;
        const QPainterPath p = f.raw.pathForGlyph(g);
        data.path = pathOf(p);
        const QRectF r = p.boundingRect();
        data.box = QRectF(QPointF(std::floor(r.left()), std::floor(-r.bottom())),
                          QPointF(std::ceil(r.right()), std::ceil(-r.top())));
        return *f.glyphs.insert(g, data);
    }
    // Where a glyph of the face goes: the face's TrueType program (the glyph
    // number is the code), a Type 3 font of its outlines, or a path.
    Code code(Face &f, quint32 g, char32_t c)
    {
        if (!f.embeddable)
            return {-1, 0, false};
        if (f.trueType) {
            if (f.program < 0) {
                f.program = ++resources;
                programs.push_back(&f);
            }
            auto it = f.used.find(g);
            if (it == f.used.end())
                f.used.insert(g, c);
            else if (!*it)
                *it = c;
            return {f.program, int(g), true};
        }
        const auto it = f.codes.constFind(g);
        if (it != f.codes.cend())
            return {it->first, it->second, false};
        if (f.open < 0 || type3[size_t(f.open)].glyphs.size() == 256) {
            f.open = int(type3.size());
            type3.push_back({++resources, &f, {}, {}});
        }
        Type3 &t = type3[size_t(f.open)];
        outline(f, g);
        t.glyphs.push_back(g);
        t.chars.push_back(c);
        const std::pair<int, int> r{t.resource, int(t.glyphs.size()) - 1};
        f.codes.insert(g, r);
        return {r.first, r.second, false};
    }
    int standardFont(Face &f)
    {
        if (f.standardFont < 0) {
            f.standardFont = ++resources;
            standardFonts.emplace_back(f.standardFont, &f);
        }
        return f.standardFont;
    }

    // A glyph drawn as a filled outline (a face that may not be embedded).
    void pathGlyph(Face &f, quint32 g, double x, double y, double size, bool slant)
    {
        const double s = size / kUnits;
        extra += "q ";
        num(extra, s), extra += "0 ", num(extra, slant ? 0.3 * s : 0), num(extra, -s), num(extra, x), num(extra, y);
        extra += "cm\n";
        extra += outline(f, g).path;
        extra += "f Q\n";
    }

    void place(const Use &u, double x, double y, const std::vector<Entry> &entries)
    {
        for (int pass = 0; pass < (u.twice ? 2 : 1); ++pass) {
            double cx = x + pass * u.twiceOffset;
            size_t i = 0;
            while (i < entries.size()) {
                const Code &e = entries[i].code;
                if (e.resource < 0) {
                    pathGlyph(*u.face, entries[i].glyph, cx, y, u.size, u.shear);
                    cx += entries[i].advance;
                    ++i;
                    continue;
                }
                moveTo(cx, y, u.shear);
                useFont(e.resource, u.size);
                text += '<';
                for (; i < entries.size() && entries[i].code.resource == e.resource; ++i) {
                    hex(text, unsigned(entries[i].code.code), e.wide ? 4 : 2);
                    cx += entries[i].advance;
                }
                text += ">Tj\n";
            }
        }
    }

    void underline(const Use &u, double x, double baseline, double width)
    {
        // As Qt's painter: from the whole pixel at or left of each end, a line of the font's thickness.
        const double k = twipsPerPx;
        const double x1 = std::floor(x / k) * k, x2 = std::floor((x + width) / k) * k;
        const double y = baseline + (u.underlineY - u.underlineWidth / 2) * k;
        num(extra, x1), num(extra, y), num(extra, x2 - x1), num(extra, u.underlineWidth * k);
        extra += "re f\n";
    }

    void show(double x, double baseline, const QFont &font, QStringView s)
    {
        openPage();
        Use &u = use(font);
        Face &f = *u.face;
        double width = 0;
        if (u.standard) {
            // Mostly the whole text is in the code page: one string.
            bool all = true;
            for (const QChar ch : s)
                if (!winAnsi(ch.unicode())) {
                    all = false;
                    break;
                }
            if (all) {
                moveTo(x, baseline, false);
                useFont(standardFont(f), u.size);
                text += '(';
                for (const QChar ch : s) {
                    const unsigned char b = winAnsi(ch.unicode());
                    if (b == '(' || b == ')' || b == '\\')
                        text += '\\';
                    text += char(b);
                    width += f.widths[b];
                }
                text += ")Tj\n";
                if (u.underline)
                    underline(u, x, baseline, width * u.size / kUnits);
                return;
            }
        }
        // Character by character: the standard font's codes, the face's own glyphs.
        std::vector<Entry> entries;
        entries.reserve(size_t(s.size()));
        for (const QChar ch : s) {
            const char16_t c = ch.unicode();
            if (u.standard) {
                if (const unsigned char b = winAnsi(c)) {
                    const double a = f.widths[b] * u.size / kUnits;
                    entries.push_back({{standardFont(f), b, false}, 0, a});
                    width += a;
                    continue;
                }
            }
            const quint32 g = single(c) ? glyph(f, c) : 0;
            if (!g) {
                laidOut(u, x, baseline, s);
                return;
            }
            const double a = advance(f, g) * u.size / kUnits;
            entries.push_back({code(f, g, c), g, a});
            width += a;
        }
        place(u, x, baseline, entries);
        if (u.underline)
            underline(u, x, baseline, width);
    }

    // A text that needs Qt's layout: its glyphs where Qt puts them, in the
    // faces Qt chose, as Type 3 glyphs (or paths).
    void laidOut(const Use &u, double x, double baseline, QStringView s)
    {
        // One line, as the painter draws a text at a point.
        QString str = s.toString();
        str.replace(QChar::LineSeparator, u' ').replace(QChar::ParagraphSeparator, u' ');
        QTextLayout layout(str, u.device, const_cast<QPaintDevice *>(device));
        QTextOption o;
        o.setWrapMode(QTextOption::NoWrap);
        o.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(o);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        if (first.isValid())
            first.setLineWidth(1e9);
        layout.endLayout();
        if (!first.isValid())
            return;
        const double k = twipsPerPx;
        const double top = baseline - first.ascent() * k;
        // The glyphs from left to right (Qt gives them font by font), so the
        // text copies out in the order it reads.
        struct Placed {
            double x, y, size;
            Face *face;
            quint32 glyph;
            char32_t c;
        };
        std::vector<Placed> placed;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            Face &f = *faceOf(raw, false, false);
            const double size = raw.pixelSize() * k;
            // Which character each glyph shows, for copying the text out.
            QHash<quint32, char32_t> chars;
            for (qsizetype i = 0; i < str.size(); ++i) {
                char32_t c = str.at(i).unicode();
                if (str.at(i).isHighSurrogate() && i + 1 < str.size())
                    c = QChar::surrogateToUcs4(str.at(i), str.at(i + 1)), ++i;
                if (const quint32 g = glyph(f, c))
                    chars.insert(g, c);
            }
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                placed.push_back({x + positions[i].x() * k, top + positions[i].y() * k, size, &f, glyphs[i],
                                  chars.value(glyphs[i])});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.x < b.x; });
        for (const Placed &p : placed) {
            if (!p.face->embeddable) {
                pathGlyph(*p.face, p.glyph, p.x, p.y, p.size, false);
                continue;
            }
            const Code c = code(*p.face, p.glyph, p.c);
            moveTo(p.x, p.y, false);
            useFont(c.resource, p.size);
            text += '<';
            hex(text, unsigned(c.code), c.wide ? 4 : 2);
            text += ">Tj\n";
        }
        if (u.underline)
            underline(u, x, baseline, first.naturalTextWidth() * k);
    }

    // ---- pictures
    int picture(const QImage &source)
    {
        // A picture drawn again (a logo on every page) is written once. It is
        // known by all that decides what is written: format, size, colour
        // table (colours and alpha) and the pixels of each line without the
        // padding after them. The whole content is the key, so two pictures
        // whose hashes meet are still compared byte by byte.
        const QList<QRgb> colours = source.colorTable();
        const size_t line = (size_t(source.width()) * size_t(source.depth()) + 7) / 8;
        QByteArray key;
        key.reserve(
            qsizetype(4 * sizeof(quint64) + size_t(colours.size()) * sizeof(QRgb) + line * size_t(source.height())));
        for (const quint64 v :
             {quint64(source.width()), quint64(source.height()), quint64(source.format()), quint64(colours.size())})
            key.append(reinterpret_cast<const char *>(&v), sizeof v);
        key.append(reinterpret_cast<const char *>(colours.constData()), qsizetype(colours.size() * sizeof(QRgb)));
        for (int y = 0; y < source.height(); ++y)
            key.append(reinterpret_cast<const char *>(source.constScanLine(y)), qsizetype(line));
        if (const auto it = pictureOf.constFind(key); it != pictureOf.cend())
            return *it;
        const bool gray = source.isGrayscale();
        const QImage img = source.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        const int w = img.width(), h = img.height();
        const size_t row = size_t(w) * (gray ? 1 : 3);
        Bytes data;
        data.reserve(row * size_t(h));
        for (int y = 0; y < h; ++y)
            data.append(reinterpret_cast<const char *>(img.constScanLine(y)), row);
        int mask = 0;
        if (source.hasAlphaChannel()) {
            const QImage a = source.convertToFormat(QImage::Format_Alpha8);
            Bytes alpha;
            bool opaque = true;
            for (int y = 0; y < h; ++y) {
                const char *line = reinterpret_cast<const char *>(a.constScanLine(y));
                alpha.append(line, size_t(w));
                for (int x = 0; x < w && opaque; ++x)
                    opaque = static_cast<unsigned char>(line[x]) == 255;
            }
            if (!opaque) {
                mask = object();
                Bytes dict = "/Type/XObject/Subtype/Image/Width ";
                integer(dict, w);
                dict += "/Height ";
                integer(dict, h);
                dict += "/ColorSpace/DeviceGray/BitsPerComponent 8";
                compressed(mask, dict, alpha.data(), alpha.size(), Z_DEFAULT_COMPRESSION);
            }
        }
        const int n = object();
        Bytes dict = "/Type/XObject/Subtype/Image/Width ";
        integer(dict, w);
        dict += "/Height ";
        integer(dict, h);
        dict += gray ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB";
        dict += "/BitsPerComponent 8";
        if (mask) {
            dict += "/SMask ";
            integer(dict, mask);
            dict += " 0 R";
        }
        compressed(n, dict, data.data(), data.size(), Z_DEFAULT_COMPRESSION);
        const int index = int(pictures.size());
        pictures.push_back(n);
        pictureOf.insert(key, index);
        return index;
    }

    // ---- the end of the file
    // The characters that a font's codes show, for copying the text out: a
    // ToUnicode map of one- or two-byte codes. Returns its object.
    int toUnicode(const std::vector<std::pair<int, char32_t>> &codes, int bytes)
    {
        Bytes cmap = "/CIDInit/ProcSet findresource begin 12 dict begin begincmap\n"
                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                     "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n1 begincodespacerange";
        cmap += bytes == 1 ? "<00><FF>" : "<0000><FFFF>";
        cmap += "endcodespacerange\n";
        std::vector<std::pair<int, char32_t>> mapped;
        for (const auto &m : codes)
            if (m.second)
                mapped.push_back(m);
        for (size_t i = 0; i < mapped.size(); i += 100) {
            const size_t end = std::min(mapped.size(), i + 100);
            integer(cmap, qint64(end - i));
            cmap += " beginbfchar\n";
            for (size_t j = i; j < end; ++j) {
                cmap += '<';
                hex(cmap, unsigned(mapped[j].first), 2 * bytes);
                cmap += "><";
                const char32_t c = mapped[j].second;
                if (QChar::requiresSurrogates(c)) {
                    hex(cmap, QChar::highSurrogate(c), 4);
                    hex(cmap, QChar::lowSurrogate(c), 4);
                } else {
                    hex(cmap, unsigned(c), 4);
                }
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap CMapName currentdict/defineresource pop end end\n";
        const int n = object();
        compressed(n, Bytes(), cmap.data(), cmap.size(), Z_DEFAULT_COMPRESSION);
        return n;
    }

    // A face embedded as the TrueType program of the glyphs it showed, as Qt
    // embeds it: a Type 0 font whose codes are the glyph numbers. Returns the
    // font's object.
    int program(Face &f, size_t index)
    {
        std::vector<std::pair<int, char32_t>> glyphs;
        for (auto it = f.used.cbegin(); it != f.used.cend(); ++it)
            glyphs.emplace_back(int(it.key()), it.value());
        std::sort(glyphs.begin(), glyphs.end());
        std::vector<quint32> numbers;
        for (const auto &g : glyphs)
            numbers.push_back(quint32(g.first));
        const Bytes font = trueTypeSubset(f.raw, numbers);
        const int file = object();
        Bytes dict = "/Length1 ";
        integer(dict, qint64(font.size()));
        compressed(file, dict, font.data(), font.size(), Z_DEFAULT_COMPRESSION);

        // The name: a subset tag and the face's name.
        Bytes name;
        for (size_t i = 0, v = index; i < 6; ++i, v /= 26)
            name += char('A' + v % 26);
        name += '+';
        for (const QChar c : f.raw.familyName() + u'-' + f.raw.styleName())
            if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-'))
                name += char(c.unicode());
        const QByteArray head = f.raw.fontTable("head"), hhea = f.raw.fontTable("hhea"), os2 = f.raw.fontTable("OS/2"),
                         post = f.raw.fontTable("post");
        const double unit = kUnits / std::max<int>(1, be16(head, 18));
        const auto metric = [&](const QByteArray &t, int at) { return qint16(be16(t, at)) * unit; };
        const double ascent = metric(hhea, 4);
        const int descriptor = object();
        begin(descriptor);
        Bytes b = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
        integer(b, 4 + (f.italic ? 64 : 0) + (be32(post, 12) ? 1 : 0));
        b += "/FontBBox[";
        for (const int at : {36, 38, 40, 42})
            num(b, metric(head, at), 1);
        b += "]/ItalicAngle ";
        num(b, qint32(be32(post, 4)) / 65536.0, 10);
        b += "/Ascent ";
        num(b, ascent, 1);
        b += "/Descent ";
        num(b, metric(hhea, 6), 1);
        b += "/CapHeight ";
        num(b, be16(os2, 0) >= 2 && os2.size() >= 90 ? metric(os2, 88) : ascent, 1);
        b += "/StemV 80/FontFile2 ";
        integer(b, file);
        b += " 0 R>>\nendobj\n";
        put(b);

        const int cid = object();
        begin(cid);
        b = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
            "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
        integer(b, descriptor);
        b += " 0 R/CIDToGIDMap/Identity/W[";
        for (const auto &g : glyphs) {
            integer(b, g.first);
            b += '[';
            num(b, advance(f, quint32(g.first)));
            b += ']';
        }
        b += "]>>\nendobj\n";
        put(b);

        const int unicode = toUnicode(glyphs, 2);
        const int n = object();
        begin(n);
        b = "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
        integer(b, cid);
        b += " 0 R]/ToUnicode ";
        integer(b, unicode);
        b += " 0 R>>\nendobj\n";
        put(b);
        return n;
    }

    void finishFile()
    {
        closePage();
        Bytes fontsDict;
        for (const auto &[resource, face] : standardFonts) {
            const int n = object();
            begin(n);
            Bytes b = "<</Type/Font/Subtype/Type1/BaseFont/";
            b += face->standard.toStdString();
            b += "/Encoding/WinAnsiEncoding/FirstChar 32/LastChar 255/Widths[";
            for (int c = 32; c < 256; ++c)
                num(b, face->widths[size_t(c)]);
            b += "]>>\nendobj\n";
            put(b);
            fontsDict += "/F";
            integer(fontsDict, resource);
            fontsDict += ' ';
            integer(fontsDict, n);
            fontsDict += " 0 R";
        }
        for (const Type3 &t : type3) {
            Bytes procs, differences, widths;
            QRectF box;
            for (size_t i = 0; i < t.glyphs.size(); ++i) {
                const Glyph &g = t.face->glyphs[t.glyphs[i]];
                const double width = advance(*t.face, t.glyphs[i]);
                Bytes proc;
                num(proc, width), proc += "0 ";
                for (const double v : {g.box.left(), g.box.top(), g.box.right(), g.box.bottom()})
                    num(proc, v, 1);
                proc += "d1\n";
                proc += g.path;
                proc += "f\n";
                const int n = object();
                compressed(n, Bytes(), proc.data(), proc.size(), Z_DEFAULT_COMPRESSION);
                box = box.united(g.box);
                Bytes name = "/g";
                integer(name, t.glyphs[i]);
                procs += name;
                procs += ' ';
                integer(procs, n);
                procs += " 0 R";
                differences += name;
                num(widths, width);
            }
            std::vector<std::pair<int, char32_t>> mapped;
            for (size_t i = 0; i < t.chars.size(); ++i)
                mapped.emplace_back(int(i), t.chars[i]);
            const int unicode = toUnicode(mapped, 1);
            const int n = object();
            begin(n);
            Bytes b = "<</Type/Font/Subtype/Type3/FontMatrix[0.001 0 0 0.001 0 0]/FontBBox[";
            for (const double v : {box.left(), box.top(), box.right(), box.bottom()})
                num(b, v, 1);
            b += "]/Resources<<>>/CharProcs<<";
            b += procs;
            b += ">>/Encoding<</Type/Encoding/Differences[0";
            b += differences;
            b += "]>>/FirstChar 0/LastChar ";
            integer(b, qint64(t.glyphs.size()) - 1);
            b += "/Widths[";
            b += widths;
            b += "]/ToUnicode ";
            integer(b, unicode);
            b += " 0 R>>\nendobj\n";
            put(b);
            fontsDict += "/F";
            integer(fontsDict, t.resource);
            fontsDict += ' ';
            integer(fontsDict, n);
            fontsDict += " 0 R";
        }
        for (size_t index = 0; index < programs.size(); ++index) {
            const int n = program(*programs[index], index);
            fontsDict += "/F";
            integer(fontsDict, programs[index]->program);
            fontsDict += ' ';
            integer(fontsDict, n);
            fontsDict += " 0 R";
        }

        begin(3);
        Bytes b = "<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<";
        b += fontsDict;
        b += ">>/XObject<<";
        for (size_t i = 0; i < pictures.size(); ++i) {
            b += "/I";
            integer(b, qint64(i));
            b += ' ';
            integer(b, pictures[i]);
            b += " 0 R";
        }
        b += ">>/ExtGState<<";
        for (const int a : alphas) {
            b += "/A";
            integer(b, a);
            b += "<</ca ";
            num(b, a / 255.0, 1000);
            b += "/CA ";
            num(b, a / 255.0, 1000);
            b += ">>";
        }
        b += ">>>>\nendobj\n";
        put(b);

        begin(2);
        b = "<</Type /Pages/Count ";
        integer(b, qint64(pages.size()));
        b += "/Kids[";
        for (const int p : pages) {
            integer(b, p);
            b += " 0 R ";
        }
        b += "]>>\nendobj\n";
        put(b);

        begin(1);
        put("<</Type/Catalog/Pages 2 0 R>>\nendobj\n");

        begin(4);
        b = "<</Producer(Fenvora)/CreationDate(D:";
        b += QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
        b += "Z)>>\nendobj\n";
        put(b);

        const qint64 xref = written;
        b = "xref\n0 ";
        integer(b, qint64(offsets.size()));
        b += "\n0000000000 65535 f \n";
        for (size_t i = 1; i < offsets.size(); ++i) {
            char entry[21];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets[i]));
            b.append(entry, 20);
        }
        b += "trailer\n<</Size ";
        integer(b, qint64(offsets.size()));
        b += "/Root 1 0 R/Info 4 0 R>>\nstartxref\n";
        integer(b, xref);
        b += "\n%%EOF\n";
        put(b);
        drain();
    }
};

PdfWriter::PdfWriter(Sink sink, QSize paper, QPointF origin, const QPaintDevice *device) : d_(std::make_unique<Impl>())
{
    d_->sink = std::move(sink);
    d_->paper = paper;
    d_->origin = origin;
    d_->device = device;
    d_->twipsPerPx = 1440.0 / device->logicalDpiX();
    deflateInit(&d_->z, kPageLevel);
    // Catalog, page tree, the pages' resources and the document's information.
    d_->offsets.assign(5, 0);
    d_->put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfWriter::~PdfWriter()
{
    deflateEnd(&d_->z);
}

void PdfWriter::text(double x, double baseline, const QFont &font, QStringView text)
{
    if (!text.isEmpty())
        d_->show(x, baseline, font, text);
}

void PdfWriter::line(double x1, double y1, double x2, double y2, double width, const QColor &color)
{
    Impl &d = *d_;
    d.openPage();
    if (!d.rules.empty() && (color != d.rulesColor || width != d.rulesWidth))
        d.flush();
    d.rulesColor = color;
    d.rulesWidth = width;
    Bytes &r = d.rules;
    num(r, x1), num(r, y1), r += "m ", num(r, x2), num(r, y2), r += "l\n";
}

void PdfWriter::fillRect(double x, double y, double width, double height, const QColor &color)
{
    Impl &d = *d_;
    d.openPage();
    d.flush();
    Bytes &p = d.page;
    const bool alpha = color.alpha() < 255;
    if (alpha) {
        p += "q\n";
        d.gstate(color.alpha());
    }
    if (alpha || d.fillBlack || color != d.fill) {
        colour(p, color, "rg");
        if (!alpha) {
            d.fill = color;
            d.fillBlack = false;
        }
    }
    num(p, x), num(p, y), num(p, width), num(p, height), p += "re f\n";
    if (alpha)
        p += "Q\n";
}

void PdfWriter::image(double x, double y, double width, double height, const QImage &image)
{
    Impl &d = *d_;
    if (image.isNull())
        return;
    d.openPage();
    d.flush();
    const int n = d.picture(image);
    Bytes &p = d.page;
    p += "q ";
    num(p, width), p += "0 0 ", num(p, -height), num(p, x), num(p, y + height), p += "cm /I";
    integer(p, n);
    p += " Do Q\n";
}

void PdfWriter::newPage()
{
    d_->closePage();
}

void PdfWriter::finish()
{
    d_->finishFile();
}

bool PdfWriter::ok() const
{
    return d_->good;
}

} // namespace printing
