#pragma once
// The financial history of one customer (receivables) or one supplier
// (payables): the register's names, the party's picture, its ledger rows
// (all, pending or concluded, in entry-date order), their cells and the
// count and three sums. One algorithm; `Parte` holds what differs.
#include "data/db.h"
#include "data/formats.h"
#include "platform/listview.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace historico {

struct Parte {
    QString janela;       // window caption
    QString registro;     // table of names, codes and pictures
    QString livro;        // ledger table
    QString coluna;       // the ledger's party column
    QString lista;        // the list control's name
    QString rotuloTotais; // the totals label's name
    QString centro;       // heading of the third column
    QString palavras1;    // " cadastrados  -  Total de lucros: R$ "
    QString palavras2;    // "  -  Total recebido: R$ "
    QString nomeVazio;    // message for an empty name
    QString tituloBusy;   // busy window title
    QString rotuloNome;   // label before the name box
    QString botao;        // search button caption
    QString explicacao;   // lblcliente
    QString salvarHtml;   // save dialog titles
    QString salvarTxt;
    QString parteHtml;       // before the name in the HTML page: "Cliente: "
    QString parteTxt;        // before the name in the text file
    QString tituloImpressao; // "HISTÓRICO FINANCEIRO DE CLIENTE"
};
const Parte &clientes();
const Parte &fornecedores();

// The totals label before the first search (the same in both windows).
QString rotuloInicial();

// The register's names and codes, in the database's order (duplicates kept).
struct Nome {
    QString nome;
    QString codigo;
};
std::vector<Nome> nomes(data::Database &db, const Parte &p);

// The picture path of the first register row of exactly this name (empty when none).
QString imagem(data::Database &db, const Parte &p, const QString &nome);

enum class Estatus { Todos, Pendentes, Concluidos };

// The history query: the party column matched whole to one bound name, the
// status condition, "order by data".
QString sql(const Parte &p, Estatus e);
data::Recordset consultar(data::Database &db, const Parte &p, const QString &nome, Estatus e);

struct Totais {
    int quantidade = 0;
    Money total, pago, pendente;
};
// Each row's value rounded to cents; pending when the status is exactly
// "Pendente", settled otherwise. `porLinha` runs once per row.
Totais somar(const data::RowStore &rows, const std::function<void()> &porLinha = {});
// The totals label: "3 cadastrados  -  Total de lucros: R$ 1.500,00  -  ...".
QString rotulo(const Parte &p, const Totais &t);

// The contact block of the print: the register row of this code (bound).
// An unset value reads as an empty text; `nascimento` is shown "dd/mm/yyyy".
struct Contato {
    QString cpf, tipo, tel, cel, nascimento, insc;
};
std::optional<Contato> contato(data::Database &db, const Parte &p, const QString &codigo);
// "Pessoa Física" for tipo "f", otherwise "Pessoa Jurídica".
QString tipoPessoa(const QString &tipo);

// The nine columns with their cells (computed when shown).
std::vector<ListModel::Column> colunas(const Parte &p);

} // namespace historico
