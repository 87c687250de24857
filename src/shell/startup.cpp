#include "shell/startup.h"

#include "data/conexao.h"
#include "data/listas.h"
#include "data/settings.h"
#include "platform/fit.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmlogin.h"

#include <QApplication>

namespace startup {

namespace {

void names()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Veltra e Estoque"));
    QCoreApplication::setApplicationName(QStringLiteral("Veltra e Estoque"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fenvora"));
}

} // namespace

void nameApplication()
{
    names();
    fit::useInterfaceFont();
}

QString sqlAcesso()
{
    return QStringLiteral("SELECT * FROM login_inicia");
}

Preabertura::Preabertura()
{
    names();
    data::preabrir([] {
        std::vector<data::Database::Leitura> r{{sqlAcesso(), {}, {}}};
        if (settings::get(settings::key::ExibirPrincipal) == QLatin1String("1"))
            r.push_back(modcontas::leitura(modcontas::Livro::Pagar,
                                           modcontas::FiltrosLista::guardados(modcontas::Livro::Pagar)));
        return r;
    });
}

Preabertura::~Preabertura()
{
    data::encerrarpreabertura();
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
