#pragma once
// The main window: four lists on the tab strip `xtab` (payables, receivables,
// bank movements, accounts), the filter boxes above the first three, the
// totals lines under them and the list buttons.
//
// Every control is a public member under its classic name so the other
// windows can read the filter boxes and reload the lists. The members are
// made by the constructor, which is the window's load; the menu bar, the tool
// bar and the actions of the list buttons come from `criarmenus()`.
//
// The methods are spread over several files:
//   frmprincipal.cpp          load, activation, close, filter boxes, payables
//                             and receivables lists
//   frmprincipal_layout.cpp   AjustarTela, CarregarConfigSoft, CarregarColuna,
//                             SalvarColuna, the tab switch, listarbancario,
//                             listarbancos
//   frmprincipal_comandos.cpp add, alter, remove and instalment commands
//   frmprincipal_menus.cpp    criarmenus (menu bar, tool bar, list buttons)
#include "data/listas.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>

class ListView;
class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class Form;

class frmprincipal : public QMainWindow {
    Q_OBJECT
public:
    frmprincipal();
    ~frmprincipal() override;

    // Tab pages start this many twips below the top of the tab strip: a top
    // given relative to the strip, minus kPageTop, is the top on the page.
    static constexpr int kPageTop = 390;

    // ---- window frame
    Form *fundo;                  // central area, paints "fundo.gif"
    QToolBar *tbrbarra = nullptr; // made by criarmenus()
    QStatusBar *statusbar;
    QLabel *picprincipal; // covers the lists while "ExibirPrincipal" is "0"

    // ---- tab strip: 0 "Despesas", 1 "Receitas / Vendas", 2 "Movimento Bancário", 3 "Caixa e banco"
    QTabWidget *xtab;
    QWidget *tabpagar, *tabreceber, *tabmovimento, *tabcaixabanco;

    // ---- tab 0, payables
    QWidget *pictoppagar;  // supplier, status and period boxes
    QWidget *pictoppagar2; // date column, account and cost-centre boxes
    QComboBox *cbofiltrop, *cbotipop, *cbofornecedor, *cbobaseadoP, *cbobancop, *cbocentrocusto;
    ListView *lstpagar;
    QLabel *lblpagarest;
    QPushButton *cmdadicionard, *cmdmultiplosp, *cmdalterard, *cmdremoverd, *cmdhistoricoforn, *cmdmesp, *cmdrecibod,
        *cmdprojecaop;

    // ---- tab 1, receivables
    QWidget *pictopreceber; // customer, status and period boxes
    QWidget *pictoprec2;    // date column, account and profit-centre boxes
    QComboBox *cbofiltror, *cbotipor, *cbocliente, *cbobaseadoR, *cbobancor, *cbocentrolucro;
    ListView *lstreceber;
    QLabel *lblreceberest;
    QPushButton *cmdadicionarr, *cmdmultiplosr, *cmdalterarr, *cmdremoverr, *cmdhistoricocli, *cmdmesr, *cmdrecibor,
        *cmdprojecoesr;

    // ---- tab 2, bank and cash movements
    QWidget *pictopbancario;
    QComboBox *cbofiltrom, *cbotipom, *cboorgm;
    QToolButton *optascm, *optdescm; // order of the movements, exactly one checked
    ListView *lstmovimento;
    QLabel *lblmovimentoest;
    QPushButton *cmdadicionarm, *cmdalterarm, *cmdremoverm, *cmdconfbanc;

    // ---- tab 3, accounts
    QLabel *lblbanco;
    ListView *lstcaixabanco;
    QLabel *lblresumocaixa;
    QPlainTextEdit *txtresucaixa; // the cash summary
    QPushButton *cmdadicionarb, *cmdalterarb, *cmdremoverb;

    // ---- menu items that the load and the activation tick; made by criarmenus()
    QAction *mnulogininiciar = nullptr;    // "Exibir menu de login ao inicar"
    QAction *mnuatualizarsaldo = nullptr;  // "Atualizar saldo automaticamente"
    QAction *mnuexibirprincipal = nullptr; // "Dados na página principal"
    QAction *mnualertavenc = nullptr;      // "Alertar sobre vencimentos"
    QAction *mnuiniciar = nullptr;         // "Iniciar com o windows"
    QAction *mnudicadia = nullptr;         // "Dica do dia"
    QAction *mnusair = nullptr;            // "Sair": connect to sair()

