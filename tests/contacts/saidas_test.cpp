// The supplier list's and the financial histories' text files, HTML pages
// and prints.
#include "contacts/contatos.h"
#include "contacts/frmcontatos.h"
#include "contacts/frmhistorico.h"
#include "contacts/historico.h"
#include "data/settings.h"
#include "ledgertest.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ledgertest;

namespace {

// Adds a supplier with person type, document, birth date and picture path. The second phone is
// fixed so the print can be checked for it.
void fornecedor(const QString &nome, bool fisica = true, const QString &cpf = {}, const QString &nascimento = {},
                const QString &local = {})
{
    contatos::Contato c;
    c.nome = nome;
    c.fisica = fisica;
    c.cpf = cpf;
    c.nascimento = nascimento;
    c.local = local;
    c.tel2 = "3333-0000";
    contatos::adicionar(db(), contatos::fornecedores(), c);
}

// Adds a ledger row for a party. The table and name column come from the Parte; the other values
// are bound.
void linha(const historico::Parte &p, const QString &nome, const QString &data, double valor, const QString &estatus)
{
    db().exec("INSERT INTO " + p.livro + " (" + p.coluna +
                  ", data, valor, estatus, moeda, documento, descricao) VALUES (?, ?, ?, ?, 'R$', 'NF 1', 'Vendas')",
              {nome, data, valor, estatus});
}

// Saves through `fn` into `path`, answering the file name and "No".
QStringList salvar(const QString &path, const std::function<void()> &fn)
{
    // Gives the file name and then "No" to the question that follows a successful save, then reads
    // the file back.
    dlg::answer(path);
    dlg::answer(dlg::No);
    fn();
    return textfile::readLines(path);
}

// Keeps only text items, skipping images and other kinds.
QStringList textos(const printing::Recording &rec)
{
    QStringList out;
    for (const printing::Printed &p : rec.items)
        if (p.kind == printing::Printed::Text)
            out << p.text;
    return out;
}

QString slogan()
{
    return settings::get(settings::key::Slogan);
}

QString link()
{
    // The closing-site paragraph as the HTML footers write it.
    return "<p><a href='" + report::closingSite() + "'>" + report::closingSite() + "</a></p><br>";
}

} // namespace

class SaidasTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // A fixed clock, so report::generatedLine() matches the line written into the outputs.
        appclock::set(QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15)));
    }
    void cleanup() { forms::closeAll(); }

    void supplierListFiles()
    {
        mostrarfornecedores();
        frmfornecedor *w = forms::form<frmfornecedor>();
        const QString txt = testenv::root() + "/f.txt", html = testenv::root() + "/f.html";
        // The seven-line footer of a list text file: blank, generated line, blank, product name,
        // blank, slogan, closing site.
        const QStringList pe = {"", report::generatedLine(), "", "Fenvora", "", slogan(), report::closingSite()};

        // An empty list: head and foot only, "nome" unset.
        QCOMPARE(salvar(txt, [w] { w->txt(); }),
                 QStringList({"LISTA DE FORNECEDOR", "", "Exibindo todos os fornecedores", ""}) + pe);

        // The ampersand, angle brackets and Ω test encoding. The text file writes Ω as "?", while
        // the HTML escapes each character.
        fornecedor("Ana & <Filhos> Ω");
        fornecedor("Bruno");
        // The text footer shows this "nome" setting; the HTML list footer keeps the product name.
        settings::set(settings::key::Nome, "Loja <1>");
        w->Carregartudo();
        QStringList l = salvar(txt, [w] { w->txt(); });
        // 4 head lines, 2 table header lines, 2 rows and the 7 footer lines.
        QCOMPARE(l.size(), 4 + 2 + 2 + 7);
        QVERIFY(l[4].startsWith("ID "));
        QVERIFY(l[6].startsWith("1 ") && l[6].contains("Ana & <Filhos> ?"));
        QCOMPARE(l.mid(8, 4), (QStringList{"", report::generatedLine(), "", "Loja <1>"}));
        // A successful save ends with the "Visualizar" question.
        QCOMPARE(dlg::shown().last().title, QString("Visualizar"));

        // HTML from the tool bar: the key column is in the file and hidden again.
        l = salvar(html, [w] { w->botao("html"); });
        // The HTML output includes the key column, then sets its width back to 0.
        QCOMPARE(w->lstcontato->columnWidth(0), 0);
        QCOMPARE(l.mid(0, 9), (QStringList{"<html>", "<head>", "<title>LISTA DE FORNECEDOR</title>",
                                           "<p><font face='Arial'>", "<center><b>LISTA DE FORNECEDOR</b>", "<hr>",
                                           "Exibindo todos os fornecedores", "<br>", "</center></font></p>"}));
        QCOMPARE(l[9], QString("<table border='2' align='center'>"));
        QVERIFY(l.contains("<TH nowrap bgcolor='#FFFFCC'>ID</th>"));
        QVERIFY(l.contains("<td nowrap>Ana &amp; &lt;Filhos&gt; &#937;&nbsp;</td>"));
        // The fixed product name whatever "nome" holds.
        QCOMPARE(l.mid(l.size() - 8),
                 (QStringList{"<p><font face='Arial'><center>", report::generatedLine() + "<br>", "<br>",
                              "<b>Fenvora</b><br>", "<br>", slogan() + "<br>", link(), "</center></font></p>"}));
        // The next-to-last message is the save prompt; the last one is the view question.
        QCOMPARE(dlg::shown()[dlg::shown().size() - 2].title, QString("Salvar lista de fornecedores em html"));

        // A file that cannot be written: the error, no success question.
        const int antes = dlg::shown().size();
        // A path in a missing folder yields the save prompt and an error, two messages, with no
        // view question.
        dlg::answer(testenv::root() + "/nenhuma/pasta/f.txt");
        w->txt();
        QCOMPARE(dlg::shown().size(), antes + 2);
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        // A cancel writes and asks nothing.
        dlg::answer(QString());
        // An empty answer cancels, adding only the save prompt.
        w->HTML();
        QCOMPARE(dlg::shown().size(), antes + 3);
    }

    void supplierListPrint()
    {
        fornecedor("Ana");
        fornecedor("Bruno");
        mostrarfornecedores();
        frmfornecedor *w = forms::form<frmfornecedor>();
        auto rec = printing::record();
        // Under the "Bru" filter the print covers Bruno alone.
        w->txtbusca->setText("Bru");
        QCOMPARE(w->lstcontato->listModel()->rowCount(), 1);
        const int tamanho = w->lstcontato->font().pointSize();
        w->Imprimir();
        QCOMPARE(rec->ended, 1);
        const QStringList t = textos(*rec);
        QVERIFY(t.contains("LISTA DE FORNECEDORES"));
        QVERIFY(t.contains("Filtrados por: " + w->lbltopo->text()));
        QVERIFY(t.contains("Total de cadastros: 1"));
        QVERIFY(t.contains("Fenvora"));
        QVERIFY(t.contains(slogan()));
        QVERIFY(!t.contains("Ana"));
        QCOMPARE(w->lstcontato->font().pointSize(), tamanho);

        // An empty list prints nothing.
        w->txtbusca->setText("Nenhum");
        // An empty list never begins a print, so the count stays at the first print's 1.
        w->Imprimir();
        QCOMPARE(rec->begun, 1);
    }

    // The outputs describe the party of the last search, not a name picked since.
    void supplierHistory()
    {
        const historico::Parte &p = historico::fornecedores();
        const QString foto = testenv::root() + "/f.png";
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(foto));
        // Zeta is a legal person with a document, a birth date and a picture; Alfa has none of
        // these.
        fornecedor("Zeta & Cia", false, "12.345/0001", "1990/12/25", foto);
        fornecedor("Alfa", true, "999");
        linha(p, "Zeta & Cia", "2024/01/01", 10, "Pendente");
        linha(p, "Zeta & Cia", "2024/01/02", 5, "Concluído");
        settings::set(settings::key::Nome, "Loja <1>");

        abrirfinforn();
        frmfinforn *w = forms::form<frmfinforn>();
        // The search for Zeta finds two rows, and its totals line is kept for the output checks.
        w->cmdverificar->click();
        QCOMPARE(w->lista->listModel()->rowCount(), 2);
        const QString totais = w->lbltotais->text();
        w->cbonome->setCurrentIndex(1);
        // Picks Alfa without searching. The outputs below still describe Zeta.
        w->escolher();
        QCOMPARE(w->cbonome->currentText(), QString("Alfa"));

        const QString html = testenv::root() + "/h.html", txt = testenv::root() + "/h.txt";
        // In the history HTML the party line and the "nome" footer are escaped. Unlike the list
        // footer, this one uses the setting.
        QStringList l = salvar(html, [w] { w->cmdhtml->click(); });
        QCOMPARE(dlg::shown()[dlg::shown().size() - 2].title, QString("Salvar financeiro de fornecedor em html"));
        QCOMPARE(l.mid(0, 9), (QStringList{"<html>", "<head>", "<title>Financeiro com o fornecedor</title>",
                                           "<p><font face='Arial'>", "<center><b>Financeiro com o fornecedor</b>",
                                           "<hr>", "fornecedor: Zeta &amp; Cia", "<br>", "</center></font></p>"}));
        QCOMPARE(l.mid(l.size() - 9),
                 (QStringList{"<p><font face='Arial'><center>", totais, "<br><Br>" + report::generatedLine() + "<br>",
                              "<br>", "<b>Loja &lt;1&gt;</b><br>", "<br>", slogan() + "<br>", link(),
                              "</center></font></p>"}));

        l = salvar(txt, [w] { w->cmdtxt->click(); });
        // The text file capitalises "Fornecedor" and leaves "&" unescaped.
        QCOMPARE(l.mid(0, 4), (QStringList{"Financeiro com o fornecedor", "", "Fornecedor: Zeta & Cia", ""}));
        QCOMPARE(l.mid(l.size() - 9), (QStringList{"", totais, "", report::generatedLine(), "", "Loja <1>", "",
                                                   slogan(), report::closingSite()}));

        // The print: landscape, the searched party's details, the option of now.
        w->optpendente->setChecked(true);
        auto rec = printing::record();
        // The option is set without a new search, and the print's status line follows it.
        w->cmdimprimir->click();
        QCOMPARE(rec->ended, 1);
        QCOMPARE(rec->setup.orientation, QPageLayout::Landscape);
        const QStringList t = textos(*rec);
        for (const char *s : {"HISTÓRICO FINANCEIRO DE FORNECEDOR", "Zeta & Cia", "12.345/0001", "25/12/1990",
                              "Pessoa Jurídica", "3333-0000", " Estatus: Exibindo apenas dados pendentes", "Loja <1>"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        QVERIFY(t.contains(totais));
        QVERIFY(!t.contains("Alfa") && !t.contains("999"));
        // The party's picture is printed as an image item.
        bool imagem = false;
        for (const printing::Printed &i : rec->items)
            imagem = imagem || i.kind == printing::Printed::Image;
        QVERIFY(imagem);
    }

    void customerHistory()
    {
        contatos::Contato c;
        c.nome = "Ana";
        contatos::adicionar(db(), contatos::clientes(), c);
        abrirfincli();
        frmfincli *w = forms::form<frmfincli>();
        // Before any search: the name shown, the design totals, no table.
        const QString html = testenv::root() + "/c.html", txt = testenv::root() + "/c.txt";
        // Before any search: 9 head lines and 9 foot lines, the initial totals at 10, and the
        // product name at 13 because no "nome" is set.
        QStringList l = salvar(html, [w] { w->cmdhtml->click(); });
        QCOMPARE(l.size(), 9 + 9);
        QCOMPARE(l[6], QString("Cliente: Ana"));
        QCOMPARE(l[10], historico::rotuloInicial());
        QCOMPARE(l[13], QString("<b>Fenvora</b><br>"));
        l = salvar(txt, [w] { w->cmdtxt->click(); });
        QCOMPARE(l.mid(0, 3), (QStringList{"Financeiro do cliente", "", "Cliente: Ana"}));
        QCOMPARE(l[5], historico::rotuloInicial());
        QCOMPARE(l[9], QString("Fenvora"));
        // An empty list prints nothing.
        auto rec = printing::record();
        // Ana has no ledger rows, so the search is empty and the print never begins.
        w->cmdverificar->click();
        w->cmdimprimir->click();
        QCOMPARE(rec->begun, 0);
    }
};

FENVORA_TEST_MAIN(SaidasTest)
#include "saidas_test.moc"
