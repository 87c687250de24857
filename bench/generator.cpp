/*
 * Fills an open database with made-up records in Portuguese: bank accounts, cost and profit
 * centres, products, customers, suppliers, payables, receivables, bank movements and appointments.
 * Every choice comes from one mt19937 seeded by the caller, and rows are inserted in a fixed
 * order, so the same seed and counts on the same standard library give the same rows. Names made
 * earlier are kept in lists, so later rows refer to accounts, contacts, products and centres that
 * exist. All inserts run inside one transaction, committed at the end.
 */
#include "generator.h"

#include "data/formats.h"

#include <QDate>
#include <random>

namespace gen {
namespace {

// Pools that pick() draws from at random, or that are walked in order with indexed() adding a
// number once a pool has been used up.
const char *const kFirst[] = {"Ana",   "Bruno",  "Carla", "Diego",   "Elisa",  "Fábio",   "Gabriela",
                              "Hugo",  "Íris",   "João",  "Larissa", "Márcio", "Natália", "Otávio",
                              "Paula", "Renato", "Sônia", "Tiago",   "Úrsula", "Vítor"};
const char *const kLast[] = {"Silva",    "Souza",    "Oliveira", "Santos",    "Pereira", "Lima",
                             "Carvalho", "Ferreira", "Almeida",  "Gonçalves", "Araújo",  "Ribeiro"};
const char *const kFirms[] = {"Distribuidora", "Comércio", "Papelaria", "Atacadão", "Serviços",
                              "Transportes",   "Mercado",  "Indústria", "Farmácia", "Auto Peças"};
const char *const kCost[] = {"Aluguel",    "Energia elétrica", "Água",         "Telefone",
                             "Internet",   "Salários",         "Impostos",     "Material de escritório",
                             "Manutenção", "Combustível",      "Fornecedores", "Marketing",
                             "Seguros",    "Contabilidade",    "Limpeza",      "Frete"};
const char *const kProfit[] = {
    "Vendas balcão",   "Vendas online",       "Serviços", "Consultoria", "Aluguel recebido",        "Comissões",
    "Juros recebidos", "Assistência técnica", "Cursos",   "Revenda",     "Locação de equipamentos", "Outras receitas"};
const char *const kProducts[] = {"Caneta",       "Caderno",  "Papel A4",    "Toner",   "Grampeador", "Pasta",   "Mouse",
                                 "Teclado",      "Cabo USB", "Pen drive",   "Cadeira", "Mesa",       "Lâmpada", "Tinta",
                                 "Fita adesiva", "Envelope", "Calculadora", "Agenda",  "Etiqueta",   "Marcador"};
const char *const kBanks[] = {"Caixa",  "Banco do Brasil", "Itaú",  "Bradesco",        "Santander",
                              "Nubank", "Sicredi",         "Inter", "Caixa Econômica", "Banrisul"};
const char *const kCities[] = {"São Paulo", "Rio de Janeiro", "Belo Horizonte", "Curitiba", "Porto Alegre",
                               "Recife",    "Salvador",       "Fortaleza",      "Goiânia",  "Florianópolis"};

template <size_t N> QString pick(const char *const (&a)[N], std::mt19937 &r)
{
    // Both bounds are inclusive, so every one of the N entries can be drawn.
    return QString::fromUtf8(a[std::uniform_int_distribution<size_t>(0, N - 1)(r)]);
}

QString indexed(const QString &base, int i, int n)
{
    // i is how many times the pool has wrapped: lap 0 keeps the plain name, lap 1 adds " 2", lap 2
    // adds " 3". With 12 banks, i=10 gives kBanks[0] on lap 1, "Caixa 2".
    return n > 0 && i >= 0 ? base + (i ? " " + QString::number(i + 1) : "") : base;
}

} // namespace

void fill(data::Database &db, const Counts &c, unsigned seed)
{
    // Each draw advances this one generator, so adding, removing or reordering a draw shifts every
    // value after it.
    std::mt19937 r(seed);
    // Draws 0 to 99, so chance(30) is true for 30 of the 100 values.
    auto chance = [&](int pct) { return std::uniform_int_distribution<int>(0, 99)(r) < pct; };
    auto amount = [&](double lo, double hi) {
        // Rounds to cents before Money receives the value; for example, 1234.567 becomes 1234.57.
        return QVariant::fromValue(
            Money::fromDouble(std::round(std::uniform_real_distribution<double>(lo, hi)(r) * 100) / 100));
    };
    const QDate start = c.inicio;
    auto date = [&](int spanDays) {
        // Both ends are inclusive, so a span of 9000 can give any day from start to 9000 days
        // later.
        return fmt::storedDate(start.addDays(std::uniform_int_distribution<int>(0, spanDays)(r)));
    };

    data::Transaction t(db);
    QStringList banks, customers, suppliers, products, cost, profit;
    for (int i = 0; i < c.bancos; ++i) {
        // Walking the pool in order with a lap number keeps every bank name distinct.
        const QString name = indexed(QString::fromUtf8(kBanks[i % 10]), i / 10, c.bancos);
        banks << name;
        data::insert(
            db, "banco",
            {{"banco", name}, {"informacoes", "Conta " + QString::number(i + 1)}, {"saldo", amount(0, 20000)}});
    }
    for (int i = 0; i < c.centros; ++i) {
        // The cost and profit pools differ in length, so each wraps on its own: at i=12, profit
        // becomes "Vendas balcão 2" while cost is still the plain "Seguros".
        cost << indexed(QString::fromUtf8(kCost[i % 16]), i / 16, c.centros);
        profit << indexed(QString::fromUtf8(kProfit[i % 12]), i / 12, c.centros);
        data::insert(db, "pcontapagar", {{"descricao", cost.last()}});
        data::insert(db, "pcontareceber", {{"descricao", profit.last()}});
    }
    for (int i = 0; i < c.produtos; ++i) {
        products << indexed(QString::fromUtf8(kProducts[i % 20]), i / 20, c.produtos);
        data::insert(db, "produto",
                     {{"produto", products.last()},
                      {"qtde", std::uniform_int_distribution<int>(0, 500)(r)},
                      {"custo", amount(1, 300)},
                      {"info", ""}});
    }
    auto contact = [&](const QString &table, QStringList &names, int n, bool firms) {
        for (int i = 0; i < n; ++i) {
            // The trailing number i+1 keeps names distinct even when the random first and last
            // names repeat; cpf 10000000000+i is likewise distinct for each row of a table.
            const QString nome = firms ? pick(kFirms, r) + " " + pick(kLast, r) + " Ltda " + QString::number(i + 1)
                                       : pick(kFirst, r) + " " + pick(kLast, r) + " " + QString::number(i + 1);
            names << nome;
            data::insert(db, table,
                         {{"nome", nome},
                          {"cpf", QString::number(10000000000LL + i)},
                          {"nascimento", date(9000)},
                          {"pais", "Brasil"},
                          {"estado", "SP"},
                          {"cidade", pick(kCities, r)},
                          {"bairro", "Centro"},
                          {"endereco", "Rua " + pick(kLast, r) + ", " + QString::number(i + 10)},
                          {"tel", "01000-000"},
                          {"tel2", "(11) 3000-0000"},
                          {"cel", "(11) 90000-0000"},
                          {"site", ""},
                          {"email", "contato" + QString::number(i) + "@exemplo.com.br"},
                          {"insc", ""},
                          {"local", ""},
                          {"adicionais", ""},
                          {"tipo", firms ? "j" : "f"}});
        }
    };
    contact("cliente", customers, c.clientes, false);
    contact("fornecedor", suppliers, c.fornecedores, true);
    auto any = [&](const QStringList &l) {
        // An empty list yields "-", the same placeholder used for rows without a link.
        return l.isEmpty() ? QString("-") : l[std::uniform_int_distribution<int>(0, int(l.size()) - 1)(r)];
    };

    auto ledger = [&](const QString &table, int n, bool receivable) {
        for (int i = 0; i < n; ++i) {
            const QString d = date(c.dias);
            // The due date falls 0 to 60 days after the entry date.
            const QDate due = fmt::fromStored(d).addDays(std::uniform_int_distribution<int>(0, 60)(r));
            // chance(30) is drawn before the emptiness test, so a draw is spent even when there
            // are no products.
            const bool withProduct = chance(30) && !products.isEmpty();
            data::Fields f = {{"estatus", chance(60) ? QString::fromUtf8("Concluído") : QString("Pendente")},
                              {"origem", chance(90) ? any(banks) : QString("-")},
                              {receivable ? "cliente" : "fornecedor", any(receivable ? customers : suppliers)},
                              {"data", d},
                              {"descricao", any(receivable ? profit : cost)},
                              {"documento", "NF " + QString::number(1000 + i) + " "},
                              {"informacoes", chance(50) ? QString::fromUtf8("Lançamento de rotina ") : QString(" ")},
                              {"valor", amount(5, 5000)},
                              {"vencimento", fmt::storedDate(due)},
                              {"produto", withProduct ? any(products) : QString("-")},
                              {"qtde", withProduct ? std::uniform_int_distribution<int>(1, 20)(r) : 1},
                              {"moeda", "R$"}};
            // Only receivables get a custo field.
            if (receivable)
                f.push_back({"custo", amount(1, 1000)});
            data::insert(db, table, f);
        }
    };
    ledger("pagar", c.pagar, false);
    ledger("receber", c.receber, true);
    const char *kinds[] = {"Depósito", "Retirada", "Transferência entre contas"};
    for (int i = 0; i < c.bancario; ++i) {
        // k picks the kind; only transfers (k == 2) name a destination bank, and the others store
        // " - ".
        const int k = std::uniform_int_distribution<int>(0, 2)(r);
        data::insert(db, "bancario",
                     {{"estatus", chance(80) ? QString::fromUtf8("Concluído") : QString("Pendente")},
                      {"origem", any(banks)},
                      {"destino", k == 2 ? any(banks) : QString(" - ")},
                      {"data", date(c.dias)},
                      {"movimento", QString::fromUtf8(kinds[k])},
                      {"informacoes", "Movimento " + QString::number(i + 1) + " "},
                      {"valor", amount(10, 8000)}});
    }
    // Appointments last, so the rows above stay the same for the same counts.
    const char *const what[] = {"Reunião com", "Visita a", "Entrega para", "Ligar para", "Almoço com", "Cobrar"};
    for (int i = 0; i < c.compromissos; ++i) {
        // Hours run from 7 to 19 and minutes in quarter steps, zero-padded: draws of 9 and 2 give
        // "09:30".
        const QString hora = QStringLiteral("%1:%2")
                                 .arg(std::uniform_int_distribution<int>(7, 19)(r), 2, 10, QLatin1Char('0'))
                                 .arg(std::uniform_int_distribution<int>(0, 3)(r) * 15, 2, 10, QLatin1Char('0'));
        data::insert(
            db, "compromisso",
            {{"data", date(c.dias)},
             {"hora", hora},
             {"titulo", QString::fromUtf8(what[i % 6]) + " " + any(chance(50) ? customers : suppliers) + " (" +
                            QString::number(i + 1) + ")"},
             {"local", pick(kCities, r)},
             {"descricao", chance(50) ? QString::fromUtf8("Levar os documentos.\nConfirmar na véspera.") : QString()}});
    }
    // Nothing is committed until every table above has been filled.
    t.commit();
}

} // namespace gen
