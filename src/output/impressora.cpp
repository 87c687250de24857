#include "output/impressora.h"

#include "output/pdfwriter.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTemporaryFile>
#include <array>
#include <optional>
#ifdef FENVORA_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#endif

namespace printing {

namespace {

#ifdef FENVORA_CUPS
// cupsPrintFile, from the library that Qt's own printing loads too; null
// where it cannot be loaded.
decltype(&cupsPrintFile) cupsImprimir()
{
    static const auto f = [] {
        void *lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        return lib ? reinterpret_cast<decltype(&cupsPrintFile)>(dlsym(lib, "cupsPrintFile")) : nullptr;
    }();
    return f;
}
#endif

// The metric-compatible families that stand in for the classic printer fonts.
QString mapFamily(const QString &name)
{
    static const struct {
        const char *classic, *stand;
    } kMap[] = {
        {"arial", "Liberation Sans"}, {"times new roman", "Liberation Serif"}, {"courier new", "Liberation Mono"}};
    // Asking the font database is slow and a print changes fonts on every page.
    static QHash<QString, QString> known;
    const auto k = known.constFind(name);
    if (k != known.cend())
        return *k;
    QString mapped = name;
    const QString lower = name.toLower();
    for (const auto &m : kMap)
        if (lower == QLatin1String(m.classic)) {
            const QString stand = QString::fromLatin1(m.stand);
            if (QFontDatabase::hasFamily(stand))
                mapped = stand;
        }
    known.insert(name, mapped);
    return mapped;
}

// A character that a line sets at its own advance: neither a control nor the
// soft hyphen, which the layout sets without width.
bool avancoProprio(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD);
}

double dpiOf(const QPaintDevice *d)
{
    return d ? d->logicalDpiX() : 1440.0;
}

// ---- recorder
QPaintDevice *twipsDevice()
{
    // One pixel is one twip.
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(56693);
        i.setDotsPerMeterY(56693);
        return i;
    }();
    return &img;
}

class RecorderCanvas : public Canvas {
public:
    // With `keep` false nothing drawn is kept (the counters still count).
    explicit RecorderCanvas(std::shared_ptr<Recording> r, bool keep = true) : r_(std::move(r)), keep_(keep) {}
    ~RecorderCanvas() override
    {
        if (begun_ && !ended())
            ++r_->abandoned;
    }
    double scaleWidth() const override { return r_->width; }
    double scaleHeight() const override { return r_->height; }

protected:
    QPaintDevice *device() const override { return twipsDevice(); }
    void beginDoc() override
    {
        begun_ = true;
        ++r_->begun;
    }
    void drawText(double x, double y, const QString &text) override
    {
        if (!keep_)
            return;
        Printed p = base(Printed::Text, x, y);
        p.text = text;
        r_->items.push_back(p);
    }
    void line(double x1, double y1, double x2, double y2, double) override { shape(Printed::Line, x1, y1, x2, y2); }
    void image(double x, double y, double w, double h, const QImage &) override { shape(Printed::Image, x, y, w, h); }
    void rect(double x, double y, double w, double h, const QColor &) override { shape(Printed::Rect, x, y, w, h); }
    void nextPage() override
    {
        if (keep_)
            r_->items.push_back(base(Printed::NewPage, 0, 0));
    }
    void finish() override { ++r_->ended; }
    void abandon() override { ++r_->abandoned; }

private:
    void shape(Printed::Kind k, double x, double y, double x2, double y2)
    {
        if (!keep_)
            return;
        Printed p = base(k, x, y);
        p.x2 = x2;
        p.y2 = y2;
        r_->items.push_back(p);
    }
    Printed base(Printed::Kind k, double x, double y) const
    {
        if (r_->failAt > 0 && int(r_->items.size()) + 1 >= r_->failAt)
            throw PrintError(QStringLiteral("A impressora parou de responder."));
        Printed p;
        p.kind = k;
        p.page = page();
        p.x = x;
        p.y = y;
        p.font = fontName();
        p.size = fontSize();
        p.bold = bold();
        return p;
    }
    std::shared_ptr<Recording> r_;
    bool keep_;
    bool begun_ = false;
};

