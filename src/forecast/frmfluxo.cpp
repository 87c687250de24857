/*
 * Two windows run the cash-flow forecast: frmconfluxo takes the dates, status and account, and
 * frmfluxo shows the result in two tabs with its totals, saves it as HTML and prints it.
 * abrirfluxo opens the settings window and writes the mode into its hidden lbltipo, which
 * visualizar reads to load one ledger or both. A load queries first, then marks the settings
 * window as running, fills the result lists under the busy window while paint events still run,
 * writes the totals labels and the plain and HTML texts, and closes the settings window. Because
 * events run during the fill, either window may be destroyed meanwhile, which the loads check
 * through QPointer. The result window's caption later decides whether saving and printing cover
 * one ledger or both.
 */
#include "forecast/frmfluxo.h"

#include "bank/extrato.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "output/frmrelatorio.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/rlt_listview.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

using fluxo::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Hands back the same widget after naming it, so creating, naming and assigning fit in one
// expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Position and size are in the twips Form::place takes.
QLabel *rotulo(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *l = named(new QLabel(text, parent), name);
    Form::place(l, left, top, width, height);
    return l;
}

int tw(int px)
{
    // Rounds to the nearest twip; AjustarTela reads pixel geometry through it so that all its
    // arithmetic is in twips.
    return int(std::lround(twips::fromPx(px)));
}

// Pending window events run, often enough for the windows to keep painting
// and seldom enough to cost nothing per row; what the user types or clicks
// waits for the load's end.
class Rende {
public:
    Rende() { t_.start(); }
    void operator()()
    {
        // Calls in between return at once. The timer restarts after each pass, so a slow pass is
        // not followed straight away by another.
        if (t_.elapsed() >= 30) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            t_.restart();
        }
    }

private:
    QElapsedTimer t_;
};

// Fills a ledger's list from its rows under the busy window and sums it.
fluxo::Totais preencher(ListView *lista, const data::Recordset &rs)
{
    // The busy bar runs up to the record count, and its position is the row number somar hands
    // over.
    frmcarregando *busy = busy::start(QString(), rs.recordCount());
    ListModel *m = lista->listModel();
    m->clear();
    // The list takes its rows before the sum runs, so the rows show while the totals are worked
    // out.
    m->setRows(rs.shared());
    Rende rende;
    // Each row may yield to the event loop through Rende; this is why the settings or result
    // window can be closed in the middle of a load.
    return fluxo::somar(rs.store(), [&](int linha) {
        busy->progressobarra->setCurrent(linha);
        rende();
    });
}

} // namespace

// ---------------------------------------------------------------- settings

frmconfluxo::frmconfluxo() : Form(nullptr, Qt::Window)
{
    setObjectName("frmconfluxo");
    setWindowTitle(u("Configuração - Fluxo de caixa"));
    // The client area is set in twips and then frozen at the resulting pixel size.
    setClientTwips(5055, 4695);
    setFixedSize(size());

    picprincipal = named(new Form(this), "picprincipal");
    place(picprincipal, 0, 0, 5055, 4695);
    picprincipal->hide(); // the opener shows it
    rotulo(picprincipal, "Label1", u("Data inicial:"), 360, 120, 4095, 255);
    cbodata1 = named(new DateBox(picprincipal), "cbodata1");
    place(cbodata1, 360, 480, 4095, 315);
    rotulo(picprincipal, "Label2", u("Data final:"), 360, 1080, 4095, 255);
    cbodata2 = named(new DateBox(picprincipal), "cbodata2");
    place(cbodata2, 360, 1440, 4095, 315);
    rotulo(picprincipal, "Label3", u("Selecione o Banco:"), 360, 2040, 4095, 255);
    cbobanco = named(new QComboBox(picprincipal), "cbobanco");
    place(cbobanco, 360, 2400, 4095, 315);
    rotulo(picprincipal, "Label4", u("Exibir contas:"), 360, 3000, 4095, 255);
    cboestatus = named(new QComboBox(picprincipal), "cboestatus");
    place(cboestatus, 360, 3360, 4095, 315);
    cmdnatela = named(new QPushButton(u("Visualizar"), picprincipal), "cmdnatela");
    place(cmdnatela, 1080, 3960, 2775, 495);
    // Never shown: it only carries the mode that abrirfluxo writes and visualizar reads.
    lbltipo = named(new QLabel(this), "lbltipo");
    lbltipo->hide();

    // Picked from their lists only: a typed character would pick an item by
    // its first letters.
    cboestatus->installEventFilter(this);
    cbobanco->installEventFilter(this);

    cboestatus->addItems(fluxo::estatus());
    cboestatus->setCurrentIndex(0);
    cbobanco->addItem(fluxo::todosBancos());
    cbobanco->setCurrentIndex(0);
    const QDate hoje = appclock::today();
    cbodata1->setDate(hoje);
    // The default range runs from today to 31 days later.
    cbodata2->setDate(hoje.addDays(31));
    data::abrirconexao();
    try {
        cbobanco->addItems(extrato::contas(data::conexao()));
    } catch (const data::DbError &) {
        // An unreadable table leaves "Todos os bancos" alone.
    }
    connect(cmdnatela, &QPushButton::clicked, this, &frmconfluxo::visualizar);
}

