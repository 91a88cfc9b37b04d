/*
 * Verifies the main and voucher data files that openDataFiles creates or opens in the fixture's
 * folder. The tests check which tables and columns each file must carry, the fixed rows loaded
 * when a file is created, and that a second opening neither reloads nor overwrites rows. They also
 * check that a missing voucher file next to an existing main file is made only after a Yes answer,
 * queued on MessageService. A last test checks parseCsvLine on quoted fields and on null versus
 * empty values.
 */
#include <QFileInfo>
#include <QSet>

#include "TestSupport.h"

using namespace torven;
using torven::test::DataTest;

// Derives from DataTest to get db(), count(), dir and an opened pair of files.
class DataFilesTest : public DataTest {};

namespace {
// Every table of the two files with every column the system reads or writes.
const std::vector<std::pair<QString, QStringList>> kMainTables = {
    {"UnidadAportante", {"nu_unidad", "nu_Kormadel", "nu_Prov_Vem", "ds_Nombre", "ds_Mail", "cd_Niv_Ens",
                         "nu_Expediente", "dt_Caratulacion", "cd_Dist_Esc", "DS_CLASIFICACION", "NU_RURAL",
                         "NU_RESOLUCION", "ds_Calle", "nu_Numero", "sn_Medio", "ds_Entre1", "ds_Entre2",
                         "cd_Localidad", "ds_Postal", "cd_Partido", "cd_Area1", "cd_Area2", "nu_Numero_Tel1",
                         "nu_Numero_Tel2", "sn_fax1", "sn_fax2"}},
    {"DDJJ", {"id_boleta", "nu_unidad", "cd_mes", "nu_anio", "tp_dj", "ds_estado", "cd_moneda", "qt_cargos_doc",
              "qt_cargos_doc_subv", "qt_rem_doc", "aporte_pers", "contrib_pat", "dt_v", "dt_p", "dt_p_doc",
              "qt_total", "qt_multa", "qt_total_multa", "sn_multa", "dt_saf", "qt_saf", "cd_pago", "ds_banco",
              "nu_cheque", "id_plan", "id_pago_plan"}},
    {"Pago", {"id_pago", "nu_unidad", "cd_plan", "id_convenio", "nu_cuota", "dt_pago", "qt_pago", "qt_interes",
              "qt_sa_interes", "qt_sa_cuota", "dt_saf", "qt_saf", "ds_estado", "cd_pago", "ds_banco", "nu_cheque",
              "cd_barra", "id_boleta"}},
    {"Plan", {"nu_unidad", "cd_plan", "nu_cuotas", "qt_cuota", "dt_vpc", "sn_eliminado", "dt_adhesion"}},
    {"Convenio", {"id_convenio", "nu_unidad", "cd_plan", "nu_min", "nu_max", "qt_cuota"}},
    {"Moratoria", {"id_rango", "nu_unidad", "cd_plan", "cuota_desde", "cuota_hasta", "cuota_porcentaje",
                   "fec_adhesion", "fec_reprogramacion", "promedio_cargos", "cd_estado_establec"}},
    {"AuxiliarConvenio", {"nu_min", "nu_max", "qt_cuota"}},
    {"TasaAdmin", {"nu_unidad", "dt_pago", "ds_estado", "qt_tasa", "cd_pago", "ds_banco", "cd_cheque", "CD_BARRA",
                   "CD_BARRA2"}},
    {"Indice", {"nu_dia", "cd_mes", "nu_anio", "qt_indice"}},
    {"VencObligNorm", {"cd_mes", "nu_anio", "dt_v"}},
    {"VRSD", {"vrsd_id", "vrsd_MMDesde", "vrsd_AADesde", "vrsd_MMHasta", "vrsd_AAHasta", "vrsd_importe"}},
    {"MULTAS100", {"qt_cargos_min", "qt_cargos_max", "tp_multa", "qt"}},
    {"Multa99", {"qt_cargos_min", "qt_cargos_max", "qt"}},
    {"Multa92", {"nu_p", "qt_meses", "qt_cargos_min", "qt_cargos_max", "qt"}},
    {"MultaSC", {"nu_p", "qt_cargos_min", "qt_cargos_max", "qt"}},
    {"MultasSC", {"nu_p", "qt_cargos_min", "qt_cargos_max", "qt"}},
    {"TA_Plan", {"cd_plan", "ds_plan", "cd_clase"}},
    {"TA_PlanClase", {"cd_clase", "ds_clase"}},
    {"TA_Tasa", {"CD_TASA", "QT_TASA"}},
    {"MedioPago", {"cd_pago", "ds_pago"}},
    {"moneda", {"cd", "ds", "ds_cuenta"}},
    {"mes", {"cd", "ds"}},
    {"DistritoEscolar", {"cd", "ds", "Ds-Region"}},
    {"Localidad", {"CO_LOCALIDAD", "DS_LOCALIDAD", "Cod_Postal"}},
    {"Partidos", {"DS_PARTIDO", "Descripcion"}},
    {"NivelEnseñanza", {"cd_ens", "ds_Enseñanza"}},
    {"NumeroProvisorio", {"codigoProvis", "idCodigoProvis"}},
    {"UnidadAportanteEstado", {"cd_estado_establec", "ds_estado_establec"}},
};

// These are the columns shared by all three voucher tables. Each voucher table is checked against
// this list joined with its own list.
const QStringList kSchoolBlock = {"ds_Nombre", "Mail", "nu_Kormadel", "nu_Prov_Vem", "ds_Niv_Ens", "nu_Expediente",
                                  "dt_Caratulacion", "ds_Dist_Esc", "ds_Calle", "nu_Numero", "Sn_Medio",
                                  "ds_Entre1", "ds_Entre2", "ds_Localidad", "ds_Postal", "ds_Partido", "cd_Area1",
                                  "nu_Numero_Tel1", "sn_fax", "ds_clasificacion"};

// BoletaPlan and BoletaTasa are both checked against this same list.
const QStringList kPlanVoucher = {"Id_Boleta_Plan", "nu_unidad", "cd_plan", "ds_plan", "nu_cuota",
                                  "dt_vencimiento", "qt_cuota", "ds_pago", "qt_int_ade", "qt_cuo_ade",
                                  "qt_pago_int", "qt_pago_cuo", "qt_sa_interes", "qt_sa_cuota", "ds_pa_fechas",
                                  "ds_pa_importe", "dt_pago", "qt_pago", "dt_saf", "qt_saf", "ds_cuenta",
                                  "cd_barra", "BarraNoCod", "qt_tasa", "Cd_medio_pago", "Nro_Cheque", "Ds_Banco"};

const QStringList kBoleta = {
    "id", "ds_Mes", "cd_Mes", "nu_Anio", "qt_Cargos_Doc", "Qt_Cargos_Doc_Subv", "qt_Rem_Doc", "qt_Ap", "qt_Cp",
    "Tp_DecJur", "dt_ven", "dt_creacion", "tp_Boleta", "Dt_P", "ds_Termino", "ds_cuenta", "Cd_Moneda",
    "qt_Total_Ap", "Qt_I_Ap", "qt_ap_ap", "qt_cp_ap", "qt_m_ap", "qt_di", "qt_dap", "qt_dcp", "qt_dm", "Qt_si",
    "qt_sap", "qt_csp", "qt_sm", "Dt_Saf", "Qt_Saf", "Pimp_montos1", "Pimp_montos2", "Cd_medio_pago",
    "Nro_Cheque", "Ds_Banco", "BarraNoCod", "barra", "id_plan", "ds_plan", "planR11_adhesion",
    "planR11_reprogram", "planR11_fecReprogram", "planR11_nroCuota", "planR11_devCuota", "planR11_devIntCuota",
    "planR11_aPagarCuota", "planR11_aPagarIntCuota", "planR11_saldoCuota", "planR11_saldoIntCuota",
    "planR11_situacEstablec", "planR11_promCargosDoc", "planR11_porcentajeCuota", "planR11_vrsd",
    "planR11_cantCuotasPlan"};

// Asserts that the table exists under its exact name, then expects each wanted column. Extra
// columns and column order are not checked. A failed ASSERT returns only from this helper, so the
// calling test goes on with its next table.
void expectColumns(const DbFace& face, const QString& table, const QStringList& want)
{
    ASSERT_TRUE(face.hasTableExact(table)) << table.toStdString();
    const QStringList have = face.columns(table);
    // The match is case-sensitive, so DS_CLASIFICACION in UnidadAportante and ds_clasificacion in
    // the school block are different names.
    for (const QString& c : want)
        EXPECT_TRUE(have.contains(c, Qt::CaseSensitive)) << table.toStdString() << "." << c.toStdString();
}
}  // namespace

