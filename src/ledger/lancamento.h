#pragma once
// One payable (table pagar) or receivable (table receber): the row as the
// entry window writes it, its stock movement, reading it back for an edit
// and removing it. A payable with a product adds its quantity to the stock,
// a receivable takes it away; editing and removing keep the stock matching
// the rows. Every write is one transaction.
#include "data/db.h"
#include "data/listas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lancamento {

// Payables or receivables, as the main window's list loaders name them.
using Livro = modcontas::Livro;

QString tabela(Livro l);     // "pagar", "receber"
QString colunaNome(Livro l); // "fornecedor", "cliente"

// The entry window's mode, told by the caption of its save button.
enum class Modo { InserirPagar, EditarPagar, InserirReceber, EditarReceber };
// "&Inserir despesa" and "&Editar despesa" in any letter case are payables;
// every other caption is a receivable, an insert only for "&inserir receita".
Modo modo(const QString &caption);
Livro livro(Modo m);
bool insercao(Modo m);

// The entry as the window's fields hold it.
struct Entrada {
    QString estatus = QStringLiteral("Pendente");
    QString origem;
    QString nome; // supplier or customer
    QDate data;
    QString descricao;
    QString documento;
    QString informacoes;
    QString valor;
    QDate vencimento;
    QString custo; // receivables only
    QString produto = QStringLiteral("-");
    QString qtde = QStringLiteral("1");
    QString moeda = QStringLiteral("R$");
};

// The names of the required fields left empty, in the order the message lists them.
QStringList emBranco(const Entrada &e);
// "Os seguintes dados estão em branco: " followed by a blank line and one name a line.
QString mensagemEmBranco(const QStringList &nomes);
// "Ocorreu o seguinte erro ao tentar cadastrar os dados: "
QString textoErro();

// The quantity of a text: its leading number ("2,5" gives 2). The same number
// is stored in qtde and moves the stock.
double quantidade(const QString &qtde);

// The columns of the row, in the order they are written. An amount that
// cannot be read or is beyond what the column stores exactly, a quantity
// beyond fmt::kMaxQuantidade or a date outside 0001-9999 throws DbError
// before anything is written.
data::Fields linha(Livro l, const Entrada &e);

// Adds `qtde` to the product's stock (`somar`) or takes it away and returns
// the rows changed. The name is matched as itself: "O'Brien 50%" never
// touches "O'Brien 500". A quantity beyond fmt::kMaxQuantidade throws DbError.
int moverEstoque(data::Database &db, const QString &produto, double qtde, bool somar);
// Whether selling `qtde` would leave the product's stock below zero. A
// product not found gives false.
bool estoqueInsuficiente(data::Database &db, const QString &produto, double qtde);
// The warning shown before such a sale is stored.
QString textoAvisoEstoque();

// Writes the entry in one transaction and returns the row's key. An insert
// adds the row and moves the stock. An edit writes only while the row still
// holds `lido`, what the window read (data::updateRow): then it puts back the
// stock the row moved, rewrites every column and moves the stock by the new
// product and quantity, and `lido` holds the row as written; otherwise it
// throws data::StaleRow. A product other than "-" that names no product of
// the stock is refused. Throws DbError and writes nothing on any failure.
qint64 salvar(data::Database &db, Modo m, const Entrada &e, data::RowImage *lido = nullptr);

// A stored row as the edit window shows it: dates as dates, amounts as
// "1.234,56", the quantity as a number the window reads back unchanged. A
// column without a value is nullopt (the window leaves that box as it was).
// `imagem` is the row as read, which the window's save hands back to salvar.
struct Registro {
    std::optional<QString> estatus, origem, nome, descricao, documento, informacoes, valor, custo, produto, qtde, moeda;
    QDate data, vencimento;
    data::RowImage imagem;
};
std::optional<Registro> ler(data::Database &db, Livro l, qint64 codigo);

// Deletes the row and puts back the stock it moved, in one transaction.
// False, with nothing changed, when no row has the key. A stored quantity
// beyond fmt::kMaxQuantidade throws DbError and removes nothing.
bool remover(data::Database &db, Livro l, qint64 codigo);

// A row key as the lists show it; nullopt for an empty or unreadable text.
std::optional<qint64> chave(const QString &texto);

// What the entry windows ask of the main window after they write. The main
// window sets these when it is created; a hook left unset does nothing.
struct Principal {
    std::function<void(Livro)> selecionarAba; // the ledger's tab ("0" payables, "1" receivables)
    std::function<void(Livro)> listar;        // listarpagar / listarreceber
    std::function<void(Livro)> dados;         // dadospagar / dadosreceber: the filter boxes of names
    std::function<void()> movimentos;         // selects the movements tab ("2") and reloads its list
    std::function<void()> bancos;             // listarbancos: the accounts list and the cash summary
};
Principal &principal();
// Calls a hook when it is set.
void avisar(const std::function<void(Livro)> &hook, Livro l);
void avisar(const std::function<void()> &hook);

} // namespace lancamento