bool frmconfluxo::eventFilter(QObject *o, QEvent *e)
{
    // Only key presses that carry text are stopped. Keys with no text, such as the arrows, still
    // reach the combo and change its choice.
    if ((o == cboestatus || o == cbobanco) && e->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(e)->text().isEmpty()) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // These keys carry text too but are let through, so focus still moves and the dialog keys
        // still work.
        if (k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Return && k != Qt::Key_Enter &&
            k != Qt::Key_Escape)
            return true;
    }
    return Form::eventFilter(o, e);
}

void frmconfluxo::closeEvent(QCloseEvent *e)
{
    // A load that is reading its rows closes the window when it ends.
    if (rodando_) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

fluxo::Escolhas frmconfluxo::escolhas() const
{
    // Read when the load starts; the date order is not checked here.
    return {cbodata1->date(), cbodata2->date(), cboestatus->currentText(), cbobanco->currentText()};
}

void frmconfluxo::visualizar()
{
    if (rodando_)
        return;
    // "pagar" or "receber" loads one ledger; any other text, empty included, loads both.
    const QString tipo = lbltipo->text();
    if (tipo == u("pagar"))
        carregarpagar();
    else if (tipo == u("receber"))
        carregarreceber();
    else
        CarregarGeral();
}

void frmconfluxo::carregarpagar()
{
    carregar(Livro::Pagar);
}

void frmconfluxo::carregarreceber()
{
    carregar(Livro::Receber);
}

bool frmconfluxo::datas()
{
    // Only emptiness is tested. A last date before the first passes, and the query then finds
    // nothing.
    if (!cbodata1->isEmpty() && !cbodata2->isEmpty())
        return true;
    dlg::msgbox(u("As datas que deseja filtrar devem ser definidas!"), dlg::Exclamation, u("Erro"));
    return false;
}

void frmconfluxo::iniciar(bool inicio)
{
    // The running flag blocks new loads and refuses closing; the button stays disabled for the
    // same span.
    rodando_ = inicio;
    cmdnatela->setEnabled(!inicio);
}

void frmconfluxo::carregar(Livro l)
{
    if (rodando_ || !datas())
        return;
    const fluxo::Instancia &in = fluxo::instancia(l);
    const fluxo::Escolhas e = escolhas();
    data::Recordset rs;
    // The query runs before anything is shown, so a failure or an empty result only shows a
    // message and leaves the settings window open for other choices.
    try {
        rs = fluxo::consultar(data::conexao(), l, e);
    } catch (const data::DbError &err) {
        dlg::msgbox(data::textoErroLeitura() + err.message(), dlg::Critical, u("Erro"));
        return;
    }
    if (rs.recordCount() == 0) {
        dlg::msgbox(u(in.vazio), dlg::Information, u("Info"));
        return;
    }

    iniciar(true);
    // Events run while the rows are filled, so this window may be destroyed then; the guard is
    // checked before its members are touched at the end.
    const QPointer<frmconfluxo> self(this);
    // Goes null if the result window is destroyed during the fill.
    QPointer<frmfluxo> w = forms::form<frmfluxo>();
    w->show();
    w->setWindowTitle(u(in.legenda));
    // With tabs 0 and 1, this is the other ledger's tab.
    const int outra = 1 - in.aba;
    // The own tab is enabled before it is made current, because a load of the other ledger may
    // have disabled it. The other tab is then disabled and its caption blanked.
    w->xtab->setTabEnabled(in.aba, true);
    w->xtab->setCurrentIndex(in.aba);
    w->xtab->setTabEnabled(outra, false);
    w->xtab->setTabText(outra, QString());
    w->xtab->setTabText(in.aba, u(in.titulo));
    w->lbldata->setText(fluxo::linhaData(e));
    const fluxo::Totais t = preencher(w->lista(l), rs);
    busy::finish();

    // The result window may have been closed meanwhile: a new one shows the rows.
    if (!w) {
        // A new window missed the caption, the date line and the rows, so they are set again; its
        // tabs stay as its constructor built them.
        w = forms::form<frmfluxo>();
        w->show();
        w->setWindowTitle(u(in.legenda));
        w->lbldata->setText(fluxo::linhaData(e));
        w->lista(l)->listModel()->setRows(rs.shared());
    }
    // The labels and texts are written after the fill because they need its totals.
    w->lblest->setText(fluxo::totais(l, t));
    w->lblest2->setText(fluxo::cadastros(t.linhas));
    w->txtinfo = fluxo::info(e);
    w->txtinfop2 = fluxo::infoHtml(l, e, t);
    w->lista(l)->viewport()->update();
    // If the settings window is gone, nothing of it is touched; the result window keeps what it
    // got.
    if (!self)
        return;
    // The flag is cleared before close(), because closeEvent refuses while it is set.
    iniciar(false);
    close();
}

void frmconfluxo::CarregarGeral()
{
    if (rodando_ || !datas())
        return;
    const fluxo::Escolhas e = escolhas();
    data::Recordset pagar, receber;
    // Both queries run before any window changes, so a failure of either shows the error and
    // nothing is loaded.
    try {
        pagar = fluxo::consultar(data::conexao(), Livro::Pagar, e);
        receber = fluxo::consultar(data::conexao(), Livro::Receber, e);
    } catch (const data::DbError &err) {
        dlg::msgbox(data::textoErroLeitura() + err.message(), dlg::Critical, u("Erro"));
        return;
    }

    iniciar(true);
    const QPointer<frmconfluxo> self(this);
    // Unlike a single-ledger load, an empty result does not stop this one: it gets a message, its
    // list is filled empty and it adds zero to the totals.
    if (pagar.recordCount() == 0)
        dlg::msgbox(u(fluxo::instancia(Livro::Pagar).vaziogeral), dlg::Information, u("Info"));
    QPointer<frmfluxo> w = forms::form<frmfluxo>();
    w->show();
    w->setWindowTitle(fluxo::legendaGeral());
    // Both tabs on: a one-ledger load before may have switched one off.
    for (const Livro l : {Livro::Pagar, Livro::Receber}) {
        const fluxo::Instancia &in = fluxo::instancia(l);
        w->xtab->setTabEnabled(in.aba, true);
        w->xtab->setTabText(in.aba, u(in.titulo));
    }
    w->lbldata->setText(fluxo::linhaData(e));
    const fluxo::Totais tp = preencher(w->lista(Livro::Pagar), pagar);
    if (receber.recordCount() == 0)
        dlg::msgbox(u(fluxo::instancia(Livro::Receber).vaziogeral), dlg::Information, u("Info"));
    if (!w) { // closed meanwhile
        w = forms::form<frmfluxo>();
        w->show();
    }
    const fluxo::Totais tr = preencher(w->lista(Livro::Receber), receber);
    busy::finish();

    if (!w) {
        w = forms::form<frmfluxo>();
        w->show();
    }
    // A window made anew meanwhile gets the whole forecast.
    w->setWindowTitle(fluxo::legendaGeral());
    w->lbldata->setText(fluxo::linhaData(e));
    // A window created during the fill holds only part of the rows, so a list whose count differs
    // from its result's gets its rows again. For example, if the window was rebuilt after payables
    // were filled, payables hold 0 of 12 rows and are reset, while receivables, filled in the new
    // window, are kept.
    if (w->lista(Livro::Pagar)->listModel()->rowCount() != pagar.recordCount())
        w->lista(Livro::Pagar)->listModel()->setRows(pagar.shared());
    if (w->lista(Livro::Receber)->listModel()->rowCount() != receber.recordCount())
        w->lista(Livro::Receber)->listModel()->setRows(receber.shared());
    // The general labels add both ledgers: the receivables total, the payables total and the
    // balance, then the two record counts summed.
    w->lblest->setText(fluxo::totaisGeral(tp, tr));
    w->lblest2->setText(fluxo::cadastros(tp.linhas + tr.linhas));
    w->txtinfo = fluxo::info(e);
    w->txtinfop2 = fluxo::infoHtmlGeral(e, tp, tr);
    if (!self)
        return;
    iniciar(false);
    close();
}

void abrirfluxo(const QString &tipo)
{
    frmconfluxo *w = forms::form<frmconfluxo>();
    w->show();
    // The panel that the constructor leaves hidden is shown here, together with the window.
    w->picprincipal->show();
    // A load under way keeps its mode.
    if (!w->carregando())
        w->lbltipo->setText(tipo);
    w->raise();
    w->activateWindow();
}

// ---------------------------------------------------------------- result

frmfluxo::frmfluxo() : Form(nullptr, Qt::Window)
{
    setObjectName("frmfluxo");
    setWindowTitle(fluxo::legendaInicial());
    setClientTwips(12135, 8460);

    lbldata = rotulo(this, "lbldata", QString(), 0, 0, 12015, 375);
    xtab = named(new QTabWidget(this), "xtab");
    place(xtab, 0, 360, 12015, 6495);
    // The lists are created without a parent; addTab below reparents them into xtab.
    lstpagar = named(new ListView, "lstpagar");
    lstreceber = named(new ListView, "lstreceber");
    for (const Livro l : {Livro::Pagar, Livro::Receber}) {
        ListView *v = lista(l);
        QFont f = v->font();
        f.setFamily(u("Arial"));
        v->setFont(f);
        // Columns are set once here; later loads replace only the rows.
        v->listModel()->setColumns(fluxo::colunas(l));
        v->applyColumns();
    }
    // Payables are added first, as tab 0, and receivables as tab 1, which are the indices
    // Instancia::aba names.
    xtab->addTab(lstpagar, u("Contas a pagar"));
    xtab->addTab(lstreceber, u("Contas a receber"));

    lblest = rotulo(this, "lblest", QString(), 0, 6840, 12015, 375);
    barraprogresso = named(new ProgressBar(this), "barraprogresso");
    c_relatorios::prepareBar(barraprogresso);
    // The bar takes the totals label's place and starts hidden.
    place(barraprogresso, 0, 6840, 11895, 375);
    barraprogresso->hide();

    cmdimprimir = named(new QPushButton(u("Imprimir Relatório"), this), "cmdimprimir");
    place(cmdimprimir, 0, 7200, 2295, 420);
    cmdhtml = named(new QPushButton(u("Salvar em HTML"), this), "cmdhtml");
    place(cmdhtml, 2400, 7200, 2415, 420);
    cmdInfo = named(new QPushButton(u("Informações"), this), "cmdInfo");
    place(cmdInfo, 4920, 7200, 1575, 420);
    lblest2 = rotulo(this, "lblest2", QString(), 6600, 7200, 5415, 420);

    SpitFireXpSB1 = named(new QStatusBar(this), "SpitFireXpSB1");
    SpitFireXpSB1->setSizeGripEnabled(false);
    // The status bar is placed by AjustarTela, not by place().
    SpitFireXpSB1->addWidget(new QLabel(u("  FLUXO/PREVISÃO DE CAIXA")));

    connect(cmdhtml, &QPushButton::clicked, this, [this] { salvarhtml(); });
    connect(cmdInfo, &QPushButton::clicked, this, &frmfluxo::informacoes);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmfluxo::imprimir);
}

