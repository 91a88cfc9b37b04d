// The three vouchers printed from rows the recording itself wrote, with the
// longest value each column can take and long lists of earlier payments:
// every value appears whole in the PDF, nothing drawn overlaps, the bank's
// stamp box stays clear, everything keeps to one page and the bars scan.
// With TORVEN_PICTURES=<folder> the same vouchers, and ordinary ones, are
// also drawn as pictures for looking at.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "LecturaPdf.h"
#include "PagoFixture.h"
#include "VoucherFixtures.h"
#include "platform/Paths.h"
#include "platform/report/ReportRenderer.h"
#include "registry/UnidadAportanteDao.h"
#include "vouchers/EmisionTasa.h"
#include "vouchers/GrabacionPago.h"
#include "vouchers/ImpresionBoletas.h"
#include "vouchers/PagoDeclaracion.h"
#include "vouchers/PaymentBill.h"

namespace torven::test {
namespace {

using report::DrawnBox;

// A text of exactly `n` characters made from `base`, repeated as needed.
QString deLargo(const QString& base, int n)
{
    QString s;
    while (s.size() < n)
        s += base;
    return s.left(n).trimmed().leftJustified(n, QLatin1Char('X'));
}

// One word of the PDF's text and where it lies (millimetres from the page's corner).
struct Palabra {
    int page;
    QRectF rect;
    QString text;
};

std::vector<Palabra> palabrasPdf(const QString& pdf)
{
    std::vector<Palabra> out;
    const QString html = ejecutar("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>|<page "));
    const double mm = 25.4 / 72;
    int p = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++p;
            continue;
        }
        QString t = m.captured(5);
        t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'").replace("&amp;", "&");
        const double x0 = m.captured(1).toDouble() * mm, y0 = m.captured(2).toDouble() * mm;
        out.push_back({p, QRectF(x0, y0, m.captured(3).toDouble() * mm - x0, m.captured(4).toDouble() * mm - y0), t});
    }
    return out;
}

// Compatibility form, so that a ligature the PDF keeps ("ﬁ") reads as its letters.
QString sinBlancos(const QString& s)
{
    return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
}

bool seSuperponen(const QRectF& a, const QRectF& b)
{
    const QRectF i = a.intersected(b);
    return i.width() > 0.05 && i.height() > 0.05;
}

// The gap (mm) between two boxes that share a line; -1 when they do not.
double huecoEnLinea(const QRectF& a, const QRectF& b)
{
    if (std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) <= 0.05)
        return -1;
    return std::max(a.left(), b.left()) - std::min(a.right(), b.right());
}

// Less than this between two texts on one line reads as one phrase ("TASA
// ADMINISTRATIVA 138/6"): about two word spaces of the largest values.
constexpr double kAireEnLinea = 3.0;

bool seTocan(const DrawnBox& a, const DrawnBox& b)
{
    if (a.page != b.page)
        return false;
    if (seSuperponen(a.rect, b.rect))
        return true;
    // The entries of one list stand in its own columns.
    if (a.kind == DrawnBox::Kind::List && b.kind == DrawnBox::Kind::List && a.frame == b.frame)
        return false;
    const double hueco = huecoEnLinea(a.rect, b.rect);
    return hueco >= 0 && hueco < kAireEnLinea;
}

bool esTexto(const DrawnBox& b) { return b.kind == DrawnBox::Kind::Text || b.kind == DrawnBox::Kind::List; }

class VoucherWholeValuesTest : public PagoTest {
protected:
    void SetUp() override
    {
        PagoTest::SetUp();
        setProgramFolder(QStringLiteral(TORVEN_SOURCE_DIR) + "/program");
    }

