// Books of 100,000, 300,000 and (with FENVORA_BENCH_1M set) 1,000,000
// payables and as many bank movements in one year, with the clock in that
// year: the year view of each ledger until the window is filled, and the year
// report of each ledger until filled and then saved (as HTML; the payables
// also as text). The reference is the sqlcipher program running the
// statements each command ran, writing their rows to a file in its HTML mode
// for an HTML save (column mode for text) and printing them to nowhere for a
// view. Target: at most 1.5 times the reference each, and the whole program
// under 200 MB at 100,000 rows.
#include "benchutil.h"
#include "generator.h"
#include "output/frmmovimento.h"
#include "output/frmrelatorio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/period/comandos.h"

#include <QFileInfo>
#include <cstdio>

using porperiodo::Livro;
using porperiodo::Periodo;

namespace {

enum class Saida { Nenhuma, Html, Texto };

struct Caso {
    Livro livro;
    bool visao;
    Saida saida;
};

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    appclock::set(QDateTime(QDate(2025, 12, 31), QTime(18, 0)));
    const bool smoke = benchutil::smoke(argc, argv);

    const Caso casos[] = {
        {Livro::Pagar, true, Saida::Nenhuma},  {Livro::Pagar, false, Saida::Html},
        {Livro::Pagar, false, Saida::Texto},   {Livro::Bancario, true, Saida::Nenhuma},
        {Livro::Bancario, false, Saida::Html},
    };
    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        gen::Counts c;
        c.pagar = n;
        c.bancario = n;
        c.inicio = QDate(2025, 1, 1);
        c.dias = 364;
        benchutil::makeBook(c);
        for (const Caso &caso : casos) {
            const QString nome = QStringLiteral("year %1 of %2 %3%4")
                                     .arg(caso.visao ? "view" : "report")
                                     .arg(n)
                                     .arg(caso.livro == Livro::Pagar ? "payables" : "bank movements")
                                     .arg(caso.saida == Saida::Html    ? " with its HTML page"
                                          : caso.saida == Saida::Texto ? " with its text file"
                                                                       : "");
            std::printf("-- %s\n", qPrintable(nome));
            const QString out = program.dir() + (caso.saida == Saida::Html ? "/relatorio.html" : "/relatorio.txt");
            int linhas = 0;
            benchutil::Operation op;
            op.run = [&] {
                if (caso.visao) {
                    porperiodo::visao(caso.livro, Periodo::Ano);
                    benchutil::settle();
                    linhas = forms::form<frmmovimento>()->listavisivel()->listModel()->rowCount();
                    return true;
                }
                porperiodo::relatorio(caso.livro, Periodo::Ano);
                auto *w = forms::form<frmrelatorio>();
                benchutil::settle();
                linhas = w->listavisivel()->listModel()->rowCount();
                return benchutil::saveAs(out,
                                         [&] { return caso.saida == Saida::Html ? w->salvarhtml() : w->salvartxt(); });
            };
            if (caso.saida != Saida::Nenhuma) {
                op.output = program.dir() + "/sqlcipher.out";
                op.mode = caso.saida == Saida::Html ? "html" : "column";
            }
            const benchutil::Medians m = benchutil::compare(op, smoke ? 1 : benchutil::kRuns);
            std::printf("rows %d", linhas);
            if (caso.saida != Saida::Nenhuma)
                std::printf("; file %.1f MB, sqlcipher's %.1f MB", QFileInfo(out).size() / 1048576.0,
                            QFileInfo(op.output).size() / 1048576.0);
            std::printf("\n");
            if (m.ours < 0 || linhas != n)
                return 2;
            if (!smoke)
                rc |= benchutil::report(nome, m.ours, m.reference, 1.5);
        }
        if (n == 100000 && !benchutil::memoryWithin(200))
            rc = 1;
    }
    return rc;
}
