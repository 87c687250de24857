#pragma once
// The kinds of custom report and what their panels of the custom report
// window hold: the date basis, the filter check boxes with the controls each
// one switches, the sort options with the only ORDER BY clauses a report may
// use, and the report that the panel's "Visualizar na tela" runs. The window
// is built from this table; a report kind is added by filling its row.
#include <vector>

class frmconfrelatorio;

namespace confrelatorio {

enum class Tipo { Pagar, Receber, Movimento, Estoque };
inline constexpr Tipo kTipos[] = {Tipo::Pagar, Tipo::Receber, Tipo::Movimento, Tipo::Estoque};

// A filter: its check box and the controls the box enables while ticked.
struct Filtro {
    enum Tipo {
        Datas,   // the two date boxes `controles[0]`, `controles[1]` under "Mostrar apenas dados entre:"
        Estatus, // the frame `controles[0]` with "Apenas Concluído" `[1]` (selected) and "Apenas Pendente" `[2]`
        Caixa,   // the combo box `controles[0]`
    };
    const char *chk, *legenda, *dica;
    Tipo tipo;
    std::vector<const char *> controles; // in the order the check box switches them
    // Caixa only: the box's first text and tool tip, and whether it takes
    // only a name picked from its list (typing is discarded).
    const char *texto = nullptr, *dicacaixa = nullptr;
    bool sopicklist = false;
};

// A sort option of "Organizar dados por" and the clause it gives; `clausula2`
// (when set) is the clause while the second "Baseado em:" option is selected.
struct Ordem {
    const char *opt, *legenda, *clausula, *clausula2 = nullptr;
};

// What "Visualizar na tela" of a panel runs. It reads the panel's controls,
// sets the window's `orderbyrelatorio` and `ordemrelatorio` (through
// `frmconfrelatorio::ordenar`) and `campodata`, and fills the report window.
using Relatorio = void (*)(frmconfrelatorio &);

struct Painel {
    const char *pic, *titulo;
    // "Baseado em:": the first option is selected; `base2ativa` false keeps
    // the second disabled for good.
    const char *optbase1, *base1, *optbase2, *base2;
    bool base2ativa;
    std::vector<Filtro> filtros; // top to bottom
    std::vector<Ordem> ordens;   // top to bottom; the first is selected
    const char *optasc, *optdesc, *cmdnatela, *cmdcancelar;
    // Null until the kind's report exists: the button is then disabled.
    Relatorio relatorio = nullptr;
};

const Painel &painel(Tipo t);

} // namespace confrelatorio
