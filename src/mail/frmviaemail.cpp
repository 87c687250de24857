/*
 * Runs the send-by-mail window, whose two panels share one place: a report panel that sends a text
 * attachment and a statistics panel that sends counts in the body. abrir shows one panel and loads
 * its fields and choices from the settings, and every check box and option then saves itself when
 * it changes. A send click runs preparar for the field checks, the password and the settings, then
 * reads the data under a busy indicator and hands the mail to entregar. entregar runs the blocking
 * transport on a worker thread and closes the window. enviando_ stops a second click from starting
 * another send, and QPointer checks cover the window going away while events run.
 */
#include "mail/frmviaemail.h"

#include "data/conexao.h"
#include "data/db.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "mail/senha.h"
#include "mail/smtp.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <array>
#include <optional>

using ui::named;
using ui::u;
namespace sk = settings::key;

namespace {

const char *const kErro = "Erro";

QLabel *rotulo(QWidget *parent, const char *text, int left, int top, int width = 3000)
{
    auto *l = new QLabel(u(text), parent);
    Form::place(l, left, top, width, 255);
    return l;
}

// Each box starts checked; marcar later overrides that only with a stored "0" or "1".
QCheckBox *caixa(QWidget *parent, const char *name, const char *text, int left, int top)
{
    auto *c = named(new QCheckBox(u(text), parent), name);
    c->setChecked(true);
    Form::place(c, left, top, 3400, 255);
    return c;
}

// Every text box sits in the right-hand column at the same left edge and width.
QLineEdit *texto(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *t = named(new QLineEdit(text, parent), name);
    Form::place(t, 3960, top, 3135, 315);
    return t;
}

DateBox *caixaData(QWidget *parent, const char *name, int left, int top)
{
    auto *d = named(new DateBox(parent), name);
    Form::place(d, left, top, 1395, 315);
    return d;
}

// Sets a check box from a stored "1" or "0"; any other text leaves it as it is.
void marcar(QCheckBox *c, const settings::Key &k)
{
    // The text is trimmed first, so " 1 " checks the box, while "2" or "abc" leaves it as it is.
    bool ok = false;
    const int n = settings::get(k).trimmed().toInt(&ok);
    if (ok && (n == 0 || n == 1))
        c->setChecked(n == 1);
}

// A check box that saves itself the moment its value changes.
void salvarAoMudar(QCheckBox *c, const settings::Key &k)
{
    // The box itself is the connection's context, so the saving ends when the box is destroyed. A
    // change made by marcar also fires it and writes the value just read back into the settings.
    QObject::connect(c, &QCheckBox::toggled, c,
                     [&k](bool on) { settings::set(k, on ? QStringLiteral("1") : QStringLiteral("0")); });
}

mail::Periodo periodo(bool porDatas, const DateBox *a, const DateBox *b)
{
    // Without the filter there is no range; with it, the two dates are taken as the boxes hold
    // them, with no check of their order here.
    if (!porDatas)
        return std::nullopt;
    return std::make_pair(a->date(), b->date());
}

} // namespace

// What a sender reads of its panel.
struct frmviaemail::Painel {
    // These are the pointers to one panel's widgets, so preparar and entregar can work on either
    // panel in the same way.
    QLineEdit *servidor, *nome, *email;
    QCheckBox *porDatas;
    DateBox *data1, *data2;
    std::array<QCheckBox *, 3> livros;
};

