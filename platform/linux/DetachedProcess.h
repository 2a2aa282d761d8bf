// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>

namespace platform {

// Starts `program` (a path, exactly these bytes) with `arguments` and returns
// once it runs, without waiting for it: in a session of its own, with only
// descriptors 0-2, no signal blocked or ignored, and no zombie left behind.
// Throws PlatformError when it cannot be started.
void startDetached(const QByteArray &program, const QList<QByteArray> &arguments);

} // namespace platform
