// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/MemoryStore.h"

#include <cstring>

namespace platform {

// Keeps a sorted map of keys, each with a hash of its values, under case-folded paths and names.
// Values come in through setValue(), setText(), merge() and KeyWriter. A reader calls openKey()
// for a handle, passes it to queryValue() and ends it with closeKey(). The handle stands for the
// path, not for the values, so a query sees the map as it is at that moment.
QString MemoryStore::normalisedPath(const QString &path)
{
    // Leading, trailing and doubled backslashes vanish: "\SOFTWARE\\Foo\" becomes "software\foo".
    QStringList parts = path.toCaseFolded().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

void MemoryStore::setValue(const QString &path, const QString &name, const Value &value)
{
    keys_[normalisedPath(path)].insert(name.toCaseFolded(), value);
}

MemoryStore::KeyWriter::~KeyWriter()
{
    // Without this, operator[] below would create a key that holds nothing.
    if (pending_.empty())
        return;
    QHash<QString, Value> &values = store_.keys_[path_];
    values.reserve(values.size() + qsizetype(pending_.size()));
    for (auto &[name, value] : pending_)
        values.emplace(std::move(name).toCaseFolded(), std::move(value));
}

void MemoryStore::setText(const QString &path, const QString &name, const QString &text)
{
    // The stored length counts the closing NUL: "abc" takes 4 bytes.
    QByteArray data = narrow(text);
    data.append('\0');
    setValue(path, name, {kTypeText, data});
}

void MemoryStore::merge(const MemoryStore &other)
{
    for (auto key = other.keys_.cbegin(); key != other.keys_.cend(); ++key) {
        QHash<QString, Value> &values = keys_[key.key()];
        for (auto value = key->cbegin(); value != key->cend(); ++value)
            values.insert(value.key(), value.value());
    }
}

bool MemoryStore::hasValue(const QString &path, const QString &name) const
{
    const auto key = keys_.constFind(normalisedPath(path));
    return key != keys_.cend() && key->contains(name.toCaseFolded());
}

bool MemoryStore::keyExists(const QString &path) const
{
    // Expects a normalised path; the empty one is the root, there even in an empty store.
    if (path.isEmpty() || keys_.contains(path))
        return true;
    // A key below it sorts at or after "path\", even when a sibling such as
    // "path location" sorts between the two.
    const QString below = path + QLatin1Char('\\');
    const auto it = keys_.lowerBound(below);
    return it != keys_.cend() && it.key().startsWith(below);
}

long MemoryStore::openKey(KeyHandle root, const QByteArray &path, std::uint32_t, std::uint32_t, KeyHandle &key)
{
    const QString normalised = normalisedPath(wide(path));
    if (root != kLocalMachine || !keyExists(normalised))
        return kStoreNotFound;
    key = handles_.open(normalised);
    return kStoreOk;
}

long MemoryStore::queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                             std::uint32_t &size)
{
    const QString *const path = handles_.find(key);
    if (!path)
        return kStoreNotFound;
    const auto values = keys_.constFind(*path);
    // A key that exists only through the keys below it opens, but has no values of its own.
    if (values == keys_.cend())
        return kStoreNotFound;
    const auto value = values->constFind(wide(name).toCaseFolded());
    if (value == values->cend())
        return kStoreNotFound;
    type = value->type;
    const auto length = std::uint32_t(value->data.size());
    // The buffer stays untouched here, though `type` is already set: 10 bytes against a limit of 4
    // return with `size` at 10.
    if (length > size) {
        size = length;
        return kStoreMoreData;
    }
    // memcpy() must not be given a null pointer, even for no bytes.
    if (length > 0)
        std::memcpy(data, value->data.constData(), length);
    size = length;
    return kStoreOk;
}

long MemoryStore::closeKey(KeyHandle key) { return handles_.close(key) ? kStoreOk : kStoreNotFound; }

} // namespace platform
