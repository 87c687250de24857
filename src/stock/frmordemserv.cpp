/*
 * Runs the service order window: the company and customer boxes at the top, and two tabs each with
 * a list and three buttons. The window keeps the rows of each list in a vector of string lists and
 * rebuilds the list's model from that vector after each change, so the vector and the list stay
 * aligned row for row. Rows come in through acrescentar, called by the line dialogs that the add
 * buttons open. The remove buttons delete the selected row, and the empty buttons clear a whole
 * list. Printing gathers the boxes and both vectors into one Ordem and passes it to
 * ordemservico::imprimir.
 */
#include "stock/frmordemserv.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "stock/frmlinhaordem.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>

namespace {

using ordemservico::Lista;

// The client width in twips. Lists, boxes and the separator line are sized from it.
const int kLargura = 11760; // client width in twips

// Makes a list whose column headers and twip widths come from the given pairs. Its header sections
// can't be dragged, so the shown column order stays the order of the row strings.
ListView *novaLista(QWidget *parent, const char *nome, const std::vector<std::pair<const char *, int>> &colunas)
{
    auto *l = new ListView(parent);
    l->setObjectName(QLatin1String(nome));
    l->horizontalHeader()->setSectionsMovable(false);
    std::vector<ListModel::Column> cols;
    for (const auto &[titulo, largura] : colunas) {
        ListModel::Column c;
        c.header = QString::fromUtf8(titulo);
        c.widthTwips = largura;
        cols.push_back(std::move(c));
    }
    l->listModel()->setColumns(std::move(cols));
    l->applyColumns();
    return l;
}

// Makes a button 420 twips high at the given place.
QPushButton *botao(QWidget *parent, const char *nome, const char *legenda, int left, int top, int width)
{
    auto *b = new QPushButton(QString::fromUtf8(legenda), parent);
    b->setObjectName(QLatin1String(nome));
    Form::place(b, left, top, width, 420);
    return b;
}

// A tab: its list over the three buttons.
QWidget *aba(ListView *&lista, QPushButton *&adicionar, QPushButton *&remover, QPushButton *&tudo,
             const char *nomeLista, const std::vector<std::pair<const char *, int>> &colunas,
             const std::array<const char *, 6> &botoes)
{
    // The list fills the top 3240 twips of the tab, and the three buttons sit in a row below it at
    // 3420.
    auto *w = new QWidget;
    lista = novaLista(w, nomeLista, colunas);
    Form::place(lista, 60, 60, kLargura - 420, 3240);
    adicionar = botao(w, botoes[0], botoes[1], 60, 3420, 2280);
    remover = botao(w, botoes[2], botoes[3], 2460, 3420, 2280);
    tudo = botao(w, botoes[4], botoes[5], 4860, 3420, 1800);
    return w;
}

// The label sits 45 twips lower than its box so the two texts line up.
QLineEdit *caixa(QWidget *parent, const char *nome, const char *rotulo, int top)
{
    auto *l = new QLabel(QString::fromUtf8(rotulo), parent);
    Form::place(l, 120, top + 45, 1800, 240);
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    Form::place(e, 1920, top, kLargura - 2040, 315);
    return e;
}

} // namespace

