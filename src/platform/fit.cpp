#include "platform/fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <vector>

namespace fit {

void useInterfaceFont()
{
    // Faces of the same widths where the system has them; Verdana's widths are DejaVu Sans's.
    static const struct {
        const char *classic, *stand;
    } kFaces[] = {{"MS Sans Serif", "Liberation Sans"},
                  {"Microsoft Sans Serif", "Liberation Sans"},
                  {"Tahoma", "Liberation Sans"},
                  {"Arial", "Liberation Sans"},
                  {"Times New Roman", "Liberation Serif"},
                  {"Courier New", "Liberation Mono"},
                  {"Verdana", "DejaVu Sans"}};
    for (const auto &f : kFaces)
        QFont::insertSubstitution(QString::fromLatin1(f.classic), QString::fromLatin1(f.stand));
    // A process without a GUI (a tool, the benchmark's parent) has no fonts to set.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSize(8);
    QApplication::setFont(face);
}

namespace {

// The widest margin a grown frame or window keeps after its controls, in pixels.
constexpr int kMaxMargin = 8;
const char *const kWatched = "fenvoraFitWatched";
const char *const kRoot = "fenvoraFitRoot";
const char *const kGrowths = "fenvoraFitGrowths";
// A window grows this many times at most through its passes: a window whose
// own layout keeps putting a control past its edge stops growing.
constexpr int kMaxGrowths = 8;

// Pictures and rules lie under captions by design.
bool decoration(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->pixmap().isNull() ||
               (l->text().isEmpty() && !l->autoFillBackground() && l->frameShape() == QFrame::NoFrame);
    if (auto *f = qobject_cast<const QFrame *>(w))
        return f->metaObject() == &QFrame::staticMetaObject &&
               (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
    return false;
}

QTabWidget *tabs(QWidget *w)
{
    return w->layout() ? nullptr : qobject_cast<QTabWidget *>(w);
}

bool panelClass(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    return !w->isWindow() && (qobject_cast<const QGroupBox *>(w) || m == &QWidget::staticMetaObject ||
                              m == &QFrame::staticMetaObject || w->inherits("Form"));
}

// A frame or panel whose controls are placed by the design, not by a layout.
bool panel(const QWidget *w)
{
    return !w->layout() && panelClass(w);
}

// A panel whose layout places its captions: it needs the room its layout asks.
bool laidOut(const QWidget *w)
{
    return w->layout() && panelClass(w);
}

QString plainCaption(QString t)
{
    t.replace(QLatin1String("&&"), QChar(0xE000));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0xE000), QLatin1Char('&'));
    return t;
}

int textWidth(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QLabel *captionLabel(QWidget *w)
{
    auto *l = qobject_cast<QLabel *>(w);
    return l && !l->text().isEmpty() && l->pixmap().isNull() ? l : nullptr;
}

// The room a control needs to show its caption whole; nothing for controls
// without one. A word-wrapped label needs the height its text takes at the
// width it is given.
std::optional<QSize> captionNeed(QWidget *w, int width)
{
    if (QLabel *l = captionLabel(w)) {
        if (l->wordWrap())
            return QSize(width, l->heightForWidth(width));
        return l->sizeHint();
    }
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || b->text().isEmpty() || qobject_cast<QToolButton *>(b))
        return std::nullopt;
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        // The mark or the text, whichever is taller; the style's padding around them is no part of it.
        const bool radio = qobject_cast<QRadioButton *>(b);
        const int mark = b->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, b);
        return QSize(b->sizeHint().width(), std::max(mark, b->fontMetrics().height()));
    }
    auto *p = qobject_cast<QPushButton *>(b);
    if (!p)
        return std::nullopt;
    // The contents' room plus the button's margin; the style's minimum width for
    // a button is no part of what its caption needs.
    QStyleOptionButton opt;
    opt.initFrom(p);
    opt.text = p->text();
    const QRect contents = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
    const QFontMetrics fm = p->fontMetrics();
    int need = textWidth(fm, plainCaption(p->text())) + p->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, p);
    if (!p->icon().isNull())
        need += p->iconSize().width() + 4;
    return QSize(need + p->width() - contents.width(), fm.height() + p->height() - contents.height());
}

// A frame's title needs this width.
int titleNeed(QGroupBox *g)
{
    if (g->title().isEmpty())
        return 0;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (g->isCheckable())
        r = r.united(g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g));
    const int text = textWidth(g->fontMetrics(), plainCaption(g->title()));
    return r.left() + std::max(r.width(), text) + r.left();
}

