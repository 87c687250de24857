#pragma once
// The six statistics lines that the chart window (frmgrafico) and the
// statistics window (frmestatisticas) share: a caption label and a value
// label each, under the same names in both windows.
//
// | line | caption | value        | what a producer writes                     |
// |------|---------|--------------|--------------------------------------------|
// | 1    | lbl1    | lbltotalcad  | the number of records and " cadastros"     |
// | 2    | lbl2    | lbltotal     | "R$ " and the sum of every value           |
// | 3    | lbl3    | lbltotalpg   | "R$ " and the sum of the concluded values  |
// | 4    | lbl4    | lblqtdpg     | the concluded records and " cadastros"     |
// | 5    | lbl5    | lbltotalpen  | "R$ " and the sum of the pending values    |
// | 6    | lbl6    | lblqtdpen    | the pending records and " cadastros"       |
//
// The windows read no table: a producer counts and sums, then fills them
// (see frmgrafico.h and frmestatisticas.h for the calling order).
#include "data/formats.h"
#include "platform/form.h"

#include <QStringList>
#include <array>

class QLabel;

namespace estatisticas {

// What a producer counted and summed over the rows it read. Sum the values
// as Money (`total += rs.money("valor").roundedToCents()`).
struct Totais {
    qint64 cadastros = 0, concluidos = 0, pendentes = 0;
    Money total, totalConcluido, totalPendente;
};

// The six value texts, lines 1 to 6: "3 cadastros", "R$ 1.234,56"...
std::array<QString, 6> valores(const Totais &t);

// The payables captions of each window's design.
QStringList legendasGrafico();
QStringList legendasEstatisticas();

// Base of the two windows: the six lines and their fill.
class Janela : public Form {
    Q_OBJECT
public:
    // Makes the twelve labels with these design captions.
    explicit Janela(const QStringList &legendas);

    // Replaces the six captions (producers for receivables and bank
    // movements; payables keep the design's). Missing entries stay.
    void setLegendas(const QStringList &legendas);
    // Writes the six values.
    void preencher(const Totais &t);
    // Writes one line, 1 to 6 (the custom charts write their own).
    void setLinha(int linha, const QString &legenda, const QString &valor);
    // Shows or hides one line, 1 to 6: caption and value together.
    void mostrarLinha(int linha, bool visivel);

    QLabel *legenda(int linha) const { return legendas_[size_t(linha - 1)]; }
    QLabel *valor(int linha) const { return valores_[size_t(linha - 1)]; }

    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6;
    QLabel *lbltotalcad, *lbltotal, *lbltotalpg, *lblqtdpg, *lbltotalpen, *lblqtdpen;

protected:
    // Places line n (1 to 6) with its caption at `left` and value at `valueLeft`.
    void placeLinhas(int left, int top, int step, int captionWidth, int valueLeft, int valueWidth);

private:
    std::array<QLabel *, 6> legendas_{};
    std::array<QLabel *, 6> valores_{};
};

} // namespace estatisticas
