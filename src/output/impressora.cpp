#include "output/impressora.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace printing {

namespace {

// The metric-compatible families that stand in for the classic printer fonts.
QString mapFamily(const QString &name)
{
    static const struct {
        const char *classic, *stand;
    } kMap[] = {
        {"arial", "Liberation Sans"}, {"times new roman", "Liberation Serif"}, {"courier new", "Liberation Mono"}};
    const QString lower = name.toLower();
    for (const auto &m : kMap)
        if (lower == QLatin1String(m.classic)) {
            const QString stand = QString::fromLatin1(m.stand);
            if (QFontDatabase::hasFamily(stand))
                return stand;
        }
    return name;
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
    explicit RecorderCanvas(std::shared_ptr<Recording> r) : r_(std::move(r)) {}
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
        Printed p = base(Printed::Text, x, y);
        p.text = text;
        r_->items.push_back(p);
    }
    void line(double x1, double y1, double x2, double y2, double) override
    {
        Printed p = base(Printed::Line, x1, y1);
        p.x2 = x2;
        p.y2 = y2;
        r_->items.push_back(p);
    }
    void image(double x, double y, double w, double h, const QImage &) override
    {
        Printed p = base(Printed::Image, x, y);
        p.x2 = w;
        p.y2 = h;
        r_->items.push_back(p);
    }
    void nextPage() override { r_->items.push_back(base(Printed::NewPage, 0, 0)); }
    void finish() override { ++r_->ended; }
    void abandon() override { ++r_->abandoned; }

private:
    Printed base(Printed::Kind k, double x, double y) const
    {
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
    bool begun_ = false;
};

// ---- QPainter on QPrinter
// The pages are kept until endDoc and only then drawn on the printer: the
// system's print queue takes a begun job as it is when the painter ends and
// cannot take back half of it, so an abandoned document must never reach it.
class PrinterCanvas : public Canvas {
public:
    explicit PrinterCanvas(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
    ~PrinterCanvas() override
    {
        if (painter_.isActive())
            cancel();
    }
    double scaleWidth() const override { return toTwips(printer_->pageRect(QPrinter::DevicePixel).width()); }
    double scaleHeight() const override { return toTwips(printer_->pageRect(QPrinter::DevicePixel).height()); }

protected:
    QPaintDevice *device() const override { return printer_.get(); }
    void beginDoc() override
    {
        if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
            throw PrintError(QStringLiteral("Nenhuma impressora padrão está instalada."));
    }
    void drawText(double x, double y, const QString &text) override
    {
        Op o(Op::Text, x, y);
        o.font = font();
        o.text = text;
        ops_.push_back(std::move(o));
    }
    void line(double x1, double y1, double x2, double y2, double width) override
    {
        ops_.emplace_back(Op::Line, x1, y1, x2, y2, width);
    }
    void image(double x, double y, double w, double h, const QImage &img) override
    {
        Op o(Op::Image, x, y, w, h);
        o.image = img;
        ops_.push_back(std::move(o));
    }
    void nextPage() override { ops_.emplace_back(Op::Page); }
    void finish() override
    {
        const std::vector<Op> ops = std::move(ops_);
        ops_.clear();
        if (!painter_.begin(printer_.get()))
            throw PrintError(QStringLiteral("A impressora não aceitou o documento."));
        try {
            for (const Op &o : ops)
                play(o);
        } catch (...) {
            cancel();
            throw;
        }
        if (!painter_.end())
            throw PrintError(QStringLiteral("A impressora não pôde terminar o documento."));
    }
    void abandon() override { ops_.clear(); }

private:
    struct Op {
        enum Kind { Text, Line, Image, Page } kind;
        double x, y, x2, y2, width; // a picture's size in x2, y2
        QFont font = {};
        QString text = {};
        QImage image = {};
        explicit Op(Kind k, double x1 = 0, double y1 = 0, double x_2 = 0, double y_2 = 0, double w = 0)
            : kind(k), x(x1), y(y1), x2(x_2), y2(y_2), width(w)
        {
        }
    };
    // A job that failed half-way is taken back, and its PDF file removed.
    void cancel()
    {
        printer_->abort();
        painter_.end();
        if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
            QFile::remove(printer_->outputFileName());
    }
    void play(const Op &o)
    {
        switch (o.kind) {
        case Op::Text: {
            painter_.setFont(o.font);
            const QFontMetricsF fm(o.font, printer_.get());
            painter_.drawText(QPointF(toPx(o.x), toPx(o.y) + fm.ascent()), o.text);
            break;
        }
        case Op::Line:
            painter_.setPen(QPen(Qt::black, toPx(o.width)));
            painter_.drawLine(QPointF(toPx(o.x), toPx(o.y)), QPointF(toPx(o.x2), toPx(o.y2)));
            break;
        case Op::Image:
            painter_.drawImage(QRectF(toPx(o.x), toPx(o.y), toPx(o.x2), toPx(o.y2)), o.image);
            break;
        case Op::Page:
            if (!printer_->newPage())
                throw PrintError(QStringLiteral("A impressora não pôde começar uma nova página."));
            break;
        }
    }
    double toTwips(double px) const { return px * 1440.0 / printer_->resolution(); }
    double toPx(double tw) const { return tw * printer_->resolution() / 1440.0; }
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::vector<Op> ops_;
};

enum class Output { System, Pdf, Record };
struct Target {
    Output output = Output::System;
    QString path;
    std::shared_ptr<Recording> recording;
};
Target &target()
{
    static Target t;
    return t;
}

} // namespace

// ---- Canvas

Canvas::Canvas()
{
    updateFont();
}
Canvas::~Canvas() = default;

void Canvas::updateFont()
{
    font_ = QFont(mapFamily(name_));
    font_.setPointSizeF(size_ > 0 ? size_ : 1);
    font_.setBold(bold_);
    font_.setHintingPreference(QFont::PreferNoHinting);
    columnWidth_ = -1;
}

void Canvas::setFontName(const QString &name)
{
    name_ = name;
    updateFont();
}

void Canvas::setFontSize(double points)
{
    size_ = points;
    updateFont();
}

void Canvas::setBold(bool on)
{
    bold_ = on;
    updateFont();
}

double Canvas::textWidth(const QString &text) const
{
    return QFontMetricsF(font_, device()).horizontalAdvance(text) * 1440.0 / dpiOf(device());
}

double Canvas::textHeight() const
{
    return QFontMetricsF(font_, device()).lineSpacing() * 1440.0 / dpiOf(device());
}

double Canvas::columnWidth() const
{
    // The classic average character width: lower-case letters and the blank
    // weighted by how often they occur in text. Newer fonts declare a plain
    // average over all their glyphs instead, which would move every column
    // (Liberation Sans declares 30% more than Arial, whose widths it shares).
    if (columnWidth_ < 0) {
        static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                             56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
        const QFontMetricsF fm(font_, device());
        double sum = 0;
        for (int i = 0; i < 27; ++i)
            sum += kWeights[i] * fm.horizontalAdvance(QChar(i < 26 ? u'a' + i : u' '));
        columnWidth_ = sum / 1000.0 * 1440.0 / dpiOf(device());
    }
    return columnWidth_;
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

void Canvas::drawLine(double x1, double y1, double x2, double y2, double widthTwips)
{
    begin();
    line(x1, y1, x2, y2, widthTwips);
}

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

std::unique_ptr<Canvas> pdf(const QString &path, QPageLayout::Orientation o)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(o);
    return std::make_unique<PrinterCanvas>(std::move(printer));
}

std::unique_ptr<Canvas> defaultPrinter(QPageLayout::Orientation o)
{
    const Target &t = target();
    switch (t.output) {
    case Output::Pdf:
        return pdf(t.path, o);
    case Output::Record:
        return recorder(t.recording);
    case Output::System:
        break;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(o);
    return std::make_unique<PrinterCanvas>(std::move(printer));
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

void printToSystem()
{
    target() = {};
}

} // namespace printing
