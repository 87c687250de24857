/*
 * Tests instalment series: parcelas' helpers for due dates, count and step checks and the
 * information text, then the multiple-entry window that writes one payable or receivable row per
 * instalment. The data-driven slots pair each input with its expected dates or refusal; the window
 * cases fill the form through preencher, click insert and read the pagar or receber table back.
 * init starts a fresh environment and collects hook notices, and cleanup closes every form.
 * Refusals, a series running past year 9999 and a failing insert must each leave the table empty
 * and the window open.
 */
#include "data/conexao.h"
#include "platform/frmcarregando.h"
#include "data/settings.h"
#include "ledger/frmmultiplos.h"
#include "ledger/parcelas.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/comandos_lancamento.h"
#include "ledgertest.h"
#include "testenv.h"

using lancamento::Livro;
using namespace ledgertest;

namespace {

// Formats dates as dd/MM/yyyy so expected due dates read as the window shows them.
QStringList shown(const QList<QDate> &dates)
{
    QStringList out;
    for (const QDate &d : dates)
        out << d.toString("dd/MM/yyyy");
    return out;
}

frmmultiplos *janela() { return forms::form<frmmultiplos>(); }

// Fills every field the window requires; the start 31/01/2024 makes a monthly series land on month
// ends, and "1.200,00" uses a dot for thousands and a comma for decimals.
void preencher(frmmultiplos *w)
{
    w->txtdescricao->setEditText("Aluguel");
    w->cbotipo->setEditText("Imobiliária");
    w->txtvalor->setText("1.200,00");
    w->txtdata->setText("31/01/2024");
    w->txtinfo->setText(" Sala 2 ");
    // The document is stored with a trailing space, "C-9 ".
    w->txtdocumento->setText("C-9");
}

} // namespace

