// Plans of a fixed instalment (codes 6 to 16) after a rectification, and
// the plans of codes 8 to 14 an older release stored without a range: the
// rows the rewrite leaves, then an instalment of the plan chosen in the
// instalments window, admitted ("Agregar Pago >>"), its payment date typed,
// its voucher generated and the payment confirmed, as a user does it.  A
// down payment or a cash amount is kept only by the plans whose instalment
// list has the line that pays it.
#include <QLabel>
#include <QToolButton>

#include "../shell/OlderFiles.h"
#include "RectificacionFixture.h"
#include "app/Wiring.h"
#include "planpayments/AltaPago.h"
#include "planpayments/AltaPagoManual.h"
#include "planpayments/DetallePagoPlan.h"
#include "planpayments/pagosCuota.h"
#include "platform/DiscoConFallas.h"
#include "platform/Paths.h"
#include "platform/report/Printers.h"
#include "reprogramming/ReescrituraPlan.h"
#include "shell/VersionRecord.h"
#include "shell/WindowRegistry.h"

namespace torven::test {
namespace {

// An amount as a window shows it, read back as a number.
double importeMostrado(QString t)
{
    t.remove(QLatin1Char('$')).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.trimmed().toDouble();
}

class CuotaFijaRectificadaTest : public RectificacionTest {
protected:
    void SetUp() override
    {
        RectificacionTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
        WindowRegistry::clear();
        registerWindows();
        report::Printers::reset();
        report::Printers::fake(QStringList{"Oficina"}, "Oficina");
        state().codigoVersion = 1;
        setIndice(Clock::today(), 1.5);
        catalogoAnterior();
    }
    void TearDown() override
    {
        report::Printers::reset();
        WindowRegistry::clear();
        RectificacionTest::TearDown();
    }

    // The catalogue of an older data file: plans 8, 9 and 14 listed, no
    // plan classes yet; the start-up's migration then gives the file its
    // classes (none for these codes).
    void catalogoAnterior()
    {
        dropColumn(db(), "main", "TA_Plan", "cd_clase");
        for (int cd : {8, 9, 14})
            db().exec("INSERT INTO TA_Plan (cd_plan, ds_plan) VALUES (?, ?)",
                      {cd, QStringLiteral("Resolucion anterior %1").arg(cd)});
        ASSERT_TRUE(MigrarVersion(QStringLiteral("1.0.1"), QDate(2027, 1, 1)));
        ASSERT_EQ(GetClasePlan(8), 0);
    }

    // What the rectification window hands over for a plan of 24 instalments
    // of 1500 from 20/04/2023, with a down payment of 3000 or none, or paid
    // at once with 9000.
    ValoresRectificacion rectificacion(int cd, bool anticipo, bool contado)
    {
        ValoresRectificacion v;
        v.nuUnidad = unidad;
        v.cdPlan = cd;
        v.clase = GetClasePlan(static_cast<qint16>(cd));
        v.planText = NombrePlan(cd);
        v.contado = contado;
        v.anticipo = anticipo && !contado;
        v.textAnticipo = contado ? "9000" : anticipo ? "3000" : "";
        v.cantCuota = contado ? "" : "24";
        v.valorCuota = contado ? "-" : "1500";
        const QStringList f = QString("20/04/2023").split('/');
        for (int i = 0; i < 3; ++i)
            v.fechaVCuo1[i] = f[i];
        return v;
    }

