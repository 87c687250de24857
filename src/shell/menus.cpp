/*
 * Describes the program's menus, toolbar and list buttons as static tables and turns a menu table
 * into Qt objects. Each Item gives an action name, caption, parent name, shortcut text, icon name
 * and whether it can be checked. montar builds a table into a QMenu for every row that has no
 * parent or has children, and a QAction for every other row, and returns them all by name. barra,
 * entradasbarra, botoesbarraitens and botoeslista refer to menu items or main-window methods only
 * by name, so a renamed row must be renamed in those tables too. definirfinalizar stores the
 * handler that finalizar runs; without one, finalizar leaves the event loop.
 */
#include "shell/menus.h"

#include "platform/icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace menus {

namespace {
// This caption marks an Item as a separator. Such rows have an empty name, only their parent
// matters, and montar never gives them an action or a hash entry.
constexpr const char *kSep = "-";
} // namespace

// Built once on the first call and kept for the program's life, so the returned reference stays
// valid. Each parent row must come before its children, since montar skips any row whose parent
// menu is not built yet. An empty parent makes a top-level menu title.
const std::vector<Item> &menuprincipal()
{
    // Each row lists a name, a caption and a parent, then optionally shortcut text for
    // QKeySequence, an icon name for icons::get, and true for a checkable item. Rows that stop
    // early take Item's defaults for the rest.
    static const std::vector<Item> t = {
        // ---- ..:: Menu Principal
        {"mnuprincipal", "..:: Menu Principal", ""},
        {"mnuclientes", "Cadastro de Clientes", "mnuprincipal", "Ctrl+F1", "clientes"},
        {"mnufornecedores", "Cadastro de Fornecedores", "mnuprincipal", "Ctrl+F2", "fornecedores"},
        {"mnucentrocusto", "Centro de custo", "mnuprincipal", "Ctrl+F3"},
        {"mnucentrolucro", "Centro de lucro", "mnuprincipal", "Ctrl+F4"},
        {"mnucomp", "Compromissos", "mnuprincipal", "Ctrl+F5", "compromissos"},
        {"mnugenlogin", "Gerenciador de login", "mnuprincipal"},
        {"mnulogininiciar", "Exibir menu de login ao inicar", "mnugenlogin", "", "", true},
        {"mnuconflogin", "Configurar usuários", "mnugenlogin", "Ctrl+F6", "usuarios"},
        {"mnubloquearsoft", "Bloquear software", "mnugenlogin", "Ctrl+F7", "bloquear"},
        {"", kSep, "mnuprincipal"},
        {"mnucaddespesas", "Cadastar contas a pagar", "mnuprincipal", "Ctrl+P", "despesa"},
        {"mnucadrececeber", "Cadastrar contas a receber", "mnuprincipal", "Ctrl+R", "receita"},
        {"mnucadbancario", "Cadastrar Movimento bancário", "mnuprincipal", "Ctrl+M", "movimento"},
        {"mnucadbancos", "Cadastrar bancos e caixa", "mnuprincipal", "Ctrl+B", "banco"},
        {"mnucestoque", "Controle de Estoque", "mnuprincipal"},
        {"", kSep, "mnuprincipal"},
        {"mnusair", "Sair", "mnuprincipal", "Shift+Del", "sair"},

        // ---- Exibir. The switches show their check mark rather than a
        // picture, which would hide the mark.
        {"mnuexibir", "Exibir", ""},
        {"mnualertavenc", "Alertar sobre vencimentos", "mnuexibir", "", "", true},
        {"mnudicadia", "Dica do dia", "mnuexibir", "", "", true},
        {"mnuiniciar", "Iniciar com o windows", "mnuexibir", "", "", true},
        {"mnuexibirprincipal", "Dados na página principal", "mnuexibir", "", "", true},
        {"mnuatualizarsaldo", "Atualizar saldo automaticamente", "mnuexibir", "", "", true},
        {"", kSep, "mnuexibir"},
        {"mnuconfigsoft", "Configurações", "mnuexibir", "Ctrl+F8", "configuracoes"},

        // ---- Visão geral
        {"mnuvisaoampla", "Visão geral", ""},
        {"mnuvencmes", "Vencimentos do mês e do dia", "mnuvisaoampla", "", "vencimento"},
        {"mnuvencpagar", "Contas a pagar", "mnuvencmes", "", "despesa"},
        {"mnuvencreceber", "Contas a receber", "mnuvencmes", "", "receita"},
        {"mnumovdia", "Movimento do dia", "mnuvisaoampla", "", "dia"},
        {"mnudiapagar", "Contas a pagar", "mnumovdia"},
        {"mnudiareceber", "Contas a receber", "mnumovdia"},
        {"mnudibancario", "Movimento bancário", "mnumovdia", "", "movimento"},
        {"mnumovmes", "Movimento do mês", "mnuvisaoampla", "", "mes"},
        {"mnumespagar", "Contas a pagar", "mnumovmes"},
        {"mnumesreceber", "Contas a receber", "mnumovmes"},
        {"mnumesbancario", "Movimento bancário", "mnumovmes"},
        {"mnumovanual", "Movimento anual", "mnuvisaoampla", "", "ano"},
        {"mnuanualpagar", "Contas a pagar", "mnumovanual"},
        {"mnuanualreceber", "Contas a receber", "mnumovanual"},
        {"mnuanualbancario", "Movimento bancário", "mnumovanual"},
        {"mnuresumovendas", "Resumo de Vendas/Receitas", "mnuvisaoampla"},
        {"mnugerendesp", "Gerenciamento de despesas", "mnuvisaoampla", "", "gerenciamento"},
        {"mnugerenlucros", "Gerenciamento de receitas", "mnuvisaoampla", "", "gerenciamento"},
        {"mnulucrosdesp", "Relação lucros x despesas", "mnuvisaoampla", "", "balanca"},
        {"mnucompmesesano", "Comparativo de meses e anos", "mnuvisaoampla"},
        {"mnucompdesp", "Despesas", "mnucompmesesano"},
        {"mnucomprec", "Receitas", "mnucompmesesano"},
        {"mnuprojecoes", "Projeções e metas", "mnuvisaoampla"},
        {"mnumetadesp", "Despesas", "mnuprojecoes"},
        {"mnumetarec", "Receitas", "mnuprojecoes"},
        {"mnufincli", "Financeiro do cliente (histórico)", "mnuvisaoampla"},
        {"mnufinforn", "Financeiro com o fornecedor (histórico)", "mnuvisaoampla"},
        {"", kSep, "mnuvisaoampla"},
        {"mnuvismes", "Visualizar contas por mês", "mnuvisaoampla"},
        {"mnuviscontmespagar", "Contas a pagar", "mnuvismes"},
        {"mnuviscontmesreceber", "Contas a receber", "mnuvismes"},
        {"mnuvisvenc", "Visualizar vencimentos por mês", "mnuvisaoampla"},
        {"mnuvisvencpagar", "Contas a pagar", "mnuvisvenc"},
        {"mnuvisvencreceber", "Contas a receber", "mnuvisvenc"},

        // ---- Relatórios
        {"mnurelatorios", "Relatórios", ""},
        {"mnuretint", "Relatório Integrado", "mnurelatorios"},
        {"mnuretpagar", "Contas a pagar", "mnurelatorios"},
        {"mnuretreceber", "Contas a receber", "mnurelatorios"},
        {"mnuretbancario", "Movimento bancário", "mnurelatorios"},
        {"mnuestoque", "Estoque", "mnurelatorios"},
        {"mnuextrato", "Extrato bancário", "mnurelatorios"},
        {"", kSep, "mnurelatorios"},
        {"mnudia2", "Movimento do dia", "mnurelatorios"},
        {"mnuretdiadesp", "Despesas", "mnudia2"},
        {"mnuretdialucros", "Receitas", "mnudia2"},
        {"mnuretdiabancario", "Bancário", "mnudia2"},
        {"sp2mov", "Movimento do mês", "mnurelatorios"},
        {"mnuretmesdespesas", "Despesas", "sp2mov"},
        {"mnuretmeslucros", "Receitas", "sp2mov"},
        {"mnuretmesbancario", "Bancário", "sp2mov"},
        {"sp1mov", "Movimento anual", "mnurelatorios"},
        {"mnuretanualdespesas", "Despesas", "sp1mov"},
        {"mnuretanolucros", "Receitas", "sp1mov"},
        {"mnuretanualbancario", "Bancário", "sp1mov"},
        {"mnufluxo", "Fluxo/Previsão de caixa", "mnurelatorios"},
        {"mnuretfxgeral", "Fluxo de caixa - geral", "mnufluxo"},
        {"mnuretfxpagar", "Fluxo de caixa - contas a pagar", "mnufluxo"},
        {"mnuretfxreceber", "Fluxo de caixa - contas a receber", "mnufluxo"},
        {"mnuretcentrocusto", "Centro de custo", "mnurelatorios"},
        {"mnuretcentrolucro", "Centro de lucro", "mnurelatorios"},
        {"mnuretcliente", "Clientes", "mnurelatorios"},
        {"mnuretfornecedor", "Fornecedores", "mnurelatorios"},
        {"retcomp", "Compromissos", "mnurelatorios"},
        {"mnuretcompgeral", "Geral", "retcomp"},
        {"mnuretcompmes", "Do mês", "retcomp"},
        {"mnuretcompdia", "Do dia", "retcomp"},

        // ---- Gráficos
        {"mnugraficos", "Gráficos", ""},
        {"mnugrapagar", "Contas a pagar", "mnugraficos"},
        {"mnugrareceber", "Contas a receber", "mnugraficos"},
        {"mnugrabancario", "Movimento bancário", "mnugraficos"},
        {"mnugradesprec", "Despesas x Receitas", "mnugraficos"},
        {"", kSep, "mnugraficos"},
        {"mnudia", "Movimento do dia", "mnugraficos"},
        {"mnugradiadesp", "Despesas", "mnudia"},
        {"mnugralucrosdia", "Receitas", "mnudia"},
        {"mnugrabancdia", "Bancário", "mnudia"},
        {"spmov1", "Movimento do mês", "mnugraficos"},
        {"mnugradespmes", "Despesas", "spmov1"},
        {"mnugralucrosmes", "Receitas", "spmov1"},
        {"mnugrabancmes", "Bancário", "spmov1"},
        {"spmov3", "Movimento anual", "mnugraficos"},
        {"mnugraanualdesp", "Despesas", "spmov3"},
        {"mnugraabuallucros", "Receitas", "spmov3"},
        {"mnugrabancarioanual", "Bancário", "spmov3"},

        // ---- Estatísticas
        {"mnuestatisticas", "Estatísticas", ""},
        {"mnuestpagar", "Contas a pagar", "mnuestatisticas"},
        {"mnuestreceber", "Contas a receber", "mnuestatisticas"},
        {"mnuestbancario", "Movimento bancário", "mnuestatisticas"},
        {"", kSep, "mnuestatisticas"},
        {"mnudia3", "Movimento do dia", "mnuestatisticas"},
        {"mnuestdiadesp", "Despesas", "mnudia3"},
        {"mnuestdialucros", "Receitas", "mnudia3"},
        {"mnuestdiabancario", "Bancário", "mnudia3"},
        {"s54fh", "Movimento do mês", "mnuestatisticas"},
        {"mnuestmesdesp", "Despesas", "s54fh"},
        {"mnuestmeslucros", "Receitas", "s54fh"},
        {"mnuestmesbancario", "Bancário", "s54fh"},
        {"sp15ffs", "Movimento anual", "mnuestatisticas"},
        {"mnuestanualdesp", "Despesas", "sp15ffs"},
        {"mnuestanuallucros", "Receitas", "sp15ffs"},
        {"mnuestanualbancario", "Bancário", "sp15ffs"},
        {"mnuestcli", "Clientes", "mnuestatisticas"},
        {"mnuestforn", "Fornecedores", "mnuestatisticas"},
        {"mnuestplanopagar", "Centro de custo", "mnuestatisticas"},
        {"mnuestplanoreceber", "Centro de lucro", "mnuestatisticas"},
        {"mnuestestoque", "Estoque", "mnuestatisticas"},
        {"", kSep, "mnuestatisticas"},
        {"mnuestsoftware", "Estatísticas do software", "mnuestatisticas"},

        // ---- Via e-mail
        {"mnuviaemail", "Via e-mail", ""},
        {"mnuretviaemail", "Relatório via e-mail", "mnuviaemail", "", "email"},
        {"mnuestviaemail", "Estatísticas via e-mail", "mnuviaemail", "", "email"},

        // ---- Backup (a picture on a menu-bar title would replace its
        // caption, so the title shows the caption alone)
        {"mnubackup", "Backup", ""},
        {"mnurealizarbak", "Realizar Backup", "mnubackup", "Ctrl+F11"},
        {"mnurestbak", "Restaurar Backup", "mnubackup", "Ctrl+F12"},

        // ---- Ferramentas
        {"mnuferramentas", "Ferramentas", ""},
        {"mnuordemserv", "ORDEM DE SERVIÇO", "mnuferramentas", "Shift+F1", "ordemservico"},
        {"mnucal", "Calendário", "mnuferramentas", "Shift+F2"},
        {"mnunotepad", "Bloco de notas", "mnuferramentas", "Shift+F3"},
        {"mnucalc", "Calculadora", "mnuferramentas", "Shift+F4"},
        {"mnujurosdesc", "Calculo de juros e descontos", "mnuferramentas", "Shift+F5"},
        {"mnujurosparcelas", "Calculo de juros em parcelas", "mnuferramentas", "Shift+F6"},

        // ---- Sobre
        {"mnusobre", "Sobre", ""},
        {"mnumostrardicadia", "Mostrar dica do dia", "mnusobre", "", "dica"},
        {"mnusoftware", "O software", "mnusobre", "F1", "sobre"},
        {"mnumanual", "Manual do software", "mnusobre", "F2", "manual"},
        {"", kSep, "mnusobre"},
        {"mnucontato", "Fale Conosco", "mnusobre", "F4"},
        {"mnukelvosoft", "Visite nosso site", "mnusobre", "F6", "web"},
    };
    return t;
}

