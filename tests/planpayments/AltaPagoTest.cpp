// The payment-date step of a plan instalment: what it shows, the date rules
// typed as a user types them, and the hand-over to the payment detail.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PagoPlanFixture.h"
#include "planpayments/AltaPago.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/PagosDeCuota.h"
#include "Ventanas.h"

namespace torven::test {
namespace {

// Each test opens one date-step window through abrir, kept in ventana. Plans and index rows are
// seeded per test.
class AltaPagoTest : public PagoPlanTest {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture's teardown.
        ventana.reset();
        PagoPlanTest::TearDown();
    }

    // The default last-payment date of 30/12/1899 is used where no last-payment rule is under
    // test. contado is passed straight to the window.
    AltaPago& abrir(std::shared_ptr<PagoPlan> p, const QDate& ultimo = QDate(1899, 12, 30), bool contado = false)
    {
        ventana = std::make_unique<AltaPago>(p, ultimo, contado);
        ventana->show();
        ventana->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    // All three boxes are cleared first. Each box is then focused before typing, because a
    // complete day or month may already move focus on.
    void teclearFecha(const QString& d, const QString& m, const QString& a)
    {
        for (int i = 0; i < 3; ++i)
            ventana->FechaPago[i]->clear();
        ventana->FechaPago[0]->setFocus();
        QTest::keyClicks(ventana->FechaPago[0], d);
        ventana->FechaPago[1]->setFocus();
        QTest::keyClicks(ventana->FechaPago[1], m);
        ventana->FechaPago[2]->setFocus();
        QTest::keyClicks(ventana->FechaPago[2], a);
    }

    std::unique_ptr<AltaPago> ventana;
};

TEST_F(AltaPagoTest, WhatItShowsByPlan)
{
    insertPlan(unidad, 5, 12, 1500, QDate(2024, 1, 20));
    insertPlan(unidad, 6, 24, 800, QDate(2024, 1, 20));
    insertConvenio(unidad, 6, 1, 12, 800);
    insertConvenio(unidad, 6, 13, 24, 950.5);
    insertPlan(unidad, 33, 12, 700, QDate(2024, 1, 20));
    // This is the id of the range starting at instalment 13, which holds instalment 14 in the
    // third case.
    const qint64 rango = db().scalar("SELECT id_convenio FROM Convenio WHERE nu_min = 13")->toLongLong();
    struct Caso {
        int plan, cuota;
        bool contado;
        const char* textoCuota;
        const char* importe;
        qint64 convenio;
    };
    const Caso casos[] = {
        {5, 3, false, "3", "1500,00", 0},
        {5, 0, false, "Anticipo/Contado", "1500,00", 0},
        // Plan 6 in instalments: the range that holds the instalment.
        {6, 14, false, "14", "950,50", rango},
        // The same plan with a single line: the plan's value and no range.
        {6, 14, true, "14", "800,00", 0},
        {33, 1, false, "Contado", "987,60", 0},
        {33, 0, false, "Anticipo", "987,60", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plan * 100 + c.cuota);
        // Each instalment carries 987.6. Only plan 33, which has no plan row or range value shown
        // here, displays that "987,60". The other plans show the value of their plan row or range.
        auto p = cuota(c.plan, c.cuota, 987.6, QDate(2024, 6, 20), 987.6);
        AltaPago& w = abrir(p, QDate(1899, 12, 30), c.contado);
        EXPECT_EQ(w.txtcuota->text(), c.textoCuota);
        EXPECT_EQ(w.txtImporteTot->text(), c.importe);
        // Only the instalment case of plan 6 picks a range; the single-line case keeps convenio 0.
        EXPECT_EQ(w.paso().idConvenio(), c.convenio);
        EXPECT_EQ(w.encabezado.NombreText->text(), "COLEGIO SAN JOSE");
        EXPECT_TRUE(w.encabezado.NroKormadelText->isVisibleTo(&w));
        // For this school the KORMADEL number is shown and the provisional one is hidden.
        EXPECT_FALSE(w.encabezado.NroProvisorioText->isVisibleTo(&w));
    }
    // On a wide screen the boxes keep a width fitting what they hold, the
    // instalment's longest text whole.
    abrir(cuota(5, 0, 987.6, QDate(2024, 6, 20), 987.6));
    // At both screen sizes, no box is wider than 480, and the instalment and amount boxes stay
    // within 160. Even so, "Anticipo/Contado" must be shown whole.
    for (const QSize tam : {QSize(1366, 768), QSize(1920, 1080)}) {
        ventana->resize(tam);
        QApplication::processEvents();
        EXPECT_EQ(CajasMasAnchasQue(ventana.get(), 480).join(", ").toStdString(), "") << tam.width();
        EXPECT_LE(ventana->txtcuota->width(), 160);
        EXPECT_LE(ventana->txtImporteTot->width(), 160);
        EXPECT_EQ(ventana->txtcuota->text(), "Anticipo/Contado");
        EXPECT_TRUE(TextoEntero(ventana->txtcuota)) << tam.width() << " " << ventana->txtcuota->width();
    }
}

TEST_F(AltaPagoTest, DateRules)
{
    // A date before today gets one text from Enter (antes) and another from Siguiente (hoyMenos).
    const QString hoyMenos = "Fecha de Pago Incorrecta.";
    const QString antes = "ERROR: La fecha de pago de la obligación debe ser mayor o igual a la fecha actual.";
    const QString ultimo = "ERROR: La fecha de pago ingresada debe ser mayor a la fecha del último pago.";
    const QString incorrecta = "ERROR: La fecha de pago ingresada es incorrecta.";
    struct Caso {
        const char *d, *m, *a;
        QString enter;        // the message of Enter in the year box ("" none)
        QString siguiente;    // the message of "Siguiente >>" ("" opens the detail)
    };
    // Today is 10/06/2024; the last payment 12/06/2024.
    const Caso casos[] = {
        {"12", "06", "2024", "", ""},
        {"11", "06", "2024", ultimo, ultimo},
        {"09", "06", "2024", antes, hoyMenos},
        {"01", "13", "2024", incorrecta, incorrecta},
        {"00", "06", "2024", incorrecta, incorrecta},
        {"01", "01", "2100", incorrecta, incorrecta},
        // A date with no index row.
        {"30", "12", "2031", "", MensajeInteresesDesactualizados()},
    };
    // There is an index row only for 12/06/2024, so 30/12/2031 passes Enter but fails on the
    // button with the stale-interest text.
    setIndice(QDate(2024, 6, 12), 2.0);
    insertPlan(unidad, 5, 12, 1500, QDate(2024, 1, 20));
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1/%2/%3").arg(c.d, c.m, c.a).toStdString());
        // The last payment is dated 12/06/2024: 11/06 is refused by the last-payment rule, and
        // 12/06 itself is accepted.
        AltaPago& w = abrir(cuota(5, 3, 1500, QDate(2024, 6, 20), 1500), QDate(2024, 6, 12));
        teclearFecha(c.d, c.m, c.a);
        MessageService::clear();
        QTest::keyClick(w.FechaPago[2], Qt::Key_Return);
        // A date accepted on Enter shows nothing and moves focus to Aceptar. A refused one shows
        // one message and sends focus back to the day box.
        if (QString(c.enter).isEmpty()) {
            EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), w.Aceptar);
        } else {
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_EQ(MessageService::shown()[0].text, c.enter);
            EXPECT_EQ(MessageService::shown()[0].title, "Torven");
            EXPECT_EQ(QApplication::focusWidget(), w.FechaPago[0]);
        }
        MessageService::clear();
        bool abierta = false;
        // The queued handler answers the next dialog. It notes whether that dialog is the payment
        // detail and rejects it, so the click returns.
        MessageService::queueWindow([&](QDialog* d) {
            abierta = d->objectName() == "DetallePagoPlan";
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w.Aceptar, Qt::LeftButton);
        if (QString(c.siguiente).isEmpty()) {
            EXPECT_TRUE(abierta);
            // Only the accepted case reaches here, and the step's payment now holds the typed
            // date.
            EXPECT_EQ(w.paso().pago()->GetFechaPago(), QDate(2024, 6, 12));
        } else {
            EXPECT_FALSE(abierta);
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_EQ(MessageService::shown()[0].text, c.siguiente);
            EXPECT_EQ(MessageService::shown()[0].title, "  TORVEN");
            MessageService::clear();
        }
    }
}

