/*
 * Tests the settings store, which reads and writes values by predefined key from the key table or
 * by section and name, with defaults when nothing is stored. Each test starts from a fresh
 * environment, so every store begins empty. The tests cover names matched without case, empty
 * values, separate sections and applications, and saves that fail part way. A failed save must
 * leave the INI file on disk byte for byte as it was and the old values readable.
 */
#include "data/settings.h"
#include "filelimit.h"
#include "platform/savefile.h"
#include "testenv.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <functional>
#include <memory>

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
        // Reading a key with a default does not write that key to the store.
        QVERIFY(!has(kConfig, "RedeLocal"));
    }

    void keysIgnoreCase()
    {
        set(kConfig, "VisualizarDadosbancario", "2");
        // A value written under a differently cased name is found by the predefined key.
        QCOMPARE(get(key::VisualizarDadosBancario), QString("2"));
        set(key::VisualizarDadosBancario, "1"); // rewritten, not doubled
        QCOMPARE(get(kConfig, "VISUALIZARDADOSBANCARIO", "x"), QString("1"));
    }

    void emptyIsAValue()
    {
        set(key::Nome, "");
        // An empty value reads back as empty rather than as the default, because the key now
        // exists.
        QCOMPARE(get(key::Nome), QString());
        QVERIFY(has(kReport, "nome"));
    }

    void sectionsAndApplicationsApart()
    {
        set(kConfig, "nome", "config");
        set(key::Nome, "relatorio");
        set(kConfig, "ManutencaoBD", "hoje"); // under the program's own title
        // The same name under kConfig and under the report section holds two separate values.
        QCOMPARE(get(key::Nome), QString("relatorio"));
        QCOMPARE(get(kConfig, "nome", ""), QString("config"));
        // ManutencaoBD lives under another application title, so the kConfig value does not reach
        // it and the default stays.
        QCOMPARE(get(key::ManutencaoBD), QString("Nunca foi realizado"));
        set(kTips, "Exibir dica do dia", "0");
        QCOMPARE(get(key::ExibirDicaDoDia), QString("0"));
        QCOMPARE(get(kConfig, "Exibir dica do dia", "d"), QString("d"));
    }

    // A store that cannot be written whole keeps every old value and says why.
    void failedWriteKeepsTheStore()
    {
        // Thirty extra keys make the file large enough that cutting it at half falls inside real
        // content.
        for (int i = 0; i < 30; ++i)
            set(kConfig, QStringLiteral("chave%1").arg(i), QStringLiteral("valor número %1").arg(i));
        set(key::RedeLocal, "/dados/antigo.vldat");
        // The probe serves only to find the file path, with title() as both organisation and
        // application, so the raw bytes can be compared after each failure.
        QSettings probe(QSettings::IniFormat, QSettings::UserScope, title(), title());
        const QString file = probe.fileName();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray old = f.readAll();
        f.close();

        // Each case arms one failure before the save: a size limit at half the old file, ENOSPC
        // injected on a write step, or EIO on the sync step.
        struct Case {
            const char *name;
            std::function<void()> arm;
        };
        const Case cases[] = {
            {"cut off", [] {}},
            {"disk full",
             [] {
                 savefile::testing::inject({savefile::testing::Step::Write, ENOSPC, 100});
             }},
            {"sync",
             [] {
                 savefile::testing::inject({savefile::testing::Step::Sync, EIO});
             }},
        };
        for (const Case &c : cases) {
            QString error;
            bool ok = true;
            {
                // The limit lives only inside this block, and the injection is cleared inside it
                // too, so the checks below read the file free of both.
                std::unique_ptr<FileSizeLimit> limit;
                if (QByteArray(c.name) == "cut off")
                    limit = std::make_unique<FileSizeLimit>(old.size() / 2);
                c.arm();
                ok = set(key::RedeLocal, "/dados/novo.vldat", &error);
                savefile::testing::clear();
            }
            QVERIFY2(!ok, c.name);
            QVERIFY2(!error.isEmpty(), c.name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // After every kind of failure the file must be unchanged and both the old and the
            // untouched values still readable.
            QVERIFY2(f.readAll() == old, c.name);
            f.close();
            QCOMPARE(get(key::RedeLocal), QString("/dados/antigo.vldat"));
            QCOMPARE(get(kConfig, "chave29", ""), QString::fromUtf8("valor número 29"));
        }
        // With nothing armed, the same save succeeds.
        QVERIFY(set(key::RedeLocal, "/dados/novo.vldat"));
        QCOMPARE(get(key::RedeLocal), QString("/dados/novo.vldat"));
    }

    // A value the store already holds is not written again: nothing can fail.
    void unchangedValueNotRewritten()
    {
        QVERIFY(set(key::RedeLocal, "/dados/livro.vldat"));
        savefile::testing::inject({savefile::testing::Step::Write, ENOSPC});
        QString error;
        // Setting the value already held returns true although any write would fail; a new value
        // fails and leaves the old one in place.
        const bool same = set(key::RedeLocal, "/dados/livro.vldat", &error);
        const bool other = set(key::RedeLocal, "/dados/outro.vldat");
        savefile::testing::clear();
        QVERIFY2(same, qPrintable(error));
        QVERIFY(!other);
        QCOMPARE(get(key::RedeLocal), QString("/dados/livro.vldat"));
    }

    // Values of the same size written one after another are each read back.
    void quickRewritesAreSeen()
    {
        // The values alternate between "0" and "1", equal in length, and each read must see the
        // last write.
        for (int i = 0; i < 40; ++i) {
            const QString v = i % 2 ? "1" : "0";
            QVERIFY(set(key::AlertasVencimento, v));
            QCOMPARE(get(key::AlertasVencimento), v);
        }
    }

    void tableHasEveryKeyOnce()
    {
        int n = 0;
        const Key *const *all = allKeys(&n);
        QSet<QString> seen;
        for (int i = 0; i < n; ++i) {
            // The identity joins the application (empty when null), the section and the
            // lower-cased name, because names are matched without case.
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
