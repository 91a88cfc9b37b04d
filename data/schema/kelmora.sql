-- Main data file (kelmora.db): the school's records and every reference table.
-- Column types follow the stored kinds: TINYINT byte, SMALLINT 16-bit,
-- INTEGER 32-bit, DOUBLE, VARCHAR(n) text, TEXT long text, DATETIME ISO text
-- "yyyy-MM-dd", BIT yes/no (0/1).  AutoNumber keys never reuse a deleted key.

CREATE TABLE UnidadAportante (
  nu_unidad INTEGER PRIMARY KEY AUTOINCREMENT,
  nu_Kormadel INTEGER,
  nu_Prov_Vem VARCHAR(5),
  ds_Nombre VARCHAR(255),
  ds_Mail VARCHAR(255),
  cd_Niv_Ens INTEGER,
  nu_Expediente VARCHAR(255),
  dt_Caratulacion DATETIME,
  cd_Dist_Esc INTEGER,
  DS_CLASIFICACION VARCHAR(255),
  NU_RURAL VARCHAR(255),
  NU_RESOLUCION VARCHAR(255),
  ds_Calle VARCHAR(255),
  nu_Numero INTEGER,
  sn_Medio BIT NOT NULL DEFAULT 0,
  ds_Entre1 VARCHAR(255),
  ds_Entre2 VARCHAR(255),
  cd_Localidad INTEGER,
  ds_Postal VARCHAR(255),
  cd_Partido INTEGER,
  cd_Area1 VARCHAR(255),
  cd_Area2 VARCHAR(255),
  nu_Numero_Tel1 VARCHAR(255),
  nu_Numero_Tel2 VARCHAR(255),
  sn_fax1 BIT NOT NULL DEFAULT 0,
  sn_fax2 BIT NOT NULL DEFAULT 0
);
CREATE INDEX ix_ua_kormadel ON UnidadAportante(nu_Kormadel);
CREATE INDEX ix_ua_prov ON UnidadAportante(nu_Prov_Vem);
CREATE INDEX ix_ua_nombre ON UnidadAportante(ds_Nombre COLLATE NOCASE);
CREATE INDEX ix_ua_dist ON UnidadAportante(cd_Dist_Esc);

