// On a database of 100,000 payables and 100,000 receivables, times the year
// comparison of each comparison window (2023 against 2024), from the click of
// "COMPARAR" to the written texts (the windows opened in the timed part). The
// reference is the sqlcipher program running the statements the comparisons
// ran. The run also checks that the counts written equal those the database
// gives.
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
    benchutil::makeBook(c);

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

    bool filled = true;
    benchutil::Operation op;
    op.run = [&] {
        QString desp, rec;
        comparar<frmcomparadesp>(&compdesp, "2023", "2024", &desp);
        comparar<frmcompararec>(&comprec, "2023", "2024", &rec);
        for (int i = 0; i < esperado.size(); ++i)
            filled = filled && (desp + "\n" + rec).contains(esperado[i]);
        return true;
    };
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("texts %s\n", filled ? "written with the right counts" : "WRONG OR MISSING");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("year comparison in both windows", m.ours, m.reference, 2.0);
    return (filled && memoryOk && rc == 0) ? 0 : 1;
}
