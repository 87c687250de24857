#pragma once
// The statistics window: the six statistics lines without a chart, and the
// database file in use with its size (read once, when the window loads).
// A statistics producer fills it as it fills the chart window:
//
//   auto *w = forms::form<frmestatisticas>();
//   w->iniciar("Estatistica de movimento do dia(despesas)");
//   w->setLegendas({...});    // receivables and bank movements only
//   if (totais.cadastros > 0)
//       w->preencher(totais);
#include "output/estatisticas.h"

class QFrame;
class QLabel;
class QPushButton;

class frmestatisticas : public estatisticas::Janela {
    Q_OBJECT
public:
    frmestatisticas();

    // Shows the window (loading it the first time) with this caption.
    void iniciar(const QString &legenda);

    QLabel *Label7;       // "Local do banco de dados:"
    QLabel *lblbdlocal;   // the database file in use
    QLabel *Label8;       // "Tamanho do banco de dados:"
    QLabel *lblbdtamanho; // its size, "5,00 MegaBytes"
    QFrame *Line1;
    QPushButton *cmdcancelar; // "OK"
};
