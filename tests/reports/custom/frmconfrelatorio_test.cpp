/*
 * Checks the report settings window: pick lists filled from tables, the initial state of each
 * panel, filter check boxes enabling their controls, which boxes take typing, and the order clause
 * built from the options. Controls are found by object name through controle<T>(name). This lets
 * tests loop over each panel's description from confrelatorio::painel(t), its filters, option
 * names and orders, instead of naming every widget. Each test starts from a fresh environment and
 * open connection, and ends with the form unloaded and deferred deletions flushed.
 */
#include "data/conexao.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "reports/custom/frmconfrelatorio.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using confrelatorio::Filtro;
using confrelatorio::Tipo;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Inserts one row per name, filling the single given column.
void inserir(const char *tabela, const char *coluna, std::initializer_list<const char *> nomes)
{
    for (const char *n : nomes)
        data::insert(data::conexao(), tabela, {{coluna, u(n)}});
}

frmconfrelatorio *abrir(Tipo t)
{
    abrirconfrelatorio(t);
    return forms::form<frmconfrelatorio>();
}

QStringList itens(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The panel in front at the window's centre.
QWidget *frente(QWidget *w)
{
    QWidget *c = w->childAt(w->rect().center());
    while (c && c->parentWidget() != w)
        c = c->parentWidget();
    return c;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FrmconfrelatorioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::unload<frmconfrelatorio>();
        settle();
    }

    // The pick lists hold their tables' rows in table order and show the
    // last one; the description boxes keep their prompt.
    void load()
    {
        // Inserted as C, A, B: the boxes below must keep that table order, not sort it, and select
        // the last row, B.
        inserir("banco", "banco", {"C", "A", "B"});
        inserir("fornecedor", "nome", {"Forn 1", "Forn 2"});
        inserir("produto", "produto", {"Parafuso"});
        inserir("pcontapagar", "descricao", {"Luz", "Aluguel"});
        frmconfrelatorio *w = abrir(Tipo::Pagar);
        QCOMPARE(w->windowTitle(), u("Configurar relatório"));
        QVERIFY(w->campodata.isEmpty());
        QCOMPARE(w->orderbyrelatorio, u("Order by Data"));
        for (const char *n : {"cboorigemp", "cboorigemb", "cbodestinob", "cboorigemr"}) {
            auto *c = w->controle<QComboBox>(n);
            QCOMPARE(itens(c), QStringList({"C", "A", "B"}));
            QCOMPARE(c->currentText(), u("B"));
        }
        QCOMPARE(w->controle<QComboBox>("cbofornecedorp")->currentText(), u("Forn 2"));
        QCOMPARE(w->controle<QComboBox>("cboprodutoe")->currentText(), u("Parafuso"));
        // No customers were inserted, so the customer box is empty with no text.
        QCOMPARE(itens(w->controle<QComboBox>("cboclir")), QStringList());
        QCOMPARE(w->controle<QComboBox>("cboclir")->currentText(), QString());
        QCOMPARE(w->controle<QComboBox>("cbofornecedore")->count(), 0);
        auto *desc = w->controle<QComboBox>("cbodescricaop");
        QCOMPARE(itens(desc), QStringList({"Luz", "Aluguel"}));
        // The description box lists the plan names but shows its prompt instead of the last item.
        QCOMPARE(desc->currentText(), u("Digite a descricão ou selecione um plano de conta"));
        QCOMPARE(w->controle<QComboBox>("cbodescricaor")->count(), 0);
        QCOMPARE(desc->toolTip(), u("Digite a descricão ou selecione um plano de conta para filtrar os dados ou "
                                    "deixe em branco para verificar todos"));

        // A centre added while the window is open waits for the next load.
        inserir("pcontapagar", "descricao", {"Agua"});
        // Opening another panel of the already open window does not reload the lists, so the added
        // name is not shown yet.
        abrir(Tipo::Receber);
        QCOMPARE(desc->count(), 2);
        w->controle<QPushButton>("cmdcancelarr")->click();
        settle();
        QVERIFY(!forms::loaded<frmconfrelatorio>());
        // After the window is closed and opened again, the list holds all three names.
        QCOMPARE(abrir(Tipo::Pagar)->controle<QComboBox>("cbodescricaop")->count(), 3);
    }

    // The design state of every panel: filters cleared with their controls
    // disabled, the first option of each group selected, "Data de
    // Vencimento" of the bank panel off for good.
    void designState()
    {
        frmconfrelatorio *w = abrir(Tipo::Movimento);
        // All panels live in the same window, so opening one type is enough to check every type's
        // controls.
        for (Tipo t : confrelatorio::kTipos) {
            const confrelatorio::Painel &d = confrelatorio::painel(t);
            QVERIFY(w->controle<QRadioButton>(d.optbase1)->isChecked());
            QVERIFY(w->controle<QRadioButton>(d.ordens.front().opt)->isChecked());
            QVERIFY(w->controle<QRadioButton>(d.optasc)->isChecked());
            for (const Filtro &f : d.filtros) {
                QVERIFY2(!w->controle<QCheckBox>(f.chk)->isChecked(), f.chk);
                QVERIFY(!w->controle<QCheckBox>(f.chk)->toolTip().isEmpty());
                for (const char *c : f.controles)
                    QVERIFY2(!w->controle<QWidget>(c)->isEnabled(), c);
                if (f.tipo == Filtro::Estatus)
                    QVERIFY(w->controle<QRadioButton>(f.controles[1])->isChecked());
            }
        }
        auto *venc = w->controle<QRadioButton>("optvencm");
        QVERIFY(!venc->isEnabled());
        for (const char *chk : {"chkdatab", "chkestatusb", "chkdestinob", "chkorigemb"})
            w->controle<QCheckBox>(chk)->click();
        QVERIFY(!venc->isEnabled());
        QVERIFY(w->controle<QRadioButton>("optdatacadm")->isChecked());
    }

    // Every filter switch: ticked enables its controls, cleared disables
    // them; dates, options and texts stay as they were.
    void switches()
    {
        frmconfrelatorio *w = abrir(Tipo::Receber);
        for (Tipo t : confrelatorio::kTipos) {
            // Brings each panel to the front before its switches are clicked.
            abrir(t);
            for (const Filtro &f : confrelatorio::painel(t).filtros) {
                auto *chk = w->controle<QCheckBox>(f.chk);
                chk->click();
                for (const char *c : f.controles)
                    QVERIFY2(w->controle<QWidget>(c)->isEnabled(), c);
                switch (f.tipo) {
                case Filtro::Datas:
                    // A leap day, which the box must keep unchanged through disable and enable.
                    w->controle<DateBox>(f.controles[0])->setDate(QDate(2024, 2, 29));
                    break;
                case Filtro::Estatus:
                    w->controle<QRadioButton>(f.controles[2])->click();
                    break;
                case Filtro::Caixa:
                    w->controle<QComboBox>(f.controles[0])->setEditText(u("Zé"));
                    break;
                }
                // The second click clears the switch; the values set just before must survive.
                chk->click();
                for (const char *c : f.controles)
                    QVERIFY2(!w->controle<QWidget>(c)->isEnabled(), c);
                switch (f.tipo) {
                case Filtro::Datas:
                    QCOMPARE(w->controle<DateBox>(f.controles[0])->date(), QDate(2024, 2, 29));
                    break;
                case Filtro::Estatus:
                    QVERIFY(w->controle<QRadioButton>(f.controles[2])->isChecked());
                    break;
                case Filtro::Caixa:
                    QCOMPARE(w->controle<QComboBox>(f.controles[0])->currentText(), u("Zé"));
                    break;
                }
            }
        }
        // With no customers, ticking the filter enables an empty box.
        w->controle<QCheckBox>("chkclir")->click();
        QVERIFY(w->controle<QComboBox>("cboclir")->isEnabled());
        QCOMPARE(w->controle<QComboBox>("cboclir")->count(), 0);
    }

    // The pick-only boxes refuse typing; the others take it.
    void pickOnlyBoxes()
    {
        inserir("banco", "banco", {"Caixa"});
        frmconfrelatorio *w = nullptr;
        // Opens every panel so that w is the window and each box has been loaded.
        for (Tipo t : confrelatorio::kTipos)
            w = abrir(t);
        // Ticks the filters so their boxes are enabled and can take focus and keys.
        for (const char *chk : {"chkclir", "chkorigemr", "chkfornecedorp", "chkorigemp", "chkorigemb", "chkprodutoe",
                                "chkfornecedore", "chkdescricaor"})
            w->controle<QCheckBox>(chk)->click();
        struct Caso {
            const char *cbo;
            bool digita;
        };
        for (const Caso &c : {Caso{"cboclir", false}, Caso{"cboorigemr", false}, Caso{"cbofornecedorp", false},
                              Caso{"cboorigemp", false}, Caso{"cboorigemb", true}, Caso{"cboprodutoe", true},
                              Caso{"cbofornecedore", true}, Caso{"cbodescricaor", true}}) {
            auto *box = w->controle<QComboBox>(c.cbo);
            const QString antes = box->currentText();
            box->lineEdit()->setFocus();
            // Moves the cursor to the end without selecting, so accepted keys are appended and
            // give the old text plus "xy".
            box->lineEdit()->end(false);
            QTest::keyClicks(box->lineEdit(), "xy");
            QCOMPARE(box->currentText(), c.digita ? antes + "xy" : antes);
        }
    }

    // A second opener shows its panel in front of the first, which keeps
    // its choices; the clause and direction come from the options alone.
    void secondOpenerAndOrder()
    {
        frmconfrelatorio *w = abrir(Tipo::Pagar);
        QVERIFY(w->pic(Tipo::Pagar)->isVisible());
        QVERIFY(!w->pic(Tipo::Receber)->isVisible());
        w->controle<QCheckBox>("chkdatap")->click();
        w->controle<DateBox>("cbodata1p")->setDate(QDate(2024, 1, 1));
        w->controle<QRadioButton>("optvalorp")->click();
        w->controle<QRadioButton>("optdescp")->click();

        QCOMPARE(abrir(Tipo::Receber), w);
        QVERIFY(w->pic(Tipo::Pagar)->isVisible() && w->pic(Tipo::Receber)->isVisible());
        QCOMPARE(frente(w), w->pic(Tipo::Receber));
        abrir(Tipo::Pagar);
        QCOMPARE(frente(w), w->pic(Tipo::Pagar));
        QVERIFY(w->controle<QCheckBox>("chkdatap")->isChecked());
        QCOMPARE(w->controle<DateBox>("cbodata1p")->date(), QDate(2024, 1, 1));

        w->ordenar(Tipo::Pagar);
        // Value order and descending come from the payables options chosen above.
        QCOMPARE(w->orderbyrelatorio, u("order by valor"));
        QCOMPARE(w->ordemrelatorio, u("DESC"));
        w->ordenar(Tipo::Receber);
        // The receivables panel was left at its defaults: date, ascending.
        QCOMPARE(w->orderbyrelatorio, u("order by data"));
        QCOMPARE(w->ordemrelatorio, u("ASC"));
        // The stock's party column follows "Baseado em:".
        w->controle<QRadioButton>("optfornecedore")->click();
        // Choosing the supplier option orders by "cliente", and the entry option orders by
        // "fornecedor".
        QCOMPARE(w->clausulaordem(Tipo::Estoque), u("order by cliente"));
        w->controle<QRadioButton>("optentrada")->click();
        QCOMPARE(w->clausulaordem(Tipo::Estoque), u("order by fornecedor"));
    }
};

FENVORA_TEST_MAIN(FrmconfrelatorioTest)
#include "frmconfrelatorio_test.moc"
