#pragma once
// The due-today alert: the payables and receivables that fall due today and
// are still pending, in two tabs. It shows itself only when there is one.
#include "data/db.h"
#include "platform/form.h"

#include <QDate>

class ListView;
class QLabel;
class QTabWidget;

class frmalerta : public Form {
    Q_OBJECT
public:
    frmalerta();

    // Fills both lists; shows the window when a row was found, otherwise
    // releases it. Reads on the open connection; a failed read throws
    // data::DbError and leaves the window hidden.
    void VerificarVencimentos();
    // The read of one list: `tabela` "pagar" or "receber", `hoje` stored.
    static data::Database::Leitura consulta(const QString &tabela, const QString &hoje);

    QLabel *Label1;
    QTabWidget *XTab1;
    ListView *lstpagar;
    ListView *lstreceber;
};
