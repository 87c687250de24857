// Times the customer list window on 50,000 customers: "Mostrar Tudo", then a
// name typed one letter at a time (one reload per letter), against the
// sqlcipher program running the same statements on the same file in the same
// run (medians of runs in turns), and checks the peak memory.
#include "benchutil.h"
#include "contacts/frmcontatos.h"
#include "data/conexao.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const int n = 50000;
    gen::Counts c;
    c.clientes = n;
    benchutil::makeBook(c);
    const QString nome = data::conexao().scalar("SELECT nome FROM cliente LIMIT 1 OFFSET 25000").toString();
    const QString digitado = nome.left(8);

    int todas = 0, filtradas = 0;
    benchutil::Operation op;
    op.prepare = [] {
        mostrarclientes();
        QApplication::processEvents();
    };
    op.run = [&] {
        frmcliente *w = forms::form<frmcliente>();
        w->cmdtudo->click();
        todas = w->lstcontato->listModel()->rowCount();
        for (int i = 1; i <= digitado.size(); ++i)
            w->txtbusca->setText(digitado.left(i));
        QApplication::processEvents();
        filtradas = w->lstcontato->listModel()->rowCount();
        return true;
    };
    const benchutil::Medians m = benchutil::compare(op);
    std::printf("rows: all %d, after typing \"%s\" %d\n", todas, qPrintable(digitado), filtradas);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("customer list: show all and type a name", m.ours, m.reference, 2.0);
    return (todas == n && filtradas > 0 && memoryOk && rc == 0) ? 0 : 1;
}