// Why a pass runs: the window shows, a caption or control of it changed, or
// the window laid itself out on a resize.
enum class Cause { Show, Change, Resize };

class Pass {
public:
    // A window the user made smaller than it opened keeps the user's size.
    Pass(QWidget *root, Cause cause, const QSize &opened = {})
        : root_(root), growAll_(cause == Cause::Show || fixed(root)),
          grow_(cause == Cause::Show || fixed(root) ||
                (cause == Cause::Change && root->width() >= opened.width() && root->height() >= opened.height()))
    {
    }

    void run()
    {
        fitPanel(root_, root_->rect());
        // A maximized window has the screen's size.
        if (!root_->isWindow() || !grow_ || (root_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QSize need = extent(root_).expandedTo(root_->size());
        const int growths = root_->property(kGrowths).toInt();
        if (need == root_->size() || growths >= kMaxGrowths)
            return;
        root_->setProperty(kGrowths, growths + 1);
        if (root_->minimumSize() == root_->maximumSize())
            root_->setFixedSize(need);
        else
            root_->resize(need);
    }

private:
    struct Item {
        QWidget *w;
        QRect r;
        bool caption;        // its caption runs into no other caption or box
        bool fitted;         // its caption or its controls must fit in it
        bool pushed = false; // moved on by this pass: its panel grows for it
    };

    QWidget *root_;
    bool growAll_; // the window grows for whatever lies outside it, not only for what a pass moved
    bool grow_;    // controls move on and the window grows; else only the free room is used
    std::vector<QPointer<QWidget>> moved_;

    static bool fixed(const QWidget *w) { return w->isWindow() && w->minimumSize() == w->maximumSize(); }

    bool wasMoved(const QWidget *w) const
    {
        return std::any_of(moved_.begin(), moved_.end(), [w](const QPointer<QWidget> &p) { return p == w; });
    }

    void place(Item &it, const QRect &r)
    {
        if (r == it.r)
            return;
        it.r = r;
        it.w->setGeometry(r);
        if (!wasMoved(it.w))
            moved_.push_back(it.w);
    }

    // The size a panel needs to hold its controls, with the design's margin
    // after them when it grows: all of them at the first pass, afterwards what
    // a pass moved (what the window's own code placed is its own business).
    QSize extent(QWidget *p, bool margin = true)
    {
        QSize need(0, 0);
        int left = kMaxMargin, top = kMaxMargin;
        int right = 0, bottom = 0;
        // The margin is the design's: the nearest a control keeps to the
        // panel's left or top edge, bars that span the edge aside.
        const auto add = [&](const QRect &r, bool counted) {
            if (r.left() > 0)
                left = std::min(r.left(), left);
            if (r.top() > 0)
                top = std::min(r.top(), top);
            if (counted) {
                right = std::max(right, r.right() + 1);
                bottom = std::max(bottom, r.bottom() + 1);
            }
        };
        for (QWidget *k : kids(p))
            add(k->geometry(), growAll_ || wasMoved(k) || p != root_);
        if (!margin)
            left = top = 0;
        if (right > 0)
            need.setWidth(right + left);
        if (bottom > 0)
            need.setHeight(bottom + top);
        if (auto *g = qobject_cast<QGroupBox *>(p))
            need.setWidth(std::max(need.width(), titleNeed(g)));
        return need;
    }

    QSize tabsNeed(QTabWidget *t, bool margin)
    {
        QWidget *stack = t->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (!stack)
            return {};
        QSize pages(0, 0);
        for (int i = 0; i < t->count(); ++i)
            if (QWidget *page = t->widget(i); page && panel(page))
                pages = pages.expandedTo(extent(page, margin));
        const QSize chrome = t->size() - stack->size();
        QSize need = pages.isEmpty() ? QSize() : pages + chrome;
        return need.expandedTo(QSize(t->tabBar()->sizeHint().width() + t->tabBar()->x(), 0));
    }

    // What a control needs at the width it is given: its caption, or room for
    // its controls (with a margin when it is to grow); an empty size when it
    // needs nothing.
    QSize need(QWidget *w, int width, bool margin = true)
    {
        if (QTabWidget *t = tabs(w))
            return tabsNeed(t, margin);
        if (panel(w))
            return extent(w, margin);
        if (laidOut(w))
            return w->minimumSizeHint();
        return captionNeed(w, width).value_or(QSize());
    }

    bool fits(QWidget *w, const QSize &room)
    {
        const QSize n = need(w, room.width(), false);
        return n.width() <= room.width() && n.height() <= room.height();
    }

    static std::vector<QWidget *> kids(QWidget *p)
    {
        std::vector<QWidget *> out;
        for (QObject *o : p->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !w->isHidden() && !decoration(w) && w->width() > 0 && w->height() > 0)
                out.push_back(w);
        }
        return out;
    }

    void fitPanel(QWidget *p, const QRect &room)
    {
        std::vector<Item> items;
        for (QWidget *w : kids(p)) {
            if (QTabWidget *t = tabs(w)) {
                if (QWidget *stack = t->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
                    for (int i = 0; i < t->count(); ++i)
                        if (QWidget *page = t->widget(i); page && panel(page))
                            fitPanel(page, QRect(QPoint(0, 0), stack->size()));
            } else if (panel(w)) {
                fitPanel(w, w->rect());
            }
            const bool caption =
                captionLabel(w) || qobject_cast<QGroupBox *>(w) || tabs(w) || laidOut(w) || captionNeed(w, w->width());
            items.push_back({w, w->geometry(), caption, caption || panel(w)});
        }
        std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
            return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
        });
        separate(items);
        widen(items, room);
        trimSpills(items, room);
    }

