/*
 * Builds and runs the comparison window for one ledger. Each of its two tabs, years and months,
 * holds period selectors, a COMPARAR button, and three headings over three read-only boxes, plus
 * three hidden boxes keeping the same texts in HTML. comparar reads both periods through
 * comparacao::somar while a busy window shows progress and the event loop keeps turning, then
 * fills the headings and all six boxes. salvar and imprimir rebuild an Aba from those widgets, so
 * they write what was last compared. A counter shared by every comparison window blocks a second
 * run, and closing a window sets a flag that stops its run.
 */
#include "analysis/frmcomparacao.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <array>

using comparacao::Forma;
using comparacao::Livro;
using comparacao::Soma;
using comparacao::Tipo;

namespace {

using ui::named;
using ui::u;

// Comparisons reading now, in every comparison window.
int execucoes = 0;

// Where a tab's page begins under the tab strip's headings, in twips: the
// layout is given from the window's top.
constexpr int kTopo = 420;

void naaba(QWidget *w, int left, int top, int width, int height)
{
    // The layout's tops count from the window's top, but a page starts below the tab strip: a
    // selector at top 480 lands at 60 inside its page.
    Form::place(w, left, top - kTopo, width, height);
}

QComboBox *seletor(QWidget *page, const char *name, const QStringList &itens, int left, int width)
{
    // Every selector sits on its tab's first row, at top 480 with height 315; only the left edge,
    // the width and the items vary.
    auto *c = named(new QComboBox(page), name);
    ui::semDigitacao(c);
    c->addItems(itens);
    naaba(c, left, 480, width, 315);
    return c;
}

QLabel *rotulo(QWidget *page, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = named(new QLabel(text, page), name);
    naaba(l, left, top, width, 255);
    return l;
}

QLabel *titulo(QWidget *page, const char *name, const char *cor, int left, int top, int width)
{
    QLabel *l = rotulo(page, name, QString(), left, top, width);
    l->setTextFormat(Qt::PlainText); // the selector texts as they stand
    // cor is a CSS colour text such as "rgb(192, 192, 255)", set as the label's background
    // together with a bold weight.
    l->setStyleSheet(QStringLiteral("background-color: %1; font-weight: bold;").arg(QString::fromLatin1(cor)));
    return l;
}

QPlainTextEdit *caixa(QWidget *page, const char *name, int left, int top, int width, int height)
{
    auto *t = named(new QPlainTextEdit(page), name);
    // The boxes are read-only, with a permanent vertical scroll bar and a bold font; only comparar
    // writes them.
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    naaba(t, left, top, width, height);
    return t;
}

QPlainTextEdit *oculta(QWidget *page, const char *name)
{
    // A hidden box holds the HTML form of the visible box beside it. It is never shown, and aba
    // reads it back when a tab is saved as HTML.
    auto *t = named(new QPlainTextEdit(page), name);
    t->hide();
    return t;
}

QPushButton *botao(QWidget *page, const char *name, const char *text, int left, int top, int width, int height)
{
    auto *b = named(new QPushButton(u(text), page), name);
    naaba(b, left, top, width, height);
    return b;
}

// A box shows the text with its own line breaks.
void escrever(QPlainTextEdit *t, const QString &texto)
{
    QString s = texto;
    // The comparacao texts use CRLF, but only LF goes in, so what aba later reads back through
    // toPlainText has LF line ends.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t->setPlainText(s);
}

} // namespace

