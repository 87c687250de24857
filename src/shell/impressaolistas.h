#pragma once
// The prints of the main window's lists, from their pop-up menus: the
// payables, receivables and movements as the lists show them, through the
// list print ("Imprimir estes dados"), and the accounts with the cash summary
// line by line on the default printer ("Imprimir dados").
#include <QString>

class frmprincipal;

namespace impressaolistas {

enum class Lista { Pagar, Receber, Movimento };

// The print's title: "CONTROLE DE DESPESAS" (payables and movements) or
// "CONTROLE DE VENDAS/RECEITAS".
QString titulo(Lista l);
// The filter line from the texts the list's filter boxes hold now.
QString filtro(const frmprincipal &p, Lista l);
// Prints the list; an empty list prints nothing and tells nothing.
void imprimirlista(frmprincipal &p, Lista l);
// Prints the accounts, the cash summary, a rule and the closing block; a
// failure of the printer is told.
void imprimirdados(frmprincipal &p);

} // namespace impressaolistas
