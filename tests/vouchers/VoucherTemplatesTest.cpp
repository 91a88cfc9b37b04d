/*
 * Tests the JSON voucher templates. Most tests insert fixture rows, load a template from the
 * program folder or parse one inline, select rows by key, and render them with named values. They
 * then write a PDF and check its text with textoPdf, its page count with pdfinfo, and its bars
 * with barrasDePdf against the digits the fixture returned. Other tests give ReportTemplate::parse
 * broken or surely blank templates and expect a ReportError carrying a given Spanish message.
 * amountText is tested on its own.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "LecturaPdf.h"
#include "TestSupport.h"
#include "VoucherFixtures.h"
#include "platform/Paths.h"
#include "platform/report/ReportRenderer.h"

using namespace torven;
using namespace torven::report;

namespace {

// Keeps a copy for looking at when TORVEN_VOUCHER_OUT names a folder.
void keep(const QString& pdf)
{
    // If the variable is unset or empty, nothing is copied. Any earlier copy is removed first,
    // because QFile::copy does not overwrite an existing file.
    const QString out = qEnvironmentVariable("TORVEN_VOUCHER_OUT");
    if (!out.isEmpty()) {
        const QString target = QDir(out).filePath(QFileInfo(pdf).fileName());
        QFile::remove(target);
        QFile::copy(pdf, target);
    }
}

}  // namespace

class VoucherTemplatesTest : public test::DataTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first; then templates are read from the source tree's program
        // folder.
        test::DataTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
    }
    // The PDF is named after the template, so "boletaplan.json" is written as "boletaplan.pdf" in
    // dir; the path is returned for reading back.
    QString render(const QString& file, qint64 key, const QMap<QString, QString>& values)
    {
        const ReportTemplate t = ReportTemplate::load(programFolder() + "/" + file);
        ReportData d{selectRows(t, key), values};
        const ReportRenderer r(t, d);
        const QString pdf = dir.filePath(QFileInfo(file).completeBaseName() + ".pdf");
        writePdf(r, pdf);
        keep(pdf);
        return pdf;
    }
    // Pictures for templates read from the test's folder: one black, one
    // without a visible pixel, and an empty file.
    void escribirImagenes()
    {
        // The same 8x8 image is saved twice: first all black, then filled transparent, so every
        // pixel of the second file has alpha 0.
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::black);
        ASSERT_TRUE(img.save(dir.filePath("negra.png")));
        img.fill(Qt::transparent);
        ASSERT_TRUE(img.save(dir.filePath("transparente.png")));
        QFile vacia(dir.filePath("vacia.png"));
        // Opening for writing creates the file, and it holds no bytes when vacia goes out of
        // scope.
        ASSERT_TRUE(vacia.open(QIODevice::WriteOnly));
    }
};

TEST_F(VoucherTemplatesTest, DeclarationVoucherShowsHeaderAmountsValuesAndScans)
{
    // The digits are checked twice: as text in the PDF and as bars decoded from the page rendered
    // at 150 dpi.
    const QString digits = test::insertBoleta(1532);
    const QString pdf = render("boleta.json", 1532,
                               {{"formaPago", "CHEQUE"},
                                {"dsBanco", "BANCO DE LA PROVINCIA 'CENTRO'"},
                                {"nroCheque", "00012345"},
                                {"txtDsResolucion", "RESOLUCION 11/2021"},
                                {"txtLeyendaResolucion", "Si adhirió a RESOLUCION 11/2021, para el pago de la cuota deberá "
                                                         "presentar en el banco los dos comprobantes de pago que emite el TORVEN."}});
    const QString text = test::textoPdf(pdf);
    // "$ 45,50" and "02/05/2022" come from the currency-1 SAF columns, "10/05/2022" and "500,00"
    // from the earlier-payment texts, and "9.876,54" from the default importe.
    for (const char* want : {"Colegio Nuestra Señora de Luján", "1532", "MAYO 2022", "ORIGINAL", "FUERA DE TERMINO",
                             "Calle 7 1234 1/2", "14/03/2019", "PESOS", "138/6", "9.876,54", "1.234,50", "$ 45,50",
                             "02/05/2022", "CHEQUE", "BANCO DE LA PROVINCIA 'CENTRO'", "00012345", "RESOLUCION 11/2021",
                             "dos comprobantes", "10/05/2022", "500,00", "$ 9.876,54"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    EXPECT_TRUE(text.contains(digits));
    EXPECT_EQ(test::barrasDePdf(pdf, dir.filePath("page"), 150), digits);
}

TEST_F(VoucherTemplatesTest, EveryCurrencyLineOfTheKeyPrintsOnItsOwnPage)
{
    test::insertBoleta(40, 1, 1000, 50);
    // Currency 2 with a different amount gives digits that the first line does not have, so
    // finding them in the text proves the second page was drawn.
    const QString second = test::insertBoleta(40, 2, 300.4, 0);
    // This line sits under key 41, so selectRows(t, 40) must leave it out and the count stays at
    // 2.
    test::insertBoleta(41);
    const ReportTemplate t = ReportTemplate::load(programFolder() + "/boleta.json");
    const ReportRenderer r(t, {selectRows(t, 40), {}});
    EXPECT_EQ(r.pageCount(), 2);
    const QString pdf = dir.filePath("two.pdf");
    writePdf(r, pdf);
    EXPECT_EQ(test::ejecutar("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2")), true);
    const QString text = test::textoPdf(pdf);
    EXPECT_TRUE(text.contains("1.050,00"));   // amount and fine of the first line
    EXPECT_TRUE(text.contains("PATACON 2"));
    EXPECT_TRUE(text.contains(second));
}

TEST_F(VoucherTemplatesTest, PlanInstalmentVoucher)
{
    QString digits;
    // With the default of one earlier payment, its date 02/05/2022 and amount 300,00 must appear
    // in the list.
    const qint64 key = test::insertBoletaPlan(&digits);
    const QString pdf = render("boletaplan.json", key, {});
    const QString text = test::textoPdf(pdf);
    // The template is expected to print means of payment 1 as EFECTIVO.
    for (const char* want : {"Colegio Nuestra Señora de Luján", "RESOLUCION 11/2021 CUOTA FIJA", "2.500,00", "12,34",
                             "$ 2.512,34", "EFECTIVO", "10/06/2022", "02/05/2022", "300,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    EXPECT_EQ(test::barrasDePdf(pdf, dir.filePath("page"), 150), digits);
}

TEST_F(VoucherTemplatesTest, AdministrativeFeeVoucher)
{
    QString digits;
    const qint64 key = test::insertBoletaTasa(&digits);
    // The bank value contains double quotes, which must print exactly as given.
    const QString pdf = render("boletaTasa.json", key, {{"formaPago", "CHEQUE"}, {"dsBanco", "BANCO \"NACION\""}, {"nroCheque", "778899"}});
    const QString text = test::textoPdf(pdf);
    for (const char* want : {"Colegio Nuestra Señora de Luján", "TASA ADMINISTRATIVA", "1.500,00", "$ 1.500,00", "CHEQUE",
                             "BANCO \"NACION\"", "778899", "138/6"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    EXPECT_EQ(test::barrasDePdf(pdf, dir.filePath("page"), 150), digits);
    // The fee's digits are expected to start with "0".
    EXPECT_EQ(digits.left(1), "0");
}

TEST_F(VoucherTemplatesTest, WrongTemplatesAreRefusedWithAMessage)
{
    struct Case { const char* json; const char* expected; };
    // Each case must throw: unknown column, key or table; a value the template does not declare;
    // an unknown format; a picture named with "../"; an unknown lookup; an unknown bar-code
    // column; broken JSON; and templates that surely draw nothing.
    const Case cases[] = {
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","text":"{qt_nada}"}]})", "columna \"qt_nada\""},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"field","column":"Ds_Bancos"}]})", "columna \"Ds_Bancos\""},
        {R"({"table":"Boleta","key":"idx"})", "columna \"idx\""},
        {R"({"table":"Boletas","key":"id"})", "tabla \"Boletas\""},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","text":"{@formaPago}"}]})", "formaPago"},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","text":"{qt_Ap:euro}"}]})", "formato \"euro\""},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"picture","file":"../secret.png"}]})", "imagen"},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","text":"{Cd_Moneda>moneda.cd.nada}"}]})", "moneda"},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"barcode","column":"qt_nada"}]})", "qt_nada"},
        {R"({"table":"Boleta", "key":)", "no es válido"},
        // A valid text that draws nothing would print blank vouchers.
        {R"({"table":"Boleta","key":"id","elements":[]})", "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id"})", "no se puede usar: no tiene ningún elemento que imprimir."},
        // So would elements that surely draw nothing, whatever the voucher holds.
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","x":10,"y":10,"w":80,"h":8,"text":""}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","x":10,"y":10,"text":"   ","fill":"#e0e0e0"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"field","w":80,"h":8,"column":"Ds_Banco","color":"transparent"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"list","w":80,"h":20,"columns":["Ds_Banco"],"titles":["Fecha","Importe"],"color":"#00000000"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"box","x":10,"y":10,"width":1,"fill":"black"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"box","x":10,"y":10,"w":80,"h":20,"width":0}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"line","x1":10,"y1":30,"x2":10,"y2":30,"width":0.5}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"picture","w":30,"h":30,"file":"transparente.png"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"picture","w":30,"h":30,"file":"vacia.png"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"picture","w":0,"h":30,"file":"negra.png"}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
        {R"({"table":"Boleta","key":"id","elements":[{"type":"text","text":""},{"type":"box","width":2},
                                                      {"type":"line","x1":5,"y1":5,"x2":5,"y2":5}]})",
         "no se puede usar: no tiene ningún elemento que imprimir."},
    };
    // parse receives dir.path() as its third argument, and the picture cases name these files, so
    // they must exist before the loop.
    escribirImagenes();
    for (const Case& c : cases) {
        try {
            ReportTemplate::parse(c.json, "prueba.json", dir.path());
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ReportError& e) {
            // Every message must start with the template's name header as well as carry its case's
            // fragment.
            EXPECT_TRUE(e.text().startsWith("ERROR: El modelo de impresión prueba.json")) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
        }
    }
    EXPECT_THROW(ReportTemplate::load(programFolder() + "/noexiste.json"), ReportError);
    const ReportTemplate t = ReportTemplate::load(programFolder() + "/boleta.json");
    // Key 999 has no row, so selecting it throws.
    EXPECT_THROW(selectRows(t, 999), ReportError);
}

// A template is refused as blank only when it surely is: what a column or a
// value fills at print time, a frame of no width, a line of width 0, a bar
// code or a visible picture may print.  The delivered templates are taken.
TEST_F(VoucherTemplatesTest, TemplatesThatMayDrawAreTaken)
{
    // Each element list is wrapped with values ["formaPago"], so the value element and
    // {@formaPago} name a declared value.
    const char* elements[] = {
        R"([{"type":"text","text":"{Ds_Banco}"}])",
        R"([{"type":"field","column":"Ds_Banco"}])",
        R"([{"type":"value","name":"formaPago"}])",
        R"([{"type":"text","text":"   {@formaPago}"}])",
        R"([{"type":"memo","column":"Ds_Banco"}])",
        R"([{"type":"barcode","column":"BarraNoCod","digits":false}])",
        R"([{"type":"text","x":10,"y":10,"w":80,"h":8,"text":" ","fill":"#e0e0e0"}])",
        R"([{"type":"text","x":10,"y":10,"w":0,"h":8,"text":"","fill":"#e0e0e0"}])",
        R"([{"type":"text","text":"TORVEN"}])",
        R"([{"type":"box","x":10,"y":10,"w":0,"h":20}])",
        R"([{"type":"box","x":10,"y":10,"w":80,"h":20,"width":0,"fill":"#e0e0e0"}])",
        R"([{"type":"line","x1":10,"y1":10,"x2":90,"y2":10,"width":0}])",
        R"([{"type":"text","text":""},{"type":"picture","w":30,"h":30,"file":"negra.png"}])",
    };
    escribirImagenes();
    for (const char* e : elements) {
        const QString json = QString(R"({"table":"Boleta","key":"id","values":["formaPago"],"elements":%1})").arg(e);
        EXPECT_NO_THROW(ReportTemplate::parse(json.toUtf8(), "prueba.json", dir.path())) << e;
    }
    // The three delivered templates must also pass the blank check.
    for (const char* f : {"boleta.json", "boletaplan.json", "boletaTasa.json"})
        EXPECT_NO_THROW(ReportTemplate::load(programFolder() + "/" + f)) << f;
}

TEST_F(VoucherTemplatesTest, ValuesAreDrawnAsTheyStand)
{
    test::insertBoleta(5);
    // Inserted text is never read again as template syntax. The value's "{Ds_Banco}" prints as it
    // stands, {{literal}} gives {literal}, and qt_Total_Ap+qt_m_ap:money gives 9876.54 + 0 as "$
    // 9.876,54". nu_Kormadel:nz gives 1234, and the Cd_Moneda lookup gives PESOS for currency 1.
    const ReportTemplate t = ReportTemplate::parse(
        R"({"table":"Boleta","key":"id","values":["dsBanco"],
            "elements":[{"type":"text","text":"Banco: {@dsBanco} / {Ds_Banco} {{literal}} {qt_Total_Ap+qt_m_ap:money} {nu_Kormadel:nz}{Cd_Moneda>moneda.cd.ds}"}]})",
        "prueba.json");
    const ReportRenderer r(t, {selectRows(t, 5), {{"dsBanco", "O'HIGGINS {Ds_Banco} ')"}}});
    // textOf returns the text of the first element for the first row without drawing a page.
    EXPECT_EQ(r.textOf(t.elements().front(), selectRows(t, 5).front()),
              "Banco: O'HIGGINS {Ds_Banco} ') / BANCO DE LA PROVINCIA 'CENTRO' {literal} $ 9.876,54 1234PESOS");
}

// The format uses a dot for thousands and a comma for decimals, rounded to two places by default:
// 1234567.005 prints as ,01 and 999.999 as 1.000,00. The second argument sets the number of
// places, so 4 gives -1.234,5679.
TEST(AmountText, ThousandsAndDecimalComma)
{
    EXPECT_EQ(amountText(1234.5), "1.234,50");
    EXPECT_EQ(amountText(0), "0,00");
    EXPECT_EQ(amountText(1234567.005), "1.234.567,01");
    EXPECT_EQ(amountText(-12.5), "-12,50");
    EXPECT_EQ(amountText(999.999), "1.000,00");
    EXPECT_EQ(amountText(-1234.56785, 4), "-1.234,5679");
}
