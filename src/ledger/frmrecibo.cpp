/*
 * Builds the receipt window, prints it, and opens it filled from a payable or receivable row. The
 * constructor lays out four labelled text boxes, a date box and the print button, then hands the
 * boxes to a campos::Campos for painting and Enter handling. The button calls imprimir(), which
 * gets the default printer and passes it to imprimir(Canvas&). That overload gathers the boxes
 * into recibo::Dados, prints the lines recibo::linhas builds and the footer, then ends the
 * document. recibo::abrir shows the window from forms::form, sets its caption and fills the boxes
 * from lancamento::ler.
 */
#include "ledger/frmrecibo.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/modcontas.h"
#include "ledger/campos.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Puts the label at `top` and the box 240 below it, both at left 240 and 5520 wide. The
// constructor steps `top` by 660, so each label sits 105 below the previous box, whose bottom is
// at top + 240 + 315.
QLineEdit *caixa(QWidget *parent, const char *name, const char *label, int top)
{
    auto *l = new QLabel(QString::fromUtf8(label), parent);
    Form::place(l, 240, top, 5520, 240);
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    Form::place(e, 240, top + 240, 5520, 315);
    return e;
}

} // namespace

frmrecibo::frmrecibo() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmrecibo"));
    setWindowTitle(QStringLiteral("Recibo"));

    txtpagamento = caixa(this, "txtpagamento", "Pagamento para:", 180);
    txtrecibo = caixa(this, "txtrecibo", "Recibo de:", 840);
    txtreferente = caixa(this, "txtreferente", "Referênte a:", 1500);
    txtvalor = caixa(this, "txtvalor", "Valor:", 2160);
    txtvalor->setToolTip(QStringLiteral("Digite o valor"));
    auto *l = new QLabel(QStringLiteral("Data"), this);
    place(l, 240, 2820, 2400, 240);
    txtdata = new DateBox(this);
    txtdata->setObjectName(QStringLiteral("txtdata"));
    // Cleared so the date box starts empty; abrir sets today's date when it fills the window.
    txtdata->clear();
    place(txtdata, 240, 3060, 2400, 315);
    cmdimprimir = new QPushButton(QStringLiteral("Imprimir Recibo"), this);
    cmdimprimir->setObjectName(QStringLiteral("cmdimprimir"));
    place(cmdimprimir, 3960, 3000, 1800, 420);
    // The lambda drops imprimir()'s result, because a failure has already been shown to the user
    // by then.
    connect(cmdimprimir, &QPushButton::clicked, this, [this] { imprimir(); });

    // The tab order follows the boxes from top to bottom and ends at the print button.
    setTabOrder(txtpagamento, txtrecibo);
    setTabOrder(txtrecibo, txtreferente);
    setTabOrder(txtreferente, txtvalor);
    setTabOrder(txtvalor, txtdata);
    setTabOrder(txtdata, cmdimprimir);

    // Entering a field paints the others white and leaving paints them all,
    // except the money box, which paints only itself; Enter moves on; no Alt
    // shortcuts; the window is not kept on top.
    campos_ = new campos::Campos(this);
    const campos::Opcoes todos{.pintura = campos::Pintura::RepintaTodos, .atalhos = false};
    for (QLineEdit *e : {txtpagamento, txtrecibo, txtreferente})
        campos_->campo(e, todos);
    campos_->dinheiro(txtvalor, campos::Vazio::Reais, {.pintura = campos::Pintura::Simples, .atalhos = false});
    campos_->data(txtdata, false, todos);

    // The client area is sized first so that setFixedSize freezes that final size and the window
    // cannot be resized.
    setClientTwips(6000, 3600);
    setFixedSize(size());
}

bool frmrecibo::imprimir()
{
    std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
    try {
        imprimir(*p);
        return true;
    } catch (const printing::PrintError &) {
        // The partial document is abandoned before the message is shown, so no half-printed page
        // is left queued.
        p->killDoc();
        dlg::msgbox(modimpressao::textoErroImpressao(), dlg::Critical, QStringLiteral("Erro"));
        return false;
    }
}

