/*
 * Validates the data of a school form. ValidarDatos runs the full set of checks in a fixed order
 * and returns the first Falla, with its message and the field to focus. ChequeoDeEntrada, given a
 * field, runs only the checks chosen for that field, in chains; the first failure in any chain
 * ends the whole run. Whether the KORMADEL number is transferred (EsNroKormadelEspecial) decides
 * if a file number and filing date are required or forbidden. ProvisorioEnUso and the KORMADEL
 * lookups query the database.
 */
#include "registry/ReglasEscuela.h"

#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "registry/BusquedaConsulta.h"
#include "shell/Fechas.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

const QString kExpCompleto = QStringLiteral("ERROR: Ingrese el número de expediente completo.");
const QString kMesIncorrecto = QStringLiteral("ERROR: El mes de la fecha de caratulación es incorrecto.");
const QString kAnioCuatro = QStringLiteral("ERROR: Ingrese el año con cuatro dígitos.");
const QString kRuralidad = QStringLiteral("ERROR: Ingrese el tipo de ruralidad.");
const QString kResolNumero =
    QStringLiteral("ERROR: Ingrese el número de resolución que otorga la ruralidad al establecimiento.");
const QString kResolCompleto =
    QStringLiteral("ERROR: Ingrese el número completo de resolución que otorga la ruralidad al establecimiento.");
const QString kResolAnio =
    QStringLiteral("ERROR: Ingrese el año correspondiente al número de resolución con dos dígitos.");
const QString kSinExpediente =
    QStringLiteral("ERROR: Si no posee número de expediente tampoco posee fecha de caratulación.");
const QString kTelefono1 = QStringLiteral("ERROR: Ingrese los datos correspondiente al teléfono 1.");
const QString kAreaTelefono = QStringLiteral("ERROR: Ingrese el área correspondiente al número de teléfono.");
const QString kNumeroTelefono = QStringLiteral("ERROR: Ingrese el número de teléfono.");

// Sets only the message and focus field, leaving the other Falla members at their defaults;
// fallaTitulo also sets the window title.
Falla falla(const QString& texto, Campo foco) { return Falla{texto, foco}; }
Falla fallaTitulo(const QString& texto, Campo foco, const QString& titulo)
{
    Falla f{texto, foco};
    f.titulo = titulo;
    return f;
}

// A check: a failure or nothing.
using Chequeo = std::function<Resultado(const DatosEscuela&)>;

// Runs the checks of one chain in order; the first failure ends it.
Resultado cadena(const DatosEscuela& d, const std::vector<Chequeo>& chequeos)
{
    // Returns at the first check that gives a Falla; an empty chain passes.
    for (const auto& c : chequeos)
        if (auto r = c(d))
            return r;
    return std::nullopt;
}

