/*
 * Builds the four-tab relation window and runs its queries. Each tab's Ver button calls ver with
 * that tab's Aba. ver checks the inputs, turns the tab's controls into a relacao::Filtro, reads
 * the account list, and sums each account over the period while a busy window is up. It then
 * writes the rows and the totals line into that tab's list and label. lista and rotulo map an Aba
 * to the tab's widgets by the enum's order, so the enum and their arrays must keep the same order.
 * rodando_ keeps a second run from starting inside one that is reading.
 */
#include "analysis/frmrelacaodesluc.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Where a tab's page begins under the tab strip's headings, in twips: the
// layout is given from the strip's top.
constexpr int kTopo = 420;

using ui::u;

using ui::named;

// Places a control of a page at its position from the tab strip's top.
void naaba(QWidget *w, int left, int top, int width, int height)
{
    // Positions are given from the tab strip's top. A control at top 480 lands at 60 on its page.
    Form::place(w, left, top - kTopo, width, height);
}

void titulo(QWidget *page, const char *name, const char *text, int left, int top)
{
    auto *l = named(new QLabel(u(text), page), name);
    // Every tab's heading shares this pale yellow, bold style.
    l->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192); font-weight: bold;"));
    naaba(l, left, top, 3750, 300);
}

QLabel *legenda(QWidget *parent, const char *text, int left, int top, int width)
{
    auto *l = new QLabel(u(text), parent);
    Form::place(l, left, top, width, 255);
    return l;
}

QPushButton *botao(QWidget *parent, const char *name, int left, int top)
{
    auto *b = named(new QPushButton(QStringLiteral("Ver"), parent), name);
    Form::place(b, left, top, 1455, 375);
    return b;
}

// The result list and the totals line under it, at the same place on every tab.
void resultado(QWidget *page, const char *lista, const char *total, ListView **lst, QLabel **lbl)
{
    *lst = named(new ListView(page), lista);
    (*lst)->listModel()->setColumns(relacao::colunas());
    (*lst)->applyColumns();
    // The list sits at top 480, which is 60 on the page. The totals label under it starts at 5280,
    // where the list ends (480 + 4815 = 5295 overlaps by 15).
    naaba(*lst, 3960, 480, 5175, 4815);
    *lbl = named(new QLabel(page), total);
    (*lbl)->setWordWrap(true);
    (*lbl)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    naaba(*lbl, 3960, 5280, 5175, 615);
}

// A year list, 2000 to 2500, showing the current year; chosen, never typed into.
QComboBox *anos(QWidget *parent, const char *name)
{
    auto *c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setReadOnly(true);
    // Adds 501 years, from 2000 to 2500 inclusive.
    for (int i = 0; i <= 500; ++i)
        c->addItem(QString::number(2000 + i));
    // The box is editable, so the current year shows even when setEditText is given a value that
    // is not an item.
    c->setEditText(QString::number(appclock::today().year()));
    return c;
}

// Index k is month k + 1 in filtro. For example, index 2, Março, gives mes 3.
const char *const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

