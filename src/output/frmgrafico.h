#pragma once
// The chart window: a bar chart of three numbers (every record, the pending
// ones, the concluded ones) over the six statistics lines, and its print.
// It reads no table; a statistics producer fills it:
//
//   auto *w = forms::form<frmgrafico>();
//   w->iniciar("Gráfico de movimento do dia (despesas)", "Movimento do dia (despesas)");
//   w->setLegendas({...});           // receivables and bank movements only
//   if (totais.cadastros > 0)
//       w->preencher(totais);        // the six values and the three bars
//   else
//       dlg::msgbox(...);            // the producer's own message; the window keeps what it showed
//
// A custom chart writes its own lines and bars through setLinha,
// mostrarLinha and the chart's facade (mgrafico: setRow, setData,
// setRowLabel). Whatever a producer writes stays until another overwrites it
// or the window is closed.
#include "output/estatisticas.h"

class BarChart;
class QFrame;
class QLabel;
class QPushButton;

namespace printing {
class Canvas;
}

class frmgrafico : public estatisticas::Janela {
    Q_OBJECT
public:
    frmgrafico();

    // Shows the window (loading it the first time) with its caption and the
    // chart's title.
    void iniciar(const QString &legenda, const QString &titulo);
    // The six values (estatisticas::Janela::preencher) and the bars: row 1
    // every record, row 2 the pending ones, row 3 the concluded ones.
    void preencher(const estatisticas::Totais &t);
    // Rows 1 to 3 of the chart alone.
    void preencherbarras(qint64 total, qint64 pendentes, qint64 concluidos);
    // Shows the six lines and the design's row labels again (after a custom
    // chart hid lines or renamed the rows).
    void restaurar();

    // "Imprimir Gráfico" on the default printer; a failure is told and
    // nothing of the document is printed. True when the document was sent.
    bool imprimir();
    // The printout on a canvas: the chart at the top of the page, sized to
    // end above 39 empty lines, then the statistics block and the generated
    // line, and the end of the document. Throws printing::PrintError.
    void imprimir(printing::Canvas &p);

    BarChart *mgrafico; // rows "Total", "Pendente", "Concluído"
    QLabel *Label1;     // "Estatísticas"
    QFrame *Shape1;
    QPushButton *cmdimprimir;
    QPushButton *cmdsair;
};
