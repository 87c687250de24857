#pragma once
// Several payables or receivables added at once as instalments: the same
// entry repeated with due dates one month or a number of days apart, each
// row marked " - Parcela i de n" at the end of its information.
#include "data/db.h"
#include "ledger/lancamento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace parcelas {

// The due dates of the instalments 1..count. The first falls one step after
// `inicio`. Monthly steps keep the day where the month has it and otherwise
// take the month's last day, and the next step goes on from that date
// (31/01/2024 gives 29/02, 29/03, 29/04); otherwise each step is `dias` days.
QList<QDate> vencimentos(const QDate &inicio, qint64 count, bool mensal, qint64 dias);

// The due date one step after `d`.
QDate passo(const QDate &d, bool mensal, qint64 dias);

// The due date of the last of `count` instalments (a date past 9999 when the
// series would run beyond the dates the ledgers hold).
QDate ultimoVencimento(const QDate &inicio, qint64 count, bool mensal, qint64 dias);

// How many instalments a count text gives: the whole part of its leading
// number ("12 parcelas" gives 12, "2.5" gives 2).
qint64 quantas(double n);

// The information of instalment i of n: "Aluguel  - Parcela 3 de 12". `n` is
// the count as typed, so "2.5" reads " de 2,5".
QString informacoes(const QString &info, qint64 i, double n);

// The refusal of a count or step below 1, or an empty text when both serve.
QString validar(double n, double dias);

// The most instalments a schedule may list: the simulator refuses a count
// above it, which would otherwise list rows without end (0 days between the
// instalments never runs past the calendar).
constexpr qint64 kMaxParcelas = 9999;
// "O número de parcelas não pode ser maior que 9999!"
QString textoMaxParcelas();

struct Entrada {
    QString estatus = QStringLiteral("Pendente");
    QString origem; // written as it is, also empty
    QString nome;
    QDate data; // the entry date of every row and the start of the due dates
    QString descricao;
    QString documento;
    QString informacoes;
    QString valor;
    QString moeda = QStringLiteral("R$");
    QString nparcelas = QStringLiteral("1");
    QString dias = QStringLiteral("30");
    bool mensal = true;
};

// The required fields left empty ("Descrição", "Forcenedor/cliente", "Valor", "Data").
QStringList emBranco(const Entrada &e);

// Adds the instalments in one transaction: all of them or, on a failure
// (DbError thrown; also for a series whose last due date would pass
// 31/12/9999), none. `progresso` is told the number of each instalment
// before it is written.
void salvar(data::Database &db, lancamento::Livro l, const Entrada &e,
            const std::function<void(qint64)> &progresso = {});

} // namespace parcelas
