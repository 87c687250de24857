/*
 * Runs the period commands: each looks up its Definicao, queries the current connection at one
 * captured instant, and fills either the period-view window or the report window. The steps come
 * in this order: query, busy window, cells and rows, sums, then the texts. The busy window is
 * painted with pending events processed, so the target window may close meanwhile; a QPointer is
 * checked before its list is touched. The six classic entry points at the end only forward to the
 * report command.
 */
#include "reports/period/comandos.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "output/frmmovimento.h"
#include "output/frmrelatorio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"

#include <QApplication>
#include <QPointer>

namespace porperiodo {
namespace {

using ui::u;

// Each ledger has its own list in the window; Bancario falls through to Movimento.
frmmovimento::Lista listavisao(Livro l)
{
    return l == Livro::Pagar     ? frmmovimento::Pagar
           : l == Livro::Receber ? frmmovimento::Receber
                                 : frmmovimento::Movimento;
}

frmrelatorio::Lista listarelatorio(Livro l)
{
    return l == Livro::Pagar     ? frmrelatorio::Pagar
           : l == Livro::Receber ? frmrelatorio::Receber
                                 : frmrelatorio::Movimento;
}

// Cells are assigned only up to the smaller of the two counts, so with more model columns than
// cells the extra columns keep their earlier text. The rows then come from the recordset's shared
// store.
void colunas(ListModel *m, const Definicao &d, const data::Recordset &rs)
{
    const std::vector<ListModel::CellText> cells = celulas(d);
    for (size_t i = 0; i < cells.size() && int(i) < m->columnCount(); ++i)
        m->column(int(i)).text = cells[i];
    m->setRows(rs.shared());
}

// The busy window as the command wants it, once the event loop has painted
// it; null when the command shows none.
frmcarregando *ocupar(const Definicao &d, int linhas)
{
    if (!d.ocupado)
        return nullptr;
    frmcarregando *w = busy::window();
    w->show();
    if (*d.titulo) {
        w->lbltitulo->setText(u(d.titulo));
        w->lbltexto->setText(busy::listText());
    }
    w->progressobarra->setMax(linhas);
    w->progressobarra->setMin(d.minimo);
    // Lets the busy window paint before the fill; user input is held back but other events still
    // run, which is why both callers check the QPointer afterwards.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return w;
}

Totais somarcom(frmcarregando *w, const data::Recordset &rs)
{
    // Without a busy window the rows are summed with no progress callback.
    if (!w)
        return somar(rs.store());
    ProgressBar *bar = w->progressobarra;
    // The bar gets 1 after the first row and the row count after the last, matching the maximum
    // set in ocupar.
    Totais t = somar(rs.store(), [bar](int i) { bar->setCurrent(i); });
    busy::finish();
    return t;
}

} // namespace

void visao(Livro l, Periodo p)
{
    const Definicao &d = definicao(l, p, Forma::Visao);
    QPointer<frmmovimento> w = forms::form<frmmovimento>();
    w->iniciar(u(d.legenda));
    ListModel *m = w->mostrarlista(listavisao(l))->listModel();
    // One instant serves the query pattern, the totals and the period line, so all three describe
    // the same day even across midnight.
    const QDateTime agora = appclock::now();
    data::Recordset rs;
    try {
        rs = consultar(data::conexao(), d, agora);
    } catch (const data::DbError &e) {
        w->concluir(data::textoErroLeitura() + e.message());
        return;
    }
    if (rs.recordCount() == 0) {
        // An empty result still writes the zero totals line, since the default Totais has linhas
        // 0.
        w->concluir(estatisticas(d, {}, agora));
        return;
    }
    frmcarregando *b = ocupar(d, rs.recordCount());
    if (!w) { // closed while the busy window painted
        busy::finish();
        return;
    }
    colunas(m, d, rs);
    const Totais t = somarcom(b, rs);
    w->concluir(estatisticas(d, t, agora), subtitulo(d, agora));
}

void relatorio(Livro l, Periodo p)
{
    const Definicao &d = definicao(l, p, Forma::Relatorio);
    QPointer<frmrelatorio> w = forms::form<frmrelatorio>();
    const QDateTime agora = appclock::now();
    data::Recordset rs;
    try {
        rs = consultar(data::conexao(), d, agora);
    } catch (const data::DbError &e) {
        // The ledger's list is emptied before any message, so no rows from an earlier run stay
        // shown.
        w->lista(listarelatorio(l))->listModel()->clear();
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, u("Erro"));
        return;
    }
    w->lista(listarelatorio(l))->listModel()->clear();
    if (rs.recordCount() == 0) {
        dlg::msgbox(u(d.semdados), dlg::Exclamation, u("Info"));
        return;
    }
    // The caption and heading are set only once rows exist; the empty case shows just the message.
    w->iniciar(u(d.legenda), u(d.tipo));
    ListModel *m = w->mostrarlista(listarelatorio(l))->listModel();
    frmcarregando *b = ocupar(d, rs.recordCount());
    if (!w) { // closed while the busy window painted
        busy::finish();
        return;
    }
    colunas(m, d, rs);
    const Totais t = somarcom(b, rs);
    w->concluir(subtitulo(d, agora), geral(d, t, agora));
}

} // namespace porperiodo

using porperiodo::Livro;
using porperiodo::Periodo;

// The desp commands run payables reports and the lucros ones receivables reports, by day, month
// and year.
void retdiadesp()
{
    porperiodo::relatorio(Livro::Pagar, Periodo::Dia);
}
void retmesdesp()
{
    porperiodo::relatorio(Livro::Pagar, Periodo::Mes);
}
void retanualdesp()
{
    porperiodo::relatorio(Livro::Pagar, Periodo::Ano);
}
void retdialucros()
{
    porperiodo::relatorio(Livro::Receber, Periodo::Dia);
}
void retmeslucros()
{
    porperiodo::relatorio(Livro::Receber, Periodo::Mes);
}
void retanuallucros()
{
    porperiodo::relatorio(Livro::Receber, Periodo::Ano);
}
