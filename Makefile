# Everything a fresh Debian 12 machine needs: `make run` starts the program,
# `make test` runs every test headless. Both install missing packages first.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
ifdef CI
CMAKE_FLAGS += -DZENSOMAT_WERROR=ON
endif
# The faked clock of the second test run (Debian's libfaketime).
FALSCHE_ZEIT = $(firstword $(wildcard /usr/lib/*/faketime/libfaketime.so.1))
# The sanitizer suite and the fuzz targets share one clang build of their own.
ASAN_BUILD ?= build-asan
FUZZ_SEKUNDEN ?= 20
# The tracked sources; outside a git checkout (an unpacked archive) the source
# folders are searched instead.
QUELLORDNER = bench common config dictation fuzz grading journal klassenarbeit modus packaging pdf points results settings shell sicherung tests ui update
QUELLEN = $(or $(shell git ls-files '*.cpp' '*.h' 2>/dev/null),\
  $(if $(wildcard $(QUELLORDNER)),\
    $(shell find $(wildcard $(QUELLORDNER)) -name '*.cpp' -o -name '*.h' 2>/dev/null)))
# Without files clang-format would read standard input and find nothing wrong.
QUELLEN_DA = @test -n "$(strip $(QUELLEN))" \
  || { echo "Keine C++-Quelldateien gefunden, nichts zu formatieren oder zu prüfen." >&2; exit 1; }

.PHONY: deps build run test package format format-check bench stress clean sanitize fuzz tidy

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j 2

run: build
	$(BUILD)/bin/zensomat

# With CI set (what .ci/run does) the tests run again on a faked clock and
# under the sanitizers, every fuzz target runs for FUZZ_SEKUNDEN seconds, and
# clang-tidy checks the tree.
test: build format-check
	ctest --test-dir $(BUILD) --output-on-failure -j 4
ifdef CI
	# The core tests once more on a faked clock, the last seconds of a year in
	# Berlin, so a test tied to today's date or the time zone fails on any day.
	# libfaketime is preloaded without its shared memory and left out of ctest
	# and of the monotonic clock: a process killed or forked while it holds the
	# library's lock stops every other; the crash tests, which kill forked
	# writers, and the windows' tests, whose threads deadlock in it now and
	# then, run on the real clock only.
	@test -n "$(FALSCHE_ZEIT)" || { echo "libfaketime fehlt (Paket faketime)." >&2; exit 1; }
	LD_PRELOAD=$(FALSCHE_ZEIT) FAKETIME='@2027-12-31 23:59:50' FAKETIME_SKIP_CMDS=ctest \
	  FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=Europe/Berlin \
	  ctest --test-dir $(BUILD) --output-on-failure -j 4 -L kern -E Absturz
	bash scripts/paket-pruefung.sh $(BUILD)
	$(MAKE) sanitize fuzz tidy
endif

# A Debian package of the program in $(BUILD)/.
package: build
	cmake --build $(BUILD) -j 2 --target package

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DCMAKE_CXX_COMPILER=clang++ -DZENSOMAT_WERROR=ON -DZENSOMAT_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j 2
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j 4

fuzz: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DCMAKE_CXX_COMPILER=clang++ -DZENSOMAT_WERROR=ON -DZENSOMAT_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j 2 --target fuzz_targets
	bash scripts/fuzz.sh $(ASAN_BUILD)/bin $(FUZZ_SEKUNDEN)

# Every source of the tree, headers through the filter in .clang-tidy. The
# static analyzer, the slow part, looks at the program's own sources; the
# tests and benchmarks get every other check.
tidy: build
	run-clang-tidy -p $(BUILD) -quiet '^$(CURDIR)/(?!build|tests/|bench/)'
	run-clang-tidy -p $(BUILD) -quiet -checks='-clang-analyzer-*' '^$(CURDIR)/(tests|bench)/'

format: deps
	$(QUELLEN_DA)
	clang-format -i $(QUELLEN)

format-check: deps
	$(QUELLEN_DA)
	clang-format --dry-run --Werror $(QUELLEN)

bench: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j 2 --target benchmarks overview-bench
	$(BUILD)/bin/benchmarks
	for zeilen in 1000 10000 100000 1000000; do \
	  python3 scripts/erzeuge_journale.py $(BUILD)/bench-journale-$$zeilen $$zeilen && \
	  printf '%8s Zeilen: ' $$zeilen && \
	  $(BUILD)/bin/overview-bench $(BUILD)/bench-journale-$$zeilen || exit 1; \
	done

# The journal crash tests with ten times the kills of `make test`, and five
# minutes of each fuzz target.
stress: build
	ZENSOMAT_ABSTUERZE=$${ZENSOMAT_ABSTUERZE:-5000} $(BUILD)/bin/core_tests --gtest_filter='JournalAbsturz.*'
	$(MAKE) fuzz FUZZ_SEKUNDEN=300

clean:
	rm -rf $(BUILD)
