/*
 * Implements the period checks and the row writers of the declarations window over the DDJJ,
 * Boleta and Pago tables reached through db(). Each check tests its conditions in a fixed order
 * and returns at the first failure with its message and, where one applies, the field to focus.
 * Each writer opens a Transaction, runs its statements and commits only after the last one. The
 * deletions reach a declaration's instalment rows through borrarCuota and pagoDeCuota.
 */
#include "declarations/Declaraciones.h"

#include "shell/AbrirDDJJ.h"
#include "computation/declaracionjurada.h"
#include "planmodel/BoletaPagoCuotaMoratoria.h"
#include "platform/MessageService.h"  // kCrLf
#include "shell/CodigosMes.h"
#include "shell/Lookups.h"

namespace torven {

namespace {

// Parses the trimmed text, so " 2005 " passes, while "20a5" or an empty text fails.
bool esNumeroEntero(const QString& s)
{
    bool ok = false;
    s.trimmed().toInt(&ok);
    return ok;
}

// The last row of the school, period and type, in every state.
std::optional<Row> ultimaDelTipo(qint32 u, int y, int c, int t)
{
    // The bind list follows the placeholders (unit, month code, year, type), not the parameter
    // order. Rows come ordered by dt_p and then id_boleta, so back() is the latest by that order.
    const Rows rows = db().select(
        QStringLiteral("SELECT * FROM DDJJ WHERE nu_unidad = ? AND cd_mes = ? AND nu_anio = ? AND tp_dj = ? "
                       "ORDER BY dt_p, id_boleta"),
        {u, c, y, t});
    if (rows.empty())
        return std::nullopt;
    return rows.back();
}

bool hayConfirmadaDelCodigo(qint32 u, int codigo, int y)
{
    // Only confirmed rows (state 'A') count, of any declaration type.
    return db().exists(
        QStringLiteral("SELECT 1 FROM DDJJ WHERE nu_unidad = ? AND cd_mes = ? AND nu_anio = ? AND ds_estado = 'A'"),
        {u, codigo, y});
}

// Instalment payment rows that go with a declaration: any row of the
// moratorium plans 17 to 19, and of plans 20 and 21 the rows whose voucher
// was generated and not yet confirmed.
std::optional<Row> pagoDeCuota(qint32 idPlan, qint64 idPagoPlan)
{
    // Any plan id outside 17 to 21 gives nullopt, and borrarCuota then does nothing.
    if (idPlan >= 17 && idPlan <= 19)
        return db().first(QStringLiteral("SELECT * FROM Pago WHERE id_pago = ?"), {idPagoPlan});
    if (idPlan == 20 || idPlan == 21)
        return db().first(QStringLiteral("SELECT * FROM Pago WHERE id_pago = ? AND ds_estado = 'G'"), {idPagoPlan});
    return std::nullopt;
}

void borrarCuota(qint32 idPlan, qint64 idPagoPlan)
{
    const auto pago = pagoDeCuota(idPlan, idPagoPlan);
    if (!pago)
        return;
    // Deletes by the id_pago and id_boleta read from the payment row found, not by the
    // declaration's own key.
    BorrarPagoYBoletaCuota(pago->integer("id_pago"), pago->integer("id_boleta"));
}

}  // namespace

int PeriodoElegido::anioNumero() const
{
    bool ok = false;
    const int v = anio.trimmed().toInt(&ok);
    return ok ? v : 0;
}

Verificacion VerificarPeriodoBotones(const PeriodoElegido& p)
{
    // The order of the tests decides which message the user sees first: type, month, then an empty
    // year, its shape and its range.
    if (!p.tipo)
        return Verificacion::mal(QStringLiteral("ERROR: Selecione el tipo de declaración jurada de la obligación de "
                                                "la lista desplegable. "),
                                 CampoPeriodo::TipoDecJur);
    if (!p.mes)
        return Verificacion::mal(QStringLiteral("ERROR: Selecione el mes correspondiente a la declaración jurada de "
                                                "la obligación de la lista desplegable."),
                                 CampoPeriodo::Mes);
    const QString y = p.anio.trimmed();
    if (y.isEmpty())
        return Verificacion::mal(
            QStringLiteral("ERROR: Ingrese el año correspondiente a la declaración jurada de la obligación."),
            CampoPeriodo::AnioOblig);
    // The length is taken on the trimmed text. "+123" has four characters and parses, so it
    // reaches the range test, where 123 is below 1992 and fails.
    if (y.size() != 4 || !esNumeroEntero(y))
        return Verificacion::mal(QStringLiteral("ERROR: Ingrese el año de la obligación con cuatro dígitos."),
                                 CampoPeriodo::AnioOblig);
    if (p.anioNumero() < 1992)
        return Verificacion::mal(QStringLiteral("ERROR: El año de la obligación ingresado es anterior a 1992."),
                                 CampoPeriodo::AnioOblig);
    return Verificacion::bien();
}

Verificacion PuedeCargarDDJJ(qint32 u, const PeriodoElegido& p)
{
    // Only a missing type, a missing month or a non-numeric year falls back to those checks; a
    // numeric year such as "1990" goes on unchecked for its range.
    if (!p.tipo || !p.mes || !esNumeroEntero(p.anio))
        return VerificarPeriodoBotones(p);
    const int t = *p.tipo;
    const int c = *p.mes;
    const int y = p.anioNumero();

    // The last declaration of the same type must be confirmed.
    if (const auto ultima = ultimaDelTipo(u, y, c, t); ultima && ultima->text("ds_estado") != "A")
        return Verificacion::mal(QStringLiteral("Atención:") + kCrLf +
                                 QStringLiteral("Antes de poder cargar una nueva declaracion jurada, ") + kCrLf +
                                 QStringLiteral("necesita confirmar la ultima o eliminarla.") + kCrLf +
                                 QStringLiteral("Para mayor información, consulte el manual de referencia."));

    // A rectifying declaration needs the one before it, confirmed.
    if (t > 0) {
        // Type 1 looks for the type 0 row; type 0 skips this whole block.
        const auto anterior = ultimaDelTipo(u, y, c, t - 1);
        if (!anterior)
            return Verificacion::mal(QStringLiteral("No se puede cargar una declaracion ") + TextoTipoDeclaracion(t) +
                                         QStringLiteral(" si no existe la declaracion jurada ") +
                                         TextoTipoDeclaracion(t - 1) +
                                         QStringLiteral(", que ha sido pagada en dicho mes y año"),
                                     CampoPeriodo::TipoDecJur);
        if (anterior->text("ds_estado") != "A")
            return Verificacion::mal(kCrLf +
                                     QStringLiteral("ERROR: Antes de poder cargar una nueva declaracion jurada, ") +
                                     kCrLf + QStringLiteral("necesita confirmar la ultima o eliminarla"));
    }

    // No higher rectification may exist; the lowest one found is named.
    if (const auto mayor = db().scalar(QStringLiteral("SELECT MIN(tp_dj) FROM DDJJ WHERE nu_unidad = ? AND cd_mes = ? "
                                                      "AND nu_anio = ? AND tp_dj > ? AND tp_dj <= 9"),
                                       {u, c, y, t});
        mayor && !mayor->isNull())
        return Verificacion::mal(QStringLiteral("No se puede cargar una declaracion ") + TextoTipoDeclaracion(t) +
                                 QStringLiteral(". Ya existe una la declaracion jurada ") +
                                 QStringLiteral("RECTIFICATIVA ") + QString::number(mayor->toInt()) +
                                 QStringLiteral(", que ha sido pagada en dicho mes y año"));

    // The month codes that carry the half-year bonus.
    if (((c == 18 || c == 19) && y > 2002) || (c == 19 && y == 2002))
        return Verificacion::mal(
            QStringLiteral("No se pueden cancelar las obligaciones normales y SAC en la misma DDJJ"));
    // Months 6 and 13 of 2002 or earlier are refused when a confirmed row of code 18 exists for
    // the same year. For example, code 6 of 2001 fails when code 18 of 2001 is confirmed.
    if ((c == 6 || c == 13) && y <= 2002 && hayConfirmadaDelCodigo(u, 18, y))
        return Verificacion::mal(QStringLiteral(
            "No se pueden cargar Junio y SAC por separado ya que existe una misma DDJJ que los cancela"));
    // The bound here is strictly below 2002, unlike the test above, so codes 12 and 14 of 2002 are
    // not checked against code 19.
    if ((c == 12 || c == 14) && y < 2002 && hayConfirmadaDelCodigo(u, 19, y))
        return Verificacion::mal(QStringLiteral(
            "No se pueden cargar Diciembre y SAC por separado ya que existe una misma DDJJ que los cancela"));
    return Verificacion::bien();
}

Verificacion DatosOk(const PeriodoElegido& p)
{
    // Tests in the same order as VerificarPeriodoBotones, with its own messages, then adds the
    // month and year agreement and the due-date lookup.
    if (!p.tipo)
        return Verificacion::mal(QStringLiteral("ERROR: Seleccione el tipo de la declaración jurada."),
                                 CampoPeriodo::TipoDecJur);
    if (!p.mes)
        return Verificacion::mal(QStringLiteral("ERROR: Seleccione el mes de la obligación."), CampoPeriodo::Mes);
    const QString y = p.anio.trimmed();
    if (y.isEmpty())
        return Verificacion::mal(QStringLiteral("ERROR: Ingrese el año de la obligación."), CampoPeriodo::AnioOblig);
    if (y.size() != 4 || !esNumeroEntero(y))
        return Verificacion::mal(QStringLiteral("ERROR: Ingrese el año con cuatro dígitos."),
                                 CampoPeriodo::AnioOblig);
    if (p.anioNumero() < 1992)
        return Verificacion::mal(QStringLiteral("ERROR: El año de la obligación es anterior a 1992."),
                                 CampoPeriodo::AnioOblig);
    // An empty text means the month code and the year agree; any other text is the message shown.
    const QString m = MensajeMesAnioIncongruente(p.anioNumero(), *p.mes);
    if (!m.isEmpty())
        return Verificacion::mal(m, CampoPeriodo::Mes);
    // The due-date lookup uses the normalized month code, while the agreement test above uses the
    // code as chosen.
    if (!ExisteVencimiento(NormalizarCodigoMes(*p.mes), p.anioNumero()))
        return Verificacion::mal(QStringLiteral("ERROR: Debe actualizar las tablas de vencimientos."),
                                 CampoPeriodo::AnioOblig);
    return Verificacion::bien();
}

Rows DeclaracionesDelPeriodo(qint32 nuUnidad, int cdMes, int anio)
{
    return db().select(
        QStringLiteral("SELECT * FROM DDJJ WHERE nu_unidad = ? AND cd_mes = ? AND nu_anio = ? ORDER BY id_boleta"),
        {nuUnidad, cdMes, anio});
}

void ConfirmarDeclaraciones(const QList<EstadoFila>& filas)
{
    // An empty list opens and commits a transaction with no updates.
    Transaction tx(db());
    for (const EstadoFila& f : filas)
        ActualizarEstadoDDJJ(f.idBoleta, f.confirmada ? QStringLiteral("A") : QStringLiteral("I"));
    tx.commit();
}

bool EsSaldoAFavor(const Row& fila)
{
    // Both conditions are needed: an amount of 50 with the empty date gives false.
    return fila.number("qt_saf") > 0 && !isEmptyDate(fila.date("dt_saf"));
}

std::optional<FilaABorrar> LeerFilaABorrar(qint64 idBoleta)
{
    const auto r = db().first(QStringLiteral("SELECT * FROM DDJJ WHERE id_boleta = ?"), {idBoleta});
    if (!r)
        return std::nullopt;
    FilaABorrar f;
    f.idBoleta = idBoleta;
    f.estado = r->text("ds_estado");
    f.saldoAFavor = EsSaldoAFavor(*r);
    // The plan id is narrowed to qint32 to match borrarCuota and pagoDeCuota.
    f.idPlan = static_cast<qint32>(r->integer("id_plan"));
    f.idPagoPlan = r->integer("id_pago_plan");
    return f;
}

void BorrarDeclaracion(const FilaABorrar& fila)
{
    Transaction tx(db());
    // A credit-balance row keeps its Boleta and instalment rows, and only the DDJJ row is deleted.
    if (!fila.saldoAFavor) {
        db().exec(QStringLiteral("DELETE FROM Boleta WHERE ID = ?"), {fila.idBoleta});
        borrarCuota(fila.idPlan, fila.idPagoPlan);
    }
    db().exec(QStringLiteral("DELETE FROM DDJJ WHERE id_boleta = ?"), {fila.idBoleta});
    tx.commit();
}

void BorrarDeclaracionesDelPeriodo(qint32 nuUnidad, int cdMes, int anio, const QList<qint64>& claves)
{
    // An empty key list returns before any transaction is opened.
    if (claves.isEmpty())
        return;
    Transaction tx(db());
    for (qint64 clave : claves) {
        // Each key is read back together with the school and the period, so a key outside them is
        // skipped rather than deleted.
        const auto r = db().first(
            QStringLiteral("SELECT * FROM DDJJ WHERE id_boleta = ? AND nu_unidad = ? AND cd_mes = ? AND nu_anio = ?"),
            {clave, nuUnidad, cdMes, anio});
        if (!r)
            continue;
        // Unlike BorrarDeclaracion, there is no credit-balance test: the instalment rows and the
        // Boleta row go for every matched row, before its DDJJ row.
        borrarCuota(static_cast<qint32>(r->integer("id_plan")), r->integer("id_pago_plan"));
        db().exec(QStringLiteral("DELETE FROM Boleta WHERE ID = ?"), {clave});
        db().exec(QStringLiteral("DELETE FROM DDJJ WHERE id_boleta = ?"), {clave});
    }
    tx.commit();
}

}  // namespace torven
