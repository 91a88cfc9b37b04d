// Pictures of the plan list, the plan creation window and the convenio view
// for a visual check; run with TORVEN_PICTURES=<folder> (scripts/pictures.sh
// takes them at the two usual screen sizes).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

#include "PlanesFixture.h"
#include "plans/AltaPlan.h"
#include "plans/VerConvenio.h"
#include "plans/planes.h"

using namespace torven;
using namespace torven::test;

namespace {

class PlanesPictures : public PlanesTest {
protected:
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
    // Renders the widget as it stands now and saves it as <folder>/<nombre>.png; the result of
    // save is not checked, so the test passes whether or not a file is written.
    void foto(QWidget* w, const char* nombre) { w->grab().save(carpeta() + "/" + nombre + ".png"); }
};

// Gives a box the focus, types each key where the focus is, then Enter.
void teclear(QWidget* w, const char* caja, const QString& t)
{
    // The box gets the focus first so escribir sends the first key there. Return goes to whatever
    // has the focus after the last key, which can be a later box when a full date box has handed
    // the focus on.
    hijo<QLineEdit>(w, caja)->setFocus();
    escribir(t);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

TEST_F(PlanesPictures, ListAndConvenio)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // A fixed clock keeps any date the windows derive from today the same in every picture.
    Clock::set(QDate(2024, 6, 3));
    // The list gets plans of four shapes: 7 and 33 each have a 0-0 convenio row of 5000 plus one
    // range, 1 has a cuota of 0 and two ranges, and 17 has a moratoria of 20 over cuotas 1 to 60.
    plan(7, 24, 1200, QDate(2007, 3, 20));
    convenio(7, 0, 0, 5000);
    convenio(7, 1, 24, 1200);
    plan(1, 24, 0, QDate(2012, 3, 5));
    convenio(1, 1, 12, 1000.5);
    convenio(1, 13, 24, 1500);
    plan(17, 60, 0, QDate(2021, 4, 10));
    moratoria(17, 1, 60, 20);
    plan(33, 13, 1000, QDate(2024, 5, 20));
    convenio(33, 0, 0, 5000);
    convenio(33, 1, 13, 1000);

    planes lista;
    lista.setWindowState(Qt::WindowMaximized);
    activar(&lista);
    foto(&lista, "planes");

    VerConvenio ver;
    // cargar must succeed for plan 1, whose two ranges (1-12 at 1000.5 and 13-24 at 1500) are what
    // the picture shows.
    ASSERT_TRUE(ver.cargar(1));
    ver.setWindowState(Qt::WindowMaximized);
    activar(&ver);
    foto(&ver, "verconvenio");
}

// The creation window filled in for a plan of each of three families.
TEST_F(PlanesPictures, Creation)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    Clock::set(QDate(2024, 4, 10));
    // Each case gives the picture's name, the plan code picked in the list through elegirPlan, and
    // a function that fills the window key by key.
    const struct {
        const char* foto;
        int cd;
        std::function<void(AltaPlan*)> llenar;
    } casos[] = {
        {"altaplan_convenio", 1,
         [](AltaPlan* w) {
             teclear(w, "cantCuota", "24");
             // Digits only: the day box hands on to the month and year boxes as escribir types.
             teclear(w, "FechaVCuo1(0)", "20052024");
             teclear(w, "max", "12");
             teclear(w, "valorcuotaconv", "1000");
             clic(w, "agregarConv");
             teclear(w, "min", "13");
             teclear(w, "max", "24");
             // The second range's value is typed with a comma as the decimal mark.
             teclear(w, "valorcuotaconv", "1500,5");
             clic(w, "agregarConv");
         }},
        {"altaplan_moratoria", 17,
         [](AltaPlan* w) {
             teclear(w, "FechaAd(0)", "15032021");
             teclear(w, "cantCuota", "24");
             teclear(w, "cargosPromedio", "12");
             // The state is chosen by setting index 1 directly, not by typing.
             hijo<QComboBox>(w, "cmbEstadoEstablecimiento")->setCurrentIndex(1);
             teclear(w, "msk_porcentaje", "25");
             clic(w, "cmd_agrega_cuota");
         }},
        {"altaplan_anticipo", 33,
         [](AltaPlan* w) {
             // The check box is clicked before its amount is typed, as a user would do.
             QTest::mouseClick(hijo<QCheckBox>(w, "Anticipo"), Qt::LeftButton);
             teclear(w, "TextAnticipo", "5000");
             teclear(w, "FechaAd(0)", "10042024");
             teclear(w, "cantCuota", "13");
             teclear(w, "valorCuota", "1000");
         }},
    };
    for (const auto& c : casos) {
        // Each case gets a fresh window, so a picture shows only that case's entries.
        AltaPlan w;
        w.setWindowState(Qt::WindowMaximized);
        activar(&w);
        elegirPlan(&w, c.cd);
        c.llenar(&w);
        foto(&w, c.foto);
    }
}

}  // namespace
