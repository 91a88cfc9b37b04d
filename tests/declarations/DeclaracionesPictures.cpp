// Pictures of the declaration windows for a visual check; run with
// TORVEN_PICTURES=<folder> to write them.
#include <QTableWidget>

#include "DeclaracionesFixture.h"
#include "declarations/Pagos.h"

using namespace torven;
using namespace torven::test;

namespace {

class DeclaracionesPictures : public DeclaracionesTest {
protected:
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
};

TEST_F(DeclaracionesPictures, Pagos)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    FilaDecl f;
    declaracion(f);
    f.estado = "I";
    f.tp = 1;
    declaracion(f);
    Pagos w;
    w.resize(1100, 620);
    activar(&w);
    auto* tipo = hijo<QComboBox>(&w, "TipoDecJur");
    tipo->setFocus();
    auto* mes = hijo<QComboBox>(&w, "Mes");
    mes->setCurrentIndex(mes->findData(3));
    QTest::keyClicks(hijo<QLineEdit>(&w, "AnioOblig"), "2021");
    clic(&w, "Consultar");
    QTest::qWait(200);
    auto* g = hijo<QTableWidget>(&w, "grillacto");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 3)).center());
    w.grab().save(carpeta() + "/pagos.png");
}

}  // namespace
