/*
 * Keeps a maximizable stock window with three tabs. Two tabs list receipts and sales, each
 * filtered by period, product and status boxes, and the third lists products with buttons to add,
 * edit, remove and print. Receipts and sales reload through recarregar, which allows one load at a
 * time per view and runs one more load if a request came in meanwhile. carregar then queries with
 * the boxes' texts and fills the list and its totals line behind a busy window. The layout is kept
 * in twips: resizeEvent places the status bar and the tab widget, then AjustarTela stretches the
 * rest. Database failures leave empty totals and go to avisarfalha.
 */
#include "stock/frmestoque.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "data/listas.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "output/rlt_listview.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/twips.h"
#include "stock/frmcadproduto.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabWidget>

using estoque::Visao;

namespace {

// The size the window has before it is maximized, in twips.
const int kLargura = 15360, kAltura = 9600;
// Where a tab's page starts below the window's top: the layout rules give
// the totals labels' top from the window's top.
const int kTopoPagina = 340;
// The status bar's height in twips; the tab widget takes the remaining 9600 - 330 = 9270.
const int kAlturaStatus = 330;

using ui::u;

// A failure that already closed the connection has been shown by the connection routine, so it is
// not reported twice.
void avisarfalha(const data::DbError &e)
{
    if (e.closedConnection())
        return; // the connection routine told the user already
    dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
}

// Converts pixels to twips, rounded to the nearest whole twip.
int tw(int px)
{
    return int(std::lround(twips::fromPx(px)));
}

// The rules' setters: a negative size or place leaves the control as it was.
void largura(QWidget *w, int t)
{
    if (t >= 0)
        w->resize(twips::toPx(t), w->height());
}
void altura(QWidget *w, int t)
{
    if (t >= 0)
        w->resize(w->width(), twips::toPx(t));
}
void topo(QWidget *w, int t)
{
    if (t >= 0)
        w->move(w->x(), twips::toPx(t));
}
void esquerda(QWidget *w, int t)
{
    if (t >= 0)
        w->move(twips::toPx(t), w->y());
}

// Before listaprodutos runs, the product boxes have no items and an index of -1, so their filter
// text is the placeholder.
QString textoDe(const QComboBox *c)
{
    // Before the product boxes are filled they show their initial text.
    return c->currentIndex() < 0 ? c->placeholderText() : c->currentText();
}

} // namespace

