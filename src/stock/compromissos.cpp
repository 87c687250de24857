/*
 * Keeps the appointments table: colunas turns a Compromisso into stored fields for inserts and
 * edits, and campos turns a read row image back. imagem builds such an image from a listed row so
 * it can be edited or removed. The queries list all appointments, a date range, today's or this
 * month's. The text helpers give the headers, totals and five list cells, the last counting days
 * from a given date. Rows are read and reported as repeated by their title.
 */
#include "stock/compromissos.h"

#include "data/formats.h"

namespace compromissos {
namespace {

const QString kTabela = QStringLiteral("compromisso");
const QString kChave = QStringLiteral("titulo");

// In both forms of texto, a missing column or null value reads as empty text.
QString texto(const data::RowStore &rows, int row, const char *coluna)
{
    const int c = rows.column(QLatin1String(coluna));
    return c < 0 ? QString() : rows.text(row, c);
}

QString texto(const data::RowImage &lido, const char *coluna)
{
    const QVariant v = lido.value(QLatin1String(coluna));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

data::Fields colunas(const Compromisso &c, bool comTitulo)
{
    // An invalid date is stored as empty text; hour, title and place are trimmed, and the
    // description is kept as typed.
    data::Fields f{{"data", c.data.isValid() ? fmt::storedDate(c.data) : QString()}, {"hora", c.hora.trimmed()}};
    // The title is written only on insert, so an edit leaves the key column unchanged.
    if (comTitulo)
        f.push_back({"Titulo", c.titulo.trimmed()});
    f.push_back({"local", c.local.trimmed()});
    f.push_back({"descricao", c.descricao});
    return f;
}

bool adicao(const QString &legenda)
{
    // Compares the button caption without regard to letter case, the accelerator ampersand
    // included.
    return legenda.toUpper() == QStringLiteral("&ADICIONAR COMPROMISSO");
}

void adicionar(data::Database &db, const Compromisso &c)
{
    try {
        data::Transaction t(db);
        data::insert(db, kTabela, colunas(c, true));
        t.commit();
    } catch (const data::DbError &e) {
        // A refused insert becomes data::Repetido only when the error is a repeated trimmed title;
        // any other error is rethrown as it came.
        if (data::chaveRepetida(db, e, kTabela, kChave, c.titulo.trimmed()))
            throw data::Repetido(
                QStringLiteral("Já existe um compromisso com o título cadastrado, por favor digite outro título!"));
        throw;
    }
}

data::RowImage ler(data::Database &db, const QString &titulo)
{
    return data::readRow(db, kTabela, kChave, titulo);
}

void editar(data::Database &db, data::RowImage &lido, const Compromisso &c)
{
    data::Transaction t(db);
    data::updateRow(db, lido, colunas(c, false));
    t.commit();
}

data::RowImage imagem(const data::RowStore &rows, int row)
{
    data::RowImage img{kTabela, kChave, {}, {}};
    // A row outside the store gives an image with no columns and an empty key.
    if (row < 0 || row >= rows.rows())
        return img;
    for (int c = 0; c < rows.columns(); ++c)
        img.columns.emplace_back(rows.names()[c], rows.value(row, c));
    // The key is taken from the copied title column, so the image identifies its row for editar
    // and remover.
    img.key = img.value(kChave);
    return img;
}

void remover(data::Database &db, const data::RowImage &lido)
{
    data::Transaction t(db);
    data::deleteRow(db, lido);
    t.commit();
}

Compromisso campos(const data::RowImage &lido)
{
    return {fmt::fromStored(texto(lido, "data")), texto(lido, "hora"), texto(lido, "titulo"), texto(lido, "local"),
            texto(lido, "descricao")};
}

// Signed day count from hoje to the stored date: three days ahead gives "3 dias", two days ago "-2
// dias"; an unreadable date gives empty text.
QString dias(const QString &data, const QDate &hoje)
{
    const QDate d = fmt::fromStored(data);
    if (!d.isValid() || !hoje.isValid())
        return {};
    return QString::number(hoje.daysTo(d)) + QStringLiteral(" dias");
}

data::Recordset todos(data::Database &db)
{
    return db.query(QStringLiteral("select * from compromisso order by data asc"));
}

data::Recordset entre(data::Database &db, const QDate &de, const QDate &ate)
{
    return db.query(QStringLiteral("select * from compromisso where ") + data::between("data") +
                        QStringLiteral(" order by data asc"),
                    {fmt::storedDate(de), fmt::storedDate(ate)});
}

QString cabecalhoTodos()
{
    return QStringLiteral("Exibindo todos os compromissos");
}

QString cabecalhoFiltro(const QDate &de, const QDate &ate)
{
    return QStringLiteral("Filtrando dados entre as datas de ") + fmt::shownDate(de) + QStringLiteral(" e ") +
           fmt::shownDate(ate) + QStringLiteral(" - ") + QString::number(de.daysTo(ate)) + QStringLiteral(" dias");
}

QString textoDatasVazias()
{
    return QStringLiteral("As datas devem ser preenchidas!");
}

data::Recordset relatorio(data::Database &db, Relatorio r, const QDate &hoje)
{
    switch (r) {
    case Relatorio::Dia:
        // Today's text holds no pattern character: equality selects what LIKE would.
        return db.query(QStringLiteral("select * from compromisso where (data = ?)"), {fmt::storedDate(hoje)});
    case Relatorio::Mes:
        // The month pattern matches the year and month anywhere in the stored date.
        return db.query(QStringLiteral("select * from compromisso where (data like ?)"),
                        {QLatin1Char('%') + hoje.toString(QStringLiteral("yyyy/MM/")) + QLatin1Char('%')});
    // Geral and any value outside the enum read every appointment, with no ordering.
    case Relatorio::Geral:
        break;
    }
    return db.query(QStringLiteral("select * from compromisso"));
}

QString cabecalhoRelatorio(Relatorio r, const QDate &hoje)
{
    switch (r) {
    case Relatorio::Dia:
        return QStringLiteral("Mostrando todos os compromissos de hoje - ") + fmt::longDate(hoje);
    case Relatorio::Mes:
        return QString::fromUtf8("Mostrando todos os compromissos do mês - ") + fmt::monthName(hoje.month());
    case Relatorio::Geral:
        break;
    }
    return QStringLiteral("Mostrando todos os compromissos ");
}

QString total(int n)
{
    return QStringLiteral("Total de compromissos: ") + QString::number(n);
}

QStringList titulos()
{
    return {QStringLiteral("Data"), QStringLiteral("Hora"), QString::fromUtf8("Título do compromisso"),
            QStringLiteral("Local do compromisso"), QStringLiteral("Estatus")};
}

QStringList celulas(const data::RowStore &rows, int row, const QDate &hoje)
{
    const QString data = texto(rows, row, "data");
    return {fmt::storedToShown(data), texto(rows, row, "hora"), texto(rows, row, "titulo"), texto(rows, row, "local"),
            dias(data, hoje)};
}

std::vector<QStringList> linhas(const data::RowStore &rows, const QDate &hoje)
{
    std::vector<QStringList> out;
    out.reserve(size_t(rows.rows()));
    for (int r = 0; r < rows.rows(); ++r)
        out.push_back(celulas(rows, r, hoje));
    return out;
}

// hoje is kept by pointer inside the fifth column's function and read each time that cell is
// drawn, so it must stay valid and non-null while the columns are in use.
std::vector<ListModel::Column> colunasLista(const QDate *hoje, int larguraTitulo)
{
    const QStringList t = titulos();
    const int larguras[] = {1440, 1440, larguraTitulo, 3340, 1440};
    std::vector<ListModel::Column> out;
    // Five columns in the order of titulos(); only the first is typed as a date.
    for (int i = 0; i < 5; ++i) {
        ListModel::Column c;
        c.header = t[i];
        c.widthTwips = larguras[i];
        if (i == 0)
            c.kind = ListModel::Kind::Date;
        c.text = [i, hoje](const data::RowStore &rows, int row) {
            switch (i) {
            case 0:
                return fmt::storedToShown(texto(rows, row, "data"));
            case 1:
                return texto(rows, row, "hora");
            case 2:
                return texto(rows, row, "titulo");
            case 3:
                return texto(rows, row, "local");
            default:
                return dias(texto(rows, row, "data"), *hoje);
            }
        };
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace compromissos
