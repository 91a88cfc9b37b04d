/*
 * Builds the widgets that the plan windows share: buttons, labels and length-limited boxes placed
 * in twips, three-box date groups, the convenio range editor and its read-only grid, the
 * validators for amount boxes, and the school header. The range editor returns its frame and three
 * boxes in one EditorRangosConvenio. MostrarRangosConvenio refills the grid from a list of
 * RangoAuxiliar. Each row keeps the range's rowId, so a selected row can be traced back to its
 * range.
 */
#include "plans/ControlesPlan.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "computation/declaracionjurada.h"
#include "registry/EncabezadoEscuela.h"
#include "registry/unidadAportante.h"
#include "shell/Estilos.h"
#include "shell/Grids.h"
#include "shell/Input.h"
#include "shell/Numeros.h"
#include "shell/ProgramState.h"

namespace torven {

// The object name is set here rather than passed to BotonDeTexto. The style keeps a white
// background and greys the text while the button is disabled.
QPushButton* BotonPlan(QWidget* parent, const QString& nombre, const QString& texto, const QRect& r)
{
    QPushButton* b = BotonDeTexto(parent, "", texto, r);
    b->setObjectName(nombre);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: white; } "
                                    "QPushButton:disabled { color: gray; }"));
    return b;
}

namespace {

// Each dot typed is turned into a comma before the pattern is checked, so "12.5" is accepted and
// stays in the box as "12,5".
class FiltroMonto : public QRegularExpressionValidator {
public:
    FiltroMonto(const QString& patron, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(patron), parent)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        input.replace(QLatin1Char('.'), QLatin1Char(','));
        return QRegularExpressionValidator::validate(input, pos);
    }
};

}  // namespace

QLabel* RotuloPlan(QWidget* parent, const char* nombre, const QString& texto, const QRect& r)
{
    QLabel* l = Rotulo(texto, parent);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    return l;
}

QLineEdit* CajaPlan(QWidget* parent, const QString& nombre, const QRect& r, int largo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setGeometry(r);
    e->setMaxLength(largo);
    EstiloDeEntrada(e);
    return e;
}

// Lays out day, month and year boxes named nombre(0) to nombre(2), 420, 420 and 690 twips wide and
// at most 2, 2 and 4 characters long, with a 150-twip "/" label between each pair. With x = 100
// the boxes start at 100, 670 and 1240.
QList<QLineEdit*> CajasFechaPlan(QWidget* parent, const QString& nombre, int x, int y, bool encadenar)
{
    QList<QLineEdit*> v;
    const int anchos[] = {420, 420, 690};
    const int largos[] = {2, 2, 4};
    for (int i = 0; i < 3; ++i) {
        v << CajaPlan(parent, QStringLiteral("%1(%2)").arg(nombre).arg(i), RectTwips(x, y, anchos[i], 345), largos[i]);
        x += anchos[i];
        if (i < 2) {
            auto* b = Rotulo(QStringLiteral("/"), parent);
            b->setGeometry(RectTwips(x, y, 150, 345));
            b->setAlignment(Qt::AlignCenter);
            x += 150;
        }
    }
    // The boxes go to PrepararGrupoFecha only when encadenar is set.
    if (encadenar)
        PrepararGrupoFecha(v);
    return v;
}

// min and max take digits only, up to 3 characters. valor takes up to 6 integer digits and 2
// decimals, and its length of 9 fits 6 + comma + 2.
EditorRangosConvenio CrearEditorRangosConvenio(QWidget* parent, const QRect& lugar)
{
    EditorRangosConvenio e;
    e.marco = new QGroupBox(QStringLiteral("CuotasConv"), parent);
    e.marco->setObjectName(QStringLiteral("frmcuota"));
    e.marco->setGeometry(lugar);
    RotuloPlan(e.marco, "Label2", QStringLiteral("Desde cuota n°:"), RectTwips(150, 400, 2700, 300));
    e.min = CajaPlan(e.marco, QStringLiteral("min"), RectTwips(2900, 380, 600, 345), 3);
    RotuloPlan(e.marco, "Label3", QStringLiteral("Hasta cuota n°:"), RectTwips(150, 900, 2700, 300));
    e.max = CajaPlan(e.marco, QStringLiteral("max"), RectTwips(2900, 880, 600, 345), 3);
    for (QLineEdit* c : {e.min, e.max})
        FiltrarDigitos(c);
    RotuloPlan(e.marco, "Label1", QStringLiteral("Valor de la cuota en pesos:"), RectTwips(150, 1400, 2700, 300));
    e.valor = CajaPlan(e.marco, QStringLiteral("valorcuotaconv"), RectTwips(2900, 1380, 1300, 345), 9);
    FiltrarMonto(e.valor, 6);
    return e;
}

// Only the first two columns get the given width; the third stretches to fill the grid. Cells
// cannot be edited, and a click selects a single whole row.
QTableWidget* GrillaRangosConvenio(QWidget* parent, const QRect& r, const QStringList& titulos, int anchoTwips)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QStringLiteral("cuotasdb"));
    g->setGeometry(r);
    g->setColumnCount(3);
    g->setHorizontalHeaderLabels(titulos);
    QFont cabecera(QStringLiteral("Comic Sans MS"));
    cabecera.setBold(true);
    g->horizontalHeader()->setFont(cabecera);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, TwipsAPixeles(anchoTwips));
    g->setColumnWidth(1, TwipsAPixeles(anchoTwips));
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Empties the grid first, so a second call shows only the new list. Column 0 carries the range's
// rowId under Qt::UserRole.
void MostrarRangosConvenio(QTableWidget* grilla, const std::vector<RangoAuxiliar>& rangos)
{
    grilla->setRowCount(0);
    for (const RangoAuxiliar& r : rangos) {
        const int fila = grilla->rowCount();
        grilla->insertRow(fila);
        const QStringList t = {QString::number(r.nuMin), QString::number(r.nuMax), FormatoImporte(r.qtCuota)};
        for (int c = 0; c < 3; ++c) {
            auto* it = new QTableWidgetItem(t.at(c));
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                it->setData(Qt::UserRole, r.rowId);
            grilla->setItem(fila, c, it);
        }
    }
}

// With enteros = 6 the pattern is ^\d{0,6}(,\d{0,2})?$. An empty box also matches. With contado
// set, the word CONTADO is accepted as well.
void FiltrarMonto(QLineEdit* caja, int enteros, bool contado)
{
    const QString numero = QStringLiteral("\\d{0,%1}(,\\d{0,2})?").arg(enteros);
    const QString patron = contado ? QStringLiteral("^(%1|CONTADO)$").arg(numero) : QStringLiteral("^%1$").arg(numero);
    caja->setValidator(new FiltroMonto(patron, caja));
}

// The header is stacked in a column over a fixed area of 10035 by 1830 twips and shows the current
// school at once.
EncabezadoEscuela* EncabezadoDePlan(QWidget* parent, int x, int y)
{
    auto* e = new EncabezadoEscuela(EncabezadoEscuela::Disposicion::EnColumna, parent);
    e->setGeometry(RectTwips(x, y, 10035, 1830));
    MostrarEscuelaActual(e);
    return e;
}

void MostrarEscuelaActual(EncabezadoEscuela* encabezado)
{
    const auto& st = state();
    // When there is no current declaration, or it has no unit, the header is left as it was.
    if (st.ddjjActual && st.ddjjActual->GetUnidad())
        encabezado->Mostrar(*st.ddjjActual->GetUnidad());
}

}  // namespace torven
