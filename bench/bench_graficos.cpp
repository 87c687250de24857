// On a database of 100,000 payables, receivables and bank movements, times
// the unfiltered custom charts of the three ledgers and the expenses against
// revenues, from the press of "Visualizar gráfico na tela" until the chart
// window shows the figures. The reference is the sqlcipher program computing
// the same counts and sums under the same conditions. Target: at most twice
// the reference, and the whole program under 200 MB.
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

// The statement with its values written in and the rows read replaced by
// the counts and sums, as the reference runs it.
QString referencia(const modcontas::Sql &sql)
{
    QString text = sql.text;
    const QRegularExpression nome(":[a-z0-9]+");
    int i = 0;
    QRegularExpressionMatch m;
    int from = 0;
    while ((m = nome.match(text, from)).hasMatch()) {
        const QString v = benchutil::sqlLiteral(sql.params.value(i++).toString());
        text.replace(m.capturedStart(), m.capturedLength(), v);
        from = int(m.capturedStart() + v.size());
    }
    return text.replace(QStringLiteral("SELECT valor, estatus"),
                        QStringLiteral("SELECT count(*), total(valor), total(upper(estatus) = 'PENDENTE'), "
                                       "total(CASE WHEN upper(estatus) = 'PENDENTE' THEN valor END)")) +
           ';';
}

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
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    const Caso casos[] = {
        {"unfiltered payables chart", "cmdnatelap", graficos::Grafico::Pagar},
        {"unfiltered receivables chart", "cmdnatelar", graficos::Grafico::Receber},
        {"unfiltered bank chart", "cmdnatelab", graficos::Grafico::Bancario},
        {"unfiltered expenses against revenues", "cmdgradr", graficos::Grafico::DespRec},
    };
    int falhas = 0;
    for (const Caso &caso : casos) {
        graficos::Filtros f;
        f.grafico = caso.grafico;
        QString reference;
        if (caso.grafico == graficos::Grafico::DespRec)
            reference = referencia(graficos::montarsql(f, graficos::Livro::Pagar)) + '\n' +
                        referencia(graficos::montarsql(f, graficos::Livro::Receber));
        else
            reference = referencia(
                graficos::montarsql(f, caso.grafico == graficos::Grafico::Pagar     ? graficos::Livro::Pagar
                                       : caso.grafico == graficos::Grafico::Receber ? graficos::Livro::Receber
                                                                                    : graficos::Livro::Bancario));
        data::liberarconexao();
        benchutil::sqlcipherSeconds(file, key, reference); // warms the file cache

        double ours = 1e9, ref = 1e9;
        QString figura;
        for (int run = 0; run < 3; ++run) {
            data::abrirconexao();
            abrirconfgrafico(caso.grafico);
            auto *w = forms::form<frmconfgrafico>();
            QPushButton *botao = w->controle<QPushButton>(caso.botao);
            benchutil::settle();
            QElapsedTimer t;
            t.start();
            botao->click();
            QApplication::processEvents();
            const double s = t.nsecsElapsed() / 1e9;
            figura = forms::form<frmgrafico>()->lbltotalcad->text();
            std::printf("%s, run %d: %.3f s\n", caso.nome, run + 1, s);
            ours = std::min(ours, s);
            benchutil::release();
            ref = std::min(ref, benchutil::sqlcipherSeconds(file, key, reference));
        }
        std::printf("first line: %s\n", qPrintable(figura));
        if (benchutil::report(caso.nome, ours, ref, 2.0) != 0)
            ++falhas;
        data::abrirconexao();
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    return (memoryOk && falhas == 0) ? 0 : 1;
}
