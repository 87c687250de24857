/*
 * Test helpers that read and seed the current database and route the main-window hooks into a
 * string log.
 */
#include "ledgertest.h"

#include "data/conexao.h"

namespace ledgertest {

// Calls abrirconexao on every use, so the helpers still work after testenv::fresh() has released
// the previous connection.
data::Database &db()
{
    data::abrirconexao();
    return data::conexao();
}

int linhas(const QString &tabela) { return db().scalar("SELECT count(*) FROM " + tabela).toInt(); }

double estoque(const QString &nome)
{
    return db().scalar("SELECT qtde FROM produto WHERE produto = ?", {nome}).toDouble();
}

void produto(const QString &nome, double qtde, double custo)
{
    data::insert(db(), "produto", {{"produto", nome}, {"qtde", qtde}, {"custo", custo}});
}

void gravarAvisos(QStringList &log, bool dados)
{
    using lancamento::Livro;
    auto &p = lancamento::principal();
    const auto name = [](Livro l) { return l == Livro::Pagar ? QString("pagar") : QString("receber"); };
    // Each hook holds log by reference, so log must outlive the hooks or a later call must replace
    // them.
    p.selecionarAba = [&log, name](Livro l) { log << "aba " + name(l); };
    p.listar = [&log, name](Livro l) { log << "listar " + name(l); };
    // With dados false, the dados hook keeps whatever it held before.
    if (dados)
        p.dados = [&log, name](Livro l) { log << "dados " + name(l); };
    p.movimentos = [&log] { log << "movimentos"; };
    p.bancos = [&log] { log << "bancos"; };
}

} // namespace ledgertest