frmcomparacao::frmcomparacao(Livro l) : Form(nullptr, Qt::Window), livro_(l)
{
    const comparacao::Instancia &in = comparacao::instancia(l);
    setObjectName(QString::fromLatin1(in.janela));
    setWindowTitle(u(in.legenda));
    setBackgroundPicture(false);
    // The client area is set in twips, then the window is fixed at the size that yields, so the
    // layout below never reflows.
    setClientTwips(11775, 6615);
    setFixedSize(size());

    XTab1 = named(new QTabWidget(this), "XTab1");
    place(XTab1, 0, 0, 11775, 6615);
    auto *pAnos = named(new QWidget, "tabanos");
    auto *pMeses = named(new QWidget, "tabmeses");
    XTab1->addTab(pAnos, QStringLiteral("Comparativo entre anos"));
    XTab1->addTab(pMeses, QStringLiteral("Comparativo entre meses"));
    // One year list fills all four year selectors on both tabs.
    const QStringList listaAnos = comparacao::anos();

    // ---- tab 0
    rotulo(pAnos, "Label1", QStringLiteral("Comparar ano de: "), 120, 480, 1815);
    cboano1 = seletor(pAnos, "cboano1", listaAnos, 2040, 1935);
    rotulo(pAnos, "Label2", QStringLiteral("Com o ano de:"), 4200, 480, 1575);
    cboano2 = seletor(pAnos, "cboano2", listaAnos, 5760, 1815);
    cmdok = botao(pAnos, "cmdok", "COMPARAR", 7800, 480, 1815, 315);
    lblano1 = titulo(pAnos, "lblano1", "rgb(192, 192, 255)", 120, 950, 5775);
    lblano2 = titulo(pAnos, "lblano2", "rgb(192, 255, 192)", 6000, 950, 5655);
    txtano1 = caixa(pAnos, "txtano1", 120, 1200, 5775, 2895);
    txtano2 = caixa(pAnos, "txtano2", 6000, 1200, 5655, 2895);
    lblresultado = titulo(pAnos, "lblresultado", "rgb(255, 255, 192)", 120, 4190, 11535);
    txtresultado = caixa(pAnos, "txtresultado", 120, 4440, 11535, 1575);
    cmdimprimirano = botao(pAnos, "cmdimprimirano", "Imprimir Comparação", 120, 6120, 2775, 420);
    cmdtxtano = botao(pAnos, "cmdtxtano", "Salvar em TXT", 3120, 6120, 2535, 420);
    cmdhtmlano = botao(pAnos, "cmdhtmlano", "Salvar em HTML", 5880, 6120, 2655, 420);
    cmdsairano = botao(pAnos, "cmdsairano", "Sair", 9600, 6120, 2055, 420);
    txtano1o = oculta(pAnos, "txtano1o");
    txtano2o = oculta(pAnos, "txtano2o");
    txtresultadoo = oculta(pAnos, "txtresultadoo");

    // ---- tab 1
    rotulo(pMeses, "Label7", u("Comparar mês de: "), 120, 480, 1815);
    cbomes1 = seletor(pMeses, "cbomes1", comparacao::meses(), 1920, 1455);
    cboanomes1 = seletor(pMeses, "cboanomes1", listaAnos, 3360, 975);
    rotulo(pMeses, "Label6", u("Com o mês de:"), 4680, 480, 1575);
    cbomes2 = seletor(pMeses, "cbomes2", comparacao::meses(), 6240, 1455);
    cboanomes2 = seletor(pMeses, "cboanomes2", listaAnos, 7680, 1095);
    cmdmes = botao(pMeses, "cmdmes", "COMPARAR", 9000, 480, 2175, 315);
    lblmes1 = titulo(pMeses, "lblmes1", "rgb(192, 192, 255)", 120, 945, 5775);
    lblmes2 = titulo(pMeses, "lblmes2", "rgb(192, 255, 192)", 6000, 945, 5655);
    txtmes1 = caixa(pMeses, "txtmes1", 120, 1200, 5775, 2895);
    txtmes2 = caixa(pMeses, "txtmes2", 6000, 1200, 5655, 2895);
    lblresultado2 = titulo(pMeses, "lblresultado2", "rgb(255, 255, 192)", 120, 4185, 11535);
    txtresultado2 = caixa(pMeses, "txtresultado2", 120, 4440, 11535, 1575);
    cmdimprimirmes = botao(pMeses, "cmdimprimirmes", "Imprimir Comparação", 120, 6120, 2775, 420);
    cmdtxtmes = botao(pMeses, "cmdtxtmes", "Salvar em TXT", 3120, 6120, 2535, 420);
    cmdhtmlmes = botao(pMeses, "cmdhtmlmes", "Salvar em HTML", 5880, 6120, 2655, 420);
    cmdsairmes = botao(pMeses, "cmdsairmes", "Sair", 9600, 6120, 2055, 420);
    txtmes1o = oculta(pMeses, "txtmes1o");
    txtmes2o = oculta(pMeses, "txtmes2o");
    txtresultado2o = oculta(pMeses, "txtresultado2o");

    // Opens on the tab the instance names: years for expenses, months for revenue.
    XTab1->setCurrentIndex(in.aba);

    // Each tab's buttons pass that tab's Tipo, so one comparar, salvar and imprimir serve both
    // tabs. The two Sair buttons close the window, which goes through closeEvent.
    connect(cmdok, &QPushButton::clicked, this, [this] { comparar(Tipo::Ano); });
    connect(cmdmes, &QPushButton::clicked, this, [this] { comparar(Tipo::Mes); });
    connect(cmdtxtano, &QPushButton::clicked, this, [this] { salvar(Tipo::Ano, Forma::Texto); });
    connect(cmdhtmlano, &QPushButton::clicked, this, [this] { salvar(Tipo::Ano, Forma::Html); });
    connect(cmdtxtmes, &QPushButton::clicked, this, [this] { salvar(Tipo::Mes, Forma::Texto); });
    connect(cmdhtmlmes, &QPushButton::clicked, this, [this] { salvar(Tipo::Mes, Forma::Html); });
    connect(cmdimprimirano, &QPushButton::clicked, this, [this] { imprimir(Tipo::Ano); });
    connect(cmdimprimirmes, &QPushButton::clicked, this, [this] { imprimir(Tipo::Mes); });
    connect(cmdsairano, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdsairmes, &QPushButton::clicked, this, &QWidget::close);
}

