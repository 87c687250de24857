#pragma once
// A window's tool bar from a table of buttons: each button is an action named
// after its key, with its caption, tool tip and picture; a click hands the
// key to the window, which dispatches on it.
#include <QString>
#include <functional>
#include <vector>

class QToolBar;
class QWidget;

namespace toolbar {

struct Botao {
    const char *legenda; // "&Novo compromisso"; the "&" is not shown
    const char *chave;   // "novo": the action's object name, handed to the click
    const char *dica;
    const char *icone; // a name of icons::get
    bool separadorAntes = false;
};

QToolBar *montar(QWidget *parent, const std::vector<Botao> &botoes, std::function<void(const QString &)> clique);

} // namespace toolbar
