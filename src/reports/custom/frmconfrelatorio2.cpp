#include "reports/custom/frmconfrelatorio2.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "ledger/campos.h"
#include "output/frmrelatorio.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/icons.h"
#include "platform/listview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using centros::Centro;

namespace {

using ui::u;

using ui::named;

// Pending window events run; what the user types or clicks waits for the
// report's end, as under the busy window everywhere.
void rende()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Shows the report window with the report's list filled and its heading and
// period; its caption and other texts stay as they were.
frmrelatorio *mostrar(const centros::Pedido &p, const data::Recordset &rs)
{
    const centros::Instancia &in = centros::instancia(p.centro);
    auto *w = forms::form<frmrelatorio>();
    w->show();
    ListModel *m = w->mostrarlista(in.lista)->listModel();
    const std::vector<ListModel::CellText> cells = centros::celulas(p.centro);
    for (size_t i = 0; i < cells.size() && int(i) < m->columnCount(); ++i)
        m->column(int(i)).text = cells[i];
    m->setRows(rs.shared());
    w->lbltipo->setText(u(in.tipo));
    w->lblsubtitulo->setText(centros::subtitulo(p));
    return w;
}

} // namespace

frmconfrelatorio2::frmconfrelatorio2() : Form(nullptr, Qt::Window)
{
    setObjectName("frmconfrelatorio2");
    setWindowTitle(u("Relatório de centro de custo"));
    setClientTwips(5760, 3780);
    setFixedSize(size());
    setBackgroundPicture(false); // the panels paint it
    montar(custo, Centro::Custo);
    montar(lucro, Centro::Lucro);
}

void frmconfrelatorio2::montar(Painel &p, Centro c)
{
    const centros::Instancia &in = centros::instancia(c);
    p.pic = named(new Form(this), in.pic);
    place(p.pic, 0, 0, 5760, 3780);
    p.pic->setAutoFillBackground(true); // a panel in front hides the one behind, picture or not
    p.pic->hide();
    QWidget *w = p.pic;

    p.titulo = named(new QLabel(u(in.titulo), w), "lbltitulo");
    QFont f = p.titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    p.titulo->setFont(f);
    p.titulo->setAlignment(Qt::AlignCenter);
    place(p.titulo, 120, 120, 5520, 375);
    auto *linha = new QFrame(w);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    place(linha, 120, 540, 5520, 30);

    place(new QLabel(u("Baseado em:"), w), 120, 690, 1200, 255);
    p.optdata = named(new QRadioButton(u("Data de Cadastro"), w), in.optdata);
    place(p.optdata, 1320, 690, 1860, 255);
    p.optvenc = named(new QRadioButton(u("Data de Vencimento"), w), in.optvenc);
    place(p.optvenc, 3240, 690, 2400, 255);
    p.optdata->setChecked(true);
    auto *base = new QButtonGroup(w);
    base->addButton(p.optdata);
    base->addButton(p.optvenc);

    place(new QLabel(u("Selecione a data:"), w), 120, 1080, 5520, 255);
    p.cbodata1 = named(new DateBox(w), in.cbodata1);
    place(p.cbodata1, 120, 1350, 2460, 315);
    auto *e = new QLabel(u("e"), w);
    e->setAlignment(Qt::AlignCenter);
    place(e, 2580, 1380, 480, 255);
    p.cbodata2 = named(new DateBox(w), in.cbodata2);
    place(p.cbodata2, 3060, 1350, 2580, 315);

    place(new QLabel(u(in.rotulo), w), 120, 1800, 5520, 255);
    p.cbocentro = named(new QComboBox(w), in.cbocentro);
    p.cbocentro->setEditable(true);
    p.cbocentro->setMaxVisibleItems(20);
    place(p.cbocentro, 120, 2070, 5520, 315);
    // A centre is picked from the list, never typed.
    auto *campos = new campos::Campos(this);
    campos->campo(p.cbocentro, {.pintura = campos::Pintura::Nenhuma,
                                .enter = false,
                                .atalhos = false,
                                .digitacao = campos::Digitacao::Nenhuma});

    p.cmdrelatorio =
        named(new QPushButton(icons::get("relatorio"), u("Visualizar relatório na tela"), w), in.cmdrelatorio);
    p.cmdrelatorio->setIconSize(QSize(24, 24));
    place(p.cmdrelatorio, 120, 2550, 5520, 555);
    p.cmdcancela = named(new QPushButton(u("Cancelar"), w), in.cmdcancela);
    place(p.cmdcancela, 120, 3180, 5520, 435);
    connect(p.cmdrelatorio, &QPushButton::clicked, this, [this, c] { relatorio(c); });
    connect(p.cmdcancela, &QPushButton::clicked, this, [this] { close(); });
}

