/*
 * Holds what the settings window and the main menu share: the swatch colour table, the Run-key
 * switch, the local database path and a lenient number reader. iniciar writes the Run value first
 * and the setting only when that write succeeds, then ticks the menu item last, so the mark
 * reflects the outcome rather than the request.
 */
#include "shell/configsoft.h"

#include "data/funcbasicas.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/paths.h"
#include "shell/frmprincipal.h"

#include <QAction>
#include <QCoreApplication>

namespace configsoft {

const char *const kChaveRun = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
const char *const kValorRun = "Orcaris";

const std::array<quint32, 12> &cores()
{
    static const std::array<quint32, 12> t = {0xFFFFFF, 0xC0FFFF, 0xC0E0FF, 0xFFC0C0, 0xC0C0FF, 0xE0E0E0,
                                              0xC0FFC0, 0xFF8080, 0xFFFFC0, 0x000000, 0x0080FF, 0x800000};
    return t;
}

QColor cor(int posicao)
{
    // at() throws std::out_of_range for a position outside 0 to 11.
    const quint32 v = cores().at(size_t(posicao));
    // The lowest byte becomes red, e.g. 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString executavel()
{
    return QCoreApplication::applicationFilePath();
}

void iniciar(bool ligar)
{
    QString erro;
    if (gravarregistro(QString::fromLatin1(kChaveRun), QString::fromLatin1(kValorRun), ligar ? executavel() : QString(),
                       &erro)) {
        settings::set(settings::key::Iniciar, ligar ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (!erro.isEmpty()) {
        // The desktop was not told: the mark shows what it will do.
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar salvar o arquivo: ") + erro,
                    int(dlg::OKOnly) | int(dlg::Critical), QStringLiteral("Erro"));
        // When the write failed with a message, ligar is reset from the stored setting, so the
        // menu mark below shows what the desktop will really do.
        ligar = settings::get(settings::key::Iniciar) == QLatin1String("1");
    }
    if (forms::loaded<frmprincipal>())
        if (QAction *a = forms::form<frmprincipal>()->mnuiniciar)
            a->setChecked(ligar);
}

QString bancolocal()
{
    return paths::programFile(QStringLiteral("dados.vldat"));
}

std::optional<double> numero(const QString &texto)
{
    QString t = texto.trimmed();
    // Commas become points after trimming, so " 1,0 " reads as 1.
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace configsoft