CREATE TABLE DDJJ (
  id_boleta INTEGER PRIMARY KEY AUTOINCREMENT,
  nu_unidad INTEGER,
  cd_mes TINYINT,
  nu_anio SMALLINT,
  tp_dj TINYINT,
  ds_estado VARCHAR(1),
  cd_moneda TINYINT,
  qt_cargos_doc SMALLINT,
  qt_cargos_doc_subv INTEGER NOT NULL DEFAULT 0,
  qt_rem_doc DOUBLE,
  aporte_pers DOUBLE,
  contrib_pat DOUBLE,
  dt_v DATETIME,
  dt_p DATETIME,
  dt_p_doc DATETIME,
  qt_total DOUBLE,
  qt_multa DOUBLE,
  qt_total_multa DOUBLE,
  sn_multa BIT NOT NULL DEFAULT 0,
  dt_saf DATETIME,
  qt_saf DOUBLE,
  cd_pago SMALLINT,
  ds_banco VARCHAR(50),
  nu_cheque VARCHAR(50),
  id_plan INTEGER,
  id_pago_plan INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_ddjj_periodo ON DDJJ(nu_unidad, nu_anio, cd_mes, tp_dj);

CREATE TABLE Pago (
  id_pago INTEGER PRIMARY KEY AUTOINCREMENT,
  nu_unidad INTEGER,
  cd_plan SMALLINT,
  id_convenio INTEGER,
  nu_cuota SMALLINT,
  dt_pago DATETIME,
  qt_pago DOUBLE,
  qt_interes DOUBLE,
  qt_sa_interes DOUBLE,
  qt_sa_cuota DOUBLE,
  dt_saf DATETIME,
  qt_saf DOUBLE,
  ds_estado VARCHAR(1),
  cd_pago SMALLINT,
  ds_banco VARCHAR(50),
  nu_cheque DOUBLE,
  cd_barra VARCHAR(60),
  id_boleta INTEGER
);
CREATE INDEX ix_pago_plan ON Pago(nu_unidad, cd_plan, nu_cuota);

CREATE TABLE Plan (
  nu_unidad INTEGER,
  cd_plan SMALLINT,
  nu_cuotas SMALLINT,
  qt_cuota DOUBLE,
  dt_vpc DATETIME,
  sn_eliminado BIT NOT NULL DEFAULT 0,
  dt_adhesion DATETIME
);
CREATE INDEX ix_plan_unidad ON Plan(nu_unidad, cd_plan);

CREATE TABLE Convenio (
  id_convenio INTEGER PRIMARY KEY AUTOINCREMENT,
  nu_unidad INTEGER,
  cd_plan SMALLINT,
  nu_min SMALLINT,
  nu_max SMALLINT,
  qt_cuota DOUBLE
);
CREATE INDEX ix_convenio_plan ON Convenio(nu_unidad, cd_plan);

CREATE TABLE Moratoria (
  id_rango INTEGER PRIMARY KEY AUTOINCREMENT,
  nu_unidad INTEGER,
  cd_plan INTEGER,
  cuota_desde INTEGER,
  cuota_hasta INTEGER,
  cuota_porcentaje DOUBLE,
  fec_adhesion DATETIME,
  fec_reprogramacion DATETIME,
  promedio_cargos INTEGER,
  cd_estado_establec INTEGER
);
CREATE INDEX ix_moratoria_plan ON Moratoria(nu_unidad, cd_plan);

CREATE TABLE AuxiliarConvenio (
  nu_min SMALLINT,
  nu_max SMALLINT,
  qt_cuota DOUBLE
);

CREATE TABLE TasaAdmin (
  nu_unidad INTEGER,
  dt_pago DATETIME,
  ds_estado VARCHAR(1),
  qt_tasa DOUBLE,
  cd_pago SMALLINT,
  ds_banco VARCHAR(255),
  cd_cheque INTEGER,
  CD_BARRA VARCHAR(255),
  CD_BARRA2 CHAR(60)
);
CREATE INDEX ix_tasaadmin_unidad ON TasaAdmin(nu_unidad);

-- Reference tables.

CREATE TABLE Indice (
  nu_dia SMALLINT,
  cd_mes SMALLINT,
  nu_anio SMALLINT,
  qt_indice DOUBLE
);
CREATE INDEX ix_indice_fecha ON Indice(nu_anio, cd_mes, nu_dia);

CREATE TABLE VencObligNorm (
  cd_mes SMALLINT,
  nu_anio SMALLINT,
  dt_v DATETIME
);
CREATE INDEX ix_venc_codigo ON VencObligNorm(cd_mes, nu_anio);

CREATE TABLE VRSD (
  vrsd_id INTEGER PRIMARY KEY AUTOINCREMENT,
  vrsd_MMDesde INTEGER,
  vrsd_AADesde INTEGER,
  vrsd_MMHasta INTEGER,
  vrsd_AAHasta INTEGER,
  vrsd_importe DOUBLE
);

CREATE TABLE MULTAS100 (
  qt_cargos_min INTEGER,
  qt_cargos_max INTEGER,
  tp_multa VARCHAR(1),
  qt DOUBLE
);

CREATE TABLE Multa99 (
  qt_cargos_min SMALLINT,
  qt_cargos_max SMALLINT,
  qt DOUBLE
);

CREATE TABLE Multa92 (
  nu_p SMALLINT,
  qt_meses SMALLINT,
  qt_cargos_min SMALLINT,
  qt_cargos_max SMALLINT,
  qt DOUBLE
);

CREATE TABLE MultaSC (
  nu_p SMALLINT,
  qt_cargos_min SMALLINT,
  qt_cargos_max SMALLINT,
  qt DOUBLE
);

CREATE TABLE MultasSC (
  nu_p SMALLINT,
  qt_cargos_min SMALLINT,
  qt_cargos_max SMALLINT,
  qt DOUBLE
);

CREATE TABLE TA_Plan (
  cd_plan SMALLINT,
  ds_plan VARCHAR(255),
  cd_clase INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE TA_PlanClase (
  cd_clase INTEGER PRIMARY KEY,
  ds_clase VARCHAR(50)
);

CREATE TABLE TA_Tasa (
  CD_TASA SMALLINT,
  QT_TASA DOUBLE
);

CREATE TABLE MedioPago (
  cd_pago SMALLINT,
  ds_pago VARCHAR(100)
);

CREATE TABLE moneda (
  cd TINYINT,
  ds VARCHAR(255),
  ds_cuenta VARCHAR(255)
);

CREATE TABLE mes (
  cd TINYINT,
  ds VARCHAR(255)
);

CREATE TABLE DistritoEscolar (
  cd INTEGER PRIMARY KEY,
  ds VARCHAR(255),
  "Ds-Region" VARCHAR(255)
);

CREATE TABLE Localidad (
  CO_LOCALIDAD INTEGER PRIMARY KEY,
  DS_LOCALIDAD VARCHAR(255),
  Cod_Postal INTEGER
);

CREATE TABLE Partidos (
  DS_PARTIDO INTEGER PRIMARY KEY,
  Descripcion VARCHAR(255)
);

CREATE TABLE "NivelEnseñanza" (
  cd_ens INTEGER PRIMARY KEY,
  "ds_Enseñanza" VARCHAR(255)
);

CREATE TABLE NumeroProvisorio (
  codigoProvis VARCHAR(1),
  idCodigoProvis SMALLINT
);

CREATE TABLE UnidadAportanteEstado (
  cd_estado_establec INTEGER PRIMARY KEY AUTOINCREMENT,
  ds_estado_establec VARCHAR(50)
);
