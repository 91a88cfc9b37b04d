// Instalments paid with post-dated cheques: the window's grids, the
// question, one voucher and one confirmed payment per instalment written in
// one transaction, their bar codes read back from the printed vouchers.

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../vouchers/LecturaPdf.h"
#include "PagoPlanFixture.h"
#include "Ventanas.h"
#include "planpayments/DetallePagoPlanChequesPosdatados.h"
#include "planpayments/GrabacionPagoPlan.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "shell/Dialogs.h"
#include "voucherdata/VoucherError.h"
#include "vouchers/frmPrinter.h"

namespace torven::test {
namespace {

class ChequesPosdatadosTest : public PagoPlanTest {
protected:
    void SetUp() override
    {
        PagoPlanTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        report::Printers::reset();
        insertPlan(unidad, 5, 12, 1500, QDate(2024, 1, 20));
    }
    void TearDown() override
    {
        ventana.reset();
        db().failAfter(-1);
        report::Printers::reset();
        PagoPlanTest::TearDown();
    }

    static std::shared_ptr<cuotaPlan> cheque(int nu, double importe, const QDate& limite, const QString& banco,
                                             const QString& numero)
    {
        auto c = std::make_shared<cuotaPlan>();
        c->SetNuCuota(static_cast<qint16>(nu));
        c->SetImporte(importe);
        c->SetFechaVencimiento(limite.addDays(-10));
        c->SetFechaPago(limite);
        c->SetBanco(banco);
        c->SetNuCheque(numero);
        c->SetMedioPago(QStringLiteral("2"));
        return c;
    }