// ---- the entry checks ----------------------------------------------------------
Resultado I1(const DatosEscuela& d, const QString& texto)
{
    // I1a, I1b and I1c share this empty-name test and differ only in the message text.
    if (Vacio(d.nombre))
        return falla(texto, Campo::NomEsc);
    return std::nullopt;
}
Resultado I1a(const DatosEscuela& d) { return I1(d, QStringLiteral("ERROR: Ingrese el nombre del establecimiento. ")); }
Resultado I1b(const DatosEscuela& d) { return I1(d, QStringLiteral("ERROR: Ingrese el nombre del establecimiento.")); }
Resultado I1c(const DatosEscuela& d) { return I1(d, QStringLiteral(" Ingrese el nombre del establecimiento. ")); }
Resultado I2(const DatosEscuela& d)
{
    // One of the two numbers is enough; the check fails only when both are blank.
    if (Vacio(d.provisorio) && Vacio(d.kormadel))
        return falla(
            QStringLiteral(" ERROR: Ingrese el número provisorio de VEM o el número de KORMADEL del establecimiento."),
            Campo::NumKormadel);
    return std::nullopt;
}
Resultado I3(const DatosEscuela& d)
{
    if (!d.hayDistrito)
        return falla(QStringLiteral("ERROR: Seleccione el distrito escolar de la lista desplegable."), Campo::DisEsc);
    return std::nullopt;
}
Resultado I4(const DatosEscuela& d)
{
    if (!d.hayNivel)
        return falla(QStringLiteral("ERROR: Seleccione el nivel de enseñanza de la lista desplegable."), Campo::NivEns);
    return std::nullopt;
}
Resultado I5(const DatosEscuela& d)
{
    // For a non-transferred KORMADEL number, this runs the whole file number and filing date check
    // of NroKormadelNoTransferido.
    if (TieneKormadel(d) && !KormadelTransferido(d))
        return NroKormadelNoTransferido(d);
    return std::nullopt;
}
Resultado E1(const DatosEscuela& d)
{
    // Fails when HayVaciosParciales holds for the file number parts.
    if (HayVaciosParciales(d.exp))
        return falla(kExpCompleto, Campo::NumExp0);
    return std::nullopt;
}
Resultado E2(const DatosEscuela& d)
{
    // E2 and E3 share a message but differ in focus. A date without a file number focuses the
    // first file part (E2); a file number without a date focuses the first date part (E3).
    if (TodosVacios(d.exp) && !TodosVacios(d.fecha))
        return falla(kSinExpediente, Campo::NumExp0);
    return std::nullopt;
}
Resultado E3(const DatosEscuela& d)
{
    if (TodosVacios(d.fecha) && !TodosVacios(d.exp))
        return falla(kSinExpediente, Campo::FechaCar0);
    return std::nullopt;
}
// R1 to R4, only for a rural school.
Resultado R1a4(const DatosEscuela& d)
{
    // A non-rural school passes. Otherwise the rurality type, the resolution number and its year
    // are needed in that order, and the year must be exactly 2 characters once trimmed: " 98 "
    // passes, "1998" fails.
    if (!d.rural)
        return std::nullopt;
    if (Vacio(d.ruralidad))
        return falla(kRuralidad, Campo::NroRuralidad);
    if (Vacio(d.resol[0]))
        return falla(kResolNumero, Campo::NroResol0);
    if (Vacio(d.resol[1]))
        return falla(kResolCompleto, Campo::NroResol1);
    if (d.resol[1].trimmed().length() != 2)
        return falla(kResolAnio, Campo::NroResol1);
    return std::nullopt;
}
Resultado D1(const DatosEscuela& d)
{
    if (Vacio(d.calle))
        return falla(QStringLiteral(" ERROR: Ingrese el nombre de la calle."), Campo::NomCalle);
    return std::nullopt;
}
Resultado D2(const DatosEscuela& d)
{
    if (!d.hayLocalidad)
        return falla(QStringLiteral("ERROR: Seleccione la localidad de la lista desplegable."), Campo::Loc);
    return std::nullopt;
}
Resultado D3(const DatosEscuela& d)
{
    if (Vacio(d.codPos)) {
        // The only check here that sets its own title and no icon.
        Falla f{QStringLiteral("ERROR: Ingrese el código postal de la localidad."), Campo::CodPos};
        f.titulo = QStringLiteral("TORVEN");
        f.icono = MsgIcon::None;
        return f;
    }
    return std::nullopt;
}
Resultado P1(const DatosEscuela& d)
{
    // P1 to P3 cover the three ways phone 1 can be incomplete: both parts blank, area without
    // number, and number without area.
    if (Vacio(d.area1) && Vacio(d.tel1))
        return falla(kTelefono1, Campo::AreaTel1);
    return std::nullopt;
}
Resultado P2(const DatosEscuela& d)
{
    if (!Vacio(d.area1) && Vacio(d.tel1))
        return falla(kTelefono1, Campo::NumTel1);
    return std::nullopt;
}
Resultado P3(const DatosEscuela& d)
{
    if (Vacio(d.area1) && !Vacio(d.tel1))
        return falla(kTelefono1, Campo::AreaTel1);
    return std::nullopt;
}
Resultado P4(const DatosEscuela& d)
{
    // Same condition as P3 with another message and a title.
    if (Vacio(d.area1) && !Vacio(d.tel1))
        return fallaTitulo(kAreaTelefono, Campo::AreaTel1, QStringLiteral("TORVEN"));
    return std::nullopt;
}
Resultado P5(const DatosEscuela& d)
{
    // P5 to P8 each test one field alone, without regard to the other part of its phone.
    if (Vacio(d.area1))
        return fallaTitulo(kAreaTelefono, Campo::AreaTel1, QStringLiteral("TORVEN"));
    return std::nullopt;
}
Resultado P6(const DatosEscuela& d)
{
    if (Vacio(d.tel1))
        return falla(kNumeroTelefono, Campo::NumTel1);
    return std::nullopt;
}
Resultado P7(const DatosEscuela& d)
{
    if (Vacio(d.area2))
        return fallaTitulo(kAreaTelefono, Campo::AreaTel2, QStringLiteral("TORVEN"));
    return std::nullopt;
}
Resultado P8(const DatosEscuela& d)
{
    if (Vacio(d.tel2))
        return fallaTitulo(kNumeroTelefono, Campo::NumTel2, QStringLiteral("  TORVEEN"));
    return std::nullopt;
}
// K1 to K3: the file number of a registry number that is not transferred.
Resultado K1a3(const DatosEscuela& d)
{
    // Runs only for a present, non-transferred KORMADEL number. The first file part must be
    // filled, then the second, and the third must be exactly 2 characters once trimmed.
    if (!TieneKormadel(d) || KormadelTransferido(d))
        return std::nullopt;
    const QString k2 =
        QStringLiteral("ERROR: Ingrese el número de expediente completo correspondiente al número de KORMADEL ingresado.");
    if (Vacio(d.exp[0]))
        return falla(
            QStringLiteral("ERROR: Ingrese el número de expediente correspondiente al número de KORMADEL ingresado."),
            Campo::NumExp0);
    if (Vacio(d.exp[1]))
        return falla(k2, Campo::NumExp1);
    if (Vacio(d.exp[2]) || d.exp[2].trimmed().length() != 2)
        return falla(k2, Campo::NumExp2);
    return std::nullopt;
}
Resultado K4(const DatosEscuela& d)
{
    // K4, K5 and K6 fail for any present transferred KORMADEL number whatever the other fields
    // hold, so a chain that reaches one of them with such a number stops there. K6 focuses
    // TipoConsulta1 for a rural school.
    if (TieneKormadel(d) && KormadelTransferido(d))
        return falla(QStringLiteral("ERROR: El número de KORMADEL ingresado no posee fecha de caratulación."),
                     Campo::TipoConsulta0);
    return std::nullopt;
}
Resultado K5(const DatosEscuela& d)
{
    if (TieneKormadel(d) && KormadelTransferido(d))
        return falla(QStringLiteral("ERROR: El número de KORMADEL ingresado no posee número provisorio de VEM."),
                     Campo::TipoConsulta0);
    return std::nullopt;
}
Resultado K6(const DatosEscuela& d)
{
    if (TieneKormadel(d) && KormadelTransferido(d))
        return falla(QStringLiteral("ERROR: El número de KORMADEL ingresado no posee número de expediente."),
                     d.rural ? Campo::TipoConsulta1 : Campo::TipoConsulta0);
    return std::nullopt;
}

