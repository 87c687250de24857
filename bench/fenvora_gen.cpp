// fenvora-gen FILE [pagar receber bancario bancos compromissos inicio dias]: makes a database file
// filled with realistic records, encrypted with the program's default key.
#include "data/formats.h"
#include "data/schema.h"
#include "data/settings.h"
#include "generator.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: fenvora-gen ARQUIVO [pagar receber bancario bancos compromissos inicio dias]\n");
        return 2;
    }
    gen::Counts c;
    c.pagar = argc > 2 ? std::atoi(argv[2]) : 1000;
    c.receber = argc > 3 ? std::atoi(argv[3]) : 1000;
    c.bancario = argc > 4 ? std::atoi(argv[4]) : 1000;
    c.bancos = argc > 5 ? std::atoi(argv[5]) : 5;
    c.compromissos = argc > 6 ? std::atoi(argv[6]) : 100;
    // The entry dates' span: the first day ("yyyy/mm/dd") and the days after it.
    if (argc > 7 && fmt::fromStored(QString::fromLocal8Bit(argv[7])).isValid())
        c.inicio = fmt::fromStored(QString::fromLocal8Bit(argv[7]));
    if (argc > 8)
        c.dias = std::max(0, std::atoi(argv[8]));
    try {
        auto db = data::Database::open(QString::fromLocal8Bit(argv[1]), QByteArray(settings::key::ChaveBanco.def),
                                       data::Database::Mode::Create);
        schema::ensure(*db, true);
        gen::fill(*db, c);
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
