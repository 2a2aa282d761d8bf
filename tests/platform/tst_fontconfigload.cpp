// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The configuration built without the templates folder against the one
// fontconfig's own start builds, in the same environment: the same files,
// folders and fonts, and the same answers to the questions the windows ask.
#include "platform/FontFamilies.h"
#include "platform/linux/FontconfigLoad.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct ConfigFree {
    // Each pointer held this way owns one reference, which is given back here. unique_ptr does not
    // call this for a null pointer, so a load that returns nothing needs no special case.
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;

struct PatternFree {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const QString kFixtures = QStringLiteral(TARVELIA_FIXTURES);

// Takes over the list and frees it, so a caller passes the result of a fontconfig getter straight
// in and must not use it again. The items belong to the list, so each is copied before
// FcStrListDone. A null list gives an empty result.
QStringList strings(FcStrList *list)
{
    QStringList result;
    if (!list)
        return result;
    while (const FcChar8 *item = FcStrListNext(list))
        result.append(QString::fromUtf8(reinterpret_cast<const char *>(item)));
    FcStrListDone(list);
    return result;
}

// FcNameUnparse hands over a newly allocated string, which is copied and then released with
// FcStrFree. The pattern stays the caller's.
QString unparsed(FcPattern *pattern)
{
    FcChar8 *text = FcNameUnparse(pattern);
    const QString result = QString::fromUtf8(reinterpret_cast<const char *>(text));
    FcStrFree(text);
    return result;
}

// Every font with all its properties, in a stable order.
QStringList fonts(FcFontSet *set)
{
    QStringList result;
    // A null set counts as an empty one, since a configuration may have no set of the kind asked
    // for. The set is not freed here: one from FcConfigGetFonts belongs to its configuration,
    // while the one from FcFontList is destroyed by the caller.
    for (int i = 0; set && i < set->nfont; ++i)
        result.append(unparsed(set->fonts[i]));
    // Two loads may scan folders in a different order, which is no difference in the fonts found.
    // Sorting keeps that out of the comparison.
    result.sort();
    return result;
}

// What the windows see of a configuration for one pattern: the fonts listed
// by name, the face matched (with the rendering settings the rules add)
// and the fallback faces in order.
struct Answers {
    QStringList listed;
    QString matched;
    QStringList fallbacks;
};

// Puts one pattern to a configuration in three ways: list, match and sort. Passing the
// configuration explicitly to each call keeps the process's current one out of the answers.
Answers answers(FcConfig *config, const QByteArray &name)
{
    Answers result;
    const Pattern query(FcNameParse(reinterpret_cast<const FcChar8 *>(name.constData())));
    // The object set limits each listed font to these four properties. The arguments are variadic,
    // so the closing null is what ends them.
    FcObjectSet *wanted = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, nullptr);
    FcFontSet *listed = FcFontList(config, query.get(), wanted);
    result.listed = fonts(listed);
    FcFontSetDestroy(listed);
    FcObjectSetDestroy(wanted);

    // Substitution edits a pattern in place, so it works on a copy and leaves the parsed query as
    // it was.
    const Pattern pattern(FcPatternDuplicate(query.get()));
    // fontconfig expects both substitutions before a match or sort, in this order: the
    // configuration's rules first, then defaults for whatever they left unset. Without them the
    // aliases and rendering rules would not show in the answers.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult outcome = FcResultNoMatch;
    const Pattern match(FcFontMatch(config, pattern.get(), &outcome));
    result.matched = match ? unparsed(match.get()) : QString();
    // FcTrue trims the list: a font that adds no characters to those before it is dropped. The
    // order is the fallback order, so unlike the listed fonts these are not sorted by name.
    FcFontSet *sorted = FcFontSort(config, pattern.get(), FcTrue, nullptr, &outcome);
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcChar8 *file = nullptr;
        // The string belongs to the font's pattern and is copied before the set is destroyed. If a
        // font has no file, the pointer stays null and gives an empty entry.
        FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file);
        result.fallbacks.append(QString::fromUtf8(reinterpret_cast<const char *>(file)));
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return result;
}

// Sets environment variables for one scope, restoring them after.
class Environment {
public:
    explicit Environment(const QList<std::pair<QByteArray, QByteArray>> &settings)
    {
        for (const auto &[name, value] : settings) {
            // Whether the variable was set is kept apart from its value, since an unset variable
            // and an empty one would otherwise be restored alike. The old state must be read
            // before the next line overwrites it.
            saved_.append({name, qgetenv(name.constData()), qEnvironmentVariableIsSet(name.constData())});
            qputenv(name.constData(), value);
        }
    }
    ~Environment()
    {
        for (const Saved &entry : saved_)
            entry.wasSet ? qputenv(entry.name.constData(), entry.value) : qunsetenv(entry.name.constData());
    }
    // A copy would restore the same variables a second time, at the end of its own scope.
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    struct Saved {
        QByteArray name, value;
        bool wasSet;
    };
    QList<Saved> saved_;
};