const std::vector<Chequeo>& identidad()
{
    // Function-local statics are built once on first call and shared by every later call of
    // ChequeoDeEntrada.
    static const std::vector<Chequeo> c = {I1a, I2, I3, I4, I5};
    return c;
}
const std::vector<Chequeo>& expediente()
{
    static const std::vector<Chequeo> c = {E1, E2, E3, R1a4};
    return c;
}

}  // namespace

bool MesFueraDeRango(const QString& mes)
{
    // Takes the leading numeric value of the trimmed month, cut to int; "7" is in range, "0" and
    // "13" are out.
    const int m = int(ValorNumericoInicial(mes.trimmed()));
    return m < 1 || m > 12;
}

bool TieneKormadel(const DatosEscuela& d) { return !Vacio(d.kormadel); }

bool KormadelTransferido(const DatosEscuela& d) { return EsNroKormadelEspecial(d.kormadel.trimmed()); }

Resultado RangoKormadel(const DatosEscuela& d)
{
    const QString t = d.kormadel.trimmed();
    bool ok = false;
    // Read as 64 bits so a very long number is still caught. Text that is not a number, or any
    // value up to 32767, passes here. "40000" fails as an information notice with the Information
    // icon instead of an error.
    const qint64 v = t.toLongLong(&ok);
    if (ok && v > 32767) {
        Falla f{QStringLiteral(
                    "Atencion: el rango de valores permitidos para el Numero de kormadel es entre '00001' y '32767'"),
                Campo::NumKormadel};
        f.informacion = true;
        f.icono = MsgIcon::Information;
        return f;
    }
    return std::nullopt;
}

