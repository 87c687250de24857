#pragma once
// The report mail's attachment: the rows of the chosen ledgers as text tables
// with their totals, in a Windows-1252 file with CR LF line ends.

#include "mail/estatisticas.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <vector>

namespace mail {

enum class Situacao { Todos, Pendentes, Concluidos };

// One ledger's statement and its bound values: the status condition first
// (LIKE, so case is ignored), then the entry dates (both bounds included).
struct Consulta {
    QString sql;
    QVariantList params;
};
Consulta consultaRelatorio(Livro livro, Situacao situacao, const Periodo &periodo);

// One ledger's section: its table rows (texts as listed) and its totals
// lines. Totals keep every value unrounded; "Pendente" is matched exactly
// (same case), every other status counts as concluded.
struct Secao {
    std::vector<QStringList> linhas;
    QStringList totais; // one line, two for bank movements
};
// Throws data::DbError when the ledger cannot be read.
Secao secao(data::Database &db, Livro livro, Situacao situacao, const Periodo &periodo);

// The column captions of a ledger's table.
QStringList cabecalhos(Livro livro);

// Writes the whole attachment to `caminho` (replacing it, whole or nothing,
// readable by its owner only).
// False with `erro` set when a ledger cannot be read (reason of the read) or
// the file cannot be written (reason of the save); then nothing should be sent.
bool escreverAnexo(data::Database &db, const QString &caminho, const std::array<bool, 3> &livros, Situacao situacao,
                   const Periodo &periodo, const QDate &hoje, QString *erro);

// "relatório via-email.txt" in the program folder.
QString caminhoAnexo();

} // namespace mail
