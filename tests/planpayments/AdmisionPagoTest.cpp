// The admission of a payment of a plan instalment: every branch of the
// three payment buttons with the text the user reads, and what an admitted
// payment hands to its window.

#include <functional>

#include "PlanPagosFixture.h"
#include "planmodel/CuotasPlan.h"
#include "planpayments/AdmisionPago.h"

using namespace torven;
using namespace torven::test;

namespace {

// Each warning continues with CRLF and twelve spaces; building the texts from kB12 keeps them
// character for character equal to what the user reads.
const QString kB12 = QString(12, ' ');
const QString kSoloDeclaracion = "Atención: \r\n" + kB12 + "La modalidad de Pago seleccionada no es admitida para \r\n" +
                                 kB12 + "la presente Resolución. Cada pago de este Plan debe \r\n" + kB12 +
                                 "generarse junto con la Declaracion Jurada Mensual \r\n" + kB12 + "correspondiente.";
const QString kIndependiente = "Atención: \r\n" + kB12 + "La presente modalidad de Pago no es admitida para \r\n" +
                               kB12 + "la presente Resolución. Cada pago de este Plan debe \r\n" + kB12 +
                               "generarse como un pago independiente a la \r\n" + kB12 + "Declaracion Jurada Mensual.";
const QString kSinEleccion = "ERROR: Seleccione la Cuota para agregar un Pago.";
const QString kDesactualizados = "Atención: \r\n" + kB12 + "Los intereses compensatorios están desactualizados. \r\n" +
                                 kB12 + "Actualice la tabla de intereses.";
const QString kCancelada = "Atención: \r\n" + kB12 + "La cuota está cancelada, no se pueden ingresar nuevos pagos.";
// A credit case shows the cancelled text followed by two more lines asking to claim the credit.
const QString kSaldoAFavor = kCancelada + "\r\n" + kB12 + "Si se ha generado un saldo a favor. \r\n" + kB12 +
                             "Por favor, reclámelo al VEM.";
// kPosterior and kAnterior differ in one word. A voucher dated tomorrow gets kPosterior, while one
// dated today already gets kAnterior.
const QString kPosterior = "Existen pagos generados con fecha de pago posterior a la actual. Para generar un nuevo "
                           "pago debe confirmar estos pagos o eliminarlos";
const QString kAnterior = "Existen pagos generados con fecha de pago anterior a la actual. Para generar un nuevo "
                          "pago debe confirmar estos pagos o eliminarlos";
const QString kFaltanDatos =
    "ERROR: No se encuentran los datos del Plan para la cuota seleccionada. No es posible registrar el pago.";

// The expected instalment dates below count from this date: instalment 2 falls on 20/04/2022, 3 on
// 20/05/2022 and 8 on 20/10/2022.
const QDate kVpc(2022, 3, 20);
// This is the empty date expected for a down payment or cash line that has no due date of its own.
const QDate kCero(1899, 12, 30);

// Says how a case is refused. Aviso is a plain warning, and AvisoConFoco also sends focus back to
// the list. Cancelada uses the critical icon and a one-space title and asks for a refresh. Ninguna
// means admitted.
enum Refusal { Ninguna, Aviso, AvisoConFoco, Cancelada };

// The fields after mensaje are read only for admitted cases: expected instalment number, amount,
// due date and cash flag.
struct Caso {
    const char* nombre;
    std::function<void(PlanPagosTest&)> preparar;
    int cdPlan;
    const char* linea;   // nullptr: no line chosen
    Refusal rechazo;
    QString mensaje = QString();
    // An admitted new payment.
    int k = 0;
    double importe = 0;
    QDate vencimiento = QDate();
    bool contado = false;
};

}  // namespace