// ---- QPainter on QPrinter
//
// The printer's page gets each drawing as an operation of its own, with its
// font and pen. The canvas hands it as few as it can with the same result:
// - the painter is told of a font or a pen only when it changes;
// - the texts of a page in one font are gathered into one run of glyphs (a
//   list print draws a text in every cell), drawn at the same places when the
//   font or the page changes, before any fill or picture, or at the end; a
//   text with characters outside the simple Latin range, or that the font
//   lacks, is drawn by the painter's own layout (after the run so far);
// - the rules of a page (one under every cell) are drawn in one call after
//   its texts, before any fill or picture, or when the pen changes: a rule
//   and a text that touch still show the same.
class PrinterCanvas : public Canvas {
public:
    explicit PrinterCanvas(std::unique_ptr<QPrinter> printer)
        : printer_(std::move(printer)), device_(printer_.get()), dpi_(printer_->resolution()),
          area_(printer_->pageRect(QPrinter::DevicePixel).size())
    {
    }
    // One page painted on a picture, its whole area printable.
    explicit PrinterCanvas(QImage &image) : device_(&image), dpi_(image.logicalDpiX()), area_(image.size()) {}
    ~PrinterCanvas() override
    {
        if (painter_.isActive())
            abandon();
    }
    double scaleWidth() const override { return toTwips(area_.width()); }
    double scaleHeight() const override { return toTwips(area_.height()); }

protected:
    QPaintDevice *device() const override { return device_; }
    void beginDoc() override
    {
        if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
            throw PrintError(QStringLiteral("Nenhuma impressora padrão está instalada."));
        if (!painter_.begin(device_))
            throw PrintError(QStringLiteral("A impressora não aceitou o documento."));
        pen_ = Pen::Unknown;
        font_.reset();
    }
    void drawText(double x, double y, const QString &text) override
    {
        const QFont &f = font();
        Glyphs *g = glyphs(f);
        const double baseline = toPx(y + ascent());
        double px = toPx(x);
        if (g && simple(*g, text)) {
            if (run_ && run_ != g)
                drawRun();
            run_ = g;
            for (const QChar ch : text) {
                const char16_t c = ch.unicode();
                runGlyphs_.push_back(g->index[c]);
                runPositions_.emplace_back(px, baseline);
                px += g->advance[c];
            }
            return;
        }
        drawRun();
        useFont(f);
        usePen(Pen::Text);
        painter_.drawText(QPointF(px, baseline), text);
    }
    void line(double x1, double y1, double x2, double y2, double width) override
    {
        if (!rules_.empty() && (lineColor() != rulesColor_ || width != rulesWidth_))
            drawRules();
        rulesColor_ = lineColor();
        rulesWidth_ = width;
        rules_.emplace_back(QPointF(toPx(x1), toPx(y1)), QPointF(toPx(x2), toPx(y2)));
    }
    void image(double x, double y, double w, double h, const QImage &img) override
    {
        drawPending();
        painter_.drawImage(QRectF(toPx(x), toPx(y), toPx(w), toPx(h)), img);
    }
    void rect(double x, double y, double w, double h, const QColor &color) override
    {
        drawPending();
        painter_.fillRect(QRectF(toPx(x), toPx(y), toPx(w), toPx(h)), color);
    }
    void nextPage() override
    {
        drawPending();
        if (!printer_ || !printer_->newPage())
            throw PrintError(QStringLiteral("A impressora não pôde começar uma nova página."));
    }
    void finish() override
    {
        drawPending();
        if (!painter_.end())
            throw PrintError(QStringLiteral("A impressora não pôde terminar o documento."));
    }
    void abandon() override
    {
        run_ = nullptr;
        runGlyphs_.clear();
        runPositions_.clear();
        rules_.clear();
        if (printer_)
            printer_->abort();
        painter_.end();
        if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
            QFile::remove(printer_->outputFileName());
    }

private:
    enum class Pen { Unknown, Text, Rule };
    // A font's glyphs and advances (device pixels) of the characters below
    // kSimple, found on first use.
    static constexpr char16_t kSimple = 0x250;
    struct Glyphs {
        QFont font; // the canvas's font, known by what it is (a copy shares it)
        QRawFont raw;
        std::array<quint32, kSimple> index;
        std::array<double, kSimple> advance;
        std::array<qint8, kSimple> known; // 0 not looked up, 1 drawn from the run, -1 by the painter's layout
    };

