#include "data/conexao.h"
#include "ledgertest.h"
#include "stock/compromissos.h"
#include "testenv.h"

using ledgertest::db;
using namespace compromissos;

namespace {

// Inserts directly through data::insert rather than adicionar, so a test can store any date text,
// including an empty one.
void novo(const QString &data, const QString &titulo, const QString &hora = "10:00", const QString &local = "Sala")
{
    data::insert(db(), "compromisso",
                 {{"data", data}, {"hora", hora}, {"titulo", titulo}, {"local", local}, {"descricao", "d"}});
}

// Reads "titulo" in the recordset's own order, so comparisons check the order the query returns.
QStringList titulosDe(const data::Recordset &rs)
{
    QStringList out;
    const data::RowStore &s = rs.store();
    for (int r = 0; r < s.rows(); ++r)
        out << s.text(r, s.column("titulo"));
    return out;
}

// Fetches one column of the row whose title matches exactly under COLLATE BINARY, so letter case
// and accents count. The column name is placed inside brackets, and only test literals are passed.
QVariant coluna(const QString &titulo, const QString &col)
{
    return db().scalar("SELECT [" + col + "] FROM compromisso WHERE titulo = ? COLLATE BINARY", {titulo});
}

} // namespace

class CompromissosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    // dias gives the signed day difference from the reference 2026-03-15 to a stored "yyyy/mm/dd"
    // date, followed by " dias". For example, 2027/03/15 gives 365, because 2026 to 2027 crosses
    // no 29 February. Empty text, non-dates and the displayed dd/mm/yyyy form all give an empty
    // string.
    void dayCount_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("dias");
        QTest::newRow("today") << "2026/03/15"
                               << "0 dias";
        QTest::newRow("yesterday") << "2026/03/14"
                                   << "-1 dias";
        QTest::newRow("tomorrow") << "2026/03/16"
                                  << "1 dias";
        QTest::newRow("across a year") << "2027/03/15"
                                       << "365 dias";
        QTest::newRow("ten days ago, other month") << "2026/03/05"
                                                   << "-10 dias";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a date") << "amanhã"
                                    << "";
        QTest::newRow("shown form is not a stored date") << "15/03/2026"
                                                         << "";
    }
    void dayCount()
    {
        QFETCH(QString, data);
        QFETCH(QString, dias);
        QCOMPARE(compromissos::dias(data, QDate(2026, 3, 15)), dias);
    }

    // Time, title and place lose their outer blanks; the description keeps
    // everything; the date is stored "yyyy/mm/dd" or empty; an edit leaves the title out.
    void columnsAsWritten()
    {
        const Compromisso c{QDate(2026, 12, 1), "  14h ", "  Reunião  ", " Sala 2 ", "  linha 1\nlinha 2  \n"};
        // With true, this is the add form. It has five fields in the order data, hora, Titulo,
        // local, descricao, and the title's key is spelled "Titulo".
        const data::Fields f = colunas(c, true);
        QCOMPARE(f.size(), size_t(5));
        const QStringList nomes{"data", "hora", "Titulo", "local", "descricao"};
        const QStringList valores{"2026/12/01", "14h", "Reunião", "Sala 2", "  linha 1\nlinha 2  \n"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(f[size_t(i)].first, nomes[i]);
            QCOMPARE(f[size_t(i)].second.toString(), valores[i]);
        }
        // With false, this is the edit form: four fields, none named titulo in any letter case. An
        // invalid QDate is written as an empty string.
        const data::Fields e = colunas({QDate(), "", "x", "", ""}, false);
        QCOMPARE(e.size(), size_t(4));
        QCOMPARE(e[0].second.toString(), QString(""));
        for (const auto &[nome, valor] : e)
            QVERIFY(nome.compare("titulo", Qt::CaseInsensitive) != 0);
    }

    // adicao is true only for the caption "&Adicionar compromisso" in any letter case. The same
    // words without the ampersand count as edit mode.
    void modeFromCaption_data()
    {
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<bool>("adiciona");
        QTest::newRow("add caption") << "&Adicionar compromisso" << true;
        QTest::newRow("other case") << "&ADICIONAR COMPROMISSO" << true;
        QTest::newRow("lower case") << "&adicionar compromisso" << true;
        QTest::newRow("edit caption") << "&Editar compromisso" << false;
        QTest::newRow("without the ampersand") << "Adicionar compromisso" << false;
        QTest::newRow("anything else") << "" << false;
    }
    void modeFromCaption()
    {
        QFETCH(QString, legenda);
        QFETCH(bool, adiciona);
        QCOMPARE(adicao(legenda), adiciona);
    }

    void listQueriesAndHeaders()
    {
        novo("2026/12/31", "fim");
        novo("2026/12/01", "inicio");
        novo("2026/11/30", "antes");
        novo("2026/12/15", "meio");
        novo("", "sem data");
        QCOMPARE(titulosDe(todos(db())), (QStringList{"sem data", "antes", "inicio", "meio", "fim"}));

        const QDate d1(2026, 12, 1), d31(2026, 12, 31);
        // entre includes both bounds, and swapping the bounds selects the same rows.
        QCOMPARE(titulosDe(entre(db(), d1, d31)), (QStringList{"inicio", "meio", "fim"}));
        QCOMPARE(titulosDe(entre(db(), d31, d1)), (QStringList{"inicio", "meio", "fim"})); // reversed: same rows
        QCOMPARE(titulosDe(entre(db(), d1, d1)), QStringList{"inicio"});
        // The header shows the bounds in the order given and their signed difference: 1 to 31
        // December is 30 days, reversed it is -30, and equal bounds give 0.
        QCOMPARE(cabecalhoFiltro(d1, d31),
                 QString("Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias"));
        QCOMPARE(cabecalhoFiltro(d31, d1),
                 QString("Filtrando dados entre as datas de 31/12/2026 e 01/12/2026 - -30 dias"));
        QCOMPARE(cabecalhoFiltro(d1, d1),
                 QString("Filtrando dados entre as datas de 01/12/2026 e 01/12/2026 - 0 dias"));
        QCOMPARE(cabecalhoTodos(), QString("Exibindo todos os compromissos"));
    }

    void reportQueriesAndHeaders()
    {
        novo("2026/03/31", "hoje");
        novo("2025/03/10", "ano passado"); // the same month of another year
        novo("2026/03/01", "primeiro");
        novo("2026/04/01", "abril");
        novo("2026/03/30", "ontem");
        const QDate hoje(2026, 3, 31);
        // Geral adds no order, so the rows come back in insertion order.
        QCOMPARE(titulosDe(relatorio(db(), Relatorio::Geral, hoje)),
                 (QStringList{"hoje", "ano passado", "primeiro", "abril", "ontem"})); // as the database returns them
        // Mes needs the same month and the same year as the reference date, so 2025/03/10 is left
        // out. Dia needs the exact date.
        QCOMPARE(titulosDe(relatorio(db(), Relatorio::Mes, hoje)), (QStringList{"hoje", "primeiro", "ontem"}));
        QCOMPARE(titulosDe(relatorio(db(), Relatorio::Dia, hoje)), QStringList{"hoje"});
        QCOMPARE(relatorio(db(), Relatorio::Dia, QDate(2026, 3, 2)).recordCount(), 0);

        QCOMPARE(cabecalhoRelatorio(Relatorio::Geral, hoje), QString("Mostrando todos os compromissos "));
        QCOMPARE(cabecalhoRelatorio(Relatorio::Mes, hoje), QString("Mostrando todos os compromissos do mês - março"));
        // The day header spells out the weekday and the month in Portuguese.
        QCOMPARE(cabecalhoRelatorio(Relatorio::Dia, hoje),
                 QString("Mostrando todos os compromissos de hoje - terça-feira, 31 de março de 2026"));
        QCOMPARE(total(0), QString("Total de compromissos: 0"));
    }

    // The texts of each row, as the lists show them and as saving will write them.
    void rowTexts()
    {
        novo("2026/03/20", "Dentista", "9h", "Centro");
        novo("", "Sem data", "", "");
        const data::Recordset rs = todos(db());
        const std::vector<QStringList> l = linhas(rs.store(), QDate(2026, 3, 15));
        QCOMPARE(l.size(), size_t(2));
        QCOMPARE(l[0], (QStringList{"", "", "Sem data", "", ""}));
        QCOMPARE(l[1], (QStringList{"20/03/2026", "9h", "Dentista", "Centro", "5 dias"}));
        QCOMPARE(titulos(), (QStringList{"Data", "Hora", "Título do compromisso", "Local do compromisso", "Estatus"}));
    }

    // A title holding pattern characters or a quote reaches only its own row.
    void titleReachesOnlyItself()
    {
        // "500", "550" and "o'brien x" sit beside "50%", "5_0" and "O'Brien". A lookup by title
        // would also hit these neighbours if "%" and "_" were treated as patterns or if matching
        // ignored case.
        for (const char *t : {"50%", "500", "5_0", "550", "O'Brien", "o'brien x"})
            novo("2026/01/01", QString::fromUtf8(t));
        // Neither a prefix nor a case variant finds a row.
        QVERIFY(!ler(db(), "50").found());
        QVERIFY(!ler(db(), "o'brien").found()); // exact, letter case too
        for (const char *t : {"50%", "5_0", "O'Brien"}) {
            const QString titulo = QString::fromUtf8(t);
            data::RowImage lido = ler(db(), titulo);
            QVERIFY2(lido.found(), t);
            QCOMPARE(campos(lido).titulo, titulo);
            // The new title "ignored" is not written, because edits leave the title column out. A
            // count of 1 for the new date shows that only this row changed; each earlier edited
            // row has already been removed.
            editar(db(), lido, {QDate(2026, 2, 2), "8h", "ignored", " Novo ", "nova"});
            QCOMPARE(db().scalar("SELECT count(*) FROM compromisso WHERE data = '2026/02/02'").toInt(), 1);
            QCOMPARE(coluna(titulo, "local").toString(), QString("Novo"));
            QCOMPARE(coluna(titulo, "titulo").toString(), titulo); // an edit keeps the title

            const data::Recordset rs = todos(db());
            const QStringList antes = titulosDe(rs);
            remover(db(), imagem(rs.store(), int(antes.indexOf(titulo))));
            QStringList depois = antes;
            depois.removeOne(titulo);
            QCOMPARE(titulosDe(todos(db())), depois);
        }
    }

    // A row changed or removed after it was read is not written.
    void staleRowWritesNothing()
    {
        novo("2026/01/01", "Reunião");
        data::RowImage lido = ler(db(), "Reunião");
        // Both images are taken before the outside UPDATE changes local, so both describe a row
        // that no longer matches.
        const data::RowImage lista = imagem(todos(db()).store(), 0);
        db().exec("UPDATE compromisso SET local = 'Outra sala'");
        QVERIFY_THROWS_EXCEPTION(data::StaleRow, editar(db(), lido, {QDate(2026, 5, 5), "", "", "", ""}));
        QVERIFY_THROWS_EXCEPTION(data::StaleRow, remover(db(), lista));
        // After both StaleRow throws, the row still holds the outside change and its old date.
        QCOMPARE(coluna("Reunião", "data").toString(), QString("2026/01/01"));
        QCOMPARE(coluna("Reunião", "local").toString(), QString("Outra sala"));

        db().exec("DELETE FROM compromisso");
        // ler on a missing title returns an image with found() false. Editing with it throws
        // StaleRow and inserts nothing, so the table stays empty.
        lido = ler(db(), "Reunião");
        QVERIFY(!lido.found());
        QVERIFY_THROWS_EXCEPTION(data::StaleRow, editar(db(), lido, {QDate(2026, 5, 5), "", "", "", ""}));
        QCOMPARE(ledgertest::linhas("compromisso"), 0);
    }

    // The title is the key, compared as the engine's key compares: a second
    // row with a title it takes for the same is refused with the program's
    // message and nothing is written; another title is saved.
    void duplicateTitleRefused_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("recusado");
        // " Dentista " is trimmed before it is written, so it collides with the existing title.
        QTest::newRow("same title, blanks around") << " Dentista " << true;
        QTest::newRow("other letter case") << "DENTISTA" << true;
        QTest::newRow("an accent makes another title") << QString::fromUtf8("Dentísta") << false;
    }
    void duplicateTitleRefused()
    {
        QFETCH(QString, titulo);
        QFETCH(bool, recusado);
        adicionar(db(), {QDate(2026, 1, 1), "", "Dentista", "", ""});
        try {
            // When adicionar does not throw, the title was expected to pass and two rows exist. On
            // a refusal, exactly the program's message is expected and only the first row remains.
            adicionar(db(), {QDate(2026, 2, 1), "", titulo, "", ""});
            QVERIFY(!recusado);
            QCOMPARE(ledgertest::linhas("compromisso"), 2);
        } catch (const data::DbError &e) {
            QVERIFY(recusado);
            QCOMPARE(
                e.message(),
                QString::fromUtf8("Já existe um compromisso com o título cadastrado, por favor digite outro título!"));
            QCOMPARE(ledgertest::linhas("compromisso"), 1);
        }
        // In every case the original "Dentista" row keeps its date.
        QCOMPARE(coluna("Dentista", "data").toString(), QString("2026/01/01"));
    }
};

FENVORA_TEST_MAIN(CompromissosTest)
#include "compromissos_test.moc"
