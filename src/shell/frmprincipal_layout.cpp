// The main window's layout, tab switch, list appearance and column layouts,
// and the loaders of the movements and accounts tabs.
#include "data/settings.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "shell/aparencia.h"
#include "shell/colunas.h"
#include "shell/frmprincipal.h"
#include "shell/listasprincipais.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <initializer_list>

namespace {

// Sizes in twips; a size below zero is not applied and the control keeps the one it had.
void largura(QWidget *w, double tw)
{
    if (tw >= 0)
        w->resize(twips::toPx(tw), w->height());
}

void altura(QWidget *w, double tw)
{
    if (tw >= 0)
        w->resize(w->width(), twips::toPx(tw));
}

void mesmalargura(QWidget *from, std::initializer_list<QWidget *> to)
{
    for (QWidget *w : to)
        w->resize(from->width(), w->height());
}

// A top given relative to the tab strip, on a tab page.
void topo(QWidget *w, double tw)
{
    w->move(w->x(), twips::toPx(tw - frmprincipal::kPageTop));
}

void mesmotopo(QWidget *from, std::initializer_list<QWidget *> to)
{
    for (QWidget *w : to)
        w->move(w->x(), from->y());
}

} // namespace

void frmprincipal::AjustarTela()
{
    // W is the window's inside width: the strips and lists end inside it,
    // whatever frame the desktop draws. H stands for the outer height of the
    // classic window, whose tab strip reached down to the status bar at
    // H - 1550: it is taken from the room the strip has here, so the lists and
    // the button rows keep their distance from the bottom edge whatever the
    // heights of this desktop's title bar, menu bar and tool bar.
    const double W = twips::fromPx(fundo->width());
    const double H = twips::fromPx(fundo->height() - xtab->y()) + 1550;

    largura(xtab, W);
    altura(xtab, H - 1550);

    largura(lstpagar, W - 250);
    mesmalargura(lstpagar, {pictoppagar, lblpagarest, pictoppagar2});
    topo(cmdadicionard, H - 2310);
    mesmotopo(cmdadicionard,
              {cmdmultiplosp, cmdalterard, cmdremoverd, cmdrecibod, cmdprojecaop, cmdhistoricoforn, cmdmesp});
    altura(lstpagar, H - 3815);
    topo(lblpagarest, H - 2610);

    mesmalargura(lstpagar, {lstreceber, pictopreceber, pictoprec2, lblreceberest});
    topo(cmdadicionarr, H - 2310);
    mesmotopo(cmdadicionarr,
              {cmdmultiplosr, cmdalterarr, cmdremoverr, cmdrecibor, cmdprojecoesr, cmdhistoricocli, cmdmesr});
    altura(lstreceber, H - 3815);
    topo(lblreceberest, H - 2610);

    mesmalargura(lstpagar, {lstmovimento});
    mesmalargura(lstmovimento, {pictopbancario, lblmovimentoest});
    topo(cmdadicionarm, H - 2280);
    mesmotopo(cmdadicionarm, {cmdalterarm, cmdremoverm, cmdconfbanc});
    altura(lstmovimento, H - 3495);
    topo(lblmovimentoest, H - 2640);

    mesmotopo(cmdadicionarm, {cmdadicionarb, cmdalterarb, cmdremoverb});
    altura(lstcaixabanco, H - 3165);
    mesmalargura(lstcaixabanco, {lblbanco});
    altura(txtresucaixa, H - 2585);
    largura(txtresucaixa, W - 7785);
    mesmalargura(txtresucaixa, {lblresumocaixa});
}

void frmprincipal::abaselecionada(int aba)
{
    switch (aba) {
    case 3:
        SalvarColuna();
        listarbancos();
        break;
    case 0:
        dadospagar();
        break;
    case 1:
        if (adiadas_[1])
            prepararlista(1); // its first fill gives the boxes their names too
        else
            dadosreceber();
        break;
    default:
        prepararlista(2); // the movements tab reloads nothing once filled
        break;
    }
}

void frmprincipal::CarregarConfigSoft()
{
    carregarfontes();
    carregarcores();
}

void frmprincipal::carregarfontes()
{
    namespace k = settings::key;
    if (settings::get(k::Iniciar) == QLatin1String("1") && mnuiniciar)
        mnuiniciar->setChecked(true);
    const QString tamanho = settings::get(k::TamanhoFonte);
    const QString nome = settings::get(k::Fontenome);
    const QString cor = settings::get(k::Corfonte);
    for (ListView *l : {lstpagar, lstreceber, lstmovimento, lstcaixabanco}) {
        aparencia::fonte(*l, tamanho, nome);
        aparencia::cortexto(*l, cor);
    }
}

void frmprincipal::carregarcores()
{
    // No pass of the event loop here: this runs inside the window's activation,
    // and a nested loop there may release a window Qt is still activating.
    for (ListView *l : {lstpagar, lstreceber, lstmovimento, lstcaixabanco})
        pintar(l);
}

void frmprincipal::pintar(ListView *lista)
{
    namespace k = settings::key;
    aparencia::pintarlinhas(*lista, settings::get(k::CorFundo1), settings::get(k::CorFundo2));
}

void frmprincipal::CarregarColuna()
{
    colunas::carregar(*lstpagar, paths::programFile(QStringLiteral("pagar.ini")), colunas::pagar());
    colunas::carregar(*lstreceber, paths::programFile(QStringLiteral("receber.ini")), colunas::receber());
    colunas::carregar(*lstmovimento, paths::programFile(QStringLiteral("bancario.ini")), colunas::bancario());
}

void frmprincipal::SalvarColuna()
{
    colunas::salvar(*lstpagar, paths::programFile(QStringLiteral("pagar.ini")), colunas::pagar());
    colunas::salvar(*lstreceber, paths::programFile(QStringLiteral("receber.ini")), colunas::receber());
    colunas::salvar(*lstmovimento, paths::programFile(QStringLiteral("bancario.ini")), colunas::bancario());
}

void frmprincipal::listarbancario()
{
    carregar(2, [this] {
        adiadas_[2] = false;
        modcontas::FiltroBancario f;
        f.periodo = cbofiltrom->currentText();
        f.tipo = cbotipom->currentText();
        f.organizar = cboorgm->currentText();
        f.crescente = optascm->isChecked();
        lblmovimentoest->setText(modcontas::listarbancario(f, *lstmovimento->listModel()));
        pintar(lstmovimento);
    });
}

void frmprincipal::listarbancos()
{
    carregar(3, [this] {
        if (modcontas::listarbancos(*lstcaixabanco->listModel()))
            txtresucaixa->setPlainText(modcontas::montarresumocaixa(*lstcaixabanco));
        pintar(lstcaixabanco);
    });
}