    Glyphs *glyphs(const QFont &f)
    {
        if (last_ && last_->font == f)
            return last_;
        for (const auto &g : fonts_)
            if (g->font == f)
                return last_ = g.get();
        // Underlines and the like are the painter's own drawing.
        if (f.underline() || f.strikeOut() || f.overline())
            return nullptr;
        auto g = std::make_unique<Glyphs>();
        g->font = f;
        // The font as the printer's resolution sizes it, as the painter's layout takes it.
        g->raw = QRawFont::fromFont(QFont(f, device_));
        g->known.fill(0);
        if (!g->raw.isValid())
            return nullptr;
        fonts_.push_back(std::move(g));
        return last_ = fonts_.back().get();
    }

    // Every character is one the run can draw: a glyph of the font itself,
    // with nothing that the layout would treat apart (controls, soft hyphen).
    bool simple(Glyphs &g, const QString &text)
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c >= kSimple)
                return false;
            if (g.known[c] == 0) {
                quint32 index = 0;
                int n = 1;
                if (avancoProprio(c) && g.raw.glyphIndexesForChars(&ch, 1, &index, &n) && n == 1 && index != 0) {
                    g.index[c] = index;
                    g.advance[c] = metrics().horizontalAdvance(ch);
                    g.known[c] = 1;
                } else {
                    g.known[c] = -1;
                }
            }
            if (g.known[c] < 0)
                return false;
        }
        return true;
    }

    void useFont(const QFont &f)
    {
        if (!font_ || *font_ != f) {
            painter_.setFont(f);
            font_ = f;
        }
    }
    void usePen(Pen p)
    {
        if (pen_ != p && p == Pen::Text)
            painter_.setPen(Qt::black);
        pen_ = p;
    }
    void drawRun()
    {
        if (!run_)
            return;
        usePen(Pen::Text);
        QGlyphRun r;
        r.setRawFont(run_->raw);
        r.setGlyphIndexes(runGlyphs_);
        r.setPositions(runPositions_);
        painter_.drawGlyphRun(QPointF(0, 0), r);
        run_ = nullptr;
        runGlyphs_.clear();
        runPositions_.clear();
    }
    void drawRules()
    {
        if (rules_.empty())
            return;
        painter_.setPen(QPen(rulesColor_, toPx(rulesWidth_)));
        pen_ = Pen::Rule;
        painter_.drawLines(rules_.data(), int(rules_.size()));
        rules_.clear();
    }
    // The page's texts, then its rules.
    void drawPending()
    {
        drawRun();
        drawRules();
    }
    double toTwips(double px) const { return px * 1440.0 / dpi_; }
    double toPx(double tw) const { return tw * dpi_ / 1440.0; }
    std::unique_ptr<QPrinter> printer_; // none for a picture
    QPaintDevice *device_;
    double dpi_;
    QSizeF area_; // the printable area in device pixels (asking the printer costs a page layout)
    QPainter painter_;
    Pen pen_ = Pen::Unknown;
    std::optional<QFont> font_; // the canvas's font the painter has
    std::vector<std::unique_ptr<Glyphs>> fonts_;
    Glyphs *last_ = nullptr;
    Glyphs *run_ = nullptr; // the font of the glyphs waiting to be drawn
    QList<quint32> runGlyphs_;
    QList<QPointF> runPositions_;
    std::vector<QLineF> rules_; // drawn with one pen
    QColor rulesColor_;
    double rulesWidth_ = 0;
};

