/*
 * Builds the program's pop-up menus from menus::menuspop() and wires each item, found by object
 * name, to what it does. Items bound with ligar act on the main window and do nothing while it is
 * not loaded; items bound with ligarsempre run either way and receive the main window or null.
 * Period items write into the main window's filter box and reload its list, while the movement
 * order and view items store the choice through opcoes or modcontas and keep their checked marks
 * in step. Leaf items that no binding reached are disabled at the end.
 */
#include "shell/frmmenuspop.h"
#include "contacts/frmcontatos.h"
#include "contacts/frmhistorico.h"

#include "analysis/frmcomparacao.h"
#include "analysis/frmgerenciamento.h"
#include "bank/frmdatabanco.h"
#include "bank/frmextrato.h"
#include "data/conexao.h"
#include "data/modcontas.h"
#include "forecast/frmpormes.h"
#include "forecast/frmprojecao.h"
#include "ledger/frmcentro.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "reports/custom/frmconfrelatorio.h"
#include "reports/custom/frmconfrelatorio2.h"
#include "reports/period/comandos.h"
#include "shell/baixa.h"
#include "shell/frmconfigsoft.h"
#include "shell/frmprincipal.h"
#include "shell/impressaolistas.h"
#include "shell/menus.h"
#include "shell/opcoes.h"
#include "statistics/estperiodo.h"
#include "statistics/frmconfgrafico.h"
#include "statistics/frmestforncli.h"
#include "statistics/frmvencimento.h"
#include "statistics/retcadastros.h"
#include "stock/frmordemserv.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QProxyStyle>
#include <exception>
#include <functional>

namespace {

// The pop-up menus show their pictures at 32 × 32.
class IconesGrandes : public QProxyStyle {
public:
    // Only the small icon size, the one menus use for item pictures, is changed; every other
    // metric comes from the base style.
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        if (m == PM_SmallIconSize)
            return 32;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// The items act on the main window; without it they do nothing.
frmprincipal *principal()
{
    // loaded is checked before form, so a main window that is not loaded gives null instead of
    // being asked for.
    return forms::loaded<frmprincipal>() ? forms::form<frmprincipal>() : nullptr;
}

// A period item of the payables or receivables menu: the value goes into the
// list's period box (without the box's own handler), the list's filters are
// saved and the list is reloaded.
void periodo(frmprincipal &p, baixa::Livro livro, const QString &valor)
{
    // Pagar writes to cbofiltrop and reloads the payables; any other ledger goes to cbofiltror and
    // the receivables.
    if (livro == baixa::Livro::Pagar) {
        p.cbofiltrop->setEditText(valor);
        p.salvartudopagar();
        p.listarpagar();
    } else {
        p.cbofiltror->setEditText(valor);
        p.salvartudoreceber();
        p.listarreceber();
    }
}

// Gets W's window from forms::form and brings it to the front with focus.
template <class W> void mostrarjanela()
{
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
}

void efetuarbaixa(frmprincipal &p, baixa::Livro livro)
{
    const bool pagar = livro == baixa::Livro::Pagar;
    // prepararlista receives 0 for payables and 1 for receivables before settling.
    p.prepararlista(pagar ? 0 : 1);
    // On a false result nothing is reloaded; otherwise the ledger's list and the bank list are
    // both refilled.
    if (!baixa::efetuarbaixa(livro, pagar ? *p.lstpagar : *p.lstreceber))
        return;
    if (pagar)
        p.listarpagar();
    else
        p.listarreceber();
    p.listarbancos();
}

} // namespace

// The style is made without a parent and parented to this window below, so it is deleted with the
// form; the menus only use it through setStyle.
frmmenuspop::frmmenuspop() : estilo_(new IconesGrandes)
{
    setObjectName("frmmenuspop");
    setWindowTitle(QStringLiteral("Menus"));
    estilo_->setParent(this);
    // A failed connection is reported but the menus are still built and wired.
    try {
        data::abrirconexao();
    } catch (const std::exception &e) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + QString::fromUtf8(e.what()), dlg::Critical,
                    QStringLiteral("erro"));
    }

    // montar returns the actions keyed by object name; the four pop-up menus are then looked up in
    // that map by their names.
    acoes_ = menus::montar(menus::menuspop(), this, nullptr);
    poppagar = menus::menu(acoes_, "poppagar");
    popreceber = menus::menu(acoes_, "popreceber");
    popmovimento = menus::menu(acoes_, "popmovimento");
    popcaixa = menus::menu(acoes_, "popcaixa");
    // Only actions that own a submenu get the 32-pixel style.
    for (QAction *a : std::as_const(acoes_))
        if (a->menu())
            a->menu()->setStyle(estilo_);
    ligar();
}

