// On a database of 100,000 payables and 100,000 receivables, times the
// unfiltered custom reports of payables and of stock sales, from the press of
// "Visualizar na tela" until the report window shows the rows and the totals.
// The reference is the sqlcipher program exporting the same SELECT as an HTML
// table (".mode html"). Target: at most twice the reference, and the whole
// program under 200 MB.
#include "benchutil.h"
#include "data/conexao.h"
#include "generator.h"
#include "output/frmrelatorio.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio.h"
#include "reports/custom/personalizado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The statement with its values written in, as the reference runs it.
QString literal(const modcontas::Sql &sql)
{
    QString text = sql.text;
    const QRegularExpression nome(":[a-z0-9]+");
    int i = 0;
    QRegularExpressionMatch m;
    int from = 0;
    while ((m = nome.match(text, from)).hasMatch()) {
        const QString v = benchutil::sqlLiteral(sql.params.value(i++).toString());
        text.replace(m.capturedStart(), m.capturedLength(), v);
        from = int(m.capturedStart() + v.size());
    }
    return text;
}

struct Caso {
    const char *nome;
    confrelatorio::Tipo tipo;
    personalizado::Relatorio relatorio;
    frmrelatorio::Lista lista;
};

} // namespace

int main(int argc, char **argv)
{
    benchutil::Program program(argc, argv);

    const int n = 100000;
    gen::Counts c;
    c.pagar = n;
    c.receber = n;
    const QString file = benchutil::makeBook(c);
    const QByteArray key = benchutil::databaseKey();

    const Caso casos[] = {
        {"unfiltered payables report", confrelatorio::Tipo::Pagar, personalizado::Relatorio::Pagar,
         frmrelatorio::Pagar},
        {"unfiltered stock sales report", confrelatorio::Tipo::Estoque, personalizado::Relatorio::Vendas,
         frmrelatorio::Saida},
    };
    int falhas = 0;
    for (const Caso &caso : casos) {
        personalizado::Escolhas e;
        e.relatorio = caso.relatorio;
        const QString reference = ".mode html\n" + literal(personalizado::montarsql(e)) + ";";
        const int esperado = personalizado::consultar(data::conexao(), e).recordCount();
        data::liberarconexao();
        benchutil::sqlcipherSeconds(file, key, reference); // warms the file cache

        double ours = 1e9, ref = 1e9;
        int linhas = 0;
        QString geral;
        for (int run = 0; run < 3; ++run) {
            data::abrirconexao();
            abrirconfrelatorio(caso.tipo);
            auto *w = forms::form<frmconfrelatorio>();
            QPushButton *botao = w->controle<QPushButton>(confrelatorio::painel(caso.tipo).cmdnatela);
            benchutil::settle();
            QElapsedTimer t;
            t.start();
            botao->click();
            QApplication::processEvents();
            const double s = t.nsecsElapsed() / 1e9;
            auto *r = forms::form<frmrelatorio>();
            linhas = r->lista(caso.lista)->listModel()->rowCount();
            geral = r->lblgeral->text();
            std::printf("%s, run %d: %.3f s\n", caso.nome, run + 1, s);
            ours = std::min(ours, s);
            benchutil::release();
            ref = std::min(ref, benchutil::sqlcipherSeconds(file, key, reference));
        }
        std::printf("rows %d (expected %d); %s\n", linhas, esperado, qPrintable(geral.replace("\r\n", " / ")));
        if (benchutil::report(caso.nome, ours, ref, 2.0) != 0 || linhas != esperado)
            ++falhas;
        data::abrirconexao();
    }
    const bool memoryOk = benchutil::memoryWithin(200);
    return (memoryOk && falhas == 0) ? 0 : 1;
}