ListView *frmfluxo::lista(Livro l) const
{
    // The same order as the tabs, so the index a ledger uses agrees with its list.
    return l == Livro::Pagar ? lstpagar : lstreceber;
}

void frmfluxo::AjustarTela()
{
    // The inside of the window, whatever frame the desktop draws.
    const int W = tw(width()), H = tw(height());
    // A size the control cannot take is skipped; the rest still runs.
    const auto ajustar = [](QWidget *c, int left, int top, int width, int height) {
        if (width >= 0 && height >= 0)
            Form::place(c, left, top, width, height);
    };
    const auto geo = [](QWidget *c) { return QRect(tw(c->x()), tw(c->y()), tw(c->width()), tw(c->height())); };
    ajustar(lbldata, 0, 0, W, geo(lbldata).height());
    // The tabs take the full width and the height less 2300 twips kept for the rows below. A
    // window under 2300 twips high skips this, and the rows below use the tabs' old height.
    ajustar(xtab, 0, geo(xtab).y(), W, H - 2300);
    // For a height of 8460 twips, the tabs are 6160 high, the bar row sits at 6490 and the buttons
    // at 6860. The height is read back through geo, so the skipped case works as well.
    const int barra = geo(xtab).height() + 330;
    ajustar(barraprogresso, 0, barra, W, geo(barraprogresso).height());
    const int botoes = barra + 370;
    for (QWidget *b :
         {static_cast<QWidget *>(cmdimprimir), static_cast<QWidget *>(cmdhtml), static_cast<QWidget *>(cmdInfo)})
        ajustar(b, geo(b).x(), botoes, geo(b).width(), geo(b).height());
    // Stretches from its own left edge with W - 6585 as its width; a window narrower than 6585
    // twips leaves it as it was.
    ajustar(lblest2, geo(lblest2).x(), botoes, W - 6585, geo(lblest2).height());
    // The totals label keeps its width and moves with the bar row it shares.
    ajustar(lblest, 0, barra, geo(lblest).width(), geo(lblest).height());
    // The status bar is docked at the foot.
    const int sh = SpitFireXpSB1->sizeHint().height();
    // In pixels, since it docks to the window's real foot.
    SpitFireXpSB1->setGeometry(0, height() - sh, width(), sh);
}

