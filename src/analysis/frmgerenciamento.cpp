/*
 * Builds the management window as two panels with the same layout, one per ledger, stacked over
 * the whole client area so that only the chosen one shows. The constructor builds both panels
 * hidden, opens the connection and fills the four pick lists. abrirgerenciamento then shows the
 * window and calls mostrar to bring the ledger's panel to the front. A panel's query button reads
 * the one checked filter into a Consulta, gets the rows and their total from
 * gerenciamento::consultar, and writes both into that panel. The sort direction is a single field
 * that both panels share.
 */
#include "analysis/frmgerenciamento.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "ledger/listas.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using gerenciamento::Filtro;
using gerenciamento::Livro;

namespace {

// The names and texts that tell the two panels apart.
struct Nomes {
    const char *pic, *titulo, *tituloTexto;
    const char *opttodos, *opttodosTexto, *optpessoa, *optpessoaTexto, *cbopessoa;
    const char *optestatus, *optpendente, *optconcluido;
    const char *optorigem, *cboorigem, *optdata, *cbodata1, *cbodata2;
    const char *optasc, *optdesc, *cmd, *cmdTexto, *lista, *lbltotal;
};

// Returns one of two static tables. Any ledger other than Pagar gets the revenue names.
const Nomes &nomes(Livro l)
{
    static const Nomes despesas{"picdespesas",
                                "Label1",
                                "Gerenciamento de despesas",
                                "opttodasdesp",
                                "Mostrar todas as despesas cadastradas",
                                "optfornecedordesp",
                                "Filtrar dados por fornecedor",
                                "cbofornecedordesp",
                                "optestatusdesp",
                                "optpendentedesp",
                                "optconcluidodesp",
                                "optorigemdesp",
                                "cboorigemdesp",
                                "optdatadesp",
                                "cbodata1p",
                                "cbodata2p",
                                "optascr",
                                "optdescr",
                                "cmdconsultardesp",
                                "Consultar despesas",
                                "lstdespesas",
                                "lbltotaldesp"};
    static const Nomes lucros{"piclucros",
                              "Label10",
                              "Gerenciamento de receitas",
                              "opttodoslucros",
                              "Mostrar todas as receitas cadastradas",
                              "optclienteslucros",
                              "Filtrar dados por clientes",
                              "cboclienteslucros",
                              "optestatuslucros",
                              "optpendenteslucros",
                              "optconcluidolucros",
                              "optorigemlucros",
                              "cboorigemlucros",
                              "optdatalucros",
                              "cbodata1r",
                              "cbodata2r",
                              "optasclucros",
                              "optdesclucros",
                              "cmdconsultarlucros",
                              "Consultar lucros",
                              "lstlucros",
                              "lbltotallucro"};
    return l == Livro::Pagar ? despesas : lucros;
}

using ui::u;

using ui::named;

// A radio option at the given position and width, always 255 high. The caller keeps the pointer
// when it needs to check the option or wire it.
QRadioButton *opcao(QWidget *parent, const char *name, const char *text, int left, int top, int width)
{
    auto *o = named(new QRadioButton(u(text), parent), name);
    Form::place(o, left, top, width, 255);
    return o;
}

// A pick list: chosen from its items or set by the program, never typed into.
QComboBox *lista(QWidget *parent, const char *name, int left, int top)
{
    auto *c = named(new QComboBox(parent), name);
    // The box is editable only so that setEditText can show a text that may not be an item. The
    // read-only line edit and NoInsert stop the user from typing or adding entries.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setReadOnly(true);
    c->setMaxVisibleItems(20);
    Form::place(c, left, top, 3960, 315);
    return c;
}

// Fills a pick list in the table's order; it shows the last name read
// (nothing when the table has no row or cannot be read).
void preencher(QComboBox *box, const QString &sql, const QString &coluna)
{
    listas::carregar(box, sql, coluna, false);
    // Shows the last item, not the first. With items "a", "b", "c", count is 3 and index 2 shows
    // "c". With count 0 the text is cleared.
    box->setEditText(box->count() ? box->itemText(box->count() - 1) : QString());
}

} // namespace

