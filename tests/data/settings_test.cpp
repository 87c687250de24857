#include "data/settings.h"
#include "testenv.h"

#include <QSet>

using namespace settings;

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void defaults()
    {
        QCOMPARE(get(key::RedeLocal), QString("SemRede"));
        QCOMPARE(get(key::MostrarP), QString::fromUtf8("Pendentes e Concluídos"));
        QCOMPARE(get(key::ExibirDicaDoDia), QString("1"));
        QCOMPARE(get(key::ManutencaoBD), QString("Nunca foi realizado"));
        QCOMPARE(get(key::AtualizarSaldo, "0"), QString("0")); // the reader's own default
        QVERIFY(!has(kConfig, "RedeLocal"));
    }

    void keysIgnoreCase()
    {
        set(kConfig, "VisualizarDadosbancario", "2");
        QCOMPARE(get(key::VisualizarDadosBancario), QString("2"));
        set(key::VisualizarDadosBancario, "1"); // rewritten, not doubled
        QCOMPARE(get(kConfig, "VISUALIZARDADOSBANCARIO", "x"), QString("1"));
    }

    void emptyIsAValue()
    {
        set(key::Nome, "");
        QCOMPARE(get(key::Nome), QString());
        QVERIFY(has(kReport, "nome"));
    }

    void sectionsAndApplicationsApart()
    {
        set(kConfig, "nome", "config");
        set(key::Nome, "relatorio");
        set(kConfig, "ManutencaoBD", "hoje"); // under the program's own title
        QCOMPARE(get(key::Nome), QString("relatorio"));
        QCOMPARE(get(kConfig, "nome", ""), QString("config"));
        QCOMPARE(get(key::ManutencaoBD), QString("Nunca foi realizado"));
        set(kTips, "Exibir dica do dia", "0");
        QCOMPARE(get(key::ExibirDicaDoDia), QString("0"));
        QCOMPARE(get(kConfig, "Exibir dica do dia", "d"), QString("d"));
    }

    void tableHasEveryKeyOnce()
    {
        int n = 0;
        const Key *const *all = allKeys(&n);
        QSet<QString> seen;
        for (int i = 0; i < n; ++i) {
            const QString id = QString::fromUtf8(all[i]->app ? all[i]->app : "") + "|" +
                               QString::fromUtf8(all[i]->section) + "|" + QString::fromUtf8(all[i]->name).toLower();
            QVERIFY2(!seen.contains(id), qPrintable(id));
            seen.insert(id);
        }
        QVERIFY(n >= 48);
    }
};

FENVORA_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