void frmfluxo::resizeEvent(QResizeEvent *e)
{
    // The base handler runs first, then the layout for the new size.
    Form::resizeEvent(e);
    AjustarTela();
}

bool frmfluxo::HTMLpagar()
{
    return salvar({Livro::Pagar});
}

bool frmfluxo::HTMLreceber()
{
    return salvar({Livro::Receber});
}

bool frmfluxo::HTMLgeral()
{
    return salvar({Livro::Pagar, Livro::Receber});
}

bool frmfluxo::salvarhtml()
{
    // A ledger caption saves that ledger's tab alone; any other caption saves both.
    const std::optional<Livro> m = fluxo::modo(windowTitle());
    if (!m)
        return HTMLgeral();
    return *m == Livro::Pagar ? HTMLpagar() : HTMLreceber();
}

bool frmfluxo::salvar(const std::vector<Livro> &livros)
{
    using namespace report;
    Page page;
    // The page title is the caption upper-cased and the subtitle is the date line.
    page.title = windowTitle().toUpper();
    page.subtitle = lbldata->text();
    const QString info = txtinfop2; // its values were escaped when it was written
    // The result is report::save's. The callback writes the page from head to closing: one table
    // alone, or both under their headings, then the statistics from txtinfop2.
    return save(this, barraprogresso, Format::Html, u("Salvar relatório de fluxo de caixa em html"),
                dialogFilter(Format::Html), [&](File &f, c_relatorios &exporter) {
                    section::head(f, page);
                    section::banner(f, page);
                    if (livros.size() == 1) {
                        section::table(f, exporter, lista(livros.front()));
                    } else {
                        f.line(u("<br><b>CONTAS A PAGAR:<br><br></b>"));
                        section::table(f, exporter, lstpagar);
                        f.line(u("<br><b>CONTAS A RECEBER:<br><br></b>"));
                        section::table(f, exporter, lstreceber);
                    }
                    f.line(u("<p><font face='Arial'><center>"));
                    f.line(u("<br><b>Estatísticas</b><hr>") + info + u("<hr><br>"));
                    section::generated(f);
                    section::signature(f, page);
                    section::closing(f);
                });
}

