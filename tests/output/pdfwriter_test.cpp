/*
 * Tests the PDF writer by writing documents into a byte array or a file and reading them back with
 * a small reader that follows the cross-reference table, loads the fonts listed in object 3's
 * resources and interprets each page's content operators into texts, strokes, fills and placed
 * pictures. Tests either drive printing::PdfWriter directly, through a sink lambda that appends
 * the bytes, or go through the canvas that printToPdf selects. The results are compared with what
 * Qt measures on a high-resolution PDF QPrinter. The reader expects object 2 to be the page tree
 * and object 3 the shared resources. init fixes the clock and the environment, and cleanup returns
 * output to the system printer.
 */
#include "output/pdfwriter.h"

#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRawFont>
#include <QRegularExpression>
#include <QTransform>
#include <QtEndian>
#include <cmath>
#include <zlib.h>

namespace {

// Uncompresses a whole zlib stream. The buffer starts at 8 times the input, or 4096 bytes if that
// is more, and is quadrupled each time zlib reports Z_BUF_ERROR (1000 bytes in: 8000, then 32000).
// Any other error gives an empty array, so a comparison against expected bytes fails.
QByteArray inflate(const QByteArray &in)
{
    QByteArray out(std::max<qsizetype>(in.size() * 8, 4096), Qt::Uninitialized);
    for (;;) {
        uLongf n = uLongf(out.size());
        const int r = uncompress(reinterpret_cast<Bytef *>(out.data()), &n,
                                 reinterpret_cast<const Bytef *>(in.constData()), uLong(in.size()));
        if (r == Z_BUF_ERROR) {
            out.resize(out.size() * 4);
            continue;
        }
        if (r != Z_OK)
            return {};
        // uncompress has set n to the bytes actually written, so the spare room is cut off.
        out.resize(qsizetype(n));
        return out;
    }
}

// A font of the file, as the page's resources name it.
struct Font {
    // Set by readFonts: "Type0" for a Type0 font, "Type3" for a Type 3 font, and otherwise the
    // text after "/BaseFont/".
    QString base;  // the standard font's name, "Type0" (an embedded TrueType program) or "Type3"
    // 2 for Type0 fonts, whose codes are glyph numbers, and 1 for simple fonts.
    int bytes = 1; // per code
    // Keyed by code, or by glyph for Type0, in thousandths of the font size as the file writes
    // them.
    QHash<int, double> widths;
    // Filled from a ToUnicode map. When it is empty, decode reads the bytes in the ANSI code page
    // instead.
    QHash<int, QString> unicode; // an embedded font's codes
    // Splits the string into codes of `bytes` bytes each, high byte first for two-byte codes; a
    // trailing odd byte is dropped. With bytes 2, the bytes 0x01 0x2A give code 298.
    std::vector<int> codes(const QByteArray &s) const
    {
        std::vector<int> out;
        for (qsizetype i = 0; i + bytes <= s.size(); i += bytes)
            out.push_back(bytes == 1 ? uchar(s[i]) : (uchar(s[i]) << 8) | uchar(s[i + 1]));
        return out;
    }
    QString decode(const QByteArray &s) const
    {
        if (unicode.isEmpty())
            return textfile::fromAnsi(s);
        QString text;
        // A code missing from the map shows as "?", so the decoded text no longer matches the
        // expected one.
        for (const int c : codes(s))
            text += unicode.value(c, QStringLiteral("?"));
        return text;
    }
    // Sums each code's width scaled by size/1000; a code without a width counts as zero. A width
    // of 556 at size 200 adds 111.2.
    double advance(const QByteArray &s, double size) const
    {
        double w = 0;
        for (const int c : codes(s))
            w += widths.value(c) * size / 1000;
        return w;
    }
};

// A text shown on a page, in the page's twips.
struct Shown {
    // The origin of the text matrix when Tj ran, in the coordinates under the page's base matrix;
    // later cm operators are not applied to it.
    QPointF at;
    // Points into the owning Pdf's fonts_, which is filled only in its constructor; null when Tf
    // named a font absent from the resources.
    const Font *font;
    // The Tf size, in the same units as the position, so 10 points show as 200.
    double size;
    QByteArray codes;
    QString text() const { return font->decode(codes); }
    double width() const { return font->advance(codes, size); }
};
// One segment of a stroked path, with the line width and stroke colour in force at S.
struct Stroke {
    QLineF line;
    double width;
    QColor color;
};
struct Fill {
    QRectF rect;
    QColor color;
    QByteArray state; // the graphics state in force (/A<alpha>), empty for none
};
struct Placed {
    // The current matrix at Do, applied to the picture's unit square.
    QTransform matrix; // the unit square to the page
    // The XObject's resource name, without the slash.
    QByteArray name;
};
struct Page {
    // The page's first cm, kept apart; every other recorded coordinate is in the space it maps to
    // points.
    QTransform base; // twips to points
    // The "/MediaBox[...]" text as written, brackets included.
    QByteArray media;
    std::vector<Shown> texts;
    std::vector<Stroke> strokes;
    std::vector<Fill> fills;
    std::vector<Placed> pictures;
};

// The PDF as this program writes it, read back through its cross-reference
// table, with the operators of its pages interpreted.
class Pdf {
public:
    // Reads the offset after the last "startxref", expects "xref" there followed by a "0 n" line,
    // then takes the first 10 digits of each 20-byte entry as that object's offset. If "xref" is
    // not found, the table stays empty, objects() is 0 and consistent() fails.
    explicit Pdf(const QByteArray &bytes) : b_(bytes)
    {
        const qsizetype sx = b_.lastIndexOf("startxref\n");
        const qint64 xref = b_.mid(sx + 10).split('\n').value(0).toLongLong();
        const QList<QByteArray> head = b_.mid(xref, 40).split('\n');
        if (head.value(0) != "xref")
            return;
        const int n = head.value(1).split(' ').value(1).toInt();
        // The first entry follows the two header lines and their two newlines: for "xref" and "0
        // 12" it starts at xref + 10.
        const qint64 at = xref + head[0].size() + head[1].size() + 2;
        for (int i = 0; i < n; ++i)
            offsets_.push_back(b_.mid(at + 20 * i, 10).toLongLong());
        // The fonts come last because readFonts finds objects through the offsets just read.
        readFonts();
    }
    // Counts table entries, including entry 0.
    int objects() const { return int(offsets_.size()); }
    // Every entry of the table points at its object.
    bool consistent() const
    {
        // Entry 0 is the head of the free list and has no object, so checking starts at 1.
        for (int i = 1; i < objects(); ++i)
            if (!b_.mid(offsets_[size_t(i)]).startsWith(QByteArray::number(i) + " 0 obj\n"))
                return false;
        return objects() > 4 && b_.startsWith("%PDF-1.4") && b_.endsWith("%%EOF\n");
    }
    // Returns the object from its header up to the dictionary's closing ">>" when a stream follows
    // it, the +2 keeping the ">>". Otherwise it returns everything up to "\nendobj". offsets_.at
    // throws for an unknown object number.
    QByteArray dict(int n) const
    {
        const qint64 start = offsets_.at(size_t(n));
        const qsizetype end = b_.indexOf("\nendobj", start), stream = b_.indexOf(">>\nstream\n", start);
        const qsizetype to = stream >= 0 && stream < end ? stream + 2 : end;
        return b_.mid(start, to - start);
    }
    QByteArray data(int n) const
    {
        const QByteArray d = dict(n);
        const qint64 length = number(d, "/Length");
        // The stream bytes begin right after the dictionary and the 8 bytes of "\nstream\n";
        // /Length is read as a direct number.
        const QByteArray raw = b_.mid(offsets_.at(size_t(n)) + d.size() + 8, length);
        return d.contains("/FlateDecode") ? inflate(raw) : raw;
    }
    // Finds the key, optional whitespace and a signed integer, and gives 0 when none matches. A
    // key that ends in '[', as "/DescendantFonts[", reads the first object number inside the
    // bracket.
    static qint64 number(const QByteArray &dict, const char *key)
    {
        // A key ending in a letter is not the start of a longer one ("/Length" of "/Length1").
        const QString k = QString::fromLatin1(key);
        // For "/Length" the lookahead rejects "/Length1 5000", which would otherwise be read as 1.
        const QRegularExpression re(QRegularExpression::escape(k) + (k.back().isLetter() ? "(?![A-Za-z0-9])" : "") +
                                    "\\s*(-?\\d+)");
        return re.match(QString::fromLatin1(dict)).captured(1).toLongLong();
    }
    // Returns the items between the first '[' after the key and the next ']', with runs of
    // whitespace collapsed so single spaces split them.
    static QList<QByteArray> list(const QByteArray &dict, const char *key)
    {
        const qsizetype at = dict.indexOf(key);
        const qsizetype open = dict.indexOf('[', at), close = dict.indexOf(']', open);
        return dict.mid(open + 1, close - open - 1).simplified().split(' ');
    }
    QList<int> pages() const
    {
        QList<int> out;
        const QList<QByteArray> kids = list(dict(2), "/Kids");
        // /Kids holds "n 0 R" triples; the first of each is a page's object number, and a partial
        // triple at the end is ignored.
        for (qsizetype i = 0; i + 2 < kids.size(); i += 3)
            out << kids[i].toInt();
        return out;
    }
    Page page(int index) const;
    const Font *font(const QByteArray &name) const
    {
        // Names are stored without the leading slash, as Tf passes them.
        const auto it = fonts_.find(name);
        return it == fonts_.end() ? nullptr : &*it;
    }

private:
    // Reads each "/Fn m 0 R" entry inside object 3's /Font<< >> dictionary. A Type0 font takes its
    // glyph widths from its descendant font's /W array. A simple font takes them from /Widths,
    // starting at /FirstChar.
    void readFonts()
    {
        const QByteArray resources = dict(3);
        const qsizetype from = resources.indexOf("/Font<<"), to = resources.indexOf(">>", from);
        static const QRegularExpression entry(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
        for (const auto &m : entry.globalMatch(QString::fromLatin1(resources.mid(from, to - from)))) {
            const QByteArray d = dict(m.captured(2).toInt());
            Font f;
            if (d.contains("/Subtype/Type0")) {
                f.base = QStringLiteral("Type0");
                f.bytes = 2;
                // The glyph widths: "[glyph [width] glyph [width] ...]".
                const QByteArray cid = dict(int(number(d, "/DescendantFonts[")));
                const qsizetype w = cid.indexOf("/W[");
                // Matches a glyph number followed by a bracket holding one width, as "12[556]".
                static const QRegularExpression entry(QStringLiteral("(\\d+)\\[\\s*([-\\d.]+)\\s*\\]"));
                for (const auto &e : entry.globalMatch(QString::fromLatin1(cid.mid(w + 3))))
                    f.widths.insert(e.captured(1).toInt(), e.captured(2).toDouble());
            } else {
                const QList<QByteArray> widths = list(d, "/Widths");
                const int first = int(number(d, "/FirstChar"));
                // With /FirstChar 32, the first width goes to code 32, the second to code 33, and
                // so on.
                for (qsizetype i = 0; i < widths.size(); ++i)
                    f.widths.insert(first + int(i), widths[i].toDouble());
                f.base = d.contains("/Subtype/Type3")
                             ? QStringLiteral("Type3")
                             : QString::fromLatin1(d.mid(d.indexOf("/BaseFont/") + 10).split('/').value(0));
            }
            // Each bfchar pair maps a 2- or 4-digit hex code to UTF-16 big-endian units:
            // "<0041><00E7>" maps code 0x41 to "ç". A character outside the BMP stays two units,
            // as QString holds it.
            if (d.contains("/ToUnicode")) {
                static const QRegularExpression pair(QStringLiteral("<([0-9A-F]{2,4})><([0-9A-F]+)>"));
                const QByteArray cmap = data(int(number(d, "/ToUnicode")));
                // Searching from "beginbfchar" keeps hex pairs written earlier in the map from
                // being read as mappings.
                for (const auto &p : pair.globalMatch(QString::fromLatin1(cmap.mid(cmap.indexOf("beginbfchar"))))) {
                    const QByteArray utf16 = QByteArray::fromHex(p.captured(2).toLatin1());
                    QString s;
                    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
                        s += QChar(char16_t((uchar(utf16[i]) << 8) | uchar(utf16[i + 1])));
                    f.unicode.insert(p.captured(1).toInt(nullptr, 16), s);
                }
            }
            // Keyed by the name without its slash, e.g. "F1".
            fonts_.insert(m.captured(1).toLatin1(), f);
        }
    }
    QByteArray b_;
    std::vector<qint64> offsets_;
    QHash<QByteArray, Font> fonts_;
};

// The content operators this program writes, interpreted.
Page Pdf::page(int index) const
{
    Page pg;
    const QByteArray d = dict(pages().at(index));
    pg.media = d.mid(d.indexOf("/MediaBox"), d.indexOf(']', d.indexOf("/MediaBox")) - d.indexOf("/MediaBox") + 1);
    // /Contents is read as a single stream object.
    const QByteArray s = data(int(number(d, "/Contents")));
    struct Token {
        bool op = false;
        double number = 0;
        QByteArray text;
    };
    std::vector<Token> operands;
    // ctm is the matrix after the base, line the text matrix, saved the one level that q keeps.
    QTransform ctm, line, saved;
    bool based = false;
    QColor fill = Qt::black, stroke = Qt::black, savedFill, savedStroke;
    double width = 1, size = 0;
    const Font *font = nullptr;
    QByteArray state;
    QPointF from;
    std::vector<QLineF> path;
    std::vector<QRectF> rects;
    // Operand i as a number; string and name operands read as 0.
    const auto n = [&operands](size_t i) { return operands[i].number; };
    qsizetype i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(uchar(c))) {
            ++i;
            continue;
        }
        Token t;
        // A literal string counts nesting depth over unescaped parentheses and leaves out the
        // closing one. A backslash takes the next character as it is, except n, which becomes a
        // newline: "(a\(b)" gives "a(b".
        if (c == '(') {
            int depth = 1;
            for (++i; i < s.size() && depth > 0; ++i) {
                char ch = s[i];
                if (ch == '\\') {
                    ch = s[++i];
                    t.text += ch == 'n' ? '\n' : ch;
                    continue;
                }
                depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
                if (depth > 0)
                    t.text += ch;
            }
        } else if (c == '<') {
            const qsizetype end = s.indexOf('>', i);
            t.text = QByteArray::fromHex(s.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '/' || std::isalpha(uchar(c))) {
            const qsizetype start = i++;
            while (i < s.size() && (std::isalnum(uchar(s[i])) || s[i] == '*'))
                ++i;
            t.text = s.mid(start, i - start);
            t.op = c != '/';
        } else {
            // Anything else is read as a number: its first character, then digits and dots, so
            // "-12.5" gives -12.5.
            const qsizetype start = i++;
            while (i < s.size() && (std::isdigit(uchar(s[i])) || s[i] == '.'))
                ++i;
            t.number = s.mid(start, i - start).toDouble();
        }
        if (!t.op) {
            operands.push_back(t);
            continue;
        }
        const QByteArray &op = t.text;
        if (op == "cm") {
            const QTransform m(n(0), n(1), n(2), n(3), n(4), n(5));
            // The first cm on the page becomes its base. Later ones are put in front of the
            // current matrix, as PDF concatenates them.
            if (!based) {
                pg.base = m;
                based = true;
            } else {
                ctm = m * ctm;
            }
        } else if (op == "BT") {
            line = QTransform();
        } else if (op == "Tm") {
            line = QTransform(n(0), n(1), n(2), n(3), n(4), n(5));
        } else if (op == "Td") {
            // A translation applied before the current line matrix, matching Td's effect on the
            // line matrix.
            line = QTransform::fromTranslate(n(0), n(1)) * line;
        } else if (op == "Tf") {
            font = this->font(operands[0].text.mid(1));
            size = n(1);
        } else if (op == "Tj") {
            // The text matrix is not advanced after showing, so a position is right only for a
            // string placed by its own Td or Tm.
            pg.texts.push_back({line.map(QPointF(0, 0)), font, size, operands[0].text});
        } else if (op == "rg") {
            fill = QColor::fromRgbF(float(n(0)), float(n(1)), float(n(2)));
        } else if (op == "g") {
            fill = QColor::fromRgbF(float(n(0)), float(n(0)), float(n(0)));
        } else if (op == "RG") {
            stroke = QColor::fromRgbF(float(n(0)), float(n(1)), float(n(2)));
        } else if (op == "w") {
            width = n(0);
        } else if (op == "gs") {
            // The graphics-state name stays in force for later fills until the next Q.
            state = operands[0].text;
        } else if (op == "m") {
            from = QPointF(n(0), n(1));
        } else if (op == "l") {
            path.emplace_back(from, QPointF(n(0), n(1)));
        } else if (op == "S") {
            // Every segment gathered since the last stroke gets the width and colour current at S.
            for (const QLineF &l : path)
                pg.strokes.push_back({l, width, stroke});
            path.clear();
        } else if (op == "re") {
            rects.emplace_back(n(0), n(1), n(2), n(3));
        } else if (op == "f") {
            for (const QRectF &r : rects)
                pg.fills.push_back({r, fill, state});
            rects.clear();
        } else if (op == "q") {
            // Only one level is kept; a nested q overwrites the saved values.
            saved = ctm;
            savedFill = fill;
            savedStroke = stroke;
        } else if (op == "Q") {
            ctm = saved;
            fill = savedFill;
            stroke = savedStroke;
            // Q also drops the graphics state, so a fill after it records an empty state.
            state.clear();
        } else if (op == "Do") {
            pg.pictures.push_back({ctm, operands[0].text.mid(1)});
        }
        // Cleared after every operator, including ones this reader ignores, so stray operands
        // never reach the next operator.
        operands.clear();
    }
    return pg;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, which Pdf then finds inconsistent.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A font as the canvas makes it (name mapping, sizes, no shaping).
struct Fonts {
    // A single recorder canvas is reused; each get sets all four properties, so earlier calls
    // leave nothing behind.
    std::unique_ptr<printing::Canvas> canvas = printing::recorder(std::make_shared<printing::Recording>());
    const QFont &get(const QString &family, double size, bool bold = false, bool italic = false)
    {
        canvas->setFontName(family);
        canvas->setFontSize(size);
        canvas->setBold(bold);
        canvas->setItalic(italic);
        return canvas->font();
    }
};

// A high-resolution PDF QPrinter serves as the writer's device. k converts its pixels to twips: at
// 1200 dpi, k is 1.2.
struct Printer {
    QPrinter device{QPrinter::HighResolution};
    Printer() { device.setOutputFormat(QPrinter::PdfFormat); }
    double k() const { return 1440.0 / device.resolution(); }
};

} // namespace

// Each test writes a document, reads it back through Pdf and compares it with what Qt or the
// canvas reports.
class PdfWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
    }
    void cleanup() { printing::printToSystem(); }

    // Each text is written where the canvas put it, in the standard face of
    // its widths when it has one, as strings that show its characters and
    // take the width the canvas measured; the rest of the characters and
    // faces come from the face's own outlines, or from Qt's layout.
    void textsStandInTheirFaces()
    {
        // One text to write: its font, the text itself and what the reader should find for it.
        struct Case {
            const char *family;
            double size;
            bool bold, italic;
            const char *text;
            QStringList faces;     // the fonts its strings are shown in
            // True when a width equal to Qt's measure can be expected, so positions and total
            // width are checked exactly.
            bool measured;         // one glyph per character: the canvas's width
            bool optional = false; // a face that only some systems have
        };
        const Case cases[] = {
            {"Arial", 10, false, false, "Total: R$ 1.234,56", {"Helvetica"}, true},
            {"Arial", 14, true, false, "(Parênteses) \\ e (", {"Helvetica-Bold"}, true},
            {"Times New Roman", 11, false, true, "Ação “citação” – 5 € ‰", {"Times-Italic"}, true},
            {"Courier New", 9, false, false, "Código 123", {"Courier"}, true},
            // No standard face of its own: embedded, the glyphs it shows.
            {"Arial Black", 12, true, true, "CONTROLE", {"Type0"}, true},
            // Outside the code page: those characters from the face itself.
            {"Arial", 10, false, false, "Ω ≈ π", {"Helvetica", "Type0"}, true},
            // A character the face lacks: laid out by Qt, in the faces it picks (embedded).
            {"Arial", 10, false, false, "⇒ seta", {"Type0", "Type3"}, false},
            // A face of other outlines (CFF) where the system has one: Type 3 glyphs.
            {"URW Gothic", 10, false, false, "Gothic ç", {"Type3"}, true, true},
        };
        Printer printer;
        Fonts fonts;
        QByteArray bytes;
        {
            // The sink appends and always accepts. The page is 595 by 842 points, and (20, 30) is
            // the printable area's corner.
            printing::PdfWriter w([&bytes](const char *d, qsizetype n) { return bytes.append(d, n), true; },
                                  QSize(595, 842), QPointF(20, 30), &printer.device);
            double y = 500;
            for (const Case &c : cases) {
                // An absent optional family is skipped, but y still advances, so the reading loop
                // below finds every case at the same row.
                if (!c.optional || QFontDatabase::hasFamily(c.family))
                    w.text(250.5, y, fonts.get(c.family, c.size, c.bold, c.italic), QString::fromUtf8(c.text));
                // A non-round step of 333.33 twips puts texts at fractional positions.
                y += 333.33;
            }
            w.finish();
            QVERIFY(w.ok());
        }
        const Pdf pdf(bytes);
        QVERIFY(pdf.consistent());
        const Page page = pdf.page(0);
        // Index into the page's strings, carried over from case to case because they are read in
        // order.
        size_t next = 0;
        double y = 500;
        for (const Case &c : cases) {
            const QString text = QString::fromUtf8(c.text);
            if (c.optional && !QFontDatabase::hasFamily(c.family))
                continue;
            QString shown;
            QStringList faces;
            double x = 250.5, width = 0;
            const size_t first = next;
            // Takes strings until as many characters as the case's text have been gathered, so one
            // text split across faces reads back whole.
            while (shown.size() < text.size() && next < page.texts.size()) {
                const Shown &s = page.texts[next++];
                if (c.measured) // the strings follow each other
                    QVERIFY2(std::abs(s.at.x() - x) < 0.05 && std::abs(s.at.y() - y) < 0.01, c.text);
                x = s.at.x() + s.width();
                width += s.width();
                shown += s.text();
                if (!faces.contains(s.font->base))
                    faces << s.font->base;
            }
            QCOMPARE(shown, text);
            faces.sort();
            // Measured cases must use exactly the listed faces. For the others Qt chooses the
            // faces, so each one used only has to be among those listed.
            const bool facesAsExpected =
                c.measured
                    ? faces == c.faces
                    : std::all_of(faces.begin(), faces.end(), [&c](const QString &f) { return c.faces.contains(f); });
            QVERIFY2(facesAsExpected, qPrintable(faces.join(",") + " for " + text));
            QVERIFY(std::abs(page.texts[first].at.x() - 250.5) < 0.01);
            if (c.measured) {
                const QFont &f = fonts.get(c.family, c.size, c.bold, c.italic);
                // The canvas's width: Qt's advance on the printer device, converted to twips.
                const double canvas = QFontMetricsF(f, &printer.device).horizontalAdvance(text) * printer.k();
                // Allowed error of 0.1%: 3 twips on a 3000-twip text.
                QVERIFY2(std::abs(width - canvas) < canvas * 0.001,
                         qPrintable(QString("%1: %2 against %3").arg(c.text).arg(width).arg(canvas)));
            }
            y += 333.33;
        }
        // No strings are left on the page beyond those the cases accounted for.
        QCOMPARE(next, page.texts.size());
    }

    // A font is known by what it is: one made at the place of another, freed
    // meanwhile, is shown in its own face, not in the other's.
    void fontAtAnotherFontsPlace()
    {
        Printer printer;
        Fonts fonts;
        const QFont sans = fonts.get("Arial", 10), mono = fonts.get("Courier New", 12, true);
        // Raw storage, so the second QFont is built at the same address the first one had.
        alignas(QFont) unsigned char place[sizeof(QFont)];
        QByteArray bytes;
        {
            printing::PdfWriter w([&bytes](const char *d, qsizetype n) { return bytes.append(d, n), true; },
                                  QSize(595, 842), QPointF(), &printer.device);
            QFont *f = new (place) QFont(sans);
            w.text(0, 200, *f, QStringLiteral("sans"));
            f->~QFont();
            f = new (place) QFont(mono);
            w.text(0, 600, *f, QStringLiteral("mono"));
            f->~QFont();
            w.finish();
        }
        const Pdf pdf(bytes);
        const Page page = pdf.page(0);
        QCOMPARE(int(page.texts.size()), 2);
        QCOMPARE(page.texts[0].font->base, QStringLiteral("Helvetica"));
        QCOMPARE(page.texts[1].font->base, QStringLiteral("Courier-Bold"));
        // 10 points times 20 twips per point is 200; 12 points is 240.
        QVERIFY(std::abs(page.texts[0].size - 200) < 2); // 10 and 12 points, in twips
        QVERIFY(std::abs(page.texts[1].size - 240) < 2);
    }

    // A face without a standard equivalent is embedded as a TrueType program
    // of the glyphs shown: a font that loads, with their outlines as the face
    // has them and the others left empty.
    void embeddedFaceHoldsItsGlyphs()
    {
        Printer printer;
        Fonts fonts;
        QByteArray bytes;
        const QFont &font = fonts.get("Arial Black", 12, true); // DejaVu Sans Bold without Arial Black
        {
            printing::PdfWriter w([&bytes](const char *d, qsizetype n) { return bytes.append(d, n), true; },
                                  QSize(595, 842), QPointF(), &printer.device);
            w.text(100, 500, font, QString::fromUtf8("AÇÃO CONTROLE")); // accented letters are made of parts
            w.finish();
        }
        const Pdf pdf(bytes);
        QVERIFY(pdf.consistent());
        const QByteArray resources = pdf.dict(3);
        const int type0 = int(Pdf::number(resources, "/F1"));
        // The Type0 font's base name carries the subset tag the writer gives it.
        QVERIFY(pdf.dict(type0).contains("/Subtype/Type0/BaseFont/AAAAAA+"));
        const QByteArray cid = pdf.dict(int(Pdf::number(pdf.dict(type0), "/DescendantFonts[")));
        const QByteArray descriptor = pdf.dict(int(Pdf::number(cid, "/FontDescriptor")));
        const QByteArray program = pdf.data(int(Pdf::number(descriptor, "/FontFile2")));
        // /Length1 is the program's uncompressed size and must match the inflated bytes.
        QCOMPARE(Pdf::number(pdf.dict(int(Pdf::number(descriptor, "/FontFile2"))), "/Length1"), program.size());

        // The whole program sums to the TrueType constant.
        quint32 sum = 0;
        // Adds big-endian 32-bit words; a trailing partial word is not counted.
        for (qsizetype i = 0; i + 3 < program.size(); i += 4)
            sum += qFromBigEndian<quint32>(program.constData() + i);
        QCOMPARE(sum, 0xB1B0AFBAu);

        // The face the writer worked from, on the printer device, gives glyph indexes and outlines
        // to compare with.
        const QRawFont face = QRawFont::fromFont(QFont(font, &printer.device));
        // Loaded at the same pixel size, so glyph paths compare equal when outlines match.
        const QRawFont embedded(program, face.pixelSize());
        QVERIFY(embedded.isValid());
        const QList<quint32> shown = face.glyphIndexesForString(QString::fromUtf8("AÇÃO CONTROLE"));
        for (const quint32 g : shown)
            QCOMPARE(embedded.pathForGlyph(g), face.pathForGlyph(g));
        // "Z" is absent from the shown text: the face has an outline for it, the subset must not.
        const quint32 unused = face.glyphIndexesForString("Z").value(0);
        QVERIFY(!face.pathForGlyph(unused).isEmpty());
        QVERIFY(embedded.pathForGlyph(unused).isEmpty());
    }

    // Rules, fills and pictures as drawn; a page's base matrix puts twips
    // (0, 0) at the printable area's corner, y down.
    void shapesAndPictures()
    {
        Printer printer;
        QByteArray bytes;
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(QColor(255, 0, 0));
        img.setPixelColor(1, 1, QColor(0, 0, 255, 128));
        {
            printing::PdfWriter w([&bytes](const char *d, qsizetype n) { return bytes.append(d, n), true; },
                                  QSize(842, 595), QPointF(20, 30), &printer.device);
            w.line(0, 100, 5000, 100, 15, Qt::black);
            w.line(0, 200, 5000, 200, 15, Qt::black);
            w.line(10, 300, 10, 900, 5, QColor(160, 160, 160));
            w.fillRect(100, 1000, 2000, 300, QColor(224, 224, 224));
            w.fillRect(100, 1400, 2000, 300, QColor(0, 0, 255, 128));
            w.image(500, 2000, 1440, 960, img);
            w.image(500, 4000, 720, 480, img); // the same picture, kept once
            w.finish();
        }
        const Pdf pdf(bytes);
        QVERIFY(pdf.consistent());
        const Page page = pdf.page(0);
        QCOMPARE(page.media, QByteArray("/MediaBox[0 0 842 595]"));
        // Twips (0, 0) sits 20 points from the left and 30 below the top, i.e. at y 595 − 30 = 565
        // measured from the bottom.
        QCOMPARE(page.base.map(QPointF(0, 0)), QPointF(20, 595 - 30));
        // 1440 twips is 72 points, an inch; y falls as twips grow, because the base flips the
        // axis.
        QCOMPARE(page.base.map(QPointF(1440, 1440)), QPointF(20 + 72, 595 - 30 - 72));

        // Segments are compared in twips because the base matrix is kept apart from them.
        QCOMPARE(int(page.strokes.size()), 3);
        QCOMPARE(page.strokes[1].line, QLineF(0, 200, 5000, 200));
        QCOMPARE(page.strokes[1].width, 15.0);
        QCOMPARE(page.strokes[2].line, QLineF(10, 300, 10, 900));
        QCOMPARE(page.strokes[2].width, 5.0);
        QCOMPARE(page.strokes[2].color.red(), 160);

        QCOMPARE(int(page.fills.size()), 2);
        QCOMPARE(page.fills[0].rect, QRectF(100, 1000, 2000, 300));
        QCOMPARE(page.fills[0].color.green(), 224);
        QVERIFY(page.fills[0].state.isEmpty());
        // The half-transparent fill goes through a graphics state named after its alpha, while its
        // colour stays full blue.
        QCOMPARE(page.fills[1].state, QByteArray("/A128"));
        QCOMPARE(page.fills[1].color.blue(), 255);

        QCOMPARE(int(page.pictures.size()), 2);
        QCOMPARE(page.pictures[0].name, page.pictures[1].name);
        // The picture's unit square covers exactly the rectangle it was drawn in.
        QCOMPARE(page.pictures[0].matrix.mapRect(QRectF(0, 0, 1, 1)), QRectF(500, 2000, 1440, 960));
        // The picture's top row at its top: (0, 1) of the unit square.
        QCOMPARE(page.pictures[0].matrix.map(QPointF(0, 1)), QPointF(500, 2000));
        const QByteArray resources = pdf.dict(3);
        const int image = int(Pdf::number(resources, "/" + page.pictures[0].name));
        const QByteArray dict = pdf.dict(image);
        QCOMPARE(Pdf::number(dict, "/Width"), 3);
        QCOMPARE(Pdf::number(dict, "/Height"), 2);
        const QByteArray rgb = pdf.data(image);
        // 3 by 2 pixels of 3 bytes each is 18. Pixel (1, 1) starts at byte (1·3 + 1)·3 = 12 and is
        // blue.
        QCOMPARE(rgb.size(), 18);
        QCOMPARE(rgb.mid(0, 3), QByteArray("\xFF\x00\x00", 3));
        QCOMPARE(rgb.mid(12, 3), QByteArray("\x00\x00\xFF", 3));
        const QByteArray alpha = pdf.data(int(Pdf::number(dict, "/SMask")));
        // One alpha byte per pixel in the mask, with 0x80 at index 4 for pixel (1, 1).
        QCOMPARE(alpha, QByteArray("\xFF\xFF\xFF\xFF\x80\xFF", 6));
    }

    // A picture drawn again is written once, known by all that it shows:
    // two pictures that differ only in their colour table, or in alpha, or
    // in format are written each with its own colours; the same pixels with
    // other padding at the ends of the lines are one picture.
    void picturesByContent_data()
    {
        QTest::addColumn<QImage>("a");
        QTest::addColumn<QImage>("b");
        QTest::addColumn<bool>("once");
        QTest::addColumn<QByteArray>("rgbA");
        QTest::addColumn<QByteArray>("rgbB");
        QTest::addColumn<QByteArray>("alphaA"); // empty: no mask
        QTest::addColumn<QByteArray>("alphaB");

        // Two indexed pixels, red then blue. The copies keep the indexes but change the table:
        // other colours, or alpha 128 on index 0.
        QImage palette(2, 1, QImage::Format_Indexed8);
        palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        palette.setPixel(0, 0, 0);
        palette.setPixel(1, 0, 1);
        QImage colours = palette.copy();
        colours.setColorTable({qRgb(0, 255, 0), qRgb(255, 255, 0)});
        QImage translucent = palette.copy();
        translucent.setColorTable({qRgba(255, 0, 0, 128), qRgb(0, 0, 255)});
        const QByteArray redBlue("\xFF\x00\x00\x00\x00\xFF", 6);
        QTest::newRow("palette, other colours")
            << palette << colours << false << redBlue << QByteArray("\x00\xFF\x00\xFF\xFF\x00", 6) << QByteArray()
            << QByteArray();
        QTest::newRow("palette, other alpha")
            << palette << translucent << false << redBlue << redBlue << QByteArray() << QByteArray("\x80\xFF", 2);

        // Lines of 6 bytes in 8: the last two are padding, not the picture.
        static const uchar padded1[] = {255, 0, 0, 0, 0, 255, 1, 2}, padded2[] = {255, 0, 0, 0, 0, 255, 3, 4};
        // Each line is 8 bytes for 2 pixels of 3, and only the padding differs, so the two
        // pictures must be written once.
        QTest::newRow("other padding") << QImage(padded1, 2, 1, 8, QImage::Format_RGB888)
                                       << QImage(padded2, 2, 1, 8, QImage::Format_RGB888) << true << redBlue << redBlue
                                       << QByteArray() << QByteArray();

        // The same four bytes read as RGB32 ignore the alpha byte: red with a 0x80 mask against
        // plain red with no mask.
        QImage argb(1, 1, QImage::Format_ARGB32);
        argb.setPixel(0, 0, 0x80FF0000);
        // The copy gives the second image its own buffer, not argb's.
        const QImage rgb = QImage(argb.constBits(), 1, 1, QImage::Format_RGB32).copy();
        QTest::newRow("same bytes, other format")
            << argb << rgb << false << redBlue.left(3) << redBlue.left(3) << QByteArray("\x80", 1) << QByteArray();
    }
    void picturesByContent()
    {
        QFETCH(QImage, a);
        QFETCH(QImage, b);
        QFETCH(bool, once);
        QFETCH(QByteArray, rgbA);
        QFETCH(QByteArray, rgbB);
        QFETCH(QByteArray, alphaA);
        QFETCH(QByteArray, alphaB);
        Printer printer;
        QByteArray bytes;
        {
            printing::PdfWriter w([&bytes](const char *d, qsizetype n) { return bytes.append(d, n), true; },
                                  QSize(595, 842), QPointF(), &printer.device);
            w.image(0, 0, 1440, 720, a);
            w.image(0, 1440, 1440, 720, b);
            w.finish();
        }
        const Pdf pdf(bytes);
        QVERIFY(pdf.consistent());
        const Page page = pdf.page(0);
        QCOMPARE(int(page.pictures.size()), 2);
        // Both placements share a resource name exactly when the picture was written once.
        QCOMPARE(page.pictures[0].name == page.pictures[1].name, once);
        const QByteArray resources = pdf.dict(3);
        // Finds the picture by its resource name and checks its RGB data and whether it has a
        // mask; when it has one, the mask's bytes are checked too.
        const auto check = [&](const Placed &p, const QByteArray &rgb, const QByteArray &alpha) {
            const int n = int(Pdf::number(resources, "/" + p.name));
            const QByteArray dict = pdf.dict(n);
            QCOMPARE(pdf.data(n), rgb);
            QCOMPARE(dict.contains("/SMask"), !alpha.isEmpty());
            if (!alpha.isEmpty())
                QCOMPARE(pdf.data(int(Pdf::number(dict, "/SMask"))), alpha);
        };
        check(page.pictures[0], rgbA, alphaA);
        check(page.pictures[1], rgbB, alphaB);
    }

    // Pages follow each other in the page tree; the writer stops at a sink
    // that refuses bytes.
    void pagesAndRefusedBytes()
    {
        Printer printer;
        Fonts fonts;
        QByteArray bytes;
        {
            printing::PdfWriter w([&bytes](const char *d, qsizetype n) { return bytes.append(d, n), true; },
                                  QSize(595, 842), QPointF(), &printer.device);
            for (int p = 1; p <= 3; ++p) {
                if (p > 1)
                    w.newPage();
                // Each page's single text names its page, so the page order can be checked.
                w.text(0, 200, fonts.get("Arial", 10), QString("Página %1").arg(p));
            }
            w.finish();
        }
        const Pdf pdf(bytes);
        QVERIFY(pdf.consistent());
        QCOMPARE(pdf.pages().size(), 3);
        // The page tree's /Count must agree with its kids.
        QCOMPARE(Pdf::number(pdf.dict(2), "/Count"), 3);
        for (int p = 0; p < 3; ++p)
            QCOMPARE(pdf.page(p).texts.at(0).text(), QString("Página %1").arg(p + 1));

        // Pages of text that compresses little: the bytes go out in several parts.
        int calls = 0;
        // The sink counts its calls and refuses each one.
        printing::PdfWriter refused([&calls](const char *, qsizetype) { return ++calls, false; }, QSize(595, 842),
                                    QPointF(), &printer.device);
        // A fixed seed keeps the random text, and hence the output size, the same on every run.
        QRandomGenerator random(7);
        // The loop stops as soon as ok() turns false.
        for (int p = 0; p < 400 && refused.ok(); ++p) {
            QString text;
            for (int i = 0; i < 4000; ++i)
                text += QChar(u'a' + random.bounded(26));
            refused.text(0, 200, fonts.get("Arial", 10), text);
            refused.newPage();
        }
        QVERIFY(!refused.ok());
        refused.finish();
        // After the first refusal nothing more reaches the sink, not even from finish.
        QCOMPARE(calls, 1);
    }

    // The canvas's PDF holds what the recorder records: the same pages, and
    // on each the same texts in the same order; its pages start at the
    // printable area (or the paper's edge for a full page).
    void canvasPrintsWhatItRecords()
    {
        // The same list, on whatever canvas it is given.
        const auto document = [](printing::Canvas &p) {
            modimpressao::PagedList list(p, modimpressao::cabecalhodespesas, "Despesas", "Maio");
            for (int i = 0; i < 150; ++i) {
                list.row();
                p.printAt(0, "10/05/2024", false);
                p.printAt(13, QString::fromUtf8("Conta (nº %1) €").arg(i));
            }
            list.finish([](printing::Canvas &c) { c.printAt(0, QString::fromUtf8("Estatísticas ⇒ fim")); });
        };
        const QString path = testenv::root() + "/lista.pdf";
        printing::printToPdf(path);
        // A PDF canvas. The recording below takes its page size, so both runs lay the list out on
        // the same page size.
        auto canvas = printing::defaultPrinter();
        auto rec = printing::record(canvas->scaleWidth(), canvas->scaleHeight());
        // printing::record has made the default printer a recorder, so this run goes into rec.
        document(*printing::defaultPrinter());
        // PDF output is selected again for the same path before the PDF canvas prints the list.
        printing::printToPdf(path);
        document(*canvas);

        const Pdf pdf(readAll(path));
        QVERIFY(pdf.consistent());
        QCOMPARE(pdf.pages().size(), canvas->page());
        QVERIFY(canvas->page() >= 3);
        for (int p = 0; p < canvas->page(); ++p) {
            const Page page = pdf.page(p);
            QString printed, recorded;
            for (const Shown &s : page.texts)
                printed += s.text();
            for (const printing::Printed &t : rec->texts(p + 1))
                recorded += t.text;
            // Concatenated per page, so the order of texts is compared but not how they are split
            // into strings.
            QCOMPARE(printed, recorded);
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QPoint corner = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
        QVERIFY(!corner.isNull());
        QCOMPARE(pdf.page(0).base.map(QPointF(0, 0)),
                 QPointF(corner.x() * 72.0 / printer.resolution(), 842 - corner.y() * 72.0 / printer.resolution()));

        printing::Setup full;
        // A full page starts at the paper's edge, so the base puts twips (0, 0) at the top-left
        // corner of the landscape page.
        full.fullPage = true;
        full.orientation = QPageLayout::Landscape;
        auto whole = printing::defaultPrinter(full);
        whole->print("x");
        whole->endDoc();
        const Page landscape = Pdf(readAll(path)).page(0);
        QCOMPARE(landscape.media, QByteArray("/MediaBox[0 0 842 595]"));
        QCOMPARE(landscape.base.map(QPointF(0, 0)), QPointF(0, 595));
    }

    // A document abandoned or refused leaves the file that was there.
    void abandonedLeavesTheFile()
    {
        const QString path = testenv::root() + "/lista.pdf";
        QFile f(path);
        // "antes" is the 5 bytes the abandoned document must leave untouched.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("antes") == 5);
        f.close();
        printing::printToPdf(path);
        {
            auto p = printing::defaultPrinter();
            p->print("x");
            p->newPage();
            p->killDoc();
        }
        QCOMPARE(readAll(path), QByteArray("antes"));
        // Only one file whose name contains "lista" remains in the directory.
        QVERIFY(QDir(testenv::root()).entryList(QDir::Files).filter("lista").size() == 1);
    }

    // A printer reached through CUPS gets what Qt's own print engine asks for.
    void cupsJobOptions_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("portrait") << int(QPageLayout::Portrait) << 1 << QStringList{"media=A4", "sides=one-sided"};
        // The landscape option is passed with an empty value.
        QTest::newRow("landscape") << int(QPageLayout::Landscape) << 1
                                   << QStringList{"media=A4", "sides=one-sided", "landscape="};
        QTest::newRow("copies") << int(QPageLayout::Portrait) << 3
                                << QStringList{"media=A4", "copies=3", "Collate=True", "sides=one-sided"};
    }
    void cupsJobOptions()
    {
        QFETCH(int, orientation);
        QFETCH(int, copies);
        QFETCH(QStringList, options);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Orientation(orientation));
        printer.setCopyCount(copies);
        printer.setCollateCopies(true);
        // The options are joined as "name=value" in the order the job lists them; QCOMPARE also
        // checks that order.
        const printing::CupsJob job = printing::cupsJob(printer);
        QStringList got;
        for (const auto &[name, value] : job.options)
            got << QString::fromLatin1(name + "=" + value);
        QCOMPARE(got, options);
    }
};

FENVORA_TEST_MAIN(PdfWriterTest)
#include "pdfwriter_test.moc"
