// On a database of 100,000 payables and 100,000 receivables, times the goal
// projection of the fullest month (from opening the window to the result
// written after "VERIFICAR") and the by-month view of that month (from opening
// the window, through the year's query, to the month's listed rows and totals
// line), for both ledgers. The references are
// the sqlcipher program running the statements each ran. The run also checks
// the written sums and counts against those the database gives.
#include "benchutil.h"
#include "data/conexao.h"
#include "forecast/frmpormes.h"
#include "forecast/frmprojecao.h"
#include "generator.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using modcontas::Livro;

const char *tabela(Livro l)
{
    return l == Livro::Pagar ? "pagar" : "receber";
}

// The month of entry dates holding the most rows of a ledger, as "yyyy/mm".
QString mesMaisCheio(Livro l)
{
    return data::conexao()
        .scalar(QString("select substr(data, 1, 7) from %1 group by 1 order by count(*) desc, 1 limit 1")
                    .arg(QString::fromLatin1(tabela(l))))
        .toString();
}

// One projection of a panel; the seconds it took.
double projetar(Livro l, const QString &ano, int mes, QString *texto)
{
    l == Livro::Pagar ? metadesp() : metarec();
    frmprojecao::Painel &p = forms::form<frmprojecao>()->painel(l);
    p.cbomes->setEditText(fmt::monthName(mes));
    p.cboano->setEditText(ano);
    p.txtvalor->setText("R$ 100.000,00");
    QElapsedTimer t;
    t.start();
    p.cmd->click();
    const double s = t.nsecsElapsed() / 1e9;
    *texto = p.txtresultado->toPlainText();
    return s;
}

// One month of the by-month view; the seconds from the tab switch to the
// filled list and totals line.
double verMes(Livro l, const QString &ano, int mes, qint64 *linhas, QString *totais)
{
    contaspormes(pormes::Base::Data, l);
    frmpormes *w = forms::form<frmpormes>();
    w->cboano->setEditText(ano);
    w->cmdverificar->click();
    QElapsedTimer t;
    t.start();
    if (mes == 1)
        w->consultar(1); // January is already the current tab
    else
        w->meses->setCurrentIndex(mes - 1);
    const double s = t.nsecsElapsed() / 1e9;
    *linhas = w->lstlista->model()->rowCount();
    *totais = w->lblest->text();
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

    struct Caso {
        Livro livro;
        QString ano;
        int mes = 0;
        QString padrao;    // "%yyyy/mm/%"
        QString efetivado; // the projection's sum as written
        qint64 linhas = 0; // the month's rows
    };
    std::vector<Caso> casos;
    for (Livro l : {Livro::Pagar, Livro::Receber}) {
        Caso k;
        k.livro = l;
        const QString m = mesMaisCheio(l);
        k.ano = m.left(4);
        k.mes = m.mid(5, 2).toInt();
        k.padrao = "%" + m + "/%";
        const QString tab = QString::fromLatin1(tabela(l));
        const QString filtroConcluido =
            QString(" where (estatus like %1) and (data like %2)")
                .arg(benchutil::sqlLiteral(QString::fromUtf8("Concluído")), benchutil::sqlLiteral(k.padrao));
        k.efetivado = fmt::moneyRS(
            Money::fromDouble(data::conexao().scalar("select total(valor) from " + tab + filtroConcluido).toDouble()));
        k.linhas =
            data::conexao()
                .scalar("select count(*) from " + tab + " where (data like " + benchutil::sqlLiteral(k.padrao) + ")")
                .toLongLong();
        std::printf("%s: fullest month %02d/%s, %lld rows\n", tabela(l), k.mes, qPrintable(k.ano),
                    static_cast<long long>(k.linhas));
        casos.push_back(k);
    }
    data::liberarconexao();

    bool certo = true;
    benchutil::Operation projecao;
    projecao.run = [&] {
        for (const Caso &k : casos) {
            QString texto;
            projetar(k.livro, k.ano, k.mes, &texto);
            certo = certo && texto.contains("Valor Efetivado: " + k.efetivado);
        }
        return true;
    };
    benchutil::Operation visao;
    visao.run = [&] {
        for (const Caso &k : casos) {
            QString totais;
            qint64 linhas = 0;
            verMes(k.livro, k.ano, k.mes, &linhas, &totais);
            certo = certo && linhas == k.linhas && totais.startsWith(QString::number(k.linhas) + " cadastros");
        }
        return true;
    };
    std::printf("-- projection of the fullest month, both ledgers\n");
    const benchutil::Medians p = benchutil::compare(projecao);
    std::printf("-- by-month view of that month, both ledgers\n");
    const benchutil::Medians v = benchutil::compare(visao);
    std::printf("results %s\n", certo ? "written with the right sums and counts" : "WRONG OR MISSING");
    const bool memoryOk = benchutil::memoryWithin(200);
    const int r1 = benchutil::report("projection of the fullest month, both ledgers", p.ours, p.reference, 2.0);
    const int r2 = benchutil::report("by-month view of that month, both ledgers", v.ours, v.reference, 2.0);
    return (certo && memoryOk && r1 == 0 && r2 == 0) ? 0 : 1;
}
