/*
 * Tests label printing. It covers frmConfEtiqueta's model presets and number boxes,
 * rlt_Etiquetas::saltos' count of labels to skip, where label texts land on the recorded page, the
 * refusal and error dialogs, and a multi-page PDF. Each test starts from a fresh environment and
 * touches the ledger database. pessoa inserts clients and janela shows the window over every
 * client with a model chosen. cleanup unloads the form, runs deferred deletes and restores system
 * printing.
 */
#include "data/conexao.h"
#include "ledgertest.h"
#include "output/frmconfetiqueta.h"
#include "output/impressora.h"
#include "output/modetiquetas.h"
#include "output/rlt_etiquetas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using ledgertest::db;

namespace {

// 1440 units per inch over 25.4 mm per inch gives about 56.69 units per millimetre, the unit of
// the recorded positions.
const double kMm = 1440 / 25.4;

// City, state and phone take a QVariant so a test can leave them null.
void pessoa(const QString &nome, const QVariant &cidade, const QVariant &estado, const QVariant &tel)
{
    data::insert(db(), "cliente",
                 {{"nome", nome},
                  {"endereco", "Rua " + nome},
                  {"bairro", "Centro"},
                  {"cidade", cidade},
                  {"estado", estado},
                  {"tel", tel},
                  {"tipo", "f"}});
}

frmConfEtiqueta *janela(const QString &modelo)
{
    auto *w = forms::form<frmConfEtiqueta>();
    w->show();
    w->carregarsql("Select * from cliente");
    w->cmbModelo->setCurrentText(modelo);
    return w;
}

// Returns the first text item equal to the given text, or nullptr when none matches.
const printing::Printed *find(const printing::Recording &rec, const QString &text)
{
    for (const printing::Printed &p : rec.items)
        if (p.kind == printing::Printed::Text && p.text == text)
            return &p;
    return nullptr;
}

} // namespace

class EtiquetasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        db();
    }
    void cleanup()
    {
        forms::unload<frmConfEtiqueta>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        printing::printToSystem();
    }

    void opensOnTheDefaultModel()
    {
        auto *w = forms::form<frmConfEtiqueta>();
        QCOMPARE(w->windowTitle(), QString("Configura Etiqueta"));
        // Five models are offered; the default shows its sizes with comma decimals.
        QCOMPARE(w->cmbModelo->count(), 5);
        QCOMPARE(w->cmbModelo->currentText(), QString("Pimaco 6082/6182/6282/62582"));
        const QStringList shown{w->txtAltura->text(), w->txtLargura->text(), w->txtMSup->text(),
                                w->txtMInf->text(),   w->txtMEsq->text(),    w->txtColunas->text(),
                                w->txtLinIni->text(), w->txtColIni->text()};
        QCOMPARE(shown, (QStringList{"33,9", "106,3", "21,2", "21,2", "4", "2", "1", "1"}));
        QVERIFY(w->chkVisualizar->isChecked());

        // A model chosen after editing the boxes overwrites the geometry, not
        // the first label.
        w->txtAltura->setText("99");
        w->txtColunas->setText("7");
        w->txtLinIni->setText("3");
        w->txtColIni->setText("2");
        // The preset replaces height and column count, while the start row and column typed by
        // hand stay.
        w->cmbModelo->setCurrentText("Pimaco 6084/6184/6284");
        QCOMPARE(w->txtAltura->text(), QString("84,7"));
        QCOMPARE(w->txtColunas->text(), QString("2"));
        QCOMPARE(w->txtLinIni->text(), QString("3"));
        QCOMPARE(w->txtColIni->text(), QString("2"));
        // Another text applies no preset: the last one shows again.
        w->txtAltura->setText("5");
        w->carregarEtiquetas("Pimaco 9999");
        QCOMPARE(w->txtAltura->text(), QString("84,7"));
        QCOMPARE(modEtiquetas::atual.papel, QString("Carta"));
    }

    // Decimal boxes fall back to 0 on bad input. Whole-number boxes fall back to 1, for letters or
    // values beyond 16 bits, and round halves to even (2,5 to 2; 3,5 to 4).
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma") << "txtAltura"
                               << "33,9"
                               << "33,9";
        QTest::newRow("dot reads as the decimal sign") << "txtMSup"
                                                       << "33.9"
                                                       << "33,9";
        QTest::newRow("blanks") << "txtLargura"
                                << " 12 "
                                << "12";
        QTest::newRow("letters") << "txtAltura"
                                 << "abc"
                                 << "0";
        QTest::newRow("empty") << "txtMEsq"
                               << ""
                               << "0";
        QTest::newRow("two separators") << "txtMInf"
                                        << "1.234,5"
                                        << "0";
        QTest::newRow("whole rounds up") << "txtColunas"
                                         << "3,7"
                                         << "4";
        QTest::newRow("half to even, down") << "txtColunas"
                                            << "2,5"
                                            << "2";
        QTest::newRow("half to even, up") << "txtLinIni"
                                          << "3,5"
                                          << "4";
        QTest::newRow("beyond 16 bits") << "txtColIni"
                                        << "40000"
                                        << "1";
        QTest::newRow("whole letters") << "txtColunas"
                                       << "x"
                                       << "1";
    }
    void numberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto *w = forms::form<frmConfEtiqueta>();
        auto *b = w->findChild<QLineEdit *>(box);
        QVERIFY(b);
        b->setText(typed);
        w->validarnumero(b);
        QCOMPARE(b->text(), shown);
    }

    // saltos is (linha - 1) * colunas + (coluna - 1), with linha and coluna raised to 1 and coluna
    // lowered to colunas. Example: 3 columns, row 2, column 5 gives 3 + 2 = 5. The result must fit
    // 32767, so 16384 rows of 2 columns (32768) gives -1. Columns outside 1 to 255 also give -1.
    void skips_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("saltos");
        QTest::newRow("first label") << 3 << 1 << 1 << 0;
        QTest::newRow("row 2, column 3") << 3 << 2 << 3 << 5;
        QTest::newRow("column past the count") << 3 << 2 << 5 << 5;
        QTest::newRow("below 1 counts as 1") << 3 << 0 << -2 << 0;
        QTest::newRow("last skip that fits") << 2 << 16384 << 2 << 32767;
        QTest::newRow("one skip too many") << 2 << 16385 << 1 << -1;
        QTest::newRow("no columns") << 0 << 1 << 1 << -1;
        QTest::newRow("255 columns") << 255 << 1 << 300 << 254;
        QTest::newRow("256 columns") << 256 << 1 << 1 << -1;
    }
    void skips()
    {
        QFETCH(int, colunas);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(int, saltos);
        QString why;
        QCOMPARE(rlt_Etiquetas::saltos(colunas, linha, coluna, &why), saltos);
        // A reason is written exactly when the count is refused.
        QCOMPARE(why.isEmpty(), saltos >= 0);
    }

    void labelsAfterTheUsedOnes()
    {
        pessoa("Ana", "São Paulo", "SP", "01310100");
        pessoa("Bia", "Rio", QVariant(), "2001-000");
        pessoa("Caio", QVariant(), "MG", QVariant());
        // 12240 by 15840 units is 8.5 by 11 inches, matching the Letter paper checked below.
        auto rec = printing::record(12240, 15840);
        frmConfEtiqueta *w = janela("Pimaco 6080/6180");
        w->txtLinIni->setText("2");
        w->txtColIni->setText("5"); // past the three columns: the last one
        w->chkVisualizar->setChecked(false);
        w->cmdImprimir->click();
        QVERIFY(dlg::shown().isEmpty()); // no preview, no printer dialog
        QCOMPARE(rec->ended, 1);
        QCOMPARE(rec->setup.paper, QPageSize::Letter);

        // Five labels stay blank; Ana is on the sixth (row 2, column 3).
        const printing::Printed *ana = find(*rec, "Ana");
        QVERIFY(ana && ana->bold);
        // x is the 4.8 mm margin plus two columns of 69.8 mm, and y is the 12.7 mm margin plus one
        // row of 25.4 mm, each plus the 240 offset.
        QVERIFY(qAbs(ana->x - ((4.8 + 2 * 69.8) * kMm + 240)) < 1);
        QVERIFY(qAbs(ana->y - ((12.7 + 25.4) * kMm + 240)) < 1);
        // "01310100" prints as "01310-100".
        QVERIFY(find(*rec, "01310-100")); // the postal code keeps its leading zero
        QVERIFY(find(*rec, "São Paulo / SP"));
        QVERIFY(find(*rec, "Rua Ana"));
        // Bia opens the third row; a missing state or city still joins.
        const printing::Printed *bia = find(*rec, "Bia");
        QVERIFY(qAbs(bia->x - (4.8 * kMm + 240)) < 1);
        QVERIFY(qAbs(bia->y - ((12.7 + 2 * 25.4) * kMm + 240)) < 1);
        QVERIFY(find(*rec, "Rio / ") && find(*rec, " / MG") && find(*rec, "2001-000"));
        // Each label prints five texts, and Caio's missing postal code removes one: 3 * 5 - 1 =
        // 14.
        QCOMPARE(int(rec->texts(1).size()), 3 * 5 - 1); // Caio has no postal code
        QVERIFY(!forms::loaded<frmConfEtiqueta>() || w->isHidden());
    }

    void previewFirstAndStartBelowOne()
    {
        pessoa("Ana", "Rio", "RJ", "20040002");
        auto rec = printing::record(12240, 15840);
        frmConfEtiqueta *w = janela("Pimaco 6081/6181/6281/62581");
        // Row 0 and column -3 count as 1, so Ana lands on the first label. The preview is shown
        // because chkVisualizar starts checked.
        w->txtLinIni->setText("0");
        w->txtColIni->setText("-3");
        w->cmdImprimir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].kind, QString("preview"));
        const printing::Printed *ana = find(*rec, "Ana");
        QVERIFY(qAbs(ana->x - (4.8 * kMm + 240)) < 1);
        QVERIFY(qAbs(ana->y - (12.7 * kMm + 240)) < 1);
    }

    void refusedAndFailed()
    {
        pessoa("Ana", "Rio", "RJ", "20040002");
        auto rec = printing::record(12240, 15840);
        frmConfEtiqueta *w = janela("Pimaco 6080/6180");
        // 300 columns is refused before any page is begun, and the window stays open.
        w->txtColunas->setText("300");
        w->cmdImprimir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(dlg::shown()[0].text, QString("O número de colunas deve estar entre 1 e 255!"));
        QCOMPARE(rec->begun, 0);
        QVERIFY(w->isVisible()); // stays open to be corrected

        dlg::clearShown();
        w->txtColunas->setText("3");
        // (11000 - 1) * 3 = 32997 skips, which is past 32767, so the print is refused.
        w->txtLinIni->setText("11000"); // 32,997 labels to skip
        w->cmdImprimir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(rec->begun, 0);

        dlg::clearShown();
        w->txtLinIni->setText("1");
        // An unknown table makes the query fail, and its error is shown with the "Ocorreu o
        // seguinte erro: " prefix.
        w->carregarsql("Select * from ninguem");
        w->cmdImprimir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(rec->begun, 0);

        // An empty register: the report has no records to print.
        dlg::clearShown();
        db().exec("DELETE FROM cliente");
        w->carregarsql("Select * from cliente");
        w->cmdImprimir->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"Não há registros a imprimir"});
        QCOMPARE(rec->begun, 0);
    }

    void sheetToPdf()
    {
        // 25 clients at 14 labels a sheet need two pages.
        for (int i = 0; i < 25; ++i)
            pessoa(QString("Pessoa %1").arg(i), "Curitiba", "PR", "80010000");
        const QString path = testenv::root() + "/etiquetas.pdf";
        printing::printToPdf(path);
        frmConfEtiqueta *w = janela("Pimaco 6082/6182/6282/62582");
        w->chkVisualizar->setChecked(false);
        w->cmdImprimir->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // 14 labels a sheet (7 rows of 2): two pages.
        QCOMPARE(int(pdf.count("/Type /Page") - pdf.count("/Type /Pages")), 2);
    }
};

FENVORA_TEST_MAIN(EtiquetasTest)
#include "etiquetas_test.moc"
