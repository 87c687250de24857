/*
 * Builds the summary viewer and runs the summaries into it. The constructor stacks four lists on
 * one rectangle, each given five columns from resumos::colunas, and puts a totals label on the
 * same spot as a hidden progress bar. resumir reads the register's names, calls mostrar to bring
 * the target list forward, computes the table behind the busy window and passes it to acrescentar.
 * acrescentar appends the rows to that list's store in linhas_ and rewrites the label. The print,
 * HTML and text outputs all work on whichever list visivel finds shown.
 */
#include "statistics/frmestforncli.h"

#include "data/conexao.h"
#include "data/settings.h"
#include "output/rlt_listview.h"
#include "output/salvar.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/ui.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using resumos::Lista;
using resumos::Resumo;
using ui::u;

namespace {

// Per list: its name, its print title and the width of its fourth column.
struct Desenho {
    const char *nome;
    const char *titulo;
    int largura3;
};
// Indexed by resumos::Lista. Entry i becomes listas_[i] in the constructor, and imprimir finds a
// title by the list's position in listas_, so this order must match both.
const Desenho kListas[] = {
    {"lstcliente", "ESTATÍSTICAS DE CLIENTES", 1840},
    {"lstfornecedor", "ESTATÍSTICAS DE FORNECEDORES", 1840},
    {"lstplanos", "ESTATÍSTICAS DE CENTRO DE LUCROS/CUSTOS", 1840},
    {"lstestoque", "ESTATÍSTICAS DE PRODUTOS DO ESTOQUE", 2140},
};

// Replaces every column of l with five: the headers from textos and fixed widths in twips, where
// only the fourth width comes from the caller. textos[i] is read for i up to 4, so textos must
// hold at least five headers.
void colunas(ListView *l, const QStringList &textos, int largura3)
{
    const int larguras[] = {500, 3340, 2140, largura3, 1941};
    std::vector<ListModel::Column> cols;
    for (int i = 0; i < 5; ++i) {
        ListModel::Column c;
        c.header = textos[i];
        c.widthTwips = larguras[i];
        cols.push_back(c);
    }
    l->listModel()->setColumns(std::move(cols));
    l->applyColumns();
}

// The list's current headers. mostrar compares them with a summary's headers to decide whether the
// list must be reset.
QStringList cabecalhos(const ListView *l)
{
    QStringList out;
    for (const ListModel::Column &c : l->listModel()->columns())
        out << c.header;
    return out;
}

} // namespace

frmestforncli::frmestforncli() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmestforncli"));
    setWindowTitle(u("Estatísticas de clientes/fornecedoress"));
    setClientTwips(10248, 6984);

    // All four lists share one rectangle and start hidden, so nothing is shown until mostrar picks
    // one.
    for (size_t i = 0; i < listas_.size(); ++i) {
        auto *l = ui::named(new ListView(this), kListas[i].nome);
        place(l, 120, 120, 9975, 5895);
        colunas(l, resumos::colunas(Lista(i)), kListas[i].largura3);
        l->hide();
        listas_[i] = l;
    }
    lstcliente = listas_[0];
    lstfornecedor = listas_[1];
    lstplanos = listas_[2];
    lstestoque = listas_[3];

    lblgeral = ui::named(new QLabel(u("Você tem atualmente 8 clientes cadastrados"), this), "lblgeral");
    lblgeral->setTextFormat(Qt::PlainText);
    QFont negrito = lblgeral->font();
    negrito.setBold(true);
    lblgeral->setFont(negrito);
    // The progress bar takes the label's exact rectangle and stays hidden here; salvar passes it
    // to report::save.
    place(lblgeral, 120, 6075, 9975, 300);
    barraprogresso = ui::named(new ProgressBar(this), "barraprogresso");
    place(barraprogresso, 120, 6075, 9975, 300);
    barraprogresso->hide();

    const auto botao = [this](const char *nome, const char *texto, int left) {
        auto *b = ui::named(new QPushButton(u(texto), this), nome);
        place(b, left, 6450, 2400, 420);
        return b;
    };
    cmdimprimir = botao("cmdimprimir", "Imprimir Estatísticas", 120);
    cmdtxt = botao("cmdtxt", "Salvar em TXT", 2645);
    cmdhtml = botao("cmdhtml", "Salvar em HTML", 5170);
    cmdsair = botao("cmdsair", "Sair", 7695);
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdtxt, &QPushButton::clicked, this, [this] { salvartxt(); });
    connect(cmdhtml, &QPushButton::clicked, this, [this] { salvarhtml(); });
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
    // Freezes the window at the client size set above, so the twip layout never stretches.
    setFixedSize(size());
}

ListView *frmestforncli::mostrar(Resumo r)
{
    const resumos::Definicao &d = resumos::definicao(r);
    show();
    raise();
    activateWindow();
    ListView *alvo = lista(d.lista);
    // Exactly one list is left visible, which makes visivel return alvo.
    for (ListView *l : listas_)
        l->setVisible(l == alvo);
    setWindowTitle(u(d.legenda));
    const QStringList textos = resumos::colunas(r);
    // Two summaries that use the same list can have different headers. When they differ, the
    // stored rows and the model are both cleared, so old rows never sit under new captions. When
    // the headers match, the rows are kept and the next acrescentar adds to them.
    if (cabecalhos(alvo) != textos) {
        linhas_[size_t(d.lista)].clear();
        colunas(alvo, textos, kListas[size_t(d.lista)].largura3);
        alvo->listModel()->clear();
    }
    return alvo;
}