frmviaemail::frmviaemail() : Form(nullptr, Qt::Window)
{
    setObjectName("frmviaemail");
    setWindowTitle(QStringLiteral("Via e-mail"));
    setClientTwips(7215, 5040);
    setFixedSize(size());
    campos_ = new campos::Campos(this);
    const campos::Opcoes semEnter{.enter = false, .atalhos = false};

    // The two panels at the same place, both hidden until an opener shows one
    // of them alone.
    const auto painelBase = [this](const char *name, const char *titulo, QCheckBox **p, QCheckBox **r, QCheckBox **b,
                                   QCheckBox **d, DateBox **d1, DateBox **d2, const char *n1, const char *n2,
                                   const char *n3, const char *n4, const char *n5, const char *n6) {
        // Each panel covers the whole client area.
        auto *w = named(new QWidget(this), name);
        place(w, 0, 0, 7215, 5040);
        w->hide();
        auto *t = new QLabel(u(titulo), w);
        QFont f(QStringLiteral("Courier New"), 14, QFont::Bold);
        t->setFont(f);
        place(t, 120, 120, 6975, 375);
        rotulo(w, "Dados a serem enviado:", 120, 600);
        *p = caixa(w, n1, "Incluír contas a pagar", 240, 900);
        *r = caixa(w, n2, "Incluír contas a receber", 240, 1200);
        *b = caixa(w, n3, "Incluír  movimento bancário", 240, 1500);
        rotulo(w, "Configurações:", 120, 1920);
        *d = caixa(w, n4, "Filtrar por datas", 240, 2220);
        rotulo(w, "Entre:", 240, 2580, 540);
        *d1 = caixaData(w, n5, 780, 2550);
        rotulo(w, "e", 2250, 2580, 200);
        *d2 = caixaData(w, n6, 2460, 2550);
        rotulo(w, "Seus dados", 3960, 600);
        rotulo(w, "Seu Nome:", 3960, 900);
        rotulo(w, "Seu e-mail:", 3960, 1560);
        rotulo(w, "Servidor de e-mail:", 3960, 2220);
        return w;
    };

    // Each widget gets its own object name, and the pointers are written through the lambda's
    // out-parameters.
    picestatisticas = painelBase("picestatisticas", "Estatísticas via e-mail", &chkpagarest, &chkreceberest,
                                 &chkbancarioest, &chkpordatasest, &cbodata1est, &cbodata2est, "chkpagarest",
                                 "chkreceberest", "chkbancarioest", "chkpordatasest", "cbodata1est", "cbodata2est");
    // The name box starts empty here; abrir fills it from the settings.
    txtnome2 = texto(picestatisticas, "txtnome2", QString(), 1170);
    txtemail2 = texto(picestatisticas, "txtemail2", settings::get(sk::EmailEmail), 1830);
    txtservidor2 = texto(picestatisticas, "txtservidor2", settings::get(sk::EmailServidor), 2490);
    cmdlogin2 = named(new QPushButton(QStringLiteral("Configurar login"), picestatisticas), "cmdlogin2");
    place(cmdlogin2, 3960, 3000, 3135, 375);
    cmdenviar2 = named(new QPushButton(u("Enviar e-mail e salvar configurações"), picestatisticas), "cmdenviar2");
    place(cmdenviar2, 120, 4440, 6975, 450);

    picret =
        painelBase("picret", "Relatório via e-mail", &chkpagar, &chkreceber, &chkbancario, &chkpordata, &cboinicioret,
                   &cbofinalret, "chkpagar", "chkreceber", "chkbancario", "chkpordata", "cboinicioret", "cbofinalret");
    opttodosret = named(new QRadioButton(QStringLiteral("Enviar todos os dados"), picret), "opttodosret");
    place(opttodosret, 240, 3000, 3400, 255);
    opttodosret->setChecked(true);
    optpendentesret = named(new QRadioButton(QStringLiteral("Apenas Pendentes"), picret), "optpendentesret");
    place(optpendentesret, 240, 3300, 3400, 255);
    optconcluidosret = named(new QRadioButton(u("Apenas Concluídos"), picret), "optconcluidosret");
    place(optconcluidosret, 240, 3600, 3400, 255);
    txtnome = texto(picret, "txtnome", QString(), 1170);
    txtemail = texto(picret, "txtemail", settings::get(sk::EmailEmail), 1830);
    txtservidor = texto(picret, "txtservidor", settings::get(sk::EmailServidor), 2490);
    cmdlogin1 = named(new QPushButton(QStringLiteral("Configurar login"), picret), "cmdlogin1");
    place(cmdlogin1, 3960, 3000, 3135, 375);
    cmdaviso = named(new QPushButton(QStringLiteral("Aviso importante"), picret), "cmdaviso");
    place(cmdaviso, 3960, 3480, 3135, 375);
    cmdenviarret = named(new QPushButton(u("Enviar e-mail e salvar configurações"), picret), "cmdenviarret");
    place(cmdenviarret, 120, 4440, 6975, 450);
    picret->raise();

    // The six text boxes are registered with campos_ under the same options.
    for (QLineEdit *t : {txtnome, txtemail, txtservidor, txtnome2, txtemail2, txtservidor2})
        campos_->campo(t, semEnter);

    // Every choice is saved the moment it changes, also when an opener sets it.
    salvarAoMudar(chkpagar, sk::EmailPagar);
    salvarAoMudar(chkreceber, sk::EmailReceber);
    salvarAoMudar(chkbancario, sk::EmailBancario);
    salvarAoMudar(chkpordata, sk::EmailEntredatas);
    salvarAoMudar(chkpagarest, sk::EmailPagar2);
    salvarAoMudar(chkreceberest, sk::EmailReceber2);
    salvarAoMudar(chkbancarioest, sk::EmailBancario2);
    salvarAoMudar(chkpordatasest, sk::EmailEntredatas2);
    // The date boxes follow the filter box only when it toggles, so abrir sets their first enabled
    // state itself.
    const auto datas = [](QCheckBox *c, DateBox *a, DateBox *b) {
        QObject::connect(c, &QCheckBox::toggled, a, [a, b](bool on) {
            a->setEnabled(on);
            b->setEnabled(on);
        });
    };
    datas(chkpordata, cboinicioret, cbofinalret);
    datas(chkpordatasest, cbodata1est, cbodata2est);
    const auto opcao = [](QRadioButton *o, const char *valor) {
        // Only the option turned on writes, so each change stores one value. The texts match the
        // ones abrir compares when it reads them back.
        QObject::connect(o, &QRadioButton::toggled, o, [valor](bool on) {
            if (on)
                settings::set(sk::EmailTiporet, QString::fromLatin1(valor));
        });
    };
    opcao(opttodosret, "Todos");
    opcao(optpendentesret, "Pendentes");
    opcao(optconcluidosret, "Concluidos");

    // Both login buttons open the same login window and bring it forward.
    const auto login = [] {
        auto *w = forms::form<frmconfloginemail>();
        w->show();
        w->raise();
        w->activateWindow();
    };
    connect(cmdlogin1, &QPushButton::clicked, this, login);
    connect(cmdlogin2, &QPushButton::clicked, this, login);
    connect(cmdaviso, &QPushButton::clicked, this, [] {
        dlg::msgbox(u("É recomendável enviar pequenas quantidade de dados por e-mail, pois este processo pode ser "
                      "extremamente lento se enviado todo o banco de dados, você pode filtrar os dados entre datas "
                      "para que o envio seja mais rápido."),
                    dlg::Information, QStringLiteral("Aviso"));
    });
    // Both send buttons go through the same guard, preparar and entregar; only the data read in
    // between differs.
    connect(cmdenviar2, &QPushButton::clicked, this, &frmviaemail::enviarEstatisticas);
    connect(cmdenviarret, &QPushButton::clicked, this, &frmviaemail::enviarRelatorio);
}

