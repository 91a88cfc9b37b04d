// Pictures of the plan rectification window at the two usual screen sizes,
// for a visual check and the manual; run with TORVEN_PICTURES=<folder>.
#include "RectificacionFixture.h"

using namespace torven;
using namespace torven::test;

// The rectification fixture, plus the folder the pictures go to, taken from TORVEN_PICTURES.
class RectificacionPictures : public RectificacionTest {
protected:
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
};

TEST_F(RectificacionPictures, Windows)
{
    // An unset or empty TORVEN_PICTURES skips the test, so an ordinary run writes no files.
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // Two convenio ranges, 1-12 and 13-24, so the grid has a row 1 for "EditarConv" to open.
    grabar(valores(1, "24", "0", "20/05/2021"), {{0, 1, 12, 1500}, {0, 13, 24, 1234.5}});
    grabar(moratoriaPlan(17, "36", 12, "20"));
    // Plan 17 gets a further Moratoria row written directly, so its reprogramming window opens
    // with more than the adhesion's single range.
    insertRango(unidad, 17, 13, 36, 30, QDate(2021, 3, 15), 2, 14, QDate(2022, 6, 1));
    grabar(moratoriaPlan(18, "12", 12, "20"));
    ValoresPlan v = valores(33, "24", "500", "20/05/2016", "15/04/2016");
    v.anticipo = true;
    v.textAnticipo = "800";
    grabar(v);
    const struct {
        int cd;
        bool reprogramar;
        const char* nombre;
    } ventanas[] = {{1, false, "rectificar_convenio"},
                    {18, false, "rectificar_moratoria"},
                    {17, true, "reprogramar_moratoria"},
                    {33, false, "rectificar_clase4"}};
    // Every window is pictured at both sizes; files are named "<name>_<width>x<height>.png".
    for (const QSize tam : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const auto& c : ventanas) {
            abrir(c.cd, c.reprogramar);
            w->resize(tam);
            // Each window is first brought to a state with its editors filled: the convenio's
            // range editor open, or a count, percentage and new range entered.
            if (c.cd == 1) {
                elegirFila(hijo<QTableWidget>(w.get(), "cuotasdb"), 1);
                clic(w.get(), "EditarConv");
            } else if (c.cd == 18) {
                teclear("cantCuota", "24");
                salir();
                teclear("msk_porcentaje", "25");
                clic(w.get(), "cmd_agrega_cuota");
            } else if (c.cd == 17) {
                teclear("cantCuota", "60");
                salir();
                teclear("FechaReprog(0)", "02");
                teclear("FechaReprog(1)", "03");
                teclear("FechaReprog(2)", "2023");
                teclear("msk_porcentaje", "35");
                clic(w.get(), "cmd_agrega_cuota");
            }
            // Lets pending layout and painting finish before the window is grabbed.
            QTest::qWait(20);
            w->grab().save(carpeta() + QString("/%1_%2x%3.png").arg(c.nombre).arg(tam.width()).arg(tam.height()));
            // The 1366 picture is also saved under the bare name.
            if (tam.width() == 1366)
                w->grab().save(carpeta() + QString("/%1.png").arg(c.nombre));
        }
    }
    // Any message means a step above was refused; their texts are printed.
    EXPECT_TRUE(MessageService::shown().empty()) << textos().join("\n").toStdString();
}
