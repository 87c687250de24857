/*
 * Prints the main window's lists in two ways. imprimirlista first runs prepararlista for one list,
 * then hands that list's view to an rlt_ListView report. The report gets the ledger's title, fixed
 * margins, the filter line built by filtro, the list's totals label, and the name and slogan
 * settings. imprimirdados writes the accounts and the cash summary text to the default printer
 * canvas one line at a time through linha, which starts a new page whenever the next line would
 * pass the foot. Printer failures are caught only in imprimirdados.
 */
#include "shell/impressaolistas.h"

#include "data/settings.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/rlt_listview.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "shell/frmprincipal.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace impressaolistas {

QString titulo(Lista l)
{
    // Only Receber gets the sales title; Pagar and Movimento both print "CONTROLE DE DESPESAS".
    return l == Lista::Receber ? QStringLiteral("CONTROLE DE VENDAS/RECEITAS") : QStringLiteral("CONTROLE DE DESPESAS");
}

QString filtro(const frmprincipal &p, Lista l)
{
    const QString exibindo = QStringLiteral("Exibindo dados: ");
    const QString banco = QStringLiteral(" - Banco/Caixa: ");
    const QString centro = QStringLiteral(" - Centro de custo: ");
    switch (l) {
    case Lista::Pagar:
        return exibindo + p.cbofiltrop->currentText() + QStringLiteral(" - Fornecedor: ") +
               p.cbofornecedor->currentText() + banco + p.cbobancop->currentText() + centro +
               p.cbocentrocusto->currentText();
    case Lista::Receber:
        // The profit-centre box is labelled as the payables' cost centre.
        return exibindo + p.cbofiltror->currentText() + QStringLiteral(" - Cliente: ") + p.cbocliente->currentText() +
               banco + p.cbobancor->currentText() + centro + p.cbocentrolucro->currentText();
    case Lista::Movimento:
        return exibindo + p.cbofiltrom->currentText() + QStringLiteral(" - Tipo: ") + p.cbotipom->currentText();
    }
    // Reached only for a value outside the three enumerators, and the filter line is then empty.
    return QString();
}

void imprimirlista(frmprincipal &p, Lista l)
{
    // The index follows the enum's order: Pagar 0, Receber 1, Movimento 2. prepararlista runs
    // before the empty check, so it runs even for a list that then prints nothing.
    p.prepararlista(l == Lista::Pagar ? 0 : l == Lista::Receber ? 1 : 2);
    ListView *lista = l == Lista::Pagar ? p.lstpagar : l == Lista::Receber ? p.lstreceber : p.lstmovimento;
    QLabel *totais = l == Lista::Pagar ? p.lblpagarest : l == Lista::Receber ? p.lblreceberest : p.lblmovimentoest;
    if (lista->listModel()->rowCount() == 0)
        return;
    rlt_ListView r;
    r.setGrid(lista);
    r.TituloRelatorio = titulo(l);
    r.Relatorio.margemesquerda = 4.0;
    r.Relatorio.margemdireita = 2.0;
    r.Relatorio.margemsuperior = 1.0;
    r.Relatorio.margeminferior = 1.0;
    r.Relatorio.orientacao = l == Lista::Movimento ? 1 : 2;
    r.lblfiltro->caption = filtro(p, l);
    // The status line is the totals label's text as it stands on screen, not a new sum.
    r.lblestatus->caption = totais->text();
    r.lblsumario1->caption = settings::get(settings::key::Nome);
    r.lblsumario2->caption = settings::get(settings::key::Slogan);
    r.Executar();
}

namespace {

// One line, on a new page when it would pass the foot of this one.
void linha(printing::Canvas &c, const QString &text)
{
    // Text with CR LF breaks, such as the cash summary, splits at each LF, and each piece loses
    // its trailing CR. An empty text still yields one empty piece, so linha(c, QString()) prints
    // one blank line.
    for (const QString &l : text.split(u'\n')) {
        // The fit is checked for each line, so a long block can break across pages at any of its
        // lines.
        if (c.currentY() + c.textHeight() > c.scaleHeight())
            c.newPage();
        c.print(l.endsWith(u'\r') ? l.chopped(1) : l);
    }
}

} // namespace

void imprimirdados(frmprincipal &p)
{
    std::unique_ptr<printing::Canvas> c = printing::defaultPrinter();
    try {
        c->setFontSize(10);
        c->setBold(false);
        linha(*c, p.lblbanco->text());
        const ListModel *m = p.lstcaixabanco->listModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            linha(*c, QStringLiteral("Caixa/Banco: ") + m->text(r, 0));
            linha(*c, QStringLiteral("Saldo: ") + m->text(r, 1));
            linha(*c, QStringLiteral("Informações: ") + m->text(r, 2));
            linha(*c, QStringLiteral("Saldo (inicial): ") + m->text(r, 3));
        }
        linha(*c, QString());
        linha(*c, QStringLiteral("RESUMO DE CAIXA"));
        linha(*c, p.txtresucaixa->toPlainText());
        linha(*c, QString());
        // This is the same fit check as in linha, so the rule below never starts past the foot of
        // the page.
        if (c->currentY() + c->textHeight() > c->scaleHeight())
            c->newPage();
        modimpressao::regua(*c, QStringLiteral("_"));
        c->print();
        modimpressao::verificarquebra(*c);
        modimpressao::imprimirrodape(*c);
        c->endDoc();
    } catch (const printing::PrintError &) {
        c->killDoc();
        dlg::msgbox(QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e "
                                   "conectada ao computador"),
                    dlg::Critical, QStringLiteral("Erro"));
    }
}

} // namespace impressaolistas
