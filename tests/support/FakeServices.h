// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Services.h"
#include "platform/store/MemoryStore.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

// Recording stand-ins for the desktop, so tests can fix "today" and read
// exactly what the windows asked of the desktop.
namespace fakes {

// The stored date answers today() until set() replaces it, so a test can move the day on while the
// code under test keeps the same clock.
class Clock final : public platform::Clock {
public:
    explicit Clock(core::Date today) : today_(today) { }
    core::Date today() const override { return today_; }
    void set(core::Date today) { today_ = today; }

private:
    core::Date today_;
};

struct Message {
    // This pointer turns null if the widget is destroyed, so a test may look at old messages after
    // their window has gone.
    QPointer<QWidget> owner;
    QString text;
    int style = -1;
    std::optional<QString> title;
};

class MessageBoxes final : public platform::MessageBoxes {
public:
    void show(QWidget *owner, const QString &text, int style, const std::optional<QString> &title) override
    {
        // The message is recorded before the callback runs, so whileShown finds it as the last
        // entry, and a box shown from inside the callback lands after it.
        shown.append({owner, text, style, title});
        if (whileShown)
            whileShown();
    }
    QList<Message> shown;
    std::function<void()> whileShown; // runs "inside" the modal box
};

struct ShellRequest {
    QPointer<QWidget> owner;
    // Taken at the time of the call, this tells a request made without an owner from one whose
    // owner has been destroyed since, as both leave the pointer null.
    bool hadOwner = false;
    QString verb, target, parameters, directory;
    int showCommand = -1;
};

class Shell final : public platform::Shell {
public:
    void open(QWidget *owner, const QString &verb, const QString &target, const QString &parameters,
              const QString &directory, int showCommand) override
    {
        requests.append({owner, owner != nullptr, verb, target, parameters, directory, showCommand});
    }
    QList<ShellRequest> requests;
};

struct OpenCall {
    platform::KeyHandle root;
    QByteArray path;
    std::uint32_t options;
    std::uint32_t access;
};

class Store final : public platform::MemoryStore {
public:
    long openKey(platform::KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 platform::KeyHandle &key) override
    {
        opens.append({root, path, options, access});
        const long result = MemoryStore::openKey(root, path, options, access, key);
        // The comparison adds 1 on success and 0 otherwise, so a refused open needs no matching
        // close.
        openKeys += result == platform::kStoreOk;
        return result;
    }
    long queryValue(platform::KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override
    {
        // The size is noted before the base call because it is passed by reference and may come
        // back changed; this keeps the buffer size the caller offered.
        bufferSizes.append(size);
        return MemoryStore::queryValue(key, name, type, data, size);
    }
    long closeKey(platform::KeyHandle key) override
    {
        const long result = MemoryStore::closeKey(key);
        openKeys -= result == platform::kStoreOk;
        return result;
    }
    QList<OpenCall> opens;
    QList<std::uint32_t> bufferSizes;
    int openKeys = 0; // opened through the interface and not closed
};

class Files final : public platform::Files {
public:
    QString findFile(const QString &path) override
    {
        asked.append(path);
        // This is tested before the existing set, so a path in both throws. The path is in the
        // asked list either way.
        if (failOn.contains(path))
            throw platform::PlatformError("file test failed");
        if (!existing.contains(path))
            return {};
        // The name is what follows the last separator of either kind: "C:\a/b.txt" gives "a/b.txt"
        // after the first cut and "b.txt" after the second.
        return path.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    }
    QSet<QString> existing;
    QSet<QString> failOn;
    QStringList asked;
};

class Launcher final : public platform::Launcher {
public:
    void launch(const QString &command, int windowStyle) override
    {
        // A refused command throws before anything is recorded, so the launched and styles lists
        // stay the same length and match by index.
        if (command.isEmpty() || !startable.contains(command))
            throw platform::PlatformError("cannot start");
        launched.append(command);
        styles.append(windowStyle);
    }
    QSet<QString> startable;
    QStringList launched;
    QList<int> styles;
};

struct Services {
    explicit Services(core::Date today) : clock(today) { }
    Clock clock;
    MessageBoxes messages;
    Shell shell;
    Store store;
    Files files;
    Launcher launcher;
    // Members are constructed in the order they are declared, so this stays last, after the fakes
    // it is given.
    platform::Services services{clock, messages, shell, store, files, launcher};
};

} // namespace fakes