    DetallePagoPlanChequesPosdatados& abrir(const QList<std::shared_ptr<cuotaPlan>>& cuotas)
    {
        ventana = std::make_unique<DetallePagoPlanChequesPosdatados>(5, "Compromiso de Pago", cuotas);
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    // Answers the question (1 Aceptar, 0 Cancelar) and prints every sheet.
    QList<qint64> generar(int respuesta, const QString& base = {})
    {
        QList<qint64> hojas;
        MessageService::queueWindow([respuesta](QDialog* d) {
            EXPECT_EQ(d->objectName(), "InformacionSiNo");
            if (auto* t = d->findChild<QLabel*>("textbody")) {
                EXPECT_EQ(t->text(), "Desea realmente generar comprobantes de pago de Cheques Diferidos ?");
            }
            return respuesta;
        });
        imprimirHojas(hojas, base);
        QTest::mouseClick(ventana->GenerarBoleta, Qt::LeftButton);
        MessageService::clear();
        return hojas;
    }

    std::unique_ptr<DetallePagoPlanChequesPosdatados> ventana;
};

TEST_F(ChequesPosdatadosTest, BarCodeLayout)
{
    const auto escuela = state().ddjjActual;
    const declaracionjurada& dec = *escuela;
    // Instalment 3 of plan 5 for 1500, limit 31/05/2024, version 1, KORMADEL 123.
    EXPECT_EQ(CodigoChequeDiferido(dec, 5, *cheque(3, 1500, QDate(2024, 5, 31), "B", "1")),
              "440910001230500300001500000000000000000002310524000000150000");
    const QString n = CodigoChequeDiferido(dec, 5, *cheque(3, 1234.5, QDate(2024, 5, 31), "B", "1"));
    EXPECT_EQ(n.size(), 60);
    EXPECT_EQ(n.mid(16, 10), "0000123450");
    EXPECT_EQ(n.mid(48, 12), "000000123450");
    // A school without KORMADEL number: the kind of its provisional letter and its digits.
    const qint32 otra = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P45"}});
    elegirEscuela(otra);
    const QString p = CodigoChequeDiferido(*state().ddjjActual, 5, *cheque(3, 1500, QDate(2024, 5, 31), "B", "1"));
    EXPECT_EQ(p.mid(5, 6), "100045");
    // Fields too wide for their places refuse the number.
    state().codigoVersion = 10;
    EXPECT_THROW(CodigoChequeDiferido(dec, 5, *cheque(3, 1500, QDate(2024, 5, 31), "B", "1")), VoucherError);
    state().codigoVersion = 1;
    EXPECT_THROW(CodigoChequeDiferido(dec, 5, *cheque(1000, 1500, QDate(2024, 5, 31), "B", "1")), VoucherError);
    EXPECT_THROW(CodigoChequeDiferido(dec, 5, *cheque(3, 100000000, QDate(2024, 5, 31), "B", "1")), VoucherError);
}

// The cheque grid as the user reads it: dates day/month/year as everywhere
// else, every amount with two decimals, a zero as "$ 0,00" (never "$0",
// "$5000,5" nor "19-02-2027").
TEST_F(ChequesPosdatadosTest, GridShowsEveryAmountWithTwoDecimalsAndDatesDayFirst)
{
    auto& w = abrir({cheque(3, 5000.5, QDate(2027, 2, 19), "NACION", "111")});
    QTest::mouseClick(w.calcular, Qt::LeftButton);
    ASSERT_EQ(w.Grilla->rowCount(), 4);
    struct Celda { QTableWidget* grilla; int fila, columna; const char* texto; };
    const Celda celdas[] = {
        {w.GrillaDato, 1, 2, "5000,50"},  // the instalment's value
        {w.GrillaDato, 4, 2, "0,00"},     // interest owed
        {w.Grilla, 1, 2, "20/03/2024"},   // due date of instalment 3
        {w.Grilla, 1, 3, "19/02/2027"},   // the cheque's date
        {w.Grilla, 1, 5, "$ 0,00"},       // interest: owed, paid, left
        {w.Grilla, 1, 6, "$ 0,00"},
        {w.Grilla, 1, 7, "$ 0,00"},
        {w.Grilla, 2, 5, "$ 5000,50"},    // the instalment: owed, paid, left
        {w.Grilla, 2, 6, "$ 5000,50"},
        {w.Grilla, 2, 7, "$ 0,00"},
        {w.Grilla, 3, 6, "$ 5000,50"},    // total paid
    };
    for (const Celda& c : celdas) {
        ASSERT_NE(c.grilla->item(c.fila, c.columna), nullptr) << c.fila << "," << c.columna;
        EXPECT_EQ(c.grilla->item(c.fila, c.columna)->text(), c.texto) << c.fila << "," << c.columna;
    }
    EXPECT_EQ(w.DatoValorCuota->text(), "5000,50");
}

TEST_F(ChequesPosdatadosTest, ThreeChequesWriteTheirVouchersAndConfirmedPaymentsAndPrint)
{
    insertPago(unidad, 5, 4, QDate(2024, 2, 1), 0.5);
    const QString largo(60, QChar('B'));
    auto& w = abrir({cheque(3, 1500, QDate(2024, 5, 31), "NACION", "111"),
                     cheque(4, 1500, QDate(2024, 6, 30), largo, "222-3"),
                     cheque(5, 1500, QDate(2024, 7, 31), "PROVINCIA", "333")});
    EXPECT_EQ(w.DatoCuotas->text(), "3");
    EXPECT_EQ(w.DatoValorCuota->text(), "1500,00");
    EXPECT_EQ(w.GrillaDato->item(1, 2)->text(), "1500,00");
    EXPECT_EQ(w.GrillaDato->item(2, 2)->text(), "0,0000");
    // "calcular" twice: one header and three rows per instalment.
    QTest::mouseClick(w.calcular, Qt::LeftButton);
    QTest::mouseClick(w.calcular, Qt::LeftButton);
    ASSERT_EQ(w.Grilla->rowCount(), 10);
    // Instalment 3 of a plan first due 20/01/2024 falls due 20/03/2024.
    EXPECT_EQ(w.Grilla->item(1, 2)->text(), "20/03/2024");
    EXPECT_EQ(w.Grilla->item(1, 3)->text(), "31/05/2024");
    EXPECT_EQ(w.Grilla->item(2, 5)->text(), "$ 1500,00");
    EXPECT_EQ(w.Grilla->item(4, 9)->text(), largo);

    report::Printers::fake(QStringList{"Oficina"}, "Oficina");
    const QString base = qEnvironmentVariable("TORVEN_PICTURES", dir.path()) + "/cheques";
    const QList<qint64> hojas = generar(1, base);
    const Rows b = db().select("SELECT * FROM BoletaPlan ORDER BY Id_Boleta_Plan");
    const Rows p = db().select("SELECT * FROM Pago WHERE ds_estado = 'C' AND cd_pago = 2 ORDER BY id_pago");
    ASSERT_EQ(b.size(), 3u);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FALSE(w.calcular->isEnabled());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hojas.at(i), b[i].integer("Id_Boleta_Plan"));
        EXPECT_EQ(p[i].integer("id_boleta"), b[i].integer("Id_Boleta_Plan"));
        EXPECT_EQ(p[i].integer("nu_cuota"), 3 + i);
        EXPECT_EQ(p[i].text("cd_barra"), b[i].text("BarraNoCod"));
        EXPECT_EQ(p[i].text("ds_banco"), "");
        EXPECT_DOUBLE_EQ(p[i].number("nu_cheque"), 0);
        EXPECT_DOUBLE_EQ(p[i].number("qt_pago"), 1500);
        EXPECT_DOUBLE_EQ(p[i].number("qt_interes"), 0);
        EXPECT_EQ(b[i].text("ds_pago"), "EN TERMINO");
        EXPECT_EQ(b[i].integer("Cd_medio_pago"), 2);
        EXPECT_DOUBLE_EQ(b[i].number("qt_pago_cuo"), 1500);
        EXPECT_DOUBLE_EQ(b[i].number("qt_cuo_ade"), 0);
        EXPECT_EQ(b[i].text("ds_Nombre"), "COLEGIO SAN JOSE");
        EXPECT_EQ(barrasDePdf(base + QString::number(i + 1) + ".pdf", base + QString::number(i + 1), 200),
                  b[i].text("BarraNoCod"));
    }
    EXPECT_EQ(p[0].date("dt_pago"), QDate(2024, 5, 31));
    EXPECT_EQ(b[0].text("BarraNoCod"), "440910001230500300001500000000000000000002310524000000150000");
    // The earlier payment of instalment 4, with its amount in "#.00".
    EXPECT_EQ(b[1].text("ds_pa_fechas"), " 01/02/2024     ");
    EXPECT_EQ(b[1].text("ds_pa_importe"), " ,50             ");
    EXPECT_EQ(b[0].text("ds_pa_fechas"), " ");
    EXPECT_EQ(b[1].text("Ds_Banco"), largo.left(50));
    EXPECT_EQ(b[2].text("Nro_Cheque"), "333");