TEST_F(DataFilesTest, NewFilesCarryEveryTableAndColumn)
{
    // Every main table must be in the main file.
    for (const auto& [table, cols] : kMainTables)
        expectColumns(db().principal(), table, cols);
    // Joining the lists may repeat a name, which is harmless because each name is only tested with
    // contains.
    expectColumns(db().publico(), "Boleta", kSchoolBlock + kBoleta);
    expectColumns(db().publico(), "BoletaPlan", kSchoolBlock + kPlanVoucher);
    expectColumns(db().publico(), "BoletaTasa", kSchoolBlock + kPlanVoucher);
    expectColumns(db().publico(), "Version", {"ver_cod", "ver_codext", "ver_fechaUltAct"});
    // The voucher tables live in the voucher file only.
    EXPECT_FALSE(db().principal().hasTableExact("Boleta"));
    EXPECT_FALSE(db().publico().hasTableExact("DDJJ"));
    // AuxiliarConvenio takes three values without column names, in this order.
    EXPECT_EQ(db().principal().columns("AuxiliarConvenio"), QStringList({"nu_min", "nu_max", "qt_cuota"}));
    // Equality here also pins the column order and forbids extra columns.
    EXPECT_EQ(db().principal().columns("MedioPago"), QStringList({"cd_pago", "ds_pago"}));
    EXPECT_EQ(db().principal().columns("Localidad"), QStringList({"CO_LOCALIDAD", "DS_LOCALIDAD", "Cod_Postal"}));
}