class ParcelasTest : public QObject {
    Q_OBJECT
    QStringList hooks;

private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        hooks.clear();
        gravarAvisos(hooks, false);
    }
    void cleanup()
    {
        forms::closeAll();
        lancamento::principal() = {};
    }

    void dueDates_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("due");
        // Each monthly step starts from the previous due date clamped to the month: 31 January
        // gives 29 February 2024, and from then on the 29th.
        QTest::newRow("31st, monthly, leap year")
            << QDate(2024, 1, 31) << true << 0 << 4
            << QStringList({"29/02/2024", "29/03/2024", "29/04/2024", "29/05/2024"});
        QTest::newRow("15th, monthly") << QDate(2024, 1, 15) << true << 0 << 3
                                       << QStringList({"15/02/2024", "15/03/2024", "15/04/2024"});
        // From 31 December, January keeps the 31st, February clamps to the 29th and March stays on
        // it.
        QTest::newRow("31st of December, monthly") << QDate(2023, 12, 31) << true << 0 << 3
                                                   << QStringList({"31/01/2024", "29/02/2024", "29/03/2024"});
        // Fixed steps of 30 days: 10 Jan gives 9 Feb, then 10 Mar (February 2024 has 29 days),
        // then 9 Apr.
        QTest::newRow("every 30 days") << QDate(2024, 1, 10) << false << 30 << 3
                                       << QStringList({"09/02/2024", "10/03/2024", "09/04/2024"});
        // 28 Dec 2023 plus 7 days is 4 Jan 2024, crossing the year.
        QTest::newRow("every 7 days across the year") << QDate(2023, 12, 28) << false << 7 << 2
                                                      << QStringList({"04/01/2024", "11/01/2024"});
        // A count of zero gives an empty list.
        QTest::newRow("none") << QDate(2024, 1, 10) << true << 0 << 0 << QStringList();
    }
    void dueDates()
    {
        QFETCH(QDate, start);
        QFETCH(bool, monthly);
        QFETCH(int, days);
        QFETCH(int, count);
        QFETCH(QStringList, due);
        // In every row the first due date is one step after the start, never the start itself.
        QCOMPARE(shown(parcelas::vencimentos(start, count, monthly, days)), due);
    }

    void countsAndSteps_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("instalments");
        const QString count = "O número de parcelas não pode ser menor que 1!";
        const QString days = "Os dias entre as parcelas não pode ser menor que 1!";
        QTest::newRow("zero") << "0" << "30" << count << 0;
        QTest::newRow("empty") << "" << "30" << count << 0;
        QTest::newRow("letters") << "doze" << "30" << count << 0;
        // Only the number at the start of the text counts: "12 parcelas" gives 12, while text with
        // no leading number is refused like zero.
        QTest::newRow("number then words") << "12 parcelas" << "30" << "" << 12;
        // Both "2.5" and "2,5" pass validar and give 2 instalments.
        QTest::newRow("decimal point") << "2.5" << "30" << "" << 2;
        QTest::newRow("decimal comma") << "2,5" << "30" << "" << 2;
        // An empty days box is refused once the count passes.
        QTest::newRow("no days") << "3" << "" << days << 3;
        // With both zero the count message wins, so the count is checked first.
        QTest::newRow("count checked first") << "0" << "0" << count << 0;
    }
    void countsAndSteps()
    {
        QFETCH(QString, count);
        QFETCH(QString, days);
        QFETCH(QString, refusal);
        QFETCH(int, instalments);
        // Both boxes go through the same leading-number parse before validar; an empty refusal
        // string means accepted.
        const double n = fmt::leadingNumber(count);
        QCOMPARE(parcelas::validar(n, fmt::leadingNumber(days)), refusal);
        QCOMPARE(parcelas::quantas(n), qint64(instalments));
    }

    void information()
    {
        // The text is trimmed, then followed by two spaces and "- Parcela i de n"; an empty text
        // leaves just the suffix, and a fractional count keeps its comma, "2,5".
        QCOMPARE(parcelas::informacoes("Aluguel", 3, 12), QString("Aluguel  - Parcela 3 de 12"));
        QCOMPARE(parcelas::informacoes("", 1, 2), QString("  - Parcela 1 de 2"));
        QCOMPARE(parcelas::informacoes(" x ", 2, 2.5), QString("x  - Parcela 2 de 2,5"));
    }

    void savesMonthlyPayables()
    {
        comandos::multiplospagar();
        frmmultiplos *w = janela();
        preencher(w);
        w->txtnparcelas->setText("3");
        w->cmdinserir->click();
        // No dialog at all is expected; if one appears its texts are joined into the failure
        // message.
        QVERIFY2(dlg::shown().isEmpty(), qPrintable(dlg::shownTexts().join('|')));
        data::Recordset rs = db().query("SELECT * FROM pagar ORDER BY [código]");
        QCOMPARE(rs.recordCount(), 3);
        QStringList due;
        for (rs.movefirst(); !rs.eof(); rs.movenext())
            due << rs.text("vencimento");
        // From the 31 January start the stored dates, year first, clamp to the 29th.
        QCOMPARE(due, QStringList({"2024/02/29", "2024/03/29", "2024/04/29"}));
        rs.movelast();
        QCOMPARE(rs.text("informacoes"), QString("Sala 2  - Parcela 3 de 3"));
        QCOMPARE(rs.text("documento"), QString("C-9 "));
        QCOMPARE(rs.text("data"), QString("2024/01/31"));
        QCOMPARE(rs.text("origem"), QString()); // no account: written as it is
        QCOMPARE(rs.text("fornecedor"), QString("Imobiliária"));
        // The last row holds the full 1.200,00 (120000 cents), so the value is not divided among
        // the instalments.
        QCOMPARE(rs.money("valor"), Money::fromCents(120000));
        QVERIFY(rs.isNull("produto") && rs.isNull("qtde"));
        QCOMPARE(hooks, QStringList({"aba pagar", "aba pagar", "listar pagar"}));
        // The window closing and the busy indicator ending happen later, so QTRY polls the event
        // loop until they do.
        QTRY_VERIFY(!forms::loaded<frmmultiplos>());
        QTRY_VERIFY(!busy::active());
    }

    void savesReceivablesEveryNDays()
    {
        // With ExibirPrincipal set to "0" this save raises no hook notices.
        settings::set(settings::key::ExibirPrincipal, "0");
        comandos::multiplosreceber();
        frmmultiplos *w = janela();
        preencher(w);
        w->txtdata->setText("10/01/2024");
        // The days box is left untouched; the latest due date 2024/03/10 matches 30-day steps from
        // 10/01/2024, 09/02 then 10/03.
        w->optperiodo->setChecked(true);
        QVERIFY(w->txtdiasparcelas->isEnabled());
        w->txtnparcelas->setText("2");
        w->cmdinserir->click();
        QCOMPARE(db().scalar("SELECT max(vencimento) FROM receber").toString(), QString("2024/03/10"));
        QCOMPARE(linhas("receber"), 2);
        QVERIFY(hooks.isEmpty());
    }

    void refusedSaves()
    {
        comandos::multiplospagar();
        frmmultiplos *w = janela();
        w->txtdata->clear();
        // A blank-only supplier counts as blank; the message lists each empty field on its own
        // line, separated by CR LF.
        w->cbotipo->setEditText("   ");
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().last().text, QString("Os seguintes dados estão em branco: \r\n\r\nDescrição\r\n"
                                                   "Forcenedor/cliente\r\nValor\r\nData"));
        preencher(w);
        // The days box takes part even while monthly steps make it idle.
        w->txtdiasparcelas->setText("0");
        w->cmdinserir->click();
        // Both refusals appear under the title Erro and leave the table empty and the window open.
        QCOMPARE(dlg::shown().last().text, QString("Os dias entre as parcelas não pode ser menor que 1!"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(linhas("pagar"), 0);
        QVERIFY(w->isVisible());

        // A series whose last due date would pass 31/12/9999 writes none of it.
        w->txtdiasparcelas->setText("30");
        // From 15/10/9999, with monthly or 30-day steps alike, the third due date falls in January
        // of year 10000, so the whole series is refused before any insert.
        w->txtdata->setDate(QDate(9999, 10, 15));
        w->txtnparcelas->setText("3");
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().last().text, QString("Ocorreu o seguinte erro ao tentar cadastrar os dados: O "
                                                   "vencimento da última parcela passaria de 31/12/9999."));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(linhas("pagar"), 0);
        QVERIFY(w->isVisible());
    }

    void failureStoresNone()
    {
        // The trigger aborts only the third instalment's insert; with none of the five rows left
        // afterwards, the first two were undone too, so the series is stored all or nothing.
        db().execScript("CREATE TRIGGER falha BEFORE INSERT ON pagar WHEN new.informacoes LIKE '%Parcela 3 de%' "
                        "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
        comandos::multiplospagar();
        frmmultiplos *w = janela();
        preencher(w);
        w->txtnparcelas->setText("5");
        w->cmdinserir->click();
        QCOMPARE(linhas("pagar"), 0);
        // The failed series shows a single error dialog.
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QTRY_VERIFY(!busy::active());
        QVERIFY(w->isVisible());
        // The form keeps what was typed.
        QCOMPARE(w->txtvalor->text(), QString("1.200,00"));
        // Nothing stored, so no notices were raised.
        QVERIFY(hooks.isEmpty());
    }
};

FENVORA_TEST_MAIN(ParcelasTest)
#include "parcelas_test.moc"
