#pragma once
// The workbooks of fixtures/ (made by make_fixtures.py) and the contents of
// the reference tables, for the import and viewer tests.

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <ostream>

#include "TestSupport.h"

namespace torven::test {

// The next file dialog picks `ruta` as a user would (folder, then the
// name typed); an empty path cancels it.
inline void elegirLibro(const QString& ruta)
{
    MessageService::queueWindow([ruta](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        if (!fd || ruta.isEmpty())
            return int(QDialog::Rejected);
        EXPECT_EQ(d->objectName(), "CommDialFile");
        EXPECT_TRUE(fd->nameFilters().constFirst().contains("los .xlsx no se leen"));
        // The file-type text is shown whole.
        if (auto* tipos = fd->findChild<QComboBox*>("fileTypeCombo")) {
            fd->show();
            QApplication::processEvents();
            const int texto = tipos->fontMetrics().horizontalAdvance(tipos->currentText());
            EXPECT_GE(tipos->width(), texto + 24) << tipos->currentText().toStdString();
            fd->hide();
        }
        fd->setDirectory(QFileInfo(ruta).absolutePath());
        if (auto* nombre = fd->findChild<QLineEdit*>("fileNameEdit"))
            nombre->setText(QFileInfo(ruta).fileName());
        return int(QDialog::Accepted);
    });
}

class ImportTest : public DataTest {
protected:
    static QString libro(const QString& relativo)
    {
        return QStringLiteral(TORVEN_SOURCE_DIR "/tests/maintenance/fixtures/") + relativo;
    }
    static void elegir(const QString& ruta) { elegirLibro(ruta); }
    // Every row of a table as text, in a fixed order: compares a table before and after.
    QStringList filas(const QString& tabla, const QString& orden)
    {
        QStringList out;
        for (const Row& r : db().select(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY ") + orden)) {
            QStringList celdas;
            for (int i = 0; i < r.count(); ++i)
                celdas << r.value(i).toString();
            out << celdas.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList indices() { return filas("Indice", "nu_anio, cd_mes, nu_dia"); }
    QStringList vencimientos() { return filas("VencObligNorm", "nu_anio, cd_mes"); }
    QStringList vrsd() { return filas("VRSD", "vrsd_id"); }
    QStringList niveles() { return filas("\"NivelEnseñanza\"", "cd_ens"); }
    QList<QStringList> todas() { return {indices(), vencimientos(), vrsd(), niveles()}; }
};

}  // namespace torven::test
