/*
 * Builds the main window, restores and saves its filter boxes, and loads the payables and
 * receivables lists, along with the window's load, activation and close. The constructor makes the
 * controls (montartela), restores the boxes from the settings (carregardados) and fills only the
 * payables list; the receivables and movements lists are marked in adiadas_ and filled later by
 * prepararlista. Every list load goes through carregar, which queues loads by list index in
 * cargas_, so a load asked for while another runs waits for it instead of running inside it. The
 * boxes of names are refilled by preencherNomes only when the stamp from modcontas::marca differs
 * from the one kept in nomes_. Activation (ativada) reloads all four lists when data::trocas() has
 * changed, and a user's choice in a filter box reloads its list and then saves that tab's boxes.
 */
#include "shell/frmprincipal.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/settings.h"
#include "ledger/frmalerta.h"
#include "ledger/lancamento.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/configsoft.h"
#include "shell/frmdica.h"
#include "shell/listasprincipais.h"
#include "shell/ordenarlista.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using modcontas::FiltrosLista;
using modcontas::Livro;

namespace {

// A filter box: a drop-down with an edit field that shows any text (also one
// its list does not hold, as restored from the settings) but takes no typing.
QComboBox *filterBox(QWidget *bar, const QString &label, const char *name, const QStringList &items,
                     const QString &text, int widthTwips)
{
    // The bar must come from filterBar, whose layout is a QHBoxLayout; the static_cast relies on
    // that. Label and box are added in call order, so the boxes line up left to right in the order
    // they are made.
    auto *lay = static_cast<QHBoxLayout *>(bar->layout());
    auto *lbl = new QLabel(label, bar);
    lay->addWidget(lbl);
    auto *cbo = new QComboBox(bar);
    cbo->setObjectName(QString::fromLatin1(name));
    cbo->setEditable(true);
    cbo->setInsertPolicy(QComboBox::NoInsert);
    // The box is editable only so setEditText can show any text; the read-only line edit keeps out
    // typing, and NoInsert keeps a text from ever being added as an item.
    cbo->lineEdit()->setReadOnly(true);
    cbo->addItems(items);
    // Set after addItems: adding items to an empty box makes the first one current, which would
    // replace the edit text.
    cbo->setEditText(text);
    // Widths are given in twips and turned into pixels, like every position on this window.
    cbo->setMinimumWidth(twips::toPx(widthTwips));
    cbo->setMaxVisibleItems(20);
    lbl->setBuddy(cbo);
    lay->addWidget(cbo);
    return cbo;
}

// A top is given relative to the tab strip; Form::place takes it relative to the page, so kPageTop
// is taken off (a top of 450 becomes 60 on the page).
QWidget *filterBar(QWidget *page, const char *name, int left, int top, int width, int height)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(QString::fromLatin1(name));
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(2, 0, 2, 0);
    lay->setSpacing(4);
    Form::place(bar, left, top - frmprincipal::kPageTop, width, height);
    return bar;
}

void closeBar(QWidget *bar)
{
    // The stretch after the last box keeps the boxes packed at the left. Call it once, after the
    // bar's last filterBox.
    static_cast<QHBoxLayout *>(bar->layout())->addStretch(1);
}

QPushButton *button(QWidget *page, const char *name, const QString &caption, int left, int top, int width)
{
    auto *b = new QPushButton(caption, page);
    b->setObjectName(QString::fromLatin1(name));
    // Every list button has the same height of 390 twips; only left, top and width vary.
    Form::place(b, left, top - frmprincipal::kPageTop, width, 390);
    return b;
}

ListView *list(QWidget *page, const char *name, int left, int top, int width, int height)
{
    auto *l = new ListView(page);
    l->setObjectName(QString::fromLatin1(name));
    Form::place(l, left, top - frmprincipal::kPageTop, width, height);
    return l;
}

QLabel *label(QWidget *page, const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, page);
    l->setObjectName(QString::fromLatin1(name));
    Form::place(l, left, top - frmprincipal::kPageTop, width, height);
    return l;
}

void setBoxText(QComboBox *cbo, const settings::Key &k)
{
    // Shows the saved text even when the box's list does not hold it.
    cbo->setEditText(settings::get(k));
}

