/*
 * Runs the cost-centre or profit-centre window for one ledger, with every caption and name taken
 * from the twin record centros::gemeo(livro_). Tab 0 lists the centres from centros::listar and
 * sends add, rename and remove through the centros calls on the shared connection. Tab 1 rebuilds
 * its summary from totais::porNome each time it is selected. The HTML, text and print outputs read
 * back what that list and lblgeral currently show, so they reflect the last summary. entrada finds
 * the entry window only when it is already open on the same ledger; cadastrar and closeEvent
 * refill its centre box through it.
 */
#include "ledger/frmcentro.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/frmadicionar.h"
#include "ledger/lancamento.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"

#include <QCloseEvent>

using centros::Livro;

namespace {

using ui::u;

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    Form::place(l, left, top, width, 255);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    Form::place(b, left, top, width, 400);
    return b;
}

ListView *list(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *l = new ListView(parent);
    l->setObjectName(name);
    Form::place(l, left, top, width, height);
    return l;
}

// The five summary columns add up to 8960, wider than the 8340-twip list. ID sits in column 0,
// which imprimir skips.
std::vector<ListModel::Column> colunasResumo()
{
    using C = ListModel::Column;
    return {C{QStringLiteral("ID"), 490, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Centro de custo"), 3130, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Pendentes"), 1920, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Pagas"), 1630, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Total"), 1790, Qt::AlignLeft, QString(), {}}};
}

QString mensagemImpressao()
{
    return QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao "
                          "computador");
}

// Refills the entry window's centre box with the centres of its ledger.
void plano(frmadicionar *a, Livro l)
{
    if (l == Livro::Pagar)
        a->planopagar();
    else
        a->planoreceber();
}

} // namespace

frmcentro::frmcentro(Livro l) : Form(nullptr, Qt::Window), livro_(l)
{
    const centros::Gemeo &g = centros::gemeo(l);
    setObjectName(QString::fromLatin1(g.janela));
    setWindowTitle(u(g.legenda));
    setClientTwips(8820, 5880);
    setFixedSize(size());

    xtab = new QTabWidget(this);
    xtab->setObjectName("xtab");
    place(xtab, 60, 60, 8700, 5760);
    // The tab pages are created without a parent; addTab gives them to the tab widget.
    auto *cadastro = new QWidget;
    cadastro->setObjectName("tabcadastro");
    auto *resumo = new QWidget;
    resumo->setObjectName("tabresumo");
    xtab->addTab(cadastro, QStringLiteral("Cadastrar / Alterar"));
    xtab->addTab(resumo, QStringLiteral("Resumo"));

    // ---- tab 0
    label(cadastro, "lblnome", u(g.rotuloNome), 120, 120, 6840);
    txtnome = new QLineEdit(cadastro);
    txtnome->setObjectName("txtnome");
    place(txtnome, 120, 360, 6840, 345);
    cmdcad = button(cadastro, "cmdcad", QStringLiteral("Cadastrar"), 7080, 330, 1380);
    label(cadastro, "lblcadastrados", u(g.rotuloLista), 120, 840, 6840);
    lstcentro = list(cadastro, QString::fromLatin1(g.lista), 120, 1080, 8340, 3600);
    // The register list has one column of 8240 inside its 8340-twip width; each row holds just a
    // centre name.
    lstcentro->listModel()->setColumns({ListModel::Column{u(g.colunaLista), 8240, Qt::AlignLeft, QString(), {}}});
    lstcentro->applyColumns();
    cmdeditar = button(cadastro, "cmdeditar", QStringLiteral("Editar selecionado"), 120, 4800, 2100);
    cmdremover = button(cadastro, "cmdremover", QStringLiteral("Remover selecionado"), 2340, 4800, 2100);

    // ---- tab 1
    lstplanos = list(resumo, QStringLiteral("lstplanos"), 120, 120, 8340, 4200);
    lstplanos->listModel()->setColumns(colunasResumo());
    lstplanos->applyColumns();
    // lblgeral and the progress bar share the same place. The bar stays hidden except while a file
    // is written, so the totals line shows at all other times.
    lblgeral = label(resumo, "lblgeral", QString(), 120, 4410, 8340);
    barraprogresso = new ProgressBar(resumo);
    barraprogresso->setObjectName("barraprogresso");
    place(barraprogresso, 120, 4410, 8340, 255);
    c_relatorios::prepareBar(barraprogresso);
    barraprogresso->hide();
    cmdimprimir = button(resumo, "cmdimprimir", QStringLiteral("Imprimir Resumo"), 120, 4800, 2000);
    cmdtxt = button(resumo, "cmdtxt", QStringLiteral("Salvar em TXT"), 2240, 4800, 2000);
    cmdhtml = button(resumo, "cmdhtml", QStringLiteral("Salvar em HTML"), 4360, 4800, 2000);

    connect(cmdcad, &QPushButton::clicked, this, &frmcentro::cadastrar);
    connect(cmdeditar, &QPushButton::clicked, this, &frmcentro::editar);
    connect(cmdremover, &QPushButton::clicked, this, &frmcentro::remover);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmcentro::imprimir);
    connect(cmdtxt, &QPushButton::clicked, this, &frmcentro::salvartxt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmcentro::salvarhtml);

    // The load: the register tab and its list.
    xtab->setCurrentIndex(0);
    // The tab signal is connected after index 0 is set, so building the window never runs a
    // summary. Only moving to tab 1 does, and it does so every time.
    connect(xtab, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba == 1)
            resumir();
    });
    carregar();
}