// ---- PDF written by the program's own writer (pdfwriter.h)
//
// The printer object stays what the painter path had: it gives the page's
// geometry and the device that fonts are measured on, so every position and
// width is the painter path's; only the bytes are the writer's. The file is
// written whole or not at all (savefile.h). Without a file the document goes
// to the printer through CUPS, as Qt's own print engine sends it: a PDF with
// the paper's name, copies, sides and orientation as options.
class PdfCanvas : public Canvas {
public:
    PdfCanvas(std::unique_ptr<QPrinter> printer, const QString &path)
        : printer_(std::move(printer)), path_(path), dpi_(printer_->resolution()),
          area_(printer_->pageRect(QPrinter::DevicePixel).size())
    {
    }
    double scaleWidth() const override { return toTwips(area_.width()); }
    double scaleHeight() const override { return toTwips(area_.height()); }

protected:
    QPaintDevice *device() const override { return printer_.get(); }
    void beginDoc() override
    {
        PdfWriter::Sink sink;
        if (!path_.isEmpty()) {
            file_ = std::make_unique<savefile::SaveFile>(path_);
            if (!file_->open())
                throw PrintError(QStringLiteral("A impressora não aceitou o documento."));
            sink = [f = file_.get()](const char *data, qsizetype size) { return f->write(data, size); };
        } else {
            temp_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/fenvora-XXXXXX.pdf"));
            if (!temp_->open())
                throw PrintError(QStringLiteral("A impressora não aceitou o documento."));
            sink = [f = temp_.get()](const char *data, qsizetype size) { return f->write(data, size) == size; };
        }
        // Where the painter's page would put its origin: the paper's edge or the printable area.
        const QPageLayout layout = printer_->pageLayout();
        QPointF origin;
        if (layout.mode() != QPageLayout::FullPageMode)
            origin = QPointF(layout.paintRectPixels(int(dpi_)).topLeft()) * 72.0 / dpi_;
        writer_ = std::make_unique<PdfWriter>(std::move(sink), layout.fullRectPoints().size(), origin, printer_.get());
    }
    void drawText(double x, double y, const QString &text) override { writer_->text(x, y + ascent(), font(), text); }
    void line(double x1, double y1, double x2, double y2, double width) override
    {
        writer_->line(x1, y1, x2, y2, width, lineColor());
    }
    void image(double x, double y, double w, double h, const QImage &img) override { writer_->image(x, y, w, h, img); }
    void rect(double x, double y, double w, double h, const QColor &color) override
    {
        writer_->fillRect(x, y, w, h, color);
    }
    void nextPage() override
    {
        writer_->newPage();
        if (!writer_->ok())
            throw PrintError(QStringLiteral("A impressora não pôde começar uma nova página."));
    }
    void finish() override
    {
        writer_->finish();
        const bool written = writer_->ok() && (file_ ? file_->commit() : temp_->flush());
        writer_.reset();
        if (!written || (temp_ && !send()))
            throw PrintError(QStringLiteral("A impressora não pôde terminar o documento."));
        temp_.reset();
    }
    void abandon() override
    {
        writer_.reset();
        file_.reset(); // the target stays as it was
        temp_.reset();
    }

private:
    bool send()
    {
#ifdef FENVORA_CUPS
        const auto imprimir = cupsImprimir();
        if (!imprimir)
            return false;
        const CupsJob job = cupsJob(*printer_);
        std::vector<cups_option_t> options;
        for (const auto &[name, value] : job.options)
            options.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        return imprimir(job.printer.constData(), QFile::encodeName(temp_->fileName()).constData(),
                        job.title.constData(), int(options.size()), options.data()) > 0;
#else
        return false;
#endif
    }
    double toTwips(double px) const
    {
        return px * 1440.0 / dpi_;
    }
    std::unique_ptr<QPrinter> printer_;
    QString path_;
    double dpi_;
    QSizeF area_;
    std::unique_ptr<savefile::SaveFile> file_;
    std::unique_ptr<QTemporaryFile> temp_;
    std::unique_ptr<PdfWriter> writer_;
};

