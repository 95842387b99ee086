# Thin wrapper over CMake. Release build for playing and benchmarks, a sanitized debug build for tests.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTDIR := build/test

.PHONY: setup build play test bench soak clean

setup:
	@scripts/setup

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(TESTDIR)/CMakeCache.txt:
	cmake -S . -B $(TESTDIR) -DCMAKE_BUILD_TYPE=Debug -DQUENBY_SANITIZE=ON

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

# Kills the game at random moments and checks every restart (tools/soak/soak.cpp).
KILLS ?= 500
SEED ?= 1
soak: setup $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target quenby_soak
	QUENBY_RESOURCES=$(CURDIR)/resources $(RELEASE)/tools/soak/quenby_soak --game $(RELEASE)/app/quenby \
	  --kills $(KILLS) --seed $(SEED)

clean:
	rm -rf build
