// Pictures of the instalments window and the cheque choice at the two usual
// screen sizes, for a visual check; run with TORVEN_PICTURES=<folder>.

#include "PlanPagosFixture.h"
#include "planpayments/AltaPagoChequesPosdatados.h"
#include "planpayments/pagosCuota.h"

using namespace torven;
using namespace torven::test;

// Adds to the payments fixture only the folder that the pictures go to.
class PlanPagosPictures : public PlanPagosTest {
protected:
    // An unset or empty TORVEN_PICTURES gives an empty string, and the test then skips.
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
};

TEST_F(PlanPagosPictures, InstalmentsAndCheques)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // Plan 34 has 24 instalments of value 0 and two ranges: 0 to 0 for 3000, and 1 to 24 for
    // 1250.5. Instalment 3 has two payments, a "C" one with 250.5 of saCuota and medio 1, and a
    // "G" one with 5.6 of interest and medio 3. The picture therefore shows more than one payment
    // row for one instalment.
    plan(34, 24, 0);
    convenio(34, 0, 0, 3000);
    convenio(34, 1, 24, 1250.5);
    pago(34, 3, QDate(2022, 5, 20), 1000, "C", 0, 250.5, 1);
    pago(34, 3, QDate(2022, 6, 10), 256.1, "G", 5.6, 0, 3);
    // Plan 2 has its first due date on 20/06/2022, five days after the fixture clock.
    plan(2, 12, 250, QDate(2022, 6, 20));
    // Each pass builds both windows from scratch at one size and saves two pictures, named with a
    // suffix such as "_1366x768.png" for the first size.
    for (const QSize tam : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QString sufijo = QString("_%1x%2.png").arg(tam.width()).arg(tam.height());
        pagosCuota w;
        w.cargar(34, "Resolución N° 17/2017-2");
        w.resize(tam);
        activar(&w);
        elegir(&w, "Cuota", "3");
        w.grab().save(carpeta() + "/pagosCuota" + sufijo);

        // The cheque choice window for plan 2.
        AltaPagoChequesPosdatados c(2);
        c.resize(tam);
        activar(&c);
        for (const char* cuota : {"Cuota 2", "Cuota 3"}) {
            elegir(&c, "cmbCuota", cuota);
            // The bank is typed only while cuotasCheque() is empty, which is on the first pass
            // here.
            if (c.cuotasCheque().isEmpty())
                QTest::keyClicks(c.findChild<QLineEdit*>("txt_ds_banco"), "banco de la provincia");
            QTest::keyClicks(c.findChild<QLineEdit*>("txt_cd_cheque"), "00012345");
            clic(&c, "cmdAgregar");
        }
        // The picture is taken with an instalment chosen that has no cheque yet.
        elegir(&c, "cmbCuota", "Cuota 4");
        c.grab().save(carpeta() + "/cheques" + sufijo);
    }
}
