/*
 * Thin helpers over the platform wrappers: open a path with the desktop, switch a window's
 * stay-on-top state, read or write one INI value, and write or read one registry value. The
 * registry pair splits a full key path at its first backslash into a root and a subkey before
 * calling the registry layer.
 */
#include "data/funcbasicas.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/registry.h"

#include <QWidget>
#include <QWindow>

void abrirarquivo(const QString &path, QWidget *)
{
    desktop::open(path);
}

void janelatopo(const QString &state, QWidget *window)
{
    if (!window)
        return;
    bool on;
    // Only these two exact texts act; any other returns before the window is touched.
    if (state == QLatin1String("ativo"))
        on = true;
    else if (state == QLatin1String("desativo"))
        on = false;
    else
        return;
    // Visibility is read before any flag change, because setWindowFlag hides a shown widget and
    // the show() below must restore it.
    const bool visible = window->isVisible();
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        // The on-top bit differs from `on` here, so XOR flips just that bit and keeps the others.
        const Qt::WindowFlags flags = window->windowFlags() ^ Qt::WindowStaysOnTopHint;
        if (QWindow *native = visible ? window->windowHandle() : nullptr) {
            // Tell the shown window's native window directly: going through
            // setWindowFlags would hide and show it again, a flicker at every
            // date box the user enters.
            window->overrideWindowFlags(flags);
            native->setFlags(flags);
        } else {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
            if (visible)
                window->show();
        }
    }
    // Runs even when the flag already matched, so a shown window still comes to the front.
    if (visible) {
        window->raise();
        window->activateWindow();
    }
}

QString lerini(const QString &section, const QString &key, const QString &def, const QString &file)
{
    return ini::read(section, key, def, file, 255);
}

bool gravarini(const QString &section, const QString &key, const QString &value, const QString &file, QString *error)
{
    return ini::write(section, key, value, file, error);
}

bool gravarregistro(const QString &keyPath, const QString &valueName, const QString &data, QString *error)
{
    if (!keyPath.startsWith(QLatin1String("HKEY_")) || keyPath.endsWith('\\')) {
        dlg::msgbox(QStringLiteral("Incorrect Format:\n\n") + keyPath, dlg::OKOnly, dlg::appTitle());
        return false;
    }
    // "HKEY_CURRENT_USER\Software\App" gives root "HKEY_CURRENT_USER" and sub "Software\App"; a
    // path without a backslash is all root, with an empty sub.
    const int slash = keyPath.indexOf('\\');
    const QString root = slash < 0 ? keyPath : keyPath.left(slash);
    const QString sub = slash < 0 ? QString() : keyPath.mid(slash + 1);
    // An unknown root fails silently: no message, and *error is left unset.
    if (!registry::isRoot(root))
        return false;
    return registry::setValue(root, sub, valueName, data, error);
}

QString lerregistro(const QString &keyPath, const QString &valueName)
{
    const int slash = keyPath.indexOf('\\');
    const QString root = slash < 0 ? keyPath : keyPath.left(slash);
    const QString sub = slash < 0 ? QString() : keyPath.mid(slash + 1);
    return registry::value(root, sub, valueName);
}
