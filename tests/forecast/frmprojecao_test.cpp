#include "data/conexao.h"
#include "forecast/frmprojecao.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using projecao::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

void add(Livro l, const QString &dataText, const QString &estatus, const QVariant &valor)
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", estatus}, {"data", dataText}, {"valor", valor}});
}

} // namespace

class FrmProjecaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        appclock::set(QDateTime(QDate(2024, 12, 15), QTime(9, 0)));
    }
    void cleanup()
    {
        forms::unload<frmprojecao>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The launchers: presets, lists added on each call, the own panel in front.
    void launchers()
    {
        metadesp();
        frmprojecao *w = forms::form<frmprojecao>();
        QCOMPARE(w->windowTitle(), u("Projeções e Metas - Despesas"));
        QVERIFY(w->desp.pic->isVisible());
        QVERIFY(!w->rec.pic->isVisible());
        QCOMPARE(w->desp.cbomes->currentText(), QString("dezembro"));
        QCOMPARE(w->desp.cboano->currentText(), QString("2024"));
        QCOMPARE(w->desp.txtvalor->text(), QString("R$ 00,00"));
        QCOMPARE(w->desp.cboano->count(), 151);
        QCOMPARE(w->desp.cbomes->count(), 12);
        QCOMPARE(w->desp.cbomes->itemText(6), QString("julho"));

        metarec();
        QCOMPARE(w->windowTitle(), u("Projeções e Metas - Receitas"));
        QVERIFY(w->rec.pic->isVisible() && w->desp.pic->isVisible());
        QVERIFY(w->children().indexOf(w->rec.pic) > w->children().indexOf(w->desp.pic));
        metadesp();
        QVERIFY(w->children().indexOf(w->desp.pic) > w->children().indexOf(w->rec.pic));
        QCOMPARE(w->desp.cboano->count(), 302);
        QCOMPARE(w->rec.cboano->count(), 151);
    }

    // A run per panel, each keeping its own HTML form; invalid months and a
    // failed read show their messages and write no result.
    void runs()
    {
        add(Livro::Pagar, "2024/12/01", u("Concluído"), 310);
        add(Livro::Receber, "2024/12/01", u("Concluído"), 62);
        metadesp();
        metarec();
        frmprojecao *w = forms::form<frmprojecao>();
        w->desp.txtvalor->setText("R$ 300,00");
        w->desp.cmd->click();
        QVERIFY(w->desp.txtresultado->toPlainText().contains("A meta foi atingida com sobra de R$ 10,00"));
        QVERIFY(w->desp.html.contains("R$ 310,00"));
        w->rec.cmd->click();
        QVERIFY(w->rec.txtresultado->toPlainText().contains("Faltam") == false);
        QVERIFY(w->rec.html.contains("R$ 62,00"));
        QVERIFY(w->desp.html.contains("R$ 310,00"));

        dlg::clearShown();
        w->rec.cboano->setEditText("");
        w->rec.cmd->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().last().text, u("Selecione um mês e um ano válidos!"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QVERIFY(w->rec.txtresultado->toPlainText().isEmpty());
        QVERIFY(w->rec.html.isEmpty());

        data::conexao().exec("DROP TABLE pagar");
        w->desp.cmd->click();
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QVERIFY(w->desp.txtresultado->toPlainText().isEmpty());
    }

    // Each panel saves its own HTML form.
    void saves()
    {
        add(Livro::Pagar, "2024/12/01", u("Concluído"), 310);
        metadesp();
        metarec();
        frmprojecao *w = forms::form<frmprojecao>();
        w->desp.cmd->click();
        const QString html = testenv::root() + "/r.html";
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->rec.cmdhtml->click();
        QCOMPARE(textfile::readLines(html).at(9), QString()); // the revenue panel never ran
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->desp.cmdhtml->click();
        QVERIFY(textfile::readLines(html).at(10).contains("R$ 310,00"));
    }
};

FENVORA_TEST_MAIN(FrmProjecaoTest)
#include "frmprojecao_test.moc"
