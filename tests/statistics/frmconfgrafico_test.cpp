/*
 * Drives the chart-configuration dialog through its widgets, which it finds by object name with
 * controle<>, and reads what the form hands to the chart code through filtros(). Each test seeds
 * tables first and then calls abrirconfgrafico, so the lists checked at opening reflect those
 * rows. init gives every test a fresh environment and an open connection. cleanup closes every
 * form and flushes deferred deletes, so the next test builds a new dialog instead of finding the
 * old one.
 */
#include "data/conexao.h"
#include "data/db.h"
#include "output/frmgrafico.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "statistics/frmconfgrafico.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using graficos::Grafico;
using ui::u;

class FrmConfGraficoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::closeAll();
        // Forms closed with deferred deletion stay loaded until DeferredDelete events are sent, so
        // forms::loaded would still see them in the next test without this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opening state, the lists in table order with the last name shown, the
    // switches keeping values, typing refused in pick-only boxes, and a
    // fresh state after "Cancelar".
    void openingAndSwitches()
    {
        // The insertion order Caixa, Banco, Cofre lets the checks below tell table order (item 0
        // is Caixa) apart from the shown name (the last inserted, Cofre).
        for (const char *b : {"Caixa", "Banco", "Cofre"})
            data::insert(data::conexao(), "banco", {{"banco", b}});
        data::insert(data::conexao(), "cliente", {{"nome", "Zeca"}});
        abrirconfgrafico(Grafico::Pagar);
        auto *w = forms::form<frmconfgrafico>();
        QCOMPARE(w->windowTitle(), u("Configurar gráfico"));
        QVERIFY(w->pic(Grafico::Pagar)->isVisible());
        QVERIFY(!w->pic(Grafico::Receber)->isVisible());
        for (const char *c : {"chkdatap", "chkestatusp", "chkfornecedorp", "chkorigemp", "chkdescricaop"})
            QVERIFY(!w->controle<QCheckBox>(c)->isChecked() && w->controle<QCheckBox>(c)->isEnabled());
        for (const char *c : {"cbodata1p", "cbodata2p", "frameestatusp", "optconcluidop", "optpendentep",
                              "cbofornecedorp", "cboorigemp", "cbodescricaop"})
            QVERIFY2(!w->controle<QWidget>(c)->isEnabled(), c);
        QVERIFY(!w->controle<QRadioButton>("optconcluidop")->isChecked());
        QVERIFY(!w->controle<QRadioButton>("optpendentep")->isChecked());
        // All five account boxes, across three charts, are filled from the same banco table, so
        // each holds the same three entries.
        for (const char *c : {"cboorigemp", "cboorigemb", "cbodestinob", "cboorigemr", "cbocontadr"}) {
            auto *cbo = w->controle<QComboBox>(c);
            QCOMPARE(cbo->count(), 3);
            QCOMPARE(cbo->itemText(0), u("Caixa"));
            QCOMPARE(cbo->currentText(), u("Cofre"));
        }
        // No supplier row was inserted, so the supplier box keeps the text "Combo1".
        QCOMPARE(w->controle<QComboBox>("cbofornecedorp")->currentText(), u("Combo1"));
        // The one client inserted above is the one shown.
        QCOMPARE(w->controle<QComboBox>("cboclir")->currentText(), u("Zeca"));
        QCOMPARE(w->controle<QComboBox>("cbodescricaop")->currentText(),
                 u("Digite a descricão ou selecione plano de conta"));

        auto *chk = w->controle<QCheckBox>("chkdatap");
        chk->click();
        QVERIFY(w->controle<QWidget>("cbodata1p")->isEnabled());
        // The date is set while the box is enabled, so the check after unticking shows that
        // disabling keeps the value.
        w->controle<DateBox>("cbodata1p")->setDate(QDate(2024, 3, 1));
        chk->click();
        QVERIFY(!w->controle<QWidget>("cbodata1p")->isEnabled());
        QCOMPARE(w->controle<DateBox>("cbodata1p")->date(), QDate(2024, 3, 1));

        w->controle<QCheckBox>("chkorigemp")->click();
        auto *origem = w->controle<QComboBox>("cboorigemp");
        // cboorigemp takes picks only, so the typed "xy" is refused and the last bank name stays.
        QTest::keyClicks(origem, "xy");
        QCOMPARE(origem->currentText(), u("Cofre"));
        w->controle<QCheckBox>("chkorigemb")->click();
        auto *origemb = w->controle<QComboBox>("cboorigemb");
        // The bank origin box is editable; its line edit is cleared first so the typed text
        // replaces "Cofre" rather than adding to it.
        origemb->lineEdit()->clear();
        QTest::keyClicks(origemb, "xy");
        QCOMPARE(origemb->currentText(), u("xy"));

        // Opening a second chart reuses the same form, so w stays valid and both panels are shown
        // together.
        abrirconfgrafico(Grafico::Receber);
        QVERIFY(w->pic(Grafico::Pagar)->isVisible() && w->pic(Grafico::Receber)->isVisible());

        w->controle<QPushButton>("cmdcancelarp")->click();
        // Cancel only schedules the form's deletion; the flush is needed before checking that it
        // is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmconfgrafico>());
        abrirconfgrafico(Grafico::Pagar);
        w = forms::form<frmconfgrafico>();
        QVERIFY(!w->controle<QCheckBox>("chkorigemp")->isChecked());
        // The new form starts with a null date, so the 1 March value set earlier did not survive
        // Cancel.
        QVERIFY(!w->controle<DateBox>("cbodata1p")->date().isValid());
        // The list is filled once for the new form: three entries, not six.
        QCOMPARE(w->controle<QComboBox>("cboorigemp")->count(), 3);
    }

    // Boxes that take typing: a name picked from the list is told apart from
    // typed text (matched whole or inside the column).
    void pickedOrTyped()
    {
        // "_" is a one-letter LIKE wildcard, so "Za_c" used as a pattern would also match "Zabc".
        // The look-alike pair shows whether a pick is matched whole.
        for (const char *n : {"Za_c", "Zabc"}) {
            data::conexao().exec("insert into pcontapagar (descricao) values (?)", {n});
            data::conexao().exec("insert into banco (banco) values (?)", {n});
        }
        abrirconfgrafico(Grafico::Pagar);
        auto *w = forms::form<frmconfgrafico>();
        auto *centro = w->controle<QComboBox>("cbodescricaop");
        // Choosing an item by index marks the description as picked.
        centro->setCurrentIndex(centro->findText("Za_c"));
        QVERIFY(w->filtros(Grafico::Pagar).descricaoescolhida);
        // Text that differs from every item, here only by letter case, counts as typed.
        centro->setEditText("za_c");
        QVERIFY(!w->filtros(Grafico::Pagar).descricaoescolhida);

        auto *destino = w->controle<QComboBox>("cbodestinob");
        auto *origem = w->controle<QComboBox>("cboorigemb");
        // "Za_" is only the start of a name in the list, so it stays typed. The origin box, picked
        // from its list, sets contaescolhida: on the bank chart the origin is the account filter.
        destino->setEditText("Za_");
        origem->setCurrentIndex(origem->findText("Zabc"));
        const graficos::Filtros f = w->filtros(Grafico::Bancario);
        QVERIFY(!f.destinoescolhido);
        QVERIFY(f.contaescolhida);
    }

    // The button: a message keeps the dialog open, a chart closes it.
    void button()
    {
        abrirconfgrafico(Grafico::DespRec);
        auto *w = forms::form<frmconfgrafico>();
        // A date filter ticked with no dates set makes the button show a message instead of a
        // chart.
        w->controle<QCheckBox>("chkdatadr")->click();
        w->controle<QPushButton>("cmdgradr")->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(forms::loaded<frmconfgrafico>());
        QCOMPARE(forms::form<frmgrafico>()->windowTitle(), u("Gráfico de despesas x receitas(personalizado)"));
        // With the filter unticked and empty tables, the chart opens with a zero total and the
        // dialog closes once deferred deletes run.
        w->controle<QCheckBox>("chkdatadr")->click();
        w->controle<QPushButton>("cmdgradr")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmconfgrafico>());
        QCOMPARE(forms::form<frmgrafico>()->lbltotalcad->text(), u("R$ 0,00"));
    }
};

QTEST_MAIN(FrmConfGraficoTest)
#include "frmconfgrafico_test.moc"