// Holds the pop-up menus of the four lists, with one top-level row each: poppagar, popreceber,
// popmovimento and popcaixa. Some names also appear in menuprincipal (mnucomprec, mnumetarec,
// mnuextrato). A hash from montar holds only the table it was given, so within either hash these
// repeats replace nothing.
const std::vector<Item> &menuspop()
{
    // Built once, parents first, like menuprincipal's table. Inner rows such as "mnurecadp" or
    // "popretpagar" become submenus only because later rows name them as parent.
    static const std::vector<Item> t = {
        // ---- payables
        {"poppagar", "contas a pagar", ""},
        {"popadicionarpagar", "Adicionar despesa", "poppagar", "", "adicionar"},
        {"popmultiplos", "Adicionar multiplas despesas", "poppagar", "", "multiplos"},
        {"popalterarpagar", "Alterar despesa", "poppagar", "", "alterar"},
        {"popremoverpagar", "Remover despesa", "poppagar", "", "remover"},
        {"", kSep, "poppagar"},
        {"mnuforncedor", "Adicionar fornecedor", "poppagar"},
        {"popadcentrocusto", "Adicionar centro de custo", "poppagar", "", "centro"},
        {"", kSep, "poppagar"},
        {"mnuimrpimirpagar", "Imprimir estes dados", "poppagar"},
        {"", kSep, "poppagar"},
        {"mnurecadp", "Recursos adicionais", "poppagar"},
        {"mnudesppagar", "Gerenciamento de despesas", "mnurecadp"},
        {"mnuprojecaopagar", "Projeções e Metas", "mnurecadp"},
        {"mnucomparapagar", "Comparativo entre meses e anos", "mnurecadp"},
        {"pophistoricoforn", "Histórico por fornecedor", "mnurecadp"},
        {"mnuordemserv1", "Gerar Ordem de Serviço", "mnurecadp"},
        {"", kSep, "mnurecadp"},
        {"mnuvermespagar", "Visualizar contas por mês", "mnurecadp"},
        {"mnuvencpormespagar", "Visualizar vencimento por mês", "mnurecadp"},
        {"", kSep, "mnurecadp"},
        {"popvencpagar", "Vencimento do mês", "mnurecadp"},
        {"popbaixapagar", "Efetuar Baixa", "mnurecadp"},
        {"mnpoprecebopagar", "Imprimir recibo", "mnurecadp"},
        {"", kSep, "poppagar"},
        {"popretpagar", "Relatório", "poppagar", "", "relatorio"},
        {"popretperpagar", "Personalizado", "popretpagar"},
        {"", kSep, "popretpagar"},
        {"popretdiapagar", "Do dia", "popretpagar"},
        {"popretmespagar", "Do mês", "popretpagar"},
        {"popretanopagar", "Do ano", "popretpagar"},
        {"", kSep, "popretpagar"},
        {"popretforn", "Fornecedor", "popretpagar", "", "fornecedores"},
        {"", kSep, "popretpagar"},
        {"popretcentrocusto", "Centro de custo", "popretpagar"},
        {"", kSep, "popretpagar"},
        {"popestoqueret1", "Estoque", "popretpagar"},
        {"popgrapagars", "Gráfico", "poppagar", "", "graficos"},
        {"popgrapagar", "Personalizado", "popgrapagars", "", "graficos"},
        {"", kSep, "popgrapagars"},
        {"popgradiapagar", "Do dia", "popgrapagars"},
        {"popgramespagar", "Do mês", "popgrapagars"},
        {"popgranopagar", "Do ano", "popgrapagars"},
        {"popestpagara", "Estatística", "poppagar", "", "estatisticas"},
        {"popestpagar", "Personalizado", "popestpagara", "", "estatisticas"},
        {"", kSep, "popestpagara"},
        {"popestdiapagar", "Do dia", "popestpagara"},
        {"popestmespagar", "Do mês", "popestpagara"},
        {"popestanopagar", "Do ano", "popestpagara"},
        {"", kSep, "popestpagara"},
        {"popestforn", "Fornecedor", "popestpagara", "", "fornecedores"},
        {"", kSep, "popestpagara"},
        {"popestcentrocusto", "Centro de custo", "popestpagara"},
        {"", kSep, "popestpagara"},
        {"popestoqueest1", "Estoque", "popestpagara"},
        {"", kSep, "poppagar"},
        {"popvisdados", "Visualizar dados", "poppagar"},
        {"popvistodospagar", "Todos os dados (Padrão)", "popvisdados"},
        {"popvisdiapagar", "Apenas do dia", "popvisdados"},
        {"popvis7pagar", "Ultimos 7 dias", "popvisdados"},
        {"mnuvis15pagar", "Ultimos 15 dias", "popvisdados"},
        {"popvismespagar", "Apenas deste mês", "popvisdados"},
        {"popvisanopagar", "Apenas deste ano", "popvisdados"},
        {"", kSep, "poppagar"},
        {"popconfig1", "Configurações do software", "poppagar"},

        // ---- receivables
        {"popreceber", "Contas a receber", ""},
        {"popadicionarreceber", "Adicionar receita", "popreceber", "", "adicionar"},
        {"popmultiplosreceber", "Adicionar multiplas receitas", "popreceber", "", "multiplos"},
        {"popalterarreceber", "Alterar receita", "popreceber"},
        {"popremoverreceber", "Remover receita", "popreceber", "", "remover"},
        {"", kSep, "popreceber"},
        {"popcliente", "Adicionar cliente", "popreceber"},
        {"popadcentroluco", "Adicionar centro de lucro", "popreceber", "", "centro"},
        {"", kSep, "popreceber"},
        {"mnuimprimirreceber", "Imprimir estes dados", "popreceber"},
        {"", kSep, "popreceber"},
        {"mnurecadr", "Recursos Adicionais", "popreceber"},
        {"mnugenrec", "Gerenciamento de receitas", "mnurecadr"},
        {"mnucomprec", "Comparativo entre meses e anos", "mnurecadr"},
        {"mnumetarec", "Projeções e Metas", "mnurecadr"},
        {"pophistoricocli", "Histórico de cliente", "mnurecadr"},
        {"mnuordemserv2", "Gerar Ordem de Serviço", "mnurecadr"},
        {"", kSep, "mnurecadr"},
        {"mnuvermesrec", "Visualizar contas por mês", "mnurecadr"},
        {"mnuvenpormesrec", "Visualizar vencimentos por mês", "mnurecadr"},
        {"", kSep, "mnurecadr"},
        {"popvencmesreceber", "Vencimento do mês", "mnurecadr"},
        {"popbaixareceber", "Efetuar Baixa", "mnurecadr"},
        {"popreciboreceber", "Imprimir recibo", "mnurecadr"},
        {"", kSep, "popreceber"},
        {"popretrecebers", "Relatório", "popreceber"},
        {"popretreceber", "Personalizado", "popretrecebers"},
        {"", kSep, "popretrecebers"},
        {"popretdiareceber", "Do dia", "popretrecebers"},
        {"popmes", "Do mês", "popretrecebers"},
        {"popanoreceber", "Do ano", "popretrecebers"},
        {"", kSep, "popretrecebers"},
        {"retcliente", "Cliente", "popretrecebers"},
        {"", kSep, "popretrecebers"},
        {"popretcentrolucro", "Centro de lucro", "popretrecebers"},
        {"", kSep, "popretrecebers"},
        {"popestoqueret2", "Estoque", "popretrecebers"},
        {"popgraficorecebers", "Gráfico", "popreceber"},
        {"popgraficoreceber", "Personalizado", "popgraficorecebers"},
        {"", kSep, "popgraficorecebers"},
        {"popgradiareceber", "Do dia", "popgraficorecebers"},
        {"popgramesreceber", "Do mês", "popgraficorecebers"},
        {"popgraanoreceber", "Do ano", "popgraficorecebers"},
        {"popestrecebers", "Estatística", "popreceber"},
        {"popestreceber", "Personalizado", "popestrecebers"},
        {"", kSep, "popestrecebers"},
        {"popestdiareceber", "Do dia", "popestrecebers"},
        {"popestmesreceber", "Do mês", "popestrecebers"},
        {"popestanoreceber", "Do ano", "popestrecebers"},
        {"", kSep, "popestrecebers"},
        {"popestcliente", "Cliente", "popestrecebers"},
        {"", kSep, "popestrecebers"},
        {"popestcentrolucro", "Centro de lucro", "popestrecebers"},
        {"", kSep, "popestrecebers"},
        {"popestoqueest2", "Estoque", "popestrecebers"},
        {"", kSep, "popreceber"},
        {"muperrec", "Personalizar", "popreceber"},
        {"popordem2", "Definir ordem", "muperrec"},
        {"popordemasc2", "Crescente", "popordem2"},
        {"popordemdesc2", "Decrescente", "popordem2"},
        {"poporgreceber", "Organizador por", "muperrec"},
        {"poporgdatareceber", "Data (Padrão)", "poporgreceber"},
        {"poporgdescreceber", "Descrição", "poporgreceber"},
        {"poporgdocumentoreceber", "Documento", "poporgreceber"},
        {"poporgvencreceber", "Vencimento", "poporgreceber"},
        {"poporgclireceber", "Cliente", "poporgreceber"},
        {"poporgorigemreceber", "Conta origem", "poporgreceber"},
        {"poporgvalorreceber", "Valor", "poporgreceber"},
        {"poporgestatusreceber", "Estatus", "poporgreceber"},
        {"popvisdadosreceber", "Visualizar dados", "muperrec"},
        {"popvistodosreceber", "Todos os dados (Padrão)", "popvisdadosreceber"},
        {"popvisdiareceber", "Apenas do dia", "popvisdadosreceber"},
        {"mnuvis7receber", "Ultimos 7 dias", "popvisdadosreceber"},
        {"mnuvis15receber", "Ultimos 15 dias", "popvisdadosreceber"},
        {"mnuvismesreceber", "Somente deste mês", "popvisdadosreceber"},
        {"mnuvisanoreceber", "Somente deste ano", "popvisdadosreceber"},
        {"", kSep, "popreceber"},
        {"popconfig2", "Configurações do software", "popreceber"},

        // ---- bank and cash movements
        {"popmovimento", "Movimento", ""},
        {"popadicionarmov", "Adicionar", "popmovimento"},
        {"popalterarmov", "Alterar", "popmovimento"},
        {"popremovermov", "Remover", "popmovimento"},
        {"", kSep, "popmovimento"},
        {"popretbancario", "Relatório", "popmovimento"},
        {"popgraficobancario", "Gráfico", "popmovimento"},
        {"popestbancario", "Estatística", "popmovimento"},
        {"", kSep, "popmovimento"},
        {"mnuimprimirmovimento", "Imprimir estes dados", "popmovimento"},
        {"", kSep, "popmovimento"},
        {"popordembanc", "Definir ordem", "popmovimento"},
        {"popordemasc3", "Crescente", "popordembanc", "", "", true},
        {"popordemdesc3", "Decrescente", "popordembanc", "", "", true},
        {"poporgbancario", "Organizar dados por", "popmovimento"},
        {"poporgdatabancario", "Data (Padrão)", "poporgbancario"},
        {"poporgtipobancario", "Tipo de movimento", "poporgbancario"},
        {"poporgorigembancario", "Conta origem", "poporgbancario"},
        {"poporgdestinobancario", "Conta destino", "poporgbancario"},
        {"poporgvalorbancario", "Valor", "poporgbancario"},
        {"poporgestatusbancario", "Estatus", "poporgbancario"},
        {"popvisdadosbancarios", "Visualizar dados", "popmovimento"},
        {"popvistodosbancario", "Todos os dados (Padrão)", "popvisdadosbancarios", "", "", true},
        {"popvisanosbancario", "Somente deste ano", "popvisdadosbancarios", "", "", true},
        {"popvismesbancario", "Somente deste mês", "popvisdadosbancarios", "", "", true},
        {"", kSep, "popmovimento"},
        {"popconfig3", "Configurações", "popmovimento"},

        // ---- accounts
        {"popcaixa", "Caixa", ""},
        {"popadicionarcaixa", "Adicionar", "popcaixa"},
        {"popalterarcaixa", "Alterar", "popcaixa"},
        {"popremovercaixa", "Remover", "popcaixa"},
        {"", kSep, "popcaixa"},
        {"mnuimprimirdados", "Imprimir dados", "popcaixa"},
        {"mnuextrato", "Extrato bancário", "popcaixa"},
        {"", kSep, "popcaixa"},
        {"mnuestbanco", "Estatística por período", "popcaixa"},
        {"mnusaldobanco", "Saldo no dia definido", "popcaixa"},
    };
    return t;
}

