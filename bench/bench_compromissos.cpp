// Times the appointment list window's load and the "Geral" appointment
// report on 10,000 appointments, each against the sqlcipher program reading
// the same rows in the same run, and checks the peak memory.
#include "benchutil.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"
#include "stock/frmcompromisso.h"
#include "stock/frmretcompromisso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const int n = 10000;
    gen::Counts c;
    c.compromissos = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    const QString sqlLista = QStringLiteral("select * from compromisso order by data asc");
    const QString sqlGeral = QStringLiteral("select * from compromisso");
    benchutil::sqlcipherSeconds(file, key, sqlLista); // warms the file cache

    // Best of three for each; the window is shown and painted, the day count
    // worked out for the rows on screen.
    double lista = 1e9, geral = 1e9, refLista = 1e9, refGeral = 1e9;
    int linhasLista = 0, linhasGeral = 0;
    QString dias;
    QElapsedTimer t;
    for (int run = 0; run < 3; ++run) {
        t.start();
        mostrarcompromissos();
        benchutil::settle();
        const double l = t.nsecsElapsed() / 1e9;
        lista = std::min(lista, l);
        linhasLista = forms::form<frmcompromisso>()->lstcompromisso->listModel()->rowCount();
        dias = forms::form<frmcompromisso>()->lstcompromisso->listModel()->text(0, 4);

        t.restart();
        relatoriocompromissos(compromissos::Relatorio::Geral);
        benchutil::settle();
        const double g = t.nsecsElapsed() / 1e9;
        geral = std::min(geral, g);
        linhasGeral = forms::form<frmretcompromisso>()->lstcompromisso->listModel()->rowCount();
        std::printf("run %d: list window %.3f s, report %.3f s\n", run + 1, l, g);

        benchutil::release();
        refLista = std::min(refLista, benchutil::sqlcipherSeconds(file, key, sqlLista));
        refGeral = std::min(refGeral, benchutil::sqlcipherSeconds(file, key, sqlGeral));
    }
    std::printf("rows: list %d, report %d (first row %s)\n", linhasLista, linhasGeral, qPrintable(dias));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("appointment list window", lista, refLista, 2.0);
    const int rc2 = benchutil::report("appointment report \"Geral\"", geral, refGeral, 2.0);
    const bool filled = linhasLista == n && linhasGeral == n && dias.endsWith(QStringLiteral(" dias"));
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
