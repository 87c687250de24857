/*
 * Shows the integrated report. A RELATÓRIO tab holds one list that accumulates every ledger's
 * rows, and an ESTATÍSTICA tab holds three read-only ledger summaries and a financial box.
 * frmgeradorret fills the window through acrescentar, resumo with definir, and
 * acrescentarfinanceiro. The window can then print the list and boxes, or save them as text or
 * HTML with the shared report sections. The boxes keep LF text internally, while texto and definir
 * convert to and from CRLF at the edges. AjustarTela fits the controls to the window at
 * construction and on every resize.
 */
#include "reports/custom/frmrelatorioint.h"
#include "platform/ui.h"

#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/dialogs.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

using integrado::Livro;

namespace {

using ui::u;

using ui::named;

// Converts pixels to twips, adding 0.5 before truncating so the non-negative sizes used here round
// to the nearest twip.
int tw(int px)
{
    return int(twips::fromPx(px) + 0.5);
}

// The tops of the summary labels and boxes on their tab, and the boxes' heights.
struct Caixa {
    const char *label, *legenda, *box;
    int top, height;
};
// Each box is placed 240 twips below its label's top and spans the tab's width. The order matches
// the boxes and labels arrays in the constructor.
constexpr Caixa kCaixas[] = {{"Label2", "CONTAS A PAGAR - DÉBITOS", "txtpagar", 60, 1695},
                             {"Label3", "CONTAS A RECEBER - CRÉDITOS", "txtreceber", 1980, 1695},
                             {"Label4", "MOVIMENTO BANCARIO", "txtbancario", 3900, 1575},
                             {"Label5", "DADOS FINANCEIROS", "txtfinanceiro", 5700, 855}};

// Both the text and the HTML save titles end with this suffix.
const QString kLinhas = u(" - Despesas, Receitas e Movimento Bancário");

} // namespace

frmrelatorioint::frmrelatorioint() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmrelatorioint"));
    setWindowTitle(u("Relatório - Integrado"));

    cmdimprimir = named(new QPushButton(u("Imprimir Relatório"), this), "cmdimprimir");
    place(cmdimprimir, 120, 120, 2655, 420);
    cmdtxt = named(new QPushButton(u("Salvar em TXT"), this), "cmdtxt");
    place(cmdtxt, 2760, 120, 2175, 420);
    cmdhtml = named(new QPushButton(u("Salvar em HTML"), this), "cmdhtml");
    place(cmdhtml, 4920, 120, 2655, 420);
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdtxt, &QPushButton::clicked, this, [this] { salvartxt(); });
    connect(cmdhtml, &QPushButton::clicked, this, [this] { salvarhtml(); });

    LBLTIPO = named(new QLabel(u("RELATÓRIO INTEGRADO"), this), "LBLTIPO");
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(15.6);
    titulo.setBold(true);
    LBLTIPO->setFont(titulo);
    place(LBLTIPO, 7560, 120, 4455, 495);

    XTab1 = named(new QTabWidget(this), "XTab1");
    auto *relatorio = new QWidget;
    auto *estatistica = new QWidget;
    XTab1->addTab(relatorio, u("RELATÓRIO"));
    XTab1->addTab(estatistica, u("ESTATÍSTICA"));
    place(XTab1, 0, 600, 15060, 9445);

    // The columns come from linhas_, so acrescentar only has to give the model rows.
    lstrelatorio = named(new ListView(relatorio), "lstrelatorio");
    lstrelatorio->setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    lstrelatorio->listModel()->setColumns(linhas_.colunas());
    lstrelatorio->applyColumns();
    place(lstrelatorio, 60, 60, 14870, 8985);

    // Pointers to the members let one loop create all four label and box pairs in kCaixas order.
    QPlainTextEdit **boxes[] = {&txtpagar, &txtreceber, &txtbancario, &txtfinanceiro};
    QLabel **labels[] = {&Label2, &Label3, &Label4, &Label5};
    for (int i = 0; i < 4; ++i) {
        const Caixa &c = kCaixas[i];
        auto *l = named(new QLabel(u(c.legenda), estatistica), c.label);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        place(l, 60, c.top, 14870, 255);
        auto *b = named(new QPlainTextEdit(estatistica), c.box);
        b->setReadOnly(true);
        b->setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        b->setLineWrapMode(QPlainTextEdit::NoWrap);
        place(b, 60, c.top + 240, 14870, c.height);
        *labels[i] = l;
        *boxes[i] = b;
    }

    // The bar is prepared here but hidden; salvar passes it to report::save.
    barraprogresso = named(new ProgressBar(this), "barraprogresso");
    c_relatorios::prepareBar(barraprogresso);
    barraprogresso->hide();

    SpitFireXpSB1 = named(new QStatusBar(this), "SpitFireXpSB1");
    SpitFireXpSB1->setSizeGripEnabled(false);
    SpitFireXpSB1->addWidget(new QLabel(u("  Relatório"), SpitFireXpSB1), 1);

    // The client size is set first, because AjustarTela derives every size from width() and
    // height().
    setClientTwips(15120, 10980);
    AjustarTela();
}