frmestoque::frmestoque() : Form(nullptr, Qt::Window)
{
    setObjectName("frmestoque");
    setWindowTitle(QStringLiteral("Controle de estoque"));
    setBackgroundPicture(false);
    setClientTwips(kLargura, kAltura);
    // The window opens maximized, so resizeEvent soon reflows everything; the fixed sizes below
    // describe the 15360 by 9600 layout.
    setWindowState(Qt::WindowMaximized);

    xtab = new QTabWidget(this);
    xtab->setObjectName("xtab");
    place(xtab, 0, 0, kLargura, kAltura - kAlturaStatus);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("  Controle de estoque"), StatusBar1), 1);
    place(StatusBar1, 0, kAltura - kAlturaStatus, kLargura, kAlturaStatus);

    // The combo boxes take no typing, no Enter moves and no Alt keys, and nothing is painted. That
    // is why Campos is made without a callback.
    const campos::Opcoes semDigitacao{.pintura = campos::Pintura::Nenhuma,
                                      .enter = false,
                                      .atalhos = false,
                                      .digitacao = campos::Digitacao::NenhumaNemEnter};
    campos_ = new campos::Campos(this);

    // The initial text also becomes the placeholder. For the product boxes, with no items yet,
    // indexOf gives -1, so the box starts blank and shows that placeholder.
    auto caixa = [&](QWidget *barra, const char *nome, const char *rotulo, int x, int larguraRotulo, int larguraCaixa,
                     const QStringList &itens, const QString &inicial, const char *dica) {
        auto *l = new QLabel(u(rotulo), barra);
        place(l, x, 90, larguraRotulo, 300);
        auto *c = new QComboBox(barra);
        c->setObjectName(QLatin1String(nome));
        c->addItems(itens);
        c->setPlaceholderText(inicial);
        c->setCurrentIndex(itens.indexOf(inicial));
        c->setToolTip(u(dica));
        place(c, x + larguraRotulo, 45, larguraCaixa, 345);
        campos_->campo(c, semDigitacao);
        return c;
    };
    const char *dicaPeriodo = "Selecione para filtrar os dados da forma desejada (baseado em data de cadastro)";
    const char *dicaTipo = "Selecione o tipo de dados que deseja visualizar";
    auto pagina = [&](const char *legenda) {
        auto *p = new QWidget;
        xtab->addTab(p, u(legenda));
        return p;
    };
    auto lista = [&](QWidget *pagina, const char *nome, int top, std::vector<ListModel::Column> colunas) {
        auto *l = new ListView(pagina);
        l->setObjectName(QLatin1String(nome));
        l->horizontalHeader()->setSectionsClickable(false); // no list sorts by its headers
        l->listModel()->setColumns(std::move(colunas));
        l->applyColumns();
        // Every list starts 15110 twips wide (kLargura - 250) and 7385 twips high (kAltura -
        // 2215).
        place(l, 60, top, kLargura - 250, kAltura - 2215);
        return l;
    };
    auto rotulo = [&](QWidget *pagina, const char *nome, int largura) {
        auto *l = new QLabel(pagina);
        l->setObjectName(QLatin1String(nome));
        // The totals label sits 7895 twips down the page: the window-relative top 9600 - 1365,
        // less the page's own offset of 340.
        place(l, 60, kAltura - 1365 - kTopoPagina, largura, 255);
        return l;
    };

    // ---- tab 0, receipts
    QWidget *p0 = pagina("Recebimentos - Entradas de material");
    pictoppagar = new QWidget(p0);
    pictoppagar->setObjectName("pictoppagar");
    place(pictoppagar, 0, 0, kLargura, 450);
    cbofiltrop = caixa(pictoppagar, "cbofiltrop", " Filtrar dados por:", 60, 1560, 2400, modcontas::periodos(),
                       QStringLiteral("Todos os dados"), dicaPeriodo);
    cbofornecedor = caixa(pictoppagar, "cbofornecedor", " Por Produto:", 4140, 1200, 3000, {}, estoque::todosprodutos(),
                          "Selecione o fornecedor que deseja filtrar");
    cbotipop = caixa(pictoppagar, "cbotipop", " Exibir:", 8460, 780, 2640, modcontas::tiposestatus(),
                     u("Pendentes e Concluídos"), dicaTipo);
    lstpagar = lista(p0, "lstpagar", 480, estoque::colunasRecebimentos());
    lblpagarest = rotulo(p0, "lblpagarest", kLargura - 250);

    // ---- tab 1, sales
    QWidget *p1 = pagina("Vendas - Saída de material");
    pictopreceber = new QWidget(p1);
    pictopreceber->setObjectName("pictopreceber");
    place(pictopreceber, 0, 0, kLargura, 450);
    cbofiltror = caixa(pictopreceber, "cbofiltror", " Filtrar dados por:", 60, 1560, 2400, modcontas::periodos(),
                       QStringLiteral("Todos os dados"), dicaPeriodo);
    cbocliente = caixa(pictopreceber, "cbocliente", " Por Produto:", 4140, 1200, 3000, {}, estoque::todosprodutos(),
                       "Selecione o produto que deseja filtrar");
    cbotipor = caixa(pictopreceber, "cbotipor", "   Exibir:", 8460, 780, 2640, modcontas::tiposestatus(),
                     u("Pendentes e Concluídos"), dicaTipo);
    lstreceber = lista(p1, "lstreceber", 480, estoque::colunasVendas());
    lblreceberest = rotulo(p1, "lblreceberest", kLargura - 250);

    // ---- tab 2, products
    QWidget *p2 = pagina("Produtos && Estoque");
    lstprodutos = lista(p2, "lstprodutos", 80, estoque::colunasProdutos());
    // The product list is placed again, narrower (15360 - 2900 = 12460), leaving room for a column
    // of buttons at 12710 that is 2400 wide.
    place(lstprodutos, 60, 80, kLargura - 2900, kAltura - 1815);
    lblprodutos = rotulo(p2, "lblprodutos", kLargura - 2900);
    auto botao = [&](const char *nome, const char *legenda, int top) {
        auto *b = new QPushButton(u(legenda), p2);
        b->setObjectName(QLatin1String(nome));
        place(b, kLargura - 2650, top, 2400, 420);
        return b;
    };
    cmdnovoproduto = botao("cmdnovoproduto", "Novo Produto", 80);
    cmdalterarproduto = botao("cmdalterarproduto", "Alterar", 600);
    cmdremoverproduto = botao("cmdremoverproduto", "Remover", 1120);
    cmdimprimir = botao("cmdimprimir", "Imprimir", 1640);

    // ---- events
    for (QComboBox *c : {cbofiltrop, cbofornecedor, cbotipop})
        connect(c, &QComboBox::activated, this, &frmestoque::CarregarRecebimentos);
    for (QComboBox *c : {cbofiltror, cbocliente, cbotipor})
        connect(c, &QComboBox::activated, this, &frmestoque::carregarVendas);
    connect(cmdnovoproduto, &QPushButton::clicked, this, &frmestoque::novoproduto);
    connect(cmdalterarproduto, &QPushButton::clicked, this, &frmestoque::alterarproduto);
    connect(cmdremoverproduto, &QPushButton::clicked, this, &frmestoque::removerproduto);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmestoque::imprimir);
    connect(lstprodutos, &ListView::rowActivated, this, [this] { alterarproduto(); });

    // ---- load
    CarregarProdutos();
    CarregarRecebimentos();
    carregarVendas();
    listaprodutos();
    // The window opens on the products tab.
    xtab->setCurrentIndex(2);
}

