#pragma once
// Values read from the data files, kept while nothing is written to them.
//
// The program-wide connection changes its generation() on every statement
// that may write and whenever the files are opened or closed, so a value kept
// under one generation is what a new read would give.  A memo forgets all
// it holds as soon as the generation moves on.

#include <QHash>

#include "platform/Database.h"

namespace torven {

template <typename Key, typename Value>
class ReadMemo {
public:
    // maxEntries > 0 bounds what is kept: reaching it starts afresh.
    explicit ReadMemo(qsizetype maxEntries = 0) : max_(maxEntries) {}

    // The kept value of key, or nullptr.  Valid until the next insert.
    const Value* find(const Key& key)
    {
        sync();
        const auto it = values_.constFind(key);
        return it == values_.cend() ? nullptr : &*it;
    }

    void insert(const Key& key, Value value)
    {
        sync();
        if (max_ > 0 && values_.size() >= max_)
            values_.clear();
        values_.insert(key, std::move(value));
    }

private:
    void sync()
    {
        const quint64 g = db().generation();
        if (g != generation_) {
            values_.clear();
            generation_ = g;
        }
    }

    quint64 generation_ = 0;
    QHash<Key, Value> values_;
    qsizetype max_;
};

}  // namespace torven
