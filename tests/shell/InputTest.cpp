#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "shell/GruposControles.h"
#include "shell/Input.h"

using namespace torven;

TEST(Input, KeyCodeFilterAndCase)
{
    struct Case { int key; const char* allowed; int want; };
    const Case cases[] = {
        {'5', "0123456789", '5'}, {13, "0123456789", 13}, {8, "0123456789", 8},  {'a', "0123456789", 0},
        {',', "0123456789", 0},   {' ', "0123456789", 0}, {',', "0123456789,", ','}, {'A', "abc", 0},
    };
    for (const Case& c : cases) {
        int k = c.key;
        EXPECT_EQ(FiltrarTecla(k, c.allowed), c.want) << c.key;
        EXPECT_EQ(k, c.want);
    }
    int k = 0x00F1;  // ñ
    AMayuscula(k);
    EXPECT_EQ(k, 0x00D1);
    k = '7';
    AMayuscula(k);
    EXPECT_EQ(k, '7');
    k = 0x00C1;  // Á
    AMinuscula(k);
    EXPECT_EQ(k, 0x00E1);
}

TEST(Input, TextRulesHoldForWholeTexts)
{
    ReglaTexto importe{Permitidos::Importe, Caso::Igual, true, true};
    struct Case { const char* text; int cursor; const char* want; int wantCursor; };
    const Case cases[] = {
        {"12.5", 4, "12,5", 4},      {"1a2b", 4, "12", 2},       {"1,2,5", 2, "12,5", 1},  // typed "," before the old one
        {"12,5,", 5, "12,5", 4},     {"123,4,5", 7, "123,45", 6}, {",1,5", 1, "1,5", 0},
        {" 1.234,5 ", 9, "1234,5", 6},  {"12,5.", 5, "12,5", 4},     {"1.5", 3, "1,5", 3},
    };
    for (const Case& c : cases) {
        int cur = c.cursor;
        EXPECT_EQ(AplicarRegla(importe, QString::fromUtf8(c.text), &cur), c.want) << c.text;
        EXPECT_EQ(cur, c.wantCursor) << c.text;
    }
    ReglaTexto upper{QString(), Caso::Mayusculas, false, false};
    EXPECT_EQ(AplicarRegla(upper, QString::fromUtf8("peña 12")), QString::fromUtf8("PEÑA 12"));
}

TEST(Input, NextControlFollowsTheOrder)
{
    QWidget w;
    auto* a = new QLineEdit(&w);
    auto* b = new QComboBox(&w);
    auto* c = new QPushButton(&w);
    const QList<QWidget*> orden{a, b, c};
    EXPECT_EQ(SiguienteControl(orden, a), b);
    EXPECT_EQ(SiguienteControl(orden, b), c);
    EXPECT_EQ(SiguienteControl(orden, c), nullptr);
    EXPECT_EQ(SiguienteControl(orden, &w), nullptr);
}

TEST(Input, LockingLeavesButtonsAndGridsAlone)
{
    QDialog w;
    auto* edit = new QLineEdit(&w);
    auto* combo = new QComboBox(&w);
    auto* check = new QCheckBox(&w);
    auto* radio = new QRadioButton(&w);
    auto* list = new QListWidget(&w);
    auto* button = new QPushButton(&w);
    auto* grid = new QTableWidget(&w);
    BloquearControles(&w);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
}

TEST(Input, ControlGroups)
{
    QWidget w;
    GrupoCajas g{new QLineEdit(&w), new QLineEdit(&w), new QLineEdit(&w)};
    auto set = [&](const char* d, const char* m, const char* y) {
        g[0]->setText(d);
        g[1]->setText(m);
        g[2]->setText(y);
    };
    set("5", "3", "2005");
    EXPECT_EQ(TextoFechaDeControles(g), "05/03/2005");
    EXPECT_TRUE(DiaValido(g));
    EXPECT_TRUE(MesValido(g));
    set("15", "12", "99");
    EXPECT_EQ(TextoFechaDeControles(g), "15/12/99");
    set("", "", "");
    EXPECT_EQ(TextoFechaDeControles(g), "//");
    EXPECT_FALSE(HayVaciosParciales(g));
    EXPECT_TRUE(TodosVacios(g));
    EXPECT_TRUE(FechaIncompleta(g));
    set("12", " ", "2005");
    EXPECT_TRUE(HayVaciosParciales(g));
    EXPECT_TRUE(FechaIncompleta(g));
    set("", "3", "2005");
    EXPECT_TRUE(HayVaciosParciales(g));
    set("1", "3", "2005");
    EXPECT_FALSE(HayVaciosParciales(g));
    EXPECT_FALSE(FechaIncompleta(g));
    set("  ", " ", "   ");
    EXPECT_TRUE(TodosVacios(g));
    EXPECT_TRUE(TodosVacios(GrupoCajas{}));
    set("32", "13", "2005");
    EXPECT_FALSE(DiaValido(g));
    EXPECT_FALSE(MesValido(g));

    QDate d(2001, 1, 1);
    set("31", "02", "2005");
    FechaDeTextos(g, d);
    EXPECT_EQ(d, QDate(2001, 1, 1));
    set("28", "02", "2005");
    FechaDeTextos(g, d);
    EXPECT_EQ(d, QDate(2005, 2, 28));
    FechaATextos(g, QDate(2005, 3, 5));
    EXPECT_EQ(g[0]->text(), "05");
    EXPECT_EQ(g[1]->text(), "03");
    EXPECT_EQ(g[2]->text(), "2005");

    BloquearArregloControles(g, true);
    EXPECT_TRUE(g[1]->isReadOnly());
    LimpiarArregloControles(g);
    EXPECT_TRUE(TodosVacios(g));

    QComboBox combo(&w);
    EXPECT_TRUE(ComboVacio(&combo));
    combo.addItem("   ");
    combo.addItem("ENERO");
    combo.setCurrentIndex(0);
    EXPECT_TRUE(ComboVacio(&combo));
    combo.setCurrentIndex(1);
    EXPECT_FALSE(ComboVacio(&combo));
}