Resultado NroKormadelNoTransferido(const DatosEscuela& d)
{
    // Order: the three file parts (the third exactly 2 characters), then all three date parts
    // present, the month 1 to 12, a year of exactly 4 characters, and last the calendar test of
    // EsFechaValida.
    if (Vacio(d.exp[0]))
        return falla(kExpCompleto, Campo::NumExp0);
    if (Vacio(d.exp[1]))
        return falla(kExpCompleto, Campo::NumExp1);
    if (Vacio(d.exp[2]) || d.exp[2].trimmed().length() != 2)
        return falla(kExpCompleto, Campo::NumExp2);
    if (Vacio(d.fecha[0]) || Vacio(d.fecha[1]) || Vacio(d.fecha[2]))
        return falla(QStringLiteral("ERROR: El número de KORMADEL ingresado debe poseer fecha de caratulación."),
                     Campo::FechaCar0);
    if (MesFueraDeRango(d.fecha[1]))
        return falla(kMesIncorrecto, Campo::FechaCar1);
    if (d.fecha[2].trimmed().length() != 4)
        return falla(kAnioCuatro, Campo::FechaCar2);
    if (!EsFechaValida(d.fecha[0], d.fecha[1], d.fecha[2]))
        return falla(QStringLiteral("ERROR: La fecha de caratulación es incorrecta."), Campo::FechaCar0);
    return std::nullopt;
}

Resultado NroKormadelTransferido(const DatosEscuela& d)
{
    // The provisional number is rejected only when both letter and number are filled. File parts
    // are tested with isEmpty, without trimming, so a part holding only spaces counts as filled.
    // The date is rejected only when all three parts are filled.
    if (!Vacio(d.letra) && !Vacio(d.provisorio))
        return falla(
            QStringLiteral("ERROR: El número de KORMADEL ingresado no debe poseer número provisorio de VEM."),
            Campo::LetraText);
    for (const QString& e : d.exp)
        if (!e.isEmpty())
            return falla(QStringLiteral("ERROR: El número de KORMADEL ingresado no debe poseer número de expediente "
                                        "ni fecha de caratulación."),
                         Campo::NumExp0);
    if (!Vacio(d.fecha[0]) && !Vacio(d.fecha[1]) && !Vacio(d.fecha[2]))
        return falla(QStringLiteral("ERROR: El número de KORMADEL ingresado no debe poseer fecha de caratulación."),
                     Campo::FechaCar0);
    return std::nullopt;
}

bool ProvisorioEnUso(const QString& letra, const QString& digitos, qint32 exceptoUnidad)
{
    QVariantList valores;
    // The trimmed letter is joined to the digits, so "P" + "0012" matches any stored P12 spelling.
    // The unit number bound last leaves out that row; ValidarDatos passes 0 when adding.
    const QString condicion = CondicionProvisorio(QStringLiteral("nu_Prov_Vem"), letra.trimmed() + digitos, valores);
    valores << exceptoUnidad;
    return db().exists("SELECT 1 FROM UnidadAportante WHERE " + condicion + " AND nu_unidad <> ?", valores);
}

