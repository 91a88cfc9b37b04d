// Pictures of the declaration windows for a visual check; run with
// TORVEN_PICTURES=<folder> to write them.
#include <QTableWidget>

#include "DeclaracionesFixture.h"
#include "declarations/GenerarDDJJ.h"
#include "declarations/Pagos.h"
#include "declarations/cargaboleta.h"
#include "planmodel/moratoria.h"
#include "shell/CodigosMes.h"

using namespace torven;
using namespace torven::test;

namespace {

// Adds only the output folder to the declarations fixture. Each picture test skips when
// TORVEN_PICTURES is empty, so these tests run only when asked for.
class DeclaracionesPictures : public DeclaracionesTest {
protected:
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
};

TEST_F(DeclaracionesPictures, Pagos)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // One FilaDecl is reused: first an accepted original row for March 2021 (estado "A", tp 0),
    // then, with only the state and type changed, an entered row of type 1 for the same period.
    // This gives the query two rows to list.
    FilaDecl f;
    declaracion(f);
    f.estado = "I";
    f.tp = 1;
    declaracion(f);
    Pagos w;
    w.setWindowState(Qt::WindowMaximized);
    activar(&w);
    auto* tipo = hijo<QComboBox>(&w, "TipoDecJur");
    tipo->setFocus();
    auto* mes = hijo<QComboBox>(&w, "Mes");
    // Selects the month whose item data is 3, which matches the mes of both inserted rows.
    mes->setCurrentIndex(mes->findData(3));
    QTest::keyClicks(hijo<QLineEdit>(&w, "AnioOblig"), "2021");
    // The short wait after Consultar gives the grid time to fill before a cell of it is clicked.
    clic(&w, "Consultar");
    QTest::qWait(200);
    auto* g = hijo<QTableWidget>(&w, "grillacto");
    // Clicks the centre of the cell at row 2, column 3, so the picture shows the grid with a
    // selection.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 3)).center());
    w.grab().save(carpeta() + "/pagos.png");
}

TEST_F(DeclaracionesPictures, GenerarDDJJ)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // An adhesion of the school to plan 17. IniciarMoratoria reads it below, so the window opens
    // with its plan frame in use.
    db().exec("INSERT INTO Moratoria (nu_unidad, cd_plan, cuota_desde, cuota_hasta, cuota_porcentaje, fec_adhesion, "
              "promedio_cargos, cd_estado_establec) VALUES (?, 17, 1, 60, 10, '2021-01-15', 4, 1)",
              {unidad});
    auto& dj = *state().ddjjActual;
    dj.setmes(3);
    dj.setmesNombre("MARZO");
    dj.setanio(2021);
    dj.SetFechaVencimiento(FechaVencimiento(3, 2021));
    moratoria mor;
    mor.IniciarMoratoria(17, unidad);
    GenerarDDJJ w;
    // preparar must succeed before the window is shown. The assertion stops the test rather than
    // saving a picture of a refused window.
    ASSERT_TRUE(w.preparar(mor));
    w.setWindowState(Qt::WindowMaximized);
    activar(&w);
    QTest::keyClicks(hijo<QLineEdit>(&w, "FechaPago(0)"), "05042021");
    QTest::keyClicks(hijo<QLineEdit>(&w, "ImporteTotRem"), "1000.5");
    w.grab().save(carpeta() + "/generarddjj.png");
}

TEST_F(DeclaracionesPictures, CargaBoleta)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    auto& dj = *state().ddjjActual;
    dj.setmes(3);
    dj.setmesNombre("MARZO");
    dj.setanio(2021);
    cargaboleta w;
    w.setWindowState(Qt::WindowMaximized);
    activar(&w);
    // The amount is typed with a point, as a user would type it, so the picture shows how the box
    // displays it.
    QTest::keyClicks(hijo<QLineEdit>(&w, "importedoc"), "1000.5");
    w.grab().save(carpeta() + "/cargaboleta.png");
}

}  // namespace
