// The bar-code number of a fines-only voucher, field by field.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "voucherdata/CodigoBarra.h"

using namespace torven;

namespace {

// Base fine voucher whose number is spelled out in the test: 1234.5 owed gives 123450 cents in
// nine digits, 5 March 2020 gives "050320" as day, month, two-digit year, and 150 paid gives 15000
// cents in twelve digits.
MultaBarData multa()
{
    MultaBarData m;
    m.codigoVersion = 3;
    m.school = {0, 1234};
    m.tipoDj = 1;
    m.cdMes = 16;
    m.anio = 2019;
    m.cargos = 12;
    m.aportePersonal = 0;
    m.medioPago = 3;
    m.multaAdeudada = 1234.5;
    m.fechaPago = QDate(2020, 3, 5);
    m.importe = 150;
    return m;
}

// Positions count from 1 and include both ends: at(s, 34, 42) is s.mid(33, 9).
QString at(const QString& s, int from, int to) { return s.mid(from - 1, to - from + 1); }

}  // namespace

TEST(CodigoBarraMulta, FieldsByPosition)
{
    const QString n = CodigoBarraMulta(multa());
    ASSERT_EQ(n.size(), 60);
    // Month 16 is written as it stands and year 2019 as "19"; 12 posts fill four digits as "0012".
    EXPECT_EQ(n, "4409" "3" "0" "01234" "1" "16" "19" "0012" "00000000000" "0" "3" "000123450" "050320"
                 "000000015000");
    EXPECT_EQ(at(n, 34, 42), "000123450");   // the fine owed in cents
    EXPECT_EQ(at(n, 43, 48), "050320");
    EXPECT_EQ(at(n, 49, 60), "000000015000");

    // A school without a KORMADEL number: its letter's kind and its digits.
    MultaBarData p = multa();
    // Kind 7 takes position 6 and number 345 fills five digits, giving "700345" across 6 to 11.
    p.school = {7, 345};
    p.aportePersonal = 12.345;   // rounds half away to 12,35
    const QString q = CodigoBarraMulta(p);
    EXPECT_EQ(at(q, 6, 11), "700345");
    EXPECT_EQ(at(q, 21, 31), "00000001235");
    EXPECT_EQ(at(q, 32, 32), "0");
}

TEST(CodigoBarraMulta, RefusesValuesWiderThanTheirField)
{
    struct Case {
        const char* what;
        std::function<void(MultaBarData&)> change;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"version of two digits", [](MultaBarData& m) { m.codigoVersion = 12; }, "versión"},
        {"fine owed too wide", [](MultaBarData& m) { m.multaAdeudada = 10000000; }, "multa adeudada"},
        {"negative paid", [](MultaBarData& m) { m.importe = -1; }, "negativo"},
        {"means of two digits", [](MultaBarData& m) { m.medioPago = 10; }, "medio de pago"},
        {"type", [](MultaBarData& m) { m.tipoDj = 10; }, "tipo de declaración"},
        {"no date", [](MultaBarData& m) { m.fechaPago = QDate(); }, "fecha de pago"},
    };
    // Each case starts from a fresh base and changes one field.
    for (const Case& c : cases) {
        MultaBarData m = multa();
        c.change(m);
        try {
            // The stream argument is evaluated before the failure is recorded, so when
            // CodigoBarraMulta throws, no failure is added and the catch checks the message.
            ADD_FAILURE() << c.what << ": built " << CodigoBarraMulta(m).toStdString();
        } catch (const VoucherError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expected))) << c.what << ": " << e.text().toStdString();
        }
    }
}
