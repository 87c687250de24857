// On a database of 100,000 payables, 100,000 receivables, 100,000 bank
// movements and 20 accounts, times the balance window filled over the whole
// span of dates (`geral`) and up to its last day (`nodia`). The sqlcipher
// program running the statements the window ran is the reference. It also
// checks that the balances and totals read
// in one pass per ledger equal those of five statements per account.
#include "bank/estbanco.h"
#include "bank/frmestbanco.h"
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

bool iguais(const estbanco::Totais &a, const estbanco::Totais &b)
{
    return a.despesas == b.despesas && a.receitas == b.receitas && a.depositos == b.depositos &&
           a.retiradas == b.retiradas;
}

} // namespace

int main(int argc, char **argv)
{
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
    benchutil::makeBook(c);

    // The whole span of the three ledgers' dates.
    data::Database &db = data::conexao();
    const std::pair<QString, QString> datas = benchutil::ledgerDates();
    const QString &de = datas.first, &ate = datas.second;
    std::printf("dates from %s to %s\n", qPrintable(de), qPrintable(ate));

    // One pass per ledger against five statements per account, in both forms.
    for (const estbanco::Faixa &f : {estbanco::Faixa::periodo(de, ate), estbanco::Faixa::atedia(ate)}) {
        std::vector<modcontas::Conta> a = modcontas::lercontas(db), b = a;
        t.restart();
        const estbanco::Totais ta = estbanco::calcular(db, f, a);
        const double tg = t.nsecsElapsed() / 1e9;
        t.restart();
        const estbanco::Totais tb = estbanco::calcularporconta(db, f, b);
        int same = 0;
        for (size_t i = 0; i < a.size(); ++i)
            same += a[i].atual == b[i].atual;
        std::printf("%s: one pass %.3f s, account by account %.3f s; equal balances: %d of %d, totals %s\n",
                    f.dia ? "up to the day" : "whole span", tg, t.nsecsElapsed() / 1e9, same, int(a.size()),
                    iguais(ta, tb) ? "equal" : "DIFFERENT");
        if (same != int(a.size()) || int(a.size()) != contas || !iguais(ta, tb))
            return 1;
    }
    data::liberarconexao();

    int linhas = 0;
    bool textos = false;
    benchutil::Operation op;
    op.run = [&] {
        auto *w = forms::form<frmestbanco>();
        w->show();
        w->geral(de, ate);
        benchutil::settle();
        textos = w->resumo().texto.contains(QStringLiteral("Valor total em caixa/banco")) &&
                 w->estatisticas().texto.contains(QStringLiteral("Saldo: "));
        w->nodia(ate);
        benchutil::settle();
        linhas = w->lstcaixabanco->listModel()->rowCount();
        textos = textos && w->estatisticas().texto.contains(QStringLiteral("Saldo em caixa até o dia: "));
        return true;
    };
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("rows: %d accounts%s\n", linhas, textos ? " with summary and statistics" : " WITHOUT their texts");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("balances over the whole span and up to the last day", m.ours, m.reference, 2.0);
    return (linhas == contas && textos && memoryOk && rc == 0) ? 0 : 1;
}
