/*
 * Tests the per-name summaries in frmestforncli. Each entry point (estcliente, estfornecedor, the
 * two plan summaries, estestoque and resumovendas) fills one list of the same form. salvarhtml,
 * salvartxt and imprimir then write out the visible list. init fixes the app clock so the "Gerado"
 * footer can be built in the test, and sends printing nowhere. Helpers seed rows and read lists
 * and message boxes back as text.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"
#include "statistics/frmestforncli.h"
#include "testenv.h"

#include <QLabel>
#include <QtTest>

using resumos::Resumo;

namespace {

// Converts from UTF-8 because the literals hold accented names.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

data::Database &db()
{
    return data::conexao();
}

// QVariantMap iterates keys in sorted order, so columns reach insert alphabetically rather than as
// written.
void lancar(const char *tabela, const QVariantMap &campos)
{
    data::Fields cols;
    for (auto it = campos.begin(); it != campos.end(); ++it)
        cols.push_back({it.key(), it.value()});
    data::insert(db(), QString::fromLatin1(tabela), cols);
}

void pessoa(const char *tabela, const QString &nome)
{
    lancar(tabela, {{"nome", nome}});
}

// coluna names the column that holds the name (cliente, fornecedor, descricao or produto). Date
// and currency are fixed, and qtde stays null unless given.
void conta(const char *tabela, const char *coluna, const QString &nome, const QString &estatus, const QVariant &valor,
           const QVariant &qtde = QVariant())
{
    lancar(tabela, {{coluna, nome},
                    {"estatus", estatus},
                    {"valor", valor},
                    {"qtde", qtde},
                    {"data", "2024/01/02"},
                    {"moeda", "R$"}});
}

// Reads every cell as shown text, row by row, so lists compare as plain string tables.
std::vector<QStringList> linhas(ListView *l)
{
    std::vector<QStringList> out;
    for (int r = 0; r < l->listModel()->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < l->listModel()->columnCount(); ++c)
            row << l->listModel()->text(r, c);
        out.push_back(row);
    }
    return out;
}

// Keeps only dialogs of kind "msgbox" and drops every other kind.
QList<dlg::Shown> msgboxes()
{
    QList<dlg::Shown> out;
    for (const dlg::Shown &s : dlg::shown())
        if (s.kind == "msgbox")
            out << s;
    return out;
}

QStringList cabecalhos(ListView *l)
{
    QStringList out;
    for (const auto &c : l->listModel()->columns())
        out << c.header;
    return out;
}

} // namespace

class ResumosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // The fixed clock makes the date and time in saved footers known in advance.
        appclock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
        data::abrirconexao();
        // Print jobs go nowhere, so print() can record them without a real printer.
        printing::printToNothing();
    }
    void cleanup()
    {
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void perNameTotals()
    {
        // Rows are numbered in this registration order, not by name.
        for (const QString &n : {u("Ana"), u("D'Ávila"), u("50%"), u("Zé")})
            pessoa("cliente", n);
        conta("receber", "cliente", "Ana", "Pendente", 100);
        conta("receber", "cliente", "Ana", "Pendente", 50.5);
        conta("receber", "cliente", "ana", u("Concluído"), 10); // letter case of the name ignored
        conta("receber", "cliente", "Ana", "pendente", 1);      // not exactly "Pendente": paid
        conta("receber", "cliente", "Ana", "PENDENTE", 2);
        conta("receber", "cliente", "Ana", "", 1234.567); // three decimals: 1.234,57
        conta("receber", "cliente", u("D'Ávila"), "Pendente", 20);
        conta("receber", "cliente", "50%", "Pendente", 5);
        conta("receber", "cliente", "50x", "Pendente", 7);        // "%" matches itself only
        conta("receber", "cliente", "Ninguém", "Pendente", 1000); // not in the register
        conta("pagar", "fornecedor", "Ana", "Pendente", 999);     // the other ledger

        estcliente();
        auto *w = forms::form<frmestforncli>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), u("Estatística de cliente"));
        QVERIFY(w->lstcliente->isVisible());
        // For Ana, only the exact "Pendente" rows are pending: 100 + 50,5 = 150,50. The other four
        // are paid: 10 + 1 + 2 + 1234,567 = 1247,567. The overall line adds D'Ávila's 20 and the 5
        // for "50%": 1423,07 in all, 175,50 pending.
        const std::vector<QStringList> esperado = {
            {"1", "Ana", "2 (R$ 150,50)", "4 (R$ 1.247,57)", "6 (R$ 1.398,07)"},
            {"2", u("D'Ávila"), "1 (R$ 20,00)", "0 (R$ 0,00)", "1 (R$ 20,00)"},
            {"3", "50%", "1 (R$ 5,00)", "0 (R$ 0,00)", "1 (R$ 5,00)"},
            {"4", u("Zé"), "0 (R$ 0,00)", "0 (R$ 0,00)", "0 (R$ 0,00)"},
        };
        QCOMPARE(linhas(w->lstcliente), esperado);
        QCOMPARE(w->lblgeral->text(),
                 u("Total de receitas: R$ 1.423,07 - Total recebido: R$ 1.247,57 - Total pendente: R$ 175,50"));
        // The progress bar is hidden again once the list is filled.
        QVERIFY(w->barraprogresso->isHidden());

        // A rerun appends a second series numbered from 1.
        estcliente();
        // Rerunning appends four more rows and restarts numbering, so row 4 repeats the first row.
        const auto duas = linhas(w->lstcliente);
        QCOMPARE(int(duas.size()), 8);
        QCOMPARE(duas[4], esperado[0]);
        QCOMPARE(duas[7], esperado[3]);

        // The supplier summary shows its list alone; outputs take it.
        pessoa("fornecedor", "Ana");
        // The supplier summary reuses the open form: it hides the client list and makes visivel()
        // return the supplier list.
        estfornecedor();
        QVERIFY(w->lstcliente->isHidden());
        QCOMPARE(w->visivel(), w->lstfornecedor);
        QCOMPARE(linhas(w->lstfornecedor),
                 (std::vector<QStringList>{{"1", "Ana", "1 (R$ 999,00)", "0 (R$ 0,00)", "1 (R$ 999,00)"}}));
        QCOMPARE(w->lblgeral->text(),
                 u("Total de despesas: R$ 999,00 - Total pago: R$ 0,00 - Total pendente: R$ 999,00"));
        QCOMPARE(cabecalhos(w->lstfornecedor), QStringList({"ID", "Nome do Fornecedor", "Despesas pendentes",
                                                            "Despesas pagas", "Total de despesas"}));
    }

    void emptyRegisters()
    {
        struct Caso {
            void (*run)();
            const char *titulo;
            const char *inicio;
        } casos[] = {
            {&estcliente, "Cliente", "Não há nenhum cliente"},
            {&estfornecedor, "Fornecedor", "Não há nenhum fornecedor"},
            {&estplanopagar, "Plano de conta", "Não há nenhum centro de custo"},
            {&estplanoreceber, "Plano de conta", "Não há nenhum centro de lucro,"},
            {&estestoque, "Produto", "Não há nenhum produto cadastrado no banco de dados!"},
            {&resumovendas, "Produto", "Não há nenhum produto cadastrado no banco de dados!"},
        };
        // Every entry point must stop at a single message box when its register is empty, without
        // loading the form.
        for (const Caso &c : casos) {
            dlg::clearShown();
            c.run();
            const auto m = msgboxes();
            QCOMPARE(m.size(), 1);
            QVERIFY(m[0].text.startsWith(u(c.inicio)));
            QCOMPARE(m[0].title, u(c.titulo));
            // Only the bits under 0x70 are compared, so other flags in the style don't affect the
            // check.
            QCOMPARE(m[0].style & 0x70, int(dlg::Exclamation));
            QVERIFY(!forms::loaded<frmestforncli>());
        }
    }

    void centres()
    {
        lancar("pcontapagar", {{"descricao", "Aluguel"}});
        lancar("pcontapagar", {{"descricao", "Luz"}});
        lancar("pcontareceber", {{"descricao", "Vendas"}});
        conta("pagar", "descricao", "Aluguel", "Pendente", 300);
        conta("pagar", "descricao", "Aluguel", u("Concluído"), 100);
        // "Internet" is not a registered plan, so its 80 is left out of the 400 total below.
        conta("pagar", "descricao", "Internet", "Pendente", 80); // unregistered: counted nowhere
        conta("receber", "descricao", "Vendas", u("Concluído"), 45.5);

        estplanopagar();
        auto *w = forms::form<frmestforncli>();
        QCOMPARE(w->windowTitle(), u("Estatística de plano de contas (contas a pagar)"));
        QCOMPARE(w->lblgeral->text(),
                 u("Total de despesas: R$ 400,00 - Total pago: R$ 100,00 - Total pendente: R$ 300,00"));
        // Both plan summaries fill lstplanos. The receivables rows are appended under the payables
        // rows and numbered from 1 again.
        estplanoreceber();
        QCOMPARE(w->windowTitle(), u("Estatística de plano de contas (contas a receber)"));
        const std::vector<QStringList> esperado = {
            {"1", "Aluguel", "1 (R$ 300,00)", "1 (R$ 100,00)", "2 (R$ 400,00)"},
            {"2", "Luz", "0 (R$ 0,00)", "0 (R$ 0,00)", "0 (R$ 0,00)"},
            {"1", "Vendas", "0 (R$ 0,00)", "1 (R$ 45,50)", "1 (R$ 45,50)"},
        };
        QCOMPARE(linhas(w->lstplanos), esperado);
        QCOMPARE(w->lblgeral->text(),
                 u("Total de receita: R$ 45,50 - Total recebido: R$ 45,50 - Total pendente: R$ 0,00"));
    }

    void products()
    {
        for (const char *p : {"Caneta", "Lápis", "Borracha", "Clipe"})
            lancar("produto", {{"produto", u(p)}, {"qtde", 0}});
        conta("pagar", "produto", u("Lápis"), "Pendente", 100, 10);
        conta("pagar", "produto", u("Lápis"), u("Concluído"), 50, 5);
        conta("receber", "produto", "Borracha", "Pendente", 10, "2,5");        // counts 2
        conta("receber", "produto", "Borracha", u("Concluído"), 20, 2.5);      // a number: its text "2,5", counts 2
        conta("receber", "produto", "Borracha", u("Concluído"), 30, "2.5 un"); // text: counts 2,5
        conta("pagar", "produto", "Borracha", u("Concluído"), 12.345, 1);
        conta("receber", "produto", "Clipe", "Pendente", 7, 0); // sold without quantity
        conta("receber", "produto", "-", "Pendente", 99, 1);    // no product

        // IDs follow the order resumos::nomes returns, so expected IDs are looked up rather than
        // written out.
        const QStringList ordem = resumos::nomes(db(), Resumo::Estoque);
        const auto pos = [&](const char *n) { return QString::number(ordem.indexOf(u(n)) + 1); };

        estestoque();
        auto *w = forms::form<frmestforncli>();
        QCOMPARE(w->windowTitle(), u("Estatística de estoque (entrada e saida)"));
        QCOMPARE(cabecalhos(w->lstestoque),
                 QStringList({"ID", "Produto", "Entrada - despesas", u("Saídas - Vendas"), "Saldo"}));
        // Rows are keyed by name so the check doesn't depend on their order.
        std::map<QString, QStringList> porNome;
        for (const QStringList &l : linhas(w->lstestoque))
            porNome[l[1]] = l;
        // Only the four registered products are listed; the "-" sale gets no row.
        QCOMPARE(int(porNome.size()), 4);
        QCOMPARE(porNome["Caneta"],
                 QStringList({pos("Caneta"), "Caneta", "0 itens (R$ 0,00)", "0 itens (R$ 0,00)", "R$ 0,00"}));
        QCOMPARE(porNome[u("Lápis")],
                 QStringList({pos("Lápis"), u("Lápis"), "15 itens (R$ 150,00)", "0 itens (R$ 0,00)", "R$ -150,00"}));
        QCOMPARE(porNome["Borracha"],
                 QStringList({pos("Borracha"), "Borracha", "1 itens (R$ 12,35)", "6,5 itens (R$ 60,00)", "R$ 47,65"}));
        QCOMPARE(w->lblgeral->text(),
                 u("Saldo: R$ -95,35 - Total entrada: R$ 162,35 - Total saída (vendas): R$ 67,00"));

        // The sales summary renames the columns and starts its list afresh.
        resumovendas();
        QCOMPARE(w->windowTitle(), u("RESUMO DE VENDAS"));
        QCOMPARE(cabecalhos(w->lstestoque), QStringList({"ID", "Produto", "Pendente", u("Concluído"), "Total"}));
        const auto vendas = linhas(w->lstestoque);
        // Clipe, sold without quantity, gets no row here, yet its 7 is in the total and the
        // pending sum: 10 + 7 = 17.
        QCOMPARE(vendas, (std::vector<QStringList>{
                             {pos("Borracha"), "Borracha", "2 itens (R$ 10,00)", "4,5 itens (R$ 50,00)", "R$ 60,00"}}));
        QCOMPARE(w->lblgeral->text(),
                 u("Total: R$ 67,00 - Total pendente: R$ 17,00 - Total Concluído (recebido): R$ 50,00"));
        // A rerun appends under the same captions; the stock summary empties it again.
        resumovendas();
        // A rerun appends one more row under the sales captions.
        QCOMPARE(int(linhas(w->lstestoque).size()), 2);
        // The stock summary clears the list, refills all four products and restores the "Saldo"
        // heading.
        estestoque();
        QCOMPARE(int(linhas(w->lstestoque).size()), 4);
        QCOMPARE(cabecalhos(w->lstestoque)[4], QString("Saldo"));
    }

    void saves()
    {
        // The name holds HTML-special characters so the escaping in the saved page can be checked.
        pessoa("cliente", "<Ana & Cia>");
        conta("receber", "cliente", "<Ana & Cia>", "Pendente", 10);
        estcliente();
        auto *w = forms::form<frmestforncli>();

        const QString html = testenv::root() + "/e.html";
        // Answers are queued in the order the dialogs ask: the file path, then No to the follow-up
        // question, so nothing is opened on the desktop.
        dlg::answer(html);
        dlg::answer(dlg::No);
        QVERIFY(w->salvarhtml());
        const QStringList h = textfile::readLines(html);
        QVERIFY(testenv::desktopCalls().isEmpty());
        QCOMPARE(h.value(0), QString("<html>"));
        QCOMPARE(h.value(1), QString("<head>"));
        QCOMPARE(h.value(2), u("<title>ESTATÍSTICA DE CLIENTE</title>"));
        QCOMPARE(h.value(3), u("<b><p><font face='Arial'><center>ESTATÍSTICA DE CLIENTE</b><hr>"));
        QCOMPARE(h.value(4), u("Fenvora organizando a sua vida financeira!<br>"));
        QCOMPARE(h.value(5), u("</center></font><br>"));
        QCOMPARE(h.value(6), u("<table border='2' align='center'>"));
        const int fim = int(h.indexOf("</table>"));
        QVERIFY(fim > 6);
        QVERIFY(h.mid(6, fim - 6).join("\n").contains("&lt;Ana &amp; Cia&gt;"));
        // After the table come the overall totals, the generated date and time from the fixed
        // clock, and the slogan from settings.
        QCOMPARE(h.mid(fim + 1),
                 QStringList({"<BR><p><font face='Arial'><center>",
                              u("Total de receitas: R$ 10,00 - Total recebido: R$ 0,00 - Total pendente: R$ "
                                "10,00<hr><br>"),
                              u("Gerado ") + fmt::longDate(appclock::today()) + u(" às ") +
                                  fmt::longTime(appclock::time()) + "<br>",
                              "<br>", "<b>Fenvora</b><br>", "<br>", settings::get(settings::key::Slogan) + "<br>",
                              "<p><a href='https://www.fenvora.com.br'>https://www.fenvora.com.br</a></p><br>",
                              "</center></font></p>"}));

        // The shop name set here appears in the text footer as written, with no escaping.
        settings::set(settings::key::Nome, "Loja <X>");
        const QString txt = testenv::root() + "/e.txt";
        dlg::answer(txt);
        // Yes to the follow-up opens the saved file: one desktop call.
        dlg::answer(dlg::Yes);
        QVERIFY(w->salvartxt());
        QCOMPARE(testenv::desktopCalls().size(), 1);
        const QStringList t = textfile::readLines(txt);
        QCOMPARE(t.value(0), u("Estatística de cliente"));
        QCOMPARE(t.value(1), QString(114, '_'));
        QCOMPARE(t.value(2), u("Fenvora organizando a sua vida financeira!"));
        QCOMPARE(t.value(3), QString());
        QVERIFY(t.value(4).startsWith("ID "));
        QVERIFY(t.value(6).startsWith("1 "));
        QCOMPARE(
            t.mid(t.size() - 9),
            QStringList({"", u("Total de receitas: R$ 10,00 - Total recebido: R$ 0,00 - Total pendente: R$ 10,00"), "",
                         u("Gerado ") + fmt::longDate(appclock::today()) + u(" às ") + fmt::longTime(appclock::time()),
                         "", "Loja <X>", "", settings::get(settings::key::Slogan), "https://www.fenvora.com.br"}));
        // Seven lines come before the nine footer lines: title, rule, slogan, blank, the heading
        // at 4, then up to the single data row at 6.
        QCOMPARE(t.size(), 7 + 9);

        // Cancel after a save: nothing written, nothing asked.
        dlg::clearShown();
        QFile::remove(txt);
        // An empty path stands for a cancelled file dialog.
        dlg::answer(QString());
        QVERIFY(!w->salvartxt());
        QVERIFY(!QFile::exists(txt));
        QVERIFY(dlg::shown().isEmpty() || dlg::shown().last().title != "Visualizar");

        // A file that cannot be written: the failure, no success question.
        dlg::clearShown();
        // The directory doesn't exist, so the write fails and the error text is the last message
        // shown.
        dlg::answer(testenv::root() + "/no/such/dir/e.html");
        QVERIFY(!w->salvarhtml());
        QVERIFY(dlg::shown().last().text.startsWith(u("Ocorreu o seguinte erro ao tentar salvar o arquivo: ")));
        for (const auto &m : dlg::shown())
            QVERIFY(!m.text.contains("salvos com sucesso"));
        // The progress bar is hidden again even after a failed save.
        QVERIFY(w->barraprogresso->isHidden());
    }

    void print()
    {
        lancar("produto", {{"produto", "Caneta"}});
        estestoque();
        auto *w = forms::form<frmestforncli>();
        // The slogan is set before printing so the footer check can look for it.
        settings::set(settings::key::Slogan, "Meu lema");
        // The recorder captures the job's page setup, its printed items and how many times it
        // ended.
        auto rec = printing::record();
        QVERIFY(w->imprimir());
        QCOMPARE(rec->ended, 1);
        QCOMPARE(rec->setup.orientation, QPageLayout::Portrait);
        QCOMPARE(rec->setup.paper, QPageSize::A4);
        QStringList textos;
        for (const printing::Printed &p : rec->items)
            if (p.kind == printing::Printed::Text)
                textos << p.text;
        // The page must carry the title, the filter line, the overall label, the footer, the
        // product and a column heading.
        for (const QString &s :
             {u("ESTATÍSTICAS DE PRODUTOS DO ESTOQUE"), u("Filtrado por: Todos os dados"), w->lblgeral->text(),
              u("Fenvora"), u("Meu lema"), u("Caneta"), u("Entrada - despesas")})
            QVERIFY2(textos.contains(s), qPrintable(s));

        // A printer that fails is told.
        dlg::clearShown();
        rec = printing::record();
        // With failAt set the job never ends, and one message box reports the failure.
        rec->failAt = 3;
        w->imprimir();
        QCOMPARE(rec->ended, 0);
        QCOMPARE(msgboxes().size(), 1);
    }
};

FENVORA_TEST_MAIN(ResumosTest)
#include "resumos_test.moc"
