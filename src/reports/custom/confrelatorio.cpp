/*
 * Fills the table of the four custom report panels declared in confrelatorio.h. Small helpers
 * build each Filtro with the shared tool tips and with the control order that frmconfrelatorio
 * relies on by index. painel returns one function-local static Painel per kind. frmconfrelatorio
 * reads these rows to build its panels and to turn the selected sort option into an ORDER BY
 * clause. Through each row's relatorio it also runs executar for that kind.
 */
#include "reports/custom/confrelatorio.h"
#include "reports/custom/frmconfrelatorio.h"

namespace confrelatorio {
namespace {

// These tool tips and the prompt are shared by the panels' filters. The static panels keep these
// pointers for the program's life, which string literals outlive.
const char *const kDicaData = "Selecione está opção para mostrar apenas dados entre as datas definidas abaixo";
const char *const kDicaEstatus =
    "Selecione está opção para mostrar apenas os dados que tiverem o estatu definido abaixo";
const char *const kDicaPessoa = "Selecione está opção para mostrar apenas dados do fornecedor selecionado abaixo";
const char *const kDicaConta =
    "Selecione está opção para mostrar apenas os dados da conta bancário selecionada abaixo.";
const char *const kTextoDescricao = "Digite a descricão ou selecione um plano de conta";
const char *const kDicaDescricao =
    "Digite a descricão ou selecione um plano de conta para filtrar os dados ou deixe em branco para verificar todos";

// controles holds the end box first and the start box second. montar creates `controles[1]` as the
// left "from" box and `controles[0]` as the right "to" box, and executar reads them the same way.
// Swapping the two here would swap the ends of the period.
Filtro datas(const char *chk, const char *legenda, const char *d1, const char *d2)
{
    // The check box enables the second box first, as the classic handler did.
    return {chk, legenda, kDicaData, Filtro::Datas, {d2, d1}};
}

// The order is frame, "Apenas Concluído", "Apenas Pendente", and it is read by index. montar
// builds the options in this order, and executar takes `controles[2]` being checked as the pending
// choice.
Filtro estatus(const char *chk, const char *frame, const char *concluido, const char *pendente)
{
    return {chk, "Filtrar dados por Estatus", kDicaEstatus, Filtro::Estatus, {frame, concluido, pendente}};
}

// A plain combo box has no first text or box tip of its own. With `sopicklist` true, montar
// attaches a campos::Campos field that discards typing, so the box takes only names from its list.
Filtro caixa(const char *chk, const char *legenda, const char *dica, const char *cbo, bool sopicklist = false)
{
    return {chk, legenda, dica, Filtro::Caixa, {cbo}, nullptr, nullptr, sopicklist};
}

// Unlike the other boxes, the description box starts with a prompt text and has its own tool tip.
// It leaves sopicklist false, so a typed description is accepted as the filter.
Filtro descricao(const char *chk, const char *cbo)
{
    return {chk,
            "Filtrar dados por descrição / Plano de contas",
            kDicaConta,
            Filtro::Caixa,
            {cbo},
            kTextoDescricao,
            kDicaDescricao,
            false};
}

} // namespace

const Painel &painel(Tipo t)
{
    // Each panel is a function-local static, built on the first call and kept afterwards, so the
    // references painel returns stay valid. In each panel, the captureless lambda at the end
    // converts to the Relatorio function pointer and passes the click to executar with that
    // panel's kind.
    static const Painel pagar{
        "picpagar",
        "Relatório de Contas a pagar",
        "optdatacadp",
        "Data de Cadastro",
        "optvenccadp",
        "Data de Vencimento",
        true,
        {datas("chkdatap", "Filtrar dados por data", "cbodata1p", "cbodata2p"),
         estatus("chkestatusp", "frameestatusp", "optconcluidop", "optpendentep"),
         caixa("chkfornecedorp", "Filtrar dados por fornecedor", kDicaPessoa, "cbofornecedorp", true),
         caixa("chkorigemp", "Filtrar dados por conta origem", kDicaConta, "cboorigemp", true),
         descricao("chkdescricaop", "cbodescricaop")},
        {{"optdatap", "Data (padrão)", "order by Data"},
         {"optdescricaop", "Descrição", "order by descricao"},
         {"optdocumentop", "Documento", "order by documento"},
         {"optvencimentop", "Vencimento", "order by vencimento"},
         {"optfornecedorp", "Fornecedor", "order by fornecedor"},
         {"optorigemp", "Conta origem", "order by origem"},
         {"optvalorp", "Valor", "order by valor"},
         {"optestatusp", "Estatus", "order by estatus"}},
        "optascp",
        "optdescp",
        "cmdnatelap",
        "cmdcancelarp",
        [](frmconfrelatorio &w) { w.executar(Tipo::Pagar); },
    };
    static const Painel receber{
        "picreceber",
        "Relatório de Contas a receber",
        "optdatacadr",
        "Data de Cadastro",
        "optvenccadr",
        "Data de Vencimento",
        true,
        {datas("chkdatar", "Filtrar dados por data", "cbodata1r", "cbodata2r"),
         estatus("chkestatusr", "frameestatusr", "optconcluidor", "optpendenter"),
         caixa("chkclir", "Filtrar dados por Cliente", kDicaPessoa, "cboclir", true),
         caixa("chkorigemr", "Filtrar dados por conta origem", kDicaConta, "cboorigemr", true),
         descricao("chkdescricaor", "cbodescricaor")},
        {{"optdatar", "Data (padrão)", "order by data"},
         {"optdescricaor", "Descrição", "order by descricao"},
         {"optdocumentor", "Documento", "order by documento"},
         {"optvencimentor", "Vencimento", "order by vencimento"},
         {"optclienter", "Cliente", "order by cliente"},
         {"optorigemr", "Conta origem", "order by origem"},
         {"optvalorr", "Valor", "order by valor"},
         {"optestatusr", "Estatus", "order by estatus"}},
        "optascr",
        "optdescr",
        "cmdnatelar",
        "cmdcancelarr",
        [](frmconfrelatorio &w) { w.executar(Tipo::Receber); },
    };
    // The movement panel sets base2ativa false, so "Data de Vencimento" stays disabled and cannot
    // be selected. Its two boxes leave sopicklist false and accept typed names.
    static const Painel movimento{
        "picmovimento",
        "Relatório de Movimentos bancário",
        "optdatacadm",
        "Data de Cadastro",
        "optvencm",
        "Data de Vencimento",
        false,
        {datas("chkdatab", "Filtrar dados por data", "cbodata1b", "cbodata2b"),
         estatus("chkestatusb", "frameestatusb", "optconcluidob", "optpendenteb"),
         caixa("chkdestinob", "Filtrar dados por conta destino", kDicaPessoa, "cbodestinob"),
         caixa("chkorigemb", "Filtrar dados por conta origem", kDicaConta, "cboorigemb")},
        {{"optdatab", "Data (padrão)", "order by Data"},
         {"optmovimentob", "Tipo de movimento", "order by movimento"},
         {"optdestinob", "Conta destino", "order by destino"},
         {"optorigemb", "Conta origem", "order by origem"},
         {"optvalorb", "Valor", "order by valor"},
         {"optestatusb", "Estatus", "order by estatus"}},
        "optascb",
        "optdescb",
        "cmdnatelab",
        "cmdcancelarb",
        [](frmconfrelatorio &w) { w.executar(Tipo::Movimento); },
    };
    // For stock, the basis chooses between sales and entries: executar maps the second option to
    // Relatorio::Entradas and the first to Relatorio::Vendas. While the second is selected,
    // "Fornecedor" sorts by its second clause, "order by fornecedor", rather than "order by
    // cliente".
    static const Painel estoque{
        "picestoque",
        "Relatório de Estoque",
        "optsaida",
        "Saídas - vendas",
        "optentrada",
        "Entradas - recebimentos",
        true,
        {datas("chkdatae", "Filtrar dados por data de entrada/venda", "cbodata1e", "cbodata2e"),
         estatus("chkestatuse", "Frame8", "optconcluidoe", "optpendentee"),
         caixa("chkfornecedore", "Filtrar dados por fornecedor", kDicaPessoa, "cbofornecedore"),
         caixa("chkprodutoe", "Filtrar dados por Produto", kDicaConta, "cboprodutoe")},
        {{"optdatae", "Data (padrão)", "order by Data"},
         {"optprodutoe", "Produto", "order by produto"},
         {"optdocumentoe", "Documento", "order by documento"},
         {"optvencimentoe", "Vencimento", "order by vencimento"},
         // Sales name the customer, entries the supplier.
         {"optfornecedore", "Fornecedor", "order by cliente", "order by fornecedor"},
         {"optqtde", "Quantidade", "order by qtde"},
         {"optestatuse2", "Estatus", "order by estatus"}},
        "optasce",
        "optdesce",
        "cmdnatelae",
        "cmdcancelare",
        [](frmconfrelatorio &w) { w.executar(Tipo::Estoque); },
    };
    // Estoque breaks to the final return, and so does any value outside the four enumerators.
    // Every path therefore returns a reference to one of the four panels.
    switch (t) {
    case Tipo::Pagar:
        return pagar;
    case Tipo::Receber:
        return receber;
    case Tipo::Movimento:
        return movimento;
    case Tipo::Estoque:
        break;
    }
    return estoque;
}

} // namespace confrelatorio
