// The administrative fee: the date and input rules, the two rows an issued
// fee writes (with its bar-code number), the all-or-nothing write, and the
// window driven from the school search as a user drives it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "TestSupport.h"
#include "Ventanas.h"
#include "shell/Input.h"
#include "computation/declaracionjurada.h"
#include "registry/SchoolFixture.h"
#include "registry/SeleccionEstablecimiento.h"
#include "registry/UnidadAportanteDao.h"
#include "shell/ProgramState.h"
#include "shell/WindowRegistry.h"
#include "voucherdata/CodigoBarra.h"
#include "vouchers/EmisionTasa.h"
#include "vouchers/TasaAdministrativa.h"
#include "app/Wiring.h"

using namespace torven;
using namespace torven::test;

namespace {

// These must match, word for word, the messages of the date check, which the tests compare as
// whole strings.
const QString kObligatoria = QStringLiteral("ERROR: La fecha de pago es de ingreso obligatorio.");
const QString kIncorrecta = QStringLiteral("ERROR: La fecha de pago ingresada es incorrecta.");
const QString kAnterior =
    QStringLiteral("ERROR: La fecha de pago de la obligación debe ser mayor o igual a la fecha actual.");

}  // namespace

class TasaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Every date case is judged against this fixed day: 15/06/2022 passes and 14/06/2022 is
        // "before today".
        Clock::set(QDate(2022, 6, 15));
        // A one-digit version code. The bar-code test shows that two digits do not fit.
        state().codigoVersion = 3;
        WindowRegistry::clear();
        registerWindows();
    }
    void TearDown() override
    {
        // A test can leave a forced database failure armed, so it is switched off before the next
        // test starts.
        db().failAfter(-1);
        WindowRegistry::clear();
        state().ddjjBase.reset();
        state().ddjjActual.reset();
        state().codigoVersion = 0;
        DataTest::TearDown();
    }

    // Chooses the school in mode "TA" and drives the fee window that opens.
    void abrirTasa(qint32 nu, std::function<void(TasaAdministrativa*)> conducir)
    {
        bool abierta = false;
        // The handler runs while SeleccionarEstablecimiento has the fee window open. The flag is
        // checked afterwards so that a window that never opened still fails the test.
        MessageService::queueWindow([&](QDialog* d) {
            auto* w = qobject_cast<TasaAdministrativa*>(d);
            EXPECT_NE(w, nullptr);
            if (!w)
                return int(QDialog::Rejected);
            abierta = true;
            // The window must be active before the test sends key clicks and checks focus, or
            // neither reaches it.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            conducir(w);
            return int(QDialog::Rejected);
        });
        state().nuUnidadActual = nu;
        SeleccionarEstablecimiento(QStringLiteral("TA"));
        EXPECT_TRUE(abierta);
    }

    template <typename T>
    static T* hijo(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Boxes 0, 1 and 2 are the day, month and year of the payment date.
    static QLineEdit* fecha(QWidget* w, int i) { return w->findChild<QLineEdit*>(QStringLiteral("FechaPago(%1)").arg(i)); }

    // Types the date box by box, as a user does: the day and month boxes
    // move on by themselves, Enter in the year box checks the date.
    static void teclearFecha(QWidget* w, const char* d, const char* m, const char* a)
    {
        // Focus starts on the day box so that the automatic move from box to box begins there.
        fecha(w, 0)->setFocus();
        QTest::keyClicks(fecha(w, 0), d);
        QTest::keyClicks(fecha(w, 1), m);
        QTest::keyClicks(fecha(w, 2), a);
        QTest::keyClick(fecha(w, 2), Qt::Key_Return);
    }
    // Picks the n-th entry of a list with the arrow key.
    static void elegir(QComboBox* c, int n)
    {
        // A list starts with no entry chosen, and one Down press reaches entry 0. So n=1 takes two
        // presses.
        c->setFocus();
        for (int i = 0; i <= n; ++i)
            QTest::keyClick(c, Qt::Key_Down);
    }
};

