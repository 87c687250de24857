/*
 * Tests the tip-of-the-day window. The window reads tips from a program file and picks one at
 * random. When the file is missing it shows a notice instead. The tests cover showing the window
 * from the main menu and how the ExibirDicaDoDia setting, the window's box and the main menu's
 * mark follow one another. init seeds the window's random choice with 7, so the counts in the
 * distribution test repeat on every run.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/frmdica.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace k = settings::key;

namespace {

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The tips file the window reads, in the program's folder.
QString dicas()
{
    return paths::programFile("dicas.txt");
}

} // namespace

class FrmdicaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        frmdica::semente(7);
    }
    void cleanup()
    {
        forms::closeAll();
        settle();
    }

    // Every line is a tip, the empty one too, and each comes up alike.
    void everyLineIsATip()
    {
        // Three lines, one of them empty; the empty line counts as a tip too.
        QVERIFY(textfile::writeLines(dicas(), {QString::fromUtf8("Ação um"), "", "três"}));
        frmdica *w = frmdica::mostrar();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->dicas(), (QStringList{QString::fromUtf8("Ação um"), "", "três"}));
        QVERIFY(w->chkdicadia->isChecked());
        // atual() runs from 1 to 3, so index 0 stays unused.
        int vezes[4] = {};
        for (int i = 0; i < 600; ++i) {
            w->cmdNextTip->click();
            QVERIFY(w->atual() >= 1 && w->atual() <= 3);
            ++vezes[w->atual()];
            // The shown text is the tip at atual() − 1, because atual() counts from 1.
            QCOMPARE(w->lblTipText->text(), w->dicas().at(w->atual() - 1));
        }
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(vezes[n] > 150 && vezes[n] < 250, qPrintable(QString::number(vezes[n])));
        w->cmdok->click();
        settle();
        QVERIFY(!forms::loaded<frmdica>());
    }

    void oneLineAndNoFile()
    {
        QVERIFY(textfile::writeLines(dicas(), {"Só esta"})); // the final line break adds no tip
        frmdica *w = frmdica::mostrar();
        QCOMPARE(w->dicas().size(), 1);
        w->cmdNextTip->click();
        QCOMPARE(w->lblTipText->text(), QString::fromUtf8("Só esta"));
        // LoadTips fails for an empty path and for the test root path.
        QVERIFY(!w->LoadTips(""));
        QVERIFY(!w->LoadTips(testenv::root()));
        w->close();
        settle();

        // Without the file, the window still opens and shows the notice, and asking for the next
        // tip keeps the same notice.
        QFile::remove(dicas());
        w = frmdica::mostrar();
        QVERIFY(w->isVisible());
        const QString aviso = QString::fromUtf8("não foi possível encontrar o arquivo de dicas dicas.txt\r\n"
                                                "a reinstalação do software pode corrigir o problema. ");
        QCOMPARE(w->lblTipText->text(), aviso);
        w->cmdNextTip->click();
        QCOMPARE(w->lblTipText->text(), aviso);
    }

    // "Mostrar dica do dia" shows a tip also while the tip at start is off.
    void showOnDemand_data()
    {
        // guardado is the stored setting, naPartida is whether the main window opens the tip and
        // marks its menu at start, and depois is the setting after the tip is shown on demand.
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("naPartida");
        QTest::addColumn<QString>("depois");
        QTest::newRow("on") << "1" << true << "1";
        QTest::newRow("off") << "0" << false << "0";
        QTest::newRow("other value") << "2" << false << "1"; // the window's load treats it as on
    }
    void showOnDemand()
    {
        QFETCH(QString, guardado);
        QFETCH(bool, naPartida);
        QFETCH(QString, depois);
        QVERIFY(textfile::writeLines(dicas(), {"Uma dica"}));
        data::abrirconexao();
        settings::set(k::ExibirDicaDoDia, guardado);
        auto *p = forms::form<frmprincipal>();
        QCOMPARE(forms::loaded<frmdica>(), naPartida);
        QCOMPARE(p->mnudicadia->isChecked(), naPartida);
        // The window is unloaded first, so opening it again proves the menu action does it.
        forms::unload<frmdica>();
        settle();
        p->findChild<QAction *>("mnumostrardicadia")->trigger();
        QVERIFY(forms::loaded<frmdica>());
        frmdica *w = forms::form<frmdica>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->lblTipText->text(), QString("Uma dica"));
        QCOMPARE(w->chkdicadia->isChecked(), depois == "1");
        QCOMPARE(settings::get(k::ExibirDicaDoDia), depois);
    }

    // The tip at start off: the window shows nothing; the menu switch
    // follows its mark, and clearing the window's box leaves the mark alone.
    void switches()
    {
        settings::set(k::ExibirDicaDoDia, "0");
        // With the setting "0", mostrar returns null and loads no window.
        QVERIFY(!frmdica::mostrar());
        QVERIFY(!forms::loaded<frmdica>());
        settings::set(k::ExibirDicaDoDia, "1");
        data::abrirconexao();
        auto *p = forms::form<frmprincipal>();
        frmdica *w = forms::form<frmdica>();
        // Unticking the window's box stores "0" but leaves the main menu's mark as it was.
        w->chkdicadia->click();
        QCOMPARE(settings::get(k::ExibirDicaDoDia), QString("0"));
        QVERIFY(p->mnudicadia->isChecked());
        // The menu item toggles its own mark and stores the matching value: off gives "0", on
        // again gives "1".
        p->mnudicadia->trigger();
        QCOMPARE(settings::get(k::ExibirDicaDoDia), QString("0"));
        QVERIFY(!p->mnudicadia->isChecked());
        p->mnudicadia->trigger();
        QCOMPARE(settings::get(k::ExibirDicaDoDia), QString("1"));
    }
};

FENVORA_TEST_MAIN(FrmdicaTest)
#include "frmdica_test.moc"
