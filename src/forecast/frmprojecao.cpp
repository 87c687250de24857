/*
 * Builds the projection window with two identical panels in the same place, one per ledger, and
 * routes each panel's buttons to the actions for its ledger. A launcher shows the window and calls
 * `preparar`, which raises that ledger's panel, resets its month, year and goal, and fills its
 * lists. `verificar` parses the goal and asks `projecao::projetar` for the concluded total. It
 * keeps the text result in the panel's box and the HTML form in `Painel::html`. The saves and the
 * print read back those two, so they reflect that panel's last VERIFICAR, and a failed VERIFICAR
 * leaves both empty.
 */
#include "forecast/frmprojecao.h"
#include "platform/ui.h"

#include "analysis/comparacao.h"
#include "data/conexao.h"
#include "ledger/campos.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using projecao::Forma;
using projecao::Livro;

namespace {

using ui::named;
using ui::u;

// The results are built with CRLF line ends, but the edit box uses LF, so each pair becomes a
// single line break before display.
void escrever(QPlainTextEdit *t, const QString &texto)
{
    QString s = texto;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t->setPlainText(s);
}

// Reverses `escrever`: it turns the box's LF back into CRLF, so a saved or printed result keeps
// the line ends it was built with.
QString texto(const QPlainTextEdit *t)
{
    QString s = t->toPlainText();
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

} // namespace

frmprojecao::frmprojecao() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmprojecao"));
    setWindowTitle(u("Projeções e Metas"));
    setBackgroundPicture(true);
    setClientTwips(6900, 7000);
    // The window keeps the size derived from the twips above and cannot be resized.
    setFixedSize(size());
    campos_ = new campos::Campos(this);
    montar(rec, Livro::Receber); // built first: the expense panel lies above it
    montar(desp, Livro::Pagar);
}

// Builds one panel. `d` picks the object names, so both panels carry the same controls under
// distinct names.
void frmprojecao::montar(Painel &p, Livro l)
{
    const bool d = l == Livro::Pagar;
    p.pic = named(new QWidget(this), d ? "picdesp" : "picrec");
    p.pic->setAutoFillBackground(false);
    place(p.pic, 0, 0, 6900, 7000);
    auto *frame = named(new QGroupBox(u("Projeção / metas"), p.pic), d ? "Frame1" : "Frame2");
    place(frame, 120, 480, 6660, 1500);
    auto *titulo = named(new QLabel(u("Projeção / Meta"), p.pic), d ? "Label4" : "Label8");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(14);
    titulo->setFont(f);
    place(titulo, 120, 60, 6660, 400);
    place(named(new QLabel(u("Mês:"), frame), "lblmes"), 120, 300, 1200, 255);
    place(named(new QLabel(u("Selecione o ano:"), frame), "lblano"), 2400, 300, 1800, 255);
    place(named(new QLabel(u("Valor da projeção:"), frame), "lblvalor"), 120, 900, 1800, 255);
    p.cbomes = named(new QComboBox(frame), d ? "cbomesdesp" : "cbomesrec");
    p.cboano = named(new QComboBox(frame), d ? "cboanodesp" : "cboanorec");
    // Both lists have an edit line that cannot be typed into. This lets `preparar` show a month or
    // year with `setEditText` while the user can still only pick listed items.
    for (QComboBox *c : {p.cbomes, p.cboano}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setReadOnly(true);
        campos_->campo(c, {.digitacao = campos::Digitacao::Nenhuma});
    }
    place(p.cbomes, 120, 540, 2160, 315);
    place(p.cboano, 2400, 540, 1800, 315);
    p.txtvalor = named(new QLineEdit(frame), d ? "txtvalordesp" : "txtvalorrec");
    place(p.txtvalor, 2040, 870, 2160, 315);
    campos_->dinheiro(p.txtvalor, campos::Vazio::Reais);
    p.cmd = named(new QPushButton(QStringLiteral("VERIFICAR"), frame), d ? "cmddesp" : "cmdrec");
    place(p.cmd, 4440, 540, 2040, 645);
    p.txtresultado = named(new QPlainTextEdit(p.pic), d ? "txtresultadodesp" : "txtresultadorec");
    p.txtresultado->setReadOnly(true);
    place(p.txtresultado, 120, 2100, 6660, 4080);
    p.cmdhtml = named(new QPushButton(QStringLiteral("Salvar em HTML"), p.pic), d ? "cmdhtml" : "cmdhtmlrec");
    p.cmdtxt = named(new QPushButton(QStringLiteral("Salvar em TXT"), p.pic), d ? "cmdtxt" : "cmdtxtrec");
    p.cmdimprimir = named(new QPushButton(u("Imprimir Projeção"), p.pic), d ? "cmdimprimir" : "cmdimprimirrec");
    place(p.cmdhtml, 120, 6300, 2100, 420);
    place(p.cmdtxt, 2400, 6300, 2100, 420);
    place(p.cmdimprimir, 4680, 6300, 2100, 420);
    // Both panels start hidden; `preparar` shows one of them.
    p.pic->hide();

    // Each lambda captures its ledger, so every button acts only on the panel it belongs to.
    connect(p.cmd, &QPushButton::clicked, this, [this, l] { verificar(l); });
    connect(p.cmdhtml, &QPushButton::clicked, this, [this, l] { salvar(l, Forma::Html); });
    connect(p.cmdtxt, &QPushButton::clicked, this, [this, l] { salvar(l, Forma::Texto); });
    connect(p.cmdimprimir, &QPushButton::clicked, this, [this, l] { imprimir(l); });
}

