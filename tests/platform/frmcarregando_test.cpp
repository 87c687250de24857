/*
 * Tests of the loading window reached through busy::window, busy::start and busy::finish. The
 * window opens with its design texts and a progress range of 0 to 100. busy::start sets the title,
 * the list text, the maximum and the minimum, and the bar's step and setCurrent refuse values past
 * the maximum. busy::finish hides the window, and the next busy::window returns the same object
 * with its design state back.
 */
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "testenv.h"

class FrmCarregandoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void designTextsAndRange()
    {
        auto *w = busy::window();
        w->show();
        QCOMPARE(w->windowTitle(), QString("Carregando"));
        QCOMPARE(w->lbltitulo->text(), QString("Varrendo o banco de dados ..."));
        QVERIFY(w->lbltexto->text().startsWith(QString::fromUtf8("O software está vasculhando")));
        QCOMPARE(w->progressobarra->max(), 100);
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void emptyResultKeepsDesignRange()
    {
        // A count of 0 would leave no range, so the design maximum of 100 is kept.
        auto *w = busy::start("Carregando contas a pagar", 0);
        QCOMPARE(w->progressobarra->max(), 100); // a maximum of 0 is refused
        QCOMPARE(w->progressobarra->current(), 0);
        QVERIFY(!w->progressobarra->setCurrent(101));
        busy::finish();
    }

    void protocolAndReset()
    {
        // The third argument becomes the minimum: the steps go 1 to 2, then 2 to 3, and the third
        // step is refused.
        auto *w = busy::start("Carregando contas a receber", 3, 1);
        QCOMPARE(w->lbltitulo->text(), QString("Carregando contas a receber"));
        QCOMPARE(w->lbltexto->text(), busy::listText());
        QCOMPARE(w->progressobarra->min(), 1);
        QVERIFY(w->progressobarra->step());
        QVERIFY(w->progressobarra->step());
        QVERIFY(!w->progressobarra->step()); // beyond the maximum: refused, bar stays full
        QCOMPARE(w->progressobarra->current(), 3);
        busy::finish();
        QVERIFY(!w->isVisible());
        // The same window object, reset by finish.
        auto *again = busy::window(); // shown again: design texts and range
        QCOMPARE(again, w);
        QCOMPARE(again->lbltitulo->text(), QString("Varrendo o banco de dados ..."));
        QCOMPARE(again->progressobarra->current(), 0);
        QCOMPARE(again->progressobarra->max(), 100);
        QCOMPARE(again->progressobarra->min(), 0);
    }

    void manyRowsAreCheap()
    {
        // A hundred thousand single steps, to check that stepping stays cheap on long loads.
        auto *w = busy::start("x", 100000);
        for (int i = 0; i < 100000; ++i)
            w->progressobarra->step();
        QCOMPARE(w->progressobarra->current(), 100000);
        busy::finish();
    }
};

FENVORA_TEST_MAIN(FrmCarregandoTest)
#include "frmcarregando_test.moc"
