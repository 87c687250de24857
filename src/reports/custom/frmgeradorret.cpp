/*
 * Builds the integrated report generator: one tab per ledger, created by montaraba from the kAbas
 * and kListas tables, whose controls filtros reads back into an integrado::Filtros. A click on
 * "Visualizar na tela" shows frmrelatorioint. Then, for payables, receivables and bank in that
 * order, either secao queries the ledger and writes its summary, rows and total line, or the
 * summary box says the ledger was not included. The generator is then unloaded. The add buttons
 * open the pick-list dialog with a list's key, and adicionar puts a name into the list stored
 * under that key in listas_.
 */
#include "reports/custom/frmgeradorret.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "reports/custom/frmrelatorioint.h"
#include "reports/custom/frmselecionarlista.h"
#include "shell/listasprincipais.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

using integrado::Livro;

namespace {

using ui::u;

using ui::named;

// The names and texts of one tab; the status options left to right.
struct DefAba {
    // One row per ledger, read as kAbas[int(livro)]. optdata and optvenc are null where the tab
    // has no date-basis choice, and frame names the status group box.
    const char *legenda, *incluir, *incluirTexto, *chkdata, *optdata, *optvenc, *cbodata1, *cbodata2, *frame;
    struct {
        const char *nome, *texto;
    } opcoes[3];
};

// The three status captions are shared by every tab; only their order inside each row's opcoes
// differs.
const char *const kTudo = "Exibir Pendentes e Concluídos";
const char *const kConcluido = "Apenas Concluído";
const char *const kPendente = "Apenas Pendente";

// The rows follow the enum's order (payables, receivables, bank), because the constructor and
// montaraba index this array by int(livro). The bank row has no basis buttons and lists pending
// before concluded.
const DefAba kAbas[3] = {
    {"Contas a pagar - Despesas",
     "chkpagar",
     "Filtrar dados por contas a pagar - despesas",
     "chkdatap",
     "optdatap",
     "optvencp",
     "cbodata1p",
     "cbodata2p",
     "frameestatusr",
     {{"opttudop", kTudo}, {"optconcluidop", kConcluido}, {"optpendentep", kPendente}}},
    {"Contas a receber - receitas",
     "chkreceber",
     "Filtrar dados por contas a receber - receitas",
     "chkdatar",
     "optdatar",
     "optvencr",
     "cbodata1r",
     "cbodata2r",
     "Frame3",
     {{"opttudor", kTudo}, {"optconcluidor", kConcluido}, {"optpendenter", kPendente}}},
    {"Movimento bancário",
     "chkbancario",
     "Filtrar dados por movimento bancário",
     "chkdatab",
     nullptr,
     nullptr,
     "cbodata1b",
     "cbodata2b",
     "frameestatusb",
     {{"opttudob", kTudo}, {"optpendenteb", kPendente}, {"optconcluidob", kConcluido}}},
};

// The name lists, top to bottom within each tab, with what their add
// buttons hand the pick-list dialog.
struct DefLista {
    // aba chooses the tab the list lands on. The remaining fields are, in order: check box, its
    // caption, list, add button, clear button, then the dialog's caption, title, query, column,
    // and the key into listas_.
    Livro aba;
    const char *chk, *chkTexto, *lst, *cmd, *limpar;
    const char *legenda, *titulo, *sql, *coluna, *chave;
};

// Within a ledger the rows are in display order, since montaraba stacks lists downwards as it
// meets them. Each chave must be distinct: two rows with one key would share a Lista, and the
// later row's controls would overwrite its pointers.
const DefLista kListas[] = {
    {Livro::Pagar, "chkfornecedor", "Filtrar dados por fornecedores:", "lstfornecedor", "cmdfornecedor",
     "lstlimparforn", "Adicionado fornecedor a lista", "Adicionando um novo fornecedor a lista",
     "select [nome] from [fornecedor]", "nome", "fornecedor"},
    {Livro::Pagar, "chkorigemp", "Filtrar dados por conta origem", "lstorigemp", "cmdorigemp", "cmdlimpaorigemp",
     "Adicionado conta origem a lista", "Adicionando uma nova conta origem a lista", "select [banco] from [banco]",
     "banco", "origemp"},
    {Livro::Pagar, "chkcusto", "Filtrar dados pelos centros de custos", "lstcusto", "cmdcusto", "cmdlimpacusto",
     "Adicionado centro de custo", "Adicionando um novo centro de custo a lista",
     "select [descricao] from [pcontapagar]", "descricao", "custo"},
    {Livro::Receber, "chkcliente", "Filtrar dados por clientes:", "lstcliente", "cmdcliente", "cmdlimpacliente",
     "Adicionado cliente a lista", "Adicionando um novo cliente a lista", "select [nome] from [cliente]", "nome",
     "cliente"},
    {Livro::Receber, "chkorigemr", "Filtrar dados por conta origem:", "lstorigemr", "cmdorigemr", "cmdlimparorigemr",
     "Adicionado conta origem a lista", "Adicionando uma nova conta origem a lista", "select [banco] from [banco]",
     "banco", "origemr"},
    {Livro::Receber, "chklucros", "Filtrar dados pelos centros de lucros:", "lstlucros", "cmdlucros", "cmdlimparlucros",
     "Adicionado centro de lucro a lista", "Adicionando um novo centro de lucro a lista",
     "select [descricao] from [pcontareceber]", "descricao", "lucro"},
    {Livro::Bancario, "chkdestinob", "Filtrar dados por conta destino", "lstdestino", "cmddestino", "cmdlimpardestino",
     "Adicionado conta destino a lista", "Adicionando uma nova conta destino a lista", "select [banco] from [banco]",
     "banco", "destino"},
    {Livro::Bancario, "chkorigemb", "Filtrar dados por conta origem", "lstorigemb", "cmdorigemb", "cmdlimparorigemb",
     "Adicionado conta origem a lista", "Adicionando uma nova origem destino a lista", "select [banco] from [banco]",
     "banco", "origemb"},
};

// The list keys of a ledger: party, account and third list ("" for none).
struct Chaves {
    const char *pessoa, *conta, *terceira;
};
// For Bancario the party key is empty, so filtros finds no list for it and gets an untouched
// Nomes; the bank filter therefore carries no party names.
Chaves chaves(Livro l)
{
    switch (l) {
    case Livro::Pagar:
        return {"fornecedor", "origemp", "custo"};
    case Livro::Receber:
        return {"cliente", "origemr", "lucro"};
    case Livro::Bancario:
        break;
    }
    return {"", "origemb", "destino"};
}

// The classic date box always holds a date: an emptied box takes back its
// last date.
void semprecomdata(DateBox *box)
{
    // The box gets today's date first, then the handler, then the remembered date, so the first
    // remembered value is today.
    box->setDate(appclock::today());
    QObject::connect(box, &DateBox::dateChanged, box, [box](const QDate &d) {
        // An invalid date, as from an emptied box, restores the remembered one. That setDate
        // re-enters this handler with a valid date and simply remembers it again.
        if (d.isValid())
            box->setProperty("ultimadata", d);
        else
            box->setDate(box->property("ultimadata").toDate());
    });
    box->setProperty("ultimadata", box->date());
}

// Every status and basis option has the same 255-twip height; the caller gives its position and
// width.
QRadioButton *opcao(QWidget *parent, const char *name, const char *text, int left, int top, int width)
{
    auto *o = named(new QRadioButton(u(text), parent), name);
    Form::place(o, left, top, width, 255);
    return o;
}

} // namespace

