/*
 * Lays out and runs a banded report on a printing canvas. Sections and fields are added first.
 * `validate` checks the set of bands, and `prepare` lays each band out once: it measures fixed
 * texts and pushes fields down under those that grew. `pass` then walks the records, placing
 * detail rows in columns and breaking pages. Every run makes a counting pass with no canvas to
 * learn the page total for `[Paginas]`, then a drawing pass to the printer, or to an `ImageCanvas`
 * for a preview page. Errors go through `erro` to `onError` or a message box, and `g_running`
 * refuses a second run while one is going.
 */
#include "output/reportmain.h"

#include "output/impressora.h"
#include "platform/dialogs.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Set by `run` for its whole length and cleared by its `Done` guard on every exit; while it is
// set, a further `run` reports `EmAndamento`.
bool g_running = false;

// The preview's page: the canvas drawn on an image of the paper.
class ImageCanvas : public printing::Canvas {
public:
    // Twips become pixels at `dpi / 1440`; an A4 width of about 11906 twips at 96 dpi gives 793.7,
    // rounded to 794 pixels. Each side is at least one pixel.
    ImageCanvas(double widthTwips, double heightTwips, double dpi)
        : w_(widthTwips), h_(heightTwips), scale_(dpi / 1440.0),
          img_(std::max(1, int(std::lround(widthTwips * scale_))), std::max(1, int(std::lround(heightTwips * scale_))),
               QImage::Format_RGB32)
    {
        // Giving the image the requested resolution makes fonts sized in points, measured against
        // this image, come out at the preview's scale; 96 dpi gives 3780 dots per metre.
        img_.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        img_.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        // Starts as white paper.
        img_.fill(Qt::white);
    }
    ~ImageCanvas() override
    {
        if (painter_.isActive())
            painter_.end();
    }
    double scaleWidth() const override { return w_; }
    double scaleHeight() const override { return h_; }
    // Painting is ended first so everything drawn so far is in the returned copy.
    QImage image()
    {
        if (painter_.isActive())
            painter_.end();
        return img_;
    }

protected:
    // The canvas measures text against this image, so measures match the preview's resolution.
    QPaintDevice *device() const override { return const_cast<QImage *>(&img_); }
    void beginDoc() override
    {
        painter_.begin(&img_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    // The canvas places a text by the top of its line while `QPainter` draws on the baseline, so
    // the font's ascent in pixels is added.
    void drawText(double x, double y, const QString &text) override
    {
        painter_.setFont(font());
        painter_.setPen(Qt::black);
        const QFontMetricsF fm(font(), &img_);
        painter_.drawText(QPointF(x * scale_, y * scale_ + fm.ascent()), text);
    }
    void line(double x1, double y1, double x2, double y2, double width) override
    {
        // A pen of at least one pixel keeps hairlines visible at low resolutions.
        painter_.setPen(QPen(lineColor(), std::max(1.0, width * scale_)));
        painter_.drawLine(QPointF(x1 * scale_, y1 * scale_), QPointF(x2 * scale_, y2 * scale_));
    }
    void image(double x, double y, double w, double h, const QImage &img) override
    {
        painter_.drawImage(QRectF(x * scale_, y * scale_, w * scale_, h * scale_), img);
    }
    void rect(double x, double y, double w, double h, const QColor &color) override
    {
        painter_.fillRect(QRectF(x * scale_, y * scale_, w * scale_, h * scale_), color);
    }
    // A preview canvas receives a single page, so page changes, finishing and abandoning have
    // nothing to do.
    void nextPage() override {}
    void finish() override {}
    void abandon() override {}

private:
    double w_, h_, scale_;
    QImage img_;
    QPainter painter_;
};

// Measures fonts in twips, as every canvas does, without a document.
printing::Canvas &measure()
{
    // Kept for the whole run of the program (fonts outlive no application).
    static printing::Canvas *c = printing::recorder(std::make_shared<printing::Recording>()).release();
    return *c;
}

// Only properties that differ are set on the canvas. A font without a point size (for example one
// sized in pixels) is taken as 8.25 points, and a weight of DemiBold or more counts as bold.
void useFont(printing::Canvas &c, const QFont &f)
{
    const QString name = f.family();
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    const bool bold = f.weight() >= QFont::DemiBold;
    if (c.fontName() != name)
        c.setFontName(name);
    if (c.fontSize() != size)
        c.setFontSize(size);
    if (c.bold() != bold)
        c.setBold(bold);
    if (c.italic() != f.italic())
        c.setItalic(f.italic());
    if (c.underline() != f.underline())
        c.setUnderline(f.underline());
}

// Splits on line feeds and drops the carriage return of CRLF ends. A single-line field keeps only
// the first line: "a\r\nb" gives ["a", "b"], or ["a"] when `multi` is false.
QStringList linesOf(const QString &text, bool multi)
{
    QStringList lines = text.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!multi && lines.size() > 1)
        lines = lines.mid(0, 1);
    return lines;
}

// The longest start of `text` that fits `width` on the canvas.
QString clip(printing::Canvas &c, const QString &text, double width, double *textWidth)
{
    // Half a twip of tolerance absorbs rounding in the measured widths.
    double w = c.textWidth(text);
    if (w <= width + 0.5) {
        *textWidth = w;
        return text;
    }
    // Binary search over the length, where `lo` is always a length that fits. Rounding `mid` up
    // keeps the loop advancing: with five characters of which three fit, `mid` 3 fits (`lo` = 3),
    // `mid` 4 does not (`hi` = 3), and the result is the first three characters.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (c.textWidth(text.left(mid)) <= width + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QString cut = text.left(lo);
    *textWidth = c.textWidth(cut);
    return cut;
}

// Drops the leading '=' and fills in the totals: "=Página [Pagina] de [Paginas]" on page 2 of 5
// becomes "Página 2 de 5".
QString formula(const QString &text, int page, int pages)
{
    QString t = text.mid(1);
    t.replace(QStringLiteral("[Paginas]"), QString::number(pages));
    t.replace(QStringLiteral("[Pagina]"), QString::number(page));
    return t;
}

} // namespace