frmviaemail::Painel frmviaemail::painel(bool relatorio) const
{
    if (relatorio)
        return {
            // The fields are listed in the struct's order; livros runs payables, receivables,
            // bank, the same order as mail::Livro.
            txtservidor, txtnome, txtemail, chkpordata, cboinicioret, cbofinalret, {chkpagar, chkreceber, chkbancario}};
    return {txtservidor2,
            txtnome2,
            txtemail2,
            chkpordatasest,
            cbodata1est,
            cbodata2est,
            {chkpagarest, chkreceberest, chkbancarioest}};
}

bool frmviaemail::preparar(const Painel &p, QString *senhaLogin)
{
    mail::Campos c;
    c.servidor = p.servidor->text();
    c.nome = p.nome->text();
    c.email = p.email->text();
    c.porDatas = p.porDatas->isChecked();
    c.data1 = p.data1->text();
    c.data2 = p.data2->text();
    // An empty refusal means the fields passed. Otherwise the refusal is shown and nothing is
    // saved or sent.
    const QString recusa = mail::checarCampos(c);
    if (!recusa.isEmpty()) {
        dlg::msgbox(recusa, dlg::Exclamation, QString::fromLatin1(kErro));
        return false;
    }
    // A login whose password this run does not know asks for it; Cancel sends nothing.
    const QString login = settings::get(sk::EmailLogin);
    // This is cleared first, so without a login the transport gets an empty password rather than
    // an earlier one.
    senhaLogin->clear();
    if (!login.isEmpty()) {
        // A password already known is used as it is. Otherwise the typed one is remembered through
        // senha::lembrar, and a cancel returns before any setting is written.
        std::optional<QString> s = senha::ler(login);
        if (!s) {
            s = dlg::passwordbox(u("Digite a senha do usuário ") + login + u(" do servidor de e-mail:"),
                                 QStringLiteral("Senha"));
            if (!s)
                return false;
            senha::lembrar(login, *s);
        }
        *senhaLogin = *s;
    }
    // The settings are written only after both the field checks and the password step succeed.
    settings::set(sk::EmailNome, c.nome);
    settings::set(sk::EmailEmail, c.email);
    settings::set(sk::EmailServidor, c.servidor);
    // The choices are kept in members that both senders read right after preparar returns.
    incluirpagar = p.livros[0]->isChecked();
    incluirreceber = p.livros[1]->isChecked();
    incluirbancario = p.livros[2]->isChecked();
    return true;
}

