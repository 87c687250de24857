// On a database of 100,000 payables, 100,000 receivables and 20 accounts,
// times the relation of expenses against revenues per account over all rows
// (the relation window's "Ver" on its first tab) and the management window's
// all-rows query on each of its panels. The sqlcipher program reading the
// same rows is the reference: for the relation, the accounts and one grouped
// query per ledger; for the management, the two listing statements. It also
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
    const QString file = benchutil::makeBook(c);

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

    const QByteArray key = benchutil::databaseKey();
    const QString refRelacao = QString::fromUtf8(
        "SELECT * FROM banco;\n"
        "SELECT origem COLLATE NOCASE, sum(valor) FROM pagar WHERE estatus LIKE 'Concluído' GROUP BY 1;\n"
        "SELECT origem COLLATE NOCASE, sum(valor) FROM receber WHERE estatus LIKE 'Concluído' GROUP BY 1");
    const QString refGerenciamento = QString::fromUtf8("select * from pagar order by +data;\n"
                                                       "select * from receber order by +data");
    benchutil::sqlcipherSeconds(file, key, refRelacao + ";\n" + refGerenciamento); // warms the file cache

    // Best of three; each run opens the windows on a fresh connection and closes them after.
    double relOurs = 1e9, relRef = 1e9, gerOurs = 1e9, gerRef = 1e9;
    int linhasRel = 0, linhasDesp = 0, linhasRec = 0;
    bool totais = false;
    for (int run = 0; run < 3; ++run) {
        data::abrirconexao();
        t.restart();
        abrirrelacao();
        auto *r = forms::form<frmrelacaodesluc>();
        r->cmdvergeral->click();
        QApplication::processEvents();
        const double rel = t.nsecsElapsed() / 1e9;
        linhasRel = r->lstgeral->listModel()->rowCount();
        totais = r->lblgeral->text().startsWith(QStringLiteral("Total de despesas R$ "));

        t.restart();
        abrirgerenciamento(modcontas::Livro::Pagar);
        auto *g = forms::form<frmgerenciamento>();
        g->despesas.cmdconsultar->click();
        QApplication::processEvents();
        abrirgerenciamento(modcontas::Livro::Receber);
        g->lucros.cmdconsultar->click();
        QApplication::processEvents();
        const double ger = t.nsecsElapsed() / 1e9;
        linhasDesp = g->despesas.lista->listModel()->rowCount();
        linhasRec = g->lucros.lista->listModel()->rowCount();
        std::printf("run %d: relation %.3f s, management (both panels) %.3f s\n", run + 1, rel, ger);
        relOurs = std::min(relOurs, rel);
        gerOurs = std::min(gerOurs, ger);

        benchutil::release();
        relRef = std::min(relRef, benchutil::sqlcipherSeconds(file, key, refRelacao));
        gerRef = std::min(gerRef, benchutil::sqlcipherSeconds(file, key, refGerenciamento));
    }
    std::printf("rows: relation %d accounts%s, management %d payables and %d receivables\n", linhasRel,
                totais ? " with totals" : " WITHOUT totals", linhasDesp, linhasRec);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("relation over all rows", relOurs, relRef, 2.0);
    const int rc2 = benchutil::report("management, all rows of both panels", gerOurs, gerRef, 2.0);
    const bool filled = linhasRel == contas && totais && linhasDesp == n && linhasRec == n;
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