bool frmcomparacao::rodando()
{
    // True while any comparison window is reading, since every window shares the counter.
    return execucoes > 0;
}

void frmcomparacao::preparar()
{
    const QDate hoje = appclock::today();
    // Today's year is padded to four digits so it passes comparacao's four-digit check and matches
    // the year lists' form.
    const QString y = QString::number(hoje.year()).rightJustified(4, u'0');
    const QString m = fmt::monthName(hoje.month());
    const QString mes = comparacao::periodo(Tipo::Mes, m, y);
    // Presets every selector to the current year or month, and the headings to that period, so the
    // window reads sensibly before the first comparison; nothing is read from the database here.
    for (QComboBox *c : {cboano1, cboano2})
        c->setEditText(y);
    for (QComboBox *c : {cbomes1, cbomes2})
        c->setEditText(m);
    for (QComboBox *c : {cboanomes1, cboanomes2})
        c->setEditText(y);
    lblano1->setText(QStringLiteral("Resumo do ano de ") + y);
    lblano2->setText(QStringLiteral("Resumo do ano de ") + y);
    lblmes1->setText(u("Resumo do mês de ") + mes);
    lblmes2->setText(u("Resumo do mês de ") + mes);
    lblresultado->setText(comparacao::tituloComparacao(Tipo::Ano, y, y));
    lblresultado2->setText(comparacao::tituloComparacao(Tipo::Mes, mes, mes));
}