void frmcentro::avisar(const QString &texto, const QString &titulo)
{
    dlg::msgbox(texto, dlg::Exclamation, titulo);
}

frmadicionar *frmcentro::entrada() const
{
    // Looked for without making it: a window that does not exist is not open.
    if (!forms::loaded<frmadicionar>())
        return nullptr;
    frmadicionar *a = forms::form<frmadicionar>();
    if (!a->isVisible())
        return nullptr;
    // The ledger of the entry window is worked out from its insert button's caption through
    // lancamento::modo and lancamento::livro. If that ledger differs from this window's, the
    // result is null.
    return lancamento::livro(lancamento::modo(a->cmdinserir->text())) == livro_ ? a : nullptr;
}

void frmcentro::carregar()
{
    std::vector<QStringList> linhas;
    // If the read fails, an empty vector is set, so the list is cleared rather than left with
    // stale names.
    try {
        data::abrirconexao();
        for (const QString &n : centros::listar(data::conexao(), livro_))
            linhas.push_back({n});
    } catch (const data::DbError &) {
        // A register that cannot be read shows empty.
    }
    lstcentro->listModel()->setTextRows(linhas);
}

void frmcentro::cadastrar()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    // A name that is empty or only spaces is refused with the twin's vazio message before the
    // database is touched.
    if (txtnome->text().trimmed().isEmpty()) {
        avisar(u(g.vazio));
        return;
    }
    QString salvo;
    try {
        data::abrirconexao();
        // salvo is the name as centros::adicionar returns it, and this is what goes into the entry
        // window's box, rather than the raw typed text.
        salvo = centros::adicionar(data::conexao(), livro_, txtnome->text());
    } catch (const centros::Duplicado &e) {
        avisar(e.message());
        return;
    } catch (const data::DbError &e) {
        avisar(lancamento::textoErro() + e.message());
        return;
    }
    carregar();
    if (frmadicionar *a = entrada()) {
        plano(a, livro_);
        a->txtdescricao->setEditText(salvo);
    }
    // The name box is cleared only after a successful add; every failure returns earlier and keeps
    // the typed text.
    txtnome->clear();
}

