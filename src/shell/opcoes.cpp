/*
 * Saves the menu options: the start-up login flag goes to the open database inside a transaction,
 * the view direction and bank viewing choice go to settings as text, and the notice for a bank
 * viewing choice is built from today's date.
 */
#include "shell/opcoes.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/settings.h"

namespace opcoes {

bool gravarexigirlogin(bool exigir)
{
    try {
        data::Database &db = data::conexao();
        data::Transaction t(db);
        // Only the row with the lowest rowid is changed, and the flag is written as the text "1"
        // or "0".
        const int n = db.exec(QStringLiteral("UPDATE login_inicia SET exigirlogin = ? "
                                             "WHERE rowid = (SELECT min(rowid) FROM login_inicia)"),
                              {exigir ? QStringLiteral("1") : QStringLiteral("0")});
        t.commit();
        // A count other than one, such as zero on an empty table, reports failure even though the
        // commit has already run.
        return n == 1;
    } catch (const data::DbError &) {
        return false;
    }
}

void definirordem(bool crescente)
{
    settings::set(settings::key::Ordem, crescente ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

void gravarvisualizar(Visualizar v)
{
    settings::set(settings::key::VisualizarDadosBancario, QString::number(int(v)));
}

QString avisovisualizar(Visualizar v, const QDate &hoje)
{
    const QString ano = hoje.toString(QStringLiteral("yyyy"));
    const QString fim = QStringLiteral(" para visulizar todos os dados novamente basta selecionar a opção "
                                       "'Todos os dados (Padrão)'");
    const QString inicio = QStringLiteral("Ao selecionar está opção o software ira mostrar apenas os dados "
                                          "referente ao ");
    switch (v) {
    case Visualizar::Ano:
        return inicio + QStringLiteral("ano de ") + ano + fim;
    case Visualizar::Mes:
        return inicio + QStringLiteral("mês de ") + fmt::monthName(hoje.month()) + QStringLiteral(" do ano de ") + ano +
               fim;
    case Visualizar::Todos:
        break;
    }
    return {};
}

} // namespace opcoes
