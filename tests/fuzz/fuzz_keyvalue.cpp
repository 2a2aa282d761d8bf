// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: GetKeyValue and StartSysInfo over a store that answers with
// whatever result codes, types, sizes and bytes the input says, including
// answers no well-behaved store gives (a size past the buffer).
#include "about_window/frmAbout.h"
#include "tests/fuzz/WidgetApplication.h"
#include "tests/support/FakeServices.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

class ScriptedStore final : public platform::ConfigStore {
public:
    ScriptedStore(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) { }

    long openKey(platform::KeyHandle, const QByteArray &, std::uint32_t, std::uint32_t,
                 platform::KeyHandle &key) override
    {
        if (take() % 4 == 0)
            return platform::kStoreNotFound;
        key = platform::KeyHandle(0x100 + ++open_);
        return platform::kStoreOk;
    }
    long queryValue(platform::KeyHandle, const QByteArray &, std::uint32_t &type, unsigned char *buffer,
                    std::uint32_t &size) override
    {
        const std::uint8_t mode = take();
        if (mode % 5 == 0)
            return platform::kStoreNotFound;
        type = take() % 12;
        std::uint32_t length = std::uint32_t(take()) | std::uint32_t(take()) << 8;
        if (mode % 5 == 1)
            length %= 8; // short values are the interesting ones
        const std::uint32_t copied = std::min<std::uint32_t>(length, size);
        for (std::uint32_t i = 0; i < copied; ++i)
            buffer[i] = take();
        if (length > size && mode % 5 != 2) {
            size = length;
            return platform::kStoreMoreData;
        }
        size = length; // mode 2: reports success with a size past the buffer
        return platform::kStoreOk;
    }
    long closeKey(platform::KeyHandle) override
    {
        --open_;
        return platform::kStoreOk;
    }
    int open() const { return open_; }

private:
    std::uint8_t take() { return pos_ < size_ ? data_[pos_++] : 0; }
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int open_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureWidgetApplication();
    {
        fakes::Services fakes(core::Date(0.0));
        ScriptedStore store(data, size);
        platform::Services services{fakes.clock, fakes.messages, fakes.shell, store, fakes.files, fakes.launcher};
        frmAbout about(services, nullptr);
        QString value = QStringLiteral("before");
        try {
            about.GetKeyValue(platform::kLocalMachine, QStringLiteral("k"), QStringLiteral("v"), value);
        } catch (const std::invalid_argument &) {
            // the one error GetKeyValue lets through: an empty value
        }
        if (store.open() != 0)
            __builtin_trap(); // a key left open
    }
    {
        fakes::Services fakes(core::Date(0.0));
        ScriptedStore store(data, size);
        platform::Services services{fakes.clock, fakes.messages, fakes.shell, store, fakes.files, fakes.launcher};
        fakes.files.existing = {QStringLiteral("\\MSINFO32.EXE")};
        fakes.launcher.startable = {QStringLiteral("\\MSINFO32.EXE")};
        frmAbout about(services, nullptr);
        about.StartSysInfo(); // must never throw
        if (fakes.messages.shown.size() + fakes.launcher.launched.size() != 1)
            __builtin_trap(); // every click ends in exactly one launch or one message
    }
    return 0;
}