enum class Output { System, Pdf, Record, Nothing, NoPrinter };
struct Target {
    Output output = Output::System;
    QString path;
    std::shared_ptr<Recording> recording;
};

// A printer that is not there: every document fails at its first drawing.
class AbsentCanvas : public Canvas {
public:
    double scaleWidth() const override { return 11186; }
    double scaleHeight() const override { return 16118; }

protected:
    QPaintDevice *device() const override { return twipsDevice(); }
    void beginDoc() override { throw PrintError(QStringLiteral("Nenhuma impressora padrão está instalada.")); }
    void drawText(double, double, const QString &) override {}
    void line(double, double, double, double, double) override {}
    void image(double, double, double, double, const QImage &) override {}
    void nextPage() override {}
    void finish() override {}
    void abandon() override {}
};
Target &target()
{
    static Target t;
    return t;
}

} // namespace

// ---- Canvas

struct Canvas::Medidas {
    QString name;
    double size;
    bool bold;
    bool italic;
    bool underline;
    QFont font;
    QFontMetricsF fm;
    double twipsPerPx;
    double line;
    double ascent;
    double column = -1;
    QHash<QString, double> widths; // texts outside the simple range, bounded
    // Advances of the Latin characters, in twips, measured on first use (-1
    // until then): a list print measures a million cells, and shaping each
    // one is most of its time.
    std::array<double, 0x250> advances;
};

Canvas::Canvas()
{
    updateFont();
}
Canvas::~Canvas() = default;

void Canvas::updateFont()
{
    atual_ = nullptr;
}

Canvas::Medidas &Canvas::medidas() const
{
    if (!atual_) {
        for (const auto &m : medidas_)
            if (m->name == name_ && m->size == size_ && m->bold == bold_ && m->italic == italic_ &&
                m->underline == underline_)
                atual_ = m.get();
        if (!atual_) {
            const double k = 1440.0 / dpiOf(device());
            QFont f(mapFamily(name_));
            f.setPointSizeF(size_ > 0 ? size_ : 1);
            f.setBold(bold_);
            f.setItalic(italic_);
            f.setUnderline(underline_);
            f.setHintingPreference(QFont::PreferNoHinting);
            // Text is set glyph after glyph, as a printer's text output does:
            // no kerning or ligatures, so a line is as wide as its characters.
            f.setStyleStrategy(QFont::PreferNoShaping);
            QFontMetricsF fm(f, device());
            const double line = fm.lineSpacing() * k;
            medidas_.push_back(std::make_unique<Medidas>(
                Medidas{name_, size_, bold_, italic_, underline_, f, fm, k, line, fm.ascent() * k, -1, {}, {}}));
            medidas_.back()->advances.fill(-1);
            atual_ = medidas_.back().get();
        }
    }
    return *atual_;
}

const QFont &Canvas::font() const
{
    return medidas().font;
}

const QFontMetricsF &Canvas::metrics() const
{
    return medidas().fm;
}

void Canvas::setFontName(const QString &name)
{
    if (name == name_)
        return;
    name_ = name;
    updateFont();
}

void Canvas::setFontSize(double points)
{
    if (points == size_)
        return;
    size_ = points;
    updateFont();
}

void Canvas::setBold(bool on)
{
    if (on == bold_)
        return;
    bold_ = on;
    updateFont();
}

void Canvas::setItalic(bool on)
{
    italic_ = on;
    updateFont();
}

