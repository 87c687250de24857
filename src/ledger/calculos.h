#pragma once
// The arithmetic of the two calculators of the tools menu, apart from their
// windows: a percentage added to or taken off a value, and a value split
// into instalments with interest. Each computes every figure before it
// returns, so a window either shows a whole new result or keeps the old one.
#include "data/formats.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

namespace calculos {

// The texts of the calculator's two result boxes: the interest or discount
// ("R$ 20,00") and the value with it added or taken off ("R$ 220,00").
struct JurosDesconto {
    QString resultado;
    QString novovalor;
};
// `total` and `porcentagem` are read as leading numbers ("1500,50" is 1500,
// "10%" is 10). Nothing when a value, the product or the sum is beyond the
// money type's range.
std::optional<JurosDesconto> jurosdesconto(const QString &total, const QString &porcentagem, bool juros);

// The instalment simulator's schedule.
struct Simulacao {
    std::vector<QStringList> linhas; // "1ª", due date, "R$ " and the instalment
    QString total;                   // value plus interest, general form
    QString juros;                   // the interest, general form
};
enum class Falha {
    Parcelas, // more instalments than parcelas::kMaxParcelas
    Data,     // no start date, or a due date beyond the calendar
    Valor,    // an amount beyond the money type's range
};
struct ResultadoSimulacao {
    std::optional<Falha> falha; // when set, nothing else holds
    Simulacao simulacao;
};
// The texts are read as leading numbers. "Juros fixo" adds `juros` percent
// of the value once; "Juros ao mês" (`aomes`) adds it for every instalment.
// Instalment i falls due i × `dias` days after `inicio` (fractional days give
// a time of day). A count above parcelas::kMaxParcelas is refused at once.
ResultadoSimulacao simular(const QString &valor, const QString &parcelas, const QString &dias, const QString &juros,
                           bool aomes, const QDate &inicio);

// A due date as the schedule shows it: "dd/mm/yyyy", with " hh:mm:ss" when
// it has a time of day.
QString vencimento(const QDate &dia, const QTime &hora);

} // namespace calculos
