// On a database of 100,000 payables and 100,000 bank movements in one year,
// with the clock in that year, times the year view and the year report of
// each ledger until the window is filled, and the year report saved as HTML
// and as text. The references: the sqlcipher program reading the same rows
// with the same statement (for the fills), and its ".mode html" export of
// them (for the saves). Target: at most twice the reference each, and the
// whole program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "output/frmmovimento.h"
#include "output/frmrelatorio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "reports/period/comandos.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using porperiodo::Forma;
using porperiodo::Livro;
using porperiodo::Periodo;

namespace {

const QDateTime kAgora(QDate(2025, 12, 31), QTime(18, 0));

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The statement the command runs, with its period written in.
QString statement(Livro l, Forma f)
{
    const modcontas::Sql sql = porperiodo::montarsql(porperiodo::definicao(l, Periodo::Ano, f), kAgora);
    return QString(sql.text).replace(":periodo", "'" + sql.params.first().toString() + "'");
}

double best(int runs, const std::function<double()> &run)
{
    double b = 1e9;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, run());
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    appclock::set(kAgora);

    const int n = 100000;
    gen::Counts c;
    c.pagar = n;
    c.bancario = n;
    c.inicio = QDate(2025, 1, 1);
    c.dias = 364;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();

    int rc = 0;
    bool linhasok = true;
    for (Livro l : {Livro::Pagar, Livro::Bancario}) {
        const char *nome = l == Livro::Pagar ? "payables" : "bank movements";
        for (Forma f : {Forma::Visao, Forma::Relatorio}) {
            const QString sql = statement(l, f);
            benchutil::sqlcipherSeconds(file, key, sql); // warms the file cache
            int linhas = 0;
            const double ours = best(3, [&] {
                QElapsedTimer t;
                t.start();
                if (f == Forma::Visao)
                    porperiodo::visao(l, Periodo::Ano);
                else
                    porperiodo::relatorio(l, Periodo::Ano);
                const double s = t.nsecsElapsed() / 1e9;
                linhas = f == Forma::Visao ? forms::form<frmmovimento>()->listavisivel()->listModel()->rowCount()
                                           : forms::form<frmrelatorio>()->listavisivel()->listModel()->rowCount();
                forms::closeAll();
                settle();
                return s;
            });
            const double ref = best(3, [&] { return benchutil::sqlcipherSeconds(file, key, sql); });
            linhasok = linhasok && linhas == n;
            std::printf("%s, year %s: %d rows\n", nome, f == Forma::Visao ? "view" : "report", linhas);
            rc |= benchutil::report(
                QStringLiteral("year %1 of 100,000 %2 until filled").arg(f == Forma::Visao ? "view" : "report", nome),
                ours, ref, 2.0);
        }
        // The report saved as HTML and as text against sqlcipher's HTML export.
        porperiodo::relatorio(l, Periodo::Ano);
        auto *w = forms::form<frmrelatorio>();
        const QString ref = program.dir() + "/sqlcipher.html";
        const QString refSql = ".mode html\n.output " + ref + "\n" + statement(l, Forma::Relatorio);
        const double reference = best(3, [&] { return benchutil::sqlcipherSeconds(file, key, refSql); });
        for (bool html : {true, false}) {
            const QString out = program.dir() + (html ? "/relatorio.html" : "/relatorio.txt");
            const double ours = best(3, [&] {
                dlg::answer(out);
                dlg::answer(dlg::No);
                QElapsedTimer t;
                t.start();
                const bool ok = html ? w->salvarhtml() : w->salvartxt();
                const double s = t.nsecsElapsed() / 1e9;
                if (!ok)
                    std::printf("the save failed\n");
                return ok ? s : 1e9;
            });
            std::printf("%s: %.1f MB, sqlcipher %.1f MB\n", qPrintable(out), QFileInfo(out).size() / 1048576.0,
                        QFileInfo(ref).size() / 1048576.0);
            rc |= benchutil::report(QStringLiteral("year report of %1 saved as %2").arg(nome, html ? "HTML" : "text"),
                                    ours, reference, 2.0);
        }
        forms::closeAll();
        settle();
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    return (linhasok && memoryOk && rc == 0) ? 0 : 1;
}