void frmcomparacao::comparar(Tipo t)
{
    // The event loop runs while the rows are read: a click meanwhile must
    // not start a run inside this one.
    if (execucoes > 0)
        return;
    const bool ano = t == Tipo::Ano;
    // Month names are read only on the month tab. On the year tab they stay empty, which periodo
    // ignores for Tipo::Ano.
    const std::array<QString, 2> nomes = {ano ? QString() : cbomes1->currentText(),
                                          ano ? QString() : cbomes2->currentText()};
    const std::array<QString, 2> anosSel = {ano ? cboano1->currentText() : cboanomes1->currentText(),
                                            ano ? cboano2->currentText() : cboanomes2->currentText()};
    std::array<QString, 2> periodos;
    for (size_t k = 0; k < 2; ++k)
        periodos[k] = comparacao::periodo(t, nomes[k], anosSel[k]);

    // Fim's destructor runs on each return and on any exception leaving the function, so the
    // counter drops back and the busy window closes whether the run finishes, is stopped or fails.
    ++execucoes;
    struct Fim {
        ~Fim()
        {
            --execucoes;
            busy::finish();
        }
    } fim;
    // A flag left set by an earlier close would otherwise stop this run at its first row.
    cancelado_ = false;
    // The QPointer turns null if the window is destroyed while processEvents runs inside the
    // progress callback. livro_ is copied into l for the same reason.
    const QPointer<frmcomparacao> self(this);
    const Livro l = livro_;

    data::abrirconexao();
    std::array<Soma, 2> somas;
    for (size_t k = 0; k < 2; ++k) {
        const QString padrao = ano ? comparacao::padraoAno(anosSel[k]) : comparacao::padraoMes(nomes[k], anosSel[k]);
        // The same busy window serves both periods; its texts and bar are set again for the second
        // one.
        frmcarregando *b = busy::window();
        b->show();
        b->lbltexto->setText(u("Aguarde enquanto o software carrega todos os dados do ") +
                             (ano ? u("ano de ") : u("mês de ")) + periodos[k]);
        b->lbltitulo->setText((ano ? u("Carregando ano de ") : u("Carregando mês de ")) + periodos[k]);
        QElapsedTimer pausa;
        comparacao::Progresso p;
        // The bar runs from 0 to the row count plus one and moves to each row number as that row
        // is read.
        p.inicio = [b](int n) { b->progressobarra->reset(0, n + 1, 0); };
        p.linha = [&](int i) {
            b->progressobarra->setCurrent(i);
            // Often enough to keep the windows responsive, seldom enough to cost nothing.
            if (!pausa.isValid() || pausa.elapsed() >= 10) {
                // The first row always pumps events because the timer starts invalid; after that,
                // events are pumped only once 10 ms have passed since the last pump.
                QApplication::processEvents();
                pausa.start();
            }
            // Returning false makes somar stop and return none once the window has been destroyed
            // or closed.
            return self && !self->cancelado_;
        };
        std::optional<Soma> s;
        try {
            // The connection is taken now: one opened meanwhile replaces it.
            s = comparacao::somar(data::conexao(), l, padrao, p);
        } catch (const data::DbError &e) {
            // Closes the busy window before the message box; Fim's destructor calls busy::finish
            // again on the return.
            busy::finish();
            // A connection that failed to open was told when it was opened.
            if (!e.closedConnection())
                dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
            return;
        }
        // A stop from the callback comes back as none, and the extra checks catch a close that
        // landed after the last row. Either way any sums already read for the first period are
        // dropped as well.
        if (!s || !self || self->cancelado_)
            return; // the window was closed: nothing is written
        somas[k] = *s;
    }

    // Headings and both forms of each text are written together only after both reads succeed, so
    // a tab's visible and hidden boxes describe the same run.
    const Soma &a = somas[0];
    const Soma &b = somas[1];
    if (ano) {
        lblano1->setText(comparacao::tituloResumo(t, periodos[0]));
        lblano2->setText(comparacao::tituloResumo(t, periodos[1]));
        lblresultado->setText(comparacao::tituloComparacao(t, periodos[0], periodos[1]));
    } else {
        lblmes1->setText(comparacao::tituloResumo(t, periodos[0]));
        lblmes2->setText(comparacao::tituloResumo(t, periodos[1]));
        lblresultado2->setText(comparacao::tituloComparacao(t, periodos[0], periodos[1]));
    }
    escrever(ano ? txtano1 : txtmes1, comparacao::resumo(l, a, Forma::Texto));
    escrever(ano ? txtano1o : txtmes1o, comparacao::resumo(l, a, Forma::Html));
    escrever(ano ? txtano2 : txtmes2, comparacao::resumo(l, b, Forma::Texto));
    escrever(ano ? txtano2o : txtmes2o, comparacao::resumo(l, b, Forma::Html));
    escrever(ano ? txtresultado : txtresultado2,
             comparacao::diferencas(l, t, periodos[0], a, periodos[1], b, Forma::Texto));
    escrever(ano ? txtresultadoo : txtresultado2o,
             comparacao::diferencas(l, t, periodos[0], a, periodos[1], b, Forma::Html));
}