    // Two captions, or a caption and a box, that overlap: the one whose
    // caption still fits gives up the shared part; else the later one moves on.
    void separate(std::vector<Item> &items)
    {
        for (size_t i = 0; i < items.size(); ++i) {
            for (size_t j = i + 1; j < items.size(); ++j) {
                Item &a = items[i];
                Item &b = items[j];
                if (!a.r.intersects(b.r) || (!a.caption && !b.caption))
                    continue;
                // A panel under a caption is its background.
                if ((!a.caption && panel(a.w)) || (!b.caption && panel(b.w)))
                    continue;
                // Side by side when they share most of the lower one's height, else one above the other.
                const QRect o = a.r.intersected(b.r);
                if (2 * o.height() >= std::min(a.r.height(), b.r.height())) {
                    Item &l = a.r.left() <= b.r.left() ? a : b;
                    Item &r = &l == &a ? b : a;
                    if (l.caption && r.r.left() > l.r.left() && fits(l.w, {r.r.left() - l.r.left(), l.r.height()}))
                        place(l, QRect(l.r.topLeft(), QSize(r.r.left() - l.r.left(), l.r.height())));
                    else if (r.caption && r.r.right() > l.r.right() &&
                             fits(r.w, {r.r.right() - l.r.right(), r.r.height()}))
                        place(r, QRect(QPoint(l.r.right() + 1, r.r.top()), r.r.bottomRight()));
                    else if (grow_)
                        push(items, r, l.r.right() + 1 - r.r.left());
                } else {
                    Item &t = a.r.top() <= b.r.top() ? a : b;
                    Item &u = &t == &a ? b : a;
                    if (t.caption && u.r.top() > t.r.top() && fits(t.w, {t.r.width(), u.r.top() - t.r.top()}))
                        place(t, QRect(t.r.topLeft(), QSize(t.r.width(), u.r.top() - t.r.top())));
                    else if (u.caption && u.r.bottom() > t.r.bottom() &&
                             fits(u.w, {u.r.width(), u.r.bottom() - t.r.bottom()}))
                        place(u, QRect(QPoint(u.r.left(), t.r.bottom() + 1), u.r.bottomRight()));
                }
            }
        }
    }

