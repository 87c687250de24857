/*
 * Tests the pormes helpers behind the by-month windows directly: captions, ledger parsing, month
 * names and the totals line. It also covers the column set, the month query consultar and the sum
 * somar. add fills every column a listed row shows. mes queries one month of one year, and linha
 * renders one row through the ledger's columns as the list would display it.
 */
#include "data/conexao.h"
#include "forecast/pormes.h"
#include "testenv.h"

using pormes::Base;
using pormes::Livro;
using pormes::Totais;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

void add(Livro l, const QString &dataText, const QString &vencimento, const QString &estatus, const QVariant &valor,
         const QString &quem = QString())
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", estatus},
                  {"data", dataText},
                  {"vencimento", vencimento},
                  {"valor", valor},
                  {l == Livro::Pagar ? "fornecedor" : "cliente", quem},
                  {"descricao", "d"},
                  {"documento", "doc"},
                  {"origem", "Caixa"},
                  {"informacoes", "info"}});
}

data::Recordset mes(Base b, Livro l, const QString &ano, int m)
{
    return pormes::consultar(data::conexao(), b, l, ano, m);
}

QStringList linha(const data::Recordset &rs, Livro l, int r)
{
    QStringList out;
    // Each column formats its own cell from the recordset's store and the row index.
    for (const ListModel::Column &c : pormes::colunas(l))
        out << c.text(rs.store(), r);
    return out;
}

} // namespace

class PorMesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }

    void texts()
    {
        QCOMPARE(pormes::legenda(Base::Data, Livro::Pagar),
                 u("Visualizando contas a pagar separadas por mês - ano de "));
        QCOMPARE(pormes::legenda(Base::Vencimento, Livro::Receber),
                 u("Visualizando vencimentos de contas a receber separadas por mês - ano de "));
        QCOMPARE(pormes::livro("pagar"), Livro::Pagar);
        // Only the exact text "pagar" maps to Pagar. Other casing, the empty text and a trailing
        // space all give Receber.
        for (const char *t : {"Pagar", "receber", "", "pagar "})
            QCOMPARE(pormes::livro(t), Livro::Receber);
        QCOMPARE(pormes::meses().size(), 12);
        QCOMPARE(pormes::meses().at(6), QString("Julho"));
        QCOMPARE(pormes::linhaTotais(Livro::Pagar, {}),
                 u("0 cadastros  -  Total de despesas: R$ 0,00  -  Total pago: R$ 0,00  -  Total pendente: R$ 0,00"));
        // Totais is listed as count, total, paid, pending. For example, 120050 cents prints as R$
        // 1.200,50.
        QCOMPARE(pormes::linhaTotais(Livro::Receber,
                                     {12345, Money::fromCents(120050), Money::fromCents(120000), Money::fromCents(50)}),
                 u("12345 cadastros  -  Total de receitas: R$ 1.200,50  -  Total recebido: R$ 1.200,00  -  "
                   "Total pendente: R$ 0,50"));
    }

    // A row entered in one month and due in the next is in the matching month of each view.
    void months()
    {
        for (const Livro l : {Livro::Pagar, Livro::Receber}) {
            // Entered 2026/03/30 and due 2026/04/05, so the row falls in March by entry date and
            // in April by due date.
            add(l, "2026/03/30", "2026/04/05", "Pendente", 100, "Ana");
            add(l, "2025/03/10", "2025/03/10", "Pendente", 7);
            QCOMPARE(mes(Base::Data, l, "2026", 3).store().rows(), 1);
            QCOMPARE(mes(Base::Data, l, "2026", 4).store().rows(), 0);
            QCOMPARE(mes(Base::Vencimento, l, "2026", 3).store().rows(), 0);
            const data::Recordset abril = mes(Base::Vencimento, l, "2026", 4);
            QCOMPARE(abril.store().rows(), 1);
            const QStringList c = linha(abril, l, 0);
            // Column 0 has width 0 and only its presence is checked. Columns 1 to 9 show entry
            // date, description, document, party, due date, value, status, origin and information.
            QCOMPARE(c.mid(1), (QStringList{"2026/03/30", "d", "doc", "Ana", "2026/04/05", "R$ 100,00", "Pendente",
                                            "Caixa", "info"}));
            QVERIFY(!c.at(0).isEmpty());
            // An empty year selects the month in every year; a wildcard is just text.
            QCOMPARE(mes(Base::Data, l, "", 3).store().rows(), 2);
            QCOMPARE(mes(Base::Data, l, "%", 3).store().rows(), 0);
            QCOMPARE(mes(Base::Data, l, "'; drop table pagar", 3).store().rows(), 0);
        }
        const auto cols = pormes::colunas(Livro::Receber);
        QCOMPARE(cols.size(), size_t(10));
        QCOMPARE(cols[0].widthTwips, 0);
        QCOMPARE(cols[4].header, QString("Cliente"));
        QCOMPARE(pormes::colunas(Livro::Pagar)[4].header, QString("Fornecedor"));
    }

    // Totals: each value to cents; only "Pendente" exactly is pending; a
    // value that is no amount is counted, listed as it stands and not added.
    void totals()
    {
        const Livro l = Livro::Pagar;
        // Only the exact text "Pendente" is pending, giving 1250 cents. The 0.005 values count as
        // paid at 1 cent each. With 1.200,50, paid comes to 120052 cents and the total to 121302.
        // "abc" and the null value are counted but add nothing.
        add(l, "2026/05/01", "", "Pendente", 12.5);
        add(l, "2026/05/02", "", "pendente", 0.005);
        add(l, "2026/05/03", "", "", 0.005);
        add(l, "2026/05/04", "", u("Concluído"), "1.200,50");
        add(l, "2026/05/05", "", "Pendente", "abc");
        add(l, "2026/05/06", "", "Pendente", QVariant());
        const data::Recordset rs = mes(Base::Data, l, "2026", 5);
        const Totais t = pormes::somar(rs.store());
        QCOMPARE(t.contagem, 6);
        QCOMPARE(t.pendente, Money::fromCents(1250));
        QCOMPARE(t.pago, Money::fromCents(120052));
        QCOMPARE(t.total, Money::fromCents(121302));
        QStringList valores;
        for (int r = 0; r < rs.store().rows(); ++r)
            valores << linha(rs, l, r).at(6);
        valores.sort();
        // Sorted column-6 texts: the null value shows as empty, while "abc" is shown as it stands
        // after the currency sign.
        QCOMPARE(valores, (QStringList{"", "R$ 0,01", "R$ 0,01", "R$ 1.200,50", "R$ 12,50", "R$ abc"}));
        // A month with no rows sums to a default-constructed Totais.
        QCOMPARE(pormes::somar(mes(Base::Data, l, "2026", 6).store()), Totais{});
        data::conexao().exec("DROP TABLE pagar");
        // A failed query throws DbError instead of returning an empty recordset.
        QVERIFY_THROWS_EXCEPTION(data::DbError, mes(Base::Data, l, "2026", 5));
    }
};

FENVORA_TEST_MAIN(PorMesTest)
#include "pormes_test.moc"