TEST_F(AltaPagoTest, TodayIsAcceptedAndEnterMovesThroughTheBoxes)
{
    // An index row for today lets today's date pass on the button too.
    setIndice(hoy, 2.0);
    insertPlan(unidad, 5, 12, 1500, QDate(2024, 1, 20));
    AltaPago& w = abrir(cuota(5, 3, 1500, QDate(2024, 6, 20), 1500));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.FechaPago[0]);
    // The second digit moves on; a letter is dropped.
    QTest::keyClicks(w.FechaPago[0], "1a0");
    EXPECT_EQ(w.FechaPago[0]->text(), "10");
    EXPECT_EQ(QApplication::focusWidget(), w.FechaPago[1]);
    // Enter on the empty month box refuses.
    QTest::keyClick(w.FechaPago[1], Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese el dato de la fecha de pago.");
    QTest::keyClicks(w.FechaPago[1], "06");
    EXPECT_EQ(QApplication::focusWidget(), w.FechaPago[2]);
    QTest::keyClicks(w.FechaPago[2], "24");
    // A two-digit year is refused on Enter with the four-digit text.
    QTest::keyClick(w.FechaPago[2], Qt::Key_Return);
    EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese el año de la fecha de pago con cuatro dígitos.");
    w.FechaPago[2]->clear();
    QTest::keyClicks(w.FechaPago[2], "2024");
    MessageService::clear();
    QTest::keyClick(w.FechaPago[2], Qt::Key_Return);
    EXPECT_TRUE(MessageService::shown().empty());
    bool abierta = false;
    MessageService::queueWindow([&](QDialog* d) {
        abierta = d->objectName() == "DetallePagoPlan";
        return int(QDialog::Rejected);
    });
    // Enter on Siguiente opens the detail just as a click does.
    QTest::keyClick(w.Aceptar, Qt::Key_Return);
    EXPECT_TRUE(abierta);
}

}  // namespace
}  // namespace torven::test
