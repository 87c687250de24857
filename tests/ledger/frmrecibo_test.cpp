/*
 * Tests for the receipt text built by recibo::linhas and for the frmrecibo window. recibo::abrir
 * fills the window from a payable or receivable key, and imprimir prints it through a recording
 * printer. The tests cover the fixed 21-line layout and how each ledger places the party, the
 * placeholder and the value. They also check that one window is reused, that fields are emptied
 * when no row can be read, and that print failures and successes are reported. init fixes the
 * clock, whose date and time show in the date box and the printed footer.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "data/settings.h"
#include "ledger/frmrecibo.h"
#include "ledger/lancamento.h"
#include "ledgertest.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "testenv.h"

#include <QLineEdit>
#include <QPushButton>

using lancamento::Livro;
using ledgertest::db;

namespace {

// Saves an entry through lancamento::salvar with fixed dates and returns its key; nome becomes the
// party and descricao the centre shown as the reference.
qint64 lancar(Livro l, const QString &nome, const QString &centro, const QString &valor)
{
    lancamento::Entrada e;
    e.nome = nome;
    e.descricao = centro;
    e.valor = valor;
    e.data = QDate(2024, 3, 5);
    e.vencimento = QDate(2024, 4, 5);
    return lancamento::salvar(db(),
                              l == Livro::Pagar ? lancamento::Modo::InserirPagar : lancamento::Modo::InserirReceber, e);
}

// Box texts in receipt order: payment to, receipt from, reference, value, date.
QStringList caixas(const frmrecibo *w)
{
    return {w->txtpagamento->text(), w->txtrecibo->text(), w->txtreferente->text(), w->txtvalor->text(),
            w->txtdata->text()};
}

} // namespace

class FrmreciboTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
    }
    // Puts printing back on the system printer, so a recorder started by one test does not carry
    // into the next.
    void cleanup() { printing::printToSystem(); }

    void linesOfAReceipt()
    {
        // Fields in the order the lines print them: title, payee, payer, reference, value, date.
        const recibo::Dados d{
            "Recibo de contas a pagar", "Cia Luz", "Seu nome e ou empresa", "Energia", "1.234,56", "10/05/2024"};
        QCOMPARE(recibo::linhas(d), QStringList({" Recibo de contas a pagar",
                                                 " " + QString(77, '_'),
                                                 " ",
                                                 "  Pagamento para:",
                                                 "     Cia Luz",
                                                 "",
                                                 "  Recibo de:",
                                                 "     Seu nome e ou empresa",
                                                 "",
                                                 QString::fromUtf8("  Referênte a:"),
                                                 "     Energia",
                                                 " ",
                                                 "  Valor:",
                                                 "     R$ 1.234,56",
                                                 "",
                                                 "  Data:",
                                                 "     10/05/2024",
                                                 " ",
                                                 QString(60, ' ') + "Assinatura" + QString(8, ' '),
                                                 QString(37, ' ') + QString(42, '_'),
                                                 " " + QString(78, '_')}));
        // The value line: read through its "R$"; no amount prints as it is.
        const std::pair<const char *, const char *> valores[] = {{"R$ 1.234,56", "     R$ 1.234,56"},
                                                                 {"1234,5", "     R$ 1.234,50"},
                                                                 {"R$ 0,00", "     R$ 0,00"},
                                                                 {"", "     R$ "},
                                                                 {"dez reais", "     R$ dez reais"}};
        for (const auto &[valor, linha] : valores) {
            recibo::Dados v = d;
            v.valor = valor;
            QCOMPARE(recibo::linhas(v)[13], QString(linha));
        }
    }

    void commandsFillFromTheRow()
    {
        const qint64 p = lancar(Livro::Pagar, "Cia Luz", "Energia", "1234,5");
        const qint64 r = lancar(Livro::Receber, "Ana", "Vendas", "99,9");

        // The key is passed as text, as a list selection would give it.
        recibo::abrir(Livro::Pagar, QString::number(p));
        frmrecibo *w = forms::form<frmrecibo>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Recibo de contas a pagar"));
        // For a payable the party is the payee and the payer box gets the placeholder; the value
        // 1234,5 shows as "1.234,50" without a currency.
        QCOMPARE(caixas(w), QStringList({"Cia Luz", "Seu nome e ou empresa", "Energia", "1.234,50", "10/05/2024"}));
        // Opening also records the chosen key in modcontas::codigoselecionado.
        QCOMPARE(modcontas::codigoselecionado, p);

        // Typed text does not survive the next abrir: the box is refilled for the new row.
        w->txtpagamento->setText("digitado pelo usuário");
        recibo::abrir(Livro::Receber, QString::number(r));
        QCOMPARE(forms::form<frmrecibo>(), w);
        QCOMPARE(w->windowTitle(), QString("Recibo de contas a receber"));
        // For a receivable the roles swap: the party is the payer, and the value carries "R$".
        QCOMPARE(caixas(w), QStringList({"Seu nome e ou empresa", "Ana", "Vendas", "R$ 99,90", "10/05/2024"}));

        // The printout: the lines, the closing block, the end of the document.
        auto rec = printing::record();
        // imprimir returns true on success; ended counts documents finished.
        QVERIFY(w->imprimir());
        QCOMPARE(rec->ended, 1);
        const std::vector<printing::Printed> t = rec->texts(1);
        QCOMPARE(t[0].text, QString(" Recibo de contas a receber"));
        QStringList texts;
        for (const auto &x : t)
            texts << x.text;
        QVERIFY(texts.contains("     R$ 99,90"));
        // The last three texts are the generation stamp from the fixed clock, the program name and
        // the Slogan setting.
        QCOMPARE(texts.mid(texts.size() - 3),
                 QStringList({QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"), "Fenvora",
                              settings::get(settings::key::Slogan)}));
    }

    // With no row read the party, the centre and the value are emptied: a
    // receipt never carries another row's data.
    void noRowReadEmptiesTheRowFields()
    {
        const qint64 p = lancar(Livro::Pagar, "Cia Luz", "Energia", "10");
        recibo::abrir(Livro::Pagar, QString::number(p));
        frmrecibo *w = forms::form<frmrecibo>();
        // The date is changed so the next abrir can be seen to reset it to the clock's day.
        w->txtdata->setDate(QDate(2020, 1, 1));
        QVERIFY(lancamento::remover(db(), Livro::Pagar, p));
        const QStringList vazio{"", "Seu nome e ou empresa", "", "", "10/05/2024"};
        recibo::abrir(Livro::Pagar, QString::number(p)); // removed since the list was read
        QCOMPARE(caixas(w), vazio);
        // A row gone since the list was read is not an error: no dialog appears.
        QVERIFY(dlg::shown().isEmpty());

        recibo::abrir(Livro::Receber, QString()); // empty list or no selection
        // An empty key still applies the receivable layout, with the placeholder as payee and the
        // payer empty.
        QCOMPARE(caixas(w), QStringList({"Seu nome e ou empresa", "", "", "", "10/05/2024"}));

        // A failed read is told.
        const qint64 q = lancar(Livro::Pagar, "Cia Luz", "Energia", "10");
        // With the connection released the read fails, the row fields are emptied, and one error
        // dialog is shown.
        data::liberarconexao();
        recibo::abrir(Livro::Pagar, QString::number(q));
        QCOMPARE(caixas(w), vazio);
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().first().text.startsWith("Ocorreu o seguinte erro: "));
        // "Ocorreu o seguinte erro: " is 25 characters, so a longer text means the error message
        // follows it.
        QVERIFY(dlg::shown().first().text.size() > 25);

        // Printed at once, the value line has nothing after "R$".
        auto rec = printing::record();
        w->cmdimprimir->click();
        bool valor = false;
        for (const auto &x : rec->texts(1))
            valor = valor || x.text == "     R$ ";
        QVERIFY(valor);

        // The recorder fails five items into the next document, so imprimir returns false,
        // abandons the document and shows the print error text.
        rec->failAt = rec->items.size() + 5;
        QVERIFY(!w->imprimir());
        QCOMPARE(rec->abandoned, 1);
        QCOMPARE(dlg::shown().last().text, modimpressao::textoErroImpressao());
    }
};

FENVORA_TEST_MAIN(FrmreciboTest)
#include "frmrecibo_test.moc"
