#include "data/schema.h"

namespace schema {
namespace {

// Dates are text "yyyy/mm/dd"; money and quantities are numbers; names order
// and compare without regard to case (collation PTBR).
const char *const kTables = R"SQL(
CREATE TABLE IF NOT EXISTS pagar (
  [código]    INTEGER PRIMARY KEY AUTOINCREMENT,
  estatus     TEXT COLLATE PTBR,
  origem      TEXT COLLATE PTBR,
  fornecedor  TEXT COLLATE PTBR,
  data        TEXT,
  descricao   TEXT COLLATE PTBR,
  documento   TEXT COLLATE PTBR,
  informacoes TEXT COLLATE PTBR,
  valor       NUMERIC,
  vencimento  TEXT,
  produto     TEXT COLLATE PTBR,
  qtde        NUMERIC,
  moeda       TEXT
);
CREATE TABLE IF NOT EXISTS receber (
  [código]    INTEGER PRIMARY KEY AUTOINCREMENT,
  estatus     TEXT COLLATE PTBR,
  origem      TEXT COLLATE PTBR,
  cliente     TEXT COLLATE PTBR,
  data        TEXT,
  descricao   TEXT COLLATE PTBR,
  documento   TEXT COLLATE PTBR,
  informacoes TEXT COLLATE PTBR,
  valor       NUMERIC,
  vencimento  TEXT,
  produto     TEXT COLLATE PTBR,
  qtde        NUMERIC,
  moeda       TEXT,
  custo       NUMERIC
);
CREATE TABLE IF NOT EXISTS bancario (
  [código]    INTEGER PRIMARY KEY AUTOINCREMENT,
  estatus     TEXT COLLATE PTBR,
  origem      TEXT COLLATE PTBR,
  destino     TEXT COLLATE PTBR,
  data        TEXT,
  movimento   TEXT COLLATE PTBR,
  informacoes TEXT COLLATE PTBR,
  valor       NUMERIC
);
CREATE TABLE IF NOT EXISTS banco (
  banco       TEXT COLLATE PTBR PRIMARY KEY,
  informacoes TEXT COLLATE PTBR,
  saldo       NUMERIC
);
CREATE TABLE IF NOT EXISTS cliente (
  [código]    INTEGER PRIMARY KEY AUTOINCREMENT,
  nome TEXT COLLATE PTBR, cpf TEXT, nascimento TEXT, pais TEXT COLLATE PTBR, estado TEXT COLLATE PTBR,
  cidade TEXT COLLATE PTBR, bairro TEXT COLLATE PTBR, endereco TEXT COLLATE PTBR, tel TEXT, tel2 TEXT, cel TEXT,
  site TEXT, email TEXT, insc TEXT, local TEXT, adicionais TEXT COLLATE PTBR, tipo TEXT
);
CREATE TABLE IF NOT EXISTS fornecedor (
  [código]    INTEGER PRIMARY KEY AUTOINCREMENT,
  nome TEXT COLLATE PTBR, cpf TEXT, nascimento TEXT, pais TEXT COLLATE PTBR, estado TEXT COLLATE PTBR,
  cidade TEXT COLLATE PTBR, bairro TEXT COLLATE PTBR, endereco TEXT COLLATE PTBR, tel TEXT, tel2 TEXT, cel TEXT,
  site TEXT, email TEXT, insc TEXT, local TEXT, adicionais TEXT COLLATE PTBR, tipo TEXT
);
CREATE TABLE IF NOT EXISTS produto (
  produto TEXT COLLATE PTBR PRIMARY KEY,
  qtde    NUMERIC,
  custo   NUMERIC,
  info    TEXT COLLATE PTBR
);
CREATE TABLE IF NOT EXISTS pcontapagar (descricao TEXT COLLATE PTBR PRIMARY KEY);
CREATE TABLE IF NOT EXISTS pcontareceber (descricao TEXT COLLATE PTBR PRIMARY KEY);
CREATE TABLE IF NOT EXISTS compromisso (
  data      TEXT,
  hora      TEXT,
  titulo    TEXT COLLATE PTBR PRIMARY KEY,
  local     TEXT COLLATE PTBR,
  descricao TEXT COLLATE PTBR
);
CREATE TABLE IF NOT EXISTS login (
  codigo INTEGER PRIMARY KEY AUTOINCREMENT,
  nome   TEXT COLLATE PTBR UNIQUE,
  senha  TEXT
);
CREATE TABLE IF NOT EXISTS login_inicia (exigirlogin TEXT);
CREATE TABLE IF NOT EXISTS CamposEtiqueta (
  [Index] INTEGER, Campo TEXT, [Top] NUMERIC, [Left] NUMERIC, [Width] NUMERIC, Formato TEXT
);
CREATE INDEX IF NOT EXISTS pagar_vencimento ON pagar (vencimento);
CREATE INDEX IF NOT EXISTS pagar_data ON pagar (data);
CREATE INDEX IF NOT EXISTS receber_vencimento ON receber (vencimento);
CREATE INDEX IF NOT EXISTS receber_data ON receber (data);
CREATE INDEX IF NOT EXISTS bancario_data ON bancario (data);
)SQL";

void createVersion1(data::Database &db)
{
    db.execScript(QString::fromUtf8(kTables));
    if (db.scalar("SELECT count(*) FROM login_inicia").toInt() == 0)
        db.exec("INSERT INTO login_inicia (exigirlogin) VALUES ('0')");
    if (db.scalar("SELECT count(*) FROM CamposEtiqueta").toInt() == 0) {
        // One address label: name, street, district, city and state, postal code.
        struct F { int index; const char *campo; int top, left, width; const char *formato; };
        const F fields[] = {{1, "nome", 120, 120, 3600, ""},
                            {2, "endereco", 360, 120, 3600, ""},
                            {3, "bairro", 600, 120, 3600, ""},
                            {4, "cidade", 840, 120, 2600, ""},
                            {5, "estado", 840, 2760, 960, " - "},
                            {6, "tel", 1080, 120, 3600, "CEP: "}};
        for (const F &f : fields)
            data::insert(db, "CamposEtiqueta",
                         {{"Index", f.index}, {"Campo", QString::fromUtf8(f.campo)}, {"Top", f.top},
                          {"Left", f.left}, {"Width", f.width}, {"Formato", QString::fromUtf8(f.formato)}});
    }
}

} // namespace

void ensure(data::Database &db, bool mayCreate)
{
    const int version = db.scalar("PRAGMA user_version").toInt();
    if (version >= kVersion)
        return;
    const bool hasTables =
        db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'pagar'").toInt() > 0;
    if (!hasTables && !mayCreate)
        throw data::DbError(QStringLiteral("O arquivo '%1' não contém as tabelas do Fenvora.").arg(db.path()));
    data::Transaction t(db);
    if (version < 1)
        createVersion1(db);
    db.execScript(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
    t.commit();
}

const QStringList &tables()
{
    static const QStringList t{"pagar",      "receber",      "bancario",      "banco",         "cliente",
                               "fornecedor", "produto",      "pcontapagar",   "pcontareceber", "compromisso",
                               "login",      "login_inicia", "CamposEtiqueta"};
    return t;
}

} // namespace schema
