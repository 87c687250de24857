/*
 * Tests the chart window frmgrafico and the statistics window frmestatisticas over one fixed
 * Totais. The checks cover their captions and formatted money, the BarChart rows and their
 * setters, printing into a recorder, the dialog after a failed print, and a database opened
 * outside the program folder. init fixes the clock so the printed footer is known. cleanup sends
 * printing back to the system after tests that recorded it.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "output/frmestatisticas.h"
#include "output/frmgrafico.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/barchart.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmestsoftware.h"
#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using printing::Printed;

namespace {

// Counts add up (3 + 2 = 5) and so do the cents: 100000 + 23456 = 123456, shown as "R$ 1.234,56".
estatisticas::Totais totais()
{
    estatisticas::Totais t;
    t.cadastros = 5;
    t.concluidos = 3;
    t.pendentes = 2;
    t.total = Money::fromCents(123456);
    t.totalConcluido = Money::fromCents(100000);
    t.totalPendente = Money::fromCents(23456);
    return t;
}

} // namespace

class EstatisticasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
    }
    void cleanup() { printing::printToSystem(); }

    void filledAsAProducerFillsIt()
    {
        auto *w = forms::form<frmgrafico>();
        // The first argument becomes the window title, the second the chart title.
        w->iniciar(QString::fromUtf8("Gráfico de movimento do dia (despesas)"), "Movimento do dia (despesas)");
        w->preencher(totais());
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Gráfico de movimento do dia (despesas)"));
        QCOMPARE(w->mgrafico->titleText(), QString("Movimento do dia (despesas)"));
        const QStringList values{"5 cadastros", "R$ 1.234,56", "R$ 1.000,00",
                                 "3 cadastros", "R$ 234,56",   "2 cadastros"};
        const QStringList captions{"Total de despesas cadastradas:", "Total de despesas:",
                                   "Total de despesas pagas:",       "Qtd de despesas pagas cadastradas:",
                                   "Total de despesas pendentes:",   "Qtd de despesas pendentes cadastradas:"};
        // valor and legenda are numbered 1 to 6.
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(w->valor(i)->text(), values[i - 1]);
            QCOMPARE(w->legenda(i)->text(), captions[i - 1]);
        }
        QCOMPARE(w->lblqtdpen->objectName(), QString("lblqtdpen"));
        // Row 1 every record, row 2 the pending ones, row 3 the concluded ones.
        QCOMPARE(w->mgrafico->value(1), 5.0);
        QCOMPARE(w->mgrafico->value(2), 2.0);
        QCOMPARE(w->mgrafico->value(3), 3.0);
        QCOMPARE(w->mgrafico->rowLabel(3), QString::fromUtf8("Concluído"));

        // The facade: rows outside the grid are refused; values in either form.
        BarChart *c = w->mgrafico;
        // Rows 0 and 4 are refused and leave the current row at 3.
        QVERIFY(!c->setRow(0) && !c->setRow(4) && c->row() == 3);
        c->setRow(2);
        // A comma decimal with dot thousands reads as 1234.5, a lone dot as a decimal point, and
        // unreadable text as 0, while data() returns the text as set.
        c->setData("1.234,5");
        QCOMPARE(c->value(2), 1234.5);
        QCOMPARE(c->data(), QString("1.234,5"));
        c->setData("-2.5");
        QCOMPARE(c->value(2), -2.5);
        c->setData("abc");
        QCOMPARE(c->value(2), 0.0);
        c->setRowLabel("Total"); // the same as row 1: both bars stay
        QCOMPARE(c->rowLabel(2), QString("Total"));
        QCOMPARE(c->rowLabel(1), QString("Total"));
        QVERIFY(!c->picture(QSize(200, 100)).isNull());
    }

    // The custom chart's shape: lines 5 and 6 hidden and the rows renamed.
    // The printout keeps all six lines, draws the chart above the 39 empty
    // lines and leaves the clipboard alone.
    void printedWithHiddenLines()
    {
        auto *w = forms::form<frmgrafico>();
        w->iniciar(QString::fromUtf8("Gráfico de despesas e receitas"), "Despesas e receitas");
        w->preencher(totais());
        w->setLinha(1, "Total geral:", "R$ 30,00");
        w->mostrarLinha(5, false);
        w->mostrarLinha(6, false);
        QVERIFY(w->lbl5->isHidden() && w->lbltotalpen->isHidden());
        w->mgrafico->setRow(2);
        w->mgrafico->setRowLabel("Despesas");
        QApplication::clipboard()->setText("o que o usuário copiou");

        // From here the printout goes to a recording instead of the system printer.
        auto rec = printing::record();
        QVERIFY(w->imprimir());
        QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("o que o usuário copiou"));
        QCOMPARE(rec->ended, 1);

        // A separate empty recorder gives the line height of the printer's font, which is used to
        // measure positions.
        auto probe = printing::recorder(std::make_shared<printing::Recording>());
        const double h = probe->textHeight(); // the printer's own font
        const std::vector<Printed> t = rec->texts(1);
        QStringList texts;
        for (const Printed &p : t)
            texts << p.text;
        const QString rule(77, '-');
        QCOMPARE(texts, QStringList({rule, QString::fromUtf8(" Estatísticas"), rule, " Total geral: R$ 30,00",
                                     " Total de despesas: R$ 1.234,56", " Total de despesas pagas: R$ 1.000,00",
                                     " Qtd de despesas pagas cadastradas: 3 cadastros",
                                     " Total de despesas pendentes: R$ 234,56",
                                     " Qtd de despesas pendentes cadastradas: 2 cadastros", rule,
                                     QString::fromUtf8(" Gerado sexta-feira, 10 de maio de 2024 às 14:05:09")}));
        // The first rule starts 39 line heights down, below the chart.
        QVERIFY(std::abs(t[0].y - 39 * h) < 0.01);
        // Each statistics line is followed by an empty one.
        QVERIFY(std::abs(t[4].y - t[3].y - 2 * h) < 0.01);

        // The first recorded item is the chart image at (1,1). Its x2 and y2 are checked as
        // extents against the text and the page width.
        const Printed &img = rec->items.front();
        QCOMPARE(img.kind, Printed::Image);
        QVERIFY(img.x == 1 && img.y == 1);
        QVERIFY(img.y + img.y2 <= t[0].y + 0.01); // above the text
        QVERIFY(img.x + img.x2 <= rec->width);
        QVERIFY(img.y2 > 20 * h); // and not a thumbnail
    }

    void printFailureIsTold()
    {
        auto *w = forms::form<frmgrafico>();
        w->iniciar("G", "T");
        auto rec = printing::record();
        // The recorder fails at its fifth step, so the job is abandoned, not ended, and one
        // critical dialog shows modimpressao's error text.
        rec->failAt = 5;
        w->cmdimprimir->click();
        QCOMPARE(rec->ended, 0);
        QCOMPARE(rec->abandoned, 1);
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().text, modimpressao::textoErroImpressao());
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
    }

    // The statistics window shows the database file in use, here outside the
    // program folder, with its size; the lines fill as in the chart window.
    void statisticsOfADatabaseElsewhere()
    {
        // The connection is opened and released once before RedeLocal points at a copy of the
        // program folder's dados.vldat. The reopened connection then uses that copy's path.
        data::abrirconexao();
        data::liberarconexao();
        const QString rede = testenv::root() + "/rede/dados.vldat";
        QDir().mkpath(testenv::root() + "/rede");
        QVERIFY(QFile::copy(paths::programFile("dados.vldat"), rede));
        settings::set(settings::key::RedeLocal, rede);
        data::abrirconexao();
        QCOMPARE(data::conexao().path(), rede);
        const qint64 size = QFileInfo(rede).size();

        auto *w = forms::form<frmestatisticas>();
        w->iniciar("Estatistica de movimento do dia(despesas)");
        // Only the first caption is replaced: lbl4 keeps its own wording, "Quantidade", unlike the
        // chart window's "Qtd".
        w->setLegendas({"Total de receitas cadastradas:"});
        w->preencher(totais());
        QCOMPARE(w->lblbdlocal->text(), rede);
        // The size label is formatted by estsoftware::tamanho and ends in " MegaBytes".
        QCOMPARE(w->lblbdtamanho->text(), estsoftware::tamanho(size));
        QVERIFY(w->lblbdtamanho->text().endsWith(" MegaBytes"));
        QCOMPARE(w->lbl1->text(), QString("Total de receitas cadastradas:"));
        QCOMPARE(w->lbl4->text(), QString("Quantidade de despesas pagas cadastradas:"));
        QCOMPARE(w->lbltotal->text(), QString("R$ 1.234,56"));
        // After cancel, the posted deferred deletes are run, so the form is no longer loaded.
        w->cmdcancelar->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmestatisticas>());
    }
};

FENVORA_TEST_MAIN(EstatisticasTest)
#include "estatisticas_test.moc"
