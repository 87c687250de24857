// Times the customer list window on 10,000 customers: "Mostrar Tudo", then a
// name typed one letter at a time (one reload per letter), against the
// sqlcipher program running the same statements on the same file in the same
// run, and checks the peak memory.
#include "benchutil.h"
#include "contacts/frmcontatos.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv, false);

    const int n = 10000;
    // The log is taken up by a connection when it opens.
    QStringList statements;
    data::Database::setStatementLog([&statements](const QString &sql) { statements << sql; });
    gen::Counts c;
    c.clientes = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
    const QString nome = data::conexao().scalar("SELECT nome FROM cliente LIMIT 1 OFFSET 5000").toString();
    const QString digitado = nome.left(8);

    benchutil::sqlcipherSeconds(file, key, "SELECT count(*) FROM cliente"); // warms the file cache

    double ours = 1e9, ref = 1e9;
    int todas = 0, filtradas = 0;
    QElapsedTimer t;
    for (int run = 0; run < 3; ++run) {
        mostrarclientes();
        frmcliente *w = forms::form<frmcliente>();
        QApplication::processEvents();
        statements.clear();
        t.start();
        w->cmdtudo->click();
        todas = w->lstcontato->listModel()->rowCount();
        for (int i = 1; i <= digitado.size(); ++i)
            w->txtbusca->setText(digitado.left(i));
        QApplication::processEvents();
        const double s = t.nsecsElapsed() / 1e9;
        ours = std::min(ours, s);
        filtradas = w->lstcontato->listModel()->rowCount();
        // The program sorts names with its own collation, which the sqlcipher
        // program lacks: the reference sorts the same columns without regard
        // to case instead, so that its statements run rather than fail.
        QString sql = statements.join(QStringLiteral(";\n"));
        sql.replace(QRegularExpression(QStringLiteral("\\[(\\w+)\\] (ASC|DESC)")),
                    QStringLiteral("[\\1] COLLATE NOCASE \\2"));
        ref = std::min(ref, benchutil::sqlcipherSeconds(file, key, sql));
        std::printf("run %d: %.3f s, %lld statements\n", run + 1, s, qlonglong(statements.size()));
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("rows: all %d, after typing \"%s\" %d\n", todas, qPrintable(digitado), filtradas);
    const bool memoryOk = benchutil::memoryWithin(200);
    const int rc = benchutil::report("customer list: show all and type a name", ours, ref, 2.0);
    return (todas == n && filtradas > 0 && memoryOk && rc == 0) ? 0 : 1;
}
