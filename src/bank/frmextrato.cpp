/*
 * Holds the two windows of the bank statement. `frmconfextrato` takes an account and two dates,
 * builds the whole statement with `extrato::montar`, hands it to `frmextrato::mostrar` and closes.
 * `frmextrato` keeps the rows in `linhas_`, fills their balance column through `carregardados`,
 * and shows the period and totals as label texts on the second tab. Saving and printing take the
 * list's model and those four label texts, not the totals themselves.
 */
#include "bank/frmextrato.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

using ui::named;

// Labels are bold only when `negrito` is set; the statement window uses that for captions and
// leaves the value labels plain.
QLabel *rotulo(QWidget *parent, const char *name, const QString &text, int left, int top, int width,
               bool negrito = false)
{
    auto *l = named(new QLabel(text, parent), name);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    Form::place(l, left, top, width, 255);
    return l;
}

QPushButton *botao(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *b = named(new QPushButton(text, parent), name);
    Form::place(b, left, top, 2055, 375);
    return b;
}

} // namespace

// ---------------------------------------------------------------- parameters

frmconfextrato::frmconfextrato() : Form(nullptr, Qt::Window)
{
    setObjectName("frmconfextrato");
    setWindowTitle(QStringLiteral("Extrato bancário"));
    setClientTwips(3735, 1935);
    setFixedSize(size());

    rotulo(this, "Label1", QStringLiteral("Selecione o banco:"), 120, 120, 3495);
    cboorigem = named(new QComboBox(this), "cboorigem");
    place(cboorigem, 120, 375, 3495, 315);
    cboorigem->installEventFilter(this); // picked from the list only
    try {
        cboorigem->addItems(extrato::contas(data::conexao()));
    } catch (const data::DbError &) {
        // An unreadable table leaves the list empty; the statement asks for an account.
    }
    // No account is preselected, so `currentText` stays empty until the user picks one, and
    // `visualizar` refuses to run until then.
    cboorigem->setCurrentIndex(-1);

    rotulo(this, "Label2", QStringLiteral("Data inicial:"), 120, 720, 1695);
    cbodata1 = named(new DateBox(this), "cbodata1");
    place(cbodata1, 120, 975, 1695, 315);
    rotulo(this, "Label3", QStringLiteral("Data final:"), 1920, 720, 1695);
    cbodata2 = named(new DateBox(this), "cbodata2");
    place(cbodata2, 1920, 975, 1695, 315);

    cmdvisualizar = named(new QPushButton(QStringLiteral("Visualizar Extrato"), this), "cmdvisualizar");
    place(cmdvisualizar, 120, 1440, 3495, 375);
    connect(cmdvisualizar, &QPushButton::clicked, this, &frmconfextrato::visualizar);
}

// Only key presses that produce text are discarded. For example, "B" is swallowed, while the Down
// arrow, which produces no text, still moves through the list. Tab, Backtab, Return, Enter and
// Escape do produce text, so they are let through to keep focus moves and dialog keys working.
bool frmconfextrato::eventFilter(QObject *o, QEvent *e)
{
    // A typed character would pick an account by its first letters: discard it.
    if (o == cboorigem && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->text().isEmpty()) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Return && k != Qt::Key_Enter &&
            k != Qt::Key_Escape)
            return true;
    }
    return Form::eventFilter(o, e);
}

