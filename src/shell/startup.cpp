#include "shell/startup.h"

#include "data/conexao.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmprincipal.h"

#include <QApplication>

namespace startup {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Veltra e Estoque"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltra e Estoque"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fenvora"));
}

void run()
{
    paths::prepareProgramFolder();
    data::abrirconexao();
    auto *w = forms::form<frmprincipal>();
    w->show();
}

} // namespace startup
