// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/DescriptorReserve.h"

#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

bool canOpen()
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// A box that notes whether, while it is shown, a descriptor can be had.
class ProbeBoxes final : public platform::MessageBoxes {
public:
    void show(QWidget *, const QString &, int, const std::optional<QString> &) override { shown << canOpen(); }
    QList<bool> shown;
};

// Every descriptor number below the limit in use while it lives.
class TableFull {
public:
    TableFull()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        int highest = 2;
        for (int fd = 0; fd < 1024; ++fd)
            if (::fcntl(fd, F_GETFD) >= 0)
                highest = fd;
        struct rlimit full = saved_;
        full.rlim_cur = rlim_t(highest + 1);
        ::setrlimit(RLIMIT_NOFILE, &full);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            fillers_ << fd;
    }
    ~TableFull()
    {
        for (const int fd : fillers_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }

private:
    struct rlimit saved_ { };
    QList<int> fillers_;
};

} // namespace

class TestDescriptorReserve : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With every descriptor taken, a box still has some while it is shown,
    // and the reserve is whole again for the next one.
    void aBoxHasDescriptorsWhenNoneAreLeft()
    {
        platform::ReservedMessageBoxes<ProbeBoxes> boxes;
        QCOMPARE(boxes.reserve().held(), platform::kReservedDescriptors);
        {
            const TableFull full;
            QVERIFY(!canOpen());
            boxes.show(nullptr, QStringLiteral("text"), 0, std::nullopt);
            QVERIFY(!canOpen());
            boxes.show(nullptr, QStringLiteral("text"), 0, std::nullopt);
        }
        QCOMPARE(boxes.boxes().shown, (QList<bool>{true, true}));
        QCOMPARE(boxes.reserve().held(), platform::kReservedDescriptors);
    }
};

QTEST_APPLESS_MAIN(TestDescriptorReserve)
#include "tst_descriptorreserve.moc"
