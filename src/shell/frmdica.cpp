/*
 * Builds the tip window; its constructor either marks it released, when the tip of the day is off,
 * or seeds the generator and loads the tips file, picking one. mostrar gets the window through the
 * forms registry and unloads it again when it was released, so callers get null instead of an
 * empty window. mostraragora switches the setting on around that load and then off again. A test
 * seed, when set, replaces the clock for every later load.
 */
#include "shell/frmdica.h"

#include "data/funcbasicas.h"
#include "data/settings.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/icons.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "shell/configsoft.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

std::optional<quint32> &sementeFixa()
{
    // A function-local static, so a test seed set once applies to every later instance.
    static std::optional<quint32> s;
    return s;
}

} // namespace

void frmdica::semente(std::optional<quint32> s)
{
    sementeFixa() = s;
}

frmdica::frmdica() : Form(nullptr, Qt::Window)
{
    setObjectName("frmdica");
    setWindowTitle(QStringLiteral("Dica do Dia"));
    setClientTwips(6960, 3600);
    setFixedSize(size());

    auto *figura = new QLabel(this);
    figura->setObjectName("picdica");
    figura->setAlignment(Qt::AlignCenter);
    figura->setPixmap(icons::get(QStringLiteral("dica")).pixmap(48, 48));
    place(figura, 120, 120, 960, 960);
    auto *titulo = new QLabel(QStringLiteral("Dica do dia"), this);
    titulo->setObjectName("lbltitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    place(titulo, 1320, 120, 5400, 420);
    lblTipText = new QLabel(this);
    lblTipText->setObjectName("lblTipText");
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblTipText, 1320, 660, 5400, 2040);
    chkdicadia = new QCheckBox(QStringLiteral("&Sempre exibir estas dicas ao iniciar"), this);
    chkdicadia->setObjectName("chkdicadia");
    place(chkdicadia, 120, 3000, 3720, 315);
    cmdNextTip = new QPushButton(QStringLiteral("&Próximo"), this);
    cmdNextTip->setObjectName("cmdNextTip");
    place(cmdNextTip, 3960, 2940, 1335, 390);
    cmdok = new QPushButton(QStringLiteral("OK"), this);
    cmdok->setObjectName("cmdok");
    cmdok->setDefault(true);
    place(cmdok, 5400, 2940, 1335, 390);

    connect(chkdicadia, &QCheckBox::toggled, this, [](bool marcado) {
        settings::set(settings::key::ExibirDicaDoDia, marcado ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { PickRandomTip(); });
    connect(cmdok, &QPushButton::clicked, this, &QWidget::close);

    // The load.
    janelatopo(QStringLiteral("ativo"), this);
    // Only a stored number equal to 0 releases the window; empty or unreadable text counts as on.
    if (configsoft::numero(settings::get(settings::key::ExibirDicaDoDia)) == 0.0) {
        liberada_ = true;
        return;
    }
    // The handler is already connected, so this check writes "1" again.
    chkdicadia->setChecked(true);
    // A fixed seed makes the picks repeatable; otherwise the clock's milliseconds, cut to 32 bits,
    // seed the generator.
    gerador_.seed(sementeFixa().value_or(quint32(appclock::now().toMSecsSinceEpoch())));
    if (!LoadTips(paths::programFile(QStringLiteral("dicas.txt"))))
        lblTipText->setText(QStringLiteral("não foi possível encontrar o arquivo de dicas dicas.txt\r\n"
                                           "a reinstalação do software pode corrigir o problema. "));
}

frmdica *frmdica::mostrar()
{
    frmdica *w = forms::form<frmdica>();
    // A released window is unloaded at once, so the next call builds it anew and reads the setting
    // again.
    if (w->liberada()) {
        forms::unload<frmdica>();
        return nullptr;
    }
    w->show();
    w->raise();
    return w;
}

void frmdica::mostraragora()
{
    namespace k = settings::key;
    if (configsoft::numero(settings::get(k::ExibirDicaDoDia)) != 0.0) {
        mostrar();
        return;
    }
    // Switched on for the load to show a tip, then off again.
    settings::set(k::ExibirDicaDoDia, QStringLiteral("1"));
    frmdica *w = mostrar();
    // Restored right after the load, so the switch is on only while that load runs.
    settings::set(k::ExibirDicaDoDia, QStringLiteral("0"));
    if (w)
        w->chkdicadia->setChecked(false);
}

bool frmdica::LoadTips(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    bool ok = false;
    const QStringList lidas = textfile::readLines(path, &ok);
    if (!ok)
        return false;
    // Appended, so a second load adds its lines after those already read.
    dicas_ += lidas;
    PickRandomTip();
    return true;
}

void frmdica::DisplayCurrentTip()
{
    if (!dicas_.isEmpty() && atual_ >= 1 && atual_ <= dicas_.size())
        lblTipText->setText(dicas_.at(atual_ - 1));
}

void frmdica::PickRandomTip()
{
    // Every tip from 1 to n alike; the same one may come twice in a row.
    atual_ = int(gerador_.generateDouble() * dicas_.size() + 1);
    DisplayCurrentTip();
}
