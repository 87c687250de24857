/*
 * Drives the customer and supplier list windows and the customer dialog through their slots and
 * widgets, then checks the database rows, the messages shown, the saved files, the printed items
 * and the desktop calls that result. Each test starts from testenv::fresh() and ends with
 * forms::closeAll(). The helpers insert customers directly through contatos::adicionar without
 * going through the dialog, open the customer list, and read back its name column. Dialog answers
 * are given with dlg::answer before the action that asks for them, and dlg::shown() lists the
 * messages in the order they appeared.
 */
#include "contacts/frmcadcontato.h"
#include "contacts/frmcontatos.h"
#include "data/conexao.h"
#include "ledgertest.h"
#include "output/frmconfetiqueta.h"
#include "output/impressora.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ledgertest;

namespace {

// Processes pending deferred deletions first, so a form whose deletion was posted but not yet run
// no longer counts as loaded; without this a dialog that has just closed would still be reported
// as open.
template <class W> bool fechada()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !forms::loaded<W>();
}

// Adds a customer with only a name and an optional city, skipping the dialog and its checks.
void cliente(const QString &nome, const QString &cidade = {})
{
    contatos::Contato c;
    c.nome = nome;
    c.cidade = cidade;
    contatos::adicionar(db(), contatos::clientes(), c);
}

// Opens the customer list and returns the form that is loaded.
frmcliente *lista()
{
    mostrarclientes();
    return forms::form<frmcliente>();
}

// Reads column 1 of every row, the name column, in display order.
QStringList nomes(frmcliente *w)
{
    QStringList out;
    const ListModel *m = w->lstcontato->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, 1);
    return out;
}

} // namespace

class FrmContatosTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test starts on a fresh environment.
    void init() { testenv::fresh(); }
    // Closes every form so no window carries into the next test.
    void cleanup() { forms::closeAll(); }

    void dialogAddsAndEdits()
    {
        frmcliente *w = lista();
        w->adicionar();
        frmcadcli *d = forms::form<frmcadcli>();
        QCOMPARE(d->windowTitle(), QString("Cadastrar novo cliente"));
        QVERIFY(d->modoAdicionar());
        // A name made only of blanks counts as empty, so the save is refused with a message and no
        // row is written.
        d->txtnome->setText("   ");
        d->cmdok->click();
        QCOMPARE(dlg::shown().last().text, QString("O nome do cliente é de preenchimento obrigatório!"));
        QCOMPARE(linhas("cliente"), 0);
        // The name is trimmed on save but the notes are stored as typed. The birth date typed as
        // dd/MM/yyyy is stored as yyyy/MM/dd, so 25/12/1990 becomes 1990/12/25.
        d->txtnome->setText("  Ana Souza ");
        d->txtadicionais->setPlainText(" nota ");
        d->cbonascimento->setText("25/12/1990");
        d->cmdok->click();
        QVERIFY(fechada<frmcadcli>());
        QCOMPARE(db().scalar("SELECT nome FROM cliente").toString(), QString("Ana Souza"));
        QCOMPARE(db().scalar("SELECT adicionais FROM cliente").toString(), QString(" nota "));
        QCOMPARE(db().scalar("SELECT nascimento FROM cliente").toString(), QString("1990/12/25"));
        QCOMPARE(nomes(w), QStringList{"Ana Souza"}); // the list was reloaded
        // Column 4 shows the stored date converted back to 25/12/1990.
        QCOMPARE(w->lstcontato->listModel()->text(0, 4), QString("25/12/1990"));

        // Edit: the dialog shows the row; empty birth date stores an empty text.
        w->lstcontato->selectRow(0);
        // Editing opens the dialog on the selected row, with the edit title and its saved date.
        w->editar();
        d = forms::form<frmcadcli>();
        QCOMPARE(d->windowTitle(), QString("Editar cliente"));
        QVERIFY(!d->modoAdicionar());
        QCOMPARE(d->cbonascimento->text(), QString("25/12/1990"));
        d->cbonascimento->clear();
        d->txtnome->setText("Bia");
        d->cmdok->click();
        QVERIFY(fechada<frmcadcli>());
        // Concatenates the two columns so that a single query shows both the new name and an empty
        // date.
        QCOMPARE(db().scalar("SELECT nome || '|' || nascimento FROM cliente").toString(), QString("Bia|"));

        // The OK caption decides the mode, letter case ignored.
        auto *e = forms::form<frmcadcli>();
        // modoAdicionar reads only the OK button's caption, so changing the caption alone switches
        // the mode.
        e->cmdok->setText("ADICIONAR CLIENTE");
        QVERIFY(e->modoAdicionar());
        e->cmdok->setText("Salvar/editar dados");
        QVERIFY(!e->modoAdicionar());
        // Edit mode without a loaded row writes nothing.
        e->txtnome->setText("Cy");
        // In edit mode with no row loaded, the save reports an error and the row count stays at 1.
        e->cmdok->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QCOMPARE(linhas("cliente"), 1);
    }

    void editOfADeletedRowWritesNothing()
    {
        cliente("Ana");
        frmcliente *w = lista();
        w->lstcontato->selectRow(0);
        w->editar();
        // The row vanishes between opening the dialog and saving it.
        db().exec("DELETE FROM cliente");
        frmcadcli *d = forms::form<frmcadcli>();
        d->txtnome->setText("Bia");
        d->cmdok->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QCOMPARE(linhas("cliente"), 0);
        // After a failed save the dialog stays open.
        QVERIFY(!fechada<frmcadcli>());
    }

    void filterRemoveAndKeys()
    {
        cliente("Ana", "Rio");
        cliente("Bia", "Recife");
        cliente("Caio", "Rio");
        frmcliente *w = lista();
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os clientes"));
        // The search text is trimmed before matching, so " Rio " finds Ana and Caio. The label
        // keeps the raw text, which explains the two blanks after the dash.
        w->cbotipo->setCurrentText("Cidade");
        w->txtbusca->setText(" Rio ");
        QCOMPARE(nomes(w), (QStringList{"Ana", "Caio"}));
        QCOMPARE(w->lbltopo->text(), QString("Filtrando dados por Cidade -  Rio "));
        // A search of blanks means no filter: all three rows and the "all" label.
        w->txtbusca->setText("   ");
        QCOMPARE(nomes(w).size(), 3);
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os clientes"));
        w->txtbusca->setText("Rio");

        // No: nothing removed, no reload.
        w->lstcontato->selectRow(1);
        // Answers the confirmation that remover asks. Row 1 under the "Rio" filter is Caio.
        dlg::answer(dlg::No);
        w->remover();
        QCOMPARE(linhas("cliente"), 3);
        QCOMPARE(nomes(w), (QStringList{"Ana", "Caio"}));
        // Yes under a filter: the whole list, the search text stays.
        dlg::answer(dlg::Yes);
        // After Yes, Caio is removed and the list reloads unfiltered (Ana, Bia), while the search
        // box still holds "Rio".
        w->remover();
        QCOMPARE(nomes(w), (QStringList{"Ana", "Bia"}));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os clientes"));
        QCOMPARE(w->txtbusca->text(), QString("Rio"));

        // Alt alone runs the shortcut; Alt+Shift+A does nothing.
        const int antes = dlg::shown().size();
        // The shortcut needs Alt alone. With Shift added it opens no dialog, and neither press
        // shows a message.
        QTest::keyClick(w->txtbusca, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(!forms::loaded<frmcadcli>());
        QTest::keyClick(w->txtbusca, Qt::Key_A, Qt::AltModifier);
        QVERIFY(forms::loaded<frmcadcli>());
        QCOMPARE(dlg::shown().size(), antes);
    }

    // The key column the user dragged open closes again on a click on a
    // header or in the list, in both registers.
    void idColumnClosesOnAClick_data()
    {
        // One row for each register, crossed with where the click lands.
        QTest::addColumn<bool>("fornecedores");
        QTest::addColumn<bool>("cabecalho");
        QTest::newRow("customers, header") << false << true;
        QTest::newRow("customers, list") << false << false;
        QTest::newRow("suppliers, header") << true << true;
        QTest::newRow("suppliers, list") << true << false;
    }
    void idColumnClosesOnAClick()
    {
        QFETCH(bool, fornecedores);
        QFETCH(bool, cabecalho);
        // One customer and one supplier, so each list has exactly one row to click.
        cliente("Ana");
        contatos::Contato c;
        c.nome = "Beto";
        contatos::adicionar(db(), contatos::fornecedores(), c);
        // Both list forms are used through their frmcontatos base. The comma operator opens the
        // supplier list and then fetches its form.
        frmcontatos *w = fornecedores
                             ? static_cast<frmcontatos *>((mostrarfornecedores(), forms::form<frmfornecedor>()))
                             : static_cast<frmcontatos *>(lista());
        // The window must be shown and exposed so that mouse clicks hit real geometry.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ListView *l = w->lstcontato;
        QCOMPARE(l->listModel()->rowCount(), 1);
        // Opens the key column as a user's drag would.
        l->setColumnWidth(0, 40);
        QHeaderView *h = l->horizontalHeader();
        // Five pixels into section 2, so the header click lands on a column other than the key.
        const int x = h->sectionViewportPosition(2) + 5;
        const QRect linha = l->visualRect(l->model()->index(0, 2));
        if (cabecalho)
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
        else
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, linha.center());
        QCOMPARE(l->columnWidth(0), 0);
        QCOMPARE(l->listModel()->text(0, 1), fornecedores ? QString("Beto") : QString("Ana")); // a click sorts nothing
    }

    void outputs()
    {
        frmcliente *w = lista();
        // The text file of an empty list: head and foot only.
        const QString txt = testenv::root() + "/c.txt";
        // The first answer is the file name. The "No" declines the question asked after a
        // successful save.
        dlg::answer(txt);
        dlg::answer(dlg::No);
        w->txt();
        QStringList l = textfile::readLines(txt);
        // Layout of an empty list: title, blank, filter label, two blanks, the "Gerado" line at
        // index 5, then the product name at index 7.
        QCOMPARE(l.mid(0, 6), (QStringList{"LISTA DE CLIENTES", "", "Exibindo todos os clientes", "", "", l[5]}));
        QVERIFY(l[5].startsWith("Gerado "));
        QCOMPARE(l.value(7), QString("Fenvora"));

        // Creates customers "Cliente 00" to "Cliente 24", with odd numbers in Rio and even numbers
        // in Natal.
        for (int i = 0; i < 25; ++i)
            cliente(QString("Cliente %1").arg(i, 2, 10, QChar('0')), i % 2 ? "Rio" : "Natal");
        w->Carregartudo();
        dlg::answer(txt);
        dlg::answer(dlg::No);
        w->txt();
        l = textfile::readLines(txt);
        QVERIFY(l[4].startsWith("ID "));
        QVERIFY(l[6].startsWith("1 "));
        const QString html = testenv::root() + "/c.html";
        // A search of "<b>" checks that the filter label is HTML-escaped in the page.
        w->txtbusca->setText("<b>");
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->HTML();
        const QString page = textfile::readLines(html).join("\n");
        QVERIFY(page.contains("Filtrando dados por Nome do cliente - &lt;b&gt;"));
        // Clears the filter so the print covers all 25 rows.
        w->txtbusca->clear();

        // Captures printed items instead of sending them to a printer.
        auto rec = printing::record();
        const int tamanho = qRound(w->lstcontato->font().pointSizeF());
        w->Imprimir();
        QCOMPARE(rec->ended, 1);
        QStringList textos;
        for (const printing::Printed &p : rec->items)
            textos << p.text;
        QVERIFY(textos.contains("Total de cadastros: 25"));
        QVERIFY(textos.contains("Filtrados por: Exibindo todos os clientes"));
        QVERIFY(textos.contains("LISTA DE CLIENTES"));
        // Printing leaves the list's font size as it was.
        QCOMPARE(w->lstcontato->font().pointSize(), tamanho);

        // Labels cover the whole table, also under a filter.
        w->txtbusca->setText("Rio");
        // The label setup gets a query over the whole table and ignores the "Rio" filter.
        w->etiquetas();
        QCOMPARE(forms::form<frmConfEtiqueta>()->sql(), QString("Select * from cliente"));
    }

    void emailAndSite()
    {
        contatos::Contato c;
        c.nome = "Ana";
        c.email = "ana@x.com";
        c.site = "file:///etc/passwd";
        contatos::adicionar(db(), contatos::clientes(), c);
        frmcliente *w = lista();
        // With no row selected, email opens nothing.
        w->email(); // nothing selected
        QVERIFY(testenv::desktopCalls().isEmpty());
        w->lstcontato->selectRow(0);
        w->email();
        w->site();
        // Only the mailto call is recorded; the site, a file URL, opens nothing.
        QCOMPARE(testenv::desktopCalls(), QStringList{"open mailto:ana@x.com"});
    }
};

FENVORA_TEST_MAIN(FrmContatosTest)
#include "frmcontatos_test.moc"