void frmviaemail::enviarEstatisticas()
{
    // While a send is running, a second click returns at once.
    if (enviando_)
        return;
    enviando_ = true;
    // The window may be destroyed while the dialogs and the busy indicator run events; self turns
    // null then.
    QPointer<frmviaemail> self(this);
    const Painel p = painel(false);
    QString senhaLogin;
    // A refusal or a cancel clears the flag, since nothing else will.
    if (!preparar(p, &senhaLogin)) {
        enviando_ = false;
        return;
    }
    mail::PedidoEstatisticas pedido;
    pedido.nome = p.nome->text();
    pedido.porDatas = p.porDatas->isChecked();
    pedido.data1 = p.data1->text();
    pedido.data2 = p.data2->text();
    pedido.livros = {incluirpagar, incluirreceber, incluirbancario};
    const mail::Periodo per = periodo(pedido.porDatas, p.data1, p.data2);

    std::array<std::optional<mail::Totais>, 3> blocos;
    busy::start(QString(), 0);
    data::abrirconexao();
    try {
        data::Database &db = data::conexao();
        // Only the chosen ledgers are read; the others stay empty, so corpoEstatisticas writes no
        // block for them.
        for (int i = 0; i < 3; ++i)
            if (pedido.livros[size_t(i)])
                blocos[size_t(i)] = mail::totais(db, mail::Livro(i), per);
    } catch (const data::DbError &e) {
        // The busy indicator ends before the message, and the flag is cleared only if the window
        // still exists.
        busy::finish();
        dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QString::fromLatin1(kErro));
        if (self)
            enviando_ = false;
        return;
    }
    busy::finish();
    // If the window is gone, nothing is sent.
    if (!self)
        return;
    entregar(false, QString::fromLatin1(mail::kAssuntoEstatisticas),
             mail::corpoEstatisticas(pedido, blocos, appclock::today()), {}, senhaLogin, u("Estatísticas via e-mail"),
             u("Enviado estatísticas via e-mail, este processo pode demorar dependendo do tamanho dos dados a serem "
               "enviados e da velocidade de conexão."));
}

void frmviaemail::enviarRelatorio()
{
    if (enviando_)
        return;
    enviando_ = true;
    QPointer<frmviaemail> self(this);
    // The last report's file goes first, whatever the checks say.
    const QString caminho = mail::caminhoAnexo();
    // The earlier report file is removed before the checks, so a refused or cancelled send leaves
    // no old attachment behind.
    QFile::remove(caminho);
    const Painel p = painel(true);
    QString senhaLogin;
    if (!preparar(p, &senhaLogin)) {
        enviando_ = false;
        return;
    }
    mail::PedidoRelatorio pedido;
    pedido.nome = p.nome->text();
    pedido.porDatas = p.porDatas->isChecked();
    pedido.data1 = p.data1->text();
    pedido.data2 = p.data2->text();
    pedido.situacao = optpendentesret->isChecked()    ? mail::Situacao::Pendentes
                      : optconcluidosret->isChecked() ? mail::Situacao::Concluidos
                                                      : mail::Situacao::Todos;
    pedido.livros = {incluirpagar, incluirreceber, incluirbancario};
    const mail::Periodo per = periodo(pedido.porDatas, p.data1, p.data2);

    busy::start(QString(), 0);
    data::abrirconexao();
    QString erro;
    const bool escrito =
        mail::escreverAnexo(data::conexao(), caminho, pedido.livros, pedido.situacao, per, appclock::today(), &erro);
    busy::finish();
    if (!escrito) {
        // A failed read already carries its prefix; a failed save gets the report files' one.
        if (!erro.startsWith(data::textoErroLeitura()))
            erro = u("Ocorreu o seguinte erro ao tentar salvar o arquivo: ") + erro;
        dlg::msgbox(erro, dlg::Critical, QString::fromLatin1(kErro));
        if (self)
            enviando_ = false;
        return;
    }
    if (!self)
        return;
    // The attachment is the file read back in full; a failure to open it is shown with the same
    // saving prefix.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        dlg::msgbox(u("Ocorreu o seguinte erro ao tentar salvar o arquivo: ") + f.errorString(), dlg::Critical,
                    QString::fromLatin1(kErro));
        enviando_ = false;
        return;
    }
    // The attachment's name is fixed, whatever path the file was written to.
    const QList<mail::Anexo> anexos{{u("relatório via-email.txt"), f.readAll()}};
    entregar(true, QString::fromLatin1(mail::kAssuntoRelatorio), mail::corpoRelatorio(pedido, appclock::today()),
             anexos, senhaLogin, u("Relatório via e-mail"),
             u("Enviado relatório via e-mail, este processo pode demorar dependendo do tamanho dos dados a serem "
               "enviados e da velocidade de conexão."));
}

