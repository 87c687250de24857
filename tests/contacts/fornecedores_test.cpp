// The supplier register: its dialog, the windows it refreshes after an add
// and its list window (filter, order, removal, keys, e-mail and site).
#include "contacts/frmcadcontato.h"
#include "contacts/frmcontatos.h"
#include "contacts/frmhistorico.h"
#include "data/conexao.h"
#include "ledger/frmadicionar.h"
#include "ledger/frmmultiplos.h"
#include "ledgertest.h"
#include "output/frmconfetiqueta.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "shell/comandos_lancamento.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

using namespace ledgertest;

namespace {

// Shorthand for the supplier register, which is passed to every store call in these tests.
const contatos::Cadastro &forn()
{
    return contatos::fornecedores();
}

// Flushes pending deferred deletions first, so a form that closed and was scheduled for deletion
// no longer counts as loaded.
template <class W> bool fechada()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !forms::loaded<W>();
}

// Adds a supplier straight through the store, bypassing the dialog, with an optional city and
// district for the filter tests.
void fornecedor(const QString &nome, const QString &cidade = {}, const QString &bairro = {})
{
    contatos::Contato c;
    c.nome = nome;
    c.cidade = cidade;
    c.bairro = bairro;
    contatos::adicionar(db(), forn(), c);
}

// Opens the supplier list through the shell command and returns that form's instance.
frmfornecedor *lista()
{
    mostrarfornecedores();
    return forms::form<frmfornecedor>();
}

// Reads column 1 (the name) of every list row, in display order.
QStringList nomes(frmfornecedor *w)
{
    QStringList out;
    const ListModel *m = w->lstcontato->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, 1);
    return out;
}

// Sorted copy for checks where the list order is not what is being tested.
QStringList ordenados(frmfornecedor *w)
{
    QStringList l = nomes(w);
    l.sort();
    return l;
}

// Adds a supplier through the dialog as the list's "Novo fornecedor" does.
void adicionarPeloDialogo(const QString &nome)
{
    auto *d = forms::form<frmcadforn>();
    d->show();
    d->setWindowTitle("Cadastrar novo fornecedor");
    d->cmdok->setText("Adicionar fornecedor");
    d->txtnome->setText(nome);
    d->cmdok->click();
}

} // namespace

class FornecedoresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testenv::fresh(); }
    void cleanup() { forms::closeAll(); }

    // A name of blanks only is refused with a message and nothing is written. After that, the
    // fields are stored trimmed, the notes are stored verbatim, and the CNPJ option is stored as
    // tipo 'j'.
    void recordAsWritten()
    {
        frmfornecedor *w = lista();
        QCOMPARE(w->windowTitle(), QString("LISTA DE FORNECEDORES"));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os fornecedores"));
        w->adicionar();
        frmcadforn *d = forms::form<frmcadforn>();
        QCOMPARE(d->windowTitle(), QString("Cadastrar novo fornecedor"));
        QVERIFY(d->modoAdicionar());
        d->txtnome->setText("  ");
        d->cmdok->click();
        QCOMPARE(dlg::shown().last().text, QString("O nome do fornecedor é de preenchimento obrigatório!"));
        QCOMPARE(linhas("fornecedor"), 0);

        d->txtnome->setText("  Alfa Ltda ");
        d->txtcpf->setText(" 12.345 ");
        d->txtcidade->setCurrentText(" Natal ");
        d->txtadicionais->setPlainText("  linha 1\nlinha 2  ");
        d->optcnpj->setChecked(true);
        d->cmdok->click();
        QVERIFY(fechada<frmcadforn>());
        // Joining with || would give NULL if any column were NULL, so the empty slots show that
        // nascimento and local are stored as empty strings.
        const QString linha =
            db().scalar("SELECT nome || '|' || cpf || '|' || cidade || '|' || nascimento || '|' || local || '|' || "
                        "tipo || '|' || adicionais FROM fornecedor")
                .toString();
        // No birth date chosen, no picture chosen: both empty.
        QCOMPARE(linha, QString("Alfa Ltda|12.345|Natal|||j|  linha 1\nlinha 2  "));
        QCOMPARE(nomes(w), QStringList{"Alfa Ltda"});
        QCOMPARE(w->lstcontato->listModel()->text(0, 2), QString("Pessoa Jurídica"));

        // The edit opener fills every field, an unset column as empty.
        db().exec("UPDATE fornecedor SET email = NULL, site = NULL");
        fornecedor("Beta");
        db().exec("UPDATE fornecedor SET email = 'beta@x.com' WHERE nome = 'Beta'");
        // Reloads the list so that Beta, added behind the form's back, appears as row 1.
        w->Carregartudo();
        w->lstcontato->selectRow(1); // Beta
        w->editar();
        d = forms::form<frmcadforn>();
        QCOMPARE(d->txtemail->text(), QString("beta@x.com"));
        // The same dialog is reused for Alfa after Beta, so the editor must clear the e-mail field
        // and not keep Beta's address.
        w->lstcontato->selectRow(0); // Alfa, whose e-mail is unset
        w->editar();
        QCOMPARE(d->windowTitle(), QString("Editar fornecedor"));
        QCOMPARE(d->cmdok->text(), QString("Editar fornecedor"));
        QCOMPARE(d->txtemail->text(), QString());
        QVERIFY(d->optcnpj->isChecked());
        d->txtnome->setText("Alfa S.A.");
        d->cmdok->click();
        QVERIFY(fechada<frmcadforn>());
        // Saving with the e-mail field empty leaves the column reading as empty.
        QCOMPARE(db().scalar("SELECT email FROM fornecedor WHERE nome = 'Alfa S.A.'").toString(), QString());
        QCOMPARE(nomes(w), (QStringList{"Alfa S.A.", "Beta"}));

        // An edit of a row removed meanwhile writes nothing and says so.
        w->lstcontato->selectRow(1);
        w->editar();
        // The row is deleted after the editor opened, so the save finds no row to change.
        db().exec("DELETE FROM fornecedor WHERE nome = 'Beta'");
        d = forms::form<frmcadforn>();
        d->txtnome->setText("Gama");
        d->cmdok->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        // On that error the dialog stays open and only Alfa S.A. remains.
        QVERIFY(!fechada<frmcadforn>());
        QCOMPARE(linhas("fornecedor"), 1);
    }

    // Adding a supplier refreshes only the open windows that list suppliers. When nothing is open,
    // no window is opened and the dialog just closes.
    void refreshAfterAnAdd()
    {
        fornecedor("Zeta");
        // Everything closed: nothing is opened, the dialog closes.
        adicionarPeloDialogo("Alfa");
        QVERIFY(fechada<frmcadforn>());
        QVERIFY(!forms::loaded<frmfornecedor>());
        QVERIFY(!forms::loaded<frmadicionar>());
        QVERIFY(!forms::loaded<frmmultiplos>());

        // A receivable's entry window keeps its customers.
        contatos::Contato cli;
        cli.nome = "Cliente Um";
        contatos::adicionar(db(), contatos::clientes(), cli);
        // A receivable's entry window lists customers, so a new supplier must not appear in its
        // combo.
        comandos::adicionarreceber();
        frmadicionar *a = forms::form<frmadicionar>();
        adicionarPeloDialogo("Beta");
        QCOMPARE(a->cbotipo->count(), 1);
        QCOMPARE(a->cbotipo->itemText(0), QString("Cliente Um"));
        a->close();
        QVERIFY(fechada<frmadicionar>());

        // A payable's entry window and the instalment window list the new
        // name; the entry window shows it as stored.
        comandos::adicionarpagar();
        a = forms::form<frmadicionar>();
        comandos::multiplospagar();
        frmmultiplos *m = forms::form<frmmultiplos>();
        frmfornecedor *w = lista();
        // The entry window's "+" opens the supplier dialog for an add.
        a->cmdforncliinc->click();
        frmcadforn *d = forms::form<frmcadforn>();
        // Opened from the entry window, the dialog's title is "Adicionar fornecedor", not the
        // list's "Cadastrar novo fornecedor".
        QCOMPARE(d->windowTitle(), QString("Adicionar fornecedor"));
        QVERIFY(d->modoAdicionar());
        d->txtnome->setText("  Gama  ");
        d->cmdok->click();
        QVERIFY(fechada<frmcadforn>());
        // The entry window selects the new supplier under its trimmed name.
        QCOMPARE(a->cbotipo->currentText(), QString("Gama"));
        QVERIFY(a->cbotipo->findText("Gama") >= 0);
        QVERIFY(m->cbotipo->findText("Gama") >= 0);
        // The open list is reloaded as well and now holds all four suppliers in name order.
        QCOMPARE(nomes(w), (QStringList{"Alfa", "Beta", "Gama", "Zeta"}));
    }

    void filterOrderAndRemoval()
    {
        fornecedor("Ana", "Rio", "Sul");
        fornecedor("Bia_1", "Recife", "Sul");
        fornecedor("Bia21", "Rio", "Norte");
        fornecedor("D'Ávila", "Natal", "Centro");
        frmfornecedor *w = lista();
        // Sorted because the list's default order is not under test here.
        QCOMPARE(ordenados(w), (QStringList{"Ana", "Bia21", "Bia_1", "D'Ávila"}));

        // "_" and "%" stay wildcards; a quote is searched like any letter.
        w->txtbusca->setText("Bia_");
        QCOMPARE(ordenados(w), (QStringList{"Bia21", "Bia_1"}));
        QCOMPARE(w->lbltopo->text(), QString("Filtrando dados por Nome do fornecedor - Bia_"));
        // "a%1" means an "a", then anything, then a "1", which matches Bia21 and Bia_1.
        w->txtbusca->setText("a%1");
        QCOMPARE(ordenados(w), (QStringList{"Bia21", "Bia_1"}));
        // Searching for a quote must not raise an error dialog.
        const int antes = dlg::shown().size();
        w->txtbusca->setText("D'");
        QCOMPARE(nomes(w), QStringList{"D'Ávila"});
        QCOMPARE(dlg::shown().size(), antes);

        // A new filter field waits for the next keystroke or order change.
        w->cbotipo->setCurrentText("Cidade");
        QCOMPARE(nomes(w), QStringList{"D'Ávila"});
        // The filter field is now Cidade: "Ri" keeps the two Rio rows and drops Recife.
        w->txtbusca->setText("Ri");
        QCOMPARE(nomes(w), (QStringList{"Ana", "Bia21"}));
        // Order by district, descending, names ascending within a district.
        w->cbofiltro->setCurrentText("Bairro");
        w->cboordem->setCurrentText("Decrescente");
        // setCurrentText does not emit activated, so the signal is emitted by hand to reload the
        // list the way a user's choice would.
        emit w->cboordem->activated(1);
        // Descending by district puts Sul (Ana) before Norte (Bia21).
        QCOMPARE(nomes(w), (QStringList{"Ana", "Bia21"}));
        w->txtbusca->setText("  ");
        // A blank search shows every row and resets the header: Sul (Ana, Bia_1), then Norte, then
        // Centro.
        QCOMPARE(nomes(w), (QStringList{"Ana", "Bia_1", "Bia21", "D'Ávila"}));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os fornecedores"));
        w->cboordem->setCurrentText("Crescente");
        emit w->cboordem->activated(0);
        // Ascending by district gives Centro, Norte, Sul, with the two Sul names in ascending
        // order.
        QCOMPARE(nomes(w), (QStringList{"D'Ávila", "Bia21", "Ana", "Bia_1"}));

        // Removal: nothing without a selected row; under a filter, the whole list after.
        w->cbofiltro->setCurrentText("Nome do fornecedor");
        // The filter field is still Cidade, so "Rio" keeps Ana and Bia21, and row 1 below is
        // Bia21.
        w->txtbusca->setText("Rio");
        w->lstcontato->clearSelection();
        w->lstcontato->setCurrentIndex({});
        const int perguntas = dlg::shown().size();
        w->remover();
        QCOMPARE(dlg::shown().size(), perguntas);
        w->lstcontato->selectRow(1); // Bia21
        // The next confirmation is answered No, so nothing is removed.
        dlg::answer(dlg::No);
        w->remover();
        QCOMPARE(linhas("fornecedor"), 4);
        dlg::answer(dlg::Yes);
        w->remover();
        // After the removal, the whole list is reloaded and the header is reset, but the search
        // box still holds "Rio".
        QCOMPARE(nomes(w), (QStringList{"Ana", "Bia_1", "D'Ávila"}));
        QCOMPARE(w->lbltopo->text(), QString("Exibindo todos os fornecedores"));
        QCOMPARE(w->txtbusca->text(), QString("Rio"));

        // The labels cover the whole table.
        w->etiquetas();
        // The label setup receives a query over the whole table, whatever filter is active.
        QCOMPARE(forms::form<frmConfEtiqueta>()->sql(), QString("Select * from fornecedor"));
    }

    // Ana gets an e-mail with blanks around it and a bare web address; Bia gets an empty e-mail
    // and a javascript site, and neither of those may be opened.
    void keysAndCommands()
    {
        contatos::Contato c;
        c.nome = "Ana";
        c.email = " ana@x.com ";
        c.site = "www.ana.com.br";
        contatos::adicionar(db(), forn(), c);
        c.nome = "Bia";
        c.email = "";
        c.site = "javascript:alert(1)";
        contatos::adicionar(db(), forn(), c);
        frmfornecedor *w = lista();

        // E-mail and site only on a selected row, only mailto and http(s).
        w->email();
        w->site();
        // With no row selected, neither command opens anything.
        QVERIFY(testenv::desktopCalls().isEmpty());
        w->lstcontato->selectRow(0);
        w->email();
        w->site();
        w->lstcontato->selectRow(1);
        w->email();
        w->site();
        QCOMPARE(testenv::desktopCalls(), (QStringList{"open mailto:ana@x.com", "open http://www.ana.com.br"}));
        QVERIFY(w->mnusite->shortcut().isEmpty());

        // The print and export actions are enabled in the menu and also in the toolbar, where they
        // are looked up by object name.
        for (QAction *a : {w->mnuimprimir, w->mnuhtml, w->mnutxt})
            QVERIFY(a->isEnabled());
        for (const char *k : {"imprimir", "html", "txt"})
            QVERIFY(w->tbrbarra->findChild<QAction *>(k)->isEnabled());
        QVERIFY(w->tbrbarra->findChild<QAction *>("financeiro")->isEnabled());

        // Alt alone from one of the six controls; nothing with Shift or Ctrl,
        // nothing from the window itself.
        QTest::keyClick(w->txtbusca, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(w->cbotipo, Qt::Key_A, Qt::AltModifier | Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);
        QVERIFY(!forms::loaded<frmcadforn>());
        // Alt+A from the order combo opens the add dialog with the list's title.
        QTest::keyClick(w->cboordem, Qt::Key_A, Qt::AltModifier);
        QVERIFY(forms::loaded<frmcadforn>());
        QCOMPARE(forms::form<frmcadforn>()->windowTitle(), QString("Cadastrar novo fornecedor"));
        QTest::keyClick(w->lstcontato, Qt::Key_F, Qt::AltModifier);
        // Alt+F from the list opens the supplier finance window, showing Ana.
        QVERIFY(forms::loaded<frmfinforn>());
        QCOMPARE(forms::form<frmfinforn>()->cbonome->currentText(), QString("Ana"));
        const int antes = dlg::shown().size();
        QTest::keyClick(w->cmdtudo, Qt::Key_S, Qt::AltModifier); // the HTML save, cancelled
        // Exactly one dialog appears: the file dialog for the HTML save.
        QCOMPARE(dlg::shown().size(), antes + 1);
        QCOMPARE(dlg::shown().last().title, QString("Salvar lista de fornecedores em html"));
        // Column 0, the key, is hidden by giving it zero width.
        QCOMPARE(w->lstcontato->columnWidth(0), 0);
    }
};

FENVORA_TEST_MAIN(FornecedoresTest)
#include "fornecedores_test.moc"
