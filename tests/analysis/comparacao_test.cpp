/*
 * Tests the month and year comparison of the payable and receivable books at three levels: the
 * pure text builders, the database summing with its progress callback, and the two windows end to
 * end through their selectors, buttons, saves and printout. Dialog answers are queued before a
 * button is clicked and the dialogs shown are read back afterwards. Printing is captured by a
 * recording so the tests can compare what was drawn, where and in which font.
 */
#include "analysis/comparacao.h"
#include "analysis/frmcomparacao.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <type_traits>

using comparacao::Forma;
using comparacao::Livro;
using comparacao::Soma;
using comparacao::Tipo;

namespace {

// Decodes a UTF-8 literal so accented text compares equal to QString values.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Inserts one row into the pagar or receber table. The dates are stored as the given text and the
// value as given, so a null QVariant or a string can test how the reader treats it.
void add(Livro l, const QString &dataText, const QString &estatus, const QVariant &valor,
         const QString &vencimento = QString())
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", estatus}, {"data", dataText}, {"valor", valor}, {"vencimento", vencimento}});
}

// The worked example: March 2010 holds three pending rows worth 300 and two
// concluded worth 150, April one pending worth 80 and two concluded worth 170.
// Statuses in capitals count as pending; a trailing blank or none at all as
// concluded; a row entered in March and due in April counts for March.
void exemplo(Livro l)
{
    // March pending: this row and the next two, 100 + 150 + 50 = 300. March concluded: the rows
    // with a trailing blank and an empty status, 100 + 50 = 150.
    add(l, "2010/03/01", "Pendente", 100);
    add(l, "2010/03/02", "PENDENTE", 150);
    add(l, "2010/03/31", "pendente", 50, "2010/04/15");
    add(l, "2010/03/05", "Pendente ", 100);
    add(l, "2010/03/06", "", 50);
    // April's pending 80 is the row above. The concluded 170 is Concluído 120 plus Outro 50, so
    // these other statuses count as concluded.
    add(l, "2010/04/01", "pEnDeNtE", 80);
    add(l, "2010/04/02", u("Concluído"), 120);
    add(l, "2010/04/03", "Outro", 50);
    // Outside 2010, so it appears in no example month; the year 2010 holds the eight rows above.
    add(l, "2011/07/09", "Pendente", 7);
}

// Turns CR LF into LF, so a builder's text can be compared with what a plain text box shows.
QString lf(QString s)
{
    return s.replace("\r\n", "\n");
}

// Expected plain text of the payables month comparison built from kMarco and kAbril. Each block is
// a count or amount line followed by its difference, second minus first, with an empty line
// between blocks. For example, 5 and 3 rows give -2, and 450,00 and 250,00 give -R$ 200,00.
const QStringList kMesDespesas = {
    u("Total de despesas cadastradas: mês de Março/2010 (5) - mês de: Abril/2010 (3)"),
    u("Diferença de -2 cadastros"),
    "",
    u("Valor total de despesas: mês de Março/2010 (R$ 450,00) - mês de: Abril/2010 (R$ 250,00)"),
    u("Diferença de -R$ 200,00"),
    "",
    u("Total de despesas pendentes: mês de Março/2010 (3) - mês de: Abril/2010 (1)"),
    u("Diferença de -2 cadastros"),
    "",
    u("Valor total de despesas pendentes: mês de Março/2010 (R$ 300,00) - mês de: Abril/2010 (R$ 80,00)"),
    u("Diferença de -R$ 220,00"),
    "",
    u("Total de despesas concluídas: mês de Março/2010 (2) - mês de: Abril/2010 (2)"),
    u("Diferença de 0 cadastros"),
    "",
    u("Valor total de despesas concluídas: mês de Março/2010 (R$ 150,00) - mês de: Abril/2010 (R$ 170,00)"),
    u("Diferença de R$ 20,00")};

// Pending count, concluded count, pending value, concluded value. The amounts are 10000 units per
// real: 3000000 shows as R$ 300,00 and 1500000 as R$ 150,00.
const Soma kMarco{3, 2, Money::fromUnits(3000000), Money::fromUnits(1500000)};
const Soma kAbril{1, 2, Money::fromUnits(800000), Money::fromUnits(1700000)};

