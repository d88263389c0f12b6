# Every target first makes sure the Debian packages it needs are installed.
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test test-sanitize bench golden clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/zek-logo

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DZEK_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/zek-bench

# Remakes the known-answer files under tests/data/golden after an intended change of the
# files; review the difference and say so in the commit.
golden: build
	ZEK_REMAKE_GOLDEN=1 ./$(BUILD_DIR)/zek-tests-app --gtest_filter='GoldenFiles.*'

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
