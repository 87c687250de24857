#pragma once
// The custom chart window "Configurar gráfico": one panel per chart
// (payables, receivables, bank movements, expenses against revenues), each
// with its filter check boxes that switch their fields on and off. Its load
// fills the pick lists; the chart button reads the panel into
// graficos::Filtros and runs graficos::mostrar, closing the window after a
// chart. Modeless, not kept on top.
#include "platform/form.h"
#include "statistics/graficos.h"

#include <QHash>

namespace campos {
class Campos;
}

class frmconfgrafico : public Form {
    Q_OBJECT
public:
    // The load.
    frmconfgrafico();

    // Shows the chart's panel in front; a panel already shown stays behind.
    void mostrar(graficos::Grafico g);

    // A control by its name ("cbodata1p", "chkclir"...), or null.
    template <class W> W *controle(const char *nome) const { return qobject_cast<W *>(controles_.value(nome)); }
    Form *pic(graficos::Grafico g) const { return pics_[int(g)]; }

    // What the chart's panel holds now.
    graficos::Filtros filtros(graficos::Grafico g) const;
    // "Visualizar gráfico na tela": the chart, then the window closes; after
    // a message it stays open as it was.
    void executar(graficos::Grafico g);

private:
    void montar(graficos::Grafico g);
    void carregar();
    template <class W> W *criar(W *w, const char *nome);
    QHash<QByteArray, QWidget *> controles_;
    Form *pics_[4] = {};
    campos::Campos *campos_ = nullptr;
};

// Shows the window (loading it on first use) on the chart's panel.
void abrirconfgrafico(graficos::Grafico g);
