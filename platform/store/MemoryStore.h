// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/store/ConfigStore.h"
#include "platform/store/HandleTable.h"
#include "platform/store/StoreText.h"

#include <QHash>
#include <QMap>

#include <utility>
#include <vector>

namespace platform {

// A configuration store held in memory. Key paths and value names compare
// without regard to case, as in the registry; a key exists when it holds
// values or has a key below it.
class MemoryStore : public ConfigStore {
public:
    struct Value {
        std::uint32_t type = kTypeText;
        QByteArray data;
    };

    // Sets many values of one key in a row: its path normalised once, the
    // values stored together when it goes (the key is made only if it
    // holds one), so the table grows once rather than step by step.
    class KeyWriter {
    public:
        KeyWriter(MemoryStore &store, const QString &path) : store_(store), path_(normalisedPath(path)) { }
        ~KeyWriter();
        KeyWriter(const KeyWriter &) = delete;
        KeyWriter &operator=(const KeyWriter &) = delete;
        void set(QString name, Value value) { pending_.emplace_back(std::move(name), std::move(value)); }

    private:
        MemoryStore &store_;
        QString path_;
        std::vector<std::pair<QString, Value>> pending_; // in file order: the last of a name wins
    };

    // `path` is the key path below HKEY_LOCAL_MACHINE, backslash-separated.
    void setValue(const QString &path, const QString &name, const Value &value);
    void setText(const QString &path, const QString &name, const QString &text);
    bool hasValue(const QString &path, const QString &name) const;
    bool isEmpty() const { return keys_.isEmpty(); }
    // Takes every value of `other`, over any of the same name here.
    void merge(const MemoryStore &other);

    long openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 KeyHandle &key) override;
    long queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    long closeKey(KeyHandle key) override;

    static QString normalisedPath(const QString &path);

private:
    bool keyExists(const QString &path) const;

    QMap<QString, QHash<QString, Value>> keys_; // normalised path -> folded name -> value
    HandleTable<QString> handles_;              // -> normalised path
};

} // namespace platform