    // A school with the longest value each field of the school window takes,
    // and names of its district, level, locality and partido as long.
    void escuelaMasLarga()
    {
        db().exec("INSERT INTO DistritoEscolar (cd, ds, \"Ds-Region\") VALUES (99, ?, 'I')",
                  {deLargo("GENERAL JUAN MADARIAGA Y SAN CLEMENTE DEL TUYU ", kReferencia)});
        db().exec("INSERT INTO \"NivelEnseñanza\" (cd_ens, \"ds_Enseñanza\") VALUES (99, ?)",
                  {deLargo("SECUNDARIO TECNICO PROFESIONAL CON FORMACION DOCENTE ", kReferencia)});
        db().exec("INSERT INTO Localidad (CO_LOCALIDAD, DS_LOCALIDAD, Cod_Postal) VALUES (99, ?, 7100)",
                  {deLargo("VILLA GENERAL SAN MARTIN DE LOS ANDES DEL SUR ", kReferencia)});
        db().exec("INSERT INTO Partidos (DS_PARTIDO, Descripcion) VALUES (99, ?)",
                  {deLargo("CORONEL DE MARINA LEONARDO ROSALES Y PUNTA ALTA ", kReferencia)});
        // The plan's name as long as the declaration voucher's column takes it.
        db().exec("UPDATE TA_Plan SET ds_plan = ? WHERE cd_plan = 17",
                  {deLargo("Resolucion 07/2011 Regimen Especial de Regularizacion ", 50)});
        unidad = insertarEscuela({{"nu_Kormadel", 32767},
                                  {"ds_Nombre", deLargo("INSTITUTO SUPERIOR DE FORMACION DOCENTE Y TECNICA NUESTRA "
                                                        "SEÑORA DEL ROSARIO ", 60)},
                                  {"ds_Mail", deLargo("secretaria.administrativa.instituto@colegiolujan.edu.ar", 50)},
                                  {"cd_Niv_Ens", 99},
                                  {"nu_Expediente", "999999-9999999/99"},
                                  {"cd_Dist_Esc", 99},
                                  {"DS_CLASIFICACION", "URBANA"},
                                  {"ds_Calle", deLargo("AVENIDA PRESIDENTE HIPOLITO YRIGOYEN ", 40)},
                                  {"nu_Numero", 99999999},
                                  {"sn_Medio", 1},
                                  {"ds_Entre1", deLargo("GOBERNADOR MANUEL DE ROSAS Y CALLE 520 ", 40)},
                                  {"ds_Entre2", deLargo("DOCTOR BERNARDO DE IRIGOYEN ESQ. DIAGONAL ", 40)},
                                  {"cd_Localidad", 99},
                                  {"ds_Postal", "B7100ABCDE"},
                                  {"cd_Partido", 99},
                                  {"cd_Area1", "999999"},
                                  {"nu_Numero_Tel1", "9999999999"}});
    }

    // Earlier payments: `previos` confirmed declaration payments of the
    // period (every third one with a credit balance) and `cuotas` payments of
    // the instalment, all of them with the widest amounts.
    void pagosAnteriores(int previos, int cuotas)
    {
        for (int i = 0; i < previos; ++i)
            db().exec("INSERT INTO DDJJ (nu_unidad, cd_mes, nu_anio, tp_dj, ds_estado, cd_moneda, dt_p, qt_total, "
                      "qt_saf, qt_multa, qt_total_multa) VALUES (?, 3, 2022, 0, 'A', 1, ?, ?, ?, 0, 0)",
                      {unidad, dbDate(QDate(2022, 3, 11).addDays(i)), 9876543.21 - i, i % 3 == 2 ? 87654.32 : 0.0});
        for (int i = 0; i < cuotas; ++i)
            db().exec("INSERT INTO Pago (nu_unidad, cd_plan, nu_cuota, dt_pago, qt_pago, ds_estado) "
                      "VALUES (?, 17, 3, ?, ?, 'C')",
                      {unidad, dbDate(QDate(2022, 3, 11).addDays(i)), 99999999.99 - i});
    }

    struct Claves {
        qint64 boleta = 0, boletaPlan = 0, boletaTasa = 0;
    };

