# The two commands for a newcomer: `make run` and `make test`.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: run test build deps-run deps-test

run: deps-run
	cmake --preset $(PRESET)
	cmake --build $(BUILD) -j $(JOBS) --target Tarvelia
	scripts/run.sh $(BUILD)/app/Tarvelia $(CURDIR)/$(BUILD)/screenshot.png

test: deps-test
	cmake --preset default
	cmake --build build/default -j $(JOBS)
	ctest --preset default -j $(JOBS)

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
