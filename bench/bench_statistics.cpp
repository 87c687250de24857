// On a database of 100,000 payables, 100,000 receivables and 100,000 bank
// movements, with the clock inside their dates, times the year and all-rows
// statistics and the year chart of each ledger and the due lists of the
// month of the payables and the receivables. The sqlcipher program running
// the same statements, as the data layer logs them, is the reference.
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "output/frmestatisticas.h"
#include "output/frmgrafico.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "statistics/estperiodo.h"
#include "statistics/frmvencimento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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
    benchutil::makeBook(c);
    appclock::set(QDateTime(QDate(2023, 6, 15), QTime(10, 0)));

    using estperiodo::Faixa;
    using estperiodo::Livro;
    QString anual, todos, grafico, mes, dia;
    benchutil::Operation op;
    op.run = [&] {
        for (Livro l : {Livro::Pagar, Livro::Receber, Livro::Bancario}) {
            estperiodo::estatistica(l, Faixa::Ano);
            if (l == Livro::Bancario)
                anual = forms::form<frmestatisticas>()->lbltotalcad->text();
            estperiodo::estatistica(l, Faixa::Todos);
            if (l == Livro::Bancario)
                todos = forms::form<frmestatisticas>()->lbltotal->text();
            estperiodo::grafico(l, Faixa::Ano);
        }
        grafico = forms::form<frmgrafico>()->lbltotalcad->text();
        vencmespagar();
        vencmesreceber();
        QApplication::processEvents();
        auto *v = forms::form<frmvencimento>();
        mes = QString::number(v->lstmes->listModel()->rowCount());
        dia = QString::number(v->lstdia->listModel()->rowCount());
        return true;
    };
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("bank year %s, bank all rows %s, bank year chart %s; receivables due this month %s, today %s; "
                "shown messages %d\n",
                qPrintable(anual), qPrintable(todos), qPrintable(grafico), qPrintable(mes), qPrintable(dia),
                int(dlg::shown().size()));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc =
        benchutil::report("year and all-rows statistics, year charts and due lists", m.ours, m.reference, 2.0);
    const bool filled = anual != QLatin1String("0") && mes.toInt() > 0 && dlg::shown().isEmpty();
    return (filled && memoryOk) ? rc : 1;
}