frmgeradorret::frmgeradorret() : Form(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmgeradorret"));
    setWindowTitle(u("Gerador de relatórios - Integrados"));

    XTab1 = named(new QTabWidget(this), "XTab1");
    place(XTab1, 120, 120, 8160, 7200);
    // Tabs are added in enum order, so a tab's index equals int(livro).
    for (Livro l : {Livro::Pagar, Livro::Receber, Livro::Bancario}) {
        auto *page = new QWidget;
        XTab1->addTab(page, u(kAbas[int(l)].legenda));
        montaraba(page, l);
    }
    // The window opens on the receivables tab.
    XTab1->setCurrentIndex(1);

    cmdnatela = named(new QPushButton(u("Visualizar na tela"), this), "cmdnatela");
    place(cmdnatela, 120, 7440, 2640, 495);
    connect(cmdnatela, &QPushButton::clicked, this, &frmgeradorret::visualizar);

    // The size is fixed only after the client area is set, and the centring uses that fixed size.
    // Without a primary screen the window keeps its default position.
    setClientTwips(8400, 8055);
    setFixedSize(size());
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmgeradorret::montaraba(QWidget *page, Livro livro)
{
    const DefAba &d = kAbas[int(livro)];
    Aba &a = aba(livro);
    a.incluir = named(new QCheckBox(u(d.incluirTexto), page), d.incluir);
    place(a.incluir, 120, 120, 7800, 255);
    a.chkdata = named(new QCheckBox(u("Filtrar dados por data"), page), d.chkdata);
    place(a.chkdata, 120, 480, 3000, 255);
    // Only rows that name a basis pair get the two buttons. Otherwise a.optdata stays null, which
    // filtros reads as no due-date basis.
    if (d.optdata) {
        a.optdata = opcao(page, d.optdata, "Baseado em data de cadastro", 360, 780, 3000);
        a.optvenc = opcao(page, d.optvenc, "Baseado em vencimento", 3480, 780, 3000);
        a.optdata->setChecked(true);
        auto *g = new QButtonGroup(page);
        g->addButton(a.optdata);
        g->addButton(a.optvenc);
    }
    place(new QLabel(u("Mostrar apenas dados entre:"), page), 360, 1110, 2280, 255);
    a.cbodata1 = named(new DateBox(page), d.cbodata1);
    place(a.cbodata1, 2640, 1080, 1620, 315);
    auto *e = new QLabel(u("e"), page);
    e->setAlignment(Qt::AlignCenter);
    place(e, 4260, 1110, 360, 255);
    a.cbodata2 = named(new DateBox(page), d.cbodata2);
    place(a.cbodata2, 4620, 1080, 1620, 315);
    // Both date boxes start disabled and follow chkdata. They still hold a date while disabled,
    // and filtros reads them either way.
    for (DateBox *b : {a.cbodata1, a.cbodata2}) {
        semprecomdata(b);
        b->setEnabled(false);
        connect(a.chkdata, &QCheckBox::toggled, b, &QWidget::setEnabled);
    }

    auto *frame = named(new QGroupBox(u("Mostrar dados"), page), d.frame);
    place(frame, 120, 1500, 7800, 615);
    QRadioButton *o[3];
    const int left[3] = {120, 3000, 5280};
    for (int i = 0; i < 3; ++i)
        o[i] = opcao(frame, d.opcoes[i].nome, d.opcoes[i].texto, left[i], 270, 2700);
    o[0]->setChecked(true);
    a.opttudo = o[0];
    // The bank tab shows "Apenas Pendente" before "Apenas Concluído".
    const bool banco = livro == Livro::Bancario;
    // The Aba fields point at the option that means pending or concluded, whatever its position,
    // so filtros needs no per-tab case.
    a.optpendente = banco ? o[1] : o[2];
    a.optconcluido = banco ? o[2] : o[1];

    // Each list block takes 1470 twips: the check box, then the list 270 below and 1080 high,
    // leaving 120 before the next block. The payables lists therefore start at 2280, 3750 and
    // 5220.
    int top = 2280;
    for (const DefLista &l : kListas) {
        if (l.aba != livro)
            continue;
        // operator[] creates the entry on first use, keyed by the same string the add button hands
        // the dialog through modificar.
        Lista &x = listas_[u(l.chave)];
        x.chk = named(new QCheckBox(u(l.chkTexto), page), l.chk);
        place(x.chk, 120, top, 5400, 255);
        x.lst = named(new QListWidget(page), l.lst);
        place(x.lst, 360, top + 270, 5400, 1080);
        // A list starts disabled and follows its check box, but its buttons stay enabled. Names
        // can be added or cleared while the list is off.
        x.lst->setEnabled(false);
        connect(x.chk, &QCheckBox::toggled, x.lst, &QWidget::setEnabled);
        x.cmdadicionar = named(new QPushButton(u("Adicionar novo"), page), l.cmd);
        place(x.cmdadicionar, 5880, top + 270, 2040, 420);
        x.cmdlimpar = named(new QPushButton(u("Limpar lista"), page), l.limpar);
        place(x.cmdlimpar, 5880, top + 750, 2040, 420);
        QListWidget *lst = x.lst;
        connect(x.cmdlimpar, &QPushButton::clicked, lst, &QListWidget::clear);
        // l refers to an element of the static kListas, so the captured reference still holds when
        // the button is clicked. The dialog is shown, retitled and loaded, and only then given the
        // list's key.
        connect(x.cmdadicionar, &QPushButton::clicked, this, [&l] {
            auto *d = forms::form<frmselecionarlista>();
            d->show();
            d->raise();
            d->setWindowTitle(u(l.legenda));
            d->lbltitulo->setText(u(l.titulo));
            d->carregar(u(l.sql), u(l.coluna));
            d->modificar(u(l.chave));
        });
        // This steps down to the next block of the same ledger.
        top += 1470;
    }
}

frmgeradorret::Aba &frmgeradorret::aba(Livro livro)
{
    // Any value other than Pagar and Receber maps to the bank tab.
    return livro == Livro::Pagar ? pagar : livro == Livro::Receber ? receber : bancario;
}

const frmgeradorret::Aba &frmgeradorret::aba(Livro livro) const
{
    return livro == Livro::Pagar ? pagar : livro == Livro::Receber ? receber : bancario;
}

frmgeradorret::Lista *frmgeradorret::lista(const QString &chave)
{
    auto it = listas_.find(chave);
    // Returns null for an unknown key, which adicionar then ignores.
    return it == listas_.end() ? nullptr : &it->second;
}

void frmgeradorret::adicionar(const QString &chave, const QString &nome)
{
    Lista *l = lista(chave);
    // The duplicate check is exact and case-sensitive. "Silva" and "silva" both go in, but a
    // second "Silva" does not.
    if (!l || !l->lst->findItems(nome, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    l->lst->addItem(nome);
}

integrado::Filtros frmgeradorret::filtros(Livro livro) const
{
    const Aba &a = aba(livro);
    // sempre turns a list on whatever its check box says. An unknown key, such as the bank's empty
    // party key, returns a default Nomes with no names.
    const auto nomes = [this](const char *chave, bool sempre) {
        integrado::Nomes n;
        auto it = listas_.find(u(chave));
        if (it == listas_.end())
            return n;
        n.ligada = sempre || it->second.chk->isChecked();
        for (int i = 0; i < it->second.lst->count(); ++i)
            n.nomes << it->second.lst->item(i)->text();
        return n;
    };
    integrado::Filtros f;
    // The dates and their displayed texts are read even when chkdata is off; f.datas says whether
    // they apply.
    f.datas = a.chkdata->isChecked();
    f.de = a.cbodata1->date();
    f.ate = a.cbodata2->date();
    f.textoDe = a.cbodata1->text();
    f.textoAte = a.cbodata2->text();
    // This is true only when a basis pair exists and the due-date option is ticked, so the bank
    // tab always gives false.
    f.vencimento = a.optdata && !a.optdata->isChecked();
    const Chaves c = chaves(livro);
    f.pessoa = nomes(c.pessoa, false);
    f.conta = nomes(c.conta, false);
    // The centre lists filter whenever they hold names; their boxes only switch them.
    f.terceira = nomes(c.terceira, livro != Livro::Bancario);
    // If neither "all" nor "pending" is ticked, the result is Concluidos.
    f.estatus = a.opttudo->isChecked()       ? integrado::Estatus::Todos
                : a.optpendente->isChecked() ? integrado::Estatus::Pendentes
                                             : integrado::Estatus::Concluidos;
    return f;
}

void frmgeradorret::secao(Livro livro)
{
    // The result window is only obtained here, not shown; visualizar shows it before any section
    // runs.
    auto *r = forms::form<frmrelatorioint>();
    const integrado::Filtros f = filtros(livro);
    // The summary is written before the query, so it stays in place even when the query fails and
    // the section returns early.
    frmrelatorioint::definir(r->resumo(livro), integrado::resumo(livro, f));
    data::abrirconexao();
    data::Recordset rs;
    try {
        rs = integrado::consultar(data::conexao(), livro, f);
    } catch (const data::DbError &e) {
        // Told, and no total as if nothing matched.
        modcontas::avisarfalha(e);
        return;
    }
    Money total;
    const int n = rs.recordCount();
    // With no rows, neither the busy window nor acrescentar runs, and the total line is built from
    // a default Money.
    if (n > 0) {
        frmcarregando *w = busy::start(QString(), n);
        // The busy window stays up until the rows have been both summed and appended.
        total = integrado::somar(rs.store(), [w](int row) { w->progressobarra->setCurrent(row); });
        r->acrescentar(livro, rs);
        busy::finish();
    }
    r->acrescentarfinanceiro(integrado::linhatotal(livro, total));
}

void frmgeradorret::despesas()
{
    secao(Livro::Pagar);
}

void frmgeradorret::receitas()
{
    secao(Livro::Receber);
}

void frmgeradorret::bancarios()
{
    secao(Livro::Bancario);
}

void frmgeradorret::visualizar()
{
    auto *r = forms::form<frmrelatorioint>();
    r->show();
    r->raise();
    using Rodar = void (frmgeradorret::*)();
    // Sections run in this fixed order, so the combined result list holds payables, then
    // receivables, then bank rows.
    const std::pair<Livro, Rodar> secoes[] = {{Livro::Pagar, &frmgeradorret::despesas},
                                              {Livro::Receber, &frmgeradorret::receitas},
                                              {Livro::Bancario, &frmgeradorret::bancarios}};
    for (const auto &[livro, rodar] : secoes) {
        // A ledger left out still gets its summary box written, with the not-included text.
        if (aba(livro).incluir->isChecked())
            (this->*rodar)();
        else
            frmrelatorioint::definir(r->resumo(livro), integrado::naoincluido(livro));
    }
    // Released at once: the next opening starts afresh.
    forms::unload<frmgeradorret>();
}
