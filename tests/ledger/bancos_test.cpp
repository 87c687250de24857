/*
 * Drives the bank-account windows and commands against a fresh test database and checks their
 * visible effects: adding an account through frmbanco, editing its balance through frmeditarbanco,
 * and removing it with removerbanco. Helpers in the anonymous namespace seed rows directly into
 * the banco table. They also read back the stored names, the opening balances and the balance the
 * accounts list computes, so each test compares what the windows did with the data. init resets
 * the environment and has gravarAvisos collect raised notices into hooks. cleanup closes every
 * window and resets lancamento::principal() so nothing carries over into the next test.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "data/saldos.h"
#include "data/settings.h"
#include "ledger/bancos.h"
#include "ledger/frmadicionar.h"
#include "ledger/frmbanco.h"
#include "ledgertest.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/comandos_bancario.h"
#include "shell/comandos_lancamento.h"
#include "testenv.h"

using namespace ledgertest;

namespace {

// Whether the window was released (its deletion, posted by the close, is run first).
template <class W> bool fechada()
{
    // Closing only posts a deferred delete; running it here lets loaded<W>() see the window as
    // gone rather than still registered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !forms::loaded<W>();
}

void conta(const QString &nome, double saldo, const QString &info = "ag 1 ")
{
    // Writes the row directly, without any window, so a test starts from a known opening balance.
    data::insert(db(), "banco", {{"banco", nome}, {"informacoes", info}, {"saldo", saldo}});
}

Money saldo(const QString &nome)
{
    data::Recordset rs = db().query("SELECT saldo FROM banco WHERE banco = ?", {nome});
    // Reads the stored opening balance, not the computed current balance; the edit test relies on
    // the two differing.
    return rs.money("saldo");
}

// The current balance the accounts list shows for an account.
QString listado(const QString &nome)
{
    // Uses calcularsaldos, the computation behind the accounts list, and adds the same "R$ "
    // prefix so the result compares directly with window text; an unknown name gives an empty
    // string.
    for (const modcontas::Conta &c : modcontas::calcularsaldos(db()))
        if (c.banco == nome)
            return "R$ " + fmt::money(c.atual);
    return {};
}

QStringList nomes()
{
    QStringList out;
    // Ordered by name so comparisons do not depend on insertion order; with the names used here,
    // "500" sorts before "AB1", which sorts before "x".
    data::Recordset rs = db().query("SELECT banco FROM banco ORDER BY banco");
    for (rs.movefirst(); !rs.eof(); rs.movenext())
        out << rs.text("banco");
    return out;
}

} // namespace

class BancosTest : public QObject {
    Q_OBJECT
    QStringList hooks;

private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // hooks is a member, so it is emptied before gravarAvisos fills it again for this test.
        hooks.clear();
        gravarAvisos(hooks);
    }
    void cleanup()
    {
        forms::closeAll();
        // Assigns through the returned reference, putting the principal handle back to a default
        // value for the next test.
        lancamento::principal() = {};
    }

    void addAccount()
    {
        comandos::adicionarbanco();
        frmbanco *w = forms::form<frmbanco>();
        QCOMPARE(w->windowTitle(), QString("Cadastrar Banco/Caixa"));
        // The value is checked before the name: with both empty, the value message is the one
        // shown.
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().last().text, QString("O campo valor deve ser preenchido!"));
        w->txtvalor->setText("100");
        // Blanks alone count as an empty name, yet a padded name with text in it is stored with
        // its blanks.
        w->txtnome->setText("   ");
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().last().text, QString("O campo nome deve ser preenchido!"));
        w->txtnome->setText(" Caixa ");
        w->txtinfo->setText("  ag 1  ");
        w->cmdinserir->click();
        QVERIFY(fechada<frmbanco>());
        // A successful insert raises exactly one notice, "bancos".
        QCOMPARE(hooks, QStringList{"bancos"});
        QCOMPARE(nomes(), QStringList{" Caixa "}); // the name as typed
        // Info is stored trimmed and followed by a single blank: "  ag 1  " becomes "ag 1 ".
        QCOMPARE(db().scalar("SELECT informacoes FROM banco").toString(), QString("ag 1 "));
        // The typed 100 is stored as 10000 cents.
        QCOMPARE(saldo(" Caixa "), Money::fromCents(10000));
        // The entry window was not open and is not made.
        QVERIFY(fechada<frmadicionar>());

        // A name already registered: the database's refusal, the window stays.
        comandos::adicionarbanco();
        w = forms::form<frmbanco>();
        // This differs from " Caixa " only in letter case, yet the insert is refused and the row
        // count stays at one.
        w->txtnome->setText(" caixa ");
        w->txtvalor->setText("5");
        w->cmdinserir->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QVERIFY(w->isVisible());
        QCOMPARE(nomes().size(), 1);
    }

    // A new account while the entry window is open is listed and chosen
    // there, in either mode.
    void newAccountReachesTheEntryWindow()
    {
        conta("Banco", 0);
        // Runs the same steps for the payable and the receivable entry windows, adding a different
        // name each pass so the second pass cannot find the first pass's account.
        for (auto abrir : {&comandos::adicionarpagar, &comandos::adicionarreceber}) {
            abrir();
            frmadicionar *a = forms::form<frmadicionar>();
            QCOMPARE(a->cboorigem->currentText(), QString("Banco"));
            a->cmdbancoinc->click();
            // While the account form is open, the entry window is not on top.
            QVERIFY(!a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            frmbanco *w = forms::form<frmbanco>();
            QVERIFY(w->isVisible());
            const QString nome = abrir == &comandos::adicionarpagar ? "Caixa" : "Cofre";
            w->txtnome->setText(nome);
            w->txtvalor->setText("1");
            w->cmdinserir->click();
            // After the insert, the entry window's origin list already holds the new name and has
            // it selected.
            QCOMPARE(a->cboorigem->currentText(), nome);
            QVERIFY(a->cboorigem->findText(nome) >= 0);
            a->close();
            QVERIFY(fechada<frmadicionar>());
        }
    }

    // The edit keeps the opening balance while the typed value is the listed
    // one in any form, and otherwise moves it so the list shows what was typed.
    void editBalance_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<qint64>("esperado"); // cents
        QTest::addColumn<QString>("lista");
        QTest::newRow("untouched") << "R$ 1.234,50" << qint64(100000) << "R$ 1.234,50";
        // Parses to the same 1234.50 that is listed, so the opening balance is left at 1.000,00.
        QTest::newRow("same amount, other form") << "1234,5" << qint64(100000) << "R$ 1.234,50";
        // The listed 1.234,50 includes 234,50 of receivables; typing 500,00 lowers the opening
        // balance by the difference of 734,50, giving 1.000,00 - 734,50 = 265,50.
        QTest::newRow("new amount") << "500,00" << qint64(100000 - 73450) << "R$ 500,00";
        // -10 is 1.244,50 below the listed amount, so the opening balance becomes -244,50.
        QTest::newRow("below zero") << "-10" << qint64(100000 - 124450) << "R$ -10,00";
    }
    void editBalance()
    {
        QFETCH(QString, digitado);
        QFETCH(qint64, esperado);
        QFETCH(QString, lista);
        conta("Caixa", 1000);
        // 234,50 of concluded receivables on top of the opening balance.
        data::insert(db(), "receber", {{"estatus", "Concluído"}, {"origem", "Caixa"}, {"valor", 234.5}});
        QCOMPARE(listado("Caixa"), QString("R$ 1.234,50"));
        // The command receives the listed balance as text; the window shows it beside the stored
        // opening balance.
        comandos::alterarbanco("Caixa", listado("Caixa"));
        frmeditarbanco *w = forms::form<frmeditarbanco>();
        QCOMPARE(w->windowTitle(), QString("Editar Banco/Caixa"));
        QCOMPARE(w->txtvalorini->text(), QString("R$ 1.000,00"));
        QCOMPARE(w->txtvalor->text(), QString("R$ 1.234,50"));
        QVERIFY(!w->txtnome->isEnabled() && !w->txtvalorini->isEnabled());
        // Opening the edit window records the account as modcontas' selected one.
        QCOMPARE(modcontas::bancoselecionado, QString("Caixa"));
        w->txtvalor->setText(digitado);
        w->txtinfo->setText("nova");
        w->cmdinserir->click();
        QVERIFY(fechada<frmeditarbanco>());
        QCOMPARE(saldo("Caixa"), Money::fromCents(esperado));
        QCOMPARE(listado("Caixa"), lista);
        // Edited info is kept with the same single trailing blank as on insert.
        QCOMPARE(db().scalar("SELECT informacoes FROM banco").toString(), QString("nova "));
        QCOMPARE(hooks, QStringList{"bancos"});
    }

    void editRefusals()
    {
        conta("Caixa", 10);
        comandos::alterarbanco("Caixa", "R$ 10,00");
        frmeditarbanco *w = forms::form<frmeditarbanco>();
        // Unparseable text is refused with the generic error prefix followed by the field message.
        w->txtvalor->setText("abc");
        w->cmdinserir->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: O campo "
                                                    "Valor não contém um valor"));
        // Removed meanwhile: told, nothing written, the window stays.
        db().exec("DELETE FROM banco");
        w->txtvalor->setText("20");
        w->cmdinserir->click();
        QVERIFY(dlg::shown().last().text.contains(data::textoRegistroAlterado()));
        QVERIFY(w->isVisible());
        QCOMPARE(nomes().size(), 0);
        // An account that is not there opens nothing.
        w->close();
        // With no row for the name, the command shows no window.
        comandos::alterarbanco("Caixa", "R$ 10,00");
        QVERIFY(fechada<frmeditarbanco>());
    }

    // Names holding LIKE pattern characters or quotes reach only themselves.
    void removeReachesOnlyItsName()
    {
        // The names overlap under LIKE-style matching: _ matches any one character, % matches any
        // run, brackets form a character class in some SQL dialects, and the quote exercises
        // escaping.
        for (const char *n : {"A_1", "AB1", "50%", "500", "[x]", "x", "O'Brien"})
            conta(n, 0);
        for (const char *n : {"A_1", "50%", "[x]", "O'Brien"}) {
            dlg::answer(dlg::Yes);
            QVERIFY(comandos::removerbanco(n, "info"));
        }
        // Only the four exact names were removed; their look-alikes remain.
        QCOMPARE(nomes(), (QStringList{"500", "AB1", "x"}));
        // The prompt names the account followed by its info in parentheses.
        QCOMPARE(dlg::shown().last().text, QString("Tem certeza que deseja remover O'Brien (info) do banco de dados?"));
        dlg::answer(dlg::No);
        // Answering No returns false and deletes nothing.
        QVERIFY(!comandos::removerbanco("x", ""));
        QCOMPARE(nomes().size(), 3);
        // A delete the database refuses is told.
        db().exec("CREATE TRIGGER nao BEFORE DELETE ON banco BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        dlg::answer(dlg::Yes);
        QVERIFY(!comandos::removerbanco("x", ""));
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(nomes().size(), 3);
    }
};

FENVORA_TEST_MAIN(BancosTest)
#include "bancos_test.moc"
