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
    const QString m = movimento.toLower();
    if (m == QStringLiteral("depósito"))
        return Tipo::Deposito;
    if (m == QStringLiteral("retirada"))
        return Tipo::Retirada;
    return Tipo::Outro;
}

bool ehtransferencia(const QString &movimento)
{
    static const QString chave = data::likeKey(transferencia());
    return data::likeKey(movimento) == chave;
}

qint64 dias(const QDate &de, const QDate &ate)
{
    return de.isValid() && ate.isValid() ? de.daysTo(ate) : 0;
}

Nomes::Nomes(const QStringList &contas)
{
    for (int i = 0; i < contas.size(); ++i)
        porChave_[data::likeKey(contas[i])].push_back(i);
}

const std::vector<int> &Nomes::de(const data::RowStore &s, int row, int coluna)
{
    static const std::vector<int> nenhuma;
    if (coluna < 0 || s.isNull(row, coluna))
        return nenhuma; // LIKE selects no null name
    const QString nome = s.text(row, coluna);
    auto it = vistos_.constFind(nome);
    if (it == vistos_.cend()) {
        const auto achada = porChave_.constFind(data::likeKey(nome));
        it = vistos_.insert(nome, achada == porChave_.cend() ? &nenhuma : &*achada);
    }
    return **it;
}

} // namespace bank
