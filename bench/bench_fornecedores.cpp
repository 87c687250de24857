// Times the supplier register and the supplier history against the sqlcipher
// program running the same statements on the same file in the same run:
// - 10,000 suppliers: a name typed one letter at a time into the filter box
//   (one reload per keystroke), then the box cleared;
// - 100,000 payables: the history of the supplier with the most rows.
// Checks the peak memory too.
#include "benchutil.h"
#include "contacts/frmcontatos.h"
#include "contacts/frmhistorico.h"
#include "data/conexao.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 10000, pagar = 100000;
    gen::Counts c;
    c.fornecedores = n;
    c.clientes = 0;
    benchutil::makeBook(c);
    const QString nome = data::conexao().scalar("SELECT nome FROM fornecedor LIMIT 1 OFFSET 5000").toString();
    const QString digitado = nome.left(10);

    int todas = 0, filtradas = 0;
    benchutil::Operation filtro;
    filtro.prepare = [] { mostrarfornecedores(); };
    filtro.run = [&] {
        frmfornecedor *w = forms::form<frmfornecedor>();
        for (int i = 1; i <= digitado.size(); ++i)
            w->txtbusca->setText(digitado.left(i));
        filtradas = w->lstcontato->listModel()->rowCount();
        w->txtbusca->clear();
        QApplication::processEvents();
        todas = w->lstcontato->listModel()->rowCount();
        return true;
    };
    std::printf("-- supplier list: type a name and clear it\n");
    const benchutil::Medians f = benchutil::compare(filtro);

    // The payables name 50 suppliers of their own: about 2,000 rows each
    // (accounts, centres and products exist already).
    data::abrirconexao();
    gen::Counts p;
    p.pagar = pagar;
    p.clientes = 0;
    p.fornecedores = 50;
    p.bancos = 0;
    p.centros = 0;
    p.produtos = 0;
    gen::fill(data::conexao(), p, 2);
    const QString maior = data::conexao()
                              .scalar("SELECT fornecedor FROM pagar GROUP BY fornecedor ORDER BY count(*) DESC LIMIT 1")
                              .toString();

    int linhas = 0;
    QString totais;
    benchutil::Operation historico;
    historico.prepare = [&] {
        abrirfinforn();
        frmfinforn *w = forms::form<frmfinforn>();
        benchutil::settle();
        w->cbonome->setCurrentIndex(w->cbonome->findText(maior));
        w->escolher();
    };
    historico.run = [&] {
        frmfinforn *w = forms::form<frmfinforn>();
        w->cmdverificar->click();
        QApplication::processEvents();
        linhas = w->lista->listModel()->rowCount();
        totais = w->lbltotais->text();
        return true;
    };
    std::printf("-- supplier history: the supplier with the most rows\n");
    const benchutil::Medians h = benchutil::compare(historico);

    std::printf("suppliers: all %d, after typing \"%s\" %d\nhistory of \"%s\": %d rows, %s\n", todas,
                qPrintable(digitado), filtradas, qPrintable(maior), linhas, qPrintable(totais));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("supplier list: type a name and clear it", f.ours, f.reference, 2.0);
    const int rc2 = benchutil::report("supplier history: the supplier with the most rows", h.ours, h.reference, 2.0);
    const bool filled = todas == n && filtradas > 0 && linhas > 1000;
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
