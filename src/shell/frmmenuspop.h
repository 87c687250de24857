#pragma once
// The hidden window that owns the right-click menus of the main window's four
// lists. The first right click on a list creates it (its load opens the
// database connection); it stays loaded, never shown, until shut-down.
#include <QHash>
#include <QWidget>

class QAction;
class QMenu;
class QProxyStyle;

class frmmenuspop : public QWidget {
    Q_OBJECT
public:
    frmmenuspop();
    ~frmmenuspop() override;

    QMenu *poppagar;     // lstpagar
    QMenu *popreceber;   // lstreceber
    QMenu *popmovimento; // lstmovimento
    QMenu *popcaixa;     // lstcaixabanco

    // An item of the four menus by name (submenus included); null when absent.
    QAction *item(const QString &nome) const;
    const QHash<QString, QAction *> &itens() const { return acoes_; }

private:
    void ligar();
    QHash<QString, QAction *> acoes_;
    QProxyStyle *estilo_;
};
