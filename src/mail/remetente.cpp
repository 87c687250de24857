/*
 * Checks the panel's fields before any send and writes the report mail's HTML body, in the user's
 * language. checarCampos returns the first refusal it finds, or an empty text; corpoRelatorio
 * escapes every user-typed value it places in the HTML.
 */
#include "mail/remetente.h"

#include "mail/mensagem.h"
#include "mail/smtp.h"

namespace mail {

namespace {
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

QString checarCampos(const Campos &c)
{
    // Dates count only when the date filter is on, and they are checked before any other field.
    if (c.porDatas && (c.data1.trimmed().isEmpty() || c.data2.trimmed().isEmpty()))
        return u8("A data inicial e a data final devem ser preenchidas!");
    // Blank fields collect into one message: an empty server and name give "Os campos Servidor Seu
    // Nome  devem ser preenchidos.".
    QString falta;
    if (c.servidor.trimmed().isEmpty())
        falta += u8("Servidor ");
    if (c.nome.trimmed().isEmpty())
        falta += u8("Seu Nome ");
    if (c.email.trimmed().isEmpty())
        falta += u8("Seu E-mail ");
    if (!falta.isEmpty())
        return u8("Os campos ") + falta + u8(" devem ser preenchidos.");
    // Control characters are tested first; lerServidor then refuses spaces, "/", "@" and ports
    // outside 1 to 65535.
    if (temControle(c.servidor) || !lerServidor(c.servidor).valido)
        return u8("O campo Servidor não é válido: use \"servidor\" ou \"servidor:porta\".");
    if (temControle(c.nome))
        return u8("O campo Seu Nome contém caracteres inválidos.");
    if (!enderecoAceito(c.email))
        return u8("O campo Seu E-mail contém caracteres inválidos.");
    return {};
}

QString corpoRelatorio(const PedidoRelatorio &p, const QDate &hoje)
{
    QString s = u8("<p><font face='Verdana' style='font-size: 11pt'>");
    // The name and the dates are escaped so a typed "<" cannot become markup.
    s += u8("<b>Olá </b>") + p.nome.toHtmlEscaped() + u8(",<br><br>");
    s += u8("Segue em anexo o relatório que foi enviado pelo senhor através do software "
            "Fenvora.<br><br> Obrigado por utilizar nossos softwares!<br><br>");
    s += u8("Os dados no arquivo em anexo foram filtrados de acordo com a sua preferência, segue "
            "abaixo os dados filtrados:<br><br>");
    if (p.porDatas)
        s += u8("<b>Filtrados entre as datas:</b> ") + p.data1.toHtmlEscaped() + u8(" e ") + p.data2.toHtmlEscaped() +
             u8("<br>");
    switch (p.situacao) {
    case Situacao::Pendentes:
        s += u8("<b>Filtrados por estatus:</b> Somente contas Pendentes<br>");
        break;
    case Situacao::Concluidos:
        s += u8("<b>Filtrados por estatus:</b> Somente contas Concluídas<br>");
        break;
    case Situacao::Todos:
        s += u8("<b>Filtrados por estatus:</b> Todas as contas (concluídas e pendentes)<br>");
        break;
    }
    s += u8("<b>Dados incluídos:</b>");
    // The labels follow the order of livros, and each chosen one is appended in that order.
    static const char *nomes[] = {" Contas a pagar / ", "Contas a receber / ", "Movimento bancario"};
    for (int i = 0; i < 3; ++i)
        if (p.livros[size_t(i)])
            s += u8(nomes[i]);
    s += u8("<hr><br> Gerado dia: ") + fmt::longDate(hoje) + u8("<br><br> Fenvora<br> ") + siteFabricante();
    return s;
}

} // namespace mail
