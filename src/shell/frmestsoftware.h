#pragma once
// "Estatísticas do software": the program's name, version, developer and
// folder, the database file in use with its size, and the dates of the last
// maintenance and backup. It only reads; the values are taken at load.
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace estsoftware {

// The program's version from the build: major, minor and revision joined by ".".
QString versao();
// A file size as the window shows it: MiB with two decimals and " MegaBytes";
// a size that could not be read (negative) counts as 0.
QString tamanho(qint64 bytes);

} // namespace estsoftware

class frmestsoftware : public Form {
    Q_OBJECT
public:
    frmestsoftware();

    QTabWidget *tabs;
    QLabel *lblversao;
    QLabel *lbldesenvolvedor;
    QLabel *lbllocalinst;
    QLineEdit *txtbd;
    QLabel *lblbdtamanho;
    QLabel *lblultimamanu;
    QLabel *lblultimobk;
};
