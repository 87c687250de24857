// The appointment list's and the appointment report's text files, HTML
// pages and prints: one routine, two windows that differ in the HTML closing
// block and the print's closing lines.
#include "data/settings.h"
#include "ledgertest.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/textfile.h"
#include "stock/frmcompromisso.h"
#include "stock/frmretcompromisso.h"
#include "testenv.h"

#include <QLabel>

using ledgertest::db;

namespace {

// Like the other suites' helper but at 10:00; the date is yyyy/mm/dd.
void novo(const QString &data, const QString &titulo)
{
    data::insert(db(), "compromisso",
                 {{"data", data}, {"hora", "10:00"}, {"titulo", titulo}, {"local", "Sala"}, {"descricao", "d"}});
}

// Answers the path for the save dialog, then No for the dialog after it, runs the save and returns
// the written file's lines.
QStringList salvar(const QString &path, const std::function<void()> &fn)
{
    dlg::answer(path);
    dlg::answer(dlg::No);
    fn();
    return textfile::readLines(path);
}

// Gives one test the same handles on both windows: the top label, the list and the three buttons.
struct Janela {
    QWidget *w;
    QLabel *topo;
    ListView *lista;
    std::function<void()> txt, html, imprimir;
};

// true opens the appointment list through mostrarcompromissos; false opens the Geral report.
Janela abrir(bool lista)
{
    if (lista) {
        mostrarcompromissos();
        auto *w = forms::form<frmcompromisso>();
        return {w,
                w->lbltopo,
                w->lstcompromisso,
                [w] { w->botao("txt"); },
                [w] { w->botao("html"); },
                [w] { w->botao("imprimir"); }};
    }
    relatoriocompromissos(compromissos::Relatorio::Geral);
    auto *w = forms::form<frmretcompromisso>();
    return {w,
            w->lbltopo,
            w->lstcompromisso,
            [w] { w->botao("txt"); },
            [w] { w->botao("html"); },
            [w] { w->botao("imprimir"); }};
}

} // namespace

class SaidasCompromissoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // With the clock on 15 March, the 20 March appointment counts 5 days, checked in the text
        // output.
        appclock::set(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    }
    void cleanup()
    {
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void outputs_data()
    {
        QTest::addColumn<bool>("lista");
        QTest::newRow("lista") << true;
        QTest::newRow("relatorio") << false;
    }
    void outputs()
    {
        QFETCH(bool, lista);
        // The title's &, < and > test the HTML escaping checked below.
        novo("2026/03/20", "Dentista & <cia>");
        novo("2026/03/10", "Banco");
        settings::set(settings::key::Nome, "Minha Loja");
        const QString slogan = settings::get(settings::key::Slogan);
        const QString link = "<p><a href='" + report::closingSite() + "'>" + report::closingSite() + "</a></p><br>";
        Janela j = abrir(lista);
        QCOMPARE(j.lista->listModel()->rowCount(), 2);
        const QString topo = j.topo->text();
        QVERIFY(!topo.isEmpty());

        const QString txt = testenv::root() + "/c.txt", html = testenv::root() + "/c.html";
        QStringList l = salvar(txt, j.txt);
        // The save dialog is second to last; the last is the one answered No.
        QCOMPARE(dlg::shown()[dlg::shown().size() - 2].title, QString("Salvar lista de compromissos em txt"));
        // Heading, blank, the window's top label and blank come before the column header line.
        QCOMPARE(l.mid(0, 4), (QStringList{"LISTA DE COMPROMISSO", "", topo, ""}));
        QVERIFY(l[4].startsWith("Data "));
        QVERIFY(l.join("\n").contains("Dentista & <cia>"));
        QVERIFY(l.join("\n").contains("5 dias"));
        QCOMPARE(l.mid(l.size() - 7),
                 (QStringList{"", report::generatedLine(), "", "Minha Loja", "", slogan, report::closingSite()}));

        l = salvar(html, j.html);
        QCOMPARE(l.mid(0, 9),
                 (QStringList{"<html>", "<head>", "<title>LISTA DE COMPROMISSO</title>", "<p><font face='Arial'>",
                              "<center><b>LISTA DE COMPROMISSO</b>", "<hr>", topo, "<br>", "</center></font></p>"}));
        QVERIFY(l.contains("<td nowrap>Dentista &amp; &lt;cia&gt;&nbsp;</td>"));
        // The list closes its HTML with the program name; the report closes with the store name
        // and the slogan.
        const QStringList fecho =
            lista ? QStringList{"<b>Fenvora</b><br>", "<br>", link, "</center></font></p>"}
                  : QStringList{"<b>Minha Loja</b><br>", "<br>", "<br>" + slogan, link, "</center></font></p>"};
        QCOMPARE(l.mid(l.size() - fecho.size() - 3),
                 QStringList({"<p><font face='Arial'><center>", report::generatedLine() + "<br>", "<br>"}) + fecho);

        auto rec = printing::record();
        j.imprimir();
        QCOMPARE(rec->ended, 1);
        QStringList t;
        for (const printing::Printed &p : rec->items)
            t << p.text;
        QVERIFY(t.contains(lista ? QString("LISTA DE COMPROMISSOS") : QString("RELATÓRIOS DE COMPROMISSOS")));
        QVERIFY(t.contains("Filtrado por: " + topo));
        QVERIFY(t.contains("Total de compromissos: 2"));
        // In print it is the other way round: the store name and slogan appear only for the list.
        QCOMPARE(t.contains("Minha Loja"), lista);
        QCOMPARE(t.contains(slogan), lista);
    }
};

FENVORA_TEST_MAIN(SaidasCompromissoTest)
#include "saidascompromisso_test.moc"
