#pragma once
// "Dica do Dia": a tip about the program, picked at random from "dicas.txt"
// of the program folder (Windows-1252, one tip a line, empty lines included).
// Its load releases the window at once when the tip of the day is off.
#include "platform/form.h"

#include <QRandomGenerator>
#include <QStringList>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

class frmdica : public Form {
    Q_OBJECT
public:
    frmdica();

    QLabel *lblTipText;
    QCheckBox *chkdicadia; // "&Sempre exibir estas dicas ao iniciar": stores the switch
    QPushButton *cmdNextTip;
    QPushButton *cmdok;

    // Reads the tips of a file and picks one. False, with the tips unchanged,
    // when the path is empty or names no file; true also for a file without lines.
    bool LoadTips(const QString &path);
    // Shows the current tip, when there is one.
    void DisplayCurrentTip();

    const QStringList &dicas() const { return dicas_; }
    int atual() const { return atual_; } // 1-based; 0 before the first pick
    // True when the load found the tip of the day off and showed nothing.
    bool liberada() const { return liberada_; }

    // Makes the window visible (loading it on first use); when its load
    // released it, shows nothing and returns null.
    static frmdica *mostrar();
    // "Mostrar dica do dia": shows a tip now, also while the tip of the day is
    // off, and leaves the switch as it was.
    static void mostraragora();
    // Test hook: the seed of the generator at the next loads (none: the clock).
    static void semente(std::optional<quint32> s);

private:
    void PickRandomTip();
    QStringList dicas_;
    int atual_ = 0;
    QRandomGenerator gerador_;
    bool liberada_ = false;
};
