#include "shell/frmprincipal.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "platform/clock.h"

#include <QStatusBar>

frmprincipal::frmprincipal()
{
    setObjectName("frmprincipal");
    setWindowTitle(QStringLiteral("Fenvora"));
    resize(1000, 680);
    statusBar()->showMessage(QStringLiteral("Bem-vindo ao Fenvora, hoje é ") + fmt::longDate(appclock::today()));
}
