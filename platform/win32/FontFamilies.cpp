// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FontFamilies.h"

namespace platform {

// Windows resolves its own family aliases inside Qt's font database.
QString resolveFamilyAlias(const QString &family) { return family; }

// Qt draws Windows' own fonts there: no fontconfig to load.
void loadFontConfiguration() { }

} // namespace platform
