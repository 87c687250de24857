#include "data/conexao.h"
#include "data/formats.h"
#include "data/listas.h"
#include "data/settings.h"
#include "ledger/frmadicionar.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "shell/frmprincipal.h"
#include "shell/listasprincipais.h"
#include "shell/startup.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <mutex>

namespace {

void addPagar(const QString &doc, const QString &estatus, const QVariant &fornecedor, const QString &origem = "Caixa",
              const QString &centro = "Luz")
{
    data::insert(data::conexao(), "pagar",
                 {{"estatus", estatus},
                  {"origem", origem},
                  {"fornecedor", fornecedor},
                  {"data", "2024/05/01"},
                  {"descricao", centro},
                  {"documento", doc},
                  {"valor", 10},
                  {"vencimento", "2024/05/01"},
                  {"moeda", "R$"}});
}

// The user picks an item of a filter box.
void choose(QComboBox *cbo, const QString &text)
{
    const int i = cbo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    cbo->setCurrentIndex(i);
    Q_EMIT cbo->activated(i);
}

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList items(QComboBox *cbo)
{
    QStringList out;
    for (int i = 0; i < cbo->count(); ++i)
        out << cbo->itemText(i);
    return out;
}

// Records every window's close request, in order.
struct CloseWatch : QObject {
    QStringList closed;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Close && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            closed << o->objectName();
        return false;
    }
};

// The statements that connections opened from now on run (some on the thread
// that reads ahead at the start).
struct Registro {
    std::mutex m;
    QStringList feitos;
    Registro()
    {
        data::Database::setStatementLog([this](const QString &sql) {
            std::lock_guard l(m);
            feitos << sql;
        });
    }
    ~Registro() { data::Database::setStatementLog({}); }
    QStringList com(const QString &parte)
    {
        std::lock_guard l(m);
        return feitos.filter(parte);
    }
};

// A row of the payables or the receivables with its names.
void lancar(bool receber, const QString &doc, const QVariant &estatus, const QString &pessoa, const QString &origem,
            const QString &centro)
{
    data::insert(data::conexao(), receber ? "receber" : "pagar",
                 {{"estatus", estatus},
                  {"origem", origem},
                  {receber ? "cliente" : "fornecedor", pessoa},
                  {"data", "2024/05/01"},
                  {"descricao", centro},
                  {"documento", doc},
                  {"valor", 10},
                  {"vencimento", "2024/05/01"},
                  {"moeda", "R$"}});
}

// A box of names as the plain reading gives it: its "all" item, then the
// names of SELECT DISTINCT.
QStringList distintos(const QString &todos, const QString &table, const QString &column)
{
    QStringList out{todos};
    const data::Recordset rs =
        data::conexao().query(QString("SELECT DISTINCT %1 FROM %2 order by %1 ASC").arg(column, table));
    for (int r = 0; r < rs.store().rows(); ++r)
        if (!rs.store().isNull(r, 0))
            out << rs.store().text(r, 0);
    return out;
}

// Makes a window the active one, as the user's return to it does.
bool activate(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

struct ExtraA : QWidget {
    ExtraA() { setObjectName("ExtraA"); }
};
struct ExtraB : QWidget {
    ExtraB() { setObjectName("ExtraB"); }
};

} // namespace

class FrmprincipalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }

    void firstRun()
    {
        auto *w = forms::form<frmprincipal>();
        QCOMPARE(w->windowTitle(), QString("Fenvora"));
        QCOMPARE(w->xtab->count(), 4);
        QCOMPARE(w->xtab->tabText(1), QString("Receitas / Vendas"));
        QCOMPARE(w->xtab->currentIndex(), 0);
        const QStringList texts{w->cbofiltrop->currentText(),    w->cbotipop->currentText(),
                                w->cbofornecedor->currentText(), w->cbobaseadoP->currentText(),
                                w->cbobancop->currentText(),     w->cbocentrocusto->currentText(),
                                w->cbocliente->currentText(),    w->cbocentrolucro->currentText(),
                                w->cbotipom->currentText(),      w->cboorgm->currentText()};
        QCOMPARE(texts,
                 (QStringList{"Todos os dados", QString::fromUtf8("Pendentes e Concluídos"), "Todos os fornecedores",
                              "Data Cadastro", "Todos os bancos", "Todos os centros de custos", "Todos os clientes",
                              "Todos os centros de lucros", "Todos os dados", "Data de cadastro"}));
        QVERIFY(w->optascm->isChecked());
        QCOMPARE(items(w->cbofiltrom).size(), 6);
        QCOMPARE(items(w->cbofiltrop).last(), QString::fromUtf8("Próximo mês"));
        // Keys are written only when a box is clicked.
        for (const settings::Key *k : {&settings::key::FiltroP, &settings::key::MostrarR, &settings::key::OrdemM})
            QVERIFY(!settings::has(QString::fromUtf8(k->section), QString::fromUtf8(k->name)));
        // The lists were loaded (empty) and their key column is hidden.
        QCOMPARE(w->lblpagarest->text(),
                 QString("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0"));
        QVERIFY(w->lstpagar->isColumnHidden(0));
        QCOMPARE(w->lstreceber->listModel()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Valor de venda"));
        QVERIFY(w->statusbar->currentMessage().startsWith("Seja bem vindo ao software   -   "));
        QVERIFY(w->picprincipal->isHidden());
    }

    // A filter chosen in a box reloads the list, is saved, and is found again
    // in a new main window; the date-column box is not kept.
    void filterSurvivesRestart()
    {
        addPagar("p", "Pendente", "Acme");
        addPagar("c", QString::fromUtf8("Concluído"), "Beta");
        addPagar("n", "Pendente", QVariant()); // a null name is not listed
        auto *w = forms::form<frmprincipal>();
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 3);
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "Acme", "Beta"}));

        choose(w->cbotipop, "Pendentes");
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 2);
        QCOMPARE(settings::get(settings::key::MostrarP), QString("Pendentes"));
        QCOMPARE(settings::get(settings::key::FiltroP), QString("Todos os dados"));
        choose(w->cbofornecedor, "Acme");
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        QVERIFY(w->lblpagarest->text().startsWith("1 cadastros"));
        choose(w->cbobaseadoP, "Vencimento");
        choose(w->cbotipor, QString::fromUtf8("Concluídos"));
        QCOMPARE(settings::get(settings::key::MostrarR), QString::fromUtf8("Concluídos"));

        w->close();
        settle();
        QVERIFY(!forms::loaded<frmprincipal>());
        w = forms::form<frmprincipal>();
        QCOMPARE(w->cbotipop->currentText(), QString("Pendentes"));
        QCOMPARE(w->cbofornecedor->currentText(), QString("Acme"));
        QCOMPARE(w->cbotipor->currentText(), QString::fromUtf8("Concluídos"));
        QCOMPARE(w->cbobaseadoP->currentText(), QString("Data Cadastro"));
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        QCOMPARE(w->lstpagar->listModel()->text(0, 3), QString("p "));
    }

    // Five arrow keys 12 ms apart on "Filtrar dados por:" while each load
    // takes longer: no load runs inside another, and the list, the box and the
    // stored filter name the same period at the end.
    void burstOfFilterKeys()
    {
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        {
            // Entries every day since 2020, so that each period lists a different count.
            data::Transaction t(data::conexao());
            for (int i = 0; i < 1700; ++i) {
                const QString d = fmt::storedDate(QDate(2020, 1, 1).addDays(i));
                data::insert(data::conexao(), "pagar",
                             {{"estatus", "Pendente"}, {"data", d}, {"vencimento", d}, {"valor", 10}});
            }
            t.commit();
        }
        auto *w = forms::form<frmprincipal>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1700);
        // A load empties the list before its busy window shows: a list emptied
        // while the busy window is up is a load inside another.
        int loads = 0, nested = 0;
        QObject::connect(w->lstpagar->listModel(), &QAbstractItemModel::modelReset, [&] {
            if (w->lstpagar->listModel()->rowCount() == 0)
                (busy::active() ? nested : loads)++;
        });
        for (int i = 1; i <= 5; ++i)
            QTimer::singleShot(12 * i, w, [w] { QTest::keyClick(w->cbofiltrop, Qt::Key_Down); });
        QTest::qWait(60);
        QTRY_COMPARE(w->cbofiltrop->currentText(), QString("Apenas deste ano"));
        QTest::qWait(200);
        const int rows = modcontas::consultar(modcontas::Livro::Pagar, w->filtrospagar()).recordCount();
        QCOMPARE(rows, 239); // 2024/01/01 to 2024/08/26
        QCOMPARE(w->lstpagar->listModel()->rowCount(), rows);
        QCOMPARE(settings::get(settings::key::FiltroP), QString("Apenas deste ano"));
        QVERIFY(w->lblpagarest->text().startsWith("239 cadastros"));
        QVERIFY(loads > 1);
        QCOMPARE(nested, 0);
    }

    // Adding, editing by double click and removing through the main window:
    // the list and its totals line follow each step.
    void entriesThroughTheMainWindow()
    {
        data::conexao().exec("INSERT INTO fornecedor (nome) VALUES ('Acme')");
        data::conexao().exec("INSERT INTO pcontapagar (descricao) VALUES ('Luz')");
        auto *w = forms::form<frmprincipal>();
        w->show();
        QTest::mouseClick(w->findChild<QPushButton *>("cmdadicionard"), Qt::LeftButton);
        auto *e = forms::form<frmadicionar>();
        QVERIFY(e->isVisible());
        e->txtvalor->setText("1.234,567");
        e->txtvencimento->setText("10/06/2024");
        e->cmdinserir->click();
        settle();
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1);
        QVERIFY2(w->lblpagarest->text().startsWith("1 cadastros  -  Total de despesas: R$ 1.234,57"),
                 qPrintable(w->lblpagarest->text()));

        // No row selected: alter and remove do nothing.
        w->lstpagar->selectRow(-1);
        w->alterarpagar();
        w->removerpagar();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!forms::loaded<frmadicionar>() || !forms::form<frmadicionar>()->isVisible());

        // A double click opens the row for editing.
        Q_EMIT w->lstpagar->rowActivated(0);
        w->lstpagar->selectRow(0);
        Q_EMIT w->lstpagar->rowActivated(0);
        e = forms::form<frmadicionar>();
        QCOMPARE(e->cmdinserir->text(), QString("&Editar despesa"));
        QCOMPARE(e->txtvalor->text(), QString("1.234,57"));
        e->txtvalor->setText("10,00");
        e->cmdinserir->click();
        settle();
        QVERIFY(w->lblpagarest->text().startsWith("1 cadastros  -  Total de despesas: R$ 10,00"));

        w->lstpagar->selectRow(0);
        dlg::answer(dlg::Yes);
        w->removerpagar();
        QCOMPARE(data::conexao().scalar("SELECT count(*) FROM pagar").toInt(), 0);
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 0);
        QCOMPARE(w->lblpagarest->text(),
                 QString("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0"));
        QCOMPARE(w->xtab->currentIndex(), 0);
    }

    void namesBoxKeepsItsText()
    {
        addPagar("1", "Pendente", "Zeca", "-", "Luz");
        auto *w = forms::form<frmprincipal>();
        w->cbobancop->setEditText("Banco antigo"); // a stored value no row uses
        addPagar("2", "Pendente", "ana", "Banco 2", "Agua");
        w->dadospagar();
        QCOMPARE(items(w->cbobancop), (QStringList{"Todos os bancos", "-", "Banco 2"}));
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "ana", "Zeca"}));
        QCOMPARE(items(w->cbocentrocusto), (QStringList{"Todos os centros de custos", "Agua", "Luz"}));
        QCOMPARE(w->cbobancop->currentText(), QString("Banco antigo"));
        w->listarpagar();
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 0);
    }

    // The load lists the payables only, their boxes of names taken from the
    // rows listed. The receivables and the movements are listed when their tab
    // is first shown, with the filters kept from the last run: the same rows
    // and totals as a load of their own, and the names of the whole table.
    void otherTabsFilledWhenFirstShown()
    {
        addPagar("p1", "Pendente", "Acme");
        addPagar("p2", QString::fromUtf8("Concluído"), "Beta", "Banco 1", "Agua");
        for (const auto &[doc, estatus, cliente] :
             {std::tuple{"r1", "Pendente", "Zeca"}, {"r2", "Concluído", "ana"}, {"r3", "Pendente", "Zeca"}})
            data::insert(data::conexao(), "receber",
                         {{"estatus", QString::fromUtf8(estatus)},
                          {"cliente", cliente},
                          {"origem", "Caixa"},
                          {"data", "2024/05/0" + QString(doc).right(1)},
                          {"descricao", "Vendas"},
                          {"documento", doc},
                          {"valor", 7.5},
                          {"vencimento", "2024/05/10"},
                          {"moeda", "R$"}});
        for (const char *kind : {"Depósito", "Retirada"})
            data::insert(data::conexao(), "bancario",
                         {{"estatus", QString::fromUtf8("Concluído")},
                          {"origem", "Caixa"},
                          {"destino", " - "},
                          {"data", "2024/05/01"},
                          {"movimento", QString::fromUtf8(kind)},
                          {"valor", 5}});
        settings::set(settings::key::MostrarR, "Pendentes");
        settings::set(settings::key::MostrarM, "Retiradas");

        // The statements of the load, from a connection opened for it.
        data::liberarconexao();
        static QStringList ran;
        ran.clear();
        data::Database::setStatementLog([](const QString &sql) { ran << sql; });
        struct Stop {
            ~Stop() { data::Database::setStatementLog({}); }
        } stop;
        auto *w = forms::form<frmprincipal>();
        QVERIFY(!ran.filter("FROM pagar where").isEmpty());
        for (const char *never : {"FROM [pagar]", "FROM receber where (estatus", "FROM [receber]", "FROM bancario"})
            QVERIFY2(ran.filter(never).isEmpty(), never);
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "Acme", "Beta"}));
        QCOMPARE(items(w->cbocentrocusto), (QStringList{"Todos os centros de custos", "Agua", "Luz"}));
        QCOMPARE(w->lstreceber->listModel()->rowCount(), 0);
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 0);

        ListModel receber;
        receber.setColumns(modcontas::colunas(modcontas::Livro::Receber));
        const QString linha = modcontas::listarreceber(w->filtrosreceber(), receber);
        w->xtab->setCurrentIndex(1);
        const ListModel &shown = *w->lstreceber->listModel();
        QCOMPARE(shown.rowCount(), 2);
        for (int r = 0; r < shown.rowCount(); ++r)
            for (int c = 0; c < shown.columnCount(); ++c)
                QCOMPARE(shown.text(r, c), receber.text(r, c));
        QCOMPARE(w->lblreceberest->text(), linha);
        QVERIFY(linha.startsWith("2 cadastrados  -  Total de lucros: R$ 15,00"));
        // A list filtered by status: its customers are read from the table, the settled one's too.
        QCOMPARE(items(w->cbocliente), (QStringList{"Todos os clientes", "ana", "Zeca"}));

        w->xtab->setCurrentIndex(2);
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 1);
        QCOMPARE(w->lstmovimento->listModel()->text(0, 2), QString("Retirada"));
        QVERIFY(w->lblmovimentoest->text().startsWith(
            QString::fromUtf8("Depósitos: R$ 0,00 (0 cad.) - Retiradas: R$ 5,00")));

        // Back on the payables, a row another program added is found by the count: the names are read again.
        addPagar("p3", "Pendente", "Cris");
        w->xtab->setCurrentIndex(0);
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "Acme", "Beta", "Cris"}));
    }

    // The boxes of names list every name of the table whatever filter the
    // list was opened with (remembered from the last run), names of one
    // length among them, and rows without a status too.
    void rememberedFilterListsEveryName_data()
    {
        QTest::addColumn<bool>("receber");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("semEstatus"); // a row without a status besides
        QTest::newRow("payables, pending") << false << "MostrarP"
                                           << "Pendentes" << false;
        QTest::newRow("payables, this year") << false << "FiltroP"
                                             << "Apenas deste ano" << false;
        QTest::newRow("payables, a supplier") << false << "Fornecedor"
                                              << "Loja A" << false;
        QTest::newRow("payables, an account") << false << "OrigemP"
                                              << "Banco 1" << false;
        QTest::newRow("payables, a centre") << false << "CentroDeCusto"
                                            << "Luz" << false;
        QTest::newRow("payables, every row, one without a status") << false << QString() << QString() << true;
        QTest::newRow("receivables, pending") << true << "MostrarR"
                                              << "Pendentes" << false;
        QTest::newRow("receivables, a customer") << true << "Cliente"
                                                 << "Loja A" << false;
        QTest::newRow("receivables, an account") << true << "OrigemR"
                                                 << "Banco 2" << false;
        QTest::newRow("receivables, a centre") << true << "CentroDeLucro"
                                               << "Gas" << false;
    }
    void rememberedFilterListsEveryName()
    {
        QFETCH(bool, receber);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        QFETCH(bool, semEstatus);
        namespace k = settings::key;
        const std::map<QString, const settings::Key *> chaves{{"MostrarP", &k::MostrarP},
                                                              {"FiltroP", &k::FiltroP},
                                                              {"Fornecedor", &k::Fornecedor},
                                                              {"OrigemP", &k::OrigemP},
                                                              {"CentroDeCusto", &k::CentroDeCusto},
                                                              {"MostrarR", &k::MostrarR},
                                                              {"Cliente", &k::Cliente},
                                                              {"OrigemR", &k::OrigemR},
                                                              {"CentroDeLucro", &k::CentroDeLucro}};
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        for (const bool r : {false, true}) {
            lancar(r, "1", "Pendente", "Loja A", "Banco 1", "Luz");
            lancar(r, "2", "Pendente", "Padaria Sol", "Banco 2", "Gas");
            lancar(r, "3", "Pendente", "Loja B", "Banco 1", "Sal");
            lancar(r, "4", QString::fromUtf8("Concluído"), "Loja C", "Banco 2", "Luz");
            lancar(r, "5", "Pendente", "Padaria Mar", "Banco 2", "Gas");
            lancar(r, "6", "Pendente", "Loja C", "Banco 1", "Luz");
        }
        if (semEstatus)
            lancar(receber, "7", QVariant(), "Loja N", "Banco 3", "Sol");
        if (!chave.isEmpty())
            settings::set(*chaves.at(chave), valor);

        auto *w = forms::form<frmprincipal>();
        if (receber)
            w->xtab->setCurrentIndex(1);
        const auto livro = receber ? modcontas::Livro::Receber : modcontas::Livro::Pagar;
        const QString table = receber ? "receber" : "pagar";
        QCOMPARE(items(receber ? w->cbocliente : w->cbofornecedor),
                 distintos(modcontas::todaspessoas(livro), table, receber ? "cliente" : "fornecedor"));
        QCOMPARE(items(receber ? w->cbobancor : w->cbobancop), distintos(modcontas::todosbancos(), table, "origem"));
        QCOMPARE(items(receber ? w->cbocentrolucro : w->cbocentrocusto),
                 distintos(modcontas::todoscentros(livro), table, "descricao"));
        QVERIFY(items(receber ? w->cbocliente : w->cbofornecedor).contains("Loja B"));
    }

    // Another program renames a supplier and an account, the count of rows
    // the same: the boxes show the new names when the tab is shown again or
    // the window is returned to, whether their names came from the list's
    // rows (every row listed) or from the table; the list itself stays as
    // loaded. Boxes that already show the file as it is read nothing again.
    void renameByAnotherProgram_data()
    {
        QTest::addColumn<bool>("filtrada");
        QTest::addColumn<bool>("ativando");
        QTest::newRow("every row, tab shown") << false << false;
        QTest::newRow("every row, window returned to") << false << true;
        QTest::newRow("pending only, tab shown") << true << false;
        QTest::newRow("pending only, window returned to") << true << true;
    }
    void renameByAnotherProgram()
    {
        QFETCH(bool, filtrada);
        QFETCH(bool, ativando);
        addPagar("a", "Pendente", "Loja A", "Banco 1");
        addPagar("b", "Pendente", "Loja B", "Banco 2");
        if (filtrada)
            settings::set(settings::key::MostrarP, "Pendentes");
        data::liberarconexao();
        Registro log;
        auto *w = forms::form<frmprincipal>();
        QWidget other;
        if (ativando) {
            w->show();
            QVERIFY(activate(w));
        }
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "Loja A", "Loja B"}));
        const auto leituras = [&log] { return log.com("FROM [pagar]").size() + log.com("count(*)").size(); };
        const qsizetype antes = leituras();
        w->dadospagar();
        QCOMPARE(leituras(), antes);

        data::Database::open(data::conexao().path(), settings::get(settings::key::ChaveBanco).toUtf8(),
                             data::Database::Mode::Existing)
            ->exec("UPDATE pagar SET fornecedor = 'Loja Z', origem = 'Banco 9' WHERE documento = 'a'");
        if (ativando) {
            other.show();
            QVERIFY(activate(&other));
            QVERIFY(activate(w));
        } else {
            w->dadospagar();
        }
        QCOMPARE(items(w->cbofornecedor), distintos("Todos os fornecedores", "pagar", "fornecedor"));
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "Loja B", "Loja Z"}));
        QCOMPARE(items(w->cbobancop), (QStringList{"Todos os bancos", "Banco 2", "Banco 9"}));
        QCOMPARE(w->lstpagar->listModel()->text(0, 4), QString("Loja A"));
    }

    // The start reads the payables list with the remembered filters ahead,
    // on another thread (startup::Preabertura): the window shows what a load
    // of its own gives, and the list's statement ran once. A read made for
    // other filters than the boxes show is not used.
    void listReadAheadAtStart_data()
    {
        QTest::addColumn<QString>("mostrar");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<bool>("outrosFiltros");
        QTest::addColumn<int>("linhas");
        QTest::newRow("every row") << QString::fromUtf8("Pendentes e Concluídos") << "Todos os fornecedores" << false
                                   << 4;
        QTest::newRow("filtered") << "Pendentes"
                                  << "Acme" << false << 1;
        QTest::newRow("read for other filters") << "Pendentes"
                                                << "Todos os fornecedores" << true << 3;
    }
    void listReadAheadAtStart()
    {
        QFETCH(QString, mostrar);
        QFETCH(QString, fornecedor);
        QFETCH(bool, outrosFiltros);
        QFETCH(int, linhas);
        addPagar("p1", "Pendente", "Acme");
        addPagar("p2", QString::fromUtf8("Concluído"), "Beta", "Banco 1", "Agua");
        addPagar("p3", "Pendente", "Cris");
        addPagar("n", "Pendente", QVariant());
        settings::set(settings::key::MostrarP, mostrar);
        settings::set(settings::key::Fornecedor, fornecedor);
        data::liberarconexao();
        Registro log;
        if (outrosFiltros) {
            data::preabrir([] {
                using modcontas::Livro;
                return std::vector<data::Database::Leitura>{
                    modcontas::leitura(Livro::Pagar, modcontas::FiltrosLista::padrao(Livro::Pagar))};
            });
            QVERIFY(startup::run());
            data::encerrarpreabertura();
        } else {
            const startup::Preabertura preabertura;
            QVERIFY(startup::run());
        }
        QStringList lidas = log.com("order by +data");
        QCOMPARE(lidas.size(), outrosFiltros ? 2 : 1);
        QCOMPARE(lidas.removeDuplicates(), 0);

        auto *w = forms::form<frmprincipal>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->cbotipop->currentText(), mostrar);
        QCOMPARE(w->cbofornecedor->currentText(), fornecedor);
        const ListModel &shown = *w->lstpagar->listModel();
        QCOMPARE(shown.rowCount(), linhas);
        ListModel own;
        own.setColumns(modcontas::colunas(modcontas::Livro::Pagar));
        const QString linha = modcontas::listarpagar(w->filtrospagar(), own);
        QCOMPARE(own.rowCount(), linhas);
        for (int r = 0; r < own.rowCount(); ++r)
            for (int c = 0; c < own.columnCount(); ++c)
                QCOMPARE(shown.text(r, c), own.text(r, c));
        QCOMPARE(w->lblpagarest->text(), linha);
        QCOMPARE(items(w->cbofornecedor), (QStringList{"Todos os fornecedores", "Acme", "Beta", "Cris"}));
        QCOMPARE(items(w->cbocentrocusto), (QStringList{"Todos os centros de custos", "Agua", "Luz"}));
        QVERIFY(dlg::shown().isEmpty());
    }

    void typingIsDiscarded()
    {
        auto *w = forms::form<frmprincipal>();
        for (QComboBox *c : {w->cbofiltrop, w->cbocliente, w->cboorgm}) {
            const QString before = c->currentText();
            QTest::keyClicks(c->lineEdit(), "abc");
            QTest::keyClick(c->lineEdit(), Qt::Key_Backspace);
            QCOMPARE(c->currentText(), before);
        }
    }

    void movementOrder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("other") << "sim" << false;
    }
    void movementOrder()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ascending);
        settings::set(settings::key::OrdemM, stored);
        auto *w = forms::form<frmprincipal>();
        QCOMPARE(w->optascm->isChecked(), ascending);
        QCOMPARE(w->optdescm->isChecked(), !ascending);
        (ascending ? w->optdescm : w->optascm)->click();
        QCOMPARE(settings::get(settings::key::OrdemM), ascending ? QString("False") : QString("True"));
    }

    void listsOff()
    {
        addPagar("p", "Pendente", "Acme");
        settings::set(settings::key::ExibirPrincipal, "0");
        auto *w = forms::form<frmprincipal>();
        QVERIFY(!w->picprincipal->isHidden());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 0);
        QVERIFY(w->lblpagarest->text().startsWith("Total de contas apagar: 0 cadastros"));
        QCOMPARE(w->cbofornecedor->count(), 0);
    }

    // Every return to the main window stores the column layouts, opens the
    // connection and sets the login mark from the table.
    void activation()
    {
        auto *w = forms::form<frmprincipal>();
        QVERIFY(w->mnulogininiciar);
        w->show();
        auto activate = [](QWidget *x) {
            x->activateWindow();
            return QTest::qWaitForWindowActive(x);
        };
        QVERIFY(activate(w));
        QVERIFY(QFile::exists(paths::programFile("pagar.ini")));
        QVERIFY(!w->mnulogininiciar->isChecked());

        QWidget other;
        other.show();
        data::conexao().exec("UPDATE login_inicia SET exigirlogin = '1'");
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QVERIFY(w->mnulogininiciar->isChecked());

        // A location that cannot be opened is told once; the next return
        // opens the program folder's file, which the failure made the location.
        data::liberarconexao();
        settings::set(settings::key::RedeLocal, "/nao/existe/dados.vldat");
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(!data::conexao().isOpen());
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(data::conexao().isOpen());

        // A file that keeps failing is not retried on each return (every
        // message box would bring the window back and fail again).
        data::liberarconexao();
        settings::set(settings::key::ChaveBanco, "errada");
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QCOMPARE(dlg::shown().size(), 2);
    }

    // Leaving releases the hidden start-up window, whose release asks every
    // other window to close, the newest first; each is asked once.
    void shutdown_data()
    {
        QTest::addColumn<bool>("viaSair");
        QTest::addColumn<QStringList>("order");
        // The tip of the day, on by default, opened during the main window's load.
        QTest::newRow("Sair") << true << QStringList{"frmlogin", "ExtraB", "ExtraA", "frmdica", "frmprincipal"};
        QTest::newRow("close box") << false << QStringList{"frmprincipal", "frmlogin", "ExtraB", "ExtraA", "frmdica"};
    }
    void shutdown()
    {
        QFETCH(bool, viaSair);
        QFETCH(QStringList, order);
        QVERIFY(startup::run());
        settle(); // the alert found nothing due and was released
        auto *w = forms::form<frmprincipal>();
        QVERIFY(w->isVisible());
        forms::form<ExtraA>()->show();
        forms::form<ExtraB>()->show();
        CloseWatch watch;
        qApp->installEventFilter(&watch);
        if (viaSair)
            w->sair();
        else
            w->close();
        qApp->removeEventFilter(&watch);
        settle();
        QCOMPARE(watch.closed.join(","), order.join(","));
        QVERIFY(forms::open().isEmpty());
    }
};

FENVORA_TEST_MAIN(FrmprincipalTest)
#include "frmprincipal_test.moc"
