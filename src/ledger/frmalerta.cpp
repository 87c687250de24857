/*
 * Shows the payables and receivables that are due today and still pending, in two tabbed lists.
 * VerificarVencimentos empties both lists, reads the "pagar" and "receber" tables through the
 * query built by consulta, and hands each recordset's shared rows to its list's model. If both
 * reads are empty the window unloads itself; otherwise it is shown and raised. Both lists share
 * one column layout, built by columns(), whose cells are read by column name through byName.
 */
#include "ledger/frmalerta.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/funcbasicas.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

ListModel::CellText byName(const QString &name, bool shownDate = false)
{
    // The column is looked up by name for every cell, and a missing column gives empty text. With
    // shownDate the stored date text is converted to its display form.
    return [name, shownDate](const data::RowStore &s, int r) {
        const int c = s.column(name);
        const QString t = c < 0 ? QString() : s.text(r, c);
        return shownDate ? fmt::storedToShown(t) : t;
    };
}

std::vector<ListModel::Column> columns(const QString &party)
{
    auto col = [](const char *header, int width, ListModel::CellText text) {
        ListModel::Column c;
        c.header = QString::fromUtf8(header);
        c.widthTwips = width;
        c.text = std::move(text);
        return c;
    };
    // The cell is the currency, then a space, then the amount. A null amount leaves just the
    // currency and the space, for example "R$ ", and a missing currency leaves a leading space.
    const ListModel::CellText valor = [](const data::RowStore &s, int r) {
        const int m = s.column("moeda"), v = s.column("valor");
        QString out = (m < 0 ? QString() : s.text(r, m)) + ' ';
        if (v >= 0 && !s.isNull(r, v))
            out += fmt::money(s.money(r, v));
        return out;
    };
    using K = ListModel::Kind;
    // The ID column is given a width of 0 twips. The fifth entry, index 4, is the party column,
    // whose header is set below, so the order of this list matters.
    std::vector<ListModel::Column> out{col("ID", 0, byName(QString::fromUtf8("código"))),
                                       col("Data", 1200, byName("data", true)).as(K::Date),
                                       col("Descrição / Plano de conta", 2600, byName("descricao")),
                                       col("Documento", 1400, byName("documento")),
                                       col("", 2000, byName(party)),
                                       col("Vencimento", 1200, byName("vencimento", true)).as(K::Date),
                                       col("Valor", 1400, valor).as(K::Amount),
                                       col("Estatus", 1100, byName("estatus")),
                                       col("Conta Origem", 1600, byName("origem")),
                                       col("Informações", 2600, byName("informacoes"))};
    // Any party name other than "cliente" gets the "Fornecedor" header.
    out[4].header = party == "cliente" ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor");
    return out;
}

ListView *makeList(const char *name, const QString &party)
{
    auto *l = new ListView;
    l->setObjectName(QString::fromLatin1(name));
    // The columns are set on the model before applyColumns, which applies them to the view.
    l->listModel()->setColumns(columns(party));
    l->applyColumns();
    return l;
}

} // namespace

frmalerta::frmalerta() : Form(nullptr, Qt::Window)
{
    setObjectName("frmalerta");
    setWindowTitle(QStringLiteral("Alerta sobre vencimento de contas"));
    setClientTwips(10800, 5400);

    Label1 = new QLabel(QStringLiteral("Existem contas que estão vencendo hoje, verifique abaixo para saber quais "
                                       "contas, para desativar este aviso va ate o menu exibir e desmarque a opção "
                                       "alertas de vencimentos de contas"),
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName("XTab1");
    // The payables list reads its party from fornecedor, the receivables list from cliente.
    lstpagar = makeList("lstpagar", QStringLiteral("fornecedor"));
    lstreceber = makeList("lstreceber", QStringLiteral("cliente"));
    XTab1->addTab(lstpagar, QStringLiteral("Contas a pagar"));
    XTab1->addTab(lstreceber, QStringLiteral("Contas a receber"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(XTab1, 1);

    janelatopo(QStringLiteral("ativo"), this);
}

data::Database::Leitura frmalerta::consulta(const QString &tabela, const QString &hoje)
{
    // Today's date is bound as a parameter, while the status is fixed to the literal 'Pendente'.
    // Nothing is passed for keep.
    return {QStringLiteral("SELECT * FROM ") + tabela +
                QStringLiteral(" where vencimento = ? and estatus = 'Pendente'"),
            {hoje},
            {}};
}

void frmalerta::VerificarVencimentos()
{
    lstpagar->listModel()->clear();
    lstreceber->listModel()->clear();
    // The date is formatted the way dates are stored, so the equality compares like with like
    // against the vencimento text.
    const QString hoje = fmt::storedDate(appclock::today());

    // Today's text holds no pattern character, so the equality selects what
    // a LIKE on it would, and can use the index on the due date.
    data::Database &db = data::conexao();
    // One reader serves both tables, with the same date and the same connection.
    const auto ler = [&db, &hoje](const char *tabela) {
        const data::Database::Leitura l = consulta(QString::fromLatin1(tabela), hoje);
        return db.query(l.sql, l.params, l.keep);
    };
    const data::Recordset pagar = ler("pagar");
    lstpagar->listModel()->setRows(pagar.shared());
    const data::Recordset receber = ler("receber");
    lstreceber->listModel()->setRows(receber.shared());

    // The check runs only after both lists are filled. With nothing due the window unloads itself
    // and returns without ever showing.
    if (pagar.recordCount() == 0 && receber.recordCount() == 0) {
        forms::unload<frmalerta>();
        return;
    }
    show();
    raise();
    activateWindow();
}