frmrelacaodesluc::frmrelacaodesluc() : Form(nullptr, Qt::Window)
{
    setObjectName("frmrelacaodesluc");
    setWindowTitle(u("Relação de lucros x despesas"));
    setClientTwips(9276, 6012);
    setFixedSize(size());

    XTab1 = named(new QTabWidget(this), "XTab1");
    place(XTab1, 0, 0, 9255, 6015);

    // Tab 0: all rows or a range of dates.
    auto *geral = new QWidget;
    titulo(geral, "Label2", "Relação Geral / Personalizada", 105, 480);
    auto *frame1 = named(new QGroupBox(geral), "Frame1");
    naaba(frame1, 120, 840, 3735, 2415);
    optgeral = named(new QRadioButton(u("Relação geral"), frame1), "optgeral");
    place(optgeral, 120, 240, 3375, 255);
    optgeral->setChecked(true);
    optentredatas = named(new QRadioButton(QStringLiteral("Entre datas"), frame1), "optentredatas");
    place(optentredatas, 120, 720, 3375, 255);
    cbodata1 = named(new DateBox(frame1), "cbodata1");
    place(cbodata1, 120, 1200, 1575, 315);
    cbodata2 = named(new DateBox(frame1), "cbodata2");
    place(cbodata2, 2040, 1200, 1575, 315);
    cmdvergeral = botao(frame1, "cmdvergeral", 1200, 1800);
    resultado(geral, "lstgeral", "lblgeral", &lstgeral, &lblgeral);
    XTab1->addTab(geral, u("Relação Geral"));

    // Tab 1: one day.
    auto *dia = new QWidget;
    titulo(dia, "Label4", "Relação diária", 120, 480);
    // legenda places the label in page coordinates. naaba then moves it to its position under the
    // strip, so the 0, 0 given to legenda is overwritten.
    naaba(legenda(dia, "Selecione o dia", 0, 0, 3735), 120, 840, 3735, 255);
    caldia = named(new QCalendarWidget(dia), "caldia");
    caldia->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    caldia->setFirstDayOfWeek(Qt::Sunday);
    caldia->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    caldia->setGridVisible(true);
    // The calendar starts on a fixed date, not on the clock's today.
    caldia->setSelectedDate(QDate(2005, 6, 25));
    naaba(caldia, 120, 1200, 3720, 3540);
    cmdverdiario = botao(dia, "cmdverdiario", 0, 0);
    naaba(cmdverdiario, 1320, 4920, 1455, 375);
    resultado(dia, "lstdia", "lbldia", &lstdia, &lbldia);
    XTab1->addTab(dia, u("Por dia"));

    // Tab 2: a month of a year.
    auto *mes = new QWidget;
    titulo(mes, "Label6", "Relação mensal", 120, 480);
    auto *frame2 = named(new QGroupBox(mes), "Frame2");
    naaba(frame2, 120, 840, 3735, 4455);
    legenda(frame2, "Selecione o mês", 120, 120, 3375);
    for (int k = 0; k < 12; ++k) {
        optmes[size_t(k)] = new QRadioButton(u(kMeses[k]), frame2);
        optmes[size_t(k)]->setObjectName(QStringLiteral("optmes%1").arg(k));
        // Options step 240 down the frame. Dezembro (k = 11) lands at 480 + 2640 = 3120, above the
        // year caption at 3480.
        place(optmes[size_t(k)], 120, 480 + 240 * k, 3375, 255);
    }
    // Janeiro starts checked. The twelve options share their frame's automatic exclusivity, so one
    // month is always chosen.
    optmes[0]->setChecked(true);
    legenda(frame2, "Selecione o ano", 120, 3480, 1815);
    cboano3 = anos(frame2, "cboano3");
    place(cboano3, 1800, 3480, 1695, 360);
    cmdvermensal = botao(frame2, "cmdvermensal", 1200, 3960);
    resultado(mes, "lstmes", "lblmes", &lstmes, &lblmes);
    XTab1->addTab(mes, u("Por mês"));

    // Tab 3: a year.
    auto *ano = new QWidget;
    titulo(ano, "Label3", "Relação anual", 120, 480);
    naaba(legenda(ano, "Selecione o ano", 0, 0, 1935), 240, 1080, 1935, 255);
    cboano4 = anos(ano, "cboano4");
    naaba(cboano4, 2160, 1080, 1695, 360);
    cmdveranual = botao(ano, "cmdveranual", 0, 0);
    naaba(cmdveranual, 1080, 1560, 1455, 375);
    resultado(ano, "lstano", "lblano", &lstano, &lblano);
    XTab1->addTab(ano, u("Por ano"));

    connect(cmdvergeral, &QPushButton::clicked, this, [this] { ver(Geral); });
    connect(cmdverdiario, &QPushButton::clicked, this, [this] { ver(Dia); });
    connect(cmdvermensal, &QPushButton::clicked, this, [this] { ver(Mes); });
    connect(cmdveranual, &QPushButton::clicked, this, [this] { ver(Ano); });
}

ListView *frmrelacaodesluc::lista(Aba aba) const
{
    const ListView *const l[] = {lstgeral, lstdia, lstmes, lstano};
    // The array order matches the enum's values Geral = 0 to Ano = 3. The const_cast only removes
    // the const that the const method put on the stored pointers.
    return const_cast<ListView *>(l[aba]);
}