void frmconfextrato::visualizar()
{
    const QString conta = cboorigem->currentText();
    // All three values are required; an empty date box counts as missing.
    if (conta.isEmpty() || cbodata1->isEmpty() || cbodata2->isEmpty()) {
        dlg::msgbox(QStringLiteral("Preencha todos os dados!"), dlg::Exclamation, QStringLiteral("Extrato"));
        return;
    }
    // Both dates go to `montar` in stored "yyyy/mm/dd" form.
    const QString de = fmt::storedDate(cbodata1->date());
    const QString ate = fmt::storedDate(cbodata2->date());
    extrato::Extrato e;
    try {
        // The statement is built before the statement window is touched. A read failure therefore
        // leaves this window open with the error, and the statement window keeps what it showed
        // before.
        e = extrato::montar(data::conexao(), conta, de, ate);
    } catch (const data::DbError &err) {
        dlg::msgbox(data::textoErroLeitura() + err.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    // The picker is closed only if it still exists after the statement window has been shown and
    // filled.
    QPointer<frmconfextrato> self(this);
    frmextrato *w = forms::form<frmextrato>();
    w->show();
    w->raise();
    // The rows are moved into the statement window, not copied.
    w->mostrar(conta, de, ate, std::move(e));
    if (self)
        close();
}

void abrirextrato()
{
    frmconfextrato *w = forms::form<frmconfextrato>();
    w->show();
    w->raise();
    w->activateWindow();
}

// ---------------------------------------------------------------- statement

frmextrato::frmextrato() : Form(nullptr, Qt::Window)
{
    setObjectName("frmextrato");
    setWindowTitle(QStringLiteral("Extrato bancário"));
    setClientTwips(9390, 6255);
    setFixedSize(size());

    XTab1 = named(new QTabWidget(this), "XTab1");
    place(XTab1, 120, 120, 9150, 5055);
    // The list is created without a parent; `addTab` makes the tab widget its owner, as with the
    // statistics page below.
    lstdados = named(new ListView, "lstdados");
    lstdados->listModel()->setColumns(extrato::colunas());
    lstdados->applyColumns();
    XTab1->addTab(lstdados, QStringLiteral("Despesas"));

    auto *est = new QWidget;
    Label4 = rotulo(est, "Label4", QStringLiteral("Período filtrado:"), 240, 240, 3000, true);
    lblfiltro = rotulo(est, "lblfiltro", QString(), 240, 540, 8400);
    Label1 = rotulo(est, "Label1", QStringLiteral("Total de despesas:"), 240, 1080, 3000, true);
    lbldespesa = rotulo(est, "lbldespesa", QString(), 3360, 1080, 3000);
    Label2 = rotulo(est, "Label2", QStringLiteral("Total de receita:"), 240, 1440, 3000, true);
    lblreceita = rotulo(est, "lblreceita", QString(), 3360, 1440, 3000);
    Label3 = rotulo(est, "Label3", QStringLiteral("Total de movimento bancário:"), 240, 1800, 3000, true);
    lblmovimento = rotulo(est, "lblmovimento", QString(), 3360, 1800, 3000);
    XTab1->addTab(est, QStringLiteral("Estatísticas"));

    barraprogresso = named(new ProgressBar(this), "barraprogresso");
    c_relatorios::prepareBar(barraprogresso);
    place(barraprogresso, 120, 5265, 9150, 255);
    barraprogresso->hide();

    cmdhtml = botao(this, "cmdhtml", QStringLiteral("Salvar em HTML"), 120, 5700);
    cmdimprimir = botao(this, "cmdimprimir", QStringLiteral("Imprimir Relatório"), 2295, 5700);
    cmdsair = botao(this, "cmdsair", QStringLiteral("Sair"), 7215, 5700);
    connect(cmdhtml, &QPushButton::clicked, this, &frmextrato::salvarhtml);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmextrato::imprimir);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

void frmextrato::mostrar(const QString &conta, const QString &de, const QString &ate, extrato::Extrato e)
{
    setWindowTitle(extrato::titulo(conta));
    // The labels are computed from the totals before the rows are moved out of `e`.
    const extrato::Rotulos r = extrato::rotulos(e.totais, de, ate);
    lblfiltro->setText(r.filtro);
    lbldespesa->setText(r.despesa);
    lblreceita->setText(r.receita);
    lblmovimento->setText(r.movimento);
    linhas_ = std::move(e.linhas); // a new statement replaces the rows of the last
    // The balance runs from a default-constructed `Money`.
    carregardados(Money());
}

// `saldos` rewrites the "Saldo" cells of `linhas_` in place, so each call recomputes from the same
// rows whatever start it is given. Rows without an amount keep their cell. The list is then
// replaced with the result.
void frmextrato::carregardados(Money inicio)
{
    extrato::saldos(linhas_, inicio);
    lstdados->listModel()->setTextRows(linhas_);
}

bool frmextrato::salvarhtml()
{
    using namespace report;
    Page page;
    page.title = windowTitle().toUpper();
    // The four label texts are read before the save starts, so the page repeats exactly what the
    // statistics tab shows.
    const QString filtro = lblfiltro->text(), despesa = lbldespesa->text(), receita = lblreceita->text(),
                  movimento = lblmovimento->text();
    return save(this, barraprogresso, Format::Html, QStringLiteral("Salvar relatório de extrato bancário html"),
                dialogFilter(Format::Html), [&](File &f, c_relatorios &exporter) {
                    section::head(f, page);
                    section::banner(f, page);
                    f.line(QStringLiteral("<b>Dados:</b><br>"));
                    section::table(f, exporter, lstdados);
                    f.line(QStringLiteral("<br><p><font face='Arial'><center>"));
                    f.line(QStringLiteral("<br><b>Estatísticas</b></center><hr>"));
                    // Each label text passes through `f.value` before it is written into the
                    // markup.
                    f.line(QStringLiteral("<b>Período filtrado:</b> ") + f.value(filtro) + QStringLiteral("<br>"));
                    f.line(QStringLiteral("<b>Total de despesas:</b> ") + f.value(despesa) + QStringLiteral("<br>"));
                    f.line(QStringLiteral("<b>Total de receitas:</b> ") + f.value(receita) + QStringLiteral("<br>"));
                    f.line(QStringLiteral("<b>Total de movimento bancário:</b> ") + f.value(movimento) +
                           QStringLiteral("<hr>"));
                    f.line(QStringLiteral("<center>") + f.value(generatedLine()) + QStringLiteral("<br>"));
                    f.line(QStringLiteral("<br>"));
                    section::signature(f, page);
                    section::closing(f);
                });
}

void frmextrato::imprimir()
{
    try {
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        // The four texts fill `Rotulos` in its field order: filter, expenses, income, movement.
        extrato::imprimir(*p, windowTitle(), *lstdados->listModel(),
                          {lblfiltro->text(), lbldespesa->text(), lblreceita->text(), lblmovimento->text()});
    } catch (const printing::PrintError &) {
        dlg::msgbox(QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e "
                                   "conectada ao computador"),
                    dlg::Critical, QStringLiteral("Erro"));
    }
}