// Lists the toolbar in display order; Separador rows carry nothing else. Simples rows give a key,
// a caption and an icon name. Lista rows have an empty key, and their caption equals the group
// field of their entries in entradasbarra ("Relatório", "Gráficos", "Estatisticas", the last
// without an accent in both tables).
const std::vector<Botao> &barra()
{
    static const std::vector<Botao> t = {
        {Botao::Separador},
        {Botao::Simples, "clientes", "Clientes", "clientes"},
        {Botao::Simples, "fornecedores", "Fornecedores", "fornecedores"},
        {Botao::Simples, "comp", "Compromissos", "compromissos"},
        {Botao::Simples, "estoque", "Estoque", "estoque"},
        {Botao::Lista, "", "Relatório", "relatorio", "tbrrelatorio"},
        {Botao::Lista, "", "Gráficos", "graficos", "tbrgraficos"},
        {Botao::Lista, "", "Estatisticas", "estatisticas", "tbrestatisticas"},
        {Botao::Separador},
        {Botao::Simples, "sobre", "Sobre", "sobre"},
        {Botao::Separador},
        {Botao::Simples, "sair", "Finalizar", "sair"},
    };
    return t;
}

// Lists the entries of the toolbar's list buttons. The first field repeats a Lista button's
// caption exactly, and the last names an item of menuprincipal. For example, "retpagar" under
// "Relatório" names "mnuretpagar", the "Contas a pagar" item of "Relatórios".
const std::vector<Entrada> &entradasbarra()
{
    static const std::vector<Entrada> t = {
        {"Relatório", "retpagar", "Contas a pagar", "mnuretpagar"},
        {"Relatório", "retreceber", "Contas a receber", "mnuretreceber"},
        {"Relatório", "retbancario", "Movimento bancario", "mnuretbancario"},
        {"Relatório", "retclientes", "Clientes", "mnuretcliente"},
        {"Relatório", "retfornecedores", "Fornecedores", "mnuretfornecedor"},
        {"Gráficos", "grapagar", "Contas a pagar", "mnugrapagar"},
        {"Gráficos", "grareceber", "Contas a receber", "mnugrareceber"},
        {"Gráficos", "grabancario", "Movimento bancário", "mnugrabancario"},
        {"Estatisticas", "estpagar", "Contas a pagar", "mnuestpagar"},
        {"Estatisticas", "estreceber", "Contas a receber", "mnuestreceber"},
        {"Estatisticas", "estbancario", "Movimento bancário", "mnuestbancario"},
    };
    return t;
}

