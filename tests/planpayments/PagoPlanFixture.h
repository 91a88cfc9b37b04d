#pragma once
// A school with a KORMADEL number chosen in the school search, its current
// declaration, plans of its own and the daily indices the tests need, for
// the tests of the instalment payment windows.

#include <QDate>
#include <memory>

#include "../planmodel/PlanRows.h"
#include "../registry/SchoolFixture.h"
#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "planmodel/plan.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"

namespace torven::test {

class PagoPlanTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Clock::set(hoy);
        unidad = insertarEscuela({{"nu_Kormadel", 123}, {"ds_Nombre", "COLEGIO SAN JOSE"}});
        elegirEscuela(unidad);
        state().codigoVersion = 1;
    }
    void TearDown() override
    {
        state().ddjjActual.reset();
        state().nuUnidadActual = 0;
        state().pedidoPagoPlan = {};
        DataTest::TearDown();
    }

    // The school as the school search leaves it chosen.
    void elegirEscuela(qint32 nu)
    {
        auto d = std::make_shared<declaracionjurada>();
        d->SetUnidad(CargarUnidadAportante(nu));
        state().ddjjActual = d;
        state().nuUnidadActual = nu;
    }

    // An instalment of plan `cd` as the instalments window hands it over.
    std::shared_ptr<PagoPlan> cuota(int cd, int nu, double importe, const QDate& vence, double saldoCuota,
                                    double saldoInteres = 0, const QDate& ultimo = QDate(1899, 12, 30))
    {
        auto p = std::make_shared<PagoPlan>();
        p->GetPlan()->setCdPlan(cd);
        p->GetPlan()->SetDsPlan(db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan = ?", {cd})->toString());
        p->GetPlan()->setNuCuotas(12);
        p->GetPlan()->setNuUnidad(unidad);
        p->SetNuCuota(static_cast<qint16>(nu));
        p->SetImporteCuota(importe);
        p->SetVencimiento(vence);
        p->SetSaldoCuota(saldoCuota);
        p->SetSaldoInteres(saldoInteres);
        p->SetUltimoPago(ultimo);
        return p;
    }

    Row fila(const QString& sql, const QVariantList& v = {}) { return *db().first(sql, v); }

    QDate hoy{2024, 6, 10};
    qint32 unidad = 0;
};

}  // namespace torven::test
