// Every window of the program as the user reaches it: each command of the
// main window, then each button of every window it opens, on a small book.
// A window fails when a caption is drawn cut, a control lies outside its
// window or frame, or two captioned controls overlap.
#include "data/conexao.h"
#include "data/db.h"
#include "data/modcontas.h"
#include "data/settings.h"
#include "ledger/frmalerta.h"
#include "mail/frmviaemail.h"
#include "output/frmrelatorio.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/twips.h"
#include "reports/custom/frmconfrelatorio2.h"
#include "shell/frmlogin.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"
#include "shell/menus.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace {

// The clock's day, also written into any empty date box before a button is pressed.
const QDate kHoje(2026, 3, 15);

// Three passes of the event loop, then deletion of objects queued with deleteLater, so windows a
// click opened or closed are shown, laid out or gone before the checks look at them.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------- the book

const QStringList kTabelas = {"banco",    "pcontapagar", "pcontareceber", "pagar",   "receber",
                              "bancario", "cliente",     "fornecedor",    "produto", "compromisso"};

// The book's rows, to tell whether a command removed or added some.
QString retrato()
{
    // Each table gives "count/max rowid". A removed row lowers the count, and an added row raises
    // max(rowid) even when another row was removed, e.g. "4/4" becomes "4/5".
    QStringList n;
    for (const QString &t : kTabelas)
        n << data::conexao().scalar("SELECT count(*) || '/' || coalesce(max(rowid), 0) FROM " + t).toString();
    return n.join(' ');
}

// The same small book before every command, whatever the last one removed.
void seed()
{
    data::abrirconexao();
    data::Database &db = data::conexao();
    // All deletes and inserts are committed together at the end of the function.
    data::Transaction tx(db);
    // Emptying each table first makes the book the same whatever the last command removed or
    // added.
    for (const QString &t : kTabelas)
        db.exec("DELETE FROM " + t);
    // These long names and large amounts are what the lists and captions show, so their widths are
    // what the checker measures.
    const QString conta = QString::fromUtf8("Banco do Brasil - conta corrente empresarial");
    data::insert(db, "banco", {{"banco", "Caixa"}, {"informacoes", "Dinheiro em caixa"}, {"saldo", 15000}});
    data::insert(db, "banco",
                 {{"banco", conta}, {"informacoes", QString::fromUtf8("Conta de movimento")}, {"saldo", 123456.78}});
    const QString fornecedor = QString::fromUtf8("Distribuidora de Materiais de Construção Ltda");
    const QString cliente = QString::fromUtf8("Companhia Paulista de Comércio e Serviços S.A.");
    const QString custo = QString::fromUtf8("Despesas administrativas e financeiras");
    const QString lucro = QString::fromUtf8("Vendas de mercadorias no atacado");
    for (const QString &t : {QString("pcontapagar"), QString("pcontareceber")})
        data::insert(db, t, {{"descricao", t == "pcontapagar" ? custo : lucro}});
    struct L {
        const char *estatus, *data, *venc;
        double valor;
    };
    // Four rows, two pending and two concluded, with dates around the clock's 2026/03/15; each row
    // is written alike to pagar, receber and bancario.
    const L linhas[] = {{"Pendente", "2026/03/15", "2026/03/15", 15000},
                        {"Concluído", "2026/03/02", "2026/03/10", 123456.78},
                        {"Pendente", "2026/01/20", "2026/04/20", 987.65},
                        {"Concluído", "2025/11/05", "2025/12/05", 2500}};
    for (const L &l : linhas) {
        const QString estatus = QString::fromUtf8(l.estatus);
        data::insert(db, "pagar",
                     {{"estatus", estatus},
                      {"origem", conta},
                      {"fornecedor", fornecedor},
                      {"data", l.data},
                      {"descricao", custo},
                      {"documento", "NF 12345"},
                      {"informacoes", "Pagamento mensal"},
                      {"valor", l.valor},
                      {"vencimento", l.venc},
                      {"produto", "Cimento"},
                      {"qtde", 10},
                      {"moeda", "R$"}});
        // Receivables also carry a cost of half the amount, e.g. 987.65 gives 493.825.
        data::insert(db, "receber",
                     {{"estatus", estatus},
                      {"origem", conta},
                      {"cliente", cliente},
                      {"data", l.data},
                      {"descricao", lucro},
                      {"documento", "Pedido 987"},
                      {"informacoes", "Venda a prazo"},
                      {"valor", l.valor},
                      {"vencimento", l.venc},
                      {"produto", "Cimento"},
                      {"qtde", 5},
                      {"moeda", "R$"},
                      {"custo", l.valor / 2}});
        data::insert(db, "bancario",
                     {{"estatus", estatus},
                      {"origem", conta},
                      {"destino", "Caixa"},
                      {"data", l.data},
                      {"movimento", QString::fromUtf8("Transferência")},
                      {"informacoes", "Reforço de caixa"},
                      {"valor", l.valor}});
    }
    // Client and supplier get the same record except for the name.
    for (const QString &t : {QString("cliente"), QString("fornecedor")})
        data::insert(db, t,
                     {{"nome", t == "cliente" ? cliente : fornecedor},
                      {"cpf", "12.345.678/0001-90"},
                      {"nascimento", "1980/05/17"},
                      {"pais", "Brasil"},
                      {"estado", QString::fromUtf8("São Paulo")},
                      {"cidade", "Campinas"},
                      {"bairro", "Centro"},
                      {"endereco", "Rua das Flores, 1234"},
                      {"tel", "13000-000"},
                      {"tel2", "(19) 3232-4545"},
                      {"cel", "(19) 99876-5432"},
                      {"site", "https://exemplo.com.br"},
                      {"email", "contato@exemplo.com.br"},
                      {"insc", "123"},
                      {"local", ""},
                      {"adicionais", "Cliente antigo"},
                      {"tipo", "j"}});
    data::insert(db, "produto", {{"produto", "Cimento"}, {"qtde", 120}, {"custo", 32.5}, {"info", "Saco de 50 kg"}});
    data::insert(db, "compromisso",
                 {{"data", "2026/03/15"},
                  {"hora", "10:30:00"},
                  {"titulo", QString::fromUtf8("Reunião com o contador")},
                  {"local", QString::fromUtf8("Escritório")},
                  {"descricao", "Balanço anual"}});
    tx.commit();
}

