/*
 * Tests the main window's menu bar, its tool bar and list buttons, and the pop-up menus against
 * the item tables in menus. The tests check tree shape, captions, enabled states, commands that
 * run, settings they write, and how right-clicks on the lists open menus. init gives each test a
 * fresh environment, a fixed clock and an open connection, and it counts calls to the finish
 * callback in finalizados_. cleanup closes every form and flushes deferred deletes, so the next
 * test starts with no windows. The helpers at the top turn menus and tables into sorted or ordered
 * string lists, so one QCOMPARE can check a whole tree or set of commands.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "data/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"
#include "shell/menus.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The test date. init pins the application clock to 10:00 on this day, so date-dependent results
// stay the same on every run. For example, a settled payable shows 15/03/2026, and the period
// filters split entries dated 2026/03/15, 2026/03/10 and 2025/12/31 the same way each time.
const QDate kHoje(2026, 3, 15);

void settle()
{
    // Runs queued events first, so a close or deleteLater issued by a command gets posted before
    // the flush below.
    QApplication::processEvents();
    // processEvents does not deliver DeferredDelete events, so they are sent here explicitly.
    // Without this, a window closed with deleteLater would still count as loaded when
    // forms::loaded is checked right after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 addLancamento(const QString &tabela, const QString &estatus, const QString &data, double valor)
{
    // Every entry gets the same filler fields. Both "data" and "vencimento" take the given date,
    // in "yyyy/MM/dd" form, so a period filter sees one date whichever column it uses.
    data::Fields f = {{"estatus", estatus}, {"origem", "Caixa"},  {"data", data},   {"descricao", "Geral"},
                      {"documento", "D "},  {"informacoes", " "}, {"valor", valor}, {"vencimento", data},
                      {"produto", "-"},     {"qtde", 0},          {"moeda", "R$"}};
    // The party column depends on the table: "pagar" rows get a "fornecedor", any other table gets
    // a "cliente".
    f.push_back({tabela == "pagar" ? "fornecedor" : "cliente", "Fulano"});
    // Returns whatever data::insert returns for the new row. The tests here ignore the result.
    return data::insert(data::conexao(), tabela, f);
}

// The menu tree under a menu as "parent/name" lines, "parent/-" for a separator.
void walk(QMenu *m, QStringList &out)
{
    // Each line is prefixed with the object name of the menu being walked, so a line names its
    // parent, as the table's "pai" field does.
    for (QAction *a : m->actions()) {
        out << m->objectName() + "/" + (a->isSeparator() ? QString("-") : a->objectName());
        // Recurses right after a submenu's own entry, depth first, so a submenu's items follow it
        // directly, in the same order as the flat table.
        if (a->menu())
            walk(a->menu(), out);
    }
}

// Builds the lines walk would give from a table, to compare the two trees line by line.
QStringList fromTable(const std::vector<menus::Item> &items)
{
    QStringList out;
    // Items with an empty parent are the menu-bar titles. walk never emits a line for those
    // because it starts inside them, so they are skipped here too.
    for (const menus::Item &i : items)
        if (*i.pai)
            out << QString::fromUtf8(i.pai) + "/" + (QString(i.legenda) == "-" ? QString("-") : QString(i.nome));
    return out;
}

// The commands that work now, one a line; everything else waits, disabled, for its window.
const QStringList kMenuEnabled = {
    "clientes",
    "cmdadicionarb",
    "cmdadicionard",
    "cmdadicionarm",
    "cmdadicionarr",
    "cmdalterarb",
    "cmdalterard",
    "cmdalterarm",
    "cmdalterarr",
    "cmdmultiplosp",
    "cmdmultiplosr",
    "cmdrecibod",
    "cmdrecibor",
    "cmdremoverb",
    "cmdremoverd",
    "cmdremoverm",
    "cmdremoverr",
    "comp",
    "estbancario",
    "estoque",
    "estpagar",
    "estreceber",
    "fornecedores",
    "grabancario",
    "grapagar",
    "grareceber",
    "mnualertavenc",
    "mnuanualbancario",
    "mnuanualpagar",
    "mnuanualreceber",
    "mnuatualizarsaldo",
    "mnubloquearsoft",
    "mnucadbancario",
    "mnucadbancos",
    "mnucaddespesas",
    "mnucadrececeber",
    "mnucal",
    "mnucalc",
    "mnucentrocusto",
    "mnucentrolucro",
    "mnucestoque",
    "mnuclientes",
    "mnucomp",
    "mnucompdesp",
    "mnucomprec",
    "mnuconfigsoft",
    "mnuconflogin",
    "mnucontato",
    "mnudiapagar",
    "mnudiareceber",
    "mnudibancario",
    "mnudicadia",
    "mnuestanualbancario",
    "mnuestanualdesp",
    "mnuestanuallucros",
    "mnuestbancario",
    "mnuestcli",
    "mnuestdiabancario",
    "mnuestdiadesp",
    "mnuestdialucros",
    "mnuestestoque",
    "mnuestforn",
    "mnuestmesbancario",
    "mnuestmesdesp",
    "mnuestmeslucros",
    "mnuestoque",
    "mnuestpagar",
    "mnuestplanopagar",
    "mnuestplanoreceber",
    "mnuestreceber",
    "mnuestsoftware",
    "mnuestviaemail",
    "mnuexibirprincipal",
    "mnuextrato",
    "mnufincli",
    "mnufinforn",
    "mnufornecedores",
    "mnugerendesp",
    "mnugerenlucros",
    "mnugraabuallucros",
    "mnugraanualdesp",
    "mnugrabancario",
    "mnugrabancarioanual",
    "mnugrabancdia",
    "mnugrabancmes",
    "mnugradespmes",
    "mnugradesprec",
    "mnugradiadesp",
    "mnugralucrosdia",
    "mnugralucrosmes",
    "mnugrapagar",
    "mnugrareceber",
    "mnuiniciar",
    "mnujurosdesc",
    "mnujurosparcelas",
    "mnukelvosoft",
    "mnulogininiciar",
    "mnulucrosdesp",
    "mnumanual",
    "mnumesbancario",
    "mnumespagar",
    "mnumesreceber",
    "mnumetadesp",
    "mnumetarec",
    "mnumostrardicadia",
    "mnunotepad",
    "mnuordemserv",
    "mnurealizarbak",
    "mnurestbak",
    "mnuresumovendas",
    "mnuretanolucros",
    "mnuretanualbancario",
    "mnuretanualdespesas",
    "mnuretbancario",
    "mnuretcentrocusto",
    "mnuretcentrolucro",
    "mnuretcliente",
    "mnuretcompdia",
    "mnuretcompgeral",
    "mnuretcompmes",
    "mnuretdiabancario",
    "mnuretdiadesp",
    "mnuretdialucros",
    "mnuretfornecedor",
    "mnuretfxgeral",
    "mnuretfxpagar",
    "mnuretfxreceber",
    "mnuretint",
    "mnuretmesbancario",
    "mnuretmesdespesas",
    "mnuretmeslucros",
    "mnuretpagar",
    "mnuretreceber",
    "mnuretviaemail",
    "mnusair",
    "mnusoftware",
    "mnuvencpagar",
    "mnuvencreceber",
    "mnuviscontmespagar",
    "mnuviscontmesreceber",
    "mnuvisvencpagar",
    "mnuvisvencreceber",
    "retbancario",
    "retclientes",
    "retfornecedores",
    "retpagar",
    "retreceber",
    "sair",
    "sobre",
};
// Pop-up counterpart of kMenuEnabled. Like that list, it must stay sorted and free of duplicates,
// because enabledCommands sorts and dedups before the QCOMPARE.
const QStringList kPopupEnabled = {
    "mnpoprecebopagar",
    "mnucomparapagar",
    "mnucomprec",
    "mnudesppagar",
    "mnuestbanco",
    "mnuextrato",
    "mnuforncedor",
    "mnugenrec",
    "mnuimprimirdados",
    "mnuimprimirmovimento",
    "mnuimprimirreceber",
    "mnuimrpimirpagar",
    "mnumetarec",
    "mnuordemserv1",
    "mnuordemserv2",
    "mnuprojecaopagar",
    "mnusaldobanco",
    "mnuvencpormespagar",
    "mnuvenpormesrec",
    "mnuvermespagar",
    "mnuvermesrec",
    "mnuvis15pagar",
    "mnuvis15receber",
    "mnuvis7receber",
    "mnuvisanoreceber",
    "mnuvismesreceber",
    "popadcentrocusto",
    "popadcentroluco",
    "popadicionarcaixa",
    "popadicionarmov",
    "popadicionarpagar",
    "popadicionarreceber",
    "popalterarcaixa",
    "popalterarmov",
    "popalterarpagar",
    "popalterarreceber",
    "popanoreceber",
    "popbaixapagar",
    "popbaixareceber",
    "popcliente",
    "popconfig1",
    "popconfig2",
    "popconfig3",
    "popestanopagar",
    "popestanoreceber",
    "popestbancario",
    "popestcentrocusto",
    "popestcentrolucro",
    "popestcliente",
    "popestdiapagar",
    "popestdiareceber",
    "popestforn",
    "popestmespagar",
    "popestmesreceber",
    "popestoqueest1",
    "popestoqueest2",
    "popestoqueret1",
    "popestoqueret2",
    "popestpagar",
    "popestreceber",
    "popgraanoreceber",
    "popgradiapagar",
    "popgradiareceber",
    "popgraficobancario",
    "popgraficoreceber",
    "popgramespagar",
    "popgramesreceber",
    "popgranopagar",
    "popgrapagar",
    "pophistoricocli",
    "pophistoricoforn",
    "popmes",
    "popmultiplos",
    "popmultiplosreceber",
    "popordemasc3",
    "popordemdesc3",
    "poporgdatabancario",
    "poporgdestinobancario",
    "poporgestatusbancario",
    "poporgorigembancario",
    "poporgtipobancario",
    "poporgvalorbancario",
    "popreciboreceber",
    "popremovercaixa",
    "popremovermov",
    "popremoverpagar",
    "popremoverreceber",
    "popretanopagar",
    "popretbancario",
    "popretcentrocusto",
    "popretcentrolucro",
    "popretdiapagar",
    "popretdiareceber",
    "popretforn",
    "popretmespagar",
    "popretperpagar",
    "popretreceber",
    "popvencmesreceber",
    "popvencpagar",
    "popvis7pagar",
    "popvisanopagar",
    "popvisanosbancario",
    "popvisdiapagar",
    "popvisdiareceber",
    "popvismesbancario",
    "popvismespagar",
    "popvistodosbancario",
    "popvistodospagar",
    "popvistodosreceber",
    "retcliente",
};

// Collects the names of enabled leaf commands. Submenu entries, separators and unnamed actions are
// left out, so only things a user can actually run are listed.
QStringList enabledCommands(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        if (!a->menu() && !a->isSeparator() && a->isEnabled() && !a->objectName().isEmpty())
            out << a->objectName();
    // Sorting makes the result independent of child order, so it can be compared with the sorted
    // constant lists.
    out.sort();
    // A name carried by more than one action is listed once. The constants therefore list each
    // name once, too.
    out.removeDuplicates();
    return out;
}

// A right-button press and release over a point of a list.
void rightClick(ListView *l, const QPoint &pos)
{
    // Press and release are both sent, because the menus are expected to open on the release and a
    // bare release without a press would not be a real click.
    QTest::mousePress(l->viewport(), Qt::RightButton, {}, pos);
    QTest::mouseRelease(l->viewport(), Qt::RightButton, {}, pos);
}

QPoint rowPoint(ListView *l, int row)
{
    // Aims at the centre of column 1 of the given row, so the point lies inside the row's visual
    // rectangle.
    return l->visualRect(l->model()->index(row, 1)).center();
}

} // namespace

// Test class run by the macro at the end. finalizados_ counts how often the finish callback set in
// init has been called during one test.
class MenusTest : public QObject {
    Q_OBJECT
    int finalizados_ = 0;

    // The main window is always fetched through forms::form rather than kept in a member, because
    // cleanup closes every form between tests.
    frmprincipal *janela() { return forms::form<frmprincipal>(); }
    QAction *acao(const QString &nome)
    {
        // Main-window actions are found by object name among the window's children.
        QAction *a = janela()->findChild<QAction *>(nome);
        // A missing name gives a warning naming the action and then a null pointer. The warning
        // shows which name broke before the caller fails on it.
        if (!a)
            qWarning("no action %s", qPrintable(nome));
        return a;
    }
    // Pop-up items are looked up through frmmenuspop::item, the same way the table check below
    // does it.
    QAction *pop(const QString &nome) { return forms::form<frmmenuspop>()->item(nome); }

private Q_SLOTS:
    void init()
    {
        // Resets the test environment first, so the clock and connection set next start from a
        // known state.
        testenv::fresh();
        appclock::set(QDateTime(kHoje, QTime(10, 0)));
        data::abrirconexao();
        // orderbybancario is a global that movementsOrderItems changes. It is cleared here so no
        // test sees an order clause left by an earlier one.
        modcontas::orderbybancario.clear();
        finalizados_ = 0;
        // Replaces the finish action with a counter, so tests can assert how many times it was
        // asked for.
        menus::definirfinalizar([this] { ++finalizados_; });
    }
    void cleanup()
    {
        // Closes every form and then settles, so closed windows are really destroyed before the
        // next init.
        forms::closeAll();
        settle();
        // Clears the callback, so nothing calls the lambda that captures this test object after
        // the test is over.
        menus::definirfinalizar({});
    }

    // The menu bar and the pop-up menus hold every item of their tables, in
    // order, with captions, shortcuts, marks and pictures.
    void treesFollowTheirTables()
    {
        // barTops keeps the title names in bar order; bar gets every line under them, in walk
        // order.
        QStringList bar, barTops;
        for (QAction *top : janela()->menuBar()->actions()) {
            barTops << top->objectName();
            walk(top->menu(), bar);
        }
        QCOMPARE(barTops, (QStringList{"mnuprincipal", "mnuexibir", "mnuvisaoampla", "mnurelatorios", "mnugraficos",
                                       "mnuestatisticas", "mnuviaemail", "mnubackup", "mnuferramentas", "mnusobre"}));
        // The whole tree, separators included, must equal the main table in order.
        QCOMPARE(bar, fromTable(menus::menuprincipal()));

        frmmenuspop *p = forms::form<frmmenuspop>();
        QStringList popups;
        // The four pop-ups are walked in this fixed order, so menuspop must list their items in
        // the same order.
        for (QMenu *m : {p->poppagar, p->popreceber, p->popmovimento, p->popcaixa})
            walk(m, popups);
        QCOMPARE(popups, fromTable(menus::menuspop()));

        for (const auto *table : {&menus::menuprincipal(), &menus::menuspop()}) {
            const bool main = table == &menus::menuprincipal();
            for (const menus::Item &i : *table) {
                // Unnamed items have no action to look up, so they are skipped.
                if (!*i.nome)
                    continue;
                // A main-table item is found on the main window, and a pop-up item through
                // frmmenuspop.
                QAction *a = main ? acao(i.nome) : p->item(i.nome);
                QVERIFY2(a, i.nome);
                QCOMPARE(a->text(), QString::fromUtf8(i.legenda));
                QCOMPARE(a->shortcut(), QKeySequence(QString::fromUtf8(i.atalho)));
                QCOMPARE(a->isCheckable(), i.marca);
                // An item has a picture exactly when its table icon string is non-empty.
                QVERIFY2(a->icon().isNull() == !*i.icone, i.nome);
            }
        }
        // A few items as the user sees them.
        QCOMPARE(acao("mnusair")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QCOMPARE(acao("mnusoftware")->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(acao("mnucaddespesas")->text(), QString("Cadastar contas a pagar"));
        QCOMPARE(acao("mnucaddespesas")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(acao("mnurestbak")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
        QCOMPARE(p->item("popbaixapagar")->text(), QString("Efetuar Baixa"));
        // "Efetuar Baixa" sits inside the mnurecadp submenu, not directly in the pop-up.
        QVERIFY(p->item("mnurecadp")->menu()->actions().contains(p->item("popbaixapagar")));
        // The window's named members point to the same actions the tree holds, not to copies.
        QCOMPARE(janela()->mnusair, acao("mnusair"));
        QCOMPARE(janela()->mnulogininiciar, acao("mnulogininiciar"));
    }

    // What works now; everything else waits, disabled, for its window.
    void enabledCommands()
    {
        frmprincipal *w = janela();
        // The leading :: reaches the free helper, which this slot's own name would otherwise hide.
        QCOMPARE(::enabledCommands(w->findChildren<QAction *>()), kMenuEnabled);
        QStringList pops = ::enabledCommands(forms::form<frmmenuspop>()->itens().values());
        QCOMPARE(pops, kPopupEnabled);
        // A submenu opens while one of its items works; menu-bar titles always open.
        frmmenuspop *p = forms::form<frmmenuspop>();
        // mnurecadp is enabled because the item it holds is enabled.
        QVERIFY(p->item("mnurecadp")->isEnabled()); // "Efetuar Baixa"
        QVERIFY(p->item("popgrapagars")->isEnabled());
        // Turns off all four chart items under popgrapagars. Their submenu entry then follows them
        // and goes disabled.
        for (const char *n : {"popgradiapagar", "popgramespagar", "popgranopagar", "popgrapagar"})
            p->item(n)->setEnabled(false);
        QVERIFY(!p->item("popgrapagars")->isEnabled());
        // Menu-bar titles stay enabled, so their menus always open.
        QVERIFY(acao("mnugenlogin")->isEnabled());
        QVERIFY(acao("mnuvencmes")->isEnabled());
        QVERIFY(acao("mnuviaemail")->menu()->actions().first()->isEnabled());
        QVERIFY(acao("mnuviaemail")->isEnabled());
        // Turning one chart item back on is enough to re-enable its submenu entry.
        p->item("popgradiapagar")->setEnabled(true);
        QVERIFY(p->item("popgrapagars")->isEnabled());
        // Every list button's command works now, so every button is enabled.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->objectName().startsWith("cmd"))
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // Drop-down buttons follow their entries.
        QVERIFY(w->tbrbarra->findChild<QToolButton *>("tbrgraficos")->isEnabled());
        QVERIFY(w->tbrbarra->findChild<QToolButton *>("tbrrelatorio")->isEnabled());
        QVERIFY(w->tbrbarra->findChild<QToolButton *>("tbrestatisticas")->isEnabled());
    }

    // Every command that is enabled runs on an empty database, with every
    // question answered by its first button.
    void everyEnabledCommandRuns()
    {
        frmprincipal *w = janela();
        frmmenuspop *p = forms::form<frmmenuspop>();
        QList<QAction *> all = w->findChildren<QAction *>() + p->itens().values();
        int ran = 0;
        for (QAction *a : all) {
            // Submenu entries, separators and disabled items are skipped. mnusair is also skipped
            // because it closes the main window, and it is tried last, after the loop.
            if (a->menu() || a->isSeparator() || !a->isEnabled() || a == w->mnusair)
                continue;
            // Each command gets a settle right after it, so windows it closes or deletes are gone
            // before the checks below.
            a->trigger();
            settle();
            ++ran;
            // No command may close the main window. The failure message names the command that
            // did.
            QVERIFY2(forms::loaded<frmprincipal>(), qPrintable(a->objectName()));
            // Entry windows that a command opened are closed again.
            for (QWidget *o : forms::open())
                if (o != w && o != p && !o->objectName().startsWith("frmlogin"))
                    o->close();
            settle();
        }
        // A floor on how many commands ran, so a broken lookup that skips almost everything cannot
        // pass.
        QVERIFY(ran > 50);
        const QStringList calls = testenv::desktopCalls();
        // Each desktop action happens a set number of times across all commands. The product page
        // opens three times because three separate commands open it.
        QCOMPARE(calls.count("start editor"), 1);
        QCOMPARE(calls.count("start calculator"), 1);
        QCOMPARE(calls.count("open " + menus::siteproduto()), 3); // "O software", "Manual", tool bar "Sobre"
        QCOMPARE(calls.count("open " + menus::sitecontato()), 1);
        QCOMPARE(calls.count("open " + menus::siteinicio()), 1);
        // One command in the loop, the tool bar's "sair" (see finalizarLeavesTheWindowsAlone),
        // asks for the finish once.
        QCOMPARE(finalizados_, 1);

        // mnusair closes the main window and the pop-up host, and it does not call the finish
        // callback again.
        w->mnusair->trigger();
        settle();
        QVERIFY(!forms::loaded<frmprincipal>());
        QVERIFY(!forms::loaded<frmmenuspop>());
        QCOMPARE(finalizados_, 1);
    }

    // A button or tool-bar entry that repeats a menu item runs that item and
    // follows its state.
    void buttonsRepeatTheirItems()
    {
        frmprincipal *w = janela();
        struct Case {
            const char *item;
            QObject *button;
        };
        QToolButton *relatorio = w->tbrbarra->findChild<QToolButton *>("tbrrelatorio");
        QToolButton *graficos = w->tbrbarra->findChild<QToolButton *>("tbrgraficos");
        QAction *grareceber = graficos->menu()->findChild<QAction *>("grareceber");
        QAction *grapagar = graficos->menu()->findChild<QAction *>("grapagar");
        QVERIFY(grareceber && grapagar);
        // Each case pairs a menu item with the tool-bar action or list button that repeats it.
        for (const Case &c : {Case{"mnugrareceber", grareceber}, Case{"mnugrapagar", grapagar},
                              Case{"mnuvisvencpagar", w->cmdmesp}, Case{"mnuvisvencreceber", w->cmdmesr}}) {
            QAction *item = acao(c.item);
            // Disabling the item must disable the button that mirrors it.
            item->setEnabled(false);
            QVERIFY(!c.button->property("enabled").toBool());
            // The spy starts only after the disable, so the count below sees just the button's own
            // press.
            QSignalSpy ran(item, &QAction::triggered);
            item->setEnabled(true);
            QVERIFY2(c.button->property("enabled").toBool(), c.item);
            // A list button is clicked; a drop-down entry is an action, so it is triggered.
            if (auto *b = qobject_cast<QPushButton *>(c.button))
                b->click();
            else
                static_cast<QAction *>(c.button)->trigger();
            // The button ran its item exactly once.
            QCOMPARE(ran.count(), 1);
        }
        // After the loop the grareceber and grapagar entries are enabled again, so their drop-down
        // button is enabled.
        QVERIFY(graficos->isEnabled()); // one entry is enabled now
        // "Sobre" opens the product's page as "O software" does.
        w->tbrbarra->findChild<QAction *>("sobre")->trigger();
        // Only this one call is recorded, which shows the clicks above opened nothing on the
        // desktop.
        QCOMPARE(testenv::desktopCalls(), QStringList{"open " + menus::siteproduto()});
        // The face of a drop-down button runs nothing.
        QSignalSpy face(acao("mnuretpagar"), &QAction::triggered);
        // Clicking the face of the report drop-down must not run the report item it shows.
        relatorio->click();
        QCOMPARE(face.count(), 0);
    }

    void finalizarLeavesTheWindowsAlone()
    {
        frmprincipal *w = janela();
        // The tool bar's "sair" only asks for the finish, once. Unlike mnusair, it leaves the main
        // window loaded.
        w->tbrbarra->findChild<QAction *>("sair")->trigger();
        settle();
        QCOMPARE(finalizados_, 1);
        QVERIFY(forms::loaded<frmprincipal>());
    }

    void shortcutsWorkInTheWindow()
    {
        frmprincipal *w = janela();
        // Shortcuts only reach an active window, so the test waits for activation before sending
        // keys.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // F1 opens the product page, and F6 opens the home page, in that order.
        QTest::keyClick(w, Qt::Key_F1);
        QTest::keyClick(w, Qt::Key_F6);
        QCOMPARE(testenv::desktopCalls(), (QStringList{"open " + menus::siteproduto(), "open " + menus::siteinicio()}));
        // Shift+Delete is mnusair's shortcut and closes the main window.
        QTest::keyClick(w, Qt::Key_Delete, Qt::ShiftModifier);
        settle();
        QVERIFY(!forms::loaded<frmprincipal>());
    }

    void settingSwitches_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        // Each row pairs a checkable menu item with the config key it writes.
        QTest::newRow("due-today alert") << "mnualertavenc"
                                         << "AlertasVencimento";
        QTest::newRow("balances") << "mnuatualizarsaldo"
                                  << "AtualizarSaldo";
    }
    void settingSwitches()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QAction *a = acao(item);
        QVERIFY(a->isChecked()); // both default to "1"
        a->trigger();
        QVERIFY(!a->isChecked());
        // The "?" default would show up if the key had not been written at all.
        QCOMPARE(settings::get(settings::kConfig, key, "?"), QString("0"));
        a->trigger();
        QVERIFY(a->isChecked());
        QCOMPARE(settings::get(settings::kConfig, key, "?"), QString("1"));
        // Toggling these switches shows no dialog.
        QVERIFY(dlg::shown().isEmpty());
    }

    void displaySwitchCoversAndReloadsTheLists()
    {
        // One pending payable, plus one bank row, put in before the window exists.
        addLancamento("pagar", "Pendente", "2026/03/01", 5);
        data::conexao().exec("INSERT INTO banco (banco, informacoes, saldo) VALUES ('Caixa', '', 100)");
        frmprincipal *w = janela();
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        // The bank list loads only when its tab is shown, so it is still empty here.
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 0); // its tab was never opened

        // Unchecking stores "0", shows one Info notice, and covers the lists with the picture.
        w->mnuexibirprincipal->trigger();
        QVERIFY(!w->mnuexibirprincipal->isChecked());
        QCOMPARE(settings::get(settings::key::ExibirPrincipal), QString("0"));
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith("Quando está opção está desmarcada o software não mostra"));
        QCOMPARE(dlg::shown()[0].title, QString("Info"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Information));
        QVERIFY(!w->picprincipal->isHidden());
        // The payables list keeps its row under the picture; it is not cleared.
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1); // kept under the picture

        // A second payable is added while the lists are covered, so the reload can be seen.
        addLancamento("pagar", "Pendente", "2026/03/02", 6);
        // Checking again stores "1", hides the picture and reloads both lists. The payables list
        // shows 2 rows and the bank list shows 1, even though its tab was never opened. No new
        // notice appears.
        w->mnuexibirprincipal->trigger();
        QVERIFY(w->mnuexibirprincipal->isChecked());
        QCOMPARE(settings::get(settings::key::ExibirPrincipal), QString("1"));
        QVERIFY(w->picprincipal->isHidden());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 1);
        QCOMPARE(dlg::shown().size(), 1);
    }

    void loginSwitchWritesTheFirstRowOnly()
    {
        // The table already holds one row, since rows() returns two values. This inserted '0' row
        // comes second in rowid order, so the checks can show that only the first row changes.
        data::conexao().exec("INSERT INTO login_inicia (exigirlogin) VALUES ('0')");
        QAction *a = janela()->mnulogininiciar;
        QVERIFY(!a->isChecked());
        auto rows = [] {
            QStringList out;
            data::Recordset rs = data::conexao().query("SELECT exigirlogin FROM login_inicia ORDER BY rowid");
            for (rs.movefirst(); !rs.eof(); rs.movenext())
                out << rs.text(0);
            return out;
        };
        a->trigger();
        QVERIFY(a->isChecked());
        // The first toggle sets the first row to "1" and leaves the second alone.
        QCOMPARE(rows(), (QStringList{"1", "0"}));
        a->trigger();
        QCOMPARE(rows(), (QStringList{"0", "0"}));
        // Without a connection the mark turns over and nothing is stored.
        data::liberarconexao();
        // With the connection released, the mark still flips and no dialog appears. After
        // reconnecting, the stored rows are unchanged.
        a->trigger();
        QVERIFY(a->isChecked());
        QVERIFY(dlg::shown().isEmpty());
        data::abrirconexao();
        QCOMPARE(rows(), (QStringList{"0", "0"}));
    }

    // The right button's release over a list opens that list's menu, also on
    // an empty list and below the rows; over a row it selects that row first,
    // below the rows it leaves none selected.
    // The hidden pop-up window is made by the first one.
    void rightReleaseOpensTheMenu()
    {
        frmprincipal *w = janela();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The pop-up host window does not exist until the first right-click creates it.
        QVERIFY(!forms::loaded<frmmenuspop>());
        // Tab index, list and menu line up by position: tab n shows cases[n].first and opens the
        // menu that the member pointer names.
        const std::pair<ListView *, QMenu * frmmenuspop::*> cases[] = {
            {w->lstpagar, &frmmenuspop::poppagar},
            {w->lstreceber, &frmmenuspop::popreceber},
            {w->lstmovimento, &frmmenuspop::popmovimento},
            {w->lstcaixabanco, &frmmenuspop::popcaixa},
        };
        for (int tab = 0; tab < 4; ++tab) {
            ListView *l = cases[tab].first;
            w->xtab->setCurrentIndex(tab);
            // Clears the list loaded for that tab, so the first click lands on an empty list.
            l->listModel()->clear();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // The host is fetched again on each use, because it only appears after the first
            // right-click.
            auto menu = [&] { return forms::form<frmmenuspop>()->*cases[tab].second; };

            rightClick(l, QPoint(20, 20)); // an empty list
            QVERIFY(forms::loaded<frmmenuspop>());
            QVERIFY2(menu()->isVisible(), qPrintable(menu()->objectName()));
            menu()->hide();

            // Two rows give a row to click and space below them.
            l->listModel()->setTextRows({{"7", "a", "b"}, {"8", "c", "d"}});
            // A left click on row 0 selects it and opens no menu.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rowPoint(l, 0));
            QVERIFY(!menu()->isVisible());                          // the left button opens nothing
            // A point 5 pixels above the viewport's bottom lies below both rows. The right-click
            // there still opens the menu and clears the earlier selection of row 0, so selectedRow
            // is -1.
            rightClick(l, QPoint(20, l->viewport()->height() - 5)); // below the rows
            QVERIFY(menu()->isVisible());
            QCOMPARE(l->selectedRow(), -1); // no row under the mouse: the commands act on none
            menu()->hide();

            // A right-click on row 1 selects that row before the menu opens.
            rightClick(l, rowPoint(l, 1));
            QVERIFY(menu()->isVisible());
            QCOMPARE(l->selectedRow(), 1);
            // The host window itself stays hidden; only its menu shows.
            QVERIFY(forms::form<frmmenuspop>()->isHidden());
            menu()->hide();
        }
    }

    void settlingFromTheMenu()
    {
        // The bank starts at 100, with a payable of 30 and a receivable of 50.
        data::conexao().exec("INSERT INTO banco (banco, informacoes, saldo) VALUES ('Caixa', '', 100)");
        addLancamento("pagar", "Pendente", "2026/02/01", 30);
        addLancamento("receber", "Pendente", "2026/02/01", 50);
        frmprincipal *w = janela();
        // Loads the bank list directly, since its tab is not shown; column 1 holds the formatted
        // balance.
        w->listarbancos();
        QCOMPARE(w->lstcaixabanco->listModel()->text(0, 1), QString("R$ 100,00"));

        // Without a selected row nothing is asked.
        pop("popbaixapagar")->trigger();
        QVERIFY(dlg::shown().isEmpty());

        w->lstpagar->selectRow(0);
        // Yes is set as the reply to the next question before the command asks it.
        dlg::answer(dlg::Yes);
        pop("popbaixapagar")->trigger();
        // Column 9 of the payables list holds the status. Column 5 holds the settle date, which is
        // the pinned test date.
        QCOMPARE(w->lstpagar->listModel()->text(0, 9), QString("Concluído"));
        QCOMPARE(w->lstpagar->listModel()->text(0, 5), QString("15/03/2026"));
        // The payable's 30 comes off the balance: 100 - 30 = 70.
        QCOMPARE(w->lstcaixabanco->listModel()->text(0, 1), QString("R$ 70,00"));

        // The receivables list waits for its tab; the user selects a row there.
        QCOMPARE(w->lstreceber->listModel()->rowCount(), 0);
        // Showing the receivables tab is what loads that list.
        w->xtab->setCurrentIndex(1);
        w->lstreceber->selectRow(0);
        // Answering No leaves the entry pending. The row is selected again before the second try.
        dlg::answer(dlg::No);
        pop("popbaixareceber")->trigger();
        QCOMPARE(w->lstreceber->listModel()->text(0, 10), QString("Pendente"));
        w->lstreceber->selectRow(0);
        dlg::answer(dlg::Yes);
        pop("popbaixareceber")->trigger();
        QCOMPARE(w->lstreceber->listModel()->text(0, 10), QString("Concluído"));
        // The receivable's 50 goes onto the balance: 70 + 50 = 120. Three questions were asked in
        // all: one for the payable and two for the receivable.
        QCOMPARE(w->lstcaixabanco->listModel()->text(0, 1), QString("R$ 120,00"));
        QCOMPARE(dlg::shown().size(), 3);
    }

    void periodItemsSetTheBoxAndReload_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows");
        // Row counts come from the three dates added in the test, against the pinned 2026-03-15.
        // This year, this month and the last 15 days each keep the two March entries. Today keeps
        // only the 15th. All keeps all three.
        QTest::newRow("payables, this year") << "popvisanopagar" << true << "Apenas deste ano" << 2;
        QTest::newRow("payables, today") << "popvisdiapagar" << true << "Apenas do dia" << 1;
        QTest::newRow("payables, all") << "popvistodospagar" << true << "Todos os dados" << 3;
        QTest::newRow("receivables, \"Somente deste mês\"") << "mnuvismesreceber" << false << "Apenas deste mês" << 2;
        QTest::newRow("receivables, \"Somente deste ano\"") << "mnuvisanoreceber" << false << "Apenas deste ano" << 2;
        QTest::newRow("receivables, 15 days") << "mnuvis15receber" << false << "Ultimos 15 dias" << 2;
    }
    void periodItemsSetTheBoxAndReload()
    {
        QFETCH(QString, item);
        QFETCH(bool, pagar);
        QFETCH(QString, value);
        QFETCH(int, rows);
        const QString tabela = pagar ? "pagar" : "receber";
        // Entries dated today, five days back and in the previous year split every period
        // differently.
        addLancamento(tabela, "Pendente", "2026/03/15", 1);
        addLancamento(tabela, "Pendente", "2026/03/10", 1);
        addLancamento(tabela, "Pendente", "2025/12/31", 1);
        frmprincipal *w = janela();
        pop(item)->trigger();
        QComboBox *box = pagar ? w->cbofiltrop : w->cbofiltror;
        // The item picks the matching filter box entry, stores it as the filter setting, and
        // reloads the list.
        QCOMPARE(box->currentText(), value);
        QCOMPARE(settings::get(pagar ? settings::key::FiltroP : settings::key::FiltroR), value);
        QCOMPARE((pagar ? w->lstpagar : w->lstreceber)->listModel()->rowCount(), rows);
        // Period items act like plain commands and are never left checked.
        QVERIFY(!pop(item)->isChecked());
    }

    void movementsOrderItems()
    {
        QAction *asc = pop("popordemasc3");
        QAction *desc = pop("popordemdesc3");
        // Neither order item is checked before one is chosen.
        QVERIFY(!asc->isChecked() && !desc->isChecked());
        desc->trigger();
        QCOMPARE(settings::get(settings::key::Ordem), QString("DESC"));
        QVERIFY(desc->isChecked() && !asc->isChecked());
        // Choosing an already chosen item keeps it checked instead of clearing it.
        desc->trigger(); // choosing it again keeps it chosen
        QVERIFY(desc->isChecked());
        // The two order items exclude each other: choosing one unchecks the other.
        asc->trigger();
        QCOMPARE(settings::get(settings::key::Ordem), QString("ASC"));
        QVERIFY(asc->isChecked() && !desc->isChecked());

        // Each sorting item sets orderbybancario to its clause, with the leading space kept.
        const std::pair<const char *, const char *> clauses[] = {
            {"poporgvalorbancario", " Order by valor"},     {"poporgtipobancario", " Order by movimento"},
            {"poporgorigembancario", " Order by origem"},   {"poporgdestinobancario", " Order by destino"},
            {"poporgestatusbancario", " Order by estatus"}, {"poporgdatabancario", " Order by Data"},
        };
        for (const auto &[item, clause] : clauses) {
            pop(item)->trigger();
            QCOMPARE(modcontas::orderbybancario, QString(clause));
            // Sorting items are never left checked, and none of them shows a dialog.
            QVERIFY(!pop(item)->isChecked());
        }
        QVERIFY(dlg::shown().isEmpty());
    }

    void movementsViewChoice_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("notice");
        const QString end = " para visulizar todos os dados novamente basta selecionar a opção 'Todos os dados "
                            "(Padrão)'";
        const QString start = "Ao selecionar está opção o software ira mostrar apenas os dados referente ao ";
        // The values "1", "2" and "0" are what each choice stores. The month and year in the
        // notice come from the pinned clock.
        QTest::newRow("month") << "popvismesbancario"
                               << "1" << start + "mês de março do ano de 2026" + end;
        QTest::newRow("year") << "popvisanosbancario"
                              << "2" << start + "ano de 2026" + end;
        QTest::newRow("all") << "popvistodosbancario"
                             << "0" << QString();
    }
    void movementsViewChoice()
    {
        QFETCH(QString, item);
        QFETCH(QString, value);
        QFETCH(QString, notice);
        // A value none of the items writes, so each row shows a real change to its own value.
        settings::set(settings::key::VisualizarDadosBancario, "9");
        pop(item)->trigger();
        QCOMPARE(settings::get(settings::key::VisualizarDadosBancario), value);
        // Only the chosen item of the three ends up checked.
        for (const char *n : {"popvistodosbancario", "popvismesbancario", "popvisanosbancario"})
            QCOMPARE(pop(n)->isChecked(), item == n);
        // The "all" choice shows no notice; the month and year choices show one Aviso notice each.
        if (notice.isEmpty()) {
            QVERIFY(dlg::shown().isEmpty());
        } else {
            QCOMPARE(dlg::shown().size(), 1);
            QCOMPARE(dlg::shown()[0].text, notice);
            QCOMPARE(dlg::shown()[0].title, QString("Aviso"));
            QCOMPARE(dlg::shown()[0].style, int(dlg::Information));
        }
    }
};

FENVORA_TEST_MAIN(MenusTest)
#include "menus_test.moc"