// Runs checks C1 to C31 in order and returns the first failure, or nothing when all pass.
Resultado ValidarDatos(const DatosEscuela& d)
{
    // C1
    if (Vacio(d.nombre))
        return falla(QStringLiteral("ERROR: Ingrese el nombre del establecimiento."), Campo::NomEsc);
    if (TieneKormadel(d)) {
        // Text that is not a number converts to 0. It first goes through the "already exists"
        // lookup of C2, then fails the zero check of C3.
        const int n = d.kormadel.trimmed().toInt();
        // C2
        const bool usado = d.modo == "A" ? ExisteNroKormadel(n) : NroKormadelRepetido(n, d.nuUnidad);
        if (usado)
            return falla(QStringLiteral("ERROR: Verifique el número de KORMADEL, ya existe."), Campo::NumKormadel);
        // C3
        if (n == 0) {
            Falla f{QStringLiteral(" ERROR: El número definitivo del establecimiento no puede ser CERO."),
                    Campo::NumKormadel};
            // vaciar names the field to be emptied along with the message.
            f.vaciar = Campo::NumKormadel;
            return f;
        }
    } else {
        // C4 to C7
        if (Vacio(d.letra))
            return falla(QStringLiteral("ERROR: Si el establecimiento no posee número de KORMADEL ingrese la letra del "
                                        "número provisorio."),
                         Campo::LetraText);
        if (Vacio(d.provisorio))
            return falla(QStringLiteral("ERROR: Si el establecimiento no posee número de KORMADEL ingrese el número "
                                        "provisorio de VEM ."),
                         Campo::NumProvVEM);
        // "000" and text that is not a number both convert to 0 and are rejected here, before the
        // database lookup.
        if (d.provisorio.trimmed().toInt() == 0) {
            Falla f{QStringLiteral(" ERROR: El número provisorio VEM el establecimiento no puede ser CERO."),
                    Campo::NumProvVEM};
            f.vaciar = Campo::NumProvVEM;
            return f;
        }
        if (ProvisorioEnUso(d.letra, d.provisorio, d.modo == "A" ? 0 : d.nuUnidad))
            return falla(QStringLiteral(" El número provisorio de VEM ya existe."), Campo::NumProvVEM);
    }
    // C8, C9
    if (auto r = I3(d))
        return r;
    if (auto r = I4(d))
        return r;
    // C10
    if (TieneKormadel(d)) {
        // C10 takes the forbidden-fields rules for a transferred number and the required-fields
        // rules otherwise.
        if (auto r = KormadelTransferido(d) ? NroKormadelTransferido(d) : NroKormadelNoTransferido(d))
            return r;
    }
    // C11 to C15
    if (!TodosVacios(d.exp)) {
        // Applies only when some file part is filled. Unlike NroKormadelNoTransferido, the day is
        // not checked on its own; it is only covered by the all-empty test and EsFechaValida.
        if (Vacio(d.exp[0]))
            return falla(kExpCompleto, Campo::NumExp0);
        if (Vacio(d.exp[1]))
            return falla(kExpCompleto, Campo::NumExp1);
        if (Vacio(d.exp[2]) || d.exp[2].trimmed().length() != 2)
            return falla(kExpCompleto, Campo::NumExp2);
        if (TodosVacios(d.fecha))
            return falla(QStringLiteral("ERROR: Ingrese la fecha de caratulación correspondiente al expediente."),
                         Campo::FechaCar0);
        if (Vacio(d.fecha[1]))
            return falla(QStringLiteral("ERROR: Ingrese el mes de la fecha de caratulación."), Campo::FechaCar1);
        if (MesFueraDeRango(d.fecha[1]))
            return falla(kMesIncorrecto, Campo::FechaCar1);
        if (d.fecha[2].trimmed().length() != 4)
            return falla(kAnioCuatro, Campo::FechaCar2);
        if (!EsFechaValida(d.fecha[0], d.fecha[1], d.fecha[2]))
            return falla(QStringLiteral("ERROR: La fecha de caratulación ingresada es incorrecta"), Campo::FechaCar0);
    }
    // C16 to C18
    if (d.rural) {
        if (Vacio(d.ruralidad))
            return falla(kRuralidad, Campo::NroRuralidad);
        if (Vacio(d.resol[0]))
            return falla(kResolNumero, Campo::NroResol0);
        if (Vacio(d.resol[1]))
            return falla(kResolCompleto, Campo::NroResol1);
        if (d.resol[1].trimmed().length() != 2)
            return fallaTitulo(kResolAnio, Campo::Ninguno, QStringLiteral("  TORVEEN"));
    }
    // C19
    if (!EsEmailValido(d.email))
        return falla(QStringLiteral("ERROR: El e-mail de contacto indicado es incorrecto, contiene caracteres "
                                    "inválidos o no fue especificado."),
                     Campo::Ninguno);
    // C20 to C24
    if (!Vacio(d.area1) && Vacio(d.tel1))
        return falla(QStringLiteral("ERROR: Ingrese el número del 1° teléfono."), Campo::NumTel1);
    if (Vacio(d.area1) && !Vacio(d.tel1))
        return falla(QStringLiteral("ERROR: Ingrese el código de area del 1° teléfono."), Campo::AreaTel1);
    if (!Vacio(d.area2) && Vacio(d.tel2))
        return falla(QStringLiteral("ERROR: Ingrese el número del 2° teléfono."), Campo::NumTel2);
    if (Vacio(d.area2) && !Vacio(d.tel2))
        return falla(QStringLiteral("ERROR: Ingrese el código de área del 2° teléfono."), Campo::AreaTel2);
    // Reached only when neither phone is half filled, so this fails exactly when both phones are
    // blank.
    if (Vacio(d.area1) && Vacio(d.tel1) && Vacio(d.area2) && Vacio(d.tel2))
        return falla(QStringLiteral("ERROR: Ingrese al menos un teléfono de contacto."), Campo::AreaTel1);
    // C25, C26
    if (Vacio(d.calle))
        return falla(QStringLiteral("ERROR: Ingrese el nombre de la calle."), Campo::NomCalle);
    // The Entre and Y fields must both be filled or both blank. The message lines are joined with
    // CRLF and indented 15 spaces.
    if (Vacio(d.entreIni) != Vacio(d.entreFin)) {
        const QString sangria(15, u' ');
        return falla(QStringLiteral("ERROR: Algunos de los datos del domicilio falta.\r\n") + sangria +
                         QStringLiteral("Usted ha llenado alguno de los campos 'Entre' e 'Y',\r\n") + sangria +
                         QStringLiteral("pero ha dejado el otro campo sin completar.\r\n") + sangria +
                         QStringLiteral("Por favor, complete los datos en el campo que falta."),
                     Campo::EntreIni);
    }
    // C27 to C29
    if (auto r = D2(d))
        return r;
    if (Vacio(d.codPos))
        return falla(QStringLiteral("ERROR: Ingrese el código postal."), Campo::CodPos);
    if (!d.hayPartido)
        return falla(QStringLiteral("ERROR: Seleccione el partido de la lista desplegable."), Campo::Par);
    // C30
    if (const auto f = FechaDeDiaMesAnio(d.fecha[0], d.fecha[1], d.fecha[2]); f && *f > Clock::today())
        return falla(QStringLiteral("ERROR: La fecha de caratulación no puede ser superior a la fecha de carga."),
                     Campo::FechaCar0);
    // C31
    if (!NoEsCeroNiNegativo(d.kormadel))
        return falla(QStringLiteral("ERROR: El numero de Kormadel no puede ser cero.\r\nIngrese un numero valido."),
                     Campo::NumKormadel);
    return std::nullopt;
}

