/*
 * Builds the custom report window from the confrelatorio table and runs its reports. The
 * constructor builds one hidden panel per report kind and then loads the pick lists. criar names
 * each control and records it in `controles_` under the table's name, the name later code passes
 * to `controle`. abrirconfrelatorio shows the window with one panel raised, and that panel's
 * button runs executar. executar gathers the panel's choices into personalizado::Escolhas,
 * queries, shows the rows in the report window and sums them while the interface keeps painting.
 * `rodando_` blocks a second run and any close until the sums end.
 */
#include "reports/custom/frmconfrelatorio.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "ledger/campos.h"
#include "ledger/listas.h"
#include "output/frmrelatorio.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "reports/custom/personalizado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using confrelatorio::Filtro;
using confrelatorio::Tipo;

namespace {

using ui::u;

// What the load puts into the pick lists: every row of a table, in the
// table's order, into each of the boxes.
struct Carga {
    const char *sql, *coluna;
    std::vector<const char *> caixas;
    bool mostraultimo; // the box shows the last name read; else it keeps its first text
};

// Read on the connection that is open when the window loads.
const std::vector<Carga> &cargasantes()
{
    // Both plan-of-account boxes keep the prompt montar put in them as their first text, since
    // mostraultimo is false.
    static const std::vector<Carga> t = {
        {"Select * from pcontapagar", "descricao", {"cbodescricaop"}, false},
        {"Select * from pcontareceber", "descricao", {"cbodescricaor"}, false},
    };
    return t;
}

// Read after the load has opened the connection.
const std::vector<Carga> &cargasdepois()
{
    // A single read of the bank table fills the origin boxes of three panels and the movement's
    // destination box.
    static const std::vector<Carga> t = {
        {"select * from banco", "banco", {"cboorigemp", "cboorigemb", "cbodestinob", "cboorigemr"}, true},
        {"select * from fornecedor", "nome", {"cbofornecedorp"}, true},
        {"select * from cliente", "nome", {"cboclir"}, true},
        {"select * from produto", "produto", {"cboprodutoe"}, true},
    };
    return t;
}

// Which text filter of the choices each filter check box gives.
using CampoCaixa = personalizado::Texto personalizado::Escolhas::*;

// A name absent from the table yields QHash's default value, a null member pointer, and executar
// then skips that box. The three party boxes (pagar supplier, receber client, stock supplier) all
// fill `parte`.
CampoCaixa campocaixa(const QByteArray &chk)
{
    using E = personalizado::Escolhas;
    static const QHash<QByteArray, CampoCaixa> t = {
        {"chkfornecedorp", &E::parte}, {"chkclir", &E::parte},           {"chkfornecedore", &E::parte},
        {"chkorigemp", &E::conta},     {"chkorigemr", &E::conta},        {"chkorigemb", &E::conta},
        {"chkdestinob", &E::destino},  {"chkdescricaop", &E::descricao}, {"chkdescricaor", &E::descricao},
        {"chkprodutoe", &E::produto},
    };
    return t.value(chk);
}

// Shows the report window with the report's list, emptied, then filled, and
// its heading and period line; the other lists are hidden.
frmrelatorio *mostrarrelatorio(const personalizado::Escolhas &e, const data::Recordset &rs)
{
    auto *w = forms::form<frmrelatorio>();
    w->show();
    ListModel *m = w->mostrarlista(personalizado::lista(e.relatorio))->listModel();
    const std::vector<ListModel::CellText> cells = personalizado::celulas(e.relatorio);
    // Only as many column texts are set as both the report gives and the model has, so a
    // difference in counts leaves extra columns as they were instead of indexing past either.
    for (size_t i = 0; i < cells.size() && int(i) < m->columnCount(); ++i)
        m->column(int(i)).text = cells[i];
    // The list shows the recordset's rows. The overall line `lblgeral` is left for executar to
    // fill after the sums.
    m->setRows(rs.shared());
    w->lbltipo->setText(personalizado::tipo(e.relatorio));
    w->lblsubtitulo->setText(personalizado::subtitulo(e));
    return w;
}

QGroupBox *moldura(QWidget *parent, const char *titulo)
{
    // A null title gives an untitled frame; the status options use one.
    return new QGroupBox(titulo ? u(titulo) : QString(), parent);
}

} // namespace

