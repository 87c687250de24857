// On a database of 100,000 payables and 100,000 receivables, times the stock
// window's load until its three tabs are filled, and a reload of the sales
// tab on "Todos os dados". The reference is the sqlcipher program running
// exactly the statements the window ran (the data layer logs them), in the
// same run; the peak memory is checked too.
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

namespace {

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The statements `f` runs, from the data layer's log.
QString statementsOf(const std::function<void()> &f)
{
    QStringList statements;
    data::Database::setStatementLog([&statements](const QString &sql) { statements << sql; });
    f();
    data::Database::setStatementLog({});
    return statements.join(QStringLiteral(";\n"));
}

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const bool smoke = argc > 1 && QByteArray(argv[1]) == "--smoke";
    const int n = smoke ? 2000 : 100000;
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
    data::liberarconexao();

    // The statements of a load and of a sales reload, taken on a first pass.
    QString refLoad, refSales;
    refLoad = statementsOf([] {
        data::abrirconexao();
        forms::form<frmestoque>()->show();
        settle();
    });
    refSales = statementsOf([] { forms::form<frmestoque>()->carregarVendas(); });
    forms::closeAll();
    settle();
    data::liberarconexao();
    benchutil::sqlcipherSeconds(file, key, refLoad); // warms the file cache

    double load = 1e9, sales = 1e9, refL = 1e9, refS = 1e9;
    int vendas = 0, recebimentos = 0;
    QString linha;
    QElapsedTimer t;
    for (int run = 0; run < 3; ++run) {
        data::abrirconexao();
        t.start();
        frmestoque *w = forms::form<frmestoque>();
        w->show();
        settle();
        const double l = t.nsecsElapsed() / 1e9;
        load = std::min(load, l);

        t.restart();
        w->cbofiltror->setCurrentIndex(0); // "Todos os dados"
        w->carregarVendas();
        settle();
        const double s = t.nsecsElapsed() / 1e9;
        sales = std::min(sales, s);
        vendas = w->lstreceber->listModel()->rowCount();
        recebimentos = w->lstpagar->listModel()->rowCount();
        linha = w->lblreceberest->text();
        std::printf("run %d: window load %.3f s, sales reload %.3f s\n", run + 1, l, s);

        forms::closeAll();
        settle();
        data::liberarconexao();
        refL = std::min(refL, benchutil::sqlcipherSeconds(file, key, refLoad));
        refS = std::min(refS, benchutil::sqlcipherSeconds(file, key, refSales));
    }
    std::printf("rows: %d receipts, %d sales; %s\n", recebimentos, vendas, qPrintable(linha));
    const bool memoryOk = benchutil::memoryWithin(200);
    if (smoke)
        return vendas > 0 && recebimentos > 0 ? 0 : 1;
    const int rc1 = benchutil::report("stock window load", load, refL, 2.0);
    const int rc2 = benchutil::report("stock sales reload", sales, refS, 2.0);
    const bool filled = vendas > 0 && recebimentos > 0 && linha.contains(QStringLiteral("lucro real"));
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
