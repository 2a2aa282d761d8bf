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