// Returns the same pointer, so creating, naming and recording a control fit in one expression.
template <class W> W *frmconfrelatorio::criar(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    controles_.insert(QByteArray(nome), w);
    return w;
}

// The window has a fixed size of 8172 by 6768 twips. All four panels are built before carregar
// because the loads look up their boxes by name among the panels' controls.
frmconfrelatorio::frmconfrelatorio() : Form(nullptr, Qt::Window)
{
    setObjectName("frmconfrelatorio");
    setWindowTitle(u("Configurar relatório"));
    setClientTwips(8172, 6768);
    setFixedSize(size());
    setBackgroundPicture(false); // the panels paint "fundo.gif"
    for (Tipo t : confrelatorio::kTipos)
        montar(t);
    carregar();
}

void frmconfrelatorio::montar(Tipo t)
{
    const confrelatorio::Painel &d = confrelatorio::painel(t);
    // Each panel covers the whole window from (0,0), so mostrar only has to show one and raise it
    // above the others. pics_ is indexed by the enum's value.
    Form *pic = criar(new Form(this), d.pic);
    pics_[int(t)] = pic;
    place(pic, 0, 0, 8175, 6735);
    pic->setAutoFillBackground(true); // a panel in front hides the one behind, picture or not
    pic->hide();

    auto *titulo = new QLabel(u(d.titulo), pic);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    place(titulo, 120, 120, 7935, 375);

    // Every option pair has its own group: the panel's automatic
    // exclusivity would also reach the options inside its frames.
    const auto grupo = [pic](std::initializer_list<QRadioButton *> opcoes) {
        // The group is parented to the panel, which owns it. The first option passed is checked,
        // so base1, "Apenas Concluído" and "Crescente" start selected.
        auto *g = new QButtonGroup(pic);
        for (QRadioButton *o : opcoes)
            g->addButton(o);
        (*opcoes.begin())->setChecked(true);
    };

    place(new QLabel(u("Baseado em:"), pic), 120, 600, 1200, 255);
    auto *base1 = criar(new QRadioButton(u(d.base1), pic), d.optbase1);
    place(base1, 1320, 600, 2400, 255);
    auto *base2 = criar(new QRadioButton(u(d.base2), pic), d.optbase2);
    place(base2, 3840, 600, 2640, 255);
    // With base2ativa false, the second basis option stays disabled. Since grupo checks the first
    // option, it also stays unselected.
    base2->setEnabled(d.base2ativa);
    grupo({base1, base2});

    // y is the top, in twips, of the next filter, and each kind advances it by its own height:
    // dates 990, status 900, box 720. The pagar filters therefore start at 1020, 2010, 2910, 3630
    // and 4350.
    int y = 1020;
    for (const Filtro &fl : d.filtros) {
        auto *chk = criar(new QCheckBox(u(fl.legenda), pic), fl.chk);
        chk->setToolTip(u(fl.dica));
        place(chk, 120, y, 4560, 255);
        std::vector<QWidget *> alvos;
        switch (fl.tipo) {
        case Filtro::Datas: {
            place(new QLabel(u("Mostrar apenas dados entre:"), pic), 360, y + 285, 4080, 255);
            // controles holds the second box first (the order they are switched in).
            auto *d1 = criar(new DateBox(pic), fl.controles[1]);
            place(d1, 360, y + 555, 1860, 315);
            auto *e = new QLabel(u("e"), pic);
            e->setAlignment(Qt::AlignCenter);
            place(e, 2220, y + 585, 360, 255);
            auto *d2 = criar(new DateBox(pic), fl.controles[0]);
            place(d2, 2580, y + 555, 1860, 315);
            alvos = {d2, d1};
            y += 990;
            break;
        }
        case Filtro::Estatus: {
            QGroupBox *frame = criar(moldura(pic, nullptr), fl.controles[0]);
            place(frame, 360, y + 285, 4080, 495);
            auto *concluido = criar(new QRadioButton(u("Apenas Concluído"), frame), fl.controles[1]);
            place(concluido, 120, 150, 1900, 255);
            auto *pendente = criar(new QRadioButton(u("Apenas Pendente"), frame), fl.controles[2]);
            place(pendente, 2100, 150, 1900, 255);
            grupo({concluido, pendente});
            alvos = {frame, concluido, pendente};
            y += 900;
            break;
        }
        case Filtro::Caixa: {
            auto *cbo = criar(new QComboBox(pic), fl.controles[0]);
            cbo->setEditable(true);
            cbo->setInsertPolicy(QComboBox::NoInsert);
            cbo->setMaxVisibleItems(20);
            if (fl.texto) {
                cbo->setEditText(u(fl.texto));
                cbo->lineEdit()->setCursorPosition(0); // a long prompt reads from its start
            }
            if (fl.dicacaixa)
                cbo->setToolTip(u(fl.dicacaixa));
            place(cbo, 360, y + 285, 4080, 315);
            if (fl.sopicklist) {
                // Only a name picked from the list: typing is discarded.
                if (!campos_)
                    campos_ = new campos::Campos(this);
                campos_->campo(cbo, {.pintura = campos::Pintura::Nenhuma,
                                     .enter = false,
                                     .atalhos = false,
                                     .digitacao = campos::Digitacao::Nenhuma});
            }
            alvos = {cbo};
            y += 720;
            break;
        }
        }
        // Ticked enables the filter's controls, cleared disables them; their
        // dates, options and texts stay as they are.
        for (QWidget *w : alvos)
            w->setEnabled(false);
        // alvos is captured by copy, so each check box keeps its own list of controls after this
        // loop moves on.
        connect(chk, &QCheckBox::toggled, this, [alvos](bool on) {
            for (QWidget *w : alvos)
                w->setEnabled(on);
        });
    }

    // The sort frame grows with the option count, at 300 twips per option plus 420. The eight
    // pagar options give a height of 2820, and the "Na ordem" frame below starts at 1020 + 2400 +
    // 540 = 3960.
    const int n = int(d.ordens.size());
    QGroupBox *organizar = moldura(pic, "Organizar dados por");
    place(organizar, 4920, 1020, 3135, 300 * n + 420);
    std::vector<QRadioButton *> ordens;
    for (int i = 0; i < n; ++i) {
        const confrelatorio::Ordem &o = d.ordens[size_t(i)];
        auto *opt = criar(new QRadioButton(u(o.legenda), organizar), o.opt);
        place(opt, 180, 300 + 300 * i, 2820, 255);
        ordens.push_back(opt);
    }
    // The sort options get a group built here because grupo takes only a fixed initializer list.
    // As with grupo, the first option is checked.
    auto *gordem = new QButtonGroup(pic);
    for (QRadioButton *o : ordens)
        gordem->addButton(o);
    ordens.front()->setChecked(true);

    QGroupBox *naordem = moldura(pic, "Na ordem");
    place(naordem, 4920, 1020 + 300 * n + 540, 3135, 615);
    auto *asc = criar(new QRadioButton(u("Crescente"), naordem), d.optasc);
    place(asc, 180, 270, 1400, 255);
    auto *desc = criar(new QRadioButton(u("Decrescente"), naordem), d.optdesc);
    place(desc, 1560, 270, 1500, 255);
    grupo({asc, desc});

    auto *natela = criar(new QPushButton(u("Visualizar na tela"), pic), d.cmdnatela);
    place(natela, 4920, 5520, 3135, 495);
    auto *cancelar = criar(new QPushButton(u("Cancelar"), pic), d.cmdcancelar);
    place(cancelar, 4920, 6090, 3135, 435);
    // The report pointer is captured by value, so a click calls it with this window. A panel
    // without a report keeps its button disabled.
    if (const confrelatorio::Relatorio r = d.relatorio)
        connect(natela, &QPushButton::clicked, this, [this, r] { r(*this); });
    else
        natela->setEnabled(false);
    // Cancel asks for a close, and closeEvent refuses it while a report is summing.
    connect(cancelar, &QPushButton::clicked, this, [this] { close(); });
}

