/*
 * Period-view window: three ListViews share one grid cell, and mostrarlista keeps only the chosen
 * one visible while resetting it to its designed columns. A view fills the list, and concluir then
 * sets the totals and period line. The save and print commands look for the shown list in the
 * fixed Lista order. The print gathers the window's texts into a movimento::Impressao and runs
 * movimento::imprimir under a busy indicator. On printing::PrintError it abandons the document and
 * shows the error. movimento::imprimir lays each row out as several printed lines, from field
 * tables indexed by model column, and ends with the statistics block.
 */
#include "output/frmmovimento.h"

#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/dialogs.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shorthands for the column kinds used in the tables below.
constexpr ListModel::Kind kData = ListModel::Kind::Date, kValor = ListModel::Kind::Amount;

// One designed column: a UTF-8 caption, a width in twips and a kind that defaults to Text.
struct Col {
    const char *caption;
    int width;
    ListModel::Kind kind = ListModel::Kind::Text;
};

std::vector<ListModel::Column> columns(std::initializer_list<Col> cols)
{
    std::vector<ListModel::Column> out;
    for (const Col &c : cols) {
        ListModel::Column m;
        m.header = QString::fromUtf8(c.caption);
        m.widthTwips = c.width;
        m.kind = c.kind;
        out.push_back(std::move(m));
    }
    return out;
}

// Pagar and Receber have 9 columns, positions 0 to 8, and Movimento has 7, positions 0 to 6. The
// print's field tables read these positions, so the order here and in linhasLancamento and
// linhasMovimento must stay in step.
std::vector<ListModel::Column> designed(frmmovimento::Lista l)
{
    switch (l) {
    case frmmovimento::Pagar:
        return columns({{"Data", 1200, kData},
                        {"Descrição da despesa", 2700},
                        {"Documento", 1200},
                        {"Fornecedor", 2100},
                        {"Vencimento", 1200, kData},
                        {"Valor", 1400, kValor},
                        {"Estatus", 1100},
                        {"Conta Origem", 1600},
                        {"Informações", 3000}});
    case frmmovimento::Receber:
        return columns({{"Data", 1200, kData},
                        {"Descrição", 2700},
                        {"Documento", 1200},
                        {"Cliente", 2100},
                        {"Vencimento", 1200, kData},
                        {"Valor", 1400, kValor},
                        {"Estatus", 1100},
                        {"Conta Origem", 1600},
                        {"Informações", 3000}});
    case frmmovimento::Movimento:
        return columns({{"Data", 1200, kData},
                        {"Tipo de movimento", 2300},
                        {"Conta origem", 2000},
                        {"Conta destino", 2000},
                        {"Valor", 1400, kValor},
                        {"Estatus", 1100},
                        {"Informações", 3000}});
    }
    // Reached only for a value outside the enum; it gives a list without columns.
    return {};
}

// Object names indexed by Lista.
constexpr const char *kNames[3] = {"lstpagar", "lstreceber", "lstmovimento"};

QPushButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(120);
    return b;
}

} // namespace

frmmovimento::frmmovimento() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmmovimento"));
    setWindowTitle(QStringLiteral("Movimento"));

    lblsubtitulo = new QLabel(QStringLiteral("Label1"), this);
    lblsubtitulo->setObjectName(QStringLiteral("lblsubtitulo"));
    lblsubtitulo->setTextFormat(Qt::PlainText);
    QFont bold = lblsubtitulo->font();
    bold.setBold(true);
    lblsubtitulo->setFont(bold);

    auto *lists = new QGridLayout();
    for (int i = 0; i < 3; ++i) {
        auto *l = new ListView(this);
        l->setObjectName(QString::fromLatin1(kNames[i]));
        // Arial at the window's own point size.
        l->setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
        l->listModel()->setColumns(designed(Lista(i)));
        l->applyColumns();
        l->hide();
        // All three lists share cell (0,0), so they stack, and only the one not hidden is seen.
        lists->addWidget(l, 0, 0);
        // listas_ is indexed by Lista, and the named members below are aliases into it.
        listas_[size_t(i)] = l;
    }
    lstpagar = listas_[Pagar];
    lstreceber = listas_[Receber];
    lstmovimento = listas_[Movimento];

    // Placeholder until concluir sets the real totals.
    lblpagarest = new QLabel(QStringLiteral("Total de contas apagar: 0 cadastros   -   Total de despesas: R$ 00,00  -  "
                                            "Total pago: R$ 00,00   -  Total pendente: R$ 00,00 "),
                             this);
    lblpagarest->setObjectName(QStringLiteral("lblpagarest"));
    lblpagarest->setTextFormat(Qt::PlainText);
    lblpagarest->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two text lines plus 4 pixels, so a totals text holding one line break fits without resizing.
    lblpagarest->setMinimumHeight(lblpagarest->fontMetrics().lineSpacing() * 2 + 4);

    barraprogresso = new ProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    c_relatorios::prepareBar(barraprogresso);
    barraprogresso->hide();

    cmdhtml = button(this, "cmdhtml", "Salvar em HTML");
    cmdtxt = button(this, "cmdtxt", "Salvar em TXT");
    cmdimprimir = button(this, "cmdimprimir", "Imprimir Relatório");
    cmdsair = button(this, "cmdsair", "Sair");
    connect(cmdhtml, &QPushButton::clicked, this, [this] { salvarhtml(); });
    connect(cmdtxt, &QPushButton::clicked, this, [this] { salvartxt(); });
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);

    // The period line, the list, the totals (the bar over them while a file
    // is saved) and the buttons, sized with the window.
    auto *foot = new QGridLayout();
    foot->addWidget(lblpagarest, 0, 0);
    // Same cell as the totals, aligned to the bottom, so while the bar shows it covers their lower
    // part.
    foot->addWidget(barraprogresso, 0, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    for (QPushButton *b : {cmdhtml, cmdtxt, cmdimprimir, cmdsair})
        buttons->addWidget(b);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblsubtitulo);
    lay->addLayout(lists, 1);
    lay->addLayout(foot);
    lay->addLayout(buttons);

    setClientTwips(11955, 7800);
}

