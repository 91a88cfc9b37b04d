/*
 * Reads a school row, and the names its codes stand for, into a school record and its address,
 * under one of two rule sets that differ in file number, filing date and telephones. Deletion
 * loads the school first, then removes its rows and its vouchers inside one transaction that
 * commits only after the last delete.
 */
#include "registry/UnidadAportanteDao.h"

#include "platform/Database.h"
#include "platform/Fallas.h"

namespace torven {

namespace {

QDate fechaCaratulacion(const Row& r)
{
    // A Null or unreadable filing date falls back to 31/12/1899, the date a new record carries.
    const QDate f = r.date("dt_caratulacion");
    return f.isValid() ? f : unidadAportante::fechaInicial();
}

// A stored telephone number counts as present when it is not Null, not an
// empty text and, read as a number, not 0.
bool telefonoPresente(const Row& r, const QString& col)
{
    if (r.isNull(col))
        return false;
    const QString t = r.text(col).trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return !(ok && v == 0);
}

QString lookupText(const QString& sql, const QVariant& key, const QString& col)
{
    // A code that is missing from its table leaves the name empty.
    const auto r = db().first(sql, {key});
    return r ? r->text(col) : QString();
}

}  // namespace

void CargarEnUnidad(unidadAportante& u, qint32 nroUnidad, ReglasCarga reglas)
{
    const auto row = db().first("SELECT * FROM UnidadAportante WHERE nu_unidad = ?", {nroUnidad});
    if (!row)
        throw DbError(QStringLiteral("No existe el establecimiento número %1.").arg(nroUnidad));
    const Row& r = *row;
    const auto dom = u.GetDomicilio();

    u.SetClasificacion(r.text("ds_Clasificacion"));
    // Rural number and resolution are read only for the exact text "RURAL"; any other
    // classification keeps what the record already held.
    if (r.text("ds_Clasificacion") == QLatin1String("RURAL")) {
        u.SetNroRural(quint8(r.integer("nu_rural")));
        u.SetNroResolucion(r.text("nu_resolucion"));
    }
    u.SetNroUnidad(qint32(r.integer("nu_unidad")));
    u.SetNombre(r.text("ds_nombre"));
    u.SetNroProvisorio(r.text("nu_prov_vem"));
    u.SetNroKormadel(qint32(r.integer("nu_kormadel")));

    const QString expediente = r.text("nu_expediente");
    const bool conExpediente = !expediente.trimmed().isEmpty();
    // Declaration rules always overwrite the file number and set the date to 31/12/1899 when there
    // is none; plain rules leave both as the record had them unless a file number is stored.
    if (reglas == ReglasCarga::Declaracion) {
        u.SetNroExpediente(expediente);
        u.SetFechaCaratulacion(conExpediente ? fechaCaratulacion(r) : unidadAportante::fechaInicial());
    } else if (conExpediente) {
        u.SetNroExpediente(expediente);
        u.SetFechaCaratulacion(fechaCaratulacion(r));
    }

    u.SetNroDistrito(qint32(r.integer("cd_dist_esc")));
    if (const auto d = db().first("SELECT * FROM DistritoEscolar WHERE cd = ?", {r.value("cd_dist_esc")})) {
        u.SetDistrito(d->text("ds"));
        u.SetRegion(d->text("ds-region"));
    }
    if (const auto n = db().first("SELECT * FROM \"NivelEnseñanza\" WHERE cd_ens = ?", {r.value("cd_niv_ens")})) {
        u.SetNivelEnseñanza(n->text("ds_enseñanza"));
        // This setter throws ConversionError when cd_ens is not a 16-bit integer; the fields set
        // above stay filled and the address setters are not reached.
        u.SetNroNivelEnseñanza(n->text("cd_ens"));
    }

    dom->setCalle(r.text("ds_calle"));
    dom->setMedio(r.yesNo("sn_medio"));
    dom->setNumero(qint32(r.integer("nu_numero")));
    dom->setEntre1(r.text("ds_entre1"));
    dom->setEntre2(r.text("ds_entre2"));
    dom->setnropartido(qint32(r.integer("cd_partido")));
    dom->setpostal(r.text("ds_postal"));
    dom->setmail(r.text("ds_mail"));
    dom->setpartido(lookupText("SELECT * FROM Partidos WHERE ds_partido = ?", r.value("cd_partido"), "descripcion"));

    const bool decl = reglas == ReglasCarga::Declaracion;
    // For a stored "0", the declaration rules leave telephone 1 unset, while the plain rules set
    // the area and "0".
    if (decl ? telefonoPresente(r, "nu_numero_tel1") : !r.isNull("nu_numero_tel1")) {
        dom->setarea1(r.text("cd_area1"));
        dom->setTelefono1(r.text("nu_numero_tel1"));
    }
    if (decl ? telefonoPresente(r, "nu_numero_tel2") : !r.isNull("nu_numero_tel2")) {
        dom->setarea2(r.text("cd_area2"));
        dom->setTelefono2(r.text("nu_numero_tel2"));
    }
    dom->setnrolocalidad(qint32(r.integer("cd_localidad")));
    dom->setLocalidad(lookupText("SELECT * FROM Localidad WHERE co_localidad = ?", r.value("cd_localidad"),
                                 "ds_localidad"));
    dom->setFax1(r.yesNo("sn_fax1"));
    dom->setFax2(r.yesNo("sn_fax2"));
}

std::shared_ptr<unidadAportante> CargarUnidadAportante(qint32 nroUnidad)
{
    auto u = std::make_shared<unidadAportante>();
    CargarEnUnidad(*u, nroUnidad, ReglasCarga::Declaracion);
    return u;
}

bool EliminarUnidadAportante(qint32 nroUnidad, QString* porque)
{
    try {
        // The school is loaded before the transaction opens, and its registry and provisional
        // numbers pick the vouchers. A load failure reaches the catch with nothing deleted.
        const auto u = CargarUnidadAportante(nroUnidad);
        Transaction tx(db());
        for (const char* table : {"DDJJ", "Pago", "Moratoria", "Plan", "TasaAdmin", "UnidadAportante", "Convenio"})
            db().exec(QStringLiteral("DELETE FROM %1 WHERE nu_unidad = ?").arg(QLatin1String(table)), {nroUnidad});
        // The vouchers carry the school's registry number or, lacking it, its
        // provisional number.  A school with neither owns no voucher that could
        // be told apart from another school's, so none is deleted.
        const QString prov = u->GetNroProvisorio();
        for (const char* table : {"Boleta", "BoletaPlan", "BoletaTasa"}) {
            // A registry number above 0 wins: a school with number 512 and provisional "P12" loses
            // only the vouchers with nu_Kormadel 512.
            if (u->GetNroKormadel() > 0)
                db().exec(QStringLiteral("DELETE FROM %1 WHERE nu_Kormadel = ?").arg(QLatin1String(table)),
                          {u->GetNroKormadel()});
            else if (!prov.trimmed().isEmpty())
                db().exec(QStringLiteral("DELETE FROM %1 WHERE nu_Prov_Vem = ?").arg(QLatin1String(table)), {prov});
        }
        // Commit is the last step, so a throw from any delete skips it and, by the header's
        // contract, leaves everything undone.
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // A record that cannot be read (a stored code out of range) stops the
        // deletion as a failing write does: nothing of it is deleted.
        const auto* d = dynamic_cast<const DbError*>(&e);
        anotarDetalle(QStringLiteral("No se pudo eliminar el establecimiento %1: %2")
                          .arg(nroUnidad)
                          .arg(d && !d->detalle().isEmpty() ? d->detalle() : QString::fromUtf8(e.what())));
        // A DbError gives its own user text, a ConversionError its message through frase, and
        // anything else a generic sentence with the unit number.
        if (porque)
            *porque = d ? d->text()
                      : dynamic_cast<const ConversionError*>(&e)
                          ? frase(QString::fromUtf8(e.what()))
                          : QStringLiteral("No se pudo leer el establecimiento número %1.").arg(nroUnidad);
        return false;
    }
}

}  // namespace torven
