#include "registry/RegistryHelpers.h"

#include "platform/MessageService.h"

namespace torven::registro {

bool EsEmailValido(const QString& s)
{
    if (s.trimmed().isEmpty())
        return false;
    if (!s.contains(u'@') || !s.contains(u'.') || s.contains(u' '))
        return false;
    static const QString prohibidos = QStringLiteral("#!$%&/(){}[]\\\u00BF=?+*|\u00AC;,:\u00A8^<>\u00A1");
    for (const QChar c : s)
        if (prohibidos.contains(c))
            return false;
    return true;
}

void MostrarInformacion(const QString& texto)
{
    MessageService::show(texto, kTitle, MsgIcon::Information);
}

}  // namespace torven::registro

#include <QWidget>

namespace torven::registro {

void ColorFoco(QWidget* w)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(0, 128, 0));
    p.setColor(QPalette::Text, Qt::white);
    w->setPalette(p);
}

void ColorNormal(QWidget* w)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    w->setPalette(p);
}

}  // namespace torven::registro