TEST_F(TasaTest, PaymentDateRule)
{
    // The result is 0 for a valid date, 1 for a missing or malformed date and 2 for a date before
    // today. Each result comes with its message.
    struct Caso {
        const char *d, *m, *a;
        int resultado;
        QString msg;
    };
    // Today and a one-digit month "6" pass. 14/06/2022 is the day before the fixed clock. 31
    // April, month 13, year 1899, 29 February 2023 (not a leap year) and the day "1-" are
    // malformed. An empty day and a blank year count as missing.
    const std::vector<Caso> casos = {
        {"15", "06", "2022", 0, ""},          {"16", "6", "2022", 0, ""},
        {"14", "06", "2022", 2, kAnterior},   {"31", "04", "2024", 1, kIncorrecta},
        {"01", "13", "2024", 1, kIncorrecta}, {"01", "01", "1899", 1, kIncorrecta},
        {"29", "02", "2023", 1, kIncorrecta}, {"1-", "01", "2024", 1, kIncorrecta},
        {"", "01", "2024", 1, kObligatoria},  {"01", "01", " ", 1, kObligatoria},
    };
    for (const Caso& c : casos) {
        QString msg;
        EXPECT_EQ(FechaPago_Correcta(c.d, c.m, c.a, msg), c.resultado) << c.d << "/" << c.m << "/" << c.a;
        EXPECT_EQ(msg, c.msg) << c.d << "/" << c.m << "/" << c.a;
    }
}

TEST_F(TasaTest, InputsAreCheckedInOrder)
{
    // The input starts complete except for the cheque number. Each step below then clears an
    // earlier input, so the next message shows which check takes priority: date before fee, fee
    // before means, means before cheque data. The focus code says which box gets the focus.
    EntradaTasa e{"15", "06", "2022", 1, 3, "CHEQUE", "BANCO", ""};
    QString msg;
    quint8 foco = 0;
    EXPECT_FALSE(ValidarDatosTasa(e, msg, foco));
    EXPECT_EQ(msg, "Ingrese los datos pertenecientes al cheque.");
    EXPECT_EQ(foco, kFocoBanco);
    e.cdMedio.reset();
    EXPECT_FALSE(ValidarDatosTasa(e, msg, foco));
    EXPECT_EQ(msg, "Ingrese los datos pertenecientes al pago.");
    EXPECT_EQ(foco, kFocoMedio);
    e.cdTasa.reset();
    EXPECT_FALSE(ValidarDatosTasa(e, msg, foco));
    EXPECT_EQ(msg, "Ingrese los datos pertenecientes a la Tasa Administrativa.");
    EXPECT_EQ(foco, kFocoTasa);
    // A day before the fixed clock is reported even though the fee and the means are missing, so
    // the date is checked first.
    e.dia = "14";
    EXPECT_FALSE(ValidarDatosTasa(e, msg, foco));
    EXPECT_EQ(msg, kAnterior);
    EXPECT_EQ(foco, kFocoFecha);
    // Cash passes with a blank bank and cheque, even with spaces around the means text. A
    // lower-case cheque with bank " B " and number "1" also passes.
    EXPECT_TRUE(ValidarDatosTasa({"15", "06", "2022", 2, 1, " Efectivo ", "", ""}, msg, foco));
    EXPECT_TRUE(ValidarDatosTasa({"15", "06", "2022", 2, 3, "cheque", " B ", "1"}, msg, foco));
}

