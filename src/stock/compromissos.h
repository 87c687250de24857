#pragma once
// Appointments (table compromisso): the record as the dialog writes it, the
// queries of the list window and of the three reports, their header and
// total lines, and the five list columns with the days left.
//
// The title is the row's key: edits and removals find the row by the whole
// title, bound and compared exactly, and write only while the row still
// holds what the window read (data::updateRow / data::deleteRow).
#include "data/db.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace compromissos {

// ---- the record

// The dialog's fields as typed.
struct Compromisso {
    QDate data; // invalid when the date box is empty
    QString hora;
    QString titulo;
    QString local;
    QString descricao;
};

// The columns as written: the date "yyyy/mm/dd" (empty without a date), time,
// title and place trimmed, the description as typed. The title only when
// `comTitulo` (an edit never changes it).
data::Fields colunas(const Compromisso &c, bool comTitulo);

// The dialog's mode from its OK caption: "&Adicionar compromisso" in any
// letter case adds, every other caption edits.
bool adicao(const QString &legenda);

// Inserts one row in one transaction. Throws data::Repetido when another
// appointment has the title (any letter case) and data::DbError on any other
// failure, writing nothing.
void adicionar(data::Database &db, const Compromisso &c);
// The stored row with exactly this title (not found: `found()` is false).
data::RowImage ler(data::Database &db, const QString &titulo);
// Rewrites date, time, place and description of the row read, in one
// transaction, only while it holds what was read; data::StaleRow otherwise.
void editar(data::Database &db, data::RowImage &lido, const Compromisso &c);
// The image of a row as a list shows it, for a guarded removal.
data::RowImage imagem(const data::RowStore &rows, int row);
// Deletes the row only while it holds what the list showed; data::StaleRow otherwise.
void remover(data::Database &db, const data::RowImage &lido);

// The fields of a stored row as the dialog shows them.
Compromisso campos(const data::RowImage &lido);

// ---- the lists

// The appointment's date minus today in whole days and " dias" ("0 dias",
// "12 dias", "-3 dias"); empty when `data` is not a stored date.
QString dias(const QString &data, const QDate &hoje);

// Every appointment by date.
data::Recordset todos(data::Database &db);
// The appointments between two dates, both included, in either order, by date.
data::Recordset entre(data::Database &db, const QDate &de, const QDate &ate);

// "Exibindo todos os compromissos"
QString cabecalhoTodos();
// "Filtrando dados entre as datas de 01/12/2026 e 31/12/2026 - 30 dias": the
// dates as the boxes show them and the days from the first to the second.
QString cabecalhoFiltro(const QDate &de, const QDate &ate);
// "As datas devem ser preenchidas!"
QString textoDatasVazias();

enum class Relatorio { Geral, Mes, Dia };
// The report's rows, in the order the database returns them: all, those of
// today's month and year, those of today.
data::Recordset relatorio(data::Database &db, Relatorio r, const QDate &hoje);
// The line above a report's list.
QString cabecalhoRelatorio(Relatorio r, const QDate &hoje);
// "Total de compromissos: " and the count.
QString total(int n);

// The five column titles: "Data", "Hora", "Título do compromisso", "Local do
// compromisso", "Estatus".
QStringList titulos();
// The five texts of one stored row as the lists show them; the days against `hoje`.
QStringList celulas(const data::RowStore &rows, int row, const QDate &hoje);
// Every row's five texts, for saving or printing a list.
std::vector<QStringList> linhas(const data::RowStore &rows, const QDate &hoje);
// The list columns (widths in twips, the title column `larguraTitulo` wide);
// each cell is worked out when it is shown, the days against `*hoje`: the
// day the window filled its list, kept by the window for as long as the list.
std::vector<ListModel::Column> colunasLista(const QDate *hoje, int larguraTitulo);

} // namespace compromissos
