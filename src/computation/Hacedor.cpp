#include "computation/Hacedor.h"

#include <cmath>

#include "computation/ErrorCalculo.h"
#include "computation/Redondeo.h"
#include "platform/Database.h"
#include "platform/ReadMemo.h"

namespace torven {

QDate FechaCorteIndice()
{
    return QDate(1997, 10, 31);
}

double LeerIndice(const QDate& dia)
{
    if (!dia.isValid() || isEmptyDate(dia))
        throw ErrorCalculo(QStringLiteral("ERROR: Falta una fecha para calcular los intereses."));
    // A computation reads the index of each payment date twice or more, and
    // the user computes a declaration again and again.  Only found values are kept.
    static ReadMemo<qint64, double> leidos;
    if (const double* v = leidos.find(dia.toJulianDay()))
        return *v;
    const auto fila = db().first(QStringLiteral("select qt_indice from indice where nu_dia=? and cd_mes=? and nu_anio=?"),
                                 {dia.day(), dia.month(), dia.year()});
    const auto texto = [&dia] { return dia.toString(QStringLiteral("dd/MM/yyyy")); };
    if (!fila)
        throw ErrorCalculo(QStringLiteral("ERROR: No existe el índice del día %1. Debe actualizar la tabla de índices.")
                               .arg(texto()));
    const double v = fila->number(QStringLiteral("qt_indice"));
    if (fila->isNull(QStringLiteral("qt_indice")) || v == 0)
        throw ErrorCalculo(
            QStringLiteral("ERROR: El índice del día %1 es cero o está vacío. Debe actualizar la tabla de índices.")
                .arg(texto()));
    leidos.insert(dia.toJulianDay(), v);
    return v;
}

namespace {

// The coefficient of a period, rounded to four decimals and passed through
// the 0.6 step at four decimals.  Only called for posterior >= anterior.
double Coeficiente(const QDate& posterior, const QDate& anterior)
{
    const double h = LeerIndice(posterior);
    const double d = LeerIndice(anterior);
    const QDate corte = FechaCorteIndice();
    double c = 0;
    if (posterior <= corte)          // both in the ratio series
        c = h / d - 1;
    else if (anterior <= corte)      // spans the cut-off
        c = h + (kIndiceCorte / d - 1);
    else                             // both in the difference series
        c = h - d;
    return RedondearPasoSeis(RedondearCoeficiente(c), 4);
}

}  // namespace

ResultadoInteres CalcularInteres(const QDate& posterior, const QDate& anterior, double importe)
{
    ResultadoInteres r;
    if (posterior.isValid() && anterior.isValid() && posterior < anterior)
        return r;  // a reversed period earns no interest
    r.coeficiente = Coeficiente(posterior, anterior);
    r.interes = RedondearPasoSeis(r.coeficiente * importe, 2);
    return r;
}

void CalcularInteresPlan(const QDate& posterior, const QDate& anterior, double importe, double& interes,
                         double& coeficiente)
{
    const ResultadoInteres r = CalcularInteres(posterior, anterior, importe);
    interes = r.interes;
    coeficiente = r.coeficiente;
}

namespace {

// One stage of the imputation: R is what is left of the payment; returns
// true when the payment goes on to the next balance.
bool Etapa(double& resto, double& saldo)
{
    resto = RedondearDosDecimales(resto - saldo);
    if (resto < 0) {
        saldo = RedondearDosDecimales(std::fabs(resto));
        return false;
    }
    saldo = 0;
    return resto > 0;
}

}  // namespace

void ImputarPagoConExcedente(double& saldoInteres, double& saldoPersonal, double& saldoPatronal, double importe,
                             double& excedente)
{
    excedente = -1;
    double resto = importe;
    if (!Etapa(resto, saldoInteres))
        return;
    if (!Etapa(resto, saldoPersonal))
        return;
    resto = RedondearDosDecimales(resto - saldoPatronal);
    if (resto < 0) {
        saldoPatronal = RedondearDosDecimales(std::fabs(resto));
        return;
    }
    saldoPatronal = 0;
    excedente = resto;
}

void ImputarPago(double& saldoInteres, double& saldoPersonal, double& saldoPatronal, double importe)
{
    double excedente = 0;
    ImputarPagoConExcedente(saldoInteres, saldoPersonal, saldoPatronal, importe, excedente);
}

void ImputarPagoConInteres(const QDate& posterior, const QDate& anterior, double& saldoPersonal,
                           double& saldoPatronal, double& saldoInteres, double importe)
{
    const ResultadoInteres r = CalcularInteres(posterior, anterior, saldoPersonal + saldoPatronal);
    saldoInteres = saldoInteres + r.interes;
    ImputarPago(saldoInteres, saldoPersonal, saldoPatronal, importe);
}

void ImputarPagoCuota(double& saldoInteres, double& saldoCapital, double importe)
{
    double resto = importe;
    if (!Etapa(resto, saldoInteres))
        return;
    resto = RedondearDosDecimales(resto - saldoCapital);
    if (resto < 0)
        saldoCapital = RedondearDosDecimales(std::fabs(resto));
    else
        saldoCapital = 0;
}

namespace {

// |declared - share of remunerations| <= 0.50, the difference taken on the
// decimal value a person reads (so a difference of exactly 0.50 passes).
bool DentroDeTolerancia(double declarado, double remuneraciones, double tasa)
{
    const double d = std::fabs(declarado - remuneraciones * tasa);
    return ValorLeido(d) <= 0.5;
}

}  // namespace

bool ControlAportePersonal(double aportePersonal, double remuneraciones)
{
    return DentroDeTolerancia(aportePersonal, remuneraciones, 0.16);
}

bool ControlAportePatronal(double contribucionPatronal, double remuneraciones)
{
    return DentroDeTolerancia(contribucionPatronal, remuneraciones, 0.12);
}

}  // namespace torven