void Canvas::setUnderline(bool on)
{
    underline_ = on;
    updateFont();
}

double Canvas::textWidth(const QString &text) const
{
    Medidas &m = medidas();
    double sum = 0;
    bool simple = true;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= m.advances.size() || !avancoProprio(u)) {
            simple = false;
            break;
        }
        double &a = m.advances[u];
        if (a < 0)
            a = m.fm.horizontalAdvance(ch) * m.twipsPerPx;
        sum += a;
    }
    if (simple)
        return sum;
    if (const auto it = m.widths.constFind(text); it != m.widths.cend())
        return *it;
    const double w = m.fm.horizontalAdvance(text) * m.twipsPerPx;
    if (m.widths.size() < 20000)
        m.widths.insert(text, w);
    return w;
}

double Canvas::textHeight() const
{
    return medidas().line;
}

double Canvas::ascent() const
{
    return medidas().ascent;
}

double Canvas::columnWidth() const
{
    // The classic average character width: lower-case letters and the blank
    // weighted by how often they occur in text. Newer fonts declare a plain
    // average over all their glyphs instead, which would move every column
    // (Liberation Sans declares 30% more than Arial, whose widths it shares).
    Medidas &m = medidas();
    if (m.column < 0) {
        static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                             56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
        double sum = 0;
        for (int i = 0; i < 27; ++i)
            sum += kWeights[i] * m.fm.horizontalAdvance(QChar(i < 26 ? u'a' + i : u' '));
        m.column = sum / 1000.0 * m.twipsPerPx;
    }
    return m.column;
}

void Canvas::begin()
{
    if (state_ == State::Ended)
        throw PrintError(QStringLiteral("O documento já foi encerrado."));
    if (state_ == State::Idle) {
        beginDoc();
        state_ = State::Begun;
    }
}

void Canvas::printLine(const QString &text)
{
    begin();
    if (text.isEmpty())
        return;
    if (autoPage_ && y_ > 0 && y_ + textHeight() > scaleHeight()) {
        // The line does not fit at the foot: it goes at the top of a new page, at its own column.
        const double x = x_;
        newPage();
        x_ = x;
    }
    drawText(x_, y_, text);
    x_ += textWidth(text);
}

void Canvas::print(const QString &text, bool lineEnd)
{
    qsizetype from = 0;
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', from)) {
        const qsizetype end = i > from && text[i - 1] == u'\r' ? i - 1 : i;
        printLine(text.mid(from, end - from));
        x_ = 0;
        y_ += textHeight();
        from = i + 1;
    }
    printLine(from == 0 ? text : text.mid(from));
    if (lineEnd) {
        x_ = 0;
        y_ += textHeight();
    }
}

void Canvas::tab(int column)
{
    const double target = (qMax(column, 1) - 1) * columnWidth();
    if (x_ > target + 1e-6) {
        x_ = 0;
        y_ += textHeight();
    }
    x_ = target;
}

void Canvas::drawLine(double x1, double y1, double x2, double y2, double widthTwips, const QColor &color)
{
    begin();
    lineColor_ = color;
    line(x1, y1, x2, y2, widthTwips);
    lineColor_ = Qt::black;
}

void Canvas::fillRect(double x, double y, double width, double height, const QColor &color)
{
    begin();
    rect(x, y, width, height, color);
}

void Canvas::rect(double, double, double, double, const QColor &) {}

void Canvas::drawImage(double x, double y, const QImage &img, double w, double h)
{
    begin();
    const double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 96 / 0.0254;
    const double own = 1440.0 / (dpm * 0.0254);
    image(x, y, w > 0 ? w : img.width() * own, h > 0 ? h : img.height() * own, img);
}