void frmrecibo::imprimir(printing::Canvas &p)
{
    // The caption becomes the heading, so the receipt prints whatever abrir set as the title, such
    // as "Recibo de contas a pagar".
    const recibo::Dados d{windowTitle(),        txtpagamento->text(), txtrecibo->text(),
                          txtreferente->text(), txtvalor->text(),     txtdata->text()};
    for (const QString &linha : recibo::linhas(d))
        p.print(linha);
    // The footer follows the receipt lines, and endDoc comes last so that everything lands in one
    // document.
    modimpressao::imprimirrodape(p);
    p.endDoc();
}

namespace recibo {

QString seuNome()
{
    return QStringLiteral("Seu nome e ou empresa");
}

QStringList linhas(const Dados &d)
{
    // Values are indented five spaces, which puts them under their labels, which are indented two.
    const QString margem(5, u' ');
    // When the text cannot be read as an amount, the raw text is printed after "R$ " instead, so
    // "abc" prints as "R$ abc".
    const std::optional<Money> valor = fmt::parseMoney(d.valor);
    // The signature caption ends at column 78, and its line runs from column 38 to column 79, the
    // width of the closing rule.
    return {QStringLiteral(" ") + d.legenda,
            QStringLiteral(" ") + QString(77, u'_'),
            QStringLiteral(" "),
            QStringLiteral("  Pagamento para:"),
            margem + d.pagamento,
            QString(),
            QStringLiteral("  Recibo de:"),
            margem + d.recibo,
            QString(),
            QStringLiteral("  Referênte a:"),
            margem + d.referente,
            QStringLiteral(" "),
            QStringLiteral("  Valor:"),
            margem + QStringLiteral("R$ ") + (valor ? fmt::money(*valor) : d.valor),
            QString(),
            QStringLiteral("  Data:"),
            margem + d.data,
            QStringLiteral(" "),
            QString(60, u' ') + QStringLiteral("Assinatura") + QString(8, u' '),
            QString(37, u' ') + QString(42, u'_'),
            QStringLiteral(" ") + QString(78, u'_')};
}

void abrir(lancamento::Livro l, const QString &chave)
{
    const bool pagar = l == lancamento::Livro::Pagar;
    frmrecibo *w = forms::form<frmrecibo>();
    w->show();
    w->raise();
    w->activateWindow();
    // The caption is set after the window is shown and raised, and it decides the printed heading.
    w->setWindowTitle(pagar ? QStringLiteral("Recibo de contas a pagar")
                            : QStringLiteral("Recibo de contas a receber"));

    std::optional<lancamento::Registro> row;
    // A key that cannot be read skips the lookup, so `row` stays empty and the three boxes are
    // cleared below.
    if (const auto codigo = lancamento::chave(chave)) {
        // The selected code is recorded before the read, even if no row turns out to have it.
        modcontas::codigoselecionado = *codigo;
        try {
            // The connection as it is: the commands do not reopen it.
            row = lancamento::ler(data::conexao(), l, *codigo);
        } catch (const data::DbError &e) {
            // A failed read is reported and leaves `row` empty, so no stale values remain in the
            // boxes.
            dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        }
    }

    // The user stands as the payer of a payable and the payee of a
    // receivable, through the placeholder the user overwrites.
    QLineEdit *parte = pagar ? w->txtpagamento : w->txtrecibo;
    (pagar ? w->txtrecibo : w->txtpagamento)->setText(seuNome());
    // Today's date is set whether or not a row was read.
    w->txtdata->setDate(appclock::today());
    if (!row) {
        parte->clear();
        w->txtreferente->clear();
        w->txtvalor->clear();
        return;
    }
    parte->setText(row->nome.value_or(QString()));
    w->txtreferente->setText(row->descricao.value_or(QString()));
    const QString valor = row->valor.value_or(QString());
    // Only a receivable's value gets the "R$ " prefix: "1.234,56" becomes "R$ 1.234,56". An empty
    // value stays empty.
    w->txtvalor->setText(pagar || valor.isEmpty() ? valor : QStringLiteral("R$ ") + valor);
}

} // namespace recibo
