// The main window's menu bar, tool bar, list buttons and the lists' right
// click. Every command is a menu item's action; the tool bar and the buttons
// under the lists trigger those actions (or, for the window's own commands,
// an action of the button), so a button is enabled exactly when its command
// is.
#include "analysis/frmcomparacao.h"
#include "analysis/frmgerenciamento.h"
#include "contacts/frmcontatos.h"
#include "contacts/frmhistorico.h"
#include "analysis/frmrelacaodesluc.h"
#include "mail/frmviaemail.h"
#include "bank/frmextrato.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "forecast/frmfluxo.h"
#include "forecast/frmpormes.h"
#include "forecast/frmprojecao.h"
#include "ledger/frmcalendario.h"
#include "ledger/frmcentro.h"
#include "ledger/frmjurosdesconto.h"
#include "ledger/frmjurosparcelado.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/icons.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio.h"
#include "reports/custom/frmconfrelatorio2.h"
#include "reports/custom/frmgeradorret.h"
#include "reports/period/comandos.h"
#include "shell/backup.h"
#include "shell/frmgerenciarlogin.h"
#include "shell/frmloginsoft.h"
#include "shell/configsoft.h"
#include "shell/frmconfigsoft.h"
#include "shell/frmdica.h"
#include "shell/frmestsoftware.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"
#include "shell/menus.h"
#include "shell/opcoes.h"
#include "statistics/estperiodo.h"
#include "statistics/frmconfgrafico.h"
#include "statistics/frmestforncli.h"
#include "statistics/frmvencimento.h"
#include "statistics/retcadastros.h"
#include "stock/frmcompromisso.h"
#include "stock/frmestoque.h"
#include "stock/frmordemserv.h"
#include "stock/frmretcompromisso.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

// `destino` is enabled while `origem` is.
template <class W> void seguir(QAction *origem, W *destino)
{
    // Copying the state once here matters because QAction::changed fires only on later changes, so
    // without it a target would start enabled even when its source begins disabled. The signal
    // fires for any property change (text, icon, check mark), so the lambda re-reads the enabled
    // flag each time. Because `destino` is the connection's context, the link ends when the target
    // is destroyed.
    destino->setEnabled(origem->isEnabled());
    QObject::connect(origem, &QAction::changed, destino,
                     [origem, destino] { destino->setEnabled(origem->isEnabled()); });
}

// An action that runs another one.
QAction *repetir(QAction *alvo, const QString &nome, const QString &legenda, QObject *parent)
{
    // The new action belongs to `parent`, so it is deleted with it. It has no command of its own:
    // triggering it calls `alvo->trigger()`, which runs the command connected to `alvo` and, for a
    // checkable `alvo`, turns that action's mark over as a menu click would.
    auto *a = new QAction(legenda, parent);
    a->setObjectName(nome);
    // `alvo` is the context object, so the forwarding stops once the target action is destroyed.
    // Any number of copies can point at the same target, as the tool bar and its drop-down entries
    // do.
    QObject::connect(a, &QAction::triggered, alvo, [alvo] { alvo->trigger(); });
    seguir(alvo, a);
    return a;
}

// Makes a window visible, loading it on first use.
template <class W> void mostrar()
{
    // forms::form gives the one instance of W. show, raise and activateWindow together bring a
    // window that is already open but hidden or behind others to the front, so a second menu click
    // never opens a second copy.
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
}

