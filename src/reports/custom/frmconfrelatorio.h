#pragma once
// The custom report window "Configurar relatório": one panel per kind of
// report (payables, receivables, bank movements, stock), built from the
// table of confrelatorio.h, where the user chooses filters, a sort column
// and a direction. Its load fills the pick lists; each filter check box
// enables its controls while ticked. The reports themselves are the
// `relatorio` entries of the table.
#include "platform/form.h"
#include "reports/custom/confrelatorio.h"

#include <QHash>

class QRadioButton;
namespace campos {
class Campos;
}

class frmconfrelatorio : public Form {
    Q_OBJECT
public:
    // The load.
    frmconfrelatorio();

    // What an opener does after showing the window: shows the kind's panel
    // in front; a panel already shown stays behind it, as it was.
    void mostrar(confrelatorio::Tipo t);

    // A control by its name ("cbodata1p", "chkclir", "optascr"...), or null.
    template <class W> W *controle(const char *nome) const { return qobject_cast<W *>(controles_.value(nome)); }
    Form *pic(confrelatorio::Tipo t) const { return pics_[int(t)]; }

    // Sets `orderbyrelatorio` and `ordemrelatorio` from the panel's sort and
    // direction options; the clause is always one of the table's.
    void ordenar(confrelatorio::Tipo t);
    // The clause of the selected sort option.
    QString clausulaordem(confrelatorio::Tipo t) const;

    // "Visualizar na tela" of a panel: reads its choices, runs its report
    // into the report window and closes the window; a message and nothing
    // else when a date is missing, the query fails or finds no rows.
    void executar(confrelatorio::Tipo t);
    // True while a report reads its rows.
    bool rodando() const { return rodando_; }

    // Shared with the reports: the date column of the period filter, the
    // ORDER BY clause and the direction ("ASC" or "DESC").
    QString campodata, orderbyrelatorio, ordemrelatorio;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void montar(confrelatorio::Tipo t);
    void carregar();
    template <class W> W *criar(W *w, const char *nome);
    QHash<QByteArray, QWidget *> controles_;
    Form *pics_[4] = {};
    campos::Campos *campos_ = nullptr;
    bool rodando_ = false;
};

// Shows the window (loading it on first use) on the kind's panel.
void abrirconfrelatorio(confrelatorio::Tipo t);
