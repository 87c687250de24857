/*
 * Drives the frmgerenciamento window for the payables ("pagar") and receivables ("receber")
 * ledgers through its two panels, despesas and lucros, with Qt Test. Each test starts in init from
 * a fresh environment and an open connection. It seeds rows with add, opens the window through
 * janela, picks a filter and runs the query with consultar, and reads what the list shows with
 * coluna. Dialogs are captured by dlg, so messages are checked by text, title and style. cleanup
 * unloads the form and flushes deferred deletes, so the next test gets a freshly built window.
 */
#include "analysis/frmgerenciamento.h"
#include "data/conexao.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using gerenciamento::Livro;
using Painel = frmgerenciamento::Painel;

namespace {

// Builds the QString from UTF-8 bytes, so literals with accents such as "Concluído" compare equal
// to what the code stores and shows.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Default contents of one ledger row; tests override only the fields they care about through
// designated initializers. By default the row is a completed R$ 10 entry of "Alfa" on account
// "Caixa" dated 2024/01/01, which every default filter input matches.
struct Linha {
    QString data = "2024/01/01";
    QString pessoa = "Alfa";
    QString estatus = u("Concluído");
    QString origem = "Caixa";
    // A QVariant so a test can store a double such as 10.005 or a null value, as rowsAndTotal does
    // for "Sem valor".
    QVariant valor = 10;
    QString moeda = "R$";
    QString descricao = "Geral";
};

// Inserts x into "pagar" for Livro::Pagar and into "receber" otherwise; the person goes to the
// "fornecedor" column on payables and to "cliente" on receivables.
void add(Livro l, const Linha &x)
{
    const bool p = l == Livro::Pagar;
    data::insert(data::conexao(), p ? "pagar" : "receber",
                 {{"estatus", x.estatus},
                  {"origem", x.origem},
                  {p ? "fornecedor" : "cliente", x.pessoa},
                  {"data", x.data},
                  {"descricao", x.descricao},
                  {"valor", x.valor},
                  {"moeda", x.moeda}});
}

// Opens the window for ledger l and returns the loaded form instance. openersAndPickLists calls it
// twice and then finds the first panel's rows still there, so a second call reuses the loaded
// form.
frmgerenciamento *janela(Livro l)
{
    abrirgerenciamento(l);
    return forms::form<frmgerenciamento>();
}

// Display texts of column c for every row of the panel's list, top to bottom; empty when the list
// has no rows.
QStringList coluna(const Painel &p, int c)
{
    QStringList out;
    const ListModel *m = p.lista->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, c);
    return out;
}

// Chooses a filter on the panel, as a user would, and runs the query.
enum class F { Todos, Pessoa, Estatus, Conta, Datas };
void consultar(frmgerenciamento *w, Livro l, F f)
{
    Painel &p = w->painel(l);
    QRadioButton *o[] = {p.opttodos, p.optpessoa, p.optestatus, p.optorigem, p.optdata};
    // The option is checked before the button is clicked, because the query reads the checked
    // option when cmdconsultar runs.
    o[int(f)]->setChecked(true);
    p.cmdconsultar->click();
}

// Text of the most recently shown dialog, or an empty string when no dialog has been shown yet.
QString ultimaMensagem()
{
    const QStringList t = dlg::shownTexts();
    return t.isEmpty() ? QString() : t.last();
}

} // namespace

class GerenciamentoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Every test begins with a fresh environment, so rows inserted by add never leak between
        // tests.
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        // Unloading only schedules the widgets for deletion; the posted DeferredDelete events must
        // be delivered here so the next janela builds a new form.
        forms::unload<frmgerenciamento>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void openersAndPickLists()
    {
        // Banks are inserted as "Caixa" then "Banco X", so the origin list holds them in that
        // order and shows "Banco X", the last one read.
        for (const char *b : {"Caixa", "Banco X"})
            data::insert(data::conexao(), "banco", {{"banco", b}});
        // Suppliers are inserted out of alphabetical order, so the current text "Alfa" can only
        // come from being the last name read.
        for (const char *n : {"Beta", "Alfa"})
            data::insert(data::conexao(), "fornecedor", {{"nome", n}});
        // No customer table row is ever inserted, so the receivables person list stays empty
        // (count 0) while its ledger has one row with an empty name and one named "Outro".
        add(Livro::Pagar, {.pessoa = "Alfa"});
        add(Livro::Receber, {.pessoa = ""});
        add(Livro::Receber, {.pessoa = "Outro"});

        frmgerenciamento *w = janela(Livro::Pagar);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Gerenciamento de despesas"));
        QVERIFY(w->despesas.pic->isVisible());
        QVERIFY(!w->lucros.pic->isVisible());
        // Right after the load the label reads "Valor Total: R$ 0,00"; queries later write the
        // other form, "Valor total R$ …".
        QCOMPARE(w->despesas.lbltotal->text(), QString("Valor Total: R$ 0,00"));
        // Items in the table's order, each list showing the last name read.
        QCOMPARE(w->despesas.cboorigem->count(), 2);
        QCOMPARE(w->despesas.cboorigem->itemText(0), QString("Caixa"));
        QCOMPARE(w->lucros.cboorigem->currentText(), QString("Banco X"));
        QCOMPARE(w->despesas.cbopessoa->currentText(), QString("Alfa"));
        QCOMPARE(w->lucros.cbopessoa->count(), 0);
        QCOMPARE(w->lucros.cbopessoa->currentText(), QString());
        // Typing into a pick list changes nothing.
        QTest::keyClicks(w->despesas.cbopessoa->lineEdit(), "zz");
        QCOMPARE(w->despesas.cbopessoa->currentText(), QString("Alfa"));

        // A query right after the load uses the name shown: the last supplier
        // read; no customer at all finds only rows without a name.
        consultar(w, Livro::Pagar, F::Pessoa);
        QCOMPARE(w->despesas.lista->listModel()->rowCount(), 1);
        w = janela(Livro::Receber);
        QCOMPARE(w->windowTitle(), QString("Gerenciamento de receitas"));
        QVERIFY(w->lucros.pic->isVisible());
        QVERIFY(!w->despesas.pic->isVisible());
        // The empty customer text matches only the row with an empty name, so "Outro" is left out
        // and exactly 1 row comes back.
        consultar(w, Livro::Receber, F::Pessoa);
        QCOMPARE(w->lucros.lista->listModel()->rowCount(), 1);
        QCOMPARE(w->despesas.lista->listModel()->rowCount(), 1); // the other panel keeps its rows
    }

    void orders_data()
    {
        QTest::addColumn<int>("livro");
        // Runs orders once per ledger, passing Livro as an int because the data column is an int.
        QTest::newRow("despesas") << int(Livro::Pagar);
        QTest::newRow("receitas") << int(Livro::Receber);
    }
    // No option clicked: ascending; "Decrescente" clicked on the other panel
    // orders this one too; the date range ignores the direction.
    void orders()
    {
        QFETCH(int, livro);
        // outro is the opposite ledger; only its descending option is clicked, to show that the
        // direction is shared.
        const Livro l = Livro(livro), outro = l == Livro::Pagar ? Livro::Receber : Livro::Pagar;
        // Dates are inserted out of order, so an ascending result must be sorted: 2024/01/05,
        // 2024/02/20, 2024/03/10.
        for (const char *d : {"2024/03/10", "2024/01/05", "2024/02/20"})
            add(l, {.data = d});
        // The list shows dates as dd/MM/yyyy although they are stored as yyyy/MM/dd.
        const QStringList asc{"05/01/2024", "20/02/2024", "10/03/2024"};
        const QStringList desc{"10/03/2024", "20/02/2024", "05/01/2024"};
        QStringList faixa; // the range's own order, whatever the direction

        frmgerenciamento *w = janela(l);
        Painel &p = w->painel(l);
        // Every filter input is set so each filter matches all three rows: the default person
        // "Alfa", the default account "Caixa" and a range covering 2024.
        p.cbopessoa->setEditText("Alfa");
        p.cboorigem->setEditText("Caixa");
        p.cbodata1->setDate(QDate(2024, 1, 1));
        p.cbodata2->setDate(QDate(2024, 12, 31));
        // Runs the four ordering filters and checks each one against esperada. The first
        // date-range run records its order in faixa, and every later run must give that same order
        // and 3 rows whatever the direction.
        const auto todas = [&](const QStringList &esperada) {
            for (F f : {F::Todos, F::Pessoa, F::Estatus, F::Conta}) {
                consultar(w, l, f);
                QCOMPARE(coluna(p, 0), esperada);
            }
            consultar(w, l, F::Datas);
            if (faixa.isEmpty())
                faixa = coluna(p, 0);
            QCOMPARE(coluna(p, 0), faixa);
            QCOMPARE(faixa.size(), 3);
        };
        todas(asc);
        // Clicking descending on the other panel sets the window's shared direcaoordem to "DESC",
        // so this panel's next queries come out descending even though its own optasc stays
        // checked.
        w->painel(outro).optdesc->click();
        QCOMPARE(w->direcaoordem, QString("DESC"));
        QVERIFY(p.optasc->isChecked()); // each panel shows its own choice
        todas(desc);
        // Clicking this panel's ascending option sets the shared direction back, so the lists come
        // out ascending again.
        p.optasc->click();
        todas(asc);
        // None of these queries may show a dialog.
        QVERIFY(dlg::shown().isEmpty());
    }

    // Several rows a day: the ascending list takes them in the order they
    // were entered, the descending one is the ascending reversed (as the
    // statement walking the date index backwards gives it), with every filter
    // that orders.
    void equalDatesReversed()
    {
        // Calls gerenciamento::consultar directly, without the window, and reads the raw row store
        // instead of the list texts.
        for (const Livro l : {Livro::Pagar, Livro::Receber}) {
            // Three rows fall on 2024/01/02 and two on 2024/01/01; each gets the description d1…d5
            // in insertion order.
            const char *const dias[] = {"2024/01/02", "2024/01/01", "2024/01/02", "2024/01/01", "2024/01/02"};
            for (int i = 0; i < 5; ++i)
                add(l, {.data = dias[i], .descricao = QString("d%1").arg(i + 1)});
            // Ascending keeps insertion order within a day: 01/01 gives d2 and d4, then 01/02
            // gives d1, d3 and d5.
            const QStringList asc{"d2", "d4", "d1", "d3", "d5"};
            for (const auto filtro : {gerenciamento::Filtro::Todos, gerenciamento::Filtro::Pessoa,
                                      gerenciamento::Filtro::Estatus, gerenciamento::Filtro::Conta}) {
                // Both "" and "ASC" must give the ascending list; only "DESC" gives it reversed.
                for (const char *direcao : {"", "ASC", "DESC"}) {
                    // Positional fields: the filter, the filter text ("Caixa" for the account
                    // filter and "Alfa" otherwise, both matching every row), the status
                    // "Concluído", two empty dates and the direction.
                    gerenciamento::Consulta c{
                        filtro, filtro == gerenciamento::Filtro::Conta ? "Caixa" : "Alfa", u("Concluído"), {}, {},
                        direcao};
                    const gerenciamento::Resultado r = gerenciamento::consultar(data::conexao(), l, c);
                    const data::RowStore &s = r.rows.store();
                    QStringList lidas;
                    for (int r = 0; r < s.rows(); ++r)
                        lidas << s.text(r, s.column("descricao"));
                    QStringList esperadas = asc;
                    if (QLatin1String(direcao) == QLatin1String("DESC"))
                        std::reverse(esperadas.begin(), esperadas.end());
                    QCOMPARE(lidas, esperadas);
                }
            }
        }
    }

    // Names with an apostrophe, "%" or "_" select their own rows only; the
    // status filter takes every status that contains the word.
    void filtersMatch()
    {
        // Each name i is stored with value i+1 as both person and account. A query for "50%" must
        // therefore return only R$ 2,00; if "%" acted as a wildcard, "500" (R$ 3,00) would appear
        // too, and "a_b" would also take "axb".
        const QStringList nomes{"O'Brien", "50%", "500", "a_b", "axb"};
        for (Livro l : {Livro::Pagar, Livro::Receber})
            for (int i = 0; i < nomes.size(); ++i)
                add(l, {.pessoa = nomes[i], .origem = nomes[i], .valor = i + 1});
        // The two pending payables use account "-", so they never match any name in nomes under
        // the account filter.
        add(Livro::Pagar, {.estatus = "Pendente", .origem = "-", .valor = 100});
        add(Livro::Pagar, {.estatus = u("Pendente de revisão"), .origem = "-", .valor = 200});

        for (Livro l : {Livro::Pagar, Livro::Receber}) {
            frmgerenciamento *w = janela(l);
            Painel &p = w->painel(l);
            for (int i = 0; i < nomes.size(); ++i) {
                // Expected display of row i, for example i = 1 gives "R$ 2,00".
                const QString valor = "R$ " + QString::number(i + 1) + ",00";
                p.cbopessoa->setEditText(nomes[i]);
                consultar(w, l, F::Pessoa);
                QCOMPARE(coluna(p, 2), QStringList{valor});
                p.cboorigem->setEditText(nomes[i]);
                consultar(w, l, F::Conta);
                QCOMPARE(coluna(p, 2), QStringList{valor});
            }
        }
        frmgerenciamento *w = janela(Livro::Pagar);
        // At load the status filter takes only completed rows: the five payables from nomes,
        // without the two pending ones.
        consultar(w, Livro::Pagar, F::Estatus); // "Apenas Concluído" at start
        QCOMPARE(w->despesas.lista->listModel()->rowCount(), 5);
        // "Pendente" also takes "Pendente de revisão", so the total is 100 + 200 = R$ 300,00.
        w->despesas.optpendente->setChecked(true);
        consultar(w, Livro::Pagar, F::Estatus);
        QCOMPARE(coluna(w->despesas, 2), (QStringList{"R$ 100,00", "R$ 200,00"}));
        QCOMPARE(w->despesas.lbltotal->text(), QString("Valor total R$ 300,00"));
        QVERIFY(dlg::shown().isEmpty());
    }

    // Each row shows its own symbol; the total adds every currency, each
    // value as the list shows it.
    void rowsAndTotal()
    {
        // Each row exercises one case: 1234.5 in "$", a half cent (10.005 shows 10,01), two 0.006
        // amounts with no symbol, and a null value.
        add(Livro::Pagar, {.data = "2024/01/02", .valor = 1234.5, .moeda = "$", .descricao = "Luz"});
        add(Livro::Pagar, {.data = "2024/01/03", .valor = 10.005, .descricao = u("Água")});
        add(Livro::Pagar, {.data = "2024/01/04", .valor = 0.006, .moeda = "", .descricao = u("Gás")});
        add(Livro::Pagar, {.data = "2024/01/05", .valor = 0.006, .moeda = "", .descricao = u("Gás")});
        add(Livro::Pagar, {.data = "2024/01/06", .valor = QVariant(), .descricao = "Sem valor"});
        frmgerenciamento *w = janela(Livro::Pagar);
        consultar(w, Livro::Pagar, F::Todos);
        const Painel &p = w->despesas;
        QCOMPARE(coluna(p, 0), (QStringList{"02/01/2024", "03/01/2024", "04/01/2024", "05/01/2024", "06/01/2024"}));
        QCOMPARE(coluna(p, 1), (QStringList{"Luz", u("Água"), u("Gás"), u("Gás"), "Sem valor"}));
        // A row with no symbol shows a leading space (" 0,01"), and a null value shows the symbol
        // with no amount ("R$ ").
        QCOMPARE(coluna(p, 2), (QStringList{"$ 1.234,50", "R$ 10,01", " 0,01", " 0,01", "R$ "}));
        // 1.234,50 + 10,01 + 0,01 + 0,01: each value counts as shown, not the
        // raw sum (1.244,517).
        QCOMPARE(p.lbltotal->text(), QString("Valor total R$ 1.244,53"));
        // The description header text is compared separately for each panel, and the expected
        // wording differs between the two.
        QCOMPARE(p.lista->listModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 u("Descrição / Planos de contas"));
        QCOMPARE(w->lucros.lista->listModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 u("Descrição / Plano de contas"));
    }

    void dateRange()
    {
        // Rows on May 1, May 31 and June 1, with values 7, 8 and 9.
        add(Livro::Receber, {.data = "2024/05/01", .valor = 7});
        add(Livro::Receber, {.data = "2024/05/31", .valor = 8});
        add(Livro::Receber, {.data = "2024/06/01", .valor = 9});
        frmgerenciamento *w = janela(Livro::Receber);
        Painel &p = w->lucros;
        // Both ends count, whichever comes first.
        for (auto [a, b] :
             {std::pair{QDate(2024, 5, 1), QDate(2024, 5, 31)}, {QDate(2024, 5, 31), QDate(2024, 5, 1)}}) {
            p.cbodata1->setDate(a);
            p.cbodata2->setDate(b);
            consultar(w, Livro::Receber, F::Datas);
            QCOMPARE(coluna(p, 2), (QStringList{"R$ 7,00", "R$ 8,00"}));
            QCOMPARE(p.lbltotal->text(), QString("Valor total R$ 15,00"));
        }
        // An empty box stops before the list is touched: rows and total still agree.
        p.cbodata2->clear();
        consultar(w, Livro::Receber, F::Datas);
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, QString("As datas devem ser preenchidas!"));
        QCOMPARE(dlg::shown().last().title, QString("info"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        QCOMPARE(p.lista->listModel()->rowCount(), 2);
        QCOMPARE(p.lbltotal->text(), QString("Valor total R$ 15,00"));
    }

    void emptyResults_data()
    {
        QTest::addColumn<int>("livro");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("mensagem");
        // Each row pairs a ledger and a filter with the exact message; it embeds the person
        // "Zeta", the account "Cofre", the status "Concluído" and the two dates in dd/MM/yyyy in
        // the order they were entered.
        const int P = int(Livro::Pagar), R = int(Livro::Receber);
        QTest::newRow("despesas, todas") << P << int(F::Todos)
                                         << u("Não há nenhuma conta cadastrada em contas a pagar!");
        QTest::newRow("despesas, fornecedor")
            << P << int(F::Pessoa) << u("Não há nenhum despesa cadastrada com o fornecedor Zeta");
        QTest::newRow("despesas, estatus")
            << P << int(F::Estatus) << u("Não há nenhuma despesa cadastrada com o estatus Concluído");
        QTest::newRow("despesas, conta") << P << int(F::Conta) << u("Não há nenhum despesa cadastrada na conta Cofre");
        QTest::newRow("despesas, datas") << P << int(F::Datas)
                                         << u("Não há nenhum despesa cadastrada entre a data 02/03/2030 e 01/03/2030");
        QTest::newRow("receitas, todas") << R << int(F::Todos)
                                         << u("Não há nenhuma receita cadastrada em contas a receber!");
        QTest::newRow("receitas, cliente")
            << R << int(F::Pessoa) << u("Não há nenhuma receita cadastrada com o cliente Zeta");
        QTest::newRow("receitas, estatus")
            << R << int(F::Estatus) << u("Não há nenhuma receita cadastrada com o estatus Concluído");
        QTest::newRow("receitas, conta") << R << int(F::Conta) << u("Não há nenhuma receita cadastrada na conta Cofre");
        QTest::newRow("receitas, datas") << R << int(F::Datas)
                                         << u("Não há nenhuma receita cadastrada entre a data 02/03/2030 e 01/03/2030");
    }
    // A query that finds nothing says so, empties the list and shows the zero total.
    void emptyResults()
    {
        QFETCH(int, livro);
        QFETCH(int, filtro);
        QFETCH(QString, mensagem);
        const Livro l = Livro(livro);
        frmgerenciamento *w = janela(l);
        Painel &p = w->painel(l);
        // A stale row and total are planted first to prove that an empty result clears the list
        // and resets the total.
        p.lista->listModel()->setTextRows({{"velha", "linha", "R$ 1,00"}});
        p.lbltotal->setText("Valor total R$ 1,00");
        p.cbopessoa->setEditText("Zeta");
        p.cboorigem->setEditText("Cofre");
        // The dates are entered in reverse order and lie in 2030, and the database holds no rows
        // at all, so every filter finds nothing.
        p.cbodata1->setDate(QDate(2030, 3, 2));
        p.cbodata2->setDate(QDate(2030, 3, 1));
        consultar(w, l, F(filtro));
        QCOMPARE(ultimaMensagem(), mensagem);
        QCOMPARE(dlg::shown().last().title, QString("Gerenciamento"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        QCOMPARE(p.lista->listModel()->rowCount(), 0);
        QCOMPARE(p.lbltotal->text(), QString("Valor total R$ 0,00"));
    }

    void failedQuery()
    {
        // One default row of R$ 10 in each ledger, so each panel holds one row before the failure.
        add(Livro::Pagar, {});
        add(Livro::Receber, {});
        frmgerenciamento *w = janela(Livro::Pagar);
        consultar(w, Livro::Pagar, F::Todos);
        consultar(w, Livro::Receber, F::Todos);
        // Dropping "pagar" makes only the next payables query fail; the receivables panel is not
        // queried again.
        data::conexao().exec("DROP TABLE pagar");
        consultar(w, Livro::Pagar, F::Todos);
        // Exactly one critical "Erro" dialog is shown, with the fixed prefix followed by a
        // non-empty reason.
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(ultimaMensagem().startsWith("Ocorreu o seguinte erro: "));
        QVERIFY(ultimaMensagem().size() > QString("Ocorreu o seguinte erro: ").size());
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
        // The failing panel is emptied and its total reset to zero, while the other panel keeps
        // its row and its R$ 10,00 total.
        QCOMPARE(w->despesas.lista->listModel()->rowCount(), 0);
        QCOMPARE(w->despesas.lbltotal->text(), QString("Valor total R$ 0,00"));
        QCOMPARE(w->lucros.lista->listModel()->rowCount(), 1);
        QCOMPARE(w->lucros.lbltotal->text(), QString("Valor total R$ 10,00"));
    }
};

// Expands to the test program's main for this class; the .moc include provides the Q_OBJECT code
// for a class declared in a .cpp file.
FENVORA_TEST_MAIN(GerenciamentoTest)
#include "gerenciamento_test.moc"
