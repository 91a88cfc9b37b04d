// Pictures of the school windows for a visual check; run with
// TORVEN_PICTURES=<folder> to write them.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SchoolFixture.h"
#include "TestSupport.h"
#include "registry/Busqueda.h"
#include "computation/declaracionjurada.h"

using namespace torven;
using namespace torven::test;

// Every test in this fixture grabs a maximized window and saves it as a PNG in the folder that
// carpeta() returns, so each one depends on the template installed in SetUp and on the schools it
// inserts itself.
class WindowPictures : public DataTest {
protected:
    // The school template the search starts from, as the program installs
    // it (a test of the start-up before may have reset the program state).
    void SetUp() override
    {
        DataTest::SetUp();
        instalarPlantillaDeclaracion();
    }
    // qEnvironmentVariable gives an empty string both when the variable is unset and when it is
    // set to nothing, so either case makes the tests skip.
    QString carpeta() const { return qEnvironmentVariable("TORVEN_PICTURES"); }
};

TEST_F(WindowPictures, Busqueda)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    insertarEscuela({{"ds_Nombre", "SAN MARTIN"}});
    // The second school carries a null nu_Kormadel and a province code, so the picture also shows
    // a row with an empty value.
    insertarEscuela({{"ds_Nombre", "SAN JOSE"}, {"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P12"}});
    Busqueda w("M");
    w.setWindowState(Qt::WindowMaximized);
    w.show();
    // Grabbing before the window is exposed could save an undrawn image; if the wait times out,
    // the assertion ends the test before anything is saved.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.findChild<QRadioButton*>("TipoConsulta(0)"), Qt::LeftButton);
    QTest::keyClicks(w.findChild<QLineEdit*>("DatoText"), "SAN");
    // Both inserted names begin with "SAN", so the search typed here can list both schools before
    // the grab.
    QTest::mouseClick(w.findChild<QPushButton*>("ejecutarConsultaButton"), Qt::LeftButton);
    w.grab().save(carpeta() + "/busqueda.png");
}

#include "registry/AltaEstablecimientos.h"
#include "shell/ProgramState.h"

TEST_F(WindowPictures, AltaEstablecimientos)
{
    if (carpeta().isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    // The return value of insertarEscuela becomes the current unit in the program state before
    // either window is built.
    state().nuUnidadActual = insertarEscuela({{"DS_CLASIFICACION", "RURAL"}, {"NU_RURAL", "2"},
                                              {"NU_RESOLUCION", "00012/05"}, {"cd_Area2", "0221"},
                                              {"nu_Numero_Tel2", "4223344"}, {"sn_fax2", 1}});
    {
        // The inner scope destroys the "M" window before the "A" window is built on the same
        // school.
        AltaEstablecimientos w("M");
        w.setWindowState(Qt::WindowMaximized);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.grab().save(carpeta() + "/alta_m.png");
    }
    AltaEstablecimientos a("A");
    a.setWindowState(Qt::WindowMaximized);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    a.grab().save(carpeta() + "/alta_a.png");
}