TEST_F(TasaTest, IssuingByCashWritesBothRowsWithTheBarCode)
{
    // The fixture school is ESCUELA SAN MARTIN with Kormadel number 1234.
    const qint32 nu = insertarEscuela();
    abrirTasa(nu, [&](TasaAdministrativa* w) {
        auto* tasa = hijo<QComboBox>(w, "TasaAdmin");
        auto* medio = hijo<QComboBox>(w, "cmb_medio");
        auto* generar = hijo<QPushButton>(w, "cmdGenerarTasa");
        auto* imprimir = hijo<QToolButton>(w, "cmdGenerarComprobante");
        EXPECT_EQ(hijo<QLabel>(w, "NombreText")->text(), "ESCUELA SAN MARTIN");
        EXPECT_EQ(hijo<QLabel>(w, "NroKormadelText")->text(), "1234");
        EXPECT_TRUE(generar->isEnabled());
        // Printing stays disabled until a voucher has been recorded.
        EXPECT_FALSE(imprimir->isEnabled());
        ASSERT_EQ(tasa->count(), 2);
        EXPECT_EQ(tasa->itemText(0), "1000,00");   // the fee reads as every amount
        EXPECT_EQ(tasa->currentIndex(), -1);
        ASSERT_EQ(medio->count(), 2);   // the post-dated cheque is not offered

        EXPECT_EQ(imprimir->toolTip(), "Imprimir el comprobante de la Tasa administrativa");
        // Entry 0 is the 1000,00 fee.
        elegir(tasa, 0);
        // Every list and box shows the focus in the focus colour, and only while it has it.
        EXPECT_EQ(tasa->palette().color(QPalette::Base), kColorFocoFondo);
        EXPECT_EQ(tasa->palette().color(QPalette::ButtonText), kColorFocoTexto);
        // Enter moves the focus to the day box, and the focus colours move with it.
        QTest::keyClick(tasa, Qt::Key_Return);
        EXPECT_TRUE(fecha(w, 0)->hasFocus());
        EXPECT_EQ(fecha(w, 0)->palette().color(QPalette::Base), kColorFocoFondo);
        EXPECT_EQ(tasa->palette().color(QPalette::Base), kColorNormalFondo);
        QTest::keyClicks(fecha(w, 0), "15");
        EXPECT_TRUE(fecha(w, 1)->hasFocus());   // the second digit moves on
        QTest::keyClicks(fecha(w, 1), "06");
        EXPECT_TRUE(fecha(w, 2)->hasFocus());
        QTest::keyClicks(fecha(w, 2), "2022");
        QTest::keyClick(fecha(w, 2), Qt::Key_Return);
        EXPECT_TRUE(medio->hasFocus());
        // Enter with no means chosen raises an error instead of moving on.
        QTest::keyClick(medio, Qt::Key_Return);
        EXPECT_EQ(MessageService::lastText(), "ERROR: Seleccione un medio de pago");
        elegir(medio, 0);   // EFECTIVO
        EXPECT_EQ(medio->palette().color(QPalette::Base), kColorFocoFondo);
        EXPECT_EQ(fecha(w, 2)->palette().color(QPalette::Base), kColorNormalFondo);
        // For cash the bank box is disabled.
        EXPECT_FALSE(hijo<QLineEdit>(w, "txt_ds_banco")->isEnabled());
        QTest::keyClick(medio, Qt::Key_Return);
        EXPECT_TRUE(generar->hasFocus());
        EXPECT_EQ(medio->palette().color(QPalette::Base), kColorNormalFondo);
        QTest::mouseClick(generar, Qt::LeftButton);

        // Stored: shown as the declaration windows show it.
        EXPECT_EQ(w->claveBoleta().toInt(), 1);
        EXPECT_FALSE(generar->isEnabled());
        EXPECT_TRUE(imprimir->isEnabled());
        EXPECT_EQ(imprimir->toolTip(), "Imprimir el comprobante Nº 1 de la Tasa administrativa");
        ImprimeConElTeclado(w, imprimir);
        // The inputs are locked once recorded.
        EXPECT_FALSE(tasa->isEnabled());
        EXPECT_FALSE(medio->isEnabled());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(fecha(w, i)->isReadOnly());
        // The day box is read-only now, so the typed "9" leaves "15".
        QTest::keyClicks(fecha(w, 0), "9");
        EXPECT_EQ(fecha(w, 0)->text(), "15");
    });

    // The expected unencoded bar-code number. BarraNoCod stores it with a leading "0", cd_barra
    // stores its I2of5 encoding and TasaAdmin.cd_barra2 stores it bare.
    const QString numero = "44093001234000000000000000000000000010000011506220000100000";
    ASSERT_EQ(count("BoletaTasa"), 1);
    ASSERT_EQ(count("TasaAdmin"), 1);
    const Row b = *db().first("SELECT * FROM BoletaTasa");
    EXPECT_EQ(b.integer("Id_Boleta_Plan"), 1);
    EXPECT_EQ(b.text("ds_Nombre"), "ESCUELA SAN MARTIN");
    EXPECT_EQ(b.text("Mail"), "escuela@mail.com");
    EXPECT_EQ(b.integer("nu_Kormadel"), 1234);
    EXPECT_EQ(b.text("ds_Calle"), "SAN MARTIN");
    // Columns that do not apply to a fee are stored as a single space.
    EXPECT_EQ(b.text("Sn_Medio"), " ");
    EXPECT_EQ(b.text("ds_plan"), " ");
    EXPECT_EQ(b.integer("nu_cuota"), 0);
    EXPECT_EQ(b.text("ds_pago"), "TASA ADMINISTRATIVA");
    EXPECT_EQ(b.date("dt_pago"), QDate(2022, 6, 15));
    EXPECT_EQ(b.number("qt_pago"), 1000);
    EXPECT_EQ(b.number("qt_tasa"), 1000);
    EXPECT_EQ(b.number("qt_pago_int"), 0);
    EXPECT_EQ(b.text("ds_cuenta"), "138/6");
    EXPECT_EQ(b.text("BarraNoCod"), "0" + numero);
    EXPECT_EQ(b.text("cd_barra"), CodificarI2de5(numero));
    // For cash: means 1, cheque number "0" and an empty bank.
    EXPECT_EQ(b.integer("Cd_medio_pago"), 1);
    EXPECT_EQ(b.text("Nro_Cheque"), "0");
    EXPECT_EQ(b.text("Ds_Banco"), "");
    EXPECT_TRUE(b.isNull("dt_vencimiento"));
    const Row t = *db().first("SELECT * FROM TasaAdmin");
    EXPECT_EQ(t.integer("nu_unidad"), nu);
    EXPECT_EQ(t.date("dt_pago"), QDate(2022, 6, 15));
    EXPECT_EQ(t.text("ds_estado"), "C");
    EXPECT_EQ(t.number("qt_tasa"), 1000);
    // TasaAdmin keeps no payment data: cd_pago 0, an empty bank and cheque 0. The cheque test
    // expects the same.
    EXPECT_EQ(t.integer("cd_pago"), 0);
    EXPECT_EQ(t.text("ds_banco"), "");
    EXPECT_EQ(t.integer("cd_cheque"), 0);
    EXPECT_EQ(t.text("cd_barra2"), numero);
    EXPECT_TRUE(t.isNull("CD_BARRA"));
}

