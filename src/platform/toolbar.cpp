/*
 * Builds a tool bar that cannot be moved or floated, with captions under 24-pixel icons. It adds
 * one action per Botao in table order, named after the button's key, and each click calls clique
 * with that key.
 */
#include "platform/toolbar.h"

#include "platform/icons.h"

#include <QAction>
#include <QToolBar>

namespace toolbar {

QToolBar *montar(QWidget *parent, const std::vector<Botao> &botoes, std::function<void(const QString &)> clique)
{
    auto *barra = new QToolBar(parent);
    barra->setObjectName("tbrbarra");
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(24, 24));
    for (const Botao &b : botoes) {
        // The separator goes before its button, so a flag on the first entry puts it at the start
        // of the bar.
        if (b.separadorAntes)
            barra->addSeparator();
        auto *a = new QAction(QString::fromUtf8(b.legenda), barra);
        const QString chave = QString::fromUtf8(b.chave);
        a->setObjectName(chave);
        a->setToolTip(QString::fromUtf8(b.dica));
        a->setIcon(icons::get(QString::fromUtf8(b.icone)));
        // Each action keeps its own copy of clique and its key; using barra as the context ends
        // the connection when the bar is destroyed.
        QObject::connect(a, &QAction::triggered, barra, [clique, chave] { clique(chave); });
        barra->addAction(a);
    }
    return barra;
}

} // namespace toolbar
