# Thin wrapper over CMake. Release build for playing and benchmarks, a sanitized debug build for tests.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
RELEASE := build/release
TESTDIR := build/test

.PHONY: setup build play test bench install clean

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

clean:
	rm -rf build
