#pragma once
// The per-user settings store: text values addressed by application name,
// section and key. Key names are compared without regard to case; a key never
// written gives the reader's default; an empty value is a value.
#include <QString>

namespace settings {

// The application title under which the program keeps its settings.
QString title();

QString get(const QString &section, const QString &key, const QString &def, const QString &app = QString());
// Writes the value; the store is replaced whole or not at all. False, with the
// reason in *error, when it could not be written (the old values stay).
bool set(const QString &section, const QString &key, const QString &value, const QString &app = QString(),
         QString *error = nullptr);
// True when the key was written (even with an empty value).
bool has(const QString &section, const QString &key, const QString &app = QString());

// Every key that the program reads or writes, with its section and default.
struct Key {
    const char *section;
    const char *name;
    const char *def;
    const char *app = nullptr; // null: the application title
};

QString get(const Key &k);
// For the few keys whose readers name different defaults.
QString get(const Key &k, const QString &readerDefault);
bool set(const Key &k, const QString &value, QString *error = nullptr);

extern const char *const kConfig; // "Configurações"
extern const char *const kTips;   // "configuracoes"
extern const char *const kReport; // "Configurações\relatorio"

namespace key {
// Section "Configurações": switches ("1" or "0").
extern const Key AlertasVencimento, AtualizarSaldo, ExibirPrincipal, Iniciar, EmRede;
// Database location and the database password (a setting, never shown).
extern const Key RedeLocal, ChaveBanco;
// "1" once a database has been opened here: from then on a missing, empty or
// unreadable file is a book that was lost, never a first start.
extern const Key BancoAberto;
// Fonts and colours of the main lists.
extern const Key Fontenome, TamanhoFonte, Corfonte, Corescolhidafonte, CorFundo1, Corescolhida, CorFundo2,
    Corescolhida2;
// Orders and views.
extern const Key Ordem, VisualizarDadosBancario;
// Filters of the main lists.
extern const Key OrigemP, MostrarP, CentroDeCusto, Fornecedor, FiltroP;
extern const Key OrigemR, MostrarR, CentroDeLucro, Cliente, FiltroR;
extern const Key FiltroM, MostrarM, OrganizarM, OrdemM;
// E-mail window.
extern const Key EmailNome, EmailEmail, EmailServidor, EmailPagar, EmailReceber, EmailBancario, EmailEntredatas,
    EmailTiporet, EmailPagar2, EmailReceber2, EmailBancario2, EmailEntredatas2;
// The SMTP user name (its password is never a setting).
extern const Key EmailLogin;
// Section "configuracoes".
extern const Key ExibirDicaDoDia;
// Section "Configurações\relatorio".
extern const Key Nome, Slogan, Site;
// Read under other application names.
extern const Key ManutencaoBD, BackupData;
} // namespace key

// All keys of the table, for tests and the settings window.
const Key *const *allKeys(int *count);

} // namespace settings
