/*
 * Drives the cost-centre and profit-centre windows through their visible controls against a fresh
 * database and checks what they store, list, sum, save and print. Each slot seeds centres and
 * ledger rows through the small helpers below, opens a window, clicks its buttons, and reads the
 * answers from the recorded dialogs, the list models, the written files and the print record. The
 * dlg::answer calls queue replies for the dialogs the next click will raise, so they must come
 * before that click. The hooks list gathers the notices the windows send to the main list, and the
 * entry-window test compares it to show when that list is reloaded.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "filelimit.h"
#include "ledger/centros.h"
#include "ledger/frmadicionar.h"
#include "ledger/frmcentro.h"
#include "ledgertest.h"
#include "output/impressora.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"
#include "shell/comandos_lancamento.h"
#include "testenv.h"

#include <QFile>

using namespace ledgertest;
using centros::Livro;

namespace {

// Flushes pending deferred deletes first, so a window that closed with deleteLater is really gone
// before forms::loaded is asked whether one of its type still exists.
template <class W> bool fechada()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !forms::loaded<W>();
}

// Gets the form of type W through forms::form and shows it, so the tests act on the same instance
// the rest of the code would reach.
template <class W> W *abrir()
{
    W *w = forms::form<W>();
    w->show();
    return w;
}

// Registers a centre by inserting straight into the register table of the given ledger:
// pcontapagar for payables, pcontareceber for receivables.
void centro(Livro l, const QString &nome)
{
    data::insert(db(), l == Livro::Pagar ? "pcontapagar" : "pcontareceber", {{"descricao", nome}});
}

// Adds one ledger row whose descricao names the centre it belongs to; estatus and valor are passed
// as QVariant so tests can store a null, an empty string or a non-numeric value.
void lancar(Livro l, const QString &centro, const QVariant &estatus, const QVariant &valor)
{
    data::insert(db(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"descricao", centro}, {"estatus", estatus}, {"valor", valor}});
}

// Reads the centres the ledger register holds through centros::listar, the same query the windows
// use, independent of what any window shows.
QStringList registrados(Livro l)
{
    return centros::listar(db(), l);
}

// Collects column c of every row in the view's model, in display order, so whole columns can be
// compared at once.
QStringList coluna(const ListView *v, int c)
{
    QStringList out;
    for (int r = 0; r < v->listModel()->rowCount(); ++r)
        out << v->listModel()->text(r, c);
    return out;
}

// Joins the file's lines with newlines so a search can cover the whole file rather than one line
// at a time.
QString ler(const QString &path)
{
    QStringList lines = textfile::readLines(path);
    return lines.join('\n');
}

} // namespace

// One case per slot; init and cleanup run around each, so no slot sees another's rows, windows or
// printer choice.
class CentrosTest : public QObject {
    Q_OBJECT
    QStringList hooks;

private Q_SLOTS:
    void init()
    {
        // Starts every case on a new, empty environment and pins the application clock so the
        // dates the windows fill in are fixed.
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        hooks.clear();
        // Hooks the notice recorder to the hooks list; entries read like "listar pagar" and are
        // compared whole in the entry-window test.
        gravarAvisos(hooks);
    }
    void cleanup()
    {
        forms::closeAll();
        // Closed forms are deleted later; flushing here keeps a half-destroyed window from leaking
        // into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Resets the shared main-window state to its default, since the entry window reads it to
        // decide which list to reload.
        lancamento::principal() = {};
        // Puts printing back on the system path, because the print case switches it to a PDF file
        // that cannot be written.
        printing::printToSystem();
    }

    void twins()
    {
        centro(Livro::Pagar, "zeta");
        centro(Livro::Pagar, "Alfa");
        centro(Livro::Receber, "zeta venda");
        centro(Livro::Receber, "Alfa venda");
        // Both windows are the one frmcentro class, configured per ledger; the checks below show
        // the title, the list object name and the starting tab each variant gets.
        frmcentro *c = abrir<frmcentrocusto>();
        frmcentro *l = abrir<frmcentrolucro>();
        QCOMPARE(c->windowTitle(), QString("Centro de custo"));
        QCOMPARE(l->windowTitle(), QString("Centro de lucro"));
        QCOMPARE(c->lstcentro->objectName(), QString("lstcentrocusto"));
        QCOMPARE(l->lstcentro->objectName(), QString("lstcentrolucro"));
        QCOMPARE(c->xtab->currentIndex(), 0);
        // Cost centres alphabetically, profit centres in the order they were added.
        QCOMPARE(coluna(c->lstcentro, 0), (QStringList{"Alfa", "zeta"}));
        QCOMPARE(coluna(l->lstcentro, 0), (QStringList{"zeta venda", "Alfa venda"}));
    }

    // Add, rename and remove; the duplicate message only when the key refuses
    // the name.
    void register_()
    {
        frmcentro *w = abrir<frmcentrocusto>();
        // A name of spaces only counts as empty, because the name is trimmed before it is checked.
        w->txtnome->setText("   ");
        w->cmdcad->click();
        QCOMPARE(dlg::shown().last().text, QString("O nome do centro de custo não pode estar vazio!"));
        // The stored name "Aluguel" shows the padding was trimmed, and the emptied box shows a
        // successful add clears it.
        w->txtnome->setText("  Aluguel ");
        w->cmdcad->click();
        QCOMPARE(coluna(w->lstcentro, 0), QStringList{"Aluguel"});
        QVERIFY(w->txtnome->text().isEmpty());
        // Differs from "Aluguel" only by case and is still refused, so the register's key treats
        // names without regard to case; the typed text stays for correction.
        w->txtnome->setText("aluguel");
        w->cmdcad->click();
        QCOMPARE(dlg::shown().last().text,
                 QString("Já existe um centro de custo com o nome cadastrado, por favor selecione outro nome!"));
        QCOMPARE(w->txtnome->text(), QString("aluguel"));
        w->txtnome->setText("Luz");
        w->cmdcad->click();

        // Rename: nothing without a selection, cancel or blanks; refused onto another name.
        const auto antes = dlg::shown().size();
        // With no row selected the click raises no dialog at all, which the unchanged count
        // proves.
        w->cmdeditar->click();
        QCOMPARE(dlg::shown().size(), antes);
        w->lstcentro->selectRow(0);
        // A blank reply to the rename prompt changes nothing; only the prompt itself is recorded.
        dlg::answer(QString("  "));
        w->cmdeditar->click();
        QCOMPARE(dlg::shown().last().title, QString("Editar centro de custo"));
        dlg::answer(QString("Luz"));
        w->cmdeditar->click();
        QCOMPARE(dlg::shown().last().text,
                 QString("Já existe um centro de custo com o nome cadastrado, por favor digite outro nome!"));
        dlg::answer(QString("Aluguel"));
        // Renaming a centre to its current name is accepted without a duplicate message and
        // without a change.
        w->cmdeditar->click(); // its own name
        w->lstcentro->selectRow(0);
        dlg::answer(QString(" Casa "));
        w->cmdeditar->click();
        QCOMPARE(registrados(Livro::Pagar), (QStringList{"Casa", "Luz"}));

        // Another failure is told as such, not as a duplicate.
        db().exec("CREATE TRIGGER nao BEFORE INSERT ON pcontapagar BEGIN SELECT RAISE(ABORT, 'recusado'); END");
        w->txtnome->setText("Agua");
        w->cmdcad->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        db().exec("DROP TRIGGER nao");
        w->lstcentro->selectRow(1);
        // Deletes the selected centre behind the window's back, so the rename that follows finds
        // no row and reports the generic error instead of succeeding silently.
        db().exec("DELETE FROM pcontapagar WHERE descricao = 'Luz'");
        dlg::answer(QString("Gas"));
        w->cmdeditar->click();
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));

        // Remove asks first; No keeps the centre.
        w->carregar();
        w->lstcentro->selectRow(0);
        // The No reply is queued before the click; the confirmation names the centre and the No
        // keeps it in the register.
        dlg::answer(dlg::No);
        w->cmdremover->click();
        QCOMPARE(dlg::shown().last().text, QString("Tem certeza que deseja remover o centro de custo Casa do banco de "
                                                   "dados?"));
        QCOMPARE(registrados(Livro::Pagar), QStringList{"Casa"});
        w->lstcentro->selectRow(0);
        dlg::answer(dlg::Yes);
        w->cmdremover->click();
        QVERIFY(registrados(Livro::Pagar).isEmpty());
        QCOMPARE(w->lstcentro->listModel()->rowCount(), 0);
    }

    // A centre named with a pattern character or a quote reaches only itself,
    // in the register and in the summary; its look-alikes are kept.
    void wildcardNames()
    {
        // Each name pairs a pattern or quote character with a look-alike it would match under LIKE
        // or GLOB: A_1 with AB1, 50% with 500, [x] with x, and the quote tests escaping.
        for (const char *n : {"A_1", "AB1", "50%", "500", "[x]", "x", "O'Brien"}) {
            centro(Livro::Receber, n);
            lancar(Livro::Receber, n, "Pendente", 1);
        }
        frmcentro *w = abrir<frmcentrolucro>();
        w->xtab->setCurrentIndex(1);
        // Every centre shows exactly one row of one unit, so no centre's sum picked up a
        // look-alike's row.
        QCOMPARE(coluna(w->lstplanos, 4), QStringList(7, "1 (R$ 1,00)"));
        w->xtab->setCurrentIndex(0);
        for (const char *n : {"A_1", "50%", "[x]", "O'Brien"}) {
            const int row = coluna(w->lstcentro, 0).indexOf(n);
            w->lstcentro->selectRow(row);
            dlg::answer(dlg::Yes);
            w->cmdremover->click();
        }
        QCOMPARE(registrados(Livro::Receber), (QStringList{"AB1", "500", "x"}));
        // Removing a centre deletes it from the register only; the seven ledger rows are still
        // there.
        QCOMPARE(linhas("receber"), 7); // the ledger rows keep their names
    }

    // A new centre goes into the entry window only when it is open on the
    // centre's ledger; closing refills it there, otherwise reloads the main list.
    void entryWindow()
    {
        centro(Livro::Pagar, "Luz");
        centro(Livro::Receber, "Vendas");

        // No entry window: none is made, closing reloads the payables list.
        frmcentro *w = abrir<frmcentrocusto>();
        w->txtnome->setText("Agua");
        w->cmdcad->click();
        w->close();
        QVERIFY(!forms::loaded<frmadicionar>());
        // With no entry window open, closing the cost-centre window sends the payables reload
        // exactly once.
        QCOMPARE(hooks, QStringList{"listar pagar"});
        QVERIFY(fechada<frmcentrocusto>());

        // Payables: the "+" opens the cost centres; the new one is chosen.
        hooks.clear();
        // Opens the entry window for a payable; its "+" button then opens the cost-centre window,
        // not the profit one.
        comandos::adicionarpagar();
        frmadicionar *a = forms::form<frmadicionar>();
        a->cmddescinc->click();
        QVERIFY(forms::loaded<frmcentrocusto>() && !forms::loaded<frmcentrolucro>());
        w = forms::form<frmcentrocusto>();
        w->txtnome->setText(" Gas ");
        w->cmdcad->click();
        // The new centre, trimmed, is added to the entry window's list and chosen in it.
        QCOMPARE(a->txtdescricao->currentText(), QString("Gas"));
        QVERIFY(a->txtdescricao->findText("Gas") >= 0);
        a->txtdescricao->setEditText("Luz"); // the user's choice survives the close
        w->close();
        QCOMPARE(a->txtdescricao->currentText(), QString("Luz"));
        // With the entry window open on payables, closing refills that window instead of reloading
        // the main list, so no notice is sent.
        QVERIFY(hooks.isEmpty());
        QVERIFY(fechada<frmcentrocusto>());

        // Receivables: a cost centre leaves the entry alone; the profit "+" opens the profit centres.
        comandos::adicionarreceber();
        // Opening the same entry window for a receivable switches its list to profit centres,
        // where Vendas is chosen.
        QCOMPARE(a->txtdescricao->currentText(), QString("Vendas"));
        w = abrir<frmcentrocusto>();
        w->txtnome->setText("Telefone");
        w->cmdcad->click();
        // A cost centre added while the entry window serves receivables touches neither its choice
        // nor its list.
        QCOMPARE(a->txtdescricao->currentText(), QString("Vendas"));
        QCOMPARE(a->txtdescricao->findText("Telefone"), -1);
        w->close();
        // Closing the cost-centre window here falls back to reloading the payables list, since the
        // entry window is on the other ledger.
        QCOMPARE(hooks, QStringList{"listar pagar"});
        a->cmddescinc->click();
        w = forms::form<frmcentrolucro>();
        QVERIFY(w->isVisible());
        w->txtnome->setText("Servicos");
        w->cmdcad->click();
        QCOMPARE(a->txtdescricao->currentText(), QString("Servicos"));
    }

    // Pending is exactly "Pendente"; every other status counts as paid;
    // a row of a removed centre counts nowhere; a centre without rows shows zeros.
    void summary()
    {
        for (const char *n : {"Luz", "Agua", "Vazio"})
            centro(Livro::Pagar, n);
        // Pending for Luz is 10.005 + 5 from "luz", shown as R$ 15,01: the lowercase name counts
        // toward Luz, so centre names match without regard to case.
        lancar(Livro::Pagar, "Luz", "Pendente", 10.005);
        lancar(Livro::Pagar, "luz", "Pendente", 5); // the name in another case
        lancar(Livro::Pagar, "Luz", "Concluído", 100);
        // A lowercase status, an empty one and a null are not exactly "Pendente", so with the 100
        // they are paid: 4 rows, 100 + 1 + 2 + 3 = R$ 106,00.
        lancar(Livro::Pagar, "Luz", "pendente", 1);
        lancar(Livro::Pagar, "Luz", "", 2);
        lancar(Livro::Pagar, "Luz", QVariant(), 3);
        lancar(Livro::Pagar, "Agua", "Pendente", "abc"); // counts, adds nothing
        lancar(Livro::Pagar, "Agua", "Concluído", 1234.5);
        // Rows for a removed centre, for the prefix "Lu" and for Luz in the receivables ledger
        // must not reach any row of this summary.
        lancar(Livro::Pagar, "Removido", "Pendente", 999);
        lancar(Livro::Pagar, "Lu", "Pendente", 999);
        lancar(Livro::Receber, "Luz", "Pendente", 999); // another ledger

        frmcentro *w = abrir<frmcentrocusto>();
        w->xtab->setCurrentIndex(1);
        // The summary numbers the centres from 1 in alphabetical order, and a centre without rows
        // still gets a row of zeros.
        QCOMPARE(coluna(w->lstplanos, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(coluna(w->lstplanos, 1), (QStringList{"Agua", "Luz", "Vazio"}));
        QCOMPARE(coluna(w->lstplanos, 2), (QStringList{"1 (R$ 0,00)", "2 (R$ 15,01)", "0 (R$ 0,00)"}));
        QCOMPARE(coluna(w->lstplanos, 3), (QStringList{"1 (R$ 1.234,50)", "4 (R$ 106,00)", "0 (R$ 0,00)"}));
        QCOMPARE(coluna(w->lstplanos, 4), (QStringList{"2 (R$ 1.234,50)", "6 (R$ 121,01)", "0 (R$ 0,00)"}));
        // The grand totals add the centre rows: 1.234,50 + 121,01 = 1.355,51 overall, 1.234,50 +
        // 106,00 = 1.340,50 paid, and 15,01 pending from Luz alone.
        QCOMPARE(w->lblgeral->text(),
                 QString("Total de despesas: R$ 1.355,51 - Total pago: R$ 1.340,50 - Total pendente: R$ 15,01"));

        // The profit twin: its own labels; no centres: the message, the line kept.
        frmcentro *l = abrir<frmcentrolucro>();
        // A marker text proves the empty summary leaves the totals line untouched instead of
        // blanking it.
        l->lblgeral->setText("antes");
        l->xtab->setCurrentIndex(1);
        QCOMPARE(dlg::shown().last().title, QString("Plano de conta"));
        QVERIFY(dlg::shown().last().text.startsWith("Não há nenhum centro de lucro"));
        QCOMPARE(l->lblgeral->text(), QString("antes"));
        QCOMPARE(l->lstplanos->listModel()->rowCount(), 0);
        centro(Livro::Receber, "Luz");
        // Leaving the tab and coming back rebuilds the summary, which now picks up the centre
        // added after the first visit.
        l->xtab->setCurrentIndex(0);
        l->xtab->setCurrentIndex(1);
        QCOMPARE(l->lblgeral->text(),
                 QString("Total de receitas: R$ 999,00 - Total recebido: R$ 0,00 - Total pendente: R$ 999,00"));
    }

    // Both files, with a centre named with "<": escaped in HTML, as is in text.
    void files()
    {
        // The slogan carries both "&" and "<" so its escaping in the HTML can be told from the
        // text file, which keeps it raw.
        settings::set(settings::key::Slogan, "Contas & <cia>");
        centro(Livro::Pagar, "<b>Luz");
        lancar(Livro::Pagar, "<b>Luz", "Pendente", 10);
        frmcentro *w = abrir<frmcentrocusto>();
        w->xtab->setCurrentIndex(1);

        const QString html = testenv::root() + "/resumo.html";
        // Two replies are queued: the path for the save dialog, then No for the question whether
        // to view the file.
        dlg::answer(html);
        dlg::answer(dlg::No);
        w->cmdhtml->click();
        QCOMPARE(dlg::shown().at(dlg::shown().size() - 2).title, QString("Salvar resumo em html"));
        QCOMPARE(dlg::shown().last().title, QString("Visualizar"));
        const QStringList h = textfile::readLines(html);
        QCOMPARE(h.mid(0, 6), (QStringList{"<html>", "<head>", "<title>RESUMO DE CENTRO DE CUSTO</title>",
                                           "<b><p><font face='Arial'><center>RESUMO DE CENTRO DE CUSTO</b><hr>",
                                           "Fenvora organizando a sua vida financeira!<br>", "</center></font><br>"}));
        // The centre name reaches the HTML as entities, and no raw "<b>Luz" is left anywhere in
        // the file.
        QVERIFY(h.contains("<td nowrap>&lt;b&gt;Luz&nbsp;</td>"));
        QVERIFY(!ler(html).contains("<b>Luz"));
        QVERIFY(h.contains("Total de despesas: R$ 10,00 - Total pago: R$ 0,00 - Total pendente: R$ 10,00<hr><br>"));
        QVERIFY(h.contains("Contas &amp; &lt;cia&gt;<br>"));
        QCOMPARE(h.last(), QString("</center></font></p>"));
        QCOMPARE(h.at(h.size() - 2),
                 QString("<p><a href='https://www.fenvora.com.br'>https://www.fenvora.com.br</a></p><br>"));

        const QString txt = testenv::root() + "/resumo.txt";
        dlg::answer(txt);
        // Yes to the view question hands the file to the desktop, which the recorded desktop call
        // shows.
        dlg::answer(dlg::Yes);
        w->cmdtxt->click();
        QVERIFY(testenv::desktopCalls().last().endsWith("resumo.txt"));
        const QStringList t = textfile::readLines(txt);
        QCOMPARE(t.mid(0, 4), (QStringList{"Resumo de centro de custo", QString(114, '_'),
                                           "Fenvora organizando a sua vida financeira!", ""}));
        // The text file keeps the name as typed, with the row number first.
        QVERIFY(t.at(6).startsWith("1   <b>Luz"));
        QCOMPARE(t.mid(t.size() - 6), (QStringList{report::generatedLine(), "", "Fenvora", "", "Contas & <cia>",
                                                   "https://www.fenvora.com.br"}));
    }

    // A save that cannot be written, or is cut short over an older file,
    // says so and asks nothing more; the older file stays as it was.
    void unwritableSave()
    {
        centro(Livro::Pagar, "Luz");
        frmcentro *w = abrir<frmcentrocusto>();
        w->xtab->setCurrentIndex(1);
        // Clears the recorded dialogs so the count below holds only this save's save dialog and
        // its error.
        dlg::clearShown();
        dlg::answer(testenv::root() + "/nao/existe/resumo.html");
        w->cmdhtml->click();
        QCOMPARE(dlg::shown().size(), 2);
        // A path in a missing folder fails; no view question follows and the progress bar is
        // hidden again.
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        QVERIFY(w->barraprogresso->isHidden());

        const QString txt = testenv::root() + "/resumo.txt";
        QVERIFY(textfile::writeLines(txt, {"o resumo de ontem", QString(200, '-')}));
        dlg::clearShown();
        dlg::answer(txt);
        {
            // The limit lasts for this block only and makes the write stop after 40 bytes with
            // EFBIG, over a file already holding an older summary.
            FileSizeLimit limit(40);
            w->cmdtxt->click();
        }
        // The older file keeps its contents after the failed write, and the error states the byte
        // count and the system message.
        QCOMPARE(textfile::readLines(txt), (QStringList{"o resumo de ontem", QString(200, '-')}));
        QCOMPARE(dlg::shownTexts().size(), 2);
        QCOMPARE(dlg::shownTexts().last(), "Ocorreu o seguinte erro ao tentar salvar o arquivo: a gravação parou após "
                                           "40 bytes: " +
                                               qt_error_string(EFBIG));
        // A failed save never hands the file to the desktop.
        QVERIFY(testenv::desktopCalls().isEmpty());
    }

    void print()
    {
        centro(Livro::Pagar, "Luz");
        centro(Livro::Pagar, "Agua");
        lancar(Livro::Pagar, "Luz", "Concluído", 7);
        frmcentro *w = abrir<frmcentrocusto>();
        w->xtab->setCurrentIndex(1);
        // Starts a fresh print record; rec then holds every item and page the next print produces.
        auto rec = printing::record();
        w->cmdimprimir->click();
        QCOMPARE(rec->ended, 1);
        QStringList texts;
        for (const printing::Printed &p : rec->texts(1))
            texts << p.text;
        // Agua comes first because the summary is alphabetical; a centre with no rows still prints
        // its three zero lines and a rule.
        QCOMPARE(texts.mid(0, 7), (QStringList{"Resumo de centro de custo", QString(87, '_'), "Centro de custo: Agua",
                                               "Pendentes: 0 (R$ 0,00)", "Concluídas: 0 (R$ 0,00)",
                                               "Total: 0 (R$ 0,00)", QString(150, '-')}));
        QVERIFY(texts.contains("Concluídas: 1 (R$ 7,00)"));
        QVERIFY(texts.contains(w->lblgeral->text()));
        QCOMPARE(texts.last(), QString("https://www.fenvora.com.br"));
        // The heading prints at 14 points and the body lines at 12.
        QCOMPARE(rec->texts(1).front().size, 14.0);
        QCOMPARE(rec->texts(1).at(2).size, 12.0);

        // A long summary flows onto further pages, every line inside the page.
        for (int i = 0; i < 60; ++i)
            centro(Livro::Pagar, QString("Centro %1").arg(i, 2, 10, QChar('0')));
        // Switching tabs rebuilds the summary so the sixty new centres are in the printout.
        w->xtab->setCurrentIndex(0);
        w->xtab->setCurrentIndex(1);
        rec = printing::record();
        w->cmdimprimir->click();
        int paginas = 0;
        for (const printing::Printed &p : rec->items) {
            paginas = std::max(paginas, p.page);
            // Every printed item lies above the page's bottom edge, and there are at least three
            // pages.
            QVERIFY(p.y < rec->height);
        }
        QVERIFY(paginas >= 3);
        // The second page starts near its top instead of carrying on from the first page's last
        // offset.
        QVERIFY(rec->texts(2).front().y < 600);

        // A printer that fails is told.
        printing::printToPdf(testenv::root() + "/nao/existe/resumo.pdf");
        w->cmdimprimir->click();
        QCOMPARE(dlg::shown().last().text, QString("Ocorreu um erro ao tentar imprimir, verifique se a impressora está "
                                                   "ligada e conectada ao computador"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
    }

    // The per-name totals a later summary reuses: a filter, and names equal
    // but for letter case each counted.
    void totalsPerName()
    {
        // Inserts straight into the payables ledger, keyed by the fornecedor column rather than a
        // centre name.
        const auto pagar = [](const char *nome, const char *estatus, int valor) {
            data::insert(db(), "pagar", {{"fornecedor", nome}, {"estatus", estatus}, {"valor", valor}});
        };
        pagar("Ana", "Pendente", 2);
        pagar("Ana", "Concluído", 3);
        pagar("ANA", "Concluído", 4);
        pagar("Bia", "Pendente", 5);
        // The filter keeps only pending rows; both "ana" and "Ana" match Ana's row of 2, Bia has 5
        // and Cid has nothing.
        const totais::Resultado r = totais::porNome(db(), {"ana", "Ana", "Bia", "Cid"}, Livro::Pagar, "fornecedor",
                                                    {"estatus = ?", {"Pendente"}});
        QCOMPARE(r.linhas.size(), size_t(4));
        QCOMPARE(totais::celula(r.linhas[0].total()), QString("1 (R$ 2,00)"));
        QCOMPARE(totais::celula(r.linhas[2].pendentes), QString("1 (R$ 5,00)"));
        QCOMPARE(totais::celula(r.linhas[3].total()), QString("0 (R$ 0,00)"));
        // The total counts each listed name's rows, so the two spellings of Ana both count: 1 + 1
        // + 1 = 3.
        QCOMPARE(r.total().quantidade, qint64(3));
        const totais::Resultado s = totais::porNome(db(), {"ana", "Ana"}, Livro::Pagar, "fornecedor");
        // Without a filter "ana" sums both paid rows, 3 + 4 = R$ 7,00, and the paid total is 7,00
        // counted for each spelling, 1400 cents.
        QCOMPARE(totais::celula(s.linhas[0].pagas), QString("2 (R$ 7,00)"));
        QCOMPARE(totais::celula(s.linhas[1].total()), QString("3 (R$ 9,00)"));
        QCOMPARE(s.pagas.valor, Money::fromCents(1400));
    }
};

// Runs the slots with the suite's own main.
FENVORA_TEST_MAIN(CentrosTest)
#include "centros_test.moc"
