/*
 * Tests the bar-code numbers of declaration, instalment, fee and plan-road instalment vouchers,
 * either as whole worked strings or field by field at 1-based positions. Each builder throws
 * VoucherError when a value does not fit its field. The fee builder gives 59 digits, and
 * BarraNoCod turns that into the 60-digit stored form with a leading zero, which the fee tests
 * read against the instalment's positions. It also checks the font text from CodificarI2de5, the
 * school code from schoolCodeFor, and that an image drawn by report::i2of5Image decodes back to
 * the stored digits. The three base-data builders hold base values that each test alters one field
 * at a time.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../vouchers/LecturaPdf.h"
#include "TestSupport.h"
#include "platform/report/Barcode.h"
#include "voucherdata/CodigoBarra.h"

using namespace torven;

namespace {

// Gives, at 60 digits, 4409 3 0 01234 0 05 22 0012 00000123450 0 1 000000000 150622 000000987654:
// 1234.50 becomes 123450 cents in eleven digits and 9876.54 becomes 987654 in twelve.
DeclaracionBarData declaracion()
{
    DeclaracionBarData d;
    d.codigoVersion = 3;
    d.school = {0, 1234};
    d.tipoDj = 0;
    d.cdMes = 5;
    d.anio = 2022;
    d.cargos = 12;
    d.aportePersonal = 1234.50;
    d.saldoAFavor = 0;
    d.medioPago = 1;
    d.importeMulta = 0;
    d.fechaPago = QDate(2022, 6, 15);
    d.importe = 9876.54;
    return d;
}

// Its number starts with a zero; 2500.00 fills ten digits at 18 to 27, 12.34 interest fills nine
// at 28 to 36, and 2512.34 paid fills ten at 51 to 60.
CuotaBarData cuota()
{
    CuotaBarData c;
    c.codigoVersion = 3;
    c.school = {0, 1234};
    c.cdPlan = 17;
    c.nuCuota = 5;
    c.importeCuota = 2500.00;
    c.pagoInteres = 12.34;
    c.medioPago = 1;
    c.fechaPago = QDate(2022, 6, 15);
    c.importePago = 2512.34;
    return c;
}

// A fee of 1000 is written as 100000 cents, both in the credit slot and in the amount.
TasaBarData tasa()
{
    TasaBarData t;
    t.codigoVersion = 3;
    t.school = {0, 1234};
    t.tasa = 1000;
    t.medioPago = 1;
    t.fechaPago = QDate(2022, 6, 15);
    return t;
}

// Positions count from 1, as the layouts give them.
QString at(const QString& s, int from, int to) { return s.mid(from - 1, to - from + 1); }

}  // namespace

TEST(CodigoBarra, WorkedExamplesOfTheThreeLayouts)
{
    EXPECT_EQ(CodigoBarraDDJJ(declaracion()), "440930012340052200120000012345001000000000150622000000987654");
    EXPECT_EQ(CodigoBarraCuota(cuota()), "044093001234170050000250000000001234000000011506220000251234");
    const QString t = CodigoBarraTasa(tasa());
    EXPECT_EQ(t, "44093001234000000000000000000000000010000011506220000100000");
    EXPECT_EQ(t.size(), 59);
    // BarraNoCod adds one leading zero, matching the instalment number's width of 60.
    EXPECT_EQ(BarraNoCod(t), "044093001234000000000000000000000000010000011506220000100000");
}

TEST(CodigoBarra, DeclarationFieldsByPosition)
{
    DeclaracionBarData d = declaracion();
    d.codigoVersion = 12;  // only the first character is written
    d.school = {2, 12};
    d.tipoDj = 3;
    d.cdMes = 19;
    d.anio = 2005;
    d.cargos = 9999;
    // 0.005 rounds half away from zero to one cent, written "00000000001".
    d.aportePersonal = 0.005;   // rounds half away to one cent
    // A one-cent credit puts "1" at position 32; with no credit that position is "0".
    d.saldoAFavor = 0.01;
    d.medioPago = 3;
    // 2500.5 becomes 250050 cents in the nine-digit fine field.
    d.importeMulta = 2500.5;
    d.importe = 100.125;        // + fine = 2600.625 -> 2600.63
    const QString s = CodigoBarraDDJJ(d);
    ASSERT_EQ(s.size(), 60);
    EXPECT_EQ(at(s, 1, 4), "4409");
    EXPECT_EQ(at(s, 5, 5), "1");
    EXPECT_EQ(at(s, 6, 6), "2");
    EXPECT_EQ(at(s, 7, 11), "00012");
    EXPECT_EQ(at(s, 12, 12), "3");
    EXPECT_EQ(at(s, 13, 14), "19");
    EXPECT_EQ(at(s, 15, 16), "05");
    EXPECT_EQ(at(s, 17, 20), "9999");
    EXPECT_EQ(at(s, 21, 31), "00000000001");
    EXPECT_EQ(at(s, 32, 32), "1");
    EXPECT_EQ(at(s, 33, 33), "3");
    EXPECT_EQ(at(s, 34, 42), "000250050");
    EXPECT_EQ(at(s, 43, 48), "150622");
    EXPECT_EQ(at(s, 49, 60), "000000260063");

    d.saldoAFavor = 0;
    d.codigoVersion = 7;
    d.aportePersonal = 0;
    const QString z = CodigoBarraDDJJ(d);
    EXPECT_EQ(at(z, 5, 5), "7");
    EXPECT_EQ(at(z, 21, 31), QString(11, '0'));
    EXPECT_EQ(at(z, 32, 32), "0");
}

TEST(CodigoBarra, TwoCurrencyLinesDifferOnlyInFineAndAmount)
{
    DeclaracionBarData a = declaracion();
    DeclaracionBarData b = declaracion();
    a.importeMulta = 50;
    a.importe = 1000;
    b.importeMulta = 0;
    b.importe = 300.4;
    const QString x = CodigoBarraDDJJ(a), y = CodigoBarraDDJJ(b);
    for (int i = 1; i <= 60; ++i) {
        // Only the fine, at 34 to 42, and the amount, from 49 on, may differ; the amount holds
        // payment plus fine, 1000 + 50 giving 105000 cents.
        const bool varying = (i >= 34 && i <= 42) || i >= 49;
        if (!varying) {
            EXPECT_EQ(x[i - 1], y[i - 1]) << "position " << i;
        }
    }
    EXPECT_EQ(at(x, 34, 42), "000005000");
    EXPECT_EQ(at(x, 49, 60), "000000105000");
    EXPECT_EQ(at(y, 49, 60), "000000030040");
}

TEST(CodigoBarra, InstalmentCreditFieldIsAlwaysZerosAndFeeFieldsLineUp)
{
    CuotaBarData c = cuota();
    c.codigoVersion = 12;
    c.school = {1, 7};
    // Instalment 0 is written as "000", not refused.
    c.nuCuota = 0;
    const QString s = CodigoBarraCuota(c);
    ASSERT_EQ(s.size(), 60);
    EXPECT_EQ(at(s, 6, 6), "1");
    EXPECT_EQ(at(s, 7, 12), "100007");
    EXPECT_EQ(at(s, 15, 17), "000");
    EXPECT_EQ(at(s, 37, 43), "0000000");

    TasaBarData t = tasa();
    t.tasa = 1500;
    t.school = {2, 12};
    // A fee of 1500 reads "0150000" at 37 to 43 and "0000150000" at 51 to 60.
    const QString f = BarraNoCod(CodigoBarraTasa(t));
    // Stored with its leading zero, the fee number has the instalment's boundaries.
    EXPECT_EQ(at(f, 7, 12), "200012");
    EXPECT_EQ(at(f, 37, 43), "0150000");
    EXPECT_EQ(at(f, 51, 60), "0000150000");
}

TEST(CodigoBarra, RefusesEveryValueThatDoesNotFitItsField)
{
    struct Case {
        const char* what;
        std::function<QString()> build;
        const char* expected;  // part of the message
    };
    // Widths behind the cases: 1e9 is 12 digits of cents against 11, and 9999999999.995 rounds to
    // 13 digits against 12.
    const std::vector<Case> cases = {
        {"negative contribution", [] { auto d = declaracion(); d.aportePersonal = -0.01; return CodigoBarraDDJJ(d); }, "negativo"},
        {"contribution too wide", [] { auto d = declaracion(); d.aportePersonal = 1e9; return CodigoBarraDDJJ(d); }, "aporte personal"},
        {"fine too wide", [] { auto d = declaracion(); d.importeMulta = 10000000; return CodigoBarraDDJJ(d); }, "multa"},
        {"amount rounds over", [] { auto d = declaracion(); d.importe = 9999999999.995; return CodigoBarraDDJJ(d); }, "importe del comprobante"},
        {"posts", [] { auto d = declaracion(); d.cargos = 10000; return CodigoBarraDDJJ(d); }, "cargos docentes"},
        {"means code", [] { auto d = declaracion(); d.medioPago = 10; return CodigoBarraDDJJ(d); }, "medio de pago"},
        {"type", [] { auto d = declaracion(); d.tipoDj = 10; return CodigoBarraDDJJ(d); }, "tipo de declaración"},
        {"kind", [] { auto d = declaracion(); d.school.kind = 12; return CodigoBarraDDJJ(d); }, "tipo de identificador"},
        {"school number", [] { auto d = declaracion(); d.school.number = 100000; return CodigoBarraDDJJ(d); }, "número del establecimiento"},
        {"no date", [] { auto d = declaracion(); d.fechaPago = QDate(); return CodigoBarraDDJJ(d); }, "fecha de pago"},
        {"instalment value", [] { auto c = cuota(); c.importeCuota = 1e8; return CodigoBarraCuota(c); }, "valor de la cuota"},
        {"instalment number", [] { auto c = cuota(); c.nuCuota = 1000; return CodigoBarraCuota(c); }, "número de cuota"},
        {"plan", [] { auto c = cuota(); c.cdPlan = 100; return CodigoBarraCuota(c); }, "plan"},
        {"negative paid", [] { auto c = cuota(); c.importePago = -5; return CodigoBarraCuota(c); }, "negativo"},
        {"fee too wide", [] { auto t = tasa(); t.tasa = 100000; return CodigoBarraTasa(t); }, "tasa"},
        {"fee version", [] { auto t = tasa(); t.codigoVersion = 12; return CodigoBarraTasa(t); }, "versión"},
        {"fee means", [] { auto t = tasa(); t.medioPago = 11; return CodigoBarraTasa(t); }, "medio de pago"},
    };
    // Every message must begin with the common prefix and also name the field at fault.
    for (const Case& c : cases) {
        try {
            const QString s = c.build();
            ADD_FAILURE() << c.what << ": built " << s.toStdString();
        } catch (const VoucherError& e) {
            EXPECT_TRUE(e.text().startsWith("ERROR: No se puede generar el código de barras")) << c.what;
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expected))) << c.what << ": " << e.text().toStdString();
        }
    }
    // A negative value that is zero at the cent is no negative amount.
    auto d = declaracion();
    // -0.004 rounds to zero cents, so the field is zeros and no error is thrown.
    d.importeMulta = -0.004;
    EXPECT_EQ(at(CodigoBarraDDJJ(d), 34, 42), QString(9, '0'));
}

TEST(CodigoBarra, FontTextOfPairs)
{
    EXPECT_EQ(CodificarI2de5("4409"), QString("{M*} "));
    EXPECT_EQ(CodificarI2de5("567"), QString("{&d} "));
    EXPECT_EQ(CodificarI2de5("45X9026"), QString("{N") + QChar(161) + QString(";} "));
    EXPECT_EQ(CodificarI2de5("9907"), QString("{") + QChar(170) + QString("(} "));
    // Empty input gives only "{} ", so the encoded pairs sit between those marks.
    EXPECT_EQ(CodificarI2de5(""), QString("{} "));
    // Spaces add nothing: five characters with two digits give one encoded character.
    EXPECT_EQ(CodificarI2de5("  89 "), QString("{z} "));
    EXPECT_EQ(CodificarI2de5("00"), QString("{!} "));
    // A 59-digit number encodes the same 30 pairs as its 60-digit stored form.
    const QString n59 = CodigoBarraTasa(tasa());
    EXPECT_EQ(CodificarI2de5(n59), CodificarI2de5(BarraNoCod(n59)));
    // Thirty pairs plus "{", "}" and the trailing space make 33 characters.
    EXPECT_EQ(CodificarI2de5(n59).size(), 33);
}

// Runs on the data fixture, unlike the layout tests, which need no data.
class SchoolCodeTest : public test::DataTest {};

TEST_F(SchoolCodeTest, KindFromKormadelOrProvisionalLetter)
{
    // A nonzero KORMADEL number gives kind 0 with that number, whatever the code string says.
    const SchoolCode k = schoolCodeFor(1234, "T0012");
    EXPECT_EQ(k.kind, 0);
    EXPECT_EQ(k.number, 1234);
    // With no KORMADEL number the code's letter gives the kind, T giving 2, and its digits the
    // number, 12.
    const SchoolCode t = schoolCodeFor(0, "T0012");
    EXPECT_EQ(t.kind, 2);
    EXPECT_EQ(t.number, 12);
    try {
        schoolCodeFor(0, "X0012");
        FAIL() << "a letter without kind was accepted";
    } catch (const VoucherError& e) {
        EXPECT_TRUE(e.text().contains("X0012"));
    }
    EXPECT_THROW(schoolCodeFor(0, ""), VoucherError);
}

TEST(PrintedBars, DecodeToTheStoredDigits)
{
    QTemporaryDir dir;
    const QString n60 = CodigoBarraDDJJ(declaracion());
    const QString n59 = CodigoBarraTasa(tasa());
    for (const QString& n : {n60, n59}) {
        const QString stored = BarraNoCod(n);
        // The width scales with the second argument: 569 units times 2 for both a 60-digit and a
        // 59-digit number, since both are drawn in stored form.
        const QImage img = report::i2of5Image(stored, 2, 80);
        EXPECT_EQ(img.width(), 569 * 2);
        const QString path = dir.filePath(QString("bars%1.png").arg(n.size()));
        ASSERT_TRUE(img.save(path));
        EXPECT_EQ(test::barrasDeImagen(path), stored);
    }
    // Non-digit and empty input both throw BarcodeError.
    EXPECT_THROW(report::i2of5Image("12a4", 2, 40), report::BarcodeError);
    EXPECT_THROW(report::i2of5Image("", 2, 40), report::BarcodeError);
}

TEST(CodigoBarra, PlanRoadInstalmentWritesTheWholeVersionAndTheCredit)
{
    CuotaBarData c = cuota();
    // With no credit and a one-digit version it is the declaration road's number.
    EXPECT_EQ(CodigoBarraCuotaPlan(c), CodigoBarraCuota(c));
    // A credit of 1234.99 is written in whole units as "0001234", not in cents.
    c.importeSaf = 1234.99;
    const QString n = CodigoBarraCuotaPlan(c);
    EXPECT_EQ(n.size(), 60);
    EXPECT_EQ(at(n, 37, 43), "0001234");
    // The declaration road keeps zeros there and writes only the version's first digit.
    EXPECT_EQ(at(CodigoBarraCuota(c), 37, 43), "0000000");
    c.codigoVersion = 12;
    EXPECT_EQ(at(CodigoBarraCuota(c), 6, 6), "1");
    // The plan road writes the whole version, so 12 does not fit its one digit and throws.
    EXPECT_THROW(CodigoBarraCuotaPlan(c), VoucherError);
    c.codigoVersion = 3;
    // 10000000 needs eight digits against the credit's seven.
    c.importeSaf = 10000000;
    EXPECT_THROW(CodigoBarraCuotaPlan(c), VoucherError);
    c.importeSaf = 0;
    c.importePago = 100000000;
    EXPECT_THROW(CodigoBarraCuotaPlan(c), VoucherError);
    // 99999999.99 is 9999999999 cents, exactly ten digits; 100000000 above needed eleven and
    // threw.
    c.importePago = 99999999.99;
    EXPECT_EQ(at(CodigoBarraCuotaPlan(c), 51, 60), "9999999999");
}
