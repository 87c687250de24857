/*
 * Drives the bank movement windows through their shell commands as a user would, then reads the
 * bancario table back to check what was written. The helpers seed two accounts, open the add
 * window, pick a kind through the combo box's activation signal, insert rows directly and fetch
 * one row by key. init gives each test a fresh environment, a clock fixed at 1 June 2024 9:00 and
 * an empty hook list; cleanup closes every form and resets the principal state. The cases cover
 * the add window's defaults, transfers against other kinds, refusals, the edit window keeping its
 * own key, and the confirmation before removal.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledger/frmmovimentobanc.h"
#include "ledgertest.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/comandos_bancario.h"
#include "testenv.h"

using namespace ledgertest;

namespace {

// Whether the window was released (its deletion, posted by the close, is run first).
template <class W> bool fechada()
{
    // Only DeferredDelete events are flushed, so the deleteLater queued by the close runs without
    // a full event loop and the check below sees the window already gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !forms::loaded<W>();
}

void contas()
{
    // Inserted in this order, so Banco is the last row the table gives, and the add window's
    // account boxes default to it.
    for (const char *n : {"Caixa", "Banco"})
        data::insert(db(), "banco", {{"banco", n}, {"saldo", 0}});
}

frmmovimentobanc *adicionar()
{
    // The command opens the add window; the caller takes it for granted that a frmmovimentobanc is
    // loaded afterwards.
    comandos::adicionarmovimento();
    return forms::form<frmmovimentobanc>();
}

// Chooses a kind as the user does: the item, then the box's activation.
void escolher(FormMovimentoBancario *w, const QString &tipo)
{
    // setCurrentIndex never emits activated, which Qt raises only on user interaction, so the
    // signal is emitted by hand to reach the handler that shows or hides the destination box;
    // findText gives -1 for an unknown kind.
    const int i = w->cbomovimento->findText(tipo);
    w->cbomovimento->setCurrentIndex(i);
    Q_EMIT w->cbomovimento->activated(i);
}

// Text copy of one bancario row so tests compare fields by name; valor alone is read as a number.
struct Linha {
    QString estatus, origem, destino, data, movimento, informacoes;
    double valor = 0;
};

Linha linha(qint64 codigo)
{
    // The bracketed name quotes the accented key column; the key is bound, not pasted in.
    data::Recordset rs = db().query("SELECT * FROM bancario WHERE [código] = ?", {codigo});
    return {rs.text("estatus"),   rs.text("origem"),      rs.text("destino"), rs.text("data"),
            rs.text("movimento"), rs.text("informacoes"), rs.number("valor")};
}

qint64 ultima()
{
    // Taken as the row the last save wrote; the tests rely on keys growing with each insert in a
    // fresh database.
    return db().scalar("SELECT max([código]) FROM bancario").toLongLong();
}

qint64 gravar(const QString &movimento, const QString &origem, const QString &destino, double valor)
{
    // Writes a pending row dated 2024/05/02 straight into the table, bypassing the windows, and
    // returns its key for the edit and remove commands.
    return data::insert(db(), "bancario",
                        {{"estatus", "Pendente"},
                         {"origem", origem},
                         {"destino", destino},
                         {"data", "2024/05/02"},
                         {"movimento", movimento},
                         {"informacoes", "x "},
                         {"valor", valor}});
}

} // namespace

// hooks collects the notice names recorded through gravarAvisos, so a case can check for example
// that one save raised exactly one "movimentos".
class MovimentosTest : public QObject {
    Q_OBJECT
    QStringList hooks;

private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // With this clock the add window's date box shows 01/06/2024 and a saved row stores
        // 2024/06/01.
        appclock::set(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        hooks.clear();
        gravarAvisos(hooks);
    }
    void cleanup()
    {
        forms::closeAll();
        lancamento::principal() = {};
    }

    void addWindowStartsOnTheLastAccount()
    {
        contas();
        frmmovimentobanc *w = adicionar();
        QCOMPARE(w->windowTitle(), QString("Adicionar Movimento Bancário"));
        // In add mode the save button carries the object name cmdadicionar.
        QCOMPARE(w->cmdsalvar->objectName(), QString("cmdadicionar"));
        QCOMPARE(w->cbomovimento->currentText(), QString("Depósito"));
        QCOMPARE(w->cboestatus->currentText(), QString("Pendente"));
        QCOMPARE(w->txtdata->text(), QString("01/06/2024"));
        // Both account boxes show the last account the table gave.
        QCOMPARE(w->cboorigem->currentText(), QString("Banco"));
        QCOMPARE(w->cbodestino->currentText(), QString("Banco"));
        QCOMPARE(w->cboorigem->count(), 2);
        // Depósito is the default kind, so the destination box and its label start hidden and the
        // window stays on top.
        QVERIFY(w->cbodestino->isHidden() && w->lbldestino->isHidden());
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // A transfer is one row naming both accounts; another kind writes " - "
    // whatever the hidden destination box holds.
    void transferAndSwitchedKind()
    {
        contas();
        frmmovimentobanc *w = adicionar();
        escolher(w, "Transferência entre contas");
        QVERIFY(!w->cbodestino->isHidden() && !w->lbldestino->isHidden());
        // On an editable combo setEditText sets the typed text the save reads, so Caixa becomes
        // the origin while the destination stays on Banco.
        w->cboorigem->setEditText("Caixa");
        // The comma is the decimal separator: "1234,5" is stored as 1234.5.
        w->txtvalor->setText("1234,5");
        // Three spaces are stored as a single space, as checked below.
        w->txtinfo->setText("   ");
        w->cboestatus->setEditText("Concluído");
        w->cmdsalvar->click();
        // An accepted save closes the window.
        QVERIFY(fechada<frmmovimentobanc>());
        QCOMPARE(hooks, QStringList{"movimentos"});
        const Linha t = linha(ultima());
        QCOMPARE(t.origem, QString("Caixa"));
        QCOMPARE(t.destino, QString("Banco"));
        QCOMPARE(t.movimento, QString("Transferência entre contas"));
        // Stored dates are year first with slashes, unlike the dd/MM/yyyy the box shows.
        QCOMPARE(t.data, QString("2024/06/01"));
        QCOMPARE(t.informacoes, QString(" "));
        QCOMPARE(t.estatus, QString("Concluído"));
        QCOMPARE(t.valor, 1234.5);
        // A transfer writes a single row, not one per account.
        QCOMPARE(linhas("bancario"), 1);

        w = adicionar();
        escolher(w, "Transferência entre contas");
        // Switching back from a transfer hides the destination but keeps its text, so the save
        // itself must write " - " for every kind but a transfer.
        escolher(w, "Retirada");
        QVERIFY(w->cbodestino->isHidden());
        QCOMPARE(w->cbodestino->currentText(), QString("Banco")); // kept while hidden
        w->txtvalor->setText("10");
        w->cmdsalvar->click();
        QCOMPARE(linha(ultima()).destino, QString(" - "));
        QCOMPARE(linha(ultima()).movimento, QString("Retirada"));
    }

    // Refusals leave the window open and write nothing; a transfer to its own
    // account is kept.
    void refusals()
    {
        contas();
        frmmovimentobanc *w = adicionar();
        // An empty value is refused first; the add window's wording reads "deve preenchido".
        w->cmdsalvar->click();
        QCOMPARE(dlg::shown().last().text, QString("O campo valor deve preenchido!"));
        w->txtvalor->setText("5");
        // With a value present, an empty date is the next refusal.
        w->txtdata->clear();
        w->cmdsalvar->click();
        QCOMPARE(dlg::shown().last().text, QString("O campo data deve preenchido!"));
        w->txtdata->setDate(QDate(2024, 6, 3));
        escolher(w, "Transferência entre contas");
        // Both an empty destination and the " - " placeholder count as no destination, each with
        // the Erro title and exclamation style.
        for (const char *vazio : {"", " - "}) {
            w->cbodestino->setEditText(vazio);
            w->cmdsalvar->click();
            QCOMPARE(dlg::shown().last().text, QString("O campo conta destino deve ser preenchido!"));
            QCOMPARE(dlg::shown().last().title, QString("Erro"));
            QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        }
        // None of the refused clicks wrote a row or closed the window.
        QCOMPARE(linhas("bancario"), 0);
        QVERIFY(forms::form<frmmovimentobanc>()->isVisible());

        w->cbodestino->setEditText("Banco");
        w->cboorigem->setEditText("Banco");
        w->cmdsalvar->click();
        // The same account on both sides is accepted and saved.
        QCOMPARE(linha(ultima()).origem, linha(ultima()).destino);

        // The edit window's texts read "deve ser preenchido".
        movimentos::Movimento m;
        // The second argument picks the edit window's wording; a default Movimento is refused on
        // its value, and once valor is "1" on its date.
        QCOMPARE(movimentos::recusa(m, true), QString("O campo valor deve ser preenchido!"));
        m.valor = "1";
        QCOMPARE(movimentos::recusa(m, true), QString("O campo data deve ser preenchido!"));
    }

    // Without accounts the row's origin is "-"; a value box left on
    // "R$ 00,00" saves zero; Alt+A saves while the value box has the focus.
    void noAccountsZeroValueAndAltKey()
    {
        frmmovimentobanc *w = adicionar();
        QVERIFY(w->cboorigem->currentText().isEmpty());
        // Key clicks need the window shown and active so focus events are delivered.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtvalor->setFocus();
        // Leaving the empty value box by Tab formats it as money.
        QTest::keyClick(w->txtvalor, Qt::Key_Tab);
        QCOMPARE(w->txtvalor->text(), QString("R$ 0,00"));
        w->txtvalor->setFocus();
        w->txtvalor->setText("99,9");
        // Alt+A saves with focus still in the value box, and the typed "99,9" is stored as 99.9.
        QTest::keyClick(w->txtvalor, Qt::Key_A, Qt::AltModifier);
        QVERIFY(fechada<frmmovimentobanc>());
        const Linha l = linha(ultima());
        // An empty origin box is written as "-".
        QCOMPARE(l.origem, QString("-"));
        QCOMPARE(l.valor, 99.9);
    }

    void editWindowShowsTheRow()
    {
        contas();
        const qint64 k = gravar("Transferência entre contas", "Caixa", "Banco", 250);
        // The key is passed as text; the edit window is filled from that row, shown as money and
        // dd/MM/yyyy.
        comandos::alterarmovimento(QString::number(k));
        frmeditarbancario *w = forms::form<frmeditarbancario>();
        QCOMPARE(w->windowTitle(), QString("Editar Movimento bancário"));
        QCOMPARE(w->txtvalor->text(), QString("R$ 250,00"));
        QCOMPARE(w->txtdata->text(), QString("02/05/2024"));
        QCOMPARE(w->cbodestino->currentText(), QString("Banco"));
        QVERIFY(!w->cbodestino->isHidden());
        // The command also stores the key in the shared modcontas::codigoselecionado.
        QCOMPARE(modcontas::codigoselecionado, k);
        // A deposit afterwards in the same open window hides the destination.
        const qint64 d = gravar("Depósito", "Caixa", " - ", 1);
        // A second command refills the window already open instead of opening another.
        comandos::alterarmovimento(QString::number(d));
        QCOMPARE(forms::form<frmeditarbancario>(), w);
        QVERIFY(w->cbodestino->isHidden());
        // Edited into a transfer without choosing a destination: refused.
        escolher(w, "Transferência entre contas");
        w->cmdsalvar->click();
        // The edit window refuses a missing destination with the same text as the add window.
        QCOMPARE(dlg::shown().last().text, QString("O campo conta destino deve ser preenchido!"));
        // A key that names no row opens nothing more.
        w->close();
        // Neither an unknown key nor an empty one leaves an edit window loaded.
        comandos::alterarmovimento("999");
        comandos::alterarmovimento("");
        QVERIFY(fechada<frmeditarbancario>());
    }

    // The edit saves the row it was filled with, even after the shared key
    // moved on; a row removed meanwhile is reported and nothing is written.
    void editSavesItsOwnRow()
    {
        contas();
        const qint64 a = gravar("Depósito", "Caixa", " - ", 10);
        const qint64 b = gravar("Depósito", "Banco", " - ", 20);
        comandos::alterarmovimento(QString::number(a));
        frmeditarbancario *w = forms::form<frmeditarbancario>();
        // The save uses the key the window was filled with, not this shared variable, so a becomes
        // 11 and b keeps 20.
        modcontas::codigoselecionado = b; // another command chose another row meanwhile
        w->txtvalor->setText("11");
        w->cmdsalvar->click();
        QVERIFY(fechada<frmeditarbancario>());
        QCOMPARE(linha(a).valor, 11.0);
        QCOMPARE(linha(b).valor, 20.0);
        QCOMPARE(hooks, QStringList{"movimentos"});

        // ExibirPrincipal is set to "0" before the failing saves; the final check shows no further
        // notice under it.
        settings::set(settings::key::ExibirPrincipal, "0");
        comandos::alterarmovimento(QString::number(b));
        w = forms::form<frmeditarbancario>();
        // The row is deleted behind the open window, so its save has nothing to update.
        db().exec("DELETE FROM bancario WHERE [código] = ?", {b});
        w->txtvalor->setText("21");
        w->cmdsalvar->click();
        // The failure shows the generic storage message, keeps the window open and leaves only a
        // in the table.
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QVERIFY(w->isVisible());
        QCOMPARE(linhas("bancario"), 1);
        // A row that still exists but was changed meanwhile is not overwritten either.
        comandos::alterarmovimento(QString::number(a));
        // The window was refilled with a's value 11; setting 12 in the table makes the row differ
        // from what the window read, so the save of 13 leaves 12.
        db().exec("UPDATE bancario SET valor = 12 WHERE [código] = ?", {a});
        w->txtvalor->setText("13");
        w->cmdsalvar->click();
        QCOMPARE(linha(a).valor, 12.0);
        QCOMPARE(hooks, QStringList{"movimentos"}); // nothing more, with the lists switched off too
    }

    void removeDeletesOnlyThatRow()
    {
        const qint64 a = gravar("Depósito", "Caixa", " - ", 10);
        const qint64 b = gravar("Depósito", "Caixa", " - ", 20);
        // dlg::answer presets the reply to the confirmation; No makes the command return false and
        // keep both rows.
        dlg::answer(dlg::No);
        QVERIFY(!comandos::removermovimento(QString::number(a)));
        QCOMPARE(linhas("bancario"), 2);
        QCOMPARE(dlg::shown().last().text,
                 QString("Tem certeza que deseja remover o item selecionados do banco de dados?"));
        dlg::answer(dlg::Yes);
        // Yes removes a alone; b still holding 20 shows the other row untouched.
        QVERIFY(comandos::removermovimento(QString::number(a)));
        QCOMPARE(linhas("bancario"), 1);
        QCOMPARE(linha(b).valor, 20.0);
        // An empty key removes nothing and returns false.
        QVERIFY(!comandos::removermovimento(""));
    }
};

FENVORA_TEST_MAIN(MovimentosTest)
#include "movimentos_test.moc"
