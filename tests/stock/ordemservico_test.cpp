/*
 * Tests the printed service order: the whole layout printed by imprimir into a recording printer,
 * the linhaRotulada and regua helpers on their own, the quantidade parser, the error reports and
 * the output to a PDF file. The recording keeps each printed text with its page, position, font
 * size and boldness. linhas groups those texts into lines, and expected positions are computed
 * from metrics measured on a fresh recorder with the same font, so no sizes in printer units are
 * hard-coded. init pins the clock to kAgora, whose date and time appear in the closing line.
 * cleanup sends printing back to the system so one test's recording does not reach the next.
 */
#include "platform/clock.h"
#include "stock/ordemservico.h"
#include "testenv.h"

#include <QFile>
#include <cmath>
#include <map>

using ordemservico::Ordem;
using printing::Printed;

namespace {

// Its time is the one expected in the closing "Gerado ... às 14:05:09" line.
const QDateTime kAgora(QDate(2024, 5, 10), QTime(14, 5, 9));

// Line height, width of one column and width of one hyphen, all for a single font setting.
struct Metrics {
    double h, col, hifen;
};
Metrics metrics(double size, bool bold = false)
{
    // A separate recorder, so measuring adds nothing to the recording a test is checking.
    auto c = printing::recorder(std::make_shared<printing::Recording>());
    c->setFontName("Arial");
    c->setFontSize(size);
    c->setBold(bold);
    return {c->textHeight(), c->columnWidth(), c->textWidth("-")};
}

// Positions are sums of doubles, so they are compared with a 0.01 tolerance instead of exactly.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

// One printed line: its texts joined in order, where it stands and in what font.
struct Linha {
    int page;
    double y;
    QString text;
    std::vector<Printed> items;
};

// A new line starts on a page change or when y differs by 0.01 or more; texts at the same y are
// joined in recorded order, and non-text items are skipped. A label at x 0 and its value at column
// 30 thus form one Linha with two items.
std::vector<Linha> linhas(const printing::Recording &r)
{
    std::vector<Linha> out;
    for (const Printed &p : r.items) {
        if (p.kind != Printed::Text)
            continue;
        if (out.empty() || out.back().page != p.page || !near(out.back().y, p.y))
            out.push_back({p.page, p.y, QString(), {}});
        out.back().text += p.text;
        out.back().items.push_back(p);
    }
    return out;
}

QStringList textos(const std::vector<Linha> &ls)
{
    QStringList out;
    for (const Linha &l : ls)
        out << l.text;
    return out;
}

// How many whole hyphens fit in a width, added one after the other as the rule adds them.
int hifens(double largura, double w)
{
    int n = 0;
    for (double x = 0; x + w <= largura; x += w)
        ++n;
    return n;
}

// The seven fields are, in order, name, brand, model, serial number, description, value and
// quantity, matching the labels checked in linesAndTotals.
QStringList produto(const QString &nome, const QString &valor, const QString &qtde)
{
    return {nome, "Marca", "Modelo", "123", "Desc", valor, qtde};
}

} // namespace

class OrdemServicoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(kAgora);
    }
    void cleanup() { printing::printToSystem(); }

    // An order with nothing typed prints its whole skeleton.
    void emptyOrder()
    {
        auto rec = printing::record();
        auto p = printing::defaultPrinter();
        ordemservico::imprimir(*p, Ordem{});
        // One job, begun and ended once.
        QCOMPARE(rec->begun, 1);
        QCOMPARE(rec->ended, 1);

        const Metrics m13 = metrics(13), m13b = metrics(13, true), m11 = metrics(11);
        // Rules are expected as whole hyphens for the width at sizes 13 and 11, while the section
        // headings use a fixed 125 hyphens.
        const QString regua13(hifens(rec->width, m13.hifen), '-'), regua11(hifens(rec->width, m11.hifen), '-');
        const QString data = fmt::longDate(kAgora.date());
        const std::vector<Linha> ls = linhas(*rec);
        // With nothing typed, the telephone and customer labels print with empty values, both
        // lists print only their headings, and each total is R$ 0,00 with no space after the
        // colon.
        QCOMPARE(textos(ls),
                 (QStringList{"Telefone de contato: ", regua13, QString::fromUtf8("ORDEM DE SERVIÇO"),
                              "Nome do cliente: ", QString::fromUtf8("Data de emissão: ") + data,
                              "PRODUTOS " + QString(125, '-'), QString::fromUtf8("SERVIÇOS ") + QString(125, '-'),
                              regua11, "RESUMO", "Total de produtos:R$ 0,00",
                              QString::fromUtf8("Total de serviços:R$ 0,00"), "Total a pagar:R$ 0,00", regua11,
                              QString::fromUtf8("Gerado ") + data + QString::fromUtf8(" às 14:05:09")}));
        // Two empty lines above the telephone; the title on the line after the rule, at column 40.
        QVERIFY(near(ls[0].y, 2 * m13.h));
        QVERIFY(near(ls[1].y, 3 * m13.h));
        // Column 40 starts after 39 columns, measured in the bold size-13 font of the title.
        QVERIFY(near(ls[2].y, 4 * m13.h) && near(ls[2].items[0].x, 39 * m13b.col));
        QVERIFY(ls[2].items[0].bold && ls[2].items[0].size == 13);
        // Size 11 from the customer on; an empty line before the products heading.
        QVERIFY(near(ls[3].y, 5 * m13.h) && ls[3].items[0].size == 11 && !ls[3].items[0].bold);
        // Two line heights after the issue-date line means one empty line before the products
        // heading.
        QVERIFY(near(ls[5].y, ls[4].y + 2 * m11.h));
        QVERIFY(ls[5].items[0].bold && ls[5].items[0].size == 13);
        // With no items, the services heading comes on the very next line.
        QVERIFY(near(ls[6].y, ls[5].y + m13.h) && ls[6].items[0].bold);
        // An empty print ends the rule's line; the summary heading on the next one.
        QVERIFY(ls[7].items[0].size == 11 && !ls[7].items[0].bold);
        QVERIFY(near(ls[8].y, ls[7].y + m11.h) && ls[8].items[0].bold && ls[8].items[0].size == 13);
        // The amounts at column 25, in size 11.
        for (int i = 9; i <= 11; ++i) {
            QCOMPARE(ls[size_t(i)].items.size(), size_t(2));
            // 24 columns of offset place the amount at column 25.
            QVERIFY(near(ls[size_t(i)].items[1].x, 24 * m11.col));
            QVERIFY(ls[size_t(i)].items[1].size == 11 && !ls[size_t(i)].items[1].bold);
        }
        // The generated line follows the closing rule directly.
        QVERIFY(near(ls[13].y, ls[12].y + m11.h));
    }

    // Product and service blocks with their trimmed values, and the totals.
    void linesAndTotals()
    {
        auto rec = printing::record();
        // The Ordem fields in order are shop name, address, telephone, customer, products and
        // services; the customer keeps its blanks when printed.
        Ordem o{"Oficina", "Rua A, 1", "3333-4444", "  Ana  ", {}, {}};
        o.produtos = {produto("  Parafuso ", "R$ 10,00", "3"), produto("Motor", "R$ 123.456.789,99", "1000")};
        o.servicos = {{"Instalação", " troca ", "R$ 1.234,50"}, {"Visita", "", "0,5"}};
        QList<std::pair<ordemservico::Lista, int>> vez;
        auto p = printing::defaultPrinter();
        // The callback receives each item's list and index, all products before any service.
        ordemservico::imprimir(*p, o, [&vez](ordemservico::Lista l, int i) { vez.append({l, i}); });
        using ordemservico::Lista;
        QCOMPARE(vez, (QList<std::pair<Lista, int>>{
                          {Lista::Produtos, 0}, {Lista::Produtos, 1}, {Lista::Servicos, 0}, {Lista::Servicos, 1}}));

        const std::vector<Linha> ls = linhas(*rec);
        const QStringList t = textos(ls);
        QCOMPARE(t.mid(0, 3), (QStringList{"Oficina", "Rua A, 1", "Telefone de contato: 3333-4444"}));
        // Index 5 follows name, address, telephone, rule and title.
        QCOMPARE(t[5], QString("Nome do cliente:   Ana  ")); // the header's texts as typed
        const int p0 = int(t.indexOf("PRODUTOS " + QString(125, '-')));
        // Product values print trimmed, so "  Parafuso " becomes "Parafuso".
        QCOMPARE(t.mid(p0 + 1, 7),
                 (QStringList{"Nome do produto: Parafuso", "Marca: Marca", "Modelo: Modelo",
                              QString::fromUtf8("Nº de serie: 123"), QString::fromUtf8("Descrição: Desc"),
                              "Valor: R$ 10,00", "Quantidade: 3"}));
        const int s0 = int(t.indexOf(QString::fromUtf8("SERVIÇOS ") + QString(125, '-')));
        QCOMPARE(t.mid(s0 + 1, 6),
                 (QStringList{QString::fromUtf8("Tipo de serviço: Instalação"), QString::fromUtf8("Descrição: troca"),
                              "Valor: R$ 1.234,50", QString::fromUtf8("Tipo de serviço: Visita"),
                              QString::fromUtf8("Descrição: "), "Valor: 0,5"}));
        // An empty line after each block; the values at column 30 for products, 25 for services.
        const Metrics m11 = metrics(11);
        // p0 + 7 is the first product's quantity line and p0 + 8 the second product's name, two
        // line heights lower.
        QVERIFY(near(ls[size_t(p0 + 8)].y, ls[size_t(p0 + 7)].y + 2 * m11.h));
        QVERIFY(near(ls[size_t(p0 + 1)].items[1].x, 29 * m11.col));
        QVERIFY(near(ls[size_t(s0 + 1)].items[1].x, 24 * m11.col));

        const int r0 = int(t.indexOf("RESUMO"));
        QCOMPARE(t.mid(r0 + 1, 3), (QStringList{"Total de produtos:R$ 123.456.790.020,00",
                                                QString::fromUtf8("Total de serviços:R$ 1.235,00"),
                                                "Total a pagar:R$ 123.456.791.255,00"}));
    }

    // A label longer than its column puts the value on the next line, at the column.
    void labelledLine_data()
    {
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<bool>("mesmaLinha");
        QTest::newRow("short label") << "Valor: " << true;
        QTest::newRow("long label") << "Um rótulo bem mais comprido que a coluna 25 da página: " << false;
    }
    void labelledLine()
    {
        QFETCH(QString, rotulo);
        QFETCH(bool, mesmaLinha);
        // A recorder used directly, not through record, so the default printer is untouched.
        auto rec = std::make_shared<printing::Recording>();
        auto p = printing::recorder(rec);
        p->setFontName("Arial");
        p->setFontSize(11);
        ordemservico::linhaRotulada(*p, rotulo, 25, "x");
        const Metrics m = metrics(11);
        const auto t = rec->texts(1);
        QCOMPARE(t.size(), size_t(2));
        // Texts of page 1; the label is at the origin.
        QVERIFY(near(t[0].x, 0) && near(t[0].y, 0));
        QVERIFY(near(t[1].x, 24 * m.col));
        QVERIFY(near(t[1].y, mesmaLinha ? 0 : m.h));
        // linhaRotulada ends the line: y moves down one line height and x returns to 0.
        QVERIFY(near(p->currentY(), t[1].y + m.h) && p->currentX() == 0); // the line ended
    }

    // The rule fills the width with whole hyphens, at both sizes.
    void rule_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("width");
        QTest::newRow("13, A4") << 13.0 << 11186.0;
        QTest::newRow("11, A4") << 11.0 << 11186.0;
        // A narrow width checks that the hyphen count follows the width and not a fixed length.
        QTest::newRow("11, narrow") << 11.0 << 3001.0;
    }
    void rule()
    {
        QFETCH(double, size);
        QFETCH(double, width);
        auto rec = std::make_shared<printing::Recording>();
        rec->width = width;
        auto p = printing::recorder(rec);
        p->setFontName("Arial");
        p->setFontSize(size);
        p->print("abc", false); // the rule starts at the left edge whatever came before
        ordemservico::regua(*p);
        const Metrics m = metrics(size);
        const auto t = rec->texts(1);
        // One text of as many hyphens as fit.
        const int n = hifens(width, m.hifen);
        QCOMPARE(int(t.size()), 2);
        QCOMPARE(t[1].text, QString(n, '-'));
        QVERIFY(near(t[1].x, 0) && near(t[1].y, 0));
        // Unlike linhaRotulada, regua leaves the line open: x sits after the last hyphen and y is
        // unchanged.
        QVERIFY(near(p->currentX(), n * m.hifen) && p->currentY() == 0); // the line goes on
    }

    // An order longer than a page goes on at the top of the next pages, with nothing repeated.
    void longOrder()
    {
        auto rec = printing::record();
        Ordem o;
        // Forty products of seven lines each overflow a page at least twice.
        for (int i = 0; i < 40; ++i)
            o.produtos.push_back(produto(QString("Produto %1").arg(i), "R$ 1,00", "1"));
        auto p = printing::defaultPrinter();
        ordemservico::imprimir(*p, o);
        QCOMPARE(rec->ended, 1);
        QVERIFY(p->page() >= 3);
        const Metrics m13 = metrics(13);
        const std::vector<Linha> ls = linhas(*rec);
        QCOMPARE(textos(ls).count(QString::fromUtf8("ORDEM DE SERVIÇO")), 1);
        QCOMPARE(textos(ls).filter("PRODUTOS").size(), 1);
        int primeiro = 0;
        for (size_t i = 0; i < ls.size(); ++i) {
            // No line's bottom passes the page height.
            QVERIFY(ls[i].y + m13.h <= rec->height);
            if (i > 0 && ls[i].page != ls[i - 1].page) {
                QCOMPARE(ls[i].page, ls[i - 1].page + 1);
                QVERIFY(near(ls[i].y, 0));                      // no header on the new page
                // A break happens only when fewer than three line heights remained below the
                // previous line.
                QVERIFY(ls[i - 1].y + 3 * m13.h > rec->height); // the page was full
                ++primeiro;
            }
        }
        // Every page change goes to the next page, so the changes number one fewer than the pages.
        QCOMPARE(primeiro, p->page() - 1);
        // Every labelled line keeps its column, on whatever page it falls.
        const double col30 = 29 * metrics(11).col;
        int rotuladas = 0;
        for (const Linha &l : ls)
            if (l.text.startsWith("Nome do produto: ") || l.text.startsWith("Valor: ")) {
                QCOMPARE(l.items.size(), size_t(2));
                QVERIFY(near(l.items[1].x, col30));
                ++rotuladas;
            }
        // 40 products × a name line and a value line = 80.
        QCOMPARE(rotuladas, 80);
        QCOMPARE(textos(ls).last(),
                 QString::fromUtf8("Gerado ") + fmt::longDate(kAgora.date()) + QString::fromUtf8(" às 14:05:09"));
    }

    // A value or quantity that is not a number, or an amount beyond the money
    // type, stops the print: nothing reaches the printer.
    void failures_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("qtde");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("value with letters") << "12abc"
                                            << "1"
                                            << "R$ 1,00" << 13 << QString::fromUtf8("Tipos incompatíveis");
        QTest::newRow("empty quantity") << "R$ 1,00"
                                        << ""
                                        << "R$ 1,00" << 13 << QString::fromUtf8("Tipos incompatíveis");
        QTest::newRow("service value") << "R$ 1,00"
                                       << "1"
                                       << "dez" << 13 << QString::fromUtf8("Tipos incompatíveis");
        // 500.000.000.000.000,00 × 2 must overflow, while the value alone is accepted.
        QTest::newRow("product beyond money") << "R$ 500.000.000.000.000,00"
                                              << "2"
                                              << "R$ 1,00" << 6 << "Estouro";
        QTest::newRow("value beyond money") << "9999999999999999999999"
                                            << "1"
                                            << "R$ 1,00" << 6 << "Estouro";
        // Each amount alone is accepted; only their sum of 1.000.000.000.000.000,00 overflows.
        QTest::newRow("sum beyond money") << "R$ 900.000.000.000.000,00"
                                          << "1"
                                          << "R$ 100.000.000.000.000,00" << 6 << "Estouro";
    }
    void failures()
    {
        QFETCH(QString, valor);
        QFETCH(QString, qtde);
        QFETCH(QString, servico);
        QFETCH(int, numero);
        QFETCH(QString, descricao);
        auto rec = printing::record();
        Ordem o;
        o.produtos = {produto("A", valor, qtde)};
        o.servicos = {{"S", "", servico}};
        auto p = printing::defaultPrinter();
        try {
            ordemservico::imprimir(*p, o);
            QFAIL("the print went through");
        } catch (const printing::PrintError &e) {
            QCOMPARE(e.number(), numero);
            QCOMPARE(e.message(), descricao);
            // The message reads description, " - ", number, then the fixed printer notice.
            QCOMPARE(ordemservico::mensagemErro(e),
                     descricao + " - " + QString::number(numero) +
                         QString::fromUtf8(" Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada "
                                           "e conectada ao computador"));
        }
        QCOMPARE(rec->ended, 0);
        // The job was started and abandoned, never ended.
        QCOMPARE(rec->abandoned, 1);
    }

    // The product line's quantity is the greatest whole number not above the typed one.
    void quantity_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("qtde"); // NaN: not a number
        const double nan = std::nan("");
        QTest::newRow("whole") << "3" << 3.0;
        QTest::newRow("decimal comma") << "2,7" << 2.0;
        // Rounding is downward: -1,5 gives -2, and -0,00001 gives -1.
        QTest::newRow("negative") << "-1,5" << -2.0;
        QTest::newRow("negative whole") << "-4" << -4.0;
        QTest::newRow("small negative") << "-0,00001" << -1.0;
        QTest::newRow("no rounding up") << "2,99999" << 2.0;
        // "." is a thousands separator, so "1.000" is 1000 and "2.5.x" is not a number.
        QTest::newRow("thousands") << "1.000" << 1000.0;
        QTest::newRow("blanks around") << " 5 " << 5.0;
        QTest::newRow("empty") << "" << nan;
        QTest::newRow("blanks") << "   " << nan;
        QTest::newRow("letters") << "dois" << nan;
        QTest::newRow("decimal point") << "2.5.x" << nan;
    }
    void quantity()
    {
        QFETCH(QString, texto);
        QFETCH(double, qtde);
        // An empty result stands for text that is not a number.
        const auto q = ordemservico::quantidade(texto);
        if (std::isnan(qtde))
            QVERIFY(!q);
        else
            QCOMPARE(q.value(), qtde);
    }

    // One order on a real PDF file; a failed one leaves none.
    void printToPdf()
    {
        const QString path = testenv::root() + "/ordem.pdf";
        printing::printToPdf(path);
        Ordem o{"Oficina", "Rua A, 1", "3333-4444", "Ana", {produto("Motor", "R$ 10,00", "2")}, {}};
        for (int i = 0; i < 30; ++i)
            o.servicos.push_back({QString::fromUtf8("Serviço %1").arg(i), "", "R$ 5,00"});
        auto p = printing::defaultPrinter();
        ordemservico::imprimir(*p, o);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(p->page() >= 2);
        // "/Type /Page" also matches inside "/Type /Pages", so the subtraction leaves only the
        // page objects.
        QCOMPARE(int(pdf.count("/Type /Page") - pdf.count("/Type /Pages")), p->page());
        f.close();

        // The file is removed first so the check below shows that the failed print created no
        // file.
        QFile::remove(path);
        o.servicos.back()[2] = "cinco";
        auto q = printing::defaultPrinter();
        QVERIFY_THROWS_EXCEPTION(printing::PrintError, ordemservico::imprimir(*q, o));
        QVERIFY(!QFile::exists(path));
    }
};

FENVORA_TEST_MAIN(OrdemServicoTest)
#include "ordemservico_test.moc"
