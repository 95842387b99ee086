# Thin wrapper over CMake. Release build for playing and benchmarks, a sanitized debug build for tests.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
RELEASE := build/release
TESTDIR := build/test

.PHONY: setup build play test bench install soak fuzz clean

setup:
	@scripts/setup

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(TESTDIR)/CMakeCache.txt:
	cmake -S . -B $(TESTDIR) -DCMAKE_BUILD_TYPE=Debug -DQUENBY_SANITIZE=ON -DQUENBY_WERROR=ON

build: setup $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target quenby

play: build
	$(RELEASE)/app/quenby $(ARGS)

test: setup $(TESTDIR)/CMakeCache.txt
	cmake --build $(TESTDIR) -j $(JOBS)
	cd $(TESTDIR) && ctest --output-on-failure -j $(JOBS)

bench: setup $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target benchmarks
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b; done

# The executable, its resources, a desktop entry and an icon under PREFIX (bin/, share/).
install: build
	cmake --install $(RELEASE) --prefix $(PREFIX)

# Kills the game at random moments and checks every restart (tools/soak/soak.cpp).
KILLS ?= 500
SEED ?= 1
soak: setup $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target quenby_soak
	QUENBY_RESOURCES=$(CURDIR)/resources $(RELEASE)/tools/soak/quenby_soak --game $(RELEASE)/app/quenby \
	  --kills $(KILLS) --seed $(SEED)

# libFuzzer programs built with clang (fuzz/); each runs FUZZ_SECONDS from its committed corpus,
# keeping what it finds in build/fuzz/corpus/<name>. `make test` only replays the committed corpora.
FUZZ_SECONDS ?= 60
FUZZDIR := build/fuzz
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
$(FUZZDIR)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-gline-tables-only \
	  -DQUENBY_FUZZ=ON -DQUENBY_WERROR=OFF
fuzz: setup
	@scripts/setup-fuzz
	$(MAKE) $(FUZZDIR)/CMakeCache.txt
	cmake --build $(FUZZDIR) -j $(JOBS) --target fuzz_targets
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t"; mkdir -p $(FUZZDIR)/corpus/$$t; \
	  QUENBY_RESOURCES=$(CURDIR)/resources $(FUZZDIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=$(FUZZDIR)/$$t- $(FUZZDIR)/corpus/$$t fuzz/corpus/$$t 2>&1 \
	    | grep -E "stat::number_of_executed_units|ERROR|fuzz check|SUMMARY|Test unit written" || exit 1; \
	done

clean:
	rm -rf build
