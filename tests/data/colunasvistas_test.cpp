// The lists' cells find a result's columns by name and keep the positions for
// the next cell: a result made where another of other column order was freed
// shows its own columns.

#include "contacts/historico.h"
#include "data/colunasvistas.h"
#include "reports/custom/centros.h"
#include "reports/period/periodo.h"
#include "shell/listasprincipais.h"
#include "testenv.h"

#include <algorithm>
#include <functional>
#include <new>

namespace {

using Celulas = std::function<std::vector<ListModel::CellText>()>;

// The columns of every ledger table and more, each holding a value of its own.
const QStringList kNomes = {"código",     "data",   "descricao", "documento", "fornecedor", "cliente",
                            "vencimento", "moeda",  "valor",     "custo",     "produto",    "qtde",
                            "estatus",    "origem", "destino",   "movimento", "informacoes"};

void encher(data::RowStore &s, const QStringList &nomes)
{
    s.setNames(nomes);
    QStringList valores;
    for (const QString &n : nomes)
        valores << (n == "data"         ? QStringLiteral("2024/01/02")
                    : n == "vencimento" ? QStringLiteral("2024/03/04")
                    : n == "valor"      ? QStringLiteral("12,5")
                    : n == "custo"      ? QStringLiteral("7")
                                        : n + QStringLiteral("!"));
    s.appendTexts(valores);
}

std::vector<ListModel::CellText> textos(const std::vector<ListModel::Column> &colunas)
{
    std::vector<ListModel::CellText> out;
    for (const ListModel::Column &c : colunas)
        if (c.text)
            out.push_back(c.text);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Celulas)

class ColunasVistasTest : public QObject {
    Q_OBJECT
private slots:
    // Each list's cells over a result made at the place of a freed one with
    // the same number of columns in another order show what the same cells,
    // made anew, show for those rows elsewhere.
    void resultadoNoLugarDeOutro_data()
    {
        QTest::addColumn<Celulas>("celulas");
        QTest::newRow("payables list") << Celulas([] { return textos(modcontas::colunas(modcontas::Livro::Pagar)); });
        QTest::newRow("receivables list")
            << Celulas([] { return textos(modcontas::colunas(modcontas::Livro::Receber)); });
        QTest::newRow("movements list") << Celulas([] { return textos(modcontas::colunasbancario()); });
        const auto periodo = [](porperiodo::Livro livro) {
            return Celulas([livro] {
                return porperiodo::celulas(
                    porperiodo::definicao(livro, porperiodo::Periodo::Mes, porperiodo::Forma::Relatorio));
            });
        };
        QTest::newRow("period report, payables") << periodo(porperiodo::Livro::Pagar);
        QTest::newRow("period report, movements") << periodo(porperiodo::Livro::Bancario);
        QTest::newRow("cost centre report") << Celulas([] { return centros::celulas(centros::Centro::Custo); });
        QTest::newRow("profit centre report") << Celulas([] { return centros::celulas(centros::Centro::Lucro); });
        QTest::newRow("financial history") << Celulas([] { return textos(historico::colunas(historico::clientes())); });
    }
    void resultadoNoLugarDeOutro()
    {
        QFETCH(Celulas, celulas);
        const std::vector<ListModel::CellText> cells = celulas();
        QVERIFY(cells.size() >= 6);
        QStringList inversa = kNomes;
        std::reverse(inversa.begin(), inversa.end());

        alignas(data::RowStore) unsigned char lugar[sizeof(data::RowStore)];
        auto *a = new (lugar) data::RowStore;
        encher(*a, kNomes);
        for (const ListModel::CellText &c : cells)
            c(*a, 0);
        a->~RowStore();
        auto *b = new (lugar) data::RowStore;
        encher(*b, inversa);
        std::vector<QString> vistos;
        for (const ListModel::CellText &c : cells)
            vistos.push_back(c(*b, 0));
        b->~RowStore();

        data::RowStore outro;
        encher(outro, inversa);
        const std::vector<ListModel::CellText> novas = celulas();
        for (size_t i = 0; i < cells.size(); ++i)
            QCOMPARE(vistos[i], novas[i](outro, 0));
    }

    // The same names are known at once while shared, and compared when the
    // list is another's; other names are new.
    void nomes()
    {
        data::ColunasVistas vistas;
        data::RowStore a, b, c;
        a.setNames(kNomes);
        b.setNames(QStringList(kNomes.begin(), kNomes.end())); // the same names, a list of its own
        c.setNames(QStringList(kNomes.rbegin(), kNomes.rend()));
        QVERIFY(!b.names().isSharedWith(a.names()));
        QVERIFY(!vistas.mesmas(a));
        QVERIFY(vistas.mesmas(a));
        QVERIFY(vistas.mesmas(b));
        QVERIFY(!vistas.mesmas(c));
        QVERIFY(!vistas.mesmas(a));
        data::RowStore vazio;
        QVERIFY(!vistas.mesmas(vazio));
        QVERIFY(vistas.mesmas(vazio));
    }
};

FENVORA_TEST_MAIN(ColunasVistasTest)
#include "colunasvistas_test.moc"
