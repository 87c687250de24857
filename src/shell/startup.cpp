#include "shell/startup.h"

#include "platform/fit.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmlogin.h"

#include <QApplication>

namespace startup {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Veltra e Estoque"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltra e Estoque"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fenvora"));
    fit::useInterfaceFont();
}

bool run()
{
    paths::prepareProgramFolder();
    frmlogin *login = forms::form<frmlogin>();
    if (!login->liberado()) {
        forms::unload<frmlogin>();
        return false;
    }
    return true;
}

void encerrar()
{
    if (forms::loaded<frmlogin>())
        forms::form<frmlogin>()->close(); // its close runs fecharjanelas()
    else
        fecharjanelas();
}

void fecharjanelas()
{
    static bool fechando = false;
    if (fechando)
        return;
    fechando = true;
    forms::closeAll();
    fechando = false;
}

} // namespace startup
