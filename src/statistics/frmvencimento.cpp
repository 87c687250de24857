/*
 * Builds the due-list window, where each of two tabs holds a bold caption over a list, and fills
 * both lists from one query. mostrar rewrites the captions and rebuilds both lists' columns for
 * the chosen ledger. It then runs vencimento::consultar for today's date and gives both lists the
 * same shared rows. The day tab differs only in the row order that vencimento::dodia picks from
 * that store.
 */
#include "statistics/frmvencimento.h"

#include "data/conexao.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QLabel>
#include <QTabWidget>

namespace {

// One tab: its label over its list.
QWidget *pagina(QWidget *parent, const char *label, const QString &texto, const char *list, QLabel *&lbl,
                ListView *&lst)
{
    // lbl and lst are out-parameters, so the constructor's members receive the widgets directly.
    // Positions are twips within the tab page.
    auto *p = new QWidget(parent);
    lbl = new QLabel(texto, p);
    lbl->setObjectName(QString::fromLatin1(label));
    lbl->setTextFormat(Qt::PlainText);
    QFont bold = lbl->font();
    bold.setBold(true);
    lbl->setFont(bold);
    Form::place(lbl, 120, 120, 9495, 255);
    lst = new ListView(p);
    lst->setObjectName(QString::fromLatin1(list));
    Form::place(lst, 120, 420, 9495, 6360);
    return p;
}

} // namespace

frmvencimento::frmvencimento() : Form(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmvencimento"));
    setWindowTitle(QString::fromUtf8("Vencimentos do mês"));
    setBackgroundPicture(false);
    setClientTwips(9744, 7380);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    XTab1->addTab(pagina(XTab1, "lblmes", QString::fromUtf8("Vencimentos do mês"), "lstmes", lblmes, lstmes),
                  QStringLiteral("Vencimento do mes"));
    XTab1->addTab(pagina(XTab1, "lbldia", QStringLiteral("Vencimentos do dia"), "lstdia", lbldia, lstdia),
                  QStringLiteral("Vencimento do dia"));
    place(XTab1, 0, 0, 9744, 7380);
    XTab1->setCurrentIndex(1);
    setFixedSize(size());

    // The payables layout gives both lists headers before the first mostrar; mostrar replaces it
    // with the chosen ledger's layout.
    for (ListView *l : {lstmes, lstdia}) {
        l->listModel()->setColumns(vencimento::colunas(vencimento::Livro::Pagar));
        l->applyColumns();
    }
}

void frmvencimento::mostrar(vencimento::Livro livro)
{
    show();
    raise();
    activateWindow();
    setWindowTitle(vencimento::legendaMes(livro));
    lblmes->setText(vencimento::legendaMes(livro));
    lbldia->setText(vencimento::legendaDia(livro));

    // Lists are cleared before the query runs, so a refused query leaves them empty rather than
    // showing the previous ledger.
    for (ListView *l : {lstmes, lstdia}) {
        l->listModel()->clear();
        l->listModel()->setColumns(vencimento::colunas(livro));
        l->applyColumns();
    }
    const QDate hoje = appclock::today();
    data::Recordset rs;
    try {
        rs = vencimento::consultar(data::conexao(), livro, hoje);
    } catch (const data::DbError &e) {
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
        return;
    }
    lstmes->listModel()->setRows(rs.shared());
    lstdia->listModel()->setRows(rs.shared());
    // The day tab reuses the month rows in the order dodia returns for today, so no second query
    // is needed.
    lstdia->listModel()->setOrder(vencimento::dodia(rs.store(), hoje));
}

void vencmespagar()
{
    forms::form<frmvencimento>()->mostrar(vencimento::Livro::Pagar);
}

void vencmesreceber()
{
    forms::form<frmvencimento>()->mostrar(vencimento::Livro::Receber);
}
