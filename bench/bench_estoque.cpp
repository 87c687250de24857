// On a database of 100,000 payables and 100,000 receivables, times the stock
// window's load until its three tabs are filled, and a reload of the sales
// tab on "Todos os dados". The reference is the sqlcipher program running
// exactly the statements the window ran (the data layer logs them), in the
// same run (medians of runs in turns); the peak memory is checked too.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"
#include "stock/frmestoque.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const bool smoke = argc > 1 && QByteArray(argv[1]) == "--smoke";
    const int n = smoke ? 2000 : 100000;
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    benchutil::makeBook(c);

    int vendas = 0, recebimentos = 0;
    QString linha;
    benchutil::Operation carga;
    carga.run = [] {
        forms::form<frmestoque>()->show();
        benchutil::settle();
        return true;
    };
    benchutil::Operation recarga;
    recarga.prepare = [] { forms::form<frmestoque>()->show(); };
    recarga.run = [&] {
        frmestoque *w = forms::form<frmestoque>();
        w->cbofiltror->setCurrentIndex(0); // "Todos os dados"
        w->carregarVendas();
        benchutil::settle();
        vendas = w->lstreceber->listModel()->rowCount();
        recebimentos = w->lstpagar->listModel()->rowCount();
        linha = w->lblreceberest->text();
        return true;
    };
    const int runs = smoke ? 1 : benchutil::kRuns;
    std::printf("-- stock window load\n");
    const benchutil::Medians l = benchutil::compare(carga, runs);
    std::printf("-- stock sales reload\n");
    const benchutil::Medians s = benchutil::compare(recarga, runs);
    std::printf("rows: %d receipts, %d sales; %s\n", recebimentos, vendas, qPrintable(linha));
    const bool memoryOk = benchutil::memoryWithin(200);
    if (smoke)
        return vendas > 0 && recebimentos > 0 ? 0 : 1;
    const int rc1 = benchutil::report("stock window load", l.ours, l.reference, 2.0);
    const int rc2 = benchutil::report("stock sales reload", s.ours, s.reference, 2.0);
    const bool filled = vendas > 0 && recebimentos > 0 && linha.contains(QStringLiteral("lucro real"));
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
