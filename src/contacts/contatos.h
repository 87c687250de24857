#pragma once
// The registers of customers (table cliente) and suppliers (table fornecedor):
// the same columns and the same commands, told apart by a `Cadastro` row.
// Queries, writes and the list's cells are plain functions; the register's
// list window and its dialog stay thin.
#include "data/db.h"
#include "platform/listview.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace contatos {

// What differs between the two registers.
struct Cadastro {
    QString tabela;        // "cliente"
    QString titulo;        // window caption and the outputs' title: "LISTA DE CLIENTES"
    QString todos;         // header of the whole list: "Exibindo todos os clientes"
    QString campoNome;     // first item of the sort and search boxes: "Nome do cliente"
    QString nomeVazio;     // the dialog's refusal of a blank name
    QString tituloNovo;    // dialog caption when adding from the list: "Cadastrar novo cliente"
    QString modoAdicionar; // OK caption that means adding: "Adicionar cliente"
    QString modoEditar;    // caption and OK caption when editing: "Editar cliente"
    QString tituloTxt;     // save dialog titles
    QString tituloHtml;
    QString colunaTipo;       // list column 3: "Tipo de cliente"
    QString novo;             // tool-bar button and pop-up item that add: "Novo cliente"
    QString botaoEditar;      // tool-bar button that edits: "Editar cliente"
    QString itemRemover;      // pop-up item: "Remover cliente"
    QString itemFinanceiro;   // pop-up item: "Financeiro do cliente"
    QString tituloDialogo;    // the dialog's own caption: "Cadastrar Cliente"
    QString rotuloNome;       // the dialog's labels: "Nome do cliente:"
    QString rotuloTipo;       // "Tipo de cliente:"
    QString itemMala;         // pop-up item of the labels: "Mala Direta / Etiquetas"
    QString dicaMala;         // the labels button's tooltip
    bool atalhoSite = true;   // the site item has Ctrl+W
    bool teclasJanela = true; // the window's own key-down runs the Alt keys too, not only its six controls
    QString tituloArquivo;    // title of the list's text file and HTML page
    bool assinatura = false;  // the print's closing lines show "nome" and "slogan"
    bool idNaBarra = false;   // the tool bar's saves show the "ID" column meanwhile
};
const Cadastro &clientes();
const Cadastro &fornecedores();

// One row as the dialog holds it. `nascimento` is stored text ("yyyy/mm/dd" or empty).
struct Contato {
    QString nome, cpf, nascimento, pais, estado, cidade, bairro, endereco, tel, tel2, cel, site, email, insc, local,
        adicionais;
    bool fisica = true; // tipo "f"; otherwise "j"
};

// The columns written, in the table's order: every text trimmed except
// `local` and `adicionais`, which are kept as they are.
data::Fields campos(const Contato &c);

// A new row; returns its key. One transaction.
qint64 adicionar(data::Database &db, const Cadastro &cad, const Contato &c);

struct Registro {
    Contato contato; // a NULL column reads as an empty text
    data::RowImage imagem;
};
// The row of this key (bound); nullopt when there is none.
std::optional<Registro> ler(data::Database &db, const Cadastro &cad, qint64 codigo);

// Rewrites the row `lido` holds, only while it still holds what was read
// (data::StaleRow otherwise, also when the row is gone). One transaction.
void alterar(data::Database &db, Registro &lido, const Contato &c);

// Deletes the row of this key; returns the rows removed (0 when none has it).
int remover(data::Database &db, const Cadastro &cad, qint64 codigo);

// The distinct stored values of `coluna` ("estado", "cidade", "bairro" or
// "pais"), in the database's order; an unset (NULL) value is skipped, an
// empty text kept.
QStringList sugestoes(data::Database &db, const Cadastro &cad, const QString &coluna);

// The sort box's items, the search box's items and the direction box's items.
QStringList itensOrdem(const Cadastro &cad);
QStringList itensBusca(const Cadastro &cad);
QStringList itensDirecao();
// A box's text to its column (compared in lower case); empty when it names none.
QString colunaOrdem(const QString &texto);
QString colunaBusca(const QString &texto);
// "DESC" for "Decrescente" in any case, "ASC" otherwise.
QString direcao(const QString &texto);

// The statements of the two loads. The sort column comes only from the
// table above; an unknown text throws DbError. The search text is bound
// (trimmed) by the caller as the only value of `sqlFiltro`.
QString sqlTudo(const Cadastro &cad, const QString &ordem, const QString &dir);
QString sqlFiltro(const Cadastro &cad, const QString &busca, const QString &ordem, const QString &dir);

// The rows of a load: every row when `busca` trimmed is empty, otherwise
// the rows whose `campoBusca` field holds it (LIKE, "%" and "_" wildcards).
data::Recordset listar(data::Database &db, const Cadastro &cad, const QString &ordem, const QString &dir,
                       const QString &campoBusca = {}, const QString &busca = {});
// Whether a load with this search text filters.
bool filtra(const QString &busca);
// The header of a filtered list: the search box's text and the search as typed.
QString topoFiltro(const QString &campo, const QString &busca);

// The list's columns (headers and widths in twips) and one row's fifteen
// cells: key, name, kind, then the rest with one blank after each.
std::vector<ListModel::Column> colunas(const Cadastro &cad);
QStringList celulas(const data::RowStore &rows, int row);

// What the e-mail and site commands hand the desktop: "mailto:" and the
// address, or an http(s) address ("http://" before a site without scheme);
// an invalid URL for anything else (another scheme, a local path, an empty cell).
QUrl email(const QString &celula);
QUrl site(const QString &celula);

} // namespace contatos
