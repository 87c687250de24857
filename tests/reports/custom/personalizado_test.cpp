/*
 * Checks the custom report from panel choices to listed rows and printed totals. Escolhas go
 * through personalizado::montarsql and consultar to a recordset, celulas turns rows into cell
 * texts, and subtitulo, somar and geral build the lines under the list. The window tests click
 * frmconfrelatorio's checkboxes, combo boxes and buttons, then read what frmrelatorio or the
 * message dialogs show. init resets the environment and opens the connection; cleanup unloads both
 * forms and delivers deferred deletions, so no window outlives its test. pagares and sosias fill
 * the ledgers with look-alike names, which tell a picked name apart from a typed pattern.
 */
#include "data/conexao.h"
#include "output/frmrelatorio.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio.h"
#include "reports/custom/personalizado.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using confrelatorio::Tipo;
using personalizado::Escolhas;
using personalizado::Relatorio;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The defaults describe a concluded payable dated 2024/03/01, due 2024/03/20, worth 10, from
// Caixa. Designated initialisers change only what a case needs. The QVariant fields let a case
// store null or text, as qtde "2,5" does.
struct Linha {
    QString doc{};
    QString data = "2024/03/01";
    QString vencimento = "2024/03/20";
    QVariant estatus = u("Concluído");
    QVariant parte = "Alfa";
    QVariant origem = "Caixa";
    QVariant descricao = "Aluguel";
    QVariant valor = 10;
    QVariant produto = "-";
    QVariant qtde = 1;
    QVariant custo = 0;
    QString moeda = "R$";
};

// Builds one ledger row from a Linha. The party column is fornecedor for pagar and cliente
// otherwise. Every row gets informacoes "obs", which is the last cell the payables list shows.
void add(const char *tabela, const Linha &x)
{
    const bool pagar = QByteArray(tabela) == "pagar";
    data::Fields f = {{"documento", x.doc},
                      {"data", x.data},
                      {"vencimento", x.vencimento},
                      {"estatus", x.estatus},
                      {pagar ? "fornecedor" : "cliente", x.parte},
                      {"origem", x.origem},
                      {"descricao", x.descricao},
                      {"valor", x.valor},
                      {"produto", x.produto},
                      {"qtde", x.qtde},
                      {"moeda", x.moeda},
                      {"informacoes", "obs"}};
    // Only non-pagar rows get a custo column.
    if (!pagar)
        f.push_back({"custo", x.custo});
    data::insert(data::conexao(), tabela, f);
}

// Payables with look-alike names, a quote, mixed-case statuses and amounts
// whose text order differs from their order as numbers.
void pagares()
{
    // The amounts 100, 9, 1000 and 55.5 sort C, A, D, B as numbers in descending order, but in
    // another order as text.
    add("pagar", {.doc = "A", .data = "2024/03/01", .vencimento = "2024/03/20", .valor = 100});
    // B and C differ only by "_" against "2" in the supplier name, so a picked "Beta_1" read as a
    // pattern would also take C.
    add("pagar", {.doc = "B",
                  .data = "2024/03/05",
                  .vencimento = "2024/03/10",
                  .estatus = "Pendente",
                  .parte = "Beta_1",
                  .origem = "Banco",
                  .descricao = u("Água"),
                  .valor = 9});
    // The lower-case "pendente" checks that status filters and totals ignore case.
    add("pagar", {.doc = "C",
                  .data = "2024/03/10",
                  .vencimento = "2024/03/10",
                  .estatus = "pendente",
                  .parte = "Beta21",
                  .descricao = "Aluguel sala",
                  .valor = 1000});
    // O'Neil carries a quote that a picked name must match as written.
    add("pagar", {.doc = "D",
                  .data = "2024/03/15",
                  .vencimento = "2024/04/01",
                  .parte = "O'Neil",
                  .descricao = "Luz",
                  .valor = 55.5});
    add("pagar", {.doc = "E", .data = "2024/03/02", .parte = QVariant()}); // no supplier: never listed
}

// Reads documento from each row up to recordCount, in the order the query returned them.
QStringList documentos(const data::Recordset &rs)
{
    QStringList out;
    const int c = rs.store().column("documento");
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.store().text(r, c);
    return out;
}

