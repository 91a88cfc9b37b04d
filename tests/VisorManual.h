#pragma once
// A desktop for F1 on which nothing starts: the PDF viewers named are
// installed, and every start of one is recorded instead.

#include <QList>
#include <QStringList>

#include "shell/Manual.h"

namespace torven::test {

class VisorDePrueba {
public:
    struct Arranque {
        QString programa;
        QStringList argumentos;
    };

    explicit VisorDePrueba(QStringList instalados = {QStringLiteral("evince")}, bool arrancan = true)
    {
        setArranqueVisor({[instalados](const QString& p) {
                              return instalados.contains(p) ? QStringLiteral("/usr/bin/") + p : QString();
                          },
                          [this, arrancan](const QString& ruta, const QStringList& argumentos) {
                              arranques << Arranque{ruta, argumentos};
                              return arrancan;
                          }});
    }
    ~VisorDePrueba() { setArranqueVisor({}); }
    VisorDePrueba(const VisorDePrueba&) = delete;
    VisorDePrueba& operator=(const VisorDePrueba&) = delete;

    // The files opened, in order (each start's last argument).
    QStringList archivos() const
    {
        QStringList r;
        for (const Arranque& a : arranques)
            r << (a.argumentos.isEmpty() ? QString() : a.argumentos.last());
        return r;
    }
    // The sheets evince was asked for, in order.
    QList<int> hojas() const
    {
        QList<int> r;
        for (const Arranque& a : arranques)
            for (const QString& s : a.argumentos)
                if (s.startsWith(QStringLiteral("--page-index=")))
                    r << s.mid(13).toInt();
        return r;
    }

    QList<Arranque> arranques;
};

}  // namespace torven::test