// ---- bands

void ReportSection::setLargura(double mm)
{
    // Designed sizes are kept in twips.
    width = ReportMain::twips(float(mm));
}

void ReportSection::setAltura(double mm)
{
    height = ReportMain::twips(float(mm));
}

// ---- report

ReportMain::ReportMain() = default;
ReportMain::~ReportMain() = default;

// The report owns its sections; the returned pointer stays valid for the report's lifetime,
// because the vector moves only the owning pointers.
ReportSection *ReportMain::addSection(const QString &nome, int tipo, double heightTwips, double widthTwips)
{
    auto s = std::make_unique<ReportSection>();
    s->nome = nome;
    s->tipo = tipo;
    s->height = heightTwips;
    s->width = widthTwips;
    sections_.push_back(std::move(s));
    return sections_.back().get();
}

ReportField *ReportMain::addField(ReportSection *secao, const QString &nome)
{
    auto f = std::make_unique<ReportField>();
    f->nome = nome;
    f->secao = secao;
    // New fields default to Arial at 8.4 points.
    f->font = QFont(QStringLiteral("Arial"));
    f->font.setPointSizeF(8.4);
    fields_.push_back(std::move(f));
    return fields_.back().get();
}

ReportField *ReportMain::copyField(const ReportField &modelo, const QString &nome)
{
    // Takes every property of `modelo`, its section included, but stays hidden (so `layoutBand`
    // skips it) until made visible.
    auto f = std::make_unique<ReportField>(modelo);
    f->nome = nome;
    f->visible = false;
    fields_.push_back(std::move(f));
    return fields_.back().get();
}

// The first section with that name, or null.
ReportSection *ReportMain::section(const QString &nome) const
{
    for (const auto &s : sections_)
        if (s->nome == nome)
            return s.get();
    return nullptr;
}