// Reads every column of one row as the list shows it, trailing spaces included.
QStringList linha(const ListModel *m, int r)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->text(r, c);
    return out;
}

void settle()
{
    // Delivers pending deferred deletions now, so objects scheduled for deletion are gone before
    // forms::loaded is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the settings window for the report type and returns the form instance that forms keeps for
// it.
frmconfrelatorio *abrir(Tipo t)
{
    abrirconfrelatorio(t);
    return forms::form<frmconfrelatorio>();
}

// Look-alike names in every list the panels fill, each with one row of each
// ledger that names it in every filtered column.
const QStringList kSosias = {"Za_c", "Zabc", "Z%", "Zeta"};

// For each name, inserts it into every register that fills a pick list, plus one pagar, one
// receber and one bancario row naming it in each filtered column. Read as a pattern, "Za_c" also
// covers "Zabc" and "Z%" covers all four names, which is how a literal pick is told apart from a
// pattern.
void sosias()
{
    data::Database &db = data::conexao();
    for (const QString &n : kSosias) {
        db.exec("insert into pcontapagar (descricao) values (?)", {n});
        db.exec("insert into pcontareceber (descricao) values (?)", {n});
        db.exec("insert into banco (banco) values (?)", {n});
        db.exec("insert into fornecedor (nome) values (?)", {n});
        db.exec("insert into cliente (nome) values (?)", {n});
        db.exec("insert into produto (produto) values (?)", {n});
        add("pagar", {.doc = n, .parte = n, .origem = n, .descricao = n, .produto = n});
        add("receber", {.doc = n, .parte = n, .origem = n, .descricao = n, .produto = n});
        data::insert(db, "bancario",
                     {{"data", "2024/03/01"},
                      {"movimento", "Retirada"},
                      {"origem", n},
                      {"destino", n},
                      {"valor", 1},
                      {"estatus", "Pendente"}});
    }
}

// The name each row of the report list shows (the first cell that is one).
QStringList nomesListados(const ListModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (kSosias.contains(m->text(r, c).trimmed())) {
                out << m->text(r, c).trimmed();
                break;
            }
    out.sort();
    return out;
}

} // namespace

// QTest::addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Escolhas)
Q_DECLARE_METATYPE(Tipo)

class PersonalizadoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        // Unloading both forms and then settling lets the next test's abrir start with no window
        // open.
        forms::unload<frmconfrelatorio>();
        forms::unload<frmrelatorio>();
        settle();
    }

    void statement()
    {
        // Default choices read the payables table with four match-all parameters, ordered by date
        // ascending.
        const modcontas::Sql s = personalizado::montarsql({});
        QCOMPARE(s.text, u("Select * from pagar  WHERE estatus like (:estatus) AND fornecedor like(:parte) AND origem "
                           "like(:conta) AND descricao like(:descricao) order by Data ASC"));
        QCOMPARE(s.params, (data::Params{"%%", "%%", "%%", "%%"}));
        // A sales report reads receber, and a date filter puts its Data clause first after WHERE.
        Escolhas e{.relatorio = Relatorio::Vendas, .filtradata = true, .de = {2024, 1, 1}, .ate = {2024, 1, 31}};
        QCOMPARE(personalizado::montarsql(e).text.left(34), u("Select * from receber WHERE Data B"));
    }

    // Panel choices to rows, in order.
    void pagar_data()
    {
        QTest::addColumn<Escolhas>("e");
        QTest::addColumn<QStringList>("docs");
        // E is missing because it has no supplier. Each case runs on the same five rows from
        // pagares.
        QTest::newRow("defaults") << Escolhas{} << QStringList{"A", "B", "C", "D"};
        // B and C both fall due on 2024/03/10, so one day given as both bounds is inclusive.
        QTest::newRow("due date, one day twice")
            << Escolhas{.vencimento = true, .filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 10}}
            << QStringList{"B", "C"};
        // Bounds given last first still select entry dates from 1 to 10 March: A, B and C, with E
        // left out for having no supplier.
        QTest::newRow("reversed dates") << Escolhas{.filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 1}}
                                        << QStringList{"A", "B", "C"};
        // The box's prompt text, left in place, is matched as text, so no row passes.
        QTest::newRow("centre prompt")
            << Escolhas{.descricao = {true, u("Digite a descricão ou selecione um plano de conta")}} << QStringList{};
        // Typed text is a pattern and ignores case: "alug%" takes "Aluguel" (A) and "Aluguel sala"
        // (C).
        QTest::newRow("typed % prefix") << Escolhas{.descricao = {true, "alug%"}} << QStringList{"A", "C"};
        // A picked name is matched literally: "Beta_1" takes B but not C's "Beta21".
        QTest::newRow("picked name with _") << Escolhas{.parte = {true, "Beta_1", true}} << QStringList{"B"};
        QTest::newRow("quote") << Escolhas{.parte = {true, "O'Neil", true}} << QStringList{"D"};
        // A typed quote stays part of the text and matches nothing.
        QTest::newRow("typed quote") << Escolhas{.descricao = {true, "x' or 1=1 --"}} << QStringList{};
        // Picked "banco" still matches B's origin "Banco", so picked names ignore case too.
        QTest::newRow("account") << Escolhas{.conta = {true, "banco", true}} << QStringList{"B"};
        // Pending matches both "Pendente" (B) and "pendente" (C).
        QTest::newRow("pending, any case")
            << Escolhas{.filtraestatus = true, .pendente = true} << QStringList{"B", "C"};
        // Sorted by amount as numbers, descending: 1000, 100, 55.5, 9.
        QTest::newRow("Valor by amount") << Escolhas{.ordem = "order by valor", .direcao = "DESC"}
                                         << QStringList{"C", "A", "D", "B"};
    }
    void pagar()
    {
        QFETCH(Escolhas, e);
        QFETCH(QStringList, docs);
        pagares();
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), e)), docs);
    }

    // Every text filter of the four panels: a name picked from the box's own
    // list matches that name only; text that is none of its names was typed
    // and keeps the pattern reading.
    void escolhidoOuDigitado_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QString>("chk");
        QTest::addColumn<QString>("cbo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("digitado");
        QTest::addColumn<QStringList>("nomes");
        const QStringList zac{"Za_c"}, zp{"Z%"}, zacZabc{"Za_c", "Zabc"};
        // Each row gives the report type, the checkbox and combo box object names, the text,
        // whether it is typed, and the sorted names expected.
        QTest::newRow("cost centre picked Za_c") << Tipo::Pagar << "chkdescricaop"
                                                 << "cbodescricaop"
                                                 << "Za_c" << false << zac;
        QTest::newRow("cost centre picked Z%") << Tipo::Pagar << "chkdescricaop"
                                               << "cbodescricaop"
                                               << "Z%" << false << zp;
        // Typed "za_c" reads as a pattern: it takes Za_c and Zabc, but not Z% or Zeta.
        QTest::newRow("cost centre typed za_c") << Tipo::Pagar << "chkdescricaop"
                                                << "cbodescricaop"
                                                << "za_c" << true << zacZabc;
        QTest::newRow("supplier picked Z%") << Tipo::Pagar << "chkfornecedorp"
                                            << "cbofornecedorp"
                                            << "Z%" << false << zp;
        QTest::newRow("profit centre picked Za_c") << Tipo::Receber << "chkdescricaor"
                                                   << "cbodescricaor"
                                                   << "Za_c" << false << zac;
        QTest::newRow("customer picked Za_c") << Tipo::Receber << "chkclir"
                                              << "cboclir"
                                              << "Za_c" << false << zac;
        QTest::newRow("origin picked Za_c") << Tipo::Movimento << "chkorigemb"
                                            << "cboorigemb"
                                            << "Za_c" << false << zac;
        // Typed "Z%c" takes any name that starts with Z and ends in c: Za_c and Zabc.
        QTest::newRow("origin typed Z%c") << Tipo::Movimento << "chkorigemb"
                                          << "cboorigemb"
                                          << "Z%c" << true << zacZabc;
        QTest::newRow("destination picked Z%") << Tipo::Movimento << "chkdestinob"
                                               << "cbodestinob"
                                               << "Z%" << false << zp;
        QTest::newRow("product picked Za_c") << Tipo::Estoque << "chkprodutoe"
                                             << "cboprodutoe"
                                             << "Za_c" << false << zac;
        // Typed "z%" takes all four names.
        QTest::newRow("product typed z%") << Tipo::Estoque << "chkprodutoe"
                                          << "cboprodutoe"
                                          << "z%" << true << QStringList{"Z%", "Za_c", "Zabc", "Zeta"};
        QTest::newRow("stock party typed Za_c") // no list: always typed
            << Tipo::Estoque << "chkfornecedore"
            << "cbofornecedore"
            << "Za_c" << true << zacZabc;
    }
    void escolhidoOuDigitado()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QString, chk);
        QFETCH(QString, cbo);
        QFETCH(QString, texto);
        QFETCH(bool, digitado);
        QFETCH(QStringList, nomes);
        // Fills the look-alikes, ticks the panel's checkbox, then either types the text into the
        // combo box or selects it from the box's own list, and runs the report on screen.
        sosias();
        frmconfrelatorio *w = abrir(tipo);
        w->controle<QCheckBox>(chk.toLatin1().constData())->setChecked(true);
        auto *box = w->controle<QComboBox>(cbo.toLatin1().constData());
        if (digitado) {
            box->setEditText(texto);
        } else {
            // A picked name must already be in the box's list, or the case would really be testing
            // typed text.
            QVERIFY(box->findText(texto) >= 0);
            box->setCurrentIndex(box->findText(texto));
        }
        // painel(tipo) gives the object name of that panel's on-screen button.
        w->controle<QPushButton>(confrelatorio::painel(tipo).cmdnatela)->click();
        QCOMPARE(nomesListados(forms::form<frmrelatorio>()->listavisivel()->listModel()), nomes);
    }

    void receberMovimentoEstoque()
    {
        // R1 and R2 tell a picked "Cli_1" apart from "Cli21". R2's "-" product and R3's earlier
        // date feed the sales cases below.
        add("receber", {.doc = "R1", .parte = "Cli_1", .valor = 150, .produto = "Parafuso", .qtde = 3, .custo = 100});
        add("receber", {.doc = "R2", .data = "2024/02/01", .parte = "Cli21", .produto = "-"});
        add("receber", {.doc = "R3", .data = "2024/01/01", .parte = "Ana", .valor = 5, .produto = "Porca"});
        Escolhas r{.relatorio = Relatorio::Receber, .parte = {true, "Cli_1", true}};
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), r)), QStringList{"R1"});
        // Sales never list "-"; "Fornecedor" orders sales by customer.
        Escolhas v{.relatorio = Relatorio::Vendas, .ordem = "order by cliente"};
        // Ordered by customer, Ana (R3) comes before Cli_1 (R1).
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), v)), (QStringList{"R3", "R1"}));
        v.parte = {true, "cli%"};
        // "cli%" is typed, so it is a pattern: R1 passes, and R2 stays out because of its product.
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), v)), QStringList{"R1"});

        // These two movements have origins that differ only by "_" against "2".
        data::insert(data::conexao(), "bancario",
                     {{"data", "2024/03/01"},
                      {"movimento", u("Depósito")},
                      {"origem", "Caixa_1"},
                      {"destino", " - "},
                      {"valor", 20},
                      {"estatus", "Pendente"}});
        data::insert(data::conexao(), "bancario",
                     {{"data", "2024/03/02"},
                      {"movimento", "Retirada"},
                      {"origem", "Caixa21"},
                      {"destino", " - "},
                      {"valor", 5},
                      {"estatus", u("Concluído")}});
        Escolhas m{.relatorio = Relatorio::Movimento, .conta = {true, "Caixa_1"}};
        // A typed account is a pattern: "_" takes "Caixa21" too.
        QCOMPARE(personalizado::consultar(data::conexao(), m).recordCount(), 2);
        m.conta.texto = "Caixa21";
        const data::Recordset rs = personalizado::consultar(data::conexao(), m);
        QCOMPARE(rs.recordCount(), 1);
        // celulas gives one formatter per column, each called with the store and a row. The date
        // cell has no trailing space and every other cell gets one, so " - " becomes " -  ".
        const auto cells = personalizado::celulas(Relatorio::Movimento);
        QStringList row;
        for (const auto &c : cells)
            row << c(rs.store(), 0);
        QCOMPARE(row, (QStringList{"02/03/2024", "Retirada ", "Caixa21 ", " -  ", "R$ 5,00 ", u("Concluído ")}));
    }

    void periodLinesAndTotals()
    {
        pagares();
        // Due on 2024/03/10 only, which selects B (9, Pendente) and C (1000, pendente).
        Escolhas e{.vencimento = true, .filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 10}};
        // The same day given twice gives a period of 0 days.
        QCOMPARE(personalizado::subtitulo(e),
                 u("Relatório gerado entre os vencimentos de 10/03/2024 e 10/03/2024 - Período de 0 dias."));
        const data::Recordset rs = personalizado::consultar(data::conexao(), e);
        const personalizado::Totais t = personalizado::somar(Relatorio::Pagar, rs.store());
        // "pendente" in lower case counts as paid.
        QCOMPARE(personalizado::geral(e, t), u("Total de cadastros no período: 2 (entre 10/03/2024 e 10/03/2024)\r\n"
                                               "Total de despesas: R$ 1.009,00 - Total pago: R$ 1.000,00 - Total "
                                               "pendente: R$ 9,00"));
        Escolhas r{.relatorio = Relatorio::Receber, .filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 1}};
        // Reversed bounds give a negative period: 10/03 to 01/03 is -9 days.
        QCOMPARE(personalizado::subtitulo(r),
                 u("Relatório gerado entre as datas de 10/03/2024 e 01/03/2024 - Período de -9 dias."));
        // Without a date filter the subtitle is a notice, and geral prints empty bounds around
        // "e".
        const Escolhas sem{.relatorio = Relatorio::Movimento};
        QCOMPARE(personalizado::subtitulo(sem),
                 u("                      Obs. Este relatório não foi filtrado por data."));
        QCOMPARE(personalizado::geral(sem, {}),
                 u("Total de cadastros no período: 0 (entre  e )\r\nValor total: R$ 0,00 "
                   "- Total concluído: R$ 0,00 - Total pendente: R$ 0,00"));
    }

    void stockCells()
    {
        // S1 is pending with cost 100, value 150 and quantity "2,5". S2 is concluded with cost 30
        // and value 100. S3 has no quantity and cost 0. S4's "-" product keeps it out of the sales
        // rows.
        add("receber", {.doc = "S1", .estatus = "Pendente", .valor = 150, .produto = "P", .qtde = "2,5", .custo = 100});
        add("receber", {.doc = "S2", .valor = 100, .produto = "P", .qtde = 3, .custo = 30});
        add("receber", {.doc = "S3", .valor = 150, .produto = "P", .qtde = QVariant(), .custo = 0});
        add("receber", {.doc = "S4", .valor = 7, .produto = "-", .custo = 7});
        Escolhas e{.relatorio = Relatorio::Vendas, .ordem = "order by documento"};
        const data::Recordset rs = personalizado::consultar(data::conexao(), e);
        QCOMPARE(rs.recordCount(), 3);
        const auto cells = personalizado::celulas(Relatorio::Vendas);
        QCOMPARE(int(cells.size()), 11);
        const auto cel = [&](int r, int c) { return cells[size_t(c)](rs.store(), r); };
        // Row 0 is S1. Column 6 shows cost 100, column 7 value 150, column 8 the margin
        // (150-100)/100 = 50%, and column 10 the profit 50.
        QCOMPARE(cel(0, 6), u("R$ 100,00"));
        QCOMPARE(cel(0, 7), u("R$ 150,00"));
        QCOMPARE(cel(0, 8), u("50%"));
        QCOMPARE(cel(0, 10), u("R$ 50,00"));
        // For S2, (100-30)/30 gives 233,333333333333%, printed unrounded with a decimal comma.
        QCOMPARE(cel(1, 8), u("233,333333333333%"));
        // With cost 0 the margin cell is empty, and the profit is the whole 150.
        QCOMPARE(cel(2, 8), QString());
        QCOMPARE(cel(2, 10), u("R$ 150,00"));
        const personalizado::Totais t = personalizado::somar(Relatorio::Vendas, rs.store());
        // The totals add the costs: S1's 100 counts as pending, S2's 30 and S3's 0 as concluded,
        // 130 in all.
        QCOMPARE(personalizado::geral(e, t),
                 u("Total de cadastros no período: 3 (entre  e )\r\nTotal: R$ 130,00 - Total concluído: R$ 30,00 - "
                   "Total pendente: R$ 100,00 - Quantidade de produtos: 5"));
    }

    // The window: the date message, a refused query, two runs in a row.
    void window()
    {
        pagares();
        frmconfrelatorio *w = abrir(Tipo::Pagar);
        // The date filter is ticked with the due-date option, but the run is refused: one
        // exclamation dialog shows semdatas' text and no report window opens.
        w->controle<QCheckBox>("chkdatap")->setChecked(true);
        w->controle<DateBox>("cbodata1p")->setDate({2024, 3, 1});
        w->controle<QRadioButton>("optvenccadp")->setChecked(true);
        w->controle<QPushButton>("cmdnatelap")->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, personalizado::semdatas());
        QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        // The refused run still leaves campodata and the default ordering set on the window.
        QCOMPARE(w->campodata, u("Vencimento"));
        QCOMPARE(w->orderbyrelatorio, u("Order by Data"));
        QVERIFY(!forms::loaded<frmrelatorio>());

        // Two runs in a row must give the same list.
        for (int run = 0; run < 2; ++run) {
            w = abrir(Tipo::Pagar);
            w->controle<QCheckBox>("chkdatap")->setChecked(false);
            // Ordering by value, descending, puts C's 1000 first.
            w->controle<QRadioButton>("optvalorp")->setChecked(true);
            w->controle<QRadioButton>("optdescp")->setChecked(true);
            w->controle<QPushButton>("cmdnatelap")->click();
            // The settings window closes on a run; settling makes its deletion visible to
            // forms::loaded.
            settle();
            QVERIFY(!forms::loaded<frmconfrelatorio>());
            frmrelatorio *r = forms::form<frmrelatorio>();
            QVERIFY(r->lstpagar->isVisible());
            const ListModel *m = r->lstpagar->listModel();
            QCOMPARE(m->rowCount(), 4); // the list is emptied each run
            // Every cell but the date ends in a space, and the last cell is informacoes "obs".
            QCOMPARE(linha(m, 0), (QStringList{"10/03/2024", "Aluguel sala ", "C ", "Beta21 ", "10/03/2024 ",
                                               "R$ 1.000,00 ", "pendente ", "Caixa ", "obs "}));
            QCOMPARE(r->lbltipo->text(), u("CONTAS A PAGAR"));
            QVERIFY(r->lblgeral->text().startsWith(u("Total de cadastros no período: 4 (entre ")));
        }
        // A stock report hides the payables list.
        add("receber", {.doc = "S1", .valor = 150, .produto = "P", .custo = 100});
        abrir(Tipo::Estoque)->controle<QPushButton>("cmdnatelae")->click();
        frmrelatorio *r = forms::form<frmrelatorio>();
        QVERIFY(!r->lstpagar->isVisible());
        QCOMPARE(r->lstsaida->listModel()->rowCount(), 1);
        QCOMPARE(r->lbltipo->text(), u("ESTOQUE"));

        // No rows, then a refused query: the window stays open.
        w = abrir(Tipo::Receber);
        w->controle<QCheckBox>("chkestatusr")->setChecked(true);
        w->controle<QRadioButton>("optpendenter")->setChecked(true);
        w->controle<QPushButton>("cmdnatelar")->click();
        QCOMPARE(dlg::shown().last().text, u("A pesquisa não retornou resultados"));
        QCOMPARE(dlg::shown().last().title, u("Info"));
        // Dropping the table makes the next read fail. A critical Erro dialog then starts with the
        // read-error text, and the settings window stays loaded.
        data::conexao().exec("DROP TABLE receber");
        w->controle<QPushButton>("cmdnatelar")->click();
        QVERIFY(dlg::shown().last().text.startsWith(data::textoErroLeitura()));
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
        QCOMPARE(dlg::shown().last().title, u("Erro"));
        QVERIFY(forms::loaded<frmconfrelatorio>());
    }
};

FENVORA_TEST_MAIN(PersonalizadoTest)
#include "personalizado_test.moc"
