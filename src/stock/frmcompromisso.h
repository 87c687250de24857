#pragma once
// The appointment list window "Lista de compromissos": every appointment by
// date with the days left until it, or those between the two date boxes;
// from it appointments are added, edited (in frmcadcompromisso) and removed.
// Its load fills it with all appointments.
//
// The list's rows are the query's rows (see stock/compromissos.h for the
// texts of each row, which saving and printing use); the days are worked out
// against the day the list was filled.
#include "data/db.h"
#include "platform/form.h"

#include <QDate>
#include <functional>

class DateBox;
class ListView;
class ProgressBar;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
namespace campos {
class Campos;
}

class frmcompromisso : public Form {
    Q_OBJECT
public:
    frmcompromisso();

    QToolBar *tbrbarra;
    QLabel *lbltopo;
    ListView *lstcompromisso;
    ProgressBar *barraprogresso; // shown only while a list is saved
    QWidget *Picture1;
    DateBox *cbodata1;
    DateBox *cbodata2;
    QPushButton *cmdfiltrar;
    QPushButton *cmdtudo;

    // The pop-up menu (middle button over the list); its Ctrl keys work while
    // the window is active.
    QMenu *mnupopup;
    QAction *mnuadicionar, *mnueditar, *mnuremover, *mnuimprimir, *mnuhtml, *mnutxt;

    // Save the list as a text file or an HTML page, print it.
    void txt();
    void HTML();
    void Imprimir();
    // Opens the dialog on the selected appointment. Does nothing without a
    // selected row; a row that cannot be read is reported.
    void editar();
    // Every appointment, "Exibindo todos os compromissos".
    void Carregartudo();
    // The appointments between the two date boxes; both must hold a date.
    void Carregarfiltro();
    // Removes the selected appointment after the question; then the full list.
    void remover();
    // Opens the dialog for a new appointment.
    void adicionar();
    // Alt+key from the list, the date boxes and the two buttons: A, E, R
    // (and I, S, T for the outputs), each as its pop-up item.
    void atalhos(int key);
    // A tool-bar click: the key compared exactly.
    void botao(const QString &chave);

    // The day the shown counts are against.
    QDate hoje() const { return hoje_; }

private:
    void carregar(const QString &cabecalho, const std::function<data::Recordset(data::Database &)> &consulta);

    campos::Campos *campos_;
    QDate hoje_;
};

// "Compromissos" of the main menu and tool bar: shows the window (loading
// it on first use) and puts the focus on its first date box.
void mostrarcompromissos();
