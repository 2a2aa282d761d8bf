// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: store bytes in a machine.reg, read by the Linux store, looked
// up by the About window's launcher and decided by the Linux launcher over a
// scratch file system, up to the bytes that would reach exec.
//
// '@' in the input stands for the scratch folder. A comment line ";@" and
// three bytes picks the world: the desktop, which desktop tools are
// installed, and what stands where the store file should (nothing, a pipe,
// a link loop, a file anyone may write, no descriptor left...).
//
// Whatever the bytes: a click ends in exactly one start or one message; the
// command the launcher gets is exactly the bytes the store holds; and the
// program that would start is exactly the file those bytes name.
#include "about_window/frmAbout.h"
#include "platform/linux/LaunchPlan.h"
#include "platform/linux/LinuxConfigStore.h"
#include "platform/linux/LocalPrograms.h"
#include "platform/linux/StoreFile.h"
#include "platform/store/StoreKeys.h"
#include "platform/store/StoreText.h"
#include "tests/fuzz/WidgetApplication.h"
#include "tests/support/FakeServices.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StoreReading.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kPrograms = "\xCF\xF0\xEE\xE3"; // «Прог» in Windows-1251
const QByteArray kLookAlike = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";

const char *const kDesktops[] = {"",           "GNOME",    "ubuntu:GNOME", "KDE",  "XFCE",
                                 "X-Cinnamon", "CINNAMON", "MATE",         "LXQt", "Openbox"};
const char *const kTools[] = {"gnome-control-center", "gnome-system-panel.desktop", "kinfocenter", "xfce4-about",
                              "cinnamon-settings",    "mate-system-monitor",        "lxqt-about",  "hardinfo2"};

enum Place { Ordinary, Vanished, OpenFile, OpenFolder, Pipe, Folder, Loop, Oversized, Repeated, NoDescriptors, Places };

bool writeBytes(const QByteArray &path, const QByteArray &bytes, mode_t mode)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::fchmod(fd, mode) == 0 && ::close(fd) == 0 && written;
}

// The scratch file system's calls by path; failures show in what the
// target then reads.
void makeFolder(const QByteArray &path, mode_t mode) { ::mkdir(path.constData(), mode); }
void makePipe(const QByteArray &path, mode_t mode) { ::mkfifo(path.constData(), mode); }
void makeLink(const QByteArray &target, const QByteArray &path) { ::symlink(target.constData(), path.constData()); }
void setMode(const QByteArray &path, mode_t mode) { ::chmod(path.constData(), mode); }
void removeEntry(const QByteArray &path)
{
    ::unlink(path.constData());
    ::rmdir(path.constData());
}

// The scratch file system, made once: programs (some executable), folders
// holding MSINFO32.EXE, names in Windows-1251 beside names that decode to
// the same text, the desktop tools, and the store's folders.
struct Scratch {
    testing::ScratchDir dir;
    QByteArray root = QFile::encodeName(dir.path());
    QByteArray bin = root + "/bin";
    QByteArray store = root + "/xdg/tarvelia/machine.reg";

    Scratch()
    {
        for (const char *folder :
             {"/bin", "/opt", "/opt/my tools", "/opt/tools", "/xdg", "/xdg/tarvelia", "/xdg2", "/xdg2/tarvelia"})
            makeFolder(root + folder, 0755);
        makeFolder(root + "/opt/" + kPrograms + "-folder", 0755);
        makeFolder(root + "/opt/" + kLookAlike + "-folder", 0755);
        makeLink(root + "/xdg", root + "/xdg-again");
        const QByteArray script = "#!/bin/sh\n";
        for (const auto &[path, mode] : std::initializer_list<std::pair<QByteArray, mode_t>>{
                 {"/opt/my", 0755},
                 {"/opt/my tools/tool", 0755},
                 {"/opt/my tools/plain", 0644},
                 {"/opt/my tools/MSINFO32.EXE", 0644},
                 {"/opt/tools/MSINFO32.EXE", 0755},
                 {"/opt/" + kPrograms, 0755},
                 {"/opt/" + kLookAlike, 0755},
                 {"/opt/my\xC2\xA0", 0755},
                 {"/opt/" + kPrograms + "-folder/MSINFO32.EXE", 0755},
                 {"/opt/" + kLookAlike + "-folder/MSINFO32.EXE", 0755},
                 {"/bin/rec", 0755},
                 {"/bin/hardinfo", 0755},
             })
            writeBytes(root + path, script, mode);
        for (const char *tool : kTools)
            writeBytes(bin + '/' + tool, script, 0755);
        writeBytes(root + "/xdg2/tarvelia/machine.reg",
                   "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n\"MSINFO\"=\"" + root
                       + "/opt/tools\"\n",
                   0644);
        // Bare names are sought on PATH, never in the folder we run in.
        qputenv("PATH", ".:" + bin);
    }
    ~Scratch() { removeEntry(store); }
};

Scratch &scratch()
{
    static Scratch made;
    return made;
}

struct World {
    QString desktop;
    unsigned installed = 0xFFu; // bits of kTools
    bool hardinfo = true;
    Place place = Ordinary;
};

World worldOf(const QByteArray &input)
{
    World world{QStringLiteral("GNOME")};
    const qsizetype line = input.startsWith(";@") ? 0 : input.indexOf("\n;@");
    const qsizetype at = line == 0 ? 2 : line + 3;
    if (line < 0 || at + 3 > input.size())
        return world;
    const auto byte = [&](int i) { return uchar(input[at + i]); };
    world.desktop = QString::fromLatin1(kDesktops[byte(0) % std::size(kDesktops)]);
    world.hardinfo = !(byte(0) & 0x80u);
    world.installed = byte(1);
    world.place = Place(byte(2) % Places);
    return world;
}