estoque::Filtros frmestoque::filtros(Visao v) const
{
    // The filter texts are always in this order: period, product, status.
    if (v == Visao::Recebimentos)
        return {textoDe(cbofiltrop), textoDe(cbofornecedor), textoDe(cbotipop)};
    return {textoDe(cbofiltror), textoDe(cbocliente), textoDe(cbotipor)};
}

void frmestoque::CarregarProdutos()
{
    ListModel *m = lstprodutos->listModel();
    // If the query fails, the list stays cleared and the totals line shows an empty sum.
    m->clear();
    try {
        data::abrirconexao();
        const data::Recordset rs = estoque::produtos(data::conexao());
        m->setRows(rs.shared());
        lblprodutos->setText(estoque::linhaProdutos(estoque::somarProdutos(rs.store())));
    } catch (const data::DbError &e) {
        lblprodutos->setText(estoque::linhaProdutos({}));
        avisarfalha(e);
    }
}

void frmestoque::carregarVendas()
{
    recarregar(Visao::Vendas);
}

void frmestoque::CarregarRecebimentos()
{
    recarregar(Visao::Recebimentos);
}

void frmestoque::recarregar(Visao v)
{
    const int i = int(v);
    // A call made while this view is loading only marks a request. The loop then runs carregar
    // once more with the boxes' current texts. Several requests made during one load lead to a
    // single extra run.
    if (carregando_[i]) {
        pendente_[i] = true; // runs when the load under way ends
        return;
    }
    carregando_[i] = true;
    do {
        pendente_[i] = false;
        carregar(v);
    } while (pendente_[i]);
    carregando_[i] = false;
}

void frmestoque::carregar(Visao v)
{
    const bool vendas = v == Visao::Vendas;
    // Sales use the lstreceber list and receipts use the lstpagar list; both share this routine.
    ListModel *lista = (vendas ? lstreceber : lstpagar)->listModel();
    QLabel *rotulo = vendas ? lblreceberest : lblpagarest;
    const QString vazio =
        vendas ? estoque::linhaVendas(estoque::TotaisVendas{}) : estoque::linhaRecebimentos(modcontas::Totais{});
    data::Recordset rs;
    try {
        // The query runs before the list is cleared. Either way the list ends up cleared, and on
        // failure it also gets the empty totals line.
        rs = estoque::consultar(v, filtros(v));
    } catch (const data::DbError &e) {
        lista->clear();
        rotulo->setText(vazio);
        avisarfalha(e);
        return;
    }
    lista->clear();
    const data::RowStore &s = rs.store();
    // With no rows, no busy window is opened.
    if (s.rows() == 0) {
        rotulo->setText(vazio);
        return;
    }
    frmcarregando *w =
        busy::start(vendas ? QStringLiteral("Carregando vendas") : QStringLiteral("Carregando recebimentos"), s.rows());
    const QString linha =
        vendas ? estoque::linhaVendas(estoque::somarVendas(s)) : estoque::linhaRecebimentos(modcontas::somar(s));
    // The busy window's bar is set straight to full; the events processed next let it paint while
    // user input stays blocked.
    w->progressobarra->setCurrent(s.rows());
    lista->setRows(rs.shared());
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    busy::finish();
    // The totals line is set only after the busy window has closed.
    rotulo->setText(linha);
}

void frmestoque::listaprodutos()
{
    QStringList nomes;
    try {
        data::abrirconexao();
        nomes = estoque::nomes(data::conexao());
    } catch (const data::DbError &e) {
        // On failure the list of names is empty, so each box holds just the all-products item.
        avisarfalha(e); // the boxes still offer all products
    }
    for (QComboBox *c : {cbofornecedor, cbocliente}) {
        c->addItem(estoque::todosprodutos());
        c->addItems(nomes);
        // The box is set to the all-products item by exact text. This set is made in code, so
        // activated is not emitted.
        c->setCurrentIndex(c->findText(estoque::todosprodutos(), Qt::MatchExactly));
    }
}

