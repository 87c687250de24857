#pragma once
// Fills a database with realistic records for benchmarks and manual trials.
#include "data/db.h"

#include <QDate>

namespace gen {

struct Counts {
    int pagar = 0;
    int receber = 0;
    int bancario = 0;
    int bancos = 5;
    int clientes = 50;
    int fornecedores = 50;
    int produtos = 40;
    int centros = 12;
    int compromissos = 0;
    // Entry dates fall from `inicio` over `dias` more days.
    QDate inicio{2022, 1, 1};
    int dias = 1800;
};

// Adds the records in one transaction; the same counts give the same data.
void fill(data::Database &db, const Counts &c, unsigned seed = 1);

} // namespace gen