// ---------------------------------------------------------------- the checker

// Controls Qt draws as a whole: checked for their place only.
bool fechado(const QWidget *w)
{
    // True for controls that draw their content themselves; it also holds for any widget that is
    // not a plain QWidget, a plain QFrame, a group box, a tab widget or a Form. Such controls are
    // checked only for their place: they count as boxes and are not walked into, while plain
    // containers are walked into.
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QProgressBar *>(w) || qobject_cast<const QToolBar *>(w) ||
           qobject_cast<const QStatusBar *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w) ||
           (!w->inherits("QGroupBox") && !w->inherits("QTabWidget") && w->metaObject() != &QWidget::staticMetaObject &&
            w->metaObject() != &QFrame::staticMetaObject && !w->inherits("Form"));
}

// "&&" is parked on a private-use character, each remaining '&' is dropped, then the parked ones
// come back as a single '&'. For example, "&Salvar && sair" gives "Salvar & sair".
QString semMnemonico(QString t)
{
    t.replace(QLatin1String("&&"), QChar(0xE000));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0xE000), QLatin1Char('&'));
    return t;
}

// A caption with '\n' draws its lines one under another, so its width is that of its widest line;
// empty text gives 0.
int larguraTexto(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// A measured caption: the rectangle it is drawn in, and a non-empty error when it does not fit.
struct Legenda {
    QRect tinta;  // where the caption is drawn, in the parent's coordinates
    QString erro; // why it is drawn cut, or empty
};

// Labels, push, radio and check buttons, group boxes and tab widgets get a measured caption. Every
// other widget gets nullopt, as do labels or buttons without text, labels that show a pixmap, tool
// buttons and group boxes without a title; the caller then treats the widget as a box or skips it.
std::optional<Legenda> legenda(QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    QStyle *st = w->style();
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return std::nullopt;
        // The room is the contents rect less the label's margin on every side.
        QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const bool rico =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        QSize need;
        if (l->wordWrap()) {
            // A wrapped label takes its full room in width; its height is what heightForWidth
            // asks, less the part of the label outside the room.
            need = QSize(cr.width(), l->heightForWidth(l->width()) - (l->height() - cr.height()));
        } else if (rico) {
            // Rich text is measured by laying it out in a document with the label's font and no
            // margin.
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setDocumentMargin(0);
            d.setHtml(l->text());
            need = d.size().toSize();
        } else {
            // An '&' is a mnemonic only when the label has a buddy; otherwise it is drawn and so
            // counted.
            const QString t = l->buddy() ? semMnemonico(l->text()) : l->text();
            need = QSize(larguraTexto(fm, t), fm.height() * int(t.count(QLatin1Char('\n')) + 1));
        }
        Legenda out;
        // The ink is where the label's alignment puts the needed size inside the room, clipped to
        // the label and moved into the parent's coordinates.
        const QRect tinta = QStyle::alignedRect(
            l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()), need, cr);
        out.tinta = tinta.intersected(l->rect()).translated(l->pos());
        // Width may not exceed the room at all, while height may overrun it by up to 2 px before
        // it counts as cut.
        if (need.width() > cr.width())
            out.erro = QStringLiteral("caption cut (text %1 px, room %2 px)").arg(need.width()).arg(cr.width());
        else if (need.height() > cr.height() + 2)
            out.erro =
                QStringLiteral("caption cut in height (text %1 px, room %2 px)").arg(need.height()).arg(cr.height());
        return out;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->text().isEmpty() || qobject_cast<QToolButton *>(b))
            return std::nullopt;
        const QString t = semMnemonico(b->text());
        const int tw = larguraTexto(fm, t);
        Legenda out;
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            // The option is built as the button builds it to paint, including the auto-default
            // feature, so the style gives the contents rect the text really gets.
            QStyleOptionButton opt;
            opt.initFrom(p);
            opt.text = p->text();
            opt.icon = p->icon();
            opt.iconSize = p->iconSize();
            if (p->isDefault() || p->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            const QRect cr = st->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
            int room = cr.width();
            // An icon takes its own width plus 4 px from the text's room.
            if (!p->icon().isNull())
                room -= p->iconSize().width() + 4;
            // A push button's whole geometry is its ink, so any caption or box that touches the
            // button counts as an overlap.
            out.tinta = p->geometry();
            if (tw > room)
                out.erro = QStringLiteral("caption cut (text %1 px, room %2 px)").arg(tw).arg(room);
            else if (fm.height() > cr.height() + 2)
                out.erro =
                    QStringLiteral("caption cut in height (text %1 px, room %2 px)").arg(fm.height()).arg(cr.height());
            return out;
        }
        const bool radio = qobject_cast<QRadioButton *>(b);
        // Other button kinds have no caption measured here.
        if (!radio && !qobject_cast<QCheckBox *>(b))
            return std::nullopt;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect ind =
            st->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
        const QRect cr =
            st->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
        // The text starts at the contents' left edge and is as wide as the text, but no wider than
        // the room.
        const QRect texto(cr.left(), cr.top(), std::min(tw, cr.width()), cr.height());
        // The ink is the indicator united with the text rect, aligned left and centred in height
        // within the contents, then clipped and moved into the parent's coordinates.
        out.tinta = ind.united(QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                                   QSize(texto.width(), std::min(fm.height(), cr.height())), cr))
                        .intersected(b->rect())
                        .translated(b->pos());
        if (tw > cr.width())
            out.erro = QStringLiteral("caption cut (text %1 px, room %2 px)").arg(tw).arg(cr.width());
        else if (fm.height() > b->height() + 2)
            out.erro =
                QStringLiteral("caption cut in height (text %1 px, room %2 px)").arg(fm.height()).arg(b->height());
        else if (ind.height() > b->height())
            out.erro = QStringLiteral("mark cut in height (mark %1 px, room %2 px)").arg(ind.height()).arg(b->height());
        return out;
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        QRect r = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // A checkable group box draws a check box next to its title, so that area joins the
        // title's rect.
        if (g->isCheckable())
            r = r.united(st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g));
        // The title rect is widened to the measured text width when the style's rect is narrower.
        // It is cut when it leaves the box: a rect from x 8 with text 202 px wide has right() 209
        // and reports "ends at 210 px".
        const QRect need(r.left(), r.top(), std::max(r.width(), larguraTexto(fm, semMnemonico(g->title()))),
                         r.height());
        Legenda out;
        out.tinta = r.intersected(g->rect()).translated(g->pos());
        if (!g->rect().contains(need))
            out.erro = QStringLiteral("frame title cut (title ends at %1 px, frame %2 px wide)")
                           .arg(need.right() + 1)
                           .arg(g->width());
        return out;
    }
    if (auto *t = qobject_cast<QTabWidget *>(w)) {
        QTabBar *bar = t->tabBar();
        Legenda out;
        // The ink is the whole tab strip, in the parent's coordinates.
        out.tinta = QRect(bar->mapTo(t, QPoint(0, 0)) + t->pos(), bar->size());
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            // Each tab needs its text width plus the style's horizontal tab spacing. It is cut
            // when narrower than that, when it runs past the tab bar's right edge, or when it runs
            // past the tab widget's width; only the first cut tab is reported.
            const int need = larguraTexto(bar->fontMetrics(), semMnemonico(bar->tabText(i))) +
                             st->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            if (r.width() < need || r.right() >= bar->width() || bar->mapTo(t, r.topRight()).x() >= t->width()) {
                out.erro = QStringLiteral("tab \"%1\" cut").arg(bar->tabText(i));
                break;
            }
        }
        return out;
    }
    return std::nullopt;
}

