/*
 * Runs the program's start-up from the login window's constructor: it opens the connection, reads
 * the access row from startup::sqlAcesso() and then refuses to start, opens the main window
 * without asking, or shows itself for a name and password. liberado_ keeps the refusal for the
 * caller to read through liberado(). cmdentrar_Click hands the typed pair to usuarios::entrar and
 * opens the main window on Liberado or SemUsuarios.
 */
#include "shell/frmlogin.h"

#include "data/conexao.h"
#include "data/funcbasicas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/frmprincipal.h"
#include "shell/startup.h"
#include "shell/usuarios.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitulo = QStringLiteral("Login");

} // namespace

frmlogin::frmlogin()
    : JanelaLogin({"frmlogin", "Sistema de Autenticação",
                   "> O login do usuário é importante para garantir que somente pessoas autorizadas terão acesso ao "
                   "software, protegendo assim sua privacidade e segurança.",
                   "Entrar ...", 6384, 4728})
{
    // First in the window list: it opens the main window while loading.
    forms::track(this);
    connect(cmdentrar, &QPushButton::clicked, this, &frmlogin::cmdentrar_Click);
    connect(cmdcancelar, &QPushButton::clicked, this, [] { startup::encerrar(); });

    // The start-up.
    data::abrirconexao();
    janelatopo(QStringLiteral("ativo"), this);
    QString exigir;
    try {
        data::Recordset rs = data::conexao().query(startup::sqlAcesso());
        rs.movelast();
        rs.movefirst();
        // An empty result or a null exigirlogin counts as unreadable, just like a query error.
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
    // Only "0" skips the login; any other stored text shows the form.
    if (exigir == "0") {
        hide();
        frmprincipal *p = forms::form<frmprincipal>();
        p->show();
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
    // The window is set inactive during the check and active again after it, except on SemUsuarios
    // and Recusado, which return before that step.
    janelatopo(QStringLiteral("desativo"), this);
    switch (usuarios::entrar(txtusuario->text(), txtsenha->text())) {
    case usuarios::Acesso::SemUsuarios:
        abrirprincipal();
        return;
    case usuarios::Acesso::Recusado:
        return;
    case usuarios::Acesso::Liberado:
        abrirprincipal();
        break;
    case usuarios::Acesso::Vazio:
    case usuarios::Acesso::Invalido:
    case usuarios::Acesso::Erro:
        break;
    }
    janelatopo(QStringLiteral("ativo"), this);
}

void frmlogin::closeEvent(QCloseEvent *e)
{
    // Closing the login window closes every window of the program before the close is accepted.
    startup::fecharjanelas();
    e->accept();
}
