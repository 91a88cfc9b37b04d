#include "computation/declaracionjurada.h"

namespace torven {

namespace {
const QDate kFechaCero(1899, 12, 30);
}

declaracionjurada::declaracionjurada()
    : Unidad(std::make_shared<unidadAportante>()),
      FechaVencimiento(kFechaCero),
      FechaSaldo(kFechaCero),
      FechaPago(kFechaCero),
      FechaPresentacion(kFechaCero)
{
}

std::shared_ptr<declaracionjurada> declaracionjurada::Clonar() const
{
    auto c = std::make_shared<declaracionjurada>();
    c->SetUnidad(GetUnidad());
    c->AportePatronal = AportePatronal;
    c->AportePersonal = AportePersonal;
    c->Cargos = Cargos;
    c->mes = mes;
    c->mesNombre = mesNombre;
    c->anio = anio;
    c->NroTipoDeclaracion = NroTipoDeclaracion;
    c->FechaPago = FechaPago;
    c->FechaPresentacion = FechaPresentacion;
    c->FechaVencimiento = FechaVencimiento;
    c->Importe = Importe;
    c->FechaSaldo = FechaSaldo;
    c->SaldoAFavor = SaldoAFavor;
    c->IncluyeCuotaMoratoria = IncluyeCuotaMoratoria;
    c->CargosSubvencionados = CargosSubvencionados;
    return c;
}

QString declaracionjurada::GetTipoDeclaracion() const
{
    if (NroTipoDeclaracion == 0)
        return QStringLiteral("ORIGINAL");
    return QStringLiteral("RECTIFICATIVA ") + QString::number(NroTipoDeclaracion);
}

}  // namespace torven
