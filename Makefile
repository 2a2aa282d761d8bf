# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# The two commands for a newcomer: `make run` and `make test`. PRESET picks
# the build (CI uses `ci`: warnings are errors).
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

# A failing step of a pipe fails the recipe.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -ec
MAKEFLAGS += --no-print-directory
# Ninja shows its progress on one line of a terminal; into a log (CI) it
# would write a line per step, so there it shows the compilers' output alone.
NINJA_QUIET := $(shell test -t 2 || echo -- --quiet)

.PHONY: run test deps-run deps-test

run: deps-run
	@cmake --preset $(PRESET) --log-level=NOTICE
	@cmake --build $(BUILD) -j $(JOBS) --target Tarvelia $(NINJA_QUIET)
	scripts/run.sh $(BUILD)/app/Tarvelia $(CURDIR)/$(BUILD)/screenshot.png

# `make install` puts the program under $(DESTDIR)$(PREFIX); `make
# uninstall` takes it out again with the folders the install made.
PREFIX ?= /usr/local
.PHONY: install uninstall
install:
	@cmake --preset $(PRESET) --log-level=NOTICE
	@cmake --build $(BUILD) -j $(JOBS) $(NINJA_QUIET)
	@DESTDIR="$(DESTDIR)" scripts/install.sh install $(BUILD) $(PREFIX)

uninstall:
	@DESTDIR="$(DESTDIR)" scripts/install.sh uninstall $(BUILD) $(PREFIX)

# `make test` is a list of runs, each a target test-RUN that leaves CTest's
# JUnit results in $(RESULTS)/RUN.xml. Every run is tried even when one
# fails; the summary names each with its counts and failures, and its last
# line is "total: N passed, N failed, N skipped". A further run adds its
# name to TEST_RUNS and its test-NAME target.
TEST_RUNS := plain sanitize windows
RESULTS := $(CURDIR)/build/test-results

test: deps-test
	@rm -rf $(RESULTS)
	@runs=""; for run in $(TEST_RUNS); do \
	    echo "== make test: $$run =="; \
	    start=$$(date +%s); status=0; $(MAKE) test-$$run || status=$$?; \
	    runs="$$runs $$run=$$status:$$(($$(date +%s) - start))"; \
	done; \
	/usr/bin/python3 scripts/test-summary.py $(RESULTS) $$runs

.PHONY: $(addprefix test-,$(TEST_RUNS))

# Everything the project has: unit, widget, fuzz corpora, end to end,
# packaging.
test-plain:
	@mkdir -p $(RESULTS)
	@cmake --preset $(PRESET) --log-level=NOTICE
	@echo "Building $(BUILD) ..."
	@cmake --build $(BUILD) -j $(JOBS) $(NINJA_QUIET)
	scripts/no-leftovers.sh ctest --preset $(PRESET) -j $(JOBS) --output-junit $(RESULTS)/plain.xml

# The unit, widget and corpus tests again under AddressSanitizer and UBSan.
test-sanitize:
	@mkdir -p $(RESULTS)
	@cmake --preset sanitize --log-level=NOTICE
	@echo "Building build/sanitize ..."
	@cmake --build build/sanitize -j $(JOBS) $(NINJA_QUIET)
	scripts/no-leftovers.sh ctest --preset sanitize -j $(JOBS) --output-junit $(RESULTS)/sanitize.xml

# Windows: Qt for Windows built from Debian's source once per user (into
# ~/.cache/tarvelia), Tarvelia.exe cross-built with MinGW-w64, packaged as
# build/windows/package/Tarvelia-VERSION-win64.zip and -setup.exe. The CI
# build makes its own in build/windows-ci with warnings as errors, and runs
# the tests under Wine.
WINDOWS_PRESET := $(if $(filter ci,$(PRESET)),windows-ci,windows)
.PHONY: windows windows-build
windows:
	scripts/install-deps.sh windows
	@$(MAKE) windows-build WINDOWS_PRESET=windows