void frmconfrelatorio::carregar()
{
    // Each step runs whatever happened to the one before; a list that cannot
    // be read stays empty, without a message.
    const auto ler = [this](const Carga &c) {
        const QStringList nomes = listas::ler(u(c.sql), u(c.coluna));
        for (const char *nome : c.caixas)
            listas::acrescentar(controle<QComboBox>(nome), nomes, c.mostraultimo);
    };
    // campodata is emptied at each load and is set again only when a pagar or receber report runs.
    campodata.clear();
    for (const Carga &c : cargasantes())
        ler(c);
    data::abrirconexao();
    // The default order matches the first sort option, which montar selected. It stays in force
    // until a report sets the order through ordenar.
    orderbyrelatorio = QStringLiteral("Order by Data");
    for (const Carga &c : cargasdepois())
        ler(c);
}

void frmconfrelatorio::mostrar(Tipo t)
{
    // Panels shown earlier stay shown behind this one. Their filled background keeps them from
    // showing through.
    pics_[int(t)]->show();
    pics_[int(t)]->raise();
}

// The options are walked top to bottom and the first selected one is returned, with the last
// option as a catch-all. For stock with "Fornecedor" and "Entradas" selected, this gives "order by
// fornecedor"; with "Saídas - vendas" selected, it gives "order by cliente". Only an empty option
// list reaches the empty return.
QString frmconfrelatorio::clausulaordem(Tipo t) const
{
    const confrelatorio::Painel &d = confrelatorio::painel(t);
    const bool base2 = controle<QRadioButton>(d.optbase2)->isChecked();
    // The last option is in force when none of the others is selected.
    for (size_t i = 0; i < d.ordens.size(); ++i) {
        const confrelatorio::Ordem &o = d.ordens[i];
        if (i + 1 == d.ordens.size() || controle<QRadioButton>(o.opt)->isChecked())
            return QString::fromLatin1(base2 && o.clausula2 ? o.clausula2 : o.clausula);
    }
    return {};
}