void frmprojecao::carregar(Painel &p)
{
    // Added to what the lists hold, keeping their texts.
    const QString ano = p.cboano->currentText(), mes = p.cbomes->currentText();
    // Adding items to an empty combo makes its first item current, which would replace the text
    // that `preparar` set. The texts saved above are restored afterwards for that reason.
    p.cboano->addItems(comparacao::anos());
    p.cbomes->addItems(comparacao::meses());
    p.cboano->setEditText(ano);
    p.cbomes->setEditText(mes);
}

void frmprojecao::CarregarDesp()
{
    carregar(desp);
}

void frmprojecao::CarregarRec()
{
    carregar(rec);
}

void frmprojecao::preparar(Livro l)
{
    Painel &p = painel(l);
    p.pic->show();
    p.pic->raise();
    const QDate hoje = appclock::today();
    // Today's month and year are shown as text. VERIFICAR later checks them through
    // `comparacao::mes` and the four-digit year test in `projecao::mesEscolhido`.
    p.cbomes->setEditText(fmt::monthName(hoje.month()));
    p.cboano->setEditText(QString::number(hoje.year()));
    // The goal starts at zero, in the field's display form.
    p.txtvalor->setText(QStringLiteral("R$ 00,00"));
    setWindowTitle(l == Livro::Pagar ? u("Projeções e Metas - Despesas") : u("Projeções e Metas - Receitas"));
    if (l == Livro::Pagar)
        CarregarDesp();
    else
        CarregarRec();
}

void frmprojecao::verificar(Livro l)
{
    Painel &p = painel(l);
    // Both results are cleared first, so after any error below there is nothing left to save or
    // print from an earlier run.
    p.txtresultado->clear();
    p.html.clear();
    const QString mes = p.cbomes->currentText(), ano = p.cboano->currentText();
    // A goal text that does not parse stops here with a message, and no query runs.
    const std::optional<Money> meta = fmt::valorDigitado(p.txtvalor->text());
    if (!meta) {
        dlg::msgbox(fmt::valorRecusado(u("Valor da projeção"), p.txtvalor->text()), dlg::Exclamation,
                    QStringLiteral("Erro"));
        return;
    }
    std::optional<projecao::Projecao> r;
    try {
        r = projecao::projetar(data::conexao(), l, mes, ano, *meta);
    } catch (const data::DbError &e) {
        // An error that reports a closed connection shows no message here; any other read error is
        // shown. In both cases nothing is written to the panel.
        if (!e.closedConnection())
            dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    // No projection means the month name or the year text did not form a valid date, as
    // `mesEscolhido` decides.
    if (!r) {
        dlg::msgbox(projecao::textoMesInvalido(), dlg::Exclamation, QStringLiteral("Erro"));
        return;
    }
    // The text form and the HTML form come from the same projection, so both saves report the same
    // figures.
    escrever(p.txtresultado, projecao::resultado(l, *r, mes, ano, Forma::Texto));
    p.html = projecao::resultado(l, *r, mes, ano, Forma::Html);
}

void frmprojecao::salvar(Livro l, Forma f)
{
    // An HTML save writes the stored HTML form. A text save writes the box's contents converted
    // back to CRLF.
    const QString corpo = f == Forma::Html ? painel(l).html : texto(painel(l).txtresultado);
    // `report::save` handles the file choice and output; the lambda only writes the body chosen
    // above.
    report::save(this, nullptr, f == Forma::Html ? report::Format::Html : report::Format::Text,
                 projecao::tituloDialogo(l, f), projecao::filtro(f),
                 [&](report::File &file, c_relatorios &) { projecao::escrever(file, l, corpo); });
}

void frmprojecao::imprimir(Livro l)
{
    const QString t = texto(painel(l).txtresultado);
    // A print error is only recorded here, so `busy::finish` runs on both paths before any message
    // appears.
    bool falhou = false;
    try {
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        projecao::imprimir(*p, l, t);
    } catch (const printing::PrintError &) {
        falhou = true;
    }
    busy::finish();
    if (falhou)
        dlg::msgbox(modimpressao::textoErroImpressao(), dlg::Critical, QStringLiteral("Erro"));
}

namespace {
// Shared by both launchers: it gets the single window from `forms::form`, shows it, prepares the
// ledger's panel, then brings the window to the front.
void lancar(Livro l)
{
    auto *w = forms::form<frmprojecao>();
    w->show();
    w->preparar(l);
    w->raise();
    w->activateWindow();
}
} // namespace

void metadesp()
{
    lancar(Livro::Pagar);
}

void metarec()
{
    lancar(Livro::Receber);
}
