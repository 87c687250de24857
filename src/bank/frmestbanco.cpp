/*
 * Holds the balance statistics window. `geral` and `nodia` each build an `estbanco::Faixa` and
 * hand it to `executar`. That run reads the accounts, computes the totals, fills the list one row
 * per account, then builds the summary from the filled list and adds the statistics after the head
 * from `cabecalho`. `resumo_` and `est_` keep a text and an HTML form; `mostrar` copies all four
 * into the boxes, and the HTML pair stays hidden. Saving and printing read the list and those
 * fields, so they output whatever the last run left. `rodando_` keeps a second run from starting
 * inside the first.
 */
#include "bank/frmestbanco.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/dialogs.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using ui::named;

QLabel *rotulo(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = named(new QLabel(text, parent), name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    Form::place(l, left, top, width, 255);
    return l;
}

QPlainTextEdit *caixa(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *t = named(new QPlainTextEdit(parent), name);
    t->setReadOnly(true);
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    Form::place(t, left, top, width, height);
    return t;
}

QPushButton *botao(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *b = named(new QPushButton(text, parent), name);
    Form::place(b, left, top, 2055, 375);
    return b;
}

// The texts are kept with CR LF breaks; the box gets LF only, while `resumo_` and `est_` keep
// their breaks unchanged.
void exibir(QPlainTextEdit *t, const QString &text)
{
    t->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace

frmestbanco::frmestbanco() : Form(nullptr, Qt::Window)
{
    setObjectName("frmestbanco");
    setWindowTitle(QStringLiteral("Estatisticas de Caixa/Banco por périodo"));
    setClientTwips(11430, 7335);
    setFixedSize(size());

    lblresumocaixa = rotulo(this, "lblresumocaixa", QStringLiteral("Bancos / Caixas"), 120, 120, 6495);
    lstcaixabanco = named(new ListView(this), "lstcaixabanco");
    lstcaixabanco->listModel()->setColumns(estbanco::colunas());
    lstcaixabanco->applyColumns();
    place(lstcaixabanco, 120, 375, 6495, 6015);
    Label2 = rotulo(this, "Label2", QStringLiteral("Resumo"), 6735, 120, 4575);
    txtresucaixa = caixa(this, "txtresucaixa", 6735, 375, 4575, 3255);
    Label1 = rotulo(this, "Label1", QStringLiteral("Estatísticas"), 6735, 3750, 4575);
    txtest = caixa(this, "txtest", 6735, 4005, 4575, 2385);
    // The two HTML boxes sit at the same places as the text boxes and are never shown; they only
    // mirror the HTML forms.
    txtresumohtml = caixa(this, "txtresumohtml", 6735, 375, 4575, 3255);
    txtresumohtml->hide();
    txtesthtml = caixa(this, "txtesthtml", 6735, 4005, 4575, 2385);
    txtesthtml->hide();

    barraprogresso = named(new ProgressBar(this), "barraprogresso");
    c_relatorios::prepareBar(barraprogresso);
    place(barraprogresso, 120, 6480, 6495, 255);
    barraprogresso->hide();

    cmdimprimir = botao(this, "cmdimprimir", QStringLiteral("Imprimir Estatísticas"), 120, 6840);
    cmdtxt = botao(this, "cmdtxt", QStringLiteral("Salvar em TXT"), 2295, 6840);
    cmdhtml = botao(this, "cmdhtml", QStringLiteral("Salvar em HTML"), 4470, 6840);
    cmdsair = botao(this, "cmdsair", QStringLiteral("&Sair"), 9255, 6840);

    connect(cmdimprimir, &QPushButton::clicked, this, &frmestbanco::imprimir);
    connect(cmdtxt, &QPushButton::clicked, this, &frmestbanco::salvartxt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmestbanco::salvarhtml);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

void frmestbanco::geral(const QString &d1, const QString &d2)
{
    executar(estbanco::Faixa::periodo(d1, d2));
}

void frmestbanco::nodia(const QString &d)
{
    executar(estbanco::Faixa::atedia(d));
}

void frmestbanco::mostrar()
{
    exibir(txtresucaixa, resumo_.texto);
    exibir(txtresumohtml, resumo_.html);
    exibir(txtest, est_.texto);
    exibir(txtesthtml, est_.html);
}

void frmestbanco::executar(const estbanco::Faixa &f)
{
    // The busy window lets the event loop run once: a run must not start
    // inside another.
    if (rodando_)
        return;
    rodando_ = true;
    // The busy window runs the event loop, so the form can be destroyed mid-run. `Fim`'s
    // destructor clears `rodando_` on every return path, but only when the form still exists.
    QPointer<frmestbanco> self(this);
    struct Fim {
        QPointer<frmestbanco> w;
        ~Fim()
        {
            if (w)
                w->rodando_ = false;
        }
    } fim{self};

    // Nothing of an earlier run stays, and nothing half-made remains after a
    // failure, so a save never writes a partial result.
    const auto falhar = [&](const data::DbError &e) {
        // If the form was destroyed, only the message is shown.
        if (self) {
            lstcaixabanco->listModel()->clear();
            resumo_ = {};
            est_ = {};
            mostrar();
        }
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
    };
    lstcaixabanco->listModel()->clear();
    resumo_ = {};
    // The statistics start as the head for the range, so a run with no accounts still shows that
    // head.
    est_ = estbanco::cabecalho(f);
    mostrar();

    data::Database &db = data::conexao();
    std::vector<modcontas::Conta> contas;
    try {
        contas = modcontas::lercontas(db);
    } catch (const data::DbError &e) {
        falhar(e);
        return;
    }
    if (contas.empty())
        return; // the statistics keep their head only

    // The progress maximum is the number of accounts; the loop below steps it once per account.
    frmcarregando *w = busy::start(QString(), int(contas.size()));
    w->lbltitulo->setText(QStringLiteral("Carregando caixas e banco ...\nAtualizando saldo bancario ..."));
    w->lbltexto->setText(QStringLiteral(
        "Aguarde enquanto o software carrega os bancos e caixas cadastros e atualiza o saldo disponível em cada "
        "banco, este processo pode demorar dependendo do tamanho do banco de dados."));
    estbanco::Totais totais;
    try {
        totais = estbanco::calcular(db, f, contas);
    } catch (const data::DbError &e) {
        // The busy window is closed before the error message appears.
        busy::finish();
        falhar(e);
        return;
    }
    if (!self) { // closed while the busy window was painted
        busy::finish();
        return;
    }
    std::vector<QStringList> rows;
    rows.reserve(contas.size());
    for (const modcontas::Conta &c : contas) {
        w->progressobarra->step();
        rows.push_back(estbanco::celulas(c));
    }
    lstcaixabanco->listModel()->setTextRows(rows);
    // This lets the busy window repaint without taking clicks or keys. Events that still arrive
    // may close the form, so `self` is checked again after `finish`.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    busy::finish();
    if (!self)
        return;
    // Here `contas` is not empty, so the index is valid; with 5 accounts it selects row 4.
    lstcaixabanco->selectRow(int(rows.size()) - 1);
    // The summary is read back from the list's model, so it matches the cells as they are shown.
    resumo_ = estbanco::resumo(*lstcaixabanco->listModel());
    const estbanco::Textos t = estbanco::estatisticas(totais);
    // The statistics are appended after the head that was set before the database was read.
    est_.texto += t.texto;
    est_.html += t.html;
    mostrar();
}

// Both formats share one body and differ only where `f.html()` is tested. The HTML page gets an
// upper-case title, while the banner keeps the window title as it is. The result is whatever
// `report::save` returns.
bool frmestbanco::salvar(bool html)
{
    using namespace report;
    const Format format = html ? Format::Html : Format::Text;
    Page page;
    page.title = html ? windowTitle().toUpper() : windowTitle();
    page.bannerTitle = windowTitle();
    const QString titulo =
        html ? QStringLiteral("Salvar estatísticas em html") : QStringLiteral("Salvar estatística em txt");
    // The callback writes, in order: head, banner, the list as a table, the summary and
    // statistics, then the generated line, the signature and the closing.
    return save(this, barraprogresso, format, titulo, dialogFilter(format), [&](File &f, c_relatorios &exporter) {
        section::head(f, page);
        section::banner(f, page);
        section::table(f, exporter, lstcaixabanco);
        if (f.html()) {
            f.line(QStringLiteral("<BR><B>RESUMO DE CAIXA</B><BR>"));
            f.line(resumo_.html);
            f.line(QStringLiteral("<BR><B>ESTATÍSTICAS</B><BR>"));
            f.line(est_.html);
            f.line(QStringLiteral("<br><p><font face='Arial'><center>"));
        } else {
            f.line();
            f.line(QStringLiteral("RESUMO DE CAIXA"));
            f.line(resumo_.texto);
            f.line();
            f.line(QStringLiteral("ESTATÍSTICAS"));
            f.line(est_.texto);
            f.line();
        }
        section::generated(f);
        section::signature(f, page);
        section::closing(f);
    });
}

bool frmestbanco::salvarhtml()
{
    return salvar(true);
}

bool frmestbanco::salvartxt()
{
    return salvar(false);
}

// A printer failure only shows the message; in either case the last row of the list is selected
// again afterwards.
void frmestbanco::imprimir()
{
    try {
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        estbanco::imprimir(*p, windowTitle(), *lstcaixabanco->listModel(), resumo_.texto, est_.texto);
    } catch (const printing::PrintError &) {
        dlg::msgbox(QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e "
                                   "conectada ao computador"),
                    dlg::Critical, QStringLiteral("Erro"));
    }
    lstcaixabanco->selectRow(lstcaixabanco->listModel()->rowCount() - 1);
}
