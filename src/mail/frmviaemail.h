#pragma once
// The e-mail window: the statistics panel and the report panel, each sending
// the chosen ledgers to the user's own address; the login window and the
// sending window shown on top of it.
#include "mail/mensagem.h"
#include "mail/remetente.h"
#include "mail/smtp.h"
#include "platform/form.h"

class DateBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace campos {
class Campos;
}

class frmviaemail : public Form {
    Q_OBJECT
public:
    frmviaemail();

    // The two senders: check the panel, save name, address and server, build
    // the body (and the attachment), send and report the outcome. A click
    // while a send is under way is ignored.
    void enviarEstatisticas();
    void enviarRelatorio();

    // Include flags the senders set from their panel.
    bool incluirpagar = false, incluirreceber = false, incluirbancario = false;

    QWidget *picestatisticas;
    QCheckBox *chkpagarest, *chkreceberest, *chkbancarioest, *chkpordatasest;
    DateBox *cbodata1est, *cbodata2est;
    QLineEdit *txtnome2, *txtemail2, *txtservidor2;
    QPushButton *cmdenviar2, *cmdlogin2;

    QWidget *picret;
    QCheckBox *chkpagar, *chkreceber, *chkbancario, *chkpordata;
    DateBox *cboinicioret, *cbofinalret;
    QRadioButton *opttodosret, *optpendentesret, *optconcluidosret;
    QLineEdit *txtnome, *txtemail, *txtservidor;
    QPushButton *cmdenviarret, *cmdlogin1, *cmdaviso;

    // Tests: the CA bundle the transport trusts besides the system's, and
    // shorter limits of the send.
    QString arquivoCa;
    mail::Limites limites;

private:
    struct Painel;
    Painel painel(bool relatorio) const;
    // The checks, the password and the saves shared by both senders; false
    // when the send stops here.
    bool preparar(const Painel &p, QString *senhaLogin);
    void entregar(bool relatorio, const QString &assunto, const QString &html, const QList<mail::Anexo> &anexos,
                  const QString &senhaLogin, const QString &titulo, const QString &texto);
    bool enviando_ = false;
    campos::Campos *campos_;
};

// The launchers of the "Via e-mail" menu: show the window on its panel, with
// its fields filled from the settings.
void abrirestatisticasemail();
void abrirrelatorioemail();

// The login window: the SMTP user name (a setting) and its password (keyring
// or memory, never a setting).
class frmconfloginemail : public Form {
    Q_OBJECT
public:
    frmconfloginemail();
    void salvar();

    QLineEdit *txtnome, *txtsenha;
    QPushButton *cmdsalvar;
};

// The sending window, on top while the mail goes.
class frmenviando : public Form {
    Q_OBJECT
public:
    frmenviando();
    QLabel *lbltexto;
};
