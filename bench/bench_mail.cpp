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
    benchutil::makeBook(c);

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

    qsizetype corpo = 0;
    benchutil::Operation op;
    op.run = [&] {
        corpo = enviar();
        return corpo >= 0;
    };
    const QString ref = program.dir() + "/sqlcipher.txt";
    op.output = ref;
    op.mode = QStringLiteral("column");
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("attachment %.1f MB, sqlcipher's %.1f MB; statistics body %lld characters\n",
                QFileInfo(out).size() / 1048576.0, QFileInfo(ref).size() / 1048576.0, static_cast<long long>(corpo));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("mail attachment and statistics of 300,000 rows", m.ours, m.reference, 2.0);
    return (m.ours >= 0 && corpo > 0 && memoryOk) ? rc : 1;
}
