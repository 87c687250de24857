#pragma once
// "Configurações do software": the font and colours of the main lists, the
// two report name lines, the order of the period reports, the switches and
// the database location. Every control stores its own setting as soon as it
// changes (the font lists and the name lines when they are left); there is
// no save step and no cancel. Its load sets every control from the settings
// and runs the change handler of each control it changes, so opening the
// window rewrites the keys those handlers write.
#include "platform/form.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class frmconfigsoft : public Form {
    Q_OBJECT
public:
    frmconfigsoft();

    QTabWidget *tabs;
    // ---- "Conf Visual"
    QComboBox *cboftamanho; // "9" to "16", chosen from the list only
    QComboBox *cboffonte;   // the platform's font families, chosen from the list only
    std::array<QToolButton *, 12> optcorfonte;
    std::array<QToolButton *, 12> optcorfundo1;
    std::array<QToolButton *, 12> optcorfundo2;
    QLineEdit *txtnome;
    QLineEdit *txtslogan;
    // ---- "Conf Personlizada"
    QCheckBox *chkalertavenc;
    QRadioButton *optasc;
    QRadioButton *optdesc;
    QCheckBox *chkatualizar;
    QCheckBox *chkiniciar;
    QCheckBox *chkdica;
    // ---- "Conf Avançada"
    QCheckBox *chkrede;
    QLineEdit *txtbd;
    QPushButton *cmdlocal;
    // ---- below the tabs
    QPushButton *cmdsair;

    // Fills the font list with the platform's font families.
    void pegarfontes();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    std::array<QToolButton *, 12> amostras(QWidget *parent, const char *name, int left, int top, QButtonGroup *&grupo);
    void carregar();
    void deixou(QObject *campo);
    void rede(bool ligada);
    void escolherbanco();
    QButtonGroup *grupofonte_ = nullptr;
    QButtonGroup *grupofundo1_ = nullptr;
    QButtonGroup *grupofundo2_ = nullptr;
    QString ultimobanco_; // the last file chosen in this visit
};