void frmmovimento::iniciar(const QString &legenda)
{
    show();
    raise();
    setWindowTitle(legenda);
}

// The list is cleared before its columns are reset, so a view's changed column texts from a
// previous fill never carry over.
ListView *frmmovimento::mostrarlista(Lista l)
{
    // Only the list just filled stays shown, so the saves and the print take it.
    for (ListView *other : listas_)
        if (other != listas_[size_t(l)])
            other->hide();
    ListView *list = listas_[size_t(l)];
    list->listModel()->clear();
    list->listModel()->setColumns(designed(l));
    list->show();
    return list;
}

void frmmovimento::concluir(const QString &estatisticas, const std::optional<QString> &subtitulo)
{
    lblpagarest->setText(estatisticas);
    if (subtitulo)
        lblsubtitulo->setText(*subtitulo);
}

// isHidden reports the explicit hide state, so this works even before the window itself is shown.
ListView *frmmovimento::listavisivel() const
{
    for (ListView *l : listas_)
        if (!l->isHidden())
            return l;
    return nullptr;
}

bool frmmovimento::salvarhtml()
{
    return salvar(true);
}

bool frmmovimento::salvartxt()
{
    return salvar(false);
}

bool frmmovimento::salvar(bool html)
{
    // The report window's page with the caption alone as its title, no
    // period line, and the heading "Estatísticas" in the text file too.
    report::Page page;
    // The caption in upper case is the page title. The period line is left out on purpose, as the
    // existing comment above explains.
    page.title = windowTitle().toUpper();
    page.subtitle = std::nullopt;
    page.totals = lblpagarest->text();
    page.headingInText = true;
    if (!html)
        page.filter = QStringLiteral("Arquivo de texto(*.txt)|*.txt");
    // All three lists are handed over; which one is written is savePage's choice.
    page.lists.assign(listas_.begin(), listas_.end());
    return report::savePage(this, barraprogresso, html ? report::Format::Html : report::Format::Text, page);
}

bool frmmovimento::imprimir()
{
    // The printer returned by defaultPrinter lives until the end of this full expression, which
    // covers the whole print.
    return imprimir(*printing::defaultPrinter());
}

bool frmmovimento::imprimir(printing::Canvas &p)
{
    movimento::Impressao i;
    if (ListView *l = listavisivel()) {
        // The shown list's index in listas_ is its Lista value, because listas_ is ordered by the
        // enum.
        i.lista = Lista(std::find(listas_.begin(), listas_.end(), l) - listas_.begin());
        i.linhas = l->listModel();
    }
    i.titulo = windowTitle();
    i.subtitulo = lblsubtitulo->text();
    i.estatisticas = lblpagarest->text();
    // With no list shown, the busy indicator runs with a count of 0.
    frmcarregando *busy = busy::start(QString(), i.linhas ? i.linhas->rowCount() : 0);
    i.barra = busy->progressobarra;

    // -1 means no row was reached; movimento::imprimir updates it row by row, even when it throws.
    int ultima = -1;
    QString falha;
    try {
        movimento::imprimir(p, i, ultima);
    } catch (const printing::PrintError &e) {
        p.killDoc(); // nothing half-printed reaches the printer
        // The message plus the error number is never a null string, so falha's nullness tells
        // success from failure below.
        falha = e.message() + QString::number(e.number());
    }
    // The last row printed stays selected; selecting it once spares a
    // repaint per row.
    if (ultima >= 0)
        listavisivel()->selectRow(ultima);
    // The busy indicator closes before any error box appears.
    busy::finish();
    if (!falha.isNull()) {
        dlg::msgbox(falha + modimpressao::textoErroImpressao(), dlg::Critical, QStringLiteral("Erro"));
        return false;
    }
    return true;
}