// Message for a report error, given as its offset from `kBase`; an unknown offset gives an empty
// text.
QString ReportMain::textoErro(int n)
{
    switch (n) {
    case SemImpressora:
        return QStringLiteral("É necessário existir uma impressora instalada no Windows");
    case SemRegistros:
        return QStringLiteral("Não há registros a imprimir");
    case SemDetalhe:
        return QStringLiteral("Não foi definida a seção de detalhe do relatório");
    case SecoesGrupo:
        return QStringLiteral("A configuração das seções de grupos está incorreta");
    case SomenteAvanco:
        return QStringLiteral("Foi definido um cursor do tipo Forward-Only para o recordset do relatório.");
    case PaginaPequena:
        return QStringLiteral("A página configurada para o relatório não possuí espaço suficiente para a impressão");
    case EmAndamento:
        return QStringLiteral("Já existe um relatório em andamento");
    default:
        return QString();
    }
}

// Text for the non-negative error numbers `erro` may receive, such as 51 from `run`; any other
// number gets the generic text.
QString ReportMain::textoPadrao(int number)
{
    switch (number) {
    case 5:
        return QStringLiteral("Chamada de procedimento ou argumento inválido");
    case 6:
        return QStringLiteral("Estouro");
    case 7:
        return QStringLiteral("Memória insuficiente");
    case 9:
        return QStringLiteral("Subscrito fora do intervalo");
    case 11:
        return QStringLiteral("Divisão por zero");
    case 13:
        return QStringLiteral("Tipos incompatíveis");
    case 51:
        return QStringLiteral("Erro interno");
    case 380:
        return QStringLiteral("Valor de propriedade inválido");
    case 482:
        return QStringLiteral("Erro de impressora");
    case 484:
        return QStringLiteral("Problema ao obter informações da impressora. Verifique se a impressora está "
                              "configurada corretamente.");
    default:
        return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    }
}

// A non-negative code is an unexpected error, shown as critical with its number, standard text and
// description. Any other code is read as `kBase` plus a report error.
void ReportMain::mostrarerro(int code, const QString &description)
{
    if (code >= 0) {
        QString text =
            QStringLiteral("Erro não previsto:") + QString::number(code) + QStringLiteral("\r\n") + textoPadrao(code);
        if (!description.isEmpty())
            text += QStringLiteral("\r\n") + description;
        dlg::msgbox(text, dlg::Critical, QStringLiteral("Impressão"));
        return;
    }
    // Computed in 64 bits so the subtraction cannot overflow; a result outside `int` shows an
    // empty message.
    const qint64 n = qint64(code) - kBase;
    dlg::msgbox(n >= INT_MIN && n <= INT_MAX ? textoErro(int(n)) : QString(), dlg::Information,
                QStringLiteral("Impressão"));
}

// Each '#' of the mask takes one digit, in order, and the mask is applied only to a value of
// exactly that many digits. "12345678" with "#####-###" gives "12345-678"; "1234" or "12a45678"
// comes back unchanged.
QString ReportMain::formatar(const QString &value, const QString &formato)
{
    const qsizetype digits = formato.count(u'#');
    if (digits == 0 || value.size() != digits)
        return value;
    for (QChar ch : value)
        if (ch < u'0' || ch > u'9')
            return value;
    QString out;
    qsizetype i = 0;
    for (QChar ch : formato)
        out += ch == u'#' ? value[i++] : ch;
    return out;
}

// A set `onError` replaces the message box entirely.
void ReportMain::erro(int code, const QString &description)
{
    if (onError)
        onError(code, description);
    else
        mostrarerro(code, description);
}

// An explicit `registros` of zero or more wins; otherwise the `fonte` callback counts the records,
// and with neither the count is 0.
int ReportMain::recordCount() const
{
    if (registros >= 0)
        return registros;
    return fonte ? fonte() : 0;
}

