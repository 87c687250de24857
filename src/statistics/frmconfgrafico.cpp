/*
 * Builds the chart-options window: four panels, one per chart, each made from a row of paineis(),
 * stacked on the same area and hidden until mostrar shows and raises one. Every named control is
 * registered by criar under its object name, so filtros reads a panel back through the names in
 * its row and carregar fills the pick lists, once, at construction, from the rows of cargas(). A
 * panel's view button turns its controls into a Filtros and closes the window only when
 * graficos::mostrar accepts them; Cancelar closes it at once.
 */
#include "statistics/frmconfgrafico.h"

#include "data/conexao.h"
#include "ledger/campos.h"
#include "ledger/listas.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

using graficos::Filtros;
using graficos::Grafico;

namespace {

using ui::u;

// The window, in twips: wide enough for the longest check box caption, tall
// enough for the payables and receivables panels (three list filters).
constexpr int kLargura = 5580, kAltura = 5820;
constexpr int kLinha = kLargura - 240;    // titles, lines, check boxes, buttons
constexpr int kCampo = kLargura - 480;    // indented fields
constexpr int kData = (kCampo - 480) / 2; // each date box, "e" between them

const char *const kDicaData = "Selecione está opção para mostrar apenas dados entre as datas definidas abaixo";
const char *const kDicaEstatus =
    "Selecione está opção para mostrar apenas os dados que tiverem o estatu definido abaixo";
const char *const kDicaConta =
    "Selecione está opção para mostrar apenas os dados da conta bancário selecionada abaixo.";
const char *const kDicaParte = "Selecione está opção para mostrar apenas dados do fornecedor selecionado abaixo";
const char *const kDicaCentro =
    "Digite a descricão ou selecione um plano de conta para filtrar os dados ou deixe em branco para verificar todos";

// A list filter: its check box, its pick list and the choice it gives.
struct Caixa {
    const char *chk, *legenda, *dica, *cbo;
    bool Filtros::*filtra;
    QString Filtros::*texto;
    const char *texto0 = "Combo1"; // the box's text before the load
    const char *dicacaixa = nullptr;
    // Set only for the party and origin boxes of payables and receivables; those get a Campos
    // entry that admits no typing.
    bool sopicklist = false; // typing is discarded
};

struct Painel {
    Grafico grafico;
    const char *pic, *titulo;
    const char *chkdata, *data1, *data2;
    const char *chkestatus, *frame, *optconcluido, *optpendente;
    // True only for the bank panel, whose frame is taller to hold the two options stacked.
    bool opcoesempilhadas; // "Apenas Concluído" above "Apenas Pendente"
    std::vector<Caixa> caixas;
    const char *cmd, *cmdcancelar;
};

const std::vector<Painel> &paineis()
{
    using F = Filtros;
    // The rows must stay in the order of Grafico's values, because painel indexes this vector by
    // the enum; object names carry a per-panel suffix (p, r, b, dr) since all panels share one
    // control map.
    static const std::vector<Painel> t = {
        {Grafico::Pagar,
         "picpagar",
         "Gráfico de Contas a pagar - despesas",
         "chkdatap",
         "cbodata1p",
         "cbodata2p",
         "chkestatusp",
         "frameestatusp",
         "optconcluidop",
         "optpendentep",
         false,
         {{"chkfornecedorp", "Filtrar dados por fornecedor", kDicaParte, "cbofornecedorp", &F::filtraparte, &F::parte,
           "Combo1", nullptr, true},
          {"chkorigemp", "Filtrar dados por conta origem", kDicaConta, "cboorigemp", &F::filtraconta, &F::conta,
           "Combo1", nullptr, true},
          {"chkdescricaop", "Filtrar dados por descrição / Plano de contas", kDicaConta, "cbodescricaop",
           &F::filtradescricao, &F::descricao, "Digite a descricão ou selecione plano de conta", kDicaCentro}},
         "cmdnatelap",
         "cmdcancelarp"},
        {Grafico::Receber,
         "picreceber",
         "Gráfico de Contas a receber - receitas",
         "chkdatar",
         "cbodata1r",
         "cbodata2r",
         "chkestatusr",
         "frameestatusr",
         "optconcluidor",
         "optpendenter",
         false,
         {{"chkclir", "Filtrar dados por Cliente", kDicaParte, "cboclir", &F::filtraparte, &F::parte, "Combo1", nullptr,
           true},
          {"chkorigemr", "Filtrar dados por conta origem", kDicaConta, "cboorigemr", &F::filtraconta, &F::conta,
           "Combo1", nullptr, true},
          {"chkdescricaor", "Filtrar dados por descrição / Plano de contas", kDicaConta, "cbodescricaor",
           &F::filtradescricao, &F::descricao, "Digite a descricão ou selecione um plano de conta", kDicaCentro}},
         "cmdnatelar",
         "cmdcancelarr"},
        {Grafico::Bancario,
         "picmovimento",
         "Gráfico de Movimentos bancário",
         "chkdatab",
         "cbodata1b",
         "cbodata2b",
         "chkestatusb",
         "frameestatusb",
         "optconcluidob",
         "optpendenteb",
         true,
         {{"chkdestinob", "Filtrar dados por conta destino", kDicaParte, "cbodestinob", &F::filtradestino, &F::destino},
          {"chkorigemb", "Filtrar dados por conta origem", kDicaConta, "cboorigemb", &F::filtraconta, &F::conta}},
         "cmdnatelab",
         "cmdcancelarb"},
        {Grafico::DespRec,
         "picdesprec",
         "Gráfico de despesas x receitas",
         "chkdatadr",
         "cbodata1dr",
         "cbodata2dr",
         "chkestatusdr",
         "Frame1",
         "optconcluidodr",
         "optpendentedr",
         false,
         {{"chkcontadr", "Filtrar dados por conta origem", kDicaConta, "cbocontadr", &F::filtraconta, &F::conta}},
         "cmdgradr",
         "cmdcanceladr"},
    };
    return t;
}

const Painel &painel(Grafico g)
{
    // g must be one of the four values that have a row here.
    return paineis()[size_t(g)];
}

// What the load puts into the pick lists: every row of a table, in the
// table's order.
struct Carga {
    const char *sql, *coluna;
    std::vector<const char *> caixas;
    // Each table is read once however many boxes it fills.
    bool mostraultimo; // the box shows the last name read; else it keeps its prompt
};

const std::vector<Carga> &cargas()
{
    // The bank names fill five boxes spread over all four panels.
    static const std::vector<Carga> t = {
        {"Select * from pcontapagar", "descricao", {"cbodescricaop"}, false},
        {"Select * from pcontareceber", "descricao", {"cbodescricaor"}, false},
        {"select * from banco", "banco", {"cboorigemp", "cboorigemb", "cbodestinob", "cboorigemr", "cbocontadr"}, true},
        {"select * from fornecedor", "nome", {"cbofornecedorp"}, true},
        {"select * from cliente", "nome", {"cboclir"}, true},
    };
    return t;
}

QFont negrito(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

template <class W> W *frmconfgrafico::criar(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    // Every name in the tables must be unique across the panels, since controle finds a control by
    // name alone.
    controles_.insert(QByteArray(nome), w);
    return w;
}

frmconfgrafico::frmconfgrafico() : Form(nullptr, Qt::Window)
{
    setObjectName("frmconfgrafico");
    setWindowTitle(u("Configurar gráfico"));
    setClientTwips(kLargura, kAltura);
    setFixedSize(size());
    setBackgroundPicture(false); // the panels paint "fundo.gif"
    // Built in the table's order, each panel covering the whole client area.
    for (const Painel &p : paineis())
        montar(p.grafico);
    // Lists load after every panel exists, since carregar finds each box by its name.
    carregar();
}

void frmconfgrafico::montar(Grafico g)
{
    const Painel &d = painel(g);
    Form *pic = criar(new Form(this), d.pic);
    // Indexed by the enum value, as paineis() is.
    pics_[int(g)] = pic;
    place(pic, 0, 0, kLargura, kAltura);
    pic->setAutoFillBackground(true); // a panel in front hides the one behind
    pic->hide();

    auto *titulo = new QLabel(u(d.titulo), pic);
    titulo->setFont(negrito(titulo->font()));
    titulo->setAlignment(Qt::AlignCenter);
    place(titulo, 120, 120, kLinha, 315);
    auto *linha1 = new QFrame(pic);
    linha1->setFrameShape(QFrame::HLine);
    place(linha1, 120, 480, kLinha, 30);

    // Ticked enables the controls, cleared disables them; their dates,
    // options and texts stay as they are.
    const auto liga = [this](QCheckBox *chk, std::vector<QWidget *> alvos) {
        // Starts disabled, matching the check box, which a new QCheckBox leaves unticked.
        for (QWidget *w : alvos)
            w->setEnabled(false);
        // toggled fires only on a change, so the initial disabling above is what holds until the
        // first tick.
        connect(chk, &QCheckBox::toggled, this, [alvos](bool on) {
            for (QWidget *w : alvos)
                w->setEnabled(on);
        });
    };
    const auto caixa = [&](const char *nome, const char *legenda, const char *dica) {
        auto *chk = criar(new QCheckBox(u(legenda), pic), nome);
        chk->setFont(negrito(chk->font()));
        chk->setToolTip(u(dica));
        return chk;
    };

    // Running vertical position in twips; the date block takes 990 of it.
    int y = 600;
    QCheckBox *chkdata = caixa(d.chkdata, "Filtrar dados por data", kDicaData);
    place(chkdata, 120, y, kLinha, 255);
    auto *entre = new QLabel(u("Mostrar apenas dados entre:"), pic);
    entre->setAlignment(Qt::AlignCenter);
    place(entre, 120, y + 285, kLinha, 255);
    auto *d1 = criar(new DateBox(pic), d.data1);
    place(d1, 240, y + 555, kData, 315);
    auto *e = new QLabel(u("e"), pic);
    e->setAlignment(Qt::AlignCenter);
    // Along the row: d1 from 240 to 2550, "e" from 2550 to 3030, d2 from 3030 to 5340, the lines'
    // right edge.
    place(e, 240 + kData, y + 585, 480, 255);
    auto *d2 = criar(new DateBox(pic), d.data2);
    place(d2, 720 + kData, y + 555, kData, 315);
    liga(chkdata, {d2, d1});
    y += 990;

    QCheckBox *chkestatus = caixa(d.chkestatus, "Filtrar dados por Estatus", kDicaEstatus);
    place(chkestatus, 120, y, kLinha, 255);
    QGroupBox *frame = criar(new QGroupBox(pic), d.frame);
    auto *concluido = criar(new QRadioButton(u("Apenas Concluído"), frame), d.optconcluido);
    auto *pendente = criar(new QRadioButton(u("Apenas Pendente"), frame), d.optpendente);
    // Stacked options need a 735-high frame and move y by 1140; side by side, 495 and 900.
    if (d.opcoesempilhadas) {
        place(frame, 240, y + 285, kCampo, 735);
        place(concluido, 120, 120, kCampo - 240, 255);
        place(pendente, 120, 405, kCampo - 240, 255);
        y += 1140;
    } else {
        place(frame, 240, y + 285, kCampo, 495);
        place(concluido, 120, 150, kCampo / 2 - 120, 255);
        place(pendente, kCampo / 2, 150, kCampo / 2 - 120, 255);
        y += 900;
    }
    // Neither option is selected until the user picks one.
    auto *grupo = new QButtonGroup(pic);
    grupo->addButton(concluido);
    grupo->addButton(pendente);
    // The frame is disabled with its options, so the whole block greys out.
    liga(chkestatus, {frame, concluido, pendente});

    // Each list filter takes 720 twips; for payables the separator lands at 600 + 990 + 900 + 3 ×
    // 720 = 4650, and Cancelar ends at 4650 + 615 + 435 = 5700, inside the 5820 height.
    for (const Caixa &c : d.caixas) {
        QCheckBox *chk = caixa(c.chk, c.legenda, c.dica);
        place(chk, 120, y, kLinha, 255);
        auto *cbo = criar(new QComboBox(pic), c.cbo);
        cbo->setEditable(true);
        // Typed text is never added to the list as a new item.
        cbo->setInsertPolicy(QComboBox::NoInsert);
        cbo->setMaxVisibleItems(20);
        cbo->setEditText(u(c.texto0));
        cbo->lineEdit()->setCursorPosition(0); // a long prompt reads from its start
        if (c.dicacaixa)
            cbo->setToolTip(u(c.dicacaixa));
        place(cbo, 240, y + 285, kCampo, 315);
        if (c.sopicklist) {
            // Made on the first pick-only box and shared by every later one.
            if (!campos_)
                campos_ = new campos::Campos(this);
            campos_->campo(cbo, {.pintura = campos::Pintura::Nenhuma,
                                 .enter = false,
                                 .atalhos = false,
                                 .digitacao = campos::Digitacao::Nenhuma});
        }
        liga(chk, {cbo});
        y += 720;
    }

    auto *linha2 = new QFrame(pic);
    linha2->setFrameShape(QFrame::HLine);
    place(linha2, 120, y, kLinha, 30);
    auto *cmd = criar(new QPushButton(u("Visualizar gráfico na tela"), pic), d.cmd);
    place(cmd, 120, y + 120, kLinha, 435);
    auto *cancelar = criar(new QPushButton(u("Cancelar"), pic), d.cmdcancelar);
    place(cancelar, 120, y + 615, kLinha, 435);
    // The chart is captured by value, so each button runs its own panel.
    connect(cmd, &QPushButton::clicked, this, [this, g] { executar(g); });
    connect(cancelar, &QPushButton::clicked, this, [this] { close(); });
}

void frmconfgrafico::carregar()
{
    // Each step runs whatever happened to the one before; a list that cannot
    // be read stays empty, without a message. The connection is the one open.
    for (const Carga &c : cargas()) {
        // One read per row of cargas(), its names given to every box the row lists.
        const QStringList nomes = listas::ler(u(c.sql), u(c.coluna));
        for (const char *nome : c.caixas)
            listas::acrescentar(controle<QComboBox>(nome), nomes, c.mostraultimo);
    }
}

void frmconfgrafico::mostrar(Grafico g)
{
    pics_[int(g)]->show();
    pics_[int(g)]->raise();
}

Filtros frmconfgrafico::filtros(Grafico g) const
{
    const Painel &d = painel(g);
    Filtros f;
    f.grafico = g;
    // Every value is read whether or not its box is ticked; the filtra flags tell which ones
    // apply.
    f.filtradata = controle<QCheckBox>(d.chkdata)->isChecked();
    f.de = controle<DateBox>(d.data1)->date();
    f.ate = controle<DateBox>(d.data2)->date();
    f.filtraestatus = controle<QCheckBox>(d.chkestatus)->isChecked();
    // With neither option picked, pendente is false, the same as when "Apenas Concluído" is
    // picked.
    f.pendente = controle<QRadioButton>(d.optpendente)->isChecked();
    for (const Caixa &c : d.caixas) {
        const QComboBox *cbo = controle<QComboBox>(c.cbo);
        f.*c.filtra = controle<QCheckBox>(c.chk)->isChecked();
        f.*c.texto = cbo->currentText();
        // Whether the text is one of the box's names; the pick-only boxes
        // match whole names whatever it says.
        const bool escolhido = listas::escolhido(cbo);
        // The member pointer tells which field the box fills; the party boxes have no such flag
        // and set none.
        if (c.texto == &Filtros::conta)
            f.contaescolhida = escolhido;
        else if (c.texto == &Filtros::descricao)
            f.descricaoescolhida = escolhido;
        else if (c.texto == &Filtros::destino)
            f.destinoescolhido = escolhido;
    }
    return f;
}

void frmconfgrafico::executar(Grafico g)
{
    // When graficos::mostrar returns false the window stays open with its choices.
    if (graficos::mostrar(filtros(g)))
        close();
}

void abrirconfgrafico(Grafico g)
{
    // The window is shown first, then the chosen panel is raised in front of the others.
    auto *w = forms::form<frmconfgrafico>();
    w->show();
    w->mostrar(g);
    w->raise();
    w->activateWindow();
}