    // The declaration's payment with its instalment, recorded as "Generar
    // DDJJ" records it, and an administrative fee recorded as its window does.
    Claves grabar(bool largos)
    {
        auto d = declaracion(QDate(2022, 4, 5));
        if (largos) {
            d->SetImporte(987654321.09);
            d->setAportePersonal(158024691.37);
            d->setAportePatronal(118518518.53);
            d->setCargos(9999);
            d->setCargosSubvencionados(9999);
        }
        conCuota(*d);
        PagoDeclaracion pago;
        pago.Cargar(*d);
        EntradaPago in;
        in.pesos = largos ? QStringLiteral("12345678,91") : FormatoImporte(pago.procesador().GetSaldoAdeudado());
        in.pesosMulta = QStringLiteral("0");
        in.pesosCuotaPlan = QStringLiteral("512,34");
        const auto res = pago.Calcular(*d, *mor, *cuota, in);
        EXPECT_EQ(res.fin, ResultadoCalculo::Fin::Correcto) << (res.rechazo ? res.rechazo->texto.toStdString() : "")
                                                            << pago.procesador().GetSaldoAdeudado();
        ControlesGrabacion c;
        c.pesosMulta = in.pesosMulta;
        c.medioPago = largos ? 3 : 1;
        c.medioCuota = largos ? 3 : 1;
        if (largos) {
            c.banco = c.bancoCuota = deLargo("banco de la provincia de buenos aires sucursal ", 50);
            c.cheque = c.chequeCuota = QStringLiteral("999999999999999");
        }
        const ClavesGrabacion k = GrabarPagoDeclaracion(*d, pago, *mor, *cuota, c);
        TasaAEmitir t;
        t.fechaPago = QDate(2022, 8, 5);
        t.tasa = ImporteTasa(2);
        t.cdMedio = c.medioPago;
        t.banco = c.banco;
        t.cheque = c.cheque;
        return {k.idBoleta, k.idBoletaPlan, GrabarTasa(*d, t).clave};
    }

    // The longest text the program's writers put in the columns they fill
    // from a short list: the late payment's situation, the ninth
    // rectification, a bond currency with its account (earlier rows the lists
    // reprint), the longest means of payment, the late instalment.
    Claves conTextosMasLargos(const Claves& k)
    {
        db().exec("UPDATE Boleta SET ds_Termino = 'FUERA DE TERMINO', Tp_DecJur = 'RECTIFICATIVA 9', Cd_Moneda = 2, "
                  "ds_cuenta = (SELECT ds_cuenta FROM moneda WHERE cd = 2), Cd_medio_pago = 2 WHERE id = ?",
                  {k.boleta});
        db().exec("UPDATE BoletaPlan SET ds_pago = 'FUERA DE TERMINO' WHERE Id_Boleta_Plan = ?", {k.boletaPlan});
        db().exec("UPDATE BoletaTasa SET Cd_medio_pago = 2 WHERE Id_Boleta_Plan = ?", {k.boletaTasa});
        return k;
    }

    struct Impreso {
        QString pdf;
        std::vector<DrawnBox> cajas;
        int paginas = 0;
    };

    Impreso imprimir(const QString& file, qint64 key, const QMap<QString, QString>& values, const QString& nombre)
    {
        const report::ReportTemplate t = report::ReportTemplate::load(programFolder() + "/" + file);
        const report::ReportRenderer r(t, {report::selectRows(t, key), values});
        const QString pdf = dir.filePath(nombre + ".pdf");
        report::writePdf(r, pdf);
        return {pdf, r.drawnBoxes(), r.pageCount()};
    }

    // The three vouchers of a recording, printed.
    std::vector<Impreso> imprimirTres(const Claves& k, const QString& sufijo)
    {
        return {imprimir("boleta.json", k.boleta, PaymentBill(qint32(k.boleta), FormulasBoleta(qint32(k.boleta))).values(),
                         "boleta" + sufijo),
                imprimir("boletaplan.json", k.boletaPlan, {}, "boletaplan" + sufijo),
                imprimir("boletaTasa.json", k.boletaTasa,
                         PaymentBill(qint32(k.boletaTasa), FormulasBoletaTasa(qint32(k.boletaTasa))).values(),
                         "boletaTasa" + sufijo)};
    }

    static constexpr int kReferencia = 60;   // names of the reference tables
};

// The values of a voucher row that must be printed whole.
QStringList valoresDe(const Row& r, const QStringList& columnas)
{
    QStringList v;
    for (const QString& c : columnas)
        if (!r.text(c).trimmed().isEmpty())
            v << r.text(c).trimmed();
    return v;
}

