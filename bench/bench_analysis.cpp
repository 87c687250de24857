// On a database of 100,000 payables, 100,000 receivables and 20 accounts,
// times the relation of expenses against revenues per account over all rows
// (the relation window's "Ver" on its first tab) and the management window's
// all-rows query on each of its panels, each against the sqlcipher program
// running the statements it ran (medians of runs in turns). It also
// checks that the sums read in one pass per ledger equal the sums that each
// account's own statements give.
#include "analysis/frmgerenciamento.h"
#include "analysis/frmrelacaodesluc.h"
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
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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
    c.bancario = 0;
    c.bancos = contas;
    benchutil::makeBook(c);

    // One pass per ledger against two statements per account.
    {
        data::Database &db = data::conexao();
        const relacao::Filtro geral;
        const QStringList nomes = relacao::contas(db);
        t.restart();
        const std::vector<relacao::Linha> linhas = relacao::somar(db, nomes, geral);
        const double tg = t.nsecsElapsed() / 1e9;
        t.restart();
        int same = 0;
        for (const relacao::Linha &l : linhas)
            same += l.despesas == relacao::somarconta(db, modcontas::Livro::Pagar, geral, l.banco) &&
                    l.lucros == relacao::somarconta(db, modcontas::Livro::Receber, geral, l.banco);
        std::printf("sums of %d accounts: one pass %.3f s, account by account %.3f s; equal: %d of %d\n",
                    int(linhas.size()), tg, t.nsecsElapsed() / 1e9, same, int(linhas.size()));
        if (same != int(linhas.size()) || int(linhas.size()) != contas)
            return 1;
    }
    data::liberarconexao();

    // Each window's command on a fresh connection, against the sqlcipher
    // program running the statements it ran.
    int linhasRel = 0, linhasDesp = 0, linhasRec = 0;
    bool totais = false;
    benchutil::Operation relacao;
    relacao.prepare = [] { abrirrelacao(); };
    relacao.run = [&] {
        auto *r = forms::form<frmrelacaodesluc>();
        r->cmdvergeral->click();
        QApplication::processEvents();
        linhasRel = r->lstgeral->listModel()->rowCount();
        totais = r->lblgeral->text().startsWith(QStringLiteral("Total de despesas R$ "));
        return true;
    };
    std::printf("-- relation over all rows\n");
    const benchutil::Medians rel = benchutil::compare(relacao);

    benchutil::Operation gerenciamento;
    gerenciamento.run = [&] {
        abrirgerenciamento(modcontas::Livro::Pagar);
        auto *g = forms::form<frmgerenciamento>();
        g->despesas.cmdconsultar->click();
        QApplication::processEvents();
        abrirgerenciamento(modcontas::Livro::Receber);
        g->lucros.cmdconsultar->click();
        QApplication::processEvents();
        linhasDesp = g->despesas.lista->listModel()->rowCount();
        linhasRec = g->lucros.lista->listModel()->rowCount();
        return true;
    };
    std::printf("-- management, all rows of both panels\n");
    const benchutil::Medians ger = benchutil::compare(gerenciamento);

    std::printf("rows: relation %d accounts%s, management %d payables and %d receivables\n", linhasRel,
                totais ? " with totals" : " WITHOUT totals", linhasDesp, linhasRec);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("relation over all rows", rel.ours, rel.reference, 2.0);
    const int rc2 = benchutil::report("management, all rows of both panels", ger.ours, ger.reference, 2.0);
    const bool filled = linhasRel == contas && totais && linhasDesp == n && linhasRec == n;
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
