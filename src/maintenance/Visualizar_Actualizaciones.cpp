/*
 * Shows three read-only grids, each on its own tab: the Indice dates, the VencObligNorm due dates
 * and the VRSD amounts. abrirForm builds the window, shows a waiting notice while Llenar queries
 * the database and fills every grid, and only then runs the window modally. A database error is
 * reported instead, and the window is not shown. Each tab has a group box holding its grid, and
 * tabData_Click shows only the box of the current tab.
 */
#include "maintenance/Visualizar_Actualizaciones.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <functional>

#include "platform/Database.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "shell/CodigosMes.h"
#include "shell/Dialogs.h"
#include "shell/Fechas.h"
#include "shell/Grids.h"
#include "shell/Lookups.h"
#include "shell/Numeros.h"
#include "shell/Ventanas.h"

namespace torven {

namespace {

// The rows of the latest year of a table and of the two years before it
// (a missing year gives none; older years never show): `sqlDelAnio` reads
// one year's rows, `fila` turns each into its texts.
QList<QStringList> FilasDeTresAnios(const QString& tabla, const QString& sqlDelAnio,
                                    const std::function<QStringList(const Row&)>& fila)
{
    // max(nu_anio) gives a null value when the table is empty; in that case no rows are returned.
    QList<QStringList> filas;
    const auto ultimo = db().scalar(QStringLiteral("SELECT max(nu_anio) FROM ") + tabla);
    if (!ultimo || ultimo->isNull())
        return filas;
    const qint64 y = ultimo->toLongLong();
    // The loop reads years y, y−1 and y−2, newest first. Rows within a year keep the order of
    // sqlDelAnio.
    for (qint64 anio = y; anio > y - 3; --anio)
        for (const Row& r : AbrirConsulta(sqlDelAnio, {anio}))
            filas << fila(r);
    return filas;
}

QString MesYAnio(qint64 mes, qint64 anio)
{
    // The month's name has its padding trimmed, then a slash and the year are appended.
    return DescripcionMes(static_cast<int>(mes)).trimmed() + QLatin1Char('/') + QString::number(anio);
}

void LlenarGrilla(QTableWidget* grilla, const QList<int>& anchos, const QStringList& titulos, const QList<QStringList>& filas)
{
    QFont f(QStringLiteral("Ms Sans Serif"));
    // The header is green over the button colour, using the family of the font built above.
    ArmarEncabezadoGrilla(grilla, anchos, titulos, QColor(0x00, 0x80, 0x00), QApplication::palette().color(QPalette::Button),
                          f.family(), true, 8.25);
    for (const QStringList& fila : filas)
        AgregarFilaGrilla(grilla, fila);
}

}  // namespace

QList<QStringList> FilasVencimientos()
{
    // Within each year the due dates run from the first month to the last, while the years run
    // newest first.
    return FilasDeTresAnios(QStringLiteral("VencObligNorm"),
                            QStringLiteral("SELECT cd_mes, nu_anio, dt_v FROM VencObligNorm WHERE nu_anio = ? "
                                           "ORDER BY cd_mes ASC"),
                            [](const Row& r) {
                                return QStringList{
                                    DescripcionMes(static_cast<int>(r.integer(QStringLiteral("cd_mes")))).trimmed(),
                                    QString::number(r.integer(QStringLiteral("nu_anio"))),
                                    TextoFecha(r.date(QStringLiteral("dt_v")))};
                            });
}

QList<QStringList> FilasIndices()
{
    // Within each year the newest month and day come first.
    return FilasDeTresAnios(QStringLiteral("Indice"),
                            QStringLiteral("SELECT nu_dia, cd_mes, nu_anio FROM Indice WHERE nu_anio = ? "
                                           "ORDER BY cd_mes DESC, nu_dia DESC"),
                            [](const Row& r) {
                                return QStringList{QString::number(r.integer(QStringLiteral("nu_dia"))),
                                                   QString::number(r.integer(QStringLiteral("cd_mes"))),
                                                   QString::number(r.integer(QStringLiteral("nu_anio")))};
                            });
}

QList<QStringList> FilasVRSD()
{
    QList<QStringList> filas;
    for (const Row& r : AbrirConsulta(QStringLiteral("SELECT * FROM VRSD ORDER BY vrsd_id"))) {
        const qint64 mmHasta = r.integer(QStringLiteral("vrsd_MMHasta"));
        const qint64 aaHasta = r.integer(QStringLiteral("vrsd_AAHasta"));
        filas << QStringList{
            MesYAnio(r.integer(QStringLiteral("vrsd_MMDesde")), r.integer(QStringLiteral("vrsd_AADesde"))),
            mmHasta != 0 && aaHasta != 0 ? MesYAnio(mmHasta, aaHasta) : QString(),
            FormatoImporte(r.number(QStringLiteral("vrsd_importe")))};
    }
    return filas;
}

Visualizar_Actualizaciones::Visualizar_Actualizaciones(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Visualizar_Actualizaciones"));
    setWindowTitle(QStringLiteral("TORVEN"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is given in twips and converted to pixels, like every other position in this
    // window.
    setFixedSize(TwipsAPixeles(7710), TwipsAPixeles(7155));

    tabData = new QTabBar(this);
    tabData->setObjectName(QStringLiteral("tabData"));
    tabData->setDrawBase(false);
    for (const char* t : {"Indices", "Vencimientos", "Valor Representativo Salario Docente"})
        tabData->addTab(QString::fromUtf8(t));
    // The tab strip is as wide and high as the first frame (plus 10 twips);
    // the frames lie on its client area, below the tabs.
    const QRect tira(TwipsAPixeles(570), TwipsAPixeles(480), TwipsAPixeles(6465 + 10), TwipsAPixeles(5130 + 10));
    // The tab bar keeps the strip's width but only its natural height. The frames fill the rest of
    // the strip below it.
    tabData->setGeometry(tira.left(), tira.top(), tira.width(), tabData->sizeHint().height());
    const QRect cliente(tira.left(), tabData->geometry().bottom() + 1, tira.width(),
                        tira.height() - tabData->height());

    const char* titulos[3] = {"Ind", "Venc", "VRSD"};
    QTableWidget** grillas[3] = {&grilla_indices, &grilla_vencimientos, &grilla_vrsd};
    // The grid positions, in twips, are relative to their frame.
    const QRect lugares[3] = {{180, 300, 6105, 4395}, {180, 285, 6120, 4395}, {180, 300, 6120, 3120}};
    const char* nombres[3] = {"grilla_indices", "grilla_vencimientos", "grilla_vrsd"};
    for (int i = 0; i < 3; ++i) {
        // The tab above names the frame: its short caption stays as its
        // name only, never drawn as a stray label under the tabs.
        frmData[i] = new QGroupBox(this);
        frmData[i]->setAccessibleName(QString::fromLatin1(titulos[i]));
        frmData[i]->setObjectName(QStringLiteral("frmData(%1)").arg(i));
        frmData[i]->setGeometry(cliente);
        frmData[i]->setAutoFillBackground(true);
        auto* g = new QTableWidget(frmData[i]);
        g->setObjectName(QString::fromLatin1(nombres[i]));
        const QRect& l = lugares[i];
        g->setGeometry(TwipsAPixeles(l.x()), TwipsAPixeles(l.y()), TwipsAPixeles(l.width()), TwipsAPixeles(l.height()));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        *grillas[i] = g;
    }
    // Each tab change shows only the frame of that tab.
    connect(tabData, &QTabBar::currentChanged, this, &Visualizar_Actualizaciones::tabData_Click);

    cmd_cerrar = new QPushButton(QStringLiteral("Salir"), this);
    cmd_cerrar->setObjectName(QStringLiteral("cmd_cerrar"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    cmd_cerrar->setFont(f);
    cmd_cerrar->setGeometry(TwipsAPixeles(3105), TwipsAPixeles(6435), TwipsAPixeles(1560), TwipsAPixeles(405));
    connect(cmd_cerrar, &QPushButton::clicked, this, &QDialog::accept);
    // The first frame is shown directly, because no tab change has been signalled yet.
    tabData_Click(0);
    // F1, Enter on its button and Tab out of its grids as in every window.
    PrepararVentana(this, Cierre::Libre);
}

void Visualizar_Actualizaciones::Llenar()
{
    LlenarGrilla(grilla_vencimientos, {2500, 800, 2400}, {QStringLiteral("MES"), QStringLiteral("AÑO"),
                                                   QStringLiteral("FECHA VENCIMIENTO")},
           FilasVencimientos());
    LlenarGrilla(grilla_indices, {1000, 1000, 1000}, {QStringLiteral("DIA"), QStringLiteral("MES"), QStringLiteral("AÑO")},
           FilasIndices());
    LlenarGrilla(grilla_vrsd, {2000, 2000, 2000}, {QStringLiteral("DESDE"), QStringLiteral("HASTA"), QStringLiteral("IMPORTE")},
           FilasVRSD());
    // Each grid opens at its first rows.
    for (QTableWidget* g : {grilla_vencimientos, grilla_indices, grilla_vrsd}) {
        // The current cell moves to the first row, and then the selection is cleared so that no
        // row starts highlighted.
        g->setCurrentCell(0, 0);
        g->clearSelection();
        g->scrollToTop();
    }
}

void Visualizar_Actualizaciones::abrirForm(QWidget* form_padre)
{
    Visualizar_Actualizaciones w(form_padre);
    {
        // The waiting notice lives only in this block, so it is gone before the window opens.
        // processEvents lets it appear before the queries block the event loop.
        const std::unique_ptr<frm_alert> aviso = frm_alert::abrir(form_padre);
        QApplication::processEvents();
        try {
            w.Llenar();
        } catch (const DbError& e) {
            MessageService::error(e.text());
            // On a database error the window is dropped without being shown.
            return;
        }
    }
    MessageService::execModal(&w);
}

void Visualizar_Actualizaciones::tabData_Click(int indice)
{
    // Only the frame matching the index stays visible. An index of −1, meaning no current tab,
    // hides all three.
    for (int i = 0; i < 3; ++i)
        frmData[i]->setVisible(i == indice);
    if (indice >= 0 && indice < 3)
        frmData[indice]->raise();
}

bool Visualizar_Actualizaciones::event(QEvent* ev)
{
    // The window is centred again every time it becomes the active window.
    if (ev->type() == QEvent::WindowActivate)
        CentrarEnPantalla(this);
    return QDialog::event(ev);
}

void Visualizar_Actualizaciones::paintEvent(QPaintEvent* ev)
{
    fondo_.pintar(this);
    QDialog::paintEvent(ev);
}

}  // namespace torven