// Refills a box of names, keeping its text.
void fillNames(QComboBox *cbo, const QString &first, const QStringList &names)
{
    // clear() also empties the edit text, so the text is read first and put back after the items
    // are refilled. The first item is the one the caller passes, ahead of the names.
    const QString kept = cbo->currentText();
    cbo->clear();
    cbo->addItem(first);
    cbo->addItems(names);
    cbo->setEditText(kept);
}

} // namespace

void frmprincipal::preencherNomes(Livro livro)
{
    // Payables use slot 0 of nomes_ and the payables boxes; any other book uses slot 1 and the
    // receivables boxes.
    const bool pagar = livro == Livro::Pagar;
    Nomes &n = nomes_[pagar ? 0 : 1];
    const ListModel &lista = *(pagar ? lstpagar : lstreceber)->listModel();
    std::vector<QStringList> names;
    try {
        const modcontas::Marca agora = modcontas::marca();
        // Equal stamps mean nothing was written since the boxes were filled, so no query runs.
        if (agora == n.nomes)
            return; // nothing was written since the boxes were filled
        // listacompleta judges, from the filters and stamp of the list's last load and the stamp
        // now, whether the list's rows are the whole table. When they are, the names come from the
        // rows instead of a read; otherwise nullptr makes nomesdalista read the table.
        const bool completa = modcontas::listacompleta(livro, n.filtros, n.lida, agora, lista);
        names = modcontas::nomesdalista(livro, completa ? &lista : nullptr);
        // The stamp is stored only after the names were read, so a read that throws is tried again
        // on the next call.
        n.nomes = agora;
    } catch (const data::DbError &) {
        // A table that cannot be read leaves the boxes as they were.
        return;
    }
    // The three entries of names are used as centres, people and banks, in that order. The boxes
    // are filled outside the try, once all three are in hand.
    fillNames(pagar ? cbocentrocusto : cbocentrolucro, modcontas::todoscentros(livro), names[0]);
    fillNames(pagar ? cbofornecedor : cbocliente, modcontas::todaspessoas(livro), names[1]);
    fillNames(pagar ? cbobancop : cbobancor, modcontas::todosbancos(), names[2]);
}