// This is called from the switch's triggered handler, when the checkable action has already turned
// its mark over, so it stores the new state: "1" when checked, "0" otherwise. carregarfontes
// compares the start setting with "1" in the same way.
void interruptor(QAction *a, const settings::Key &chave)
{
    settings::set(chave, a->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

// The list views and the buttons under them must already exist: the right-click wiring uses the
// list pointers, and findChild looks the buttons up by object name. The switch lambdas read the
// mnu* fields, so those are assigned before anything is connected.
void frmprincipal::criarmenus()
{
    // The hash maps an object name to its action. value() gives nullptr for a name the menu
    // description lacks, so the fields below can be null, which is why carregarfontes checks
    // mnuiniciar before using it.
    const QHash<QString, QAction *> acoes = menus::montar(menus::menuprincipal(), this, menuBar());
    menuBar()->setObjectName("menuprincipal");
    mnulogininiciar = acoes.value("mnulogininiciar");
    mnuatualizarsaldo = acoes.value("mnuatualizarsaldo");
    mnuexibirprincipal = acoes.value("mnuexibirprincipal");
    mnualertavenc = acoes.value("mnualertavenc");
    mnuiniciar = acoes.value("mnuiniciar");
    mnudicadia = acoes.value("mnudicadia");
    mnusair = acoes.value("mnusair");

    // ---- what each item does; an item not listed here belongs to a window
    // that is not part of the program yet and stays disabled.
    const QHash<QString, std::function<void()>> comandos = {
        {"mnucaddespesas", [this] { adicionarpagar(); }},
        {"mnucadrececeber", [this] { adicionarreceber(); }},
        {"mnucadbancario", [this] { adicionarmovimento(); }},
        {"mnucadbancos", [this] { adicionarbanco(); }},
        {"mnucentrocusto", [] { mostrar<frmcentrocusto>(); }},
        {"mnucentrolucro", [] { mostrar<frmcentrolucro>(); }},
        {"mnusair", [this] { sair(); }},
        {"mnuclientes", [] { mostrarclientes(); }},
        // Suppliers and the financial histories.
        {"mnufornecedores", [] { mostrarfornecedores(); }},
        {"mnufincli", [] { abrirfincli(); }},
        {"mnufinforn", [] { abrirfinforn(); }},

        // Appointments: the list and the three reports.
        {"mnucomp", [] { mostrarcompromissos(); }},
        {"mnuretcompgeral", [] { relatoriocompromissos(compromissos::Relatorio::Geral); }},
        {"mnuretcompmes", [] { relatoriocompromissos(compromissos::Relatorio::Mes); }},
        {"mnuretcompdia", [] { relatoriocompromissos(compromissos::Relatorio::Dia); }},
        // The stock window.
        {"mnucestoque", [] { mostrarestoque(); }},
        // The service order.
        {"mnuordemserv", [] { mostrarordemservico(); }},
        // Management and the relation of expenses and revenues per account.
        {"mnugerendesp", [] { abrirgerenciamento(modcontas::Livro::Pagar); }},
        {"mnugerenlucros", [] { abrirgerenciamento(modcontas::Livro::Receber); }},
        {"mnulucrosdesp", [] { abrirrelacao(); }},
        // The e-mail window on its report or statistics panel.
        {"mnuretviaemail", [] { abrirrelatorioemail(); }},
        {"mnuestviaemail", [] { abrirestatisticasemail(); }},
        // Comparisons of two months or two years.
        {"mnucompdesp", [] { compdesp(); }},
        {"mnucomprec", [] { comprec(); }},
        // A month against a goal.
        {"mnumetadesp", [] { metadesp(); }},
        {"mnumetarec", [] { metarec(); }},
        // A year month by month, by entry or due date.
        {"mnuviscontmespagar", [] { contaspormes(pormes::Base::Data, pormes::Livro::Pagar); }},
        {"mnuviscontmesreceber", [] { contaspormes(pormes::Base::Data, pormes::Livro::Receber); }},
        {"mnuvisvencpagar", [] { contaspormes(pormes::Base::Vencimento, pormes::Livro::Pagar); }},
        {"mnuvisvencreceber", [] { contaspormes(pormes::Base::Vencimento, pormes::Livro::Receber); }},
        // The integrated report of the three ledgers.
        {"mnuretint", [] { mostrar<frmgeradorret>(); }},
        // Centre reports.
        {"mnuretcentrocusto", [] { abrircentro(centros::Centro::Custo); }},
        {"mnuretcentrolucro", [] { abrircentro(centros::Centro::Lucro); }},
        // Custom reports and the register reports.
        {"mnuretpagar", [] { abrirconfrelatorio(confrelatorio::Tipo::Pagar); }},
        {"mnuretreceber", [] { abrirconfrelatorio(confrelatorio::Tipo::Receber); }},
        {"mnuretbancario", [] { abrirconfrelatorio(confrelatorio::Tipo::Movimento); }},
        {"mnuestoque", [] { abrirconfrelatorio(confrelatorio::Tipo::Estoque); }},
        {"mnuretcliente", [] { retcadastros::retcliente(); }},
        {"mnuretfornecedor", [] { retcadastros::retfornecedor(); }},
        // Day, month and year views and reports.
        {"mnudiapagar", [] { porperiodo::visao(porperiodo::Livro::Pagar, porperiodo::Periodo::Dia); }},
        {"mnudiareceber", [] { porperiodo::visao(porperiodo::Livro::Receber, porperiodo::Periodo::Dia); }},
        {"mnudibancario", [] { porperiodo::visao(porperiodo::Livro::Bancario, porperiodo::Periodo::Dia); }},
        {"mnumespagar", [] { porperiodo::visao(porperiodo::Livro::Pagar, porperiodo::Periodo::Mes); }},
        {"mnumesreceber", [] { porperiodo::visao(porperiodo::Livro::Receber, porperiodo::Periodo::Mes); }},
        {"mnumesbancario", [] { porperiodo::visao(porperiodo::Livro::Bancario, porperiodo::Periodo::Mes); }},
        {"mnuanualpagar", [] { porperiodo::visao(porperiodo::Livro::Pagar, porperiodo::Periodo::Ano); }},
        {"mnuanualreceber", [] { porperiodo::visao(porperiodo::Livro::Receber, porperiodo::Periodo::Ano); }},
        {"mnuanualbancario", [] { porperiodo::visao(porperiodo::Livro::Bancario, porperiodo::Periodo::Ano); }},
        {"mnuretdiadesp", [] { retdiadesp(); }},
        {"mnuretdialucros", [] { retdialucros(); }},
        {"mnuretdiabancario", [] { porperiodo::relatorio(porperiodo::Livro::Bancario, porperiodo::Periodo::Dia); }},
        {"mnuretmesdespesas", [] { retmesdesp(); }},
        {"mnuretmeslucros", [] { retmeslucros(); }},
        {"mnuretmesbancario", [] { porperiodo::relatorio(porperiodo::Livro::Bancario, porperiodo::Periodo::Mes); }},
        {"mnuretanualdespesas", [] { retanualdesp(); }},
        {"mnuretanolucros", [] { retanuallucros(); }},
        {"mnuretanualbancario", [] { porperiodo::relatorio(porperiodo::Livro::Bancario, porperiodo::Periodo::Ano); }},
        // Bank statement.
        {"mnuextrato", [] { abrirextrato(); }},
        // Period statistics and charts of the ledgers, and the due lists.
        {"mnuestpagar", [] { estpagar(); }},
        {"mnuestreceber", [] { estreceber(); }},
        {"mnuestbancario", [] { estmovimento(); }},
        {"mnuestdiadesp", [] { estdiadesp(); }},
        {"mnuestdialucros", [] { estdialucros(); }},
        {"mnuestdiabancario", [] { estperiodo::estatistica(estperiodo::Livro::Bancario, estperiodo::Faixa::Dia); }},
        {"mnuestmesdesp", [] { estmesdesp(); }},
        {"mnuestmeslucros", [] { estmeslucros(); }},
        {"mnuestmesbancario", [] { estperiodo::estatistica(estperiodo::Livro::Bancario, estperiodo::Faixa::Mes); }},
        {"mnuestanualdesp", [] { estanualdesp(); }},
        {"mnuestanuallucros", [] { estanuallucros(); }},
        {"mnuestanualbancario", [] { estperiodo::estatistica(estperiodo::Livro::Bancario, estperiodo::Faixa::Ano); }},
        {"mnugradiadesp", [] { gradiadesp(); }},
        {"mnugralucrosdia", [] { gradialucros(); }},
        {"mnugrabancdia", [] { estperiodo::grafico(estperiodo::Livro::Bancario, estperiodo::Faixa::Dia); }},
        {"mnugradespmes", [] { gramesdesp(); }},
        {"mnugralucrosmes", [] { grameslucros(); }},
        {"mnugrabancmes", [] { estperiodo::grafico(estperiodo::Livro::Bancario, estperiodo::Faixa::Mes); }},
        {"mnugraanualdesp", [] { graanualdesp(); }},
        {"mnugraabuallucros", [] { graanuallucros(); }},
        {"mnugrabancarioanual", [] { estperiodo::grafico(estperiodo::Livro::Bancario, estperiodo::Faixa::Ano); }},
        // Custom charts.
        {"mnugrapagar", [] { abrirconfgrafico(graficos::Grafico::Pagar); }},
        {"mnugrareceber", [] { abrirconfgrafico(graficos::Grafico::Receber); }},
        {"mnugrabancario", [] { abrirconfgrafico(graficos::Grafico::Bancario); }},
        {"mnugradesprec", [] { abrirconfgrafico(graficos::Grafico::DespRec); }},
        {"mnuvencpagar", [] { vencmespagar(); }},
        {"mnuvencreceber", [] { vencmesreceber(); }},
        // Totals per customer, supplier, centre and product.
        {"mnuestcli", [] { estcliente(); }},
        {"mnuestforn", [] { estfornecedor(); }},
        {"mnuestplanopagar", [] { estplanopagar(); }},
        {"mnuestplanoreceber", [] { estplanoreceber(); }},
        {"mnuestestoque", [] { estestoque(); }},
        {"mnuresumovendas", [] { resumovendas(); }},
        // Cash-flow forecast.
        {"mnuretfxgeral", [] { abrirfluxo(QStringLiteral("geral")); }},
        {"mnuretfxpagar", [] { abrirfluxo(QStringLiteral("pagar")); }},
        {"mnuretfxreceber", [] { abrirfluxo(QStringLiteral("receber")); }},
        // Users, lock, backup and restore.
        {"mnuconflogin", [] { mostrar<frmgerenciarlogin>(); }},
        {"mnubloquearsoft", [] { frmloginsoft::bloquear(); }},
        {"mnurealizarbak", [] { backup::realizarbackup(); }},
        {"mnurestbak", [this] { backup::restaurarbackup(this); }},

        // Switches: the action has already turned its mark over.
        {"mnulogininiciar", [this] { opcoes::gravarexigirlogin(mnulogininiciar->isChecked()); }},
        {"mnualertavenc", [this] { interruptor(mnualertavenc, settings::key::AlertasVencimento); }},
        {"mnuatualizarsaldo", [this] { interruptor(mnuatualizarsaldo, settings::key::AtualizarSaldo); }},
        {"mnuexibirprincipal",
         [this] {
             // The setting is written first, so it already holds the new state when the message
             // box is shown or the lists are reloaded.
             interruptor(mnuexibirprincipal, settings::key::ExibirPrincipal);
             if (!mnuexibirprincipal->isChecked()) {
                 // When the option is unchecked, the message explains this, and then the
                 // picprincipal panel is shown and raised so that it covers the data on the main
                 // page.
                 dlg::msgbox(QStringLiteral("Quando está opção está desmarcada o software não mostra os dados "
                                            "cadastrados na página principal, para exibir novamente estes dados "
                                            "basta marcar está opção!"),
                             dlg::Information, QStringLiteral("Info"));
                 picprincipal->show();
                 picprincipal->raise();
             } else {
                 // When the option is checked again, the cover is hidden, the four lists
                 // (payables, receivables, movements, accounts) are reloaded, and fonts and row
                 // colours are applied again through CarregarConfigSoft.
                 picprincipal->hide();
                 listarpagar();
                 listarreceber();
                 listarbancario();
                 listarbancos();
                 CarregarConfigSoft();
             }
         }},

        // Settings, start with the desktop, tips, statistics and the tools' windows.
        {"mnuconfigsoft", [] { mostrar<frmconfigsoft>(); }},
        {"mnuiniciar", [this] { configsoft::iniciar(mnuiniciar->isChecked()); }},
        {"mnudicadia", [this] { interruptor(mnudicadia, settings::key::ExibirDicaDoDia); }},
        {"mnumostrardicadia", [] { frmdica::mostraragora(); }},
        {"mnuestsoftware", [] { mostrar<frmestsoftware>(); }},
        {"mnucal", [] { mostrar<frmcalendario>(); }},
        {"mnujurosdesc", [] { mostrar<frmjurosdesconto>(); }},
        {"mnujurosparcelas", [] { mostrar<frmjurosparcelado>(); }},

        // Tools and web pages.
        {"mnunotepad", [] { desktop::startProgram(QStringLiteral("editor")); }},
        {"mnucalc", [] { desktop::startProgram(QStringLiteral("calculator")); }},
        {"mnusoftware", [this] { abrirarquivo(menus::siteproduto(), this); }},
        {"mnumanual", [this] { abrirarquivo(menus::siteproduto(), this); }},
        {"mnucontato", [this] { abrirarquivo(menus::sitecontato(), this); }},
        {"mnukelvosoft", [this] { abrirarquivo(menus::siteinicio(), this); }},
    };
    // Actions that open a submenu carry no command and are skipped. Each remaining item is matched
    // by object name, so a name in the menu description has to match a key of `comandos` exactly,
    // or the item stays disabled.
    for (QAction *a : acoes) {
        if (a->menu())
            continue;
        const auto c = comandos.constFind(a->objectName());
        if (c == comandos.constEnd()) {
            a->setEnabled(false);
            continue;
        }
        // Using `this` as the context ties every command to the window's lifetime. A hash key
        // occurs only once, so each item gets at most one command.
        connect(a, &QAction::triggered, this, c.value());
    }

    // ---- tool bar
    tbrbarra = addToolBar(QStringLiteral("Barra de ferramentas"));
    tbrbarra->setObjectName("tbrbarra");
    // The bar is fixed in place. Its 32-pixel icons with the caption under them set the size that
    // the drop-down buttons below copy.
    tbrbarra->setMovable(false);
    tbrbarra->setFloatable(false);
    tbrbarra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrbarra->setIconSize(QSize(32, 32));
    // Each entry of the bar description is a separator, a simple button that stands in for a menu
    // item, or a drop-down button that gathers several items.
    for (const menus::Botao &b : menus::barra()) {
        const QString legenda = QString::fromUtf8(b.legenda);
        switch (b.tipo) {
        case menus::Botao::Separador:
            tbrbarra->addSeparator();
            break;
        case menus::Botao::Simples: {
            const QString chave = QString::fromUtf8(b.chave);
            QAction *a = nullptr;
            // The key "sair" calls menus::finalizar directly instead of repeating a menu action,
            // so this button is not tied to the enabled state of any menu item.
            if (chave == QLatin1String("sair")) {
                a = new QAction(legenda, tbrbarra);
                a->setObjectName(chave);
                connect(a, &QAction::triggered, this, [] { menus::finalizar(); });
            } else {
                // The button's key is first turned into a menu item name through botoesbarraitens,
                // and that item's action is then repeated. The button therefore runs the same
                // command and is enabled exactly when the menu item is.
                a = repetir(acoes.value(menus::botoesbarraitens().value(chave)), chave, legenda, tbrbarra);
            }
            a->setIcon(icons::get(QString::fromUtf8(b.icone)));
            tbrbarra->addAction(a);
            break;
        }
        case menus::Botao::Lista: {
            // The button is a child of the tool bar, and its menu is a child of the button, so the
            // menu and its repeated actions are deleted along with the bar.
            auto *botao = new QToolButton(tbrbarra);
            botao->setObjectName(QString::fromUtf8(b.nome));
            botao->setText(legenda);
            botao->setIcon(icons::get(QString::fromUtf8(b.icone)));
            botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            botao->setIconSize(tbrbarra->iconSize());
            // The face does nothing; the arrow opens the entries.
            botao->setPopupMode(QToolButton::MenuButtonPopup);
            auto *lista = new QMenu(botao);
            // Entries are grouped by comparing their `botao` text with this button's caption, not
            // its object name. A caption that no entry names leaves the list empty, and the button
            // then stays disabled.
            for (const menus::Entrada &e : menus::entradasbarra())
                if (legenda == QString::fromUtf8(e.botao))
                    lista->addAction(repetir(acoes.value(QString::fromUtf8(e.item)), QString::fromUtf8(e.chave),
                                             QString::fromUtf8(e.legenda), lista));
            botao->setMenu(lista);
            // Enabled while one of its entries is.
            auto atualizar = [botao, lista] {
                bool algum = false;
                for (QAction *e : lista->actions())
                    algum = algum || e->isEnabled();
                botao->setEnabled(algum);
            };
            for (QAction *e : lista->actions())
                connect(e, &QAction::changed, botao, atualizar);
            // This first evaluation sets the starting state, since the changed signals only report
            // later changes.
            atualizar();
            tbrbarra->addWidget(botao);
            break;
        }
        }
    }

    // ---- buttons under the lists
    const QHash<QString, std::function<void()>> proprios = {
        {"adicionarpagar", [this] { adicionarpagar(); }},
        {"multiplospagar", [this] { multiplospagar(); }},
        {"alterarpagar", [this] { alterarpagar(); }},
        {"removerpagar", [this] { removerpagar(); }},
        {"adicionarreceber", [this] { adicionarreceber(); }},
        {"multiplosreceber", [this] { multiplosreceber(); }},
        {"alterarreceber", [this] { alterarreceber(); }},
        {"removerreceber", [this] { removerreceber(); }},
        {"adicionarmovimento", [this] { adicionarmovimento(); }},
        {"alterarmovimento", [this] { alterarmovimento(); }},
        {"removermovimento", [this] { removermovimento(); }},
        {"adicionarbanco", [this] { adicionarbanco(); }},
        {"alterarbanco", [this] { alterarbanco(); }},
        {"removerbanco", [this] { removerbanco(); }},
        {"recibopagar", [this] { recibopagar(); }},
        {"reciboreceber", [this] { reciboreceber(); }},
    };
    // A button named in the description but not found among the window's children is skipped
    // without notice. The action name is looked up among the menu items first, so a button that
    // shares its name with a menu item follows that item.
    for (const menus::BotaoLista &b : menus::botoeslista()) {
        auto *botao = findChild<QPushButton *>(QString::fromUtf8(b.nome));
        if (!botao)
            continue;
        const QString acao = QString::fromUtf8(b.acao);
        QAction *alvo = acoes.value(acao);
        if (!alvo) {
            // A command of this window: the button's own action.
            alvo = new QAction(QString::fromUtf8(b.legenda), botao);
            alvo->setObjectName(botao->objectName());
            const auto c = proprios.constFind(acao);
            if (c != proprios.constEnd())
                connect(alvo, &QAction::triggered, this, c.value());
            else
                alvo->setEnabled(false);
        }
        // A click only triggers the action, so a command runs through one path whether it starts
        // from the menu, the tool bar or the button.
        connect(botao, &QPushButton::clicked, alvo, [alvo] { alvo->trigger(); });
        // The button copies the action's enabled state now and again whenever the action changes,
        // which keeps the button in step with its command.
        seguir(alvo, botao);
    }

    // ---- right click on the lists: the menu of the hidden pop-up window,
    // also on an empty list or below the rows (a click over a row selects it
    // first, so its commands act on that row).
    const std::pair<ListView *, QMenu * frmmenuspop::*> listas[] = {
        {lstpagar, &frmmenuspop::poppagar},
        {lstreceber, &frmmenuspop::popreceber},
        {lstmovimento, &frmmenuspop::popmovimento},
        {lstcaixabanco, &frmmenuspop::popcaixa},
    };
    // Each list is paired with a pointer to a member of frmmenuspop rather than to a menu, so the
    // pop-up window is fetched through forms::form only when the first right click happens. The
    // row index given by the signal is ignored.
    for (const auto &[lista, menu] : listas) {
        connect(lista, &ListView::contextRequested, this,
                [menu](const QPoint &pos, int) { (forms::form<frmmenuspop>()->*menu)->popup(pos); });
    }
}