void frmcentro::editar()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    if (lstcentro->selectedRow() < 0)
        return;
    const QString antigo = lstcentro->selectedText(0);
    // The prompt starts with the current name. An empty or blank answer leaves the centre
    // unchanged and touches nothing.
    const QString novo = dlg::inputbox(u(g.promptRenomear), u(g.tituloRenomear), antigo);
    if (novo.trimmed().isEmpty())
        return;
    try {
        data::abrirconexao();
        centros::renomear(data::conexao(), livro_, antigo, novo);
    } catch (const centros::Duplicado &e) {
        avisar(e.message());
        return;
    } catch (const data::DbError &e) {
        avisar(lancamento::textoErro() + e.message());
        return;
    }
    carregar();
}

void frmcentro::remover()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    if (lstcentro->selectedRow() < 0)
        return;
    const QString nome = lstcentro->selectedText(0);
    // Anything other than Yes cancels the removal.
    if (dlg::msgbox(u(g.perguntaRemover) + nome + QStringLiteral(" do banco de dados?"),
                    int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Remover")) != dlg::Yes)
        return;
    try {
        data::abrirconexao();
        centros::remover(data::conexao(), livro_, nome);
    } catch (const data::DbError &e) {
        // A DbError that closed the connection is not reported again here. carregar still runs
        // afterwards, so the list shows whatever remains stored.
        if (!e.closedConnection())
            avisar(data::textoErroLeitura() + e.message());
    }
    carregar();
}

void frmcentro::resumir()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    ListModel *m = lstplanos->listModel();
    // The list is cleared first, so an empty register or a failed read leaves no stale rows.
    // lblgeral, however, keeps its previous text in both cases.
    m->clear();
    QStringList nomes;
    totais::Resultado r;
    try {
        data::abrirconexao();
        nomes = centros::listar(data::conexao(), livro_);
        if (nomes.isEmpty()) {
            dlg::msgbox(u(g.semCentros), dlg::Exclamation, QStringLiteral("Plano de conta"));
            return;
        }
        frmcarregando *b = busy::start(QString(), nomes.size());
        // The guard's destructor calls busy::finish when the try block is left, whether it ends
        // normally or a DbError is thrown from totais::porNome, so the loading window is always
        // closed.
        struct Fim {
            ~Fim() { busy::finish(); }
        } fim;
        r = totais::porNome(data::conexao(), nomes, livro_, QStringLiteral("descricao"));
        // The bar jumps straight to its maximum; porNome reports no progress along the way.
        b->progressobarra->setCurrent(nomes.size());
    } catch (const data::DbError &e) {
        // A connection that failed to open was told when it was opened.
        if (!e.closedConnection())
            avisar(data::textoErroLeitura() + e.message());
        return;
    }
    m->setTextRows(centros::linhasResumo(r));
    lblgeral->setText(centros::linhaTotais(livro_, r));
}

void frmcentro::salvarhtml()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    report::save(this, barraprogresso, report::Format::Html, QStringLiteral("Salvar resumo em html"),
                 QStringLiteral("Arquivos HTML (*.html)|*.html"), [&](report::File &f, c_relatorios &exportador) {
                     const QString titulo = f.value(u(g.titulo).toUpper());
                     const QString site = settings::get(settings::key::Site);
                     f.line(QStringLiteral("<html>"));
                     f.line(QStringLiteral("<head>"));
                     f.line(QStringLiteral("<title>") + titulo + QStringLiteral("</title>"));
                     // The title and the totals line go through f.value, and the site goes through
                     // escapeHtml; the second argument true is used for the href attribute.
                     f.line(QStringLiteral("<b><p><font face='Arial'><center>") + titulo + QStringLiteral("</b><hr>"));
                     f.line(report::productLine() + QStringLiteral("<br>"));
                     f.line(QStringLiteral("</center></font><br>"));
                     report::section::table(f, exportador, lstplanos);
                     f.line(QStringLiteral("<BR><p><font face='Arial'><center>"));
                     f.line(f.value(lblgeral->text()) + QStringLiteral("<hr><br>"));
                     f.line(f.value(report::generatedLine()) + QStringLiteral("<br>"));
                     f.line(QStringLiteral("<br>"));
                     f.line(QStringLiteral("<b>Fenvora</b><br>"));
                     f.line(QStringLiteral("<br>"));
                     f.line(f.value(settings::get(settings::key::Slogan)) + QStringLiteral("<br>"));
                     f.line(QStringLiteral("<p><a href='") + escapeHtml(site, true) + QStringLiteral("'>") +
                            escapeHtml(site) + QStringLiteral("</a></p><br>"));
                     f.line(QStringLiteral("</center></font></p>"));
                 });
}