// Keys are the keys of barra's Simples buttons, and values name items of menuprincipal; "sair" has
// no entry here.
const QHash<QString, QString> &botoesbarraitens()
{
    // "estoque" shows the stock window as "Controle de Estoque" does;
    // "sobre" opens the product's page as "O software" does.
    static const QHash<QString, QString> t = {{"clientes", "mnuclientes"},
                                              {"fornecedores", "mnufornecedores"},
                                              {"comp", "mnucomp"},
                                              {"estoque", "mnucestoque"},
                                              {"sobre", "mnusoftware"}};
    return t;
}

// Holds one row per button beside the lists: an object name, a caption, then a target, and an
// optional tip. The target is either a menu item name (such as "mnufinforn" or "mnuconfigsoft") or
// a main-window method name (such as "adicionarpagar").
const std::vector<BotaoLista> &botoeslista()
{
    // Shared by both "Ad. Multiplos" buttons; no other row has a tip.
    static const char *const kDicaMultiplos = "Permite efetuar uma baixa no estoque";
    static const std::vector<BotaoLista> t = {
        {"cmdadicionard", "Adicionar", "adicionarpagar"},
        {"cmdmultiplosp", "Ad. Multiplos", "multiplospagar", kDicaMultiplos},
        {"cmdalterard", "Alterar", "alterarpagar"},
        {"cmdremoverd", "Remover", "removerpagar"},
        {"cmdhistoricoforn", "Histórico por forn.", "mnufinforn"},
        {"cmdmesp", "Visualizar venc por mês", "mnuvisvencpagar"},
        {"cmdrecibod", "Recibo", "recibopagar"},
        {"cmdprojecaop", "Projeções e metas", "mnumetadesp"},
        {"cmdadicionarr", "Adicionar", "adicionarreceber"},
        {"cmdmultiplosr", "Ad. Multiplos", "multiplosreceber", kDicaMultiplos},
        {"cmdalterarr", "Alterar", "alterarreceber"},
        {"cmdremoverr", "Remover", "removerreceber"},
        {"cmdhistoricocli", "Histórico por cliente", "mnufincli"},
        {"cmdmesr", "Visualizar venc por mês", "mnuvisvencreceber"},
        {"cmdrecibor", "Recibo", "reciboreceber"},
        {"cmdprojecoesr", "Projeções e metas", "mnumetarec"},
        {"cmdadicionarm", "Adicionar", "adicionarmovimento"},
        {"cmdalterarm", "Alterar", "alterarmovimento"},
        {"cmdremoverm", "Remover", "removermovimento"},
        {"cmdconfbanc", "Configurações do software", "mnuconfigsoft"},
        {"cmdadicionarb", "Adicionar", "adicionarbanco"},
        {"cmdalterarb", "Alterar", "alterarbanco"},
        {"cmdremoverb", "Remover", "removerbanco"},
    };
    return t;
}