// A small entry window typed into as a user would.
class InputWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* lay = new QVBoxLayout(&w);
        importe = new QLineEdit(&w);
        importe->setObjectName("importe");
        nombre = new QLineEdit(&w);
        combo = new QComboBox(&w);
        combo->addItems({"UNO", "DOS"});
        for (auto*& b : fecha) {
            b = new QLineEdit(&w);
            lay->addWidget(b);
        }
        ok = new QPushButton("Aceptar", &w);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        lay->addWidget(importe);
        lay->addWidget(nombre);
        lay->addWidget(combo);
        lay->addWidget(ok);
        FiltrarImporte(importe);
        FiltrarMayusculas(nombre);
        PrepararGrupoFecha({fecha[0], fecha[1], fecha[2]}, importe);
        campos = new CamposDeVentana(&w);
        campos->agregar({fecha[0], fecha[1], fecha[2], importe, nombre, combo, ok});
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    QDialog w;
    QLineEdit* importe = nullptr;
    QLineEdit* nombre = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* fecha[3] = {};
    QPushButton* ok = nullptr;
    CamposDeVentana* campos = nullptr;
    int okClicks = 0;
};

TEST_F(InputWindow, TypingFiltersAndEnterMovesOn)
{
    importe->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importe->hasFocus(); }));
    EXPECT_EQ(importe->palette().color(QPalette::Base), kColorFocoFondo);
    EXPECT_EQ(importe->palette().color(QPalette::Text), kColorFocoTexto);

    QTest::keyClicks(importe, "1a2.5x,7");
    EXPECT_EQ(importe->text(), "12,57");  // letters dropped, "." became ",", second "," refused
    QTest::keyClick(importe, Qt::Key_Home);
    QTest::keyClick(importe, Qt::Key_Comma);
    EXPECT_EQ(importe->text(), "12,57");

    // Pasted text goes through the same filter.
    importe->clear();
    QApplication::clipboard()->setText("$ 1.500,25 ");
    QTest::keyClick(importe, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(importe->text(), "1500,25");

    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), nombre);
    if (const QString folder = qEnvironmentVariable("TORVEN_PICTURES"); !folder.isEmpty())
        w.grab().save(folder + "/campos.png");
    EXPECT_EQ(okClicks, 0);  // Enter moved on instead of pressing the default button
    EXPECT_EQ(importe->palette().color(QPalette::Base), kColorNormalFondo);
    EXPECT_EQ(importe->palette().color(QPalette::Text), kColorNormalTexto);
    EXPECT_EQ(nombre->palette().color(QPalette::Base), kColorFocoFondo);

    QTest::keyClicks(nombre, "san martin");
    EXPECT_EQ(nombre->text(), "SAN MARTIN");
    QTest::keyClick(nombre, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focused(), combo);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(focused(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);  // Enter on a button presses it
    EXPECT_EQ(focused(), ok);  // the last of the order: nowhere further to go
}

TEST_F(InputWindow, EnterSkipsDisabledFieldsAndWaitsForTheCheck)
{
    nombre->setEnabled(false);
    importe->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return importe->hasFocus(); }));
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), combo);

    nombre->setEnabled(true);
    importe->setFocus();
    campos->alEnter = [&](QWidget* c) { return c != importe || !importe->text().isEmpty(); };
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), importe);  // the check refused the empty amount
    QTest::keyClicks(importe, "3");
    QTest::keyClick(importe, Qt::Key_Return);
    EXPECT_EQ(focused(), nombre);
}

TEST_F(InputWindow, DateBoxesMoveOnByThemselves)
{
    fecha[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fecha[0]->hasFocus(); }));
    QTest::keyClicks(fecha[0], "0");
    EXPECT_EQ(focused(), fecha[0]);
    QTest::keyClicks(fecha[0], "5");
    EXPECT_EQ(focused(), fecha[1]);
    QTest::keyClicks(focused(), "x03");
    EXPECT_EQ(focused(), fecha[2]);
    QTest::keyClicks(focused(), "2005");
    EXPECT_EQ(focused(), importe);
    EXPECT_EQ(TextoFechaDeControles({fecha[0], fecha[1], fecha[2]}), "05/03/2005");
    EXPECT_EQ(fecha[1]->palette().color(QPalette::Base), kColorNormalFondo);

    // Correcting a box: Backspace then a digit moves on again.
    fecha[0]->setFocus();
    fecha[0]->end(false);
    QTest::keyClick(fecha[0], Qt::Key_Backspace);
    EXPECT_EQ(focused(), fecha[0]);
    QTest::keyClicks(fecha[0], "6");
    EXPECT_EQ(fecha[0]->text(), "06");
    EXPECT_EQ(focused(), fecha[1]);
}
