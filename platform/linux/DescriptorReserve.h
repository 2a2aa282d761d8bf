// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/MessageBoxes.h"

#include <vector>

namespace platform {

// A few descriptors taken at start-up, before any window exists, and let
// go while a message box is shown. A click that failed because the process
// ran out of descriptors ends in a box, and the box's window needs one:
// Qt's X connection breaks for good when the shared-memory image it asks
// the server for arrives with no free descriptor to hold it.
class DescriptorReserve {
public:
    explicit DescriptorReserve(int count);
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve &) = delete;
    DescriptorReserve &operator=(const DescriptorReserve &) = delete;

    void release();
    // Takes back what it can; fewer when others have taken the room since.
    void retake();
    int held() const { return int(fds_.size()); }

private:
    int count_;
    std::vector<int> fds_;
};

inline constexpr int kReservedDescriptors = 4;

// Message boxes that have the reserve's descriptors while they are shown.
template <typename Boxes> class ReservedMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget *owner, const QString &text, int style, const std::optional<QString> &title) override
    {
        struct Retake {
            DescriptorReserve &reserve;
            ~Retake() { reserve.retake(); }
        } retake{reserve_};
        reserve_.release();
        boxes_.show(owner, text, style, title);
    }
    Boxes &boxes() { return boxes_; }
    const DescriptorReserve &reserve() const { return reserve_; }

private:
    Boxes boxes_;
    DescriptorReserve reserve_{kReservedDescriptors};
};

} // namespace platform
