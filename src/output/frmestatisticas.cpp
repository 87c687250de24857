/*
 * Builds the statistics window on estatisticas::Janela, whose six lines placeLinhas lays out at
 * the top, and adds a rule with the path and size of the database file below them. The file
 * details are read once, in the constructor, through data::arquivobanco and formatted by
 * estsoftware::tamanho. iniciar reads nothing, so the path and size shown are always those from
 * construction, while the caption changes with each call.
 */
#include "output/frmestatisticas.h"

#include "data/conexao.h"
#include "shell/frmestsoftware.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

frmestatisticas::frmestatisticas() : estatisticas::Janela(estatisticas::legendasEstatisticas())
{
    setObjectName(QStringLiteral("frmestatisticas"));
    setWindowTitle(QStringLiteral("Estatisticas"));

    placeLinhas(240, 240, 345, 4455, 4800, 3255);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    place(Line1, 120, 2400, 8055, 30);

    Label7 = new QLabel(QStringLiteral("Local do banco de dados:"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    place(Label7, 240, 2580, 2700, 255);
    lblbdlocal = new QLabel(this);
    lblbdlocal->setObjectName(QStringLiteral("lblbdlocal"));
    lblbdlocal->setTextFormat(Qt::PlainText);
    lblbdlocal->setWordWrap(true);
    lblbdlocal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblbdlocal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place(lblbdlocal, 3000, 2580, 5175, 495);
    Label8 = new QLabel(QStringLiteral("Tamanho do banco de dados:"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    place(Label8, 240, 3180, 2700, 255);
    // Placeholder only: the constructor's last line replaces it with the formatted size.
    lblbdtamanho = new QLabel(QStringLiteral("XXXXXXXXXX Bytes"), this);
    lblbdtamanho->setObjectName(QStringLiteral("lblbdtamanho"));
    place(lblbdtamanho, 3000, 3180, 5175, 255);

    cmdcancelar = new QPushButton(QStringLiteral("OK"), this);
    cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
    place(cmdcancelar, 6840, 3615, 1335, 420);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);

    setClientTwips(8295, 4155);
    // Must follow setClientTwips: fixing the size first would lock the window at its earlier size.
    setFixedSize(size());

    // The load: the file actually open, also when it lies outside the
    // program folder; a size that cannot be read shows 0,00.
    const data::ArquivoBanco banco = data::arquivobanco();
    lblbdlocal->setText(banco.caminho);
    lblbdtamanho->setText(estsoftware::tamanho(banco.tamanho));
}

void frmestatisticas::iniciar(const QString &legenda)
{
    show();
    raise();
    // Set after show, so a caption given here replaces the design caption even on the first call.
    setWindowTitle(legenda);
}
