# Thin wrapper over CMake: `make run` and `make test` are all a new user needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
SHELL := /bin/bash

# What a build prints is the compiler's work: not make's changes of directory,
# nor CMake's report of a configure that went well (it shows when one fails;
# warnings show always), nor a line for each target found up to date.
MAKEFLAGS += --no-print-directory
# $(call configure,PRESET)
configure = log=$$(mktemp) && { cmake --preset $(1) >"$$log" || { cat "$$log"; rm -f "$$log"; exit 1; }; } && rm -f "$$log"
# $(call compile,PRESET[,TARGET])
compile = set -o pipefail && cmake --build --preset $(1) -j $(JOBS) $(if $(2),--target $(2)) | sed -u '/] Built target /d'

.PHONY: all deps build release run test asan bench fuzz package screenshots format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@$(call configure,dev)
	@$(call compile,dev)

release: deps
	@$(call configure,release)
	@$(call compile,release)

# Builds only the program, and runs it in build/run on copies of the sample
# data, so letters written there never land in data/ or the source tree.
run: deps
	@$(call configure,dev)
	@$(call compile,dev,vexaline)
	@mkdir -p build/run
	@cp -u data/LETTERS data/FROM_WHO build/run/
	@cd build/run && ../vexaline

# ctest only says "Skipped"; the reasons the tests give follow the summary.
test: build
	ctest --preset dev -j $(JOBS); status=$$?; scripts/report-skipped-tests build; exit $$status

asan: deps
	@$(call configure,asan)
	@$(call compile,asan)
	ctest --preset asan -j $(JOBS); status=$$?; scripts/report-skipped-tests build/asan; exit $$status

# The benchmark: first its self-check (stand-ins that each must miss a target),
# then the release build side by side with dialog and whiptail and against a
# static floor in an 80x25 pseudo-terminal; prints the table, writes
# build/bench.json and fails when a target is missed.
PYTHON ?= /usr/bin/python3
bench:
	@scripts/install-deps --bench
	@$(call configure,release)
	@$(call compile,release,vexaline)
	$(PYTHON) bench/self_check.py
	$(PYTHON) bench/run_bench.py

# Runs the fuzzers (the data file reader, whole letters, the terminal writer,
# terminfo entries) side by side for FUZZ_SECONDS (clang and libFuzzer, in build/fuzz);
# findings land in build/fuzz/findings/.
fuzz:
	@scripts/install-deps --fuzz
	JOBS=$(JOBS) tests/fuzz/run.sh hunt $(FUZZ_SECONDS)

# The Debian package build/vexaline_VERSION_ARCH.deb, from the release build
# for /usr in build/package; the check after it runs lintian on the package.
package:
	@scripts/install-deps --package
	@$(call configure,package)
	@$(call compile,package)
	cpack --config build/package/CPackConfig.cmake -B build
	tests/install/check_package.sh build/package build

# Records the main screens of one run over the sample data as SVG pictures
# in doc/screenshots/ (the README shows them).
screenshots: build
	build/tests/screenshots/record_screenshots build/vexaline data doc/screenshots

# Lays out every C++ file as .clang-format says (CI fails on one that is not).
format:
	@scripts/install-deps --format
	git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
		| xargs clang-format -i

clean:
	rm -rf build