TEST_F(DataFilesTest, NewFilesCarryTheDeliveredRows)
{
    // The fixed rows the system names.
    EXPECT_EQ(db().select("SELECT CD_TASA, QT_TASA FROM TA_Tasa ORDER BY CD_TASA").size(), 2u);
    // Two rows exactly, one of them code 2 with a rate of 1500.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT QT_TASA FROM TA_Tasa WHERE CD_TASA=2")->toDouble(), 1500);
    // The monthly scale comes first in MULTAS100.
    const Rows m = db().select("SELECT tp_multa, qt FROM MULTAS100 WHERE 3 BETWEEN qt_cargos_min AND qt_cargos_max");
    // A count of 3 falls inside exactly two ranges. There is no ORDER BY, so the first row is the
    // first one stored.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text("tp_multa"), "M");
    EXPECT_EQ(count("MULTAS100"), 8);
    // Code 2 is the payment means that CargarComboMedioPago leaves out.
    EXPECT_EQ(db().scalar("SELECT ds_pago FROM MedioPago WHERE cd_pago=2")->toString(),
              "CHEQUE DE PAGO DIFERIDO LEY 24.452");
    // Cash is found only after trimming and lowering the text, while the cheque row is found after
    // trimming alone.
    EXPECT_TRUE(db().exists("SELECT 1 FROM MedioPago WHERE lower(trim(ds_pago))='efectivo'"));
    EXPECT_TRUE(db().exists("SELECT 1 FROM MedioPago WHERE trim(ds_pago)='CHEQUE'"));
    EXPECT_EQ(db().scalar("SELECT ds_clase FROM TA_PlanClase WHERE cd_clase=4")->toString(),
              "RESOLUCION CUOTA FIJA CON ANTICIPO");
    EXPECT_EQ(db().scalar("SELECT ds_plan FROM TA_Plan WHERE cd_plan=21")->toString(), "Resolucion 5/15 - Plan B");
    EXPECT_EQ(db().scalar("SELECT cd_clase FROM TA_Plan WHERE cd_plan=35")->toInt(), 4);
    EXPECT_EQ(db().scalar("SELECT ds FROM moneda WHERE cd=4")->toString(), "PATACON 1");
    EXPECT_EQ(db().scalar("SELECT ds_estado_establec FROM UnidadAportanteEstado WHERE cd_estado_establec=1")
                  ->toString(), "CERRADO");
    EXPECT_EQ(db().scalar("SELECT DS_LOCALIDAD FROM Localidad WHERE CO_LOCALIDAD=0")->toString(), "NO INFORMADA");
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT ds) FROM mes")->toInt(), 22);
    EXPECT_TRUE(db().exists("SELECT 1 FROM NumeroProvisorio WHERE codigoProvis='P'"));
    EXPECT_EQ(count("Version"), 1);
    // The non-ASCII names are written as quoted identifiers, and the hyphen in "Ds-Region" needs
    // the quotes to be read as one name.
    EXPECT_EQ(db().scalar("SELECT \"ds_Enseñanza\" FROM \"NivelEnseñanza\" WHERE cd_ens=2")->toString(), "PRIMARIO");
    EXPECT_EQ(db().scalar("SELECT \"Ds-Region\" FROM DistritoEscolar WHERE cd=9")->toString(), "V");
    // The index row of the cut-off day and a due date of every code.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT qt_indice FROM Indice WHERE nu_dia=31 AND cd_mes=10 AND nu_anio=1997")
                         ->toDouble(), 425.7213);
    // One year carries due dates for 22 distinct codes, matching the 22 rows of mes.
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT cd_mes) FROM VencObligNorm WHERE nu_anio=2024")->toInt(), 22);
}

