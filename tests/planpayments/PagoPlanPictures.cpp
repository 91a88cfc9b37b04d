// Pictures of the instalment payment windows at the two common screen sizes,
// for a visual check; run with TORVEN_PICTURES=<folder> to write them.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "PagoPlanFixture.h"
#include "planpayments/AltaPago.h"
#include "planpayments/AltaPagoManual.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/DetallePagoPlanChequesPosdatados.h"

namespace torven::test {
namespace {

// Fixture that saves screenshots of each payment window into the folder named by TORVEN_PICTURES;
// it adds nothing to the data fixture beyond the folder and the capture loop.
class PagoPlanPictures : public PagoPlanTest {
protected:
    // Returns an empty string when the variable is unset, and the test below uses that to skip
    // rather than write pictures anywhere.
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }

    // Captures the same widget twice, once per screen size, so one call yields two files named
    // after `nombre` and the width, e.g. AltaPago_1366.png and AltaPago_1920.png.
    void fotos(QWidget* w, const QString& nombre)
    {
        for (const QSize s : {QSize(1366, 768), QSize(1920, 1080)}) {
            w->resize(s);
            w->show();
            // Lets the resize and show be handled before grabbing, so the picture holds the
            // laid-out window at that size.
            QApplication::processEvents();
            // The two-argument arg() fills %1 and %2, then the last arg() fills %3 with the width:
            // folder "/tmp/p" and "AltaPago" give "/tmp/p/AltaPago_1920.png".
            w->grab().save(QString("%1/%2_%3.png").arg(carpeta(), nombre).arg(s.width()));
        }
    }
};

TEST_F(PagoPlanPictures, Windows)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // Instalment 4 of plan 5 is due 20/04/2024; indices 2.0000 then and 2.0123 on 12/06 make a
    // late payment on 12/06 owe 12.31 of interest on 1000.50.
    insertPlan(unidad, 5, 12, 1000.50, QDate(2024, 1, 20));
    setIndice(QDate(2024, 4, 20), 2.0000);
    setIndice(QDate(2024, 6, 12), 2.0123);

    auto p = cuota(5, 4, 1000.50, QDate(2024, 4, 20), 1000.50);
    AltaPago paso(p, QDate(1899, 12, 30), false);
    // The date is set straight into the three fields, with no key events, so the window only shows
    // it and does not act on it.
    paso.FechaPago[0]->setText("12");
    paso.FechaPago[1]->setText("06");
    paso.FechaPago[2]->setText("2024");
    fotos(&paso, "AltaPago");
    paso.hide();

    p->SetFechaPago(QDate(2024, 6, 12));
    DetallePagoPlan detalle(p, 0);
    detalle.cargar();
    detalle.show();
    detalle.pesos->setText("500");
    detalle.calcular_Click();
    detalle.cmb_medio->setCurrentIndex(detalle.cmb_medio->findText("CHEQUE"));
    detalle.txt_ds_banco->setText("BANCO DE LA NACION");
    detalle.txt_cd_cheque->setText("123456");
    // After the 500 in cash, 512,81 by cheque is exactly what is left of the 1012,81 owed, so the
    // picture shows two partials and nothing owing.
    detalle.pesos->setText("512,81");
    detalle.calcular_Click();
    fotos(&detalle, "DetallePagoPlan");
    detalle.hide();

    // Three post-dated cheques for instalments 5, 6 and 7, dated the 28th of June, July and
    // August.
    QList<std::shared_ptr<cuotaPlan>> cuotas;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<cuotaPlan>();
        c->SetNuCuota(static_cast<qint16>(5 + i));
        c->SetImporte(1000.50);
        c->SetFechaPago(QDate(2024, 6 + i, 28));
        c->SetBanco("BANCO PROVINCIA");
        c->SetNuCheque(QString::number(4400 + i));
        c->SetMedioPago("2");
        cuotas << c;
    }
    DetallePagoPlanChequesPosdatados cheques(5, "Compromiso de Pago", cuotas);
    cheques.show();
    cheques.calcular_Click();
    fotos(&cheques, "DetallePagoPlanChequesPosdatados");
    cheques.hide();

    AltaPagoManual manual(5, "Compromiso de Pago", 3, QDate(2024, 3, 20));
    manual.cmb_medio->setCurrentIndex(manual.cmb_medio->findText("CHEQUE"));
    manual.txt_ds_banco->setText("BANCO CIUDAD");
    manual.txt_cd_cheque->setText("778899");
    manual.pesos->setText("1000,50");
    fotos(&manual, "AltaPagoManual");
}

}  // namespace
}  // namespace torven::test