class AdmisionPagoTest : public PlanPagosTest {
protected:
    // Builds the choice the way the window does. It takes the lines LineasCuota offers for the
    // plan and keeps the one whose text matches. A text that matches no line fails the test rather
    // than leaving nothing chosen.
    CuotaElegida elegida(int cd, const char* texto)
    {
        CuotaElegida c;
        c.cdPlan = static_cast<qint16>(cd);
        c.dsPlan = "PLAN";
        c.nuUnidad = unidad;
        const auto lineas = LineasCuota(c.cdPlan, unidad);
        // The admission sees the count of offered lines even when no line is chosen.
        c.lineas = static_cast<int>(lineas.size());
        if (texto)
            for (const auto& l : lineas)
                if (l.texto == QString::fromUtf8(texto))
                    c.linea = l;
        EXPECT_TRUE(!texto || c.linea) << texto;
        return c;
    }

    // Each case runs inside one test body, so these tables are emptied before every case.
    void vaciar()
    {
        for (const char* t : {"Plan", "Convenio", "Pago", "Moratoria", "BoletaPlan"})
            db().exec(QString("DELETE FROM ") + t);
    }

    static void revisarRechazo(const Admision& a, Refusal r, const QString& mensaje)
    {
        EXPECT_FALSE(a.admitida);
        EXPECT_EQ(a.mensaje, mensaje);
        EXPECT_EQ(a.focoLista, r == AvisoConFoco);
        EXPECT_EQ(a.refrescar, r == Cancelada);
        EXPECT_EQ(a.icono, r == Cancelada ? MsgIcon::Critical : MsgIcon::Exclamation);
        EXPECT_EQ(a.titulo, r == Cancelada ? QString(" TORVEN") : QString("  TORVEN"));
    }
};