namespace movimento {

namespace {

// The fields of one printed line: column, label and list position; the last
// one ends the line.
struct Campo {
    // Character column at which the field starts; rotulo is printed before the text, and posicao
    // is the model column read.
    int coluna;
    QString rotulo;
    int posicao;
};
using Linha = std::vector<Campo>;

// Pagar and Receber rows print as three lines that together use model positions 0 to 8 once each.
// Position 6 (status) is printed after 7 (account).
const std::vector<Linha> &linhasLancamento()
{
    static const std::vector<Linha> l = {
        {{0, {}, 0}, {13, {}, 1}, {68, {}, 2}, {83, {}, 3}},
        {{0, QStringLiteral("Vencimento: "), 4},
         {30, QStringLiteral("Valor: "), 5},
         {68, QStringLiteral("Conta origem: "), 7}},
        {{0, QStringLiteral("Estatus: "), 6}, {30, QStringLiteral("Informações Adicionais: "), 8}},
    };
    return l;
}

// Movimento rows print as two lines covering positions 0 to 6.
const std::vector<Linha> &linhasMovimento()
{
    static const std::vector<Linha> l = {
        {{0, {}, 0}, {13, {}, 1}, {42, {}, 2}, {70, {}, 3}, {102, {}, 4}},
        {{0, QStringLiteral("Estatus: "), 5}, {42, QStringLiteral("Informações: "), 6}},
    };
    return l;
}

modimpressao::Cabecalho cabecalho(frmmovimento::Lista l)
{
    switch (l) {
    case frmmovimento::Pagar:
        return modimpressao::cabecalhodespesas;
    case frmmovimento::Receber:
        return modimpressao::cabecalhoreceitas;
    case frmmovimento::Movimento:
        // Movimento breaks out so the return after the switch also covers any value outside the
        // enum.
        break;
    }
    return modimpressao::cabecalhomovimento;
}

// After verificarquebra: its 2500 twips do not always hold the statistics
// block and the closing block (a long statistics text, a smaller page), which
// then start a new page instead of running into the page-number line.
void blocoEstatisticas(printing::Canvas &p, const QString &estatisticas)
{
    // Nine fixed lines plus one per line break in the text. With one break, that is 10 lines: at
    // currentY 9000 and text height 240, the block ends at 11400. If that passes scaleHeight -
    // 400, a new page starts. A block already at the top of a page (currentY 0) never breaks.
    const int linhas = 9 + int(estatisticas.count(u'\n'));
    if (p.currentY() > 0 && p.currentY() + linhas * p.textHeight() > p.scaleHeight() - 400)
        p.newPage();
    // 132-underscore rule drawn above and below the totals.
    const QString regua(132, u'_');
    p.printAt(0, QString::fromUtf8("Estatísticas"));
    p.printAt(0, regua);
    p.printAt(0, QString());
    p.printAt(0, estatisticas);
    p.printAt(0, regua);
}

} // namespace

void imprimir(printing::Canvas &p, const Impressao &i, int &ultima)
{
    // Reset first, so a caller's earlier value never survives an empty print.
    ultima = -1;
    if (!i.linhas) {
        // No list shown: no header, only the statistics and closing blocks.
        p.setFontName(QStringLiteral("Arial"));
        // The page counter and the period line live in modimpressao's shared state, so they must
        // be set before verificarquebra uses them.
        modimpressao::numeropagina = 0;
        modimpressao::subtituloimpressao = i.subtitulo;
        modimpressao::verificarquebra(p);
        blocoEstatisticas(p, i.estatisticas);
        modimpressao::imprimirrodape(p);
        p.endDoc();
        return;
    }

    const ListModel &m = *i.linhas;
    const std::vector<Linha> &linhas = i.lista == frmmovimento::Movimento ? linhasMovimento() : linhasLancamento();
    modimpressao::PagedList lista(p, cabecalho(i.lista), i.titulo, i.subtitulo);
    // Sized for the larger layout, 9 positions; Movimento uses only 0 to 6.
    std::vector<QString> campos(9);
    const int n = m.rowCount();
    for (int r = 0; r < n; ++r) {
        if (i.barra)
            i.barra->setCurrent(r + 1);
        ultima = r;
        // The row's texts first: how many lines it takes decides the page.
        int altura = int(linhas.size());
        for (const Linha &l : linhas)
            for (const Campo &c : l) {
                QString &t = campos[size_t(c.posicao)];
                t = m.text(r, c.posicao).trimmed();
                altura += int(t.count(u'\n'));
            }
        // The paged list gets the row's full height before any of it is printed, so a row is never
        // split by the page logic.
        lista.row(altura);
        for (const Linha &l : linhas)
            for (size_t k = 0; k < l.size(); ++k)
                p.printAt(l[k].coluna, l[k].rotulo + campos[size_t(l[k].posicao)], k + 1 == l.size());
        // Blank line between rows.
        p.print();
    }
    // The statistics block is passed as a callback for finish to run at its point in the closing
    // sequence.
    lista.finish([&i](printing::Canvas &c) { blocoEstatisticas(c, i.estatisticas); });
}

} // namespace movimento
