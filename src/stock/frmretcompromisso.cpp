/*
 * Builds the appointment report window: a tool bar, a header label, the list, a total label and a
 * hidden progress bar, stacked in a vertical layout. relatoriocompromissos fills it from a
 * database query. The tool bar's print and save buttons hand the window's widgets to the
 * compromissos functions, which read the list from there.
 */
#include "stock/frmretcompromisso.h"

#include "data/conexao.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/toolbar.h"
#include "stock/saidascompromisso.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

frmretcompromisso::frmretcompromisso() : Form(nullptr, Qt::Window)
{
    setObjectName("frmretcompromisso");
    setWindowTitle(QString::fromUtf8("Relatórios de compromissos"));
    setClientTwips(11880, 7200);

    // Each entry's second text is the key that botao receives when that button is clicked.
    tbrbarra = toolbar::montar(this,
                               {{"Imprimir lista", "imprimir", "Imprimir a lista de compromisso", "relatorio", true},
                                {"Salvar em HTML", "html", "Salva a lista de compromisso em html", "web"},
                                {"Salvar em TXT", "txt", "Salva a lista de compromisso em txt", "backup"},
                                {"Fechar", "fechar", "Fechar a lista de compromisso", "sair", true}},
                               [this](const QString &chave) { botao(chave); });

    lbltopo = new QLabel(this);
    lbltopo->setObjectName("lbltopo");
    lstcompromisso = new ListView(this);
    lstcompromisso->setObjectName("lstcompromisso");
    lstcompromisso->setFont(QFont(QStringLiteral("Arial")));
    lstcompromisso->horizontalHeader()->setSectionsMovable(false);
    // The columns keep a pointer to hoje_, so the values they show are reckoned against the day
    // relatoriocompromissos last stored there.
    lstcompromisso->listModel()->setColumns(compromissos::colunasLista(&hoje_, 3441));
    lstcompromisso->applyColumns();
    lblbaixo = new QLabel(this);
    lblbaixo->setObjectName("lblbaixo");
    barraprogresso = new ProgressBar(this);
    barraprogresso->setObjectName("barraprogresso");
    barraprogresso->hide();

    // The list takes all the extra height, and the bottom margin keeps the last control off the
    // window's edge.
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 6);
    lay->addWidget(tbrbarra);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    corpo->addWidget(lbltopo);
    corpo->addWidget(lstcompromisso, 1);
    corpo->addWidget(lblbaixo);
    corpo->addWidget(barraprogresso);
    lay->addLayout(corpo, 1);
}

void frmretcompromisso::botao(const QString &chave)
{
    // Any key other than the four below is ignored.
    if (chave == QLatin1String("fechar"))
        close();
    else if (chave == QLatin1String("imprimir"))
        Imprimir();
    else if (chave == QLatin1String("html"))
        HTML();
    else if (chave == QLatin1String("txt"))
        txt();
}

void frmretcompromisso::txt()
{
    // txt and HTML differ only in the last argument: false writes text, true writes HTML.
    compromissos::salvar(compromissos::Janela::Relatorio, {this, lbltopo, lstcompromisso, barraprogresso}, false);
}

void frmretcompromisso::HTML()
{
    compromissos::salvar(compromissos::Janela::Relatorio, {this, lbltopo, lstcompromisso, barraprogresso}, true);
}

void frmretcompromisso::Imprimir()
{
    compromissos::imprimir(compromissos::Janela::Relatorio, {this, lbltopo, lstcompromisso, barraprogresso});
}

// Shows the window before filling it. The old rows and total are cleared first. hoje_ is set
// before the header and the query because both use it. When the query fails, the list stays empty
// and the total line stays blank.
void relatoriocompromissos(compromissos::Relatorio r)
{
    frmretcompromisso *w = forms::form<frmretcompromisso>();
    w->show();
    w->raise();
    w->activateWindow();
    ListModel *m = w->lstcompromisso->listModel();
    m->clear();
    w->hoje_ = appclock::today();
    w->lbltopo->setText(compromissos::cabecalhoRelatorio(r, w->hoje_));
    w->lblbaixo->clear();
    try {
        data::abrirconexao();
        const data::Recordset rs = compromissos::relatorio(data::conexao(), r, w->hoje_);
        m->setRows(rs.shared());
        w->lblbaixo->setText(compromissos::total(rs.recordCount()));
    } catch (const data::DbError &err) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + err.message(), dlg::Exclamation,
                    QStringLiteral("Erro"));
    }
}