TEST_F(DataFilesTest, ASecondStartChangesNothing)
{
    // Both the edited row and the inserted school must outlive a close and reopen, which shows
    // that opening does not reseed the tables.
    db().exec("UPDATE mes SET ds='CAMBIADO' WHERE cd=1");
    db().insert("INSERT INTO UnidadAportante (ds_Nombre) VALUES ('ESCUELA')");
    const qint64 indices = count("Indice");
    db().close();
    openDataFiles(dir.path());
    EXPECT_EQ(db().scalar("SELECT ds FROM mes WHERE cd=1")->toString(), "CAMBIADO");
    EXPECT_EQ(count("UnidadAportante"), 1);
    // The count of Indice is unchanged, so the index rows were not loaded a second time.
    EXPECT_EQ(count("Indice"), indices);
    EXPECT_EQ(count("TA_Tasa"), 2);
}

TEST_F(DataFilesTest, AMissingVoucherFileIsCreatedBesideAnExistingMainFileOnlyOnYes)
{
    db().insert("INSERT INTO UnidadAportante (ds_Nombre) VALUES ('ESCUELA')");
    // The files are closed before the voucher file is deleted, so only the main file is left on
    // disk.
    closeDataFiles();
    ASSERT_TRUE(QFile::remove(dir.filePath("publico.db")));
    // No (the default): nothing is made or opened.
    EXPECT_EQ(openDataFiles(dir.path()), AperturaDatos::Rechazado);
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(QFile::exists(dir.filePath("publico.db")));
    // The queued Yes is taken by the next prompt.
    MessageService::queueAnswer(MsgAnswer::Yes);
    ASSERT_EQ(openDataFiles(dir.path()), AperturaDatos::Abiertos);
    // The record of shown messages holds two entries after both attempts.
    EXPECT_EQ(MessageService::shown().size(), 2u);
    EXPECT_EQ(count("UnidadAportante"), 1);
    EXPECT_EQ(count("mes"), 22);  // main rows not loaded twice
    EXPECT_EQ(count("Version"), 1);
    // The new voucher file gets its full schema, not just the Version row.
    EXPECT_TRUE(db().publico().hasTableExact("BoletaTasa"));
}

TEST(Csv, FieldsQuotesAndNull)
{
    // The raw string holds five fields: a quoted field with a comma and doubled quotes, an empty
    // unquoted field, an empty quoted field, and two plain ones.
    const QList<QVariant> f = parseCsvLine(R"(1,"a, ""b""",,"",x)");
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[0].toString(), "1");
    EXPECT_EQ(f[1].toString(), "a, \"b\"");
    // An empty unquoted field becomes a null QVariant, while the quoted "" becomes a non-null
    // empty string.
    EXPECT_TRUE(f[2].isNull());
    EXPECT_FALSE(f[3].isNull());
    EXPECT_EQ(f[3].toString(), "");
    EXPECT_EQ(f[4].toString(), "x");
}
