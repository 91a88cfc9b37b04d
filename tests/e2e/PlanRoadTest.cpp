// The road of the payment plans, walked as a user walks it: the school
// search in mode "PP", the school's plan list, "Agregar >>" and a plan of
// each family created in the creation window, then the list shows them.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <map>

#include "../plans/PlanesFixture.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;

namespace {

// Enters six plans of different families for one school, starting at the "Busqueda" window in mode
// "PP" and passing through "planes" and "AltaPlan", then checks the listing, the messages and the
// stored rows. Ten copies of one dispatcher are queued, and each sends a modal window to its step
// in `pasos` by object name. Every name is recorded in `ventanas` first, so an unexpected window
// shows up in the sequence check and is rejected. `teclear` checks which box has the focus before
// it types, so the road also checks the order of the fields. `foco` gives the focused widget's
// object name, or an empty string when nothing has the focus.
QString foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// Types into the box that has the focus and presses Enter.
void teclear(const QString& esperado, const QString& texto)
{
    // A wrong focus gives one failure and the text is still typed where the focus is. Only a
    // missing focus stops here.
    EXPECT_EQ(foco(), esperado);
    if (!QApplication::focusWidget())
        return;
    escribir(texto);
    // The focus is read again rather than reused, since typing may already have moved it on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

class PlanRoadTest : public PlanesTest {
protected:
    void SetUp() override
    {
        PlanesTest::SetUp();
        registerWindows();
        // The clock is fixed before any window opens. The cash plan 6 is listed with 10/04/2024,
        // which is this date.
        Clock::set(QDate(2024, 4, 10));
        fotos = qEnvironmentVariable("TORVEN_PICTURES");
    }
    void foto(QWidget* w, const QString& nombre)
    {
        if (fotos.isEmpty())
            return;
        // The window state is reset so that `resize` takes effect on a maximised window. Each
        // window is saved twice, for example as "planes_1366.png" and "planes_1920.png".
        w->setWindowState(Qt::WindowNoState);
        for (QSize s : {QSize(1366, 728), QSize(1920, 1040)}) {
            w->resize(s);
            QApplication::processEvents();
            w->grab().save(QDir(fotos).filePath(QString("%1_%2.png").arg(nombre).arg(s.width())));
        }
    }
    int despachar(QDialog* d)
    {
        // Recorded before the lookup, so windows without a step also appear in the sequence check.
        ventanas << d->objectName();
        const auto it = pasos.find(d->objectName());
        // A window with no step is rejected at once, and the road goes on behind it.
        return it != pasos.end() ? it->second(d) : int(QDialog::Rejected);
    }

    // Steps keyed by window object name. The lambdas capture the test body's locals by reference,
    // so they are valid only while the test body runs.
    std::map<QString, std::function<int(QDialog*)>> pasos;
    QStringList ventanas;
    QString fotos;
};

// Looks a child up by its Latin-1 object name; on a miss it records a failure naming the child and
// returns nullptr.
template <typename T>
T* de(QWidget* w, const char* n)
{
    T* c = w->findChild<T*>(QString::fromLatin1(n));
    EXPECT_NE(c, nullptr) << n;
    return c;
}

TEST_F(PlanRoadTest, SearchListCreateAPlanOfEachFamilyAndSeeItListed)
{
    QStringList listado;
    int altas = 0;
    // The second Enter goes to whatever has the focus after the number is typed. It opens the
    // school's plans modally, so "planes" and "AltaPlan" run before "SalirButton" is pressed.
    pasos["Busqueda"] = [&](QDialog* d) {
        activar(d);
        QTest::mouseClick(de<QRadioButton>(d, "TipoConsulta(1)"), Qt::LeftButton);
        de<QLineEdit>(d, "DatoText")->setFocus();
        teclear("DatoText", "1234");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the school's plans open from here
        QTest::mouseClick(de<QPushButton>(d, "SalirButton"), Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    pasos["planes"] = [&](QDialog* d) {
        activar(d);
        // Only the header row is present before any plan is added: the first line of `listado` is
        // that header.
        EXPECT_EQ(de<QTableWidget>(d, "grillaplan")->rowCount(), 1);
        // "agregar" opens "AltaPlan" modally. The grid is read after it closes, so `listado` holds
        // every plan created.
        QTest::mouseClick(de<QPushButton>(d, "agregar"), Qt::LeftButton);
        activar(d);
        listado = celdas(de<QTableWidget>(d, "grillaplan"));
        foto(d, "planes");
        QTest::mouseClick(de<QPushButton>(d, "SALIR"), Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    pasos["AltaPlan"] = [&](QDialog* d) {
        ++altas;
        activar(d);
        auto confirmar = [&](bool otro) {
            // Answers are queued in the order the boxes appear. The second answer is Yes for every
            // plan but the last, and the last plan ends the loop with `confirmar(false)`.
            MessageService::queueAnswer(MsgAnswer::Ok);
            MessageService::queueAnswer(otro ? MsgAnswer::Yes : MsgAnswer::No);
            QTest::mouseClick(de<QPushButton>(d, "Alta"), Qt::LeftButton);
        };
        // A fixed-instalment plan.
        elegirPlan(d, 2);
        teclear("cantCuota", "10");
        teclear("valorCuota", "500");
        // After the instalment value, Enter leaves the focus on "Alta", so no further field stands
        // between it and the confirmation.
        EXPECT_EQ(foco(), "Alta");
        confirmar(true);
        // The convenio with two ranges.
        elegirPlan(d, 1);
        teclear("cantCuota", "24");
        // Two digits each go into the day and month boxes before `teclear` expects the year box,
        // which is how plan 1 is listed with 20/05/2024.
        escribir("20");
        escribir("05");
        teclear("FechaVCuo1(2)", "2024");
        teclear("max", "12");
        teclear("valorcuotaconv", "1000");
        EXPECT_EQ(foco(), "agregarConv");
        // Each press of "agregarConv" stores one range: 1-12 at 1000, then 13-24 at 1500,5, which
        // is typed with a decimal comma. The check `filas("Convenio", 1) == 2` expects both
        // ranges.
        QTest::mouseClick(de<QPushButton>(d, "agregarConv"), Qt::LeftButton);
        teclear("min", "13");
        teclear("max", "24");
        teclear("valorcuotaconv", "1500,5");
        QTest::mouseClick(de<QPushButton>(d, "agregarConv"), Qt::LeftButton);
        foto(d, "altaplan_convenio");
        confirmar(true);
        // A moratorium plan.
        elegirPlan(d, 17);
        de<QLineEdit>(d, "FechaAd(0)")->setFocus();
        escribir("15");
        escribir("03");
        teclear("FechaAd(2)", "2021");
        teclear("cantCuota", "24");
        teclear("cargosPromedio", "12");
        auto* situacion = de<QComboBox>(d, "cmbEstadoEstablecimiento");
        situacion->setCurrentIndex(1);
        // An empty text only presses Enter, which moves on from the combo once its index has been
        // set directly.
        teclear("cmbEstadoEstablecimiento", "");
        teclear("msk_porcentaje", "25");
        QTest::mouseClick(de<QPushButton>(d, "cmd_agrega_cuota"), Qt::LeftButton);
        foto(d, "altaplan_moratoria");
        confirmar(true);
        // A plan with down payment of class 4.
        elegirPlan(d, 33);
        QTest::mouseClick(de<QCheckBox>(d, "Anticipo"), Qt::LeftButton);
        teclear("TextAnticipo", "5000");
        // Four digits at once fill the day and month boxes, since `teclear` then expects the focus
        // on "FechaAd(2)".
        escribir("1004");
        teclear("FechaAd(2)", "2024");
        teclear("cantCuota", "13");
        teclear("valorCuota", "1000");
        foto(d, "altaplan_anticipo");
        confirmar(true);
        // Plan 22 and a cash plan 6.
        elegirPlan(d, 22);
        for (const char* n : {"FechaAd(0)", "FechaAd(1)", "FechaAd(2)"})
            de<QLineEdit>(d, n)->clear();   // the adhesion date stays from the plan before
        de<QLineEdit>(d, "FechaAd(0)")->setFocus();
        escribir("15");
        escribir("03");
        teclear("FechaAd(2)", "2021");
        teclear("cantCuota", "12");
        teclear("valorCuota", "3000");
        confirmar(true);
        elegirPlan(d, 6);
        // With "Contado" checked only the down payment is typed, and the plan is listed with 0
        // instalments and 25000,00.
        QTest::mouseClick(de<QCheckBox>(d, "Contado"), Qt::LeftButton);
        teclear("TextAnticipo", "25000");
        EXPECT_EQ(foco(), "Alta");
        confirmar(false);
        return int(QDialog::Accepted);
    };
    // One dispatcher is consumed per modal window. Ten is more than the three windows this road
    // opens.
    for (int i = 0; i < 10; ++i)
        MessageService::queueWindow([this](QDialog* d) { return despachar(d); });

    // The whole road runs inside this call, because every window on it is modal.
    ASSERT_TRUE(WindowRegistry::open("Busqueda", "PP"));

    EXPECT_EQ(ventanas, QStringList({"Busqueda", "planes", "AltaPlan"}));
    QStringList avisos;
    for (const auto& m : MessageService::shown())
        if (m.icon != MsgIcon::Information && m.icon != MsgIcon::Question)
            avisos << m.text;
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join("\n").toStdString();
    // Rows follow the order of creation. Decimal commas and the empty first column come from
    // `celdas`.
    EXPECT_EQ(listado.join("\n").toStdString(), QStringList({" | Plan | Cant. Cuotas | Valor Cuota | Fec. Venc. 1º cuota | Valor Anticipo | Cod. Plan",
                                    " | Resolucion 2 - Cuota Fija | 10 | 500,00 | 17/05/2002 |  | 2",
                                    " | Resolucion 1 - Cuota Fija | 24 | 0,00 | 20/05/2024 |  | 1",
                                    " | Resolucion 07/2011 | 24 | 0,00 | 10/04/2021 |  | 17",
                                    " | Resolución N° 17/2017-1 | 13 | 1000,00 | 20/05/2024 | 5000,00 | 33",
                                    " | Resolucion 5/15 - Plan C | 12 | 3000,00 | 10/04/2021 |  | 22",
                                    " | Resolucion 19/2006 | 0 | 25000,00 | 10/04/2024 |  | 6"}).join("\n").toStdString());
    // Plan 1 must keep both ranges, plans 17 and 22 one moratorium row each, and
    // "AuxiliarConvenio" must be empty once all plans are recorded.
    EXPECT_EQ(filas("Convenio", 1), 2);
    EXPECT_EQ(filas("Moratoria", 17), 1);
    EXPECT_EQ(filas("Moratoria", 22), 1);
    EXPECT_EQ(count("AuxiliarConvenio"), 0);
}

}  // namespace
