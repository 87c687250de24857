/*
 * Tests the main window's layout and lists. This covers the column files pagar.ini, receber.ini
 * and bancario.ini, whose widths are in twips, the loading of each tab's list, header sorting,
 * fitting the controls to the window, and colours and fonts from the settings. The helpers insert
 * payable and bank-movement rows with fixed fields, read one ini section's keys in file order, and
 * collect a column's displayed texts. ativa shows and activates the window, and the first case
 * shows that activation writes the column files. Each case starts fresh with the connection open.
 */
#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "data/settings.h"
#include "platform/form.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/twips.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Only the date, amount and status vary. The date, in stored year/month/day form, also serves as
// the due date.
void pagar(const char *data, double valor, const char *estatus = "Concluído")
{
    data::insert(data::conexao(), "pagar",
                 {{"estatus", u(estatus)},
                  {"origem", "Caixa"},
                  {"fornecedor", "Acme"},
                  {"data", u(data)},
                  {"descricao", "Luz"},
                  {"documento", "NF"},
                  {"valor", valor},
                  {"vencimento", u(data)},
                  {"produto", "-"},
                  {"moeda", "R$"}});
}

// Every movement is Concluído and dated 2024/03/01; only the kind, origin, destination and amount
// vary.
void mov(const char *movimento, const char *origem, const char *destino, double valor)
{
    data::insert(data::conexao(), "bancario",
                 {{"estatus", u("Concluído")},
                  {"origem", u(origem)},
                  {"destino", u(destino)},
                  {"data", "2024/03/01"},
                  {"movimento", u(movimento)},
                  {"valor", valor}});
}

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows the window and makes it the active one, as the user's return to it does.
frmprincipal *ativa()
{
    auto *w = forms::form<frmprincipal>();
    w->show();
    w->activateWindow();
    // A failed activation only warns, so the case goes on and its own checks show what was missed.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window not active");
    settle();
    return w;
}

// A "[name]" line switches whether the lines that follow belong to the wanted section. For each
// non-empty line inside it, the text before the first "=" is taken as the key, so "data=1319,811"
// under [TAMANHO] gives "data".
QStringList chaves(const QString &file, const QString &section)
{
    QStringList out;
    bool in = false;
    for (const QString &l : textfile::readLines(file)) {
        if (l.startsWith('['))
            in = l == "[" + section + "]";
        else if (in && !l.isEmpty())
            out << l.section('=', 0, 0);
    }
    return out;
}

// Reads column c of each row as displayed text, such as "R$ 100,00".
QStringList textos(const ListModel &m, int c)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.text(r, c);
    return out;
}

} // namespace

class FrmprincipalLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }

    void firstActivationWritesTheColumnFiles()
    {
        const QString pagarIni = paths::programFile("pagar.ini");
        QVERIFY(!QFile::exists(pagarIni));
        ativa();
        // The TAMANHO keys come in column order, with widths in twips written with a decimal
        // comma.
        const QStringList larguras = {"id",    "data",    "descricao", "documento", "fornecedor", "vencimento",
                                      "valor", "produto", "qtde",      "estatus",   "origem",     "informacoes"};
        QCOMPARE(chaves(pagarIni, "TAMANHO"), larguras);
        QCOMPARE(chaves(pagarIni, "POSICAO").size(), 12);
        QCOMPARE(lerini("TAMANHO", "id", "", pagarIni), QString("0"));
        QCOMPARE(lerini("TAMANHO", "data", "", pagarIni), QString("1319,811"));
        QCOMPARE(lerini("TAMANHO", "informacoes", "", pagarIni), QString("3240"));
        // The POSICAO keys posicao1..posicaoN hold 1-based places. By default the twelfth column
        // sits in place 12.
        QCOMPARE(lerini("POSICAO", "posicao12", "", pagarIni), QString("12"));
        const QString receberIni = paths::programFile("receber.ini");
        QCOMPARE(chaves(receberIni, "TAMANHO").size(), 13);
        // receber has 13 columns, and the eighth (index 7) is custo.
        QCOMPARE(chaves(receberIni, "TAMANHO").at(7), QString("custo"));
        QCOMPARE(lerini("POSICAO", "posicao13", "", receberIni), QString("13"));
        const QString bancarioIni = paths::programFile("bancario.ini");
        QCOMPARE(chaves(bancarioIni, "TAMANHO"),
                 (QStringList{"id", "data", "tipo", "origem", "destino", "valor", "estatus", "info"}));
        QCOMPARE(lerini("TAMANHO", "tipo", "", bancarioIni), QString("2940,095"));
        QCOMPARE(chaves(bancarioIni, "POSICAO").size(), 8);
    }

    void handEditedLayoutAppliedAtTheNextStart()
    {
        const QString pagarIni = paths::programFile("pagar.ini");
        auto *w = ativa();
        QVERIFY(w->lstpagar->isColumnHidden(0));
        w->close();
        settle();
        QVERIFY(!forms::loaded<frmprincipal>());
        // The file is edited while the window is unloaded: posicao1 and posicao2 are swapped,
        // documento gets width 0, and descricao gets 3000 twips. The next load shows Data first,
        // hides logical column 3, and converts 3000 twips to pixels for column 2.
        gravarini("POSICAO", "posicao2", "1", pagarIni);
        gravarini("POSICAO", "posicao1", "2", pagarIni);
        gravarini("TAMANHO", "documento", "0", pagarIni);
        gravarini("TAMANHO", "descricao", "3000", pagarIni);

        w = forms::form<frmprincipal>();
        const QHeaderView *h = w->lstpagar->horizontalHeader();
        QCOMPARE(h->logicalIndex(0), 1); // "Data" first
        QCOMPARE(h->logicalIndex(1), 0); // "ID" second
        QVERIFY(w->lstpagar->isColumnHidden(3));
        QCOMPARE(w->lstpagar->columnWidth(2), twips::toPx(3000));
        // The movements list, without a file of its own yet, keeps its design order.
        QCOMPARE(w->lstmovimento->horizontalHeader()->logicalIndex(0), 0);
    }

    void movementsAndAccountsTabs()
    {
        pagar("2024/03/01", 200);
        data::insert(data::conexao(), "banco", {{"banco", "Caixa"}, {"informacoes", "Dinheiro"}, {"saldo", 1000}});
        mov("Depósito", "Caixa", " - ", 100);
        mov("Retirada", "Caixa", " - ", 20);
        mov("Transferência entre contas", "Caixa", "Banco", 30);
        auto *w = forms::form<frmprincipal>();
        // The movements are listed when their tab is first shown.
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 0);
        w->xtab->setCurrentIndex(2);
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 3);
        // Each kind's total is followed by its row count in parentheses.
        QCOMPARE(w->lblmovimentoest->text(), u("Depósitos: R$ 100,00 (1 cad.) - Retiradas: R$ 20,00 (1 cad.) - "
                                               "Transferência: R$ 30,00 (1 cad.)"));
        QCOMPARE(textos(*w->lstmovimento->listModel(), 5), (QStringList{"R$ 100,00", "R$ 20,00", "R$ 30,00"}));

        // A kind chosen in its box reloads the list with the totals of what it shows.
        const int i = w->cbotipom->findText("Retiradas");
        w->cbotipom->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt only sends on user interaction, so the
        // case emits it to act as the user's choice.
        Q_EMIT w->cbotipom->activated(i);
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 1);
        // After filtering to Retiradas, deposits read R$ 0,00 (0 cad.), so the totals count only
        // the rows shown.
        QVERIFY(w->lblmovimentoest->text().startsWith(u("Depósitos: R$ 0,00 (0 cad.) - Retiradas: R$ 20,00")));

        // Tab 2 reloads nothing once filled; tab 3 stores the layouts, then lists the accounts and the summary.
        QVERIFY(w->lstcaixabanco->listModel()->rowCount() == 0);
        w->xtab->setCurrentIndex(0);
        // Switching away and back still shows the one filtered row, so the tab was not refilled.
        w->xtab->setCurrentIndex(2);
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 1);
        QVERIFY(!QFile::exists(paths::programFile("bancario.ini")));
        w->xtab->setCurrentIndex(3);
        QVERIFY(QFile::exists(paths::programFile("pagar.ini")));
        QVERIFY(QFile::exists(paths::programFile("receber.ini")));
        QVERIFY(QFile::exists(paths::programFile("bancario.ini")));
        const ListModel &contas = *w->lstcaixabanco->listModel();
        QCOMPARE(contas.rowCount(), 1);
        // The payable of 200 has origin Caixa and so counts against that account, as does the
        // transfer out of it.
        QCOMPARE(contas.text(0, 1), QString("R$ 850,00")); // 1000 - 200 + 100 - 20 - 30
        QVERIFY(w->txtresucaixa->toPlainText().startsWith(
            u("Caixa/Banco: Caixa(Dinheiro)\nO saldo neste banco inicio com R$ 1000\nO saldo atual é R$ 850,00\n")));
        // The first account is selected after the fill, which is why the summary describes Caixa.
        QCOMPARE(w->lstcaixabanco->selectedRow(), 0);
    }

    void headerClickSortsPayablesByAmount()
    {
        pagar("2024/03/01", 1000);
        pagar("2024/03/02", 9.5);
        pagar("2024/03/03", 200);
        pagar("2024/03/04", 30);
        auto *w = ativa();
        ListView *l = w->lstpagar;
        QHeaderView *h = l->horizontalHeader();
        // Clicks the middle of the column's header section, in viewport coordinates.
        const auto click = [&](int column) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
        };
        click(6); // "Valor": the first click sorts descending, by amount
        QCOMPARE(textos(*l->listModel(), 6), (QStringList{"R$ 1.000,00", "R$ 200,00", "R$ 30,00", "R$ 9,50"}));
        click(1); // "Data": the list's order turns over, ascending
        QCOMPARE(textos(*l->listModel(), 1), (QStringList{"01/03/2024", "02/03/2024", "03/03/2024", "04/03/2024"}));
        // A second click on the same column reverses the order, so the latest date comes first.
        click(1);
        QCOMPARE(textos(*l->listModel(), 1).first(), QString("04/03/2024"));
    }

    void fittingTheWindow()
    {
        auto *w = ativa();
        w->resize(1000, 700);
        settle();
        // The window's inside width, whatever its frame.
        const double W = twips::fromPx(w->fundo->width());
        QVERIFY(w->frameGeometry().width() > w->width()); // a frame that the strips must not count
        // The tab strip reaches down to the status bar; the rest follows from there.
        QCOMPARE(w->xtab->y() + w->xtab->height(), w->fundo->height());
        // H is the tab strip's height in twips plus 1550, and the offsets below are taken from it.
        // For example, a tab strip 10000 twips high gives H = 11550 and a payables list 11550 -
        // 3815 = 7735 twips high.
        const double H = twips::fromPx(w->xtab->height()) + 1550;
        QCOMPARE(w->xtab->width(), twips::toPx(W));
        QCOMPARE(w->lstpagar->width(), twips::toPx(W - 250));
        QCOMPARE(w->lstpagar->height(), twips::toPx(H - 3815));
        QCOMPARE(w->pictoppagar2->width(), w->lstpagar->width());
        QCOMPARE(w->lblmovimentoest->width(), w->lstpagar->width());
        QCOMPARE(w->cmdprojecaop->y(), w->cmdadicionard->y());
        // kPageTop is subtracted because the button's position is measured inside the page, below
        // the tab bar.
        QCOMPARE(w->cmdadicionard->y(), twips::toPx(H - 2310 - frmprincipal::kPageTop));
        QCOMPARE(w->lstmovimento->height(), twips::toPx(H - 3495));
        QCOMPARE(w->cmdremoverb->y(), w->cmdadicionarm->y());
        QCOMPARE(w->lstcaixabanco->width(), twips::toPx(7335)); // keeps its design width
        // The summary box takes what is left after the fixed 7335-twip accounts list, that is W
        // minus 7785.
        QCOMPARE(w->txtresucaixa->width(), twips::toPx(W - 7785));
        QCOMPARE(w->lblresumocaixa->width(), w->txtresucaixa->width());
        // The button rows stand inside the pages (the current page has the pages' size).
        for (QWidget *b : {static_cast<QWidget *>(w->cmdadicionard), static_cast<QWidget *>(w->cmdadicionarm)})
            QVERIFY(b->geometry().bottom() < w->tabpagar->height());

        // Too small: the sizes that would fall below zero stay as they were.
        const int alturaLista = w->lstpagar->height();
        const int larguraResumo = w->txtresucaixa->width();
        // Removing the minimum size lets the 400x150 resize really take effect.
        w->setMinimumSize(0, 0);
        w->resize(400, 150);
        settle();
        // These two checks confirm that H - 3815 and W - 7785 would be negative, so the unchanged
        // sizes below really test the guard.
        QVERIFY(twips::fromPx(w->fundo->height() - w->xtab->y()) + 1550 < 3815);
        QVERIFY(twips::fromPx(w->fundo->width()) < 7785);
        QCOMPARE(w->lstpagar->height(), alturaLista);
        QCOMPARE(w->txtresucaixa->width(), larguraResumo);
        // W - 250 is still positive at this size, so the list width is still applied.
        QCOMPARE(w->lstpagar->width(), twips::toPx(twips::fromPx(w->fundo->width()) - 250));
    }

    // With band colours chosen, every list shows them from its first fill,
    // the receivables and movements when their tab is first shown, and a
    // later load takes the colours the settings hold then.
    void bandColoursFromTheFirstFill()
    {
        pagar("2024/03/01", 1);
        pagar("2024/03/02", 2);
        for (const char *doc : {"r1", "r2"})
            data::insert(data::conexao(), "receber",
                         {{"estatus", "Pendente"}, {"cliente", "Bia"}, {"data", "2024/03/01"}, {"documento", doc}});
        mov("Depósito", "Caixa", " - ", 5);
        mov("Retirada", "Caixa", " - ", 2);
        data::conexao().exec(
            "INSERT INTO banco (banco, informacoes, saldo) VALUES ('Caixa', '-', 0), ('Banco', '-', 0)");
        // In these colour values red is the low byte and blue the third. &HFFFF00 has blue and
        // green full and red zero, which gives (0,255,255).
        settings::set(settings::key::CorFundo1, "&HFFFF00"); // cyan
        settings::set(settings::key::CorFundo2, "255");      // red
        auto *w = forms::form<frmprincipal>();
        const auto fundo = [](ListView *l, int row) {
            const ListModel &m = *l->listModel();
            return m.data(m.index(row, 1), Qt::BackgroundRole).value<QColor>();
        };
        const std::pair<int, ListView *> abas[] = {
            {0, w->lstpagar}, {1, w->lstreceber}, {2, w->lstmovimento}, {3, w->lstcaixabanco}};
        // Selecting each tab in turn fills the lists loaded on first show. Row 0 must carry
        // CorFundo1 and row 1 CorFundo2.
        for (const auto &[aba, lista] : abas) {
            w->xtab->setCurrentIndex(aba);
            QCOMPARE(lista->listModel()->rowCount(), 2);
            QCOMPARE(fundo(lista, 0), QColor(0, 255, 255));
            QCOMPARE(fundo(lista, 1), QColor(Qt::red));
        }
        // 65280 is 0xFF00, green in the second byte. Reloading the lists picks up the new setting
        // without a restart.
        settings::set(settings::key::CorFundo1, "65280"); // green
        w->listarreceber();
        w->listarbancario();
        QCOMPARE(fundo(w->lstreceber, 0), QColor(Qt::green));
        QCOMPARE(fundo(w->lstmovimento, 0), QColor(Qt::green));
    }

    void listAppearanceFromTheSettings()
    {
        pagar("2024/03/01", 1);
        pagar("2024/03/02", 2);
        settings::set(settings::key::TamanhoFonte, "14");
        settings::set(settings::key::Corfonte, "255");
        settings::set(settings::key::CorFundo1, "&HFFFF00"); // cyan
        // 16777215 is 0xFFFFFF, so the second band is white.
        settings::set(settings::key::CorFundo2, "16777215");
        settings::set(settings::key::Iniciar, "1");
        auto *w = ativa();
        for (ListView *l : {w->lstpagar, w->lstreceber, w->lstmovimento, w->lstcaixabanco})
            QCOMPARE(l->font().pointSizeF(), 14.0);
        const ListModel &m = *w->lstpagar->listModel();
        QCOMPARE(m.data(m.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
        QCOMPARE(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(m.data(m.index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // The Iniciar action is checked only when the window has one.
        if (w->mnuiniciar)
            QVERIFY(w->mnuiniciar->isChecked());
        // The accounts list was empty: it keeps the view's own background.
        const ListModel &contas = *w->lstcaixabanco->listModel();
        // No account rows were inserted, so row 0 has no background value and the view's own
        // background shows.
        QVERIFY(!contas.data(contas.index(0, 0), Qt::BackgroundRole).isValid());

        // Values that cannot be used leave the lists as they are; "Iniciar" at "0" leaves the mark.
        settings::set(settings::key::TamanhoFonte, "grande");
        settings::set(settings::key::Fontenome, "");
        settings::set(settings::key::CorFundo1, "azul");
        settings::set(settings::key::Iniciar, "0");
        const QString family = w->lstpagar->font().family();
        // CarregarConfigSoft reapplies the settings and skips values it cannot use ("grande", an
        // empty family, "azul"), so the size 14, the font family and the cyan band all stay.
        w->CarregarConfigSoft();
        QCOMPARE(w->lstpagar->font().pointSizeF(), 14.0);
        QCOMPARE(w->lstpagar->font().family(), family);
        QCOMPARE(m.data(m.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
        if (w->mnuiniciar)
            QVERIFY(w->mnuiniciar->isChecked());
    }
};

FENVORA_TEST_MAIN(FrmprincipalLayoutTest)
#include "frmprincipal_layout_test.moc"