TEST_F(AdmisionPagoTest, NewPaymentBranches)
{
    // pagoC returns a preparation step that writes one confirmed payment; the cases capture it by
    // value so they can chain several payments.
    const auto pagoC = [](int cd, int k, QDate d, double qt) {
        return [=](PlanPagosTest& t) { t.pago(cd, k, d, qt, "C"); };
    };
    const Caso casos[] = {
        {"18 is paid with the declaration even without a line", [](PlanPagosTest& t) { t.plan(18, 12, 100); }, 18,
         nullptr, AvisoConFoco, kSoloDeclaracion},
        {"a plan without instalments offers no line", [](PlanPagosTest& t) { t.plan(2, 0, 100); }, 2, nullptr,
         AvisoConFoco, kSinEleccion},
        {"20 of three instalments", [](PlanPagosTest& t) { t.plan(20, 3, 100); }, 20, "2", AvisoConFoco,
         kSoloDeclaracion},
        {"20 of one instalment is a single amount", [](PlanPagosTest& t) { t.plan(20, 1, 100); }, 20, "1", Ninguna,
         {}, 1, 100, kVpc, true},
        {"21 numbered line",
         [](PlanPagosTest& t) {
             t.plan(21, 4, 0);
             // Plan 21 has an instalment value of 0, so its down payment is priced only by the 0/0
             // range of 250. The next case drops that range and gets kFaltanDatos.
             t.convenio(21, 0, 0, 250);
         },
         21, "2", AvisoConFoco, kSoloDeclaracion},
        {"21 down payment priced at its 0/0 range",
         [](PlanPagosTest& t) {
             t.plan(21, 4, 0);
             t.convenio(21, 0, 0, 250);
         },
         21, "Anticipo/Contado", Ninguna, {}, 0, 250, kCero},
        {"21 down payment without its range", [](PlanPagosTest& t) { t.plan(21, 4, 0); }, 21, "Anticipo/Contado",
         Aviso, kFaltanDatos},
        {"22 due on a day without index", [](PlanPagosTest& t) { t.plan(22, 12, 100, QDate(2030, 1, 20)); }, 22, "1",
         Aviso, kDesactualizados},
        {"22 due on a day with index", [](PlanPagosTest& t) { t.plan(22, 12, 100); }, 22, "2", Ninguna, {}, 2, 100,
         QDate(2022, 4, 20)},
        {"paid in full on time",
         [=](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             // 60 + 40 = 100 covers the instalment before its 20/05/2022 due date, so the line is
             // already cancelled.
             pagoC(2, 3, QDate(2022, 5, 10), 60)(t);
             pagoC(2, 3, QDate(2022, 5, 15), 40)(t);
         },
         2, "3", Cancelada, kCancelada},
        {"paid in full to the cent",
         [=](PlanPagosTest& t) {
             t.plan(2, 6, 1000);
             // The three amounts add up to 1000 as doubles, and the instalment must still count as
             // paid in full.
             for (double qt : {333.33, 333.33, 333.34})
                 pagoC(2, 3, QDate(2022, 5, 1), qt)(t);
         },
         2, "3", Cancelada, kCancelada},
        {"overpaid up to the due date",
         [=](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             // 150 against 100 leaves a credit, which appends the request to claim it.
             pagoC(2, 3, QDate(2022, 5, 10), 150)(t);
         },
         2, "3", Cancelada, kSaldoAFavor},
        {"unconfirmed voucher dated tomorrow",
         [](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             t.pago(2, 3, QDate(2022, 6, 16), 50, "G");
         },
         2, "3", Aviso, kPosterior},
        {"unconfirmed voucher dated today",
         [](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             t.pago(2, 3, QDate(2022, 6, 15), 50, "G");
         },
         2, "3", Aviso, kAnterior},
        {"two unconfirmed vouchers: the latest-dated decides",
         [](PlanPagosTest& t) {
             // The 20/06 voucher is later than the 01/06 one and decides the message.
             t.plan(2, 6, 100);
             t.pago(2, 3, QDate(2022, 6, 20), 50, "G");
             t.pago(2, 3, QDate(2022, 6, 1), 50, "G");
         },
         2, "3", Aviso, kPosterior},
        {"class 4 paid at once: Contado is instalment 1", [](PlanPagosTest& t) { t.plan(33, 0, 900); }, 33,
         "Contado", Ninguna, {}, 1, 900, kCero, true},
        {"class 4 down payment",
         [](PlanPagosTest& t) {
             // Convenio prices plan 34: 300 for the 0/0 down payment and 120 for instalments 1 to
             // 24.
             t.plan(34, 24, 0);
             t.convenio(34, 0, 0, 300);
             t.convenio(34, 1, 24, 120);
         },
         34, "Anticipo", Ninguna, {}, 0, 300, kCero},
        {"class 4 instalment takes the date shown",
         [](PlanPagosTest& t) {
             t.plan(34, 24, 0);
             t.convenio(34, 0, 0, 300);
             t.convenio(34, 1, 24, 120);
         },
         34, "3", Ninguna, {}, 3, 120, QDate(2022, 5, 20)},
        {"class 4 of 13 instalments with down payment",
         [](PlanPagosTest& t) {
             // Instalment 4 of plan 35 costs 70 and is due 20/06/2022.
             t.plan(35, 13, 0);
             t.convenio(35, 0, 0, 50);
             t.convenio(35, 1, 13, 70);
         },
         35, "4", Ninguna, {}, 4, 70, QDate(2022, 6, 20)},
        {"class 4 without its range is worth 0: nothing owed", [](PlanPagosTest& t) { t.plan(36, 6, 0); }, 36, "2",
         Cancelada, kCancelada},
        {"code 1 priced by the range of the instalment",
         [](PlanPagosTest& t) {
             // Two ranges price code 1. Instalment 8 falls in 7 to 12, so it costs 800. The next
             // case keeps only 1 to 6 and is refused for missing data.
             t.plan(1, 12, 0);
             t.convenio(1, 1, 6, 500);
             t.convenio(1, 7, 12, 800);
         },
         1, "8", Ninguna, {}, 8, 800, QDate(2022, 10, 20)},
        {"code 1 without a range for the instalment",
         [](PlanPagosTest& t) {
             t.plan(1, 12, 0);
             t.convenio(1, 1, 6, 500);
         },
         1, "8", Aviso, kFaltanDatos},
        {"7 paid at once has one line", [](PlanPagosTest& t) { t.plan(7, 0, 450); }, 7, "Anticipo/Contado", Ninguna,
         {}, 0, 450, kCero, true},
        {"a late payment on a day without index",
         [=](PlanPagosTest& t) {
             // The payment of 10/01/2028 is late on a day without an index, so the admission
             // reports outdated interest.
             t.plan(2, 6, 100, QDate(2027, 11, 20));
             pagoC(2, 1, QDate(2028, 1, 10), 50)(t);
         },
         2, "1", Aviso, kDesactualizados},
    };
    // Before anything is prepared, the trace names the failing case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciar();
        c.preparar(*this);
        const Admision a = AdmitirNuevoPago(elegida(c.cdPlan, c.linea));
        if (c.rechazo != Ninguna) {
            revisarRechazo(a, c.rechazo, c.mensaje);
            continue;
        }
        ASSERT_TRUE(a.admitida) << a.mensaje.toStdString();
        ASSERT_TRUE(a.pago);
        // An admitted new payment has its balance equal to the instalment amount and no interest.
        // It has no earlier payment date, and its plan carries the chosen code, text and unit with
        // qt_cuota 0.
        EXPECT_EQ(a.pago->GetNuCuota(), c.k);
        EXPECT_DOUBLE_EQ(a.pago->GetImporteCuota(), c.importe);
        EXPECT_EQ(a.pago->GetVencimiento(), c.vencimiento);
        EXPECT_DOUBLE_EQ(a.pago->GetSaldoCuota(), c.importe);
        EXPECT_DOUBLE_EQ(a.pago->GetSaldoInteres(), 0);
        EXPECT_EQ(a.contado, c.contado);
        EXPECT_FALSE(a.fechaPagoAnterior.isValid());
        EXPECT_EQ(a.pago->GetPlan()->getCdPlan(), c.cdPlan);
        EXPECT_EQ(a.pago->GetPlan()->GetDsPlan(), "PLAN");
        EXPECT_EQ(a.pago->GetPlan()->getNuUnidad(), unidad);
        EXPECT_DOUBLE_EQ(a.pago->GetPlan()->getQtCuota(), 0);
    }
}

