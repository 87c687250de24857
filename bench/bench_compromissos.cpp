// Times the appointment list window's load and the "Geral" appointment
// report on 10,000 appointments, each against the sqlcipher program running
// the statements it ran, in the same run, and checks the peak memory.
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
    benchutil::makeBook(c);

    int linhasLista = 0, linhasGeral = 0;
    QString dias;
    benchutil::Operation lista;
    lista.run = [&] {
        mostrarcompromissos();
        benchutil::settle();
        linhasLista = forms::form<frmcompromisso>()->lstcompromisso->listModel()->rowCount();
        dias = forms::form<frmcompromisso>()->lstcompromisso->listModel()->text(0, 4);
        return true;
    };
    benchutil::Operation geral;
    // Opens the "Geral" report and lets it settle before counting its rows, which must also equal
    // n for the run to pass.
    geral.run = [&] {
        relatoriocompromissos(compromissos::Relatorio::Geral);
        benchutil::settle();
        linhasGeral = forms::form<frmretcompromisso>()->lstcompromisso->listModel()->rowCount();
        return true;
    };
    std::printf("-- appointment list window\n");
    const benchutil::Medians l = benchutil::compare(lista);
    std::printf("-- appointment report \"Geral\"\n");
    // Each operation is compared on its own, and the list goes first, so each gets separate
    // medians and its own report.
    const benchutil::Medians g = benchutil::compare(geral);
    std::printf("rows: list %d, report %d (first row %s)\n", linhasLista, linhasGeral, qPrintable(dias));
    // The peak memory is checked once, after both comparisons, so it covers the list window and
    // the report together.
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("appointment list window", l.ours, l.reference, 2.0);
    const int rc2 = benchutil::report("appointment report \"Geral\"", g.ours, g.reference, 2.0);
    const bool filled = linhasLista == n && linhasGeral == n && dias.endsWith(QStringLiteral(" dias"));
    // Returns 0 only when both lists are filled, memory stays within 200, and both reports return
    // 0; any failure gives 1.
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
