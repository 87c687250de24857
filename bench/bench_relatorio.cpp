// Fills the report window's payables list with the 100,000 payables of a
// generated database, as a report producer does, and saves it as an HTML
// page. The reference is the sqlcipher program writing the same rows to a
// file in its HTML mode. Target: the save takes at most twice the reference,
// and the whole program stays under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "output/frmrelatorio.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString kSql = QStringLiteral("SELECT * FROM pagar order by data");

// A cell from a store column found by name.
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

// The report producer's fill of lstpagar.
int fill(frmrelatorio *w)
{
    w->iniciar(QString::fromUtf8("Relatório de contas a pagar"), "Contas a pagar");
    ListModel *m = w->mostrarlista(frmrelatorio::Pagar)->listModel();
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
    w->concluir(QStringLiteral("Todos os dados"),
                QStringLiteral("Total de contas apagar: %1 cadastros").arg(m->rowCount()));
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
    auto *w = forms::form<frmrelatorio>();
    const int rows = fill(w);
    std::printf("report filled with %d payables: %.3f s\n", rows, t.nsecsElapsed() / 1e9);

    const QString out = program.dir() + "/relatorio.html";
    const QString ref = program.dir() + "/sqlcipher.html";
    const QString refSql = ".mode html\n.output " + ref + "\n" + kSql;
    benchutil::sqlcipherSeconds(file, key, refSql); // warms the file cache

    double ours = 1e9, reference = 1e9;
    for (int run = 0; run < 3; ++run) {
        dlg::answer(out);
        dlg::answer(dlg::No);
        t.restart();
        const bool saved = w->salvarhtml();
        const double s = t.nsecsElapsed() / 1e9;
        if (!saved) {
            std::printf("the save failed\n");
            return 2;
        }
        ours = std::min(ours, s);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, refSql));
        std::printf("run %d: save %.3f s (%.1f MB), sqlcipher %.3f s (%.1f MB)\n", run + 1, s,
                    QFileInfo(out).size() / 1048576.0, reference, QFileInfo(ref).size() / 1048576.0);
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("report of 100,000 payables saved as HTML", ours, reference, 2.0);
    return (rows == n && memoryOk) ? rc : 1;
}
