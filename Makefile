# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# The two commands for a newcomer: `make run` and `make test`. PRESET picks
# the build (CI uses `ci`: warnings are errors); the sanitizer run follows.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: run test build deps-run deps-test

run: deps-run
	cmake --preset $(PRESET)
	cmake --build $(BUILD) -j $(JOBS) --target Tarvelia
	scripts/run.sh $(BUILD)/app/Tarvelia $(CURDIR)/$(BUILD)/screenshot.png

test: deps-test
	cmake --preset $(PRESET)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)
	cmake --preset sanitize
	cmake --build build/sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

deps-run:
	scripts/install-deps.sh run

deps-test:
	scripts/install-deps.sh test

# Benchmarks (not part of `make test`): start-up, memory, redraw, idle.
.PHONY: bench
bench:
	scripts/install-deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTARVELIA_BUILD_BENCH=ON -DTARVELIA_BUILD_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	/usr/bin/python3 bench/run.py build/bench --rounds 15 --write BENCHMARKS.md

# Fuzzing with libFuzzer (clang): each target for FUZZ_SECONDS, or FUZZ_RUNS
# executions when given. New inputs go to build/fuzz/corpus, crashes to
# build/fuzz/crashes; the committed seeds stay in tests/fuzz/corpus.
FUZZ_SECONDS ?= 60
FUZZ_LIMIT = $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS))
.PHONY: fuzz
fuzz:
	scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) --target fuzz_regfile fuzz_keyvalue fuzz_sysinfo
	for target in regfile keyvalue sysinfo; do \
	    mkdir -p build/fuzz/corpus/$$target build/fuzz/crashes; \
	    QT_QPA_PLATFORM=offscreen build/fuzz/tests/fuzz/fuzz_$$target $(FUZZ_LIMIT) \
	        -max_len=4096 -artifact_prefix=build/fuzz/crashes/$$target- -print_final_stats=1 \
	        build/fuzz/corpus/$$target tests/fuzz/corpus/$$target \
	        $$([ $$target != keyvalue ] && echo tests/platform/store/fixtures/reg) || exit 1; \
	done