void frmconfrelatorio2::preencher(Centro c)
{
    QComboBox *box = painel(c).cbocentro;
    box->clear();
    QStringList nomes;
    try {
        nomes = centros::lercentros(data::conexao(), c);
    } catch (const data::DbError &) {
        // As the classic fill: a list that cannot be read stays empty.
    }
    box->addItems(nomes);
    box->setEditText(nomes.isEmpty() ? QString() : nomes.last());
}

void frmconfrelatorio2::centrocusto()
{
    preencher(Centro::Custo);
}

void frmconfrelatorio2::centrolucro()
{
    preencher(Centro::Lucro);
}

void frmconfrelatorio2::relatorio(Centro c)
{
    if (rodando_)
        return;
    Painel &p = painel(c);
    const centros::Instancia &in = centros::instancia(c);
    if (p.cbodata1->isEmpty() || p.cbodata2->isEmpty()) {
        dlg::msgbox(u("As datas que deseja filtrar devem ser definidas!"), dlg::Exclamation, u("Erro"));
        return;
    }
    if (p.cbocentro->currentText().trimmed().isEmpty()) {
        dlg::msgbox(u(in.semcentro), dlg::Exclamation);
        return;
    }
    centros::Pedido pedido;
    pedido.centro = c;
    pedido.vencimento = !p.optdata->isChecked();
    pedido.de = p.cbodata1->date();
    pedido.ate = p.cbodata2->date();
    pedido.nome = p.cbocentro->currentText();

    data::Recordset rs;
    try {
        rs = centros::consultar(data::conexao(), pedido);
    } catch (const data::DbError &e) {
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, u("Erro"));
        return;
    }
    if (rs.recordCount() == 0) {
        dlg::msgbox(u("A pesquisa não retornou resultados!"), dlg::Information, u("Info"));
        return;
    }

    // The events that run meanwhile find the buttons disabled and a close
    // waiting for the end; the counters are this call's own.
    rodando_ = true;
    const QList<QPushButton *> botoes = findChildren<QPushButton *>();
    for (QPushButton *b : botoes)
        b->setEnabled(false);
    const QPointer<frmconfrelatorio2> self(this);

    QPointer<frmrelatorio> janela = mostrar(pedido, rs);
    const int n = rs.recordCount();
    frmcarregando *busy = busy::start(QString(), n); // runs the pending events once
    QElapsedTimer pausa;
    pausa.start();
    const centros::Totais t = centros::somar(rs.store(), [&](int linha) {
        busy->progressobarra->setCurrent(linha);
        // Often enough for the window to keep painting, seldom enough to cost nothing.
        if (in.rendeporlinha && pausa.elapsed() >= 30) {
            rende();
            pausa.restart();
        }
    });
    if (!in.rendeporlinha)
        rende();
    busy::finish();

    // The report window may have been closed meanwhile: a new one gets the rows.
    if (!janela)
        janela = mostrar(pedido, rs);
    janela->lblgeral->setText(centros::geral(pedido, t));
    janela->listavisivel()->viewport()->update();

    if (!self)
        return;
    rodando_ = false;
    for (QPushButton *b : botoes)
        b->setEnabled(true);
    close();
}

void frmconfrelatorio2::closeEvent(QCloseEvent *e)
{
    // A report that is reading its rows closes the window when it ends.
    if (rodando_) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

void abrircentro(Centro c)
{
    auto *w = forms::form<frmconfrelatorio2>();
    w->show();
    frmconfrelatorio2::Painel &p = w->painel(c);
    p.pic->show();
    p.pic->raise(); // the other panel, if shown, stays behind with its choices
    w->setWindowTitle(QString::fromUtf8(centros::instancia(c).legenda));
    if (c == Centro::Custo)
        w->centrocusto();
    else
        w->centrolucro();
    w->raise();
    w->activateWindow();
}
