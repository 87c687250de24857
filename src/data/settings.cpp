#include "data/settings.h"

#include "platform/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>

namespace settings {

const char *const kConfig = "Configurações";
const char *const kTips = "configuracoes";
const char *const kReport = "Configurações\\relatorio";

QString title()
{
    return QStringLiteral("Veltra e Estoque");
}

namespace {

struct Store {
    QSettings s;
    explicit Store(const QString &app)
        : s(QSettings::IniFormat, QSettings::UserScope, title(), app.isEmpty() ? title() : app)
    {
    }
};

QString groupPath(const QString &section)
{
    QString g = section;
    g.replace('\\', '/');
    return g;
}

// The stored name of the key in the current group, found without regard to case.
QString storedName(QSettings &s, const QString &key)
{
    if (s.contains(key))
        return key;
    const QStringList keys = s.childKeys();
    for (const QString &k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

} // namespace

QString get(const QString &section, const QString &key, const QString &def, const QString &app)
{
    Store st(app);
    st.s.beginGroup(groupPath(section));
    const QString name = storedName(st.s, key);
    return name.isEmpty() ? def : st.s.value(name).toString();
}

bool has(const QString &section, const QString &key, const QString &app)
{
    Store st(app);
    st.s.beginGroup(groupPath(section));
    return !storedName(st.s, key).isEmpty();
}

namespace {

// Reads the INI text with Qt's own parser, from a file no QSettings of this
// process has seen (so nothing cached stands in for what is really there).
bool parse(const QByteArray &bytes, const QString &folder, QSettings::SettingsMap *map)
{
    static int n = 0;
    const QString path = folder + QStringLiteral("/ler%1.ini").arg(++n);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return false;
    f.close();
    QSettings s(path, QSettings::IniFormat);
    for (const QString &k : s.allKeys())
        map->insert(k, s.value(k));
    return s.status() == QSettings::NoError;
}

// The store already holds `value` under this very name, and under no other
// spelling of it.
bool holds(const QSettings::SettingsMap &map, const QString &name, const QString &value)
{
    const auto it = map.constFind(name);
    if (it == map.cend() || it->typeId() != QMetaType::QString || it->toString() != value)
        return false;
    for (auto i = map.cbegin(); i != map.cend(); ++i)
        if (i != it && i.key().compare(name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool failed(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool set(const QString &section, const QString &key, const QString &value, const QString &app, QString *error)
{
    // QSettings' own save can rename a file cut short by a full disk over the
    // good one and call it a success. So the new text is composed by QSettings
    // in a scratch copy, read back and compared with what it must hold, and
    // only then written in place through the checked writer: a failure leaves
    // the store as it was.
    const QString file = Store(app).s.fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(file + QStringLiteral(".lock")); // the lock QSettings itself takes
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        return failed(error, QStringLiteral("o arquivo de configurações está em uso"));

    const QFileInfo before(file);
    QByteArray old;
    if (before.exists()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return failed(error, f.errorString());
        old = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return failed(error, f.errorString());
    }
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return failed(error, scratch.errorString());
    QSettings::SettingsMap expected;
    if (!parse(old, scratch.path(), &expected))
        return failed(error, QStringLiteral("o arquivo de configurações não pôde ser lido"));
    const QString group = groupPath(section);
    if (holds(expected, group + '/' + key, value))
        return true; // nothing to write (a window that sets what it read, at every start)

    const QString copy = scratch.path() + QStringLiteral("/novo.ini");
    {
        QFile c(copy);
        if (!c.open(QIODevice::WriteOnly) || c.write(old) != old.size() || !c.flush())
            return failed(error, c.errorString());
    }
    {
        QSettings s(copy, QSettings::IniFormat);
        s.beginGroup(group);
        // One entry per key whatever case it was written in before.
        const QStringList keys = s.childKeys();
        for (const QString &k : keys)
            if (k != key && k.compare(key, Qt::CaseInsensitive) == 0) {
                s.remove(k);
                expected.remove(group + '/' + k);
            }
        s.setValue(key, value);
        s.endGroup();
        s.sync();
        if (s.status() != QSettings::NoError)
            return failed(error, QStringLiteral("as configurações não puderam ser compostas"));
    }
    expected.insert(group + '/' + key, value);

    QFile f(copy);
    if (!f.open(QIODevice::ReadOnly))
        return failed(error, f.errorString());
    const QByteArray text = f.readAll();
    QSettings::SettingsMap got;
    if (!parse(text, scratch.path(), &got) || got != expected)
        return failed(error, QStringLiteral("as configurações não puderam ser compostas por inteiro"));
    if (!savefile::write(file, text, error))
        return false;

    // QSettings rereads a file only when its size or time changed: a new text
    // of the same size written within the same millisecond must still be seen.
    const QFileInfo after(file);
    if (before.exists() && after.size() == before.size() && after.lastModified() <= before.lastModified()) {
        const qint64 ms = before.lastModified().toMSecsSinceEpoch() + 1;
        const timespec t[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), t, 0);
    }
    return true;
}

static QString appOf(const Key &k)
{
    return k.app ? QString::fromUtf8(k.app) : QString();
}

QString get(const Key &k)
{
    return get(QString::fromUtf8(k.section), QString::fromUtf8(k.name), QString::fromUtf8(k.def), appOf(k));
}
QString get(const Key &k, const QString &readerDefault)
{
    return get(QString::fromUtf8(k.section), QString::fromUtf8(k.name), readerDefault, appOf(k));
}
bool set(const Key &k, const QString &value, QString *error)
{
    return set(QString::fromUtf8(k.section), QString::fromUtf8(k.name), value, appOf(k), error);
}

namespace key {
#define C "Configurações"
const Key AlertasVencimento{C, "AlertasVencimento", "1"};
const Key AtualizarSaldo{C, "AtualizarSaldo", "1"};
const Key ExibirPrincipal{C, "ExibirPrincipal", "1"};
const Key Iniciar{C, "Iniciar", "0"};
const Key EmRede{C, "EmRede", "0"};
const Key RedeLocal{C, "RedeLocal", "SemRede"};
// The database password. Its default is the value the database files have
// always been made with; the setting lets an installation change it.
const Key ChaveBanco{C, "ChaveBanco", "Tq7wLm2Rz9Xb!#*~v"};
const Key BancoAberto{C, "BancoAberto", "0"};
const Key Fontenome{C, "Fontenome", "Arial"};
const Key TamanhoFonte{C, "TamanhoFonte", "10"};
const Key Corfonte{C, "Corfonte", "0"};
const Key Corescolhidafonte{C, "Corescolhidafonte", "9"};
const Key CorFundo1{C, "CorFundo1", "&HFFFFFF"};
const Key Corescolhida{C, "Corescolhida", "0"};
const Key CorFundo2{C, "CorFundo2", "&HFFFFFF"};
const Key Corescolhida2{C, "Corescolhida2", "0"};
const Key Ordem{C, "Ordem", "ASC"};
const Key VisualizarDadosBancario{C, "VisualizarDadosBancario", "0"};
const Key OrigemP{C, "OrigemP", "Todos os bancos"};
const Key MostrarP{C, "MostrarP", "Pendentes e Concluídos"};
const Key CentroDeCusto{C, "Centro de Custo", "Todos os centros de custos"};
const Key Fornecedor{C, "Fornecedor", "Todos os fornecedores"};
const Key FiltroP{C, "FiltroP", "Todos os dados"};
const Key OrigemR{C, "OrigemR", "Todos os bancos"};
const Key MostrarR{C, "MostrarR", "Pendentes e Concluídos"};
const Key CentroDeLucro{C, "Centro de Lucro", "Todos os centros de lucros"};
const Key Cliente{C, "Cliente", "Todos os clientes"};
const Key FiltroR{C, "FiltroR", "Todos os dados"};
const Key FiltroM{C, "FiltroM", "Todos os dados"};
const Key MostrarM{C, "MostrarM", "Todos os dados"};
const Key OrganizarM{C, "OrganizarM", "Data de cadastro"};
const Key OrdemM{C, "OrdemM", "true"};
const Key EmailNome{C, "email-nome", ""};
const Key EmailEmail{C, "email-email", "seuemail@exemplo.com.br"};
const Key EmailServidor{C, "email-servidor", "smtp.exemplo.com.br"};
const Key EmailPagar{C, "email-pagar", "1"};
const Key EmailReceber{C, "email-receber", "1"};
const Key EmailBancario{C, "email-bancario", "1"};
const Key EmailEntredatas{C, "email-entredatas", "0"};
const Key EmailTiporet{C, "email-tiporet", "Todos"};
const Key EmailPagar2{C, "email-pagar2", "1"};
const Key EmailReceber2{C, "email-receber2", "1"};
const Key EmailBancario2{C, "email-bancario2", "1"};
const Key EmailEntredatas2{C, "email-entredatas2", "0"};
const Key EmailLogin{C, "email-login", ""};
const Key ExibirDicaDoDia{"configuracoes", "Exibir dica do dia", "1"};
const Key Nome{"Configurações\\relatorio", "nome", "Fenvora"};
const Key Slogan{"Configurações\\relatorio", "slogan", "Organizando a sua vida financeira"};
const Key Site{"Configurações\\relatorio", "site", "https://www.fenvora.com.br"};
const Key ManutencaoBD{C, "ManutencaoBD", "Nunca foi realizado", "Quillet"};
const Key BackupData{C, "BackupData", "Nunca foi realizado", "Dravik"};
#undef C
} // namespace key

const Key *const *allKeys(int *count)
{
    using namespace key;
    // clang-format off
    static const Key *const all[] = {
        &AlertasVencimento, &AtualizarSaldo, &ExibirPrincipal, &Iniciar, &EmRede, &RedeLocal, &ChaveBanco,
        &BancoAberto, &Fontenome, &TamanhoFonte, &Corfonte, &Corescolhidafonte, &CorFundo1, &Corescolhida, &CorFundo2,
        &Corescolhida2, &Ordem, &VisualizarDadosBancario, &OrigemP, &MostrarP, &CentroDeCusto, &Fornecedor,
        &FiltroP, &OrigemR, &MostrarR, &CentroDeLucro, &Cliente, &FiltroR, &FiltroM, &MostrarM, &OrganizarM,
        &OrdemM, &EmailNome, &EmailEmail, &EmailServidor, &EmailPagar, &EmailReceber, &EmailBancario,
        &EmailEntredatas, &EmailTiporet, &EmailPagar2, &EmailReceber2, &EmailBancario2, &EmailEntredatas2,
        &EmailLogin,
        &ExibirDicaDoDia, &Nome, &Slogan, &Site, &ManutencaoBD, &BackupData};
    // clang-format on
    *count = int(sizeof(all) / sizeof(all[0]));
    return all;
}

} // namespace settings