void frmcentro::salvartxt()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    report::save(this, barraprogresso, report::Format::Text, QStringLiteral("Salvar resumo em txt"),
                 QStringLiteral("Arquivos de texto (*.txt)|*.txt"), [&](report::File &f, c_relatorios &exportador) {
                     f.line(u(g.titulo));
                     // The rule under the title is 114 underscores wide.
                     f.line(QString(114, QLatin1Char('_')));
                     f.line(report::productLine());
                     f.line();
                     report::section::table(f, exportador, lstplanos);
                     f.line();
                     f.line(lblgeral->text());
                     f.line();
                     report::section::generated(f);
                     // A default report::Page is passed to the signature section.
                     report::section::signature(f, report::Page{});
                     report::section::closing(f);
                 });
}

void frmcentro::imprimir()
{
    const centros::Gemeo &g = centros::gemeo(livro_);
    try {
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        // No page furniture: a line that would pass the foot of the page
        // goes to the top of the next one, as the printer's own advance did.
        auto linha = [&p](const QString &texto = QString()) {
            // A new page starts when the next line would pass the bottom of the page, but never
            // when the pen is at the top. For example, with scaleHeight 1000, currentY 980 and
            // textHeight 30, 980+30=1010>1000, so the page turns. The currentY>0 test stops an
            // oversized line from turning pages forever.
            if (p->currentY() > 0 && p->currentY() + p->textHeight() > p->scaleHeight())
                p->newPage();
            p->print(texto);
        };
        p->setFontSize(14);
        linha();
        linha(u(g.titulo));
        linha(QString(87, QLatin1Char('_')));
        linha();
        p->setFontSize(12);
        const ListModel *m = lstplanos->listModel();
        // Each summary row prints its columns 1 to 4 as four labelled lines followed by a rule of
        // 150 dashes. The ID column is left out.
        for (int r = 0; r < m->rowCount(); ++r) {
            linha(u(g.linhaImpressa) + m->text(r, 1));
            linha(QStringLiteral("Pendentes: ") + m->text(r, 2));
            linha(QStringLiteral("Concluídas: ") + m->text(r, 3));
            linha(QStringLiteral("Total: ") + m->text(r, 4));
            linha(QString(150, QLatin1Char('-')));
        }
        linha();
        linha(lblgeral->text());
        linha();
        p->setFontSize(14);
        linha(report::generatedLine());
        linha();
        linha(QStringLiteral("Fenvora"));
        linha();
        linha(settings::get(settings::key::Slogan));
        linha(settings::get(settings::key::Site));
        p->endDoc();
    } catch (const printing::PrintError &) {
        avisar(mensagemImpressao());
    }
}

void frmcentro::closeEvent(QCloseEvent *e)
{
    // If the entry window is open on this ledger, its box is refilled and its text restored.
    // Otherwise the main window's listar hook is told for this ledger. Exactly one of the two
    // happens.
    if (frmadicionar *a = entrada()) {
        // The refill keeps the centre the entry shows: it may be one the user chose or typed.
        const QString texto = a->txtdescricao->currentText();
        plano(a, livro_);
        a->txtdescricao->setEditText(texto);
    } else {
        lancamento::avisar(lancamento::principal().listar, livro_);
    }
    // The base close runs last, after the other windows have been updated.
    Form::closeEvent(e);
}
