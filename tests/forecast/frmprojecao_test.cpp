/*
 * Tests the projections-and-goals window, which holds two panels: desp for expenses and rec for
 * revenue. Each panel has month and year combos, a goal box, a run button, a result text, its own
 * HTML form, and save and print buttons. metadesp and metarec open the same frmprojecao, show
 * their panel, raise it in front and fill its combos again on each call. Tests seed rows in pagar
 * or receber, click the panel buttons, and check the result text and the dialogs recorded by dlg.
 * They also check files written through queued dlg answers and the items captured by the print
 * recorder. The clock is fixed at 15 December 2024, so the month and year presets read dezembro
 * and 2024.
 */
#include "data/conexao.h"
#include "forecast/frmprojecao.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using projecao::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Rows carry no due date, because a projection looks only at entry date, status and value.
void add(Livro l, const QString &dataText, const QString &estatus, const QVariant &valor)
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", estatus}, {"data", dataText}, {"valor", valor}});
}

} // namespace

class FrmProjecaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        appclock::set(QDateTime(QDate(2024, 12, 15), QTime(9, 0)));
    }
    void cleanup()
    {
        forms::unload<frmprojecao>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The launchers: presets, lists added on each call, the own panel in front.
    void launchers()
    {
        metadesp();
        frmprojecao *w = forms::form<frmprojecao>();
        QCOMPARE(w->windowTitle(), u("Projeções e Metas - Despesas"));
        QVERIFY(w->desp.pic->isVisible());
        QVERIFY(!w->rec.pic->isVisible());
        QCOMPARE(w->desp.cbomes->currentText(), QString("dezembro"));
        QCOMPARE(w->desp.cboano->currentText(), QString("2024"));
        // The goal box starts with the text "R$ 00,00" before the user touches it.
        QCOMPARE(w->desp.txtvalor->text(), QString("R$ 00,00"));
        // A single call lists 151 years. The 302 after the second metadesp shows that each call
        // appends the years again rather than replacing them.
        QCOMPARE(w->desp.cboano->count(), 151);
        QCOMPARE(w->desp.cbomes->count(), 12);
        QCOMPARE(w->desp.cbomes->itemText(6), QString("julho"));

        metarec();
        QCOMPARE(w->windowTitle(), u("Projeções e Metas - Receitas"));
        QVERIFY(w->rec.pic->isVisible() && w->desp.pic->isVisible());
        // The order of children() is the stacking order, so the panel raised last appears later in
        // the list.
        QVERIFY(w->children().indexOf(w->rec.pic) > w->children().indexOf(w->desp.pic));
        metadesp();
        QVERIFY(w->children().indexOf(w->desp.pic) > w->children().indexOf(w->rec.pic));
        QCOMPARE(w->desp.cboano->count(), 302);
        QCOMPARE(w->rec.cboano->count(), 151);
    }

    // A run per panel, each keeping its own HTML form; invalid months and a
    // failed read show their messages and write no result.
    void runs()
    {
        add(Livro::Pagar, "2024/12/01", u("Concluído"), 310);
        add(Livro::Receber, "2024/12/01", u("Concluído"), 62);
        metadesp();
        metarec();
        frmprojecao *w = forms::form<frmprojecao>();
        // A goal of 300,00 against 310,00 concluded in December is met with 10,00 to spare.
        w->desp.txtvalor->setText("R$ 300,00");
        w->desp.cmd->click();
        QVERIFY(w->desp.txtresultado->toPlainText().contains("A meta foi atingida com sobra de R$ 10,00"));
        QVERIFY(w->desp.html.contains("R$ 310,00"));
        w->rec.cmd->click();
        // The revenue goal box is untouched and so counts as zero, which 62,00 concluded meets.
        QVERIFY(w->rec.txtresultado->toPlainText().contains("Faltam") == false);
        QVERIFY(w->rec.html.contains("R$ 62,00"));
        // The revenue run leaves the expense panel's HTML as it was.
        QVERIFY(w->desp.html.contains("R$ 310,00"));

        dlg::clearShown();
        // An empty year fails validation. The check shows exactly one error dialog and finds the
        // revenue result and HTML, filled by the run above, now empty.
        w->rec.cboano->setEditText("");
        w->rec.cmd->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, u("Selecione um mês e um ano válidos!"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QVERIFY(w->rec.txtresultado->toPlainText().isEmpty());
        QVERIFY(w->rec.html.isEmpty());

        // With pagar dropped the read fails. Its message goes to a second dialog, and the expense
        // result that was filled earlier is left empty.
        data::conexao().exec("DROP TABLE pagar");
        w->desp.cmd->click();
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QVERIFY(w->desp.txtresultado->toPlainText().isEmpty());
    }

    // Each panel saves its own HTML form.
    void saves()
    {
        add(Livro::Pagar, "2024/12/01", u("Concluído"), 310);
        metadesp();
        metarec();
        frmprojecao *w = forms::form<frmprojecao>();
        w->desp.cmd->click();
        const QString html = testenv::root() + "/r.html";
        // Queues the replies for the save: the file path first, then No to the question that
        // follows.
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->rec.cmdhtml->click();
        QCOMPARE(textfile::readLines(html).at(9), QString()); // the revenue panel never ran
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->desp.cmdhtml->click();
        QVERIFY(textfile::readLines(html).at(10).contains("R$ 310,00"));
    }
    // The goal box as the user types into it ("^" is Home, "*" selects
    // everything, "<" is Backspace), what it shows when left, and the status
    // a run against 100,00 effected reads from it.
    void goalBox_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("status");
        QTest::newRow("untouched") << ""
                                   << "0,00"
                                   << "R$ 0,00"
                                   << "A meta foi atingida com sobra de R$ 100,00";
        // Select-all makes the typing replace the text. The third decimal digit is refused,
        // leaving 100,00, which equals the 100 effected.
        QTest::newRow("third decimal refused") << "*100,005"
                                               << "100,00"
                                               << "R$ 100,00"
                                               << "A meta foi atingida!";
        // Home puts the caret before "0,00", so the 9 gives "90,00" and 10,00 is left over.
        QTest::newRow("digit before the comma") << "^9"
                                                << "90,00"
                                                << "R$ 90,00"
                                                << "A meta foi atingida com sobra de R$ 10,00";
        // Letters and the second comma are dropped as typed, leaving "2,50".
        QTest::newRow("letters and a second comma refused") << "*2a,5,0"
                                                            << "2,50"
                                                            << "R$ 2,50"
                                                            << "A meta foi atingida com sobra de R$ 97,50";
        // Dots pass through as typed. On leaving, "1.5.0" is read with the dots as thousands
        // separators, giving 150,00 and a shortfall of 50,00.
        QTest::newRow("dots not limited") << "*1.5.0"
                                          << "1.5.0"
                                          << "R$ 150,00"
                                          << "Faltam R$ 50,00 para atingir sua meta!";
        // On leaving, 1234,5 gains a thousands separator and two decimals. 1.234,50 minus the
        // 100,00 effected leaves 1.134,50 missing.
        QTest::newRow("thousands") << "*1234,5"
                                   << "1234,5"
                                   << "R$ 1.234,50"
                                   << "Faltam R$ 1.134,50 para atingir sua meta!";
        // An emptied box, like a lone comma, reads as zero when left, so the whole 100,00 counts
        // as surplus.
        QTest::newRow("emptied") << "*<"
                                 << ""
                                 << "R$ 0,00"
                                 << "A meta foi atingida com sobra de R$ 100,00";
        QTest::newRow("only a comma") << "*,"
                                      << ","
                                      << "R$ 0,00"
                                      << "A meta foi atingida com sobra de R$ 100,00";
    }
    void goalBox()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, status);
        // The row is concluded in December 2024, the preset month, so every data row compares its
        // goal against 100,00 effected.
        add(Livro::Pagar, "2024/12/03", u("Concluído"), 100);
        metadesp();
        frmprojecao *w = forms::form<frmprojecao>();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit *box = w->desp.txtvalor;
        box->setFocus(Qt::TabFocusReason);
        // Walks the key script, turning the marker characters into Home, select-all or Backspace
        // and typing every other character.
        for (QChar k : keys) {
            if (k == '^')
                QTest::keyClick(box, Qt::Key_Home);
            else if (k == '*')
                box->selectAll();
            else if (k == '<')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(k));
        }
        QCOMPARE(box->text(), typed);
        // The box is reformatted when focus moves away from it to the run button.
        w->desp.cmd->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), left);
        w->desp.cmd->click();
        QVERIFY2(w->desp.txtresultado->toPlainText().contains(u("Estatus: ") + status),
                 qPrintable(w->desp.txtresultado->toPlainText()));
    }

    // Typing into a month or year box changes nothing.
    void combosRefuseTyping()
    {
        metadesp();
        metarec();
        frmprojecao *w = forms::form<frmprojecao>();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Each of the four combos gets letters, a digit, a Backspace and text typed straight into
        // its line edit, and must keep its preset.
        for (QComboBox *c : {w->desp.cbomes, w->desp.cboano, w->rec.cbomes, w->rec.cboano}) {
            const QString antes = c->currentText();
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(c, "x1");
            QTest::keyClick(c, Qt::Key_Backspace);
            QTest::keyClicks(c->lineEdit(), "x1,");
            QCOMPARE(c->currentText(), antes);
        }
    }

    // A failed print abandons the document, releases the busy window and
    // shows its message.
    void printFailure()
    {
        add(Livro::Receber, "2024/12/01", u("Concluído"), 62);
        metarec();
        frmprojecao *w = forms::form<frmprojecao>();
        w->rec.cmd->click();
        // Installs the recording printer. A normal print ends exactly one document and shows no
        // dialog.
        auto rec = printing::record();
        w->rec.cmdimprimir->click();
        QCOMPARE(rec->ended, 1);
        QVERIFY(dlg::shown().isEmpty());

        // failAt, set four items past what is already recorded, makes the next print fail partway.
        // The test also opens a busy window first, and the failure must close it.
        rec->failAt = rec->items.size() + 4;
        busy::start(u("Imprimindo"), 1);
        w->rec.cmdimprimir->click();
        // ended stays at 1 because the failed document is abandoned rather than ended. A critical
        // "Erro" dialog shows modimpressao's print-error text.
        QCOMPARE(rec->ended, 1);
        QCOMPARE(rec->abandoned, 1);
        QVERIFY(!busy::active());
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, modimpressao::textoErroImpressao());
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
    }
};

FENVORA_TEST_MAIN(FrmProjecaoTest)
#include "frmprojecao_test.moc"