QLabel *frmrelacaodesluc::rotulo(Aba aba) const
{
    const QLabel *const l[] = {lblgeral, lbldia, lblmes, lblano};
    return const_cast<QLabel *>(l[aba]);
}

relacao::Filtro frmrelacaodesluc::filtro(Aba aba) const
{
    // With Relação geral checked, the Geral case sets nothing, so the filter keeps Filtro's own
    // defaults.
    relacao::Filtro f;
    switch (aba) {
    case Geral:
        if (optentredatas->isChecked()) {
            f.periodo = relacao::Periodo::Datas;
            f.de = cbodata1->date();
            f.ate = cbodata2->date();
        }
        break;
    case Dia:
        f.periodo = relacao::Periodo::Dia;
        f.dia = caldia->selectedDate();
        break;
    case Mes:
        f.periodo = relacao::Periodo::Mes;
        f.ano = cboano3->currentText();
        for (int k = 0; k < 12; ++k) {
            if (optmes[size_t(k)]->isChecked()) {
                // Stops at the first checked month.
                f.mes = k + 1;
                break;
            }
        }
        break;
    case Ano:
        f.periodo = relacao::Periodo::Ano;
        f.ano = cboano4->currentText();
        break;
    }
    return f;
}

void frmrelacaodesluc::ver(Aba aba)
{
    // The busy window lets the event loop run once: a second click then must
    // not start a run inside this one.
    if (rodando_)
        return;
    // This check runs before rodando_ is set, so a rejected click leaves no run marked as active.
    if (aba == Geral && optentredatas->isChecked() && (cbodata1->isEmpty() || cbodata2->isEmpty())) {
        dlg::msgbox(QStringLiteral("As data inicial e a data final devem ser preenchidas!"), dlg::Exclamation,
                    QStringLiteral("Erro"));
        return;
    }
    const relacao::Filtro f = filtro(aba);
    rodando_ = true;
    // Clears rodando_ on every return and on any exception. It uses a QPointer because the window
    // may be destroyed while the busy window runs the event loop.
    struct Fim {
        QPointer<frmrelacaodesluc> w;
        ~Fim()
        {
            if (w)
                w->rodando_ = false;
        }
    } fim{this};
    const auto erro = [](const data::DbError &e) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + e.message(), dlg::Critical, QStringLiteral("Erro"));
    };

    data::Database &db = data::conexao();
    QStringList contas;
    try {
        contas = relacao::contas(db);
    } catch (const data::DbError &e) {
        erro(e);
        return;
    }
    // With no account there is nothing to sum, so the tab is left as it was.
    if (contas.isEmpty()) {
        dlg::msgbox(QStringLiteral("Não há nenhum banco cadastrado!"), dlg::Exclamation, QStringLiteral("Erro"));
        return;
    }

    QPointer<frmrelacaodesluc> self(this);
    // The busy window is sized by the number of accounts. The loop below steps it once per summed
    // row.
    frmcarregando *busy = busy::start(QString(), int(contas.size()));
    std::vector<relacao::Linha> linhas;
    try {
        linhas = relacao::somar(db, contas, f);
    } catch (const data::DbError &e) {
        // The busy window is closed before the error box, so the box does not open under it.
        busy::finish();
        erro(e); // the tab keeps what it showed
        return;
    }
    // self goes null if the window was destroyed while the sums were read. Nothing is written to
    // it then.
    if (!self) { // closed while the busy window was painted
        busy::finish();
        return;
    }
    std::vector<QStringList> rows;
    rows.reserve(linhas.size());
    for (const relacao::Linha &l : linhas) {
        busy->progressobarra->step();
        rows.push_back(relacao::celulas(l));
    }
    ListView *lst = lista(aba);
    lst->listModel()->setTextRows(rows);
    // Selects the last row, so with rows a, b, c the row c is selected.
    lst->selectRow(int(rows.size()) - 1);
    busy::finish();
    // The totals line is written after the busy window closes, from the same rows the list shows.
    rotulo(aba)->setText(relacao::linhatotais(relacao::totalizar(linhas)));
}

void abrirrelacao()
{
    auto *w = forms::form<frmrelacaodesluc>();
    w->show();
    w->raise();
    w->activateWindow();
}