// Builds the menus in three passes over the table and returns every menu-title action and item
// action by name, without separators. owner parents the top-level menus and the plain actions, and
// also carries the shortcuts. bar, when given, receives the top-level menus; otherwise they stay
// unattached and are reached through menu().
QHash<QString, QAction *> montar(const std::vector<Item> &itens, QWidget *owner, QMenuBar *bar)
{
    QHash<QString, QAction *> acoes;
    QHash<QString, QMenu *> menus;
    // Items that other items stand in are menus.
    QSet<QString> pais;
    // First pass: a name is a menu if any row names it as parent, even a row that comes later.
    for (const Item &i : itens)
        if (*i.pai)
            pais.insert(QString::fromUtf8(i.pai));

    for (const Item &i : itens) {
        const QString nome = QString::fromUtf8(i.nome);
        const QString legenda = QString::fromUtf8(i.legenda);
        const QString pai = QString::fromUtf8(i.pai);
        // A parent missing from the hash was either not built yet or never exists, and the row is
        // then dropped.
        QMenu *dentro = pai.isEmpty() ? nullptr : menus.value(pai);
        if (!pai.isEmpty() && !dentro)
            continue; // a table error: the parent must come first
        // Separators go into their parent menu and get no action or name. With an empty parent,
        // dentro would be null here, so a separator row must name a parent.
        if (legenda == QLatin1String(kSep)) {
            dentro->addSeparator();
            continue;
        }
        QAction *a = nullptr;
        // An item becomes a menu when it has children or no parent. For example, "mnugenlogin"
        // holds three items and becomes a submenu, while "mnuclientes" stays a plain action.
        if (pais.contains(nome) || pai.isEmpty()) {
            // The QMenu's parent is the enclosing menu or owner, so Qt deletes it with that
            // parent.
            QMenu *m = new QMenu(legenda, dentro ? static_cast<QWidget *>(dentro) : owner);
            m->setObjectName(nome);
            if (dentro)
                dentro->addMenu(m);
            else if (bar)
                bar->addMenu(m);
            // Only menus enter this hash; each later row finds its parent here.
            menus.insert(nome, m);
            // For a menu, the returned hash stores its title action, which menu() maps back to the
            // QMenu.
            a = m->menuAction();
        } else {
            // Plain actions are parented to owner rather than to the menu that shows them.
            a = new QAction(legenda, owner);
            dentro->addAction(a);
        }
        // The title action gets the row's name as well, so it and its QMenu share one object name.
        a->setObjectName(nome);
        if (*i.atalho) {
            // Shortcut text such as "Ctrl+F1" or "Shift+Del" is parsed by QKeySequence, and
            // WindowShortcut limits the key to the owner's window.
            a->setShortcut(QKeySequence(QString::fromUtf8(i.atalho)));
            a->setShortcutContext(Qt::WindowShortcut);
            // The menus may be closed: the window carries the shortcut too.
            owner->addAction(a);
        }
        if (*i.icone)
            a->setIcon(icons::get(QString::fromUtf8(i.icone)));
        // Checkable rows start unchecked.
        a->setCheckable(i.marca);
        // A later row with the same name replaces the earlier action in the hash, though the
        // earlier action stays in its menu.
        acoes.insert(nome, a);
    }
    // A submenu can be opened while one of its items is enabled; the titles
    // of the top-level menus always open.
    for (const Item &i : itens) {
        QMenu *m = menus.value(QString::fromUtf8(i.nome));
        // Top-level menus are skipped, so their titles keep their own enabled state.
        if (!m || !*i.pai)
            continue;
        QAction *titulo = m->menuAction();
        // The title is enabled while at least one non-separator action in the menu is enabled, so
        // a submenu whose items are all disabled greys out.
        auto atualizar = [m, titulo] {
            bool algum = false;
            for (QAction *x : m->actions())
                algum = algum || (!x->isSeparator() && x->isEnabled());
            titulo->setEnabled(algum);
        };
        // A nested submenu's title is itself one of its parent menu's actions, so its change fires
        // changed and the parent's title is worked out again. For example, disabling "Crescente"
        // and "Decrescente" greys "Definir ordem"; if "Organizador por" and "Visualizar dados" are
        // grey too, "Personalizar" greys. Only actions present now are connected, and each
        // connection ends when its title is destroyed.
        for (QAction *x : m->actions())
            QObject::connect(x, &QAction::changed, titulo, atualizar);
        // Run once now, so each title starts in line with its actions' initial state.
        atualizar();
    }
    return acoes;
}

