// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/store/MemoryStore.h"

#include <QByteArray>

#include <functional>

namespace platform {

// Reads the text of a registry export ("REGEDIT4" or "Windows Registry
// Editor Version 5.00"; UTF-8, or UTF-16LE with its byte-order mark) into
// the store: keys under HKEY_LOCAL_MACHINE only. What cannot be parsed is
// left out; the rest of the file still counts. Returns false when the file
// is not a registry export at all. With `keep`, only the values of the keys
// it accepts (given as written in the file) are stored.
using KeyFilter = std::function<bool(const QString &key)>;
bool readRegFile(const QByteArray &bytes, MemoryStore &store, const KeyFilter &keep = {});

} // namespace platform
