#include "LinuxConfigStore.h"

#include "RegFile.h"
#include "StoreKeys.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace platform {

LinuxConfigStore::LinuxConfigStore()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString dirs = environment.value(QStringLiteral("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    configDirs_ = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    desktop_ = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    findExecutable_ = [](const QString &program) { return QStandardPaths::findExecutable(program); };
}

LinuxConfigStore::LinuxConfigStore(QStringList configDirs, QString desktop, FindExecutable findExecutable)
    : configDirs_(std::move(configDirs)), desktop_(std::move(desktop)), findExecutable_(std::move(findExecutable))
{
}

QString LinuxConfigStore::desktopTool(const QString &desktop, const FindExecutable &findExecutable)
{
    struct Tool {
        const char *desktop;
        const char *program;
        const char *arguments;
    };
    static const Tool tools[] = {
        {"GNOME", "gnome-control-center", " info-overview"},
        {"KDE", "kinfocenter", ""},
        {"XFCE", "xfce4-about", ""},
        {"X-CINNAMON", "cinnamon-settings", " info"},
        {"CINNAMON", "cinnamon-settings", " info"},
        {"MATE", "mate-system-monitor", " --show-system-tab"},
        {"LXQT", "lxqt-about", ""},
    };
    auto command = [&](const char *program, const char *arguments) -> QString {
        const QString path = findExecutable(QString::fromLatin1(program));
        if (path.isEmpty())
            return {};
        const QString quoted = path.contains(QLatin1Char(' ')) ? u'"' + path + u'"' : path;
        return quoted + QString::fromLatin1(arguments);
    };
    for (const QString &name : desktop.toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts))
        for (const Tool &tool : tools)
            if (name == QLatin1String(tool.desktop))
                if (QString found = command(tool.program, tool.arguments); !found.isEmpty())
                    return found;
    return command("hardinfo", "");
}

void LinuxConfigStore::reload()
{
    store_ = core::MemoryStore();
    // Later folders first, so that the earlier ones overwrite them.
    for (auto dir = configDirs_.crbegin(); dir != configDirs_.crend(); ++dir) {
        const QString path = *dir + QStringLiteral("/tarvelia/machine.reg");
        // Only an ordinary file: a FIFO or a device could block or never end.
        if (!QFileInfo(path).isFile())
            continue;
        QFile file(path);
        if (file.size() > kMaxRegFileSize || !file.open(QIODevice::ReadOnly))
            continue;
        core::readRegFile(file.read(kMaxRegFileSize), store_);
    }
    if (!store_.hasValue(core::store_keys::kToolKey, core::store_keys::kToolValue)) {
        const QString tool = desktopTool(desktop_, findExecutable_);
        if (!tool.isEmpty())
            store_.setText(core::store_keys::kToolKey, core::store_keys::kToolValue, tool);
    }
}

long LinuxConfigStore::openKey(core::KeyHandle root, const QByteArray &path, std::uint32_t options,
                               std::uint32_t access, core::KeyHandle &key)
{
    // A lookup starts with no key open: read the files afresh then.
    if (openHandles_ == 0)
        reload();
    const long result = store_.openKey(root, path, options, access, key);
    if (result == core::kStoreOk)
        ++openHandles_;
    return result;
}

long LinuxConfigStore::queryValue(core::KeyHandle key, const QByteArray &name, std::uint32_t &type,
                                  unsigned char *data, std::uint32_t &size)
{
    return store_.queryValue(key, name, type, data, size);
}

long LinuxConfigStore::closeKey(core::KeyHandle key)
{
    const long result = store_.closeKey(key);
    if (result == core::kStoreOk)
        --openHandles_;
    return result;
}

} // namespace platform
