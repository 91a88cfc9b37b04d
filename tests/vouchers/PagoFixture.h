#pragma once
// A school, a monthly declaration of March 2022 (due 10/04/2022) and,
// optionally, a moratorium adhesion with the instalment of the month, for
// the tests of the payment-detail window and its recording, and the window
// opened on them.

#include <QComboBox>
#include <QTest>
#include <memory>

#include "../registry/SchoolFixture.h"
#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "planmodel/CuotaMoratoria.h"
#include "planmodel/moratoria.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/CodigosMes.h"
#include "shell/ProgramState.h"
#include "vouchers/DetallePago.h"

namespace torven::test {

class PagoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Clock::set(QDate(2022, 8, 1));
        unidad = insertarEscuela();
        state().codigoVersion = 3;
    }
    void TearDown() override
    {
        ventana.reset();
        state().ddjjActual.reset();
        DataTest::TearDown();
    }

    // The payment detail of the current declaration, shown and active.
    DetallePago& abrir()
    {
        ventana = std::make_unique<DetallePago>(mor, cuota);
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    // Chooses the entry as a user does, so that the window reacts to it.
    void elegir(QComboBox* c, const QString& texto)
    {
        c->setCurrentIndex(c->findText(texto));
        emit c->activated(c->currentIndex());
    }

    // The declaration of month 3 of 2022: remunerations 10000, contributions
    // 1600 and 1200, 12 posts (2 subsidised), filed and paid on `pago`.
    std::shared_ptr<declaracionjurada> declaracion(const QDate& pago, int tipo = 0)
    {
        auto d = std::make_shared<declaracionjurada>();
        d->SetUnidad(CargarUnidadAportante(unidad));
        d->setmes(3);
        d->setanio(2022);
        d->SetNroTipoDeclaracion(static_cast<quint8>(tipo));
        d->SetFechaVencimiento(FechaVencimiento(3, 2022));
        d->setFechaPresentacion(pago);
        d->SetFechaPago(pago);
        d->SetImporte(10000);
        d->setAportePersonal(1600);
        d->setAportePatronal(1200);
        d->setCargos(12);
        d->setCargosSubvencionados(2);
        state().ddjjActual = d;
        return d;
    }

    // An adhesion to plan 17 (instalments 1 to 12) and its instalment 3 of
    // value 500 owed with 12.34 of interest, paid with the declaration.
    void conCuota(declaracionjurada& d)
    {
        db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, "
                  "fec_adhesion, promedio_cargos, cd_estado_establec) VALUES (?, 17, 1, 12, 2.5, '2022-01-15', 10, 1)",
                  {unidad});
        mor = std::make_shared<moratoria>();
        mor->IniciarMoratoria(17, unidad);
        cuota = std::make_shared<CuotaMoratoria>();
        cuota->IniciarCuotaMoratoria(17, unidad);
        cuota->SetNuCuota(3);
        cuota->SetImporteCuota(500);
        cuota->setSaldoDevCuota(500);
        cuota->setSaldoDevInteres(12.34);
        cuota->SetQtAdeudado(512.34);
        cuota->setSaldoAdeudadoCuota(500);
        cuota->setSaldoAdeudadoInteres(12.34);
        cuota->setFechaVencCuota(QDate(2022, 3, 10));
        cuota->setFechaPagoCuota(d.GetFechaPago());
        d.setIncluyeCuotaMoratoria(true);
    }

    qint32 unidad = 0;
    std::shared_ptr<moratoria> mor;
    std::shared_ptr<CuotaMoratoria> cuota;
    std::unique_ptr<DetallePago> ventana;
};

}  // namespace torven::test