void frmfluxo::informacoes()
{
    // Choices, totals and count, one per line; these stay empty until a load writes them.
    dlg::msgbox(txtinfo + u("\r\n") + lblest->text() + u("\r\n") + lblest2->text(), dlg::Information, u("Informações"));
}

void frmfluxo::imprimir()
{
    // The page counter, title and subtitle are shared print state in modimpressao, reset so each
    // printout starts its numbering over with this window's caption and date line.
    modimpressao::numeropagina = 0;
    modimpressao::subtituloimpressao = lbldata->text();
    modimpressao::tituloimpressao = windowTitle();
    // The bar has no length yet; ImprimirG sets it as each list starts.
    busy::start(QString(), 0);
    try {
        const std::optional<Livro> m = fluxo::modo(windowTitle());
        if (!m)
            ImprimirG();
        else if (*m == Livro::Pagar)
            ImprimirP();
        else
            ImprimirR();
    } catch (const std::exception &) {
        busy::finish();
        dlg::msgbox(modimpressao::textoErroImpressao(), dlg::Critical, u("Erro"));
        return;
    }
    busy::finish();
}

void frmfluxo::ImprimirP()
{
    imprimirLivro(Livro::Pagar);
}

void frmfluxo::ImprimirR()
{
    imprimirLivro(Livro::Receber);
}