// Gives the QMenu behind a menu name, or nullptr for a plain item or a name not in the hash; e.g.
// menu(acoes, "poppagar") returns the payables pop-up when acoes came from menuspop.
QMenu *menu(const QHash<QString, QAction *> &acoes, const QString &nome)
{
    QAction *a = acoes.value(nome);
    return a ? a->menu() : nullptr;
}

// Each of these three returns a fixed literal address; no setting changes it.
QString siteproduto()
{
    return QStringLiteral("https://www.fenvora.com.br/software");
}
QString sitecontato()
{
    return QStringLiteral("https://www.fenvora.com.br/contato");
}
QString siteinicio()
{
    return QStringLiteral("https://www.fenvora.com.br/");
}

namespace {
// A function-local static is created on first use, so it does not depend on the start-up order of
// globals in other files.
std::function<void()> &finalizador()
{
    static std::function<void()> f;
    return f;
}
} // namespace

// Replaces any earlier handler; an empty function brings back the default exit.
void definirfinalizar(std::function<void()> f)
{
    finalizador() = std::move(f);
}

void finalizar()
{
    // A stored handler runs instead of the exit, so it alone decides how the program ends.
    if (finalizador()) {
        finalizador()();
        return;
    }
    // Leaving the event loop ends the program; no window gets a close event.
    QCoreApplication::exit(0);
}

} // namespace menus
