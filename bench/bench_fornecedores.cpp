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
    QStringList statements;
    data::Database::setStatementLog([&statements](const QString &sql) { statements << sql; });
    gen::Counts c;
    c.fornecedores = n;
    c.clientes = 0;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();
    const QString nome = data::conexao().scalar("SELECT nome FROM fornecedor LIMIT 1 OFFSET 5000").toString();
    const QString digitado = nome.left(10);

    benchutil::sqlcipherSeconds(file, key, "SELECT count(*) FROM fornecedor"); // warms the file cache

    double filtro = 1e9, refFiltro = 1e9;
    int todas = 0, filtradas = 0;
    QElapsedTimer t;
    for (int run = 0; run < 3; ++run) {
        mostrarfornecedores();
        frmfornecedor *w = forms::form<frmfornecedor>();
        benchutil::settle();
        statements.clear();
        t.start();
        for (int i = 1; i <= digitado.size(); ++i)
            w->txtbusca->setText(digitado.left(i));
        filtradas = w->lstcontato->listModel()->rowCount();
        w->txtbusca->clear();
        QApplication::processEvents();
        const double s = t.nsecsElapsed() / 1e9;
        filtro = std::min(filtro, s);
        todas = w->lstcontato->listModel()->rowCount();
        const QString sql = statements.join(QStringLiteral(";\n"));
        forms::closeAll();
        benchutil::settle();
        refFiltro = std::min(refFiltro, benchutil::sqlcipherSeconds(file, key, sql));
        std::printf("filter run %d: %.3f s, %lld statements\n", run + 1, s, qlonglong(statements.size()));
    }

    // The payables name 50 suppliers of their own: about 2,000 rows each
    // (accounts, centres and products exist already).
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

    double busca = 1e9, refBusca = 1e9;
    int linhas = 0;
    QString totais;
    for (int run = 0; run < 3; ++run) {
        abrirfinforn();
        frmfinforn *w = forms::form<frmfinforn>();
        benchutil::settle();
        w->cbonome->setCurrentIndex(w->cbonome->findText(maior));
        w->escolher();
        statements.clear();
        t.start();
        w->cmdverificar->click();
        QApplication::processEvents();
        const double s = t.nsecsElapsed() / 1e9;
        busca = std::min(busca, s);
        linhas = w->lista->listModel()->rowCount();
        totais = w->lbltotais->text();
        const QString sql = statements.join(QStringLiteral(";\n"));
        forms::closeAll();
        benchutil::settle();
        refBusca = std::min(refBusca, benchutil::sqlcipherSeconds(file, key, sql));
        std::printf("history run %d: %.3f s, %lld statements\n", run + 1, s, qlonglong(statements.size()));
    }

    std::printf("suppliers: all %d, after typing \"%s\" %d\nhistory of \"%s\": %d rows, %s\n", todas,
                qPrintable(digitado), filtradas, qPrintable(maior), linhas, qPrintable(totais));
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc1 = benchutil::report("supplier list: type a name and clear it", filtro, refFiltro, 2.0);
    const int rc2 = benchutil::report("supplier history: the supplier with the most rows", busca, refBusca, 2.0);
    const bool filled = todas == n && filtradas > 0 && linhas > 1000;
    return (filled && memoryOk && rc1 == 0 && rc2 == 0) ? 0 : 1;
}