using Settings = QList<std::pair<QByteArray, QByteArray>>;

// What the standard error receives while `run` runs.
template <typename Run> QByteArray standardErrorOf(Run run)
{
    QTemporaryFile file;
    if (!file.open())
        return "(no file)";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll();
}

// A load that holds the standard error and drops what it receives, as one
// that fails does, while another thread logs through Qt.
namespace dropping_load {

std::thread logger;
std::atomic<bool> logged{false};

void run()
{
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int dropped = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(dropped, STDERR_FILENO);
    logger = std::thread([] {
        qWarning("logged while the fonts load");
        logged = true;
    });
    // Time enough for the message to be lost, were it written meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!logged && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(dropped);
}

} // namespace dropping_load

void toStandardError(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

class TestFontconfigLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests, so the cache folder is in place before the first
    // configuration is loaded.
    void initTestCase()
    {
        QVERIFY(cache_.isValid());
        // Both loads may write caches for fixture folders: into this one.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
    }

    // The configuration as a whole: files read, folders, every font.
    void sameConfigurationAsFontconfigsStart_data()
    {
        QTest::addColumn<Settings>("settings");
        // With no settings the environment is left alone, and both loads read the machine's own
        // configuration.
        QTest::newRow("the system's") << Settings{};
        QTest::newRow("FONTCONFIG_FILE") << Settings{{"FONTCONFIG_FILE", QFile::encodeName(kFixtures + "/own.conf")}};
        QTest::newRow("FONTCONFIG_PATH") << Settings{{"FONTCONFIG_PATH", QFile::encodeName(kFixtures + "/path")}};
    }
    void sameConfigurationAsFontconfigsStart()
    {
        QFETCH(Settings, settings);
        // Must come before both loads, which read these variables. Declared first, it is also
        // destroyed last, after the configurations.
        const Environment environment(settings);
        const Config own(platform::loadFontconfigWithoutTemplates());
        QVERIFY(own);
        const Config usual(FcInitLoadConfigAndFonts());
        QVERIFY(usual);
        // The lists are compared in order as well as content, because a later file can change what
        // an earlier one set.
        QCOMPARE(strings(FcConfigGetConfigFiles(own.get())), strings(FcConfigGetConfigFiles(usual.get())));
        QCOMPARE(strings(FcConfigGetConfigDirs(own.get())), strings(FcConfigGetConfigDirs(usual.get())));
        QCOMPARE(strings(FcConfigGetCacheDirs(own.get())), strings(FcConfigGetCacheDirs(usual.get())));
        QCOMPARE(strings(FcConfigGetFontDirs(own.get())), strings(FcConfigGetFontDirs(usual.get())));
        QCOMPARE(FcConfigGetRescanInterval(own.get()), FcConfigGetRescanInterval(usual.get()));
        const QStringList ownFonts = fonts(FcConfigGetFonts(own.get(), FcSetSystem));
        // Two empty lists would compare equal and prove nothing, so at least one font must have
        // been found.
        QVERIFY(!ownFonts.isEmpty());
        QCOMPARE(ownFonts, fonts(FcConfigGetFonts(usual.get(), FcSetSystem)));
        QCOMPARE(fonts(FcConfigGetFonts(own.get(), FcSetApplication)),
                 fonts(FcConfigGetFonts(usual.get(), FcSetApplication)));
    }

    // The questions the windows ask, in the system's configuration.
    void sameFontsListedAndMatched_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("the calendar's face") << QByteArray("Liberation Sans:bold:pixelsize=11");
        QTest::newRow("the calendar's design face") << QByteArray("MS Sans Serif:bold:pixelsize=11");
        QTest::newRow("the About window's title") << QByteArray("Liberation Serif:bold:italic:pixelsize=19");
        QTest::newRow("the About window's design face") << QByteArray("Times New Roman:bold:pixelsize=16");
        QTest::newRow("the desktop's font") << QByteArray("DejaVu Sans:pixelsize=12");
        QTest::newRow("an alias") << QByteArray("Sans Serif:pixelsize=12");
        QTest::newRow("a generic family") << QByteArray("monospace");
        QTest::newRow("Russian text") << QByteArray(":lang=ru");
        QTest::newRow("an unknown family") << QByteArray("No Such Family 4711");
    }
    void sameFontsListedAndMatched()
    {
        QFETCH(QByteArray, pattern);
        // The pair is loaded by the first row and kept for the later ones, as loading costs far
        // more than asking. The rows only ask questions, so they can share it.
        if (!own_) {
            own_.reset(platform::loadFontconfigWithoutTemplates());
            usual_.reset(FcInitLoadConfigAndFonts());
        }
        QVERIFY(own_ && usual_);
        const Answers own = answers(own_.get(), pattern);
        const Answers usual = answers(usual_.get(), pattern);
        // A match is expected even for the unknown family, because fontconfig answers with the
        // nearest font it has. It also rules out two empty answers passing as equal.
        QVERIFY(!own.matched.isEmpty());
        QCOMPARE(own.matched, usual.matched);
        QCOMPARE(own.listed, usual.listed);
        QCOMPARE(own.fallbacks, usual.fallbacks);
    }

    // Where fontconfig's start would build something else, the load leaves
    // the configuration to it.
    void leavesOtherConfigurationsToFontconfig_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("no cache folder") << QStringLiteral("/nocache.conf");
        QTest::newRow("not well-formed") << QStringLiteral("/broken.conf");
        QTest::newRow("missing") << QStringLiteral("/missing.conf");
    }
    void leavesOtherConfigurationsToFontconfig()
    {
        QFETCH(QString, file);
        const Environment environment({{"FONTCONFIG_FILE", QFile::encodeName(kFixtures + file)}});
        // Silently: fontconfig's start, parsing again, prints what is wrong.
        QCOMPARE(standardErrorOf([] { QVERIFY(!Config(platform::loadFontconfigWithoutTemplates())); }), QByteArray());
    }

    // fontconfig's messages about a configuration that loads are shown once,
    // as its own start shows them.
    void showsTheMessagesOfAConfigurationThatLoads()
    {
        const Environment environment({{"FONTCONFIG_FILE", QFile::encodeName(kFixtures + "/warning.conf")}});
        const QByteArray own = standardErrorOf([] {
            const Config config(FcConfigCreate());
            QVERIFY(FcConfigParseAndLoad(config.get(), nullptr, FcTrue));
        });
        QVERIFY2(own.contains("unknown-element"), own.constData());
        QCOMPARE(standardErrorOf([] { QVERIFY(Config(platform::loadFontconfigWithoutTemplates())); }), own);
    }

    // The load runs beside Qt's start: what Qt logs meanwhile is written
    // after it, not into the standard error it holds.
    void qtMessagesWaitForTheLoad()
    {
        const QtMessageHandler testLog = qInstallMessageHandler(toStandardError);
        const QByteArray written = standardErrorOf([] {
            {
                const platform::FontConfigurationLoad load(dropping_load::run);
            }
            dropping_load::logger.join();
        });
        QVERIFY(qInstallMessageHandler(testLog) == &toStandardError); // the load put it back
        QCOMPARE(written, QByteArray("logged while the fonts load\n"));
    }

    // Qt takes the launcher's tokens out of the environment as it starts,
    // while the load reads it: they come last, every entry kept.
    void startUpTokensComeLastInTheEnvironment()
    {
        const Environment environment({{"DESKTOP_STARTUP_ID", "launcher-1"},
                                       {"XDG_ACTIVATION_TOKEN", "token-2"},
                                       {"TARVELIA_AFTER_THE_TOKENS", "3"}});
        const auto entries = [] {
            QList<QByteArray> all;
            for (char **entry = environ; *entry; ++entry)
                all.append(*entry);
            return all;
        };
        QList<QByteArray> before = entries();
        {
            const platform::FontConfigurationLoad load([] {});
        }
        QList<QByteArray> after = entries();
        QCOMPARE(after.mid(after.size() - 2),
                 (QList<QByteArray>{"XDG_ACTIVATION_TOKEN=token-2", "DESKTOP_STARTUP_ID=launcher-1"}));
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        QCOMPARE(after, before);
    }

    void appliesOnlyToComparedReleases_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("applies");
        // The number is major * 10000 + minor * 100 + revision, so 2.14.1 gives 20000 + 1400 + 1 =
        // 21401.
        QTest::newRow("2.14.1") << 21401 << false << true;
        QTest::newRow("2.14.1, FC_DEBUG set") << 21401 << true << false;
        // The neighbouring releases on both sides are refused, so the check is for a match and not
        // for a minimum version.
        QTest::newRow("2.14.0") << 21400 << false << false;
        QTest::newRow("2.15.0") << 21500 << false << false;
    }
    void appliesOnlyToComparedReleases()
    {
        QFETCH(int, version);
        QFETCH(bool, debug);
        QFETCH(bool, applies);
        QCOMPARE(platform::ownFontconfigLoadApplies(version, debug), applies);
    }

private:
    // Declared before the configurations so that it is destroyed after them, and the cache folder
    // outlives whatever uses it.
    QTemporaryDir cache_;
    Config own_, usual_;
};

QTEST_GUILESS_MAIN(TestFontconfigLoad)
#include "tst_fontconfigload.moc"