frmordemserv::frmordemserv()
    : Form(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmordemserv");
    setWindowTitle(QStringLiteral("ORDEM DE SERVIÇO"));
    setClientTwips(kLargura, 7080);
    setFixedSize(size());

    txtempresa = caixa(this, "txtempresa", "Nome da empresa:", 120);
    txtendereco = caixa(this, "txtendereco", "Endereço:", 540);
    txttel = caixa(this, "txttel", "Telefone:", 960);
    Line1 = new QFrame(this);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    place(Line1, 120, 1380, kLargura - 240, 60);
    txtcliente = caixa(this, "txtcliente", "Nome do cliente:", 1500);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName("XTab1");
    place(XTab1, 120, 1980, kLargura - 240, 4320);
    // These seven columns match the product dialog's boxes in order. The printout reads the value
    // from column 5 and the quantity from column 6.
    XTab1->addTab(aba(lstprodutos, cmdadpro, cmdrempro, cmdprodtudo, "lstprodutos",
                      {{"Nome do produto", 2340},
                       {"Marca", 1440},
                       {"Modelo", 1440},
                       {"Nº de serie", 1440},
                       {"Descrição", 1440},
                       {"Valor", 1440},
                       {"Quantidade", 1440}},
                      {"cmdadpro", "Adicionar produto", "cmdrempro", "Remover produto", "cmdprodtudo", "Remover tudo"}),
                  QStringLiteral("Controle de Produtos"));
    XTab1->addTab(aba(lstservicos, cmdadserv, cmdremserv, cmd, "lstservicos",
                      {{"Tipo de serviço", 2540}, {"Descrição", 2840}, {"Valor", 1840}},
                      {"cmdadserv", "Adicionar serviço", "cmdremserv", "Remover serviço", "cmd", "Remover tudo"}),
                  QStringLiteral("Controle de Serviços"));

    cmdimprimir = botao(this, "cmdimprimir", "Imprimir ordem de serviço", 120, 6480, 3000);
    cmdsair = botao(this, "cmdsair", "Sair", kLargura - 1920, 6480, 1800);

    // The add buttons only open a line dialog. The row arrives later through acrescentar, when
    // that dialog's add succeeds.
    connect(cmdadpro, &QPushButton::clicked, this, [] { mostrarlinha<frmcadprodorc>(); });
    connect(cmdadserv, &QPushButton::clicked, this, [] { mostrarlinha<frmcadservord>(); });
    connect(cmdrempro, &QPushButton::clicked, this, [this] { remover(Lista::Produtos); });
    connect(cmdremserv, &QPushButton::clicked, this, [this] { remover(Lista::Servicos); });
    connect(cmdprodtudo, &QPushButton::clicked, this, [this] { esvaziar(Lista::Produtos); });
    connect(cmd, &QPushButton::clicked, this, [this] { esvaziar(Lista::Servicos); });
    connect(cmdimprimir, &QPushButton::clicked, this, &frmordemserv::imprimir);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

ListView *frmordemserv::lista(Lista l) const
{
    return l == Lista::Produtos ? lstprodutos : lstservicos;
}

// Rebuilds the whole model from the vector, then selects again the row index that was selected
// before the rebuild.
void frmordemserv::acrescentar(Lista l, const QStringList &linha)
{
    auto &linhas = l == Lista::Produtos ? produtos_ : servicos_;
    ListView *v = lista(l);
    const int selecionada = v->selectedRow();
    linhas.push_back(linha);
    v->listModel()->setTextRows(linhas);
    v->selectRow(selecionada);
}

// Does nothing when no row is selected. Otherwise it erases the same index from the vector and
// rebuilds the list from it, keeping the two aligned.
void frmordemserv::remover(Lista l)
{
    ListView *v = lista(l);
    const int r = v->selectedRow();
    if (r < 0)
        return;
    auto &linhas = l == Lista::Produtos ? produtos_ : servicos_;
    linhas.erase(linhas.begin() + r);
    v->listModel()->setTextRows(linhas);
}

// Empties both the vector and the list model so they keep matching.
void frmordemserv::esvaziar(Lista l)
{
    (l == Lista::Produtos ? produtos_ : servicos_).clear();
    lista(l)->listModel()->clear();
}

ordemservico::Ordem frmordemserv::ordem() const
{
    // Takes the four texts as the boxes show them and a copy of both line vectors.
    return {txtempresa->text(), txtendereco->text(), txttel->text(), txtcliente->text(), produtos_, servicos_};
}

// The callback selects each row in its list as that row is printed. A PrintError, including the
// overflow and type errors of the totals, is shown as a critical message, and the order stays as
// it was.
void frmordemserv::imprimir()
{
    const ordemservico::Ordem o = ordem();
    try {
        const std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        ordemservico::imprimir(*p, o, [this](Lista l, int linha) { lista(l)->selectRow(linha); });
    } catch (const printing::PrintError &e) {
        dlg::msgbox(ordemservico::mensagemErro(e), dlg::Critical, QStringLiteral("Erro"));
    }
}

// Shows the window, creating it on first use or after a close, then brings it to the front.
void mostrarordemservico()
{
    frmordemserv *w = forms::form<frmordemserv>();
    w->show();
    w->raise();
    w->activateWindow();
}
