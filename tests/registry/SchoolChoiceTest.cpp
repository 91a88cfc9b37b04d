/*
 * Tests SeleccionarEstablecimiento, which receives only the mode while elegir puts the school's
 * number in state().nuUnidadActual; the selection builds a new template in state().ddjjBase and
 * opens the window registered as "mode:" plus the mode. The fixture registers a recorder for all
 * eight modes that keeps the key and argument and captures the template's school as the window
 * opens. Cases check, per mode, the window's argument, whether the school is loaded, whether
 * ddjjActual becomes a clone, and the contact checks that refuse with an information window.
 * ddjjBase and ddjjActual are reset around each test so no template carries over.
 */
#include "SchoolFixture.h"
#include "TestSupport.h"
#include "computation/declaracionjurada.h"
#include "registry/SeleccionEstablecimiento.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"

using namespace torven;
using namespace torven::test;

namespace {
// Expected information text when the contact e-mail is missing or malformed; kMsgTel is the one
// for no usable telephone.
const QString kMsgMail = QStringLiteral(
    "Atención: El e-mail de contacto indicado para la unidad aportante es incorrecto o no fue especificado. Para "
    "corregir el inconveniente, acceda a la opcion de 'Modificacion de establecimientos'.");
const QString kMsgTel = QStringLiteral("Atención: Indique al menos un telefono de contacto para la unidad aportante.");
}  // namespace

class SchoolChoiceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        WindowRegistry::clear();
        for (const char* m : {"mode:DJ", "mode:PP", "mode:TA", "mode:M", "mode:B", "mode:BOL", "mode:BP", "mode:BT"}) {
            const QString key = m;
            // The recorder reads ddjjBase when called, so escuela is the school the template held
            // as the window opened.
            WindowRegistry::set(key, [this, key](const QString& arg) {
                abiertas << key + "|" + arg;
                escuela = state().ddjjBase->GetUnidad();
            });
        }
        state().ddjjBase.reset();
        state().ddjjActual.reset();
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        state().ddjjBase.reset();
        state().ddjjActual.reset();
        DataTest::TearDown();
    }
    bool elegir(qint32 nu, const QString& modo)
    {
        state().nuUnidadActual = nu;
        return SeleccionarEstablecimiento(modo);
    }

    QStringList abiertas;
    std::shared_ptr<unidadAportante> escuela;
};

TEST_F(SchoolChoiceTest, EachModeOpensItsWindowWithItsState)
{
    const qint32 nu = insertarEscuela();
    struct Caso {
        QString modo;
        QString abierta;
        bool cargada;
        bool clona;
    };
    // abierta shows each window's argument: the mode for DJ, PP, M and B, empty for TA, the unit
    // number for the voucher modes; only those three voucher modes leave the template's school
    // unloaded, with an empty name.
    const std::vector<Caso> casos = {
        {"DJ", "mode:DJ|DJ", true, false}, {"PP", "mode:PP|PP", true, true}, {"TA", "mode:TA|", true, true},
        {"M", "mode:M|M", true, false},    {"B", "mode:B|B", true, false},
        {"BOL", QStringLiteral("mode:BOL|%1").arg(nu), false, false},
        {"BP", QStringLiteral("mode:BP|%1").arg(nu), false, false},
        {"BT", QStringLiteral("mode:BT|%1").arg(nu), false, false},
    };
    for (const Caso& c : casos) {
        abiertas.clear();
        // A new ddjjActual per case lets the test tell whether the mode replaced it.
        auto anterior = std::make_shared<declaracionjurada>();
        state().ddjjActual = anterior;
        const auto baseAnterior = state().ddjjBase;
        EXPECT_TRUE(elegir(nu, c.modo)) << c.modo.toStdString();
        EXPECT_EQ(abiertas, QStringList{c.abierta}) << c.modo.toStdString();
        ASSERT_TRUE(state().ddjjBase);
        EXPECT_NE(state().ddjjBase, baseAnterior) << c.modo.toStdString();   // a new template every time
        EXPECT_EQ(state().ddjjBase->GetUnidad()->GetNombre(), c.cargada ? "ESCUELA SAN MARTIN" : "")
            << c.modo.toStdString();
        if (c.clona) {
            EXPECT_NE(state().ddjjActual, anterior);
            // The clone shares the template's school object rather than holding its own.
            EXPECT_EQ(state().ddjjActual->GetUnidad(), state().ddjjBase->GetUnidad());
        } else {
            EXPECT_EQ(state().ddjjActual, anterior) << c.modo.toStdString();
        }
    }
}

