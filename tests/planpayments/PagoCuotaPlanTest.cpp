// The payment of one plan instalment worked out: term, interest from the
// daily indices, partial payments over interest then capital, the checks of
// an amount, to the cent.

#include <gtest/gtest.h>

#include "PagoPlanFixture.h"
#include "computation/ErrorCalculo.h"
#include "planpayments/PagoCuotaPlan.h"
#include "planpayments/PagosDeCuota.h"

namespace torven::test {
namespace {

class PagoCuotaPlanTest : public PagoPlanTest {
protected:
    void SetUp() override
    {
        PagoPlanTest::SetUp();
        insertPlan(unidad, 5, 12, 1000.50, QDate(2024, 1, 20));
        // 0.0123 from the due date to the payment date, 0.0125 from 20/05.
        setIndice(QDate(2024, 4, 20), 2.0000);
        setIndice(QDate(2024, 5, 20), 2.0001);
        setIndice(QDate(2024, 6, 12), 2.0123);
        setIndice(QDate(2024, 6, 13), 2.0126);
    }

    // Loads the payment of instalment 4 (due 20/04/2024) paid on `pago`.
    PagoCuotaPlan cargar(const QDate& pago, double capital, double interes = 0,
                         const QDate& ultimo = QDate(1899, 12, 30), const QDate& vence = QDate(2024, 4, 20))
    {
        auto p = cuota(5, 4, 1000.50, vence, capital, interes, ultimo);
        p->SetFechaPago(pago);
        PagoCuotaPlan c(p, 0);
        c.Cargar();
        return c;
    }