// Pixmaps, empty labels and plain QFrame lines are ornaments; they are kept out of the boxes so
// captions may lie over them.
bool decoracao(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->pixmap().isNull() || l->text().isEmpty();
    if (auto *f = qobject_cast<const QFrame *>(w))
        return f->metaObject() == &QFrame::staticMetaObject &&
               (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
    return false;
}

// Gives the object name, or else the class name followed by up to 40 characters of the caption in
// quotes, so that a failure line points at one control.
QString nome(const QWidget *w)
{
    QString n = w->objectName();
    if (n.isEmpty()) {
        n = QString::fromLatin1(w->metaObject()->className());
        QString texto;
        if (auto *l = qobject_cast<const QLabel *>(w))
            texto = l->text();
        else if (auto *b = qobject_cast<const QAbstractButton *>(w))
            texto = b->text();
        else if (auto *g = qobject_cast<const QGroupBox *>(w))
            texto = g->title();
        if (!texto.isEmpty())
            n += QStringLiteral(" \"") + texto.left(40) + QLatin1Char('"');
    }
    return n;
}

// Checks one window per call: janela clears the collected captions and boxes, walks the widget
// tree to collect faults of place and caption, then compares the collected rectangles. The
// problems list grows across calls and never holds the same line twice.
class Verificador {
public:
    QStringList problemas;
    QSet<QString> classes; // the kinds of window checked

    void janela(QWidget *win, const QString &via)
    {
        classes.insert(QString::fromLatin1(win->metaObject()->className()));
        via_ = via;
        win_ = win;
        QWidget *raiz = win;
        // For a main window only the central widget is walked, and it must itself fit inside the
        // window.
        if (auto *mw = qobject_cast<QMainWindow *>(win))
            raiz = mw->centralWidget();
        if (raiz != win && !win->rect().contains(raiz->geometry()))
            falha(raiz, QStringLiteral("lies outside its window"));
        legendas_.clear();
        caixas_.clear();
        conteudo(raiz, raiz->rect());
        sobreposicoes();
    }

private:
    QWidget *win_ = nullptr;
    QString via_;

    // Lines are keyed without the route, so a fault met again on another tab or another visit is
    // reported once, with the first route that found it.
    void falha(const QWidget *c, const QString &what)
    {
        const QString t = win_->windowTitle();
        const QString linha = nome(win_) + (t.isEmpty() ? QString() : QStringLiteral(" (") + t + QLatin1Char(')')) +
                              QStringLiteral(": ") + nome(c) + QStringLiteral(" ") + what;
        if (!problemas.contains(linha)) {
            problemas << linha;
            qInfo().noquote() << linha << "  [via" << via_ << "]";
        }
    }

    // Boxes leave lugar empty; only captions are compared by their room.
    struct Item {
        QWidget *w;
        QRect tinta; // in the window's coordinates
        QRect lugar; // the room the caption has: the control, a frame's title, a tab strip
    };
    std::vector<Item> legendas_;
    std::vector<Item> caixas_;

    // Walks the direct children of box, skipping windows, hidden controls and controls of zero
    // size; each must lie inside dentro, which is the box's own rect.
    void conteudo(QWidget *box, const QRect &dentro)
    {
        for (QObject *o : box->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c->isWindow() || c->isHidden() || c->width() <= 0 || c->height() <= 0)
                continue;
            if (!dentro.contains(c->geometry()))
                falha(c, QStringLiteral("lies outside its %1 (%2,%3 %4x%5 in %6x%7)")
                             .arg(box == win_ || box->parentWidget() == win_ ? QStringLiteral("window")
                                                                             : QStringLiteral("frame"))
                             .arg(c->x())
                             .arg(c->y())
                             .arg(c->width())
                             .arg(c->height())
                             .arg(dentro.width())
                             .arg(dentro.height()));
            const std::optional<Legenda> leg = legenda(c);
            // Child positions are in the box's coordinates; this origin brings them into the
            // window's coordinates, where all the rectangles are compared.
            const QPoint origem = box->mapTo(win_, QPoint(0, 0));
            if (leg) {
                if (!leg->erro.isEmpty())
                    falha(c, leg->erro);
                // For a frame or tab widget the room is only its title or tab strip, so the
                // controls laid inside the frame are not taken for overlapping captions.
                const bool moldura = qobject_cast<QGroupBox *>(c) || qobject_cast<QTabWidget *>(c);
                legendas_.push_back(
                    {c, leg->tinta.translated(origem), (moldura ? leg->tinta : c->geometry()).translated(origem)});
            } else if (fechado(c) && !decoracao(c)) {
                caixas_.push_back({c, c->geometry().translated(origem), {}});
            }
            if (auto *l = qobject_cast<ListView *>(c))
                lista(l);
            // Only the current page of a tab widget is walked, since visitar checks the window
            // once per tab; controls that draw themselves are not entered.
            if (auto *t = qobject_cast<QTabWidget *>(c)) {
                if (QWidget *page = t->currentWidget())
                    conteudo(page, page->rect());
            } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
                conteudo(g, g->rect());
            } else if (!fechado(c)) {
                conteudo(c, c->rect());
            }
        }
    }

    // Captions must not run into each other nor into the boxes beside them,
    // whichever frames or panels hold them.
    void sobreposicoes()
    {
        // Two captions clash when their rooms meet, unless one control holds the other, such as a
        // label inside a group box. A caption's ink clashes with any box it meets, unless the
        // caption's control holds that box.
        for (size_t i = 0; i < legendas_.size(); ++i) {
            for (size_t j = i + 1; j < legendas_.size(); ++j)
                if (legendas_[i].lugar.intersects(legendas_[j].lugar) &&
                    !legendas_[i].w->isAncestorOf(legendas_[j].w) && !legendas_[j].w->isAncestorOf(legendas_[i].w))
                    falha(legendas_[i].w, QStringLiteral("overlaps ") + nome(legendas_[j].w));
            for (const Item &c : caixas_)
                if (legendas_[i].tinta.intersects(c.tinta) && !legendas_[i].w->isAncestorOf(c.w))
                    falha(legendas_[i].w, QStringLiteral("overlaps ") + nome(c.w));
        }
    }

    // A column of dates or amounts shows any of them whole, up to
    // R$ 999.999.999,99, and its header; the kind is told by the values shown.
    void lista(ListView *l)
    {
        // Checks each shown column that holds dates or amounts against the widest text of that
        // kind and against its header.
        const ListModel *m = l->listModel();
        const QFontMetrics fm(l->font());
        const QFontMetrics hfm(l->horizontalHeader()->font());
        QStyle *st = l->style();
        // The cell margin is the focus frame's margin plus one pixel, on both sides.
        const int margem = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        const int margemTitulo = 2 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, l->horizontalHeader());
        // An amount is up to three non-space characters, an optional space and minus, digits and
        // dots, a comma and two decimals, e.g. "R$ 1.234,56" or "-987,65"; a date is dd/mm/yyyy.
        static const QRegularExpression valor(QStringLiteral("^\\S{0,3}\\s?-?[\\d.]+,\\d\\d\\s*$"));
        static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}\\s*$"));
        for (int c = 0; c < m->columnCount(); ++c) {
            if (l->isColumnHidden(c) || l->columnWidth(c) <= 0)
                continue;
            QString maior;
            // The first of up to 40 rows that matches decides the column's kind; a column without
            // a match is skipped.
            for (int r = 0; r < std::min(m->rowCount(), 40) && maior.isEmpty(); ++r) {
                const QString t = m->text(r, c);
                if (valor.match(t).hasMatch())
                    maior = QStringLiteral("R$ 999.999.999,99");
                else if (data.match(t).hasMatch())
                    maior = QStringLiteral("00/00/0000");
            }
            if (maior.isEmpty())
                continue;
            const QString titulo = m->columns()[size_t(c)].header;
            // The column needs the wider of the sample plus the cell margin and the header plus
            // both header margins.
            const int precisa =
                std::max(fm.horizontalAdvance(maior) + margem, hfm.horizontalAdvance(titulo) + margemTitulo);
            if (l->columnWidth(c) < precisa)
                falha(l, QStringLiteral("column \"%1\" too narrow for \"%2\" or its header (needs %3 px, has %4 px)")
                             .arg(titulo, maior)
                             .arg(precisa)
                             .arg(l->columnWidth(c)));
        }
    }
};