frmprincipal::frmprincipal()
{
    // Known to the window list from the start of its load, so the windows it
    // opens while loading (the alert) close before it at shut-down.
    forms::track(this);
    setObjectName("frmprincipal");
    // montartela must come first: criarmenus and ligarlancamentos work on the controls it makes.
    montartela();
    criarmenus();
    ligarlancamentos();

    // The load.
    trocas_ = data::trocas();
    carregardados();
    // Tab 0 is the list that the load fills; the other tabs wait for prepararlista.
    xtab->setCurrentIndex(0);
    VerificarDica();
    statusbar->showMessage(QStringLiteral("Seja bem vindo ao software   -   ") + fmt::longDate(appclock::today()));
    // Each menu item is tested for null, as criarmenus may leave it unmade.
    if (mnuatualizarsaldo)
        mnuatualizarsaldo->setChecked(settings::get(settings::key::AtualizarSaldo) != "0");
    // Any value other than "0" shows the lists and hides the picture, but the payables list is
    // loaded below only when the value is exactly "1".
    const bool exibir = settings::get(settings::key::ExibirPrincipal) != "0";
    if (mnuexibirprincipal)
        mnuexibirprincipal->setChecked(exibir);
    picprincipal->setVisible(!exibir);
    if (settings::get(settings::key::ExibirPrincipal) == "1") {
        // The fonts before the rows: their lookups run while the list on
        // screen may still be read ahead (startup::Preabertura).
        carregarfontes();
        // While the list may still be read: the busy window made and the tip painted.
        busy::window();
        // Paints and timers run, but clicks and keys are held back, so no command can reach a list
        // that is half loaded.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The list on screen first; the others when their tab is first shown
        // (prepararlista), so a big book opens in the time of one list.
        listarpagar();
        dadospagar();
        // Only tabs 1 and 2 are marked as waiting; when the lists are switched off nothing is
        // marked and nothing is loaded.
        adiadas_[1] = adiadas_[2] = true;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    marcarlogin();
    if (settings::get(settings::key::AlertasVencimento) == "1") {
        if (mnualertavenc)
            mnualertavenc->setChecked(true);
        try {
            // forms::form makes the alert window if it is not yet loaded. A database error while
            // it checks the due dates is swallowed.
            forms::form<frmalerta>()->VerificarVencimentos();
        } catch (const data::DbError &) {
            // The alert is a courtesy: the main window opens without it.
        }
    }
    // Column layouts are applied after the payables list has its rows.
    CarregarColuna();
    // What the start read ahead (startup::Preabertura) and the load did not take.
    data::conexao().dispensarAdiantadas();
}

frmprincipal::~frmprincipal()
{
    lancamento::principal() = {};
}

void frmprincipal::montartela()
{
    setWindowTitle(QStringLiteral("Fenvora"));
    fundo = new Form(this);
    fundo->setObjectName("fundo");
    setCentralWidget(fundo);
    statusbar = statusBar();
    statusbar->setObjectName("statusbar");
    // Client area 13320 x 8160 twips with the tool bar (504) and the status bar (396).
    resize(twips::toPx(13320), twips::toPx(8160));

    xtab = new QTabWidget(fundo);
    xtab->setObjectName("xtab");
    // The tab strip starts 96 twips down on fundo; the tops passed to the helpers above are
    // relative to it.
    Form::place(xtab, 0, 96, 13335, 7230);
    // The pages have no parent until addTab puts them into xtab, which then owns them.
    tabpagar = new QWidget;
    tabpagar->setObjectName("tabpagar");
    tabreceber = new QWidget;
    tabreceber->setObjectName("tabreceber");
    tabmovimento = new QWidget;
    tabmovimento->setObjectName("tabmovimento");
    tabcaixabanco = new QWidget;
    tabcaixabanco->setObjectName("tabcaixabanco");
    xtab->addTab(tabpagar, QStringLiteral("Despesas"));
    xtab->addTab(tabreceber, QStringLiteral("Receitas / Vendas"));
    xtab->addTab(tabmovimento, QStringLiteral("Movimento Bancário"));
    xtab->addTab(tabcaixabanco, QStringLiteral("Caixa e banco"));

    // The default filters give the boxes their first text; carregardados then overwrites most of
    // them with the saved values.
    const FiltrosLista fp = FiltrosLista::padrao(Livro::Pagar);
    const FiltrosLista fr = FiltrosLista::padrao(Livro::Receber);

    // ---- tab 0, payables
    pictoppagar = filterBar(tabpagar, "pictoppagar", 40, 450, 13215, 385);
    cbofiltrop = filterBox(pictoppagar, QStringLiteral(" Filtrar dados por:"), "cbofiltrop", modcontas::periodos(),
                           fp.periodo, 2000);
    cbotipop = filterBox(pictoppagar, QStringLiteral(" Exibir:"), "cbotipop", modcontas::tiposestatus(), fp.tipo, 2400);
    cbofornecedor = filterBox(pictoppagar, QStringLiteral(" Por fornecedor:"), "cbofornecedor", {}, fp.pessoa, 3000);
    closeBar(pictoppagar);
    pictoppagar2 = filterBar(tabpagar, "pictoppagar2", 40, 820, 13215, 385);
    cbobaseadoP =
        filterBox(pictoppagar2, QStringLiteral(" Baseado em:"), "cbobaseadoP", modcontas::baseados(), fp.baseado, 1600);
    cbobancop = filterBox(pictoppagar2, QStringLiteral(" Conta origem:"), "cbobancop", {}, fp.banco, 2400);
    cbocentrocusto =
        filterBox(pictoppagar2, QStringLiteral(" Por centro de custo:"), "cbocentrocusto", {}, fp.centro, 3000);
    closeBar(pictoppagar2);
    lstpagar = list(tabpagar, "lstpagar", 45, 1200, 11895, 4875);
    lstpagar->listModel()->setColumns(modcontas::colunas(Livro::Pagar));
    lstpagar->applyColumns();
    // A placeholder; the first load replaces it with the text modcontas::listarpagar returns.
    lblpagarest = label(tabpagar, "lblpagarest",
                        QStringLiteral("Total de contas apagar: 0 cadastros   -   Total de despesas: R$ 00,00  -  "
                                       "Total pago: R$ 00,00   -  Total pendente: R$ 00,00 "),
                        40, 6060, 11895, 255);
    cmdadicionard = button(tabpagar, "cmdadicionard", QStringLiteral("Adicionar"), 40, 6360, 1275);
    cmdmultiplosp = button(tabpagar, "cmdmultiplosp", QStringLiteral("Ad. Multiplos"), 1320, 6360, 1335);
    cmdmultiplosp->setToolTip(QStringLiteral("Permite efetuar uma baixa no estoque"));
    cmdalterard = button(tabpagar, "cmdalterard", QStringLiteral("Alterar"), 2640, 6360, 1215);
    cmdremoverd = button(tabpagar, "cmdremoverd", QStringLiteral("Remover"), 3855, 6360, 1215);
    cmdhistoricoforn = button(tabpagar, "cmdhistoricoforn", QStringLiteral("Histórico por forn."), 5040, 6360, 1935);
    cmdmesp = button(tabpagar, "cmdmesp", QStringLiteral("Visualizar venc por mês"), 6960, 6360, 2295);
    cmdrecibod = button(tabpagar, "cmdrecibod", QStringLiteral("Recibo"), 9240, 6360, 975);
    cmdprojecaop = button(tabpagar, "cmdprojecaop", QStringLiteral("Projeções e metas"), 10200, 6360, 1695);

    // ---- tab 1, receivables
    pictopreceber = filterBar(tabreceber, "pictopreceber", 40, 450, 13215, 385);
    cbofiltror = filterBox(pictopreceber, QStringLiteral(" Filtrar dados por:"), "cbofiltror", modcontas::periodos(),
                           fr.periodo, 2000);
    cbotipor =
        filterBox(pictopreceber, QStringLiteral("   Exibir:"), "cbotipor", modcontas::tiposestatus(), fr.tipo, 2400);
    cbocliente = filterBox(pictopreceber, QStringLiteral(" Por cliente:"), "cbocliente", {}, fr.pessoa, 3000);
    closeBar(pictopreceber);
    pictoprec2 = filterBar(tabreceber, "pictoprec2", 40, 830, 13215, 385);
    cbobaseadoR =
        filterBox(pictoprec2, QStringLiteral(" Baseado em:"), "cbobaseadoR", modcontas::baseados(), fr.baseado, 1600);
    cbobancor = filterBox(pictoprec2, QStringLiteral(" Conta origem:"), "cbobancor", {}, fr.banco, 2400);
    cbocentrolucro =
        filterBox(pictoprec2, QStringLiteral(" Por centro de lucros:"), "cbocentrolucro", {}, fr.centro, 3000);
    closeBar(pictoprec2);
    lstreceber = list(tabreceber, "lstreceber", 45, 1200, 11895, 4950);
    lstreceber->listModel()->setColumns(modcontas::colunas(Livro::Receber));
    lstreceber->applyColumns();
    lblreceberest = label(tabreceber, "lblreceberest",
                          QStringLiteral(" 0 cadastros   -   Total de lucros: R$ 00,00  -  Total recebido: R$ 00,00   "
                                         "-  Total pendente: R$ 00,00 "),
                          40, 6120, 11895, 255);
    cmdadicionarr = button(tabreceber, "cmdadicionarr", QStringLiteral("Adicionar"), 40, 6480, 1275);
    cmdmultiplosr = button(tabreceber, "cmdmultiplosr", QStringLiteral("Ad. Multiplos"), 1320, 6480, 1335);
    cmdmultiplosr->setToolTip(QStringLiteral("Permite efetuar uma baixa no estoque"));
    cmdalterarr = button(tabreceber, "cmdalterarr", QStringLiteral("Alterar"), 2640, 6480, 1215);
    cmdremoverr = button(tabreceber, "cmdremoverr", QStringLiteral("Remover"), 3840, 6480, 1215);
    cmdhistoricocli = button(tabreceber, "cmdhistoricocli", QStringLiteral("Histórico por cliente"), 5040, 6480, 1935);
    cmdmesr = button(tabreceber, "cmdmesr", QStringLiteral("Visualizar venc por mês"), 6960, 6480, 2295);
    cmdrecibor = button(tabreceber, "cmdrecibor", QStringLiteral("Recibo"), 9240, 6480, 975);
    cmdprojecoesr = button(tabreceber, "cmdprojecoesr", QStringLiteral("Projeções e metas"), 10200, 6480, 1695);

    // ---- tab 2, bank and cash movements
    pictopbancario = filterBar(tabmovimento, "pictopbancario", 40, 480, 11895, 375);
    cbofiltrom = filterBox(pictopbancario, QStringLiteral(" Filtrar dados por:"), "cbofiltrom",
                           modcontas::periodos().mid(0, 6), QStringLiteral("Todos os dados"), 2000);
    cbotipom = filterBox(pictopbancario, QStringLiteral("Tipo de dados:"), "cbotipom",
                         {QStringLiteral("Todos os dados"), QStringLiteral("Retiradas"), QStringLiteral("Depósitos"),
                          QStringLiteral("Transferências")},
                         QStringLiteral("Todos os dados"), 1800);
    cboorgm = filterBox(pictopbancario, QStringLiteral(" Organizados por:"), "cboorgm",
                        {QStringLiteral("Data de cadastro"), QStringLiteral("Tipo de movimento"),
                         QStringLiteral("Conta origem"), QStringLiteral("Conta destino"), QStringLiteral("Valor"),
                         QStringLiteral("Estatus")},
                        QStringLiteral("Data de cadastro"), 2000);
    // Checkable, auto-exclusive buttons with the same parent act as a radio pair, so checking one
    // unchecks the other.
    auto orderButton = [this](const char *name, QStyle::StandardPixmap icon, const QString &tip) {
        auto *b = new QToolButton(pictopbancario);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        static_cast<QHBoxLayout *>(pictopbancario->layout())->addWidget(b);
        return b;
    };
    optascm = orderButton("optascm", QStyle::SP_ArrowUp, QStringLiteral("Visualizar os dados na ordem crescente"));
    optdescm =
        orderButton("optdescm", QStyle::SP_ArrowDown, QStringLiteral("Visualizar os dados na ordem decrescente"));
    // Ascending is checked at first; carregardados then sets the pair from the saved order.
    optascm->setChecked(true);
    closeBar(pictopbancario);
    lstmovimento = list(tabmovimento, "lstmovimento", 40, 840, 11895, 5175);
    lstmovimento->listModel()->setColumns(modcontas::colunasbancario());
    lstmovimento->applyColumns();
    lblmovimentoest = label(tabmovimento, "lblmovimentoest",
                            QStringLiteral("Retiradas: R$ 0,00   -   Depósito: R$ 00,00  -  Transferências: R$ 00,00"),
                            40, 6000, 11895, 255);
    cmdadicionarm = button(tabmovimento, "cmdadicionarm", QStringLiteral("Adicionar"), 60, 6360, 2010);
    cmdalterarm = button(tabmovimento, "cmdalterarm", QStringLiteral("Alterar"), 2160, 6360, 2295);
    cmdremoverm = button(tabmovimento, "cmdremoverm", QStringLiteral("Remover"), 4560, 6360, 2295);
    cmdconfbanc = button(tabmovimento, "cmdconfbanc", QStringLiteral("Configurações do software"), 6960, 6360, 4935);

    // ---- tab 3, accounts
    lblbanco = label(tabcaixabanco, "lblbanco", QStringLiteral("Bancos e Caixa"), 120, 465, 7335, 255);
    lstcaixabanco = list(tabcaixabanco, "lstcaixabanco", 120, 720, 7335, 5535);
    lstcaixabanco->listModel()->setColumns(modcontas::colunascaixabanco());
    lstcaixabanco->applyColumns();
    lblresumocaixa =
        label(tabcaixabanco, "lblresumocaixa", QStringLiteral("Estatísticas de Caixa/Banco"), 7560, 480, 4215, 255);
    txtresucaixa = new QPlainTextEdit(tabcaixabanco);
    txtresucaixa->setObjectName("txtresucaixa");
    txtresucaixa->setReadOnly(true);
    Form::place(txtresucaixa, 7560, 720 - kPageTop, 4215, 6015);
    cmdadicionarb = button(tabcaixabanco, "cmdadicionarb", QStringLiteral("Adicionar"), 120, 6360, 2295);
    cmdalterarb = button(tabcaixabanco, "cmdalterarb", QStringLiteral("Alterar"), 2640, 6360, 2295);
    cmdremoverb = button(tabcaixabanco, "cmdremoverb", QStringLiteral("Remover"), 5160, 6360, 2295);

    // The picture that stands over the lists while they are switched off.
    picprincipal = new QLabel(fundo);
    picprincipal->setObjectName("picprincipal");
    picprincipal->setAlignment(Qt::AlignCenter);
    picprincipal->setAutoFillBackground(true);
    picprincipal->setScaledContents(true);
    picprincipal->setPixmap(QPixmap(paths::programFile(QStringLiteral("fundo.gif"))));
    // Placed on fundo rather than on a page, so kPageTop is added to the top instead of taken off:
    // 96 + 390 = 486, height 7230 - 390 = 6840. It covers the page area below the tabs.
    Form::place(picprincipal, 0, 96 + kPageTop, 13335, 7230 - kPageTop);
    // Hidden here; the constructor shows it when the ExibirPrincipal setting is "0".
    picprincipal->hide();

    // ---- events
    for (QComboBox *c : {cbofiltrop, cbotipop, cbofornecedor, cbobaseadoP, cbobancop, cbocentrocusto})
        connect(c, &QComboBox::activated, this, [this] {
            listarpagar();
            salvartudopagar();
        });
    for (QComboBox *c : {cbofiltror, cbotipor, cbocliente, cbobaseadoR, cbobancor, cbocentrolucro})
        connect(c, &QComboBox::activated, this, [this] {
            listarreceber();
            salvartudoreceber();
        });
    for (QComboBox *c : {cbofiltrom, cbotipom, cboorgm})
        connect(c, &QComboBox::activated, this, [this] {
            listarbancario();
            salvartudobancario();
        });
    for (QToolButton *b : {optascm, optdescm})
        connect(b, &QToolButton::clicked, this, [this] {
            listarbancario();
            salvartudobancario();
        });
    // Only the payables and receivables lists sort on a header click.
    connect(lstpagar, &ListView::headerClicked, this, [this](int c) { modcontas::ordenarlista(*lstpagar, c); });
    connect(lstreceber, &ListView::headerClicked, this, [this](int c) { modcontas::ordenarlista(*lstreceber, c); });
    connect(lstpagar, &ListView::rowActivated, this, [this] { alterarpagar(); });
    connect(lstreceber, &ListView::rowActivated, this, [this] { alterarreceber(); });
    connect(lstmovimento, &ListView::rowActivated, this, [this] { alterarmovimento(); });
    connect(lstcaixabanco, &ListView::rowActivated, this, [this] { alterarbanco(); });
    // A tab switch goes to abaselecionada.
    connect(xtab, &QTabWidget::currentChanged, this, [this](int aba) { abaselecionada(aba); });
}

// ---------------------------------------------------------------- filters

void frmprincipal::carregardados()
{
    namespace k = settings::key;
    // The payables' boxes as the start read their list ahead (startup::preabrir).
    const FiltrosLista r = FiltrosLista::guardados(Livro::Receber);
    // The date-column boxes (cbobaseadoP, cbobaseadoR) are not restored here; they keep the text
    // montartela gave them.
    cbobancor->setEditText(r.banco);
    cbotipor->setEditText(r.tipo);
    cbocentrolucro->setEditText(r.centro);
    cbocliente->setEditText(r.pessoa);
    const FiltrosLista p = FiltrosLista::guardados(Livro::Pagar);
    cbobancop->setEditText(p.banco);
    cbotipop->setEditText(p.tipo);
    cbocentrocusto->setEditText(p.centro);
    cbofornecedor->setEditText(p.pessoa);
    cbofiltrop->setEditText(p.periodo);
    cbofiltror->setEditText(r.periodo);
    setBoxText(cbofiltrom, k::FiltroM);
    setBoxText(cboorgm, k::OrganizarM);
    setBoxText(cbotipom, k::MostrarM);
    // Compared without regard to case with "true", the form salvartudobancario writes as "True".
    // Any other value, empty included, checks descending.
    if (settings::get(k::OrdemM).toLower() == "true")
        optascm->setChecked(true);
    else
        optdescm->setChecked(true);
}

void frmprincipal::salvartudopagar()
{
    namespace k = settings::key;
    // Saves the same boxes carregardados restores for this book; cbobaseadoP is not saved.
    settings::set(k::OrigemP, cbobancop->currentText());
    settings::set(k::MostrarP, cbotipop->currentText());
    settings::set(k::CentroDeCusto, cbocentrocusto->currentText());
    settings::set(k::Fornecedor, cbofornecedor->currentText());
    settings::set(k::FiltroP, cbofiltrop->currentText());
}

void frmprincipal::salvartudoreceber()
{
    namespace k = settings::key;
    settings::set(k::OrigemR, cbobancor->currentText());
    settings::set(k::MostrarR, cbotipor->currentText());
    settings::set(k::CentroDeLucro, cbocentrolucro->currentText());
    settings::set(k::Cliente, cbocliente->currentText());
    settings::set(k::FiltroR, cbofiltror->currentText());
}

void frmprincipal::salvartudobancario()
{
    namespace k = settings::key;
    settings::set(k::FiltroM, cbofiltrom->currentText());
    // Written as "True" or "False", which carregardados reads back case-insensitively.
    settings::set(k::OrdemM, optascm->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    settings::set(k::OrganizarM, cboorgm->currentText());
    settings::set(k::MostrarM, cbotipom->currentText());
}

void frmprincipal::dadospagar()
{
    // The connection is opened before the names are read; a failed read leaves the boxes as they
    // were (preencherNomes).
    data::abrirconexao();
    preencherNomes(Livro::Pagar);
}

void frmprincipal::dadosreceber()
{
    data::abrirconexao();
    preencherNomes(Livro::Receber);
}

FiltrosLista frmprincipal::filtrospagar() const
{
    // The braces fill FiltrosLista in member order: baseado, tipo, banco, centro, pessoa, periodo.
    // Reordering the struct's members would silently mix up the filters.
    return {cbobaseadoP->currentText(),    cbotipop->currentText(),      cbobancop->currentText(),
            cbocentrocusto->currentText(), cbofornecedor->currentText(), cbofiltrop->currentText()};
}

FiltrosLista frmprincipal::filtrosreceber() const
{
    return {cbobaseadoR->currentText(),    cbotipor->currentText(),   cbobancor->currentText(),
            cbocentrolucro->currentText(), cbocliente->currentText(), cbofiltror->currentText()};
}

void frmprincipal::carregar(int lista, std::function<void()> carga)
{
    // A second request for the same list replaces the first, so a list asked for twice while
    // another runs loads once, with the boxes as they are then.
    cargas_[lista] = std::move(carga);
    // A call from inside a running load (an event let through by processEvents) only queues its
    // load and returns.
    if (carregando_)
        return;
    carregando_ = true;
    // Resets carregando_ on every exit, an exception from a load included, so a failed load does
    // not block all later ones.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{carregando_};
    // std::map runs the queued loads in ascending list index. For example, while the payables load
    // runs, a choice in a receivables box queues list 1, which runs as soon as the payables load
    // ends.
    while (!cargas_.empty()) {
        const auto proxima = cargas_.begin();
        // Moved out and erased before it runs, so a request for the same list made during the run
        // is kept for one more turn of the loop.
        const std::function<void()> f = std::move(proxima->second);
        cargas_.erase(proxima);
        f();
    }
}

void frmprincipal::prepararlista(int aba)
{
    // Out-of-range tabs and tabs not waiting are left alone.
    if (aba < 0 || aba >= int(adiadas_.size()) || !adiadas_[size_t(aba)])
        return;
    switch (aba) {
    // listarreceber clears the flag from inside its queued load, once that load actually runs.
    case 1:
        listarreceber();
        dadosreceber();
        break;
    case 2:
        listarbancario();
        break;
    default:
        // Tabs 0 and 3 only have their flag cleared; no list is loaded for them here.
        adiadas_[size_t(aba)] = false;
        break;
    }
}

void frmprincipal::listarpagar()
{
    carregar(0, [this] {
        // Cleared inside the load, so the flag stays set until the load really runs.
        adiadas_[0] = false;
        Nomes &n = nomes_[0];
        // The filters and the stamp written through &n.lida are kept for preencherNomes, which
        // uses them to judge whether these rows are the whole table.
        n.filtros = filtrospagar();
        lblpagarest->setText(modcontas::listarpagar(n.filtros, *lstpagar->listModel(), &n.lida));
        // Each load also gives the list its band colours.
        pintar(lstpagar);
    });
}

void frmprincipal::listarreceber()
{
    carregar(1, [this] {
        adiadas_[1] = false;
        Nomes &n = nomes_[1];
        n.filtros = filtrosreceber();
        lblreceberest->setText(modcontas::listarreceber(n.filtros, *lstreceber->listModel(), &n.lida));
        pintar(lstreceber);
    });
}

// ---------------------------------------------------------------- activation and shut-down

void frmprincipal::marcarlogin()
{
    // Without the menu item there is nothing to tick, and no query runs.
    if (!mnulogininiciar)
        return;
    try {
        data::Recordset rs = data::conexao().query(startup::sqlAcesso());
        rs.movelast();
        rs.movefirst();
        // A database error in the query keeps the mark as it was.
        mnulogininiciar->setChecked(rs.text("exigirlogin") == "1");
    } catch (const data::DbError &) {
        // The mark stays as it was.
    }
}

void frmprincipal::VerificarDica()
{
    // The tip shows only when the setting reads as the number 1.
    if (configsoft::numero(settings::get(settings::key::ExibirDicaDoDia)) != 1.0)
        return;
    frmdica::mostrar(); // on top, so it stays above the main window shown after this load
    if (mnudicadia)
        mnudicadia->setChecked(true);
}

void frmprincipal::ativada()
{
    // Guards against re-entry: opening the file may show a message box, and closing it activates
    // the window again while this call is still running.
    if (ativando_)
        return;
    ativando_ = true;
    // A file that failed to open is not retried on every return to the window
    // (each failure shows a message box, whose closing activates the window
    // again) until the location changes.
    const QString alvo = data::caminhoBanco();
    // Example: file X fails to open, so caminhoFalho_ holds X and later activations with X skip
    // the open. Once the setting points to Y, or the connection is open, the open is tried again;
    // success clears the failed path.
    if (data::conexao().isOpen() || alvo != caminhoFalho_) {
        data::abrirconexao();
        caminhoFalho_ = data::conexao().isOpen() ? QString() : alvo;
    }
    // Another instance restored a backup or put another file in place of the
    // book: the lists would still show the replaced rows.
    if (const quint64 t = data::trocas(); t != trocas_) {
        trocas_ = t;
        listarpagar();
        listarreceber();
        listarbancario();
        listarbancos();
    }
    // Another program's save since the boxes of names were filled: their
    // names are read again (the lists stay as they were loaded).
    for (const Livro l : {Livro::Pagar, Livro::Receber})
        if (nomes_[l == Livro::Pagar ? 0 : 1].nomes != modcontas::Marca{})
            preencherNomes(l);
    // The column layouts are saved on each return to the window, as well as on close.
    SalvarColuna();
    marcarlogin();
    CarregarConfigSoft();
    ativando_ = false;
}

void frmprincipal::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // ActivationChange is sent both when the window gains and when it loses activation;
    // isActiveWindow keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ativada();
}

void frmprincipal::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    AjustarTela();
}

void frmprincipal::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // The due-today alert opens during the load, before this window shows;
    // without a window manager to stack them it would stay behind it. Once
    // this window is up, the alert comes to the front.
    if (e->spontaneous() || !forms::loaded<frmalerta>())
        return;
    // A zero-delay call runs after the show has finished. With the alert as context object, it is
    // dropped if the alert is destroyed first.
    QTimer::singleShot(0, forms::form<frmalerta>(), [] {
        frmalerta *a = forms::form<frmalerta>();
        if (a->isVisible()) {
            a->raise();
            a->activateWindow();
        }
    });
}

void frmprincipal::closeEvent(QCloseEvent *e)
{
    // Closing the main window ends the program: the layouts are kept and every
    // other window closes. The close that shut-down sends back to this window
    // while it is already closing does nothing more.
    if (!fechando_) {
        // Set before startup::encerrar, because shut-down sends this close back here while it is
        // still running.
        fechando_ = true;
        SalvarColuna();
        startup::encerrar();
    }
    // Accepted both times, so the close always goes through.
    e->accept();
}

void frmprincipal::sair()
{
    // Goes straight to shut-down; the column layouts are saved in closeEvent.
    startup::encerrar();
}