    // A second press prints the same vouchers again without asking or writing.
    QList<qint64> again;
    MessageService::queueWindow([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmPrinter");
        auto* lista = d->findChild<QListWidget*>("List1");
        for (int i = 0; lista && i < lista->count(); ++i)
            again << lista->item(i)->data(Qt::UserRole).toLongLong();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
    EXPECT_EQ(again, hojas);
    // And so do Enter and Space on it, the focus back on it after each.
    ImprimeConElTeclado(&w, w.GenerarBoleta);
    EXPECT_EQ(count("BoletaPlan"), 3);
}

// The disk reports an error on the commit of both files: after the commit
// took effect the user is told the vouchers were saved and gets them
// printed; before it, nothing was saved and the user may try again.
TEST_F(ChequesPosdatadosTest, ADiskErrorOnTheCommitIsToldAsItEnded)
{
    for (const bool tomoEfecto : {true, false}) {
        SCOPED_TRACE(tomoEfecto ? "committed" : "not committed");
        auto& w = abrir({cheque(3, 1500, QDate(2024, 5, 31), "NACION", "111"),
                         cheque(4, 1500, QDate(2024, 6, 30), "NACION", "112")});
        MessageService::clear();
        MessageService::queueWindow([](QDialog*) { return 1; });   // "Desea realmente generar ...?"
        generarConDiscoQueFalla(tomoEfecto, w.GenerarBoleta, w.calcular, 2);
        ventana.reset();
    }
}

TEST_F(ChequesPosdatadosTest, CancelOrAFailureWritesNothing)
{
    auto& w = abrir({cheque(3, 1500, QDate(2024, 5, 31), "NACION", "111"),
                     cheque(4, 1500, QDate(2024, 6, 30), "NACION", "112")});
    MessageService::queueWindow([](QDialog*) { return 0; });
    QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
    EXPECT_EQ(count("BoletaPlan"), 0);
    EXPECT_EQ(count("Pago"), 0);
    EXPECT_TRUE(w.calcular->isEnabled());
    for (int fallo = 1; fallo <= 4; ++fallo) {
        SCOPED_TRACE(fallo);
        MessageService::clear();
        MessageService::queueWindow([](QDialog*) { return 1; });
        db().failAfter(fallo);
        QTest::mouseClick(w.GenerarBoleta, Qt::LeftButton);
        db().failAfter(-1);
        EXPECT_EQ(count("BoletaPlan"), 0);
        EXPECT_EQ(count("Pago"), 0);
        EXPECT_TRUE(MessageService::lastText().startsWith("ERROR: No se pudieron grabar los comprobantes"));
        EXPECT_TRUE(w.calcular->isEnabled());
    }
}

}  // namespace
}  // namespace torven::test