// Clears whatever stands where the store file goes, then puts there what
// the world says; the folders the store reads.
QStringList placeStore(const QByteArray &text, Place place)
{
    Scratch &s = scratch();
    removeEntry(s.store);
    setMode(s.root + "/xdg", 0755);
    const QString xdg = QFile::decodeName(s.root + "/xdg");
    switch (place) {
    case Vanished: return {xdg};
    case Pipe: makePipe(s.store, 0644); return {xdg};
    case Folder: makeFolder(s.store, 0755); return {xdg};
    case Loop: makeLink(s.store, s.store); return {xdg};
    case Oversized: writeBytes(s.store, text + "\n;" + QByteArray(platform::kMaxRegFileSize, 'x'), 0644); return {xdg};
    case OpenFile: writeBytes(s.store, text, 0666); return {xdg};
    case OpenFolder:
        writeBytes(s.store, text, 0644);
        setMode(s.root + "/xdg", 0777);
        return {xdg};
    case Repeated:
        writeBytes(s.store, text, 0644);
        return {xdg, QStringLiteral("relative"), xdg, QFile::decodeName(s.root + "/xdg-again"),
                QFile::decodeName(s.root + "/xdg2")};
    default: writeBytes(s.store, text, 0644); return {xdg};
    }
}

class ScratchLauncher final : public platform::Launcher {
public:
    void launch(const QString &command, int) override
    {
        const auto exact = platform::exactLaunch(command, platform::localProgramFiles());
        if (!exact)
            throw platform::PlatformError("nothing to start");
        commands << command;
        started << *exact;
    }
    QStringList commands;
    QList<platform::ExactLaunch> started;
};

bool isExecutable(const QByteArray &path)
{
    struct stat facts { };
    return ::stat(path.constData(), &facts) == 0 && S_ISREG(facts.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// The file a name in a command leads to: on PATH (the scratch bin) for a
// bare name, from the folder we run in for a relative one.
QByteArray resolved(const QByteArray &name)
{
    if (!name.contains('/'))
        return scratch().bin + '/' + name;
    return name.startsWith('/') ? name : QFile::encodeName(QDir::currentPath()) + '/' + name;
}

// The rule, on bytes: the command (a C string, backslashes as separators,
// spaces and tabs around it dropped) is the program's path whole, or the
// path in the quotes it begins with.
bool namesExactly(QByteArray command, const QByteArray &program)
{
    if (const qsizetype nul = command.indexOf('\0'); nul >= 0)
        command.truncate(nul);
    QByteArray text = command.replace('\\', '/');
    while (text.startsWith(' ') || text.startsWith('\t'))
        text.remove(0, 1);
    while (text.endsWith(' ') || text.endsWith('\t'))
        text.chop(1);
    if (!text.startsWith('"'))
        return program == resolved(text);
    const qsizetype close = text.indexOf('"', 1);
    return close > 1 && program == resolved(text.mid(1, close - 1));
}

// The text the launcher must have been given: the store's bytes as
// GetKeyValue reads them.
std::optional<QByteArray> storedCommand(platform::ConfigStore &store)
{
    const auto text = [](const testing::Read &r) -> std::optional<QByteArray> {
        if (r.result != platform::kStoreOk || r.data.isEmpty())
            return std::nullopt;
        if (r.type == platform::kTypeNumber && r.data.size() == 4)
            return QByteArray::number(quint32(uchar(r.data[0])) | quint32(uchar(r.data[1])) << 8
                                      | quint32(uchar(r.data[2])) << 16 | quint32(uchar(r.data[3])) << 24);
        return r.data.endsWith('\0') ? r.data.chopped(1) : r.data;
    };
    const testing::Read first = testing::readValue(store, platform::kToolKey, platform::kToolValue);
    if (first.result == platform::kStoreOk)
        return text(first);
    if (const auto folder = text(testing::readValue(store, platform::kFolderKey, platform::kFolderValue)))
        return *folder + "\\MSINFO32.EXE";
    return std::nullopt;
}

// No descriptor left while it lives.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        struct rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~DescriptorsUsedUp() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    struct rlimit saved_ { };
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureWidgetApplication();
    Scratch &s = scratch();
    QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const World world = worldOf(text);
    text.replace('@', s.root);
    const QStringList dirs = placeStore(text, world.place);

    const auto installed = [&world](const QString &name) {
        for (std::size_t i = 0; i < std::size(kTools); ++i)
            if (name == QLatin1String(kTools[i]))
                return bool(world.installed & (1u << i));
        return name == QLatin1String("hardinfo") && world.hardinfo;
    };
    platform::LinuxConfigStore store(
        dirs, world.desktop,
        [&](const QString &program) { return installed(program) ? platform::findOnPath(program) : QString(); },
        installed);
    fakes::Services fakes(core::Date(0.0));
    platform::LocalFiles files;
    ScratchLauncher launcher;
    platform::Services services{fakes.clock, fakes.messages, fakes.shell, store, files, launcher};
    {
        frmAbout about(services, nullptr);
        std::optional<DescriptorsUsedUp> usedUp; // for the click
        if (world.place == NoDescriptors)
            usedUp.emplace();
        about.StartSysInfo(); // must never throw
    }

    if (fakes.messages.shown.size() + launcher.started.size() != 1)
        __builtin_trap(); // one start or one message
    if (launcher.started.isEmpty())
        return 0;
    const std::optional<QByteArray> command = platform::exactNarrow(launcher.commands.first());
    if (!command || command != storedCommand(store))
        __builtin_trap(); // the launcher got other bytes than the store holds
    const QByteArray &program = launcher.started.first().program;
    if (!isExecutable(program) || !namesExactly(*command, program))
        __builtin_trap(); // another program than the bytes name
    return 0;
}
