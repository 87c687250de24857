// Fills the period-view window's payables list with the 100,000 payables of
// a generated database, as a period view does, and prints it as a paged list
// on a printer that draws nothing. The reference is the sqlcipher program
// writing the same rows to a file in its HTML mode. Target: the print takes
// at most twice the reference. The same print to a PDF file is reported, and
// the whole program stays under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "output/frmmovimento.h"
#include "output/impressora.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString kSql = QStringLiteral("SELECT * FROM pagar order by data");

// A printer that measures as the real ones do and draws nothing.
class NullCanvas : public printing::Canvas {
public:
    double scaleWidth() const override { return 11186; }
    double scaleHeight() const override { return 16118; }
    int pages = 0;

protected:
    QPaintDevice *device() const override
    {
        static QImage img = [] {
            QImage i(1, 1, QImage::Format_RGB32);
            i.setDotsPerMeterX(56693); // 1440 dots per inch: one dot is one twip
            i.setDotsPerMeterY(56693);
            return i;
        }();
        return &img;
    }
    void beginDoc() override {}
    void drawText(double, double, const QString &) override {}
    void line(double, double, double, double, double) override {}
    void image(double, double, double, double, const QImage &) override {}
    void nextPage() override { ++pages; }
    void finish() override {}
    void abandon() override {}
};

ListModel::CellText column(const char *name, bool date = false)
{
    const QString n = QString::fromUtf8(name);
    auto idx = std::make_shared<int>(-1);
    return [n, idx, date](const data::RowStore &s, int r) {
        if (*idx < 0)
            *idx = s.column(n);
        const QString t = s.text(r, *idx);
        return date ? fmt::storedToShown(t) : t;
    };
}

// The period view's fill of lstpagar.
int fill(frmmovimento *w)
{
    w->iniciar(QStringLiteral("Movimento do ano de contas a pagar"));
    ListModel *m = w->mostrarlista(frmmovimento::Pagar)->listModel();
    m->column(0).text = column("data", true);
    m->column(1).text = column("descricao");
    m->column(2).text = column("documento");
    m->column(3).text = column("fornecedor");
    m->column(4).text = column("vencimento", true);
    m->column(5).text = [](const data::RowStore &s, int r) {
        return s.text(r, s.column("moeda")) + ' ' + fmt::money(s.money(r, s.column("valor")));
    };
    m->column(6).text = column("estatus");
    m->column(7).text = column("origem");
    m->column(8).text = column("informacoes");
    m->setRows(data::conexao().query(kSql).shared());
    w->concluir(QStringLiteral("Total de contas apagar: %1 cadastros\nTotal de despesas: R$ 0,00").arg(m->rowCount()),
                QStringLiteral("Ano de 2024"));
    return m->rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 100000;
    gen::Counts c;
    c.pagar = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    QElapsedTimer t;
    t.start();
    auto *w = forms::form<frmmovimento>();
    const int rows = fill(w);
    std::printf("period view filled with %d payables: %.3f s\n", rows, t.nsecsElapsed() / 1e9);

    const QString ref = program.dir() + "/sqlcipher.html";
    const QString refSql = ".mode html\n.output " + ref + "\n" + kSql;
    benchutil::sqlcipherSeconds(file, key, refSql); // warms the file cache

    double ours = 1e9, reference = 1e9;
    for (int run = 0; run < 3; ++run) {
        NullCanvas canvas;
        t.restart();
        const bool printed = w->imprimir(canvas);
        const double s = t.nsecsElapsed() / 1e9;
        if (!printed) {
            std::printf("the print failed\n");
            return 2;
        }
        ours = std::min(ours, s);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, refSql));
        std::printf("run %d: print %.3f s (%d pages), sqlcipher %.3f s\n", run + 1, s, canvas.pages + 1, reference);
    }

    const QString pdf = program.dir() + "/movimento.pdf";
    printing::printToPdf(pdf);
    t.restart();
    const bool toPdf = w->imprimir();
    std::printf("print to PDF: %.3f s (%.1f MB)%s\n", t.nsecsElapsed() / 1e9, QFileInfo(pdf).size() / 1048576.0,
                toPdf ? "" : " FAILED");

    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("period view of 100,000 payables printed", ours, reference, 2.0);
    return (rows == n && toPdf && memoryOk) ? rc : 1;
}