// `pagina` 1 is Letter, 5 is Legal and any other value is A4. Inches convert at 1440 twips each
// and millimetres at 1440/25.4, so Letter is 12240 × 15840 twips. `orientacao` 2 swaps the sides
// for landscape.
void ReportMain::pageSize(double &w, double &h) const
{
    QPageSize::PageSizeId id = QPageSize::A4;
    if (pagina == 1)
        id = QPageSize::Letter;
    else if (pagina == 5)
        id = QPageSize::Legal;
    const QPageSize size(id);
    const double scale = size.definitionUnits() == QPageSize::Inch ? 1440.0 : 1440.0 / 25.4;
    w = size.definitionSize().width() * scale;
    h = size.definitionSize().height() * scale;
    if (orientacao == 2)
        std::swap(w, h);
}

// Only detail, report header/footer and page header/footer sections are allowed; any other type is
// reported as a group error. There must be exactly one detail and at least one record.
bool ReportMain::validate()
{
    int details = 0;
    for (const auto &s : sections_) {
        switch (s->tipo) {
        case ReportSection::Detalhe:
            ++details;
            break;
        case ReportSection::CabecalhoRelatorio:
        case ReportSection::CabecalhoPagina:
        case ReportSection::RodapeRelatorio:
        case ReportSection::RodapePagina:
            break;
        default:
            erro(kBase + SecoesGrupo);
            return false;
        }
    }
    if (details == 0) {
        erro(kBase + SemDetalhe);
        return false;
    }
    if (details > 1) {
        erro(kBase + SecoesGrupo);
        return false;
    }
    if (recordCount() <= 0) {
        erro(kBase + SemRegistros);
        return false;
    }
    return true;
}

// A null or invisible section gives a band with no items. Texts with a fixed caption are measured
// now: they grow to their line count times the line height, and autosized ones widen to their
// longest line. Data-bound texts keep their designed size, since their values are unknown here.
ReportMain::Band ReportMain::layoutBand(ReportSection *s) const
{
    Band b;
    b.s = s;
    if (!s || !s->visible)
        return b;
    for (const auto &f : fields_) {
        if (f->secao != s || !f->visible || !f->imprimir)
            continue;
        Item it{f.get(), f->top, f->height, f->width};
        if (f->tipo == ReportField::Texto && !(f->dados && !f->campo.isEmpty())) {
            // A text known before the run: its lines and its width.
            printing::Canvas &m = measure();
            useFont(m, f->font);
            const QStringList lines = linesOf(f->caption, f->multilinha);
            it.height = std::max(f->height, lines.size() * m.textHeight());
            if (f->tamanhoauto)
                for (const QString &l : lines)
                    it.width = std::max(it.width, m.textWidth(l));
        }
        b.items.push_back(it);
    }
    // A stable sort keeps the field order for equal tops. `bound_` and `drawBand` both follow this
    // order, so values and fields stay paired.
    std::stable_sort(b.items.begin(), b.items.end(), [](const Item &a, const Item &c) { return a.top < c.top; });
    // A field that grew pushes down the fields under it.
    double shift = 0;
    // Each item is pushed down by the growth of every item whose designed bottom is at or above
    // its designed top. Example: A at top 0, height 200, grows to 400; B at top 300 lies below A's
    // bottom of 200, so it moves to 500. The band then grows by the largest push plus own growth,
    // here 200.
    for (size_t i = 0; i < b.items.size(); ++i) {
        Item &it = b.items[i];
        double push = 0;
        for (size_t j = 0; j < i; ++j) {
            const Item &above = b.items[j];
            const double grown = above.height - above.f->height;
            if (grown > 0 && above.f->top + above.f->height <= it.f->top + 0.5)
                push += grown;
        }
        it.top = it.f->top + push;
        shift = std::max(shift, push + (it.height - it.f->height));
    }
    // `extent` is the lowest bottom among the items; a line drawn upward (negative height) counts
    // only its top.
    double content = 0;
    for (const Item &it : b.items)
        content = std::max(content, it.top + (it.f->tipo == ReportField::Linha ? std::max(0.0, it.height) : it.height));
    b.extent = content;
    // The designed height plus the growth; `autoexpandir` grows the band to its content and
    // `autoencolher` shrinks it to that content.
    b.height = s->height + shift;
    if (s->autoexpandir)
        b.height = std::max(b.height, content);
    if (s->autoencolher)
        b.height = std::min(b.height, content);
    return b;
}

