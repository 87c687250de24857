#include "shell/frmlogin.h"

#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/icons.h"
#include "shell/frmprincipal.h"
#include "shell/senhas.h"
#include "shell/startup.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kTitulo = QStringLiteral("Login");
const QString kInvalido = QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!");

// Shows each typed character of the password as "#".
class PasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

void paint(QLineEdit *box, bool focused)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, focused ? QColor(255, 255, 192) : QColor(Qt::white));
    box->setPalette(p);
}

} // namespace

frmlogin::frmlogin()
    : Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // First in the window list: it opens the main window while loading.
    forms::track(this);
    setObjectName("frmlogin");
    setWindowTitle(QStringLiteral("Login do usuário"));
    setClientTwips(6384, 4728);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("Sistema de Autenticação"), this);
    Label1->setObjectName("Label1");
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(12);
    f.setBold(true);
    Label1->setFont(f);
    place(Label1, 240, 120, 5900, 375);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(icons::get(QStringLiteral("usuarios")).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignCenter);
    place(Image1, 240, 720, 960, 960);

    Label2 = new QLabel(QStringLiteral("> O login do usuário é importante para garantir que somente pessoas "
                                       "autorizadas terão acesso ao software, protegendo assim sua privacidade e "
                                       "segurança."),
                        this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label2, 1440, 600, 4700, 1215);

    Label3 = new QLabel(QStringLiteral("Usuário"), this);
    Label3->setObjectName("Label3");
    place(Label3, 1440, 1920, 4700, 255);
    txtusuario = new QLineEdit(this);
    txtusuario->setObjectName("txtusuario");
    place(txtusuario, 1440, 2190, 4700, 360);

    Label4 = new QLabel(QStringLiteral("Senha:"), this);
    Label4->setObjectName("Label4");
    place(Label4, 1440, 2700, 4700, 255);
    txtsenha = new QLineEdit(this);
    txtsenha->setObjectName("txtsenha");
    auto *ps = new PasswordStyle;
    ps->setParent(txtsenha);
    txtsenha->setStyle(ps);
    txtsenha->setEchoMode(QLineEdit::Password);
    place(txtsenha, 1440, 2970, 4700, 360);

    cmdentrar = new QPushButton(QStringLiteral("Entrar ..."), this);
    cmdentrar->setObjectName("cmdentrar");
    place(cmdentrar, 2640, 3840, 1680, 450);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 4440, 3840, 1680, 450);

    setTabOrder(txtusuario, txtsenha);
    setTabOrder(txtsenha, cmdentrar);
    setTabOrder(cmdentrar, cmdcancelar);
    for (QLineEdit *box : {txtusuario, txtsenha}) {
        box->installEventFilter(this);
        paint(box, false);
    }
    connect(cmdentrar, &QPushButton::clicked, this, &frmlogin::cmdentrar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, [] { startup::encerrar(); });

    // The start-up.
    data::abrirconexao();
    janelatopo(QStringLiteral("ativo"), this);
    QString exigir;
    try {
        data::Recordset rs = data::conexao().query(QStringLiteral("SELECT * FROM login_inicia"));
        rs.movelast();
        rs.movefirst();
        if (rs.eof() || rs.isNull("exigirlogin"))
            liberado_ = false;
        else
            exigir = rs.text("exigirlogin");
    } catch (const data::DbError &) {
        liberado_ = false;
    }
    if (!liberado_) {
        // Without knowing whether a login is required nobody gets in.
        janelatopo(QStringLiteral("desativo"), this);
        dlg::msgbox(QStringLiteral("Não foi possível ler as configurações de acesso no banco de dados, por isso o "
                                   "software não será iniciado."),
                    dlg::Critical, kTitulo);
        return;
    }
    if (exigir == "0") {
        hide();
        frmprincipal *p = forms::form<frmprincipal>();
        p->show();
        p->carregardados();
        return;
    }
    show();
    raise();
    activateWindow();
    txtusuario->setFocus();
}

void frmlogin::abrirprincipal()
{
    hide();
    frmprincipal *p = forms::form<frmprincipal>();
    p->show();
    p->raise();
    p->activateWindow();
}

void frmlogin::cmdentrar_Click()
{
    janelatopo(QStringLiteral("desativo"), this);
    data::Recordset usuarios;
    try {
        usuarios = data::conexao().query(QStringLiteral("SELECT * FROM login"));
    } catch (const data::DbError &e) {
        dlg::msgbox(QStringLiteral("Não foi possível ler os usuários no banco de dados: ") + e.message(), dlg::Critical,
                    kTitulo);
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }
    if (usuarios.bof() && usuarios.eof()) {
        dlg::msgbox(QStringLiteral("Não há nenhum usuário cadastrado, o software será iniciado para adicionar um "
                                   "usuário clique no menu principal, gerenciador de login e depois em configurar "
                                   "usuários."),
                    dlg::Exclamation, kTitulo);
        abrirprincipal();
        return;
    }
    const QString usuario = txtusuario->text();
    const QString senha = txtsenha->text();
    if (usuario.isEmpty() || senha.isEmpty()) {
        dlg::msgbox(QStringLiteral("Digite o nome de usuário e ou a senha!"), dlg::Exclamation, kTitulo);
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }
    for (const QChar c : QStringLiteral("'*%=-#;")) {
        if (senha.contains(c) || usuario.contains(c)) {
            dlg::msgbox(kInvalido, dlg::Critical, kTitulo);
            return;
        }
    }
    // The name names one user (without regard to case); the password must be
    // the one its hash was made from.
    bool ok = false;
    try {
        const data::Recordset rs = data::conexao().query(QStringLiteral("SELECT * FROM login WHERE (nome like ?)"),
                                                         {data::likeLiteral(usuario)});
        const data::RowStore &s = rs.store();
        const int col = s.column(QStringLiteral("senha"));
        for (int r = 0; r < s.rows() && !ok; ++r)
            ok = col >= 0 && conferirSenha(senha, s.text(r, col));
    } catch (const data::DbError &e) {
        dlg::msgbox(QStringLiteral("Não foi possível ler os usuários no banco de dados: ") + e.message(), dlg::Critical,
                    kTitulo);
        janelatopo(QStringLiteral("ativo"), this);
        return;
    }
    if (ok)
        abrirprincipal();
    else
        dlg::msgbox(kInvalido, dlg::Critical, kTitulo);
    janelatopo(QStringLiteral("ativo"), this);
}

bool frmlogin::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    if (box) {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            paint(txtusuario, box == txtusuario);
            paint(txtsenha, box == txtsenha);
            break;
        case QEvent::FocusOut:
            paint(txtusuario, false);
            paint(txtsenha, false);
            break;
        default:
            break;
        }
    }
    return Form::eventFilter(o, e);
}

void frmlogin::closeEvent(QCloseEvent *e)
{
    startup::fecharjanelas();
    e->accept();
}
