/*
 * Builds and drives the by-month window that both bases share. The constructor lays out the year
 * box, the twelve month tabs, the list and the totals label, and it connects a tab change to a
 * month query. `contaspormes` shows the window for its base, then `abrir` sets the ledger, year,
 * caption and columns and loads January through `carregarinicio`. `verificar` takes the year from
 * the combo box before it reloads January. Each month query in `consultar` clears the list, then
 * either fills it and writes the totals line in `lblest`, or writes the read error there instead.
 */
#include "forecast/frmpormes.h"
#include "platform/ui.h"

#include "analysis/comparacao.h"
#include "data/conexao.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

using pormes::Base;
using pormes::Livro;

namespace {

using ui::named;
using ui::u;

// The current year as text, read from the application clock; it is the default for
// `anoselecionado`.
QString anoAtual()
{
    return QString::number(appclock::today().year());
}

} // namespace

frmmeses::frmmeses(Base b) : Form(nullptr, Qt::Window), base_(b)
{
    const pormes::Instancia &in = pormes::instancia(b);
    setObjectName(QString::fromLatin1(in.janela));
    setWindowTitle(u(in.legenda));
    setBackgroundPicture(true);
    setClientTwips(14400, 7200); // wide enough for the twelve month tabs side by side
    anoselecionado = anoAtual();

    Label1 = named(new QLabel(QStringLiteral("Selecione o ano:"), this), "Label1");
    place(Label1, 120, 150, 1600, 255);
    cboano = named(new QComboBox(this), "cboano");
    ui::semDigitacao(cboano);
    cboano->addItems(comparacao::anos());
    place(cboano, 1800, 120, 1500, 315);
    cmdverificar = named(new QPushButton(QStringLiteral("Verificar contas no ano selecionado"), this), "cmdverificar");
    place(cmdverificar, 3480, 90, 3600, 375);
    lbltipo = named(new QLabel(this), "lbltipo");
    lbltipo->hide();

    meses = named(new QTabBar(this), "meses");
    for (const QString &m : pormes::meses())
        meses->addTab(m);
    meses->setUsesScrollButtons(false);
    place(meses, 120, 600, 14160, 375);
    lstlista = named(new ListView(this), "lstlista");
    // The payables columns stay in place until `abrir` sets the columns of the chosen ledger.
    lstlista->listModel()->setColumns(pormes::colunas(Livro::Pagar));
    lstlista->applyColumns();
    lstlista->setSortingEnabled(false);
    place(lstlista, 120, 975, 14160, 5700);
    lblest = named(new QLabel(this), "lblest");
    lblest->setTextFormat(Qt::PlainText);
    place(lblest, 120, 6800, 14160, 255);

    connect(cmdverificar, &QPushButton::clicked, this, &frmmeses::verificar);
    // Tab index 0 to 11 maps to month 1 to 12. A tab bar reports -1 when no tab is current, and
    // that index runs no query.
    connect(meses, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0)
            consultar(i + 1);
    });
}

void frmmeses::carregarinicio()
{
    // Moving to index 0 from another tab fires currentChanged, which already queries month 1. When
    // January is already current no signal fires, so the query is called directly and never runs
    // twice.
    if (meses->currentIndex() != 0)
        meses->setCurrentIndex(0); // the switch runs January's query
    else
        consultar(1);
}

void frmmeses::verificar()
{
    // The year is read from the combo only here, so changing the box without clicking leaves the
    // caption and the tabs on the old year.
    anoselecionado = cboano->currentText();
    setWindowTitle(pormes::legenda(base_, pormes::livro(lbltipo->text())) + anoselecionado);
    carregarinicio();
}

void frmmeses::consultar(int mes)
{
    // Re-entry guard: the processEvents call below can deliver another call while a query runs,
    // and this drops that call instead of nesting a second query.
    if (rodando_)
        return;
    rodando_ = true;
    meses->setEnabled(false);
    cmdverificar->setEnabled(false);
    // processEvents can let the window be deleted, so this guarded pointer is checked afterwards
    // and the method returns before it touches any member.
    const QPointer<frmmeses> self(this);
    const Livro l = pormes::livro(lbltipo->text());
    ListModel *m = lstlista->listModel();
    m->clear();
    data::abrirconexao();
    QString totais;
    try {
        const data::Recordset rs = pormes::consultar(data::conexao(), base_, l, anoselecionado, mes);
        // The one yield of a query, after the rows are counted.
        QApplication::processEvents();
        if (!self)
            return;
        // The totals are computed from the store before the rows are handed to the model.
        const pormes::Totais t = pormes::somar(rs.store());
        m->setRows(rs.shared());
        totais = pormes::linhaTotais(l, t);
    } catch (const data::DbError &e) {
        totais = data::textoErroLeitura() + e.message();
    }
    lblest->setText(totais);
    meses->setEnabled(true);
    cmdverificar->setEnabled(true);
    rodando_ = false;
}

void frmmeses::abrir(Livro l)
{
    // Each opening resets the year to the current one and discards any year chosen earlier.
    const QString ano = anoAtual();
    anoselecionado = ano;
    setWindowTitle(pormes::legenda(base_, l) + ano);
    cboano->setEditText(ano);
    // The hidden label carries the ledger, and `pormes::livro` reads it back. Any text other than
    // "pagar" means receivables.
    lbltipo->setText(l == Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber"));
    lstlista->listModel()->setColumns(pormes::colunas(l));
    lstlista->applyColumns();
    carregarinicio();
}

void contaspormes(Base b, Livro l)
{
    // There is one shared instance per base. It is shown before `abrir`, so January's query runs
    // with the window already on screen.
    frmmeses *w = b == Base::Data ? static_cast<frmmeses *>(forms::form<frmpormes>())
                                  : static_cast<frmmeses *>(forms::form<frmvenpormes>());
    w->show();
    w->abrir(l);
    w->raise();
    w->activateWindow();
}
