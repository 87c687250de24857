// On a database of 100,000 payables, 100,000 receivables and 100,000 bank
// movements, builds what the two e-mail sends carry: the report attachment of
// the three ledgers (every status, no dates) and the statistics body of the
// three ledgers. The reference is the sqlcipher program writing the same rows
// in its column mode and the counts and sums per status, in the same run.
// Target: at most twice the reference, and the whole program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "mail/anexo.h"
#include "mail/estatisticas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString kSql =
    QString::fromUtf8("select * from pagar;\n"
                      "select * from receber;\n"
                      "select * from bancario;\n"
                      "select estatus, count(*), sum(round(valor, 2)) from pagar group by estatus;\n"
                      "select estatus, count(*), sum(round(valor, 2)) from receber group by estatus;\n"
                      "select estatus, count(*), sum(round(valor, 2)) from bancario group by estatus;\n");

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 100000;
    QElapsedTimer t;
    t.start();
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    c.bancario = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();
    std::printf("made %d rows in each ledger: %.3f s\n", n, t.nsecsElapsed() / 1e9);

    const QString out = program.dir() + "/anexo.txt";
    const QString ref = program.dir() + "/sqlcipher.txt";
    const QString refSql = ".mode column\n.output " + ref + "\n" + kSql;
    benchutil::sqlcipherSeconds(file, key, refSql); // warms the file cache

    double ours = 1e9, reference = 1e9;
    qsizetype corpo = 0;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        QString erro;
        if (!mail::escreverAnexo(data::conexao(), out, {true, true, true}, mail::Situacao::Todos, std::nullopt,
                                 QDate(2026, 1, 1), &erro)) {
            std::printf("the attachment failed: %s\n", qPrintable(erro));
            return 2;
        }
        const double anexo = t.nsecsElapsed() / 1e9;
        std::array<std::optional<mail::Totais>, 3> blocos;
        for (int i = 0; i < 3; ++i)
            blocos[size_t(i)] = mail::totais(data::conexao(), mail::Livro(i), std::nullopt);
        mail::PedidoEstatisticas p;
        p.nome = QStringLiteral("Ana");
        p.livros = {true, true, true};
        corpo = mail::corpoEstatisticas(p, blocos, QDate(2026, 1, 1)).size();
        const double s = t.nsecsElapsed() / 1e9;
        ours = std::min(ours, s);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, refSql));
        std::printf("run %d: attachment %.3f s (%.1f MB), with the statistics %.3f s; sqlcipher %.3f s (%.1f MB)\n",
                    run + 1, anexo, QFileInfo(out).size() / 1048576.0, s, reference, QFileInfo(ref).size() / 1048576.0);
    }
    std::printf("statistics body %lld characters\n", static_cast<long long>(corpo));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("mail attachment and statistics of 300,000 rows", ours, reference, 2.0);
    return (corpo > 0 && memoryOk) ? rc : 1;
}
