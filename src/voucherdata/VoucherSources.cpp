/*
 * Gathers the values that voucher headers and bar codes need from the program's declaration,
 * school and currency objects. A local helper fetches a declaration's school and throws
 * VoucherError when there is none, so every function here that starts from a declaration fails the
 * same way. voucherSchoolOf copies a school and its address into a VoucherSchool, which the
 * VoucherSchool overloads of ArmarEncabezadoEscuela and ArmarBoletaPlan consume. The two bar-code
 * builders take their version code from the program state.
 */
#include "voucherdata/VoucherSources.h"

#include "computation/declaracionjurada.h"
#include "computation/moneda.h"
#include "registry/unidadAportante.h"
#include "shell/ProgramState.h"

namespace torven {

namespace {

const unidadAportante& schoolOf(const declaracionjurada& dec)
{
    const auto u = dec.GetUnidad();
    if (!u)
        throw VoucherError(QStringLiteral("ERROR: No se puede generar el comprobante: la declaración no tiene establecimiento."));
    return *u;
}

}  // namespace

SchoolCode schoolCodeFor(const declaracionjurada& dec)
{
    const unidadAportante& u = schoolOf(dec);
    // Forwards to the overload that works from the KORMADEL and provisional numbers, so both
    // bar-code builders identify the school the same way.
    return schoolCodeFor(u.GetNroKormadel(), u.GetNroProvisorio());
}

VoucherSchool voucherSchoolOf(const unidadAportante& u)
{
    VoucherSchool s;
    s.nombre = u.GetNombre();
    s.nroKormadel = u.GetNroKormadel();
    s.nroProvisorio = u.GetNroProvisorio();
    s.nivelEnsenanza = u.GetNivelEnseñanza();
    s.nroExpediente = u.GetNroExpediente();
    s.fechaCaratulacion = u.GetFechaCaratulacion();
    s.distrito = u.GetDistrito();
    s.clasificacion = u.GetClasificacion();
    // A school without an address leaves every address field of the result default-constructed.
    if (const auto d = u.GetDomicilio()) {
        s.mail = d->getmail();
        s.calle = d->getCalle();
        s.numero = d->getNumero();
        s.medio = d->getMedio();
        s.entre1 = d->getEntre1();
        s.entre2 = d->getEntre2();
        s.localidad = d->getlocalidad();
        s.postal = d->getpostal();
        s.partido = d->getpartido();
        s.area1 = d->getarea1();
        s.telefono1 = d->getTelefono1();
        s.fax1 = d->getFax1();
    }
    return s;
}

void ArmarEncabezadoEscuela(VoucherRow& row, const unidadAportante& u, MailRule mail)
{
    ArmarEncabezadoEscuela(row, voucherSchoolOf(u), mail);
}

void ArmarBoletaPlan(VoucherRow& tabla)
{
    // Reads the program's current declaration; its school is checked separately below, so the two
    // failures have their own messages.
    const auto& dec = state().ddjjActual;
    if (!dec)
        throw VoucherError(QStringLiteral("ERROR: No hay declaración en curso para armar el comprobante."));
    ArmarBoletaPlan(tabla, voucherSchoolOf(schoolOf(*dec)));
}

DeclaracionBarData datosBarraDDJJ(const declaracionjurada& dec, const moneda& mon, double qtAp, int medioPago)
{
    DeclaracionBarData d;
    d.codigoVersion = state().codigoVersion;
    d.school = schoolCodeFor(dec);
    d.tipoDj = dec.GetNroTipoDeclaracion();
    d.cdMes = dec.getmes();
    d.anio = dec.getanio();
    d.cargos = dec.getCargos();
    // The personal contribution comes from the caller's voucher row, not from the declaration.
    d.aportePersonal = qtAp;
    d.saldoAFavor = dec.getSaldoAFavor();
    d.medioPago = medioPago;
    d.importeMulta = mon.GetImporteMulta();
    d.fechaPago = dec.GetFechaPago();
    d.importe = mon.GetImporte();
    return d;
}

TasaBarData datosBarraTasa(const declaracionjurada& dec, double tasa, int medioPago, const QDate& fechaPago)
{
    TasaBarData t;
    t.codigoVersion = state().codigoVersion;
    t.school = schoolCodeFor(dec);
    t.tasa = tasa;
    t.medioPago = medioPago;
    t.fechaPago = fechaPago;
    return t;
}

}  // namespace torven
