// On a database of 100,000 payables, 100,000 receivables and 100,000 bank
// movements, builds what the two e-mail sends carry: the report attachment of
// the three ledgers (every status, no dates) and the statistics body of the
// three ledgers. The reference is the sqlcipher program running the statements
// of a send, its rows written in its column mode, in the same run.
// Target: at most twice the reference, and the whole program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/db.h"
#include "generator.h"
#include "mail/anexo.h"
#include "mail/estatisticas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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

    // What a send builds, as the windows build it: the attachment of the three
    // ledgers and the statistics body; gives the body's size, -1 on a failure.
    const QString out = program.dir() + "/anexo.txt";
    const auto enviar = [&out]() -> qsizetype {
        QString erro;
        if (!mail::escreverAnexo(data::conexao(), out, {true, true, true}, mail::Situacao::Todos, std::nullopt,
                                 QDate(2026, 1, 1), &erro)) {
            std::printf("the attachment failed: %s\n", qPrintable(erro));
            return -1;
        }
        std::array<std::optional<mail::Totais>, 3> blocos;
        for (int i = 0; i < 3; ++i)
            blocos[size_t(i)] = mail::totais(data::conexao(), mail::Livro(i), std::nullopt);
        mail::PedidoEstatisticas p;
        p.nome = QStringLiteral("Ana");
        p.livros = {true, true, true};
        return mail::corpoEstatisticas(p, blocos, QDate(2026, 1, 1)).size();
    };

    // One untimed send on a new connection gives the statements the reference runs.
    QStringList statements;
    benchutil::release();
    data::Database::setStatementLog([&statements](const QString &sql) { statements << sql; });
    data::abrirconexao();
    statements.clear();
    if (enviar() < 0)
        return 2;
    data::Database::setStatementLog({});
    const QString ref = program.dir() + "/sqlcipher.txt";
    const QString refSql = ".mode column\n.output " + ref + "\n" + statements.join(QStringLiteral(";\n"));
    std::printf("the reference runs the %lld statements of a send\n", static_cast<long long>(statements.size()));
    benchutil::sqlcipherSeconds(file, key, refSql); // warms the file cache

    double ours = 1e9, reference = 1e9;
    qsizetype corpo = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        corpo = enviar();
        if (corpo < 0)
            return 2;
        const double s = t.nsecsElapsed() / 1e9;
        ours = std::min(ours, s);
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, refSql));
        std::printf("run %d: attachment and statistics %.3f s (%.1f MB); sqlcipher %.3f s (%.1f MB)\n", run + 1, s,
                    QFileInfo(out).size() / 1048576.0, reference, QFileInfo(ref).size() / 1048576.0);
    }
    std::printf("statistics body %lld characters\n", static_cast<long long>(corpo));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("mail attachment and statistics of 300,000 rows", ours, reference, 2.0);
    return (corpo > 0 && memoryOk) ? rc : 1;
}