// Picks the last detail section and the first section of each other kind, then lays each band out.
// Must run before `pass`, and again after fields change.
bool ReportMain::prepare(double pageW, double pageH)
{
    pageW_ = pageW;
    pageH_ = pageH;
    page_ = 0;
    if (onStart)
        onStart(0);

    ReportSection *head = nullptr, *rhead = nullptr, *det = nullptr, *end = nullptr, *foot = nullptr;
    for (const auto &s : sections_) {
        switch (s->tipo) {
        case ReportSection::Detalhe:
            det = s.get();
            break;
        case ReportSection::CabecalhoPagina:
            head = head ? head : s.get();
            break;
        case ReportSection::CabecalhoRelatorio:
            rhead = rhead ? rhead : s.get();
            break;
        case ReportSection::RodapeRelatorio:
            end = end ? end : s.get();
            break;
        case ReportSection::RodapePagina:
            foot = foot ? foot : s.get();
            break;
        default:
            break;
        }
    }
    head_ = layoutBand(head);
    reportHead_ = layoutBand(rhead);
    detail_ = layoutBand(det);
    end_ = layoutBand(end);
    foot_ = layoutBand(foot);
    bound_.clear();
    // Pointers into `detail_.items`, valid until the next `prepare` lays the detail out again.
    for (const Item &it : detail_.items)
        if (it.f->tipo == ReportField::Texto && it.f->dados && !it.f->campo.isEmpty())
            bound_.push_back(&it);

    // Room for the page furniture and one record, and for the report end.
    const double room = pageH_ - twips(margemsuperior) - twips(margeminferior) - head_.height - foot_.height;
    // Fails when there is no room between the margins and the page bands, or no usable width, or
    // when the detail has no height. It also fails when the first page cannot hold the report
    // header plus one record's drawn part, or when the report footer cannot fit on a page.
    if (room <= 0 || larguraUtil() <= 0 || detail_.height <= 0 ||
        std::min(detail_.height, detail_.extent) + reportHead_.height > room + 0.5 || end_.height > room + 0.5) {
        erro(kBase + PaginaPequena);
        return false;
    }
    return true;
}

// Positions are relative to the band's origin at (`x`, `y`).
void ReportMain::drawField(printing::Canvas &c, const Item &it, double x, double y, const QString &text)
{
    const ReportField &f = *it.f;
    const double fx = x + f.left, fy = y + it.top;
    double w = it.width;
    switch (f.tipo) {
    case ReportField::Linha:
        // Line widths are 15 twips per unit of `bordalargura`, at least one unit; 15 twips is one
        // pixel at 96 dpi.
        c.drawLine(fx, fy, fx + w, fy + it.height, 15.0 * std::max(1, f.bordalargura), f.bordacor);
        return;
    case ReportField::Imagem:
        if (!f.imagem.isNull() && w > 0 && it.height > 0) {
            // The picture keeps its proportions inside the box.
            const QSizeF s = QSizeF(f.imagem.size()).scaled(QSizeF(w, it.height), Qt::KeepAspectRatio);
            c.drawImage(fx + (w - s.width()) / 2, fy + (it.height - s.height()) / 2, f.imagem, s.width(), s.height());
        }
        return;
    case ReportField::Texto:
        break;
    }
    // The fill is drawn only when a valid colour was set.
    if (f.backcolor.isValid())
        c.fillRect(fx, fy, w, it.height, f.backcolor);
    if (!text.isEmpty()) {
        useFont(c, f.font);
        const double lh = c.textHeight();
        const QStringList lines = linesOf(text, f.multilinha);
        double ly = fy;
        // Empty lines advance without printing. Autosized fields print whole lines, others are
        // clipped to the field width. `alignment` 1 is right and 2 centre: with a width of 1000
        // and a text of 400, the text starts at 600 or at 300.
        for (const QString &line : lines) {
            if (line.isEmpty()) {
                ly += lh;
                continue;
            }
            double tw = 0;
            const QString shown = f.tamanhoauto ? line : clip(c, line, w, &tw);
            if (f.tamanhoauto)
                tw = c.textWidth(shown);
            double lx = fx;
            if (f.alignment == 1)
                lx = fx + w - tw;
            else if (f.alignment == 2)
                lx = fx + (w - tw) / 2;
            c.setCurrentX(lx);
            c.setCurrentY(ly);
            c.print(shown, false);
            ly += lh;
        }
    }
    // `borda` bits are 1 left, 2 top, 4 right and 8 bottom. Style 1 draws 5-twip lines and turns
    // black into grey so they look lighter.
    if (f.borda) {
        const bool thin = f.bordaestilo == 1;
        const double lw = thin ? 5.0 : 15.0 * std::max(1, f.bordalargura);
        const QColor col = thin && f.bordacor == QColor(Qt::black) ? QColor(160, 160, 160) : f.bordacor;
        const double bottom = fy + it.height;
        if (f.borda & 1)
            c.drawLine(fx, fy, fx, bottom, lw, col);
        if (f.borda & 2)
            c.drawLine(fx, fy, fx + w, fy, lw, col);
        if (f.borda & 4)
            c.drawLine(fx + w, fy, fx + w, bottom, lw, col);
        if (f.borda & 8)
            c.drawLine(fx, bottom, fx + w, bottom, lw, col);
    }
}

