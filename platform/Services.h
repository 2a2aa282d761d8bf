#pragma once

#include "Date.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

class QWidget;

// What the windows ask of the desktop. The windows receive one Services
// object at construction and never reach the desktop any other way, so
// tests can hand them recording fakes.
namespace platform {

// The one error type of the platform layer.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Today's local date, a whole day.
    virtual Date today() const = 0;
};

// Message box styles: the button and icon selection of the platform's box.
inline constexpr int kStyleOkOnly = 0;
inline constexpr int kStyleInformation = 64;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; returns when the user has closed the box. Without a title the
    // box bears the application title.
    virtual void show(QWidget *owner, const QString &text, int style,
                      const std::optional<QString> &title = std::nullopt) = 0;
};

// Show commands of the shell's open operation.
inline constexpr int kShowNormal = 1;
inline constexpr int kShow = 5;

class Shell {
public:
    virtual ~Shell() = default;
    // Hands `target` to the desktop's default handler. Owner, verb and show
    // command only mean something where the desktop has them. The result is
    // never examined by the callers, so there is none.
    virtual void open(QWidget *owner, const QString &verb, const QString &target,
                      const QString &parameters, const QString &directory,
                      int showCommand) = 0;
};

// The system configuration store, shaped like the registry calls the
// launcher is written against: result codes, handles, caller's buffers.
using KeyHandle = std::uint32_t;
inline constexpr KeyHandle kLocalMachine = 0x80000002u;
inline constexpr long kStoreOk = 0;
inline constexpr long kStoreNotFound = 2;
inline constexpr long kStoreMoreData = 234;
inline constexpr std::uint32_t kTypeText = 1;
inline constexpr std::uint32_t kTypeExpandText = 2;
inline constexpr std::uint32_t kTypeBinary = 3;
inline constexpr std::uint32_t kTypeNumber = 4;

class ConfigStore {
public:
    virtual ~ConfigStore() = default;
    // Key paths and value names are narrow text (see narrow()).
    virtual long openKey(KeyHandle root, const QByteArray &path, std::uint32_t options,
                         std::uint32_t access, KeyHandle &key) = 0;
    // `size` holds the buffer's length on entry and the data's length on a
    // successful return; data longer than the buffer fails with kStoreMoreData.
    virtual long queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type,
                            unsigned char *data, std::uint32_t &size) = 0;
    virtual long closeKey(KeyHandle key) = 0;
};

class Files {
public:
    virtual ~Files() = default;
    // The file's name when `path` names an existing ordinary file, else "".
    virtual QString findFile(const QString &path) = 0;
};

// Window style of a started program: shown normally and given the focus.
inline constexpr int kWindowNormalFocus = 1;

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the command and returns without waiting; throws PlatformError
    // when it cannot be started.
    virtual void launch(const QString &command, int windowStyle) = 0;
};

struct Services {
    Clock &clock;
    MessageBoxes &messages;
    Shell &shell;
    ConfigStore &store;
    Files &files;
    Launcher &launcher;
};

// Text crossing into the store is narrow text in the system's code page,
// which is UTF-8 on Linux.
QByteArray narrow(const QString &text);
QString wide(const QByteArray &text);

} // namespace platform