// Walks the windows as a user reaches them and checks each one it opens.
class Passeio {
public:
    // One checker collects the problems of every window visited in the walk, and abertas counts
    // the windows opened.
    Verificador v;
    int abertas = 0;

    // Opens what `fazer` opens and visits it; closes it afterwards.
    void abrir(const QString &via, const std::function<void()> &fazer, QWidget *janela = nullptr, int nivel = 1)
    {
        // The window is held by a QPointer, since the action may close and delete it.
        const QPointer<QWidget> dona(janela);
        const QList<QWidget *> antes = visiveis();
        fazer();
        settle();
        // The window that did the action is checked again, because the action may have changed its
        // captions.
        if (dona && dona->isVisible())
            v.janela(dona, via); // its captions may have changed
        // Each new top-level window is visited, which may press its own buttons in turn; then
        // every new window except the owner is closed. For example, a button that opens a dialog
        // gets the dialog checked and then closed.
        for (QWidget *n : visiveis())
            if (!antes.contains(n)) {
                ++abertas;
                visitar(n, via, nivel);
            }
        for (QWidget *n : visiveis())
            if (!antes.contains(n) && n != dona)
                n->close();
        settle();
    }

    static QList<QWidget *> visiveis()
    {
        QList<QWidget *> out;
        // Menus, tooltips and the main window are left out, so the main window never counts as
        // opened and is never closed here.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible() && !qobject_cast<QMenu *>(t) && !t->inherits("QTipLabel") &&
                !qobject_cast<frmprincipal *>(t))
                out << t;
        return out;
    }

