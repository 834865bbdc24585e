# The two commands of the README, and a few more for the team.
#   make run [ARGS="--quick-camp"]   set up if needed, build, start the game
#   make test [SAN=1]                set up if needed, build, build again with clang++, run every test
#   make bench                       build and run the benchmarks
#   make san-test                    the sanitizer pass of CI: a few suites under ASan, UBSan, LSan
SAN ?= 0
JOBS ?= $(shell nproc)
# g++ 12 warns falsely about a maybe-uninitialised value once sanitizers are on.
SAN_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DBORAMOE_SAN=ON -DBORAMOE_BENCH=OFF -DCMAKE_CXX_FLAGS=-Wno-maybe-uninitialized
SAN_BUILD ?= build-san
# The suites san-test builds and runs (test_ui holds the headless playthrough).
SAN_SUITES ?= core entities session ui
space := $(subst ,, )
SAN_LABELS = $(subst $(space),|,$(strip $(SAN_SUITES)))
ifeq ($(SAN),1)
BUILD ?= $(SAN_BUILD)
CMAKE_FLAGS += $(SAN_FLAGS)
else
BUILD ?= build
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

# The second compiler (Android's is clang): same warnings as errors, no benchmarks, its own folder.
CLANG_BUILD ?= build-clang

.PHONY: all setup configure build clang-build run test san-test bench clean
all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/boramoe $(ARGS)

clang-build: setup
	@if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then \
	  echo "clang-build: clang++ not found; the clang++ build is skipped (scripts/setup.sh installs it)"; \
	else \
	  grep -qs '^CMAKE_CXX_COMPILER:.*clang++' $(CLANG_BUILD)/CMakeCache.txt || rm -rf $(CLANG_BUILD); \
	  if [ ! -f $(CLANG_BUILD)/CMakeCache.txt ]; then \
	    CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DBORAMOE_BENCH=OFF > $(CLANG_BUILD).configure.log 2>&1 || { cat $(CLANG_BUILD).configure.log; exit 1; }; \
	  fi; \
	  cmake --build $(CLANG_BUILD) -j $(JOBS) > $(CLANG_BUILD)/build.log 2>&1 \
	    || { grep -E -A4 "error|FAILED" $(CLANG_BUILD)/build.log | head -n 80; echo "clang-build: failed (see $(CLANG_BUILD)/build.log)"; exit 1; }; \
	  echo "clang-build: clean"; \
	fi

# The clang++ build runs first so that ctest's summary stays the last lines of the output.
test: build
	@$(MAKE) --no-print-directory clang-build JOBS=$(JOBS)
	@cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

# Only the named suites are built (the game, tools and other suites are not), which keeps the
# instrumented build short; ctest runs just their tests by label.
san-test: setup
	@cmake -S . -B $(SAN_BUILD) -G Ninja $(SAN_FLAGS) > $(SAN_BUILD).configure.log 2>&1 || (cat $(SAN_BUILD).configure.log; exit 1)
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target $(addprefix test_,$(SAN_SUITES))
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L '^suite_($(SAN_LABELS))$$'

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target run_benches

clean:
	rm -rf build build-san build.configure.log build-san.configure.log $(CLANG_BUILD) $(CLANG_BUILD).configure.log
