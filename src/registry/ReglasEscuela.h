#pragma once
// The rules of the school window, on a plain copy of what the window holds,
// so that they can be run and tested without a screen.  Each rule that fails
// gives its message and the field that gets the focus; the window shows the
// message and moves the focus.

#include <QString>
#include <array>
#include <optional>

#include "platform/MessageService.h"
#include "shell/GruposControles.h"  // TodosVacios, HayVaciosParciales on the texts

namespace torven {

// The fields of the school window (the items of the three-box groups separately).
enum class Campo {
    Ninguno,
    NomEsc, NumKormadel, LetraText, NumProvVEM, DisEsc, NivEns,
    NumExp0, NumExp1, NumExp2, FechaCar0, FechaCar1, FechaCar2,
    TipoConsulta0, TipoConsulta1, NroRuralidad, NroResol0, NroResol1,
    Email, AreaTel1, NumTel1, Fax1, AreaTel2, NumTel2, Fax2,
    NomCalle, Numero, Medio, EntreIni, EntreFin, Loc, CodPos, Par, Alta
};

// What the window holds.
struct DatosEscuela {
    QString modo = "A";         // "A", "M" or "B"
    qint32 nuUnidad = 0;        // the school being modified (mode "M")
    QString nombre;
    QString kormadel;
    QString letra;              // the chosen letter; empty when none
    QString provisorio;         // the digits
    bool hayDistrito = false;
    bool hayNivel = false;
    std::array<QString, 3> exp;
    std::array<QString, 3> fecha;   // day, month, year
    bool rural = false;
    QString ruralidad;
    std::array<QString, 2> resol;
    QString email;
    QString area1, tel1, area2, tel2;
    QString calle, numero, entreIni, entreFin;
    bool hayLocalidad = false;
    QString codPos;
    bool hayPartido = false;
};

// A rule that failed: the message (with its title and icon), the field to
// focus (Ninguno: the focus stays) and a field that the rule empties.
struct Falla {
    QString texto;
    Campo foco = Campo::Ninguno;
    QString titulo = kTitle;
    MsgIcon icono = MsgIcon::Exclamation;
    Campo vaciar = Campo::Ninguno;
    bool bloquearTelefono2 = false;   // the second telephone's boxes get locked
    bool informacion = false;         // shown in the information window
};
using Resultado = std::optional<Falla>;

// --- shared tests ---------------------------------------------------------------
// The month box's whole value is outside 1 to 12.
bool MesFueraDeRango(const QString& mes);

// The school holds a registry number; and that number is a transferred one.
bool TieneKormadel(const DatosEscuela& d);
bool KormadelTransferido(const DatosEscuela& d);

// A registry number above 32767 (five digits at most can be typed).
Resultado RangoKormadel(const DatosEscuela& d);

// The rules of a registry number that is not transferred (complete file
// number, complete and valid filing date), and of a transferred one (no
// provisional number, no file number, no filing date).
Resultado NroKormadelNoTransferido(const DatosEscuela& d);
Resultado NroKormadelTransferido(const DatosEscuela& d);

// True when another school holds the provisional number: the same letter
// and the same numeric value of the digits ("P123" and "P0123" are one
// number).  exceptoUnidad is the school being modified (0: none).
bool ProvisorioEnUso(const QString& letra, const QString& digitos, qint32 exceptoUnidad);

// The ordered complete check run before saving.
Resultado ValidarDatos(const DatosEscuela& d);

// The checks run when a field is entered: the earlier fields it depends on.
// `letraP` is set when the letter combo, entered empty after a name, takes
// the letter "P".  Only the first failure is given.
Resultado ChequeoDeEntrada(const DatosEscuela& d, Campo entrado, bool* letraP = nullptr);

}  // namespace torven
