/*
 * Works out a sworn-statement payment for the payment-detail window. Free functions check the
 * means of payment, accept or refuse the plan instalment, lay out earlier payments for vouchers
 * and build the concept-grid rows. PagoDeclaracion keeps the state shared between steps: the
 * processor, the currency lines and three flags. Cargar must run first, because it records whether
 * a fine existed at load, and Calcular compares against that. Calcular then rebuilds the processor
 * with any manual fine, checks the instalment and the amounts, builds and spreads the currency
 * lines and picks at most one final warning.
 */
#include "vouchers/PagoDeclaracion.h"

#include <QStringList>

#include "computation/MultasMensuales.h"
#include "computation/Redondeo.h"
#include "computation/declaracionjurada.h"
#include "computation/pago.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/MoratoriaConPorcentajeDeCuota.h"
#include "planmodel/moratoria.h"
#include "platform/Database.h"
#include "platform/DecimalText.h"
#include "platform/MessageService.h"  // kCrLf
#include "platform/report/ReportRenderer.h"
#include "shell/GruposControles.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"

namespace torven {

namespace {

// Indents the continuation lines of the messages, for example blancos(22) puts each follow-on line
// under the text after "ATENCION: ".
QString blancos(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

// --- messages -----------------------------------------------------------------

namespace textos {

QString multaManualLarga()
{
    return QStringLiteral("ATENCION: ") + kCrLf + blancos(22) +
           QStringLiteral("El valor para multas manuales que introduce no puede tener") + kCrLf + blancos(22) +
           QStringLiteral("mas de cuatro cifras ni tener cifras decimales.") + kCrLf;
}

QString saldoFavorMulta()
{
    return QStringLiteral("ATENCION: Con el nuevo valor de multa que introdujo") + kCrLf + blancos(22) +
           QStringLiteral("se le ha generado un Saldo a Favor ") + kCrLf + blancos(22) +
           QStringLiteral("Por favor, reclámelo al VEM.");
}

QString saldoFavorCuota()
{
    return QStringLiteral("ATENCION: El valor de la cuota de la Resolucion 07/2011 ha cambiado. ") + kCrLf +
           blancos(22) + QStringLiteral("Se ha generado un Saldo a Favor.") + kCrLf + blancos(22) +
           QStringLiteral("Por favor, reclámelo al VEM.");
}

}  // namespace textos

// --- the means of payment -------------------------------------------------------

std::optional<Rechazo> ValidarDatos(const MedioElegido& declaracion, const MedioElegido& cuota, bool cuotaIncluida,
                                    const QString& dsPlan)
{
    // Stays nullopt unless some check assigns it.
    std::optional<Rechazo> r;
    // The else-if chain keeps only the first failure of the declaration's group: no means chosen,
    // then empty bank, then empty cheque.
    if (!declaracion.elegido)
        r = Rechazo{QStringLiteral("ERROR: Seleccione un medio de pago"), CampoPago::Medio};
    else if (declaracion.bancoHabilitado && Vacio(declaracion.banco))
        r = Rechazo{QStringLiteral("ERROR: Ingrese la descripción del Banco"), CampoPago::Banco};
    else if (declaracion.chequeHabilitado && Vacio(declaracion.cheque))
        r = Rechazo{QStringLiteral("ERROR: Ingrese Número de Cheque"), CampoPago::Cheque};

    // Runs even when the declaration already failed and plain assignment overwrites r. With no
    // declaration means and an empty instalment bank, the BancoCuota refusal is returned.
    if (cuotaIncluida) {
        if (!cuota.elegido)
            r = Rechazo{QStringLiteral("ERROR: Seleccione un medio de pago"), CampoPago::MedioCuota};
        else if (cuota.bancoHabilitado && Vacio(cuota.banco))
            r = Rechazo{QStringLiteral("ERROR: Ingrese la descripción del Banco para la cuota del plan ") + dsPlan,
                        CampoPago::BancoCuota};
        else if (cuota.chequeHabilitado && Vacio(cuota.cheque))
            r = Rechazo{QStringLiteral("ERROR: Ingrese Número de Cheque para la cuota del plan ") + dsPlan,
                        CampoPago::ChequeCuota};
    }
    return r;
}

std::optional<Rechazo> ValidarDatosGrabacion(const MedioElegido& declaracion, const MedioElegido& cuota,
                                             const QString& dsPlan)
{
    // Unlike ValidarDatos, this never checks that a means was chosen, and it returns at the first
    // empty enabled box.
    if (declaracion.bancoHabilitado && Vacio(declaracion.banco))
        return Rechazo{QStringLiteral("ERROR: Ingrese la descripción del Banco para la Declaracion Jurada"),
                       CampoPago::Banco};
    if (declaracion.chequeHabilitado && Vacio(declaracion.cheque))
        return Rechazo{QStringLiteral("ERROR: Ingrese Número de Cheque para la Declaracion Jurada"), CampoPago::Cheque};
    if (cuota.bancoHabilitado && Vacio(cuota.banco))
        return Rechazo{QStringLiteral("ERROR: Ingrese la descripción del Banco para la ") + dsPlan,
                       CampoPago::BancoCuota};
    if (cuota.chequeHabilitado && Vacio(cuota.cheque))
        return Rechazo{QStringLiteral("ERROR: Ingrese Número de Cheque para la ") + dsPlan, CampoPago::ChequeCuota};
    return std::nullopt;
}

// --- the plan instalment --------------------------------------------------------

bool CuotaIncluida(const moratoria& mor, const CuotaMoratoria& cuota, const declaracionjurada& dj)
{
    // All three must hold; an instalment number of 0 means there is no instalment to pay.
    return cuota.GetNuCuota() > 0 && mor.AdheridoAlPlan() && dj.getIncluyeCuotaMoratoria();
}

bool ValidarImporteCuota(const QString& texto, CuotaMoratoria& cuota, qint32 cuotaHasta, QString& msg)
{
    // The prefix names the instalment as number and last, for example instalment 3 of a
    // 12-instalment plan reads "cuota 3/12".
    const QString inicio = QStringLiteral("Atención: ") + kCrLf + blancos(12) +
                           QStringLiteral("El importe ingresado para para el pago del saldo adeudado de la cuota ") +
                           QString::number(cuota.GetNuCuota()) + QLatin1Char('/') + QString::number(cuotaHasta);
    // A blank box is refused before any parsing, so it never counts as a zero payment.
    if (Vacio(texto)) {
        msg = inicio + QStringLiteral(" es incorrecto. ");
        return false;
    }
    // Both sides at the cent: the amount owed is money, the box has two decimals.
    const double x = RedondearDosDecimales(TextoADouble(texto));
    const double adeudado = RedondearDosDecimales(cuota.GetQtAdeudado());
    bool parcial = false;
    // Exact comparisons are sound because both values were rounded to cents. With 1234.567 owed,
    // the owed figure is 1234.57: "1234.57" is accepted, while "1234.56" is refused as partial.
    if (x == 0) {
        RegistrarPagoCuota(cuota, 0, 0, parcial);
    } else if (x < adeudado) {
        msg = inicio + QStringLiteral(" más intereses compensatorios deber ser 0 o bien el total adeudado de la cuota. ");
        return false;
    } else if (x > adeudado) {
        msg = inicio + QStringLiteral(" más intereses compensatorios supera el total adeudado de la cuota. ");
        return false;
    } else {
        // The registered amounts are the instalment's own owed interest and owed instalment
        // balances, not the typed figure, which only had to match their rounded total.
        RegistrarPagoCuota(cuota, cuota.getSaldoDevInteres(), cuota.getSaldoDevCuota(), parcial);
    }
    // Cleared on success so the caller never shows a stale message.
    msg.clear();
    return true;
}

QString EtiquetaCuota(qint32 nuCuota, qint32 cuotaHasta)
{
    if (cuotaHasta == 1 && nuCuota == 1)
        return QStringLiteral("CONTADO");
    return QString::number(nuCuota) + QLatin1Char('/') + QString::number(cuotaHasta);
}

// --- earlier payments -------------------------------------------------------------

std::pair<QString, QString> ListaPagosPrevios(const PagosCollection& pagos, bool conSaldoAFavor)
{
    // Empty text, never Null, when there is no earlier payment.
    QString izq = QStringLiteral(""), der = QStringLiteral("");
    // The first, third, fifth entries go left and the second, fourth go right.
    bool izquierda = true;
    for (const PagoPtr& p : pagos.GetPagosAnteriores()) {
        const QString fecha = p->getFechaDePago().toString(QStringLiteral("dd/MM/yyyy"));
        QString entrada;
        // A plain entry is 30 plus 22 characters before CR LF. A credit entry is 26 plus 22, with
        // the 16-character "dd/MM/yyyy (SAF)" padded to 26.
        if (!conSaldoAFavor || p->getSaldoAFavor() == 0)
            entrada = fecha.leftJustified(30) + FormatoImporte(p->getImporteTotal()).rightJustified(22) + kCrLf;
        else
            entrada = (fecha + QStringLiteral(" (SAF)")).leftJustified(26) +
                      FormatoImporte(p->getSaldoAFavor()).rightJustified(22) + kCrLf;
        (izquierda ? izq : der) += entrada;
        izquierda = !izquierda;
    }
    return {izq, der};
}

std::pair<QString, QString> ListaPagosCuota(qint32 nuUnidad, qint32 cdPlan, qint32 nuCuota,
                                            QString (*formato)(double))
{
    QString fechas = QStringLiteral(" "), importes = QStringLiteral(" ");
    // id_pago breaks ties, so payments made on the same day keep a fixed order.
    const Rows filas = db().select(QStringLiteral("select dt_pago, qt_pago from Pago where nu_unidad = ? and cd_plan = ? "
                                                  "and nu_cuota = ? order by dt_pago, id_pago"),
                                   {nuUnidad, cdPlan, nuCuota});
    // Each row appends to both strings in step, so the nth date and the nth amount belong to the
    // same payment.
    for (const Row& f : filas) {
        fechas += f.date(QStringLiteral("dt_pago")).toString(QStringLiteral("dd/MM/yyyy")) + blancos(5);
        importes += formato(f.number(QStringLiteral("qt_pago"))) + blancos(13);
    }
    return {fechas, importes};
}

// --- the concept grids --------------------------------------------------------------

CuotaEnGrilla CuotaParaGrilla(const moratoria& mor, const CuotaMoratoria& cuota, const declaracionjurada& dj)
{
    CuotaEnGrilla c;
    c.incluida = CuotaIncluida(mor, cuota, dj);
    // A not-included instalment returns with zeros and an empty label, and both grid builders then
    // skip their instalment rows.
    if (!c.incluida)
        return c;
    // Built directly rather than through EtiquetaCuota, so a one-instalment plan shows "1/1" here,
    // never "CONTADO".
    c.etiqueta = QString::number(cuota.GetNuCuota()) + QLatin1Char('/') + QString::number(mor.getCuotaHasta());
    c.importeCuota = cuota.GetImporteCuota();
    c.devInteres = cuota.getSaldoDevInteres();
    c.devCuota = cuota.getSaldoDevCuota();
    c.pagoInteres = cuota.GetPagoInteres();
    c.pagoCuota = cuota.GetPagoCuota();
    c.saldoInteres = cuota.getSaldoAdeudadoInteres();
    c.saldoCuota = cuota.getSaldoAdeudadoCuota();
    return c;
}

std::vector<FilaGrilla> FilasGrillaDato(const declaracionjurada& dj, const ProcesadorDePago& proc,
                                        double conceptoMulta, const CuotaEnGrilla& cuota)
{
    std::vector<FilaGrilla> f;
    // Every row is label plus formatted amount; the style is Normal unless one is given.
    auto fila = [&](const QString& etiqueta, double importe, EstiloFila estilo = EstiloFila::Normal) {
        f.push_back({{etiqueta, FormatoImporte(importe)}, estilo});
    };
    fila(QStringLiteral("Aporte Personal"), dj.getAportePersonal());
    fila(QStringLiteral("Contribución Patronal"), dj.getAportePatronal());
    fila(QStringLiteral("Incumplimientos formales (multas)"), conceptoMulta);
    // For example, personal 1000, employer 1600 and fine concept 200 give 2800, and a 500
    // instalment raises it to 3300.
    double total = dj.getAportePersonal() + dj.getAportePatronal() + conceptoMulta;
    if (cuota.incluida) {
        fila(QStringLiteral("Importe Cuota ") + cuota.etiqueta, cuota.importeCuota);
        total += cuota.importeCuota;
    }
    fila(QStringLiteral("Total"), total, EstiloFila::Total);
    // An empty spacer row, then the title row with an empty amount cell, separate the declared
    // figures from the balances owed.
    f.push_back({{QString(), QString()}, EstiloFila::Vacia});
    f.push_back({{QStringLiteral("SALDO ADEUDADO"), QString()}, EstiloFila::Titulo});
    // The second section reads the balances from the processor, not from the declaration.
    fila(QStringLiteral("Intereses Compensatorios"), proc.GetSaldoInteres());
    fila(QStringLiteral("Aporte Personal"), proc.GetSaldoPersonal());
    fila(QStringLiteral("Contribución Patronal"), proc.GetSaldoPatronal());
    fila(QStringLiteral("Incumplimientos formales (multas)"), proc.GetSaldoMulta());
    if (cuota.incluida) {
        fila(QStringLiteral("Interes Cuota ") + cuota.etiqueta, cuota.devInteres);
        fila(QStringLiteral("Tot. Monto Cuota ") + cuota.etiqueta, cuota.importeCuota);
    }
    // The statement's total comes from the processor as a whole, not from summing the rows above.
    // The instalment's total is its owed interest plus owed instalment.
    fila(QStringLiteral("Total Intereses y Aportes D.J."), proc.GetSaldoAdeudado(), EstiloFila::TotalFinal);
    if (cuota.incluida)
        fila(QStringLiteral("Total Intereses y Cuota ") + cuota.etiqueta, cuota.devInteres + cuota.devCuota,
             EstiloFila::TotalFinal);
    return f;
}

std::vector<FilaGrilla> FilasGrilla(const std::vector<moneda>& lineas, const CuotaEnGrilla& cuota)
{
    std::vector<FilaGrilla> f;
    for (const moneda& m : lineas) {
        // Totals restart for each currency line, so each block's Total row sums only its own owed,
        // paid and left columns.
        double tot[3] = {0, 0, 0};
        auto fila = [&](const QString& etiqueta, double a, double b, double c) {
            f.push_back({{etiqueta, FormatoImporte(a), FormatoImporte(b), FormatoImporte(c)}, EstiloFila::Normal});
            tot[0] += a;
            tot[1] += b;
            tot[2] += c;
        };
        // The heading row carries the currency's description and three empty amount cells.
        f.push_back({{m.GetDsMoneda(), QString(), QString(), QString()}, EstiloFila::Moneda});
        fila(QStringLiteral("Intereses Compensatorios"), m.GetDevengadoInteres(), m.GetImporteInteres(),
             m.GetSaldoInteres());
        fila(QStringLiteral("Aporte Personal"), m.GetDevengadoPersonal(), m.GetImportePersonal(), m.GetSaldoPersonal());
        fila(QStringLiteral("Contribución Patronal"), m.GetDevengadoPatronal(), m.GetImportePatronal(),
             m.GetSaldoPatronal());
        fila(QStringLiteral("Incumplimientos formales (multas)"), m.GetDevengadoMulta(), m.GetImporteMulta(),
             m.GetSaldoMulta());
        // The instalment rows are repeated in every currency block and added into each block's
        // totals.
        if (cuota.incluida) {
            fila(QStringLiteral("Interes Cuota ") + cuota.etiqueta, cuota.devInteres, cuota.pagoInteres,
                 cuota.saldoInteres);
            fila(QStringLiteral("Total Cuota ") + cuota.etiqueta, cuota.devCuota, cuota.pagoCuota, cuota.saldoCuota);
        }
        f.push_back({{QStringLiteral("Total"), FormatoImporte(tot[0]), FormatoImporte(tot[1]), FormatoImporte(tot[2])},
                     EstiloFila::TotalLinea});
    }
    return f;
}

// --- "Calcular" ------------------------------------------------------------------------

void PagoDeclaracion::Cargar(const declaracionjurada& dj)
{
    // A fresh processor each time, so nothing from an earlier declaration carries over; the 0
    // means no manual fine.
    proc_ = ProcesadorDePago();
    proc_.Asignar_Saldo(dj, true, 0);
    // Calcular compares this against the fine after the manual value, both to refill the fine box
    // and to choose the new-fine warning.
    multaAlCargar_ = proc_.GetMulta() > 0;
    lineas_.clear();
    nadaPagado_ = false;
}

double PagoDeclaracion::informeConceptoMulta(const declaracionjurada& dj) const
{
    // Both are rounded half away from zero to whole units. With 150.5 declared and 149.4 computed,
    // the result is 151 against 149, giving 151; a tie keeps the declared fine.
    const double declarada = roundHalfAway(MultaDeclarada(dj), 0);
    const double propia = roundHalfAway(proc_.GetMulta(), 0);
    return declarada >= propia ? declarada : propia;
}

bool PagoDeclaracion::ValidarMontos(QString& msg, double b, double t, const QString& pesos, const QString& pesosMulta,
                                    bool& vaciarGrilla) const
{
    bool ok = true;
    vaciarGrilla = false;
    // The bond limit is checked before the fine, so only one of these two messages is given. Only
    // the bond refusal asks to clear the grid.
    if (b > proc_.GetMaximoMontoBonos()) {
        msg = QStringLiteral("Corrija los montos ingresados en bonos pues su suma excede el máximo habilitado para "
                             "pagar en bonos.");
        vaciarGrilla = true;
        ok = false;
    } else if (TextoADouble(pesosMulta) > proc_.GetSaldoMulta()) {
        msg = QStringLiteral("Corrija el monto de la multa pues excede el total adeudado.");
        ok = false;
    }
    // When nothing is paid, or a check above already failed, the two total checks below are
    // skipped.
    if (nadaPagado_ || !ok)
        return ok;
    // Only the pesos box is compared here, rounded to cents, against the
    // interest-and-contributions balance without the fine.
    if (RedondearDosDecimales(TextoADouble(pesos)) > proc_.GetSaldoAdeudado_InteresesYAportes()) {
        msg = QStringLiteral("Corrija el monto ingresado en la casilla 'Aportes, contribuciones e intereses',") + kCrLf +
              QStringLiteral("pues excede el total adeudado.");
        vaciarGrilla = true;
        return false;
    }
    // Both conditions must hold. With 1000 owed and 200 fine balance, a total of 1100 passes (not
    // above 1200) but 1250 is refused.
    if (RedondearDosDecimales(t) > proc_.GetSaldoAdeudado() &&
        t > proc_.SaldoAdeudadoMulta() + proc_.GetSaldoAdeudado()) {
        msg = QStringLiteral("Corrija los montos ingresados pues su suma excede el total adeudado.");
        vaciarGrilla = true;
        return false;
    }
    return true;
}

std::vector<moneda> PagoDeclaracion::ArmarColeccionMonedas(const EntradaPago& in)
{
    std::vector<moneda> col;
    // Every line gets the code, the description and account looked up for that code, and the
    // amount.
    auto linea = [&](quint8 codigo, double importe) {
        moneda m;
        m.SetCdMoneda(codigo);
        m.SetDsMoneda(DescripcionMoneda(codigo));
        m.SetCuenta(CuentaMoneda(codigo));
        m.SetImporte(importe);
        return m;
    };
    // The pesos line has code 1 and alone carries the fine amount.
    if (!Vacio(in.pesos)) {
        moneda m = linea(1, TextoADouble(in.pesos));
        m.SetImporteMulta(TextoADouble(in.pesosMulta));
        col.push_back(m);
    }
    // The bond boxes map to codes 4, 2 and 3 in that order. Only blanks or the exact text "0"
    // count as empty, so "0.00" would still make a line.
    const std::pair<const QString*, quint8> bonos[] = {{&in.patacon1, 4}, {&in.patacon2, 2}, {&in.lecop, 3}};
    for (const auto& [texto, codigo] : bonos) {
        const QString t = texto->trimmed();
        if (!t.isEmpty() && t != QLatin1String("0"))
            col.push_back(linea(codigo, ValorNumericoInicial(t)));
    }
    return col;
}

std::optional<Aviso> PagoDeclaracion::AvisoFinal(const declaracionjurada& dj) const
{
    // Checks run in a fixed priority and the first match is the only warning returned.
    const bool desde1999 = EsPeriodoDesde1999(dj);
    if (proc_.GetSaldoPersonal() > 0 && desde1999)
        return Aviso{ComoMostrar::Informacion,
                     QStringLiteral("Atención: ") + kCrLf + blancos(14) +
                         QStringLiteral("No cancela con este pago la totalidad del aporte personal.") + kCrLf +
                         blancos(14) + QStringLiteral("Si no cancela el personal hasta la fecha de vencimiento") +
                         kCrLf + blancos(14) + QStringLiteral("se generan intereses compensatorios y/o multas.")};
    // Interest and contributions paid in full, the fine only in part: the
    // warnings below speak of unpaid contributions, so this one names the fine.
    if (proc_.GetSaldoAdeudado_InteresesYAportes() <= 0 && proc_.SaldoAdeudadoMulta() > 0)
        return Aviso{ComoMostrar::Informacion,
                     QStringLiteral("Atención: ") + kCrLf + blancos(12) +
                         QStringLiteral("Con este pago cancela los intereses y aportes, pero no la totalidad de la "
                                        "multa.") +
                         kCrLf + blancos(12) + QStringLiteral("El saldo adeudado de la multa es : $ ") +
                         FormatoImporte(proc_.SaldoAdeudadoMulta()) + QStringLiteral(".")};
    if (CorrespondeMultaPorMora(dj, proc_))
        return Aviso{ComoMostrar::Informacion,
                     QStringLiteral("Atención: ") + kCrLf + blancos(12) +
                         QStringLiteral("No cancela con este pago la totalidad de intereses y aportes a ") + kCrLf +
                         blancos(12) + QStringLiteral("la fecha de vencimiento ") + PeriodicidadMulta(dj) +
                         QStringLiteral(".") + kCrLf + blancos(12) +
                         QStringLiteral("Se generan intereses compensatorios y/o multas.")};
    // A fine that appears only after the manual value was applied, absent at load but present now,
    // gets its own warning naming the processor's fine.
    if (proc_.GetSaldoAdeudado() > 0 && multaDespues_ && !multaAlCargar_)
        return Aviso{ComoMostrar::AltaNuevosDatos,
                     QStringLiteral("Atención: No cancela con este pago la totalidad de aportes \n"
                                    "personales, patronales e intereses.\n"
                                    "Se generará una multa por $ ") +
                         FormatoImporte(proc_.GetMulta()) + QStringLiteral(" y posiblemente nuevos \nintereses compensatorios.")};
    if (proc_.GetSaldoAdeudado() > 0 && desde1999)
        return Aviso{ComoMostrar::Informacion,
                     QStringLiteral("Atención: Si no cancela con este pago la totalidad de aportes ") + kCrLf +
                         QStringLiteral("personales y patronales, se generarán nuevos intereses compensatorios.") +
                         kCrLf + QStringLiteral("Si no cancela la totalidad del saldo adeudado luego de la fecha ") +
                         kCrLf + QStringLiteral("de vencimiento del SEMESTRE/CUATRIMESTRE, se generarán nuevas multas.")};
    // Only the last currency line is read. The amount shown adds its interest, personal and
    // employer balances, without the fine, for example 10 + 0 + 90 gives 100.
    if (!lineas_.empty() && lineas_.back().GetSaldoPatronal() != 0) {
        const moneda& u = lineas_.back();
        return Aviso{ComoMostrar::AltaNuevosDatos,
                     QStringLiteral("No cancela con este pago la totalidad de la obligación.\nEl saldo adeudado es : $ ") +
                         FormatoImporte(u.GetSaldoInteres() + u.GetSaldoPersonal() + u.GetSaldoPatronal()) +
                         QStringLiteral(".")};
    }
    return std::nullopt;
}

ResultadoCalculo PagoDeclaracion::Calcular(declaracionjurada& dj, const moratoria& mor, CuotaMoratoria& cuota,
                                           const EntradaPago& entrada)
{
    ResultadoCalculo r;
    // A copy, so the fine box's text can be replaced without touching the caller's entry.
    EntradaPago in = entrada;
    // Cleared first, so any refusal below leaves no currency lines from an earlier run.
    lineas_.clear();

    proc_ = ProcesadorDePago();
    const QString manual = in.valorNomMulta.trimmed();
    // The trimmed manual fine is parsed with QString::toLongLong. A blank box gives 0, and text
    // that is not a whole number also gives 0.
    proc_.Asignar_Saldo(dj, true, manual.isEmpty() ? 0 : manual.toLongLong());

    // Only the pesos and fine-pesos boxes count; bond boxes do not affect this flag.
    nadaPagado_ = TextoADouble(in.pesos) + TextoADouble(in.pesosMulta) == 0;

    // Set before any check, so the credit warning is returned even when a later step refuses.
    if (proc_.GetIndicSaldoFavorMulta())
        r.avisoSaldoFavor = Aviso{ComoMostrar::AltaNuevosDatos, textos::saldoFavorMulta()};

    multaDespues_ = proc_.GetMulta() > 0;
    // A fine present at load but gone after recomputation: the fine box is replaced by the
    // processor's fine balance, and the window gets the new text.
    if (!multaDespues_ && multaAlCargar_) {
        in.pesosMulta = TextoDeNumero(proc_.GetSaldoMulta());
        r.nuevoPesosMulta = in.pesosMulta;
    }

    // Set before the instalment and amount checks, so it stays set on the declaration even when
    // they refuse.
    if (!Vacio(in.pesos))
        dj.SetImportePago(TextoADouble(in.pesos));

    if (CuotaIncluida(mor, cuota, dj)) {
        QString msg;
        // On acceptance the instalment's payment is already registered, and a later amount refusal
        // does not undo it.
        if (!ValidarImporteCuota(in.pesosCuotaPlan, cuota, mor.getCuotaHasta(), msg)) {
            r.fin = ResultadoCalculo::Fin::CuotaRechazada;
            r.rechazo = Aviso{ComoMostrar::Informacion, msg};
            return r;
        }
    }

    // Built before the amounts are checked, so the declared-data grid is refilled even when the
    // amounts are refused.
    r.grillaDato = true;
    r.filasGrillaDato = FilasGrillaDato(dj, proc_, informeConceptoMulta(dj), CuotaParaGrilla(mor, cuota, dj));

    // For example, 0 in bonds, 1500.25 in pesos and 200 for the fine give a total of 1700.25.
    double totalIngresado = bonos_;
    if (!Vacio(in.pesos))
        totalIngresado += RedondearDosDecimales(TextoADouble(in.pesos));
    if (!Vacio(in.pesosMulta))
        totalIngresado += RedondearDosDecimales(TextoADouble(in.pesosMulta));

    QString msg;
    bool vaciar = false;
    if (!ValidarMontos(msg, bonos_, totalIngresado, in.pesos, in.pesosMulta, vaciar)) {
        r.fin = ResultadoCalculo::Fin::MontosRechazados;
        r.rechazo = Aviso{ComoMostrar::CajaExclamacion, msg};
        r.vaciarGrilla = vaciar;
        return r;
    }

    lineas_ = ArmarColeccionMonedas(in);
    const int estado = proc_.getMultaEstado();
    // The fine balance is handed to the spread only when a manual fine was typed and the processor
    // reports state 1; otherwise 0.
    const double multaIngresada = (!manual.isEmpty() && estado == 1) ? proc_.GetSaldoMulta() : 0;
    proc_.Asignar_Importes(lineas_, &dj, estado, multaIngresada);

    // Nothing paid: the pesos line still carries one peso, so the voucher has
    // an amount the bank can take.
    if (nadaPagado_)
        for (moneda& m : lineas_)
            if (m.GetCdMoneda() == 1)
                m.SetImporte(m.GetImporte() + 1.00);

    // Chosen from the processor and lines after the spread and the added peso.
    r.avisoFinal = AvisoFinal(dj);
    return r;
}

}  // namespace torven