void frmviaemail::entregar(bool relatorio, const QString &assunto, const QString &html,
                           const QList<mail::Anexo> &anexos, const QString &senhaLogin, const QString &titulo,
                           const QString &texto)
{
    QPointer<frmviaemail> self(this);
    const Painel p = painel(relatorio);
    mail::Mensagem m;
    // The recipient is the trimmed address typed in the panel, and the same address goes to the
    // transport.
    m.endereco = p.email->text().trimmed();
    m.assunto = assunto;
    m.html = html;
    m.anexos = anexos;
    mail::Envio envio;
    envio.servidor = p.servidor->text();
    envio.endereco = m.endereco;
    // The login is read from the settings again, while its password comes from preparar; the
    // transport gets the password as UTF-8 bytes.
    envio.login = settings::get(settings::key::EmailLogin);
    envio.senha = senhaLogin.toUtf8();
    envio.arquivoCa = arquivoCa;
    envio.limites = limites;
    // The whole message is built before the transport starts, so the thread gets finished bytes.
    const QByteArray bytes = mail::montar(m);

    // The waiting window replaces this one, and processEvents lets it paint before the wait
    // starts.
    frmenviando *aviso = forms::form<frmenviando>();
    aviso->setWindowTitle(titulo);
    aviso->lbltexto->setText(texto);
    aviso->show();
    hide();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The transport blocks; it runs beside the event loop so that the sending
    // window keeps painting, while the user's input waits.
    mail::Resultado r;
    QEventLoop espera;
    // The lambda holds r, envio and bytes by reference; they stay alive because t->wait() runs
    // before this scope ends.
    QThread *t = QThread::create([&] { r = mail::enviar(envio, bytes); });
    // finished reaches the loop as a queued call, so a thread that ends before exec still makes it
    // quit.
    QObject::connect(t, &QThread::finished, &espera, &QEventLoop::quit);
    t->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    // wait makes sure the thread has fully ended before it is deleted.
    t->wait();
    delete t;

    if (self)
        enviando_ = false;
    // On success the window closes before the message. On failure the message comes first and the
    // window closes after it.
    if (r.enviado) {
        if (self)
            close();
        forms::unload<frmenviando>();
        dlg::msgbox(u("O e-mail foi enviado com sucesso para o endereço especificado!"), dlg::Information,
                    QStringLiteral("Via e-mail"));
    } else {
        forms::unload<frmenviando>();
        dlg::msgbox(u("Não foi possível enviaro e-mail verifique se os dados foram digitados corretamente!"),
                    dlg::Exclamation, QString::fromLatin1(kErro));
        if (self)
            close();
    }
}