comparacao::Aba frmcomparacao::aba(Tipo t, Forma f) const
{
    const bool html = f == Forma::Html;
    comparacao::Aba a;
    a.tipo = t;
    if (t == Tipo::Ano) {
        // Headings come from the labels as shown, and texts from the visible boxes for text or the
        // hidden ones for HTML. A save before any comparison therefore writes preparar's headings
        // with empty texts.
        a.legendas = {lblano1->text(), lblano2->text(), lblresultado->text()};
        a.textos =
            html
                ? std::array<QString, 3>{txtano1o->toPlainText(), txtano2o->toPlainText(), txtresultadoo->toPlainText()}
                : std::array<QString, 3>{txtano1->toPlainText(), txtano2->toPlainText(), txtresultado->toPlainText()};
    } else {
        a.legendas = {lblmes1->text(), lblmes2->text(), lblresultado2->text()};
        a.textos =
            html ? std::array<QString, 3>{txtmes1o->toPlainText(), txtmes2o->toPlainText(),
                                          txtresultado2o->toPlainText()}
                 : std::array<QString, 3>{txtmes1->toPlainText(), txtmes2->toPlainText(), txtresultado2->toPlainText()};
    }
    return a;
}

void frmcomparacao::salvar(Tipo t, Forma f)
{
    const comparacao::Aba a = aba(t, f);
    const Livro l = livro_;
    // The writer callback ignores its c_relatorios argument and writes the Aba built above.
    report::save(this, nullptr, f == Forma::Html ? report::Format::Html : report::Format::Text,
                 comparacao::tituloDialogo(l, t, f), comparacao::filtro(f),
                 [&](report::File &file, c_relatorios &) { comparacao::escrever(file, l, a); });
}

void frmcomparacao::imprimir(Tipo t)
{
    // Printing always takes the plain texts, whichever form was last saved.
    const comparacao::Aba a = aba(t, Forma::Texto);
    bool falhou = false;
    try {
        // A failure destroys the canvas before its end: the begun document is discarded.
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        comparacao::imprimir(*p, livro_, a);
    } catch (const printing::PrintError &) {
        falhou = true;
    }
    // The busy window closes, unless a comparison is still reading under it.
    if (execucoes == 0)
        busy::finish();
    if (falhou)
        dlg::msgbox(modimpressao::textoErroImpressao(), dlg::Critical, QStringLiteral("Erro"));
}

void frmcomparacao::closeEvent(QCloseEvent *e)
{
    // A run under way stops at its next row and writes nothing.
    cancelado_ = true;
    // The flag is set before the close proceeds, so a run paused in processEvents sees it at its
    // next row.
    Form::closeEvent(e);
}

namespace {
template <class W> void lancar()
{
    // The window is shown before preparar resets its selectors and headings to today's period,
    // then raised and activated so it comes to the front. preparar leaves the boxes untouched.
    auto *w = forms::form<W>();
    w->show();
    w->preparar();
    w->raise();
    w->activateWindow();
}
} // namespace

void compdesp()
{
    // Launches the expense comparison window through lancar.
    lancar<frmcomparadesp>();
}

void comprec()
{
    // Launches the revenue comparison window through lancar.
    lancar<frmcompararec>();
}