TEST_F(VoucherWholeValuesTest, TheLongestValuesAndListsPrintWholeOnOnePageAndScan)
{
    escuelaMasLarga();
    // As many earlier payments as each list holds at its floor size.
    constexpr int kPrevios = 24, kCuotas = 36;
    pagosAnteriores(kPrevios, kCuotas);
    const Claves k = conTextosMasLargos(grabar(true));
    const QStringList escuela = {"ds_Nombre", "Mail", "nu_Kormadel", "ds_Niv_Ens", "nu_Expediente", "ds_Dist_Esc",
                                 "ds_Calle", "ds_Entre1", "ds_Entre2", "ds_Localidad", "ds_Postal", "ds_Partido",
                                 "cd_Area1", "nu_Numero_Tel1", "ds_clasificacion", "BarraNoCod"};
    const Row boleta = *db().first("SELECT * FROM Boleta WHERE id = ?", {k.boleta});
    const Row plan = *db().first("SELECT * FROM BoletaPlan WHERE Id_Boleta_Plan = ?", {k.boletaPlan});
    const Row tasa = *db().first("SELECT * FROM BoletaTasa WHERE Id_Boleta_Plan = ?", {k.boletaTasa});
    ASSERT_EQ(plan.text("ds_pa_fechas").split(' ', Qt::SkipEmptyParts).size(), kCuotas);

    QStringList deBoleta =
        valoresDe(boleta, escuela + QStringList{"Ds_Banco", "Nro_Cheque", "Tp_DecJur", "ds_Termino", "ds_cuenta"})
        << QStringLiteral("PATACON 2") << QStringLiteral("CHEQUE DE PAGO DIFERIDO LEY 24.452");
    for (const char* c : {"Pimp_montos1", "Pimp_montos2"})
        for (const QString& l : boleta.text(c).split("\r\n", Qt::SkipEmptyParts))
            deBoleta << l.simplified().split(' ');   // the date, "(SAF)" and the amount
    for (const char* c : {"qt_Rem_Doc", "qt_Ap", "qt_Cp", "qt_Total_Ap", "Qt_I_Ap", "qt_ap_ap", "qt_cp_ap", "qt_dap",
                          "qt_dcp", "qt_csp", "Qt_si", "qt_sap"})
        deBoleta << report::amountText(boleta.number(c));
    QStringList dePlan = valoresDe(plan, escuela + QStringList{"ds_plan", "ds_pago", "Ds_Banco", "Nro_Cheque"});
    dePlan << plan.text("ds_pa_fechas").split(' ', Qt::SkipEmptyParts)
           << plan.text("ds_pa_importe").split(' ', Qt::SkipEmptyParts);
    for (const char* c : {"qt_cuota", "qt_pago", "qt_sa_interes", "qt_sa_cuota"})
        dePlan << report::amountText(plan.number(c));
    const QStringList deTasa = valoresDe(tasa, escuela + QStringList{"ds_pago", "ds_cuenta", "Ds_Banco", "Nro_Cheque"})
                               << report::amountText(tasa.number("qt_pago"))
                               << QStringLiteral("CHEQUE DE PAGO DIFERIDO LEY 24.452");
    const std::vector<QStringList> esperados = {deBoleta, dePlan, deTasa};

    const auto impresos = imprimirTres(k, "_largo");
    for (size_t n = 0; n < impresos.size(); ++n) {
        const Impreso& im = impresos[n];
        SCOPED_TRACE(im.pdf.toStdString());
        EXPECT_EQ(im.paginas, 1);
        EXPECT_TRUE(ejecutar("pdfinfo", {im.pdf}).contains(QRegularExpression("Pages:\\s+1\\b")));
        // Every character is drawn from the voucher's own fonts (beside the
        // program), none from a system font picked for a missing character.
        const QStringList fuentes = ejecutar("pdffonts", {im.pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
        EXPECT_FALSE(fuentes.isEmpty());
        for (const QString& f : fuentes)
            EXPECT_TRUE(f.startsWith("TORVENSans") || f.startsWith("TORVENMono")) << f.toStdString();
        const auto palabras = palabrasPdf(im.pdf);
        std::vector<const DrawnBox*> textos;
        for (const DrawnBox& b : im.cajas)
            if (esTexto(b) || b.kind == DrawnBox::Kind::Barcode)
                textos.push_back(&b);
        for (const DrawnBox* b : textos) {
            // Drawn at least at its floor size, inside its own box ...
            EXPECT_FALSE(b->belowFloor) << b->text.toStdString();
            EXPECT_TRUE(b->frame.adjusted(-0.3, -0.6, 0.3, 0.6).contains(b->rect)) << b->text.toStdString();
            // ... and the PDF's words there spell it whole.
            if (esTexto(*b)) {
                QString leido;
                for (const Palabra& w : palabras)
                    if (w.page == b->page && b->rect.adjusted(-0.2, -0.2, 0.2, 0.2).contains(w.rect.center()))
                        leido += w.text;
                EXPECT_EQ(sinBlancos(leido), sinBlancos(b->text));
            }
        }
        // No text touches another: nothing drawn overlaps, and two texts side
        // by side on one line keep a gap that does not read as one phrase.
        for (size_t i = 0; i < textos.size(); ++i)
            for (size_t j = i + 1; j < textos.size(); ++j)
                EXPECT_FALSE(seTocan(*textos[i], *textos[j]))
                    << textos[i]->text.toStdString() << " / " << textos[j]->text.toStdString() << " "
                    << huecoEnLinea(textos[i]->rect, textos[j]->rect) << " mm";
        // Every value the row holds is one of the texts drawn, whole.
        QString todo;
        for (const DrawnBox* b : textos)
            todo += sinBlancos(b->text) + QLatin1Char('|');
        for (const QString& v : esperados[n])
            EXPECT_TRUE(todo.contains(sinBlancos(v))) << v.toStdString();
        // The bank's stamp box: on every voucher, clear of the bands and of every text but its own caption.
        const DrawnBox* leyenda = nullptr;
        for (const DrawnBox* b : textos)
            if (b->text == QStringLiteral("Sello y firma del banco"))
                leyenda = b;
        ASSERT_NE(leyenda, nullptr);
        const DrawnBox* sello = nullptr;
        for (const DrawnBox& b : im.cajas)
            if (b.kind == DrawnBox::Kind::Box && !b.filled && b.rect.contains(leyenda->rect) && b.rect.width() < 100)
                sello = &b;
        ASSERT_NE(sello, nullptr);
        for (const DrawnBox& b : im.cajas) {
            const bool otro = &b != sello && &b != leyenda && (esTexto(b) || b.filled || b.kind == DrawnBox::Kind::Line);
            EXPECT_FALSE(otro && seSuperponen(sello->rect.adjusted(0.3, 0.3, -0.3, -0.3), b.rect)) << b.text.toStdString();
        }
        // The bars scan.
        const Row* filas[] = {&boleta, &plan, &tasa};
        EXPECT_EQ(barrasDePdf(im.pdf, dir.filePath(QStringLiteral("bars%1").arg(n)), 150),
                  filas[n]->text("BarraNoCod"));
    }
}

TEST_F(VoucherWholeValuesTest, TheStubShowsTheProvisionalNumberWithoutALeadingBlank)
{
    const qint32 provisoria = insertarEscuela({{"nu_Kormadel", QVariant()}, {"nu_Prov_Vem", "P0012"}});
    unidad = provisoria;
    const Claves k = grabar(false);
    for (const auto& im : imprimirTres(k, "_prov")) {
        SCOPED_TRACE(im.pdf.toStdString());
        int vistos = 0;
        for (const DrawnBox& b : im.cajas) {
            if (b.text.contains("P0012")) {
                EXPECT_EQ(b.text, "P0012");
                ++vistos;
            }
        }
        EXPECT_EQ(vistos, 2);   // the school's part and the bank's stub
    }
}

// Pictures of the three vouchers: ordinary ones and the longest.
TEST_F(VoucherWholeValuesTest, Pictures)
{
    const QString carpeta = qEnvironmentVariable("TORVEN_PICTURES");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "TORVEN_PICTURES not set";
    pagosAnteriores(2, 1);
    for (const auto& im : imprimirTres(grabar(false), "_normal"))
        ejecutar("pdftoppm", {"-r", "80", "-png", "-singlefile", im.pdf, carpeta + "/" + QFileInfo(im.pdf).completeBaseName()});
    escuelaMasLarga();
    pagosAnteriores(24, 36);
    for (const auto& im : imprimirTres(conTextosMasLargos(grabar(true)), "_largo"))
        ejecutar("pdftoppm", {"-r", "80", "-png", "-singlefile", im.pdf, carpeta + "/" + QFileInfo(im.pdf).completeBaseName()});
}

}  // namespace
}  // namespace torven::test
