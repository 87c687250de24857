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
    if (!pagar)
        f.push_back({"custo", x.custo});
    data::insert(data::conexao(), tabela, f);
}

// Payables with look-alike names, a quote, mixed-case statuses and amounts
// whose text order differs from their order as numbers.
void pagares()
{
    add("pagar", {.doc = "A", .data = "2024/03/01", .vencimento = "2024/03/20", .valor = 100});
    add("pagar", {.doc = "B",
                  .data = "2024/03/05",
                  .vencimento = "2024/03/10",
                  .estatus = "Pendente",
                  .parte = "Beta_1",
                  .origem = "Banco",
                  .descricao = u("Água"),
                  .valor = 9});
    add("pagar", {.doc = "C",
                  .data = "2024/03/10",
                  .vencimento = "2024/03/10",
                  .estatus = "pendente",
                  .parte = "Beta21",
                  .descricao = "Aluguel sala",
                  .valor = 1000});
    add("pagar", {.doc = "D",
                  .data = "2024/03/15",
                  .vencimento = "2024/04/01",
                  .parte = "O'Neil",
                  .descricao = "Luz",
                  .valor = 55.5});
    add("pagar", {.doc = "E", .data = "2024/03/02", .parte = QVariant()}); // no supplier: never listed
}

QStringList documentos(const data::Recordset &rs)
{
    QStringList out;
    const int c = rs.store().column("documento");
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.store().text(r, c);
    return out;
}

QStringList linha(const ListModel *m, int r)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->text(r, c);
    return out;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmconfrelatorio *abrir(Tipo t)
{
    abrirconfrelatorio(t);
    return forms::form<frmconfrelatorio>();
}

} // namespace