windows-build:
	@export TARVELIA_QT_WINDOWS=$$(scripts/build-qt-windows.sh) && \
	    cmake --preset $(WINDOWS_PRESET)
	@echo "Building build/$(WINDOWS_PRESET) ..."
	@cmake --build build/$(WINDOWS_PRESET) -j $(JOBS) $(NINJA_QUIET)
	@cd build/$(WINDOWS_PRESET) && cpack -G ZIP
	@cmake --build build/$(WINDOWS_PRESET) --target windows_installer
	@ls -l build/$(WINDOWS_PRESET)/package/*.zip build/$(WINDOWS_PRESET)/package/*.exe

# The unit and widget tests cross-built, the Windows services and the
# packaged program end to end, all under Wine.
test-windows:
	@mkdir -p $(RESULTS)
	@$(MAKE) windows-build
	scripts/no-leftovers.sh ctest --preset $(WINDOWS_PRESET) -j $(JOBS) --output-junit $(RESULTS)/windows.xml

# Formats the tracked C++ files by .clang-format; the ci preset's tests
# check it.
.PHONY: format
format:
	scripts/install-deps.sh format
	scripts/format.sh

deps-run:
	scripts/install-deps.sh run

deps-test:
	scripts/install-deps.sh test

# Benchmarks (not part of `make test`): start-up, memory, redraw, idle. The
# figures go to build/bench/results.json and .md; `make bench-update` writes
# BENCHMARKS.md from bench/page.md (the method) and the last run's figures.
.PHONY: bench bench-update
bench:
	scripts/install-deps.sh bench
	@cmake --preset bench --log-level=NOTICE
	@cmake --build build/bench -j $(JOBS) $(NINJA_QUIET)
	/usr/bin/python3 bench/run.py build/bench --rounds 80

bench-update:
	[ -f build/bench/results.json ] || $(MAKE) bench
	/usr/bin/python3 bench/run.py --render build/bench/results.json --page BENCHMARKS.md

# Fuzzing with libFuzzer (clang): each target for FUZZ_SECONDS, or FUZZ_RUNS
# executions when given. New inputs go to build/fuzz/corpus, crashes to
# build/fuzz/crashes; the committed seeds stay in tests/fuzz/corpus.
# The registry-export fixtures seed the targets that read store files, and
# the clicks with no descriptor left (replayed on their own by the tests)
# seed the whole lookup; the system libraries' own leaks are those the
# sanitize build suppresses.
FUZZ_SECONDS ?= 60
FUZZ_LIMIT = $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS))
FUZZ_TARGETS := regfile keyvalue sysinfo storedcommand processstart
.PHONY: fuzz
fuzz:
	scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	for target in $(FUZZ_TARGETS); do \
	    mkdir -p build/fuzz/corpus/$$target build/fuzz/crashes; \
	    QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	        build/fuzz/tests/fuzz/fuzz_$$target $(FUZZ_LIMIT) \
	        -max_len=4096 -artifact_prefix=build/fuzz/crashes/$$target- -print_final_stats=1 \
	        build/fuzz/corpus/$$target tests/fuzz/corpus/$$target \
	        $$(case $$target in regfile) echo tests/platform/store/fixtures/reg;; \
	            sysinfo) echo tests/platform/store/fixtures/reg tests/fuzz/corpus/sysinfo-no-descriptors;; esac) || exit 1; \
	done

# The source release: the committed tree at REV (HEAD unless given) as
# DIST_DIR/tarvelia-VERSION.tar.xz, VERSION being REV's, with the RPM
# recipe at its top (tarvelia.spec); the same bytes for the same commit,
# and its SHA-256 beside it (`sha256sum -c` in that folder checks it).
# `make -s version` prints REV's version for the scripts.
REV ?= HEAD
DIST_DIR ?= build
REV_VERSION := $(shell git show $(REV):CMakeLists.txt 2>/dev/null | sed -n 's/^    VERSION \([0-9][0-9.]*\)$$/\1/p')
.PHONY: version
version:
	@echo $(REV_VERSION)
.PHONY: dist
dist:
	@scripts/dist.sh $(DIST_DIR) $(REV)

# `make release VERSION=X.Y.Z NOTES=FILE`: the release (CONTRIBUTING.md,
# "Making a release"): checks, the version bumped everywhere, the changelog
# entry written from the notes, commit, signed tag, and every artefact built
# from the tag into build/release. Without VERSION, the artefacts of REV
# again: the tarball, the Debian and RPM packages built from it, the
# Windows zip and installer, and SHA256SUMS, with their signatures.
.PHONY: release
release:
	scripts/install-deps.sh test
	$(if $(VERSION),scripts/release.sh "$(VERSION)" "$(NOTES)" build/release,scripts/build-release.sh build/release $(REV))
