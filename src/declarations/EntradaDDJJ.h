#pragma once
// The checks of the entry of a new monthly declaration: each field on
// Enter, the whole entry on "Siguiente >>", the change a rectifying
// declaration must show, and whether the month's moratorium instalment fits
// the voucher.  The checks read the boxes' texts and the database; they
// return the message and the field to correct, and never write.

#include <QString>

namespace torven {

class declaracionjurada;
class moratoria;
class CuotaMoratoria;

// The fields of the entry window a check may send the user back to.  The
// first six are the focus codes of the entry check.
enum class CampoEntrada {
    Ninguno = 0,
    FechaPagoDia = 1,
    CantCargDoc = 2,
    ImporteTotRem = 3,
    Salir = 4,
    FechaPresDia = 5,
    CantCargDocSubvencionados = 6,
    AportePersonalText = 7,
    AportePatronalText = 8,
    FechaPagoAnio = 9,
    FechaPresAnio = 10,
};

struct ResultadoEntrada {
    bool ok = true;
    QString msg;
    CampoEntrada foco = CampoEntrada::Ninguno;
    QString titulo;  // the message box's title when it is not the usual one
    static ResultadoEntrada bien() { return {}; }
    static ResultadoEntrada mal(const QString& m, CampoEntrada f, const QString& t = {}) { return {false, m, f, t}; }
};

// The texts of the entry's boxes.
struct TextosEntrada {
    QString pagoDia, pagoMes, pagoAnio;
    QString cargos, cargosSubv, remuneraciones, personal, patronal;
    QString presDia, presMes, presAnio;
};

// The payment date: a four-digit year, a date the obligation admits, not
// before today, with an interest index.
ResultadoEntrada validarFechaPago(const declaracionjurada& dj, const TextosEntrada& t);

// The whole entry, as "Siguiente >>" checks it.
ResultadoEntrada validarDatos(const declaracionjurada& dj, const TextosEntrada& t);

// A rectifying declaration must change the posts, the subsidised posts or
// the remunerations of the confirmed declaration of the type before it
// (unless it is a further payment of a confirmed one of its own type).
bool ValidarCargosYTotalRemuneracion(const declaracionjurada& dj, int cargos, int cargosSubv, double totremun);

// The instalment's balances fit the voucher, and a closed school declares no
// amounts.  Always true when the school is not adhered.
ResultadoEntrada validarSaldosCuota(const moratoria& mor, const CuotaMoratoria& cuota, double remuneraciones,
                                    double personal, double patronal);

// The check of one field when Enter is pressed in it (payment date and
// presentation date boxes by their index 0-2).  The accepted field lets the
// focus move on.
enum class CampoEnter {
    FechaPago0, FechaPago1, FechaPago2, CantCargDoc, CantCargDocSubvencionados, ImporteTotRem,
    AportePersonalText, AportePatronalText, FechaPres0, FechaPres1, FechaPres2
};
ResultadoEntrada verificarAlEnter(CampoEnter campo, const declaracionjurada& dj, const TextosEntrada& t);

// The personal (16 %) or employer (12 %) contribution typed differs from the
// one computed on the remunerations, rounded to cents, by more than 0.50.
bool DifiereDelOptimo(double aporte, double optimo);

}  // namespace torven
