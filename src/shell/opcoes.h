#pragma once
// What the menu switches and the movements pop-up menu store: the start-up
// login switch, the direction of the period views and the bank viewing
// choice. The check marks themselves live in the menus.
#include <QDate>
#include <QString>

namespace opcoes {

// Stores whether a login is asked at start in the first row of
// `login_inicia`, on the connection that is open (other rows keep their
// value). Returns false when nothing could be stored: no open connection or
// no row.
bool gravarexigirlogin(bool exigir);

// The direction of the day, month and year views and reports: setting
// "Ordem", "ASC" or "DESC".
void definirordem(bool crescente);

// The bank viewing choice of the movements menu, setting
// "VisualizarDadosBancario".
enum class Visualizar { Todos = 0, Mes = 1, Ano = 2 };
void gravarvisualizar(Visualizar v);
// The notice shown after choosing: empty for "Todos os dados (Padrão)".
QString avisovisualizar(Visualizar v, const QDate &hoje);

} // namespace opcoes