namespace {

// Steps shared by both openers: show the window with its panel alone, the
// caption, then every field from the settings.
frmviaemail *abrir(bool relatorio)
{
    frmviaemail *w = forms::form<frmviaemail>();
    w->show();
    // One panel at a time: the other one is hidden with its choices.
    QWidget *pic = relatorio ? w->picret : w->picestatisticas;
    (relatorio ? w->picestatisticas : w->picret)->hide();
    pic->show();
    pic->raise();
    w->setWindowTitle(relatorio ? u("Enviar relatório via e-mail") : u("Enviar estatísticas via e-mail"));
    if (relatorio) {
        // marcar changes a box only for a stored 0 or 1, and a change fires its saving connection,
        // which writes the same value back.
        marcar(w->chkpagar, sk::EmailPagar);
        marcar(w->chkreceber, sk::EmailReceber);
        marcar(w->chkbancario, sk::EmailBancario);
        // The name comes from what preparar saved, unlike the empty box the constructor made.
        w->txtnome->setText(settings::get(sk::EmailNome));
        w->txtemail->setText(settings::get(sk::EmailEmail));
        w->txtservidor->setText(settings::get(sk::EmailServidor));
        marcar(w->chkpordata, sk::EmailEntredatas);
        // The dates are enabled only for a stored 1; any other text leaves them disabled, even
        // when marcar left the box checked.
        const bool on = settings::get(sk::EmailEntredatas).trimmed().toInt() == 1;
        w->cboinicioret->setEnabled(on);
        w->cbofinalret->setEnabled(on);
        const QString tipo = settings::get(sk::EmailTiporet);
        // An unknown text leaves the option as it is. Checking one fires its connection, which
        // stores the same text again.
        if (tipo == QLatin1String("Todos"))
            w->opttodosret->setChecked(true);
        else if (tipo == QLatin1String("Pendentes"))
            w->optpendentesret->setChecked(true);
        else if (tipo == QLatin1String("Concluidos"))
            w->optconcluidosret->setChecked(true);
    } else {
        // The statistics panel uses its own keys for the choices, but shares the name, address and
        // server keys with the report panel.
        marcar(w->chkpagarest, sk::EmailPagar2);
        marcar(w->chkreceberest, sk::EmailReceber2);
        marcar(w->chkbancarioest, sk::EmailBancario2);
        w->txtnome2->setText(settings::get(sk::EmailNome));
        w->txtemail2->setText(settings::get(sk::EmailEmail));
        w->txtservidor2->setText(settings::get(sk::EmailServidor));
        marcar(w->chkpordatasest, sk::EmailEntredatas2);
        const bool on = settings::get(sk::EmailEntredatas2).trimmed().toInt() == 1;
        w->cbodata1est->setEnabled(on);
        w->cbodata2est->setEnabled(on);
    }
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace

void abrirestatisticasemail()
{
    abrir(false);
}

void abrirrelatorioemail()
{
    abrir(true);
}

frmconfloginemail::frmconfloginemail() : Form(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmconfloginemail");
    setWindowTitle(u("Configuração de dados de login - email"));
    setClientTwips(4320, 1980);
    setFixedSize(size());
    rotulo(this, "Nome de usuário:", 120, 120);
    txtnome = named(new QLineEdit(settings::get(settings::key::EmailLogin), this), "txtnome");
    place(txtnome, 120, 390, 4080, 315);
    rotulo(this, "Senha:", 120, 780);
    txtsenha = named(new QLineEdit(this), "txtsenha");
    txtsenha->setEchoMode(QLineEdit::Password);
    // The password box is filled from senha::ler for the stored login, and left empty when that
    // gives nothing.
    if (!txtnome->text().isEmpty())
        txtsenha->setText(senha::ler(txtnome->text()).value_or(QString()));
    place(txtsenha, 120, 1050, 4080, 315);
    cmdsalvar = named(new QPushButton(QStringLiteral("Salvar dados"), this), "cmdsalvar");
    place(cmdsalvar, 2640, 1500, 1560, 375);
    connect(cmdsalvar, &QPushButton::clicked, this, &frmconfloginemail::salvar);
}

void frmconfloginemail::salvar()
{
    // The login goes to the settings and the password through senha::guardar, with no check on
    // either text.
    settings::set(settings::key::EmailLogin, txtnome->text());
    senha::guardar(txtnome->text(), txtsenha->text());
    close();
}

frmenviando::frmenviando() : Form(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmenviando");
    setWindowTitle(QStringLiteral("Enviando ..."));
    setClientTwips(5415, 1440);
    setFixedSize(size());
    // This text is replaced by entregar before the window is shown.
    lbltexto = named(new QLabel(u("Por favor, aguarde enquanto seu e-mail é enviado para a nossa central de "
                                  "atendimento ao usuário."),
                                this),
                     "lbltexto");
    lbltexto->setFont(QFont(QStringLiteral("Verdana"), 9));
    lbltexto->setWordWrap(true);
    place(lbltexto, 240, 240, 4935, 960);
}