TEST_F(SchoolChoiceTest, UnknownOrUnregisteredModeOpensNothing)
{
    const qint32 nu = insertarEscuela();
    EXPECT_FALSE(elegir(nu, "dj"));   // modes compare exactly
    EXPECT_FALSE(elegir(nu, "XX"));
    // A refused mode still leaves a template, whose school is unloaded.
    ASSERT_TRUE(state().ddjjBase);
    EXPECT_EQ(state().ddjjBase->GetUnidad()->GetNombre(), "");
    // With no windows registered even known modes fail and nothing opens.
    WindowRegistry::clear();
    EXPECT_FALSE(elegir(nu, "PP"));
    EXPECT_FALSE(elegir(nu, "BOL"));
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(SchoolChoiceTest, ContactChecksOfTheDeclarationPlanAndFeeModes)
{
    struct Caso {
        const char* nombre;
        QVariantMap cambios;
        QString mensaje;   // for "DJ"; empty when accepted
        QString mensajePlano;   // for "PP" and "TA"
    };
    // Each row changes the school's contact columns; worked case: area "011" with number "0"
    // refuses DJ with kMsgTel while PP and TA accept it as a telephone.
    const std::vector<Caso> casos = {
        {"no e-mail, no telephone", {{"ds_Mail", QVariant()}, {"nu_Numero_Tel1", QVariant()}}, kMsgMail, kMsgMail},
        {"e-mail without dot", {{"ds_Mail", "a@b"}}, kMsgMail, kMsgMail},
        {"e-mail with blank", {{"ds_Mail", "a b@c.com"}}, kMsgMail, kMsgMail},
        {"no telephone", {{"cd_Area1", QVariant()}, {"nu_Numero_Tel1", QVariant()}}, kMsgTel, kMsgTel},
        {"only the second", {{"cd_Area1", QVariant()}, {"nu_Numero_Tel1", QVariant()}, {"cd_Area2", "011"},
                              {"nu_Numero_Tel2", "1234"}}, "", ""},
        {"first number 0 with area", {{"nu_Numero_Tel1", "0"}}, kMsgTel, ""},
    };
    for (const Caso& c : casos) {
        const qint32 nu = insertarEscuela(c.cambios);
        for (const QString modo : {"DJ", "PP", "TA", "M", "B"}) {
            abiertas.clear();
            MessageService::clear();
            auto anterior = std::make_shared<declaracionjurada>();
            state().ddjjActual = anterior;
            const auto info = leerInformacion();
            const bool abierta = elegir(nu, modo);
            MessageService::clear();
            // M and B never check contacts; DJ expects mensaje, PP and TA mensajePlano, and an
            // empty expectation means the window must open.
            const QString esperado = (modo == "M" || modo == "B") ? QString() : modo == "DJ" ? c.mensaje : c.mensajePlano;
            EXPECT_EQ(abierta, esperado.isEmpty()) << c.nombre << " " << modo.toStdString();
            EXPECT_EQ(abiertas.size(), esperado.isEmpty() ? 1 : 0) << c.nombre << " " << modo.toStdString();
            if (!esperado.isEmpty()) {
                EXPECT_EQ(*info, QStringList{esperado}) << c.nombre << " " << modo.toStdString();
                // A refusal keeps the earlier ddjjActual.
                EXPECT_EQ(state().ddjjActual, anterior);
                EXPECT_EQ(state().ddjjBase->GetUnidad()->GetNroUnidad(), nu);   // the template keeps the school
            } else {
                EXPECT_TRUE(info->isEmpty()) << c.nombre << " " << modo.toStdString();
            }
        }
    }
}

TEST_F(SchoolChoiceTest, SchoolWindowModesGetTheTemplatesSchool)
{
    // A file number of two blanks tells the two loads apart: the school window modes get it
    // trimmed to empty, DJ keeps it as stored.
    const qint32 nu = insertarEscuela({{"nu_Expediente", "  "}});
    ASSERT_TRUE(elegir(nu, "M"));
    ASSERT_TRUE(escuela);
    EXPECT_EQ(escuela, state().ddjjBase->GetUnidad());
    EXPECT_EQ(escuela->GetNroExpediente(), "");   // plain rules
    ASSERT_TRUE(elegir(nu, "DJ"));
    EXPECT_EQ(state().ddjjBase->GetUnidad()->GetNroExpediente(), "  ");   // declaration rules
}
