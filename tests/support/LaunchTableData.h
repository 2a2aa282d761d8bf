// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// The launch table as a QtTest data table, so that each system's test reads
// the rows in the same columns.
#include "tests/support/LaunchTable.h"

#include <QTest>

namespace testing {

inline void addLaunchTableRows()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    for (const LaunchRow &row : launchTable())
        QTest::newRow(row.name) << row.files << row.command << row.started << row.arguments << row.path;
}

} // namespace testing
