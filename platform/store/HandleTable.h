// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/store/ConfigStore.h"

#include <QHash>

#include <optional>
#include <utility>

namespace platform {

// The keys a store has open: a handle for each, valid until it is closed.
template <typename Key> class HandleTable {
public:
    KeyHandle open(Key key)
    {
        const KeyHandle handle = next_++;
        keys_.insert(handle, std::move(key));
        return handle;
    }
    // The key behind `handle`, or null when it is not open.
    Key *find(KeyHandle handle)
    {
        const auto it = keys_.find(handle);
        return it == keys_.end() ? nullptr : &*it;
    }
    // Whether `handle` was open; it is not from now on.
    bool close(KeyHandle handle) { return keys_.remove(handle); }
    // Closes `handle` and hands back its key; none when it was not open.
    std::optional<Key> take(KeyHandle handle)
    {
        const auto it = keys_.find(handle);
        if (it == keys_.end())
            return std::nullopt;
        Key key = std::move(*it);
        keys_.erase(it);
        return key;
    }

private:
    QHash<KeyHandle, Key> keys_;
    KeyHandle next_ = 0x100;
};

} // namespace platform