    // The instalments window of the plan: its lines, and the due date shown
    // for the line chosen.
    std::unique_ptr<pagosCuota> cuotas(int cd)
    {
        auto w = std::make_unique<pagosCuota>();
        w->cargar(cd, NombrePlan(cd));
        activar(w.get());
        return w;
    }
    static QStringList textosLineas(QWidget* w)
    {
        QStringList t;
        auto* c = hijo<QComboBox>(w, "Cuota");
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }
    static void elegirLinea(QWidget* w, const QString& texto)
    {
        MessageService::queueAnswer(MsgAnswer::Ok);   // the instalment has no payment yet
        auto* c = hijo<QComboBox>(w, "Cuota");
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    // "Agregar Pago >>" on the chosen line: the payment-date step shows the
    // instalment's amount, today is typed, the detail proposes the amount
    // due, the voucher is generated (its printing left), and back in the
    // instalments window the payment is confirmed.  Returns the amount the
    // payment-date step showed.
    double pagar(pagosCuota* w)
    {
        double mostrado = -1;
        const QDate hoy = Clock::today();
        MessageService::queueWindow([&](QDialog* d) {
            auto* a = qobject_cast<AltaPago*>(d);
            EXPECT_NE(a, nullptr) << d->objectName().toStdString();
            if (!a)
                return int(QDialog::Rejected);
            mostrado = importeMostrado(a->txtImporteTot->text());
            QTest::keyClicks(a->FechaPago[0], hoy.toString("dd"));
            QTest::keyClicks(a->FechaPago[1], hoy.toString("MM"));
            QTest::keyClicks(a->FechaPago[2], hoy.toString("yyyy"));
            QTest::keyClick(a->FechaPago[2], Qt::Key_Return);
            QTest::keyClick(a->Aceptar, Qt::Key_Return);
            return int(QDialog::Rejected);
        });
        MessageService::queueWindow([&](QDialog* d) {
            auto* p = qobject_cast<DetallePagoPlan*>(d);
            EXPECT_NE(p, nullptr) << d->objectName().toStdString();
            if (!p)
                return int(QDialog::Rejected);
            p->cmb_medio->setFocus();
            QTest::keyClick(p->cmb_medio, Qt::Key_Return);
            QTest::keyClick(p->pesos, Qt::Key_Return);
            QTest::keyClick(p->calcular, Qt::Key_Return);
            MessageService::queueWindow([](QDialog*) { return int(QDialog::Rejected); });   // the printer
            QTest::mouseClick(p->GenerarBoleta, Qt::LeftButton);
            QTest::mouseClick(p->Salir, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        clic(w, "agregar");
        auto* grilla = hijo<QTableWidget>(w, "GrillaPagos");
        if (grilla->rowCount() > 1) {
            elegirFila(grilla, 1);
            MessageService::queueAnswer(MsgAnswer::Yes);
            clic(w, "Confirmar");
        }
        return mostrado;
    }
    // In the open rectification window of a code-8 plan: "Anticipo" ticked,
    // 3000 as the down payment, 24 instalments of 1500 from 20/05/2023.
    void tecleoDelProbador()
    {
        QTest::mouseClick(casilla("Anticipo"), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(casilla("Anticipo")->isChecked());
        teclear("TextAnticipo", "3000", true);
        teclear("cantCuota", "24", true);
        teclear("valorCuota", "1500", true);
        for (const auto& [i, t] : {std::pair{0, "20"}, {1, "05"}, {2, "2023"}})
            teclear(QString("FechaVCuo1(%1)").arg(i).toLatin1().constData(), t);
    }
    // The school's payments: instalment, amount, state.
    QStringList pagos()
    {
        QStringList l;
        for (const Row& r : db().select("SELECT nu_cuota, qt_pago, ds_estado FROM Pago ORDER BY id_pago"))
            l << QString("%1 %2 %3").arg(r.integer("nu_cuota")).arg(r.number("qt_pago")).arg(r.text("ds_estado"));
        return l;
    }
    QStringList avisos()
    {
        QStringList l;
        for (const auto& m : MessageService::shown())
            l << m.text;
        return l;
    }
};

TEST_F(CuotaFijaRectificadaTest, EachCodeIsRewrittenWithItsRangeAndAnInstalmentIsThenPaid)
{
    struct Caso {
        int cd;
        bool anticipo, contado;
    };
    std::vector<Caso> casos;
    for (int cd : {6, 8, 9, 14, 15, 16})
        for (const auto& [anticipo, contado] : {std::pair{true, false}, {false, false}, {false, true}})
            casos.push_back({cd, anticipo, contado});

    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("code %1%2").arg(c.cd).arg(c.contado ? " paid at once" : c.anticipo ? " with a down payment"
                                                                                          : " without a down payment")
                         .toStdString());
        for (const char* t : {"Plan", "Convenio", "Pago", "BoletaPlan"})
            db().exec(QString("DELETE FROM %1").arg(t));
        // The plan as created: 12 instalments of 1000, no range (codes 8
        // to 16 as an older release stored them).
        grabar(valores(c.cd, "12", "1000", "20/04/2021"));
        MessageService::clear();
        // Codes 9 to 16 list instalments 1 to n only: a down payment or a
        // cash amount, which no line of theirs pays, is refused whole.
        const bool conLineaAnticipo = c.cd == 6 || c.cd == 8;
        if (!conLineaAnticipo && (c.anticipo || c.contado)) {
            const QStringList antes = volcado();
            EXPECT_FALSE(ConfirmarReescritura(rectificacion(c.cd, c.anticipo, c.contado)));
            EXPECT_EQ(volcado(), antes);
            EXPECT_EQ(avisos(), QStringList{"ERROR: No se pudo rectificar el plan; el plan quedó como estaba, no se grabó "
                                            "ningún dato.\r\nERROR: El plan " + NombrePlan(c.cd) +
                                            " no admite Contado ni Anticipo: sus cuotas se pagan de la 1 a la "
                                            "cantidad de cuotas. "});
            continue;
        }
        ASSERT_TRUE(ConfirmarReescritura(rectificacion(c.cd, c.anticipo, c.contado)))
            << avisos().join(" / ").toStdString();

        const QString cd = QString::number(c.cd);
        QStringList filas;
        if (c.contado) {
            filas << "Plan " + cd + " 0 9000 Null Null";
        } else {
            filas << "Plan " + cd + " 24 1500 2023-04-20 Null";
            if (c.anticipo)
                filas << "Convenio " + cd + " 0-0 3000";
            filas << "Convenio " + cd + " 1-24 1500";
        }
        EXPECT_EQ(filasPlan(), filas);

        // Every instalment of the list is priced and paid at the plan's value.
        auto w = cuotas(c.cd);
        const QStringList lineas = textosLineas(w.get());
        if (c.contado) {
            EXPECT_EQ(lineas, QStringList{"Anticipo/Contado"});
            elegirLinea(w.get(), "Anticipo/Contado");
            MessageService::clear();
            EXPECT_DOUBLE_EQ(pagar(w.get()), 9000);
            EXPECT_EQ(pagos(), QStringList{"0 9000 C"}) << avisos().join(" / ").toStdString();
            continue;
        }
        ASSERT_EQ(lineas.size(), conLineaAnticipo ? 25 : 24);
        EXPECT_EQ(lineas.last(), "24");
        elegirLinea(w.get(), "2");
        EXPECT_EQ(hijo<QLineEdit>(w.get(), "TextFechaVen")->text(), "19/05/2023");
        MessageService::clear();
        EXPECT_DOUBLE_EQ(pagar(w.get()), 1500);
        EXPECT_EQ(pagos(), QStringList{"2 1500 C"}) << avisos().join(" / ").toStdString();
    }
}

// Every amount the school's plan keeps, with the line of the instalments
// window that should pay it: the down payment and a cash plan on
// "Anticipo/Contado", a range on its last instalment, a plan stored without
// a range on its last instalment.
struct ImporteGuardado {
    QString linea;
    double monto;
};
std::vector<ImporteGuardado> importesGuardados(int cd)
{
    std::vector<ImporteGuardado> v;
    const Rows rangos = db().select("SELECT nu_min, nu_max, qt_cuota FROM Convenio WHERE cd_plan = ? ORDER BY id_convenio",
                                    {cd});
    for (const Row& r : rangos)
        v.push_back({r.integer("nu_max") == 0 ? QString("Anticipo/Contado") : QString::number(r.integer("nu_max")),
                     r.number("qt_cuota")});
    if (rangos.empty())
        for (const Row& p : db().select("SELECT nu_cuotas, qt_cuota FROM Plan WHERE cd_plan = ?", {cd}))
            v.push_back({p.integer("nu_cuotas") == 0 ? QString("Anticipo/Contado")
                                                      : QString::number(p.integer("nu_cuotas")),
                         p.number("qt_cuota")});
    return v;
}

// A user ticks "Anticipo" or "Contado", types its amount and confirms: a
// plan whose instalment list has no "Anticipo/Contado" line (codes 9 to 14)
// does not take the amount; whatever any of them stores is then paid from
// the instalments window.
TEST_F(CuotaFijaRectificadaTest, NoAmountTheWindowStoresIsLeftWithoutALineToPayIt)
{
    for (int cd : {8, 9, 14})
        for (bool contado : {false, true}) {
            SCOPED_TRACE(QString("code %1 %2").arg(cd).arg(contado ? "paid at once" : "with a down payment").toStdString());
            for (const char* t : {"Plan", "Convenio", "Pago", "BoletaPlan"})
                db().exec(QString("DELETE FROM %1").arg(t));
            // 12 instalments of 1000, as an older release stored them.
            grabar(valores(cd, "12", "1000", "20/04/2023"));
            const QStringList antes = volcado();

            abrir(cd);
            QTest::mouseClick(casilla(contado ? "Contado" : "Anticipo"), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::keyClicks(caja("TextAnticipo"), contado ? "9000" : "3000");
            if (!contado) {
                teclear("cantCuota", "24", true);
                teclear("valorCuota", "1500", true);
                for (const auto& [i, t] : {std::pair{0, "20"}, {1, "05"}, {2, "2023"}})
                    teclear(QString("FechaVCuo1(%1)").arg(i).toLatin1().constData(), t);
            }
            const bool tomaMonto = cd == 8;
            for (const char* n : {"Contado", "Anticipo", "TextAnticipo"})
                EXPECT_EQ(control(n)->isEnabled(), tomaMonto) << n;
            EXPECT_EQ(texto("TextAnticipo").isEmpty(), !tomaMonto);
            MessageService::clear();
            clic(w.get(), "Confirmar");
            if (!tomaMonto) {
                EXPECT_FALSE(casilla("Contado")->isChecked());
                EXPECT_FALSE(casilla("Anticipo")->isChecked());
                for (const char* n : {"Contado", "Anticipo", "TextAnticipo"})
                    EXPECT_FALSE(control(n)->isEnabled()) << n;
            }
            if (contado && !tomaMonto) {
                // Nothing typed but the refused amount: the window says what is missing, nothing is stored.
                EXPECT_EQ(avisos(), QStringList{"ERROR: Ingrese el Valor de la Cuota."});
                EXPECT_EQ(volcado(), antes);
            } else {
                EXPECT_EQ(avisos(), QStringList{" El Plan fue rectificado correctamente. "});
            }

            const std::vector<ImporteGuardado> importes = importesGuardados(cd);
            ASSERT_FALSE(importes.empty());
            auto c = cuotas(cd);
            const QStringList lineas = textosLineas(c.get());
            for (const ImporteGuardado& i : importes) {
                SCOPED_TRACE(i.linea.toStdString());
                ASSERT_TRUE(lineas.contains(i.linea)) << lineas.join(",").toStdString();
                elegirLinea(c.get(), i.linea);
                MessageService::clear();
                EXPECT_DOUBLE_EQ(pagar(c.get()), i.monto);
                EXPECT_EQ(pagos().value(pagos().size() - 1),
                          QString("%1 %2 C").arg(i.linea == "Anticipo/Contado" ? 0 : i.linea.toInt()).arg(i.monto))
                    << avisos().join(" / ").toStdString();
            }
            EXPECT_EQ(pagos().size(), static_cast<qsizetype>(importes.size()));
        }
}

TEST_F(CuotaFijaRectificadaTest, ACodeEightPlanRectifiedInTheWindowKeepsWhatTheUserTyped)
{
    // The plan as an earlier rectification left it: down payment 2000, 1 to 24 at 1200.
    grabar(valores(8, "24", "1200", "20/04/2021"));
    ASSERT_TRUE(ConfirmarReescritura([&] {
        ValoresRectificacion v = rectificacion(8, true, false);
        v.textAnticipo = "2000";
        v.valorCuota = "1200";
        return v;
    }()));
    ASSERT_EQ(filasPlan(), QStringList({"Plan 8 24 1200 2023-04-20 Null", "Convenio 8 0-0 2000",
                                        "Convenio 8 1-24 1200"}));

    abrir(8);
    tecleoDelProbador();
    MessageService::clear();
    clic(w.get(), "Confirmar");
    EXPECT_EQ(avisos(), QStringList{" El Plan fue rectificado correctamente. "});
    EXPECT_EQ(filasPlan(), QStringList({"Plan 8 24 1500 2023-05-20 Null", "Convenio 8 0-0 3000",
                                        "Convenio 8 1-24 1500"}));

    auto c = cuotas(8);
    elegirLinea(c.get(), "24");
    MessageService::clear();
    EXPECT_DOUBLE_EQ(pagar(c.get()), 1500);
    EXPECT_EQ(pagos(), QStringList{"24 1500 C"}) << avisos().join(" / ").toStdString();
}

// "3,5" typed as the count: leaving the box says to check it, and
// "Confirmar" refuses it too, writing nothing (it used to store 4
// instalments and a range ending at 3, leaving instalment 4 unpriced).  The
// count corrected, the plan is rectified with its range ending at it.
TEST_F(CuotaFijaRectificadaTest, ACountThatIsNotWholeIsRefusedByConfirmarAsByItsBox)
{
    const QString verifique = "ERROR: Verifique la Cantidad de Cuotas. ";
    struct Caso {
        int cd;
        QString valor;
        QStringList rectificado;   // the plan's rows with the count 3
    };
    const Caso casos[] = {
        {6, "500", {"Plan 6 3 500 2021-05-20 Null", "Convenio 6 0-0 800", "Convenio 6 1-3 500"}},
        {15, "800", {"Plan 15 3 800 2021-05-20 Null", "Convenio 15 1-3 800"}},
        {16, "800", {"Plan 16 3 800 2021-05-20 Null", "Convenio 16 1-3 800"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cd);
        for (const char* t : {"Plan", "Convenio", "Pago", "BoletaPlan"})
            db().exec(QString("DELETE FROM %1").arg(t));
        ValoresPlan v = valores(c.cd, "24", c.valor, "20/05/2021");
        v.anticipo = c.cd == 6;
        v.textAnticipo = c.cd == 6 ? "800" : "";
        grabar(v);
        const QStringList antes = volcado();
        abrir(c.cd);
        MessageService::clear();
        teclear("cantCuota", "3,5");
        salir();
        EXPECT_EQ(avisos(), QStringList{verifique});
        MessageService::clear();
        clic(w.get(), "Confirmar");
        // The box is left again for the button, then "Confirmar" refuses.
        EXPECT_EQ(avisos(), QStringList({verifique, verifique}));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(texto("cantCuota"), "3,5");
        EXPECT_EQ(volcado(), antes);

        teclear("cantCuota", "3");
        MessageService::clear();
        clic(w.get(), "Confirmar");
        EXPECT_EQ(avisos(), QStringList{" El Plan fue rectificado correctamente. "});
        EXPECT_EQ(filasPlan(), c.rectificado);
    }
}

TEST_F(CuotaFijaRectificadaTest, APlanOfCodesEightToFourteenWithoutARangeIsPricedByItsPlanRow)
{
    // 12 instalments of 1000 from 20/04/2023, stored without any Convenio row.
    for (int cd : {8, 9, 14}) {
        SCOPED_TRACE(cd);
        for (const char* t : {"Plan", "Convenio", "Pago", "BoletaPlan"})
            db().exec(QString("DELETE FROM %1").arg(t));
        grabar(valores(cd, "12", "1000", "20/04/2023"));
        ASSERT_EQ(filasPlan(), QStringList{QString("Plan %1 12 1000 2023-04-20 Null").arg(cd)});

        auto w = cuotas(cd);
        // The due date of a line.
        elegirLinea(w.get(), "3");
        EXPECT_EQ(hijo<QLineEdit>(w.get(), "TextFechaVen")->text(), "20/06/2023");

        // A payment made outside the system: the window gets the
        // instalment's due date and shows its amount.
        QString fechaVen;
        double importeManual = -1;
        MessageService::clear();
        MessageService::queueWindow([&](QDialog* d) {
            auto* m = qobject_cast<AltaPagoManual*>(d);
            EXPECT_NE(m, nullptr) << d->objectName().toStdString();
            if (m) {
                fechaVen = m->TextFechaVen->text();
                importeManual = importeMostrado(m->txtImporteTot->text());
            }
            return int(QDialog::Rejected);
        });
        clic(w.get(), "PagoManual");
        EXPECT_EQ(fechaVen, "20/06/2023") << avisos().join(" / ").toStdString();
        EXPECT_DOUBLE_EQ(importeManual, 1000);

        // A new payment, with its voucher, to the confirmed row.
        MessageService::clear();
        EXPECT_DOUBLE_EQ(pagar(w.get()), 1000);
        EXPECT_EQ(pagos(), QStringList{"3 1000 C"}) << avisos().join(" / ").toStdString();
        // The down payment a plan of code 8 never had is not priced.
        if (cd == 8) {
            elegirLinea(w.get(), "Anticipo/Contado");
            MessageService::clear();
            clic(w.get(), "agregar");
            EXPECT_EQ(MessageService::lastText(), MensajeFaltanDatosPlan());
        }
    }
}

TEST_F(CuotaFijaRectificadaTest, AFailedWriteSaysThePlanWasLeftAsItWas)
{
    grabar(valores(8, "24", "1200", "20/04/2021"));
    abrir(8);
    tecleoDelProbador();
    const QStringList antes = volcado();
    // The third write of the rewrite fails.
    MessageService::clear();
    db().failAfter(3);
    clic(w.get(), "Confirmar");
    db().failAfter(-1);
    EXPECT_EQ(volcado(), antes);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const QStringList lineas = MessageService::shown()[0].text.split("\r\n");
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0], "ERROR: No se pudo rectificar el plan; el plan quedó como estaba, no se grabó ningún dato.");
    EXPECT_TRUE(lineas[1].startsWith("Falló el disco de la carpeta ")) << lineas[1].toStdString();
    // The window stays open with what was typed: a second "Confirmar" writes it.
    EXPECT_EQ(texto("TextAnticipo"), "3000");
    MessageService::clear();
    clic(w.get(), "Confirmar");
    EXPECT_EQ(avisos(), QStringList{" El Plan fue rectificado correctamente. "});
    EXPECT_EQ(filasPlan(), QStringList({"Plan 8 24 1500 2023-05-20 Null", "Convenio 8 0-0 3000",
                                        "Convenio 8 1-24 1500"}));
}

// The disk reports an error on the commit of the rewrite (the data file's
// own journal): told as rectified when it took effect, as left as it was
// when it did not, and when the files cannot be read to find out, told to
// look before confirming again, never that nothing was saved.
TEST_F(CuotaFijaRectificadaTest, ADiskErrorOnTheRewritesCommitIsToldAsItEnded)
{
    const QStringList rectificado = {"Plan 8 24 1500 2023-05-20 Null", "Convenio 8 0-0 3000", "Convenio 8 1-24 1500"};
    for (const FallaDisco falla : {FallaDisco::BorrarDiario, FallaDisco::SincronizarTrasBorrarDiario,
                                   FallaDisco::SincronizarTrasBorrarDiarioSinLectura}) {
        SCOPED_TRACE(static_cast<int>(falla));
        for (const char* t : {"Plan", "Convenio"})
            db().exec(QString("DELETE FROM %1").arg(t));
        grabar(valores(8, "24", "1200", "20/04/2021"));
        const QStringList antes = filasPlan();
        DiscoConFallas disco;
        abrir(8);
        tecleoDelProbador();
        MessageService::clear();
        disco.armar(falla, DiarioDisco::DeUnArchivo);
        clic(w.get(), "Confirmar");
        EXPECT_TRUE(disco.fallo());
        const QStringList t = avisos();
        ASSERT_FALSE(t.isEmpty());
        bool tomoEfecto = true;
        switch (falla) {
        case FallaDisco::BorrarDiario:
            tomoEfecto = false;
            ASSERT_EQ(t.size(), 1);
            EXPECT_TRUE(t[0].startsWith("ERROR: No se pudo rectificar el plan; el plan quedó como estaba, no se grabó "
                                        "ningún dato.\r\n"))
                << t[0].toStdString();
            break;
        case FallaDisco::SincronizarTrasBorrarDiario:
            ASSERT_EQ(t.size(), 2);
            EXPECT_TRUE(t[0].startsWith("ATENCION: Los datos se grabaron, pero el disco informó un error"))
                << t[0].toStdString();
            EXPECT_EQ(t[1], " El Plan fue rectificado correctamente. ");
            break;
        case FallaDisco::SincronizarTrasBorrarDiarioSinLectura:
            ASSERT_EQ(t.size(), 1);
            EXPECT_TRUE(t[0].startsWith("ERROR: No se pudo rectificar el plan. El disco informó un error y no se pudo "
                                        "comprobar si los datos quedaron grabados: revíselos antes de volver a "
                                        "grabarlos.\r\n"))
                << t[0].toStdString();
            EXPECT_FALSE(t[0].contains("quedó como estaba"));
            EXPECT_FALSE(t[0].contains("ningún dato"));
            break;
        }
        // The window closes only on a rewrite told as saved.
        EXPECT_EQ(w->result(), falla == FallaDisco::SincronizarTrasBorrarDiario ? QDialog::Accepted : 0);
        disco.desarmar();
        db().open(dir.path());
        EXPECT_EQ(filasPlan(), tomoEfecto ? rectificado : antes);
    }
}

}  // namespace
}  // namespace torven::test