TEST_F(TasaTest, ChequeOfAProvisionalSchool)
{
    // The school has no Kormadel number, only the provisional number P0012.
    const qint32 nu = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P0012"}});
    abrirTasa(nu, [&](TasaAdministrativa* w) {
        EXPECT_TRUE(hijo<QLabel>(w, "NroKormadelText")->isHidden());
        EXPECT_EQ(hijo<QLabel>(w, "NroProvisorioText")->text(), "P0012");
        auto* banco = hijo<QLineEdit>(w, "txt_ds_banco");
        auto* cheque = hijo<QLineEdit>(w, "txt_cd_cheque");
        elegir(hijo<QComboBox>(w, "TasaAdmin"), 1);   // 1500
        teclearFecha(w, "20", "07", "2022");
        auto* medio = hijo<QComboBox>(w, "cmb_medio");
        // Enter in the year box, after a valid date, moves the focus on to the means list.
        EXPECT_TRUE(medio->hasFocus());
        elegir(medio, 1);   // CHEQUE
        QTest::keyClick(medio, Qt::Key_Return);
        EXPECT_TRUE(banco->hasFocus());
        QTest::keyClicks(banco, "banco nacion");
        // The bank is stored in upper case as it is typed.
        EXPECT_EQ(banco->text(), "BANCO NACION");
        QTest::keyClick(banco, Qt::Key_Return);
        EXPECT_TRUE(cheque->hasFocus());
        QTest::keyClicks(cheque, "12a34");
        // The letter is dropped, so only digits reach the cheque number.
        EXPECT_EQ(cheque->text(), "1234");
        QTest::keyClick(cheque, Qt::Key_Return);
        EXPECT_TRUE(hijo<QPushButton>(w, "cmdGenerarTasa")->hasFocus());
        QTest::keyClick(hijo<QPushButton>(w, "cmdGenerarTasa"), Qt::Key_Return);
        EXPECT_FALSE(hijo<QPushButton>(w, "cmdGenerarTasa")->isEnabled());
        // After issuing, the bank and cheque boxes are locked along with the rest.
        EXPECT_TRUE(banco->isReadOnly());
        EXPECT_TRUE(cheque->isReadOnly());
    });
    const Row b = *db().first("SELECT * FROM BoletaTasa");
    // The leading "0" of BarraNoCod is stripped, which leaves the 59-digit number.
    const QString numero = b.text("BarraNoCod").mid(1);
    EXPECT_EQ(numero.size(), 59);
    EXPECT_EQ(numero.mid(5, 6), "100012");        // kind of "P", then the digits after the letter
    // 1500 becomes 150000 cents, padded to seven digits.
    EXPECT_EQ(numero.mid(35, 7), "0150000");      // the fee in cents
    EXPECT_EQ(numero.mid(42, 1), "3");            // cheque
    // The payment date 20/07/2022 is written as ddmmyy.
    EXPECT_EQ(numero.mid(43, 6), "200722");
    EXPECT_EQ(numero.mid(49), "0000150000");
    // A missing Kormadel number is stored as 0.
    EXPECT_EQ(b.integer("nu_Kormadel"), 0);
    EXPECT_EQ(b.text("nu_Prov_Vem"), "P0012");
    EXPECT_EQ(b.text("Ds_Banco"), "BANCO NACION");
    EXPECT_EQ(b.text("Nro_Cheque"), "1234");
    EXPECT_EQ(b.integer("Cd_medio_pago"), 3);
    const Row t = *db().first("SELECT * FROM TasaAdmin");
    EXPECT_EQ(t.integer("cd_pago"), 0);
    EXPECT_EQ(t.text("ds_banco"), "");
    EXPECT_EQ(t.text("cd_barra2"), numero);
}

