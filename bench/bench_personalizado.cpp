// Books of 100,000, 300,000 and (with FENVORA_BENCH_1M set) 1,000,000
// payables and as many receivables: the unfiltered custom reports of payables
// and of stock sales, from the press of "Visualizar na tela" until the report
// window shows the rows and the totals, then saved (payables as an HTML page
// and as a text file, sales as an HTML page). The reference is the sqlcipher
// program running the statements the report and its save ran, writing their
// rows to a file in its HTML mode (column mode for the text file). Target: at
// most 1.5 times the reference, and the whole program under 200 MB at 100,000
// rows.
#include "benchutil.h"
#include "generator.h"
#include "output/frmrelatorio.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio.h"
#include "reports/custom/personalizado.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace {

struct Caso {
    const char *nome;
    confrelatorio::Tipo tipo;
    frmrelatorio::Lista lista;
    bool html;
};

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);
    const bool smoke = benchutil::smoke(argc, argv);

    const Caso casos[] = {
        {"unfiltered payables report with its HTML page", confrelatorio::Tipo::Pagar, frmrelatorio::Pagar, true},
        {"unfiltered payables report with its text file", confrelatorio::Tipo::Pagar, frmrelatorio::Pagar, false},
        {"unfiltered stock sales report with its HTML page", confrelatorio::Tipo::Estoque, frmrelatorio::Saida, true},
    };
    int rc = 0;
    for (const int n : benchutil::sizes(smoke)) {
        gen::Counts c;
        c.pagar = n;
        c.receber = n;
        benchutil::makeBook(c);
        for (const Caso &caso : casos) {
            std::printf("-- %s, %d rows\n", caso.nome, n);
            const QString out = program.dir() + (caso.html ? "/relatorio.html" : "/relatorio.txt");
            const QString ref = program.dir() + (caso.html ? "/sqlcipher.html" : "/sqlcipher.txt");
            int linhas = 0;
            QString geral;
            benchutil::Operation op;
            op.prepare = [&] { abrirconfrelatorio(caso.tipo); };
            op.run = [&] {
                auto *w = forms::form<frmconfrelatorio>();
                w->controle<QPushButton>(confrelatorio::painel(caso.tipo).cmdnatela)->click();
                auto *r = forms::form<frmrelatorio>();
                benchutil::settle();
                linhas = r->lista(caso.lista)->listModel()->rowCount();
                geral = r->lblgeral->text();
                return benchutil::saveAs(out, [&] { return caso.html ? r->salvarhtml() : r->salvartxt(); });
            };
            op.output = ref;
            op.mode = caso.html ? "html" : "column";
            const benchutil::Medians m = benchutil::compare(op, smoke ? 1 : benchutil::kRuns);
            std::printf("rows %d; %s; file %.1f MB, sqlcipher's %.1f MB\n", linhas,
                        qPrintable(geral.replace("\r\n", " / ")), QFileInfo(out).size() / 1048576.0,
                        QFileInfo(ref).size() / 1048576.0);
            if (m.ours < 0 || linhas == 0)
                return 2;
            if (!smoke)
                rc |= benchutil::report(QStringLiteral("%1, %2 rows").arg(caso.nome).arg(n), m.ours, m.reference, 1.5);
        }
        if (n == 100000 && !benchutil::memoryWithin(200))
            rc = 1;
    }
    return rc;
}
