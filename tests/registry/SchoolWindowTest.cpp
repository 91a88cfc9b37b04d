/*
 * Exercises the school registry window AltaEstablecimientos in its modes "A", "M" and "B" by
 * driving it with Qt Test key presses, mouse clicks and focus changes, then checks the messages
 * recorded by MessageService and the rows left in UnidadAportante and the voucher tables. The
 * fixture builds on DataTest: SetUp pins the clock and clears the current unit, abrir replaces and
 * activates the window, and the small helpers find widgets by object name. Answers to dialogs are
 * queued before the action that shows them and are used in the order queued. Table-driven tests
 * reopen the window for each case, so every case starts from the valid school that llenarValida
 * fills in.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTest>

#include "SchoolFixture.h"
#include "Discos.h"
#include "TestSupport.h"
#include "registry/AltaEstablecimientos.h"
#include "shell/ProgramState.h"

using namespace torven;
using namespace torven::test;

namespace {
// Returns the object name of the widget with application focus, or an empty string when none has
// it, so assertions can compare focus by name.
QString foco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}
}  // namespace

// Fixture that owns one window at a time in w; every test opens it through abrir, which replaces
// any earlier window.
class SchoolWindowTest : public DataTest {
public:
    // Pins the date to 10 June 2024, so a filing date of 11/06/2024 counts as "tomorrow" and
    // 10/06/2024 as "today" in the date checks. The current unit starts at 0 until a test points
    // it at an inserted row.
    void SetUp() override
    {
        DataTest::SetUp();
        Clock::set(QDate(2024, 6, 10));
        state().nuUnidadActual = 0;
    }
    // Destroys the window first, so it no longer exists when the base fixture's teardown runs.
    void TearDown() override
    {
        w.reset();
        DataTest::TearDown();
    }
    // Resets w before building the new window, so the old window is gone first. It then waits for
    // activation, because paso and foco read application focus, and clears messages so nothing
    // shown while the window was built is counted.
    void abrir(const QString& modo, std::shared_ptr<unidadAportante> u = nullptr)
    {
        w.reset();
        w = std::make_unique<AltaEstablecimientos>(modo, u);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        MessageService::clear();
    }
    // Records a failure naming the box when it is missing, but still returns the null pointer to
    // the caller.
    QLineEdit* caja(const QString& n)
    {
        auto* c = w->findChild<QLineEdit*>(n);
        EXPECT_NE(c, nullptr) << n.toStdString();
        return c;
    }
    // Unlike caja, this returns null without recording a failure when no combo has that name.
    QComboBox* combo(const QString& n) { return w->findChild<QComboBox*>(n); }
    QAbstractButton* boton(const QString& n) { return w->findChild<QAbstractButton*>(n); }
    // findText returns -1 for a text the list lacks, and index -1 leaves the combo with no
    // selection.
    void elegir(const QString& n, const QString& texto) { combo(n)->setCurrentIndex(combo(n)->findText(texto)); }

    // The user is in field `campo`: types the text and presses Enter.
    void paso(const QString& campo, const QString& texto = {})
    {
        ASSERT_EQ(foco(), campo);
        if (!texto.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The selection is set directly rather than typed; only the Enter goes through the keyboard.
    void pasoCombo(const QString& campo, const QString& texto)
    {
        ASSERT_EQ(foco(), campo);
        elegir(campo, texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The button is found by the name "Alta" in every mode; only its caption changes, as the
    // modify and delete tests check.
    void confirmar() { QTest::mouseClick(w->findChild<QPushButton*>("Alta"), Qt::LeftButton); }

    // A complete, valid urban school with a registry number, filled without
    // entering the fields.
    void llenarValida()
    {
        caja("NomEsc")->setText("ESCUELA NUEVA");
        caja("NumKormadel")->setText("321");
        combo("LetraText")->setCurrentIndex(-1);
        elegir("DisEsc", "DISTRITO 2");
        elegir("NivEns", "PRIMARIO");
        caja("NumExp(0)")->setText("12");
        caja("NumExp(1)")->setText("345");
        caja("NumExp(2)")->setText("06");
        caja("FechaCar(0)")->setText("05");
        caja("FechaCar(1)")->setText("03");
        caja("FechaCar(2)")->setText("2010");
        caja("Email")->setText("a@b.com");
        caja("AreaTel1")->setText("011");
        caja("NumTel1")->setText("4444");
        caja("NomCalle")->setText("CALLE");
        elegir("Loc", "LOCALIDAD 2");
        caja("CodPos")->setText("1100");
        elegir("Par", "PARTIDO 3");
    }
    // Dereferences the query result directly, so the row with that nu_unidad must exist.
    Row fila(qint32 nu) { return *db().first("SELECT * FROM UnidadAportante WHERE nu_unidad = ?", {nu}); }
    // The window in mode "B" for a school with a provisional number and one voucher.
    void abrirBaja()
    {
        // Registry number 0 with provisional "T77"; the delete tests depend on this provisional
        // number.
        const qint32 nu = insertarEscuela({{"nu_Kormadel", 0}, {"nu_Prov_Vem", "T77"}, {"ds_Nombre", "LA ESCUELA"}});
        // Vouchers keyed by the provisional number "T77" alone, with no registry number.
        insertarBoletas(QVariant(), "T77");
        auto u = std::make_shared<unidadAportante>();
        u->SetNroProvisorio("T77");
        u->SetNombre("LA ESCUELA");
        // Mode "B" acts on the current unit, so this must be set before abrir.
        state().nuUnidadActual = nu;
        abrir("B", u);
    }

    // The window under test; abrir and TearDown reset it.
    std::unique_ptr<AltaEstablecimientos> w;
};

// The data disk made read-only while the window is open, or a data folder
// the user may not write to: the deletion says so, naming the data folder,
// and deletes nothing.
TEST_F(SchoolWindowTest, ADeletionOnAReadOnlyDiskOrAFolderWithoutPermissionSaysSo)
{
    // The database is closed before its folder is moved, and reopened at the new location below.
    db().close();
    // 64 << 10 is 65536 bytes. When the move is not possible the whole test is skipped.
    if (!test::moverADiscoChico(dir.path(), 64 << 10))
        GTEST_SKIP() << "this system does not let a test mount a small disk";
    // Runs when the test leaves by any path, including a failed ASSERT: it destroys the window,
    // closes the database and unmounts the disk.
    const auto desmontar = qScopeGuard([this] {
        w.reset();
        db().close();
        test::desmontar(dir.path());
    });
    // Reopens the data files from the folder that now sits on the small disk.
    openDataFiles(dir.path());
    const QString d = QDir::toNativeSeparators(dir.path());
    // Runs the same deletion once against a read-only disk and once against a folder without write
    // permission; each pass expects its own reason in the message.
    for (const bool soloLectura : {true, false}) {
        SCOPED_TRACE(soloLectura ? "a read-only disk" : "a folder without permission");
        // Clears messages and answers left over from the previous pass.
        MessageService::clear();
        abrirBaja();
        // Row count before the attempt, compared after it to show nothing was deleted.
        const qint64 escuelas = count("UnidadAportante");
        // Gives the owner read, write and execute on the folder again at the end of each pass,
        // even after a failed ASSERT, so the next pass and the cleanup can write.
        const auto volver = qScopeGuard([this] {
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // Holds the read-only state for the rest of the pass; it is released when the loop body
        // ends.
        std::optional<test::SoloLectura> disco;
        if (soloLectura) {
            disco.emplace(dir.path());
            ASSERT_TRUE(disco->hecho());
        } else {
            // Leaves read and execute but removes write on the data folder.
            ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        test::ComoUsuario usuario;
        // Yes to the confirmation question, so the deletion is actually attempted.
        MessageService::queueAnswer(MsgAnswer::Yes);
        confirmar();
        // The expected text names the folder in native separators, as d was built.
        EXPECT_EQ(MessageService::lastText(),
                  " El establecimiento no pudo ser dado de baja correctamente. \r\n" +
                      (soloLectura ? "El disco de la carpeta " + d + " es de solo lectura: no se puede escribir en él."
                                   : "No hay permiso para escribir en la carpeta " + d + "."));
        // The failed deletion leaves the same number of schools as before.
        EXPECT_EQ(count("UnidadAportante"), escuelas);
    }
}

// Walks the whole form with Enter, field by field in tab order, then checks how each typed value
// is stored.
TEST_F(SchoolWindowTest, NewSchoolTypedFieldByFieldIsSavedInTheStoredFormats)
{
    abrir("A");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Establecimientos -> Alta de establecimientos");
    caja("NomEsc")->setFocus();
    // Stored below as "ESCUELA N 5": trimmed and uppercased.
    paso("NomEsc", "  Escuela n 5 ");
    // Leading zeros are dropped: stored as the number 123.
    paso("NumKormadel", "00123");
    paso("LetraText");
    paso("NumProvVEM");
    pasoCombo("DisEsc", "DISTRITO 3");
    pasoCombo("NivEns", "SECUNDARIO");
    paso("NumExp(0)", "12");
    paso("NumExp(1)", "345");
    // A one-digit year part is padded to two digits as soon as Enter leaves the box.
    paso("NumExp(2)", "6");
    EXPECT_EQ(caja("NumExp(2)")->text(), "06");
    paso("FechaCar(0)", "5");
    paso("FechaCar(1)", "3");
    paso("FechaCar(2)", "2010");
    // Accepts focus on "TipoConsulta(1)" as it stands; otherwise the focus must be on
    // "TipoConsulta(0)".
    ASSERT_EQ(foco(), "TipoConsulta(1)" == foco() ? foco() : QString("TipoConsulta(0)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);   // any key moves on
    paso("Email", "Info@Escuela.com");
    paso("AreaTel1", "011");
    paso("NumTel1", "44445555");
    paso("Fax1");
    paso("AreaTel2", "0221");
    paso("NumTel2", "4223344");
    ASSERT_EQ(foco(), "Fax2");
    // Space toggles the second fax checkbox, stored below as sn_fax2 = 1; the first is left
    // unchecked and stored as 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    paso("Fax2");
    paso("NomCalle", "av. libertador");
    paso("Numero", "1234");
    paso("Medio");
    paso("EntreIni", "calle a");
    paso("EntreFin", "calle b");
    pasoCombo("Loc", "LOCALIDAD 3");
    EXPECT_EQ(caja("CodPos")->text(), "1200");   // the locality fills the postal code
    paso("CodPos");
    pasoCombo("Par", "PARTIDO 4");
    ASSERT_EQ(foco(), "Alta");
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();

    // Ok for the success notice, then No to "load another?", so the window closes with Accepted.
    MessageService::queueAnswer(MsgAnswer::Ok);
    MessageService::queueAnswer(MsgAnswer::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Exactly two messages: the success notice and the question; none from the field checks.
    ASSERT_EQ(MessageService::shown().size(), 2u) << MessageService::lastText().toStdString();
    EXPECT_EQ(MessageService::shown()[0].text, " El establecimiento fue dado de alta correctamente. ");
    EXPECT_EQ(MessageService::shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(MessageService::shown()[1].text, " Desea cargar otro establecimiento ? ");
    EXPECT_EQ(w->result(), QDialog::Accepted);

    // The checks below show the stored formats. The file number 12, 345, 06 becomes
    // "000012-0000345/06" (six digits, seven digits, two-digit year), and the date 5/3/2010
    // becomes "2010-03-05".
    ASSERT_EQ(count("UnidadAportante"), 1);
    const Row r = *db().first("SELECT * FROM UnidadAportante");
    EXPECT_EQ(r.value("nu_Kormadel").toLongLong(), 123);
    EXPECT_TRUE(r.isNull("nu_Prov_Vem"));
    EXPECT_EQ(r.text("ds_Nombre"), "ESCUELA N 5");
    // The e-mail is stored in lower case, while names and streets are stored in upper case.
    EXPECT_EQ(r.text("ds_Mail"), "info@escuela.com");
    EXPECT_EQ(r.integer("cd_Niv_Ens"), 3);
    EXPECT_EQ(r.text("nu_Expediente"), "000012-0000345/06");
    EXPECT_EQ(r.text("dt_Caratulacion"), "2010-03-05");
    EXPECT_EQ(r.integer("cd_Dist_Esc"), 3);
    // The rural radio was never chosen, so the class is "URBANA" and NU_RURAL stays null.
    EXPECT_EQ(r.text("DS_CLASIFICACION"), "URBANA");
    EXPECT_TRUE(r.isNull("NU_RURAL"));
    EXPECT_EQ(r.text("ds_Calle"), "AV. LIBERTADOR");
    EXPECT_EQ(r.integer("nu_Numero"), 1234);
    // The empty Medio box is stored as 0.
    EXPECT_EQ(r.integer("sn_Medio"), 0);
    EXPECT_EQ(r.text("ds_Entre1"), "CALLE A");
    EXPECT_EQ(r.text("ds_Entre2"), "CALLE B");
    EXPECT_EQ(r.integer("cd_Localidad"), 3);
    EXPECT_EQ(r.text("ds_Postal"), "1200");
    EXPECT_EQ(r.integer("cd_Partido"), 4);
    EXPECT_EQ(r.text("cd_Area1"), "011");
    EXPECT_EQ(r.text("nu_Numero_Tel1"), "44445555");
    EXPECT_EQ(r.text("cd_Area2"), "0221");
    EXPECT_EQ(r.text("nu_Numero_Tel2"), "4223344");
    EXPECT_EQ(r.integer("sn_fax1"), 0);
    EXPECT_EQ(r.integer("sn_fax2"), 1);
}

// Covers three save paths: a provisional rural school, the window reset after Yes to "another?",
// and a transferred registry number.
TEST_F(SchoolWindowTest, ProvisionalRuralAndTransferredSchoolsAreStoredAsTyped)
{
    abrir("A");
    llenarValida();
    caja("NumKormadel")->clear();
    // Letter "P" plus the digits "123" are stored together as "P123".
    elegir("LetraText", "P");
    caja("NumProvVEM")->setText("123");
    for (int i = 0; i < 3; ++i)
        caja(QStringLiteral("NumExp(%1)").arg(i))->clear();
    caja("FechaCar(0)")->clear();
    caja("FechaCar(1)")->clear();
    caja("FechaCar(2)")->clear();
    // Choosing the rural type must show no message and must reveal the rurality box.
    QTest::mouseClick(boton("TipoConsulta(1)"), Qt::LeftButton);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
    EXPECT_TRUE(caja("NroRuralidad")->isVisible());
    caja("NroRuralidad")->setText("2");
    // Resolution 12 of year 05 is stored as "00012/05", its number padded to five digits.
    caja("NroResol(0)")->setText("12");
    caja("NroResol(1)")->setText("05");
    MessageService::queueAnswer(MsgAnswer::Ok);
    // Yes to "another?" keeps the window open and clears it, as the checks below show.
    MessageService::queueAnswer(MsgAnswer::Yes);
    confirmar();
    ASSERT_EQ(MessageService::shown().size(), 2u) << MessageService::lastText().toStdString();
    Row r = *db().first("SELECT * FROM UnidadAportante");
    EXPECT_EQ(r.text("nu_Prov_Vem"), "P123");
    EXPECT_TRUE(r.isNull("nu_Kormadel"));
    EXPECT_TRUE(r.isNull("nu_Expediente"));
    EXPECT_TRUE(r.isNull("dt_Caratulacion"));
    EXPECT_EQ(r.text("DS_CLASIFICACION"), "RURAL");
    EXPECT_EQ(r.text("NU_RURAL"), "2");
    EXPECT_EQ(r.text("NU_RESOLUCION"), "00012/05");

    // Yes to another: the window is cleared and stays open.
    EXPECT_EQ(caja("NomEsc")->text(), "");
    // The letter combo returns to no selection and the type to urban, which hides the rurality box
    // again.
    EXPECT_EQ(combo("LetraText")->currentIndex(), -1);
    EXPECT_TRUE(static_cast<QRadioButton*>(boton("TipoConsulta(0)"))->isChecked());
    EXPECT_FALSE(caja("NroRuralidad")->isVisible());
    EXPECT_EQ(foco(), "NomEsc");

    // A transferred registry number: empty file number, no date.
    MessageService::clear();
    llenarValida();
    // 4500 is treated by the window as a transferred number, so it is saved without a file number
    // or date.
    caja("NumKormadel")->setText("4500");
    for (int i = 0; i < 3; ++i) {
        caja(QStringLiteral("NumExp(%1)").arg(i))->clear();
        caja(QStringLiteral("FechaCar(%1)").arg(i))->clear();
    }
    MessageService::queueAnswer(MsgAnswer::Ok);
    MessageService::queueAnswer(MsgAnswer::No);
    confirmar();
    ASSERT_EQ(MessageService::shown().size(), 2u) << MessageService::lastText().toStdString();
    r = *db().first("SELECT * FROM UnidadAportante WHERE nu_Kormadel = 4500");
    // For this number the file number is stored as an empty string, not NULL, while the
    // provisional school above stored NULL.
    EXPECT_EQ(r.value("nu_Expediente").toString(), "");
    EXPECT_FALSE(r.isNull("nu_Expediente"));
    EXPECT_TRUE(r.isNull("dt_Caratulacion"));
}

TEST_F(SchoolWindowTest, CompleteCheckMessagesAndFocus)
{
    // A registry number 777 and a provisional "P123" already exist, so the "taken" cases collide
    // with them.
    insertarEscuela({{"nu_Kormadel", 777}});
    insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P123"}});
    struct Caso {
        const char* nombre;
        std::function<void(SchoolWindowTest&)> cambio;
        QString mensaje;
        // The title defaults to kTitle; a case overrides it only where the window shows another
        // title.
        QString foco;   // empty: the focus stays on the button
        QString titulo = kTitle;
    };
    // One shared message for every incomplete part of the file number.
    const QString kExp = "ERROR: Ingrese el número de expediente completo.";
    const std::vector<Caso> casos = {
        {"C1 name", [](auto& t) { t.caja("NomEsc")->setText("  "); }, "ERROR: Ingrese el nombre del establecimiento.",
         "NomEsc"},
        {"C2 registry number taken", [](auto& t) { t.caja("NumKormadel")->setText("00777"); },
         "ERROR: Verifique el número de KORMADEL, ya existe.", "NumKormadel"},
        {"C3 registry number zero", [](auto& t) { t.caja("NumKormadel")->setText("000"); },
         " ERROR: El número definitivo del establecimiento no puede ser CERO.", "NumKormadel"},
        {"C4 no number at all", [](auto& t) { t.caja("NumKormadel")->clear(); },
         "ERROR: Si el establecimiento no posee número de KORMADEL ingrese la letra del número provisorio.",
         "LetraText"},
        {"C5 letter without digits",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "T");
         },
         "ERROR: Si el establecimiento no posee número de KORMADEL ingrese el número provisorio de VEM .", "NumProvVEM"},
        {"C6 provisional zero",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "T");
             t.caja("NumProvVEM")->setText("0000");
         },
         " ERROR: El número provisorio VEM el establecimiento no puede ser CERO.", "NumProvVEM"},
        {"C7 provisional taken, other digit count",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "P");
             t.caja("NumProvVEM")->setText("0123");
         },
         " El número provisorio de VEM ya existe.", "NumProvVEM"},
        {"C8 district", [](auto& t) { t.combo("DisEsc")->setCurrentIndex(-1); },
         "ERROR: Seleccione el distrito escolar de la lista desplegable.", "DisEsc"},
        {"C9 level", [](auto& t) { t.combo("NivEns")->setCurrentIndex(-1); },
         "ERROR: Seleccione el nivel de enseñanza de la lista desplegable.", "NivEns"},
        {"N1", [](auto& t) { t.caja("NumExp(0)")->clear(); }, kExp, "NumExp(0)"},
        {"N2", [](auto& t) { t.caja("NumExp(1)")->clear(); }, kExp, "NumExp(1)"},
        {"N3", [](auto& t) { t.caja("NumExp(2)")->setText("6"); }, kExp, "NumExp(2)"},
        {"N4", [](auto& t) { t.caja("FechaCar(1)")->clear(); },
         "ERROR: El número de KORMADEL ingresado debe poseer fecha de caratulación.", "FechaCar(0)"},
        {"N5", [](auto& t) { t.caja("FechaCar(1)")->setText("13"); },
         "ERROR: El mes de la fecha de caratulación es incorrecto.", "FechaCar(1)"},
        {"N6", [](auto& t) { t.caja("FechaCar(2)")->setText("10"); }, "ERROR: Ingrese el año con cuatro dígitos.",
         "FechaCar(2)"},
        {"N7", [](auto& t) { t.caja("FechaCar(0)")->setText("30"); t.caja("FechaCar(1)")->setText("02"); },
         "ERROR: La fecha de caratulación es incorrecta.", "FechaCar(0)"},
        {"T1",
         [](auto& t) {
             t.caja("NumKormadel")->setText("5096");
             t.elegir("LetraText", "P");
             t.caja("NumProvVEM")->setText("9");
         },
         "ERROR: El número de KORMADEL ingresado no debe poseer número provisorio de VEM.", "LetraText"},
        {"T2", [](auto& t) { t.caja("NumKormadel")->setText("4000"); },
         "ERROR: El número de KORMADEL ingresado no debe poseer número de expediente ni fecha de caratulación.",
         "NumExp(0)"},
        {"T3",
         [](auto& t) {
             t.caja("NumKormadel")->setText("5010");
             for (int i = 0; i < 3; ++i)
                 t.caja(QStringLiteral("NumExp(%1)").arg(i))->clear();
         },
         "ERROR: El número de KORMADEL ingresado no debe poseer fecha de caratulación.", "FechaCar(0)"},
        {"C12 file number without date",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "T");
             t.caja("NumProvVEM")->setText("77");
             for (int i = 0; i < 3; ++i)
                 t.caja(QStringLiteral("FechaCar(%1)").arg(i))->clear();
         },
         "ERROR: Ingrese la fecha de caratulación correspondiente al expediente.", "FechaCar(0)"},
        {"C16 rural type",
         [](auto& t) { QTest::mouseClick(t.boton("TipoConsulta(1)"), Qt::LeftButton); },
         "ERROR: Ingrese el tipo de ruralidad.", "NroRuralidad"},
        {"C18 resolution year",
         [](auto& t) {
             QTest::mouseClick(t.boton("TipoConsulta(1)"), Qt::LeftButton);
             t.caja("NroRuralidad")->setText("1");
             t.caja("NroResol(0)")->setText("1");
             t.caja("NroResol(1)")->setText("5");
         },
         "ERROR: Ingrese el año correspondiente al número de resolución con dos dígitos.", "", "  TORVEEN"},
        {"C19 e-mail", [](auto& t) { t.caja("Email")->setText("sin-arroba.com"); },
         "ERROR: El e-mail de contacto indicado es incorrecto, contiene caracteres inválidos o no fue especificado.",
         ""},
        {"C20", [](auto& t) { t.caja("NumTel1")->clear(); }, "ERROR: Ingrese el número del 1° teléfono.", "NumTel1"},
        {"C21", [](auto& t) { t.caja("AreaTel1")->clear(); }, "ERROR: Ingrese el código de area del 1° teléfono.",
         "AreaTel1"},
        {"C22", [](auto& t) { t.caja("AreaTel2")->setText("11"); }, "ERROR: Ingrese el número del 2° teléfono.",
         "NumTel2"},
        {"C24",
         [](auto& t) {
             t.caja("AreaTel1")->clear();
             t.caja("NumTel1")->clear();
         },
         "ERROR: Ingrese al menos un teléfono de contacto.", "AreaTel1"},
        {"C25", [](auto& t) { t.caja("NomCalle")->clear(); }, "ERROR: Ingrese el nombre de la calle.", "NomCalle"},
        {"C26", [](auto& t) { t.caja("EntreFin")->setText("X"); },
         "ERROR: Algunos de los datos del domicilio falta.\r\n               Usted ha llenado alguno de los campos "
         "'Entre' e 'Y',\r\n               pero ha dejado el otro campo sin completar.\r\n               Por favor, "
         "complete los datos en el campo que falta.",
         "EntreIni"},
        {"C27", [](auto& t) { t.combo("Loc")->setCurrentIndex(-1); },
         "ERROR: Seleccione la localidad de la lista desplegable.", "Loc"},
        {"C28", [](auto& t) { t.caja("CodPos")->clear(); }, "ERROR: Ingrese el código postal.", "CodPos"},
        {"C29", [](auto& t) { t.combo("Par")->setCurrentIndex(-1); },
         "ERROR: Seleccione el partido de la lista desplegable.", "Par"},
        {"C30 filing date tomorrow", [](auto& t) {
             t.caja("FechaCar(0)")->setText("11");
             t.caja("FechaCar(1)")->setText("06");
             t.caja("FechaCar(2)")->setText("2024");
         },
         "ERROR: La fecha de caratulación no puede ser superior a la fecha de carga.", "FechaCar(0)"},
    };
    // Each case reopens the window, fills the valid school, applies its one change, puts the focus
    // on the button and confirms. It then expects exactly one message, the right focus and no new
    // row.
    for (const Caso& c : casos) {
        abrir("A");
        llenarValida();
        c.cambio(*this);
        // With the focus on the button first, an empty foco in a case means the focus did not
        // move.
        w->findChild<QPushButton*>("Alta")->setFocus();
        MessageService::clear();
        confirmar();
        ASSERT_EQ(MessageService::shown().size(), 1u) << c.nombre << ": " << MessageService::lastText().toStdString();
        EXPECT_EQ(MessageService::lastText(), c.mensaje) << c.nombre;
        EXPECT_EQ(MessageService::shown().back().title, c.titulo) << c.nombre;
        EXPECT_EQ(foco(), c.foco.isEmpty() ? QString("Alta") : c.foco) << c.nombre;
        // Only the two seeded schools remain, so no case saved anything.
        EXPECT_EQ(count("UnidadAportante"), 2) << c.nombre;
    }
    // The filing date of today passes; so does the valid school itself.
    abrir("A");
    llenarValida();
    // The pinned date itself, 10/06/2024, is accepted where 11/06/2024 was refused.
    caja("FechaCar(0)")->setText("10");
    caja("FechaCar(1)")->setText("06");
    caja("FechaCar(2)")->setText("2024");
    // Ok and No close the window after saving, giving the third row.
    MessageService::queueAnswer(MsgAnswer::Ok);
    MessageService::queueAnswer(MsgAnswer::No);
    confirmar();
    EXPECT_EQ(count("UnidadAportante"), 3) << MessageService::lastText().toStdString();
}

TEST_F(SchoolWindowTest, RegistryNumberRangeGuard)
{
    // Both values are above 32767, the largest registry number the window accepts.
    for (const QString n : {"32768", "99999"}) {
        abrir("A");
        llenarValida();
        caja("NumKormadel")->setText(n);
        const QString rango =
            "Atencion: el rango de valores permitidos para el Numero de kormadel es entre '00001' y '32767'";
        // The range notice goes to the list returned by leerInformacion, not to MessageService,
        // which stays empty.
        auto info = leerInformacion();
        confirmar();
        EXPECT_EQ(*info, QStringList{rango});
        EXPECT_TRUE(MessageService::shown().empty());
        // Enter in the box gives the same notice and keeps the focus there.
        caja("NumKormadel")->setFocus();
        // A fresh list is taken, so the Enter notice is counted apart from the one given on
        // confirm.
        info = leerInformacion();
        QTest::keyClick(caja("NumKormadel"), Qt::Key_Return);
        EXPECT_EQ(*info, QStringList{rango});
        EXPECT_EQ(w->focusWidget()->objectName(), "NumKormadel");
    }
    // Neither out-of-range number was saved.
    EXPECT_EQ(count("UnidadAportante"), 0);
    abrir("A");
    llenarValida();
    // The upper limit itself is accepted and stored unchanged.
    caja("NumKormadel")->setText("32767");
    MessageService::queueAnswer(MsgAnswer::Ok);
    MessageService::queueAnswer(MsgAnswer::No);
    confirmar();
    EXPECT_EQ(db().scalar("SELECT nu_Kormadel FROM UnidadAportante")->toInt(), 32767);
}

TEST_F(SchoolWindowTest, EnterRulesOfTheIdentityFields)
{
    // A registry number 777 and a provisional "P12" exist; "P" with "012" collides with the latter
    // despite the leading zero.
    insertarEscuela({{"nu_Kormadel", 777}});
    insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P12"}});
    struct Caso {
        const char* nombre;
        QString campo;
        std::function<void(SchoolWindowTest&)> cambio;
        // An empty message means Enter must show nothing; foco is where the focus must land either
        // way.
        QString mensaje;   // empty: none
        QString foco;
    };
    const std::vector<Caso> casos = {
        {"registry taken", "NumKormadel", [](auto& t) { t.caja("NumKormadel")->setText("777"); },
         "El número de KORMADEL ingresado ya existe.", "NumKormadel"},
        {"registry free", "NumKormadel", [](auto&) {}, "", "LetraText"},
        {"registry transferred", "NumKormadel", [](auto& t) { t.caja("NumKormadel")->setText("5299"); }, "", "DisEsc"},
        {"registry empty", "NumKormadel", [](auto& t) { t.caja("NumKormadel")->clear(); }, "", "LetraText"},
        {"provisional taken", "NumProvVEM",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "P");
             t.caja("NumProvVEM")->setText("012");
         },
         " ERROR: El número provisorio de VEM ya existe.", "NumProvVEM"},
        {"provisional zero", "NumProvVEM",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "T");
             t.caja("NumProvVEM")->setText("00");
         },
         " ERROR: El número provisorio de VEM no puede ser CERO.", "NumProvVEM"},
        {"provisional without digits", "NumProvVEM",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "P");
         },
         " ERROR: Ingrese el número provisorio de VEM.", "NumProvVEM"},
        {"month 13", "FechaCar(1)", [](auto& t) { t.caja("FechaCar(1)")->setText("13"); },
         "ERROR: El mes de la fecha de caratulación es incorrecto.", "FechaCar(1)"},
        {"two-digit year", "FechaCar(2)", [](auto& t) { t.caja("FechaCar(2)")->setText("10"); },
         "ERROR: Ingrese el año con cuatro dígitos.", "FechaCar(2)"},
        {"29 February 2023", "FechaCar(2)",
         [](auto& t) {
             t.caja("FechaCar(0)")->setText("29");
             t.caja("FechaCar(1)")->setText("02");
             t.caja("FechaCar(2)")->setText("2023");
         },
         "ERROR: La fecha de caratulación es incorrecta.", "FechaCar(0)"},
        {"filing date tomorrow", "FechaCar(2)",
         [](auto& t) {
             t.caja("FechaCar(0)")->setText("11");
             t.caja("FechaCar(1)")->setText("06");
             t.caja("FechaCar(2)")->setText("2024");
         },
         "ERROR: La fecha de caratulación no puede ser superior a la fecha de carga.", "FechaCar(0)"},
        {"file number part 1 without part 0", "NumExp(1)", [](auto& t) { t.caja("NumExp(0)")->clear(); },
         "ERROR: Ingrese el número de expediente completo.", "NumExp(0)"},
        {"telephone area missing", "NumTel1", [](auto& t) { t.caja("AreaTel1")->clear(); },
         "ERROR: Ingrese el área correspondiente al número de teléfono.", "AreaTel1"},
        {"empty area skips the telephones", "AreaTel1",
         [](auto& t) {
             t.caja("AreaTel1")->clear();
             t.caja("NumTel1")->clear();
         },
         "", "NomCalle"},
        {"rural type", "NroRuralidad",
         [](auto& t) { QTest::mouseClick(t.boton("TipoConsulta(1)"), Qt::LeftButton); },
         "ERROR: Ingrese el tipo de ruralidad del establecimiento.", "NroRuralidad"},
    };
    // Each case fills the valid school, applies its change, focuses the named box and presses
    // Enter there. Only the first message shown is compared.
    for (const Caso& c : casos) {
        abrir("A");
        llenarValida();
        c.cambio(*this);
        caja(c.campo)->setFocus();
        MessageService::clear();
        // The key goes straight to the box by name, so this does not depend on application focus.
        QTest::keyClick(caja(c.campo), Qt::Key_Return);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(MessageService::shown().empty()) << c.nombre << ": " << MessageService::lastText().toStdString();
        } else {
            ASSERT_FALSE(MessageService::shown().empty()) << c.nombre;
            EXPECT_EQ(MessageService::shown().front().text, c.mensaje) << c.nombre;
        }
        EXPECT_EQ(foco(), c.foco) << c.nombre;
    }
}

// Focus leaving the registry box with 4000 clears and locks the file, date and provisional fields
// and disables the letter combo; leaving it with 3999 releases them again.
TEST_F(SchoolWindowTest, LeavingTheRegistryBoxWithATransferredNumberLocksTheDependentFields)
{
    abrir("A");
    llenarValida();
    caja("NumKormadel")->setText("4000");
    // Entering and then leaving the box runs its focus-out handling without typing anything.
    caja("NumKormadel")->setFocus();
    caja("NomEsc")->setFocus();
    for (const QString n : {"NumExp(0)", "NumExp(1)", "NumExp(2)", "FechaCar(0)", "FechaCar(1)", "FechaCar(2)",
                            "NumProvVEM"}) {
        EXPECT_TRUE(caja(n)->isReadOnly()) << n.toStdString();
        EXPECT_EQ(caja(n)->text(), "") << n.toStdString();
    }
    EXPECT_FALSE(combo("LetraText")->isEnabled());
    caja("NumKormadel")->setFocus();
    caja("NumKormadel")->setText("3999");
    caja("NomEsc")->setFocus();
    EXPECT_FALSE(caja("NumExp(0)")->isReadOnly());
    EXPECT_TRUE(combo("LetraText")->isEnabled());
}

// Entering a field by mouse runs checks on the fields before it; each case expects exactly one
// message and a fixed focus, and must not bounce the focus between fields.
TEST_F(SchoolWindowTest, EntryChecksShowOneMessageAndNeverCycle)
{
    struct Caso {
        const char* nombre;
        QString campo;
        std::function<void(SchoolWindowTest&)> cambio;
        QString mensaje;
        QString foco;
        // Some cases expect a title other than kTitle, set per case.
        QString titulo = kTitle;
    };
    const std::vector<Caso> casos = {
        {"I1b on the registry box", "NumKormadel", [](auto& t) { t.caja("NomEsc")->clear(); },
         "ERROR: Ingrese el nombre del establecimiento.", "NomEsc"},
        {"I2 on the district", "DisEsc",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.combo("LetraText")->setCurrentIndex(-1);
         },
         " ERROR: Ingrese el número provisorio de VEM o el número de KORMADEL del establecimiento.", "NumKormadel"},
        {"E2 on the e-mail",
         "Email",
         [](auto& t) {
             t.caja("NumKormadel")->clear();
             t.elegir("LetraText", "T");
             t.caja("NumProvVEM")->setText("5");
             for (int i = 0; i < 3; ++i)
                 t.caja(QStringLiteral("NumExp(%1)").arg(i))->clear();
         },
         "ERROR: Si no posee número de expediente tampoco posee fecha de caratulación.", "NumExp(0)"},
        {"K2 on a date box", "FechaCar(1)", [](auto& t) { t.caja("NumExp(1)")->clear(); },
         "ERROR: Ingrese el número de expediente completo correspondiente al número de KORMADEL ingresado.",
         "NumExp(1)"},
        {"K6 on a file-number box of a transferred number", "NumExp(1)",
         [](auto& t) {
             t.caja("NumKormadel")->setText("5096");
             QTest::mouseClick(t.boton("TipoConsulta(1)"), Qt::LeftButton);
         },
         "ERROR: El número de KORMADEL ingresado no posee número de expediente.", "TipoConsulta(1)"},
        {"R6 on the resolution year", "NroResol(1)",
         [](auto& t) {
             QTest::mouseClick(t.boton("TipoConsulta(1)"), Qt::LeftButton);
             t.caja("NroRuralidad")->setText("1");
         },
         "ERROR: Ingrese el número completo de resolución correspondiente a la ruralidad.", "NroResol(0)"},
        {"P4 in mode A", "NumTel1", [](auto& t) { t.caja("AreaTel1")->clear(); },
         "ERROR: Ingrese el área correspondiente al número de teléfono.", "AreaTel1", "TORVEN"},
        {"P8 on the second fax", "Fax2", [](auto& t) { t.caja("AreaTel2")->setText("11"); },
         "ERROR: Ingrese el número de teléfono.", "NumTel2", "  TORVEEN"},
        {"D3 on the partido", "Par", [](auto& t) { t.caja("CodPos")->clear(); },
         "ERROR: Ingrese el código postal de la localidad.", "CodPos", "TORVEN"},
        // A stored school that breaks the rules: the checks would send the
        // focus back and forth; one message, and the focus stays put.
        {"transferred number with a file number", "FechaCar(0)",
         [](auto& t) { t.caja("NumKormadel")->setText("4000"); },
         "ERROR: El número de KORMADEL ingresado no posee fecha de caratulación.", "TipoConsulta(0)"},
    };
    for (const Caso& c : casos) {
        abrir("A");
        llenarValida();
        c.cambio(*this);
        MessageService::clear();
        // The field is looked up as a plain widget, because the targets include boxes, radio
        // buttons, checkboxes and combos.
        QWidget* target = w->findChild<QWidget*>(c.campo);
        ASSERT_NE(target, nullptr) << c.nombre;
        if (qobject_cast<QComboBox*>(target))
            target->setFocus(Qt::MouseFocusReason);   // a click would open its list
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, target->height() / 2));
        ASSERT_EQ(MessageService::shown().size(), 1u) << c.nombre << ": " << MessageService::lastText().toStdString();
        EXPECT_EQ(MessageService::lastText(), c.mensaje) << c.nombre;
        EXPECT_EQ(MessageService::shown().back().title, c.titulo) << c.nombre;
        EXPECT_EQ(foco(), c.foco) << c.nombre;
    }
    // The letter combo, entered empty after a name, takes "P".
    abrir("A");
    llenarValida();
    caja("NumKormadel")->clear();
    combo("LetraText")->setCurrentIndex(-1);
    combo("LetraText")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(combo("LetraText")->currentText(), "P");
    EXPECT_TRUE(MessageService::shown().empty());
    // In mode "M" an area-less first telephone is not reported on entry.
    const qint32 nu = insertarEscuela();
    state().nuUnidadActual = nu;
    abrir("M");
    caja("AreaTel1")->clear();
    caja("NumTel1")->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(MessageService::shown().empty()) << MessageService::lastText().toStdString();
}

// Loads a stored rural school with registry 123 in mode "M", changes its number and type, and
// saves while each statement of the save fails in turn.
TEST_F(SchoolWindowTest, ModifyLoadsTheRowAndRenumbersTheVouchersWithTheSave)
{
    const qint32 nu = insertarEscuela({{"nu_Kormadel", 123}, {"DS_CLASIFICACION", "RURAL"}, {"NU_RURAL", "2"},
                                       {"NU_RESOLUCION", "00012/05"}, {"sn_fax2", 1}});
    // Vouchers under 123 belong to the school; those under 999 must stay as they are.
    insertarBoletas(123, QVariant());
    insertarBoletas(999, QVariant());
    state().nuUnidadActual = nu;
    abrir("M");
    EXPECT_EQ(w->windowTitle(), "  TORVEN - Establecimientos -> Modificación de establecimientos ");
    EXPECT_EQ(boton("Alta")->text(), "Confirma modificación");
    EXPECT_EQ(caja("NumKormadel")->text(), "123");
    // The stored file number is split back into its padded parts: "000012", "0000345", "06".
    EXPECT_EQ(caja("NumExp(0)")->text(), "000012");
    EXPECT_EQ(caja("NumExp(1)")->text(), "0000345");
    EXPECT_EQ(caja("NumExp(2)")->text(), "06");
    EXPECT_EQ(caja("FechaCar(0)")->text(), "05");
    EXPECT_EQ(caja("FechaCar(1)")->text(), "03");
    EXPECT_EQ(caja("FechaCar(2)")->text(), "2010");
    EXPECT_TRUE(static_cast<QRadioButton*>(boton("TipoConsulta(1)"))->isChecked());
    EXPECT_EQ(caja("NroRuralidad")->text(), "2");
    EXPECT_EQ(caja("NroResol(0)")->text(), "00012");
    EXPECT_EQ(caja("NroResol(1)")->text(), "05");
    EXPECT_TRUE(static_cast<QCheckBox*>(boton("Fax2"))->isChecked());
    EXPECT_EQ(combo("DisEsc")->currentText(), "DISTRITO 1");
    EXPECT_EQ(combo("Loc")->currentText(), "LOCALIDAD 1");
    EXPECT_EQ(combo("Par")->currentText(), "PARTIDO 2");
    EXPECT_EQ(combo("LetraText")->currentIndex(), -1);

    caja("NumKormadel")->setText("456");
    // Switches the school to urban before saving.
    QTest::mouseClick(boton("TipoConsulta(0)"), Qt::LeftButton);   // made urban

    // Every statement of the save failing in turn leaves both files as they were.
    int n = 0;
    // Each pass makes the database fail after n statements, and n grows until a save gets through.
    // Every failed pass must show one disk message, keep the vouchers under 123 and leave the
    // window open.
    for (;; ++n) {
        MessageService::clear();
        db().failAfter(n);
        confirmar();
        // Failure injection is switched off at once, so the checks below read the database
        // normally.
        db().failAfter(-1);
        // The saved number 456 marks the first pass in which every statement succeeded.
        if (fila(nu).integer("nu_Kormadel") == 456)
            break;
        // Bounds the loop, so a save that never succeeds still ends the test.
        ASSERT_LT(n, 20);
        ASSERT_EQ(MessageService::shown().size(), 1u) << n;
        EXPECT_TRUE(MessageService::lastText().contains("Falló el disco de la carpeta")) << n;
        EXPECT_EQ(db().scalar("SELECT count(*) FROM Boleta WHERE nu_Kormadel = 123")->toInt(), 1) << n;
        EXPECT_EQ(db().scalar("SELECT count(*) FROM BoletaTasa WHERE nu_Kormadel = 123")->toInt(), 1) << n;
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_GE(n, 5);   // the transaction, three voucher tables and the row
    EXPECT_EQ(MessageService::lastText(), " El establecimiento fue modificado correctamente. ");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const Row r = fila(nu);
    EXPECT_EQ(r.integer("nu_Kormadel"), 456);
    EXPECT_EQ(r.text("DS_CLASIFICACION"), "URBANA");
    EXPECT_EQ(r.text("NU_RESOLUCION"), "00012/05");   // kept, unread while urban
    // All three voucher tables are moved from 123 to 456, while the vouchers under 999 stay put.
    for (const char* t : {"Boleta", "BoletaPlan", "BoletaTasa"}) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nu_Kormadel = 456").arg(t))->toInt(), 1);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE nu_Kormadel = 999").arg(t))->toInt(), 1);
    }
}

// Covers saving a changed provisional number, and moving a provisional school to a registry
// number, in mode "M".
TEST_F(SchoolWindowTest, ModifyProvisionalNumbers)
{
    const qint32 nu = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P123"},
                                       {"nu_Expediente", QVariant()}, {"dt_Caratulacion", QVariant()}});
    insertarBoletas(QVariant(), "P123");
    state().nuUnidadActual = nu;
    abrir("M");
    EXPECT_EQ(combo("LetraText")->currentText(), "P");
    EXPECT_EQ(caja("NumProvVEM")->text(), "123");
    // The letter stays "P", so the saved provisional number is "P124".
    caja("NumProvVEM")->setText("124");
    confirmar();
    EXPECT_EQ(MessageService::lastText(), " El establecimiento fue modificado correctamente. ");
    EXPECT_EQ(fila(nu).text("nu_Prov_Vem"), "P124");
    // The vouchers follow the new provisional number.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BoletaPlan WHERE nu_Prov_Vem = 'P124'")->toInt(), 1);

    // Its own number is no conflict in mode "M"; switching to a registry number renumbers nothing.
    abrir("M");
    caja("NumKormadel")->setText("888");
    for (int i = 0; i < 3; ++i) {
        caja(QStringLiteral("NumExp(%1)").arg(i))->setText(QString::number(i + 1));
        // Sets the file parts to 1, 2, 3 and the date to 01/01/2001.
        caja(QStringLiteral("FechaCar(%1)").arg(i))->setText(i == 2 ? "2001" : "01");
    }
    // Replaces the year part 3 with "01", giving "000001-0000002/01" once stored.
    caja("NumExp(2)")->setText("01");
    confirmar();
    EXPECT_EQ(MessageService::lastText(), " El establecimiento fue modificado correctamente. ");
    EXPECT_EQ(fila(nu).integer("nu_Kormadel"), 888);
    EXPECT_TRUE(fila(nu).isNull("nu_Prov_Vem"));
    EXPECT_EQ(fila(nu).text("nu_Expediente"), "000001-0000002/01");
    // The voucher keeps "P124"; none is moved to 888.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Boleta WHERE nu_Prov_Vem = 'P124'")->toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Boleta WHERE nu_Kormadel = 888")->toInt(), 0);
}

// In mode "B" the fields are read-only, No keeps everything, and Yes deletes the school together
// with its vouchers.
TEST_F(SchoolWindowTest, DeleteAsksAndRemovesTheSchool)
{
    abrirBaja();
    EXPECT_EQ(boton("Alta")->text(), "Confirma baja");
    EXPECT_TRUE(caja("NomEsc")->isReadOnly());
    EXPECT_FALSE(combo("DisEsc")->isEnabled());

    // No to the warning: the warning is the only message and nothing is deleted.
    MessageService::queueAnswer(MsgAnswer::No);
    confirmar();
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::lastText(),
              "Atención: Esta a punto de realizar la BAJA del Establecimiento Nro. T77 / LA ESCUELA.\r\nToda la "
              "informacion del Establecimiento y sus pagos asociados van a ser eliminados, la operación será "
              "irreversible.\r\n\r\n                          ¿DESEA CONTINUAR? ");
    EXPECT_EQ(MessageService::shown().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(count("UnidadAportante"), 1);
    EXPECT_TRUE(w->isVisible());

    MessageService::clear();
    MessageService::queueAnswer(MsgAnswer::Yes);
    // Yes gives two messages: the warning and the result.
    confirmar();
    ASSERT_EQ(MessageService::shown().size(), 2u);
    EXPECT_EQ(MessageService::lastText(), " El establecimiento fue dado de baja correctamente. ");
    EXPECT_EQ(count("UnidadAportante"), 0);
    EXPECT_EQ(count("Boleta"), 0);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// A failure injected into the deletion must show the disk message and delete nothing.
TEST_F(SchoolWindowTest, ADeletionThatFailsSaysWhyAndDeletesNothing)
{
    abrirBaja();
    MessageService::queueAnswer(MsgAnswer::Yes);
    // Lets the first statement run and fails the ones after it.
    db().failAfter(1);  // a statement of the deletion fails as a failing disk does
    confirmar();
    db().failAfter(-1);
    ASSERT_EQ(MessageService::shown().size(), 2u);
    EXPECT_EQ(MessageService::lastText(), " El establecimiento no pudo ser dado de baja correctamente. \r\n"
                                          "Falló el disco de la carpeta " +
                                              QDir::toNativeSeparators(dir.path()) +
                                              ": no se pudo leer o escribir en él.");
    // The failure is reported with the information icon, and the window still closes with
    // Accepted.
    EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Information);
    EXPECT_EQ(count("UnidadAportante"), 1);
    EXPECT_EQ(count("Boleta"), 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// A record the deletion cannot read whole (its teaching level's code is
// out of range) stops it as a failing write does: told why, nothing deleted.
TEST_F(SchoolWindowTest, ADeletionOfARecordThatCannotBeReadSaysWhyAndDeletesNothing)
{
    // The school and its voucher come from abrirBaja; the two statements below give the school a
    // teaching level code that the deletion cannot read.
    abrirBaja();
    db().exec("INSERT INTO \"NivelEnseñanza\" (cd_ens, \"ds_Enseñanza\") VALUES (40000, 'FUERA DE RANGO')");
    db().exec("UPDATE UnidadAportante SET cd_niv_ens = 40000 WHERE nu_unidad = ?", {state().nuUnidadActual});
    MessageService::queueAnswer(MsgAnswer::Yes);
    confirmar();
    ASSERT_EQ(MessageService::shown().size(), 2u);
    EXPECT_EQ(MessageService::lastText(), " El establecimiento no pudo ser dado de baja correctamente. \r\n"
                                          "El código de nivel de enseñanza \"40000\" no es válido.");
    EXPECT_EQ(count("UnidadAportante"), 1);
    EXPECT_EQ(count("Boleta"), 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}
