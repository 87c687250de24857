#pragma once
// The program's pictures for menus, pop-up menus and the tool bar. Each one is
// a small flat glyph drawn at run time in one palette, so the set looks the
// same on every desktop; where the desktop's icon theme has a picture for the
// same purpose, that one is used instead.
#include <QIcon>
#include <QString>
#include <QStringList>

namespace icons {

// The picture of that name ("clientes", "sair", "adicionar"...); a null icon
// for a name the set does not know.
QIcon get(const QString &name);
// Every name of the set.
QStringList names();

} // namespace icons
