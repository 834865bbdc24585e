# The two commands of the README, and a few more for the team.
#   make run [ARGS="--quick-camp"]   set up if needed, build, start the game
#   make test [SAN=1]                set up if needed, build, run every test
#   make bench                       build and run the benchmarks
SAN ?= 0
JOBS ?= $(shell nproc)
ifeq ($(SAN),1)
BUILD ?= build-san
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=Debug -DBORAMOE_SAN=ON -DBORAMOE_BENCH=OFF
else
BUILD ?= build
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: all setup configure build run test bench clean
all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > $(BUILD).configure.log 2>&1 || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/boramoe $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target run_benches

clean:
	rm -rf build build-san build.configure.log build-san.configure.log
