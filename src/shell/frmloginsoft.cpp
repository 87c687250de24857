#include "shell/frmloginsoft.h"

#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "platform/forms.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"
#include "shell/usuarios.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

frmloginsoft::frmloginsoft()
    : JanelaLogin({"frmloginsoft", "Software Bloqueado",
                   "> Este software foi bloqueado para libera-lô basta entrar com seu nome de usuário e senha.",
                   "Desbloquear", 6396, 4596})
{
    connect(cmdentrar, &QPushButton::clicked, this, &frmloginsoft::cmdentrar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, [] { startup::encerrar(); });
    data::abrirconexao();
}

void frmloginsoft::bloquear()
{
    frmloginsoft *w = forms::form<frmloginsoft>();
    // Every window goes, not only the main one: else anyone could go on
    // working in a window left open (a register, the user manager).
    for (QWidget *o : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = o->windowType();
        if (o == w || !o->isVisible() || (tipo != Qt::Window && tipo != Qt::Dialog))
            continue;
        if (!w->ocultas_.contains(QPointer<QWidget>(o)))
            w->ocultas_.append(o);
        o->hide();
    }
    data::abrirconexao();
    w->show();
    w->raise();
    w->activateWindow();
    (w->txtusuario->text().isEmpty() ? w->txtusuario : w->txtsenha)->setFocus();
}

bool frmloginsoft::bloqueado()
{
    return forms::loaded<frmloginsoft>() && forms::form<frmloginsoft>()->isVisible();
}

void frmloginsoft::desbloquear()
{
    // Every lock asks for the password again.
    txtsenha->clear();
    hide();
    const QList<QPointer<QWidget>> ocultas = std::exchange(ocultas_, {});
    for (const QPointer<QWidget> &o : ocultas)
        if (o)
            o->show();
    frmprincipal *p = forms::form<frmprincipal>();
    p->show();
    p->raise();
    p->activateWindow();
}

void frmloginsoft::cmdentrar_Click()
{
    janelatopo(QStringLiteral("desativo"), this);
    switch (usuarios::entrar(txtusuario->text(), txtsenha->text())) {
    case usuarios::Acesso::SemUsuarios:
        desbloquear();
        forms::unload<frmloginsoft>();
        return;
    case usuarios::Acesso::Recusado:
        return;
    case usuarios::Acesso::Liberado:
        desbloquear();
        break;
    case usuarios::Acesso::Vazio:
    case usuarios::Acesso::Invalido:
    case usuarios::Acesso::Erro:
        break;
    }
    janelatopo(QStringLiteral("ativo"), this);
}

void frmloginsoft::closeEvent(QCloseEvent *e)
{
    // The close box is "Cancelar": a running program with no window visible
    // could only be ended from outside. At shut-down this is a no-op.
    e->accept();
    startup::encerrar();
}