frmmenuspop::~frmmenuspop() = default;

// Returns null for a name that is not in the built menus.
QAction *frmmenuspop::item(const QString &nome) const
{
    return acoes_.value(nome);
}

void frmmenuspop::ligar()
{
    using Acao = std::function<void(frmprincipal &)>;
    using AcaoSempre = std::function<void(frmprincipal *)>;
    // Every bound object name goes into ligados; the last loop disables each leaf item whose name
    // is missing from it.
    QSet<QString> ligados;
    // An item that acts on the main window (and does nothing without it).
    auto ligar = [&](const char *nome, Acao acao) {
        QAction *a = acoes_.value(QString::fromUtf8(nome));
        // A name absent from the built menus is skipped silently, so its binding never happens and
        // no action is disabled because of it.
        if (!a)
            return;
        ligados.insert(a->objectName());
        // principal() is asked at each trigger, not at binding time, so an item starts working
        // once the main window is loaded later.
        connect(a, &QAction::triggered, this, [acao = std::move(acao)] {
            if (frmprincipal *p = principal())
                acao(*p);
        });
    };
    // An item that stores a choice whether or not the main window is there.
    auto ligarsempre = [&](const char *nome, AcaoSempre acao) {
        QAction *a = acoes_.value(QString::fromUtf8(nome));
        if (!a)
            return;
        ligados.insert(a->objectName());
        // The action runs on every trigger; each lambda here must cope with a null main window.
        connect(a, &QAction::triggered, this, [acao = std::move(acao)] { acao(principal()); });
    };
    using baixa::Livro;

    // ---- main-window commands
    ligar("popadicionarpagar", [](frmprincipal &p) { p.adicionarpagar(); });
    ligar("popmultiplos", [](frmprincipal &p) { p.multiplospagar(); });
    ligar("popalterarpagar", [](frmprincipal &p) { p.alterarpagar(); });
    ligar("popremoverpagar", [](frmprincipal &p) { p.removerpagar(); });
    ligar("popadicionarreceber", [](frmprincipal &p) { p.adicionarreceber(); });
    ligar("popmultiplosreceber", [](frmprincipal &p) { p.multiplosreceber(); });
    ligar("popalterarreceber", [](frmprincipal &p) { p.alterarreceber(); });
    ligar("popremoverreceber", [](frmprincipal &p) { p.removerreceber(); });
    ligar("popadicionarmov", [](frmprincipal &p) { p.adicionarmovimento(); });
    ligar("popalterarmov", [](frmprincipal &p) { p.alterarmovimento(); });
    ligar("popremovermov", [](frmprincipal &p) { p.removermovimento(); });
    ligar("popadicionarcaixa", [](frmprincipal &p) { p.adicionarbanco(); });
    ligar("popalterarcaixa", [](frmprincipal &p) { p.alterarbanco(); });
    ligar("popremovercaixa", [](frmprincipal &p) { p.removerbanco(); });
    // The centre windows open even without the main window.
    ligarsempre("popadcentrocusto", [](frmprincipal *) { mostrarjanela<frmcentrocusto>(); });
    ligarsempre("popadcentroluco", [](frmprincipal *) { mostrarjanela<frmcentrolucro>(); });
    // Day, month and year reports of the two ledgers.
    ligarsempre("popretdiapagar", [](frmprincipal *) { retdiadesp(); });
    ligarsempre("popretmespagar", [](frmprincipal *) { retmesdesp(); });
    ligarsempre("popretanopagar", [](frmprincipal *) { retanualdesp(); });
    ligarsempre("popretdiareceber", [](frmprincipal *) { retdialucros(); });
    ligarsempre("popmes", [](frmprincipal *) { retmeslucros(); });
    ligarsempre("popanoreceber", [](frmprincipal *) { retanuallucros(); });
    ligarsempre("popcliente", [](frmprincipal *) { mostrarclientes(); });
    ligarsempre("mnuforncedor", [](frmprincipal *) { mostrarfornecedores(); });
    ligarsempre("pophistoricocli", [](frmprincipal *) { abrirfincli(); });
    ligarsempre("pophistoricoforn", [](frmprincipal *) { abrirfinforn(); });
    ligar("mnpoprecebopagar", [](frmprincipal &p) { p.recibopagar(); });
    ligar("popreciboreceber", [](frmprincipal &p) { p.reciboreceber(); });

    // ---- list prints
    using impressaolistas::Lista;
    ligar("mnuimrpimirpagar", [](frmprincipal &p) { impressaolistas::imprimirlista(p, Lista::Pagar); });
    ligar("mnuimprimirreceber", [](frmprincipal &p) { impressaolistas::imprimirlista(p, Lista::Receber); });
    ligar("mnuimprimirmovimento", [](frmprincipal &p) { impressaolistas::imprimirlista(p, Lista::Movimento); });
    ligar("mnuimprimirdados", [](frmprincipal &p) { impressaolistas::imprimirdados(p); });

    // ---- management windows
    ligar("mnudesppagar", [](frmprincipal &) { abrirgerenciamento(modcontas::Livro::Pagar); });
    ligar("mnugenrec", [](frmprincipal &) { abrirgerenciamento(modcontas::Livro::Receber); });
    // ---- comparisons of two months or two years
    ligarsempre("mnucomparapagar", [](frmprincipal *) { compdesp(); });
    ligarsempre("mnucomprec", [](frmprincipal *) { comprec(); });
    // ---- a month against a goal
    ligarsempre("mnuprojecaopagar", [](frmprincipal *) { metadesp(); });
    ligarsempre("mnumetarec", [](frmprincipal *) { metarec(); });
    // ---- a year month by month
    using pormes::Base;
    ligarsempre("mnuvermespagar", [](frmprincipal *) { contaspormes(Base::Data, modcontas::Livro::Pagar); });
    ligarsempre("mnuvermesrec", [](frmprincipal *) { contaspormes(Base::Data, modcontas::Livro::Receber); });
    ligarsempre("mnuvencpormespagar", [](frmprincipal *) { contaspormes(Base::Vencimento, modcontas::Livro::Pagar); });
    ligarsempre("mnuvenpormesrec", [](frmprincipal *) { contaspormes(Base::Vencimento, modcontas::Livro::Receber); });

    // ---- centre reports
    ligar("popretcentrocusto", [](frmprincipal &) { abrircentro(centros::Centro::Custo); });
    ligar("popretcentrolucro", [](frmprincipal &) { abrircentro(centros::Centro::Lucro); });
    // ---- custom reports and the register reports
    ligarsempre("popretperpagar", [](frmprincipal *) { abrirconfrelatorio(confrelatorio::Tipo::Pagar); });
    ligarsempre("popretreceber", [](frmprincipal *) { abrirconfrelatorio(confrelatorio::Tipo::Receber); });
    ligarsempre("popretbancario", [](frmprincipal *) { abrirconfrelatorio(confrelatorio::Tipo::Movimento); });
    ligarsempre("popestoqueret1", [](frmprincipal *) { abrirconfrelatorio(confrelatorio::Tipo::Estoque); });
    // Both stock report items open the same Estoque setup.
    ligarsempre("popestoqueret2", [](frmprincipal *) { abrirconfrelatorio(confrelatorio::Tipo::Estoque); });
    ligarsempre("retcliente", [](frmprincipal *) { retcadastros::retcliente(); });
    ligarsempre("popretforn", [](frmprincipal *) { retcadastros::retfornecedor(); });
    // ---- balances of the accounts
    ligarsempre("mnuestbanco", [](frmprincipal *) { abrirdatabanco(); });
    ligarsempre("mnusaldobanco", [](frmprincipal *) { abrirsaldodia(); });
    ligarsempre("mnuextrato", [](frmprincipal *) { abrirextrato(); });

    // ---- period statistics and charts, due lists
    ligarsempre("popestpagar", [](frmprincipal *) { estpagar(); });
    ligarsempre("popestdiapagar", [](frmprincipal *) { estdiadesp(); });
    ligarsempre("popestmespagar", [](frmprincipal *) { estmesdesp(); });
    ligarsempre("popestanopagar", [](frmprincipal *) { estanualdesp(); });
    ligarsempre("popestreceber", [](frmprincipal *) { estreceber(); });
    ligarsempre("popestdiareceber", [](frmprincipal *) { estdialucros(); });
    ligarsempre("popestmesreceber", [](frmprincipal *) { estmeslucros(); });
    ligarsempre("popestanoreceber", [](frmprincipal *) { estanuallucros(); });
    ligarsempre("popestbancario", [](frmprincipal *) { estmovimento(); });
    ligarsempre("popgradiapagar", [](frmprincipal *) { gradiadesp(); });
    ligarsempre("popgramespagar", [](frmprincipal *) { gramesdesp(); });
    ligarsempre("popgranopagar", [](frmprincipal *) { graanualdesp(); });
    ligarsempre("popgradiareceber", [](frmprincipal *) { gradialucros(); });
    ligarsempre("popgramesreceber", [](frmprincipal *) { grameslucros(); });
    ligarsempre("popgraanoreceber", [](frmprincipal *) { graanuallucros(); });
    // Custom charts.
    ligarsempre("popgrapagar", [](frmprincipal *) { abrirconfgrafico(graficos::Grafico::Pagar); });
    ligarsempre("popgraficoreceber", [](frmprincipal *) { abrirconfgrafico(graficos::Grafico::Receber); });
    ligarsempre("popgraficobancario", [](frmprincipal *) { abrirconfgrafico(graficos::Grafico::Bancario); });
    ligarsempre("popvencpagar", [](frmprincipal *) { vencmespagar(); });
    ligarsempre("popvencmesreceber", [](frmprincipal *) { vencmesreceber(); });
    // ---- totals per customer, supplier, centre and product
    ligarsempre("popestcliente", [](frmprincipal *) { estcliente(); });
    ligarsempre("popestforn", [](frmprincipal *) { estfornecedor(); });
    ligarsempre("popestcentrocusto", [](frmprincipal *) { estplanopagar(); });
    ligarsempre("popestcentrolucro", [](frmprincipal *) { estplanoreceber(); });
    ligarsempre("popestoqueest1", [](frmprincipal *) { estestoque(); });
    // Both stock statistics items run the same estestoque.
    ligarsempre("popestoqueest2", [](frmprincipal *) { estestoque(); });

    // ---- settling
    ligar("popbaixapagar", [](frmprincipal &p) { efetuarbaixa(p, Livro::Pagar); });
    // Settling needs the main window because it works on the selected rows of its lists.
    ligar("popbaixareceber", [](frmprincipal &p) { efetuarbaixa(p, Livro::Receber); });

    // ---- periods of the payables and receivables lists
    struct Periodo {
        const char *pagar, *receber, *valor;
    };
    // Each row binds a payables item and a receivables item to the same filter text, which goes
    // into the period box as is; for example "Ultimos 7 dias" is set by popvis7pagar and
    // mnuvis7receber.
    static const Periodo periodos[] = {
        {"popvistodospagar", "popvistodosreceber", "Todos os dados"},
        {"popvisdiapagar", "popvisdiareceber", "Apenas do dia"},
        {"popvis7pagar", "mnuvis7receber", "Ultimos 7 dias"},
        {"mnuvis15pagar", "mnuvis15receber", "Ultimos 15 dias"},
        {"popvismespagar", "mnuvismesreceber", "Apenas deste mês"},
        {"popvisanopagar", "mnuvisanoreceber", "Apenas deste ano"},
    };
    for (const Periodo &pe : periodos) {
        const QString valor = QString::fromUtf8(pe.valor);
        // valor is captured by copy, so each lambda keeps its own text after the loop ends.
        ligar(pe.pagar, [valor](frmprincipal &p) { periodo(p, Livro::Pagar, valor); });
        ligar(pe.receber, [valor](frmprincipal &p) { periodo(p, Livro::Receber, valor); });
    }

    // ---- movements: direction, sort column and viewing choice
    QAction *asc = acoes_.value("popordemasc3");
    QAction *desc = acoes_.value("popordemdesc3");
    ligarsempre("popordemasc3", [asc, desc](frmprincipal *p) {
        // true stores ascending order; the movement list is reloaded only when the main window is
        // loaded.
        opcoes::definirordem(true);
        asc->setChecked(true);
        desc->setChecked(false);
        if (p)
            p->listarbancario();
    });
    ligarsempre("popordemdesc3", [asc, desc](frmprincipal *p) {
        opcoes::definirordem(false);
        desc->setChecked(true);
        asc->setChecked(false);
        if (p)
            p->listarbancario();
    });
    struct Organizar {
        const char *item, *clausula;
    };
    // Each clause starts with a space and is stored as is in modcontas::orderbybancario before the
    // reload.
    static const Organizar organizar[] = {
        {"poporgdatabancario", " Order by Data"},     {"poporgtipobancario", " Order by movimento"},
        {"poporgorigembancario", " Order by origem"}, {"poporgdestinobancario", " Order by destino"},
        {"poporgvalorbancario", " Order by valor"},   {"poporgestatusbancario", " Order by estatus"},
    };
    for (const Organizar &o : organizar) {
        const QString clausula = QString::fromUtf8(o.clausula);
        ligarsempre(o.item, [clausula](frmprincipal *p) {
            modcontas::orderbybancario = clausula;
            if (p)
                p->listarbancario();
        });
    }
    QAction *todos = acoes_.value("popvistodosbancario");
    QAction *mes = acoes_.value("popvismesbancario");
    QAction *ano = acoes_.value("popvisanosbancario");
    // The order is: store the choice, reload the list if possible, set the three checked marks,
    // then show the notice built from today's date; an empty notice shows no box.
    auto visualizar = [todos, mes, ano](frmprincipal *p, opcoes::Visualizar v) {
        opcoes::gravarvisualizar(v);
        if (p)
            p->listarbancario();
        todos->setChecked(v == opcoes::Visualizar::Todos);
        mes->setChecked(v == opcoes::Visualizar::Mes);
        ano->setChecked(v == opcoes::Visualizar::Ano);
        const QString aviso = opcoes::avisovisualizar(v, appclock::today());
        if (!aviso.isEmpty())
            dlg::msgbox(aviso, dlg::Information, QStringLiteral("Aviso"));
    };
    ligarsempre("popvistodosbancario", [visualizar](frmprincipal *p) { visualizar(p, opcoes::Visualizar::Todos); });
    ligarsempre("popvisanosbancario", [visualizar](frmprincipal *p) { visualizar(p, opcoes::Visualizar::Ano); });
    ligarsempre("popvismesbancario", [visualizar](frmprincipal *p) { visualizar(p, opcoes::Visualizar::Mes); });

    // ---- the settings window
    for (const char *nome : {"popconfig1", "popconfig2", "popconfig3"})
        ligarsempre(nome, [](frmprincipal *) {
            // All three settings items open the same settings window and bring it to the front.
            frmconfigsoft *w = forms::form<frmconfigsoft>();
            w->show();
            w->raise();
            w->activateWindow();
        });

    // ---- the service order, with nothing of the selected row
    for (const char *nome : {"mnuordemserv1", "mnuordemserv2"})
        ligarsempre(nome, [](frmprincipal *) { mostrarordemservico(); });

    // Items whose windows are not part of the program yet, and the
    // receivables' order items, which have nothing to order, stay disabled.
    for (QAction *a : std::as_const(acoes_))
        if (!a->menu() && !ligados.contains(a->objectName()))
            a->setEnabled(false);
}