void frmrelatorioint::acrescentar(Livro livro, const data::Recordset &rows)
{
    // Rows accumulate across calls in linhas_, and each time the model is reset to the whole
    // combined index, not to the new rows alone.
    linhas_.acrescentar(livro, rows.shared());
    lstrelatorio->listModel()->setRows(linhas_.indice());
}

QPlainTextEdit *frmrelatorioint::resumo(Livro livro) const
{
    // Bancario, or any value outside the three, gives the bank box.
    switch (livro) {
    case Livro::Pagar:
        return txtpagar;
    case Livro::Receber:
        return txtreceber;
    case Livro::Bancario:
        break;
    }
    return txtbancario;
}

QString frmrelatorioint::texto(const QPlainTextEdit *box)
{
    // Lines come out CRLF-terminated, the form that saving, printing and acrescentarfinanceiro
    // read.
    return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmrelatorioint::definir(QPlainTextEdit *box, const QString &text)
{
    // The incoming text is copied before CRLF becomes LF, so the caller's string is left as it
    // was.
    box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmrelatorioint::acrescentarfinanceiro(const QString &linha)
{
    // Reads the box as CRLF text, appends the line and writes it back. definir turns the result
    // back to LF, so repeated appends keep one line-ending form.
    definir(txtfinanceiro, texto(txtfinanceiro) + linha);
}

void frmrelatorioint::AjustarTela()
{
    // The inside of the window, whatever frame the desktop draws.
    const int w = tw(width()), h = tw(height());
    // A size that cannot be applied leaves the control as it was.
    const auto largura = [](QWidget *c, int twips) {
        if (twips > 0)
            c->resize(twips::toPx(twips), c->height());
    };
    const auto altura = [](QWidget *c, int twips) {
        if (twips > 0)
            c->resize(c->width(), twips::toPx(twips));
    };
    // Example: a window 6000 twips high gives the tab 4465 and the list 4005. At 1500 twips both
    // results are negative, and the controls keep their heights.
    largura(XTab1, w - 60);
    largura(lstrelatorio, w - 250);
    altura(XTab1, h - 1535);
    altura(lstrelatorio, h - 1995);
    // The boxes take the list's width as just resized, read back in pixels and converted to twips,
    // so these lines must follow the list's resize.
    for (QPlainTextEdit *b : {txtpagar, txtreceber, txtbancario, txtfinanceiro})
        largura(b, tw(lstrelatorio->width()));

    // The status bar is docked at the foot, the bar just above it.
    const int sh = SpitFireXpSB1->sizeHint().height();
    // The status bar is placed by hand from the window's pixel size; resizeEvent reruns this on
    // every resize.
    SpitFireXpSB1->setGeometry(0, height() - sh, width(), sh);
    const int bh = twips::toPx(495);
    // The progress bar sits 495 twips high directly above the status bar, even while it is hidden.
    barraprogresso->setGeometry(0, height() - sh - bh, width(), bh);
}

void frmrelatorioint::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    AjustarTela();
}

bool frmrelatorioint::salvarhtml()
{
    return salvar(true);
}

bool frmrelatorioint::salvartxt()
{
    return salvar(false);
}

bool frmrelatorioint::salvar(bool html)
{
    using report::Format;
    namespace section = report::section;
    const Format format = html ? Format::Html : Format::Text;
    report::Page page;
    // The text title has two blanks before its dash.
    page.title = windowTitle().toUpper() + (html ? QString() : u(" ")) + kLinhas;
    // HTML gets its own dialog caption; text uses the report library's default for the format.
    const QString titulo = html ? u("Salvar relatório integrado em html") : report::dialogTitle(format);
    return report::save(
        this, barraprogresso, format, titulo, report::dialogFilter(format),
        [this, &page](report::File &f, c_relatorios &exporter) {
            section::head(f, page);
            section::banner(f, page);
            section::table(f, exporter, lstrelatorio);
            // Both branches write the four boxes in the same order. HTML passes each box's text
            // through f.value into one long line, while text writes a blank line, a caption and
            // the box's CRLF text for each box.
            if (f.html()) {
                f.line(u("<p><font face='Arial'><center>"));
                f.line(u("<br><b>Estatísticas</b><hr>") + u("<b>CONTAS A PAGAR - DESPESAS</b><BR>") +
                       f.value(texto(txtpagar)) + u("<br><br>") + u("<b>CONTAS A RECEBER - RECEITAS</b><BR>") +
                       f.value(texto(txtreceber)) + u("<br><br>") + u("<b>MOVIMENTO BANCÁRIO</b><BR>") +
                       f.value(texto(txtbancario)) + u("<br><br>") + u("<b>DADOS FINANCEIROS</b><BR>") +
                       f.value(texto(txtfinanceiro)) + u("<hr><br>"));
            } else {
                const std::pair<const char *, QPlainTextEdit *> caixas[] = {{"Contas a pagar:", txtpagar},
                                                                            {"Contas a receber:", txtreceber},
                                                                            {"Movimento bancário:", txtbancario},
                                                                            {"Dados financeiros:", txtfinanceiro}};
                for (const auto &[legenda, box] : caixas) {
                    f.line();
                    f.line(u(legenda));
                    f.line(texto(box));
                }
                f.line();
            }
            section::generated(f);
            section::signature(f, page);
            section::closing(f);
        });
}

bool frmrelatorioint::imprimir()
{
    // The row count is taken once. Each row is read from the model column by column, and column 5
    // is not printed.
    const ListModel &m = *lstrelatorio->listModel();
    const int n = m.rowCount();
    try {
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        // Progress is set to r + 1, so the bar reaches n when the last row has been printed.
        frmcarregando *ocupado = busy::start(QString(), n, 0);
        modimpressao::PagedList lista(*p, modimpressao::cabecalhocontas, u("RELATÓRIO INTEGRADO"),
                                      u("Contas a pagar, receber e movimento bancário"));
        for (int r = 0; r < n; ++r) {
            ocupado->progressobarra->setCurrent(r + 1);
            lista.row();
            // Every field is trimmed before it is printed.
            const auto t = [&m, r](int c) { return m.text(r, c).trimmed(); };
            p->printAt(0, t(0), false);
            p->printAt(13, t(1), false);
            p->printAt(68, t(2), false);
            p->printAt(83, t(3));
            p->printAt(0, u("Valor: ") + t(4), false);
            p->printAt(30, u("Estatus: ") + t(6));
            p->printAt(0, u("Conta: ") + t(7), false);
            p->printAt(80, u("Tipo: ") + t(8));
            p->print();
        }
        // The last row printed stays selected.
        if (n > 0)
            lstrelatorio->selectRow(n - 1);
        // The statistics block prints after the last row, between two rules of 87 underscores.
        lista.finish([this](printing::Canvas &c) {
            const QString regua(87, QLatin1Char('_'));
            c.printAt(0, u("Estatísticas"));
            c.printAt(0, regua);
            c.printAt(0, QString());
            c.printAt(0, u("CONTAS A PAGAR - DESPESA"));
            c.printAt(0, texto(txtpagar));
            c.printAt(0, u("CONTAS A RECEBER - RECEITAS"));
            c.printAt(0, texto(txtreceber));
            c.printAt(0, u("MOVIMENTO BANCÁRIO"));
            c.printAt(0, texto(txtbancario));
            c.printAt(0, u("DADOS FINANCEIROS"));
            c.printAt(0, texto(txtfinanceiro));
            c.printAt(0, regua);
        });
        busy::finish();
        return true;
    } catch (const printing::PrintError &) {
        // The begun document was abandoned with its canvas.
        busy::finish();
        // busy::finish has already run, so the busy window is gone before this message appears.
        dlg::msgbox(u("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao "
                      "computador"),
                    dlg::Critical, QStringLiteral("Erro"));
        return false;
    }
}