    static EntradaParcial importe(const QString& texto, int medio = 1)
    {
        EntradaParcial e;
        e.medioElegido = true;
        e.cdMedio = medio;
        e.importe = texto;
        return e;
    }
};

TEST_F(PagoCuotaPlanTest, TermAndInterestAtLoad)
{
    struct Caso {
        const char* nombre;
        QDate pago, vence, ultimo;
        double capital, interesPrevio;
        bool enTermino;
        double coef, interes;
        const char* propuesto;
    };
    const QDate cero(1899, 12, 30);
    const Caso casos[] = {
        // A due date equal to the payment date is on time: the capital is proposed.
        {"on the due date", QDate(2024, 4, 20), QDate(2024, 4, 20), cero, 1000.50, 0, true, 0, 0, "1000,50"},
        {"no due date", QDate(2024, 6, 12), cero, cero, 1000.50, 0, true, 0, 0, "1000,50"},
        // 1000.50 x 0.0123 = 12.30615: the dropped 0.615 of a cent rounds up.
        {"late from the due date", QDate(2024, 6, 12), QDate(2024, 4, 20), cero, 1000.50, 0, false, 0.0123, 12.31,
         "1012,81"},
        // From the later last payment: 2.0126 - 2.0001 = 0.0125; 1000.40 x 0.0125 = 12.505 stays 12.50.
        {"late from the last payment", QDate(2024, 6, 13), QDate(2024, 4, 20), QDate(2024, 5, 20), 1000.40, 1.20,
         false, 0.0125, 12.50, "1014,10"},
        // Below one peso the proposal keeps its leading zero, as every shown amount.
        {"a few cents", QDate(2024, 6, 12), QDate(2024, 4, 20), cero, 0.40, 0, false, 0.0123, 0.0, "0,40"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto p = cuota(5, 4, 1000.50, c.vence, c.capital, c.interesPrevio, c.ultimo);
        p->SetFechaPago(c.pago);
        PagoCuotaPlan pc(p, 0);
        pc.Cargar();
        EXPECT_EQ(pc.enTermino(), c.enTermino);
        EXPECT_EQ(p->GetTipoPago(), c.enTermino ? "EN TERMINO" : "FUERA DE TERMINO");
        EXPECT_DOUBLE_EQ(pc.coefInteres(), c.coef);
        EXPECT_DOUBLE_EQ(pc.qtInteres(), c.interes);
        EXPECT_EQ(pc.importePropuesto(), c.propuesto);
        // The record holds the whole interest owed.
        EXPECT_DOUBLE_EQ(p->GetSaldoInteres(), c.interesPrevio + c.interes);
        EXPECT_DOUBLE_EQ(pc.qtSaldoInteres(), c.enTermino ? 0 : c.interesPrevio + c.interes);
    }
}

TEST_F(PagoCuotaPlanTest, AStartDayWithoutIndexOpensNothing)
{
    for (const double indice : {-1.0, 0.0}) {
        SCOPED_TRACE(indice);
        db().exec("DELETE FROM Indice WHERE nu_dia = 20 AND cd_mes = 4 AND nu_anio = 2024");
        if (indice == 0)
            setIndice(QDate(2024, 4, 20), 0);
        auto p = cuota(5, 4, 1000.50, QDate(2024, 4, 20), 1000.50, 3.0);
        p->SetFechaPago(QDate(2024, 6, 12));
        PagoCuotaPlan pc(p, 0);
        try {
            pc.Cargar();
            ADD_FAILURE() << "loaded";
        } catch (const ErrorCalculo& e) {
            EXPECT_EQ(e.text(), MensajeInteresesDesactualizados());
        }
        EXPECT_DOUBLE_EQ(p->GetSaldoInteres(), 3.0);
        EXPECT_TRUE(p->GetTipoPago().isEmpty());
    }
}

TEST_F(PagoCuotaPlanTest, PartialsPayInterestFirstThenCapital)
{
    PagoCuotaPlan pc = cargar(QDate(2024, 6, 12), 1000.50);   // owes 12.31 + 1000.50
    // Less than the interest: all of it goes to interest.
    pc.Agregar(importe("10"));
    // Then the rest of the interest and part of the capital, by cheque.
    EntradaParcial cheque = importe("502,31", 3);
    cheque.banco = "NACION";
    cheque.cheque = "123-45";
    pc.Agregar(cheque);
    // And exactly what is left.
    pc.Agregar(importe("500,50"));
    ASSERT_EQ(pc.pagosParciales().size(), 3u);
    struct Esperado {
        double saldoI, saldoC, pagoI, pagoC, adeI, adeC, importe;
    };
    const Esperado e[] = {{12.31, 1000.50, 10, 0, 2.31, 1000.50, 10},
                          {2.31, 1000.50, 2.31, 500, 0, 500.50, 502.31},
                          {0, 500.50, 0, 500.50, 0, 0, 500.50}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& p = *pc.pagosParciales().at(i);
        EXPECT_DOUBLE_EQ(p.GetSaldoInteres(), e[i].saldoI);
        EXPECT_DOUBLE_EQ(p.GetSaldoCuota(), e[i].saldoC);
        EXPECT_DOUBLE_EQ(p.GetPagoInteres(), e[i].pagoI);
        EXPECT_DOUBLE_EQ(p.GetPagoCuota(), e[i].pagoC);
        EXPECT_DOUBLE_EQ(p.GetInteresAde(), e[i].adeI);
        EXPECT_DOUBLE_EQ(p.GetCuotaAde(), e[i].adeC);
        EXPECT_DOUBLE_EQ(p.GetImportePago(), e[i].importe);
        EXPECT_EQ(p.GetCuenta(), "138/6");
        EXPECT_EQ(p.GetTipoPago(), "FUERA DE TERMINO");
        EXPECT_EQ(p.GetFechaPago(), QDate(2024, 6, 12));
    }
    EXPECT_EQ(pc.pagosParciales().at(1)->GetDsBanco(), "NACION");
    EXPECT_EQ(pc.pagosParciales().at(1)->GetNuCheque(), "123-45");
    EXPECT_DOUBLE_EQ(pc.qtSaldoInteres(), 0);
    EXPECT_DOUBLE_EQ(pc.qtSaldoCuota(), 0);

    // Nothing left: any positive amount is refused, 0 is still taken.
    QString msg;
    CampoPagoPlan foco = CampoPagoPlan::Ninguno;
    EntradaParcial uno = importe("0,01");
    EXPECT_FALSE(pc.ValidarDatos(uno, msg, foco));
    EXPECT_EQ(msg, "ATENCION: El importe ingresado supera el saldo adeudado en conceptos de intereses u cuota.");
    EntradaParcial nada = importe("0");
    EXPECT_TRUE(pc.ValidarDatos(nada, msg, foco));

    // Taking the last two back restores the balances they started from.
    EXPECT_TRUE(pc.Quitar());
    EXPECT_TRUE(pc.Quitar());
    EXPECT_DOUBLE_EQ(pc.qtSaldoInteres(), 2.31);
    EXPECT_DOUBLE_EQ(pc.qtSaldoCuota(), 1000.50);
    EXPECT_TRUE(pc.Quitar());
    EXPECT_FALSE(pc.Quitar());
    EXPECT_DOUBLE_EQ(pc.qtSaldoInteres(), 12.31);
}

TEST_F(PagoCuotaPlanTest, ChecksOfOneAmount)
{
    PagoCuotaPlan pc = cargar(QDate(2024, 6, 12), 1000.50);   // owes 1012,81
    struct Caso {
        EntradaParcial e;
        bool ok;
        const char* msg;
        CampoPagoPlan foco;
    };
    EntradaParcial sinMedio = importe("1");
    sinMedio.medioElegido = false;
    EntradaParcial sinBanco = importe("1", 3);
    sinBanco.bancoHabilitado = sinBanco.chequeHabilitado = true;
    sinBanco.cheque = "1";
    EntradaParcial sinCheque = sinBanco;
    sinCheque.banco = "NACION";
    sinCheque.cheque.clear();
    const Caso casos[] = {
        {importe("1012,81"), true, "", CampoPagoPlan::Ninguno},
        {importe("1012,82"), false,
         "ATENCION: El importe ingresado supera el saldo adeudado en conceptos de intereses u cuota.",
         CampoPagoPlan::Importe},
        {importe(""), false, "ERROR: Verifique el monto ingresado", CampoPagoPlan::Importe},
        {importe(","), false, "ERROR: Verifique el monto ingresado", CampoPagoPlan::Importe},
        {sinMedio, false, "ERROR: Seleccione un medio de pago", CampoPagoPlan::Medio},
        {sinBanco, false, "ERROR: Ingrese la descripción del Banco", CampoPagoPlan::Banco},
        {sinCheque, false, "ERROR: Ingrese Número de Cheque", CampoPagoPlan::Cheque},
    };
    for (Caso c : casos) {
        SCOPED_TRACE(c.e.importe.toStdString() + " " + c.msg);
        QString msg;
        CampoPagoPlan foco = CampoPagoPlan::Ninguno;
        const bool vacio = c.e.importe.isEmpty();
        EXPECT_EQ(pc.ValidarDatos(c.e, msg, foco), c.ok);
        EXPECT_EQ(msg, c.msg);
        EXPECT_EQ(foco, c.foco);
        if (vacio) {
            EXPECT_EQ(c.e.importe, "0");
        }
    }

    // An amount beyond the bar code's amount field is refused even when owed.
    PagoCuotaPlan grande = cargar(QDate(2024, 4, 20), 150000000);
    EntradaParcial mucho = importe("100000000");
    QString msg;
    CampoPagoPlan foco = CampoPagoPlan::Ninguno;
    EXPECT_FALSE(grande.ValidarDatos(mucho, msg, foco));
    EXPECT_EQ(msg, "ERROR: El importe ingresado no debe ser mayor de 99.999.999,99");
    EntradaParcial justo = importe("99999999,99");
    EXPECT_TRUE(grande.ValidarDatos(justo, msg, foco));
}

}  // namespace
}  // namespace torven::test
