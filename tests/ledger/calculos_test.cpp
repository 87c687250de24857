/*
 * Checks the interest calculations in calculos and the three calculator windows built on them.
 * jurosdesconto turns a total and a percentage into an interest or discount amount plus a new
 * value, and returns an empty optional when a number leaves the money range. simular builds an
 * instalment schedule from a start date and instead reports a Falha kind when the date, the value
 * or the count cannot be handled. The window tests check that frmjurosdesconto and
 * frmjurosparcelado show these results, report each failure in a message box and keep what they
 * showed before. init pins the application clock so windows that default to today start from a
 * known day.
 */
#include "ledger/calculos.h"
#include "ledger/frmcalendario.h"
#include "ledger/frmjurosdesconto.h"
#include "ledger/frmjurosparcelado.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Copies the first three columns of every row as text so a schedule can be compared before and
// after a failed calculation.
std::vector<QStringList> linhas(ListView *l)
{
    std::vector<QStringList> out;
    const ListModel *m = l->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out.push_back({m->text(r, 0), m->text(r, 1), m->text(r, 2)});
    return out;
}

} // namespace

class CalculosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // The simulator's date box and the calendar both start from this pinned moment.
        appclock::set(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    }

    void jurosdesconto_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("porcentagem");
        QTest::addColumn<bool>("juros");
        QTest::addColumn<QString>("resultado"); // empty: beyond the money type's range
        QTest::addColumn<QString>("novovalor");
        // 10% of 200 is 20, which is added as interest or subtracted as discount.
        QTest::newRow("interest") << "200"
                                  << "10" << true << "R$ 20,00"
                                  << "R$ 220,00";
        QTest::newRow("discount") << "200"
                                  << "10" << false << "R$ 20,00"
                                  << "R$ 180,00";
        // 3,5% of 1.234,50 is 43,2075, shown as 43,21; the new value of 1.277,7075 shows as
        // 1.277,71.
        QTest::newRow("four decimals kept") << "1234.5"
                                            << "3.5" << true << "R$ 43,21"
                                            << "R$ 1.277,71";
        // Empty boxes count as zero.
        QTest::newRow("empty boxes") << ""
                                     << "" << true << "R$ 0,00"
                                     << "R$ 0,00";
        // Parsing stops at the comma and at the percent sign, so "1500,50" reads as 1500 and "10%"
        // reads as 10.
        QTest::newRow("comma ends the number") << "1500,50"
                                               << "10%" << true << "R$ 150,00"
                                               << "R$ 1.650,00";
        // Here the point is the decimal separator, so "1.500" is 1,5, and 100% of it doubles it to
        // 3,00.
        QTest::newRow("point is decimal") << "1.500"
                                          << "100" << true << "R$ 1,50"
                                          << "R$ 3,00";
        QTest::newRow("negative as typed") << "-50"
                                           << "10" << true << "R$ -5,00"
                                           << "R$ -55,00";
        // The raw product 1e9 × 1e6 = 1e15 is past the range, although the final result after
        // dividing by 100 would be small enough.
        QTest::newRow("product too big") << "1000000000"
                                         << "1000000" << true << ""
                                         << "";
        // 1e20 is past the range before any arithmetic.
        QTest::newRow("value too big") << "1e20"
                                       << "1" << true << ""
                                       << "";
        // 0,5% of 919 trillion is 4.595 trillion; the sum of 923.595 trillion is past the range,
        // while the difference in the next row, 914.405 trillion, fits.
        QTest::newRow("sum too big") << "919000000000000"
                                     << "0.5" << true << ""
                                     << "";
        QTest::newRow("difference fits") << "919000000000000"
                                         << "0.5" << false << "R$ 4.595.000.000.000,00"
                                         << "R$ 914.405.000.000.000,00";
    }
    void jurosdesconto()
    {
        QFETCH(QString, total);
        QFETCH(QString, porcentagem);
        QFETCH(bool, juros);
        QFETCH(QString, resultado);
        QFETCH(QString, novovalor);
        const auto r = calculos::jurosdesconto(total, porcentagem, juros);
        // An empty expected result stands for an empty optional.
        QCOMPARE(r.has_value(), !resultado.isEmpty());
        if (r) {
            QCOMPARE(r->resultado, resultado);
            QCOMPARE(r->novovalor, novovalor);
        }
    }

    void simulacao_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<bool>("aomes");
        QTest::addColumn<QStringList>("esperado"); // the rows' dates and values, then total and interest
        // Fixed mode charges 2% once, so 1000 becomes 1020, split into three instalments of 340
        // due 30, 60 and 90 days after the start.
        const QStringList fixo = {"31/03/2024", "R$ 340", "30/04/2024", "R$ 340", "30/05/2024", "R$ 340", "1020", "20"};
        QTest::newRow("fixed interest") << "1000"
                                        << "3"
                                        << "30" << false << fixo;
        // Per-instalment mode charges 2% for each of three instalments, 6% in all: 1060 in total,
        // or 353,3333 per instalment with four decimals.
        QTest::newRow("interest per instalment")
            << "1000"
            << "3"
            << "30" << true << QStringList{"31/03/2024", "R$ 353,3333", "30/04/2024", "R$ 353,3333",
                                           "30/05/2024", "R$ 353,3333", "1060",       "60"};
        // An empty count acts as zero: there are no rows, and per-instalment interest over zero
        // instalments is nothing.
        QTest::newRow("no count, per instalment") << "1000"
                                                  << ""
                                                  << "30" << true << QStringList{"1000", "0"};
        // Fixed interest is charged even with no instalments, so the totals appear without any
        // rows.
        QTest::newRow("zero count, fixed") << "1000"
                                           << "0"
                                           << "30" << false << QStringList{"1020", "20"};
        // "1000,50" reads as 1000; with zero days between them, both instalments fall on the start
        // day.
        QTest::newRow("zero days") << "1000,50"
                                   << "2"
                                   << "0" << false
                                   << QStringList{"01/03/2024", "R$ 510", "01/03/2024", "R$ 510", "1020", "20"};
        // The fraction of 1,5 days is kept: the first due point is a day and a half after the
        // start and is shown with its time, and the second is three days after the start.
        QTest::newRow("fractional days") << "1000"
                                         << "2"
                                         << "1.5" << false
                                         << QStringList{
                                                "02/03/2024 12:00:00", "R$ 510", "04/03/2024", "R$ 510", "1020", "20"};
        // 2,5 divides the total (1020 / 2,5 = 408), but only two rows are listed.
        QTest::newRow("fractional count")
            << "1000"
            << "2.5"
            << "10" << false << QStringList{"11/03/2024", "R$ 408", "21/03/2024", "R$ 408", "1020", "20"};
        // A spacing of minus one day puts the single due date on the day before the start.
        QTest::newRow("negative days") << "1000"
                                       << "1"
                                       << "-1" << false << QStringList{"29/02/2024", "R$ 1020", "1020", "20"};
    }
    void simulacao()
    {
        QFETCH(QString, valor);
        QFETCH(QString, parcelas);
        QFETCH(QString, dias);
        QFETCH(bool, aomes);
        QFETCH(QStringList, esperado);
        // The rate is 2, and the start date is passed in explicitly rather than taken from the
        // clock.
        const auto r = calculos::simular(valor, parcelas, dias, "2", aomes, QDate(2024, 3, 1));
        QVERIFY(!r.falha);
        QStringList obtido;
        int i = 1;
        for (const QStringList &l : r.simulacao.linhas) {
            // Each row's first column is its ordinal: 1ª, 2ª and so on.
            QCOMPARE(l.at(0), QString::number(i++) + QString::fromUtf8("ª"));
            obtido << l.at(1) << l.at(2);
        }
        obtido << r.simulacao.total << r.simulacao.juros;
        QCOMPARE(obtido, esperado);
    }

    void simulacaoFalha()
    {
        using calculos::Falha;
        const QDate d(2024, 3, 1);
        // An invalid start date is a Data failure.
        QCOMPARE(calculos::simular("100", "2", "30", "1", false, QDate()).falha, Falha::Data);
        // 1.800.000 days after the start falls past the year 9999.
        QCOMPARE(calculos::simular("100", "2", "1800000", "1", false, d).falha, Falha::Data); // past 9999
        QCOMPARE(calculos::simular("100", "2", "1e300", "1", false, d).falha, Falha::Data);
        QCOMPARE(calculos::simular("1e20", "2", "30", "1", false, d).falha, Falha::Valor);
        // Even with no instalments, the total computed from 1e20 is out of range.
        QCOMPARE(calculos::simular("1e20", "0", "30", "1", false, d).falha, Falha::Valor); // the totals alone
        // 1e12 on its own fits; it is the 1e8 percent rate over ten instalments that overflows.
        QCOMPARE(calculos::simular("1e12", "10", "0", "1e8", true, d).falha, Falha::Valor);
        // A due date beyond the calendar is the date's fault even when the value is also too big.
        QCOMPARE(calculos::simular("1e20", "2", "1e7", "1", false, d).falha, Falha::Data);
    }

    // Both results are computed before either box is written.
    void calculadora()
    {
        auto *w = forms::form<frmjurosdesconto>();
        w->show();
        QCOMPARE(w->lbltipo->text(), QString("Juros:"));
        w->txttotal->setText("200");
        w->txtporcentagem->setText("10");
        w->cmdcalcular->click();
        QCOMPARE(w->txtresultado->text(), QString("R$ 20,00"));
        QCOMPARE(w->txtnovovalor->text(), QString("R$ 220,00"));
        // Switching the operation changes only the labels.
        w->cboorigem->setCurrentIndex(1);
        QCOMPARE(w->lbltipo->text(), QString("Desconto:"));
        QCOMPARE(w->lblporcentagem->text(), QString("Total de desconto:"));
        QCOMPARE(w->txtnovovalor->text(), QString("R$ 220,00"));
        w->cmdcalcular->click();
        QCOMPARE(w->txtnovovalor->text(), QString("R$ 180,00"));
        // Beyond the money type's range: the message, and both boxes as they were.
        w->txttotal->setText("1000000000");
        w->txtporcentagem->setText("1000000");
        w->cmdcalcular->click();
        // Exactly one message box appears for the failed calculation.
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, QString("Valores muito altos para serem calculados!"));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        QCOMPARE(w->txtresultado->text(), QString("R$ 20,00"));
        QCOMPARE(w->txtnovovalor->text(), QString("R$ 180,00"));
        // The calculator window is not kept on top.
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The operation is chosen from the list only; Enter and Tab move on.
    void calculadoraCampos()
    {
        auto *w = forms::form<frmjurosdesconto>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->cboorigem->setFocus();
        // With the list focused, the D key does not switch to Desconto.
        QTest::keyClick(w->cboorigem, Qt::Key_D);
        QCOMPARE(w->cboorigem->currentText(), QString("Juros"));
        // While focused, the list has the yellow background; once Enter has moved focus on, it is
        // white again.
        QCOMPARE(w->cboorigem->palette().color(QPalette::Base), QColor(255, 255, 192));
        QTest::keyClick(w->cboorigem, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txttotal);
        QCOMPARE(w->cboorigem->palette().color(QPalette::Base), QColor(Qt::white));
        QTest::keyClick(w->txttotal, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txtporcentagem);
        w->cboorigem->setFocus();
        // Tab from the list moves forward to the total box.
        QTest::keyClick(w->cboorigem, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->txttotal);
    }

    // A failed calculation keeps the last schedule and both results.
    void simulador()
    {
        auto *w = forms::form<frmjurosparcelado>();
        w->show();
        QCOMPARE(w->txtdata->date(), QDate(2024, 3, 1));
        QVERIFY(w->optfixo->isChecked());
        w->txtvalor->setText("1000");
        w->txtparcelas->setText("3");
        w->txtdias->setText("30");
        w->txtjurosmes->setText("2");
        // Per-instalment mode, so this schedule matches the 1060 case in the simulation data.
        w->optmes->setChecked(true);
        w->cmdcalcular->click();
        const auto antes = linhas(w->lstmeses);
        QCOMPARE(antes.size(), size_t(3));
        QCOMPARE(antes[1], (QStringList{QString::fromUtf8("2ª"), "30/04/2024", "R$ 353,3333"}));
        QCOMPARE(w->txttotaljuros->text(), QString("1060"));
        QCOMPARE(w->txtvalorjuros->text(), QString("60"));

        // A value past the range fails, and the list and results shown before stay as they were.
        w->txtvalor->setText("1e20");
        w->cmdcalcular->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"Valores muito altos para serem calculados!"});
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(linhas(w->lstmeses), antes);
        QCOMPARE(w->txttotaljuros->text(), QString("1060"));

        dlg::clearShown();
        w->txtvalor->setText("500");
        // A cleared date box gives an invalid date; after the message, focus is on the date box's
        // line edit.
        w->txtdata->clear();
        w->cmdcalcular->click();
        QCOMPARE(dlg::shownTexts(), QStringList{QString::fromUtf8("A data digitada é invalida!")});
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        QCOMPARE(linhas(w->lstmeses), antes);
        QCOMPARE(w->txtvalorjuros->text(), QString("60"));
        QCOMPARE(w->focusWidget(), w->txtdata->lineEdit());
    }

    // A schedule lists at most 9999 rows: a bigger count is refused before any
    // row is made, also where no due date would ever pass the calendar (0 days
    // apart, or none typed), which once listed rows without end.
    void limiteDeParcelas_data()
    {
        QTest::addColumn<QString>("contagem");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<int>("quantas"); // -1: refused
        QTest::newRow("huge, 0 days") << "9999999999999999999"
                                      << "0" << -1;
        QTest::newRow("huge, no days") << "9999999999999999999"
                                       << "" << -1;
        QTest::newRow("huge, 30 days") << "9999999999999999999"
                                       << "30" << -1;
        QTest::newRow("one past the limit") << "10000"
                                            << "0" << -1;
        // 9999,5 is past 9999 even though its whole part is not, so the fraction counts toward the
        // limit.
        QTest::newRow("a fraction past it") << "9999.5"
                                            << "0" << -1;
        // Exactly 9999 is allowed: 100 at a fixed 1% gives 101, spread over 9999 rows of 0,0101
        // each, all on the start day.
        QTest::newRow("the limit, 0 days") << "9999"
                                           << "0" << 9999;
    }
    void limiteDeParcelas()
    {
        QFETCH(QString, contagem);
        QFETCH(QString, dias);
        QFETCH(int, quantas);
        // The same 100 at a fixed 1% that the window step below uses.
        const auto r = calculos::simular("100", contagem, dias, "1", false, QDate(2024, 3, 1));
        if (quantas < 0) {
            QCOMPARE(r.falha, calculos::Falha::Parcelas);
            QVERIFY(r.simulacao.linhas.empty());
        } else {
            QVERIFY(!r.falha);
            QCOMPARE(r.simulacao.linhas.size(), size_t(quantas));
            QCOMPARE(r.simulacao.linhas.back(), (QStringList{QString::fromUtf8("9999ª"), "01/03/2024", "R$ 0,0101"}));
        }

        // The window tells the refusal and keeps the last schedule.
        auto *w = forms::form<frmjurosparcelado>();
        w->show();
        w->txtvalor->setText("100");
        w->txtparcelas->setText("2");
        w->txtdias->setText("30");
        w->txtjurosmes->setText("1");
        // This first, successful run fills the list, which is the state a refused run must leave
        // in place.
        w->cmdcalcular->click();
        const auto antes = linhas(w->lstmeses);
        w->txtparcelas->setText(contagem);
        w->txtdias->setText(dias);
        w->cmdcalcular->click();
        if (quantas < 0) {
            QCOMPARE(dlg::shownTexts(),
                     QStringList{QString::fromUtf8("O número de parcelas não pode ser maior que 9999!")});
            QCOMPARE(dlg::shown()[0].title, QString("Erro"));
            QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
            QCOMPARE(linhas(w->lstmeses), antes);
            // A refused count puts focus back on the instalments box.
            QCOMPARE(w->focusWidget(), w->txtparcelas);
        } else {
            QVERIFY(dlg::shown().isEmpty());
            QCOMPARE(w->lstmeses->listModel()->rowCount(), quantas);
        }
    }

    void calendario()
    {
        auto *w = forms::form<frmcalendario>();
        // The calendar opens on the pinned clock's day and month.
        QCOMPARE(w->Calendar1->selectedDate(), QDate(2024, 3, 1));
        QCOMPARE(w->Calendar1->monthShown(), 3);
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Calendário"));
    }
};

FENVORA_TEST_MAIN(CalculosTest)
#include "calculos_test.moc"