TEST_F(TasaTest, WrongInputsAreReportedAndNothingIsWritten)
{
    const qint32 nu = insertarEscuela();
    abrirTasa(nu, [&](TasaAdministrativa* w) {
        auto* generar = hijo<QPushButton>(w, "cmdGenerarTasa");
        // Pressing the button with everything empty reports the missing date first and puts the
        // focus on the day box.
        QTest::mouseClick(generar, Qt::LeftButton);
        EXPECT_EQ(MessageService::lastText(), kObligatoria);
        EXPECT_TRUE(fecha(w, 0)->hasFocus());

        // Enter in an empty day box gives its own message, which differs from the one the button
        // gives.
        QTest::keyClick(fecha(w, 0), Qt::Key_Return);
        EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese el dato de la fecha de pago.");
        EXPECT_TRUE(fecha(w, 0)->hasFocus());

        // A two-digit year is refused in the year box, which keeps the focus.
        teclearFecha(w, "14", "06", "24");
        EXPECT_EQ(MessageService::lastText(), "ERROR: Ingrese el año de la fecha de pago con cuatro dígitos.");
        EXPECT_TRUE(fecha(w, 2)->hasFocus());
        fecha(w, 2)->clear();
        QTest::keyClicks(fecha(w, 2), "2022");
        QTest::keyClick(fecha(w, 2), Qt::Key_Return);
        // 14/06/2022 is the day before the fixed clock. The message appears under the title
        // "Torven" and sends the focus back to the day box.
        EXPECT_EQ(MessageService::shown().back().text, kAnterior);
        EXPECT_EQ(MessageService::shown().back().title, "Torven");
        EXPECT_TRUE(fecha(w, 0)->hasFocus());

        // setText fills the box without the automatic move that typing triggers.
        fecha(w, 0)->setText("15");
        // Each press now reports the first input still missing, in the order fee, means, cheque,
        // and moves the focus to it.
        QTest::mouseClick(generar, Qt::LeftButton);
        EXPECT_EQ(MessageService::lastText(), "Ingrese los datos pertenecientes a la Tasa Administrativa.");
        EXPECT_TRUE(hijo<QComboBox>(w, "TasaAdmin")->hasFocus());
        elegir(hijo<QComboBox>(w, "TasaAdmin"), 0);
        QTest::mouseClick(generar, Qt::LeftButton);
        EXPECT_EQ(MessageService::lastText(), "Ingrese los datos pertenecientes al pago.");
        EXPECT_TRUE(hijo<QComboBox>(w, "cmb_medio")->hasFocus());
        elegir(hijo<QComboBox>(w, "cmb_medio"), 1);
        QTest::mouseClick(generar, Qt::LeftButton);
        EXPECT_EQ(MessageService::lastText(), "Ingrese los datos pertenecientes al cheque.");
        EXPECT_TRUE(hijo<QLineEdit>(w, "txt_ds_banco")->hasFocus());
        EXPECT_TRUE(generar->isEnabled());
        // Nothing has been issued yet, so the voucher key is still null.
        EXPECT_TRUE(w->claveBoleta().isNull());

        // A failure while writing is reported, nothing stays written and the
        // voucher can be issued again.
        QTest::keyClicks(hijo<QLineEdit>(w, "txt_ds_banco"), "BANCO");
        QTest::keyClicks(hijo<QLineEdit>(w, "txt_cd_cheque"), "77");
        // A forced database failure is armed before this issue.
        db().failAfter(1);
        QTest::mouseClick(generar, Qt::LeftButton);
        // The failure is shown as a critical message. Neither table has a row, and the inputs
        // remain editable.
        EXPECT_EQ(MessageService::shown().back().icon, MsgIcon::Critical);
        EXPECT_EQ(count("BoletaTasa"), 0);
        EXPECT_EQ(count("TasaAdmin"), 0);
        EXPECT_TRUE(generar->isEnabled());
        EXPECT_FALSE(hijo<QLineEdit>(w, "txt_ds_banco")->isReadOnly());
        // The retry goes through. After the window closes there is one row in each table.
        QTest::mouseClick(generar, Qt::LeftButton);
        EXPECT_FALSE(generar->isEnabled());
    });
    EXPECT_EQ(count("BoletaTasa"), 1);
    EXPECT_EQ(count("TasaAdmin"), 1);
}