void frmconfrelatorio::ordenar(Tipo t)
{
    orderbyrelatorio = clausulaordem(t);
    // A checked "Crescente" gives ASC; anything else gives DESC.
    ordemrelatorio = controle<QRadioButton>(confrelatorio::painel(t).optasc)->isChecked() ? QStringLiteral("ASC")
                                                                                          : QStringLiteral("DESC");
}

// forms::form gives the window, and mostrar raises the chosen kind's panel over any panel shown
// before.
void abrirconfrelatorio(Tipo t)
{
    auto *w = forms::form<frmconfrelatorio>();
    w->show();
    w->mostrar(t);
    w->raise();
    w->activateWindow();
}

void frmconfrelatorio::executar(Tipo t)
{
    // While a report is summing its rows, any further call returns at once, whichever panel it
    // comes from.
    if (rodando_)
        return;
    const confrelatorio::Painel &d = confrelatorio::painel(t);
    using personalizado::Relatorio;
    personalizado::Escolhas e;
    const bool base2 = controle<QRadioButton>(d.optbase2)->isChecked();
    switch (t) {
    case Tipo::Pagar:
        e.relatorio = Relatorio::Pagar;
        break;
    case Tipo::Receber:
        e.relatorio = Relatorio::Receber;
        break;
    case Tipo::Movimento:
        e.relatorio = Relatorio::Movimento;
        break;
    case Tipo::Estoque:
        // For stock, the basis chooses the report itself rather than a date column: the second
        // option means entries.
        e.relatorio = base2 ? Relatorio::Entradas : Relatorio::Vendas;
        break;
    }
    // Due dates apply only to pagar and receber. For the other two kinds, the second basis never
    // turns on vencimento.
    e.vencimento = base2 && (t == Tipo::Pagar || t == Tipo::Receber);
    for (const Filtro &f : d.filtros) {
        const bool marcado = controle<QCheckBox>(f.chk)->isChecked();
        switch (f.tipo) {
        case Filtro::Datas:
            e.filtradata = marcado;
            e.de = controle<DateBox>(f.controles[1])->date();
            e.ate = controle<DateBox>(f.controles[0])->date();
            break;
        case Filtro::Estatus:
            e.filtraestatus = marcado;
            // pendente false means "Apenas Concluído", the option selected at the start.
            e.pendente = controle<QRadioButton>(f.controles[2])->isChecked();
            break;
        case Filtro::Caixa: {
            if (const CampoCaixa campo = campocaixa(f.chk)) {
                const QComboBox *cbo = controle<QComboBox>(f.controles[0]);
                // campocaixa gives the member of Escolhas this box fills. That member stores
                // whether the box is ticked, its current text and what listas::escolhido reports
                // for the box.
                e.*campo = {marcado, cbo->currentText(), listas::escolhido(cbo)};
            }
            break;
        }
        }
    }
    if (t == Tipo::Pagar || t == Tipo::Receber)
        campodata = personalizado::campodata(e);
    // Only a ticked date filter needs both dates to be valid. An unticked filter is ignored
    // whatever its boxes hold.
    if (e.filtradata && (!e.de.isValid() || !e.ate.isValid())) {
        dlg::msgbox(personalizado::semdatas(), dlg::Exclamation, ui::u("Erro"));
        return;
    }
    // ordenar also updates the window's own order fields, and e copies them.
    ordenar(t);
    e.ordem = orderbyrelatorio;
    e.direcao = ordemrelatorio;

    data::Recordset rs;
    try {
        // A failed statement shows the read error with its message. rodando_ is not yet set and no
        // button has been touched, so the window stays as it was.
        rs = personalizado::consultar(data::conexao(), e);
    } catch (const data::DbError &err) {
        dlg::msgbox(data::textoErroLeitura() + err.message(), dlg::Critical, ui::u("Erro"));
        return;
    }
    // An empty result opens no report window and leaves this window open.
    if (rs.recordCount() == 0) {
        dlg::msgbox(ui::u("A pesquisa não retornou resultados"), dlg::Information, ui::u("Info"));
        return;
    }

    // The events that run meanwhile find the buttons disabled and a close
    // waiting for the end.
    rodando_ = true;
    // Only buttons enabled now are disabled and remembered, so a button that was already disabled
    // stays disabled afterwards.
    const QList<QPushButton *> botoes = findChildren<QPushButton *>();
    QList<QPushButton *> desligados;
    for (QPushButton *b : botoes)
        if (b->isEnabled()) {
            b->setEnabled(false);
            desligados << b;
        }
    // self becomes null if this window is destroyed during processEvents. After that, no member
    // may be touched.
    const QPointer<frmconfrelatorio> self(this);

    QPointer<frmrelatorio> janela = mostrarrelatorio(e, rs);
    frmcarregando *busy = busy::start(QString(), rs.recordCount()); // runs the pending events once
    QElapsedTimer pausa;
    pausa.start();
    // Progress follows the row number. processEvents runs about once every 30 ms or more and
    // excludes user input, so clicks and keys wait while painting and timers go on.
    const personalizado::Totais tot = personalizado::somar(e.relatorio, rs.store(), [&](int linha) {
        busy->progressobarra->setCurrent(linha);
        // Often enough for the windows to keep painting, seldom enough to cost nothing.
        if (pausa.elapsed() >= 30) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            pausa.restart();
        }
    });
    busy::finish();

    // The report window may have been closed meanwhile: a new one gets the rows.
    if (!janela)
        janela = mostrarrelatorio(e, rs);
    // The totals line is set only after the sums. The window then adjusts itself and repaints its
    // visible list.
    janela->lblgeral->setText(personalizado::geral(e, tot));
    janela->ajusteinicial();
    janela->listavisivel()->viewport()->update();

    // If this window was destroyed during the loop, it returns before touching its flag or
    // buttons.
    if (!self)
        return;
    rodando_ = false;
    for (QPushButton *b : desligados)
        b->setEnabled(true);
    // rodando_ is cleared first, so closeEvent accepts this close. The report window stays open.
    close();
}

void frmconfrelatorio::closeEvent(QCloseEvent *ev)
{
    // A report that is reading its rows closes the window when it ends.
    if (rodando_) {
        ev->ignore();
        return;
    }
    Form::closeEvent(ev);
}
