/*
 * Builds voucher rows for the print tests. fixtureSchool supplies one fixed school header, and
 * each insert function fills a VoucherRow with fixed values and inserts it into its table (Boleta,
 * BoletaPlan or BoletaTasa). Each insert also builds its bar-code digits from a bar-data struct
 * through a CodigoBarra* builder and BarraNoCod, and stores both the digits and their
 * CodificarI2de5 encoding. The returned digits or key let a test select the row and compare them
 * with the scanned bars. The inserts go through db() and VoucherRow::insertInto, so the test
 * database must be set up before they run.
 */
#pragma once
// Voucher rows written straight into the voucher tables, as the issuing
// windows write them, for the print tests.  The earlier-payment texts come
// from the recording's own builders.

#include "platform/Database.h"
#include "voucherdata/CodigoBarra.h"
#include "voucherdata/VoucherRow.h"
#include "vouchers/PagoDeclaracion.h"

namespace torven::test {

inline VoucherSchool fixtureSchool()
{
    VoucherSchool s;
    s.nombre = "Colegio Nuestra Señora de Luján";
    s.mail = "secretaria@colegiolujan.edu.ar";
    s.nroKormadel = 1234;
    s.nroProvisorio = "";
    s.nivelEnsenanza = "SECUNDARIO";
    s.nroExpediente = "5801-2233/19";
    // The declaration test expects this date to print as "14/03/2019".
    s.fechaCaratulacion = QDate(2019, 3, 14);
    s.distrito = "LA PLATA";
    s.calle = "Calle 7";
    s.numero = 1234;
    // With medio true the declaration test expects the address to read "Calle 7 1234 1/2".
    s.medio = true;
    s.entre1 = "45";
    s.entre2 = "46";
    s.localidad = "La Plata";
    s.postal = "1900";
    s.partido = "La Plata";
    s.area1 = "0221";
    s.telefono1 = "425-6789";
    s.fax1 = true;
    s.clasificacion = "URBANA";
    return s;
}

// One declaration voucher line (table Boleta) under key `id`; returns its bar-code digits.
inline QString insertBoleta(int id, int moneda = 1, double importe = 9876.54, double multa = 0)
{
    // The bar data repeats the row's school number, period and payment date. importe and multa
    // feed both the bars and the row, so two lines that differ in amount get different digits; the
    // currency test relies on this to find its second line.
    DeclaracionBarData b;
    b.codigoVersion = 3;
    b.school = {0, 1234};
    b.cdMes = 5;
    b.anio = 2022;
    b.cargos = 12;
    b.aportePersonal = 1234.5;
    b.medioPago = 3;
    b.importeMulta = multa;
    b.fechaPago = QDate(2022, 6, 15);
    b.importe = importe;
    // BarraNoCod gives the plain digit string that is stored in the row, returned, and compared
    // with what the scanner reads.
    const QString number = BarraNoCod(CodigoBarraDDJJ(b));
    VoucherRow r;
    r.set("id", id);
    ArmarEncabezadoEscuela(r, fixtureSchool(), MailRule::AsStored);
    r.set("ds_Mes", "MAYO");
    r.set("nu_Anio", 2022);
    r.set("qt_Cargos_Doc", 12);
    r.set("Qt_Cargos_Doc_Subv", 3);
    r.set("qt_Rem_Doc", 7715.63);
    r.set("qt_Ap", 1234.5);
    r.set("Tp_DecJur", "ORIGINAL");
    r.set("qt_Cp", 925.88);
    r.set("dt_ven", dbDate(QDate(2022, 6, 10)));
    r.set("dt_creacion", dbDate(QDate(2022, 6, 15)));
    r.set("tp_Boleta", "1");
    r.set("Dt_P", dbDate(QDate(2022, 6, 15)));
    r.set("ds_Termino", "FUERA DE TERMINO");
    // The account depends on the currency: 1 gives "138/6" and any other value gives "138/6-P2".
    r.set("ds_cuenta", moneda == 1 ? "138/6" : "138/6-P2");
    r.set("Cd_Moneda", moneda);
    r.set("qt_Total_Ap", importe);
    r.set("Qt_I_Ap", 125.30);
    r.set("qt_ap_ap", 1234.5);
    // The remainder after the 125.30 and 1234.5 parts; with the default importe 9876.54 this is
    // 8516.74.
    r.set("qt_cp_ap", importe - 125.30 - 1234.5);
    r.set("qt_m_ap", multa);
    r.set("qt_di", 125.30);
    r.set("qt_dap", 1234.5);
    r.set("qt_dcp", 9000);
    r.set("qt_dm", 250);
    r.set("Qt_si", 0);
    r.set("qt_sap", 0);
    // 9000 minus that remainder; with the default importe this is 9000 - 8516.74 = 483.26.
    r.set("qt_csp", 9000 - (importe - 125.30 - 1234.5));
    // With multa 50 this is 200.
    r.set("qt_sm", 250 - multa);
    // Only currency 1 gets these two columns; the declaration test looks for "$ 45,50" and
    // "02/05/2022".
    if (moneda == 1) {
        r.set("Dt_Saf", dbDate(QDate(2022, 5, 2)));
        r.set("Qt_Saf", 45.5);
    }
    // Earlier payments, laid out as the payment recording writes them.
    r.set("Pimp_montos1", QString("10/05/2022").leftJustified(30) + QString("1234,50").rightJustified(22) + "\r\n"
                              + QString("01/06/2022 (SAF)").leftJustified(26) + QString("100,00").rightJustified(22) + "\r\n");
    // Same layout as Pimp_montos1: the date padded to 30 characters, the amount right-justified in
    // 22, and each line ended by CRLF.
    r.set("Pimp_montos2", QString("20/05/2022").leftJustified(30) + QString("500,00").rightJustified(22) + "\r\n");
    r.set("Cd_medio_pago", 3);
    r.set("Nro_Cheque", "00012345");
    r.set("Ds_Banco", "BANCO DE LA PROVINCIA 'CENTRO'");
    r.set("BarraNoCod", number);
    // Both columns come from one number, so the printed bars and the printed digits always agree.
    r.set("barra", CodificarI2de5(number));
    r.set("id_plan", 18);
    r.set("ds_plan", "RESOLUCION 11/2021");
    r.set("planR11_adhesion", 1);
    // The key is the caller's id, so two calls with the same id put two lines under one key, as
    // the currency test does.
    r.insertInto("Boleta");
    return number;
}

// One plan-instalment voucher (table BoletaPlan) of unit 7, plan 17,
// instalment 5, after `anteriores` earlier payments of that instalment (the
// first of 300 on 02/05/2022, then one a day later each); returns its key.
inline qint64 insertBoletaPlan(QString* digits = nullptr, int anteriores = 1)
{
    // Earlier payments go into Pago first, one day apart with 50 more each time; with anteriores 3
    // they are 300, 350 and 400 on 2, 3 and 4 May 2022.
    for (int i = 0; i < anteriores; ++i)
        db().exec("INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado) VALUES (7, 17, 5, ?, ?, 'C')",
                  {dbDate(QDate(2022, 5, 2).addDays(i)), 300.0 + 50 * i});
    // ListaPagosCuota reads the Pago rows just inserted for unit 7, plan 17, instalment 5, so the
    // loop above must run first.
    const auto [fechas, importes] = ListaPagosCuota(7, 17, 5, FormatoImporte);
    CuotaBarData c;
    c.codigoVersion = 3;
    c.school = {0, 1234};
    c.cdPlan = 17;
    c.nuCuota = 5;
    c.importeCuota = 2500;
    c.pagoInteres = 12.34;
    c.medioPago = 1;
    c.fechaPago = QDate(2022, 6, 15);
    // The instalment of 2500 plus the interest of 12.34; the same total goes into qt_pago.
    c.importePago = 2512.34;
    const QString number = BarraNoCod(CodigoBarraCuota(c));
    VoucherRow r;
    ArmarBoletaPlan(r, fixtureSchool());
    r.set("nu_unidad", 7);
    r.set("cd_plan", 17);
    r.set("ds_plan", "RESOLUCION 11/2021 CUOTA FIJA");
    r.set("nu_cuota", 5);
    r.set("dt_vencimiento", dbDate(QDate(2022, 6, 10)));
    r.set("qt_cuota", 2500);
    r.set("ds_pago", "FUERA DE TERMINO");
    r.set("qt_int_ade", 0);          // owed after this payment
    r.set("qt_cuo_ade", 0);
    r.set("qt_pago_int", 12.34);
    r.set("qt_pago_cuo", 2500);
    r.set("qt_sa_interes", 12.34);   // owed before it
    r.set("qt_sa_cuota", 2500);
    r.set("ds_pa_fechas", fechas);
    r.set("ds_pa_importe", importes);
    r.set("dt_pago", dbDate(QDate(2022, 6, 15)));
    r.set("qt_pago", 2512.34);
    r.set("qt_saf", 0);
    r.set("ds_cuenta", "138/6");
    r.set("cd_barra", CodificarI2de5(number));
    r.set("BarraNoCod", number);
    r.set("qt_tasa", 0);
    r.set("Cd_medio_pago", 1);
    r.set("Nro_Cheque", "");
    r.set("Ds_Banco", "");
    // A null digits pointer skips handing back the digits.
    if (digits)
        *digits = number;
    return r.insertInto("BoletaPlan");
}

// One administrative-fee voucher (table BoletaTasa); returns its key.
inline qint64 insertBoletaTasa(QString* digits = nullptr)
{
    TasaBarData t;
    t.codigoVersion = 3;
    t.school = {0, 1234};
    t.tasa = 1500;
    t.medioPago = 3;
    t.fechaPago = QDate(2022, 6, 15);
    const QString number = BarraNoCod(CodigoBarraTasa(t));
    VoucherRow r;
    // Unlike insertBoleta, the header uses MailRule::BlankWhenEmpty.
    ArmarEncabezadoEscuela(r, fixtureSchool(), MailRule::BlankWhenEmpty);
    r.set("ds_plan", " ");
    r.set("nu_cuota", 0);
    r.set("qt_cuota", 0);
    r.set("ds_pago", "TASA ADMINISTRATIVA");
    // A fee has no instalment, so all six debt and payment columns are zero.
    for (const char* c : {"qt_sa_interes", "qt_sa_cuota", "qt_pago_int", "qt_pago_cuo", "qt_int_ade", "qt_cuo_ade"})
        r.set(c, 0);
    r.set("dt_pago", dbDate(QDate(2022, 6, 15)));
    r.set("qt_pago", 1500);
    r.set("qt_saf", 0);
    r.set("ds_cuenta", "138/6");
    r.set("cd_barra", CodificarI2de5(number));
    r.set("BarraNoCod", number);
    // qt_tasa and qt_pago both carry the 1500 that was given to TasaBarData.
    r.set("qt_tasa", 1500);
    r.set("Cd_medio_pago", 3);
    r.set("Nro_Cheque", "778899");
    r.set("Ds_Banco", "BANCO NACION");
    if (digits)
        *digits = number;
    return r.insertInto("BoletaTasa");
}

}  // namespace torven::test