void frmestforncli::acrescentar(Lista l, const resumos::Tabela &t)
{
    // linhas_ holds every row added since the last reset, and the whole vector is handed to the
    // model each time. A rerun of the same summary therefore shows a second series of rows below
    // the first.
    std::vector<QStringList> &rows = linhas_[size_t(l)];
    rows.insert(rows.end(), t.linhas.begin(), t.linhas.end());
    lista(l)->listModel()->setTextRows(rows);
    // The label shows only the latest table's totals, not totals over the accumulated rows.
    lblgeral->setText(t.totais);
}

ListView *frmestforncli::visivel() const
{
    // Lists are checked in listas_ order. Before the first mostrar all four are hidden and this
    // returns null.
    for (ListView *l : listas_)
        if (!l->isHidden())
            return l;
    return nullptr;
}

// Title and totals are read when the save starts. The lambda builds either format from the same
// pieces: caption, product line, the shown list's table, totals line, then the shared footer
// sections.
bool frmestforncli::salvar(bool html)
{
    const ListView *lista = visivel();
    const QString legenda = windowTitle();
    const QString geral = lblgeral->text();
    return report::save(this, barraprogresso, html ? report::Format::Html : report::Format::Text,
                        html ? u("Salvar estatísticas em html") : u("Salvar estatísticas em txt"),
                        html ? u("Arquivos HTML (*.html)|*.html") : u("Arquivos de texto (*.txt)|*.txt"),
                        [&](report::File &f, c_relatorios &e) {
                            report::Page p;
                            if (f.html()) {
                                p.title = legenda.toUpper();
                                report::section::head(f, p);
                                f.line(u("<b><p><font face='Arial'><center>") + f.value(p.title) + u("</b><hr>"));
                                f.line(report::productLine() + u("<br>"));
                                f.line(u("</center></font><br>"));
                                report::section::table(f, e, lista);
                                f.line(u("<BR><p><font face='Arial'><center>"));
                                f.line(f.value(geral) + u("<hr><br>"));
                            } else {
                                f.line(legenda);
                                // In text output, a rule of 114 underscores under the caption
                                // stands in for the HTML heading.
                                f.line(QString(114, '_'));
                                f.line(report::productLine());
                                f.line();
                                report::section::table(f, e, lista);
                                f.line();
                                f.line(geral);
                                f.line();
                            }
                            report::section::generated(f);
                            // p.title is set only in the HTML branch; in text output the signature
                            // section gets p with its title left untouched.
                            report::section::signature(f, p);
                            report::section::closing(f);
                        });
}

bool frmestforncli::salvarhtml()
{
    return salvar(true);
}

bool frmestforncli::salvartxt()
{
    return salvar(false);
}

bool frmestforncli::imprimir()
{
    ListView *l = visivel();
    if (!l)
        return false;
    rlt_ListView r;
    r.setGrid(l);
    // The list's index in listas_ is its index in kListas, since the constructor filled both in
    // the same order.
    r.TituloRelatorio = u(kListas[size_t(std::find(listas_.begin(), listas_.end(), l) - listas_.begin())].titulo);
    r.lblfiltro->caption = u("Filtrado por: Todos os dados");
    r.lblestatus->caption = lblgeral->text();
    r.lblsumario1->caption = settings::get(settings::key::Nome);
    r.lblsumario2->caption = settings::get(settings::key::Slogan);
    r.Relatorio.orientacao = 1;
    r.Relatorio.pagina = 9;
    r.Relatorio.margemesquerda = 2.0;
    r.Relatorio.margemdireita = 2.0;
    r.Relatorio.margemsuperior = 1.0;
    r.Relatorio.margeminferior = 1.0;
    r.Executar();
    return true;
}

void resumir(Resumo r)
{
    const resumos::Definicao &d = resumos::definicao(r);
    data::Database &db = data::conexao();
    QStringList nomes;
    // Names are read first. A read failure or an empty register ends the run here, before the
    // viewer is shown.
    try {
        nomes = resumos::nomes(db, r);
    } catch (const data::DbError &e) {
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, u("Erro"));
        return;
    }
    if (nomes.isEmpty()) {
        dlg::msgbox(u(d.aviso), dlg::Exclamation, u(d.tituloAviso));
        return;
    }

    auto *w = forms::form<frmestforncli>();
    w->mostrar(r);
    frmcarregando *busy = busy::window();
    busy->show();
    // The busy bar runs from 0 to the number of names; calcular reports its progress through the
    // callback. For example, with 12 names the bar has a maximum of 12.
    busy->progressobarra->setMax(int(nomes.size()));
    busy->progressobarra->setMin(0);
    resumos::Tabela t;
    // The error text is kept and shown only after busy::finish, so the busy window is closed
    // before the message box opens.
    QString falha;
    try {
        t = resumos::calcular(db, r, nomes, [busy](int i) { busy->progressobarra->setCurrent(i); });
    } catch (const data::DbError &e) {
        falha = e.message();
    }
    busy::finish();
    if (!falha.isEmpty()) {
        dlg::msgbox(data::textoErroLeitura() + falha, dlg::Critical, u("Erro"));
        return;
    }
    // Reached only on success. After a failed calculation the viewer stays shown with its list
    // already switched, and possibly emptied, but without new rows.
    w->acrescentar(d.lista, t);
}

void estcliente()
{
    resumir(Resumo::Clientes);
}
void estfornecedor()
{
    resumir(Resumo::Fornecedores);
}
void estplanopagar()
{
    resumir(Resumo::CentroCusto);
}
void estplanoreceber()
{
    resumir(Resumo::CentroLucro);
}
void estestoque()
{
    resumir(Resumo::Estoque);
}
void resumovendas()
{
    resumir(Resumo::Vendas);
}
