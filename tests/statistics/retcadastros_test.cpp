/*
 * Tests the customer and supplier register reports. Each test inserts rows into "cliente" or
 * "fornecedor", runs retcadastros::retcliente or retfornecedor, and then reads the frmrelatorio
 * window's list model, labels and title, along with the dialogs recorded by dlg::shown(). Every
 * test starts from testenv::fresh() with the connection open. Cleanup unloads the report form and
 * flushes deferred deletes, so the next test gets a new window.
 */
#include "data/conexao.h"
#include "output/frmrelatorio.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "statistics/retcadastros.h"
#include "testenv.h"

#include <QLabel>

using retcadastros::Cadastro;

namespace {

// Builds the QString from UTF-8 bytes, so accented expected texts such as "Ézio" or "Relatório"
// match the strings the code under test produces.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Inserts one row that differs from the others only in name and kind. Passing a null QVariant as
// tipo stores a NULL kind. The birth date is stored "yyyy/mm/dd", and the report is expected to
// show it as "02/05/1980".
void add(const char *tabela, const QString &nome, const QVariant &tipo)
{
    data::insert(data::conexao(), tabela,
                 {{"nome", nome},
                  {"tipo", tipo},
                  {"cpf", "123"},
                  {"nascimento", "1980/05/02"},
                  {"pais", "Brasil"},
                  {"estado", "SP"},
                  {"cidade", "Campinas"},
                  {"bairro", "Centro"},
                  {"endereco", "Rua A"},
                  {"tel", "13000-000"},
                  {"tel2", "19 3333-4444"},
                  {"cel", "19 99999-0000"},
                  {"email", "a@b.c"},
                  {"site", "b.c"},
                  {"insc", "X"}});
}

// Collects column c from every row in model order, so each comparison also checks the order of the
// rows.
QStringList coluna(const ListModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, c);
    return out;
}

// Destroys widgets already scheduled with deleteLater, so a form unloaded in cleanup is gone
// before the next test loads one.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class RetcadastrosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        // The form is unloaded before settle(), so its deferred deletion is posted by the time
        // settle flushes the queue.
        forms::unload<frmrelatorio>();
        settle();
    }

    // Rows by name, the kind only "f" is a person, tel under "CEP" and tel2
    // under "Telefone"; a second run lists the register once.
    void customers()
    {
        // Traced against the expected columns: Ana (NULL) gives Jurídica, Bruno ("f") gives
        // Física, carla ("F") gives Jurídica, and Ézio ("j") gives Jurídica. The names come back
        // ordered without regard to letter case, with "Ézio" after "carla".
        add("cliente", "carla", "F");
        add("cliente", "Bruno", "f");
        add("cliente", "Ana", QVariant());
        add("cliente", u("Ézio"), "j");
        for (int run = 0; run < 2; ++run)
            retcadastros::retcliente();
        frmrelatorio *w = forms::form<frmrelatorio>();
        ListModel *m = w->lstclientes->listModel();
        QCOMPARE(coluna(m, 1), (QStringList{"Ana", "Bruno", "carla", u("Ézio")}));
        QCOMPARE(coluna(m, 2),
                 (QStringList{u("Pessoa Jurídica"), u("Pessoa Física"), u("Pessoa Jurídica"), u("Pessoa Jurídica")}));
        QStringList row;
        // Columns 3 to 14 of the first row (Ana) hold the twelve fixed fields from cpf to site, in
        // insertion order. The "insc" field is not among them.
        for (int c = 3; c < 15; ++c)
            row << m->text(0, c);
        QCOMPARE(row, (QStringList{"123", "02/05/1980", "Brasil", "SP", "Campinas", "Centro", "Rua A", "13000-000",
                                   "19 3333-4444", "19 99999-0000", "a@b.c", "b.c"}));
        QCOMPARE(m->column(10).header, u("CEP"));
        QCOMPARE(w->windowTitle(), u("Relatório de clientes"));
        QCOMPARE(w->lbltipo->text(), u("CLIENTES"));
        QCOMPARE(w->lblsubtitulo->text(), u("........................."));
        // The total counts four customers, even though retcliente ran twice.
        QCOMPARE(w->lblgeral->text(), u("Total de clientes cadastrados: 4 clientes cadastrados no banco de dados"));
        // A register that has rows raises no dialog.
        QVERIFY(dlg::shown().isEmpty());
    }

    // An empty customer register only tells; an empty supplier register
    // tells over the prepared window.
    void emptyRegisters()
    {
        // With no customers, only an exclamation dialog titled "Info" appears, and the report form
        // is never loaded.
        retcadastros::retcliente();
        QCOMPARE(dlg::shown().last().text, u("Nenhum cliente cadastrado!"));
        QCOMPARE(dlg::shown().last().title, u("Info"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        QVERIFY(!forms::loaded<frmrelatorio>());

        // With no suppliers, a dialog is still shown, but the report window is loaded and shown
        // with its supplier list.
        retcadastros::retfornecedor();
        QVERIFY(dlg::shown().last().text.startsWith(u("Não há nenhum fornecedor cadastrado")));
        QCOMPARE(dlg::shown().last().title, u("Fornecedor"));
        frmrelatorio *w = forms::form<frmrelatorio>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), u("Relatório de fornecedores"));
        QCOMPARE(w->lbltipo->text(), u("FORNECEDORES"));
        QVERIFY(w->lstfornecedores->isVisible());

        // The second call refills the same window w, so the list and the total now reflect the one
        // row.
        add("fornecedor", "Zeta", "f");
        retcadastros::retfornecedor();
        QCOMPARE(w->lstfornecedores->listModel()->rowCount(), 1);
        QCOMPARE(w->lblgeral->text(),
                 u("Total de fornecedores cadastrados: 1 fornecedores cadastrados no banco de dados"));

        // Dropping the table makes the read fail, so the call shows a Critical dialog whose text
        // starts with the shared read-error text.
        data::conexao().exec("DROP TABLE cliente");
        retcadastros::retcliente();
        QVERIFY(dlg::shown().last().text.startsWith(data::textoErroLeitura()));
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
    }
};

FENVORA_TEST_MAIN(RetcadastrosTest)
#include "retcadastros_test.moc"
