// Starts the program on a database of 100,000 payables, 100,000 receivables,
// 100,000 bank movements and 20 accounts, and times it until all four tabs of
// the main window are filled (the three lists of the load, then the accounts
// tab with every balance and the cash summary). The sqlcipher program reading
// the same rows is the reference. It also checks that the balances read in
// one pass per ledger equal the balances read account by account.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/db.h"
#include "data/saldos.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    // A program folder and settings of its own, set before the application exists.
    benchutil::Program program(argc, argv, false);

    const int n = 100000;
    const int contas = 20;
    QElapsedTimer t;
    t.start();
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    c.bancario = n;
    c.bancos = contas;
    const QString file = benchutil::makeBook(c);

    // The balances of one pass per ledger against five statements per account.
    {
        auto &db = data::conexao();
        t.restart();
        const std::vector<modcontas::Conta> grouped = modcontas::calcularsaldos(db);
        const double tg = t.nsecsElapsed() / 1e9;
        t.restart();
        int same = 0;
        for (const modcontas::Conta &conta : grouped)
            same += modcontas::saldoconta(db, conta.banco, conta.saldo) == conta.atual;
        std::printf("balances of %d accounts: one pass %.3f s, account by account %.3f s; equal: %d of %d\n",
                    int(grouped.size()), tg, t.nsecsElapsed() / 1e9, same, int(grouped.size()));
        if (same != int(grouped.size()))
            return 1;
    }
    data::liberarconexao();

    const QByteArray key = benchutil::databaseKey();
    int pagar = 0, receber = 0, movimento = 0, bancos = 0;
    bool resumo = false;
    // One start to the accounts tab; closes every window and the connection after.
    const auto iniciar = [&] {
        QElapsedTimer t;
        t.start();
        if (!startup::run()) {
            std::printf("the program did not start\n");
            std::exit(2);
        }
        auto *w = forms::form<frmprincipal>();
        QApplication::processEvents(); // the window paints with its lists
        // Each tab in turn, as a user looks at every list: a tab's list is filled
        // when it is first shown; the last one holds the balances and the cash summary.
        for (int tab = 1; tab <= 3; ++tab) {
            w->xtab->setCurrentIndex(tab);
            QApplication::processEvents();
        }
        const double s = t.nsecsElapsed() / 1e9;
        pagar = w->lstpagar->listModel()->rowCount();
        receber = w->lstreceber->listModel()->rowCount();
        movimento = w->lstmovimento->listModel()->rowCount();
        bancos = w->lstcaixabanco->listModel()->rowCount();
        resumo = w->txtresucaixa->toPlainText().contains(QStringLiteral("Valor total em caixa/banco"));
        startup::encerrar();
        benchutil::release();
        return s;
    };
    // The reference runs exactly the statements of the program's start, as
    // the data layer logs them.
    const QStringList statements = benchutil::statementsOf(iniciar);
    std::printf("statements of the start: %d\n", int(statements.size()));
    benchutil::cliSeconds(file, key, statements); // warms the file cache
    const benchutil::Medians m =
        benchutil::interleave(iniciar, [&] { return benchutil::cliSeconds(file, key, statements); });
    std::printf("rows listed: %d payables, %d receivables, %d movements, %d accounts%s\n", pagar, receber, movimento,
                bancos, resumo ? ", cash summary" : ", NO cash summary");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("start-up with all four tabs filled", m.ours, m.reference, 2.0);
    const bool filled = pagar == n && receber == n && movimento == n && bancos == contas && resumo;
    return (filled && memoryOk) ? rc : 1;
}
