/*
 * Tests the printing of the main window's payable, receivable and movement lists and of the
 * accounts summary, each started from the pop-up menu, with a recording in place of the system
 * printer. Every test starts from a fresh environment with a fixed clock and the same company name
 * and slogan, so printed headings and closing blocks can be matched exactly; cleanup puts printing
 * back on the system printer. One helper reads back the texts drawn on a recorded page, and
 * another inserts payables. The tests cover filter captions, empty lists, landscape layout and
 * page footer, listing a tab never shown, and the messages shown when no printer exists.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"
#include "shell/impressaolistas.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

using impressaolistas::Lista;

namespace {

// Keeps only the text of each item drawn on the given page, in drawing order, so a page can be
// compared as a list of strings.
QStringList textsOn(const printing::Recording &rec, int page)
{
    QStringList out;
    for (const printing::Printed &p : rec.texts(page))
        out << p.text;
    return out;
}

// Inserts one pending payable with the given supplier and amount; every other field is fixed, with
// date 2026/03/01 and due date 2026/03/10.
void pagar(const QString &fornecedor, double valor)
{
    data::insert(data::conexao(), "pagar",
                 {{"estatus", "Pendente"},
                  {"origem", "Caixa"},
                  {"fornecedor", fornecedor},
                  {"data", "2026/03/01"},
                  {"descricao", "Aluguel"},
                  {"documento", "NF 1 "},
                  {"informacoes", "x "},
                  {"valor", valor},
                  {"vencimento", "2026/03/10"},
                  {"produto", "-"},
                  {"qtde", 0},
                  {"moeda", "R$"}});
}

} // namespace

class ImpressaolistasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test gets the same clock, connection, company name and slogan; the last two are looked
    // for among the printed texts.
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        data::abrirconexao();
        settings::set(settings::key::Nome, "Bar do Zé");
        settings::set(settings::key::Slogan, "Contas em dia");
    }
    // Without this, a recording or a missing-printer state set by one test would carry into the
    // next.
    void cleanup() { printing::printToSystem(); }

    // With the main window's filter boxes untouched, each filter in the text reads as "all";
    // receivables say "centros de lucros" where payables say "centros de custos".
    void filterTextsWithTheDefaultBoxes()
    {
        frmprincipal *p = forms::form<frmprincipal>();
        QCOMPARE(impressaolistas::filtro(*p, Lista::Pagar),
                 QString("Exibindo dados: Todos os dados - Fornecedor: Todos os fornecedores - Banco/Caixa: Todos "
                         "os bancos - Centro de custo: Todos os centros de custos"));
        QCOMPARE(impressaolistas::filtro(*p, Lista::Receber),
                 QString("Exibindo dados: Todos os dados - Cliente: Todos os clientes - Banco/Caixa: Todos os "
                         "bancos - Centro de custo: Todos os centros de lucros"));
        QCOMPARE(impressaolistas::filtro(*p, Lista::Movimento),
                 QString("Exibindo dados: Todos os dados - Tipo: Todos os dados"));
        QCOMPARE(impressaolistas::titulo(Lista::Movimento), QString("CONTROLE DE DESPESAS"));
        QCOMPARE(impressaolistas::titulo(Lista::Receber), QString("CONTROLE DE VENDAS/RECEITAS"));
    }

    // With nothing listed, the three list prints neither show a dialog nor begin a print job, so
    // begun stays 0.
    void emptyListsPrintNothing()
    {
        auto rec = printing::record();
        frmprincipal *p = forms::form<frmprincipal>();
        frmmenuspop *pop = forms::form<frmmenuspop>();
        for (const char *item : {"mnuimrpimirpagar", "mnuimprimirreceber", "mnuimprimirmovimento"})
            pop->item(item)->trigger();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(rec->begun, 0);

        // The accounts print still has its heading, summary, rule and closing block.
        p->txtresucaixa->setPlainText("Saldo geral: R$ 0,00\r\nEm caixa: R$ 0,00");
        pop->item("mnuimprimirdados")->trigger();
        QCOMPARE(rec->ended, 1);
        const QStringList page = textsOn(*rec, 1);
        QCOMPARE(page.mid(0, 4),
                 (QStringList{p->lblbanco->text(), "RESUMO DE CAIXA", "Saldo geral: R$ 0,00", "Em caixa: R$ 0,00"}));
        QVERIFY(page.contains("Bar do Zé") && page.contains("Contas em dia"));
        // The rule across the page: one text of marks.
        QVERIFY(std::any_of(page.begin(), page.end(),
                            [](const QString &s) { return s.size() > 50 && s.count(u'_') == s.size(); }));
        // The text right after the two summary lines is printed at size 10.
        QCOMPARE(rec->texts(1)[4].size, 10.0);
    }

    // Two payables are listed and the supplier box is edited by hand; the printed filter line
    // follows the edited text.
    void payablesAsShown()
    {
        pagar("Luz", 10);
        pagar("Água", 5.5);
        auto rec = printing::record(16838, 11906);
        frmprincipal *p = forms::form<frmprincipal>();
        p->listarpagar();
        QCOMPARE(p->lstpagar->listModel()->rowCount(), 2);
        p->cbofornecedor->setEditText("Luz e Água");
        forms::form<frmmenuspop>()->item("mnuimrpimirpagar")->trigger();
        QCOMPARE(rec->ended, 1);
        QCOMPARE(rec->setup.orientation, QPageLayout::Landscape);
        const QStringList page = textsOn(*rec, 1);
        QCOMPARE(page.first(), QString("CONTROLE DE DESPESAS"));
        QVERIFY(page[1].contains(" - Fornecedor: Luz e Água - "));
        QVERIFY(page.contains("Luz") && page.contains("Água"));
        // Only the first line of the totals label is looked for among the printed texts.
        QVERIFY(page.contains(p->lblpagarest->text().split('\n').first()));
        QVERIFY(page.contains("Bar do Zé") && page.contains("Contas em dia"));
        // Both rows fit on one page, so the footer reads "1 de 1".
        QCOMPARE(page.last(), QString("Página atual: 1 de 1"));
    }

    // The print of a list whose tab was never shown lists it first.
    void receivablesPrintedBeforeTheirTab()
    {
        // Inserted straight into the table, the receivable is not yet in the tab's list, as the
        // row count of 0 confirms.
        data::insert(data::conexao(), "receber",
                     {{"estatus", "Pendente"},
                      {"cliente", "Bia"},
                      {"data", "2026/03/01"},
                      {"valor", 12},
                      {"vencimento", "2026/03/10"},
                      {"moeda", "R$"}});
        auto rec = printing::record(16838, 11906);
        frmprincipal *p = forms::form<frmprincipal>();
        QCOMPARE(p->lstreceber->listModel()->rowCount(), 0);
        forms::form<frmmenuspop>()->item("mnuimprimirreceber")->trigger();
        QCOMPARE(rec->ended, 1);
        const QStringList page = textsOn(*rec, 1);
        QVERIFY(page.contains("Bia"));
        QVERIFY(page.contains(p->lblreceberest->text()));
        // After the print the tab's list holds the row, so the print command filled the list
        // before printing it.
        QCOMPARE(p->lstreceber->listModel()->rowCount(), 1);
    }

    // Without a printer, the accounts print shows one fixed error message.
    void accountsPrintFailureIsTold()
    {
        printing::printWithoutPrinter();
        forms::form<frmprincipal>();
        forms::form<frmmenuspop>()->item("mnuimprimirdados")->trigger();
        QCOMPARE(dlg::shownTexts(), QStringList{"Ocorreu um erro ao tentar imprimir, verifique se a impressora está "
                                                "ligada e conectada ao computador"});
        // A list print without a printer tells the report writer's text.
        pagar("Luz", 10);
        forms::form<frmprincipal>()->listarpagar();
        dlg::clearShown();
        // The queued answer takes the list print past its preview to the printing step, which then
        // reports the missing printer with the report writer's own text.
        dlg::answer(dlg::OK); // the preview's "Imprimir"
        forms::form<frmmenuspop>()->item("mnuimrpimirpagar")->trigger();
        QCOMPARE(dlg::shownTexts().last(), QString("É necessário existir uma impressora instalada no Windows"));
    }
};

FENVORA_TEST_MAIN(ImpressaolistasTest)
#include "impressaolistas_test.moc"
