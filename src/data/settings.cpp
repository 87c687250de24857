#include "data/settings.h"

#include <QSettings>
#include <QStringList>

namespace settings {

const char *const kConfig = "Configurações";
const char *const kTips = "configuracoes";
const char *const kReport = "Configurações\\relatorio";

QString title() { return QStringLiteral("Veltra e Estoque"); }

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

void set(const QString &section, const QString &key, const QString &value, const QString &app)
{
    Store st(app);
    st.s.beginGroup(groupPath(section));
    // One entry per key whatever case it was written in before.
    const QStringList keys = st.s.childKeys();
    for (const QString &k : keys)
        if (k != key && k.compare(key, Qt::CaseInsensitive) == 0)
            st.s.remove(k);
    st.s.setValue(key, value);
    st.s.endGroup();
    st.s.sync();
}

static QString appOf(const Key &k) { return k.app ? QString::fromUtf8(k.app) : QString(); }

QString get(const Key &k) { return get(QString::fromUtf8(k.section), QString::fromUtf8(k.name), QString::fromUtf8(k.def), appOf(k)); }
QString get(const Key &k, const QString &readerDefault)
{
    return get(QString::fromUtf8(k.section), QString::fromUtf8(k.name), readerDefault, appOf(k));
}
void set(const Key &k, const QString &value) { set(QString::fromUtf8(k.section), QString::fromUtf8(k.name), value, appOf(k)); }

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
    static const Key *const all[] = {
        &AlertasVencimento, &AtualizarSaldo, &ExibirPrincipal, &Iniciar, &EmRede, &RedeLocal, &ChaveBanco,
        &BancoAberto, &Fontenome, &TamanhoFonte, &Corfonte, &Corescolhidafonte, &CorFundo1, &Corescolhida, &CorFundo2,
        &Corescolhida2, &Ordem, &VisualizarDadosBancario, &OrigemP, &MostrarP, &CentroDeCusto, &Fornecedor,
        &FiltroP, &OrigemR, &MostrarR, &CentroDeLucro, &Cliente, &FiltroR, &FiltroM, &MostrarM, &OrganizarM,
        &OrdemM, &EmailNome, &EmailEmail, &EmailServidor, &EmailPagar, &EmailReceber, &EmailBancario,
        &EmailEntredatas, &EmailTiporet, &EmailPagar2, &EmailReceber2, &EmailBancario2, &EmailEntredatas2,
        &EmailLogin,
        &ExibirDicaDoDia, &Nome, &Slogan, &Site, &ManutencaoBD, &BackupData};
    *count = int(sizeof(all) / sizeof(all[0]));
    return all;
}

} // namespace settings
