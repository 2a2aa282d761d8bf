// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/FontconfigLoad.h"

#include "platform/FontFamilies.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// The releases whose own start was compared with this one: the same files
// read, the same cache folders, the same fonts listed and matched
// (tst_fontconfigload). Any other release starts the usual way.
constexpr std::array kComparedReleases{21401}; // 2.14.1

bool namesCacheFolder(FcConfig *config)
{
    FcStrList *folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool named = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return named;
}

// What fontconfig writes to the standard error meanwhile, kept: its
// messages are shown once the load is known to stand, and dropped where
// fontconfig's own start is left to build the configuration, which prints
// them itself. Qt's messages wait for the load meanwhile.
class HeldMessages {
public:
    HeldMessages()
        : held_(memfd_create("fontconfig-messages", MFD_CLOEXEC)), saved_(held_ >= 0 ? dup(STDERR_FILENO) : -1)
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(held_, STDERR_FILENO);
        }
    }
    ~HeldMessages()
    {
        restore();
        if (held_ >= 0)
            close(held_);
    }
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    void show()
    {
        restore();
        if (held_ < 0 || lseek(held_, 0, SEEK_SET) != 0)
            return;
        char buffer[4096];
        for (ssize_t got; (got = read(held_, buffer, sizeof buffer)) > 0;)
            for (ssize_t done = 0, wrote; done < got; done += wrote)
                if ((wrote = write(STDERR_FILENO, buffer + done, size_t(got - done))) <= 0)
                    return;
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    int held_;
    int saved_;
};

} // namespace

bool ownFontconfigLoadApplies(int fontconfigVersion, bool debugRequested)
{
    return !debugRequested
        && std::find(kComparedReleases.begin(), kComparedReleases.end(), fontconfigVersion) != kComparedReleases.end();
}

FcConfig *loadFontconfigWithoutTemplates()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return nullptr;
    HeldMessages messages;
    // A null name is the default file, as fontconfig's start reads it
    // (FONTCONFIG_FILE, else fonts.conf in FONTCONFIG_PATH or the system's).
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !namesCacheFolder(config) || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    messages.show();
    return config;
}

namespace {

void loadFontConfiguration()
{
    FcConfig *config = loadFontconfigWithoutTemplates();
    if (!config)
        return; // the toolkit's FcInit builds it, warnings and all
    // Current from here on: the toolkit's FcInit then finds it loaded.
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
}

// What Qt changes of the process as it starts, done or readied before the
// load reads it from another thread: the locale, which Qt sets from the
// environment first; the launcher's start-up tokens, which Qt takes out of
// the environment as it connects to the display. Put last, their removal
// shifts no entry the load may be reading.
void readyForQtsStart()
{
    std::setlocale(LC_ALL, "");
    char **last = environ;
    while (*last)
        ++last;
    for (const std::string_view token : {"DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN="})
        for (char **entry = environ; entry < last; ++entry)
            if (std::string_view(*entry).starts_with(token)) {
                std::swap(*entry, *--last);
                break;
            }
}

// Qt's messages while a load runs, and the handler they go on to after it.
std::atomic<bool> loading{false};
QtMessageHandler passOn = nullptr;
thread_local bool onTheLoader = false;

void afterTheLoad(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!onTheLoader)
        loading.wait(true);
    if (passOn)
        passOn(type, context, message);
}

} // namespace

struct FontConfigurationLoad::Loader {
    std::thread thread;
};

FontConfigurationLoad::FontConfigurationLoad()
{
    // fontconfig's start prints FC_DEBUG's value when it is set at all.
    if (ownFontconfigLoadApplies(FcGetVersion(), std::getenv("FC_DEBUG") != nullptr))
        start(loadFontConfiguration);
}

FontConfigurationLoad::FontConfigurationLoad(void (*load)()) { start(load); }

void FontConfigurationLoad::start(void (*load)())
{
    readyForQtsStart();
    loader_ = std::make_unique<Loader>();
    loading = true;
    passOn = qInstallMessageHandler(afterTheLoad);
    loader_->thread = std::thread([load] {
        onTheLoader = true;
        load();
        loading = false;
        loading.notify_all();
    });
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    if (!loader_)
        return;
    loader_->thread.join();
    qInstallMessageHandler(passOn);
}

} // namespace platform