TEST_F(TasaTest, AFailureAtAnyStatementWritesNeitherRow)
{
    const qint32 nu = insertarEscuela();
    // The declaration's unit is loaded with the school, as the window would load it, so GrabarTasa
    // can be called without the window.
    auto dec = std::make_shared<declaracionjurada>();
    CargarEnUnidad(*dec->GetUnidad(), nu, ReglasCarga::Simple);
    // A 1000 fee paid in cash (means 1) on the fixed day, with no bank and no cheque.
    const TasaAEmitir t{QDate(2022, 6, 15), 1000, 1, "", ""};
    int fallas = 0;
    // n grows until a write goes through. Every failing n must leave both tables empty. The count
    // of 20 bounds the loop.
    for (int n = 0; n < 20; ++n) {
        db().failAfter(n);
        try {
            GrabarTasa(*dec, t);
        } catch (const DbError&) {
            ++fallas;
            EXPECT_EQ(count("BoletaTasa"), 0) << n;
            EXPECT_EQ(count("TasaAdmin"), 0) << n;
            continue;
        }
        // Once a write succeeds, forced failures are switched off and the loop stops.
        db().failAfter(-1);
        break;
    }
    EXPECT_GE(fallas, 2);   // both inserts were made to fail
    // Exactly one row of each shows that the failed attempts left nothing behind.
    EXPECT_EQ(count("BoletaTasa"), 1);
    EXPECT_EQ(count("TasaAdmin"), 1);
}

TEST_F(TasaTest, ABarCodeThatCannotBeBuiltWritesNothing)
{
    // A provisional number that starts with "X" instead of "P" cannot be placed in the bar code,
    // so issuing throws.
    const qint32 nu = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "X0012"}});
    auto dec = std::make_shared<declaracionjurada>();
    CargarEnUnidad(*dec->GetUnidad(), nu, ReglasCarga::Simple);
    EXPECT_THROW(GrabarTasa(*dec, {QDate(2022, 6, 15), 1000, 1, "", ""}), VoucherError);
    state().codigoVersion = 12;   // a version code of two digits does not fit its place
    // With a valid provisional number in place, only the version code can stop the bar code.
    dec->GetUnidad()->SetNroProvisorio("P0012");
    EXPECT_THROW(GrabarTasa(*dec, {QDate(2022, 6, 15), 1000, 1, "", ""}), VoucherError);
    // Neither failed attempt wrote a row.
    EXPECT_EQ(count("BoletaTasa"), 0);
    EXPECT_EQ(count("TasaAdmin"), 0);
}
