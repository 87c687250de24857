#include "data/settings.h"
#include "output/frmrelatorio.h"
#include "output/impressora.h"
#include "output/rlt_listview.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// A list with columns of these widths in twips (0 hides a column), each
// caption "C<i>", and `rows` rows of "r<row>c<column>".
std::unique_ptr<ListView> lista(const QList<int> &widths, int rows = 2)
{
    auto l = std::make_unique<ListView>();
    std::vector<ListModel::Column> cols;
    for (int i = 0; i < widths.size(); ++i) {
        ListModel::Column c;
        c.header = QString("C%1").arg(i);
        c.widthTwips = widths[i];
        c.align = i == 1 ? Qt::AlignRight : Qt::AlignLeft;
        cols.push_back(c);
    }
    l->listModel()->setColumns(cols);
    l->applyColumns();
    std::vector<QStringList> data;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < widths.size(); ++c)
            row << QString("r%1c%2").arg(r).arg(c);
        data.push_back(row);
    }
    l->listModel()->setTextRows(data);
    return l;
}

QStringList textsOn(const printing::Recording &rec, int page)
{
    QStringList out;
    for (const printing::Printed &p : rec.texts(page))
        out << p.text;
    return out;
}

const printing::Printed *find(const printing::Recording &rec, const QString &text)
{
    for (const printing::Printed &p : rec.items)
        if (p.kind == printing::Printed::Text && p.text == text)
            return &p;
    return nullptr;
}

} // namespace

class RltListviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
    }
    void cleanup() { printing::printToSystem(); }

    // The page is 6000 twips wide without margins; the gap is 60.
    void columnFit_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("lefts"); // -1: not printed
        QTest::newRow("gap of 60") << QList<int>{1500, 1500, 1500} << QList<int>{0, 1560, 3120};
        QTest::newRow("hidden key column takes no room") << QList<int>{0, 1500, 1500} << QList<int>{-1, 0, 1560};
        QTest::newRow("hidden column inside") << QList<int>{1500, 1500, 0, 1200} << QList<int>{0, 1560, -1, 3120};
        // A hidden column keeps the width of the first column's field and
        // still takes part in the fit: here it ends the printed columns.
        QTest::newRow("hidden column ends the fit") << QList<int>{2400, 1500, 0, 600} << QList<int>{0, 2460, -1, -1};
        QTest::newRow("exact fit does not fit") << QList<int>{3000, 2940} << QList<int>{0, -1};
        QTest::newRow("later narrow column left out") << QList<int>{3000, 3000, 600} << QList<int>{0, -1, -1};
        QTest::newRow("first column too wide") << QList<int>{6000, 600} << QList<int>{-1, -1};
    }
    void columnFit()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, lefts);
        auto rec = printing::record(6000, 16000);
        auto l = lista(widths);
        rlt_ListView r;
        r.setGrid(l.get());
        r.Relatorio.margemesquerda = r.Relatorio.margemdireita = 0;
        r.Relatorio.visualizar = false;
        r.Relatorio.selecionarimpressora = false;
        r.Executar();
        QCOMPARE(r.Espacamento, short(60));
        QCOMPARE(r.grid(), nullptr);
        QCOMPARE(int(r.rpf_Det.size()), widths.size());
        bool any = false;
        for (int i = 0; i < widths.size(); ++i) {
            const bool printed = lefts[i] >= 0;
            any = any || printed;
            QCOMPARE(r.rpf_Det[i]->imprimir, printed);
            QCOMPARE(r.rpf_Cab[i]->imprimir, printed);
            const printing::Printed *cell = find(*rec, QString("r0c%1").arg(i));
            const printing::Printed *cap = find(*rec, QString("C%1").arg(i));
            QCOMPARE(cell != nullptr, printed);
            QCOMPARE(cap != nullptr, printed);
            if (printed) {
                QCOMPARE(r.rpf_Det[i]->left, double(lefts[i]));
                if (i != 1) // the right-aligned column ends at its right edge
                    QCOMPARE(cell->x, double(lefts[i]));
                QVERIFY(cap->bold && !cell->bold);
                // The captions at 960 (204 high, or their line of text) in a
                // head that ends under them: the first row follows at once.
                QVERIFY(cell->y - cap->y >= 204 && cell->y - cap->y < 240);
            }
        }
        if (!any) // no column fits: the page has no room for a record
            QVERIFY(dlg::shownTexts().contains(
                "A página configurada para o relatório não possuí espaço suficiente para a impressão"));
    }

    void valuesAndTemplate()
    {
        auto rec = printing::record(11906, 16838);
        auto l = lista({0, 1200, 1500, 1500}, 3);
        rlt_ListView r;
        r.setGrid(l.get());
        // The value keys: "0" the row's own text, "3" the fourth column; the
        // page number's key comes back as it is.
        r.proximo();
        QCOMPARE(r.valor("0").toString(), QString("r0c0"));
        QCOMPARE(r.valor("3").toString(), QString("r0c3"));
        r.proximo();
        QCOMPARE(r.valor("2").toString(), QString("r1c2"));
        QCOMPARE(r.valor("=Página atual: [Pagina] de [Paginas]").toString(),
                 QString("=Página atual: [Pagina] de [Paginas]"));

        r.TituloRelatorio = "CONTROLE DE DESPESAS";
        r.lblfiltro->caption = "Exibindo dados: Todos";
        r.lblestatus->caption = "Total: 3\nPendente: 1";
        r.lblsumario1->caption = "Bar do Zé";
        r.lblsumario2->caption = "Contas em dia";
        r.Executar();
        QCOMPARE(r.Relatorio.titulo, QString("CONTROLE DE DESPESAS"));
        QCOMPARE(r.rpf_Titulo->caption, QString("CONTROLE DE DESPESAS"));
        const QStringList page = textsOn(*rec, 1);
        QCOMPARE(page.mid(0, 2), (QStringList{"CONTROLE DE DESPESAS", "Exibindo dados: Todos"}));
        QVERIFY(page.contains("r2c3"));
        // The status line's two lines, the name lines under them, the foot.
        const int status = page.indexOf("Total: 3");
        QCOMPARE(page.mid(status, 4), (QStringList{"Total: 3", "Pendente: 1", "Bar do Zé", "Contas em dia"}));
        QVERIFY(find(*rec, "Pendente: 1")->y < find(*rec, "Bar do Zé")->y);
        QVERIFY(page.contains("Emitido em sexta-feira, 10 de maio de 2024 às 14:05:09"));
        QCOMPARE(page.last(), QString("Página atual: 1 de 1"));
        // The title and the name lines span the page between the margins.
        const double w = 11906 - 2 * 1440 * 2.0 / 25.4;
        QVERIFY(qAbs(r.rpf_Titulo->width - w) < 1);
        QVERIFY(qAbs(r.rpfRod2->left - (w - 2650)) < 1);
        QCOMPARE(r.lblsumario2->width, r.lblfiltro->width);
        QCOMPARE(rec->setup.paper, QPageSize::A4);

        // Without a list nothing runs and nothing is told.
        dlg::clearShown();
        rlt_ListView none;
        none.Executar();
        QCOMPARE(none.Espacamento, short(0));
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(rec->begun, 1);
    }

    void reportWindowPrintsInLandscape()
    {
        auto rec = printing::record(16838, 11906);
        settings::set(settings::key::Nome, "Bar do Zé");
        auto *w = forms::form<frmrelatorio>();
        w->iniciar("Relatório de clientes", "clientes");
        ListModel *m = w->mostrarlista(frmrelatorio::Clientes)->listModel();
        m->setTextRows({{"1", "Ana", "Física"}, {"2", "Bia", "Jurídica"}});
        w->concluir("Todos os clientes", "Total de clientes: 2");
        QVERIFY(w->cmdimprimir->isEnabled());
        w->cmdimprimir->click();
        QCOMPARE(rec->setup.orientation, QPageLayout::Landscape);
        QCOMPARE(rec->ended, 1);
        const QStringList page = textsOn(*rec, 1);
        QCOMPARE(page.mid(0, 2), (QStringList{"CLIENTES", "Todos os clientes"}));
        QVERIFY(page.contains("Ana") && page.contains("Jurídica"));
        QVERIFY(page.contains("Total de clientes: 2") && page.contains("Bar do Zé"));
        // Left margin 4 mm.
        QVERIFY(qAbs(find(*rec, "1")->x - 1440 * 4.0 / 25.4) < 1);
        // The preview came first, then the printer dialog.
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(dlg::shown()[0].title, QString("CLIENTES"));

        // No visible list: nothing printed, nothing told.
        forms::unload<frmrelatorio>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *again = forms::form<frmrelatorio>();
        dlg::clearShown();
        again->imprimir();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(rec->begun, 1);
    }

    void listPrintToPdf()
    {
        const QString path = testenv::root() + "/lista.pdf";
        printing::printToPdf(path);
        auto l = lista({0, 1240, 4990, 1540, 2040, 1240, 1440, 1040}, 150);
        rlt_ListView r;
        r.setGrid(l.get());
        r.TituloRelatorio = "CONTROLE DE DESPESAS";
        r.Relatorio.orientacao = 2;
        r.Executar();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(int(pdf.count("/Type /Page") - pdf.count("/Type /Pages")) >= 3);
        QVERIFY(pdf.contains("/BaseFont/Helvetica"));
    }
};

FENVORA_TEST_MAIN(RltListviewTest)
#include "rlt_listview_test.moc"