private:
    // The class name plus the object name of each window whose buttons have already been pressed.
    QSet<QString> clicados_;

    // Checks the window on each of its tabs, then presses each of its buttons
    // once (the first time a window of its kind is met).
    void visitar(QWidget *win, const QString &via, int nivel)
    {
        // A tab change may close the window, so every step below first checks the pointer.
        QPointer<QWidget> janela(win);
        v.janela(win, via);
        for (QTabWidget *t : win->findChildren<QTabWidget *>()) {
            if (!t->isVisible())
                continue;
            // The tab shown before is picked again afterwards, so the buttons are pressed from the
            // window as it opened.
            const int atual = t->currentIndex();
            for (int i = 0; i < t->count() && janela && t; ++i) {
                t->setCurrentIndex(i);
                settle();
                if (janela)
                    v.janela(win, via + QStringLiteral(" tab ") + QString::number(i));
            }
            if (janela && t)
                t->setCurrentIndex(atual);
        }
        const QString chave = QString::fromLatin1(win->metaObject()->className()) + win->objectName();
        // A window met at depth 4 or below is still checked, but its buttons are not pressed; a
        // window of a kind already pressed is only checked.
        if (!janela || nivel > 3 || clicados_.contains(chave))
            return;
        clicados_.insert(chave);
        // Buttons and toolbar actions are gathered before any press and held by QPointer, since a
        // press may delete them.
        QList<QPointer<QPushButton>> botoes;
        for (QPushButton *b : win->findChildren<QPushButton *>())
            if (alcancavel(win, b))
                botoes << b;
        QList<QPointer<QAction>> acoes;
        for (QToolBar *tb : win->findChildren<QToolBar *>())
            for (QAction *a : tb->actions())
                if (!a->isSeparator() && !a->menu())
                    acoes << a;
        for (const QPointer<QPushButton> &b : botoes) {
            // The walk stops once a press has closed the window.
            if (!janela || !janela->isVisible())
                return;
            // The button's tab is picked first, and the window is filled in again before each
            // press, since the last press may have cleared it.
            if (b && revelar(win, b) && b->isEnabled()) {
                preencher(win);
                abrir(
                    via + QStringLiteral(" > ") + (b->objectName().isEmpty() ? b->text() : b->objectName()),
                    [b] { b->click(); }, win, nivel + 1);
            }
        }
        for (const QPointer<QAction> &a : acoes) {
            if (!janela || !janela->isVisible())
                return;
            if (a && a->isEnabled()) {
                preencher(win);
                abrir(
                    via + QStringLiteral(" > ") + a->objectName(), [a] { a->trigger(); }, win, nivel + 1);
            }
        }
    }

    // A button the user can reach: shown, or on a tab he can pick.
    static bool alcancavel(QWidget *win, QWidget *w)
    {
        // Any hidden ancestor makes the control unreachable, unless that ancestor is a page of a
        // stacked widget, which can be picked.
        for (QWidget *p = w; p && p != win; p = p->parentWidget())
            if (p->isHidden() && !qobject_cast<QStackedWidget *>(p->parentWidget()))
                return false;
        return true;
    }

    // Picks the tabs that hold the control; true when it shows then.
    static bool revelar(QWidget *win, QWidget *w)
    {
        // Every ancestor that is a page of a tab widget is made current, innermost first.
        for (QWidget *p = w; p && p != win; p = p->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
                if (auto *t = qobject_cast<QTabWidget *>(stack->parentWidget()); t && t->indexOf(p) >= 0) {
                    t->setCurrentWidget(p);
                    settle();
                }
        return w->isVisibleTo(win);
    }

    // What a user fills in before pressing a button: a row, the dates, a choice.
    static void preencher(QWidget *win)
    {
        // Selects the first row of each shown, non-empty list with no selection, sets each empty
        // enabled date box to kHoje, and picks the first item of each empty enabled combo box.
        for (ListView *l : win->findChildren<ListView *>())
            if (l->isVisible() && l->listModel()->rowCount() > 0 && l->selectedRow() < 0)
                l->selectRow(0);
        for (DateBox *d : win->findChildren<DateBox *>())
            if (d->isVisible() && d->isEnabled() && d->isEmpty())
                d->setDate(kHoje);
        for (QComboBox *c : win->findChildren<QComboBox *>())
            if (c->isVisible() && c->isEnabled() && c->currentText().isEmpty() && c->count() > 0)
                c->setCurrentIndex(0);
    }
};

} // namespace

