#pragma once
// A school chosen in the search with a fines-only declaration of its own
// started (the current declaration as the declarations window prepares
// it), and earlier fines-only payments written with the program's own
// writer.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../declarations/DeclaracionesFixture.h"
#include "computation/declaracionjurada.h"
#include "fines/Multa1.h"
#include "shell/CodigosMes.h"
#include "shell/Lookups.h"

namespace torven::test {

class MultasTest : public DeclaracionesTest {
protected:
    void SetUp() override
    {
        DeclaracionesTest::SetUp();
        Clock::set(QDate(2026, 8, 3));
        ProgramState& st = state();
        st.multaTotal = st.multaAdeudada = 0;
        st.pedidoDetalleMulta = {};
    }

    // The current declaration of the period, as "Siguiente >>" of the
    // declarations window leaves it for the fines-only entry.
    declaracionjurada& periodo(int codigo, int anio, int tipo = 0)
    {
        ProgramState& st = state();
        st.ddjjActual = st.ddjjBase->Clonar();
        auto& dj = *st.ddjjActual;
        dj.SetNroTipoDeclaracion(static_cast<quint8>(tipo));
        dj.setmes(static_cast<quint8>(codigo));
        dj.setmesNombre(DescripcionMes(codigo));
        dj.setanio(static_cast<qint16>(anio));
        st.modoSoloMulta = true;
        st.modoMultaSemestral = codigo != 22;
        return dj;
    }

    // An earlier fines-only payment of the period, written as the voucher
    // step writes it and then confirmed (or left entered).
    qint64 pagoAnterior(int codigo, int anio, int tipo, double pagado, double multaTotal, int cargos,
                        const QDate& fecha, bool confirmada = true)
    {
        declaracionjurada dj;
        dj.setmes(static_cast<quint8>(codigo));
        dj.setanio(static_cast<qint16>(anio));
        dj.SetNroTipoDeclaracion(static_cast<quint8>(tipo));
        dj.SetFechaVencimiento(FechaVencimiento(codigo, anio));
        dj.SetFechaPago(fecha);
        dj.setFechaPresentacion(fecha);
        if (codigo == 22)
            dj.setCargosSubvencionados(static_cast<qint16>(cargos));
        else
            dj.setCargos(static_cast<qint16>(cargos));
        const qint64 id = GrabarDDJJMulta(dj, unidad, pagado, multaTotal);
        if (confirmada)
            ActualizarEstadoDDJJ(id, QStringLiteral("A"));
        return id;
    }
};

}  // namespace torven::test