frmgerenciamento::frmgerenciamento() : Form(nullptr, Qt::Window)
{
    setObjectName("frmgerenciamento");
    setWindowTitle(QStringLiteral("Gerenciamento"));
    setClientTwips(10320, 6480);
    // Fixes the window at the size just derived from the client twips, so the twip layout below is
    // never stretched.
    setFixedSize(size());
    setBackgroundPicture(false); // the panels paint it

    // Both panels must exist before the pick lists below are filled, because preencher writes into
    // their combo boxes.
    montar(despesas, Livro::Pagar);
    montar(lucros, Livro::Receber);

    // The connection is opened here; the queries use the one open then.
    data::abrirconexao();
    // Both panels' account lists come from the same banco table. The person lists come from
    // fornecedor for expenses and cliente for revenues.
    preencher(despesas.cboorigem, QStringLiteral("select * from banco"), QStringLiteral("banco"));
    preencher(lucros.cboorigem, QStringLiteral("select * from banco"), QStringLiteral("banco"));
    preencher(despesas.cbopessoa, QStringLiteral("select * from fornecedor"), QStringLiteral("nome"));
    preencher(lucros.cbopessoa, QStringLiteral("select * from cliente"), QStringLiteral("nome"));
}

void frmgerenciamento::montar(Painel &p, Livro livro)
{
    const Nomes &n = nomes(livro);
    // The panel is a child Form covering the whole client area. It stays hidden until mostrar
    // picks it.
    p.pic = named(new Form(this), n.pic);
    place(p.pic, 0, 0, 10320, 6480);
    p.pic->hide();
    QWidget *w = p.pic;

    p.titulo = named(new QLabel(u(n.tituloTexto), w), n.titulo);
    QFont f = p.titulo->font();
    f.setBold(true);
    // The heading is 1.4 times the default point size. For example, 8 pt becomes 11.2 pt.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    p.titulo->setFont(f);
    place(p.titulo, 120, 120, 10080, 420);

    // The five filters form one group; status and order have frames of their own.
    p.opttodos = opcao(w, n.opttodos, n.opttodosTexto, 120, 720, 4200);
    p.opttodos->setChecked(true);
    p.optpessoa = opcao(w, n.optpessoa, n.optpessoaTexto, 120, 1080, 4200);
    p.cbopessoa = lista(w, n.cbopessoa, 360, 1350);
    p.optestatus = opcao(w, n.optestatus, "Filtrar dados por estatus", 120, 1800, 4200);
    auto *estatus = named(new QGroupBox(w), "fraestatus");
    place(estatus, 360, 2040, 3960, 495);
    p.optpendente = opcao(estatus, n.optpendente, "Apenas Pendente", 60, 120, 1920);
    p.optconcluido = opcao(estatus, n.optconcluido, "Apenas Concluído", 1980, 120, 1950);
    // Concluído is preselected inside the status frame, so choosing the status filter without
    // touching the frame queries concluded rows.
    p.optconcluido->setChecked(true);
    p.optorigem = opcao(w, n.optorigem, "Filtrar dados por Conta origem", 120, 2700, 4200);
    p.cboorigem = lista(w, n.cboorigem, 360, 2970);
    p.optdata = opcao(w, n.optdata, "Filtrar dados por data", 120, 3420, 4200);
    // An explicit group: the panel's automatic exclusivity would also reach
    // the options inside its frames.
    auto *filtros = new QButtonGroup(w);
    for (QRadioButton *o : {p.opttodos, p.optpessoa, p.optestatus, p.optorigem, p.optdata})
        filtros->addButton(o);
    auto *entre = new QLabel(QStringLiteral("Mostrar apenas dados entre:"), w);
    place(entre, 360, 3690, 3960, 255);
    p.cbodata1 = named(new DateBox(w), n.cbodata1);
    place(p.cbodata1, 360, 3960, 1740, 315);
    auto *e = new QLabel(QStringLiteral("e"), w);
    e->setAlignment(Qt::AlignCenter);
    place(e, 2100, 3990, 480, 255);
    p.cbodata2 = named(new DateBox(w), n.cbodata2);
    place(p.cbodata2, 2580, 3960, 1740, 315);

    auto *ordem = named(new QGroupBox(QStringLiteral("Na ordem"), w), "fraordem");
    place(ordem, 120, 4440, 4200, 615);
    p.optasc = opcao(ordem, n.optasc, "Crescente", 240, 270, 1800);
    p.optasc->setChecked(true);
    p.optdesc = opcao(ordem, n.optdesc, "Decrescente", 2160, 270, 1800);
    // One direction for the whole window; the lists are not reloaded.
    connect(p.optasc, &QRadioButton::clicked, this, [this] { direcaoordem = QStringLiteral("ASC"); });
    connect(p.optdesc, &QRadioButton::clicked, this, [this] { direcaoordem = QStringLiteral("DESC"); });

    p.cmdconsultar = named(new QPushButton(u(n.cmdTexto), w), n.cmd);
    place(p.cmdconsultar, 120, 5280, 4200, 495);
    // Captures the ledger by value, so each panel's button queries its own table and fills its own
    // list.
    connect(p.cmdconsultar, &QPushButton::clicked, this, [this, livro] { consultar(livro); });

    p.lista = named(new ListView(w), n.lista);
    // The columns come from gerenciamento::colunas, which reads the date, description and value
    // from each returned row.
    p.lista->listModel()->setColumns(gerenciamento::colunas(livro));
    p.lista->applyColumns();
    place(p.lista, 4440, 720, 5760, 5055);
    p.lbltotal = named(new QLabel(QStringLiteral("Valor Total: R$ 0,00"), w), n.lbltotal);
    QFont bold = p.lbltotal->font();
    bold.setBold(true);
    p.lbltotal->setFont(bold);
    place(p.lbltotal, 4440, 5880, 5760, 375);
}