Q_DECLARE_METATYPE(Escolhas)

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
        forms::unload<frmconfrelatorio>();
        forms::unload<frmrelatorio>();
        settle();
    }

    void statement()
    {
        const modcontas::Sql s = personalizado::montarsql({});
        QCOMPARE(s.text, u("Select * from pagar  WHERE estatus like (:estatus) AND fornecedor like(:parte) AND origem "
                           "like(:conta) AND descricao like(:descricao) order by Data ASC"));
        QCOMPARE(s.params, (data::Params{"%%", "%%", "%%", "%%"}));
        Escolhas e{.relatorio = Relatorio::Vendas, .filtradata = true, .de = {2024, 1, 1}, .ate = {2024, 1, 31}};
        QCOMPARE(personalizado::montarsql(e).text.left(34), u("Select * from receber WHERE Data B"));
    }

    // Panel choices to rows, in order.
    void pagar_data()
    {
        QTest::addColumn<Escolhas>("e");
        QTest::addColumn<QStringList>("docs");
        QTest::newRow("defaults") << Escolhas{} << QStringList{"A", "B", "C", "D"};
        QTest::newRow("due date, one day twice")
            << Escolhas{.vencimento = true, .filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 10}}
            << QStringList{"B", "C"};
        QTest::newRow("reversed dates") << Escolhas{.filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 1}}
                                        << QStringList{"A", "B", "C"};
        QTest::newRow("centre prompt") << Escolhas{.filtradescricao = true,
                                                   .descricao = u("Digite a descricão ou selecione um plano de conta")}
                                       << QStringList{};
        QTest::newRow("typed % prefix") << Escolhas{.filtradescricao = true, .descricao = "alug%"}
                                        << QStringList{"A", "C"};
        QTest::newRow("picked name with _") << Escolhas{.filtraparte = true, .parte = "Beta_1"} << QStringList{"B"};
        QTest::newRow("quote") << Escolhas{.filtraparte = true, .parte = "O'Neil"} << QStringList{"D"};
        QTest::newRow("typed quote") << Escolhas{.filtradescricao = true, .descricao = "x' or 1=1 --"} << QStringList{};
        QTest::newRow("account") << Escolhas{.filtraconta = true, .conta = "banco"} << QStringList{"B"};
        QTest::newRow("pending, any case")
            << Escolhas{.filtraestatus = true, .pendente = true} << QStringList{"B", "C"};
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

    void receberMovimentoEstoque()
    {
        add("receber", {.doc = "R1", .parte = "Cli_1", .valor = 150, .produto = "Parafuso", .qtde = 3, .custo = 100});
        add("receber", {.doc = "R2", .data = "2024/02/01", .parte = "Cli21", .produto = "-"});
        add("receber", {.doc = "R3", .data = "2024/01/01", .parte = "Ana", .valor = 5, .produto = "Porca"});
        Escolhas r{.relatorio = Relatorio::Receber, .filtraparte = true, .parte = "Cli_1"};
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), r)), QStringList{"R1"});
        // Sales never list "-"; "Fornecedor" orders sales by customer.
        Escolhas v{.relatorio = Relatorio::Vendas, .ordem = "order by cliente"};
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), v)), (QStringList{"R3", "R1"}));
        v.filtraparte = true;
        v.parte = "cli%";
        QCOMPARE(documentos(personalizado::consultar(data::conexao(), v)), QStringList{"R1"});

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
        Escolhas m{.relatorio = Relatorio::Movimento, .filtraconta = true, .conta = "Caixa_1"};
        // A typed account is a pattern: "_" takes "Caixa21" too.
        QCOMPARE(personalizado::consultar(data::conexao(), m).recordCount(), 2);
        m.conta = "Caixa21";
        const data::Recordset rs = personalizado::consultar(data::conexao(), m);
        QCOMPARE(rs.recordCount(), 1);
        const auto cells = personalizado::celulas(Relatorio::Movimento);
        QStringList row;
        for (const auto &c : cells)
            row << c(rs.store(), 0);
        QCOMPARE(row, (QStringList{"02/03/2024", "Retirada ", "Caixa21 ", " -  ", "R$ 5,00 ", u("Concluído ")}));
    }

    void periodLinesAndTotals()
    {
        pagares();
        Escolhas e{.vencimento = true, .filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 10}};
        QCOMPARE(personalizado::subtitulo(e),
                 u("Relatório gerado entre os vencimentos de 10/03/2024 e 10/03/2024 - Período de 0 dias."));
        const data::Recordset rs = personalizado::consultar(data::conexao(), e);
        const personalizado::Totais t = personalizado::somar(Relatorio::Pagar, rs.store());
        // "pendente" in lower case counts as paid.
        QCOMPARE(personalizado::geral(e, t), u("Total de cadastros no período: 2 (entre 10/03/2024 e 10/03/2024)\r\n"
                                               "Total de despesas: R$ 1.009,00 - Total pago: R$ 1.000,00 - Total "
                                               "pendente: R$ 9,00"));
        Escolhas r{.relatorio = Relatorio::Receber, .filtradata = true, .de = {2024, 3, 10}, .ate = {2024, 3, 1}};
        QCOMPARE(personalizado::subtitulo(r),
                 u("Relatório gerado entre as datas de 10/03/2024 e 01/03/2024 - Período de -9 dias."));
        const Escolhas sem{.relatorio = Relatorio::Movimento};
        QCOMPARE(personalizado::subtitulo(sem),
                 u("                      Obs. Este relatório não foi filtrado por data."));
        QCOMPARE(personalizado::geral(sem, {}),
                 u("Total de cadastros no período: 0 (entre  e )\r\nValor total: R$ 0,00 "
                   "- Total concluído: R$ 0,00 - Total pendente: R$ 0,00"));
    }

    void stockCells()
    {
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
        QCOMPARE(cel(0, 6), u("R$ 100,00"));
        QCOMPARE(cel(0, 7), u("R$ 150,00"));
        QCOMPARE(cel(0, 8), u("50%"));
        QCOMPARE(cel(0, 10), u("R$ 50,00"));
        QCOMPARE(cel(1, 8), u("233,333333333333%"));
        QCOMPARE(cel(2, 8), QString());
        QCOMPARE(cel(2, 10), u("R$ 150,00"));
        const personalizado::Totais t = personalizado::somar(Relatorio::Vendas, rs.store());
        QCOMPARE(personalizado::geral(e, t),
                 u("Total de cadastros no período: 3 (entre  e )\r\nTotal: R$ 130,00 - Total concluído: R$ 30,00 - "
                   "Total pendente: R$ 100,00 - Quantidade de produtos: 5"));
    }

    // The window: the date message, a refused query, two runs in a row.
    void window()
    {
        pagares();
        frmconfrelatorio *w = abrir(Tipo::Pagar);
        w->controle<QCheckBox>("chkdatap")->setChecked(true);
        w->controle<DateBox>("cbodata1p")->setDate({2024, 3, 1});
        w->controle<QRadioButton>("optvenccadp")->setChecked(true);
        w->controle<QPushButton>("cmdnatelap")->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, personalizado::semdatas());
        QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        QCOMPARE(w->campodata, u("Vencimento"));
        QCOMPARE(w->orderbyrelatorio, u("Order by Data"));
        QVERIFY(!forms::loaded<frmrelatorio>());

        for (int run = 0; run < 2; ++run) {
            w = abrir(Tipo::Pagar);
            w->controle<QCheckBox>("chkdatap")->setChecked(false);
            w->controle<QRadioButton>("optvalorp")->setChecked(true);
            w->controle<QRadioButton>("optdescp")->setChecked(true);
            w->controle<QPushButton>("cmdnatelap")->click();
            settle();
            QVERIFY(!forms::loaded<frmconfrelatorio>());
            frmrelatorio *r = forms::form<frmrelatorio>();
            QVERIFY(r->lstpagar->isVisible());
            const ListModel *m = r->lstpagar->listModel();
            QCOMPARE(m->rowCount(), 4); // the list is emptied each run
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