// Runs the launcher of the requested window (compdesp for expenses, comprec otherwise) and returns
// the loaded form. The launcher sets the presets, so calling it again on an open form resets them.
template <class W> W *abrir()
{
    if constexpr (std::is_same_v<W, frmcomparadesp>)
        compdesp();
    else
        comprec();
    return forms::form<W>();
}

QStringList ler(const QString &path)
{
    return textfile::readLines(path);
}

// Keeps only the text items, in drawing order, so an index counts texts alone.
QStringList textos(const printing::Recording &rec)
{
    QStringList out;
    for (const printing::Printed &p : rec.items)
        if (p.kind == printing::Printed::Text)
            out << p.text;
    return out;
}

} // namespace

class ComparacaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from a fresh environment with an open connection. Printing goes nowhere
    // unless a test records it or redirects it.
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // The selectors preset to this clock's year and month when a window is launched.
        appclock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        printing::printToNothing();
    }
    void cleanup()
    {
        forms::unload<frmcomparadesp>();
        forms::unload<frmcompararec>();
        // Destroys forms scheduled for deferred deletion now, so the next test's launcher builds a
        // new form instead of finding one that is being deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The texts of both forms from given numbers.
    void texts()
    {
        const QString mes = comparacao::diferencas(Livro::Pagar, Tipo::Mes, u("Março/2010"), kMarco, "Abril/2010",
                                                   kAbril, Forma::Texto);
        QCOMPARE(mes.split("\r\n"), kMesDespesas);
        // No bare LF: every line feed follows a carriage return.
        QVERIFY(!mes.contains(QRegularExpression("(^|[^\r])\n")));

        // The year's plain text differs only in its period words.
        QStringList ano = kMesDespesas;
        // The year text keeps the same numbers and changes only "mês de" to "ano de" and the
        // periods.
        for (QString &l : ano)
            l.replace(u("mês de: Abril/2010"), "ano de: 2009").replace(u("mês de Março/2010"), "ano de 2008");
        QCOMPARE(
            comparacao::diferencas(Livro::Pagar, Tipo::Ano, "2008", kMarco, "2009", kAbril, Forma::Texto).split("\r\n"),
            ano);

        // HTML: the year has its single pair of line ends between blocks 3 and 4.
        const QString anoHtml =
            comparacao::diferencas(Livro::Receber, Tipo::Ano, "2008", kMarco, "2009", kAbril, Forma::Html);
        // Split on CR LF, the year HTML gives three pieces: blocks 1 to 3 joined by <br>, an empty
        // piece from the doubled CR LF, and blocks 4 to 6 opening with <br><br>.
        const QStringList h = anoHtml.split("\r\n");
        QCOMPARE(h.size(), 3);
        QVERIFY(h[0].startsWith("Total de receitas cadastradas: ano de 2008 (5) - ano de: 2009 (3)<br>Diferen"));
        QVERIFY(h[0].endsWith(u("<br><br>Total de receitas pendentes: ano de 2008 (3) - ano de: 2009 (1)"
                                "<br>Diferença de -2 cadastros")));
        QCOMPARE(h[1], QString());
        QVERIFY(h[2].startsWith("<br><br>Valor total de receitas pendentes: ano de 2008 (R$ 300,00)"));
        QVERIFY(h[2].endsWith(u("<br>Diferença de R$ 20,00")));
        // The month's HTML between every two blocks.
        const QStringList m =
            comparacao::diferencas(Livro::Pagar, Tipo::Mes, "<a>&", kMarco, "x", kAbril, Forma::Html).split("\r\n");
        // The six month blocks are separated by CR LF pairs, so splitting gives 6 + 5 = 11 pieces,
        // with the empty pieces at odd indices.
        QCOMPARE(m.size(), 11);
        // In HTML form the period text is escaped, so <a>& becomes &lt;a&gt;&amp;.
        QCOMPARE(m[0], u("Total de despesas cadastradas: mês de &lt;a&gt;&amp; (5) - mês de: x (3)"
                         "<br>Diferença de -2 cadastros"));
        QCOMPARE(m[2], u("<br><br>Valor total de despesas: mês de &lt;a&gt;&amp; (R$ 450,00) - mês de: x "
                         "(R$ 250,00)<br>Diferença de -R$ 200,00"));

        // Summaries.
        const Soma grande{0, 1, Money(), Money::fromUnits(12345600)};
        QCOMPARE(comparacao::resumo(Livro::Pagar, grande, Forma::Texto).split("\r\n"),
                 (QStringList{"Total de despesas cadastradas: 1", "", "Valor total de despesas: R$ 1.234,56", "",
                              "Total de despesas pendentes: 0", "", "Valor total de despesas pendentes: R$ 0,00", "",
                              u("Total de despesas concluídas: 1"), "",
                              u("Valor total de despesas concluídas: R$ 1.234,56")}));
        QCOMPARE(comparacao::resumo(Livro::Receber, grande, Forma::Html),
                 u("Total de receitas cadastradas: 1<br><br>Valor total de receitas: R$ 1.234,56<br><br>Total de "
                   "receitas pendentes: 0<br><br>Valor total de receitas pendentes: R$ 0,00<br><br>Total de "
                   "receitas concluídas: 1<br><br>Valor total de receitas concluídas: R$ 1.234,56"));
        // A sum past the money range is named, never shown wrong.
        const Soma fora{0, 1, Money(), Money::overflow()};
        QVERIFY(comparacao::resumo(Livro::Pagar, fora, Forma::Texto).contains("(valor fora do limite)"));

        // The titles take the period text as given, so a lower-case month stays lower case.
        QCOMPARE(comparacao::tituloResumo(Tipo::Mes, "julho/2010"), u("Resumo do mês de: julho/2010"));
        QCOMPARE(comparacao::tituloComparacao(Tipo::Ano, "2008", "2009"),
                 u("Comparação entre o ano de 2008 e o ano de 2009"));
    }

    // Periods and their reading: month names in any case, bound patterns,
    // the values as read.
    void reading()
    {
        QCOMPARE(comparacao::mes("julho"), std::optional<int>(7));
        // Case does not matter but the cedilla does: MARÇO gives 3, while Marco matches no month.
        QCOMPARE(comparacao::mes(u("MARÇO")), std::optional<int>(3));
        QCOMPARE(comparacao::mes("Marco"), std::nullopt);
        // LIKE patterns with % on both sides: year, slash, two-digit month, matching dates stored
        // as yyyy/mm/dd text.
        QCOMPARE(comparacao::padraoMes(u("março"), "2010"), QString("%2010/03%"));
        QCOMPARE(comparacao::padraoAno("2008"), QString("%2008%"));

        exemplo(Livro::Pagar);
        add(Livro::Pagar, "2012/01/01", "Pendente", 0.005); // added as read: two give one cent
        add(Livro::Pagar, "2012/01/02", "Pendente", 0.005);
        add(Livro::Pagar, "2012/01/03", "Pendente", QVariant());  // counted, adds nothing
        add(Livro::Pagar, "2012/01/04", "Pendente", "abc");       // the same
        add(Livro::Pagar, "2012/01/05", "Pendente", "x' or 1=1"); // an odd text is just a value
        data::Database &db = data::conexao();
        // The lambda dereferences the result, so each read here is expected to complete.
        const auto soma = [&](const QString &padrao) { return *comparacao::somar(db, Livro::Pagar, padrao); };
        QCOMPARE(soma(comparacao::padraoMes(u("março"), "2010")), kMarco);
        QCOMPARE(soma(comparacao::padraoMes("ABRIL", "2010")), kAbril);
        QCOMPARE(soma(comparacao::padraoMes("Maio", "2010")), Soma{});
        const Soma y = soma(comparacao::padraoAno("2012"));
        // Five pending rows in 2012. The two half-cent values add up to 0,01, and the null, abc
        // and quoted-text rows are counted but add nothing.
        QCOMPARE(y.pendentes, 5);
        QCOMPARE(fmt::moneyRS(y.valorPendente), QString("R$ 0,01"));
        QCOMPARE(soma(comparacao::padraoAno("%")), Soma{}); // a year that is not one selects nothing
        // All eight 2010 rows, April ones included; the 2011 and 2012 rows fall outside.
        QCOMPARE(soma(comparacao::padraoAno("2010")).total(), 8);

        // Progress: the row count first, then each row; false stops the reading.
        int inicio = -1, ultima = 0;
        // With eight 2010 rows, the row callback returns false first at index 3 and sees no later
        // index. somar then gives nullopt instead of a partial sum.
        comparacao::Progresso p{[&](int n) { inicio = n; },
                                [&](int i) {
                                    ultima = i;
                                    return i < 3;
                                }};
        QCOMPARE(comparacao::somar(db, Livro::Pagar, "%2010%", p), std::nullopt);
        QCOMPARE(inicio, 8);
        QCOMPARE(ultima, 3);
    }

    // The launcher, the lists and the selectors.
    void window()
    {
        frmcomparadesp *w = abrir<frmcomparadesp>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), u("Comparação entre meses e anos - Despesas"));
        // The expenses window opens on the year tab, index 0; the revenue window opens on the
        // month tab.
        QCOMPARE(w->XTab1->currentIndex(), 0);
        // Each year box lists 2000 to 2150, 151 entries, preset to the clock's year.
        for (QComboBox *c : {w->cboano1, w->cboano2, w->cboanomes1, w->cboanomes2}) {
            QCOMPARE(c->count(), 151);
            QCOMPARE(c->itemText(0), QString("2000"));
            QCOMPARE(c->itemText(150), QString("2150"));
            QCOMPARE(c->currentText(), QString("2024"));
        }
        QCOMPARE(w->cbomes1->count(), 12);
        QCOMPARE(w->cbomes1->itemText(6), QString("julho"));
        QCOMPARE(w->cbomes1->itemText(2), u("Março"));
        // The items capitalise some names (Março) but not others (julho). The preset is the
        // lower-case name of the clock's month, so the current text need not match an item.
        QCOMPARE(w->cbomes2->currentText(), u("março"));
        // Before any comparison the headings have no colon; a comparison rewrites them as "de:".
        QCOMPARE(w->lblano1->text(), QString("Resumo do ano de 2024"));
        QCOMPARE(w->lblmes2->text(), u("Resumo do mês de março/2024"));
        QCOMPARE(w->lblresultado->text(), u("Comparação entre o ano de 2024 e o ano de 2024"));
        QCOMPARE(w->lblresultado2->text(), u("Comparação entre o mês de março/2024 e o mês de março/2024"));

        // Typed keys change nothing.
        for (QComboBox *c : {w->cboano1, w->cbomes1}) {
            const QString antes = c->currentText();
            // Typing digits, letters and backspace into the box or its line edit leaves the
            // current text unchanged.
            QTest::keyClicks(c, "19a");
            QTest::keyClick(c->lineEdit(), Qt::Key_Backspace);
            QTest::keyClicks(c->lineEdit(), "x");
            QCOMPARE(c->currentText(), antes);
        }

        // The revenue window opens on the month tab.
        frmcompararec *r = abrir<frmcompararec>();
        QCOMPARE(r->XTab1->currentIndex(), 1);
        QCOMPARE(r->windowTitle(), u("Comparação entre meses e anos - Receitas"));
    }

    // The month comparison from the lower-case preset and from "julho"; a
    // relaunch repeats only the presets.
    void compareMonths()
    {
        exemplo(Livro::Pagar);
        appclock::set(QDateTime(QDate(2010, 3, 15), QTime(9, 0)));
        frmcomparadesp *w = abrir<frmcomparadesp>();
        // Index 3 is the item Abril. cbomes1 keeps the lower-case março preset taken from the
        // clock set above.
        w->cbomes2->setCurrentIndex(3); // "Abril"
        w->cmdmes->click();
        // The busy window is closed by the time the comparison returns.
        QVERIFY(!busy::active());
        QCOMPARE(w->lblmes1->text(), u("Resumo do mês de: março/2010"));
        QCOMPARE(w->lblmes2->text(), u("Resumo do mês de: Abril/2010"));
        QCOMPARE(w->lblresultado2->text(), u("Comparação entre o mês de março/2010 e o mês de Abril/2010"));
        QStringList esperado = kMesDespesas;
        for (QString &l : esperado)
            l.replace(u("Março"), u("março"));
        // The lower-case preset spelling flows into the texts, so the expected lines use março;
        // the box shows LF line ends.
        QCOMPARE(w->txtresultado2->toPlainText().split("\n"), esperado);
        QCOMPARE(w->txtmes1->toPlainText(), lf(comparacao::resumo(Livro::Pagar, kMarco, Forma::Texto)));
        // txtmes2o holds the HTML form of the second summary as raw text.
        QCOMPARE(w->txtmes2o->toPlainText(), comparacao::resumo(Livro::Pagar, kAbril, Forma::Html));
        QVERIFY(w->txtano1->toPlainText().isEmpty()); // the year tab untouched

        // "julho" and the same month twice.
        w->cbomes1->setCurrentIndex(6);
        w->cbomes2->setCurrentIndex(6);
        w->cboanomes1->setCurrentIndex(11);
        w->cboanomes2->setCurrentIndex(11);
        w->cmdmes->click();
        QVERIFY(w->txtmes1->toPlainText().startsWith("Total de despesas cadastradas: 1\n"));
        QCOMPARE(w->txtmes1->toPlainText(), w->txtmes2->toPlainText());
        QVERIFY(w->txtresultado2->toPlainText().contains(u("Diferença de 0 cadastros")));
        QVERIFY(w->txtresultado2->toPlainText().contains(u("Diferença de R$ 0,00")));
        // Equal sides give zero differences with no minus sign.
        QVERIFY(!w->txtresultado2->toPlainText().contains(u("Diferença de -")));

        // A relaunch resets selectors and headings, not the boxes.
        const QString antes = w->txtresultado2->toPlainText();
        appclock::set(QDateTime(QDate(2011, 7, 1), QTime(9, 0)));
        // compdesp runs on the form already loaded. The month preset follows the moved clock,
        // julho, and the heading loses its colon again.
        compdesp();
        QCOMPARE(w->cbomes1->currentText(), QString("julho"));
        QCOMPARE(w->lblmes1->text(), u("Resumo do mês de julho/2011"));
        QCOMPARE(w->txtresultado2->toPlainText(), antes);

        // Closing and reopening gives empty boxes.
        w->cmdsairmes->click();
        // cmdsairmes closes the form with a deferred delete; flushing it unloads the form, so the
        // next launch builds a new one with empty boxes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmcomparadesp>());
        QVERIFY(abrir<frmcomparadesp>()->txtresultado2->toPlainText().isEmpty());
    }

    // The year comparison of the revenues; an empty year on one side.
    void compareYears()
    {
        exemplo(Livro::Receber);
        frmcompararec *w = abrir<frmcompararec>();
        w->cboano1->setCurrentText("2010");
        w->cboano2->setCurrentText("2005");
        w->cmdok->click();
        QCOMPARE(w->lblano1->text(), QString("Resumo do ano de: 2010"));
        // 2010 holds all eight receivable rows; 2005 has none, so its summary shows zeros.
        QVERIFY(w->txtano1->toPlainText().startsWith("Total de receitas cadastradas: 8\n"));
        QVERIFY(w->txtano2->toPlainText().contains(u("Valor total de receitas concluídas: R$ 0,00")));
        // The 2010 total is 300 + 80 pending plus 150 + 170 concluded, which is 700, so 0,00 minus
        // 700,00 gives -R$ 700,00.
        QVERIFY(w->txtresultado->toPlainText().contains(u("Diferença de -R$ 700,00")));
        // The HTML result box holds the year layout, whose single CR LF pair shows as two line
        // feeds.
        QCOMPARE(w->txtresultadoo->toPlainText().count("\n"), 2);
        QVERIFY(w->txtmes1->toPlainText().isEmpty()); // the month tab untouched
    }

    // A period that cannot be read leaves the tab as it was and says why.
    void failingRead()
    {
        exemplo(Livro::Pagar);
        frmcomparadesp *w = abrir<frmcomparadesp>();
        w->cboano1->setCurrentText("2010");
        w->cmdok->click();
        const QString antes = w->txtano1->toPlainText();
        const QString legenda = w->lblano1->text();
        // Dropping the table makes the next read fail in the database.
        data::conexao().exec("drop table pagar");
        dlg::clearShown();
        w->cboano1->setCurrentText("2011");
        w->cmdok->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(dlg::shown().last().style & dlg::Critical, int(dlg::Critical));
        QCOMPARE(w->txtano1->toPlainText(), antes);
        QCOMPARE(w->lblano1->text(), legenda);
        // Neither the busy window nor the running flag stays set after the failure.
        QVERIFY(!busy::active());
        QVERIFY(!frmcomparacao::rodando());
    }

    // While a run reads, another "COMPARAR" is ignored; closing the window
    // stops it and nothing is written.
    void duringRun()
    {
        exemplo(Livro::Pagar);
        frmcomparadesp *w = abrir<frmcomparadesp>();
        w->cboano1->setCurrentText("2010");
        bool ignorado = false;
        // This timer fires while cmdok's run is still reading, so the run must let events through.
        // The nested click finds a run active and is ignored.
        QTimer::singleShot(0, w, [&] {
            ignorado = frmcomparacao::rodando();
            w->cmdmes->click(); // would fill the month tab
        });
        w->cmdok->click();
        QVERIFY(ignorado);
        QVERIFY(w->txtmes1->toPlainText().isEmpty());
        QVERIFY(w->txtano1->toPlainText().startsWith("Total de despesas cadastradas: 8"));

        QPointer<frmcomparadesp> p(w);
        // The same timer approach closes the window mid-run. The run must stop without writing,
        // and the flushed deferred delete must destroy the form.
        QTimer::singleShot(0, w, [w] { w->close(); });
        w->cboano1->setCurrentText("2011");
        w->cmdok->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p);
        QVERIFY(!busy::active());
        QVERIFY(!frmcomparacao::rodando());
    }

    // The four saves of a window: layouts, escapes, the settings.
    void saves()
    {
        exemplo(Livro::Pagar);
        // The slogan and site contain characters that need escaping, so the HTML page's treatment
        // of settings can be checked.
        settings::set(settings::key::Slogan, "Contas & <cia>");
        settings::set(settings::key::Site, "http://a.b/?x='1'&y=<2>");
        frmcomparadesp *w = abrir<frmcomparadesp>();
        w->cboano1->setCurrentText("2010");
        w->cmdok->click();

        const QString txt = testenv::root() + "/anos.txt";
        dlg::clearShown();
        // Answers are consumed in order: the file name for the save dialog, then Yes to the
        // Visualizar question, which opens the file through the desktop.
        dlg::answer(txt);
        dlg::answer(dlg::Yes);
        w->cmdtxtano->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar comparação de despesas entre anos em txt"));
        QCOMPARE(dlg::shown().last().title, QString("Visualizar"));
        QVERIFY(testenv::desktopCalls().last().endsWith("anos.txt"));
        const QStringList t = ler(txt);
        // The two 11s are the two summaries' lines and the 17 is the comparison's lines, as many
        // as resumo and kMesDespesas produce.
        QCOMPARE(t.size(), 27 - 3 + 11 + 11 + 17);
        // The text file's rule is 128 hyphens.
        const QString r(128, '-');
        QCOMPARE(t.mid(0, 6),
                 (QStringList{u("Comparação de despesas entre anos"), "", "Fenvora organizando a sua vida financeira!",
                              r, "", "Resumo do ano de: 2010"}));
        QCOMPARE(t.mid(6, 3), (QStringList{"", "Total de despesas cadastradas: 8", ""}));
        // Index 17 ends the 2010 summary with concluded 150 + 170 = 320. The rule and the second
        // side's heading follow; that side compared the preset year.
        QCOMPARE(t.mid(17, 3),
                 (QStringList{u("Valor total de despesas concluídas: R$ 320,00"), r, "Resumo do ano de: 2024"}));
        // The file ends with the rule, the generated line, the fixed name, the slogan from
        // settings and a fixed site address rather than the site setting.
        QCOMPARE(t.mid(t.size() - 8), (QStringList{r, "", report::generatedLine(), "", "Fenvora", "", "Contas & <cia>",
                                                   "https://www.fenvora.com.br"}));
        // The file's bytes: Windows-1252 with CR LF.
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("Compara\xe7\xe3o de despesas entre anos\r\n\r\n"));
        // No doubled CR, so the writer does not add a CR before a line feed that already has one.
        QVERIFY(!bytes.contains("\r\r"));

        // The month file: 29 rows, the name set.
        settings::set(settings::key::Nome, "Loja <Ana>");
        const QString mtxt = testenv::root() + "/meses.txt";
        dlg::answer(mtxt);
        dlg::answer(dlg::No);
        w->cmdtxtmes->click();
        const QStringList m = ler(mtxt);
        QCOMPARE(m.size(), 29); // nothing compared yet: the texts are empty lines
        // Both month headings still show the 2024 preset without a colon; each empty result box
        // contributes empty lines.
        QCOMPARE(m.mid(5, 8), (QStringList{u("Resumo do mês de março/2024"), "", "", "", r, "",
                                           u("Resumo do mês de março/2024"), ""}));
        QCOMPARE(m.at(m.size() - 4), QString("Loja <Ana>"));

        // The HTML page: the fixed name, escapes, the single line ends.
        const QString html = testenv::root() + "/anos.html";
        dlg::clearShown();
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->cmdhtmlano->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar comparação de despesas por ano em html"));
        const QStringList h = ler(html);
        QCOMPARE(h.size(), 27 + 2);
        QCOMPARE(h.mid(0, 9),
                 (QStringList{"<html>", "<head>", u("<title>COMPARAÇÃO DE DESPESAS ENTRE ANOS</title>"),
                              u("<b><p><font face='Arial'><center>COMPARAÇÃO DE DESPESAS ENTRE ANOS</b><hr>"),
                              "Fenvora organizando a sua vida financeira!<br>", "</center><br>", "<hr>",
                              "<b><center>Resumo do ano de: 2010</b></center>", "<br><br>"}));
        // The 2010 summary in HTML form: four pending rows worth 380 and four concluded rows worth
        // 320.
        QCOMPARE(h.at(9),
                 comparacao::resumo(Livro::Pagar, Soma{4, 4, Money::fromUnits(3800000), Money::fromUnits(3200000)},
                                    Forma::Html));
        // The closing block uses the fixed bold name, not the Nome set above. The slogan and site
        // come from settings, escaped, with the quotes inside the href written as &#39;.
        QCOMPARE(h.mid(h.size() - 8),
                 (QStringList{"</font><p><font face='Arial'><center>", report::generatedLine() + "<br>", "<br>",
                              "<b>Fenvora</b><br>", "<br>", "Contas &amp; &lt;cia&gt;<br>",
                              "<p><a href='http://a.b/?x=&#39;1&#39;&amp;y=&lt;2&gt;'>http://a.b/?x='1'&amp;y=&lt;2&gt;"
                              "</a></p><br>",
                              "</center></font></p>"}));

        // A character outside the code page: a reference in HTML, "?" in text.
        w->lblmes1->setText(u("Resumo ☃"));
        const QString mh = testenv::root() + "/meses.html";
        dlg::answer(mh);
        dlg::answer(dlg::No);
        w->cmdhtmlmes->click();
        QVERIFY(ler(mh).contains(u("<b><center>Resumo &#9731;</b></center>")));
        dlg::answer(mtxt);
        dlg::answer(dlg::No);
        w->cmdtxtmes->click();
        QCOMPARE(ler(mtxt).at(5), QString("Resumo ?"));

        // Cancel writes and asks nothing.
        dlg::clearShown();
        // With no answer queued the save dialog is cancelled: only that dialog appears and no
        // Visualizar question follows.
        w->cmdhtmlano->click();
        QCOMPARE(dlg::shown().size(), 1);
    }

    // A save to a folder that cannot be written says so and asks nothing more.
    void unwritableSave()
    {
        frmcompararec *w = abrir<frmcompararec>();
        dlg::clearShown();
        // A path under a missing folder: the second dialog is the error message, no Visualizar
        // question follows, and no file is created.
        dlg::answer(testenv::root() + "/nao/existe/c.txt");
        w->cmdtxtmes->click();
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(dlg::shown().first().title, u("Salvar comparação de receitas entre meses em txt"));
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        QVERIFY(!QFile::exists(testenv::root() + "/nao/existe/c.txt"));
    }

    // The printout, by what it draws; a long text runs on; a PDF; failures.
    void print()
    {
        exemplo(Livro::Receber);
        frmcompararec *w = abrir<frmcompararec>();
        // Março against Abril 2010 of the receivables.
        w->cbomes1->setCurrentIndex(2);
        w->cbomes2->setCurrentIndex(3);
        w->cboanomes1->setCurrentText("2010");
        w->cboanomes2->setCurrentText("2010");
        w->cmdmes->click();

        auto rec = printing::record();
        w->cmdimprimirmes->click();
        // ended counts finished documents; one click prints exactly one.
        QCOMPARE(rec->ended, 1);
        const QStringList t = textos(*rec);
        QCOMPARE(t.mid(0, 2),
                 (QStringList{u("Comparação de receitas entre meses"), "Fenvora organizando a sua vida financeira!"}));
        // The rule across the page, one text of dashes.
        const auto regua = [](const QString &s) { return s.size() > 50 && s.count(u'-') == s.size(); };
        QVERIFY(regua(t.at(2)));
        QStringList semRegua = t;
        semRegua.removeIf(regua);
        QCOMPARE(semRegua.at(2), u("Resumo do mês de: Março/2010"));
        QCOMPARE(semRegua.at(3), u("Total de receitas cadastradas: 5"));
        QVERIFY(t.contains(u("Diferença de -R$ 200,00")));
        QCOMPARE(t.mid(t.size() - 3),
                 (QStringList{report::generatedLine(), "Fenvora", settings::get(settings::key::Slogan)}));
        // Every item is drawn in Arial 11; only the headings that start with "Resumo do" or
        // "Comparação entre" are bold.
        for (const printing::Printed &p : rec->items) {
            QCOMPARE(p.font, QString("Arial"));
            QCOMPARE(p.size, 11.0);
            QCOMPARE(p.bold, p.text.startsWith("Resumo do") || p.text.startsWith(u("Comparação entre")));
        }
        // The rules fill the printable width and stay within it.
        auto c = printing::recorder(std::make_shared<printing::Recording>());
        c->setFontName("Arial");
        c->setFontSize(11);
        const double dash = c->textWidth("-");
        const printing::Printed &rule = rec->items[2];
        QCOMPARE(rule.x, 0.0);
        const double ultimo = rule.text.size() * dash;
        QVERIFY(rule.text.size() > 10);
        QVERIFY(ultimo <= rec->width);
        QVERIFY(ultimo + dash > rec->width);

        // A text longer than a page runs on to the next one.
        QString longo;
        // 150 lines make the first month summary longer than a page.
        for (int i = 0; i < 150; ++i)
            longo += QString("linha %1\n").arg(i);
        w->txtmes1->setPlainText(longo);
        rec = printing::record();
        w->cmdimprimirmes->click();
        int paginas = 1;
        for (const printing::Printed &p : rec->items) {
            paginas = std::max(paginas, p.page);
            // Nothing is drawn within 200 units of the page's foot, so text moves to a new page
            // before reaching it.
            QVERIFY(p.y + 200 < rec->height);
        }
        QVERIFY(paginas >= 2);
        QCOMPARE(rec->ended, 1);

        // A PDF.
        const QString pdf = testenv::root() + "/c.pdf";
        printing::printToPdf(pdf);
        w->cmdimprimirano->click();
        // A PDF of over 1000 bytes shows that the year printout was really drawn to the file.
        QVERIFY(QFileInfo(pdf).size() > 1000);

        // A printer failing mid-document: the document is discarded, the busy
        // window closed, the message shown; no printer at all, the same.
        rec = printing::record();
        // failAt makes the recording fail partway through the document. The document must then be
        // abandoned and never ended.
        rec->failAt = 5;
        busy::window()->show();
        dlg::clearShown();
        w->cmdimprimirano->click();
        QCOMPARE(rec->ended, 0);
        QCOMPARE(rec->abandoned, 1);
        QVERIFY(!busy::active());
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, u("Ocorreu um erro ao tentar imprimir, verifique se a impressora está "
                                             "ligada e conectada ao computador"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        // With no printer at all, the same message appears as a second critical dialog, and the
        // result box is left as it was.
        printing::printWithoutPrinter();
        w->cmdimprimirmes->click();
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(dlg::shown().last().style & dlg::Critical, int(dlg::Critical));
        QCOMPARE(w->txtmes1->toPlainText(), longo); // the window unchanged
    }
};

// Runs the test class as its own executable; the moc include supplies the Q_OBJECT code.
FENVORA_TEST_MAIN(ComparacaoTest)
#include "comparacao_test.moc"