void frmfluxo::imprimirLivro(Livro l)
{
    ListView *list = lista(l);
    // Prepares the ledger's list before the preview report takes it as its grid.
    frmrelatorio::ajustarlistview(list, 8);
    // The preview is the user's to work: the busy window does not stand over it.
    busy::finish();
    rlt_ListView r(rlt_ListView::Impressao);
    r.setGrid(list);
    r.Relatorio.orientacao = 2;
    // The preview shows the caption upper-cased, the date line as its filter and the totals label
    // as its status.
    r.TituloRelatorio = windowTitle().toUpper();
    r.lblfiltro->caption = lbldata->text();
    r.lblestatus->caption = lblest->text();
    r.Relatorio.margemesquerda = 4.0;
    r.Relatorio.margemdireita = 2.0;
    r.Relatorio.margemsuperior = 1.0;
    r.Relatorio.margeminferior = 1.0;
    // The summary line is the report name setting of the "Configurações\relatorio" section.
    r.lblsumario1->caption = settings::get(settings::key::Nome);
    r.Executar();
}

void frmfluxo::ImprimirG()
{
    // Both ledgers go straight to the default printer, without a preview.
    std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
    frmcarregando *busy = busy::window();
    fluxo::Impressao i;
    i.legenda = windowTitle();
    i.subtitulo = lbldata->text();
    i.totais = lblest->text();
    i.pagar = lstpagar->listModel();
    i.receber = lstreceber->listModel();
    // The bar is reset to each list's row count as that list starts, so it runs twice, once per
    // ledger.
    i.inicio = [busy](int n) { busy->progressobarra->setMax(n); };
    i.avancar = [busy](int row) { busy->progressobarra->setCurrent(row); };
    fluxo::imprimir(*p, i);
    // The last row printed of each list stays selected.
    for (ListView *v : {lstpagar, lstreceber})
        if (const int n = v->listModel()->rowCount())
            v->selectRow(n - 1);
}
