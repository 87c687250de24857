// On a database of 100,000 payables and 100,000 receivables, times the year
// comparison of each comparison window (2023 against 2024), from the click of
// "COMPARAR" to the written texts. The reference is the sqlcipher program
// computing the same counts and sums over the same rows (the money column is
// numeric, so it sums the values as stored). The run also checks that the
// counts written equal those the database gives.
#include "analysis/frmcomparacao.h"
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "platform/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Runs one window's year comparison; the seconds it took.
template <class W> double comparar(void (*lancar)(), const QString &a, const QString &b, QString *texto)
{
    lancar();
    W *w = forms::form<W>();
    w->cboano1->setEditText(a);
    w->cboano2->setEditText(b);
    QElapsedTimer t;
    t.start();
    w->cmdok->click();
    const double s = t.nsecsElapsed() / 1e9;
    *texto = w->txtano1->toPlainText() + "\n" + w->txtano2->toPlainText();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const int n = 100000;
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    c.bancario = 0;
    const QString file = benchutil::makeBook(c);

    // The counts the texts must show.
    QStringList esperado;
    for (const char *tabela : {"pagar", "receber"})
        for (const char *ano : {"2023", "2024"})
            esperado << QString("cadastradas: %1\n")
                            .arg(data::conexao()
                                     .scalar(QString("select count(*) from %1 where data like '%%2%'")
                                                 .arg(QString::fromLatin1(tabela), QString::fromLatin1(ano)))
                                     .toLongLong());
    data::liberarconexao();

    const QByteArray key = benchutil::databaseKey();
    QString ref;
    for (const char *tabela : {"pagar", "receber"})
        for (const char *ano : {"2023", "2024"})
            ref += QString("select lower(estatus) = 'pendente', count(*), sum(valor) from %1 "
                           "where (data like '%%2%') group by 1;\n")
                       .arg(QString::fromLatin1(tabela), QString::fromLatin1(ano));
    benchutil::sqlcipherSeconds(file, key, ref); // warms the file cache

    // Best of three; each run opens the windows on a fresh connection and closes them after.
    double ours = 1e9, reference = 1e9;
    bool filled = true;
    for (int run = 0; run < 3; ++run) {
        data::abrirconexao();
        QString desp, rec;
        const double td = comparar<frmcomparadesp>(&compdesp, "2023", "2024", &desp);
        const double tr = comparar<frmcompararec>(&comprec, "2023", "2024", &rec);
        for (int i = 0; i < esperado.size(); ++i)
            filled = filled && (desp + "\n" + rec).contains(esperado[i]);
        std::printf("run %d: payables %.3f s, receivables %.3f s\n", run + 1, td, tr);
        ours = std::min(ours, td + tr);

        benchutil::release();
        reference = std::min(reference, benchutil::sqlcipherSeconds(file, key, ref));
    }
    std::printf("texts %s\n", filled ? "written with the right counts" : "WRONG OR MISSING");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("year comparison in both windows", ours, reference, 2.0);
    return (filled && memoryOk && rc == 0) ? 0 : 1;
}
