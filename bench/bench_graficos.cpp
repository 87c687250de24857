// On a database of 100,000 payables, receivables and bank movements, times
// the unfiltered custom charts of the three ledgers and the expenses against
// revenues, from the press of "Visualizar gráfico na tela" until the chart
// window shows the figures. The reference is the sqlcipher program running
// the statements the chart ran. Target: at most twice the reference, and the
// whole program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "output/frmgrafico.h"
#include "platform/forms.h"
#include "statistics/frmconfgrafico.h"
#include "statistics/graficos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

struct Caso {
    const char *nome, *botao;
    graficos::Grafico grafico;
};

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 100000;
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    c.bancario = n;
    benchutil::makeBook(c);

    const Caso casos[] = {
        {"unfiltered payables chart", "cmdnatelap", graficos::Grafico::Pagar},
        {"unfiltered receivables chart", "cmdnatelar", graficos::Grafico::Receber},
        {"unfiltered bank chart", "cmdnatelab", graficos::Grafico::Bancario},
        {"unfiltered expenses against revenues", "cmdgradr", graficos::Grafico::DespRec},
    };
    int falhas = 0;
    for (const Caso &caso : casos) {
        std::printf("-- %s\n", caso.nome);
        QString figura;
        benchutil::Operation op;
        op.prepare = [&] { abrirconfgrafico(caso.grafico); };
        op.run = [&] {
            forms::form<frmconfgrafico>()->controle<QPushButton>(caso.botao)->click();
            QApplication::processEvents();
            figura = forms::form<frmgrafico>()->lbltotalcad->text();
            return true;
        };
        const benchutil::Medians m = benchutil::compare(op);
        std::printf("first line: %s\n", qPrintable(figura));
        if (benchutil::report(caso.nome, m.ours, m.reference, 2.0) != 0 || figura.isEmpty())
            ++falhas;
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    return (memoryOk && falhas == 0) ? 0 : 1;
}