TEST_F(AdmisionPagoTest, NewPaymentAfterALatePaymentCarriesItsBalancesAndDate)
{
    plan(5, 10, 75);
    // Instalment 3 is due on 20/05/2022; 30 paid late on 01/06/2022.
    pago(5, 3, QDate(2022, 6, 1), 30, "C");
    const Admision a = AdmitirNuevoPago(elegida(5, "3"));
    ASSERT_TRUE(a.admitida) << a.mensaje.toStdString();
    // The expected balance comes from SaldoCuotaPlan itself. It lies between 45 and 75 because 30
    // was paid late and interest built up.
    const SaldoCuota s = SaldoCuotaPlan(unidad, 5, 3, 75, QDate(2022, 5, 20));
    EXPECT_GT(s.capital, 45);
    EXPECT_LT(s.capital, 75);
    EXPECT_DOUBLE_EQ(a.pago->GetSaldoCuota(), s.capital);
    EXPECT_DOUBLE_EQ(a.pago->GetSaldoInteres(), s.interes);
    EXPECT_EQ(a.pago->GetUltimoPago(), QDate(2022, 6, 1));
    // The late payment date is handed both in the payment and as fechaPagoAnterior.
    EXPECT_EQ(a.fechaPagoAnterior, QDate(2022, 6, 1));
    EXPECT_EQ(a.pago->GetPlan()->getNuCuotas(), 10);
    // Plan 5 alone carries its instalment value.
    EXPECT_DOUBLE_EQ(a.pago->GetPlan()->getQtCuota(), 75);
}

