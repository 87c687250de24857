/*
 * Builds the shared login dialog: a fixed-size window whose object name, texts and client size
 * come from a Textos value. It holds a title, an icon, an explanation, user and password boxes,
 * and two buttons, all placed in twips. The password box shows "#" for each character through a
 * proxy style. A Campos helper gives both boxes their focus colouring and Enter behaviour.
 */
#include "shell/janelalogin.h"

#include "ledger/campos.h"
#include "platform/icons.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

class EstiloSenha : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        // Only the password-character hint is replaced; every other hint falls through to the
        // wrapped style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

void mascararSenha(QLineEdit *box)
{
    auto *s = new EstiloSenha;
    // Parenting the style to the box lets Qt delete it with the box, since setStyle does not take
    // ownership of a style.
    s->setParent(box);
    box->setStyle(s);
    box->setEchoMode(QLineEdit::Password);
}

JanelaLogin::JanelaLogin(const Textos &t)
    : Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(t.nome));
    setWindowTitle(QStringLiteral("Login do usuário"));
    setClientTwips(t.largura, t.altura);
    // The size is frozen right after the twips client size is applied, so the user cannot resize
    // the window.
    setFixedSize(size());

    Label1 = new QLabel(QString::fromUtf8(t.titulo), this);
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

    Label2 = new QLabel(QString::fromUtf8(t.texto), this);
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
    mascararSenha(txtsenha);
    place(txtsenha, 1440, 2970, 4700, 360);

    // The buttons sit 888 twips above the client height. With their 450-twip height, their bottom
    // edge is 438 twips above the client bottom; e.g. altura 4000 puts their top at 3112.
    const int botoes = t.altura - 888;
    cmdentrar = new QPushButton(QString::fromUtf8(t.entrar), this);
    cmdentrar->setObjectName("cmdentrar");
    place(cmdentrar, 2640, botoes, 1680, 450);
    cmdcancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdcancelar->setObjectName("cmdcancelar");
    place(cmdcancelar, 4440, botoes, 1680, 450);

    // Tab order runs user, password, Entrar, Cancelar; the labels and the icon take no part in it.
    setTabOrder(txtusuario, txtsenha);
    setTabOrder(txtsenha, cmdentrar);
    setTabOrder(cmdentrar, cmdcancelar);
    // The box with the focus is yellow, the other white; leaving either paints
    // both white; Enter moves on.
    campos_ = new campos::Campos(this);
    for (QLineEdit *box : {txtusuario, txtsenha})
        campos_->campo(box, {.pintura = campos::Pintura::RepintaTodos, .atalhos = false});
}
