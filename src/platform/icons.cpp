/*
 * Supplies icons by name. `get` first looks in a cache, then tries a desktop-theme icon for the
 * few names `themeNames` maps, and otherwise draws the program's own glyph. Every glyph is a
 * function painting on a 24-unit grid, and `render` scales the painter so the same drawing code
 * serves every pixel size. Small helpers draw the shared parts (outlined shapes, calendars, round
 * badges, arrows, a page). A name known to neither table gives a null icon, and `names` lists the
 * drawn glyphs.
 */
#include "platform/icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace icons {
namespace {

// Every glyph is drawn on a 24 × 24 grid and scaled to the size asked for.
constexpr double kGrid = 24.0;

// This is the shared palette. kInk is also the outline of every `shape` and the default colour of
// `ink`.
const QColor kInk(0x33, 0x41, 0x55);
const QColor kBlue(0x2f, 0x80, 0xed);
const QColor kGreen(0x27, 0xae, 0x60);
const QColor kRed(0xe0, 0x45, 0x4b);
const QColor kOrange(0xf2, 0x99, 0x4a);
const QColor kYellow(0xf2, 0xc9, 0x4c);
const QColor kGray(0x95, 0xa5, 0xa6);
const QColor kBrown(0xc0, 0x8a, 0x4a);
const QColor kPaper(0xff, 0xff, 0xff);

// Round caps and joins make short strokes, such as the arrow wings and the check mark, end in
// rounded tips instead of square corners.
QPen ink(double width = 1.4, const QColor &c = kInk)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Every filled shape gets the same outline, 1.4 grid units in kInk, whatever pen was set before
// the call.
void shape(QPainter &p, const QPainterPath &path, const QColor &fill)
{
    p.setPen(ink());
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath rounded(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath circle(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

// The first point starts the path and each later one adds an edge to it. `closeSubpath` adds the
// final edge back to the first point, so callers list each corner only once.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// This leaves the painter's font and pen changed; glyphs that draw after it set their own pen
// again.
void centredText(QPainter &p, const QRectF &box, const QString &text, int pixelSize, const QColor &c)
{
    QFont f = p.font();
    f.setBold(true);
    // For example, at 16 px the scale is 16/24, so a size of 9 comes out as 6 px; at 48 px it is
    // 18 px.
    f.setPixelSize(pixelSize); // in grid units: the painter's scale sizes it
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

// ---- glyphs ----

void person(QPainter &p, double dx, double dy, double scale, const QColor &fill)
{
    // The save, translate, scale and restore keep the offset and shrink local, so one figure can
    // be reused at other places and sizes (see "usuarios").
    p.save();
    p.translate(dx, dy);
    p.scale(scale, scale);
    QPainterPath body;
    body.moveTo(4, 21.5);
    // Both control points sit 8 units above the ends, so the shoulders rise into a dome that is
    // closed flat along y = 21.5.
    body.cubicTo(4, 13.5, 20, 13.5, 20, 21.5);
    body.closeSubpath();
    shape(p, body, fill);
    shape(p, circle(12, 8, 4.3), fill.lighter(125));
    p.restore();
}

void calendar(QPainter &p, const QColor &head, const std::function<void(QPainter &)> &inside)
{
    // The paper body is drawn first, then the coloured header, then the outline again on top,
    // because the header fill (drawn with no pen) covers part of the first outline.
    shape(p, rounded(3, 5, 18, 16.5, 2), kPaper);
    QPainterPath top = rounded(3, 5, 18, 5, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(head);
    p.drawPath(top);
    // This square strip fills in the rounded lower corners of the header, so the header meets the
    // paper along a straight edge at y = 10.
    p.drawRect(QRectF(3, 8, 18, 2));
    p.setBrush(Qt::NoBrush);
    p.setPen(ink());
    p.drawPath(rounded(3, 5, 18, 16.5, 2));
    p.drawLine(QPointF(8, 3), QPointF(8, 7));
    p.drawLine(QPointF(16, 3), QPointF(16, 7));
    // The caller's contents are drawn last, on the paper below the header.
    inside(p);
}

void calendarLetter(QPainter &p, const QString &text, const QColor &head)
{
    // The letter is centred in the paper area below the header, which runs from y = 10 to y =
    // 21.5.
    calendar(p, head, [&](QPainter &q) { centredText(q, QRectF(3, 10, 18, 11.5), text, 9, kInk); });
}

void roundBadge(QPainter &p, const QColor &fill)
{
    shape(p, circle(12, 12, 9.5), fill);
}

void plus(QPainter &p, double cx, double cy, double r, const QColor &c)
{
    p.setPen(ink(2.6, c));
    p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
    p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
}

void arrow(QPainter &p, bool up, const QColor &c)
{
    p.setPen(ink(2.4, c));
    // Going up, the tip is at y 6.5 and the wings end lower, at 11, so the head points up. Going
    // down, the tip is at 17.5 and the wings end higher, at 13.
    const double tip = up ? 6.5 : 17.5, tail = up ? 17.5 : 6.5, wing = up ? 11 : 13;
    p.drawLine(QPointF(12, tail), QPointF(12, tip));
    p.drawLine(QPointF(12, tip), QPointF(7.5, wing));
    p.drawLine(QPointF(12, tip), QPointF(16.5, wing));
}

void page(QPainter &p)
{
    shape(p, polygon({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}}), kPaper);
    p.setPen(ink());
    p.setBrush(kPaper.darker(110));
    // The dog-ear triangle is shaded a little darker than the page beneath it.
    p.drawPath(polygon({{15, 2}, {15, 7}, {20, 7}}));
}

void truck(QPainter &p)
{
    shape(p, rounded(1.5, 6.5, 13, 10.5, 1), kOrange);
    shape(p, polygon({{14.5, 9.5}, {18.5, 9.5}, {22.5, 13.5}, {22.5, 17}, {14.5, 17}}), kBlue);
    shape(p, circle(6, 18, 2.3), kInk);
    shape(p, circle(18, 18, 2.3), kInk);
}

void gear(QPainter &p, double cx, double cy, double outer, double inner, const QColor &fill)
{
    QPainterPath path;
    // The outline has 32 points, four per tooth. Points with i % 4 of 0 or 1 lie on the outer
    // radius and points with 2 or 3 on the inner one, so each tooth is a flat top between two
    // valley points.
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // The angle step is 360/32 = 11.25°, shifted back by 5.625°. So i = 0 and i = 1 sit at
        // −5.625° and +5.625°, and the first tooth is centred on 0°.
        const double a = (i / double(teeth * 4)) * 2 * M_PI - M_PI / (teeth * 4);
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(cx + r * qCos(a), cy + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    // With the odd-even rule this circle becomes a hole. For "configuracoes" its radius is 7.5 ×
    // 0.42 = 3.15 units.
    path.addEllipse(QPointF(cx, cy), inner * 0.42, inner * 0.42);
    path.setFillRule(Qt::OddEvenFill);
    shape(p, path, fill);
}

using Painter = std::function<void(QPainter &)>;

const QHash<QString, Painter> &glyphs()
{
    // Each entry paints one glyph on the 24-unit grid. Entries can hold a helper function directly
    // (`truck`) or a lambda.
    static const QHash<QString, Painter> table = {
        {"clientes", [](QPainter &p) { person(p, 0, 0, 1, kBlue); }},
        {"usuarios",
         [](QPainter &p) {
             // The grey figure is drawn first, smaller and to the right. The blue one drawn after
             // it overlaps it and appears in front.
             person(p, 7, 0, 0.72, kGray);
             person(p, -2, 3, 0.9, kBlue);
         }},
        {"fornecedores", truck},
        {"compromissos",
         [](QPainter &p) {
             calendar(p, kBlue, [](QPainter &q) {
                 q.setPen(Qt::NoPen);
                 q.setBrush(kInk);
                 // This draws two rows of three squares: x = 6, 10.5 and 15, and y = 12.5 and
                 // 16.5.
                 for (int r = 0; r < 2; ++r)
                     for (int c = 0; c < 3; ++c)
                         q.drawRect(QRectF(6 + c * 4.5, 12.5 + r * 4, 2.5, 2.5));
             });
         }},
        {"vencimento", [](QPainter &p) { calendarLetter(p, "!", kRed); }},
        {"dia", [](QPainter &p) { calendarLetter(p, "D", kGreen); }},
        {"mes", [](QPainter &p) { calendarLetter(p, "M", kOrange); }},
        {"ano", [](QPainter &p) { calendarLetter(p, "A", kBlue); }},
        {"estoque",
         [](QPainter &p) {
             // The top, left and right faces use light, middle and dark shades of one colour, so
             // the box reads as lit from above.
             shape(p, polygon({{12, 3}, {21, 7.5}, {12, 12}, {3, 7.5}}), kBrown.lighter(130));
             shape(p, polygon({{3, 7.5}, {12, 12}, {12, 21.5}, {3, 17}}), kBrown);
             shape(p, polygon({{21, 7.5}, {12, 12}, {12, 21.5}, {21, 17}}), kBrown.darker(115));
         }},
        {"relatorio",
         [](QPainter &p) {
             page(p);
             p.setPen(ink(1.4, kBlue));
             for (double y : {11.0, 14.5, 18.0})
                 p.drawLine(QPointF(8, y), QPointF(17, y));
         }},
        {"graficos",
         [](QPainter &p) {
             shape(p, rounded(5, 13, 3.5, 8, 0.5), kGreen);
             shape(p, rounded(10.5, 6, 3.5, 15, 0.5), kBlue);
             shape(p, rounded(16, 10, 3.5, 11, 0.5), kOrange);
             p.setPen(ink(1.6));
             p.drawLine(QPointF(2.5, 2.5), QPointF(2.5, 21.5));
             p.drawLine(QPointF(2.5, 21.5), QPointF(22, 21.5));
         }},
        {"estatisticas",
         [](QPainter &p) {
             const QRectF box(2.5, 2.5, 19, 19);
             p.setPen(ink());
             p.setBrush(kBlue);
             // Angles are in sixteenths of a degree. Blue runs from 90° to 290°, green from 290°
             // round to 40°, and orange from 40° back to 90°, together the full circle.
             p.drawPie(box, 90 * 16, 200 * 16);
             p.setBrush(kGreen);
             p.drawPie(box, 290 * 16, 110 * 16);
             p.setBrush(kOrange);
             p.drawPie(box, 40 * 16, 50 * 16);
         }},
        {"sobre",
         [](QPainter &p) {
             roundBadge(p, kBlue);
             p.setPen(Qt::NoPen);
             p.setBrush(kPaper);
             p.drawEllipse(QPointF(12, 7.3), 1.6, 1.6);
             p.drawRoundedRect(QRectF(10.7, 10.2, 2.6, 8), 0.8, 0.8);
         }},
        {"sair",
         [](QPainter &p) {
             p.setPen(ink(2.6, kRed));
             p.setBrush(Qt::NoBrush);
             // The arc starts at 125° and spans 290°, ending at 55°. The 70° gap it leaves at the
             // top is where the vertical stroke stands.
             p.drawArc(QRectF(4, 5, 16, 16), 125 * 16, 290 * 16);
             p.drawLine(QPointF(12, 2.5), QPointF(12, 12));
         }},
        {"despesa",
         [](QPainter &p) {
             roundBadge(p, kRed);
             arrow(p, false, kPaper);
         }},
        {"receita",
         [](QPainter &p) {
             roundBadge(p, kGreen);
             arrow(p, true, kPaper);
         }},
        {"movimento",
         [](QPainter &p) {
             p.setPen(ink(2.2, kBlue));
             p.drawLine(QPointF(3, 8), QPointF(20, 8));
             p.drawLine(QPointF(20, 8), QPointF(16, 4));
             p.drawLine(QPointF(20, 8), QPointF(16, 12));
             p.setPen(ink(2.2, kGreen));
             p.drawLine(QPointF(21, 16.5), QPointF(4, 16.5));
             p.drawLine(QPointF(4, 16.5), QPointF(8, 12.5));
             p.drawLine(QPointF(4, 16.5), QPointF(8, 20.5));
         }},
        {"banco",
         [](QPainter &p) {
             shape(p, polygon({{2, 9}, {12, 2.5}, {22, 9}}), kBlue);
             for (double x : {4.5, 9.0, 13.5, 18.0})
                 shape(p, rounded(x, 10.5, 2.5, 7.5, 0.3), kPaper);
             shape(p, rounded(2, 18.5, 20, 3, 0.5), kBlue);
         }},
        {"bloquear",
         [](QPainter &p) {
             p.setPen(ink(2.2));
             p.setBrush(Qt::NoBrush);
             QPainterPath shackle;
             shackle.moveTo(7.5, 11);
             shackle.lineTo(7.5, 7.5);
             // The arc starts on the left at (7.5, 7.5), the point at 180° on a circle centred at
             // (12, 7.5). The −180 sweep runs clockwise over the top to (16.5, 7.5).
             shackle.arcTo(QRectF(7.5, 3, 9, 9), 180, -180);
             shackle.lineTo(16.5, 11);
             p.drawPath(shackle);
             // The body is drawn after the shackle, so it covers the shackle's lower ends.
             shape(p, rounded(4.5, 10.5, 15, 11, 2), kYellow);
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(12, 15), 1.6, 1.6);
             p.drawRect(QRectF(11.3, 15, 1.4, 3.5));
         }},
        {"dica",
         [](QPainter &p) {
             shape(p, circle(12, 9.5, 6.8), kYellow);
             shape(p, rounded(9, 15.5, 6, 5, 1), kGray);
             p.setPen(ink(1.1));
             p.drawLine(QPointF(9, 17.8), QPointF(15, 17.8));
             p.setPen(ink(1.4, kPaper));
             // This short white arc on the upper left of the bulb is a highlight.
             p.drawArc(QRectF(8, 5.5, 8, 8), 100 * 16, 70 * 16);
         }},
        {"iniciar",
         [](QPainter &p) {
             roundBadge(p, kGreen);
             p.setPen(Qt::NoPen);
             p.setBrush(kPaper);
             p.drawPath(polygon({{9.5, 7}, {17.5, 12}, {9.5, 17}}));
         }},
        {"configuracoes", [](QPainter &p) { gear(p, 12, 12, 10, 7.5, kGray); }},
        {"gerenciamento",
         [](QPainter &p) {
             p.setPen(ink(1.8));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(8.5, 4, 7, 5), 1.2, 1.2);
             shape(p, rounded(2.5, 8, 19, 13, 2), kBrown);
             p.setPen(ink(1.2));
             p.drawLine(QPointF(2.5, 13), QPointF(21.5, 13));
             shape(p, rounded(10.5, 11.5, 3, 3, 0.5), kYellow);
         }},
        {"balanca",
         [](QPainter &p) {
             p.setPen(ink(1.6));
             p.drawLine(QPointF(12, 3), QPointF(12, 20));
             p.drawLine(QPointF(7, 21), QPointF(17, 21));
             p.drawLine(QPointF(3.5, 6), QPointF(20.5, 6));
             p.drawLine(QPointF(5, 6), QPointF(2.5, 13));
             p.drawLine(QPointF(5, 6), QPointF(7.5, 13));
             p.drawLine(QPointF(19, 6), QPointF(16.5, 13));
             p.drawLine(QPointF(19, 6), QPointF(21.5, 13));
             p.setPen(ink());
             p.setBrush(kRed);
             // A chord from 180° spanning 180° is the lower half of the circle, which forms each
             // pan.
             p.drawChord(QRectF(1.5, 9.5, 7, 7), 180 * 16, 180 * 16);
             p.setBrush(kGreen);
             p.drawChord(QRectF(15.5, 9.5, 7, 7), 180 * 16, 180 * 16);
         }},
        {"email",
         [](QPainter &p) {
             shape(p, rounded(2.5, 5.5, 19, 13.5, 1.5), kPaper);
             p.setPen(ink(1.4, kBlue));
             p.drawLine(QPointF(3.5, 6.5), QPointF(12, 13));
             p.drawLine(QPointF(20.5, 6.5), QPointF(12, 13));
         }},
        {"backup",
         [](QPainter &p) {
             shape(p, polygon({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}), kBlue);
             shape(p, rounded(7, 3, 9, 6, 0.5), kGray.lighter(130));
             shape(p, rounded(6, 12.5, 12, 8.5, 0.8), kPaper);
         }},
        {"ordemservico",
         [](QPainter &p) {
             shape(p, rounded(4.5, 4, 15, 18.5, 1.5), kBrown);
             shape(p, rounded(6.5, 6.5, 11, 14, 0.5), kPaper);
             shape(p, rounded(8.5, 2.5, 7, 3.5, 1), kGray);
             p.setPen(ink(2, kGreen));
             p.drawLine(QPointF(9, 13.5), QPointF(11.2, 16));
             p.drawLine(QPointF(11.2, 16), QPointF(15.5, 10.5));
         }},
        {"web",
         [](QPainter &p) {
             shape(p, circle(12, 12, 9.5), QColor(0xd6, 0xea, 0xff));
             p.setPen(ink(1.1, kBlue));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(12, 12), 4.2, 9.5);
             p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
             p.drawLine(QPointF(4.2, 7.5), QPointF(19.8, 7.5));
             p.drawLine(QPointF(4.2, 16.5), QPointF(19.8, 16.5));
             p.drawLine(QPointF(12, 2.5), QPointF(12, 21.5));
         }},
        {"manual",
         [](QPainter &p) {
             shape(p, rounded(4, 2.5, 16, 19, 1.5), kBlue);
             shape(p, rounded(6.5, 17, 13.5, 3, 0.5), kPaper);
             p.setPen(ink(1.2, kPaper));
             p.drawLine(QPointF(7, 2.8), QPointF(7, 16.5));
             centredText(p, QRectF(7, 3, 13, 13), "?", 10, kPaper);
         }},
        {"adicionar",
         [](QPainter &p) {
             roundBadge(p, kGreen);
             plus(p, 12, 12, 5, kPaper);
         }},
        {"multiplos",
         [](QPainter &p) {
             shape(p, rounded(7, 2.5, 14, 14, 2), kGreen.lighter(140));
             shape(p, rounded(3, 7.5, 14, 14, 2), kGreen);
             plus(p, 10, 14.5, 4, kPaper);
         }},
        {"alterar",
         [](QPainter &p) {
             p.save();
             p.translate(12, 12);
             // The pencil is drawn upright around the origin; this transform centres it in the
             // grid and tilts it by 45°. The save and restore keep the transform local.
             p.rotate(45);
             shape(p, rounded(-2.8, -10, 5.6, 3.5, 1), kRed.lighter(130));
             shape(p, rounded(-2.8, -6.5, 5.6, 12, 0), kYellow);
             shape(p, polygon({{-2.8, 5.5}, {2.8, 5.5}, {0, 10.5}}), QColor(0xf5, 0xde, 0xb3));
             p.restore();
         }},
        {"remover",
         [](QPainter &p) {
             roundBadge(p, kRed);
             p.setPen(ink(2.6, kPaper));
             p.drawLine(QPointF(8, 8), QPointF(16, 16));
             p.drawLine(QPointF(16, 8), QPointF(8, 16));
         }},
        {"centro",
         [](QPainter &p) {
             shape(p, circle(12, 12, 9.5), kRed);
             shape(p, circle(12, 12, 6.2), kPaper);
             shape(p, circle(12, 12, 3), kRed);
         }},
    };
    return table;
}

// Desktop-theme names with the same meaning, tried first.
const QHash<QString, QString> &themeNames()
{
    // Only these names try a theme icon first; every other glyph is always drawn.
    static const QHash<QString, QString> map = {
        {"sair", "application-exit"}, {"sobre", "help-about"},     {"configuracoes", "preferences-system"},
        {"email", "mail-send"},       {"backup", "document-save"}, {"web", "applications-internet"},
        {"manual", "help-contents"},  {"adicionar", "list-add"},   {"remover", "list-remove"},
        {"alterar", "document-edit"},
    };
    return map;
}

QPixmap render(const Painter &paint, int size)
{
    QPixmap pm(size, size);
    // The pixmap starts with undefined contents, so it is cleared to transparent before the glyph
    // is painted on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // For example, at 48 px the factor is 2, so a badge of radius 9.5 covers 19 px.
    p.scale(size / kGrid, size / kGrid);
    paint(p);
    // Painting is ended before the pixmap is returned.
    p.end();
    return pm;
}

QIcon drawn(const QString &name)
{
    const auto it = glyphs().constFind(name);
    if (it == glyphs().constEnd())
        return {};
    QIcon icon;
    // One pixmap per common size lets QIcon pick an exact drawing, instead of scaling a single
    // one.
    for (int size : {16, 20, 24, 32, 48, 64})
        icon.addPixmap(render(it.value(), size));
    return icon;
}

QIcon themed(const QString &name)
{
    const QString theme = themeNames().value(name);
    // This gives a null icon when the name has no theme mapping or the current theme lacks that
    // icon, and `get` then falls back to the drawn glyph.
    if (theme.isEmpty() || !QIcon::hasThemeIcon(theme))
        return {};
    QIcon icon = QIcon::fromTheme(theme);
    // A theme whose pictures cannot be read here gives empty pixmaps.
    if (icon.pixmap(24, 24).isNull())
        return {};
    return icon;
}

} // namespace

QIcon get(const QString &name)
{
    // Null results are cached too, so a name with no icon costs only one lookup.
    static QHash<QString, QIcon> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return it.value();
    QIcon icon = themed(name);
    if (icon.isNull())
        icon = drawn(name);
    cache.insert(name, icon);
    return icon;
}

QStringList names()
{
    // Only drawn glyphs are listed; every name in `themeNames` also has one. The list is sorted
    // because QHash keys come back in no fixed order.
    QStringList out = glyphs().keys();
    out.sort();
    return out;
}

} // namespace icons