TEST_F(AdmisionPagoTest, ManualPaymentBranches)
{
    // Manual admission returns only the instalment number and the due date, never a prepared
    // payment.
    struct CasoManual {
        const char* nombre;
        std::function<void(PlanPagosTest&)> preparar;
        int cdPlan;
        const char* linea;
        Refusal rechazo;
        QString mensaje = QString();
        int k = 0;
        QDate vencimiento = QDate();
    };
    // Unlike a new payment, plan 22 is refused because it must be paid apart from the declaration.
    // Overpaid instalments and instalments with pending vouchers are admitted. The cancelled text
    // has no heading and no final stop.
    const CasoManual casos[] = {
        {"moratorium 17", [](PlanPagosTest& t) { t.plan(17, 12, 0); }, 17, "1", AvisoConFoco, kSoloDeclaracion},
        {"moratorium 21 down payment",
         [](PlanPagosTest& t) {
             t.plan(21, 4, 0);
             t.convenio(21, 0, 0, 250);
         },
         21, "Anticipo/Contado", AvisoConFoco, kSoloDeclaracion},
        {"22 is paid apart from the declaration", [](PlanPagosTest& t) { t.plan(22, 12, 100); }, 22, "1",
         AvisoConFoco, kIndependiente},
        {"no line", [](PlanPagosTest& t) { t.plan(2, 6, 100); }, 2, nullptr, AvisoConFoco, kSinEleccion},
        {"paid in full",
         [](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             t.pago(2, 3, QDate(2022, 5, 1), 100, "C");
         },
         2, "3", Cancelada, "La cuota está cancelada, no se pueden ingresar nuevos pagos"},
        {"overpaid is admitted",
         [](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             t.pago(2, 3, QDate(2022, 5, 1), 180, "C");
         },
         2, "3", Ninguna, {}, 3, QDate(2022, 5, 20)},
        {"an unconfirmed voucher does not hold it up",
         [](PlanPagosTest& t) {
             t.plan(2, 6, 100);
             t.pago(2, 3, QDate(2022, 6, 30), 100, "G");
         },
         2, "3", Ninguna, {}, 3, QDate(2022, 5, 20)},
        {"class 4 instalment with the date shown",
         [](PlanPagosTest& t) {
             t.plan(34, 24, 120);
             t.convenio(34, 1, 24, 120);
         },
         34, "3", Ninguna, {}, 3, QDate(2022, 5, 20)},
        {"class 4 paid at once", [](PlanPagosTest& t) { t.plan(33, 0, 900); }, 33, "Contado", Ninguna, {}, 1, QDate()},
        {"code 1 by range",
         [](PlanPagosTest& t) {
             t.plan(1, 12, 0);
             t.convenio(1, 7, 12, 800);
         },
         1, "8", Ninguna, {}, 8, QDate(2022, 10, 20)},
        {"code 6 down payment has no due date",
         [](PlanPagosTest& t) {
             // The code 6 down payment is admitted with an invalid QDate rather than 30/12/1899.
             t.plan(6, 10, 0);
             t.convenio(6, 0, 0, 90);
             t.convenio(6, 1, 10, 40);
         },
         6, "Anticipo/Contado", Ninguna, {}, 0, QDate()},
    };
    for (const CasoManual& c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciar();
        c.preparar(*this);
        const Admision a = AdmitirPagoManual(elegida(c.cdPlan, c.linea));
        if (c.rechazo != Ninguna) {
            revisarRechazo(a, c.rechazo, c.mensaje);
            continue;
        }
        ASSERT_TRUE(a.admitida) << a.mensaje.toStdString();
        EXPECT_EQ(a.nuCuota, c.k);
        EXPECT_EQ(a.fechaVencimiento, c.vencimiento);
        // On this path a.pago stays null.
        EXPECT_FALSE(a.pago);
    }
}

TEST_F(AdmisionPagoTest, PostDatedChequesByPlan)
{
    // Cheques are judged by plan code alone, with no rows written. The first list is admitted, and
    // the second is refused with the same message, a warning icon and no refresh.
    const QString noAdmitida = "Atención: La presente modalidad de pago no está admitida para este plan.";
    for (int cd : {2, 3, 4, 5, 6, 7, 15, 16, 23, 32, 33, 37})
        EXPECT_TRUE(AdmitirPagoConCheques(static_cast<qint16>(cd)).admitida) << cd;
    for (int cd : {1, 8, 14, 17, 18, 19, 20, 21, 22}) {
        const Admision a = AdmitirPagoConCheques(static_cast<qint16>(cd));
        EXPECT_FALSE(a.admitida) << cd;
        EXPECT_EQ(a.mensaje, noAdmitida) << cd;
        EXPECT_EQ(a.icono, MsgIcon::Exclamation);
        EXPECT_FALSE(a.refrescar);
    }
}
