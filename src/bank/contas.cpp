/*
 * Holds the rules the cash and bank windows share: the status and transfer texts, account and date
 * conditions built as bound LIKE and BETWEEN fragments, how a movement's text is classified, and
 * the day count of a period.
 */
#include "bank/contas.h"

namespace bank {

QString concluido()
{
    return QStringLiteral("Concluído");
}

QString transferencia()
{
    return QStringLiteral("Transferência entre contas");
}

modcontas::Sql conta(const QString &coluna, const QString &nome)
{
    return {coluna + QStringLiteral(" LIKE ?"), {data::likeLiteral(nome)}};
}

modcontas::Sql faixa(const QString &de, const QString &ate)
{
    return {data::between(QStringLiteral("data")), {de, ate}};
}

Tipo tipo(const QString &movimento)
{
    // The match is exact after lower-casing, so any other spelling counts as Outro.
    const QString m = movimento.toLower();
    if (m == QStringLiteral("depósito"))
        return Tipo::Deposito;
    if (m == QStringLiteral("retirada"))
        return Tipo::Retirada;
    return Tipo::Outro;
}

bool ehtransferencia(QByteArrayView movimento)
{
    // The key of the transfer text is computed once, on the first call, and reused for every row.
    static const QByteArray chave = data::likeKey(transferencia());
    return data::likeKey(movimento) == chave;
}

qint64 dias(const QDate &de, const QDate &ate)
{
    // The result is negative when `ate` comes before `de`; a range from the 1st to the 31st of a
    // month counts 30.
    return de.isValid() && ate.isValid() ? de.daysTo(ate) : 0;
}

} // namespace bank
