#pragma once
// The checks of the fines-only entry (payment date, posts, presentation
// date): each box on Enter, and the whole entry on "Siguiente >>".  The
// checks shared with the monthly entry (the payment date's year, the
// obligation, today and the interest index) are those of
// declarations/EntradaDDJJ.  They read the boxes' texts and the database,
// return the message, how it is shown and the box to correct, and never write.

#include <QString>

#include "platform/MessageService.h"

namespace torven {

class declaracionjurada;

// The boxes of the entry window a check may send the user back to.
enum class CampoMulta { Ninguno, FechaPago0, FechaPago1, FechaPago2, CantCargDoc, FechaPres0, FechaPres1, FechaPres2 };

struct TextosMulta {
    QString pagoDia, pagoMes, pagoAnio;
    QString cargos;
    QString presDia, presMes, presAnio;
};

struct ResultadoMulta {
    bool ok = true;
    QString msg;
    CampoMulta foco = CampoMulta::Ninguno;   // Ninguno: the focus stays
    QString titulo = kTitle;
    MsgIcon icono = MsgIcon::Exclamation;
    static ResultadoMulta bien() { return {}; }
    static ResultadoMulta mal(const QString& m, CampoMulta f, const QString& t = kTitle,
                              MsgIcon i = MsgIcon::Exclamation)
    {
        return {false, m, f, t, i};
    }
};

// Enter in one box (`campo` is the box itself): blank parts of a date, the
// payment date's checks in its year box, blank posts, a presentation date
// that is none (the focus then goes back to its day box).
ResultadoMulta verificarAlEnterMulta(CampoMulta campo, const declaracionjurada& dj, const TextosMulta& t);

// The first step of "Siguiente >>": the payment date (a date the obligation
// admits, not before today, with an interest index), then the posts typed,
// then the presentation date.
ResultadoMulta validarFechaPagoMulta(const declaracionjurada& dj, const TextosMulta& t);

// The entered data against the period (month code and year): all data
// present, a payment date of positive parts, the period's due date known and
// the payment on or after it.
ResultadoMulta ValidacionDatos(const TextosMulta& t, int codigo, int anio);

}  // namespace torven