// When `values` is given, each data-bound text takes the next one, in the order `bound_` was
// built. Otherwise `onValue` is asked directly, as for the header and footer bands.
void ReportMain::drawBand(printing::Canvas &c, const Band &b, double x, double y, const std::vector<QVariant> *values)
{
    size_t v = 0;
    for (const Item &it : b.items) {
        const ReportField &f = *it.f;
        QString text;
        if (f.tipo == ReportField::Texto) {
            if (f.dados && !f.campo.isEmpty()) {
                QVariant value;
                if (values)
                    value = v < values->size() ? (*values)[v++] : QVariant();
                else
                    value = onValue ? onValue(f.campo) : QVariant();
                // A `campo` starting with '=' that yields no value stands for itself, so a
                // page-number formula works without any data.
                if (f.campo.startsWith(u'=') && (value.isNull() || value.toString().isEmpty()))
                    value = f.campo;
                text = value.isNull() ? QString() : value.toString();
                if (text.startsWith(u'='))
                    text = formula(text, page_, pages_);
                else if (!f.formato.isEmpty())
                    text = formatar(text, f.formato);
            } else {
                text = f.caption;
            }
        }
        drawField(c, it, x, y, text);
    }
}

// Walks the records page by page and returns the last page reached, stopping once page `to` ends.
// With a null canvas, or pages outside `from`..`to`, nothing is drawn and only pages are counted.
// Detail rows hold `cols` records side by side, spaced by the detail width plus the column gap.
int ReportMain::pass(printing::Canvas *c, int from, int to, bool events)
{
    const double x0 = twips(margemesquerda);
    const double top = twips(margemsuperior);
    const double footY = pageH_ - twips(margeminferior) - foot_.height;
    const int cols = std::max(1, colunas);
    const double pitch = detail_.s->width + twips(espacocolunas);
    const int n = recordCount();
    int page = 1;
    double y = top;
    bool drawn = false;
    std::vector<QVariant> values;
    values.reserve(bound_.size());

    auto drawing = [&] { return c && page >= from && page <= to; };
    // `newPage` is called only between drawn pages, so the first drawn page uses the canvas's
    // opening page. The report header follows the page header on page 1 only.
    auto beginPage = [&] {
        page_ = page;
        if (drawing()) {
            if (drawn)
                c->newPage();
            drawn = true;
        }
        y = top;
        if (drawing())
            drawBand(*c, head_, x0, y, nullptr);
        y += head_.height;
        if (page == 1) {
            if (drawing())
                drawBand(*c, reportHead_, x0, y, nullptr);
            y += reportHead_.height;
        }
    };
    auto endPage = [&] {
        if (drawing())
            drawBand(*c, foot_, x0, footY, nullptr);
    };

    beginPage();
    for (int i = 0; i < n; ++i) {
        const int col = i % cols;
        // A row fits while its fields do: the last label of a sheet may
        // reach into the bottom margin with its blank edge.
        if (col == 0 && i > 0 && y + std::min(detail_.height, detail_.extent) > footY + 0.5) {
            endPage();
            if (page >= to)
                return page;
            ++page;
            beginPage();
        }
        // Values are read and `onNext` advances the source for every record, even on pages not
        // drawn. The counting pass (`events` false) calls neither.
        if (events) {
            values.clear();
            for (const Item *it : bound_)
                values.push_back(onValue ? onValue(it->f->campo) : QVariant());
        }
        if (drawing())
            drawBand(*c, detail_, x0 + col * pitch, y, events ? &values : nullptr);
        if (events && onNext)
            onNext();
        if (col == cols - 1 || i == n - 1)
            y += detail_.height;
    }
    // The report footer moves to a new page when it would overlap the page footer.
    if (end_.s && end_.s->visible) {
        if (y + end_.height > footY + 0.5) {
            endPage();
            if (page >= to)
                return page;
            ++page;
            beginPage();
        }
        if (drawing())
            drawBand(*c, end_, x0, y, nullptr);
        y += end_.height;
    }
    endPage();
    return page;
}

