/*
 * Names the application, starts the early database read on a thread of its own, runs the start-up
 * window and closes every window at the end. Preabertura names the application itself before
 * handing data::preabrir the list of reads to make, because it is built before the application
 * exists. run then loads frmlogin, and encerrar goes through that window's close whenever it is
 * loaded, so the closing of every window happens from one place.
 */
#include "shell/startup.h"

#include "data/conexao.h"
#include "data/listas.h"
#include "data/settings.h"
#include "ledger/frmalerta.h"
#include "platform/clock.h"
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
    // Named here as well as in nameApplication: the settings read inside the lambda depend on the
    // names, and this object exists before the application.
    names();
    data::preabrir([] {
        using modcontas::Livro;
        namespace k = settings::key;
        // The access read is always the first; the others are added only when the two settings
        // tested below are exactly "1".
        std::vector<data::Database::Leitura> r{{sqlAcesso(), {}, {}}};
        if (settings::get(k::ExibirPrincipal) == QLatin1String("1")) {
            const modcontas::FiltrosLista f = modcontas::FiltrosLista::guardados(Livro::Pagar);
            r.push_back(modcontas::leitura(Livro::Pagar, f));
            // The filter boxes take their names from a list that holds the whole table.
            if (modcontas::listatudo(Livro::Pagar, f))
                r.push_back({modcontas::sqlcontar(Livro::Pagar), {}, {}});
        }
        if (settings::get(k::AlertasVencimento) == QLatin1String("1")) {
            // Both alert reads use the same day, taken once from the program's clock.
            const QString hoje = fmt::storedDate(appclock::today());
            r.push_back(frmalerta::consulta(QStringLiteral("pagar"), hoje));
            r.push_back(frmalerta::consulta(QStringLiteral("receber"), hoje));
        }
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
    // A start-up window that did not release the program is unloaded, and false tells the caller
    // to stop.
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
    // Guards against re-entry: a window closed by closeAll that calls back here returns at once;
    // the flag is cleared afterwards so a later call closes again.
    static bool fechando = false;
    if (fechando)
        return;
    fechando = true;
    forms::closeAll();
    fechando = false;
}

} // namespace startup