Resultado ChequeoDeEntrada(const DatosEscuela& d, Campo e, bool* letraP)
{
    // Cleared on every call; set true only for LetraText when the name is present and the letter
    // blank.
    if (letraP)
        *letraP = false;
    const bool modoA = d.modo == "A";
    std::vector<std::vector<Chequeo>> cadenas;
    // The identity chain without I5, plus the given checks, so the full file/date check of a
    // non-transferred number is left out.
    const auto identidadMas = [](std::vector<Chequeo> extra) {
        std::vector<Chequeo> c = {I1a, I2, I3, I4};
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    };
    switch (e) {
    // The name field, and any field with no case, runs no checks.
    case Campo::NomEsc:
        break;
    case Campo::NumKormadel:
        cadenas = {{I1b}};
        break;
    case Campo::LetraText:
        // I1b runs first on its own so letraP is set only after the name passes.
        if (auto r = I1b(d))
            return r;
        if (Vacio(d.letra) && letraP)
            *letraP = true;
        cadenas = {{K5}};
        break;
    case Campo::NumProvVEM:
        cadenas = {{I1c, K5}};
        break;
    case Campo::DisEsc:
        cadenas = {{I1a, I2}};
        break;
    case Campo::NivEns:
        cadenas = {{I1c, I2, I3}};
        break;
    case Campo::NumExp0:
    case Campo::NumExp1:
    case Campo::NumExp2:
        cadenas = {{I1c, I2, I3, I4, K6}};
        break;
    case Campo::FechaCar0:
    case Campo::FechaCar1:
    case Campo::FechaCar2:
        // The first chain checks name, numbers, the file number of a non-transferred KORMADEL
        // (K1a3), then stops a transferred one (K4). The second checks district, level and a
        // partial file number.
        cadenas = {{I1a, I2, K1a3, K4}, {I3, I4, E1}};
        break;
    case Campo::TipoConsulta0:
    case Campo::TipoConsulta1:
    case Campo::NroRuralidad:
        cadenas = {identidad(), {E1, E2, E3}};
        break;
    case Campo::NroResol0:
        // Requires the rurality type before the resolution number, whether or not the school is
        // rural.
        cadenas = {identidad(), {E1, E2, E3, [](const DatosEscuela& x) -> Resultado {
                                     if (Vacio(x.ruralidad))
                                         return falla(kRuralidad, Campo::NroRuralidad);
                                     return std::nullopt;
                                 }}};
        break;
    case Campo::NroResol1:
        cadenas = {identidad(), {E1, E2, E3, [](const DatosEscuela& x) -> Resultado {
                                     if (Vacio(x.resol[0]))
                                         return falla(QStringLiteral("ERROR: Ingrese el número completo de resolución "
                                                                     "correspondiente a la ruralidad."),
                                                      Campo::NroResol0);
                                     return std::nullopt;
                                 }}};
        break;
    case Campo::Email:
    case Campo::AreaTel1:
    case Campo::NomCalle:
        cadenas = {identidad(), expediente()};
        break;
    case Campo::NumTel1:
        cadenas = {identidadMas({E1, E2, E3, R1a4})};
        // Only in mode "A" is phone 1's area checked here.
        if (modoA)
            cadenas.push_back({P4});
        break;
    case Campo::Fax1:
        cadenas = {identidadMas({E2, E3, R1a4}), {P5, P6}};
        break;
    case Campo::AreaTel2:
        cadenas = {identidadMas({E1, E2, E3, R1a4})};
        if (modoA)
            cadenas.push_back({P1, P2});
        break;
    case Campo::NumTel2:
        cadenas = {identidad(), expediente()};
        if (modoA)
            cadenas.push_back({P1, P2, P3, P7});
        break;
    case Campo::Fax2: {
        // Identity and the date/rurality checks run first. A phone 1 failure from P1 or P2 is
        // marked bloquearTelefono2. Then P7 and P8 check phone 2.
        for (const auto& c : std::vector<std::vector<Chequeo>>{identidad(), {E2, E3, R1a4}})
            if (auto r = cadena(d, c))
                return r;
        if (auto r = cadena(d, {P1, P2})) {
            r->bloquearTelefono2 = true;
            return r;
        }
        cadenas = {{P7, P8}};
        break;
    }
    case Campo::Numero:
    case Campo::Medio:
    case Campo::EntreIni:
    case Campo::EntreFin:
        cadenas = {identidad(), expediente(), {D1}};
        break;
    case Campo::Loc:
        // With a KORMADEL number, the full identity chain including I5 runs but no file checks.
        // Without it, the file and rurality checks run instead.
        if (TieneKormadel(d))
            cadenas = {{I1a, I2, I3, I4, I5}, {D1}};
        else
            cadenas = {identidadMas({E1, E2, E3, R1a4}), {D1}};
        break;
    case Campo::CodPos:
        cadenas = {identidad(), expediente(), {D1, D2}};
        break;
    case Campo::Par:
        cadenas = {identidad(), expediente(), {D1, D3}};
        break;
    default:
        break;
    }
    // Chains run in the order listed, and the first failure from any of them is returned.
    for (const auto& c : cadenas)
        if (auto r = cadena(d, c))
            return r;
    return std::nullopt;
}

}  // namespace torven
