// The financial history of a customer or a supplier: the query, the sums and
// the totals line for both parties, and the window's loader and search.
#include "contacts/frmhistorico.h"
#include "contacts/historico.h"
#include "data/conexao.h"
#include "ledgertest.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace ledgertest;

namespace {

// Inserts a party into its register table. The local column holds a picture path, as the window
// test uses it.
void registro(const historico::Parte &p, const QString &nome, const QString &local = {})
{
    db().exec("INSERT INTO " + p.registro + " (nome, local) VALUES (?, ?)", {nome, local});
}

// Adds a ledger row for a party. The table and name column come from the Parte; the other values
// are bound, with fixed currency, document and description.
void linha(const historico::Parte &p, const QString &nome, const QString &data, double valor, const QString &estatus)
{
    db().exec("INSERT INTO " + p.livro + " (" + p.coluna +
                  ", data, valor, estatus, moeda, documento, descricao) VALUES (?, ?, ?, ?, 'R$', 'NF 1', 'Vendas')",
              {nome, data, valor, estatus});
}

// Texts of column c for every row.
QStringList coluna(const ListModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, c);
    return out;
}

} // namespace

class HistoricoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test starts on a fresh environment.
    void init() { testenv::fresh(); }
    // Closes every form so no window carries into the next test.
    void cleanup() { forms::closeAll(); }

    void queryAndSums_data()
    {
        QTest::addColumn<bool>("cliente");
        QTest::newRow("cliente") << true;
        QTest::newRow("fornecedor") << false;
    }
    // Runs once for customers and once for suppliers, over the same rows.
    void queryAndSums()
    {
        QFETCH(bool, cliente);
        const historico::Parte &p = cliente ? historico::clientes() : historico::fornecedores();
        // Four rows match "Ana" as a whole name in any letter case. "Ana Maria", "An_" and
        // "O'Hara" do not.
        linha(p, "Ana", "2024/03/02", 300, "Pendente");
        linha(p, "Ana", "2024/01/05", 1000, "Concluído");
        linha(p, "ana", "2024/02/01", 200.004, "Pendente");
        linha(p, "Ana", "2024/04/01", 50, "pendente"); // not exactly "Pendente": settled
        linha(p, "Ana Maria", "2024/01/01", 7, "Pendente");
        linha(p, "An_", "2024/01/01", 9, "Pendente");
        linha(p, "O'Hara", "2024/01/01", 11, "Pendente");

        // The whole name, letter case ignored, in date order.
        data::Recordset rs = historico::consultar(db(), p, "Ana", historico::Estatus::Todos);
        historico::Totais t = historico::somar(rs.store());
        // Total 300+1000+200.004+50 = 1550.004, shown as 1.550,00. Pending counts only the exact
        // "Pendente": 300+200.004 = 500,00. The rest, 1000+50, counts as received.
        QCOMPARE(t.quantidade, 4);
        QCOMPARE(historico::rotulo(p, t), QString(cliente ? "4 cadastrados  -  Total de lucros: R$ 1.550,00  -  "
                                                            "Total recebido: R$ 1.050,00  -  Total pendente: R$ 500,00"
                                                          : "4 cadastrados  -  Total de despesas: R$ 1.550,00  -  "
                                                            "Total pago: R$ 1.050,00  -  Total pendente: R$ 500,00"));
        ListModel m;
        m.setColumns(historico::colunas(p));
        m.setRows(rs.shared());
        // Rows come in date order and are shown as dd/MM/yyyy.
        QCOMPARE(coluna(&m, 0), (QStringList{"05/01/2024", "01/02/2024", "02/03/2024", "01/04/2024"}));
        // 200.004 is shown rounded to two decimals.
        QCOMPARE(m.text(1, 6), QString("R$ 200,00"));
        QCOMPARE(m.text(0, 1), QString("NF 1 "));
        QCOMPARE(m.text(0, 3), QString(" ")); // unset: the single blank
        QCOMPARE(m.text(0, 7), QString("Concluído"));
        QCOMPARE(m.columns()[2].header, QString(cliente ? "Centro de lucro" : "Centro de custo"));

        // Status split: "Pendente" and "Concluído" as LIKE compares them.
        rs = historico::consultar(db(), p, "Ana", historico::Estatus::Pendentes);
        // Here "pendente" counts as pending (300, 200.004, 50 gives 3 rows), unlike in the sums;
        // only the 1000 row is settled.
        QCOMPARE(rs.recordCount(), 3);
        rs = historico::consultar(db(), p, "Ana", historico::Estatus::Concluidos);
        QCOMPARE(rs.recordCount(), 1);
        // A wildcard in a name and a quote are matched literally.
        QCOMPARE(historico::consultar(db(), p, "An_", historico::Estatus::Todos).recordCount(), 1);
        QCOMPARE(historico::consultar(db(), p, "O'Hara", historico::Estatus::Todos).recordCount(), 1);

        // No rows: the zero line.
        t = historico::somar(historico::consultar(db(), p, "Ninguém", historico::Estatus::Todos).store());
        QCOMPARE(historico::rotulo(p, t),
                 QString(cliente ? "0 cadastrados  -  Total de lucros: R$ 0,00  -  Total recebido: R$ 0,00  -  "
                                   "Total pendente: R$ 0,00"
                                 : "0 cadastrados  -  Total de despesas: R$ 0,00  -  Total pago: R$ 0,00  -  "
                                   "Total pendente: R$ 0,00"));
    }

    void window()
    {
        const historico::Parte &p = historico::fornecedores();
        const QString foto = testenv::root() + "/f.png";
        // Writes a small picture to disk for the register's local column.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(foto));
        registro(p, "Zeta", foto);
        registro(p, "Alfa");
        linha(p, "Zeta", "2024/01/01", 10, "Pendente");
        linha(p, "Zeta", "2024/01/02", 5, "Concluído");

        abrirfinforn();
        frmfinforn *w = forms::form<frmfinforn>();
        QCOMPARE(w->windowTitle(), QString("Financeiro com o fornecedor"));
        QCOMPARE(w->lista->objectName(), QString("lstpagar"));
        // Before any search the totals label holds the initial text.
        QCOMPARE(w->lbltotais->text(), historico::rotuloInicial());
        // The first name, its code and its picture.
        QCOMPARE(w->cbonome->count(), 2);
        // The first entry, Zeta, is selected with code index 0, and its picture is loaded from the
        // local path.
        QCOMPARE(w->cbonome->currentText(), QString("Zeta"));
        QCOMPARE(w->cboid->currentIndex(), 0);
        QVERIFY(!w->cboid->currentText().isEmpty());
        QVERIFY(!w->img1->pixmap().isNull());
        // The list stays empty until a search.
        QVERIFY(w->lista->listModel()->rowCount() == 0);

        // Typing does not change the name.
        QTest::keyClicks(w->cbonome, "Alfa");
        QCOMPARE(w->cbonome->currentText(), QString("Zeta"));

        // An option searches at once.
        w->optpendente->click();
        QCOMPARE(w->lista->listModel()->rowCount(), 1);
        QCOMPARE(w->lbltotais->text(), QString("1 cadastrados  -  Total de despesas: R$ 10,00  -  Total pago: R$ "
                                               "0,00  -  Total pendente: R$ 10,00"));
        QVERIFY(!busy::window()->isVisible());
        w->opttudo->click();
        QCOMPARE(w->lista->listModel()->rowCount(), 2);

        // Another name: its code and no picture; the list waits for a search.
        w->cbonome->setCurrentIndex(1);
        emit w->cbonome->activated(1);
        QCOMPARE(w->cboid->currentIndex(), 1);
        QVERIFY(w->img1->pixmap().isNull());
        QCOMPARE(w->lista->listModel()->rowCount(), 2);
        w->cmdverificar->click();
        QCOMPARE(w->lista->listModel()->rowCount(), 0);
        QVERIFY(w->lbltotais->text().startsWith("0 cadastrados"));

        // A failed search closes the busy window and says why.
        db().exec("ALTER TABLE pagar RENAME TO pagar_velho");
        w->cmdverificar->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QVERIFY(!busy::window()->isVisible());
        db().exec("ALTER TABLE pagar_velho RENAME TO pagar");
    }

    void emptyRegister()
    {
        // No customer is registered, so the name box starts empty.
        abrirfincli();
        frmfincli *w = forms::form<frmfincli>();
        QCOMPARE(w->windowTitle(), QString("Financeiro do cliente"));
        QCOMPARE(w->cbonome->currentText(), QString());
        w->cmdverificar->click();
        // With no name, the search shows an "Erro" message and leaves the totals label unchanged.
        QCOMPARE(dlg::shown().last().text, QString("Nenhum cliente foi selecionado!"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(w->lbltotais->text(), historico::rotuloInicial());
    }
};

FENVORA_TEST_MAIN(HistoricoTest)
#include "historico_test.moc"
