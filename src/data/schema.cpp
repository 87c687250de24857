/*
 * Creates and checks the SQLite tables the program needs, with one SQL script, kTables, as the
 * single description of them. createVersion1 runs that script on the real file and seeds two
 * tables. colunas runs it on an in-memory database to learn the column lists that falta compares a
 * file against. ensure ties these together: it refuses an unfit file before writing anything, then
 * migrates any file whose user_version is below kVersion inside one transaction.
 */
#include "data/schema.h"

#include <vector>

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

// Every statement in the script is IF NOT EXISTS, so on a file that already has some of the tables
// it only adds the missing ones; existing tables keep their columns.
void createVersion1(data::Database &db)
{
    db.execScript(QString::fromUtf8(kTables));
    // Seed rows go in only when their table is empty, so running this again never duplicates them.
    if (db.scalar("SELECT count(*) FROM login_inicia").toInt() == 0)
        db.exec("INSERT INTO login_inicia (exigirlogin) VALUES ('0')");
    if (db.scalar("SELECT count(*) FROM CamposEtiqueta").toInt() == 0) {
        // One address label: name, street, district, city and state, postal code.
        struct F {
            int index;
            const char *campo;
            int top, left, width;
            const char *formato;
        };
        const F fields[] = {{1, "nome", 120, 120, 3600, ""},      {2, "endereco", 360, 120, 3600, ""},
                            {3, "bairro", 600, 120, 3600, ""},    {4, "cidade", 840, 120, 2600, ""},
                            {5, "estado", 840, 2760, 960, " - "}, {6, "tel", 1080, 120, 3600, "CEP: "}};
        for (const F &f : fields)
            data::insert(db, "CamposEtiqueta",
                         {{"Index", f.index},
                          {"Campo", QString::fromUtf8(f.campo)},
                          {"Top", f.top},
                          {"Left", f.left},
                          {"Width", f.width},
                          {"Formato", QString::fromUtf8(f.formato)}});
    }
}

// The columns of a table as the file holds them.
QStringList nomesColunas(data::Database &db, const QString &tabela)
{
    // A table that does not exist gives no rows and so an empty list.
    const data::Recordset rs = db.query("PRAGMA table_info([" + tabela + "])");
    const int nome = rs.store().column(QStringLiteral("name"));
    QStringList out;
    for (int r = 0; r < rs.store().rows(); ++r)
        out << rs.store().text(r, nome);
    return out;
}

struct Tabela {
    QString nome;
    QStringList colunas;
};

// Every table with the columns that the statements above give it, read once
// from a database made in memory: the statements stay the one list.
const std::vector<Tabela> &colunas()
{
    // Built on first call and kept afterwards. Every name in tables() must also be created by
    // kTables: a name the script lacks would get an empty column list, and falta would then never
    // object to that table's columns.
    static const std::vector<Tabela> all = [] {
        auto db = data::Database::memory();
        db->execScript(QString::fromUtf8(kTables));
        std::vector<Tabela> out;
        for (const QString &t : tables())
            out.push_back({t, nomesColunas(*db, t)});
        return out;
    }();
    return all;
}

} // namespace

void ensure(data::Database &db, bool mayCreate)
{
    // A file that never set user_version reports 0, so new files and files from before versioning
    // both go through createVersion1.
    const int version = db.scalar("PRAGMA user_version").toInt();
    // Only the pagar table is probed to tell an existing program file from a new one.
    const bool hasTables =
        db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'pagar'").toInt() > 0;
    // A new file being created skips the check, since falta would report that it lacks pagar. Any
    // other file is checked before the transaction, so a refused file is left untouched.
    if (hasTables || !mayCreate) {
        const QString f = falta(db);
        if (!f.isEmpty())
            throw data::DbError(QStringLiteral("O arquivo '%1' %2").arg(db.path(), f));
    }
    // A file at or above the current version is not migrated. With kVersion 1, a file at version 0
    // gets createVersion1 and then user_version 1.
    if (version >= kVersion)
        return;
    // t.commit() is reached only after the tables are made and the new version is written.
    data::Transaction t(db);
    if (version < 1)
        createVersion1(db);
    db.execScript(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
    t.commit();
}

QString falta(data::Database &db)
{
    // Example: a version 0 file that has pagar but lacks compromisso passes, because the migration
    // will create that table. The same file at version 1 fails with a message naming compromisso.
    // A missing column fails at any version, since CREATE TABLE IF NOT EXISTS never adds columns
    // to an existing table.
    const int version = db.scalar("PRAGMA user_version").toInt();
    // Table names are lowered here and in the lookups below, and column names are compared
    // ignoring case, so a file whose names differ only in case still passes.
    const data::Recordset rs = db.query("SELECT lower(name) FROM sqlite_master WHERE type = 'table'");
    QStringList tem;
    for (int r = 0; r < rs.store().rows(); ++r)
        tem << rs.store().text(r, 0);
    // Without pagar the file is not taken as the program's database at all, and one general
    // message is returned.
    if (!tem.contains(QStringLiteral("pagar")))
        return QStringLiteral("não contém as tabelas do Fenvora.");
    // Only the first missing table or column is reported, in the order of tables() and then of the
    // script's columns.
    for (const Tabela &t : colunas()) {
        if (!tem.contains(t.nome.toLower())) {
            if (version < kVersion)
                continue; // made by the migration
            return QStringLiteral("não contém a tabela '%1' do Fenvora.").arg(t.nome);
        }
        const QStringList cols = nomesColunas(db, t.nome);
        for (const QString &c : t.colunas)
            if (!cols.contains(c, Qt::CaseInsensitive))
                return QStringLiteral("não contém a coluna '%1' da tabela '%2' do Fenvora.").arg(c, t.nome);
    }
    return {};
}

const QStringList &tables()
{
    // The order here is the order in which falta checks the tables and reports the first fault.
    static const QStringList t{"pagar",      "receber",      "bancario",      "banco",         "cliente",
                               "fornecedor", "produto",      "pcontapagar",   "pcontareceber", "compromisso",
                               "login",      "login_inicia", "CamposEtiqueta"};
    return t;
}

} // namespace schema
