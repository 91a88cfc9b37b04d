/*
 * A process-wide table from window key to opener; set replaces an earlier entry, and has and open
 * treat a key holding an empty function as unregistered.
 */
#include "shell/WindowRegistry.h"

#include <QHash>

namespace torven {

namespace {
QHash<QString, WindowRegistry::Opener>& table()
{
    // Made on first use, so set works from any point of start-up.
    static QHash<QString, WindowRegistry::Opener> t;
    return t;
}
}  // namespace

void WindowRegistry::set(const QString& key, Opener opener) { table().insert(key, std::move(opener)); }

bool WindowRegistry::has(const QString& key)
{
    auto it = table().constFind(key);
    return it != table().constEnd() && bool(*it);
}

bool WindowRegistry::open(const QString& key, const QString& arg)
{
    auto it = table().constFind(key);
    if (it == table().constEnd() || !*it)
        return false;
    const Opener fn = *it;  // copy: the opener may re-register while it runs
    fn(arg);
    return true;
}

void WindowRegistry::clear() { table().clear(); }

}  // namespace torven