    // ---- filter boxes and the payables and receivables lists (frmprincipal.cpp)
    void carregardados();      // restores the filter boxes and the movement order
    void salvartudopagar();    // saves the payables filters
    void salvartudoreceber();  // saves the receivables filters
    void salvartudobancario(); // saves the movement filters and order
    void dadospagar();         // refills the payables boxes of names
    void dadosreceber();       // refills the receivables boxes of names
    void listarpagar();        // reloads lstpagar and lblpagarest from the boxes
    void listarreceber();      // reloads lstreceber and lblreceberest from the boxes
    modcontas::FiltrosLista filtrospagar() const;
    modcontas::FiltrosLista filtrosreceber() const;
    // The load fills the list on screen only; the receivables and movements
    // lists are filled when their tab is first shown. A command that reads one
    // of the four lists (tab index) before that calls this first: it fills a
    // list still waiting and leaves a filled one as it is.
    void prepararlista(int aba);
    // "Sair": closes every window, newest first, and ends the program.
    void sair();
    // Shows the tip of the day when it is on, and marks "Dica do dia".
    void VerificarDica();

    // ---- layout, fonts and colours, column layouts (frmprincipal_layout.cpp)
    void AjustarTela();
    // The lists' fonts, text and row colours from the settings: fonts and
    // text first (carregarfontes, which a list takes before its rows), then
    // the row colours (carregarcores, only for a list that has rows; each
    // load of a list also gives it the colours).
    void CarregarConfigSoft();
    void carregarfontes();
    void carregarcores();
    void CarregarColuna();
    void SalvarColuna();
    void abaselecionada(int aba); // xtab's current tab changed
    void listarbancario();        // reloads lstmovimento and lblmovimentoest
    void listarbancos();          // reloads lstcaixabanco and txtresucaixa

    // ---- payable and receivable commands (frmprincipal_comandos.cpp)
    void adicionarpagar();
    void adicionarreceber();
    void multiplospagar();
    void multiplosreceber();
    void alterarpagar();
    void alterarreceber();
    void removerpagar();
    void removerreceber();
    // ---- movement and account commands (frmprincipal_comandos.cpp)
    void adicionarmovimento();
    void alterarmovimento();
    void removermovimento();
    void adicionarbanco();
    void alterarbanco();
    void removerbanco();
    // The receipt of the selected payable or receivable.
    void recibopagar();
    void reciboreceber();
    // Lets the entry windows select a tab and reload a list after a save.
    void ligarlancamentos();

    // ---- menu bar, tool bar and the list buttons' actions (frmprincipal_menus.cpp)
    void criarmenus();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // One list load at a time. A load asked for while another runs (from an
    // event that the busy window's paint let through) waits for it and then
    // reads the boxes as they are; asked for twice, it runs once.
    void carregar(int lista, std::function<void()> carga);
    std::map<int, std::function<void()>> cargas_;
    bool carregando_ = false;
    std::array<bool, 4> adiadas_{}; // lists whose first fill waits for their tab

    // The payables [0] and receivables [1] lists and their boxes of names:
    // the filters of the list's last load, the file's stamp from just before
    // its rows were read, and the stamp of the file whose names the boxes
    // show (the default stamp: none yet).
    struct Nomes {
        modcontas::FiltrosLista filtros;
        modcontas::Marca lida;
        modcontas::Marca nomes;
    };
    std::array<Nomes, 2> nomes_;
    // Fills the boxes of names with those of the table, unless they already
    // show the file as it is; from the list's rows when they are the table's.
    void preencherNomes(modcontas::Livro livro);
    // The band colours of the settings on a list just filled.
    void pintar(ListView *lista);

    void montartela();
    void ativada();
    void marcarlogin();
    bool fechando_ = false;
    bool ativando_ = false;
    QString caminhoFalho_; // database file whose last open failed on activation
    quint64 trocas_ = 0;   // data::trocas() when the lists were last loaded from the book in use
};