void frmestoque::AjustarTela()
{
    // The inside of the window, whatever frame the desktop draws.
    const int W = tw(width());
    // Each size below keeps the constructor's offset. For example, W = 12000 gives a product list
    // 9100 twips wide and buttons at 9350, and a result below zero leaves that control unchanged.
    const int H = tw(height());
    largura(xtab, W);
    largura(pictoppagar, W);
    largura(pictopreceber, W);
    largura(lstpagar, W - 250);
    largura(lstreceber, W - 250);
    largura(lstprodutos, W - 2900);
    altura(lstpagar, H - 2215);
    altura(lstprodutos, H - 1815);
    altura(lstreceber, H - 2215);
    for (QLabel *l : {lblpagarest, lblreceberest, lblprodutos})
        topo(l, H - 1365 - kTopoPagina);
    largura(lblpagarest, W - 250);
    largura(lblreceberest, W - 250);
    largura(lblprodutos, W - 2900);
    for (QPushButton *b : {cmdnovoproduto, cmdalterarproduto, cmdremoverproduto, cmdimprimir})
        esquerda(b, W - 2650);
}

void frmestoque::resizeEvent(QResizeEvent *e)
{
    // The base class runs first. The status bar is then pinned to the foot, and the tabs' height
    // never goes below zero.
    Form::resizeEvent(e);
    // The status bar stays at the foot and the tabs fill what is above it.
    const int hs = twips::toPx(kAlturaStatus);
    StatusBar1->setGeometry(0, height() - hs, width(), hs);
    xtab->resize(xtab->width(), std::max(0, height() - hs));
    AjustarTela();
}

void frmestoque::novoproduto()
{
    frmcadproduto *d = forms::form<frmcadproduto>();
    d->show();
    d->setWindowTitle(QStringLiteral("Novo Produto"));
    // The "&Adicionar" caption puts the dialog in add mode.
    d->cmdadicionar->setText(QStringLiteral("&Adicionar"));
    d->raise();
    d->activateWindow();
}

void frmestoque::alterarproduto()
{
    const int row = lstprodutos->selectedRow();
    if (row < 0)
        return;
    const ListModel *m = lstprodutos->listModel();
    frmcadproduto *d = forms::form<frmcadproduto>();
    d->show();
    d->setWindowTitle(QStringLiteral("Editar Produto"));
    d->cmdadicionar->setText(QStringLiteral("&Editar"));
    // Columns 0, 1, 2 and 4 give the name, quantity, value and information; column 3 is not
    // passed. The "&Editar" caption set above selects edit mode.
    d->editarLido(estoque::imagem(m->store(), m->storeRow(row)), m->text(row, 0), m->text(row, 1), m->text(row, 2),
                  m->text(row, 4));
    d->raise();
    d->activateWindow();
}

void frmestoque::removerproduto()
{
    const int row = lstprodutos->selectedRow();
    if (row < 0)
        return;
    const ListModel *m = lstprodutos->listModel();
    // The name is taken from the store's "produto" column when it exists, and otherwise from the
    // text shown in column 0.
    const int c = m->store().column(QStringLiteral("produto"));
    const QString nome = c < 0 ? m->text(row, 0) : m->store().text(m->storeRow(row), c);
    try {
        data::abrirconexao();
        // A delete that removes no row is reported as StaleRow through avisarfalha; the products
        // list reloads in every case.
        if (estoque::remover(data::conexao(), nome) == 0)
            throw data::StaleRow(); // removed meanwhile: nothing was deleted
    } catch (const data::DbError &e) {
        avisarfalha(e);
    }
    CarregarProdutos();
}

void frmestoque::imprimir()
{
    // An empty product list prints nothing.
    if (lstprodutos->listModel()->rowCount() == 0)
        return;
    rlt_ListView r;
    r.setGrid(lstprodutos);
    r.TituloRelatorio = QStringLiteral("CONTROLE DE ESTOQUE");
    r.lblfiltro->caption = QStringLiteral("Exibindo todos os produtos do estoque");
    // The report's status line repeats the totals line under the product list, and the two summary
    // lines come from the stored name and slogan settings.
    r.lblestatus->caption = lblprodutos->text();
    r.lblsumario1->caption = settings::get(settings::key::Nome);
    r.lblsumario2->caption = settings::get(settings::key::Slogan);
    r.Executar();
}

void mostrarestoque()
{
    frmestoque *w = forms::form<frmestoque>();
    w->show();
    w->raise();
    w->activateWindow();
}
