/*
 * Tests the projecao logic without the window. mesEscolhido turns month and year texts into a
 * date, DaysInMonth and porDia supply the day count and division, and projetar reads a month's
 * concluded entries into a Projecao of goal, effected amount and days. estatus and resultado word
 * a Projecao as plain text or HTML, while escrever and imprimir wrap it in the report file and
 * print layouts. escrito writes through LineWriter and report::File, then reads the file back,
 * returning an empty list if open or commit fails. The clock is fixed at 15 March 2024.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "forecast/projecao.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "testenv.h"

using projecao::Forma;
using projecao::Livro;
using projecao::Projecao;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Converts whole reais to Money by way of cents, so reais(200) holds 20000 cents.
Money reais(qint64 r)
{
    return Money::fromCents(r * 100);
}

void add(Livro l, const QString &dataText, const QString &estatus, const QVariant &valor,
         const QString &vencimento = QString())
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", estatus}, {"data", dataText}, {"valor", valor}, {"vencimento", vencimento}});
}

QStringList escrito(Livro l, report::Format f, const QString &corpo)
{
    const QString path = testenv::root() + (f == report::Format::Html ? "/p.html" : "/p.txt");
    textfile::LineWriter w(path);
    if (!w.open())
        return {};
    report::File file(w, f);
    projecao::escrever(file, l, corpo);
    if (!w.commit())
        return {};
    return textfile::readLines(path);
}

} // namespace

class ProjecaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        appclock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    }

    // Month texts in any case; a text naming no month gives none.
    void months()
    {
        // Month names match in any case, but the cedilla is required, so "Marco" gives nothing. An
        // empty, lettered, "%" or three-digit year also gives nothing.
        QCOMPARE(projecao::mesEscolhido("julho", "2026"), std::optional<QDate>(QDate(2026, 7, 1)));
        QCOMPARE(projecao::mesEscolhido(u("MARÇO"), "2026"), std::optional<QDate>(QDate(2026, 3, 1)));
        QCOMPARE(projecao::mesEscolhido("dezembro", "2150"), std::optional<QDate>(QDate(2150, 12, 1)));
        for (const auto &[m, a] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"", "2026"}, {"Marco", "2026"}, {"Maio", ""}, {"Maio", "20x6"}, {"Maio", "202"}, {"Maio", "%"}})
            QCOMPARE(projecao::mesEscolhido(u(m), u(a)), std::nullopt);
        QCOMPARE(projecao::DaysInMonth(QDate(2024, 2, 10)), 29);
        QCOMPARE(projecao::DaysInMonth(QDate(2023, 2, 1)), 28);
        QCOMPARE(projecao::DaysInMonth(QDate(2024, 12, 31)), 31);
    }

    // Quotients kept to four decimals, half away from zero.
    void perDay()
    {
        // Units carry four decimals, so 200,00 / 30 = 6,66666… rounds to 66667 units. One unit
        // over 2 rounds away from zero to 1, and one unit over 3 rounds to 0. An overflowed value
        // stays overflowed.
        QCOMPARE(projecao::porDia(reais(200), 30), Money::fromUnits(66667));
        QCOMPARE(projecao::porDia(-reais(200), 30), Money::fromUnits(-66667));
        QCOMPARE(projecao::porDia(Money::fromUnits(1), 2), Money::fromUnits(1));
        QCOMPARE(projecao::porDia(Money::fromUnits(-1), 2), Money::fromUnits(-1));
        QCOMPARE(projecao::porDia(Money::fromUnits(1), 3), Money());
        QVERIFY(projecao::porDia(Money::overflow(), 30).overflowed());
    }

    // Status line and days of the month, and the whole plain text.
    void statusAndDays_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<qint64>("meta");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("metaDiaria");
        QTest::addColumn<QString>("media");
        QTest::addColumn<int>("dias");
        // Setembro 2026 holds 150 concluded (30 days).
        QTest::newRow("shortfall") << "Setembro"
                                   << "2026" << qint64(200) << u("Faltam R$ 50,00 para atingir sua meta!") << "R$ 6,67"
                                   << "R$ 5,00" << 30;
        // The month name in other cases gives the same figures, now with 50,00 to spare or met
        // exactly.
        QTest::newRow("surplus") << "setembro"
                                 << "2026" << qint64(100) << u("A meta foi atingida com sobra de R$ 50,00") << "R$ 3,33"
                                 << "R$ 5,00" << 30;
        QTest::newRow("exact") << "SETEMBRO"
                               << "2026" << qint64(150) << u("A meta foi atingida!") << "R$ 5,00"
                               << "R$ 5,00" << 30;
        QTest::newRow("zero goal, no rows") << "Maio"
                                            << "2030" << qint64(0) << u("A meta foi atingida!") << "R$ 0,00"
                                            << "R$ 0,00" << 31;
        // May 2030 holds no rows, so nothing is effected. The goal of 62 over 31 days gives 2,00 a
        // day.
        QTest::newRow("no rows") << "Maio"
                                 << "2030" << qint64(62) << u("Faltam R$ 62,00 para atingir sua meta!") << "R$ 2,00"
                                 << "R$ 0,00" << 31;
        // 58 concluded on 2024/02/29 over 29 days gives 2,00 a day and meets a goal of 58.
        QTest::newRow("leap February") << "Fevereiro"
                                       << "2024" << qint64(58) << u("A meta foi atingida!") << "R$ 2,00"
                                       << "R$ 2,00" << 29;
        // "31,00" given as text counts as 31 and "abc" adds nothing. With a zero goal, all 31,00
        // is surplus, and 31/31 gives 1,00 a day.
        QTest::newRow("December") << "dezembro"
                                  << "2025" << qint64(0) << u("A meta foi atingida com sobra de R$ 31,00") << "R$ 0,00"
                                  << "R$ 1,00" << 31;
    }
    void statusAndDays()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(qint64, meta);
        QFETCH(QString, status);
        QFETCH(QString, metaDiaria);
        QFETCH(QString, media);
        QFETCH(int, dias);
        // Both ledgers get identical rows, so each must project the same figures from its own
        // table.
        for (const Livro l : {Livro::Pagar, Livro::Receber}) {
            add(l, "2026/09/01", u("Concluído"), 100);
            add(l, "2026/09/30", u("concluído"), 50, "2026/10/05");   // due in another month: counts
            add(l, "2026/09/02", "Pendente", 70);                     // pending: never
            add(l, "2026/08/31", u("Concluído"), 1000, "2026/09/10"); // entered in August: never
            add(l, "2026/10/01", u("Concluído"), 1000);
            add(l, "2024/02/29", u("Concluído"), 58);
            add(l, "2025/12/31", u("Concluído"), "31,00");
            add(l, "2025/12/30", u("Concluído"), "abc"); // adds nothing
        }
        for (const Livro l : {Livro::Pagar, Livro::Receber}) {
            // Every data row names a real month, so projetar must return a value.
            const std::optional<Projecao> p = projecao::projetar(data::conexao(), l, mes, ano, reais(meta));
            QVERIFY(p);
            QCOMPARE(p->dias, dias);
            QCOMPARE(projecao::estatus(*p), status);
            const QString palavra = l == Livro::Pagar ? "despesas" : "receitas";
            // The plain form separates its lines with CRLF and starts with an empty line, hence
            // the leading "" in the expected list.
            const QStringList t = projecao::resultado(l, *p, mes, ano, Forma::Texto).split("\r\n");
            QCOMPARE(t,
                     (QStringList{"", u("Valor da projeção: ") + fmt::moneyRS(reais(meta)),
                                  u("Meta diária: ") + metaDiaria, u("Valor Efetivado: ") + fmt::moneyRS(p->efetivado),
                                  u("Média diária efetivada: ") + media, "Estatus: " + status, "",
                                  u("Informações Adicionais "), u("Data escolhida: Mês de ") + mes + " de " + ano,
                                  u("Dias no mês: ") + QString::number(dias) + " dias ",
                                  u("* Está projeção é baseada apenas em ") + palavra + u(" concluídas.")}));
        }
    }

    // The HTML form: the same figures, the selector texts escaped.
    void htmlForm()
    {
        // The aggregate order is goal, effected, days: 200,00 goal, 150,00 effected, 30 days.
        const Projecao p{reais(200), reais(150), 30};
        // Figures match the plain form, while the month text is HTML-escaped.
        QCOMPARE(projecao::resultado(Livro::Receber, p, "<b>&", "2026", Forma::Html),
                 u("\r\n<b>Valor da projeção:</b> R$ 200,00<br><b>Meta diária:</b> R$ 6,67"
                   "<br><b>Valor Efetivado:</b> R$ 150,00<br><b>Média diária efetivada:</b> R$ 5,00"
                   "<br><b>Estatus:</b> Faltam R$ 50,00 para atingir sua meta!"
                   "<br><br><b>Informações Adicionais</b> <br><b>Data escolhida:</b> Mês de &lt;b&gt;&amp; de 2026"
                   "<br><b>Dias no mês:</b> 30 dias <br><br><b>* Está projeção é baseada apenas em receitas "
                   "concluídas.</b>"));
        // A month that is not one, and a read that fails.
        QCOMPARE(projecao::projetar(data::conexao(), Livro::Pagar, "Marco", "2026", Money()), std::nullopt);
        // A failed read throws DbError rather than returning nullopt.
        data::conexao().exec("DROP TABLE receber");
        QVERIFY_THROWS_EXCEPTION(data::DbError,
                                 projecao::projetar(data::conexao(), Livro::Receber, "Maio", "2026", Money()));
    }

    // Both files line by line, before any run and with unset settings.
    void files()
    {
        // Every rule in the text file is 128 dashes.
        const QString r(128, '-');
        const QStringList t = escrito(Livro::Pagar, report::Format::Text, QString());
        // An empty body leaves blank lines between the heading and the closing rule. With the
        // slogan unset, its line holds whatever settings::get returns.
        QCOMPARE(t, (QStringList{u("Projeções e Metas de despesas"), "", "Fenvora organizando a sua vida financeira!",
                                 r, "", u("Projeção e Meta"), "", "", r, "", report::generatedLine(), "", "Fenvora", "",
                                 settings::get(settings::key::Slogan), report::closingSite()}));
        const Projecao p{reais(200), reais(150), 30};
        const QStringList t2 = escrito(Livro::Receber, report::Format::Text,
                                       projecao::resultado(Livro::Receber, p, "Abril", "2026", Forma::Texto));
        QCOMPARE(t2.at(0), u("Projeções e Metas de receitas"));
        QCOMPARE(t2.mid(5, 3), (QStringList{u("Projeção e Meta"), "", u("Valor da projeção: R$ 200,00")}));
        // The text result adds ten lines to the sixteen of the empty form.
        QCOMPARE(t2.size(), 16 + 10);

        // Settings containing "&" and "<" must come out escaped in the HTML footer, in the link
        // target as well as the link text.
        settings::set(settings::key::Slogan, "Contas & <cia>");
        settings::set(settings::key::Site, "http://a.b/?x=<2>");
        const QStringList h = escrito(Livro::Receber, report::Format::Html,
                                      projecao::resultado(Livro::Receber, p, "Abril", "2026", Forma::Html));
        QCOMPARE(h.mid(0, 9), (QStringList{"<html>", "<head>", u("<title>PROJEÇÕES E METAS DE RECEITAS</title>"),
                                           u("<b><p><font face='Arial'><center>PROJEÇÕES E METAS DE RECEITAS</b><hr>"),
                                           "Fenvora organizando a sua vida financeira!<br>", "</center><br>", "<hr>",
                                           u("<b><center>Projeção e Meta</b></center>"), "<br><br>"}));
        QCOMPARE(h.at(9), QString());
        QVERIFY(h.at(10).startsWith(u("<b>Valor da projeção:</b> R$ 200,00<br>")));
        QCOMPARE(h.mid(11),
                 (QStringList{"<hr>", "</font><p><font face='Arial'><center>", report::generatedLine() + "<br>", "<br>",
                              "<b>Fenvora</b><br>", "<br>", "Contas &amp; &lt;cia&gt;<br>",
                              "<p><a href='http://a.b/?x=&lt;2&gt;'>http://a.b/?x=&lt;2&gt;</a></p><br>",
                              "</center></font></p>"}));
        // Before any run: an empty body line.
        const QStringList vazio = escrito(Livro::Pagar, report::Format::Html, QString());
        // The empty HTML form has 19 lines: the body line is blank and is directly followed by the
        // rule.
        QCOMPARE(vazio.size(), 19);
        QCOMPARE(vazio.at(9), QString());
        QCOMPARE(vazio.at(10), QString("<hr>"));
    }

    // The print on the recording canvas.
    void print()
    {
        // With a recorder installed, the default printer's output is captured item by item.
        auto rec = printing::record();
        auto c = printing::defaultPrinter();
        const Projecao p{reais(200), reais(150), 30};
        projecao::imprimir(*c, Livro::Pagar, projecao::resultado(Livro::Pagar, p, "Abril", "2026", Forma::Texto));
        QCOMPARE(rec->ended, 1);
        // The rules across the page are one text of dashes each.
        const auto regua = [](const QString &s) { return !s.isEmpty() && s.count(u'-') == s.size(); };
        QStringList t;
        for (const printing::Printed &i : rec->items)
            if (i.kind == printing::Printed::Text && !regua(i.text))
                t << i.text;
        QCOMPARE(t.mid(0, 4),
                 (QStringList{u("Projeções e Metas de despesas"), "Fenvora organizando a sua vida financeira!",
                              u("Projeção e Meta"), u("Valor da projeção: R$ 200,00")}));
        QCOMPARE(t.mid(t.size() - 3),
                 (QStringList{report::generatedLine(), "Fenvora", settings::get(settings::key::Slogan)}));
        for (const printing::Printed &i : rec->items) {
            QCOMPARE(i.font, QString("Arial"));
            // Every printed item uses Arial, and only the "Projeção e Meta" heading is bold.
            QCOMPARE(i.bold, i.text == u("Projeção e Meta"));
        }
        int rules = 0;
        for (const printing::Printed &i : rec->items)
            rules += regua(i.text) && i.text.size() > 20;
        QCOMPARE(rules, 2);
        // A rule of a mark that measures no width ends at once.
        const size_t antes = rec->items.size();
        // A rule drawn with an empty mark adds no item, since a mark of no width cannot fill the
        // line.
        modimpressao::regua(*printing::recorder(rec), QString());
        QCOMPARE(rec->items.size(), antes);
    }
};

FENVORA_TEST_MAIN(ProjecaoTest)
#include "projecao_test.moc"