void Canvas::newPage()
{
    begin();
    nextPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

void Canvas::endDoc()
{
    if (state_ == State::Begun)
        finish();
    state_ = State::Ended;
}

void Canvas::killDoc()
{
    if (state_ == State::Begun)
        abandon();
    state_ = State::Ended;
}

// ---- backends and the default printer

std::vector<Printed> Recording::texts(int page) const
{
    std::vector<Printed> out;
    for (const Printed &p : items)
        if (p.kind == Printed::Text && p.page == page)
            out.push_back(p);
    return out;
}

std::unique_ptr<Canvas> recorder(std::shared_ptr<Recording> recording)
{
    return std::make_unique<RecorderCanvas>(std::move(recording));
}

namespace {
std::unique_ptr<Canvas> pdfCanvas(const QString &path, const Setup &s)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(s.paper));
    printer->setPageOrientation(s.orientation);
    printer->setFullPage(s.fullPage);
    return std::make_unique<PdfCanvas>(std::move(printer), path);
}
} // namespace

std::unique_ptr<Canvas> picture(QImage &image)
{
    return std::make_unique<PrinterCanvas>(image);
}

std::unique_ptr<Canvas> pdf(const QString &path, QPageLayout::Orientation o)
{
    Setup s;
    s.orientation = o;
    return pdfCanvas(path, s);
}

std::unique_ptr<Canvas> defaultPrinter(QPageLayout::Orientation o)
{
    Setup s;
    s.orientation = o;
    return defaultPrinter(s);
}

std::unique_ptr<Canvas> defaultPrinter(const Setup &s)
{
    const Target &t = target();
    switch (t.output) {
    case Output::Pdf:
        return pdfCanvas(t.path, s);
    case Output::Record:
        t.recording->setup = s;
        return recorder(t.recording);
    case Output::Nothing:
        t.recording->setup = s;
        return std::make_unique<RecorderCanvas>(t.recording, false);
    case Output::NoPrinter:
        return std::make_unique<AbsentCanvas>();
    case Output::System:
        break;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!s.printer.isEmpty())
        printer->setPrinterName(s.printer);
    printer->setPageSize(QPageSize(s.paper));
    printer->setPageOrientation(s.orientation);
    printer->setFullPage(s.fullPage);
#ifdef FENVORA_CUPS
    // A printer of the system is reached through CUPS (where Qt itself sends a PDF).
    if (printer->outputFormat() == QPrinter::NativeFormat && printer->isValid())
        return std::make_unique<PdfCanvas>(std::move(printer), QString());
#endif
    return std::make_unique<PrinterCanvas>(std::move(printer));
}

CupsJob cupsJob(const QPrinter &printer)
{
    CupsJob job;
    // CUPS takes the queue's name; an instance ("queue/instance") only names saved settings.
    job.printer = printer.printerName().section(u'/', 0, 0).toLocal8Bit();
    job.title = printer.docName().toLocal8Bit();
    const auto add = [&job](const char *name, const QByteArray &value) { job.options.append({name, value}); };
    const QPageLayout layout = printer.pageLayout();
    add("media", layout.pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        add("landscape", "");
    return job;
}

bool hasPrinter(const QString &printer)
{
    switch (target().output) {
    case Output::System:
        break;
    case Output::NoPrinter:
        return false;
    default:
        return true;
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return printer.isEmpty() ? !names.isEmpty() : names.contains(printer);
}

void printToPdf(const QString &path)
{
    target() = {Output::Pdf, path, nullptr};
}

std::shared_ptr<Recording> record(double width, double height)
{
    auto r = std::make_shared<Recording>();
    r->width = width;
    r->height = height;
    target() = {Output::Record, QString(), r};
    return r;
}

void printToNothing(double width, double height)
{
    auto r = std::make_shared<Recording>();
    r->width = width;
    r->height = height;
    target() = {Output::Nothing, QString(), r};
}

void printWithoutPrinter()
{
    target() = {Output::NoPrinter, QString(), nullptr};
}

void printToSystem()
{
    target() = {};
}

} // namespace printing