// Without a printer the report stops with `SemImpressora`. The printer dialog appears only when
// choosing is on and direct output is off; cancelling it ends silently.
void ReportMain::print()
{
    if (!printing::hasPrinter()) {
        erro(kBase + SemImpressora);
        return;
    }
    printing::Setup setup;
    setup.orientation = orientacao == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    setup.paper = pagina == 1 ? QPageSize::Letter : pagina == 5 ? QPageSize::Legal : QPageSize::A4;
    setup.fullPage = true;
    if (selecionarimpressora && !saidadireta && dlg::choosePrinter(&setup.printer) != dlg::OK)
        return;
    std::unique_ptr<printing::Canvas> c = printing::defaultPrinter(setup);
    try {
        if (!prepare(c->scaleWidth(), c->scaleHeight()))
            return;
        // The counting pass gives `pages_` for `[Paginas]` before anything is printed.
        pages_ = pass(nullptr, 0, INT_MAX, false);
        pass(c.get(), 1, INT_MAX, true);
        c->endDoc();
    } catch (const printing::PrintError &e) {
        // A print error abandons the document and is reported with its own number and message.
        c->killDoc();
        erro(e.number(), e.message());
    }
}

// Lays the report out again and counts pages on every call, then draws only page `n`. A failing
// `prepare` reports its error and returns a null image.
QImage ReportMain::renderPage(int n, double dpi)
{
    double w = 0, h = 0;
    pageSize(w, h);
    if (!prepare(w, h))
        return QImage();
    pages_ = pass(nullptr, 0, INT_MAX, false);
    ImageCanvas c(w, h, dpi);
    pass(&c, n, n, true);
    return c.image();
}

void ReportMain::run()
{
    if (g_running) {
        erro(kBase + EmAndamento);
        return;
    }
    g_running = true;
    // Clears `g_running` on every way out, returns and exceptions alike.
    struct Done {
        ~Done() { g_running = false; }
    } done;
    try {
        if (!validate())
            return;
        if (visualizar) {
            double w = 0, h = 0;
            pageSize(w, h);
            if (!prepare(w, h))
                return;
            pages_ = pass(nullptr, 0, INT_MAX, false);
            // A failed page shows as an empty image instead of ending the preview; closing the
            // preview without OK skips printing.
            const int shown = dlg::preview(titulo, pages_, [this](int page, double dpi) {
                try {
                    return renderPage(page, dpi);
                } catch (const std::exception &) {
                    return QImage();
                }
            });
            if (shown != dlg::OK)
                return;
        }
        print();
    } catch (const std::exception &e) {
        // Any other exception is reported as error 51 with its message.
        erro(51, QString::fromUtf8(e.what()));
    }
}
