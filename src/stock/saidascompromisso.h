#pragma once
// The list's text file, HTML page and print of the two appointment windows
// (the list "Lista de compromissos" and the report window "Relatórios de
// compromissos"): one routine, with what differs in a row per window.
class ListView;
class ProgressBar;
class QLabel;
class QWidget;

namespace compromissos {

enum class Janela { Lista, Relatorio };

// What both windows hand over: the window (its caption), its header line,
// its list and its progress bar.
struct Saida {
    QWidget *janela;
    const QLabel *topo;
    ListView *lista;
    ProgressBar *barra;
};

// "Salvar lista de compromissos em html" / "... em txt": the page
// "LISTA DE COMPROMISSO" through the save routine.
void salvar(Janela j, const Saida &s, bool html);
// The list through the report writer, titled with the window's caption in
// capitals; an empty list is handed over too.
void imprimir(Janela j, const Saida &s);

} // namespace compromissos