class JanelasTest : public QObject {
    Q_OBJECT
    frmprincipal *janela() { return forms::form<frmprincipal>(); }

private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(kHoje, QTime(10, 0)));
        data::abrirconexao();
        modcontas::orderbybancario.clear();
        // A do-nothing callback is set here and reset to empty in cleanup.
        menus::definirfinalizar([] {});
    }
    void cleanup()
    {
        forms::closeAll();
        settle();
        menus::definirfinalizar({});
    }

    // Every command of the main window and its list menus, then every button
    // of each window they open (and of the windows those open), on a small
    // book; plus the windows that only show while something runs.
    void everyWindowShowsItsCaptionsWhole()
    {
        seed();
        QString livro = retrato();
        // Mail sends never leave this machine.
        settings::set(settings::key::EmailServidor, QStringLiteral("127.0.0.1:9"));
        frmprincipal *w = janela();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Passeio p;
        // The main window is checked on each of its tabs before any command runs.
        for (int t = 0; t < w->xtab->count(); ++t) {
            w->xtab->setCurrentIndex(t);
            settle();
            p.v.janela(w, QStringLiteral("tab ") + QString::number(t));
        }
        w->xtab->setCurrentIndex(0);

        frmmenuspop *pop = forms::form<frmmenuspop>();
        // The commands are every action of the main window plus the pop-up's items; submenus,
        // separators, disabled actions and the two exit commands are skipped.
        const QList<QAction *> comandos = w->findChildren<QAction *>() + pop->itens().values();
        for (QAction *a : comandos) {
            if (a->menu() || a->isSeparator() || !a->isEnabled() || a == w->mnusair ||
                a->objectName() == QLatin1String("sair"))
                continue;
            // The book is sown again only when the last command changed it.
            if (retrato() != livro) {
                seed();
                livro = retrato();
            }
            // A row picked in each list, for the commands that act on one.
            for (ListView *l : {w->lstpagar, w->lstreceber, w->lstmovimento, w->lstcaixabanco})
                if (l->listModel()->rowCount() > 0)
                    l->selectRow(0);
            p.abrir(a->objectName(), [a] { a->trigger(); });
            // Windows left open are closed, except the main window and the pop-up; the main window
            // must still be loaded, and it is shown again for the next command.
            for (QWidget *o : forms::open())
                if (o != w && o != pop)
                    o->close();
            settle();
            QVERIFY2(forms::loaded<frmprincipal>(), qPrintable(a->objectName()));
            w->show();
        }

        // Shown while something runs, or at start-up.
        seed();
        p.abrir(QStringLiteral("due today"), [] { forms::form<frmalerta>()->VerificarVencimentos(); });
        p.abrir(QStringLiteral("loading"), [] {
            // The busy window is started and given a long title to measure.
            busy::start(busy::listText(), 100);
            busy::window()->lbltitulo->setText(QStringLiteral("Carregando contas a receber"));
        });
        busy::finish();
        p.abrir(QStringLiteral("sending"), [] {
            frmenviando *e = forms::form<frmenviando>();
            e->lbltexto->setText(QString::fromUtf8("Enviado relatório via e-mail, este processo pode demorar "
                                                   "dependendo do tamanho dos dados a serem enviados e da "
                                                   "velocidade de conexão."));
            e->show();
        });
        // The table is reset to one row asking for login, then the login window is shown.
        data::conexao().exec("DELETE FROM login_inicia");
        data::conexao().exec("INSERT INTO login_inicia (exigirlogin) VALUES ('1')");
        p.abrir(QStringLiteral("start-up login"), [] { forms::form<frmlogin>()->show(); });

        qInfo() << "windows opened:" << p.abertas << "kinds:" << p.v.classes.size();
        // More than 150 windows opened shows the walk went past the first level; any problem fails
        // the test with every line in the message.
        QVERIFY(p.abertas > 150);
        QVERIFY2(p.v.problemas.isEmpty(), qPrintable(p.v.problemas.join(QLatin1Char('\n'))));
    }

    // A caption that a command lengthens after the window opened: the report
    // window's subtitle after a centre report over ten years by due date,
    // which reaches past the room before the window's buttons.
    void captionsLengthenedAtRunTimeStayWhole()
    {
        seed();
        abrircentro(centros::Centro::Custo);
        frmconfrelatorio2 *c = forms::form<frmconfrelatorio2>();
        frmconfrelatorio2::Painel &p = c->painel(centros::Centro::Custo);
        p.optvenc->setChecked(true);
        // Ten years back from 2026-03-15 spans two leap days, 2020 and 2024, so 3650 + 2 = 3652
        // days, as the subtitle check below expects.
        p.cbodata1->setDate(kHoje.addYears(-10));
        p.cbodata2->setDate(kHoje);
        p.cbocentro->setCurrentIndex(0);
        p.cmdrelatorio->click();
        settle();
        QVERIFY(forms::loaded<frmrelatorio>());
        auto *r = forms::form<frmrelatorio>();
        QVERIFY(r->isVisible());
        QVERIFY(r->lblsubtitulo->text().endsWith(QStringLiteral("3652 dias.")));
        // Longer than the design's room before the buttons, which keep their order.
        QVERIFY(r->lblsubtitulo->fontMetrics().horizontalAdvance(r->lblsubtitulo->text()) > twips::toPx(6540 - 120));
        QVERIFY(r->cmdhtml->x() < r->cmdtxt->x() && r->cmdtxt->x() < r->cmdimprimir->x());
        // A checker of its own, so only this window's faults count.
        Verificador v;
        v.janela(r, QStringLiteral("centre report"));
        QVERIFY2(v.problemas.isEmpty(), qPrintable(v.problemas.join(QLatin1Char('\n'))));
    }
};

FENVORA_TEST_MAIN(JanelasTest)
#include "janelas_test.moc"