void frmgerenciamento::mostrar(Livro livro)
{
    // The other panel keeps its filters, rows and total behind this one.
    Painel &p = painel(livro);
    // Only the other panel is hidden. Its filters, rows and total stay as they were for when it is
    // shown again.
    painel(livro == Livro::Pagar ? Livro::Receber : Livro::Pagar).pic->hide();
    p.pic->show();
    p.pic->raise();
    // The window title follows the panel now in front.
    setWindowTitle(u(nomes(livro).tituloTexto));
}

gerenciamento::Consulta frmgerenciamento::lerconsulta(const Painel &p) const
{
    gerenciamento::Consulta c;
    c.direcao = direcaoordem;
    if (p.opttodos->isChecked()) {
        c.filtro = Filtro::Todos;
    } else if (p.optpessoa->isChecked()) {
        c.filtro = Filtro::Pessoa;
        c.nome = p.cbopessoa->currentText();
    } else if (p.optestatus->isChecked()) {
        c.filtro = Filtro::Estatus;
        // The status text passed on is the exact word later wrapped in % by montarsql, so Pendente
        // matches any estatus containing it.
        c.estatus = p.optconcluido->isChecked() ? u("Concluído") : QStringLiteral("Pendente");
    } else if (p.optorigem->isChecked()) {
        c.filtro = Filtro::Conta;
        c.nome = p.cboorigem->currentText();
    } else {
        c.filtro = Filtro::Datas;
        c.de = p.cbodata1->date();
        c.ate = p.cbodata2->date();
    }
    return c;
}

void frmgerenciamento::consultar(Livro livro)
{
    Painel &p = painel(livro);
    const gerenciamento::Consulta c = lerconsulta(p);
    // Checked before the list is touched, so the list and its total still agree.
    if (c.filtro == Filtro::Datas && (p.cbodata1->isEmpty() || p.cbodata2->isEmpty())) {
        dlg::msgbox(QStringLiteral("As datas devem ser preenchidas!"), dlg::Exclamation, QStringLiteral("info"));
        return;
    }
    ListModel &m = *p.lista->listModel();
    // The list is emptied before the query. On a database error it stays empty, and the total is
    // reset to zero to match.
    m.clear();
    gerenciamento::Resultado r;
    try {
        r = gerenciamento::consultar(data::conexao(), livro, c);
    } catch (const data::DbError &e) {
        p.lbltotal->setText(gerenciamento::linhatotal(Money()));
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    m.setRows(r.rows.shared());
    // The empty-result notice comes after the rows are set. The total line is still written,
    // showing zero.
    if (r.rows.recordCount() == 0)
        dlg::msgbox(gerenciamento::avisovazio(livro, c, p.cbodata1->text(), p.cbodata2->text()), dlg::Exclamation,
                    QStringLiteral("Gerenciamento"));
    p.lbltotal->setText(gerenciamento::linhatotal(r.total));
}

void abrirgerenciamento(Livro livro)
{
    // show comes first, so the window is visible before mostrar hides one panel and raises the
    // other.
    auto *w = forms::form<frmgerenciamento>();
    w->show();
    w->mostrar(livro);
    w->raise();
    w->activateWindow();
}
