#pragma once
// The command tree of the main window and of the list pop-up menus, kept as
// tables: the menu items with their captions, shortcuts, pictures and the
// menu each stands in; the tool bar with its drop-down entries; the buttons
// under the lists. `montar` turns a table into menus of actions named after
// the items, so every command is one QAction that a button can trigger.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace menus {

struct Item {
    const char *nome;        // object name of the action (and of the menu, for a submenu); "" for a separator
    const char *legenda;     // caption; "-" makes a separator
    const char *pai;         // the menu it stands in; "" for a top-level menu
    const char *atalho = ""; // shortcut, "Ctrl+F1", "Shift+Del"...
    const char *icone = "";  // picture (icons::get)
    bool marca = false;      // carries a check mark
};

// The main window's menu bar, in display order.
const std::vector<Item> &menuprincipal();
// The four list pop-up menus ("poppagar", "popreceber", "popmovimento",
// "popcaixa") with their submenus, in display order.
const std::vector<Item> &menuspop();

// The tool bar, left to right.
struct Botao {
    enum Tipo { Separador, Simples, Lista };
    Tipo tipo;
    const char *chave = "";   // key of a simple button (also the action's name)
    const char *legenda = ""; // caption under the picture
    const char *icone = "";
    const char *nome = ""; // object name of a drop-down button
};
const std::vector<Botao> &barra();

// The entries of the tool bar's drop-down buttons; each acts as a menu item.
struct Entrada {
    const char *botao;   // caption of its drop-down button
    const char *chave;   // key (the entry action's name)
    const char *legenda; // caption
    const char *item;    // the menu item it acts as
};
const std::vector<Entrada> &entradasbarra();
// The simple tool-bar buttons that act as a menu item: key -> menu item.
const QHash<QString, QString> &botoesbarraitens();

// The buttons under the lists. `acao` names the menu item that the button
// runs ("mnu...") or, for the main window's own commands, the command.
struct BotaoLista {
    const char *nome;
    const char *legenda;
    const char *acao;
    const char *dica = ""; // tool tip
};
const std::vector<BotaoLista> &botoeslista();

// Builds the menus of a table under `owner`: top-level entries go into `bar`
// or, without a bar, become menus of their own parented to `owner`. Returns
// every action by name, submenus included (a submenu's menuAction carries
// its name and its QMenu the same object name). Shortcuts apply while
// `owner`'s window is active.
QHash<QString, QAction *> montar(const std::vector<Item> &itens, QWidget *owner, QMenuBar *bar);
// The menu of a submenu or top-level action.
QMenu *menu(const QHash<QString, QAction *> &acoes, const QString &nome);

// The web pages of the "Sobre" menu.
QString siteproduto();
QString sitecontato();
QString siteinicio();

// "Finalizar": ends the program at once, without closing any window (so no
// window saves anything). Tests put a recorder in its place.
void finalizar();
void definirfinalizar(std::function<void()> f);

} // namespace menus