    static bool sameRow(const QRect &a, const QRect &b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

    // Moves `from` and whatever follows it on its row (and on theirs) right by dx.
    void push(std::vector<Item> &items, Item &from, int dx)
    {
        if (dx <= 0)
            return;
        std::vector<Item *> row{&from};
        for (size_t k = 0; k < row.size(); ++k)
            for (Item &it : items)
                if (it.r.left() >= from.r.left() && it.r.left() >= row[k]->r.left() && sameRow(it.r, row[k]->r) &&
                    std::find(row.begin(), row.end(), &it) == row.end())
                    row.push_back(&it);
        for (Item *it : row) {
            place(*it, it->r.translated(dx, 0));
            it->pushed = true;
        }
    }

    // Captions wider than their controls: into the free room beside them, then
    // moving on what follows on the row.
    void widen(std::vector<Item> &items, const QRect &room)
    {
        for (Item &a : items) {
            if (!a.fitted)
                continue;
            // A frame that holds its controls keeps its size; one that cuts one
            // grows to hold them with the design's margin.
            const QSize n = need(a.w, a.r.width());
            if (need(a.w, a.r.width(), false).width() > a.r.width()) {
                int limit = room.right();
                for (const Item &s : items)
                    if (&s != &a && s.r.left() > a.r.left() && sameRow(s.r, a.r))
                        limit = std::min(limit, s.r.left() - 1);
                QRect r = a.r;
                auto *label = qobject_cast<QLabel *>(a.w);
                if (label && (label->alignment() & Qt::AlignRight)) {
                    // A caption set against what follows it grows to its left.
                    int start = room.left();
                    for (const Item &s : items)
                        if (&s != &a && s.r.right() < a.r.left() && sameRow(s.r, a.r))
                            start = std::max(start, s.r.right() + 1);
                    r.setLeft(std::max(start, r.right() + 1 - n.width()));
                }
                r.setRight(std::max(r.right(), std::min(limit, r.left() + n.width() - 1)));
                place(a, r);
                const int rest = n.width() - a.r.width();
                if (rest > 0 && grow_) {
                    Item *next = nullptr;
                    for (Item &s : items)
                        if (&s != &a && s.r.left() > a.r.left() && sameRow(s.r, a.r) &&
                            (!next || s.r.left() < next->r.left()))
                            next = &s;
                    if (next)
                        push(items, *next, a.r.left() + n.width() - next->r.left());
                    place(a, QRect(a.r.topLeft(), QSize(n.width(), a.r.height())));
                }
            }
            if (need(a.w, a.r.width(), false).height() > a.r.height()) {
                const int h = need(a.w, a.r.width()).height();
                int limit = room.bottom();
                for (const Item &s : items)
                    if (&s != &a && s.r.top() > a.r.top() && s.r.left() <= a.r.right() && a.r.left() <= s.r.right())
                        limit = std::min(limit, s.r.top() - 1);
                const int bottom = std::max(a.r.bottom(), std::min(limit, a.r.top() + h - 1));
                place(a, QRect(a.r.topLeft(), QPoint(a.r.right(), bottom)));
            }
        }
    }

    // Controls past their panel's edge keep inside it when their caption still
    // fits; what this pass moved on makes its panel grow instead.
    void trimSpills(std::vector<Item> &items, const QRect &room)
    {
        for (Item &a : items) {
            if (room.contains(a.r) || !a.fitted || a.pushed)
                continue;
            const QRect inside = a.r.intersected(room);
            if (!inside.isEmpty() && fits(a.w, inside.size()))
                place(a, inside);
        }
    }
};

// Runs the pass when its window shows, when a caption or control of it
// changes size or visibility (a layout request to its panel) and after the
// window lays itself out on a resize.
class Watcher : public QObject {
public:
    explicit Watcher(QWidget *root) : QObject(root), root_(root)
    {
        root->setProperty(kRoot, true);
        root->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (o == root_ && !covered())
                run(shown_ ? Cause::Change : Cause::Show);
            break;
        case QEvent::Resize:
            // After the window's own handler has laid it out.
            if (o == root_ && shown_)
                later();
            break;
        case QEvent::LayoutRequest:
            if (shown_ && root_->isVisible() && !covered())
                run(Cause::Change);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *root_;
    bool shown_ = false;
    bool pending_ = false;
    QSize opened_; // the size the first pass left

    // A window's pass covers the panels inside it that watch on their own.
    bool covered() const
    {
        for (QWidget *p = root_->parentWidget(); p; p = p->parentWidget())
            if (p->property(kRoot).isValid())
                return true;
        return false;
    }

    void later()
    {
        if (pending_ || covered())
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                if (root_->isVisible())
                    run(Cause::Resize);
            },
            Qt::QueuedConnection);
    }

    void run(Cause cause)
    {
        shown_ = true;
        listen(root_);
        Pass(root_, cause, opened_).run();
        if (cause == Cause::Show)
            opened_ = root_->size();
    }

    void listen(QWidget *p)
    {
        for (QObject *o : p->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow())
                continue;
            if (panel(w) && !w->property(kWatched).toBool()) {
                w->setProperty(kWatched, true);
                w->installEventFilter(this);
            }
            if (panel(w) || tabs(w) || qobject_cast<QStackedWidget *>(w))
                listen(w);
        }
    }
};

} // namespace

void watch(QWidget *root)
{
    if (!root->property(kRoot).isValid())
        new Watcher(root);
}

void apply(QWidget *root)
{
    Pass(root, Cause::Show).run();
}

} // namespace fit
